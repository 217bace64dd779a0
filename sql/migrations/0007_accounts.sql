-- Customer accounts and invoices: account movements (carihareket) with the
-- triggers that keep each customer's Borc and Alacak equal to the sums of
-- the customer's movements, received invoices (fatura_master, fatura_detay)
-- with the view gelenfaturalar, and issued invoices (faturacikis_master,
-- faturacikis_detay).

-- Account movements. cariNo is the customer's account number (cari.cariNo).
-- islemturu is the direction: 0 = Borç (debit), 1 = Alacak (credit).
-- Amounts are always positive, the direction is carried by islemturu.
-- islemKodu is required but no screen supplies it, so it defaults to an
-- empty text.
-- The index on (cariNo, islemturu, Tutar) answers a customer's debit and
-- credit sums from the index alone, which the balance triggers rely on.
CREATE TABLE carihareket (
    ID           BIGINT       NOT NULL AUTO_INCREMENT,
    cariNo       BIGINT       NOT NULL,
    islemtur     VARCHAR(45)  NOT NULL,
    islemtarihi  DATETIME     NOT NULL,
    Makbuzno     VARCHAR(45)  NULL,
    aciklama     VARCHAR(100) NOT NULL,
    islemturu    SMALLINT     NOT NULL,
    Tutar        DOUBLE       NOT NULL,
    islemKodu    VARCHAR(12)  NOT NULL DEFAULT '',
    PRIMARY KEY (ID),
    KEY idx_carihareket_cariNo (cariNo, islemturu, Tutar),
    KEY idx_carihareket_islemtarihi (islemtarihi)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

-- Customer balances.
--
-- cari.Borc is the sum of the customer's movements with islemturu 0 and
-- cari.Alacak the sum of those with islemturu 1 (a movement with any other
-- direction code counts in neither). Both are recomputed from the sums,
-- never adjusted by the amount of one movement, so they cannot drift:
--   * after a movement is inserted, updated (also when it moves to another
--     account number, where both customers are recomputed) or deleted,
--   * whenever a customer row is inserted or updated, so that a customer who
--     gets a new account number shows the totals of that number, and a stale
--     total written back by a client is replaced by the true one.
-- Account numbers are not unique: every customer row carrying the number
-- gets the totals of that number.
--
-- The sums are locking reads, so they always count the latest committed
-- movements, also inside a transaction that started reading earlier.
-- Two desks saving movements of one customer at the same time: before a
-- movement is written, the customer rows of its account number are locked,
-- so the second desk waits until the first has committed and then sums a
-- movement list that includes the first one. Without that lock each desk
-- could hold its own new movement while waiting for the customer row the
-- other one is updating, and one of them would fail with a deadlock.

DELIMITER $$

CREATE FUNCTION account_movement_total(account_no BIGINT, direction INT)
RETURNS DOUBLE
READS SQL DATA
BEGIN
    DECLARE total DOUBLE;
    SELECT COALESCE(SUM(Tutar), 0) INTO total
      FROM carihareket
     WHERE cariNo = account_no AND islemturu = direction
      LOCK IN SHARE MODE;
    RETURN total;
END$$

CREATE PROCEDURE lock_account_customers(account_no BIGINT)
MODIFIES SQL DATA
BEGIN
    DECLARE locked INT;
    SELECT COUNT(*) INTO locked FROM cari WHERE cariNo = account_no FOR UPDATE;
END$$

CREATE PROCEDURE refresh_account_totals(account_no BIGINT)
MODIFIES SQL DATA
BEGIN
    UPDATE cari
       SET Borc = account_movement_total(account_no, 0),
           Alacak = account_movement_total(account_no, 1)
     WHERE cariNo = account_no;
END$$

CREATE TRIGGER cari_before_insert BEFORE INSERT ON cari FOR EACH ROW
BEGIN
    SET NEW.Borc = account_movement_total(NEW.cariNo, 0);
    SET NEW.Alacak = account_movement_total(NEW.cariNo, 1);
END$$

CREATE TRIGGER cari_before_update BEFORE UPDATE ON cari FOR EACH ROW
BEGIN
    SET NEW.Borc = account_movement_total(NEW.cariNo, 0);
    SET NEW.Alacak = account_movement_total(NEW.cariNo, 1);
END$$

CREATE TRIGGER carihareket_before_insert BEFORE INSERT ON carihareket FOR EACH ROW
BEGIN
    CALL lock_account_customers(NEW.cariNo);
END$$

CREATE TRIGGER carihareket_after_insert AFTER INSERT ON carihareket FOR EACH ROW
BEGIN
    CALL refresh_account_totals(NEW.cariNo);
END$$

-- When a movement moves to another account number, both numbers are locked
-- in ascending order, so that two such moves cannot wait on each other.
CREATE TRIGGER carihareket_before_update BEFORE UPDATE ON carihareket FOR EACH ROW
BEGIN
    IF NEW.cariNo = OLD.cariNo THEN
        CALL lock_account_customers(NEW.cariNo);
    ELSE
        CALL lock_account_customers(LEAST(OLD.cariNo, NEW.cariNo));
        CALL lock_account_customers(GREATEST(OLD.cariNo, NEW.cariNo));
    END IF;
END$$

CREATE TRIGGER carihareket_after_update AFTER UPDATE ON carihareket FOR EACH ROW
BEGIN
    IF NEW.cariNo <> OLD.cariNo THEN
        CALL refresh_account_totals(OLD.cariNo);
    END IF;
    CALL refresh_account_totals(NEW.cariNo);
END$$

CREATE TRIGGER carihareket_before_delete BEFORE DELETE ON carihareket FOR EACH ROW
BEGIN
    CALL lock_account_customers(OLD.cariNo);
END$$

CREATE TRIGGER carihareket_after_delete AFTER DELETE ON carihareket FOR EACH ROW
BEGIN
    CALL refresh_account_totals(OLD.cariNo);
END$$

DELIMITER ;

-- Received invoices. Faturano is the number printed on the supplier's
-- document and is not unique (two suppliers may use the same number).
-- Aboneno is the supplier's customer row (cari.Aboneno).
-- FaturaTipi: 1 = Alış (purchase), 0 = İade (return).
CREATE TABLE fatura_master (
    ID            BIGINT       NOT NULL AUTO_INCREMENT,
    Faturano      BIGINT       NOT NULL,
    Aboneno       BIGINT       NOT NULL,
    FaturaAdresi  VARCHAR(145) NOT NULL,
    Tarih         DATETIME     NOT NULL,
    VergiDairesi  VARCHAR(105) NOT NULL,
    VergiNo       BIGINT       NOT NULL,
    FaturaTipi    INT          NOT NULL,
    Ara_Tutar     DOUBLE       NULL,
    KDV           DOUBLE       NULL,
    Toplam_Tutar  DOUBLE       NULL,
    PRIMARY KEY (ID),
    KEY idx_fatura_master_Faturano (Faturano),
    KEY idx_fatura_master_Aboneno (Aboneno),
    KEY idx_fatura_master_Tarih (Tarih)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

-- Lines of received invoices, linked to their header by the invoice number.
-- ID is a row key of our own: the lines carry nothing else that tells two
-- identical lines of one invoice apart when one of them is edited or deleted.
CREATE TABLE fatura_detay (
    ID        BIGINT      NOT NULL AUTO_INCREMENT,
    Faturano  INT         NOT NULL,
    Urunkodu  VARCHAR(45) NOT NULL,
    Mal_Cins  VARCHAR(45) NOT NULL,
    Miktar    INT         NOT NULL,
    Fiyat     DOUBLE      NOT NULL,
    Tutar     DOUBLE      NOT NULL,
    PRIMARY KEY (ID),
    KEY idx_fatura_detay_Faturano (Faturano),
    KEY idx_fatura_detay_Urunkodu (Urunkodu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

-- Issued invoices and their lines: the same layout as the received ones.
-- Aboneno is the customer the invoice is issued to.
-- FaturaTipi: 1 = Çıkış (sale), 0 = İade (return).
CREATE TABLE faturacikis_master (
    ID            BIGINT       NOT NULL AUTO_INCREMENT,
    Faturano      BIGINT       NOT NULL,
    Aboneno       BIGINT       NOT NULL,
    FaturaAdresi  VARCHAR(145) NOT NULL,
    Tarih         DATETIME     NOT NULL,
    VergiDairesi  VARCHAR(105) NOT NULL,
    VergiNo       BIGINT       NOT NULL,
    FaturaTipi    INT          NOT NULL,
    Ara_Tutar     DOUBLE       NULL,
    KDV           DOUBLE       NULL,
    Toplam_Tutar  DOUBLE       NULL,
    PRIMARY KEY (ID),
    KEY idx_faturacikis_master_Faturano (Faturano),
    KEY idx_faturacikis_master_Aboneno (Aboneno),
    KEY idx_faturacikis_master_Tarih (Tarih)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

CREATE TABLE faturacikis_detay (
    ID        BIGINT      NOT NULL AUTO_INCREMENT,
    Faturano  INT         NOT NULL,
    Urunkodu  VARCHAR(45) NOT NULL,
    Mal_Cins  VARCHAR(45) NOT NULL,
    Miktar    INT         NOT NULL,
    Fiyat     DOUBLE      NOT NULL,
    Tutar     DOUBLE      NOT NULL,
    PRIMARY KEY (ID),
    KEY idx_faturacikis_detay_Faturano (Faturano),
    KEY idx_faturacikis_detay_Urunkodu (Urunkodu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

-- Received invoice lines with their header and product name, one row per
-- line: a three-line invoice gives three rows, each with the invoice's total.
-- Lines are joined to headers by invoice number and to products by product
-- code, inner joins both: a line whose product code no longer exists is not
-- listed. Product codes are not unique, so each line takes the first product
-- (lowest ID) with its code and is never repeated.
CREATE SQL SECURITY INVOKER VIEW gelenfaturalar AS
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
  JOIN fatura_detay d ON d.Faturano = m.Faturano
  JOIN urun_tanimla u
    ON u.ID = (SELECT MIN(u2.ID) FROM urun_tanimla u2 WHERE u2.Urun_Kod = d.Urunkodu);
