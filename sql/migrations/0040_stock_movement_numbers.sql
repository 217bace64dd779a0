-- Stock movement numbers, handed out by the database. Every stock entry screen takes the number
-- of its movement from here when it opens, so two desks opening the screen at the same moment
-- never get the same number (their lines would otherwise merge into one movement).
--
-- The one row holds the last number handed out. Taking a number is one statement that raises it,
-- under the row's lock, to one more than the largest of: the last number handed out, the largest
-- line ID and the largest movement number stored in stok_hareket. So on an existing database the
-- numbers go on above what the table already holds, and lines stored by other means (an import,
-- another program) never get a number of theirs handed out again:
--
--   UPDATE stock_movement_number
--      SET last_number = LAST_INSERT_ID(GREATEST(last_number,
--              (SELECT COALESCE(MAX(ID), 0) FROM stok_hareket),
--              (SELECT COALESCE(MAX(Hareket_Id), 0) FROM stok_hareket)) + 1)
--    WHERE id = 1;
--
-- The number taken comes back as the statement's insert id. A number taken by a screen that then
-- stores no line is simply not used: gaps are harmless.
CREATE TABLE stock_movement_number (
    id           TINYINT NOT NULL,
    last_number  BIGINT  NOT NULL,
    PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

INSERT INTO stock_movement_number (id, last_number)
SELECT 1, GREATEST(COALESCE(MAX(ID), 0), COALESCE(MAX(Hareket_Id), 0)) FROM stok_hareket;

-- The movement list reads stokhareket page by page, newest first; the line's key (ID) makes that
-- order complete, so a page never repeats or skips a line. Same columns as before, plus ID.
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
  LEFT JOIN urun_tanimla u
    ON u.ID = (SELECT MIN(u2.ID) FROM urun_tanimla u2 WHERE u2.Urun_Kod = h.urunkod)
  LEFT JOIN urun_grup g
    ON g.ID = (SELECT MIN(g2.ID) FROM urun_grup g2 WHERE g2.Grup_Kod = u.Urun_Cinsi)
  LEFT JOIN marka m
    ON m.Marka_Id = (SELECT MIN(m2.Marka_Id) FROM marka m2 WHERE m2.Marka_Kod = u.Marka)
  LEFT JOIN cari c ON c.Aboneno = h.AboneNo;
