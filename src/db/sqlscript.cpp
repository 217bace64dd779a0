/*
 * Walks the script one character at a time, building the current statement and cutting it off at
 * each delimiter met outside quotes and comments. A DELIMITER line counts only at a line start
 * while the current statement is still blank; it swaps the delimiter and is itself dropped. Each
 * statement is trimmed, and empty ones, such as the gap in ";;", are not kept.
 */
#include "db/sqlscript.h"

namespace db {

QStringList splitSqlScript(const QString& script)
{
    QStringList out;
    QString delimiter = QStringLiteral(";");
    QString current;
    const int n = script.size();
    int i = 0;
    bool atLineStart = true;
    auto flush = [&] {
        const QString s = current.trimmed();
        if (!s.isEmpty())
            out << s;
        current.clear();
    };
    while (i < n) {
        if (atLineStart) {
            // A DELIMITER line (only between statements) changes the statement end.
            int j = i;
            while (j < n && (script[j] == QLatin1Char(' ') || script[j] == QLatin1Char('\t')))
                ++j;
            if (current.trimmed().isEmpty() && script.mid(j, 10).compare(QLatin1String("DELIMITER "), Qt::CaseInsensitive) == 0) {
                int e = script.indexOf(QLatin1Char('\n'), j);
                if (e < 0)
                    e = n;
                // The rest of the line, trimmed, becomes the delimiter: "DELIMITER //" gives "//".
                delimiter = script.mid(j + 10, e - j - 10).trimmed();
                i = e + 1;
                continue;
            }
            atLineStart = false;
        }
        const QChar c = script[i];
        if (c == QLatin1Char('\n')) {
            current += c;
            ++i;
            atLineStart = true;
            continue;
        }
        // Comments: "-- ", "#" to the end of the line, "/* ... */".
        if ((c == QLatin1Char('-') && script.mid(i, 3).startsWith(QLatin1String("--"))
             && (i + 2 >= n || script[i + 2].isSpace()))
            || c == QLatin1Char('#')) {
            // The line comment stops before its newline, so the newline still reaches the
            // statement and marks the next line start.
            int e = script.indexOf(QLatin1Char('\n'), i);
            i = e < 0 ? n : e;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && script[i + 1] == QLatin1Char('*')) {
            int e = script.indexOf(QLatin1String("*/"), i + 2);
            i = e < 0 ? n : e + 2;
            // A space stands in for the block comment so the words on either side of it stay
            // apart.
            current += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            current += c;
            ++i;
            while (i < n) {
                const QChar d = script[i];
                current += d;
                ++i;
                // Inside single or double quotes, a backslash takes the next character with it;
                // backticks have no escape except a doubled backtick.
                if (d == QLatin1Char('\\') && c != QLatin1Char('`') && i < n) {
                    current += script[i];
                    ++i;
                } else if (d == c) {
                    if (i < n && script[i] == c) { // doubled quote
                        current += script[i];
                        ++i;
                    } else {
                        break;
                    }
                }
            }
            continue;
        }
        if (script.mid(i, delimiter.size()) == delimiter) {
            flush();
            i += delimiter.size();
            continue;
        }
        current += c;
        ++i;
    }
    // A last statement with no closing delimiter is still kept.
    flush();
    return out;
}

} // namespace db
