/*
 * Sets up the incoming tracking list on the shared cheque-list base with its list kind, caption,
 * report template, report data name and fourteen grid columns. It also passes a clicked cheque's
 * ID to the incoming entry screen. Whether a click hands anything over depends on the opening
 * mode, which isPickMode reads.
 */
#include "cheques/ceksenetgirisTakip.h"
#include "cheques/ceksenetGirisi.h"

#include "screen/grid.h"
#include "screen/registry.h"

namespace cheques {

namespace {
using G = screen::Grid;
}

// StokDurum is the computed text of StokDurumu, and kimden is shown as "Çek Sahibi". Only the
// tick, the due date and the paid amount can be edited.
TfrmceksenetgirisTakip::TfrmceksenetgirisTakip(screen::Registry& registry, QWidget* parent)
    : ChequeList(registry, parent,
                 {ListKind::Incoming,
                  QStringLiteral("Müşteri Çekleri Takibi"),
                  QString::fromLatin1(kSablon),
                  QString::fromLatin1(kVeri),
                  {{"Banka", QStringLiteral("Banka"), G::ReadOnly},
                   {"Odeme_Durumu", QStringLiteral("ÖdemeDurumu"), G::CheckBox},
                   {"ceksenetNo", QStringLiteral("Çek No"), G::ReadOnly},
                   {"StokDurum", QStringLiteral("StokDurum"), G::ReadOnly},
                   {"AdSoyad", QStringLiteral("AdSoyad"), G::ReadOnly},
                   {"Unvan", QStringLiteral("Unvan"), G::ReadOnly},
                   {"vadeTarihi", QStringLiteral("vadeTarihi"), G::Editable},
                   {"Tutar", QStringLiteral("Tutar"), G::ReadOnly},
                   {"Odenen_Tutar", QStringLiteral("Ödenen Tutar"), G::Editable},
                   {"Kalan_Tutar", QStringLiteral("Kalan Tutar"), G::ReadOnly},
                   {"cariNo", QStringLiteral("cariNo"), G::ReadOnly},
                   {"kimden", QStringLiteral("Çek Sahibi"), G::ReadOnly},
                   {"cekTipi", QStringLiteral("cekTipi"), G::ReadOnly},
                   {"ID", QStringLiteral("ID"), G::ReadOnly}}})
{
    setObjectName(QStringLiteral("frmceksenetgirisTakip"));
}

void TfrmceksenetgirisTakip::handOver(const QVariant& id)
{
    // If no incoming entry screen is current, the ID is dropped.
    if (auto* entry = registry().current<TfrmceksenetGirisi>())
        entry->cekGoster(id);
}

} // namespace cheques
