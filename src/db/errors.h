#pragma once
// The kinds of error the data layer raises. Screens let them reach the application's error
// handler, which chooses its message by the exact kind (see screen/errormapping).
#include <QString>
#include <exception>

namespace db {

// Base of every error the program raises itself; carries the text shown by default.
class AppError : public std::exception {
public:
    explicit AppError(QString text) : m_text(std::move(text)), m_utf8(m_text.toUtf8()) {}
    const QString& text() const { return m_text; }
    const char* what() const noexcept override { return m_utf8.constData(); }
    virtual const char* kind() const { return "AppError"; }

private:
    QString m_text;
    QByteArray m_utf8;
};

// A typed text that cannot become the number, date or time its column needs.
class ConversionError : public AppError {
public:
    using AppError::AppError;
    const char* kind() const override { return "ConversionError"; }
};

// The data layer's own checks, raised before anything reaches the server
// (a required column left empty, a data set that is not open, ...).
class DataLayerError : public AppError {
public:
    using AppError::AppError;
    const char* kind() const override { return "DataLayerError"; }
};

// An error reported by the database server (a duplicate key, a refused trigger, ...).
class ServerError : public DataLayerError {
public:
    ServerError(QString text, int code = 0) : DataLayerError(std::move(text)), m_code(code) {}
    int code() const { return m_code; }
    const char* kind() const override { return "ServerError"; }

private:
    int m_code;
};

// The connection to the server broke, or the server did not answer within the timeout. When the
// statement had reached the server (a write, or a COMMIT) its outcome is unknown: the caller
// re-reads what it wrote instead of sending it again.
class ConnectionLostError : public ServerError {
public:
    ConnectionLostError(QString text, int code = 0, bool outcomeUnknown = false)
        : ServerError(std::move(text), code), m_unknown(outcomeUnknown)
    {
    }
    bool outcomeUnknown() const { return m_unknown; }
    const char* kind() const override { return "ConnectionLostError"; }

private:
    bool m_unknown;
};

// An update or delete found the row changed or removed elsewhere since it was read; nothing
// was written.
class ConflictError : public DataLayerError {
public:
    using DataLayerError::DataLayerError;
    const char* kind() const override { return "ConflictError"; }
};

} // namespace db
