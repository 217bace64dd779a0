#pragma once
// The subscriber query "Abone Sorgulama": finds customers by name, surname, telephone, account
// number, district, neighbourhood and avenue, lists them with their full addresses, and hands a
// chosen customer to the screen that opened it. "Mesaj Gönderme" fills a new SMS screen's list
// with the mobile numbers of the customers found.
#include "screen/screen.h"
#include "db/criteria.h"
#include "handoff/ordering.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace db {
class DataSet;
}
namespace screen {
class Grid;
}

namespace subscribers {

// A customer of the list, as a click hands it on.
struct SubscriberChoice {
    qlonglong aboneno = 0;   // cari.Aboneno, the customer's key (orders and calls)
    QVariant cariNo;         // cari.cariNo, the account number (null when none was typed)
    QString abonead;
    QString abonesoyad;
    QString tamAdres;
    QVariant telefon, telefon2, gsm; // null when not given

    // As an order header takes it: the first two numbers given become its telephones.
    handoff::OrderCustomer forOrder() const;
};

class Tfrmabonesorgulama : public screen::Screen {
    Q_OBJECT
public:
    // Opening modes: what a click on a row does.
    enum Mode {
        Listele = 0,      // nothing (the customer lists)
        SiparisIcin = 1,  // the customer becomes the order's customer (order entry)
        KartaGoster = 2   // the subscriber card shows the customer
    };

    explicit Tfrmabonesorgulama(screen::Registry& registry, QWidget* parent = nullptr);

    // Runs the search from the search fields.
    void sorguOlustur();
    // Acts on a row of the grid according to the opening mode.
    void satirSecildi(int row);
    // "Mesaj Gönderme".
    void mesajGonder();

    db::DataSet* sorgu() const { return quSorgu; }
    SubscriberChoice choiceAt(int row) const;

protected:
    void afterShow() override;

private:
    db::DataSet* quSorgu;
    db::Criteria m_criteria;
    QLineEdit *edAd, *edSoyad, *edTelefon, *edAboneNo, *edCadde;
    QComboBox *comboIlce, *comboMahalle;
    QPushButton *btnAra, *btnKapat, *btnMesaj;
    screen::Grid* viewSorgu;
};

} // namespace subscribers
