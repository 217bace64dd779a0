#pragma once
// The "Yapılan İşlem" cell of the call list: a fixed list of the handling states; a choice is
// saved into the call at once.
#include <QStyledItemDelegate>

namespace db {
class DataSet;
}

namespace calls {

class IslemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    IslemDelegate(db::DataSet* calls, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    db::DataSet* m_calls;
};

} // namespace calls
