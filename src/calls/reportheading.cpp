/*
 * Puts the name of the firma row with the lowest ID on the report, or an empty name when no row
 * exists.
 */
#include "calls/reportheading.h"

#include "db/connection.h"
#include "reports/report.h"

namespace calls {

void addReportHeading(reports::Report& report, db::Connection& connection)
{
    const QVariant name = connection.scalar(QStringLiteral("SELECT Firma_Ad FROM firma ORDER BY ID LIMIT 1"));
    report.set(QStringLiteral("firma"), name.isValid() ? name.toString() : QString());
}

} // namespace calls
