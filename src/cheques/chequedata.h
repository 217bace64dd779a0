#pragma once
// The data sets of the cheque screens and the steps they take on them, without widgets: the two
// cheque tables, the account list of the incoming entry, the three tracking lists with their
// searches and write-back, and the list of received cheques still in hand. Every typed search
// text reaches the database as a bound value.
#include "db/criteria.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace db {
class DataSet;
}

namespace cheques {

// ---------------------------------------------------------------- incoming entry

// ceksenetgiris, every column.
void defineIncomingTable(db::DataSet& tb);

// The account a received cheque comes from, as the account list shows it.
struct Account {
    QVariant cariNo;
    QString abonead, abonesoyad, unvan;
};
// Drops what is pending on the table, opens it if needed and starts a received cheque from the
// account: dated today, nothing paid, in hand, the customer-cheque type with its spaces, owner
// and endorser the account's name (or title).
void startIncoming(db::DataSet& tb, const Account& account, const QDate& today);

// The account list: CariNo, abonead, abonesoyad, C_Grup, Unvan of every customer, by surname.
void defineAccountList(db::DataSet& qu);
// Each filled field narrows the accounts: name, surname and title begin with the text, the
// group is equal.
db::Criteria accountSearch(const QString& ad, const QString& soyad, const QString& grup, const QString& unvan);
Account accountAt(const db::DataSet& qu, int row);

// ---------------------------------------------------------------- tracking lists

enum class ListKind {
    Incoming, // received cheques
    Combined, // received customer cheques in hand or passed on, and the business's own cheques
    Outgoing  // cheques given out
};

// The list's query, its computed columns (Kalan_Tutar, AdSoyad, OdemeDurum and, beside the
// outgoing list, StokDurum) and where its edits go: vadeTarihi, Odeme_Durumu and Odenen_Tutar
// only, by ID, into the table the row comes from (the combined list's rows carry it in
// `kaynak`).
void defineTrackingList(db::DataSet& qu, ListKind kind);

struct TrackingSearch {
    QString ad, soyad, unvan, banka, cekTipi;
    QDate baslangic, bitis;  // either may be empty
    bool gunuGecen = false;  // due today or earlier
    bool odenmis = false;    // paid
    bool elde = false;       // in hand
    bool cikilmis = false;   // passed on
};
db::Criteria trackingCriteria(ListKind kind, const TrackingSearch& s, const QDate& today);
// The figures summed under the list: the amounts; beside the combined and outgoing lists also
// what was paid and what is left.
QStringList trackingFooterSums(ListKind kind);
// The SQL aggregate of Kalan_Tutar over the rows shown (for the footers of the cheque lists).
QString kalanTutarSumExpression();

enum class WriteBack {
    AtOnce,      // tick, paid amount and due date are stored the moment they change
    TickAtOnce   // the tick at once; paid amount and due date when the row is left
};
// Stores the list's changes as told; ticking a cheque paid first sets its paid amount to its
// amount.
void storeChanges(db::DataSet& qu, WriteBack when);

// The list's rows for printing, grouped by cheque type (types that differ only by surrounding
// spaces form one group): every field of the list, plus `grupBasi` (the type) on the first row
// of a group and `grupSonu` with the group's `grupTutar`, `grupOdenen` and `grupKalan` on its
// last row.
QList<QVariantMap> rowsGroupedByType(db::DataSet& qu);

// ---------------------------------------------------------------- outgoing entry

// ceksenetcikis, every column.
void defineOutgoingTable(db::DataSet& tb);

// Received cheques still in hand with their account: the columns of the received cheque and
// the account's names, title and estate (siteAdi), with Kalan_Tutar, AdSoyad and BelgeTipi.
void defineChequesInHand(db::DataSet& qu);
// Name, surname and title begin with the text; the type is equal, surrounding spaces aside.
db::Criteria inHandSearch(const QString& ad, const QString& soyad, const QString& cekTipi, const QString& unvan);

// Drops what is pending on the outgoing table and starts passing on the received cheque of the
// list's row: its amount, due date, number, bank, owner and type, dated today, nothing paid,
// not in hand, "ÜRÜNE KARŞILIK", linked to the received cheque by girisID. Storing the row
// takes the received cheque out of hand (the database does it in the same statement).
void startPassedOn(db::DataSet& tb, const db::DataSet& inHand, int row, const QDate& today);
// Starts one of the business's own cheques (a pending row is saved first): dated today,
// "FIRMA CEKI", nothing paid.
void startCompanyCheque(db::DataSet& tb, const QDate& today);

// One cheque by its ID.
db::Criteria oneCheque(const QVariant& id);

} // namespace cheques

namespace cheques {

// The save-time checks of a received cheque, in the order they are told: due date, type,
// account number, amount, bank. Returns the first that fails, or -1.
enum IncomingCheck { VadeTarihi, CekTipi, CariNo, Tutar, Banka };
int firstFailedIncomingCheck(const db::DataSet& tb);

} // namespace cheques
