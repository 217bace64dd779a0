/*
 * Turns the gateway's reply text and the pre-send checks into message boxes for the operator.
 * noticeForReply first matches the four exact error codes, then asks isDeliveredReply, which
 * compares the reply with a fixed text in a Turkish, case-insensitive collation; a reply matching
 * neither gives no notice. The remaining functions build fixed notices for a missing address, an
 * unreachable gateway and empty input.
 */
#include "sms/gatewayreply.h"

#include <QCollator>
#include <QLocale>

namespace sms {

namespace {

Notice failure(const QString& reason)
{
    // The gateway's own line break: a line feed, then a carriage return.
    return {QStringLiteral("Mesaj İletilemedi !\n\r") + reason, QStringLiteral("Hata"), Notice::Error};
}

} // namespace

bool isDeliveredReply(const QString& reply)
{
    // The operators read Turkish; the ordering is theirs whatever the machine's locale, so that
    // punctuation sorts before digits and digits before letters on every desk.
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::Turkish, QLocale::Turkey)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        // With numeric mode off the comparison runs character by character: a reply "400" orders
        // after "3152005" because '4' follows '3', though as a number it is smaller.
        c.setNumericMode(false);
        c.setIgnorePunctuation(false);
        return c;
    }();
    // Delivered when the fixed text orders before or equal to the reply; an empty reply orders
    // first and so does not count as delivered.
    return collator.compare(QStringLiteral("3152005"), reply) <= 0;
}

std::optional<Notice> noticeForReply(const QString& reply)
{
    if (reply == QLatin1String("01"))
        return failure(QStringLiteral("kullanıcı adı – şifre – bayi kodunu kontrol ediniz."));
    if (reply == QLatin1String("02"))
        return failure(QStringLiteral("Yetersiz kredi,Paket işlenmemiş ya da Gateway tarafında beklemede"));
    if (reply == QLatin1String("04"))
        return failure(QStringLiteral("Eksik parametre girişi"));
    if (reply == QLatin1String("05"))
        return failure(QStringLiteral("Hatalı parametre girişi"));
    if (isDeliveredReply(reply))
        return Notice{QStringLiteral("Mesajınız İletilmiştir !"), QStringLiteral("Bilgi"), Notice::Information};
    return std::nullopt;
}

Notice connectionFailureNotice()
{
    return {QStringLiteral("Servis sağlayıcıya bağlanılamadı.\n\r"
                           "İnternet bağlantınızı kontrol ediniz.\n\r"
                           "Antivirüs programı kullanıyorsanız programın internete erişimine izin verin."),
            QStringLiteral("Hata"), Notice::Error};
}

Notice missingAddressNotice()
{
    return {QStringLiteral("Servis sağlayıcının adresi girilmemiş.\n\r"
                           "Adresi \"Mesaj Ayarları\" ekranındaki \"Servis Sağlayıcı Adresi\" alanına giriniz."),
            QStringLiteral("Hata"), Notice::Error};
}

std::optional<Notice> checkBeforeSending(const QString& message, int numberCount)
{
    // An empty message is checked before the number count, so when both are empty only the message
    // notice is returned.
    if (message.isEmpty())
        return Notice{QStringLiteral("Mesajınız Boş.  "), QStringLiteral("Bilgi"), Notice::Error};
    if (numberCount == 0)
        return Notice{QStringLiteral("Numara listesinde mesajın gönderileceği en az 1 numara olmalıdır."),
                      QStringLiteral("Bilgi"), Notice::Error};
    return std::nullopt;
}

} // namespace sms
