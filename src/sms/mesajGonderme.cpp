/*
 * A screen for sending one text message to a list of phone numbers. Numbers typed in the masked
 * field are added through sms::addNumber and removed by selection. Sending refreshes the gateway
 * account from the first row of smsayar, hands message and numbers to sms::sendTextMessage over a
 * GatewayClient created on first use, and shows the returned notice. While the client waits,
 * busyChanged drives setBusy, which disables the body, shows a moving bar and sets a busy cursor;
 * closing is refused during that wait.
 */
#include "sms/mesajGonderme.h"

#include "screen/messages.h"
#include "db/dataset.h"
#include "sms/gatewayclient.h"
#include "sms/recipients.h"
#include "sms/sending.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfrmmesajGonderme::TfrmmesajGonderme(screen::Registry& registry, QWidget* parent)
    : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmmesajGonderme"));
    setWindowTitle(QStringLiteral("Mesaj Gönderme"));

    // The widgets sit on m_body rather than directly on the screen, so setBusy can disable all of
    // them at once while the progress bar outside it stays visible.
    m_body = new QWidget;

    lblAciklama = new QLabel(QStringLiteral("Göndermek istediğiniz Numaraları Ekle Basarak\n"
                                            "Listeye Ekleyiniz.Örnk 532 1234567"));
    edTelefon = new QLineEdit;
    edTelefon->setObjectName(QStringLiteral("edTelefon"));
    // The mask allows only digits, in a three-digit and a seven-digit group with underscore as the
    // blank; the "+90" label beside the field is not part of its text.
    edTelefon->setInputMask(QStringLiteral("000 0000000;_"));
    btnEkle = new QPushButton(QStringLiteral("Ekle-->"));
    btnCikar = new QPushButton(QStringLiteral("<--Çıkar"));
    lbNumaralar = new QListWidget;
    lbNumaralar->setObjectName(QStringLiteral("lbNumaralar"));
    memoMesaj = new QPlainTextEdit(QStringLiteral("mesaj"));
    memoMesaj->setObjectName(QStringLiteral("memoMesaj"));
    memoMesaj->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoMesaj->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoMesaj->setLineWrapMode(QPlainTextEdit::NoWrap);
    btnGonder = new QPushButton(QStringLiteral("Gönder"));
    btnKisileriYukle = new QPushButton(QStringLiteral("Kişileri Yükle"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"));
    for (QPushButton* b : {btnEkle, btnCikar, btnGonder, btnKisileriYukle, btnKapat})
        b->setAutoDefault(false);

    busyBar = new QProgressBar;
    busyBar->setRange(0, 0); // moving without a figure: waiting for the gateway
    busyBar->setFormat(QString());
    busyBar->setTextVisible(false);
    busyBar->setMaximumHeight(12);
    busyBar->hide();

    auto* entry = new QGroupBox(QStringLiteral("Telefon"));
    auto* entryLayout = new QGridLayout(entry);
    entryLayout->addWidget(lblAciklama, 0, 0, 1, 2);
    entryLayout->addWidget(new QLabel(QStringLiteral("+90")), 1, 0);
    entryLayout->addWidget(edTelefon, 1, 1);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(btnEkle);
    moves->addWidget(btnCikar);
    moves->addStretch();
    entryLayout->addLayout(moves, 2, 0, 1, 2);

    auto* listBox = new QGroupBox(QStringLiteral("Telefon Numara Listesi"));
    (new QVBoxLayout(listBox))->addWidget(lbNumaralar);

    auto* top = new QHBoxLayout;
    top->addWidget(entry);
    top->addWidget(listBox, 1);

    auto* messageBox = new QGroupBox(QStringLiteral("Mesaj"));
    (new QVBoxLayout(messageBox))->addWidget(memoMesaj);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnGonder);
    buttons->addWidget(btnKisileriYukle);
    buttons->addWidget(btnKapat);

    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->addLayout(top);
    body->addWidget(messageBox, 1);
    body->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_body, 1);
    layout->addWidget(busyBar);
    resize(560, 440);

    tbsmsayari = new db::DataSet(this);
    tbsmsayari->setTable(QStringLiteral("smsayar"));
    tbsmsayari->setOrderBy(QStringLiteral("ID"));
    // Opened by the base class when the screen is shown; this screen only reads from it.
    tbsmsayari->setReadOnly(true);
    openOnShow({tbsmsayari});

    // Enter in the phone field adds the number just as the add button does; the buttons wrap their
    // actions in run so a thrown error is shown instead of leaving the slot.
    onEnter(edTelefon, [this] { numaraekle(); });
    connect(btnEkle, &QPushButton::clicked, this, [this] { run([this] { numaraekle(); }); });
    connect(btnCikar, &QPushButton::clicked, this, [this] { run([this] { numaraCikar(); }); });
    connect(btnGonder, &QPushButton::clicked, this, [this] { run([this] { gonder(); }); });
    connect(btnKisileriYukle, &QPushButton::clicked, this, [this] { run([this] { gonder(); }); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
}

// The list widget is the only store of the numbers; this reads them back in display order.
QStringList TfrmmesajGonderme::numbers() const
{
    QStringList list;
    for (int i = 0; i < lbNumaralar->count(); ++i)
        list << lbNumaralar->item(i)->text();
    return list;
}

// Replaces the whole list with no duplicate or format check, unlike numaraekle.
void TfrmmesajGonderme::setNumbers(const QStringList& numbers)
{
    lbNumaralar->clear();
    lbNumaralar->addItems(numbers);
}

void TfrmmesajGonderme::appendNumber(const QString& number)
{
    lbNumaralar->addItem(number);
}

QString TfrmmesajGonderme::message() const
{
    return sms::messageText(memoMesaj->toPlainText());
}

sms::GatewayClient& TfrmmesajGonderme::client()
{
    // Created on first use, so a screen that never sends makes no client; busyChanged is connected
    // once, here.
    if (!m_client) {
        m_client = new sms::GatewayClient(this);
        connect(m_client, &sms::GatewayClient::busyChanged, this, &TfrmmesajGonderme::setBusy);
    }
    return *m_client;
}

bool TfrmmesajGonderme::isSending() const
{
    // False before the first send, while no client exists yet.
    return m_client && m_client->isBusy();
}

void TfrmmesajGonderme::afterShow()
{
    edTelefon->setFocus(Qt::OtherFocusReason);
}

void TfrmmesajGonderme::numaraekle()
{
    QStringList list = numbers();
    // addNumber works on a copy of the current numbers; on Added the copy's last entry goes into
    // the widget, so the widget shows the number in the form addNumber stored it.
    switch (sms::addNumber(list, edTelefon->text())) {
    case sms::AddResult::Duplicate:
        messages().plain(QStringLiteral("Zaten var"), this);
        return;
    // Nothing usable was typed: the focus returns to the field and no message is shown.
    case sms::AddResult::Empty:
        edTelefon->setFocus(Qt::OtherFocusReason);
        return;
    case sms::AddResult::Added:
        lbNumaralar->addItem(list.last());
        edTelefon->clear();
        edTelefon->setFocus(Qt::OtherFocusReason);
        return;
    }
}

void TfrmmesajGonderme::numaraCikar()
{
    const QList<QListWidgetItem*> selected = lbNumaralar->selectedItems();
    // Only the first selected item is removed; deleting a QListWidgetItem takes it out of its
    // list.
    if (!selected.isEmpty())
        delete selected.first();
}

void TfrmmesajGonderme::gonder()
{
    // Clicks can still be delivered during the client's local event loop, so a send started while
    // another waits returns at once.
    if (isSending())
        return;
    // The account may have been changed on "Mesaj Ayarları" since this screen was opened.
    if (tbsmsayari->isOpen())
        tbsmsayari->refresh();
    const auto notice =
        sms::sendTextMessage(client(), sms::credentialsFromFirstRow(*tbsmsayari), message(), numbers());
    // When sendTextMessage returns no notice the operator is told nothing.
    if (!notice)
        return;
    // The notice's icon picks the message kind; the box has only Ok, so its answer is not read.
    messages().dialog(notice->text, notice->title,
                      notice->icon == sms::Notice::Error ? screen::MessageKind::Error : screen::MessageKind::Information,
                      screen::Buttons::Ok, this);
}

void TfrmmesajGonderme::setBusy(bool busy)
{
    // While the gateway is asked the screen takes no input; the rest of the program (the
    // caller-ID listener, painting) goes on.
    m_body->setEnabled(!busy);
    busyBar->setVisible(busy);
    // istekGonder emits true and then false on every path past its checks, so override cursors are
    // set and restored in pairs.
    if (busy)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TfrmmesajGonderme::closeEvent(QCloseEvent* event)
{
    // Closing here would run the base close steps while gonder is still inside the client's wait.
    if (isSending()) {
        event->ignore(); // the answer is still awaited; it decides what the operator is told
        return;
    }
    Screen::closeEvent(event);
}
