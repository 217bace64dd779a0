/*
 * Keeps the district and neighbourhood combos in step with the current row of a customer data set.
 * follow runs when the row moves or is reset, and through fieldChanged when il or ilce is changed.
 * Each list is queried again only when its key changed or the list is closed; then both combos are
 * refilled with the list IDs as item data, and the row's value is selected.
 */
#include "subscribers/addresslists.h"
#include "subscribers/customerdata.h"

#include "db/dataset.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace subscribers {

AddressLists::AddressLists(db::DataSet* row, db::DataSet* districts, db::DataSet* neighbourhoods,
                           QComboBox* districtCombo, QComboBox* neighbourhoodCombo, QObject* parent)
    : QObject(parent), m_row(row), m_districts(districts), m_neighbourhoods(neighbourhoods),
      m_districtCombo(districtCombo), m_neighbourhoodCombo(neighbourhoodCombo)
{
    connect(row, &db::DataSet::currentChanged, this, [this] { follow(); });
    connect(row, &db::DataSet::reset, this, [this] { follow(); });
    // The handler list belongs to the data set, so the QPointer stops the handler from calling an
    // AddressLists that has been destroyed.
    row->fieldChanged << [self = QPointer<AddressLists>(this)](db::DataSet&, const QString& field) {
        if (self)
            self->fieldChanged(field);
    };
}

void AddressLists::follow()
{
    if (!m_row->isOpen())
        return;
    QVariant province = m_row->value(QStringLiteral("il"));
    if (province.isNull() || !province.isValid())
        province = kDefaultProvince;
    const QVariant district = m_row->value(QStringLiteral("ilce"));
    // The lists are read only when what they depend on has changed.
    if (!m_read || province != m_province || !m_districts->isOpen()) {
        m_districts->setCriteria(db::Criteria().equals(QStringLiteral("t.`Sehir`"), province));
        m_districts->refresh();
        m_districts->fetchAll();
        m_province = province;
    }
    // The separate null comparison makes a change between null and a value count as a change,
    // whatever != reports for the pair.
    if (!m_read || district != m_district || district.isNull() != m_district.isNull() || !m_neighbourhoods->isOpen()) {
        m_neighbourhoods->setCriteria(neighbourhoodsOf(district));
        m_neighbourhoods->refresh();
        m_neighbourhoods->fetchAll();
        m_district = district;
    }
    // Until the first read, both lists are queried whatever the keys are.
    m_read = true;
    fill(m_districtCombo, *m_districts, QStringLiteral("ilce"), district);
    fill(m_neighbourhoodCombo, *m_neighbourhoods, QStringLiteral("mahalle"), m_row->value(QStringLiteral("mahalle")));
}

void AddressLists::fieldChanged(const QString& field)
{
    if (field.compare(QLatin1String("ilce"), Qt::CaseInsensitive) == 0) {
        // A neighbourhood of the old district does not belong to the new one.
        const QVariant mahalle = m_row->value(QStringLiteral("mahalle"));
        follow();
        // The old neighbourhood is kept only if the new list holds its ID. Otherwise it is cleared
        // in the row and the combo is shown with nothing selected.
        if (!mahalle.isNull() && !m_neighbourhoods->locate(QStringLiteral("ID"), mahalle)) {
            m_row->setValue(QStringLiteral("mahalle"), QVariant());
            fill(m_neighbourhoodCombo, *m_neighbourhoods, QStringLiteral("mahalle"), QVariant());
        }
    } else if (field.compare(QLatin1String("il"), Qt::CaseInsensitive) == 0) {
        follow();
    }
}

void AddressLists::fill(QComboBox* combo, db::DataSet& list, const QString& nameField, const QVariant& current)
{
    if (!combo)
        return;
    // Blocking keeps the clear and the refill from emitting index changes to whatever is connected
    // to the combo.
    const QSignalBlocker block(combo);
    combo->clear();
    int index = -1;
    for (int i = 0; i < list.rowCount(); ++i) {
        const QVariant key = list.valueAt(i, QStringLiteral("ID"));
        combo->addItem(list.valueAt(i, nameField).toString(), key);
        // Keys are matched as integers. A null current value, or one not in the list, leaves index
        // -1, which means no selection.
        if (!current.isNull() && key.toLongLong() == current.toLongLong())
            index = i;
    }
    combo->setCurrentIndex(index);
}

} // namespace subscribers
