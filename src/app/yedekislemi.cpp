/*
 * Runs a backup or restore command file in its own window and shows how it ends. calistir sets the
 * title and status text for the command, puts the progress bar in busy mode, starts a
 * backup::CommandRun and appends each line it reports to the output box. When the run finishes,
 * tamamlandi builds the outcome text with sonucMetni, puts it in the label and in a message,
 * enables Kapat and emits bitti. closeEvent refuses to close while the run is going. sonucMetni
 * and tamamlandi read m_run without a null check, so calistir must come first.
 */
#include "app/yedekislemi.h"

#include "screen/messages.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Shown paths use the platform's separators, for example backslashes on Windows.
QString native(const QString& path) { return QDir::toNativeSeparators(path); }
} // namespace

TfrmYedekIslemi::TfrmYedekIslemi(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmYedekIslemi"));
    setWindowFlag(Qt::Window);
    // A top-level window that blocks input to every other window of the application while it is
    // open.
    setWindowModality(Qt::ApplicationModal);
    freeOnClose();

    lblDurum = new QLabel(this);
    lblDurum->setObjectName(QStringLiteral("lblDurum"));
    lblDurum->setWordWrap(true);
    // Selectable so the outcome, such as the dump's path, can be copied.
    lblDurum->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pbIlerleme = new QProgressBar(this);
    pbIlerleme->setObjectName(QStringLiteral("pbIlerleme"));
    pbIlerleme->setTextVisible(false);
    mmCikti = new QPlainTextEdit(this);
    mmCikti->setObjectName(QStringLiteral("mmCikti"));
    mmCikti->setReadOnly(true);
    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnKapat);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblDurum);
    layout->addWidget(pbIlerleme);
    // Stretch factor 1 gives the output box all the extra height.
    layout->addWidget(mmCikti, 1);
    layout->addLayout(buttons);
    resize(560, 320);

    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
}

bool TfrmYedekIslemi::calistir(backup::Command command, const QString& commandFile, const QStringList& arguments,
                               const db::ConnectionSettings& connection)
{
    m_command = command;
    const bool backingUp = command == backup::Command::Backup;
    setWindowTitle(backingUp ? QStringLiteral("Yedek Alma") : QStringLiteral("Yedeği Geri Yükleme"));
    lblDurum->setText(backingUp ? QStringLiteral("Yedek alınıyor, lütfen bekleyiniz...")
                                : QStringLiteral("Yedek geri yükleniyor, lütfen bekleyiniz..."));
    pbIlerleme->setRange(0, 0); // busy: a command file does not tell how far it is
    // Kapat stays disabled until tamamlandi; closeEvent also refuses to close while the run is
    // going.
    btnKapat->setEnabled(false);

    // The run is parented to this window, so Qt frees it together with the window.
    m_run = new backup::CommandRun(commandFile, arguments, connection, this);
    connect(m_run, &backup::CommandRun::reported, mmCikti, &QPlainTextEdit::appendPlainText);
    // Both signals are connected before start, so no reported line and no finish is missed.
    connect(m_run, &backup::CommandRun::finished, this, &TfrmYedekIslemi::tamamlandi);
    if (!m_run->start()) {
        // The message's parent is this window's parent, because this window is freed next and
        // never shown.
        messages().dialog(sonucMetni(), windowTitle(), screen::MessageKind::Error, screen::Buttons::Ok, parentWidget());
        deleteLater();
        return false;
    }
    show();
    return true;
}

// False before calistir has made a run and once the run has ended.
bool TfrmYedekIslemi::isRunning() const { return m_run && m_run->isRunning(); }

// This is the outcome text only after tamamlandi; until then it is the "please wait" text.
QString TfrmYedekIslemi::sonuc() const { return lblDurum->text(); }

QString TfrmYedekIslemi::sonucMetni() const
{
    const backup::Outcome& o = m_run->outcome();
    const bool backingUp = m_command == backup::Command::Backup;
    QString text;
    if (backingUp) {
        // For a finished backup whose file is empty or not a regular file, only the generic
        // "tamamlandı" text is shown.
        const QFileInfo file(o.file);
        if (!o.ok)
            text = QStringLiteral("Yedek alınamadı: %1").arg(o.error);
        else if (!o.file.isEmpty() && file.isFile())
            text = QStringLiteral("Yedek alındı: %1 (%2)")
                       .arg(native(file.absoluteFilePath()), QLocale().formattedDataSize(file.size()));
        else
            text = QStringLiteral("Yedek alma tamamlandı.");
    } else {
        // The data-dump note below is added on success and on failure alike.
        if (o.ok)
            text = QStringLiteral("Yedek geri yüklendi: %1").arg(native(o.file));
        else
            text = QStringLiteral("Yedek geri yüklenemedi: %1").arg(o.error);
        if (!o.safetyDump.isEmpty())
            text += QStringLiteral("\nGeri yüklemeden önceki veriler şu dosyada: %1").arg(native(o.safetyDump));
    }
    return text;
}

void TfrmYedekIslemi::tamamlandi()
{
    const bool ok = m_run->outcome().ok;
    const QString text = sonucMetni();
    lblDurum->setText(text);
    // A range of 0..1 ends busy mode: value 1 fills the bar on success, and 0 leaves it empty on
    // failure.
    pbIlerleme->setRange(0, 1);
    pbIlerleme->setValue(ok ? 1 : 0);
    btnKapat->setEnabled(true);
    // Focus moves to Kapat, so Enter closes the window once the run is over.
    btnKapat->setFocus();
    messages().dialog(text, windowTitle(), ok ? screen::MessageKind::Information : screen::MessageKind::Error,
                      screen::Buttons::Ok, this);
    // Emitted only after the label, the bar and the buttons show the outcome.
    emit bitti();
}

void TfrmYedekIslemi::closeEvent(QCloseEvent* event)
{
    // A backup or restore is never left half-way.
    if (isRunning()) {
        // The window stays open and the command file keeps running.
        event->ignore();
        return;
    }
    Screen::closeEvent(event);
}
