#pragma once
// The work each benchmark measures: the program's code path through the data layer, and the
// same statements run bare through QSqlQuery (the floor).
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

namespace db {
class Connection;
class Criteria;
class DataSet;
}
namespace screen {
class Grid;
}
namespace calls {
class CallLogger;
}
namespace subscribers {
struct SubscriberSearch;
}
namespace cash {
class CashListModel;
}
namespace cheques {
enum class ListKind;
}
namespace orders {
struct ReportSearch;
}
class QTemporaryDir;

namespace bench {

struct Workload {
    QString name;
    QString what;
    double budget;
    std::function<void()> program;
    std::function<void()> floor;
    std::function<void()> afterAll;
    int maxRuns = 0; // a cap for slow work (0: as many as asked)
    // The limit: the cheapest work that gives the same first screenful in the same order (the
    // best index, forced where the optimizer would not take it, or a rewritten statement). Empty
    // when the floor is that already; the budget is against the ideal.
    std::function<void()> ideal = {};
};

class Workloads {
public:
    explicit Workloads(db::Connection& connection);
    ~Workloads();
    std::vector<Workload> all();

private:
    Workload subscriberSearch(const QString& name, const QString& what, const subscribers::SubscriberSearch& search,
                              std::function<void()> ideal);
    std::function<void()> idealSubscriber(const QString& index, const QString& where, const QVariantList& params);
    QVariantList keys(const QString& sql);
    Workload orderList();
    Workload accountQuery();
    Workload statement();
    Workload call();
    Workload cashQuery();
    Workload cashFilter();
    // A list screen as it opens or as its search button reads it: the screen's own data set and
    // criteria behind a grid with the screen's footer figures (field, SQL aggregate; empty: the
    // field's sum), to the first screenful; the floor runs the batch's and the footer's statements.
    using Footer = QList<QPair<QString, QString>>;
    // `figures`: the screen's own footer statement (see screen::Grid::setFooterFigures), with the
    // same statement written out for the floor (`figuresSql`, the criteria's values bound).
    Workload screenList(const QString& name, const QString& what, const std::function<void(db::DataSet&)>& define,
                        const db::Criteria& criteria, const Footer& footer,
                        const std::function<QVariantList(const db::DataSet&)>& figures = {},
                        const QString& figuresSql = {});
    Workload orderReportSearch(const QString& name, const QString& what, const orders::ReportSearch& search);
    Workload orderReport();
    Workload orderReportDay();
    Workload stockQuery();
    Workload stockMovements();
    Workload chequeList(cheques::ListKind kind);
    Workload cardQuery();

    db::Connection& m_c;
    std::vector<std::unique_ptr<db::DataSet>> m_dataSets;
    std::vector<std::unique_ptr<screen::Grid>> m_grids;
    std::unique_ptr<QTemporaryDir> m_spool;
    std::unique_ptr<calls::CallLogger> m_callLogger;
    std::unique_ptr<cash::CashListModel> m_cashList; // the cash movements, loaded once
    qlonglong m_phone = 0;
    QDate m_lastDay;
    QVariantList m_callNumbers;
    int m_nextCall = 0;
    qlonglong m_lastCallId = 0;
};

} // namespace bench
