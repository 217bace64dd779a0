/*
 * A delegate that edits the cell with a combo box of islemDegerleri. A choice commits and closes
 * the editor, and setModelData writes the text through the model and then posts the data set.
 */
#include "calls/islemdelegate.h"

#include "calls/callsearch.h"
#include "db/dataset.h"

#include <QComboBox>

namespace calls {

IslemDelegate::IslemDelegate(db::DataSet* calls, QObject* parent) : QStyledItemDelegate(parent), m_calls(calls) {}

QWidget* IslemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* combo = new QComboBox(parent);
    combo->addItems(islemDegerleri());
    // A choice ends the editing at once, so it is saved without leaving the cell.
    connect(combo, &QComboBox::activated, this, [this, combo] {
        auto* self = const_cast<IslemDelegate*>(this);
        emit self->commitData(combo);
        emit self->closeEditor(combo);
    });
    return combo;
}

void IslemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    // A value not in the list gives index -1, so no item is selected.
    combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
}

void IslemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QString text = static_cast<QComboBox*>(editor)->currentText();
    // An empty or unchanged text writes and posts nothing.
    if (text.isEmpty() || text == index.data(Qt::EditRole).toString())
        return;
    model->setData(index, text, Qt::EditRole);
    m_calls->post();
}

} // namespace calls
