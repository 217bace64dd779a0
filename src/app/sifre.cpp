/*
 * A modal login dialog that checks the typed name and password with db::loginUserId and keeps the
 * account id it returns. Showing it refills both fields from the login settings. Enter in the name
 * moves to the password, and Enter there or Tamam runs the check. Leaving is gated by m_leaving,
 * which only the two button handlers set before accept or reject. closeEvent ignores any other
 * close, and keyPressEvent swallows Escape.
 */
#include "app/sifre.h"

#include "screen/errorhandler.h"
#include "screen/messages.h"
#include "app/loginsettings.h"
#include "db/users.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSifre::TfrmSifre(db::Connection& connection, screen::Messages& messages, screen::ErrorHandler& errors,
                     QWidget* parent)
    : QDialog(parent), m_connection(connection), m_messages(messages), m_errors(errors)
{
    setObjectName(QStringLiteral("frmSifre"));
    setWindowTitle(QStringLiteral("Kullanıcı Girişi"));
    // No caption-bar buttons: the screen is left through its own buttons only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    spSkinEdit1 = new QLineEdit(this);
    spSkinEdit1->setObjectName(QStringLiteral("spSkinEdit1"));
    spSkinPasswordEdit1 = new QLineEdit(this);
    spSkinPasswordEdit1->setObjectName(QStringLiteral("spSkinPasswordEdit1"));
    spSkinPasswordEdit1->setEchoMode(QLineEdit::Password);

    spSkinButton1 = new QPushButton(QStringLiteral("Tamam"), this);
    spSkinButton1->setObjectName(QStringLiteral("spSkinButton1"));
    spSkinButton2 = new QPushButton(QStringLiteral("Vazgeç"), this);
    spSkinButton2->setObjectName(QStringLiteral("spSkinButton2"));
    // Enter is handled by the fields themselves, never by a default button.
    for (QPushButton* b : {spSkinButton1, spSkinButton2}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kullanıcı Adı : "), spSkinEdit1);
    form->addRow(QStringLiteral("Parola : "), spSkinPasswordEdit1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(spSkinButton1);
    buttons->addWidget(spSkinButton2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    connect(spSkinEdit1, &QLineEdit::returnPressed, spSkinPasswordEdit1, [this] { spSkinPasswordEdit1->setFocus(); });
    connect(spSkinPasswordEdit1, &QLineEdit::returnPressed, this, &TfrmSifre::spSkinButton1Click);
    connect(spSkinButton1, &QPushButton::clicked, this, &TfrmSifre::spSkinButton1Click);
    connect(spSkinButton2, &QPushButton::clicked, this, &TfrmSifre::spSkinButton2Click);
}

QString TfrmSifre::defaultUser()
{
    return shell::loginSetting::defaultUser.value();
}

QString TfrmSifre::defaultPassword()
{
    return shell::loginSetting::defaultPassword.value();
}

void TfrmSifre::showEvent(QShowEvent* event)
{
    // Refilled on every show, so anything typed earlier is replaced by the stored defaults.
    spSkinEdit1->setText(defaultUser());
    spSkinPasswordEdit1->setText(defaultPassword());
    spSkinEdit1->setFocus();
    QDialog::showEvent(event);
}

void TfrmSifre::spSkinButton1Click()
{
    // The typed texts are compared as they stand: they travel as bound values, so no character
    // needs removing. Which of the two was wrong is not told.
    int id = 0;
    const bool ran = m_errors.guard(
        [&] { id = db::loginUserId(m_connection, spSkinEdit1->text(), spSkinPasswordEdit1->text()); }, this);
    // When guard reports that the lookup did not run through, the dialog stays open and no
    // wrong-login message is shown.
    if (!ran)
        return;
    // An id of 0 is taken as no matching user: the dialog stays up for another try and m_userId
    // keeps its old value.
    if (id == 0) {
        m_messages.plain(QStringLiteral("Kullanıcı Adı veya Parola Yanlış !"), this);
        return;
    }
    m_userId = id;
    // Emitted before accept, so a listener has set its mark by the time exec returns.
    emit loginAccepted();
    m_leaving = true;
    accept();
}

void TfrmSifre::spSkinButton2Click()
{
    m_leaving = true;
    reject();
}

void TfrmSifre::keyPressEvent(QKeyEvent* event)
{
    // Escape would close the dialog past its buttons.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmSifre::closeEvent(QCloseEvent* event)
{
    // Any close not started by the two buttons, such as the window system's or a plain close(), is
    // refused and the dialog stays.
    if (!m_leaving) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
