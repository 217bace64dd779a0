-- Stock: stock movements (stok_hareket), the rule that refuses taking out
-- more than is left, the views stokhareket and stoksorgulama, and the
-- product list stok.

-- Stock movements, one row per product line. Lines entered together share
-- Hareket_Id. islemturu: 0 = Giriş (in), 1 = İade (return), 2 = Çıkış (out).
-- Stok_kodu is "ST-" + urunkod + stokyeri: stock is kept per product and
-- place. AboneNo is the dealer's customer row (cari.Aboneno).
-- The index on (Stok_kodu, islemturu, Miktar) answers what is left of a
-- stock code from the index alone.
CREATE TABLE stok_hareket (
    ID            BIGINT       NOT NULL AUTO_INCREMENT,
    urunkod       VARCHAR(45)  NOT NULL,
    stokyeri      VARCHAR(45)  NOT NULL,
    islemtarihi   DATETIME     NOT NULL,
    islemsaati    DATETIME     NOT NULL,
    Miktar        BIGINT       NOT NULL,
    Urun_Fiyat    DOUBLE       NOT NULL,
    Islem_Tutar   DOUBLE       NULL,
    KDV_Tutar     DOUBLE       NULL,
    Toplam_Tutar  DOUBLE       NOT NULL,
    islemturu     INT          NOT NULL,
    Aciklama      VARCHAR(145) NULL,
    AboneNo       BIGINT       NOT NULL,
    Stok_kodu     VARCHAR(45)  NOT NULL,
    Hareket_Id    BIGINT       NOT NULL,
    PRIMARY KEY (ID),
    KEY idx_stok_hareket_Stok_kodu (Stok_kodu, islemturu, Miktar),
    KEY idx_stok_hareket_Hareket_Id (Hareket_Id),
    KEY idx_stok_hareket_islemtarihi (islemtarihi),
    KEY idx_stok_hareket_AboneNo (AboneNo),
    KEY idx_stok_hareket_urunkod (urunkod)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

-- The product list offered as a subscriber's default product on the
-- subscriber entry screen: KOD is what abone.URUN stores, AD the name shown.
-- Filled outside the program.
CREATE TABLE stok (
    KOD  VARCHAR(45)  NOT NULL,
    AD   VARCHAR(100) NULL,
    PRIMARY KEY (KOD)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

-- What is left of a stock code is its incoming (Giriş) plus returned (İade)
-- quantities minus its outgoing (Çıkış) quantities. The database refuses
-- a new or edited line that lowers what is left of a stock code below zero:
-- an outgoing line beyond what is left, or a line edited to take out more,
-- moved to another stock code, or turned from incoming to outgoing.
-- A change that does not lower what is left is always allowed, so incoming
-- lines can still be entered for a code that is already short.
-- Deleting lines is not checked: the rule is checked line by line, and a
-- statement that removes a whole movement (its incoming and outgoing lines
-- together) would otherwise be refused half-way although it leaves nothing
-- short. Whoever deletes an incoming line whose units have gone out leaves
-- the code short, and the stock query, which lists only codes with 0 or more
-- left, no longer shows it until stock comes in again.
--
-- Two desks taking out the same stock code at the same time must not both
-- see the same quantity left. Each change that lowers a code first takes an
-- exclusive lock on that code's row in stock_code_lock (created on first
-- use), so the second desk waits until the first has committed and then
-- counts the first desk's line too. The sum itself is a locking read, so it
-- sees the latest committed lines even inside a longer transaction.
CREATE TABLE stock_code_lock (
    stock_code  VARCHAR(45) NOT NULL,
    PRIMARY KEY (stock_code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

DELIMITER $$

-- Refuses lowering what is left of stock code `code` by `units` when that
-- would take it below zero. Takes the stock code's lock first.
CREATE PROCEDURE check_stock_decrease(
    code VARCHAR(45) CHARACTER SET utf8mb4 COLLATE utf8mb4_turkish_ci,
    units BIGINT)
MODIFIES SQL DATA
BEGIN
    DECLARE units_left BIGINT;
    DECLARE refusal VARCHAR(255) CHARACTER SET utf8mb4;

    INSERT INTO stock_code_lock (stock_code) VALUES (code)
        ON DUPLICATE KEY UPDATE stock_code = VALUES(stock_code);

    SELECT COALESCE(SUM(CASE islemturu WHEN 0 THEN Miktar
                                       WHEN 1 THEN Miktar
                                       WHEN 2 THEN -Miktar
                                       ELSE 0 END), 0)
      INTO units_left
      FROM stok_hareket
     WHERE Stok_kodu = code
      LOCK IN SHARE MODE;

    IF units_left - units < 0 THEN
        SET refusal = CONCAT('Stokta yeterli miktar yok: ', code,
                             ' için kalan ', units_left, ', istenen ', units);
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = refusal;
    END IF;
END$$

CREATE TRIGGER stok_hareket_before_insert BEFORE INSERT ON stok_hareket FOR EACH ROW
BEGIN
    IF NEW.islemturu = 2 AND NEW.Miktar > 0 THEN
        CALL check_stock_decrease(NEW.Stok_kodu, NEW.Miktar);
    ELSEIF NEW.islemturu IN (0, 1) AND NEW.Miktar < 0 THEN
        CALL check_stock_decrease(NEW.Stok_kodu, -NEW.Miktar);
    END IF;
END$$

-- The old line is still in the table while this runs, so the sum includes
-- it: a change within one stock code is checked by its net effect, a move to
-- another code by what it takes from the old code and from the new one.
-- Two codes are locked in ascending order.
CREATE TRIGGER stok_hareket_before_update BEFORE UPDATE ON stok_hareket FOR EACH ROW
BEGIN
    DECLARE old_effect BIGINT;
    DECLARE new_effect BIGINT;

    SET old_effect = CASE OLD.islemturu WHEN 0 THEN OLD.Miktar
                                        WHEN 1 THEN OLD.Miktar
                                        WHEN 2 THEN -OLD.Miktar
                                        ELSE 0 END;
    SET new_effect = CASE NEW.islemturu WHEN 0 THEN NEW.Miktar
                                        WHEN 1 THEN NEW.Miktar
                                        WHEN 2 THEN -NEW.Miktar
                                        ELSE 0 END;

    IF NEW.Stok_kodu = OLD.Stok_kodu THEN
        IF new_effect < old_effect THEN
            CALL check_stock_decrease(NEW.Stok_kodu, old_effect - new_effect);
        END IF;
    ELSEIF OLD.Stok_kodu < NEW.Stok_kodu THEN
        IF old_effect > 0 THEN
            CALL check_stock_decrease(OLD.Stok_kodu, old_effect);
        END IF;
        IF new_effect < 0 THEN
            CALL check_stock_decrease(NEW.Stok_kodu, -new_effect);
        END IF;
    ELSE
        IF new_effect < 0 THEN
            CALL check_stock_decrease(NEW.Stok_kodu, -new_effect);
        END IF;
        IF old_effect > 0 THEN
            CALL check_stock_decrease(OLD.Stok_kodu, old_effect);
        END IF;
    END IF;
END$$

DELIMITER ;

-- Stock movement lines with the names of their product, group, brand and
-- customer: exactly one row per stok_hareket row. The names are looked up
-- with outer joins, so a line whose product or customer no longer exists is
-- still listed (with empty names). Product, group and brand codes are not
-- unique, so each line takes the first row (lowest key) with its code.
-- Urun_cinsi is the group's name, the value the kind filter offers.
CREATE SQL SECURITY INVOKER VIEW stokhareket AS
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
       c.carisoyad
  FROM stok_hareket h
  LEFT JOIN urun_tanimla u
    ON u.ID = (SELECT MIN(u2.ID) FROM urun_tanimla u2 WHERE u2.Urun_Kod = h.urunkod)
  LEFT JOIN urun_grup g
    ON g.ID = (SELECT MIN(g2.ID) FROM urun_grup g2 WHERE g2.Grup_Kod = u.Urun_Cinsi)
  LEFT JOIN marka m
    ON m.Marka_Id = (SELECT MIN(m2.Marka_Id) FROM marka m2 WHERE m2.Marka_Kod = u.Marka)
  LEFT JOIN cari c ON c.Aboneno = h.AboneNo;

-- One row per stock code with its product's data and what is left.
-- Kalan_Adet = incoming (Giriş) + returned (İade) - outgoing (Çıkış).
-- bosstokadedi ("BoşAdet", empty units) is the number of returned (İade)
-- units of the stock code: the units that came back from dealers. They are
-- part of Kalan_Adet too, and the column shows how many of them there are.
-- Every column is always filled: product data of a code whose product no
-- longer exists reads as empty texts and zero prices.
CREATE SQL SECURITY INVOKER VIEW stoksorgulama AS
SELECT s.Stok_kodu AS StokKodu,
       COALESCE(u.Urun_Kod, s.urunkod) AS Urun_Kod,
       COALESCE(u.Urun_Ad, '') AS Urun_Ad,
       COALESCE(g.Grup_Ad, '') AS Grup_Ad,
       COALESCE(m.Marka_Ad, '') AS Marka_Ad,
       COALESCE(u.Birim, '') AS Birim,
       COALESCE(u.Urun_Satis, 0) AS Urun_Satis,
       COALESCE(u.Urun_Alis, 0) AS Urun_alis,
       COALESCE(u.KDV_Oran, 0) AS KDV_Oran,
       s.stokyeri AS Stok_Yeri,
       s.Kalan_Adet,
       s.bosstokadedi
  FROM (SELECT Stok_kodu,
               MIN(urunkod) AS urunkod,
               MIN(stokyeri) AS stokyeri,
               CAST(COALESCE(SUM(CASE islemturu WHEN 0 THEN Miktar
                                                WHEN 1 THEN Miktar
                                                WHEN 2 THEN -Miktar
                                                ELSE 0 END), 0) AS SIGNED) AS Kalan_Adet,
               CAST(COALESCE(SUM(CASE WHEN islemturu = 1 THEN Miktar ELSE 0 END), 0)
                    AS SIGNED) AS bosstokadedi
          FROM stok_hareket
         GROUP BY Stok_kodu) s
  LEFT JOIN urun_tanimla u
    ON u.ID = (SELECT MIN(u2.ID) FROM urun_tanimla u2 WHERE u2.Urun_Kod = s.urunkod)
  LEFT JOIN urun_grup g
    ON g.ID = (SELECT MIN(g2.ID) FROM urun_grup g2 WHERE g2.Grup_Kod = u.Urun_Cinsi)
  LEFT JOIN marka m
    ON m.Marka_Id = (SELECT MIN(m2.Marka_Id) FROM marka m2 WHERE m2.Marka_Kod = u.Marka);
