#include "screen/myexception.h"

#include "db/errors.h"

#include <cstring>

namespace screen {

QString MyException::generalTextStandard()
{
    return QStringLiteral("Bir Hata Oluştu.Lütfen Girmiş Olduğunuz Değerleri gözden geçiriniz.* olan Alanları Kontrol Ediniz.");
}

QString MyException::generalTextStock()
{
    return QStringLiteral("Bir Hata Oluştu.Hatanın Sebebi Stokta olandan fazla çıkmaya çalışıyor olmanız olabilir");
}

QString MyException::message(const std::exception& error) const
{
    // The exact kind counts, not the kinds derived from it: a server error is a DataLayerError
    // by descent but gets the general text.
    if (const auto* app = dynamic_cast<const db::AppError*>(&error)) {
        // The title alone does not say which field: the error's own text names it.
        if (std::strcmp(app->kind(), "ConversionError") == 0)
            return QStringLiteral("Donuşturme Hatası\n") + app->text();
        if (std::strcmp(app->kind(), "DataLayerError") == 0)
            return QStringLiteral("Database Hatası");
        // A refusal speaks for itself; a change made elsewhere, or a server that is gone: "check
        // your values" would mislead, and the operator must know whether anything was stored.
        if (std::strcmp(app->kind(), "Refusal") == 0 || std::strcmp(app->kind(), "ConflictError") == 0
            || std::strcmp(app->kind(), "ConnectionLostError") == 0)
            return app->text();
    }
    return m_general;
}

} // namespace screen
