#pragma once
// The working parameters: the working folder (where the backup and restore command files are)
// and the default report folder, the first row of parametreler.
#include "screen/screen.h"

class QLineEdit;
class QPushButton;

namespace db {
class DataSet;
}

class Tfrmparametre : public screen::Screen {
    Q_OBJECT
public:
    explicit Tfrmparametre(screen::Registry& registry, QWidget* parent = nullptr);

    db::DataSet* tbparametreler = nullptr;
    QLineEdit* edCalismaYolu = nullptr;   // "Varsayılan Yedekleme  Klasörü" -> calismayolu
    QLineEdit* edRaporYolu = nullptr;     // "Varsayılan Rapor Klasörü" -> raporyolu
    QPushButton* btnKaydet = nullptr;     // "Ayarları Kaydet"
    QPushButton* btnKapat = nullptr;      // "Kapat"

public slots:
    void btnKaydetClick();

protected:
    void afterShow() override;
};
