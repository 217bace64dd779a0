-- Calls that waited in a desk's local spool while the database could not be reached. Each
-- spooled call carries an id of its own, recorded here in the same transaction as its row in
-- the call log: a desk that stopped after the commit and before clearing its spool finds the
-- id here and does not log the call a second time.
CREATE TABLE spooled_calls (
    SpoolID    CHAR(36)  NOT NULL,
    CallingID  INT       NOT NULL,
    LoggedAt   TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP,
    PRIMARY KEY (SpoolID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;
