#pragma once
// The district and neighbourhood lists of a subscriber screen. They follow the current row:
// the districts of the row's province (53 when it has none) and the neighbourhoods of the row's
// district (every neighbourhood while it has none), read again whenever the row, its province
// or its district changes. Choosing another district empties a neighbourhood that belongs to
// the old one, so an address never mixes two districts.
#include <QObject>
#include <QPointer>
#include <QVariant>

class QComboBox;

namespace db {
class DataSet;
}

namespace subscribers {

class AddressLists : public QObject {
    Q_OBJECT
public:
    // row: the customer data set (fields il, ilce, mahalle); districts and neighbourhoods: the
    // list data sets; the combos show their names and are bound to the row's ilce and mahalle.
    AddressLists(db::DataSet* row, db::DataSet* districts, db::DataSet* neighbourhoods, QComboBox* districtCombo,
                 QComboBox* neighbourhoodCombo, QObject* parent = nullptr);

    // Reads both lists again for the current row.
    void follow();

private:
    void fieldChanged(const QString& field);
    static void fill(QComboBox* combo, db::DataSet& list, const QString& nameField, const QVariant& current);

    db::DataSet* m_row;
    db::DataSet* m_districts;
    db::DataSet* m_neighbourhoods;
    QPointer<QComboBox> m_districtCombo, m_neighbourhoodCombo;
    QVariant m_province, m_district;
    bool m_read = false;
};

} // namespace subscribers
