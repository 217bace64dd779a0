/*
 * Builds the company screen over table firma, read in ID order. The data set tbFirma is the one
 * source that the navigator, every bound field, the province combo and the grid all share, so a
 * row chosen through any of them is the row all of them show. The data set is made first because
 * field() binds to it. The data are read only when the screen is shown, not when it is built.
 * After an insert, focus moves to the name field, but only while the screen is on view.
 */
#include "app/firma.h"

#include "screen/grid.h"
#include "screen/navigator.h"
#include "db/dataset.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TfrmFirma::TfrmFirma(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmFirma"));
    setWindowTitle(QStringLiteral("Firma Girişi"));

    // Must exist before the first field() call below, because field() binds each new edit to this
    // data set.
    tbFirma = new db::DataSet(this);
    tbFirma->setObjectName(QStringLiteral("tbFirma"));
    tbFirma->setTable(QStringLiteral("firma"));
    tbFirma->setOrderBy(QStringLiteral("ID"));

    // A label and not an edit, so the ID column is shown but can never be typed over.
    edID = new QLabel(this);
    edID->setObjectName(QStringLiteral("edID"));
    edFirmaAd = field(QStringLiteral("edFirmaAd"), QStringLiteral("Firma_Ad"));
    edAdres = field(QStringLiteral("edAdres"), QStringLiteral("Adres"));
    edFatAdres = field(QStringLiteral("edFatAdres"), QStringLiteral("FatAdres"));
    edFatAdres->setToolTip(QStringLiteral("Fatura Adresini giriniz"));
    edTelf1 = field(QStringLiteral("edTelf1"), QStringLiteral("Telf1"));
    edTelf2 = field(QStringLiteral("edTelf2"), QStringLiteral("Telf2"));
    // Made directly and not through field(), because it is bound by bindQuery below and not by
    // bind.
    comboSehir = new QComboBox(this);
    comboSehir->setObjectName(QStringLiteral("comboSehir"));
    edFaks = field(QStringLiteral("edFaks"), QStringLiteral("Faks"));
    edVergiDairesi = field(QStringLiteral("edVergiDairesi"), QStringLiteral("Vergi_Dairesi"));
    edVergiNo = field(QStringLiteral("edVergiNo"), QStringLiteral("Vergi_No"));
    edEmail = field(QStringLiteral("edEmail"), QStringLiteral("Email"));
    edWebSitesi = field(QStringLiteral("edWebSitesi"), QStringLiteral("Web_Sitesi"));
    edIlgiliAdsoyad = field(QStringLiteral("edIlgiliAdsoyad"), QStringLiteral("Ilgili_Adsoyad"));
    edIlgiliTelf = field(QStringLiteral("edIlgiliTelf"), QStringLiteral("Ilgili_Telf"));
    edIlgiliDahili = field(QStringLiteral("edIlgiliDahili"), QStringLiteral("Ilgili_Dahili"));
    edIlgiliGSM = field(QStringLiteral("edIlgiliGSM"), QStringLiteral("Ilgili_GSM"));
    edIlgiliEmail = field(QStringLiteral("edIlgiliEmail"), QStringLiteral("Ilgili_Email"));
    bind(edID, tbFirma, QStringLiteral("ID"));
    // The query gives the list two columns, Plaka and Sehir, so the stored value and the visible
    // text come from different columns. ORDER BY Sehir lists the provinces alphabetically by name,
    // not by plate code.
    binder().bindQuery(comboSehir, tbFirma, QStringLiteral("Sehir"),
                       QStringLiteral("SELECT Plaka, Sehir FROM sehir ORDER BY Sehir"));

    // Steps through tbFirma, the same data set the fields and the grid use.
    navFirma = new screen::Navigator(tbFirma, registry, this);
    navFirma->setObjectName(QStringLiteral("navFirma"));

    // The asterisks are only part of the label texts; no code on this screen checks those fields.
    auto* left = new QFormLayout;
    left->addRow(QStringLiteral("Firma kodu"), edID);
    left->addRow(QStringLiteral("Firma Adı *"), edFirmaAd);
    left->addRow(QStringLiteral("Adres *"), edAdres);
    left->addRow(QStringLiteral("Fatura adresi *"), edFatAdres);
    left->addRow(QStringLiteral("Telefon 1 *"), edTelf1);
    left->addRow(QStringLiteral("Telefon 2"), edTelf2);
    left->addRow(QStringLiteral("Şehir *"), comboSehir);
    left->addRow(QStringLiteral("Faks"), edFaks);
    auto* right = new QFormLayout;
    right->addRow(QStringLiteral("Vergi Dairesi"), edVergiDairesi);
    right->addRow(QStringLiteral("Vergi no"), edVergiNo);
    right->addRow(QStringLiteral("Email"), edEmail);
    right->addRow(QStringLiteral("Web Sitesi"), edWebSitesi);
    auto* contact = new QGroupBox(QStringLiteral("Sorumlu Bilgileri"), this);
    auto* contactForm = new QFormLayout(contact);
    contactForm->addRow(QStringLiteral("Adı Soyadı"), edIlgiliAdsoyad);
    contactForm->addRow(QStringLiteral("Telefon"), edIlgiliTelf);
    contactForm->addRow(QStringLiteral("Dahili"), edIlgiliDahili);
    contactForm->addRow(QStringLiteral("GSM"), edIlgiliGSM);
    contactForm->addRow(QStringLiteral("Email"), edIlgiliEmail);
    auto* rightColumn = new QVBoxLayout;
    rightColumn->addLayout(right);
    rightColumn->addWidget(contact);

    // Shows seven of the columns, all read-only, so a company is changed only through the bound
    // fields above.
    viewFirma = new screen::Grid(this);
    viewFirma->setObjectName(QStringLiteral("viewFirma"));
    viewFirma->setDataSet(tbFirma);
    viewFirma->addColumn(QStringLiteral("Firma_Ad"), QStringLiteral("Firma"), screen::Grid::ReadOnly);
    viewFirma->addColumn(QStringLiteral("Adres"), QStringLiteral("Adres"), screen::Grid::ReadOnly);
    viewFirma->addColumn(QStringLiteral("Telf1"), QStringLiteral("Telf1"), screen::Grid::ReadOnly);
    viewFirma->addColumn(QStringLiteral("Faks"), QStringLiteral("Faks"), screen::Grid::ReadOnly);
    viewFirma->addColumn(QStringLiteral("Ilgili_Adsoyad"), QStringLiteral("İlgili Kişi"), screen::Grid::ReadOnly);
    viewFirma->addColumn(QStringLiteral("Ilgili_Telf"), QStringLiteral("Ilg_Telf"), screen::Grid::ReadOnly);
    viewFirma->addColumn(QStringLiteral("Ilgili_Email"), QStringLiteral("Ilgili_Email"), screen::Grid::ReadOnly);

    // Equal stretch factors split the width evenly between the two field columns.
    auto* fields = new QHBoxLayout;
    fields->addLayout(left, 1);
    fields->addLayout(rightColumn, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(navFirma);
    layout->addLayout(fields);
    // Stretch 1 gives the grid all the height left over when the window grows; the navigator and
    // fields keep their size.
    layout->addWidget(viewFirma, 1);
    resize(860, 600);

    // Defers reading the firma table until the screen is first shown, so making the screen hidden
    // costs no query.
    openOnShow({tbFirma});
    // Only the first five edits of the left column are chained, in the order of their rows;
    // comboSehir and the fields after it are not part of it.
    enterChain({edFirmaAd, edAdres, edFatAdres, edTelf1, edTelf2});

    // A new company starts at its name; the key comes from the database.
    tbFirma->afterInsert.append([this](db::DataSet&) {
        // The check keeps an insert made while the screen is hidden from moving focus to a widget
        // nobody can see.
        if (isVisible())
            edFirmaAd->setFocus();
    });
}

// Each edit is parented to the screen, is named so it can be found by object name, and is bound to
// one column of tbFirma. Because of that binding, field() can be called only after tbFirma has
// been assigned.
QLineEdit* TfrmFirma::field(const QString& name, const QString& column)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    bind(e, tbFirma, column);
    return e;
}
