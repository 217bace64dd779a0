/*
 * Fixed word lists and a per-province district table that the benchmark's data generator draws
 * names and addresses from. Each list is an inline const vector of pointers to string literals, so
 * every translation unit that includes the header shares one definition, and the pointers stay
 * valid for the whole run. The lists hold no state and need no call order. A caller picks an
 * index, either evenly with Random::pick or by weight with Weighted. The province table pairs each
 * district with a weight, and gives each province its share of the customers.
 */
#pragma once
// Word lists for the generated business: first names and surnames (most common first, so the
// generator can weight them as they occur), street and neighbourhood names, districts.
#include <vector>

namespace bench::names {

// Order matters when entries are drawn with Weighted::zipf. There the entry at position i weighs
// 1/(i+1)^exponent, so with exponent 1 the first name is drawn twice as often as the second and
// ten times as often as the tenth.
inline const std::vector<const char*> firstNames = {
    "Mehmet", "Ayşe", "Mustafa", "Fatma", "Ahmet", "Emine", "Ali", "Hatice", "Hüseyin", "Zeynep",
    "Hasan", "Elif", "İbrahim", "Meryem", "İsmail", "Şerife", "Osman", "Zehra", "Yusuf", "Sultan",
    "Murat", "Hanife", "Ömer", "Merve", "Ramazan", "Havva", "Halil", "Zeliha", "Süleyman", "Esra",
    "Abdullah", "Fadime", "Mahmut", "Özlem", "Recep", "Hacer", "Salih", "Emel", "Fatih", "Yasemin",
    "Kemal", "Hülya", "Kadir", "Sevgi", "Hakan", "Gülsüm", "Adem", "Leyla", "Metin", "Dilek",
    "Orhan", "Rabia", "Yakup", "Kübra", "Bayram", "Büşra", "Şükrü", "Songül", "Erkan", "Aynur",
    "Cemal", "Aysel", "Halit", "Ayten", "Serkan", "Sibel", "Emre", "Filiz", "Aydın", "Nurten",
    "Ayhan", "Gülay", "Burak", "Derya", "Cengiz", "Tuba", "Yılmaz", "Nermin", "Ercan", "Serpil",
    "Selim", "Nuray", "Volkan", "Arzu", "Yaşar", "Ebru", "Uğur", "Gül", "Sinan", "Nurcan",
    "Tuncay", "Aslı", "Levent", "Şule", "Erol", "Sevim", "Gökhan", "Kader", "Engin", "Melek",
    "Turgut", "Cansu", "Oğuz", "İrem", "Savaş", "Tuğba", "Şenol", "Şeyma", "Koray", "Gizem",
    "Barış", "Pınar", "Onur", "Nazlı", "Tolga", "Ceren", "Çağlar", "Damla", "İlker", "Ayla",
    "Eren", "Ümran", "Berk", "Nesrin", "Kaan", "Gönül", "Furkan", "Saadet", "Zafer", "Öznur",
    "Nihat", "Nilgün", "Rıza", "Ümmühan", "Cafer", "Sevda", "Taner", "Aylin", "Ufuk", "Dilan",
    "Doğan", "Beyza", "Yunus", "Nazife", "Enes", "Songül", "Ozan", "Ülkü", "Erdal", "Zübeyde",
};

// Kept in the same most-common-first order as the first names, so a position weighting gives the
// leading surnames most of the draws.
inline const std::vector<const char*> surnames = {
    "Yılmaz", "Kaya", "Demir", "Şahin", "Çelik", "Yıldız", "Yıldırım", "Öztürk", "Aydın", "Özdemir",
    "Arslan", "Doğan", "Kılıç", "Aslan", "Çetin", "Kara", "Koç", "Kurt", "Özkan", "Şimşek",
    "Polat", "Özcan", "Korkmaz", "Çakır", "Erdoğan", "Yavuz", "Can", "Acar", "Şen", "Aktaş",
    "Güler", "Yalçın", "Güneş", "Bozkurt", "Bulut", "Keskin", "Ünal", "Turan", "Gül", "Özer",
    "Işık", "Kaplan", "Avcı", "Sarı", "Tekin", "Taş", "Köse", "Yüksel", "Ateş", "Aksoy",
    "Karadeniz", "Kalyoncu", "Topaloğlu", "Haznedaroğlu", "Kazancı", "Muhtaroğlu", "Balcı", "Bayraktar",
    "Uzun", "Karaca", "Kahraman", "Çiftçi", "Akın", "Tunç", "Sönmez", "Eren", "Kocabaş", "Bilgin",
    "Demirci", "Tuna", "Durmaz", "Akgül", "Karakaya", "Yazıcı", "Duman", "Altun", "Çoban", "Tekin",
    "Gündoğdu", "Sevim", "Ekinci", "Başaran", "Uysal", "Bilgiç", "Genç", "Temiz", "Oral", "Erdem",
    "Koçak", "Kurtuluş", "Akbulut", "Özgür", "Çolak", "Toprak", "Kandemir", "Yıldırımoğlu", "Hacıoğlu",
    "Ayvaz", "Gürsoy", "Ergün", "Karabulut", "Aydemir", "Esen", "Altıntaş", "Özbek", "Dursun", "Erol",
    "Saraç", "Cengiz", "Işıklı", "Sezer", "Pehlivan", "Baş", "Ceylan", "Bektaş", "Tan", "Yurt",
    "Kuru", "Vural", "Karataş", "Şengül", "Yaman", "Kılınç", "Gök", "Özkaya", "Akyüz", "Coşkun",
    "Çakmak", "Yücel", "Bakır", "Kızıl", "Soylu", "Alkan", "Önal", "Zengin", "Ay", "Baysal",
    "Bakan", "Tosun", "Ünlü", "Ekici", "Türkmen", "Alp", "Uçar", "Akkaya", "Kalkan", "Mutlu",
    "Şeker", "Metin", "Sağlam", "Ayhan", "Tezcan", "Albayrak", "Dinç", "Bal", "Arı", "Orhan",
};

// If a firm name takes one entry from each of these three lists, 20 words × 18 kinds × 5 forms
// give 1,800 distinct combinations.
inline const std::vector<const char*> firmWords = {
    "Karadeniz", "Yeşil", "Doğa", "Rize", "Kaçkar", "Fırtına", "Anadolu", "Güven", "Yıldız", "Deniz",
    "Çay", "Ufuk", "Marmara", "Ege", "Kuzey", "Birlik", "Zirve", "Pazar", "Liman", "Vadi",
};
inline const std::vector<const char*> firmKinds = {
    "Otel", "Pansiyon", "Restoran", "Kafe", "İnşaat", "Tekstil", "Gıda", "Çay Fabrikası", "Mobilya", "Oto",
    "Eczane", "Kreş", "Okulu", "Spor Salonu", "Camii Derneği", "Apart", "Turizm", "Market",
};
inline const std::vector<const char*> firmForms = {"Ltd. Şti.", "A.Ş.", "Tic. Ltd. Şti.", "San. ve Tic. A.Ş.", ""};

inline const std::vector<const char*> streets = {
    "Atatürk", "Cumhuriyet", "İstiklal", "Gazi", "Menderes", "İnönü", "Fatih", "Kazım Karabekir",
    "Mimar Sinan", "Hürriyet", "Deniz", "Sahil", "Millet", "Zafer", "Çay", "Kıyı", "Yavuz Selim",
    "Namık Kemal", "Mehmet Akif", "Fevzi Çakmak", "Barış", "Bağlar", "Orta", "Şehitler", "Vatan",
    "Rüzgarlı", "Karadeniz", "Lale", "Gül", "Menekşe", "Papatya", "Çınar", "Ihlamur", "Okul", "Cami",
    "Pazar", "Hastane", "İskele", "Liman", "Yayla", "Dere", "Fındık", "Kestane", "Ormanlı", "Kaçkar",
};

inline const std::vector<const char*> estates = {
    "Yeşilvadi", "Deniz Manzara", "Kaçkar", "Çamlık", "Sahil Park", "Yıldız", "Gökkuşağı", "Bahar",
    "Park Evleri", "Mavi Köşk", "Güneş", "Çay Bahçesi", "Fırtına", "Zümrüt", "Lale Bahçe", "Akasya",
};

inline const std::vector<const char*> buildings = {
    "Yıldız", "Deniz", "Huzur", "Güven", "Saadet", "Bereket", "Umut", "Işık", "Ak", "Gül", "Nur",
    "Doğa", "Kardeşler", "Aile", "Ferah", "Sevgi", "Yeşil", "Bahar", "Çınar", "Zambak",
};

// Free text that Tsv::text writes without escaping. Like every list here it holds no tab, newline
// or backslash, and a new entry must avoid those characters too.
inline const std::vector<const char*> addressNotes = {
    "Camii karşısı", "Okulun yanı", "Eczane üstü", "Fırının arkası", "Köprü başı", "Sağlık ocağı yanı",
    "Bakkalın üstü", "Kapı şifresi 1234", "Zil çalışmıyor, arayınız", "Bahçe kapısından", "Arka blok",
};

// Neighbourhood names are not tied to any district or province here, so any pairing with a
// district is left to the caller.
inline const std::vector<const char*> neighbourhoods = {
    "Cumhuriyet", "Atatürk", "Yeni", "Fatih", "Çarşı", "Merkez", "İstiklal", "Kemalpaşa", "Gazi",
    "Hürriyet", "Yavuz Selim", "Bahçelievler", "Yeşiltepe", "Esentepe", "Kaleboyu", "Tophane", "Müftü",
    "Engindere", "Bağdatlı", "Fener", "Piriçelebi", "Gülbahar", "Portakallık", "Taşlıdere", "Yenikent",
    "Kale", "Camiikebir", "İslampaşa", "Reşadiye", "Sahil", "Dağsırtı", "Fındıklı", "Balsu", "Hamidiye",
    "Zafer", "Barış", "Mimar Sinan", "Selimiye", "Yunus Emre", "Orta", "Aşağı", "Yukarı", "Çamlık",
    "Kavaklı", "Söğütlü", "Güneyce", "Cami", "Mevlana", "Osmangazi", "Yıldırım", "Akçakale", "Dumlupınar",
    "Sakarya", "Namık Kemal", "Şirinevler", "Ihlamur", "Hisar", "Pazarcık", "Gündoğdu", "Kirazlık",
};

// Districts of the provinces the business's customers live in, besides the central district
// ("Merkez") that every other province gets. Rize (53) first: the business's own province.
struct DistrictList {
    // Identifies the province by its number. Each number appears once in the table below.
    int plate;
    double customerShare; // percent of customers in this province
    std::vector<const char*> districts;
    // weights[i] belongs to districts[i], so both vectors have the same length in every entry.
    // They need not total 100, because Weighted scales by the last cumulative value. Rize's twelve
    // weights total 94, so its Merkez gets 40/94, about 42.6 percent of that province's customers.
    std::vector<double> weights; // share of the province's customers per district
};

// The shares add up to 76 + 8 + 6 + 3 + 2 = 95 percent. In the other four entries the district
// weights total exactly 100.
inline const std::vector<DistrictList> provinces = {
    {53, 76.0,
     {"Merkez", "Çayeli", "Ardeşen", "Pazar", "Fındıklı", "Güneysu", "Kalkandere", "İyidere", "Derepazarı",
      "İkizdere", "Çamlıhemşin", "Hemşin"},
     {40, 12, 11, 9, 5, 4, 3, 2.5, 2.5, 2, 2, 1}},
    {61, 8.0,
     {"Ortahisar", "Akçaabat", "Of", "Araklı", "Sürmene", "Yomra", "Vakfıkebir", "Arsin"},
     {40, 15, 10, 8, 7, 8, 6, 6}},
    {34, 6.0,
     {"Kadıköy", "Üsküdar", "Beşiktaş", "Ümraniye", "Pendik", "Kartal", "Esenyurt", "Bağcılar", "Maltepe", "Ataşehir"},
     {10, 12, 6, 12, 10, 10, 12, 10, 10, 8}},
    {8, 3.0, {"Merkez", "Hopa", "Arhavi", "Borçka", "Şavşat"}, {30, 30, 20, 12, 8}},
    {6, 2.0, {"Çankaya", "Keçiören", "Yenimahalle", "Mamak", "Etimesgut"}, {30, 25, 20, 15, 10}},
};
// The remaining customers (100 - the shares above) live in the central districts of the other
// provinces.

} // namespace bench::names
