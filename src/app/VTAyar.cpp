/*
 * Builds the four-field database connection form and fills it from the stored settings each time
 * it is shown. On Kaydet it writes all four values back and closes. The port field takes digits
 * with an optional decimal part, and portFromText turns that text into the stored integer.
 */
#include "app/VTAyar.h"

#include "db/settings.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <cmath>

TfrmVTAyar::TfrmVTAyar(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmVTAyar"));
    setWindowTitle(QStringLiteral("Veri Tabanı Ayarları"));
    freeOnClose();

    spSkinEdit1 = new QLineEdit(this);
    spSkinEdit1->setObjectName(QStringLiteral("spSkinEdit1"));
    spSkinNumericEdit1 = new QLineEdit(QStringLiteral("0"), this);
    spSkinNumericEdit1->setObjectName(QStringLiteral("spSkinNumericEdit1"));
    // The validator allows up to nine whole digits, then optionally a dot or comma and any
    // fraction, so typed values stay far below the int limit. An empty field is also accepted, and
    // portFromText turns it into 0.
    spSkinNumericEdit1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}([.,][0-9]*)?")), spSkinNumericEdit1));
    spSkinNumericEdit1->setAlignment(Qt::AlignRight);
    spSkinEdit2 = new QLineEdit(this);
    spSkinEdit2->setObjectName(QStringLiteral("spSkinEdit2"));
    spSkinEdit3 = new QLineEdit(this);
    spSkinEdit3->setObjectName(QStringLiteral("spSkinEdit3"));
    // A secret is never shown in the clear.
    spSkinEdit3->setEchoMode(QLineEdit::Password);

    spSkinButton1 = new QPushButton(QStringLiteral("Kaydet"), this);
    spSkinButton1->setObjectName(QStringLiteral("spSkinButton1"));
    spSkinButton2 = new QPushButton(QStringLiteral("Vazgeç"), this);
    spSkinButton2->setObjectName(QStringLiteral("spSkinButton2"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Sunucu Adresi :"), spSkinEdit1);
    form->addRow(QStringLiteral("Bağlantı Portu :"), spSkinNumericEdit1);
    form->addRow(QStringLiteral("Kullanıcı Adı :"), spSkinEdit2);
    form->addRow(QStringLiteral("Parola :"), spSkinEdit3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(spSkinButton1);
    buttons->addWidget(spSkinButton2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(340);

    connect(spSkinButton1, &QPushButton::clicked, this, &TfrmVTAyar::spSkinButton1Click);
    connect(spSkinButton2, &QPushButton::clicked, this, &TfrmVTAyar::spSkinButton2Click);
}

int TfrmVTAyar::portFromText(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    // The bounds keep std::lround's result inside int, even for text set in code that bypasses the
    // validator. Negative, infinite and NaN values give 0.
    if (!ok || !std::isfinite(v) || v < 0 || v > 2147483647.0)
        return 0;
    return int(std::lround(v));
}

void TfrmVTAyar::afterShow()
{
    // The stored values, when there are any; otherwise the fields stay as they are.
    if (!db::Settings::hasConnection())
        return;
    using namespace db::connectionSetting;
    auto s = db::Settings::open();
    spSkinEdit1->setText(host.value(*s));
    // The stored port is shown as a plain integer, so a port saved from "80,5" reads back as 81.
    spSkinNumericEdit1->setText(QString::number(port.value(*s)));
    spSkinEdit2->setText(user.value(*s));
    spSkinEdit3->setText(password.value(*s));
}

void TfrmVTAyar::spSkinButton1Click()
{
    // All four values are written together; they take effect at the next start.
    db::Settings::storeConnection(spSkinEdit1->text(), portFromText(spSkinNumericEdit1->text()), spSkinEdit2->text(),
                                  spSkinEdit3->text());
    // After storing, the screen closes; no check is made here that the connection works with the
    // new values.
    close();
}

void TfrmVTAyar::spSkinButton2Click() { close(); }
