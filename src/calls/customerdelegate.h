#pragma once
// The "Tam Adres" cell of the call list: shows the full address of the call's customer; editing
// it offers the customers found by the name, surname or telephone typed, and the one chosen
// becomes the call's customer (saved at once).
#include <QStyledItemDelegate>

namespace db {
class DataSet;
}

namespace calls {

class CustomerDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    CustomerDelegate(db::DataSet* calls, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    db::DataSet* m_calls;
};

} // namespace calls
