#pragma once
// The product data sets, as the product definition screen and the product picker use them:
//
// - the tables urun_grup, marka and urun_tanimla, whole and in their stored order; storing a
//   group or a brand makes its code from its name (see productrules.h);
// - the product list of the picker: products joined to their brand and group by code (a product
//   whose codes match no brand or group row is not listed), narrowed by a ProductFilter.
#include "db/criteria.h"
#include "handoff/invoicelines.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class Connection;
class DataSet;
} // namespace db

namespace products {

using handoff::ProductChoice;

// urun_grup; storing a row sets Grup_Kod from Grup_Ad.
void defineGroupTable(db::DataSet& ds);
// marka; storing a row sets Marka_Kod from Marka_Ad.
void defineBrandTable(db::DataSet& ds);
// urun_tanimla. The code is composed by composeUrunKod when the screen stores a row; storing a
// row makes Fatura_Alis equal to Fatura_Fiyati (both name the product's one invoice price).
void defineProductTable(db::DataSet& ds);
// Sets Urun_Kod of the current row from its Marka, its Urun_Cinsi (the group code) and Urun_Ad.
void composeUrunKod(db::DataSet& product);
// The values of a new product: Birim "m2", KDV_Oran 18, every price 0 (list, net, invoice,
// purchase and sale), no code yet.
void setNewProductDefaults(db::DataSet& product);

// The picker's search fields; empty ones add no condition.
struct ProductFilter {
    QString grupAd;   // exactly this group name
    QString markaAd;  // exactly this brand name
    QString urunAd;   // names that begin with this text
    QString urunKod;  // codes that begin with this text
};

// The picker's product list: Grup_Ad, Marka_Ad, Urun_Kod, Urun_Alis, Fatura_Alis, KDV_Oran,
// Stok_Yeri, Urun_Ad. Read only.
void defineProductList(db::DataSet& ds);
db::Criteria productListCriteria(const ProductFilter& filter);
// The product on a row of the product list.
ProductChoice productChoiceAt(const db::DataSet& list, int row);

// The names offered by the picker's group and brand lists, each once, as the server gives them.
QStringList groupNames(db::Connection& connection);
QStringList brandNames(db::Connection& connection);

} // namespace products
