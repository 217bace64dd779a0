/*
 * Builds captioned entry forms on a grid layout, where form column c uses grid column 2c for
 * captions and 2c+1 for editors. place() moves a row cursor down and wraps to the next column
 * after rowsPerColumn rows; line() and combo() create, name and place an editor.
 */
#include "screen/formgrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace screen {

void fillChoices(QComboBox* combo, const QStringList& items)
{
    // Read before clear() empties the list; a text not among the new items is put back as edit
    // text.
    const QString chosen = combo->currentText();
    combo->clear();
    combo->addItem(QString());
    combo->addItems(items);
    const int i = combo->findText(chosen);
    if (i >= 0)
        combo->setCurrentIndex(i);
    else
        combo->setEditText(chosen);
}

FormGrid::FormGrid(QWidget* form, int rowsPerColumn) : FormGrid(form, new QGridLayout(form), rowsPerColumn) {}

FormGrid::FormGrid(QWidget* form, QGridLayout* grid, int rowsPerColumn)
    : m_form(form), m_grid(grid), m_rowsPerColumn(rowsPerColumn)
{
}

void FormGrid::nextColumn()
{
    if (m_row == 0)
        return;
    m_row = 0;
    ++m_column;
}

void FormGrid::stretchEditors()
{
    // A column just wrapped to holds no editors: with 3 rows per column, after 6 editors m_row is
    // 0 and m_column 2, so only columns 0 and 1 stretch.
    const int last = m_row == 0 ? m_column - 1 : m_column; // a column just filled starts no new one
    for (int c = 0; c <= last; ++c)
        m_grid->setColumnStretch(c * 2 + 1, 1);
}

void FormGrid::place(const QString& caption, QWidget* editor)
{
    auto* label = new QLabel(caption, m_form);
    label->setBuddy(editor);
    m_grid->addWidget(label, m_row, m_column * 2);
    m_grid->addWidget(editor, m_row, m_column * 2 + 1);
    if (++m_row == m_rowsPerColumn) {
        m_row = 0;
        ++m_column;
    }
}

QLineEdit* FormGrid::line(const char* name, const QString& caption, int maxLength)
{
    auto* e = new QLineEdit(m_form);
    e->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    place(caption, e);
    return e;
}

QComboBox* FormGrid::combo(const char* name, const QString& caption)
{
    auto* c = new QComboBox(m_form);
    c->setObjectName(QLatin1String(name));
    place(caption, c);
    return c;
}

} // namespace screen
