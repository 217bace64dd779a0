// How values travel between the screen and the columns: a typed text (or any value) converted
// to the column's type, refused with a ConversionError naming the column when it cannot be one,
// and a column value shown as text the Turkish way.
#include "db/dataset.h"
#include "db/dataset_p.h"
#include "db/errors.h"
#include "db/numbers.h"

#include <QDateTime>
#include <cmath>
#include <limits>

namespace db {

namespace datasetdetail {

// Invalid, null and empty-string values all count as empty, while a string of spaces does not.
// convert turns empty values into null, and checkRequired treats them as missing.
bool isEmptyValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return true;
    return v.typeId() == QMetaType::QString && v.toString().isEmpty();
}


} // namespace datasetdetail

using namespace datasetdetail;

namespace {

// The range of whole numbers a column of the type holds.
bool integerRange(QMetaType::Type type, qlonglong* low, qlonglong* high)
{
    // Fills the bounds for each integer type and returns false for any other type. ULongLong tops
    // out at qint64's maximum because every value is held in a qlonglong.
    switch (type) {
    case QMetaType::Char:
    case QMetaType::SChar:
        *low = std::numeric_limits<qint8>::min(), *high = std::numeric_limits<qint8>::max();
        return true;
    case QMetaType::UChar:
        *low = 0, *high = std::numeric_limits<quint8>::max();
        return true;
    case QMetaType::Short:
        *low = std::numeric_limits<qint16>::min(), *high = std::numeric_limits<qint16>::max();
        return true;
    case QMetaType::UShort:
        *low = 0, *high = std::numeric_limits<quint16>::max();
        return true;
    case QMetaType::Int:
        *low = std::numeric_limits<qint32>::min(), *high = std::numeric_limits<qint32>::max();
        return true;
    case QMetaType::UInt:
        *low = 0, *high = std::numeric_limits<quint32>::max();
        return true;
    case QMetaType::LongLong:
        *low = std::numeric_limits<qint64>::min(), *high = std::numeric_limits<qint64>::max();
        return true;
    case QMetaType::ULongLong:
        *low = 0, *high = std::numeric_limits<qint64>::max();
        return true;
    default:
        return false;
    }
}

} // namespace

// Empty input always gives a null QVariant, so a cleared cell stores null. Text is trimmed before
// parsing. Integer types are parsed and then range-checked, and every other type goes through its
// own format list. On failure, a ConversionError naming the field is thrown.
QVariant DataSet::convert(const QVariant& value, QMetaType::Type type, const QString& fieldName)
{
    if (isEmptyValue(value))
        return QVariant();
    const bool isText = value.typeId() == QMetaType::QString;
    const QString s = isText ? value.toString().trimmed() : QString();
    // Caps the echoed value at 60 characters so that very long input does not swamp the message.
    const QString shown = value.toString().left(60);
    auto fail = [&](const char* what) -> QVariant {
        throw ConversionError(QStringLiteral("'%1' değeri '%2' alanı için geçerli bir %3 değil.")
                                  .arg(shown, fieldName, QString::fromUtf8(what)));
    };
    bool ok = true;
    qlonglong low = 0, high = 0;
    if (integerRange(type, &low, &high)) {
        qlonglong v = 0;
        if (isText) {
            v = s.toLongLong(&ok);
            // For example, "99999999999999999999" fails toLongLong but consists only of digits, so
            // it gets the range message. "-" alone or "+5x" falls through to the plain "not a
            // whole number" failure.
            if (!ok && !s.isEmpty() && (s.front().isDigit() || s.front() == QLatin1Char('-') || s.front() == QLatin1Char('+'))) {
                // All digits, only too many of them for any whole number.
                bool digits = true;
                for (int i = 1; i < s.size(); ++i)
                    digits = digits && s[i].isDigit();
                if (digits && s.size() > 1)
                    throw ConversionError(QStringLiteral("'%1' değeri '%2' alanı için çok büyük ya da çok küçük; "
                                                         "%3 ile %4 arasında bir tam sayı olmalı.")
                                              .arg(shown, fieldName, QString::number(low), QString::number(high)));
            }
        } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            const double d = value.toDouble();
            // The ±9.2e18 bound keeps llround inside qlonglong. Halves round away from zero, so
            // 2.5 becomes 3 and -2.5 becomes -3.
            ok = std::isfinite(d) && d >= -9.2e18 && d <= 9.2e18;
            v = ok ? qlonglong(std::llround(d)) : 0;
        } else {
            v = value.toLongLong(&ok);
        }
        if (!ok)
            return fail("tam sayı");
        // For example, "300" for a UChar column parses as 300, which exceeds 255, so the message
        // gives the range 0 to 255.
        if (v < low || v > high)
            throw ConversionError(QStringLiteral("'%1' değeri '%2' alanı için çok büyük ya da çok küçük; "
                                                 "%3 ile %4 arasında bir tam sayı olmalı.")
                                      .arg(shown, fieldName, QString::number(low), QString::number(high)));
        // The range has already been checked, so narrowing to uint or int keeps the value.
        switch (type) {
        case QMetaType::UInt:
            return QVariant(uint(v));
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return QVariant(v);
        default:
            return QVariant(int(v));
        }
    }
    switch (type) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double v = isText ? parseNumber(s, &ok) : value.toDouble(&ok);
        // Non-finite results are refused even when the parse itself succeeded.
        if (!ok || !std::isfinite(v)) // "nan" and "inf" read as numbers but no column holds them
            return fail("sayı");
        return QVariant(v);
    }
    case QMetaType::QDate: {
        if (!isText) {
            const QDate d = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
            return d.isValid() ? QVariant(d) : fail("tarih");
        }
        // The formats are tried in order and the first valid date wins. "d.M.yyyy" comes last and
        // accepts single-digit days and months.
        for (const char* f : {"dd.MM.yyyy", "yyyy-MM-dd", "dd/MM/yyyy", "yyyy/MM/dd", "d.M.yyyy"}) {
            const QDate d = QDate::fromString(s, QLatin1String(f));
            if (d.isValid())
                return d;
        }
        return fail("tarih");
    }
    case QMetaType::QDateTime: {
        if (!isText) {
            if (value.typeId() == QMetaType::QDate)
                return value.toDate().startOfDay();
            const QDateTime dt = value.toDateTime();
            return dt.isValid() ? QVariant(dt) : fail("tarih ve saat");
        }
        for (const char* f : {"dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss"}) {
            const QDateTime dt = QDateTime::fromString(s, QLatin1String(f));
            if (dt.isValid())
                return dt;
        }
        // Text that matches no date-time format is read as a date at the start of the day. If it
        // is not a date either, the date failure is thrown.
        const QVariant d = convert(value, QMetaType::QDate, fieldName);
        return d.toDate().startOfDay();
    }
    case QMetaType::QTime: {
        if (!isText) {
            const QTime t = value.toTime();
            return t.isValid() ? QVariant(t) : fail("saat");
        }
        for (const char* f : {"HH:mm:ss", "HH:mm", "H:mm"}) {
            const QTime t = QTime::fromString(s, QLatin1String(f));
            if (t.isValid())
                return t;
        }
        return fail("saat");
    }
    case QMetaType::QByteArray:
        return value.toByteArray();
    default:
        return value.toString();
    }
}

QString DataSet::displayText(const QVariant& v, QMetaType::Type type)
{
    if (v.isNull() || !v.isValid())
        return QString();
    switch (type) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A value at exactly midnight shows only its date, so a date-time converted from a date
        // reads back as a date.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd.MM.yyyy"))
                                        : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        // Numbers are always shown with two decimal places through formatNumber, the same text
        // EditRole offers for editing.
        return formatNumber(v.toDouble(), 2);
    default:
        return v.toString();
    }
}
} // namespace db
