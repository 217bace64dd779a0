-- Indexes that serve the customer list's order (surname, then customer number) for the
-- searches the subscriber query runs, so that the first screenful is read in order and the
-- search stops there instead of sorting every match. Each starts with the column of the index
-- it replaces, so every other use of that column is served as before.
--
-- A district or neighbourhood chosen by the operator is searched by its key: these give that
-- district's (neighbourhood's) customers already in list order.
-- The surname index also holds the first name: a search by surname and first name tests the
-- first name on the index entry before reading the row.
ALTER TABLE cari
    ADD KEY idx_cari_ilce_abonesoyad (ilce, abonesoyad),
    ADD KEY idx_cari_mahalle_abonesoyad (mahalle, abonesoyad),
    ADD KEY idx_cari_abonesoyad_abonead (abonesoyad, abonead),
    DROP KEY idx_cari_ilce,
    DROP KEY idx_cari_mahalle,
    DROP KEY idx_cari_abonesoyad;

-- The account query's credit and debit totals over every customer: read from this narrow index
-- instead of every customer's whole row.
ALTER TABLE cari ADD KEY idx_cari_Alacak_Borc (Alacak, Borc);
