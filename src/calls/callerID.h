#pragma once
// "Abone - Çağrı Numarası Eşleştirme": the editor of the caller-ID numbers assigned to the
// subscribers of the older subscriber table (caller over abone), with a quick search by number
// and by subscriber.
#include "screen/screen.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QTableView;

namespace screen {
class Grid;
class Navigator;
} // namespace screen

class TfrmCallerID : public screen::Screen {
    Q_OBJECT
public:
    explicit TfrmCallerID(screen::Registry& registry, QWidget* parent = nullptr);

    // The quick search ("Hızlı Arama"): the numbers beginning with the digits of "Caller ID :"
    // and the numbers of the subscriber given in "Abone No :". Runs as either field changes.
    void hizliAra();
    // Stores the subscriber of the drop-down's row in the current number's row.
    void aboneSec(int row);

    db::DataSet* tbCallerID;
    db::DataSet* tbAbone;
    screen::Navigator* navCallerID;
    QGroupBox* pnlBilgi;
    QLineEdit *edCallerID, *edAciklama;
    QComboBox* comboAbone;
    QTableView* comboAboneView;
    QCheckBox* cbVarsayilan;
    QLineEdit *edAraCallerID, *edAraAboneNo;
    screen::Grid* viewCaller;

private:
    // Shows the subscriber of the current number's row in the drop-down.
    void aboneGoster();
};
