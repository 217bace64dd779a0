#pragma once
// The account query "Cari Sorgulama": finds customers by name, surname, firm title, subscriber
// number, identity number and group, optionally only those in debit, shows each customer's
// credit, debit and balance with totals over the whole selection, and prints the list
// ("carisorgulama"). Opened in a selection mode, it is the customer picker of the invoice,
// stock and outgoing cheque screens: a click hands the customer on and closes it.
#include "screen/screen.h"
#include "db/criteria.h"
#include "handoff/accountpick.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace db {
class DataSet;
}
namespace screen {
class Grid;
}

namespace accounts {

class Tfrmcarisorgulama : public screen::Screen {
    Q_OBJECT
public:
    explicit Tfrmcarisorgulama(screen::Registry& registry, QWidget* parent = nullptr);

    // Runs the search from the criteria; the list and the totals follow it.
    void sorguOlustur();
    // Acts on a customer row according to the opening mode (handoff::AccountPickMode).
    void satirSecildi(int row);
    // "Rapor Alma".
    void raporAl();

    db::DataSet* cariListesi() const { return quCari; }

protected:
    void afterShow() override;
    void afterClose() override;

private:
    void toplamlariGoster();
    void handTo(bool taken);

    db::DataSet* quCari;
    db::Criteria m_criteria;
    QLineEdit *edcariAd, *edSoyad, *edcarikod, *edTckimlik, *edFirma;
    QComboBox* combogrup;
    QCheckBox* cbSadeceBorclu;
    QPushButton *btnAra, *btnKapat, *btnRapor;
    QLineEdit *edToplamAlacak, *edToplamBorc, *edToplamBakiye;
    screen::Grid* viewCari;
};

} // namespace accounts
