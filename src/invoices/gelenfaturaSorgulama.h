#pragma once
// "Gelen Fatura Sorgulama": searches the lines of the received invoices by kind of goods,
// product name and code, invoice and supplier number and a date range, with the sums of their
// quantities and totals; "Rapor Al" prints the list as shown (template gelenfaturaSorgulama).
// Read only. Opened modally, a new instance each time.
#include "screen/screen.h"
#include "invoices/invoicedata.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace db {
class DataSet;
}
namespace screen {
class DateEdit;
class Grid;
} // namespace screen

namespace invoices {

class TfrmfaturaSorgulama : public screen::Screen {
    Q_OBJECT
public:
    static constexpr const char* kRaporSablonu = "gelenfaturaSorgulama";
    static constexpr const char* kRaporVeri = "gelenfaturalar";

    explicit TfrmfaturaSorgulama(screen::Registry& registry, QWidget* parent = nullptr);

    // Rebuilds the list from the criteria.
    void sorguOlustur();
    // The list as shown, printed.
    void raporAl();

    InvoiceSearch arama() const;
    db::DataSet* liste() const { return quGelenFatura; }

    QComboBox* combouruncinsi;
    QLineEdit *edurunAdi, *edurunKodu, *edfaturaNo, *edAboneNo;
    screen::DateEdit *combobaslangicTarih, *combobitisTarih;
    QPushButton *btnAra, *btnKapat, *btnRapor;
    screen::Grid* viewFatura;

private:
    db::DataSet* quGelenFatura;
    bool m_searching = false;
};

} // namespace invoices
