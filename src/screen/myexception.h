#pragma once
// The error message mapping MyException: chooses a plain message by the exact kind of an error.
//   ConversionError           -> "Donuşturme Hatası"
//   DataLayerError (exactly)  -> "Database Hatası"
//   anything else             -> the mapping's general text
// Screens that use it declare it (Screen::useErrorMapping); it is installed when they are shown.
#include <QString>
#include <exception>

namespace screen {

class MyException {
public:
    explicit MyException(QString generalText = generalTextStandard()) : m_general(std::move(generalText)) {}

    // The mapping with the general text of most screens, and the stock entry screen's.
    static MyException standard() { return MyException(); }
    static MyException stock() { return MyException(generalTextStock()); }

    static QString generalTextStandard();
    static QString generalTextStock();

    // The message for an error.
    QString message(const std::exception& error) const;
    const QString& generalText() const { return m_general; }

private:
    QString m_general;
};

} // namespace screen
