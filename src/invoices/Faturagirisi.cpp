/*
 * Entry screen for received invoices: the shared invoice screen, incoming kind.
 */
#include "invoices/Faturagirisi.h"

namespace invoices {

Tfrmfaturagirisi::Tfrmfaturagirisi(screen::Registry& registry, QWidget* parent)
    : InvoiceEntry(registry, parent, InvoiceKind::Incoming)
{
}

} // namespace invoices
