#include "screen/formgrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace screen {

FormGrid::FormGrid(QWidget* form, int rowsPerColumn)
    : m_form(form), m_grid(new QGridLayout(form)), m_rowsPerColumn(rowsPerColumn)
{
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
