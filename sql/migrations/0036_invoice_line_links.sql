-- Invoice lines belong to their invoice by the header's key.
--
-- Until now a line found its header by the typed invoice number alone, which
-- is not unique: two suppliers' invoices numbered 1001 shared, and summed,
-- each other's lines. Each line now carries FaturaID, the ID of its header,
-- filled when the line is stored; Faturano stays as the number typed on the
-- header. Faturano of the lines is widened to 64 bits like the header's, so
-- every number a header takes fits its lines.
--
-- Existing lines are given to the header with their number; where several
-- headers share the number, to the first of them (lowest ID). A line whose
-- number matches no header keeps FaturaID empty and belongs to no invoice.

ALTER TABLE fatura_detay
    MODIFY Faturano BIGINT NOT NULL,
    ADD COLUMN FaturaID BIGINT NULL AFTER ID,
    ADD KEY idx_fatura_detay_FaturaID (FaturaID);

UPDATE fatura_detay d
   SET d.FaturaID = (SELECT MIN(m.ID) FROM fatura_master m WHERE m.Faturano = d.Faturano);

ALTER TABLE faturacikis_detay
    MODIFY Faturano BIGINT NOT NULL,
    ADD COLUMN FaturaID BIGINT NULL AFTER ID,
    ADD KEY idx_faturacikis_detay_FaturaID (FaturaID);

UPDATE faturacikis_detay d
   SET d.FaturaID = (SELECT MIN(m.ID) FROM faturacikis_master m WHERE m.Faturano = d.Faturano);

-- Received invoice lines with their header and product name, one row per
-- line, joined to the header by its key.
CREATE OR REPLACE SQL SECURITY INVOKER VIEW gelenfaturalar AS
SELECT m.Faturano,
       m.Aboneno,
       m.FaturaAdresi,
       m.Tarih,
       m.Toplam_Tutar,
       d.Urunkodu,
       d.Mal_Cins,
       d.Miktar,
       d.Fiyat,
       u.Urun_Ad
  FROM fatura_master m
  JOIN fatura_detay d ON d.FaturaID = m.ID
  JOIN urun_tanimla u
    ON u.ID = (SELECT MIN(u2.ID) FROM urun_tanimla u2 WHERE u2.Urun_Kod = d.Urunkodu);
