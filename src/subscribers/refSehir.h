#pragma once
// "Tanımlar - İl,İlçe ve Mahalle Tanımları": the provinces, their districts and the districts'
// neighbourhoods as three linked editable grids. The screen frees itself when closed.
#include "screen/screen.h"

namespace db {
class DataSet;
}
namespace screen {
class Grid;
class Navigator;
}

namespace subscribers {

class TfrmRefsehir : public screen::Screen {
    Q_OBJECT
public:
    explicit TfrmRefsehir(screen::Registry& registry, QWidget* parent = nullptr);

    db::DataSet* sehir() const { return tbSehir; }
    db::DataSet* ilce() const { return tbIlce; }
    db::DataSet* mahalle() const { return tbMahalle; }

protected:
    void afterShow() override;

private:
    db::DataSet *tbSehir, *tbIlce, *tbMahalle;
    screen::Grid *viewSehir, *viewIlce, *viewMahalle;
    screen::Navigator *navSehir, *navIlce, *navMahalle;
};

} // namespace subscribers
