#pragma once
// "Kesilen Faturalar": the invoices issued to customers (faturacikis_master, faturacikis_detay).
// The customer comes from the account query ("Cari Arama", mode 7, which refuses customers
// without tax data); the totals are the header's own columns, with the lines' sum under the
// grid. Opened modally, a new instance each time.
#include "invoices/invoiceentry.h"

namespace invoices {

class TfrmkesilenFaturalar : public InvoiceEntry {
    Q_OBJECT
public:
    explicit TfrmkesilenFaturalar(screen::Registry& registry, QWidget* parent = nullptr);
};

} // namespace invoices
