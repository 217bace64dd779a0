-- The account holder's name on customer accounts.
--
-- The accounting screens (account query, movement detail and statement, cash
-- intake report, stock lists) read the name of a customer from cari.cariad and
-- cari.carisoyad, while the subscriber card writes the name into abonead and
-- abonesoyad only. Without a value of their own, cariad and carisoyad now
-- follow abonead and abonesoyad: they are filled from them when a customer is
-- stored without them, and keep following them as long as they were not given
-- values of their own (a name filled in from outside the program stays).
-- abonead holds up to 50 characters, cariad up to 45: a longer name is cut.

DELIMITER $$

CREATE TRIGGER cari_names_before_insert BEFORE INSERT ON cari FOR EACH ROW
FOLLOWS cari_before_insert
BEGIN
    IF NEW.cariad IS NULL OR NEW.cariad = '' THEN
        SET NEW.cariad = LEFT(NEW.abonead, 45);
    END IF;
    IF NEW.carisoyad IS NULL OR NEW.carisoyad = '' THEN
        SET NEW.carisoyad = LEFT(NEW.abonesoyad, 45);
    END IF;
END$$

CREATE TRIGGER cari_names_before_update BEFORE UPDATE ON cari FOR EACH ROW
FOLLOWS cari_before_update
BEGIN
    IF NEW.cariad IS NULL OR NEW.cariad = ''
       OR (NEW.cariad <=> OLD.cariad AND OLD.cariad <=> LEFT(OLD.abonead, 45)) THEN
        SET NEW.cariad = LEFT(NEW.abonead, 45);
    END IF;
    IF NEW.carisoyad IS NULL OR NEW.carisoyad = ''
       OR (NEW.carisoyad <=> OLD.carisoyad AND OLD.carisoyad <=> LEFT(OLD.abonesoyad, 45)) THEN
        SET NEW.carisoyad = LEFT(NEW.abonesoyad, 45);
    END IF;
END$$

DELIMITER ;

UPDATE cari
   SET cariad = CASE WHEN cariad IS NULL OR cariad = '' THEN LEFT(abonead, 45) ELSE cariad END,
       carisoyad = CASE WHEN carisoyad IS NULL OR carisoyad = '' THEN LEFT(abonesoyad, 45) ELSE carisoyad END
 WHERE cariad IS NULL OR cariad = '' OR carisoyad IS NULL OR carisoyad = '';
