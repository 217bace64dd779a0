#pragma once
// The heading every call report carries: the business's name from its company definition.
namespace db {
class Connection;
}
namespace reports {
class Report;
}

namespace calls {

// Sets "firma" (the first company's name, empty when none is defined) on the report.
void addReportHeading(reports::Report& report, db::Connection& connection);

} // namespace calls
