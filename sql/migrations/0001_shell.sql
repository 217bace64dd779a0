-- Application shell: login accounts (user), working parameters (parametreler)
-- and the companies the business deals with (firma).

-- Login accounts, maintained outside the program. kodu is the name typed at
-- login. It is indexed but not unique: accounts are kept by hand, and the
-- login accepts any account of that name whose password matches.
-- parola holds an Argon2id hash string produced by libsodium, never a plain
-- password, which is why it is far wider than a password.
-- A 767-character utf8mb4 column fits a full index only with DYNAMIC rows.
CREATE TABLE `user` (
    id      INT          NOT NULL AUTO_INCREMENT,
    kodu    VARCHAR(767) NOT NULL,
    parola  VARCHAR(255) NOT NULL,
    ipucu   VARCHAR(50)  NULL,
    ad      VARCHAR(100) NULL,
    PRIMARY KEY (id),
    KEY idx_user_kodu (kodu)
) ENGINE=InnoDB ROW_FORMAT=DYNAMIC DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

-- Working parameters. The program uses the first row only. calismayolu is
-- joined directly to a command file name, so it must end with a path separator.
CREATE TABLE parametreler (
    ID          BIGINT      NOT NULL AUTO_INCREMENT,
    calismayolu VARCHAR(95) NOT NULL,
    raporyolu   VARCHAR(95) NOT NULL,
    PRIMARY KEY (ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

-- Companies. The company screen marks five fields with a star, but the marks
-- are labels only: a company with nothing but a name is a valid row, so only
-- Firma_Ad is required. Telephone, fax and tax numbers are kept as integers
-- of their digits, as everywhere else in this database (a leading zero is
-- not kept). Sehir holds a province plate code (sehir.Plaka).
CREATE TABLE firma (
    ID              INT          NOT NULL AUTO_INCREMENT,
    Firma_Ad        VARCHAR(100) NOT NULL,
    Adres           VARCHAR(255) NULL,
    FatAdres        VARCHAR(255) NULL,
    Telf1           BIGINT       NULL,
    Telf2           BIGINT       NULL,
    Sehir           INT          NULL,
    Faks            BIGINT       NULL,
    Vergi_Dairesi   VARCHAR(100) NULL,
    Vergi_No        BIGINT       NULL,
    Email           VARCHAR(100) NULL,
    Web_Sitesi      VARCHAR(100) NULL,
    Ilgili_Adsoyad  VARCHAR(100) NULL,
    Ilgili_Telf     BIGINT       NULL,
    Ilgili_Dahili   INT          NULL,
    Ilgili_GSM      BIGINT       NULL,
    Ilgili_Email    VARCHAR(100) NULL,
    PRIMARY KEY (ID),
    KEY idx_firma_ad (Firma_Ad)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;
