/*
 * Movement entry screen: the left side edits one row of the movement table through bound fields,
 * and the right side lists customers with their balances, narrowed by a quick search. A row is
 * stored through the navigator. Before posting it receives a movement code if it has none, and
 * after posting both data sets are reloaded so the new balance shows. F2 passes the quick-search
 * text to the movement detail screen, which either searches beside this one or opens modal.
 */
#include "accounts/carihareket.h"
#include "accounts/accountdata.h"
#include "accounts/accountrules.h"
#include "accounts/carihareketdetay.h"

#include "db/dataset.h"
#include "screen/dateedit.h"
#include "screen/grid.h"
#include "screen/messages.h"
#include "screen/navigator.h"
#include "screen/registry.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace accounts {

Tfrmcarihareket::Tfrmcarihareket(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmcarihareket"));
    setWindowTitle(QStringLiteral("Cari Hareket Girişi"));

    tbHareket = new db::DataSet(this);
    tbHareket->setObjectName(QStringLiteral("tbHareket"));
    setupMovementTable(*tbHareket);
    quCari = new db::DataSet(this);
    quCari->setObjectName(QStringLiteral("quCari"));
    setupMovementCustomers(*quCari);

    // ---- The movement being entered
    auto* entry = new QGroupBox(this);
    auto* form = new QFormLayout(entry);
    auto line = [&](const char* name) {
        auto* e = new QLineEdit(entry);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    edcariNo = line("edcariNo");
    comboislemtur = new QComboBox(entry);
    comboislemtur->setObjectName(QStringLiteral("comboislemtur"));
    comboislemtur->setEditable(true);
    comboislemtur->setInsertPolicy(QComboBox::NoInsert); // a typed text is the value, not a new item
    comboislemtur->addItems(odemeBicimleri());
    // No payment form is preselected, so a new row starts with an empty combo text.
    comboislemtur->setCurrentIndex(-1);
    dtislemtarihi = new screen::DateEdit(entry);
    dtislemtarihi->setObjectName(QStringLiteral("dtislemtarihi"));
    edMakbuzno = line("edMakbuzno");
    edaciklama = line("edaciklama");
    auto* turu = new QWidget(entry);
    auto* tl = new QHBoxLayout(turu);
    tl->setContentsMargins(0, 0, 0, 0);
    rbBorc = new QRadioButton(QStringLiteral("Borç"), turu);
    rbBorc->setObjectName(QStringLiteral("rbBorc"));
    rbAlacak = new QRadioButton(QStringLiteral("Alacak"), turu);
    rbAlacak->setObjectName(QStringLiteral("rbAlacak"));
    tl->addWidget(rbBorc);
    tl->addWidget(rbAlacak);
    tl->addStretch();
    edTutar = line("edTutar");
    form->addRow(QStringLiteral("Abone Numarası"), edcariNo);
    form->addRow(QStringLiteral("Ödeme Biçimi"), comboislemtur);
    form->addRow(QStringLiteral("İşlem Tarihi"), dtislemtarihi);
    form->addRow(QStringLiteral("Makbuz Numarası"), edMakbuzno);
    form->addRow(QStringLiteral("Açıklama"), edaciklama);
    form->addRow(QStringLiteral("İşlem Türü"), turu);
    form->addRow(QStringLiteral("Tutar"), edTutar);

    // The navigator is given tbHareket, so insert, delete, post and cancel act on the movement
    // table, not on the customer list.
    navHareket = new screen::Navigator(tbHareket, registry, this);
    navHareket->setObjectName(QStringLiteral("navHareket"));
    using N = screen::Navigator;
    navHareket->setVisibleButtons({N::First, N::Prior, N::Next, N::Last, N::Insert, N::Delete, N::Post, N::Cancel,
                                   N::Refresh});
    navHareket->button(N::Insert)->setToolTip(QStringLiteral("Yeni Kayıt"));
    navHareket->button(N::Delete)->setToolTip(QStringLiteral("Kayıt Silme"));
    navHareket->button(N::Post)->setToolTip(QStringLiteral("Kayıt Onayla"));
    navHareket->button(N::Cancel)->setToolTip(QStringLiteral("Vazgeç"));

    // ---- The customer list with its quick search
    auto* quick = new QGroupBox(QStringLiteral("Hızlı Arama"), this);
    auto* ql = new QHBoxLayout(quick);
    edAboneNo = new QLineEdit(quick);
    edAboneNo->setObjectName(QStringLiteral("edAboneNo"));
    screen::Binder::digitsOnly(edAboneNo, 18);
    edAdi = new QLineEdit(quick);
    edAdi->setObjectName(QStringLiteral("edAdi"));
    ql->addWidget(new QLabel(QStringLiteral("Abone No :"), quick));
    ql->addWidget(edAboneNo);
    ql->addWidget(new QLabel(QStringLiteral("Adı :"), quick));
    ql->addWidget(edAdi);

    viewCari = new screen::Grid(this);
    viewCari->setObjectName(QStringLiteral("viewCari"));
    viewCari->setDataSet(quCari);
    const int ro = screen::Grid::ReadOnly;
    viewCari->addColumn(QStringLiteral("cariNo"), QStringLiteral("CariNo"), ro)
        .addColumn(QStringLiteral("abonead"), QStringLiteral("CariAd"), ro)
        .addColumn(QStringLiteral("abonesoyad"), QStringLiteral("Soyad"), ro)
        .addColumn(QStringLiteral("telefon"), QStringLiteral("Telefon"), ro)
        .addColumn(QStringLiteral("Bakiye"), QStringLiteral("Bakiye"), ro)
        .addColumn(QStringLiteral("Bakiyeturu"), QStringLiteral("Bakiyeturu"), ro);
    viewCari->setEmptyText(QStringLiteral("Kriterlere uygun veri bulunamadı"));

    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));

    auto* left = new QVBoxLayout;
    left->addWidget(entry);
    left->addWidget(navHareket);
    left->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnKapat);
    left->addLayout(bottom);
    auto* right = new QVBoxLayout;
    right->addWidget(quick);
    right->addWidget(viewCari, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);
    resize(1000, 520);

    // ---- Bindings and behaviour
    bind(edcariNo, tbHareket, QStringLiteral("cariNo"));
    // Binding the combo's line edit stores whatever text is typed into "islemtur", even a form
    // that is not in the list.
    bind(comboislemtur->lineEdit(), tbHareket, QStringLiteral("islemtur"));
    // A payment form chosen from the list is written as if typed.
    connect(comboislemtur, &QComboBox::activated, this, [this](int index) {
        run([this, index] { tbHareket->setValue(QStringLiteral("islemtur"), comboislemtur->itemText(index)); });
    });
    bind(dtislemtarihi, tbHareket, QStringLiteral("islemtarihi"));
    bind(edMakbuzno, tbHareket, QStringLiteral("Makbuzno"));
    bind(edaciklama, tbHareket, QStringLiteral("aciklama"));
    // The two radio buttons map in order to the direction codes, so Borç stores 0 and Alacak
    // stores 1 in "islemturu".
    binder().bindCodes({rbBorc, rbAlacak}, tbHareket, QStringLiteral("islemturu"), {kBorc, kAlacak});
    bind(edTutar, tbHareket, QStringLiteral("Tutar"));

    // Every movement gets a code of its own when it is stored.
    tbHareket->beforePost.append([](db::DataSet& d) {
        // Only an empty code is filled, so posting an edited row that already has a code keeps
        // that code; the next number comes from the data set's own connection.
        if (d.text(QStringLiteral("islemKodu")).isEmpty())
            d.setValue(QStringLiteral("islemKodu"), nextMovementCode(*d.connection()));
    });
    // A stored movement leaves the view (it is not the one being entered), and the customer
    // list shows the balances with it.
    tbHareket->afterPost.append([this](db::DataSet& d) {
        // Both reloads run after every post, including a post that edits an existing row.
        d.refresh();
        quCari->refresh();
    });

    // Both data sets open when the screen is shown, but when closing only the movement table is
    // guarded.
    openOnShow({tbHareket, quCari});
    guardClosing({tbHareket});
    enterChain({dtislemtarihi, comboislemtur});
    enterChain({edMakbuzno, edaciklama});
    // The account-number search runs only on Enter, while the name search below runs again on
    // every keystroke.
    onEnter(edAboneNo, [this] { filtrele(); });
    connect(edAdi, &QLineEdit::textChanged, this, [this] { run([this] { filtrele(); }); });
    onKey(Qt::Key_F2, [this] { f2(); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
}

void Tfrmcarihareket::filtrele()
{
    db::Criteria c;
    try {
        // The criteria come from both quick-search fields together, name first and account number
        // second.
        c = movementCustomerCriteria(edAdi->text(), edAboneNo->text());
    } catch (const InvalidSearch& e) {
        // On invalid input the message goes to rejectSearch with no widget to focus, and this
        // method returns before filtering.
        rejectSearch(e.message(), nullptr, quCari);
        return;
    }
    quCari->filter(c);
}

void Tfrmcarihareket::f2()
{
    // The action depends on which field has the keyboard focus when F2 is pressed; with the focus
    // anywhere else, F2 does nothing.
    QWidget* focus = QApplication::focusWidget();
    screen::Registry& r = registry();
    // Example: with "1205" typed in Abone No and the focus there, the detail screen opens beside
    // this one and searches that account; with the field empty, nothing happens.
    if (focus == edAboneNo && !edAboneNo->text().isEmpty()) {
        const QString no = edAboneNo->text();
        // The detail screen is opened before the criterion is set; if it is not yet visible, its
        // own first search on showing picks the number up.
        r.open<Tfrmcarihareketdetay>(screen::Registry::Beside)->cariNoIleAra(no);
    } else if (focus == edAdi && !edAdi->text().isEmpty()) {
        const QString ad = edAdi->text();
        r.open<Tfrmcarihareketdetay>(screen::Registry::Beside)->adIleAra(ad);
    } else if (focus == edcariNo) {
        // From the entry's account field the detail screen opens modal, and no criterion is
        // passed, whatever is typed there.
        r.open<Tfrmcarihareketdetay>(screen::Registry::Modal);
    }
}

} // namespace accounts
