-- Credit cards of the business (kredikartlari) and their movements
-- (kredikarthareket). Both are filled outside the program.

-- KartNo is the key by which movements refer to a card, so it is unique.
CREATE TABLE kredikartlari (
    ID             BIGINT       NOT NULL AUTO_INCREMENT,
    KartNo         VARCHAR(16)  NOT NULL,
    BankaAdi       VARCHAR(100) NOT NULL,
    Adi            VARCHAR(45)  NOT NULL,
    Soyadi         VARCHAR(45)  NOT NULL,
    SKTarihi       DATETIME     NOT NULL,
    GuvNo          INT          NULL,
    EkstreHaftasi  VARCHAR(15)  NOT NULL,
    KartTipi       VARCHAR(45)  NULL,
    KartLimiti     DOUBLE       NOT NULL,
    Aciklama       VARCHAR(145) NOT NULL,
    PRIMARY KEY (ID),
    UNIQUE KEY uq_kredikartlari_KartNo (KartNo),
    KEY idx_kredikartlari_BankaAdi (BankaAdi),
    KEY idx_kredikartlari_Adi (Adi),
    KEY idx_kredikartlari_Soyadi (Soyadi)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

-- islemTuru: 0 = Borç (spending with the card), 1 = Alacak (a payment to
-- the card). islemTutar is in whole currency units.
CREATE TABLE kredikarthareket (
    ID          BIGINT      NOT NULL AUTO_INCREMENT,
    Tarih       DATETIME    NOT NULL,
    islemTuru   INT         NOT NULL,
    islemTutar  BIGINT      NOT NULL,
    Aciklama    VARCHAR(45) NULL,
    KartNo      VARCHAR(16) NOT NULL,
    PRIMARY KEY (ID),
    KEY idx_kredikarthareket_KartNo (KartNo, Tarih),
    KEY idx_kredikarthareket_Tarih (Tarih),
    KEY idx_kredikarthareket_islemTuru (islemTuru)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;
