-- Subscribers and addresses: customers (cari), the address reference tables
-- (sehir, ilce, mahalle), housing estates (site), the older subscriber table
-- (abone) and the caller-ID numbers assigned to it (caller).
--
-- No foreign keys are declared anywhere in this database: a customer keeps
-- the province, district and neighbourhood keys it stored even when the
-- reference row is deleted, and 0 means "no customer" in the call log.

-- Customers: subscriber and account in one row.
-- Aboneno is generated and always above 0. cariNo is typed on the card and
-- is deliberately not unique, nor are telephone numbers or names: two
-- customers may share them. Telephone, fax, identity and tax numbers that are
-- integers hold the digits only.
-- il defaults to 53 (Rize), the province every customer created on the card
-- belongs to.
-- Borc and Alacak are the sums of the customer's account movements
-- (carihareket, islemturu 0 and 1). They are kept by triggers of the account
-- migration, which also recompute them whenever a customer row is saved, so
-- whatever a client writes into them is replaced by the true sums.
CREATE TABLE cari (
    Aboneno       BIGINT       NOT NULL AUTO_INCREMENT,
    abonead       VARCHAR(50)  NULL,
    abonesoyad    VARCHAR(50)  NULL,
    telefon       BIGINT       NULL,
    gsm           BIGINT       NULL,
    il            INT          NULL DEFAULT 53,
    ilce          INT          NULL,
    mahalle       INT          NULL,
    cadde         VARCHAR(50)  NULL,
    sokak         VARCHAR(50)  NULL,
    site          VARCHAR(50)  NULL,
    apt           VARCHAR(50)  NULL,
    `no`          VARCHAR(50)  NULL,
    kat           INT          NULL,
    daire         INT          NULL,
    tarih         DATE         NULL,
    AdresDetay    VARCHAR(100) NULL,
    telefon2      BIGINT       NULL,
    tcno          VARCHAR(45)  NULL,
    grub          VARCHAR(45)  NULL,
    firma         VARCHAR(45)  NULL,
    fsorumlu      VARCHAR(45)  NULL,
    fvd           VARCHAR(45)  NULL,
    fvno          BIGINT       NULL,
    C_Grup        VARCHAR(45)  NULL,
    Unvan         VARCHAR(50)  NULL,
    Faks          BIGINT       NULL,
    email         VARCHAR(70)  NULL,
    cariNo        BIGINT       NULL,
    Alacak        DOUBLE       NOT NULL DEFAULT 0,
    Borc          DOUBLE       NOT NULL DEFAULT 0,
    cariad        VARCHAR(45)  NULL,
    carisoyad     VARCHAR(45)  NULL,
    tckimlik      VARCHAR(11)  NULL,
    iskonto       SMALLINT     NULL,
    iskonto_oran  INT          NULL,
    Fatura_Adresi VARCHAR(165) NULL,
    siteNo        INT          NULL,
    PRIMARY KEY (Aboneno),
    -- caller-ID lookup: telefon = N OR telefon2 = N OR gsm = N (index merge)
    KEY idx_cari_telefon (telefon),
    KEY idx_cari_telefon2 (telefon2),
    KEY idx_cari_gsm (gsm),
    -- account number: account movements, cheques and the number filters
    KEY idx_cari_cariNo (cariNo),
    -- begins-with searches of the card, the subscriber query and the pickers
    KEY idx_cari_abonead (abonead),
    KEY idx_cari_abonesoyad (abonesoyad),
    KEY idx_cari_cariad (cariad),
    KEY idx_cari_carisoyad (carisoyad),
    KEY idx_cari_Unvan (Unvan),
    KEY idx_cari_cadde (cadde),
    KEY idx_cari_tckimlik (tckimlik),
    -- group filters (dealers for stock, MUSTERI and FIRMA for statements)
    KEY idx_cari_C_Grup (C_Grup),
    -- the card lists customers newest first
    KEY idx_cari_tarih (tarih),
    -- joins with the address reference tables and the housing estates
    KEY idx_cari_ilce (ilce),
    KEY idx_cari_mahalle (mahalle),
    KEY idx_cari_siteNo (siteNo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

-- Provinces. Every other table stores a province by its plate code, so the
-- plate code is unique: two provinces with one code could not be told apart.
-- ID is only the row key and need not equal the plate code.
CREATE TABLE sehir (
    ID     INT          NOT NULL AUTO_INCREMENT,
    Plaka  INT          NOT NULL,
    Sehir  VARCHAR(550) NOT NULL,
    PRIMARY KEY (ID),
    UNIQUE KEY uq_sehir_Plaka (Plaka)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

-- Districts. Sehir is the province's plate code.
CREATE TABLE ilce (
    ID     INT         NOT NULL AUTO_INCREMENT,
    Sehir  INT         NOT NULL,
    ilce   VARCHAR(50) NOT NULL,
    PRIMARY KEY (ID),
    KEY idx_ilce_Sehir (Sehir, ilce),
    KEY idx_ilce_ilce (ilce)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

-- Neighbourhoods. ilce is the district's ID.
CREATE TABLE mahalle (
    ID       INT          NOT NULL AUTO_INCREMENT,
    ilce     INT          NOT NULL,
    mahalle  VARCHAR(100) NOT NULL,
    PRIMARY KEY (ID),
    KEY idx_mahalle_ilce (ilce, mahalle),
    KEY idx_mahalle_mahalle (mahalle)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

-- Housing estates, referred to by cari.siteNo. Filled outside the program.
CREATE TABLE site (
    SiteNo   INT          NOT NULL AUTO_INCREMENT,
    siteAdi  VARCHAR(100) NULL,
    Adres    VARCHAR(165) NULL,
    PRIMARY KEY (SiteNo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

-- The older subscriber table, kept by the subscriber entry screen.
-- abonead and abonesoyad repeat ad and soyad under the names the order
-- confirmation and the call query read. They are required, yet the entry
-- screen writes only ad and soyad, so the triggers below fill them from
-- ad and soyad when a row arrives without them, and keep following ad and
-- soyad as long as they were not given values of their own.
CREATE TABLE abone (
    Aboneno     INT          NOT NULL AUTO_INCREMENT,
    ad          VARCHAR(50)  NOT NULL,
    soyad       VARCHAR(50)  NOT NULL,
    tcno        BIGINT       NULL,
    telefon     BIGINT       NOT NULL,
    gsm         BIGINT       NULL,
    il          INT          NULL DEFAULT 53,
    ilce        INT          NULL,
    mahalle     INT          NULL,
    cadde       VARCHAR(50)  NULL,
    sokak       VARCHAR(50)  NULL,
    site        VARCHAR(50)  NULL,
    apt         VARCHAR(50)  NULL,
    `no`        VARCHAR(50)  NULL,
    kat         INT          NULL,
    daire       INT          NULL,
    grub        VARCHAR(10)  NULL,
    firma       VARCHAR(50)  NULL,
    fsorumlu    VARCHAR(50)  NULL,
    fvd         VARCHAR(50)  NULL,
    fvno        INT          NULL,
    tarih       DATE         NULL,
    URUN        VARCHAR(45)  NULL,
    AdresDetay  VARCHAR(100) NULL,
    telefon2    BIGINT       NULL,
    abonead     VARCHAR(50)  NOT NULL DEFAULT '',
    abonesoyad  VARCHAR(50)  NOT NULL DEFAULT '',
    PRIMARY KEY (Aboneno),
    KEY idx_abone_ad (ad),
    KEY idx_abone_abonead (abonead),
    KEY idx_abone_abonesoyad (abonesoyad),
    KEY idx_abone_telefon (telefon),
    KEY idx_abone_telefon2 (telefon2),
    KEY idx_abone_gsm (gsm),
    KEY idx_abone_tarih (tarih)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

DELIMITER $$

CREATE TRIGGER abone_before_insert BEFORE INSERT ON abone FOR EACH ROW
BEGIN
    IF NEW.abonead IS NULL OR NEW.abonead = '' THEN
        SET NEW.abonead = NEW.ad;
    END IF;
    IF NEW.abonesoyad IS NULL OR NEW.abonesoyad = '' THEN
        SET NEW.abonesoyad = NEW.soyad;
    END IF;
END$$

CREATE TRIGGER abone_before_update BEFORE UPDATE ON abone FOR EACH ROW
BEGIN
    IF NEW.abonead IS NULL OR NEW.abonead = ''
       OR (NEW.abonead <=> OLD.abonead AND OLD.abonead <=> OLD.ad) THEN
        SET NEW.abonead = NEW.ad;
    END IF;
    IF NEW.abonesoyad IS NULL OR NEW.abonesoyad = ''
       OR (NEW.abonesoyad <=> OLD.abonesoyad AND OLD.abonesoyad <=> OLD.soyad) THEN
        SET NEW.abonesoyad = NEW.soyad;
    END IF;
END$$

DELIMITER ;

-- Caller-ID numbers assigned to abone subscribers. `default` is a yes/no
-- mark stored as 1 and 0 like every other flag of this database.
CREATE TABLE caller (
    ID         INT          NOT NULL AUTO_INCREMENT,
    aboneno    INT          NOT NULL,
    callerID   BIGINT       NOT NULL,
    aciklama   VARCHAR(255) NULL,
    `default`  INT          NULL DEFAULT 0,
    PRIMARY KEY (ID),
    KEY idx_caller_aboneno (aboneno),
    KEY idx_caller_callerID (callerID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;
