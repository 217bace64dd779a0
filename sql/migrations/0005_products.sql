-- Products: product groups (urun_grup), brands (marka) and products
-- (urun_tanimla), the carpet types that order lines are priced by.
--
-- Group, brand and product codes are derived from names when a row is saved
-- and are not unique: two groups whose names share their first three letters
-- get the same code, and both rows are kept. Other tables refer to a product
-- by its code, never by ID.

CREATE TABLE urun_grup (
    ID        BIGINT      NOT NULL AUTO_INCREMENT,
    Grup_Kod  VARCHAR(45) NOT NULL,
    Grup_Ad   VARCHAR(45) NOT NULL,
    PRIMARY KEY (ID),
    KEY idx_urun_grup_Grup_Kod (Grup_Kod),
    KEY idx_urun_grup_Grup_Ad (Grup_Ad)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

CREATE TABLE marka (
    Marka_Id   BIGINT       NOT NULL AUTO_INCREMENT,
    Marka_Ad   VARCHAR(120) NOT NULL,
    Marka_Kod  VARCHAR(30)  NOT NULL,
    PRIMARY KEY (Marka_Id),
    KEY idx_marka_Marka_Kod (Marka_Kod),
    KEY idx_marka_Marka_Ad (Marka_Ad)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

-- Urun_Cinsi is a group code (urun_grup.Grup_Kod), Marka a brand code
-- (marka.Marka_Kod). Urun_Satis, Urun_Alis, Fatura_Alis and Stok_Yeri are
-- read by the stock and invoice screens but never set by the product screen,
-- so they stay optional.
CREATE TABLE urun_tanimla (
    ID             BIGINT      NOT NULL AUTO_INCREMENT,
    Urun_Kod       VARCHAR(45) NOT NULL,
    Urun_Cinsi     VARCHAR(45) NOT NULL,
    Urun_Ad        VARCHAR(45) NOT NULL,
    Birim          VARCHAR(45) NOT NULL,
    Net_Fiyat      DOUBLE      NOT NULL,
    KDV_Oran       BIGINT      NOT NULL,
    Marka          VARCHAR(30) NOT NULL,
    birim_Fiyat    DOUBLE      NULL,
    Fatura_Fiyati  DOUBLE      NULL,
    Urun_Satis     DOUBLE      NULL,
    Urun_Alis      DOUBLE      NULL,
    Fatura_Alis    DOUBLE      NULL,
    Stok_Yeri      VARCHAR(45) NULL,
    PRIMARY KEY (ID),
    KEY idx_urun_tanimla_Urun_Kod (Urun_Kod),
    KEY idx_urun_tanimla_Urun_Ad (Urun_Ad),
    KEY idx_urun_tanimla_Urun_Cinsi (Urun_Cinsi),
    KEY idx_urun_tanimla_Marka (Marka)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;
