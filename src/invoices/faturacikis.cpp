/*
 * Screen for issued invoices: the shared invoice screen, issued kind.
 */
#include "invoices/faturacikis.h"

namespace invoices {

TfrmkesilenFaturalar::TfrmkesilenFaturalar(screen::Registry& registry, QWidget* parent)
    : InvoiceEntry(registry, parent, InvoiceKind::Issued)
{
}

} // namespace invoices
