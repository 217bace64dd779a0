#pragma once
// A report: a template and the named data sets it reads, rendered to paged output.
//
//   reports::Report r(QStringLiteral("D:/Yedekler/Melvar_Rapor/siparisFisi.fr3"));
//   r.add(QStringLiteral("frxSiparisMaster"), *tbMaster).add(QStringLiteral("frxSiparisDetay"), *tbDetay);
//   r.exportPdf(path);            // or, from a screen: registry().reports().preview(r)
//
// Templates are Mustache HTML laid out by QTextDocument. What a template sees:
//   {{#Name}} ... {{Field}} ... {{/Name}}   the rows of the data set Name (values as text:
//                                          money with two decimals, dates dd.MM.yyyy)
//   {{^Name}} ... {{/Name}}                 shown when Name has no rows
//   {{sums.Name.Field}}                     the sum of a numeric field over the rows
//   {{counts.Name}}                         the number of rows
//   {{yazdirmaTarihi}} {{yazdirmaSaati}}     the print date and time; plus values given by set()
// A template asks for landscape pages with <!-- orientation: landscape --> at its top. Every
// page gets a footer with the print date and time and "Sayfa n / m". A template that cannot be
// found gives an empty document (one blank page), without any message.
#include <QDateTime>
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class QPagedPaintDevice;
class QTextDocument;

namespace db {
class DataSet;
}

namespace reports {

class Report {
public:
    // A template given by its base name or by a fixed path (see templates.h).
    explicit Report(const QString& templateNameOrPath);

    // Adds the rows of a data set under a name: every row (all are read), with the named
    // fields, or all of them (lookup and calculated fields included). The current row is kept.
    Report& add(const QString& name, db::DataSet& dataSet, const QStringList& fields = {});
    // Adds rows given as lists of named values.
    Report& add(const QString& name, const QList<QVariantMap>& rows);
    // A single value for the template.
    Report& set(const QString& key, const QVariant& value);

    QString templateName() const { return m_name; }
    // The document's own name ("Sipariş Fişi 1234"): the preview's title and the name a saved or
    // printed copy gets. The template's name when none is given.
    Report& setTitle(const QString& title)
    {
        m_title = title;
        return *this;
    }
    QString title() const { return m_title.isEmpty() ? m_name : m_title; }
    QStringList dataSetNames() const { return m_order; }
    QList<QVariantMap> rows(const QString& name) const { return m_sets.value(name); }

    // The template's file, or an empty text when there is none.
    QString templatePath() const;
    bool hasTemplate() const { return !templatePath().isEmpty(); }
    // The rendered HTML (empty when the template is missing). Throws db::AppError when the
    // template itself is broken.
    QString html() const;
    QPageLayout::Orientation orientation() const;
    // A4 in the template's orientation.
    QPageLayout pageLayout() const;
    // The laid-out document (before paging), for tests and previews.
    std::unique_ptr<QTextDocument> document() const;

    // Paints every page on a printer or PDF writer whose page layout is already set.
    void paint(QPagedPaintDevice& device) const;
    // Writes the report to a PDF file; false when the file cannot be written.
    bool exportPdf(const QString& fileName) const;

    // The moment printed on the pages (now, unless set for a test).
    void setPrintTime(const QDateTime& t) { m_printTime = t; }

    // A value as the template shows it.
    static QString displayText(const QVariant& value);

private:
    QString templateText() const;

    QString m_name;
    QString m_given;
    QString m_title;
    QStringList m_order;
    QHash<QString, QList<QVariantMap>> m_sets;
    QVariantMap m_values;
    QDateTime m_printTime;
};

} // namespace reports
