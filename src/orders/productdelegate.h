#pragma once
// The carpet-type column of the order lines: a list of the products showing their names and
// storing their codes; a choice is written into the line at once.
#include <QStyledItemDelegate>

namespace db {
class DataSet;
}

namespace orders {

class ProductDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // `products` has the fields Urun_Kod and Urun_Ad.
    ProductDelegate(db::DataSet* products, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    QString displayText(const QVariant& value, const QLocale& locale) const override;

private:
    db::DataSet* m_products;
};

} // namespace orders
