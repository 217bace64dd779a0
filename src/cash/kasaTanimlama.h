#pragma once
// "Kasa Tanımları": the cash boxes (kasa) and the expense groups of cash movements
// (kasagruplari), each a name field, a navigator and a list over its whole table. Opened
// modally, a new instance each time.
#include "screen/screen.h"

class QLineEdit;

namespace db {
class DataSet;
}
namespace screen {
class Grid;
class Navigator;
} // namespace screen

namespace cash {

class TfrmkasaTanimlama : public screen::Screen {
    Q_OBJECT
public:
    explicit TfrmkasaTanimlama(screen::Registry& registry, QWidget* parent = nullptr);

    db::DataSet *tbKasa, *tbKasaGruplari;
    QLineEdit *edKasaAdi, *edGrupAdi;
    screen::Navigator *navKasa, *navGrup;
    screen::Grid *viewKasa, *viewGrup;

private:
    QWidget* panel(const QString& caption, const QString& fieldCaption, QLineEdit* field, screen::Navigator* nav,
                   screen::Grid* grid);
};

} // namespace cash
