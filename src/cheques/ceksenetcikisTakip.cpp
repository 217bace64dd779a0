/*
 * Sets up the outgoing tracking list on the shared cheque-list base: its list kind, caption,
 * report template, report data name and twelve grid columns. It also hands a clicked cheque's ID
 * to the outgoing entry screen. The list is always in pick mode, so a valid row click tries to
 * close the list and, once it is closed, calls handOver.
 */
#include "cheques/ceksenetcikisTakip.h"
#include "cheques/cekcenetcikis.h"

#include "screen/grid.h"
#include "screen/registry.h"

namespace cheques {

namespace {
using G = screen::Grid;
}

// Only Odeme_Durumu (a check box), vadeTarihi and Odenen_Tutar are editable, which are the three
// fields the outgoing list writes back; Kalan_Tutar and AdSoyad are computed columns of the data
// set.
TfrmcikilaneksenetTakip::TfrmcikilaneksenetTakip(screen::Registry& registry, QWidget* parent)
    : ChequeList(registry, parent,
                 {ListKind::Outgoing,
                  QStringLiteral("Çıkılan Çeklerin Takibi"),
                  QString::fromLatin1(kSablon),
                  QString::fromLatin1(kVeri),
                  {{"Odeme_Durumu", QStringLiteral("ÖdemeDurumu"), G::CheckBox},
                   {"cekTipi", QStringLiteral("cekTipi"), G::ReadOnly},
                   {"ceksenetNo", QStringLiteral("Çek No"), G::ReadOnly},
                   {"AdSoyad", QStringLiteral("AdSoyad"), G::ReadOnly},
                   {"Unvan", QStringLiteral("Unvan"), G::ReadOnly},
                   {"vadeTarihi", QStringLiteral("vadeTarihi"), G::Editable},
                   {"Tutar", QStringLiteral("Tutar"), G::ReadOnly},
                   {"Odenen_Tutar", QStringLiteral("Ödenen Tutar"), G::Editable},
                   {"Kalan_Tutar", QStringLiteral("Kalan Tutar"), G::ReadOnly},
                   {"cariNo", QStringLiteral("cariNo"), G::ReadOnly},
                   {"kimden", QStringLiteral("kimden"), G::ReadOnly},
                   {"ID", QStringLiteral("ID"), G::ReadOnly}}})
{
    setObjectName(QStringLiteral("frmcikilaneksenetTakip"));
}

void TfrmcikilaneksenetTakip::handOver(const QVariant& id)
{
    // If no outgoing entry screen is current, the ID is dropped.
    if (auto* entry = registry().current<TfrmceksenetCikis>())
        entry->cekGoster(id);
}

} // namespace cheques
