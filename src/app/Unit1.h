#pragma once
// The backup folder screen: a source folder (with its files; restores read from it) and a target
// folder (backups are written to it), each chosen on a drive's folder tree with the mouse or the
// keyboard, written by "Ayarları Kaydet" into the two folder files that the
// backup and restore command files read. Freed when closed.
#include "screen/screen.h"

class QComboBox;
class QGroupBox;
class QFileSystemModel;
class QLabel;
class QListView;
class QPushButton;
class QTreeView;

class TForm1 : public screen::Screen {
    Q_OBJECT
public:
    explicit TForm1(screen::Registry& registry, QWidget* parent = nullptr);

    QComboBox* DriveComboBox1 = nullptr;     // source drive
    QTreeView* DirectoryListBox1 = nullptr;  // source folder tree
    QListView* FileListBox1 = nullptr;       // files of the source folder
    QLabel* Label1 = nullptr;                // source path
    QComboBox* DriveComboBox2 = nullptr;     // target drive
    QTreeView* DirectoryListBox2 = nullptr;  // target folder tree
    QLabel* Label2 = nullptr;                // target path
    QGroupBox* grpKaynak = nullptr;          // the source side, captioned
    QGroupBox* grpHedef = nullptr;           // the target side, captioned
    QPushButton* Button1 = nullptr;          // "Ayarları Kaydet"
    QPushButton* Button2 = nullptr;          // "Kapat"

    QString sourceFolder() const;
    QString targetFolder() const;
    // Moves a side to this folder (its drive list follows).
    void setSourceFolder(const QString& path);
    void setTargetFolder(const QString& path);

public slots:
    void Button1Click();

private:
    void buildSide(QComboBox*& drives, QTreeView*& tree, QLabel*& label, QFileSystemModel*& model);
    void choose(QTreeView* tree, QLabel* label, QComboBox* drives, QFileSystemModel* model, const QString& path);

    QFileSystemModel* m_sourceDirs = nullptr;
    QFileSystemModel* m_sourceFiles = nullptr;
    QFileSystemModel* m_targetDirs = nullptr;
    bool m_choosing = false;
};
