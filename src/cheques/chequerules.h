#pragma once
// The rules of the cheque books, without a database or a window: the cheque types and bank
// names the screens offer, the figures and texts computed for every listed cheque, the owner
// written on a new received cheque and the payment tick.
#include <QString>
#include <QStringList>
#include <QVariant>

namespace cheques {

// A customer's cheque as the incoming entry stores it when the type is not picked: with one
// space before and after. Picked from a list the same type has no spaces.
inline const QString kMusteriCeki = QStringLiteral(" MUSTERI CEKI ");
inline const QString kFirmaCeki = QStringLiteral("FIRMA CEKI");
// The reasons stored on rows the screens start.
inline const QString kAlinisSebebi = QStringLiteral("SATIŞA KARŞILIK");
inline const QString kCikisSebebi = QStringLiteral("ÜRÜNE KARŞILIK");
// What every listed document is: the books hold cheques only.
inline const QString kBelgeTipi = QStringLiteral("ÇEK");

// The type list of every cheque screen: "MUSTERI CEKI", "FIRMA CEKI".
const QStringList& chequeTypes();
// The bank names of the incoming entry and the tracking lists, in their order.
const QStringList& incomingBanks();
// The bank names of the outgoing entry, in their order.
const QStringList& outgoingBanks();
// The account groups of the incoming entry's quick search.
const QStringList& accountGroups();

// Two cheque types are the same type when they differ only by surrounding spaces.
bool sameType(const QString& a, const QString& b);

// What is left to be paid: amount less paid amount (an empty value counts as 0).
double kalanTutar(const QVariant& tutar, const QVariant& odenenTutar);
// Name and surname as the cheque lists show them: four spaces between.
QString adSoyad(const QString& ad, const QString& soyad);
// "Ödendi" when the payment state is set, otherwise "Ödenmedi".
QString odemeDurum(const QVariant& odemeDurumu);
// "STOKTA" when the stock state is set, otherwise (empty included) "STOKTA DEĞİL".
QString stokDurum(const QVariant& stokDurumu);

// The owner and endorser of a cheque received from an account: its name and surname, or its
// title when it has no name.
QString chequeOwner(const QString& abonead, const QString& abonesoyad, const QString& unvan);

// The paid amount after the payment tick changed: ticking pays the whole amount; clearing the
// tick keeps what was paid.
double paidAfterTick(bool ticked, const QVariant& tutar, const QVariant& odenenTutar);

} // namespace cheques
