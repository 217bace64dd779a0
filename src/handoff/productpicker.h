#pragma once
// Opening the product picker from an invoice screen: a new product query beside the main
// window, serving the invoice screen of that kind (its clicks come back through
// handoff::InvoiceLines).
#include "handoff/invoicelines.h"

namespace handoff {

class ProductPicker {
public:
    virtual ~ProductPicker() = default;
    virtual void openPicker(InvoiceKind kind) = 0;
};

} // namespace handoff
