#pragma once
// Which invoice screen the product picker serves: in opening mode 2 the incoming invoice entry,
// in every other mode the issued invoices. The product itself goes on through the registry's
// service handoff::InvoiceLines.
#include "handoff/invoicelines.h"

namespace products {

using handoff::ProductChoice;

// The picker's opening mode that hands products to the incoming invoice entry.
constexpr int IncomingInvoiceMode = 2;
// Which invoice screen a picker opened in this mode serves.
constexpr handoff::InvoiceKind invoiceKindFor(int openingMode)
{
    return openingMode == IncomingInvoiceMode ? handoff::InvoiceKind::Incoming : handoff::InvoiceKind::Issued;
}

} // namespace products
