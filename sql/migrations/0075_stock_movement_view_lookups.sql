-- The movement list's names of product, group and brand come from one nested outer join on the
-- product: the group and the brand are looked up from the product inside it. Same rows and
-- columns as before (one row per stok_hareket row; the first product, group and brand with the
-- code). Written this way, a statement over the view that needs none of the names (the footer's
-- sum of the amounts, a count) leaves the product and its names out altogether, instead of
-- looking up the product of every line.
CREATE OR REPLACE SQL SECURITY INVOKER VIEW stokhareket AS
SELECT h.urunkod,
       h.islemtarihi,
       h.Hareket_Id,
       h.Miktar,
       h.Toplam_Tutar,
       h.AboneNo AS Aboneno,
       u.Urun_Kod,
       u.Urun_Ad,
       g.Grup_Ad AS Urun_cinsi,
       m.Marka_Ad,
       c.cariad,
       c.carisoyad,
       h.ID
  FROM stok_hareket h
  LEFT JOIN (urun_tanimla u
             LEFT JOIN urun_grup g
               ON g.ID = (SELECT MIN(g2.ID) FROM urun_grup g2 WHERE g2.Grup_Kod = u.Urun_Cinsi)
             LEFT JOIN marka m
               ON m.Marka_Id = (SELECT MIN(m2.Marka_Id) FROM marka m2 WHERE m2.Marka_Kod = u.Marka))
    ON u.ID = (SELECT MIN(u2.ID) FROM urun_tanimla u2 WHERE u2.Urun_Kod = h.urunkod)
  LEFT JOIN cari c ON c.Aboneno = h.AboneNo;
