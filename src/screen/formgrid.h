#pragma once
// A captioned entry form: each editor stands beside its caption, filling a column downwards and
// starting the next column after a given number of rows.
#include <QGridLayout>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLineEdit;

namespace screen {

// Names a widget (the screen's tests and settings find it by its name) and returns it.
template <class W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Refills a search list: an empty first item for "any", then the items. The text chosen or typed
// before stays.
void fillChoices(QComboBox* combo, const QStringList& items);

class FormGrid {
public:
    // The form's own grid.
    FormGrid(QWidget* form, int rowsPerColumn);
    // A grid laid out elsewhere; the captions are made as children of form.
    FormGrid(QWidget* form, QGridLayout* grid, int rowsPerColumn);

    // Places an editor beside its caption (the caption's buddy, for its shortcut).
    void place(const QString& caption, QWidget* editor);
    // A named text field, with a maximum length when one is given.
    QLineEdit* line(const char* name, const QString& caption, int maxLength = 0);
    QComboBox* combo(const char* name, const QString& caption);
    // The next editor starts a new column, whether or not this one is full.
    void nextColumn();
    // The editors' columns share the width left by the captions.
    void stretchEditors();

    QGridLayout* layout() const { return m_grid; }

private:
    QWidget* m_form;
    QGridLayout* m_grid;
    int m_rowsPerColumn;
    int m_row = 0;
    int m_column = 0;
};

} // namespace screen
