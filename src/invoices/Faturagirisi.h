#pragma once
// "Fatura Girişi": the invoices received from suppliers (fatura_master, fatura_detay). The
// supplier comes from the account query ("Firma Ara", mode 6); the subtotal, tax and total are
// shown in the screen's own fields as lines are stored. Opened modally, a new instance each time.
#include "invoices/invoiceentry.h"

namespace invoices {

class Tfrmfaturagirisi : public InvoiceEntry {
    Q_OBJECT
public:
    explicit Tfrmfaturagirisi(screen::Registry& registry, QWidget* parent = nullptr);
};

} // namespace invoices
