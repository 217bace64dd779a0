/*
 * A delegate whose editor is an editable combo box, refilled from customerOptions as the user
 * types; activating an item commits and closes the editor at once. The editor never writes the
 * cell through the model. setModelData moves the data set to the edited row and calls
 * assignCustomer with the chosen customer number. The cell shows the row's tamadres value instead
 * of its own data.
 */
#include "calls/customerdelegate.h"

#include "calls/calllist.h"
#include "db/dataset.h"

#include <QComboBox>
#include <QLineEdit>

namespace calls {

namespace {

void fill(QComboBox* combo, db::DataSet* calls, const QString& text)
{
    const QList<CustomerOption> options = customerOptions(*calls->connection(), text);
    // Signals are blocked while the list is rebuilt, and no item is made current. The typed text
    // is put back on the edit line afterwards.
    const QSignalBlocker block(combo);
    combo->clear();
    for (const CustomerOption& o : options)
        combo->addItem(o.text, o.aboneNo);
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

} // namespace

CustomerDelegate::CustomerDelegate(db::DataSet* calls, QObject* parent) : QStyledItemDelegate(parent), m_calls(calls)
{
}

void CustomerDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The cell edits the call's AboneNo but shows its customer's full address.
    option->text = m_calls->valueAt(index.row(), QStringLiteral("tamadres")).toString();
    option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
}

QWidget* CustomerDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(15);
    combo->lineEdit()->setPlaceholderText(QStringLiteral("Ad, soyad veya telefon yazınız"));
    // The list follows what is typed; the customers are looked up on the server, a few at a time.
    connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [combo, this](const QString& text) {
        fill(combo, m_calls, text);
        combo->showPopup();
    });
    connect(combo, &QComboBox::activated, this, [this, combo] {
        // createEditor is const, so the lambda's this is const and the signals need a non-const
        // object.
        auto* self = const_cast<CustomerDelegate*>(this);
        emit self->commitData(combo);
        emit self->closeEditor(combo);
    });
    return combo;
}

void CustomerDelegate::setEditorData(QWidget* editor, const QModelIndex&) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    // An already filled list is kept, so text typed since is not replaced by the options for an
    // empty text.
    if (combo->count() == 0)
        fill(combo, m_calls, QString());
}

void CustomerDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    const int i = combo->currentIndex();
    // An item chosen and then edited by typing counts as no choice, because the edit text no
    // longer equals that item's text.
    if (i < 0 || combo->itemText(i) != combo->currentText())
        return; // nothing chosen from the list
    const qlonglong no = combo->itemData(i).toLongLong();
    // The data set must be on the edited row before AboneNo is read; if the move fails, the call
    // stays unchanged.
    if (!m_calls->moveTo(index.row()))
        return;
    // Choosing the call's current customer again, or an item without a positive number, does
    // nothing.
    if (no > 0 && no != m_calls->value(QStringLiteral("AboneNo")).toLongLong())
        assignCustomer(*m_calls, no);
}

void CustomerDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

} // namespace calls
