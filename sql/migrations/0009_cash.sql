-- Cash book: cash boxes (kasa), expense groups (kasagruplari) and cash
-- movements (kasahareketleri).

CREATE TABLE kasa (
    ID       INT         NOT NULL AUTO_INCREMENT,
    kasaadi  VARCHAR(65) NOT NULL,
    PRIMARY KEY (ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

CREATE TABLE kasagruplari (
    ID       BIGINT      NOT NULL AUTO_INCREMENT,
    grupAdi  VARCHAR(95) NOT NULL,
    PRIMARY KEY (ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

-- Cash movements. A movement is an income when edGelir > 0 and an expense
-- when edGider > 0, both entered as positive amounts. Ascending ID is the
-- order of entry. masrafgrubu is a kasagruplari ID (optional), kasaKodu a
-- kasa ID (1 for every movement the program enters).
-- Tutar and masrafturu are read by the cash intake report as the amount and
-- the description of a cash-book row. No screen writes them: the triggers
-- below set Tutar to the movement's amount (its income when it has one,
-- otherwise its expense, the same precedence the cash movement query uses)
-- and masrafturu to the name of its expense group, or to its own
-- description when it has no group.
CREATE TABLE kasahareketleri (
    ID           BIGINT       NOT NULL AUTO_INCREMENT,
    masrafgrubu  BIGINT       NULL,
    islemtarihi  DATETIME     NOT NULL,
    ozelkodu     VARCHAR(45)  NULL,
    aciklama     VARCHAR(100) NULL,
    edGelir      DOUBLE       NOT NULL,
    edGider      DOUBLE       NOT NULL,
    kasaKodu     INT          NOT NULL,
    Tutar        DOUBLE       NULL,
    masrafturu   VARCHAR(100) NULL,
    PRIMARY KEY (ID),
    KEY idx_kasahareketleri_islemtarihi (islemtarihi),
    KEY idx_kasahareketleri_masrafgrubu (masrafgrubu),
    KEY idx_kasahareketleri_kasaKodu (kasaKodu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

DELIMITER $$

CREATE TRIGGER kasahareketleri_before_insert BEFORE INSERT ON kasahareketleri FOR EACH ROW
BEGIN
    SET NEW.Tutar = IF(NEW.edGelir > 0, NEW.edGelir, NEW.edGider);
    SET NEW.masrafturu = COALESCE(
        (SELECT grupAdi FROM kasagruplari WHERE ID = NEW.masrafgrubu),
        NEW.aciklama);
END$$

CREATE TRIGGER kasahareketleri_before_update BEFORE UPDATE ON kasahareketleri FOR EACH ROW
BEGIN
    SET NEW.Tutar = IF(NEW.edGelir > 0, NEW.edGelir, NEW.edGider);
    SET NEW.masrafturu = COALESCE(
        (SELECT grupAdi FROM kasagruplari WHERE ID = NEW.masrafgrubu),
        NEW.aciklama);
END$$

DELIMITER ;
