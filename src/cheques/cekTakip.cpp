/*
 * Sets up the shared ChequeList as the combined cheque tracking list. It passes the list kind, the
 * window title, the report template and the report data name, and one grid column per entry. Each
 * entry gives a field, a header and a cell mode.
 */
#include "cheques/cekTakip.h"

#include "screen/grid.h"

namespace cheques {

namespace {
using G = screen::Grid;
}

// Only the payment-state check box, vadeTarihi and Odenen_Tutar can be edited; every other column
// is read-only. The header turns pick mode off and makes handOver do nothing, so a row is never
// handed over.
TfrmcekTakip::TfrmcekTakip(screen::Registry& registry, QWidget* parent)
    : ChequeList(registry, parent,
                 {ListKind::Combined,
                  QStringLiteral("Çek Takibi"),
                  QString::fromLatin1(kSablon),
                  QString::fromLatin1(kVeri),
                  {{"Odeme_Durumu", QStringLiteral("ÖdemeDurumu"), G::CheckBox},
                   {"cekTipi", QStringLiteral("cekTipi"), G::ReadOnly},
                   {"ceksenetNo", QStringLiteral("Çek Numarası"), G::ReadOnly},
                   {"StokDurum", QStringLiteral("Stok Durumu"), G::ReadOnly},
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
    setObjectName(QStringLiteral("frmcekTakip"));
}

} // namespace cheques
