-- Text-message gateway credentials (smsayar). Sending uses the first row.

CREATE TABLE smsayar (
    ID        BIGINT      NOT NULL AUTO_INCREMENT,
    kadi      VARCHAR(45) NOT NULL,
    gonderen  VARCHAR(45) NOT NULL,
    compCode  VARCHAR(45) NOT NULL,
    sifre     VARCHAR(45) NOT NULL,
    PRIMARY KEY (ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;
