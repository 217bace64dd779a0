// The editing state machine of a data set: browsing, editing and inserting; starting a new row
// or editing the current one, saving it (save-time hooks, required columns, insert or update)
// and cancelling or deleting it. A row changed or removed elsewhere is never written over.
#include "db/dataset.h"
#include "db/connection.h"
#include "db/dataset_p.h"
#include "db/errors.h"

#include <QSqlQuery>

namespace db {

using namespace datasetdetail;

// ---------------------------------------------------------------- editing

void DataSet::setState(State s)
{
    if (m_state == s)
        return;
    m_state = s;
    emit stateChanged(s);
}

void DataSet::run(const QVector<Hook>& hooks)
{
    for (const Hook& h : hooks)
        h(*this);
}

void DataSet::checkBrowseMode()
{
    if (!hasPendingChanges())
        return;
    if (isModified())
        post();
    else
        cancel();
}

void DataSet::append()
{
    if (!isOpen())
        throw DataLayerError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (m_readOnly || m_isQuery)
        throw DataLayerError(QStringLiteral("Cannot modify a read-only dataset"));
    checkBrowseMode();
    m_lostInsert = false;
    const int row = m_rows.size();
    m_buffer = QVector<QVariant>(m_fields.size());
    m_old = m_buffer;
    emit aboutToInsertRows(row, row);
    m_rows.append(m_buffer);
    m_current = row;
    m_state = State::Insert;
    emit rowsInserted(row, row);
    if (m_master) {
        const QVariant mv = m_master->value(m_masterField);
        const int di = fieldIndex(m_detailField);
        if (di >= 0)
            m_buffer[di] = convert(mv, m_fields[di].type, m_detailField);
    }
    emit stateChanged(m_state);
    run(afterInsert);
    // Defaults do not count as changes: a new row left untouched is dropped, not saved.
    m_modified.clear();
    emit rowChanged(m_current);
    emit currentChanged(m_current);
    run(afterScroll);
}

void DataSet::edit()
{
    if (!isOpen())
        throw DataLayerError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (hasPendingChanges())
        return;
    if (m_readOnly)
        throw DataLayerError(QStringLiteral("Cannot modify a read-only dataset"));
    if (m_rows.isEmpty() || m_current < 0) {
        append();
        return;
    }
    m_buffer = m_rows[m_current];
    m_old = m_buffer;
    m_modified.clear();
    setState(State::Edit);
}

void DataSet::checkRequired() const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        const Field& f = m_fields[i];
        if (f.kind != Field::Data || !f.required || f.autoIncrement)
            continue;
        if (m_isQuery && f.readOnly)
            continue;
        if (isEmptyValue(m_buffer[i]))
            throw DataLayerError(QStringLiteral("Field '%1' must have a value").arg(f.name));
    }
}

void DataSet::post()
{
    if (!hasPendingChanges())
        return;
    run(beforePost);
    checkRequired();
    if (m_state == State::Insert) {
        insertRow();
        if (!m_keyColumns.isEmpty())
            m_localKeys.append(keyValues(m_buffer));
    } else if (isModified()) {
        updateRow();
    }
    m_rows[m_current] = m_buffer;
    m_modified.clear();
    setState(State::Browse);
    emit rowChanged(m_current);
    run(afterPost);
}

int DataSet::autoKeyIndex() const
{
    if (m_keyColumns.size() != 1)
        return -1;
    const int i = fieldIndex(m_keyColumns.first());
    return i >= 0 && m_fields[i].autoIncrement ? i : -1;
}

void DataSet::insertRow()
{
    if (m_table.isEmpty())
        throw DataLayerError(QStringLiteral("Cannot modify a read-only dataset"));
    const int ak = autoKeyIndex();
    const bool numbered = ak >= 0 && m_buffer[ak].isNull();
    // An earlier insert of this row lost its reply: when it was stored after all, this save
    // shows that row instead of storing a second one.
    if (m_lostInsert && numbered && findLostInsert()) {
        rereadCurrent(keyValues(m_buffer));
        return;
    }
    m_lostInsert = false;
    QVariant keyBefore;
    if (numbered)
        keyBefore = connection()->scalar(
            QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(quoted(m_fields[ak].name), quoted(m_table)));
    QVariantList params;
    const QString sql = insertStatement(&params);
    QSqlQuery q;
    try {
        q = connection()->exec(sql, params);
    } catch (const ConnectionLostError& e) {
        if (!e.outcomeUnknown() || !numbered)
            throw;
        // The insert reached the server but its reply was lost: look for the row.
        m_lostInsert = true;
        m_lostInsertKeyBefore = keyBefore;
        bool found = false;
        try {
            found = findLostInsert();
        } catch (const ConnectionLostError&) {
            throw ConnectionLostError(
                QStringLiteral("Veritabanı bağlantısı kayıt sırasında koptu; kaydın yazılıp yazılmadığı henüz "
                               "bilinmiyor. Satır ekranda bekliyor: bağlantı gelince yeniden kaydettiğinizde önce "
                               "sunucuda aranır, iki kez yazılmaz."),
                e.code(), true);
        }
        if (!found)
            throw ConnectionLostError(QStringLiteral("Veritabanı bağlantısı kayıt sırasında koptu; kayıt sunucuya "
                                                     "yazılmadı. Satır ekranda bekliyor, yeniden kaydedebilirsiniz."),
                                      e.code(), false);
        rereadCurrent(keyValues(m_buffer));
        return;
    }
    for (const QString& k : m_keyColumns) {
        const int ki = fieldIndex(k);
        if (ki >= 0 && m_buffer[ki].isNull() && m_fields[ki].autoIncrement)
            m_buffer[ki] = convert(q.lastInsertId(), m_fields[ki].type, k);
    }
    if (!m_keyColumns.isEmpty())
        rereadCurrent(keyValues(m_buffer));
}

bool DataSet::findLostInsert()
{
    QVariantList params;
    const QString sql = lostInsertStatement(&params, m_lostInsertKeyBefore);
    const QVariant key = connection()->scalar(sql, params); // throws while the server is still away
    m_lostInsert = false;
    if (!key.isValid() || key.isNull())
        return false;
    const int ak = autoKeyIndex();
    m_buffer[ak] = convert(key, m_fields[ak].type, m_fields[ak].name);
    return true;
}

void DataSet::rereadCurrent(const QVariantList& key)
{
    for (const QVariant& k : key)
        if (k.isNull())
            return;
    const auto rows = readRows(rowStatement(), key);
    if (!rows.isEmpty())
        m_buffer = rows.first();
}

QVariantList DataSet::keyValues(const QVector<QVariant>& row) const
{
    QVariantList out;
    for (const QString& k : m_keyColumns) {
        const int i = fieldIndex(k);
        out << (i >= 0 ? row[i] : QVariant());
    }
    return out;
}

void DataSet::updateRow()
{
    if (m_table.isEmpty())
        throw DataLayerError(QStringLiteral("Cannot modify a read-only dataset"));
    QVariantList params;
    const QString sql = updateStatement(&params);
    if (sql.isEmpty())
        return;
    if (connection()->execute(sql, params) == 0)
        conflict(QStringLiteral("Bu kayıt siz okuduktan sonra başka bir yerde değiştirilmiş ya da silinmiş; "
                                "değişikliğiniz kaydedilmedi. Kaydın şimdiki hali gösteriliyor."));
    // What the server now holds (figures rounded to their columns, what triggers set) is what
    // the next save compares with.
    if (!m_isQuery && !m_keyColumns.isEmpty()) {
        try {
            rereadCurrent(keyValues(m_buffer));
        } catch (const AppError&) {
            // The change is stored; the row shows what was typed.
        }
    }
}

void DataSet::conflict(const QString& text)
{
    try {
        rereadAfterConflict();
    } catch (const std::exception&) {
        // The conflict is what the operator must hear of; the row is read again next time.
    }
    throw ConflictError(text);
}

void DataSet::rereadAfterConflict()
{
    // The pending change is dropped and the row shown as the server now holds it.
    const QVector<QVariant> read = m_state == State::Edit ? m_old : m_rows[m_current];
    m_buffer.clear();
    m_modified.clear();
    setState(State::Browse);
    emit rowChanged(m_current);
    if (m_isQuery || m_keyColumns.isEmpty()) {
        refresh();
        return;
    }
    const auto rows = readRows(rowStatement(), keyValues(read));
    if (rows.isEmpty()) {
        dropCurrentRow();
        return;
    }
    m_rows[m_current] = rows.first();
    emit rowChanged(m_current);
}

void DataSet::dropCurrentRow()
{
    const int row = m_current;
    if (isLocalRow(m_rows[row]))
        m_localKeys.removeAll(keyValues(m_rows[row]));
    else
        --m_fetched; // the server's later rows move up by one
    emit aboutToRemoveRow(row);
    m_rows.removeAt(row);
    m_current = std::min(row, int(m_rows.size()) - 1);
    emit rowRemoved(row);
    emit currentChanged(m_current);
    run(afterScroll);
}

void DataSet::cancel()
{
    if (!hasPendingChanges())
        return;
    if (m_state == State::Insert) {
        m_lostInsert = false;
        const int row = m_current;
        // The row is no longer pending before anyone hears of its removal: a grid that moves
        // its current row away from it must not try to save it.
        m_modified.clear();
        m_state = State::Browse;
        emit aboutToRemoveRow(row);
        m_rows.removeAt(row);
        m_current = std::min(row, int(m_rows.size()) - 1);
        emit rowRemoved(row);
        emit stateChanged(m_state);
        emit currentChanged(m_current);
        run(afterScroll);
        return;
    }
    m_buffer.clear();
    m_modified.clear();
    setState(State::Browse);
    emit rowChanged(m_current);
}

void DataSet::remove()
{
    if (!isOpen())
        throw DataLayerError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_rows.isEmpty() || m_current < 0)
        return;
    if (m_readOnly || m_table.isEmpty())
        throw DataLayerError(QStringLiteral("Cannot modify a read-only dataset"));
    if (m_state == State::Edit)
        cancel();
    run(beforeDelete);
    QVariantList params;
    const QString sql = deleteStatement(&params, m_rows[m_current]);
    if (connection()->execute(sql, params) == 0)
        conflict(QStringLiteral("Bu kayıt siz okuduktan sonra başka bir yerde değiştirilmiş ya da silinmiş; "
                                "silinmedi. Kaydın şimdiki hali gösteriliyor."));
    dropCurrentRow();
}

} // namespace db
