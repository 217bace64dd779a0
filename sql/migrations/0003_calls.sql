-- Call log (calling): one row per incoming call, with the customer it was
-- matched to and what was done with it.

-- AboneNo is the matching customer's cari.Aboneno, or 0 when no customer has
-- the calling number. Islem is one of the handling states, "Beklemede"
-- (waiting) for every new call.
CREATE TABLE calling (
    ID        INT          NOT NULL AUTO_INCREMENT,
    Tarih     DATE         NULL,
    Saat      TIME         NULL,
    Islem     VARCHAR(30)  NULL,
    Aciklama  VARCHAR(250) NULL,
    CallerID  BIGINT       NULL,
    AboneNo   BIGINT       NULL,
    PRIMARY KEY (ID),
    -- the monitoring screen lists the waiting calls, in the order logged
    KEY idx_calling_Islem (Islem),
    KEY idx_calling_Tarih (Tarih, Saat),
    KEY idx_calling_AboneNo (AboneNo),
    KEY idx_calling_CallerID (CallerID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;
