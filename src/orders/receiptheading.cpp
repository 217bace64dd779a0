/*
 * Fills the heading of printed order documents: both entry points first copy the company fields
 * into the report through addCompany, then set a title; the list heading also stores the search
 * text as the variable "arama".
 */
#include "orders/receiptheading.h"
#include "orders/orderbook.h"

#include "reports/report.h"

namespace orders {

namespace {
void addCompany(reports::Report& report, db::Connection& connection)
{
    const QVariantMap firma = companyFields(connection);
    // Each key of companyFields becomes a report variable under the same name.
    for (auto it = firma.begin(); it != firma.end(); ++it)
        report.set(it.key(), it.value());
}
} // namespace

void addReceiptHeading(reports::Report& report, db::Connection& connection, const QVariant& siparisNo)
{
    addCompany(report, connection);
    // trimmed drops the trailing space when the order number is null or empty.
    report.setTitle(QStringLiteral("Sipariş Fişi %1").arg(siparisNo.toString()).trimmed());
}

void addListHeading(reports::Report& report, db::Connection& connection, const QString& title, const QString& arama)
{
    addCompany(report, connection);
    report.set(QStringLiteral("arama"), arama);
    report.setTitle(title);
}

} // namespace orders
