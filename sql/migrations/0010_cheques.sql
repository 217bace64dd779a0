-- Cheques: cheques received (ceksenetgiris) and cheques given out
-- (ceksenetcikis). They keep their own books: nothing here touches customer
-- accounts or the cash book.
--
-- cariNo is the account number of the customer (cari.cariNo). A passed-on
-- customer cheque is linked to the received one only by ceksenetNo.
-- Odeme_Durumu: 0 not paid, 1 paid. StokDurumu: 1 in hand, 0 not in hand.
-- cekTipi is " MUSTERI CEKI " (with its spaces, as the incoming entry screen
-- fills it), "MUSTERI CEKI" or "FIRMA CEKI", and is compared exactly.

CREATE TABLE ceksenetgiris (
    ID            BIGINT      NOT NULL AUTO_INCREMENT,
    cariNo        BIGINT      NOT NULL,
    islemtarihi   DATETIME    NOT NULL,
    vadeTarihi    DATETIME    NOT NULL,
    Tutar         DOUBLE      NOT NULL,
    ceksenetNo    BIGINT      NULL,
    Banka         VARCHAR(45) NULL,
    ciroEden      VARCHAR(90) NULL,
    kimden        VARCHAR(90) NULL,
    Aciklama      VARCHAR(90) NOT NULL,
    Odeme_Durumu  INT         NOT NULL,
    Odenen_Tutar  DOUBLE      NOT NULL,
    StokDurumu    SMALLINT    NULL,
    AlinisSebebi  VARCHAR(45) NOT NULL,
    cekTipi       VARCHAR(20) NOT NULL,
    PRIMARY KEY (ID),
    KEY idx_ceksenetgiris_cariNo (cariNo),
    KEY idx_ceksenetgiris_vadeTarihi (vadeTarihi),
    KEY idx_ceksenetgiris_islemtarihi (islemtarihi),
    KEY idx_ceksenetgiris_ceksenetNo (ceksenetNo),
    KEY idx_ceksenetgiris_cekTipi (cekTipi, StokDurumu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

CREATE TABLE ceksenetcikis (
    ID            BIGINT      NOT NULL AUTO_INCREMENT,
    cariNo        BIGINT      NULL,
    islemtarihi   DATETIME    NOT NULL,
    vadeTarihi    DATETIME    NOT NULL,
    Tutar         DOUBLE      NOT NULL,
    ceksenetNo    BIGINT      NOT NULL,
    Banka         VARCHAR(45) NULL,
    ciroEden      VARCHAR(90) NULL,
    kimden        VARCHAR(90) NULL,
    Aciklama      VARCHAR(90) NULL,
    Odeme_Durumu  INT         NOT NULL,
    Odenen_Tutar  DOUBLE      NOT NULL,
    StokDurumu    SMALLINT    NULL,
    cikisSebebi   VARCHAR(45) NULL,
    cekTipi       VARCHAR(20) NOT NULL,
    PRIMARY KEY (ID),
    KEY idx_ceksenetcikis_cariNo (cariNo),
    KEY idx_ceksenetcikis_vadeTarihi (vadeTarihi),
    KEY idx_ceksenetcikis_islemtarihi (islemtarihi),
    KEY idx_ceksenetcikis_ceksenetNo (ceksenetNo),
    KEY idx_ceksenetcikis_cekTipi (cekTipi)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;
