/*
 * Sends a report either to a modal print preview or straight to the default printer, and provides
 * a test double that records each request instead of doing either.
 */
#include "screen/reportoutput.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace screen {

void ReportOutput::preview(const reports::Report& report, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report.title());
    printer.setPageLayout(report.pageLayout());
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(report.title());
    // The preview asks for the pages again whenever it repaints; the report is held by reference,
    // which holds because exec blocks until the dialog closes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&report](QPrinter* p) { report.paint(*p); });
    dialog.resize(900, 700);
    dialog.exec();
}

bool ReportOutput::print(const reports::Report& report)
{
    // Without a default printer nothing is painted and false is returned.
    if (QPrinterInfo::defaultPrinter().isNull())
        return false;
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer.setDocName(report.title());
    printer.setPageLayout(report.pageLayout());
    report.paint(printer);
    // True unless the printer ended in the error or aborted state.
    return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

void RecordingReportOutput::preview(const reports::Report& report, QWidget*)
{
    m_entries << Entry{report, Action::Preview};
}

bool RecordingReportOutput::print(const reports::Report& report)
{
    m_entries << Entry{report, Action::Print};
    // The recording double reports every print as done.
    return true;
}

} // namespace screen
