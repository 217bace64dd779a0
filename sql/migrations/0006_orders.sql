-- Orders: order headers (siparis_master), their carpet lines (siparis_detay)
-- and the simpler single-line orders (siparis).
--
-- Header and lines are joined by the order number. Nothing cascades:
-- deleting a header leaves its lines in place.

-- The order number is typed by the operator and is the key, so a second
-- order with a number already in use is refused by the database.
-- MusteriNo is the customer's account number (cari.cariNo).
-- Teslimalinan_Saat and Teslimedilecek_Saat hold a time of day in a date-time
-- column, as the order screens store it.
-- Toplam_Tutar is stored as 0 and never maintained: an order's total is
-- always computed from its lines.
CREATE TABLE siparis_master (
    MusteriNo             BIGINT       NULL,
    SiparisNo             BIGINT       NOT NULL,
    Teslimalinan_Tarih    DATETIME     NULL,
    Teslimalinan_Saat     DATETIME     NULL,
    Teslimedilecek_Tarih  DATETIME     NULL,
    Teslimedilecek_Saat   DATETIME     NULL,
    Teslim_Alan           VARCHAR(75)  NULL,
    Aciklama              VARCHAR(185) NULL,
    OdemeDurumu           INT          NOT NULL,
    musAd                 VARCHAR(45)  NULL,
    Adres                 VARCHAR(165) NULL,
    musSoyad              VARCHAR(45)  NULL,
    Odenen_Tutar          DOUBLE       NOT NULL,
    Toplam_Tutar          DOUBLE       NOT NULL,
    TeslimDurumu          INT          NOT NULL,
    ciktiAlma             INT          NULL,
    telefon1              BIGINT       NULL,
    telefon2              BIGINT       NULL,
    iskontoOrani          INT          NULL,
    iskontoTutari         DOUBLE       NULL,
    sevkSaati             INT          NULL,
    overlokDurumu         INT          NULL,
    overlokSayisi         INT          NULL,
    PRIMARY KEY (SiparisNo),
    KEY idx_siparis_master_Teslimalinan_Tarih (Teslimalinan_Tarih),
    KEY idx_siparis_master_musAd (musAd),
    KEY idx_siparis_master_musSoyad (musSoyad),
    KEY idx_siparis_master_MusteriNo (MusteriNo),
    KEY idx_siparis_master_ciktiAlma (ciktiAlma)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

-- Order lines. HaliTipi is a product code (urun_tanimla.Urun_Kod).
-- The index on (SiparisNo, Adet, Tutar) lets the order lists add up the
-- carpets and amounts of an order from the index alone.
CREATE TABLE siparis_detay (
    SiparisNo    BIGINT      NOT NULL,
    ID           BIGINT      NOT NULL AUTO_INCREMENT,
    En           DOUBLE      NULL,
    Boy          DOUBLE      NULL,
    m2           DOUBLE      NOT NULL,
    Birim_Fiyat  DOUBLE      NOT NULL,
    Tutar        DOUBLE      NOT NULL,
    HaliTipi     VARCHAR(18) NOT NULL,
    Adet         INT         NOT NULL DEFAULT 1,
    PRIMARY KEY (ID),
    KEY idx_siparis_detay_SiparisNo (SiparisNo, Adet, Tutar),
    KEY idx_siparis_detay_HaliTipi (HaliTipi)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

-- Single-line orders, confirmed on the order confirmation screen.
-- Aboneno is a subscriber number, UrunKodu a product code.
CREATE TABLE siparis (
    ID             BIGINT      NOT NULL AUTO_INCREMENT,
    UrunKodu       VARCHAR(45) NOT NULL,
    Miktar         INT         NOT NULL,
    Birim_Fiyat    DOUBLE      NOT NULL,
    Ind_Fiyat      DOUBLE      NULL,
    Ind_Tutar      DOUBLE      NULL,
    Toplam_Tutar   DOUBLE      NULL,
    Net_Tutar      DOUBLE      NULL,
    Aboneno        BIGINT      NOT NULL,
    Hareket_Id     BIGINT      NOT NULL,
    SiparisDurumu  INT         NOT NULL DEFAULT 0,
    Tarih          DATETIME    NULL,
    PRIMARY KEY (ID),
    KEY idx_siparis_SiparisDurumu (SiparisDurumu),
    KEY idx_siparis_Aboneno (Aboneno),
    KEY idx_siparis_UrunKodu (UrunKodu),
    KEY idx_siparis_Hareket_Id (Hareket_Id),
    KEY idx_siparis_Tarih (Tarih)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;
