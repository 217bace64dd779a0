/*
 * Edits the product column of order lines with a combo box listing product names and holding their
 * codes as item data. createEditor fills the list from the products data set, setEditorData
 * selects the line's code, setModelData writes the chosen code back, and displayText shows the
 * product name in the cell when no editor is open.
 */
#include "orders/productdelegate.h"

#include "db/dataset.h"

#include <QComboBox>

namespace orders {

ProductDelegate::ProductDelegate(db::DataSet* products, QObject* parent)
    : QStyledItemDelegate(parent), m_products(products)
{
}

QWidget* ProductDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* combo = new QComboBox(parent);
    // A closed product set gives an empty list; fetchAll brings in every row before the loop reads
    // rowCount.
    if (m_products->isOpen()) {
        m_products->fetchAll();
        for (int r = 0; r < m_products->rowCount(); ++r)
            combo->addItem(m_products->valueAt(r, QStringLiteral("Urun_Ad")).toString(),
                           m_products->valueAt(r, QStringLiteral("Urun_Kod")));
    }
    // createEditor is const, but commitData has to be emitted from this delegate; committing on
    // activation writes the choice without leaving the cell.
    auto* self = const_cast<ProductDelegate*>(this);
    connect(combo, &QComboBox::activated, self, [self, combo] { emit self->commitData(combo); });
    return combo;
}

void ProductDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    const QString code = index.data(Qt::EditRole).toString();
    int i = combo->findData(code);
    // For an empty code i stays -1, so no item is selected.
    if (i < 0 && !code.isEmpty()) {
        combo->addItem(code, code); // a product no longer offered stays visible on its line
        i = combo->count() - 1;
    }
    combo->setCurrentIndex(i);
}

void ProductDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    // With nothing selected the model is left as it is, and an unchanged code does not call
    // setData.
    if (combo->currentIndex() < 0)
        return;
    const QVariant code = combo->currentData();
    if (code != index.data(Qt::EditRole))
        model->setData(index, code, Qt::EditRole);
}

QString ProductDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    const QString code = value.toString();
    if (m_products->isOpen())
        for (int r = 0; r < m_products->rowCount(); ++r)
            if (m_products->valueAt(r, QStringLiteral("Urun_Kod")).toString() == code)
                return m_products->valueAt(r, QStringLiteral("Urun_Ad")).toString();
    // A code with no matching product is shown as the raw value.
    return QStyledItemDelegate::displayText(value, locale);
}

} // namespace orders
