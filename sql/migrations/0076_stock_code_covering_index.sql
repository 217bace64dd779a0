-- The stock query groups every movement line by stock code, with the code's product and place.
-- This index holds all of it, so the grouping reads the index alone in code order instead of
-- following each entry to its line. It starts with the columns of the index it replaces, which
-- still answers what is left of one stock code (the stock check) from the index alone.
ALTER TABLE stok_hareket
    ADD KEY idx_stok_hareket_Stok_kodu_kalan (Stok_kodu, islemturu, Miktar, urunkod, stokyeri),
    DROP KEY idx_stok_hareket_Stok_kodu;
