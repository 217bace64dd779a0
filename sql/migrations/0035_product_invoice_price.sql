-- A product has one invoice price: the product page edits Fatura_Fiyati and the
-- product picker hands Fatura_Alis to invoice lines. From now on storing a
-- product keeps both equal; existing rows take the page's price where they
-- have one, otherwise the price the picker already handed on.
UPDATE urun_tanimla
   SET Fatura_Fiyati = COALESCE(Fatura_Fiyati, Fatura_Alis),
       Fatura_Alis   = COALESCE(Fatura_Fiyati, Fatura_Alis);
