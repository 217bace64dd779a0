#pragma once
// The window a backup or a restore runs in: what the command file reports as it works, then
// its outcome (the dump written with its size, the dump restored and where the data from
// before the restore went, or what went wrong), also told in a message. Blocks the other
// windows while the command file runs and cannot be closed before it ends. Freed when closed.
#include "app/backup.h"
#include "screen/screen.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class TfrmYedekIslemi : public screen::Screen {
    Q_OBJECT
public:
    TfrmYedekIslemi(screen::Registry& registry, QWidget* parent = nullptr);

    // Starts the command file and shows the window; false (with the reason shown in a message)
    // when it could not start, and the window is freed unshown.
    bool calistir(backup::Command command, const QString& commandFile, const QStringList& arguments,
                  const db::ConnectionSettings& connection);

    bool isRunning() const;
    // The text shown at the end.
    QString sonuc() const;

    QLabel* lblDurum = nullptr;
    QProgressBar* pbIlerleme = nullptr;
    QPlainTextEdit* mmCikti = nullptr;
    QPushButton* btnKapat = nullptr;

signals:
    void bitti();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void tamamlandi();
    QString sonucMetni() const;

    backup::Command m_command = backup::Command::Backup;
    backup::CommandRun* m_run = nullptr;
};
