#pragma once
// Incoming tracking list ("Müşteri Çekleri Takibi"): the received cheques. Opening mode 0 (the
// incoming entry's search): a click brings the cheque onto the incoming entry and closes the
// list; mode 1 (the main window): a click does nothing beyond editing.
#include "cheques/chequelist.h"

namespace cheques {

class TfrmceksenetgirisTakip : public ChequeList {
    Q_OBJECT
public:
    enum Mode { Secim = 0, Gozatma = 1 };
    static constexpr const char* kSablon = "D:/Yedekler/Melvar_Rapor/vartem_CekSenetRapor.fr3";
    static constexpr const char* kVeri = "frxDBcekgirisTakip";

    explicit TfrmceksenetgirisTakip(screen::Registry& registry, QWidget* parent = nullptr);

protected:
    bool isPickMode() const override { return openingMode() == Secim; }
    void handOver(const QVariant& id) override;
};

} // namespace cheques
