#pragma once
// The texts every screen shows for a customer: the name with the surname, and the full address
// built from the reference names and the address columns of the customer's row.
#include <QString>
#include <QVariant>

namespace subscribers {

// The parts of an address as they stand in a customer row, with the neighbourhood and district
// already turned into their names. Kat and daire are numbers; a null value is "not given".
struct AddressParts {
    QString mahalle;      // neighbourhood name
    QString cadde;
    QString sokak;
    QString site;
    QString apt;
    QString no;
    QVariant kat;
    QVariant daire;
    QString ilce;         // district name
    QString adresDetay;
};

// "Ad Soyad"; either part may be empty, and then no stray space is left.
QString adSoyad(const QString& ad, const QString& soyad);

// The full address: "Yeni mah. Deniz cad. 5 Kat:2 Daire:3 Merkez". The parts are joined with
// single spaces and a part whose column is empty is left out entirely.
QString tamAdres(const AddressParts& parts);

} // namespace subscribers
