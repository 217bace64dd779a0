/*
 * Turns named sets of rows and single values into printed pages. Callers first add row sets,
 * either from a DataSet or as maps, and set single values. html then renders the Mustache template
 * found for the given name with those values, the print date and time, and per-set sums and
 * counts. document lays that HTML out at 9 pt, paint cuts the layout into pages of the device's
 * paint area with a footer on each, and exportPdf writes the pages to a PDF file. A set added
 * again keeps its first position and takes the new rows.
 */
#include "reports/report.h"

#include "db/dataset.h"
#include "db/errors.h"
#include "db/numbers.h"
#include "reports/templates.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <kainjow/mustache.hpp>

namespace reports {

namespace mu = kainjow::mustache;

namespace {

std::string utf8(const QString& s) { return s.toUtf8().toStdString(); }

// Bool and text values are not numbers here, so they are shown but never summed.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Integer types count as whole; a column stays whole only while every numeric value in it is.
bool isWhole(const QVariant& v) { return isNumber(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float; }

// Layout units are those of a 96 dpi screen, so that CSS pixels and points keep their usual
// sizes on any printer; the painter is scaled to the device.
constexpr double kLayoutDpi = 96.0;

} // namespace

Report::Report(const QString& templateNameOrPath)
    : m_name(templateBaseName(templateNameOrPath)), m_given(templateNameOrPath)
{
}

Report& Report::add(const QString& name, db::DataSet& ds, const QStringList& fields)
{
    QList<QVariantMap> rows;
    // A closed data set still registers the name with no rows, so the template sees an empty list.
    if (ds.isOpen()) {
        ds.fetchAll();
        QStringList names = fields;
        if (names.isEmpty())
            for (const db::Field& f : ds.fields())
                names << f.name;
        for (int r = 0; r < ds.rowCount(); ++r) {
            QVariantMap row;
            for (const QString& f : names)
                row.insert(f, ds.valueAt(r, f));
            rows << row;
        }
    }
    return add(name, rows);
}

Report& Report::add(const QString& name, const QList<QVariantMap>& rows)
{
    if (!m_sets.contains(name))
        m_order << name;
    m_sets.insert(name, rows);
    return *this;
}

Report& Report::set(const QString& key, const QVariant& value)
{
    m_values.insert(key, value);
    return *this;
}

QString Report::templatePath() const { return findTemplate(m_given); }

QString Report::templateText() const
{
    const QString path = templatePath();
    if (path.isEmpty())
        return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

QString Report::displayText(const QVariant& v)
{
    // Null and invalid values print as empty text. Doubles get two decimals through
    // db::formatNumber, a date-time at midnight shows only the date, and a bool prints 1 or 0.
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return db::formatNumber(v.toDouble(), 2);
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd.MM.yyyy"))
                                        : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    }
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm"));
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return v.toString();
    }
}

QString Report::html() const
{
    const QString text = templateText();
    if (text.isEmpty())
        return {};
    mu::mustache tmpl(utf8(text));
    // An invalid template raises db::AppError with the template name and the parser's message; a
    // missing or unreadable template gives empty HTML instead.
    if (!tmpl.is_valid())
        throw db::AppError(QStringLiteral("Rapor şablonu hatalı (%1): %2")
                               .arg(m_name, QString::fromStdString(tmpl.error_message())));
    // A valid m_printTime replaces the clock, so the date and time come out the same in html and
    // in paint.
    const QDateTime now = m_printTime.isValid() ? m_printTime : QDateTime::currentDateTime();
    mu::data root;
    root.set("yazdirmaTarihi", utf8(now.toString(QStringLiteral("dd.MM.yyyy"))));
    root.set("yazdirmaSaati", utf8(now.toString(QStringLiteral("HH:mm"))));
    mu::data sums;
    mu::data counts;
    for (const QString& name : m_order) {
        const QList<QVariantMap>& rows = m_sets[name];
        mu::data list{mu::data::type::list};
        QMap<QString, double> total;
        QMap<QString, bool> whole;
        for (const QVariantMap& row : rows) {
            mu::data item;
            for (auto it = row.begin(); it != row.end(); ++it) {
                item.set(utf8(it.key()), utf8(displayText(it.value())));
                if (isNumber(it.value())) {
                    total[it.key()] += it.value().toDouble();
                    // whole.value defaults to true, so the first number in a column starts it as
                    // whole, and any double or float in it makes it fractional for good.
                    whole[it.key()] = whole.value(it.key(), true) && isWhole(it.value());
                }
            }
            list.push_back(item);
        }
        mu::data sum;
        for (auto it = total.begin(); it != total.end(); ++it)
            sum.set(utf8(it.key()), utf8(whole.value(it.key()) ? QString::number(qlonglong(it.value()))
                                                               : displayText(it.value())));
        root.set(utf8(name), list);
        sums.set(utf8(name), sum);
        counts.set(utf8(name), std::to_string(rows.size()));
    }
    root.set("sums", sums);
    root.set("counts", counts);
    for (auto it = m_values.begin(); it != m_values.end(); ++it)
        root.set(utf8(it.key()), utf8(displayText(it.value())));
    return QString::fromStdString(tmpl.render(root));
}

QPageLayout::Orientation Report::orientation() const
{
    static const QRegularExpression landscape(
        QStringLiteral(R"((<!--\s*orientation\s*:\s*landscape)|(<meta\s+name\s*=\s*"orientation"\s+content\s*=\s*"landscape"))"),
        QRegularExpression::CaseInsensitiveOption);
    // Only the first 2000 characters are searched, ignoring case, for a comment "<!-- orientation:
    // landscape" or a meta tag named orientation with content landscape.
    return landscape.match(templateText().left(2000)).hasMatch() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QPageLayout Report::pageLayout() const
{
    // A4 with 12 mm margins left, top and right, and 10 mm at the bottom.
    return QPageLayout(QPageSize(QPageSize::A4), orientation(), QMarginsF(12, 12, 12, 10), QPageLayout::Millimeter);
}

std::unique_ptr<QTextDocument> Report::document() const
{
    auto doc = std::make_unique<QTextDocument>();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9);
    doc->setDefaultFont(font);
    doc->setHtml(html());
    return doc;
}

void Report::paint(QPagedPaintDevice& device) const
{
    auto doc = document();
    const QRectF paintRect = device.pageLayout().paintRect(QPageLayout::Point);
    // Converts points to layout units at 96/72 ≈ 1.333; an A4 portrait paint area 186 mm wide
    // (about 527 pt) is about 703 units wide.
    const double toLayout = kLayoutDpi / 72.0;
    const double width = paintRect.width() * toLayout;
    QFont footerFont(QStringLiteral("DejaVu Sans"));
    footerFont.setPointSizeF(7.5);
    const double footerHeight = QFontMetricsF(footerFont).height() * 2;
    // The height of two footer lines is taken off the page, so body text never runs into the
    // footer.
    const double bodyHeight = paintRect.height() * toLayout - footerHeight;
    doc->setPageSize(QSizeF(width, bodyHeight));
    const int pages = std::max(1, doc->pageCount());
    const QDateTime now = m_printTime.isValid() ? m_printTime : QDateTime::currentDateTime();
    const QString stamp = now.toString(QStringLiteral("dd.MM.yyyy HH:mm"));

    QPainter p(&device);
    p.scale(device.logicalDpiX() / kLayoutDpi, device.logicalDpiY() / kLayoutDpi);
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            device.newPage();
        p.save();
        // Page i shows the slice of the layout from i·bodyHeight to (i+1)·bodyHeight: the painter
        // moves the layout up, and the clip keeps the rest out.
        p.translate(0, -i * bodyHeight);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = QRectF(0, i * bodyHeight, width, bodyHeight);
        p.setClipRect(ctx.clip);
        doc->documentLayout()->draw(&p, ctx);
        p.restore();
        if (doc->isEmpty())
            continue; // a missing template prints nothing, not even a footer
        p.save();
        // The painter is scaled to layout units, so the font is given in those units too.
        QFont scaled(footerFont);
        // With the 300 dpi of exportPdf, 7.5 pt becomes 7.5 × 96 / 300 = 2.4 pt, which the
        // painter's scale of 300/96 brings back to its printed size.
        scaled.setPointSizeF(footerFont.pointSizeF() * kLayoutDpi / device.logicalDpiY());
        p.setFont(scaled);
        // The footer starts a third of a footer below the body; its lower two thirds hold the
        // text, under a rule drawn along its top.
        const QRectF footer(0, bodyHeight + footerHeight / 3, width, footerHeight * 2 / 3);
        p.drawLine(QPointF(0, footer.top()), QPointF(width, footer.top()));
        p.drawText(footer, Qt::AlignLeft | Qt::AlignBottom, stamp);
        p.drawText(footer, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Sayfa %1 / %2").arg(i + 1).arg(pages));
        p.restore();
    }
}

bool Report::exportPdf(const QString& fileName) const
{
    QPdfWriter writer(fileName);
    writer.setCreator(QStringLiteral("QOR Yardımcı Programı"));
    writer.setTitle(title());
    writer.setResolution(300);
    writer.setPageLayout(pageLayout());
    paint(writer);
    // Success is judged only by whether a non-empty file exists afterwards.
    return QFile::exists(fileName) && QFileInfo(fileName).size() > 0;
}

} // namespace reports
