-- Reference data: the districts of the business's own province, 53 (Rize), which is the
-- province of every customer created on the subscriber card, and a few neighbourhoods of its
-- central district. Rows already present (by name) are left alone.

INSERT INTO ilce (Sehir, ilce)
SELECT 53, d.ilce FROM (
    SELECT 'Merkez' AS ilce UNION ALL
    SELECT 'Ardeşen' UNION ALL
    SELECT 'Çamlıhemşin' UNION ALL
    SELECT 'Çayeli' UNION ALL
    SELECT 'Derepazarı' UNION ALL
    SELECT 'Fındıklı' UNION ALL
    SELECT 'Güneysu' UNION ALL
    SELECT 'Hemşin' UNION ALL
    SELECT 'İkizdere' UNION ALL
    SELECT 'İyidere' UNION ALL
    SELECT 'Kalkandere' UNION ALL
    SELECT 'Pazar'
) d
WHERE NOT EXISTS (SELECT 1 FROM ilce x WHERE x.Sehir = 53 AND x.ilce = d.ilce);

INSERT INTO mahalle (ilce, mahalle)
SELECT i.ID, n.mahalle FROM ilce i
JOIN (
    SELECT 'Atatürk' AS mahalle UNION ALL
    SELECT 'Bağdatlı' UNION ALL
    SELECT 'Cumhuriyet' UNION ALL
    SELECT 'Çarşı' UNION ALL
    SELECT 'Engindere' UNION ALL
    SELECT 'Fener' UNION ALL
    SELECT 'Müftü' UNION ALL
    SELECT 'Tophane'
) n
WHERE i.Sehir = 53 AND i.ilce = 'Merkez'
  AND NOT EXISTS (SELECT 1 FROM mahalle x WHERE x.ilce = i.ID AND x.mahalle = n.mahalle);
