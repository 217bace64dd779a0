/*
 * Manages login accounts with direct db calls on the main connection rather than a data set.
 * listele() fills a two-column table and stores each account's id in the user role of its name
 * cell. seciliKullanici() reads that id back, and 0 means no row is chosen. The add, password and
 * remove buttons each run their action through run(); each action checks the form and the
 * selection first and reports any problem with a message. afterShow() takes the logged-in
 * account's id into m_self before the first listing; kullaniciSil() compares the chosen id with
 * m_self.
 */
#include "app/kullanici.h"

#include "app/ana.h"
#include "db/connection.h"
#include "db/users.h"
#include "screen/messages.h"
#include "screen/registry.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Looked up on every call, so each action uses whatever main connection exists at that moment.
db::Connection& connection() { return *db::Connection::main(); }
} // namespace

TfrmKullanici::TfrmKullanici(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmKullanici"));
    setWindowTitle(QStringLiteral("Kullanıcı Tanımları"));
    freeOnClose();

    // Starts with no rows; listele() sets the row count.
    grdKullanicilar = new QTableWidget(0, 2, this);
    grdKullanicilar->setObjectName(QStringLiteral("grdKullanicilar"));
    grdKullanicilar->setHorizontalHeaderLabels({QStringLiteral("Kullanıcı Adı"), QStringLiteral("Adı Soyadı")});
    grdKullanicilar->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdKullanicilar->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are display only; accounts change only through the form and the buttons.
    grdKullanicilar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdKullanicilar->verticalHeader()->hide();
    grdKullanicilar->horizontalHeader()->setStretchLastSection(true);
    // The name column is fixed at 200 pixels, and the full-name column takes the rest of the
    // width.
    grdKullanicilar->setColumnWidth(0, 200);

    edKodu = new QLineEdit(this);
    edKodu->setObjectName(QStringLiteral("edKodu"));
    edAd = new QLineEdit(this);
    edAd->setObjectName(QStringLiteral("edAd"));
    edAd->setMaxLength(100);
    edParola = new QLineEdit(this);
    edParola->setObjectName(QStringLiteral("edParola"));
    edParolaTekrar = new QLineEdit(this);
    edParolaTekrar->setObjectName(QStringLiteral("edParolaTekrar"));
    // Both password fields mask what is typed, so the two entries can be compared but never read
    // on screen.
    for (QLineEdit* e : {edParola, edParolaTekrar})
        e->setEchoMode(QLineEdit::Password);
    lblNot = new QLabel(QStringLiteral("Parolalarda büyük ve küçük harf ayrımı vardır."), this);
    lblNot->setObjectName(QStringLiteral("lblNot"));

    btnEkle = new QPushButton(QStringLiteral("Yeni Kullanıcı Ekle"), this);
    btnEkle->setObjectName(QStringLiteral("btnEkle"));
    btnParola = new QPushButton(QStringLiteral("Seçili Kullanıcının Parolasını Değiştir"), this);
    btnParola->setObjectName(QStringLiteral("btnParola"));
    btnSil = new QPushButton(QStringLiteral("Seçili Kullanıcıyı Sil"), this);
    btnSil->setObjectName(QStringLiteral("btnSil"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kullanıcı Adı :"), edKodu);
    form->addRow(QStringLiteral("Adı Soyadı :"), edAd);
    form->addRow(QStringLiteral("Parola :"), edParola);
    form->addRow(QStringLiteral("Parola (Tekrar) :"), edParolaTekrar);
    form->addRow(QString(), lblNot);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnEkle);
    buttons->addWidget(btnParola);
    buttons->addWidget(btnSil);
    buttons->addStretch();
    buttons->addWidget(btnKapat);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdKullanicilar, 1);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(640, 440);

    enterChain({edKodu, edAd, edParola, edParolaTekrar});
    // Close is connected straight to QWidget::close; only the three account actions go through
    // run().
    connect(btnEkle, &QPushButton::clicked, this, [this] { run([this] { kullaniciEkle(); }); });
    connect(btnParola, &QPushButton::clicked, this, [this] { run([this] { parolaDegistir(); }); });
    connect(btnSil, &QPushButton::clicked, this, [this] { run([this] { kullaniciSil(); }); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
}

void TfrmKullanici::afterShow()
{
    // m_self changes only when the main window is a Tfrmana with a non-zero current user.
    // Otherwise it keeps the value set through setOturumKullanicisi, or 0.
    if (auto* ana = qobject_cast<Tfrmana*>(registry().mainWindow()); ana && ana->currentUserId() != 0)
        m_self = ana->currentUserId();
    run([this] { listele(); });
}

void TfrmKullanici::listele()
{
    // Reads the chosen id before the rows are rewritten, so that account is selected again
    // wherever it now lands. For example, id 7 on row 2 stays selected on row 3 if a new account
    // is listed above it. If the id has gone from the list, no row is re-selected.
    const int chosen = seciliKullanici();
    const QList<db::UserAccount> users = db::userAccounts(connection());
    // Grows or shrinks the table to the new count, and every kept row gets fresh items below.
    grdKullanicilar->setRowCount(int(users.size()));
    for (int r = 0; r < users.size(); ++r) {
        auto* name = new QTableWidgetItem(users[r].name);
        // The id rides on the name cell; only column 0 carries it.
        name->setData(Qt::UserRole, users[r].id);
        grdKullanicilar->setItem(r, 0, name);
        grdKullanicilar->setItem(r, 1, new QTableWidgetItem(users[r].fullName));
        if (users[r].id == chosen)
            grdKullanicilar->selectRow(r);
    }
}

int TfrmKullanici::seciliKullanici() const
{
    // A selected row gives both of its cells, so only the column-0 cell is read for the id. With
    // nothing selected the result is 0, which every caller treats as no choice.
    const QList<QTableWidgetItem*> chosen = grdKullanicilar->selectedItems();
    for (QTableWidgetItem* item : chosen)
        if (item->column() == 0)
            return item->data(Qt::UserRole).toInt();
    return 0;
}

void TfrmKullanici::sec(const QString& name)
{
    // Matches the name exactly and stops at the first match; every row has a column-0 item set by
    // listele().
    for (int r = 0; r < grdKullanicilar->rowCount(); ++r)
        if (grdKullanicilar->item(r, 0)->text() == name) {
            grdKullanicilar->selectRow(r);
            return;
        }
}

std::optional<QString> TfrmKullanici::girilenParola()
{
    // The empty check comes first, so an empty password is never accepted even when both fields
    // match. When the two entries differ, both are cleared so the operator types the password
    // twice again. The comparison is case-sensitive.
    if (edParola->text().isEmpty()) {
        messages().plain(QStringLiteral("Parolayı giriniz."), this);
        edParola->setFocus();
        return std::nullopt;
    }
    if (edParola->text() != edParolaTekrar->text()) {
        messages().plain(QStringLiteral("Girilen iki parola birbirini tutmuyor. Parolayı iki kez aynı giriniz."), this);
        parolalariTemizle();
        edParola->setFocus();
        return std::nullopt;
    }
    return edParola->text();
}

void TfrmKullanici::parolalariTemizle()
{
    edParola->clear();
    edParolaTekrar->clear();
}

void TfrmKullanici::kullaniciEkle()
{
    // A name made only of spaces counts as empty. The password itself is taken untrimmed.
    const QString name = edKodu->text().trimmed();
    if (name.isEmpty()) {
        messages().plain(QStringLiteral("Kullanıcı adını giriniz."), this);
        edKodu->setFocus();
        return;
    }
    const std::optional<QString> password = girilenParola();
    if (!password)
        return;
    // A false result is reported as a duplicate name, and the fields are left filled so the
    // operator can correct the name.
    if (!db::addUser(connection(), name, *password, edAd->text().trimmed())) {
        messages().plain(QStringLiteral("Bu kullanıcı adı zaten var."), this);
        edKodu->setFocus();
        return;
    }
    // The form is cleared only after a successful add. listele() first re-selects the previously
    // chosen account, then sec() moves the selection to the new one.
    edKodu->clear();
    edAd->clear();
    parolalariTemizle();
    listele();
    sec(name);
}

void TfrmKullanici::parolaDegistir()
{
    // Works on any chosen account, including the one logged in.
    const int id = seciliKullanici();
    if (id == 0) {
        messages().plain(QStringLiteral("Listeden bir kullanıcı seçiniz."), this);
        return;
    }
    const std::optional<QString> password = girilenParola();
    if (!password)
        return;
    db::setUserPassword(connection(), id, *password);
    // Only the password fields are cleared, so the same account stays chosen.
    parolalariTemizle();
    messages().plain(QStringLiteral("Parola değiştirildi."), this);
}

void TfrmKullanici::kullaniciSil()
{
    // Checks run in order: a choice, not the logged-in account, more than one account, and then
    // confirmation, before anything is removed.
    const int id = seciliKullanici();
    if (id == 0) {
        messages().plain(QStringLiteral("Listeden bir kullanıcı seçiniz."), this);
        return;
    }
    if (id == m_self) {
        messages().plain(QStringLiteral("Oturumu açık olan kullanıcı kendini silemez."), this);
        return;
    }
    // Asks the database for the count, so the last account is refused before the operator is asked
    // to confirm.
    if (db::userCount(connection()) <= 1) {
        messages().plain(QStringLiteral("Son kullanıcı silinemez."), this);
        return;
    }
    // The name is taken from the selected row only for the confirmation text; removal goes by id.
    QString name;
    for (QTableWidgetItem* item : grdKullanicilar->selectedItems())
        if (item->column() == 0)
            name = item->text();
    if (!messages().confirmDefaultNo(QStringLiteral("%1 kullanıcısı silinecek. Emin misiniz?").arg(name),
                            QStringLiteral("Silme Onayı"), this))
        return;
    // The statement itself keeps the last account, also when another desk removed one meanwhile.
    if (!db::removeUser(connection(), id))
        messages().plain(QStringLiteral("Son kullanıcı silinemez."), this);
    // Refreshes the list whether the removal went through or was refused.
    listele();
}
