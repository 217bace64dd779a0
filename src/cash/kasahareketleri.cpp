/*
 * Builds the single-record cash movement form. One DataSet, tbKasaHareket, holds the
 * kasahareketleri rows, and every entry field is bound to one of its columns. New, save, delete
 * and cancel all act on that DataSet's current row, from the icon buttons or the function keys.
 * The DataSet opens when the screen is shown. Each appended row takes its defaults from
 * setNewMovementDefaults before the cursor is put into "Gider".
 */
#include "cash/kasahareketleri.h"

#include "cash/cashdata.h"
#include "cash/kasahareketSorgulama.h"
#include "db/dataset.h"
#include "screen/dateedit.h"
#include "screen/messages.h"
#include "screen/registry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace cash {

namespace {

// Makes a flat tool button that shows a text glyph in place of an icon, with the hint as its
// tooltip. NoFocus means a click leaves the keyboard focus in the field being edited.
QToolButton* iconButton(const char* name, const char* glyph, const QString& hint)
{
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromUtf8(glyph));
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(32, 28);
    return b;
}

} // namespace

// The keys named here match the onKey registrations in the constructor: F2 new, F3 post, F7 close
// and F8 the query.
QString Tfrmkasahareketleri::tusIpucu()
{
    return QStringLiteral("F2 Yeni Masraf  F3 Masraf Onaylama F7 Sayfa Kapama F8 Arama");
}

Tfrmkasahareketleri::Tfrmkasahareketleri(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmkasahareketleri"));
    setWindowTitle(QStringLiteral("Kasa Hareketleri"));
    setToolTip(tusIpucu());

    // The screen owns the DataSet. Its columns are defined here, before the fields below are bound
    // to them.
    tbKasaHareket = new db::DataSet(this);
    tbKasaHareket->setObjectName(QStringLiteral("tbKasaHareket"));
    defineKasaHareketTable(*tbKasaHareket);

    // Tool bar.
    btnKayitAc = new QPushButton(QStringLiteral("Kaydı Aç"));
    btnKayitAc->setObjectName(QStringLiteral("btnKayitAc"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"));
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    // A click on these buttons does not take the focus away from the entry field.
    for (QPushButton* b : {btnKayitAc, btnKapat})
        b->setFocusPolicy(Qt::NoFocus);
    auto* toolBar = new QHBoxLayout;
    toolBar->addWidget(btnKayitAc);
    toolBar->addWidget(btnKapat);
    toolBar->addStretch();

    // The fields of the row shown.
    comboMasrafGrubu = new QComboBox;
    comboMasrafGrubu->setObjectName(QStringLiteral("comboMasrafGrubu"));
    comboMasrafGrubu->setMinimumWidth(220);
    edIslemTarihi = new screen::DateEdit;
    edIslemTarihi->setObjectName(QStringLiteral("edIslemTarihi"));
    edGelir = new QLineEdit;
    edGelir->setObjectName(QStringLiteral("edGelir"));
    edGider = new QLineEdit;
    edGider->setObjectName(QStringLiteral("edGider"));
    for (QLineEdit* e : {edGelir, edGider})
        e->setAlignment(Qt::AlignRight);
    edAciklama = new QLineEdit;
    edAciklama->setObjectName(QStringLiteral("edAciklama"));
    edAciklama->setMaxLength(100);
    edOzelKodu = new QLineEdit;
    edOzelKodu->setObjectName(QStringLiteral("edOzelKodu"));
    edOzelKodu->setMaxLength(45);

    // The combo lists the kasagruplari rows sorted by grupAdi and is bound to the masrafgrubu
    // column.
    binder().bindQuery(comboMasrafGrubu, tbKasaHareket, QStringLiteral("masrafgrubu"),
                       QStringLiteral("SELECT ID, grupAdi FROM kasagruplari ORDER BY grupAdi"));
    bind(edIslemTarihi, tbKasaHareket, QStringLiteral("islemtarihi"));
    bind(edGelir, tbKasaHareket, QStringLiteral("edGelir"));
    bind(edGider, tbKasaHareket, QStringLiteral("edGider"));
    bind(edAciklama, tbKasaHareket, QStringLiteral("aciklama"));
    bind(edOzelKodu, tbKasaHareket, QStringLiteral("ozelkodu"));

    auto* tutarlar = new QGroupBox(QStringLiteral("İşlem Tutarları"));
    auto* tutarForm = new QFormLayout(tutarlar);
    tutarForm->addRow(QStringLiteral("Gelir"), edGelir);
    tutarForm->addRow(QStringLiteral("Gider"), edGider);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Masraf Grubu"), comboMasrafGrubu);
    form->addRow(QStringLiteral("İşlem Tarihi"), edIslemTarihi);
    form->addRow(tutarlar);
    form->addRow(QStringLiteral("Açıklama"), edAciklama);
    form->addRow(QStringLiteral("Özel Kodu"), edOzelKodu);

    // The icon buttons over the row.
    btnYeni = iconButton("btnYeni", "+", QStringLiteral("Yeni Kayıt"));
    btnSil = iconButton("btnSil", "−", QStringLiteral("Kaydı Sil"));
    btnKaydet = iconButton("btnKaydet", "✔", QStringLiteral("Kaydet"));
    btnIptal = iconButton("btnIptal", "✘", QStringLiteral("Değişiklikleri İptal Et"));
    auto* icons = new QHBoxLayout;
    for (QToolButton* b : {btnYeni, btnSil, btnKaydet, btnIptal})
        icons->addWidget(b);
    icons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolBar);
    layout->addLayout(form);
    layout->addLayout(icons);
    layout->addStretch();
    resize(460, 340);

    // The DataSet is opened only when the screen is shown, not while it is being built.
    openOnShow({tbKasaHareket});
    // Every appended row, whether from F2 or the + button, gets the movement defaults before the
    // fields show it.
    tbKasaHareket->afterInsert.append([](db::DataSet& d) { setNewMovementDefaults(d); });

    // Enter walks these five fields in order. Özel Kodu is not in the chain.
    enterChain({comboMasrafGrubu, edIslemTarihi, edGelir, edGider, edAciklama});
    onKey(Qt::Key_F2, [this] { yeniKayit(); });
    // F3 posts straight away and asks nothing, unlike the ✔ button, which goes through kaydet.
    onKey(Qt::Key_F3, [this] { tbKasaHareket->post(); });
    onKey(Qt::Key_F7, [this] { close(); });
    onKey(Qt::Key_F8, [this] { kayitAc(); });

    connect(btnYeni, &QToolButton::clicked, this, [this] { run([this] { yeniKayit(); }); });
    connect(btnSil, &QToolButton::clicked, this, [this] { run([this] { sil(); }); });
    connect(btnKaydet, &QToolButton::clicked, this, [this] { run([this] { kaydet(); }); });
    connect(btnIptal, &QToolButton::clicked, this, [this] { run([this] { tbKasaHareket->cancel(); }); });
    connect(btnKayitAc, &QPushButton::clicked, this, [this] { run([this] { kayitAc(); }); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
}

void Tfrmkasahareketleri::yeniKayit()
{
    // What was typed into the row shown is part of it: saved before the new row starts.
    binder().flush(tbKasaHareket);
    // append fires afterInsert, so the defaults are already in place when the focus moves.
    tbKasaHareket->append();
    edGider->setFocus(Qt::OtherFocusReason);
    // Selecting the text means the first key typed replaces whatever the default put into Gider.
    edGider->selectAll();
}

// An untouched row returns silently, so no question appears. Answering No cancels the pending
// edits rather than keeping them.
void Tfrmkasahareketleri::kaydet()
{
    if (!tbKasaHareket->hasPendingChanges())
        return;
    if (messages().confirm(QStringLiteral("Kayıt İşlemini Onaylıyor musunuz?"), QStringLiteral("Kayıt Onayı"), this))
        tbKasaHareket->post();
    else
        tbKasaHareket->cancel();
}

// Nothing happens when the DataSet is closed or has no current row (a negative row). With
// confirmDefaultNo the question's default answer is No.
void Tfrmkasahareketleri::sil()
{
    if (!tbKasaHareket->isOpen() || tbKasaHareket->currentRow() < 0)
        return;
    if (messages().confirmDefaultNo(QStringLiteral("Şu anki kaydı silmek istediğinizden emin misiniz?"),
                                    QStringLiteral("Silme Onayı"), this))
        tbKasaHareket->remove();
    else
        tbKasaHareket->cancel();
}

// Acts neither on this form's DataSet nor on its current row.
void Tfrmkasahareketleri::kayitAc()
{
    // Beside this screen; while it is shown modally the query comes up as one of its windows.
    registry().open<TfrmkasagirisCikisIslemleri>(screen::Registry::Beside);
}

} // namespace cash
