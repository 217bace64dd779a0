/*
 * Holds one process-wide lookup, set by setProductLineTargetLookup. productLineTarget asks it for
 * the target of an invoice screen and returns null while none is set.
 */
#include "products/productline.h"

namespace products {

namespace {
ProductLineTargetLookup& lookup()
{
    static ProductLineTargetLookup l;
    return l;
}
} // namespace

void setProductLineTargetLookup(ProductLineTargetLookup l) { lookup() = std::move(l); }

ProductLineTarget* productLineTarget(screen::Registry& registry, InvoiceScreen screen)
{
    return lookup() ? lookup()(registry, screen) : nullptr;
}

} // namespace products
