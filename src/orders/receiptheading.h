#pragma once
// What every printed order document carries besides its rows: the business's name, address and
// telephone from its company definition, a title naming the document, and, on lists, the search
// that produced them ("arama").
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}
namespace reports {
class Report;
}

namespace orders {

// A receipt: the company and the title "Sipariş Fişi <number>".
void addReceiptHeading(reports::Report& report, db::Connection& connection, const QVariant& siparisNo);
// A list: the company, the title and the search in words.
void addListHeading(reports::Report& report, db::Connection& connection, const QString& title, const QString& arama);

} // namespace orders
