#pragma once
// Where a screen's report goes: the preview (from which the user prints) or the default printer.
// Screens call registry().reports(); tests put a RecordingReportOutput in its place.
#include "reports/report.h"

#include <QList>

class QWidget;

namespace screen {

class ReportOutput {
public:
    enum class Action { Preview, Print };
    virtual ~ReportOutput() = default;

    // Shows the report in a print preview window (modal) from which it can be printed.
    virtual void preview(const reports::Report& report, QWidget* parent = nullptr);
    // Prints at once on the default printer; false when there is none.
    virtual bool print(const reports::Report& report);

    void run(const reports::Report& report, Action action, QWidget* parent = nullptr)
    {
        if (action == Action::Preview)
            preview(report, parent);
        else
            print(report);
    }
};

// For tests: remembers every report instead of showing or printing it.
class RecordingReportOutput : public ReportOutput {
public:
    struct Entry {
        reports::Report report;
        Action action;
    };
    void preview(const reports::Report& report, QWidget* parent = nullptr) override;
    bool print(const reports::Report& report) override;

    const QList<Entry>& entries() const { return m_entries; }
    int count() const { return int(m_entries.size()); }
    const reports::Report& last() const { return m_entries.last().report; }
    void clear() { m_entries.clear(); }

private:
    QList<Entry> m_entries;
};

} // namespace screen
