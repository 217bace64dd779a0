-- The customer list's order is surname, then customer number: the surname index names the
-- customer number before the first name so that it gives the rows in exactly that order (an
-- index on surname and first name orders by the first name within a surname, and the list
-- would be sorted whole), and still lets a search by first name be tested on the index entry.
ALTER TABLE cari
    ADD KEY idx_cari_abonesoyad (abonesoyad, Aboneno, abonead),
    DROP KEY idx_cari_abonesoyad_abonead;
