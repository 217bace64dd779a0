#pragma once
// Company definition: the companies the business deals with (table firma), with a record
// navigator, the fields of the current company and a grid of all of them.
#include "screen/screen.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace db {
class DataSet;
}
namespace screen {
class Grid;
class Navigator;
} // namespace screen

class TfrmFirma : public screen::Screen {
    Q_OBJECT
public:
    explicit TfrmFirma(screen::Registry& registry, QWidget* parent = nullptr);

    db::DataSet* tbFirma = nullptr;
    screen::Navigator* navFirma = nullptr;
    screen::Grid* viewFirma = nullptr;

    QLabel* edID = nullptr;
    QLineEdit* edFirmaAd = nullptr;
    QLineEdit* edAdres = nullptr;
    QLineEdit* edFatAdres = nullptr;
    QLineEdit* edTelf1 = nullptr;
    QLineEdit* edTelf2 = nullptr;
    QComboBox* comboSehir = nullptr;   // shows the province, stores its plate code
    QLineEdit* edFaks = nullptr;
    QLineEdit* edVergiDairesi = nullptr;
    QLineEdit* edVergiNo = nullptr;
    QLineEdit* edEmail = nullptr;
    QLineEdit* edWebSitesi = nullptr;
    QLineEdit* edIlgiliAdsoyad = nullptr;
    QLineEdit* edIlgiliTelf = nullptr;
    QLineEdit* edIlgiliDahili = nullptr;
    QLineEdit* edIlgiliGSM = nullptr;
    QLineEdit* edIlgiliEmail = nullptr;

private:
    QLineEdit* field(const QString& name, const QString& column);
};
