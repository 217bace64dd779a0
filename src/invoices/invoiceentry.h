#pragma once
// What the two invoice entry screens share: the received invoices ("Fatura Girişi",
// Tfrmfaturagirisi) and the issued ones ("Kesilen Faturalar", TfrmkesilenFaturalar). A header
// with the supplier's or customer's invoice address and tax data, chosen with the account
// query; lines filled with the product picker; the subtotal, tax and total worked out from the
// lines.
//
// The lines shown are those of the header shown. A line is stored under its header's key, so
// storing the first line of a new invoice stores its header first. Whenever a line is stored
// or deleted, and whenever the header is stored, the header's totals are worked out again from
// its stored lines (see invoicetotals.h for the tax rates), so a stored invoice always carries
// the totals of its lines. Deleting a header deletes its lines.
//
// Other screens reach the current instance through the shell's services:
//   the account query (modes 6 and 7) -> cariSecildi(customer)
//   the product picker                -> urunSecildi(product)
#include "screen/screen.h"
#include "handoff/accountpick.h"
#include "handoff/invoicelines.h"
#include "invoices/invoicetotals.h"

#include <optional>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace db {
class DataSet;
}
namespace screen {
class DateEdit;
class Grid;
class Navigator;
} // namespace screen

namespace invoices {

using handoff::InvoiceKind;

class InvoiceEntry : public screen::Screen {
    Q_OBJECT
public:
    InvoiceKind kind() const { return m_kind; }

    // ---- Operations other screens use ----
    // The customer chosen in the account query: its invoice address and tax data, today's date,
    // the first invoice type and its number go into the header being entered (a new one is
    // started when none is).
    void cariSecildi(const handoff::AccountChoice& customer);
    // The product chosen in the product picker goes onto the line being entered (a new line is
    // started while an invoice is being entered); its VAT rate becomes the screen's rate.
    void urunSecildi(const handoff::ProductChoice& product);

    // ---- Actions of the buttons and keys ----
    void yeniUrunEkle();   // "Yeni Ürün Ekle"
    void cariAra();        // "Firma Ara" / "Cari Arama"
    void urunAra();        // F2 in the lines: the product picker
    void satirEnter();     // Enter in the lines grid
    void satirSil();       // Ctrl+Delete in the lines grid
    void faturaSil();      // the navigator's delete

    // The VAT rate of the product last chosen on this screen (none until one is chosen).
    std::optional<qlonglong> kdvOrani() const { return m_kdvOrani; }

    db::DataSet* tbFaturaMaster = nullptr;
    db::DataSet* tbFaturaDetay = nullptr;

    QLineEdit *edAboneno, *edVergiDairesi, *edVergiNo, *edFaturano;
    QPlainTextEdit* edFaturaAdresi;
    screen::DateEdit* edTarih;
    QRadioButton *rbTip1, *rbIade;
    QPushButton *btnCariAra, *btnYeniUrunEkle, *btnKapat;
    screen::Navigator* navFatura;
    screen::Grid* gridFatura;
    QLineEdit *edAraTutar, *edKDV, *edToplamTutar;

protected:
    InvoiceEntry(screen::Registry& registry, QWidget* parent, InvoiceKind kind);
    void afterShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildHeader(QGroupBox* box);
    void buildLines(QGroupBox* box);
    void buildTotals(QGroupBox* box);
    void declareBehaviour();
    void adaptNavigator();

    QVariant faturaId() const;
    bool faturaGiriliyor() const;
    void butonlariGuncelle();
    void satirlariGoster();
    void satirKaydet();
    void hucreyeGit(const QString& field);
    void satirKaydetmedenOnce(db::DataSet& line);
    void satirKaydedildi(db::DataSet& line);
    void baslikKaydetmedenOnce(db::DataSet& header);
    void baslikKaydedildi(db::DataSet& header);
    InvoiceTotals kayitliToplamlar(const QVariant& headerId) const;
    void toplamlariGoster(const std::optional<InvoiceTotals>& totals);
    void toplamlariYaz(const QVariant& headerId);

    InvoiceKind m_kind;
    std::optional<qlonglong> m_kdvOrani;
    std::optional<InvoiceTotals> m_satirToplami; // the totals with the line being stored
    QVariant m_girilenId;       // the new invoice of this screen, stored with its first line
    int m_icKayit = 0;          // the screen itself is storing the header
    bool m_satirSonra = false;  // a line waits for its new header to be stored
};

} // namespace invoices
