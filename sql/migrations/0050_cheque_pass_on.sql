-- Passing a received cheque on. An outgoing cheque made from a received one
-- names it in girisID (ceksenetgiris.ID); the business's own cheques leave it
-- empty. Storing such an outgoing row takes the received cheque out of hand
-- (StokDurumu 0) and deleting it puts the cheque back in hand (StokDurumu 1),
-- each in the same statement as the row itself, whichever screen or desk
-- stores it. A received cheque that is no longer in hand cannot be passed on
-- a second time: the row is refused and nothing is stored.

ALTER TABLE ceksenetcikis
    ADD COLUMN girisID BIGINT NULL,
    ADD KEY idx_ceksenetcikis_girisID (girisID);

DELIMITER $$

CREATE TRIGGER ceksenetcikis_before_insert BEFORE INSERT ON ceksenetcikis FOR EACH ROW
BEGIN
    DECLARE in_hand INT;
    IF NEW.girisID IS NOT NULL THEN
        -- Locks the received row, so two desks cannot pass the same cheque on at once.
        SELECT COUNT(*) INTO in_hand
          FROM ceksenetgiris
         WHERE ID = NEW.girisID AND StokDurumu = 1
           FOR UPDATE;
        IF in_hand = 0 THEN
            SIGNAL SQLSTATE '45000'
                SET MESSAGE_TEXT = 'Bu çek elde değil: başka bir çıkışta kullanılmış ya da silinmiş.';
        END IF;
    END IF;
END$$

CREATE TRIGGER ceksenetcikis_after_insert AFTER INSERT ON ceksenetcikis FOR EACH ROW
BEGIN
    IF NEW.girisID IS NOT NULL THEN
        UPDATE ceksenetgiris SET StokDurumu = 0 WHERE ID = NEW.girisID;
    END IF;
END$$

CREATE TRIGGER ceksenetcikis_after_delete AFTER DELETE ON ceksenetcikis FOR EACH ROW
BEGIN
    IF OLD.girisID IS NOT NULL THEN
        UPDATE ceksenetgiris SET StokDurumu = 1 WHERE ID = OLD.girisID;
    END IF;
END$$

DELIMITER ;
