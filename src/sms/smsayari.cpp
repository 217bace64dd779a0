/*
 * Edits the gateway account rows of smsayar through four bound line edits, plus the gateway
 * address, which is kept apart in the program's settings. The constructor builds the form and the
 * five picture buttons, opens the data set on show and binds the four fields to their columns;
 * four buttons run their action through run(), Kapat just closes. The address has no binding:
 * afterShow and kayitIptal load it from the setting, and kayitKaydet stores it right after posting
 * the row, so it changes only through those paths.
 */
#include "sms/smsayari.h"

#include "screen/messages.h"
#include "db/dataset.h"
#include "sms/smssettings.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A fixed 24×24 standard-icon button; the hint is both tooltip and accessible name, since the
// button shows no text.
QToolButton* pictureButton(QStyle* style, QStyle::StandardPixmap pixmap, const QString& hint)
{
    auto* b = new QToolButton;
    b->setIcon(style->standardIcon(pixmap));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    b->setAutoRaise(false);
    return b;
}

} // namespace

Tfrmssmayar::Tfrmssmayar(screen::Registry& registry, QWidget* parent)
    : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmssmayar"));
    setWindowTitle(QStringLiteral("Mesaj Gönderme Ayarları"));

    edKadi = new QLineEdit;
    edGonderen = new QLineEdit;
    edCompCode = new QLineEdit;
    edSifre = new QLineEdit;
    // The gateway password is a secret: typed and shown masked.
    edSifre->setEchoMode(QLineEdit::Password);
    // The four account fields take 45 characters at most; the address field has no such limit.
    for (QLineEdit* e : {edKadi, edGonderen, edCompCode, edSifre})
        e->setMaxLength(45);
    edAdres = new QLineEdit;
    edAdres->setObjectName(QStringLiteral("edAdres"));
    edAdres->setPlaceholderText(QStringLiteral("ör. sms.saglayici.com (https:// yazılmazsa https kullanılır)"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kullanıcı Adı *:"), edKadi);
    form->addRow(QStringLiteral("Gönderen *:"), edGonderen);
    form->addRow(QStringLiteral("Şirket Kodu *:"), edCompCode);
    form->addRow(QStringLiteral("Şifre*:"), edSifre);
    form->addRow(QStringLiteral("Servis Sağlayıcı Adresi :"), edAdres);

    btnYeni = pictureButton(style(), QStyle::SP_FileIcon, QStringLiteral("Yeni"));
    btnSil = pictureButton(style(), QStyle::SP_TrashIcon, QStringLiteral("Sil"));
    btnKaydet = pictureButton(style(), QStyle::SP_DialogSaveButton, QStringLiteral("Kaydet"));
    btnIptal = pictureButton(style(), QStyle::SP_DialogCancelButton, QStringLiteral("İptal"));
    btnKapat = pictureButton(style(), QStyle::SP_DialogCloseButton, QStringLiteral("Kapat"));
    auto* buttons = new QHBoxLayout;
    for (QToolButton* b : {btnYeni, btnSil, btnKaydet, btnIptal, btnKapat})
        buttons->addWidget(b);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addStretch();
    resize(460, 230);

    // Rows come in ID order; every action of this screen works on the current row of this data
    // set.
    tbsmsayar = new db::DataSet(this);
    tbsmsayar->setTable(QStringLiteral("smsayar"));
    tbsmsayar->setOrderBy(QStringLiteral("ID"));
    openOnShow({tbsmsayar});
    enterChain({edKadi, edGonderen, edCompCode, edSifre, edAdres});
    bind(edKadi, tbsmsayar, QStringLiteral("kadi"));
    bind(edGonderen, tbsmsayar, QStringLiteral("gonderen"));
    bind(edCompCode, tbsmsayar, QStringLiteral("compCode"));
    bind(edSifre, tbsmsayar, QStringLiteral("sifre"));

    connect(btnYeni, &QToolButton::clicked, this, [this] { run([this] { yeniKayit(); }); });
    connect(btnSil, &QToolButton::clicked, this, [this] { run([this] { kayitSil(); }); });
    connect(btnKaydet, &QToolButton::clicked, this, [this] { run([this] { kayitKaydet(); }); });
    connect(btnIptal, &QToolButton::clicked, this, [this] { run([this] { kayitIptal(); }); });
    connect(btnKapat, &QToolButton::clicked, this, &QWidget::close);
}

void Tfrmssmayar::yeniKayit()
{
    // Typed text is written into the current row before a new row is appended.
    binder().flush(tbsmsayar);
    tbsmsayar->append();
    edKadi->setFocus(Qt::OtherFocusReason);
}

void Tfrmssmayar::kayitSil()
{
    // Removes only on an explicit yes, the default answer being no; a no cancels the row's pending
    // edits instead.
    if (messages().confirmDefaultNo(QStringLiteral("Şu anki kaydı silmek istediğinizden emin misiniz?"),
                           QStringLiteral("Silme Onayı"), this))
        tbsmsayar->remove();
    else
        tbsmsayar->cancel();
}

void Tfrmssmayar::kayitKaydet()
{
    // On yes the edit texts go into the row, the row is posted, and only then is the trimmed
    // address stored; a no behaves like the cancel button.
    if (messages().confirm(QStringLiteral("Kayıt İşlemini Onaylıyor musunuz?"), QStringLiteral("Kayıt Onayı"), this)) {
        binder().flush(tbsmsayar);
        tbsmsayar->post();
        sms::setting::gatewayAddress.store(edAdres->text().trimmed());
    } else {
        kayitIptal();
    }
}

void Tfrmssmayar::kayitIptal()
{
    tbsmsayar->cancel();
    // Cancel also puts the stored address back, dropping whatever was typed into its field.
    edAdres->setText(sms::setting::gatewayAddress.value());
}

// Each show reloads the address from the setting, since the field has no data binding.
void Tfrmssmayar::afterShow() { edAdres->setText(sms::setting::gatewayAddress.value()); }
