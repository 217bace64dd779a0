#pragma once
// Combined tracking list ("Çek Takibi"): received customer cheques in hand and passed on, and
// the business's own cheques given out. A change is stored into the table the row comes from.
#include "cheques/chequelist.h"

namespace cheques {

class TfrmcekTakip : public ChequeList {
    Q_OBJECT
public:
    static constexpr const char* kSablon = "D:/Yedekler/Melvar_Rapor/cekRaporu.fr3";
    static constexpr const char* kVeri = "frxDBcekTakip";

    explicit TfrmcekTakip(screen::Registry& registry, QWidget* parent = nullptr);

protected:
    bool isPickMode() const override { return false; }
    void handOver(const QVariant&) override {}
};

} // namespace cheques
