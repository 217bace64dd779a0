/*
 * Buffers rows for one table in a string and writes them to the file in large chunks. It also
 * builds the LOAD DATA statement that reads the file back. Write a row's fields with the chained
 * value methods, then call end(). The file is complete only after close() or the destructor has
 * flushed the buffer.
 */
#pragma once
// Writes the tab-separated files that LOAD DATA reads: \N for NULL, fields joined by tabs,
// one row a line. Generated texts contain no tab, newline or backslash.
#include <QString>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace bench {

class Tsv {
public:
    Tsv(const QString& path, const char* table, const char* columns)
        : m_table(table), m_columns(columns), m_path(path)
    {
        m_file = std::fopen(path.toLocal8Bit().constData(), "wb");
        if (!m_file)
            throw std::runtime_error("cannot write " + path.toStdString());
        // end() flushes once the buffer passes 1,048,576 − 4,096 = 1,044,480 bytes.
        m_buffer.reserve(1 << 20);
    }
    ~Tsv() { close(); }
    Tsv(const Tsv&) = delete;
    Tsv& operator=(const Tsv&) = delete;

    Tsv& null() { sep(); m_buffer += "\\N"; return *this; }
    Tsv& text(const char* s) { sep(); m_buffer += s; return *this; }
    Tsv& text(const std::string& s) { sep(); m_buffer += s; return *this; }
    Tsv& textOrNull(const char* s) { return s ? text(s) : null(); }
    // An empty std::string becomes NULL, so this overload cannot store an empty text.
    Tsv& textOrNull(const std::string& s) { return s.empty() ? null() : text(s); }
    Tsv& num(long long v) { sep(); m_buffer += std::to_string(v); return *this; }
    // 0 and below are written as NULL (numbers that were not given)
    Tsv& numOrNull(long long v) { return v > 0 ? num(v) : null(); }
    Tsv& money(double v)
    {
        char b[32];
        std::snprintf(b, sizeof b, "%.2f", v);
        sep();
        m_buffer += b;
        return *this;
    }
    Tsv& real(double v)
    {
        char b[32];
        std::snprintf(b, sizeof b, "%.4f", v);
        sep();
        m_buffer += b;
        return *this;
    }
    void end()
    {
        m_buffer += '\n';
        // Resetting m_first keeps the next row's first field from getting a leading tab.
        m_first = true;
        ++m_rows;
        if (m_buffer.size() > (1u << 20) - 4096)
            flush();
    }
    void close()
    {
        if (!m_file)
            return;
        flush();
        std::fclose(m_file);
        m_file = nullptr;
    }

    // The statement that loads the file.
    std::string loadStatement() const
    {
        // In SQL this reads '\t' and '\\', which is a single backslash as the escape character.
        // That matches the \N that null() writes.
        return "LOAD DATA LOCAL INFILE '" + m_path.toStdString() + "' INTO TABLE `" + m_table
               + "` CHARACTER SET utf8mb4 FIELDS TERMINATED BY '\\t' ESCAPED BY '\\\\' LINES TERMINATED BY '\\n' ("
               + m_columns + ");\n";
    }
    const char* table() const { return m_table; }
    long long rows() const { return m_rows; }

private:
    void sep()
    {
        if (!m_first)
            m_buffer += '\t';
        m_first = false;
    }
    void flush()
    {
        std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file);
        m_buffer.clear();
    }

    // Only the pointers are kept, so the caller's table and column strings must outlive the Tsv.
    const char* m_table;
    const char* m_columns;
    QString m_path;
    std::FILE* m_file = nullptr;
    std::string m_buffer;
    bool m_first = true;
    long long m_rows = 0;
};

} // namespace bench
