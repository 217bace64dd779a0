/*
 * Maps each command id, the text that menu items and tree leaves carry, to what it does on the
 * main window, and lists the screens made hidden at start-up. Most entries come from opens<T>,
 * which builds a function asking the window's registry to open screen type T with a shown mode, a
 * reference mode and an opening mode. The exit and backup entries call the window directly.
 * findCommand looks an id up in the table, and createHiddenScreens registers the services and then
 * creates the listed screens in order.
 */
#include "app/commands.h"

#include "app/Unit1.h"
#include "app/VTAyar.h"
#include "app/ana.h"
#include "app/firma.h"
#include "app/kullanici.h"
#include "app/parametre.h"
#include "app/services.h"
#include "accounts/carihareket.h"
#include "accounts/carihareketdetay.h"
#include "accounts/carisorgulama.h"
#include "calls/aygitAyarlari.h"
#include "calls/aygitDurumu.h"
#include "calls/cagriIzleme.h"
#include "calls/cagriSorgulama.h"
#include "calls/callerID.h"
#include "cards/kartTanimlama.h"
#include "cards/kartsorgulama.h"
#include "cash/kasaRaporu.h"
#include "cash/kasaTanimlama.h"
#include "cash/kasahareketSorgulama.h"
#include "cash/kasahareketleri.h"
#include "cheques/cekTakip.h"
#include "cheques/cekcenetcikis.h"
#include "cheques/ceksenetGirisi.h"
#include "cheques/ceksenetcikisTakip.h"
#include "cheques/ceksenetgirisTakip.h"
#include "invoices/Faturagirisi.h"
#include "invoices/faturacikis.h"
#include "invoices/gelenfaturaSorgulama.h"
#include "orders/iskonto.h"
#include "orders/raporAlma.h"
#include "orders/siparisDetay.h"
#include "orders/siparisSorgulama.h"
#include "orders/siparisalma.h"
#include "orders/siparisiptal.h"
#include "orders/siparisonay.h"
#include "products/Urun.h"
#include "products/urunsorgulama.h"
#include "sms/mesajGonderme.h"
#include "sms/smsayari.h"
#include "stock/stokgiris.h"
#include "stock/stokhareketsorgula.h"
#include "stock/stoksorgulama.h"
#include "subscribers/abone.h"
#include "subscribers/abonesorgulama.h"
#include "subscribers/cari.h"
#include "subscribers/refSehir.h"

namespace shell {

using screen::Registry;
// Short names for the registry's modes, used throughout the table.
constexpr auto Modal = Registry::Modal;
constexpr auto Beside = Registry::Beside;
constexpr auto KeepCurrent = Registry::KeepCurrent;
constexpr auto Repoint = Registry::Repoint;

// Builds a command that opens screen type T through the window's registry; the modes are captured
// by value, and the screen is reached only when the command runs, not when the table is built.
template <class T>
CommandRun opens(Registry::Shown shown, Registry::Reference reference, int openingMode)
{
    return [=](Tfrmana& w) { w.registry().open<T>(shown, openingMode, reference); };
}

// One line per command. An empty function keeps the command's menu item and tree leaf visible
// and inert until its screen lands; the comment says what to put there.
const QVector<Command>& commands()
{
    // A function-local static, built on the first call and never changed afterwards, so the
    // pointers findCommand hands out stay valid for the rest of the program.
    static const QVector<Command> table = {
        // ---- Program, backup ----
        {QStringLiteral("Cikis1Click"), [](Tfrmana& w) { w.close(); }},
        {QStringLiteral("spSkinButton4Click"), [](Tfrmana& w) { w.close(); }},
        {QStringLiteral("YedekAlma1Click"), [](Tfrmana& w) { w.YedekAlma1Click(); }},
        {QStringLiteral("YedegiGeriYukleme1Click"), [](Tfrmana& w) { w.YedegiGeriYukleme1Click(); }},

        // ---- Definitions ----
        {QStringLiteral("IlIlceMahalle1Click"), opens<subscribers::TfrmRefsehir>(Modal)},
        {QStringLiteral("FirmaTanimlari1Click"), opens<TfrmFirma>(Modal)},
        {QStringLiteral("KullaniciTanimlari1Click"), opens<TfrmKullanici>(Modal, KeepCurrent)},
        {QStringLiteral("UrunTanimlari1Click"), opens<products::Tfrmurun>(Modal, KeepCurrent)},
        {QStringLiteral("UrunTanimlamalari1Click"), opens<products::Tfrmurun>(Modal)},
        {QStringLiteral("UrunSorgulama1Click"), opens<products::Tfrmurunsorgulama>(Beside)},

        // ---- Subscribers and accounts ----
        {QStringLiteral("CariKart1Click"), opens<subscribers::Tfrmcari>(Modal, KeepCurrent)},
        {QStringLiteral("CariKartTanimlama1Click"), opens<subscribers::Tfrmcari>(Modal)},
        {QStringLiteral("spbutAboneEkleClick"), opens<subscribers::Tfrmcari>(Beside)},
        {QStringLiteral("CariHareket1Click"), opens<accounts::Tfrmcarihareket>(Modal)},
        {QStringLiteral("AboneSorgulama1Click"), opens<subscribers::Tfrmabonesorgulama>(Modal, Repoint, 2)},
        {QStringLiteral("AboneListeleri1Click"), opens<subscribers::Tfrmabonesorgulama>(Modal, KeepCurrent, 0)},
        {QStringLiteral("AboneKayd1Click"), opens<subscribers::TfrmAbone>(Modal)},
        {QStringLiteral("CariHareketSorgulama1Click"), opens<accounts::Tfrmcarihareketdetay>(Modal)},
        {QStringLiteral("CariSorgulama1Click"), opens<accounts::Tfrmcarisorgulama>(Beside, Repoint, 0)},

        // ---- Orders ----
        {QStringLiteral("SiparisAlma1Click"), opens<orders::Tfrmsiparisal>(Beside)},
        {QStringLiteral("SiparisSorgulama1Click"), opens<orders::TfrmsiparisSorgulama>(Modal, Repoint, 0)},
        {QStringLiteral("SiparisIptal1Click"), opens<orders::Tfrmsiparisiptal>(Beside)},
        {QStringLiteral("SipariOnay1Click"), opens<orders::TfrmsiparisOnaylama>(Beside)},
        {QStringLiteral("RaporAlma1Click"), opens<orders::TfrmraporAlma>(Beside)},

        // ---- Cash boxes and cards ----
        {QStringLiteral("KasaHareketleri1Click"), opens<cash::Tfrmkasahareketleri>(Modal)},
        {QStringLiteral("KasaIslemleriSorgulama1Click"), opens<cash::TfrmkasagirisCikisIslemleri>(Modal)},
        {QStringLiteral("KasaTanimlama1Click"), opens<cash::TfrmkasaTanimlama>(Modal)},
        {QStringLiteral("KasaRaporu1Click"), opens<cash::Tfrmkasayagirenraporu>(Modal)},
        {QStringLiteral("KartSorgulama1Click"), opens<cards::TfrmkartSorgulama>(Modal)},
        {QStringLiteral("KartTanimlari1Click"), opens<cards::TfrmkartTanimlama>(Modal)},

        // ---- Invoices ----
        {QStringLiteral("FaturaGirisi1Click"), opens<invoices::Tfrmfaturagirisi>(Modal)},
        {QStringLiteral("Faturak1Click"), opens<invoices::TfrmkesilenFaturalar>(Modal)},
        {QStringLiteral("GelenFaturaSorgulama1Click"), opens<invoices::TfrmfaturaSorgulama>(Modal)},

        // ---- Stock ----
        {QStringLiteral("StokKaytlar1Click"), opens<stock::Tfrmstok>(Beside)},
        {QStringLiteral("StokHaraketleri1Click"), opens<stock::Tfrmstokhareket>(Beside)},
        {QStringLiteral("StokListeleri1Click"), opens<stock::Tfrmstoksorgulama>(Modal, Repoint, 1)},

        // ---- Cheques and notes ----
        {QStringLiteral("Mterieki1Click"), opens<cheques::TfrmceksenetGirisi>(Modal)},
        {QStringLiteral("MteriekiTakibi1Click"), opens<cheques::TfrmceksenetgirisTakip>(Modal, Repoint, 1)},
        {QStringLiteral("ekTakip1Click"), opens<cheques::TfrmcekTakip>(Modal)},
        {QStringLiteral("ekk1Click"), opens<cheques::TfrmceksenetCikis>(Modal)},

        // ---- Messages and calls ----
        {QStringLiteral("MesajGonderme1Click"), opens<TfrmmesajGonderme>(Modal)},
        {QStringLiteral("CagriIzleme1Click"), opens<TfrmcagriIzleme>(Modal)},
        {QStringLiteral("MesajAyarlari1Click"), opens<Tfrmssmayar>(Modal)},
        {QStringLiteral("arSorgulama1Click"), opens<TfrmcagriSorgulama>(Modal)},
        {QStringLiteral("CallerIDEslestirme1Click"), opens<TfrmCallerID>(Modal)},

        // ---- Settings ----
        {QStringLiteral("AygitAyarlari1Click"), opens<TfrmaygitAyarlari>(Modal)},
        {QStringLiteral("AygitDurumu1Click"), opens<TfrmaygitDurumu>(Beside)},
        {QStringLiteral("VeriTabaniBaglantiAyarlari1Click"), opens<TfrmVTAyar>(Modal, KeepCurrent)},
        {QStringLiteral("VeriTabaniYedekleme1Click"), opens<TForm1>(Modal, KeepCurrent)},
        {QStringLiteral("CalismaAyarlari1Click"), opens<Tfrmparametre>(Beside)},
    };
    // The reference points to the static table itself, not to a copy.
    return table;
}

// A linear search in table order: the first entry with the id wins, and an unknown id gives
// nullptr.
const Command* findCommand(const QString& id)
{
    for (const Command& c : commands())
        if (c.id == id)
            return &c;
    return nullptr;
}

// The screens that exist from start-up on, in their fixed order. Uncomment a line when its
// screen lands (the call-monitoring screen must be among them: it listens for calls from the
// start). A screen made here touches no data until it is shown.
void createHiddenScreens(Registry& r)
{
    // Services are provided before the first screen is created, so the registry already holds them
    // when any screen exists.
    provideServices(r);
    r.createHidden<subscribers::Tfrmabonesorgulama>();
    r.createHidden<TfrmVTAyar>();
    r.createHidden<TForm1>();
    r.createHidden<products::Tfrmurun>();
    r.createHidden<orders::Tfrmsiparisal>();
    r.createHidden<orders::TfrmsiparisSorgulama>();
    r.createHidden<orders::TfrmsiparisDetay>();
    r.createHidden<orders::TfrmIskonto>();
    r.createHidden<cheques::TfrmceksenetGirisi>();
    r.createHidden<cheques::TfrmceksenetgirisTakip>();
    r.createHidden<cheques::TfrmcekTakip>();
    r.createHidden<cheques::TfrmceksenetCikis>();
    r.createHidden<cheques::TfrmcikilaneksenetTakip>();
    r.createHidden<cash::Tfrmkasahareketleri>();
    r.createHidden<cash::TfrmkasagirisCikisIslemleri>();
    r.createHidden<cash::Tfrmkasayagirenraporu>();
    r.createHidden<cash::TfrmkasaTanimlama>();
    r.createHidden<Tfrmssmayar>();
    // frmfirmaTanimlama: the second company screen has no data behind it and is never shown.
    r.createHidden<TfrmcagriIzleme>();
    r.createHidden<Tfrmparametre>();
    // r.createHidden<Tfrmsiparisiptal>();
    r.createHidden<TfrmmesajGonderme>();
    r.createHidden<TfrmCallerID>();
    r.createHidden<subscribers::Tfrmcari>();
    r.createHidden<accounts::Tfrmcarihareket>();
    r.createHidden<accounts::Tfrmcarihareketdetay>();
    r.createHidden<TfrmcagriSorgulama>();
    r.createHidden<products::Tfrmurunsorgulama>();
}

} // namespace shell
