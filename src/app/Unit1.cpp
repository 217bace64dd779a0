/*
 * Builds the backup folder screen from two matching sides. Each side is a drive list over a folder
 * tree with a path label, and the source side also lists the files of its folder. Every move goes
 * through setSourceFolder or setTargetFolder and then choose, which brings the drive list, tree
 * and label into line. Moves come from a drive choice, from the tree's current item, or from the
 * start values the constructor reads from the folder files. The m_choosing flag keeps the tree's
 * own currentChanged signal, fired while choose moves the tree, from calling the setter again. The
 * two labels hold the chosen paths, and the save button hands them to the backup module.
 */
#include "app/Unit1.h"

#include "app/backup.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QScopedValueRollback>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The drives: on Windows the drive letters, elsewhere the mounted volumes a user may back up to.
QStringList driveRoots()
{
    // QDir::drives gives the drive letters on Windows. Elsewhere it gives only the file system
    // root, so mounted volumes are added, skipping duplicates and the /proc, /sys and /dev trees.
    // The home folder is then listed as its own entry.
    QStringList roots;
    for (const QFileInfo& d : QDir::drives())
        roots << QDir::toNativeSeparators(d.absoluteFilePath());
#ifndef Q_OS_WIN
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        const QString root = v.rootPath();
        if (v.isValid() && v.isReady() && !roots.contains(root) && !root.startsWith(QLatin1String("/proc"))
            && !root.startsWith(QLatin1String("/sys")) && !root.startsWith(QLatin1String("/dev")))
            roots << root;
    }
    const QString home = QDir::homePath();
    if (!roots.contains(home))
        roots << home;
#endif
    return roots;
}

// Picks the longest listed root that the path starts with, so a folder on a volume mounted under
// /media maps to that volume's root rather than to "/". Roots are compared in forward-slash form
// because callers pass paths through QDir::cleanPath. No match gives an empty string.
QString rootOf(const QStringList& roots, const QString& path)
{
    QString best;
    for (const QString& r : roots)
        if (path.startsWith(QDir::fromNativeSeparators(r)) && r.size() > best.size())
            best = r;
    return best;
}

// Only the first line of a folder file counts, trimmed of its newline and spaces. A file that is
// missing or cannot be opened gives an empty string, which the constructor treats like a missing
// folder.
QString firstLine(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readLine()).trimmed();
}

} // namespace

TForm1::TForm1(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    freeOnClose();

    // buildSide takes its arguments by reference, so it creates and stores each side's widgets and
    // model straight into these members.
    buildSide(DriveComboBox1, DirectoryListBox1, Label1, m_sourceDirs);
    buildSide(DriveComboBox2, DirectoryListBox2, Label2, m_targetDirs);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    Label1->setObjectName(QStringLiteral("Label1"));
    DriveComboBox2->setObjectName(QStringLiteral("DriveComboBox2"));
    DirectoryListBox2->setObjectName(QStringLiteral("DirectoryListBox2"));
    Label2->setObjectName(QStringLiteral("Label2"));

    // The file list has its own model, filtered to files only, so the tree above it can show
    // folders alone while this list shows the files of the same folder.
    m_sourceFiles = new QFileSystemModel(this);
    m_sourceFiles->setFilter(QDir::Files | QDir::NoDotAndDotDot);
    FileListBox1 = new QListView(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    FileListBox1->setModel(m_sourceFiles);

    Button1 = new QPushButton(QStringLiteral("Ayarları Kaydet"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Kapat"), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    // Each side says what it is for: restores read from the source, backups go to the target.
    grpKaynak = new QGroupBox(QStringLiteral("Kaynak: geri yüklenecek yedeklerin klasörü"), this);
    grpKaynak->setObjectName(QStringLiteral("grpKaynak"));
    auto* sourceSide = new QVBoxLayout(grpKaynak);
    sourceSide->addWidget(DriveComboBox1);
    sourceSide->addWidget(DirectoryListBox1, 2);
    sourceSide->addWidget(FileListBox1, 1);
    sourceSide->addWidget(Label1);
    grpHedef = new QGroupBox(QStringLiteral("Hedef: alınan yedeklerin yazılacağı klasör"), this);
    grpHedef->setObjectName(QStringLiteral("grpHedef"));
    auto* targetSide = new QVBoxLayout(grpHedef);
    targetSide->addWidget(DriveComboBox2);
    targetSide->addWidget(DirectoryListBox2, 3);
    targetSide->addWidget(Label2);
    auto* grid = new QHBoxLayout;
    grid->addWidget(grpKaynak);
    grid->addWidget(grpHedef);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(720, 520);

    // QComboBox::activated fires only on a user's choice, not on the setCurrentText inside choose,
    // so moving to a folder never bounces back to the drive's root.
    connect(DriveComboBox1, &QComboBox::activated, this, [this] { setSourceFolder(DriveComboBox1->currentText()); });
    connect(DriveComboBox2, &QComboBox::activated, this, [this] { setTargetFolder(DriveComboBox2->currentText()); });
    // A folder is chosen by moving to it in its tree, with the mouse or with the arrow keys.
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) {
                // While choose is moving the tree, m_choosing is true and this handler does
                // nothing, so the setter is not entered a second time.
                if (!m_choosing && i.isValid())
                    setSourceFolder(m_sourceDirs->filePath(i));
            });
    connect(DirectoryListBox2->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) {
                if (!m_choosing && i.isValid())
                    setTargetFolder(m_targetDirs->filePath(i));
            });
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);

    // Start where the folder files point, or at the home folder.
    const QString source = firstLine(backup::sourceFolderFile());
    const QString target = firstLine(backup::targetFolderFile());
    // The isEmpty test is needed because QDir of an empty string means the current directory,
    // which exists. Without it an empty folder file would start the screen there instead of at
    // home.
    setSourceFolder(QDir(source).exists() && !source.isEmpty() ? source : QDir::homePath());
    setTargetFolder(QDir(target).exists() && !target.isEmpty() ? target : QDir::homePath());
}

void TForm1::buildSide(QComboBox*& drives, QTreeView*& tree, QLabel*& label, QFileSystemModel*& model)
{
    drives = new QComboBox(this);
    drives->addItems(driveRoots());
    model = new QFileSystemModel(this);
    // Only folders are listed, together with drive entries, so the tree never shows files.
    model->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Drives);
    tree = new QTreeView(this);
    tree->setModel(model);
    // Only the name column stays; size, type and date columns of the file system model are hidden.
    for (int c = 1; c < model->columnCount(); ++c)
        tree->hideColumn(c);
    tree->header()->hide();
    label = new QLabel(this);
    label->setWordWrap(true);
}

void TForm1::choose(QTreeView* tree, QLabel* label, QComboBox* drives, QFileSystemModel* model, const QString& path)
{
    // QScopedValueRollback sets m_choosing for the whole body and puts back the previous value on
    // return, so the currentChanged signal raised by setCurrentIndex below is ignored.
    const QScopedValueRollback<bool> choosing(m_choosing, true);
    const QString clean = QDir::cleanPath(path);
    const QString root = rootOf(driveRoots(), clean);
    // With no matching root, the drive list and the tree's root stay as they were and only the
    // current item and the label move.
    if (!root.isEmpty()) {
        drives->setCurrentText(root);
        // The model loads only what lies under its root path, so the root is set before the
        // folder's index is looked up below.
        model->setRootPath(QDir::fromNativeSeparators(root));
        tree->setRootIndex(model->index(QDir::fromNativeSeparators(root)));
    }
    const QModelIndex i = model->index(clean);
    tree->setCurrentIndex(i);
    tree->scrollTo(i);
    tree->expand(i);
    // The label is what sourceFolder and targetFolder return, so the saved path is this cleaned
    // path in native separators.
    label->setText(QDir::toNativeSeparators(clean));
}

void TForm1::setSourceFolder(const QString& path)
{
    choose(DirectoryListBox1, Label1, DriveComboBox1, m_sourceDirs, path);
    // The file list follows every source move, including the start value set by the constructor.
    m_sourceFiles->setRootPath(QDir::cleanPath(path));
    FileListBox1->setRootIndex(m_sourceFiles->index(QDir::cleanPath(path)));
}

void TForm1::setTargetFolder(const QString& path) { choose(DirectoryListBox2, Label2, DriveComboBox2, m_targetDirs, path); }

// The labels are the only record of the chosen folders; nothing else keeps them.
QString TForm1::sourceFolder() const { return Label1->text(); }
QString TForm1::targetFolder() const { return Label2->text(); }

void TForm1::Button1Click()
{
    // An input-output error is shown through the error handler; the target file is then not
    // written.
    run([this] { backup::writeFolderFiles(sourceFolder(), targetFolder()); });
}
