#pragma once
// The error message mapping MyException: chooses a plain message by the exact kind of an error.
//   ConversionError           -> "Donuşturme Hatası", and on the next line the error's text
//                                (which names the field and the value)
//   DataLayerError (exactly)  -> "Database Hatası"
//   Refusal                   -> its own text
//   ConflictError, ConnectionLostError -> the error's own text (changed elsewhere; not stored
//                                or not known to be stored)
//   anything else             -> the mapping's general text
// Screens that use it declare it (Screen::useErrorMapping); it is installed when they are shown.
#include "db/errors.h"

#include <QString>
#include <exception>

namespace screen {

// A step the program refuses and explains itself ("En 0'dan büyük olmalıdır."): its text is shown
// as it stands, under every mapping, and the refused step is abandoned.
class Refusal : public db::AppError {
public:
    using AppError::AppError;
    const char* kind() const override { return "Refusal"; }
};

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
