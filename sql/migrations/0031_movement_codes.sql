-- Movement codes of account movements (carihareket.islemKodu): each movement
-- stored by the movement entry screen gets the next number of this sequence,
-- written as "CH" and ten digits, so no two movements share a code, also when
-- several desks store movements at the same time.
CREATE SEQUENCE carihareket_kodu START WITH 1 INCREMENT BY 1 NOCACHE;
