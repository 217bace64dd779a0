/*
 * Holds the two static tables that place commands on screen. mainMenu() lists the menus of the
 * menu bar as captions paired with command ids. navigationTree() lists the groups and leaves of
 * the navigation tree the same way. treeLeafCommand() maps a clicked leaf caption back to its id.
 * Both tables are built on first use and handed out by reference for the rest of the run. The ids
 * are strings that must equal the ids of the command table; nothing here checks that.
 */
#include "app/menus.h"

namespace shell {

// The further commands that have no control of their own in the menu's first layout are placed
// after a separator in the menu where a user looks for them; invoices, stock and cheques get
// menus of their own after "Kasa İşlemleri".
const QVector<Menu>& mainMenu()
{
    // Function-local static: built once, on the first call, and the returned reference stays valid
    // until the program ends. Items written with {} in place of an id carry an empty command id:
    // Mesaj Raporları, Yardım Dosyası and Hakkında. A few items carry a third field set to true.
    static const QVector<Menu> menu = {
        {QStringLiteral("Program"), {{QStringLiteral("Çıkış"), QStringLiteral("Cikis1Click")}}},
        {QStringLiteral("Tanımlar"),
         {
             {QStringLiteral("İl,İlçe ve Mahalle Tanımları"), QStringLiteral("IlIlceMahalle1Click")},
             {QStringLiteral("Firma Tanımları"), QStringLiteral("FirmaTanimlari1Click")},
             {QStringLiteral("Kullanıcı Tanımları"), QStringLiteral("KullaniciTanimlari1Click")},
             {QStringLiteral("Ürün Tanımları"), QStringLiteral("UrunTanimlari1Click")},
             {QStringLiteral("Kart Tanımları"), QStringLiteral("KartTanimlari1Click")},
             {QStringLiteral("Ürün Sorgulama"), QStringLiteral("UrunSorgulama1Click"), true},
         }},
        {QStringLiteral("Abone İşlemleri"),
         {
             {QStringLiteral("Cari Kart"), QStringLiteral("CariKart1Click")},
             {QStringLiteral("Cari Hareket"), QStringLiteral("CariHareket1Click")},
             {QStringLiteral("Abone Sorgulama"), QStringLiteral("AboneSorgulama1Click")},
             {QStringLiteral("Abone Listeleri"), QStringLiteral("AboneListeleri1Click"), true},
             {QStringLiteral("Abone Kaydı"), QStringLiteral("AboneKayd1Click")},
             {QStringLiteral("Abone Ekle"), QStringLiteral("spbutAboneEkleClick")},
             {QStringLiteral("Cari Hareket Sorgulama"), QStringLiteral("CariHareketSorgulama1Click")},
             {QStringLiteral("Cari Sorgulama"), QStringLiteral("CariSorgulama1Click")},
         }},
        {QStringLiteral("Sipariş"),
         {
             {QStringLiteral("Sipariş Alma"), QStringLiteral("SiparisAlma1Click")},
             {QStringLiteral("Sipariş Sorgulama"), QStringLiteral("SiparisSorgulama1Click")},
             {QStringLiteral("Sipariş Numarası İptal Etme"), QStringLiteral("SiparisIptal1Click")},
             {QStringLiteral("Sipariş Onay"), QStringLiteral("SipariOnay1Click"), true},
             {QStringLiteral("Rapor Alma"), QStringLiteral("RaporAlma1Click")},
         }},
        {QStringLiteral("Kasa İşlemleri"),
         {
             {QStringLiteral("Kasa Hareketleri"), QStringLiteral("KasaHareketleri1Click")},
             {QStringLiteral("Kasa İşlemleri Sorgulama"), QStringLiteral("KasaIslemleriSorgulama1Click")},
             {QStringLiteral("Kasa Tanımlama İşlemleri"), QStringLiteral("KasaTanimlama1Click")},
             {QStringLiteral("Kasa Raporu"), QStringLiteral("KasaRaporu1Click"), true},
             {QStringLiteral("Kart Sorgulama"), QStringLiteral("KartSorgulama1Click")},
         }},
        {QStringLiteral("Fatura İşlemleri"),
         {
             {QStringLiteral("Fatura Girişi"), QStringLiteral("FaturaGirisi1Click")},
             {QStringLiteral("Kesilen Faturalar"), QStringLiteral("Faturak1Click")},
             {QStringLiteral("Gelen Fatura Sorgulama"), QStringLiteral("GelenFaturaSorgulama1Click")},
         }},
        {QStringLiteral("Stok İşlemleri"),
         {
             {QStringLiteral("Stok Kayıtları"), QStringLiteral("StokKaytlar1Click")},
             {QStringLiteral("Stok Hareketleri"), QStringLiteral("StokHaraketleri1Click")},
             {QStringLiteral("Stok Listeleri"), QStringLiteral("StokListeleri1Click")},
         }},
        {QStringLiteral("Çek ve Senet İşlemleri"),
         {
             {QStringLiteral("Müşteri Çeki"), QStringLiteral("Mterieki1Click")},
             {QStringLiteral("Müşteri Çeki Takibi"), QStringLiteral("MteriekiTakibi1Click")},
             {QStringLiteral("Çek Takip"), QStringLiteral("ekTakip1Click")},
             {QStringLiteral("Çek Çıkışı"), QStringLiteral("ekk1Click")},
         }},
        {QStringLiteral("Yedek Alma İşlemleri"),
         {
             {QStringLiteral("Yedek Alma"), QStringLiteral("YedekAlma1Click")},
             {QStringLiteral("Yedeği Geri Yükleme"), QStringLiteral("YedegiGeriYukleme1Click")},
         }},
        {QStringLiteral("Mesaj ve Çağrı İşlemleri"),
         {
             {QStringLiteral("Mesaj Gönderme"), QStringLiteral("MesajGonderme1Click")},
             {QStringLiteral("Çağrı İzleme"), QStringLiteral("CagriIzleme1Click")},
             {QStringLiteral("Mesaj Raporları"), {}},
             {QStringLiteral("Mesaj Ayarları"), QStringLiteral("MesajAyarlari1Click")},
             {QStringLiteral("Çağrı Sorgulama"), QStringLiteral("arSorgulama1Click"), true},
             {QStringLiteral("Abone - Çağrı Numarası Eşleştirme"), QStringLiteral("CallerIDEslestirme1Click")},
         }},
        {QStringLiteral("Ayarlar"),
         {
             {QStringLiteral("Aygıt Ayarları"), QStringLiteral("AygitAyarlari1Click")},
             {QStringLiteral("Aygıt Durumu"), QStringLiteral("AygitDurumu1Click")},
             {QStringLiteral("Veri Tabanı Bağlantı Ayarları"), QStringLiteral("VeriTabaniBaglantiAyarlari1Click")},
             {QStringLiteral("Veri Tabanı Yedekleme"), QStringLiteral("VeriTabaniYedekleme1Click")},
             {QStringLiteral("Çalışma Ayarları"), QStringLiteral("CalismaAyarlari1Click")},
         }},
        {QStringLiteral("Yardım"),
         {
             {QStringLiteral("Yardım Dosyası"), {}},
             {QStringLiteral("Hakkında..."), {}},
         }},
    };
    // Each caller gets the same vector; nothing rebuilds it.
    return menu;
}

// Can name a command also reachable from the menu. For example, Firma Tanımlama and Firma
// Tanımları both give FirmaTanimlari1Click. It can also name ids that the menu lacks, such as
// CariKartTanimlama1Click and UrunTanimlamalari1Click.
const QVector<TreeGroup>& navigationTree()
{
    // Four groups with fourteen leaves. Each leaf caption occurs once across all groups, which
    // treeLeafCommand() depends on to return the right command.
    static const QVector<TreeGroup> tree = {
        {QStringLiteral("Sipariş İşlemleri"),
         {
             {QStringLiteral("Sipariş Alma"), QStringLiteral("SiparisAlma1Click")},
             {QStringLiteral("Sipariş Sorgulama"), QStringLiteral("SiparisSorgulama1Click")},
             {QStringLiteral("Sipariş Onay"), QStringLiteral("SipariOnay1Click")},
             {QStringLiteral("Rapor Alma"), QStringLiteral("RaporAlma1Click")},
         }},
        {QStringLiteral("Abone İşlemleri"),
         {
             {QStringLiteral("Cari Kart Tanımlama"), QStringLiteral("CariKartTanimlama1Click")},
             {QStringLiteral("Abone Kaydı"), QStringLiteral("AboneKayd1Click")},
             {QStringLiteral("Cari Sorgulama"), QStringLiteral("CariSorgulama1Click")},
         }},
        {QStringLiteral("Tanımlamalar"),
         {
             {QStringLiteral("Ürün Tanımlamaları"), QStringLiteral("UrunTanimlamalari1Click")},
             {QStringLiteral("İl İlçe Mahalle Tanımlamaları"), QStringLiteral("IlIlceMahalle1Click")},
             {QStringLiteral("Firma Tanımlama"), QStringLiteral("FirmaTanimlari1Click")},
         }},
        {QStringLiteral("Kasa İşlemleri"),
         {
             {QStringLiteral("Kasa Hareketleri"), QStringLiteral("KasaHareketleri1Click")},
             {QStringLiteral("Kasa İşlemleri Sorgulama"), QStringLiteral("KasaIslemleriSorgulama1Click")},
             {QStringLiteral("Kasa Tanımlama İşlemleri"), QStringLiteral("KasaTanimlama1Click")},
             {QStringLiteral("Kasa Raporu"), QStringLiteral("KasaRaporu1Click")},
         }},
    };
    // Returned by reference, like the menu, so treeLeafCommand() and the tree builder read the
    // same table.
    return tree;
}

// A linear search over the groups in table order with an exact, case-sensitive caption match; the
// first hit wins. For example, "Kasa Raporu" gives KasaRaporu1Click, while "Kasa raporu" gives
// nothing.
QString treeLeafCommand(const QString& text)
{
    // Only leaf captions are searched. A group caption such as "Kasa İşlemleri" matches no leaf
    // and yields the empty result.
    for (const TreeGroup& g : navigationTree())
        for (const TreeLeaf& l : g.leaves)
            if (l.caption == text)
                return l.command;
    // An empty QString means the text is not a leaf of the tree.
    return {};
}

} // namespace shell
