#include "db/numbers.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace db {

QString formatNumber(double value, int decimals)
{
    static const QLocale tr = [] {
        QLocale l(QLocale::Turkish, QLocale::Turkey);
        l.setNumberOptions(QLocale::DefaultNumberOptions);
        return l;
    }();
    // A value that rounds to zero at this many places becomes exactly zero: with 2 places, -0.004
    // is below 0.005 and shows as "0,00".
    if (value == 0 || std::fabs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0; // no "-0,00"
    return tr.toString(value, 'f', decimals);
}

namespace {
// Digits with a thousands mark between every group of three: "1.234.567".
bool groupedBy(const QString& s, QChar mark)
{
    // The first group holds one to three digits and every later group exactly three: "12.345"
    // passes, while "12.34.567" and ".345" fail.
    const QStringList parts = s.split(mark);
    if (parts.size() < 2 || parts.first().isEmpty() || parts.first().size() > 3)
        return false;
    for (int i = 1; i < parts.size(); ++i)
        if (parts[i].size() != 3)
            return false;
    return true;
}
} // namespace

double parseNumber(const QString& text, bool* ok)
{
    // Every exit goes through here: ok, when given, gets the verdict, and a failure always returns
    // 0.
    auto result = [ok](bool good, double v) {
        if (ok)
            *ok = good;
        return good ? v : 0.0;
    };
    QString s = text.trimmed();
    // Inner spaces go too, so "1 234,5" reads as 1234.5.
    s.remove(QLatin1Char(' '));
    bool negative = false;
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QChar(0x2212))) {
        negative = true;
        s.remove(0, 1);
    } else if (s.startsWith(QLatin1Char('+'))) {
        s.remove(0, 1);
    }
    static const QRegularExpression allowed(QStringLiteral("^[0-9.,]+$"));
    if (s.isEmpty() || !allowed.match(s).hasMatch())
        return result(false, 0);

    const int lastDot = int(s.lastIndexOf(QLatin1Char('.')));
    const int lastComma = int(s.lastIndexOf(QLatin1Char(',')));
    QString whole = s, decimals;
    if (lastDot >= 0 && lastComma >= 0) {
        // Both marks: the last one separates the decimals, the other groups thousands.
        const QChar decimalMark = lastDot > lastComma ? QLatin1Char('.') : QLatin1Char(',');
        const QChar groupMark = decimalMark == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
        const int at = std::max(lastDot, lastComma);
        whole = s.left(at);
        decimals = s.mid(at + 1);
        // For "1,234.50" the dot comes last, so it is the decimal mark; "1,234" must then group in
        // threes, and "50" must hold no comma.
        if (!groupedBy(whole, groupMark) || decimals.contains(groupMark))
            return result(false, 0);
        whole.remove(groupMark);
    } else if (lastComma >= 0) {
        if (s.count(QLatin1Char(',')) > 1)
            return result(false, 0);
        whole = s.left(lastComma);
        decimals = s.mid(lastComma + 1);
    } else if (lastDot >= 0) {
        if (s.count(QLatin1Char('.')) > 1) {
            if (!groupedBy(s, QLatin1Char('.')))
                return result(false, 0);
            whole = s;
            whole.remove(QLatin1Char('.'));
        } else {
            // One dot: "25.50" and "1.234" alike are read as a decimal point, as typed on a
            // keypad whose decimal key gives a dot.
            whole = s.left(lastDot);
            decimals = s.mid(lastDot + 1);
        }
    }
    if (whole.isEmpty() && decimals.isEmpty())
        return result(false, 0);
    bool good = true;
    // The "0" added in front and behind fills an empty side: ",5" becomes "0.50" and "25," becomes
    // "025.0".
    const double v = (QStringLiteral("0") + whole + QLatin1Char('.') + decimals + QLatin1Char('0')).toDouble(&good);
    return result(good, negative ? -v : v);
}

} // namespace db
