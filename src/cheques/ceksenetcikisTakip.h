#pragma once
// Outgoing tracking list ("Çıkılan Çeklerin Takibi"): the cheques given out. It is the outgoing
// entry's search window: a click brings the cheque onto the outgoing entry and closes the list.
#include "cheques/chequelist.h"

namespace cheques {

class TfrmcikilaneksenetTakip : public ChequeList {
    Q_OBJECT
public:
    static constexpr const char* kSablon = "D:/Yedekler/Melvar_Rapor/cikilanCekler.fr3";
    static constexpr const char* kVeri = "frxDBcekcikisTakip";

    explicit TfrmcikilaneksenetTakip(screen::Registry& registry, QWidget* parent = nullptr);

protected:
    bool isPickMode() const override { return true; }
    void handOver(const QVariant& id) override;
};

} // namespace cheques
