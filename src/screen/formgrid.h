#pragma once
// A captioned entry form: each editor stands beside its caption, filling a column downwards and
// starting the next column after a given number of rows.
#include <QGridLayout>
#include <QWidget>

class QComboBox;
class QLineEdit;

namespace screen {

class FormGrid {
public:
    FormGrid(QWidget* form, int rowsPerColumn);

    // Places an editor beside its caption (the caption's buddy, for its shortcut).
    void place(const QString& caption, QWidget* editor);
    // A named text field, with a maximum length when one is given.
    QLineEdit* line(const char* name, const QString& caption, int maxLength = 0);
    QComboBox* combo(const char* name, const QString& caption);

    QGridLayout* layout() const { return m_grid; }

private:
    QWidget* m_form;
    QGridLayout* m_grid;
    int m_rowsPerColumn;
    int m_row = 0;
    int m_column = 0;
};

} // namespace screen
