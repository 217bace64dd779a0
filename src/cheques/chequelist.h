#pragma once
// What the three cheque tracking lists share: the search panel "Arama Kriterleri" over one list
// of cheques, the month step, the list whose due date, payment tick and paid amount are written
// back, the footer sums, printing through a template, and the pick mode that hands a cheque to
// its entry screen.
#include "cheques/chequedata.h"
#include "screen/screen.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace screen {
class DateEdit;
class Grid;
} // namespace screen

namespace cheques {

class ChequeList : public screen::Screen {
    Q_OBJECT
public:
    // Builds the row filter from the search panel and reads the list again.
    void ara();
    // The month step: the month chosen in "Ay" becomes the two dates.
    void aySecildi(const QString& text);
    // "Rapor Alma": the list's rows as filtered, grouped by type, in the preview.
    void raporAl();
    // A click on a row: in pick mode the cheque goes to its entry screen and the list closes.
    void satirTiklandi(int row);

    db::DataSet* quCekTakip = nullptr;

    QLineEdit *edAd, *edSoyad, *edUnvan;
    screen::DateEdit *edBaslangic, *edBitis;
    QComboBox *comboBanka, *comboCekTipi, *comboAy;
    QCheckBox *cbGunuGecen, *cbOdenmis, *cbElde = nullptr, *cbCikilmis = nullptr;
    QPushButton *btnAra, *btnRaporAlma, *btnKapat;
    screen::Grid* gridCek;

protected:
    struct Column {
        const char* field;
        QString caption;
        int options;
    };
    struct Setup {
        ListKind kind;
        QString caption;
        QString templatePath;
        QString reportDataSet;
        QList<Column> columns;
    };
    ChequeList(screen::Registry& registry, QWidget* parent, const Setup& setup);

    // Is a click a pick (in the opening mode the screen was given)?
    virtual bool isPickMode() const = 0;
    // Hands the cheque to the entry screen.
    virtual void handOver(const QVariant& id) = 0;

    void afterShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    TrackingSearch search() const;

    Setup m_setup;
    bool m_setting = false;
};

} // namespace cheques
