/*
 * Builds a strip of tool buttons over a db::DataSet and turns each click into one data-set call
 * run under the registry's error handler. The constructor makes one button per Button value, keeps
 * it in m_buttons keyed by that value and wires its click to act. The data set's stateChanged,
 * currentChanged, reset and rowsInserted signals all lead to updateButtons, which recomputes every
 * enabled flag from the data set alone. act calls updateButtons again after each click, so the
 * flags also follow steps that emit none of those signals.
 */
#include "screen/navigator.h"

#include "screen/grid.h"
#include "screen/messages.h"
#include "screen/registry.h"
#include "db/dataset.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

namespace screen {

namespace {
// A 16-pixel icon drawn with lines: plus, minus, pencil, tick and cross.
QIcon drawnIcon(Navigator::Button b)
{
    // The icon gets a 16 and a 32 pixel pixmap; the device pixel ratio lets the painter use the
    // same 16-unit coordinates on both, and the icon picks the sharper one on high-density
    // screens.
    QIcon icon;
    for (int scale : {1, 2}) {
        QPixmap pm(16 * scale, 16 * scale);
        pm.setDevicePixelRatio(scale);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // Dark grey for most drawings; Post is drawn green, Cancel and Delete red.
        QColor colour(0x30, 0x30, 0x30);
        if (b == Navigator::Post)
            colour = QColor(0x1e, 0x7b, 0x34);
        else if (b == Navigator::Cancel || b == Navigator::Delete)
            colour = QColor(0xb0, 0x20, 0x20);
        p.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        switch (b) {
        case Navigator::Insert:
            p.drawLine(QPointF(8, 3), QPointF(8, 13));
            p.drawLine(QPointF(3, 8), QPointF(13, 8));
            break;
        case Navigator::Delete: p.drawLine(QPointF(3, 8), QPointF(13, 8)); break;
        case Navigator::Edit:
            p.drawLine(QPointF(4, 12), QPointF(12, 4));
            // The thinner stroke at the lower left is the pencil's tip, drawn beside the heavier
            // shaft.
            p.setPen(QPen(colour, 1.2));
            p.drawLine(QPointF(3, 13), QPointF(5.5, 12.5));
            break;
        case Navigator::Post: p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)})); break;
        case Navigator::Cancel:
            p.drawLine(QPointF(4, 4), QPointF(12, 12));
            p.drawLine(QPointF(12, 4), QPointF(4, 12));
            break;
        // The navigation and Refresh buttons take style icons, so reaching here leaves a
        // transparent pixmap.
        default: break;
        }
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}
} // namespace

Navigator::Navigator(db::DataSet* ds, Registry& registry, QWidget* parent)
    : QWidget(parent), m_ds(ds), m_registry(&registry)
{
    // Icons the program draws itself or takes from the style, so they show on every machine
    // (glyphs of a font may be missing and show as empty boxes).
    struct Def {
        Button b;
        QIcon icon;
        const char* hint;
    };
    QStyle* st = style();
    const Def defs[] = {
        {First, st->standardIcon(QStyle::SP_MediaSkipBackward), "İlk Kayıt"},
        {Prior, st->standardIcon(QStyle::SP_MediaSeekBackward), "Önceki Kayıt"},
        {Next, st->standardIcon(QStyle::SP_MediaSeekForward), "Sonraki Kayıt"},
        {Last, st->standardIcon(QStyle::SP_MediaSkipForward), "Son Kayıt"},
        {Insert, drawnIcon(Insert), "Yeni Kayıt"},
        {Delete, drawnIcon(Delete), "Kaydı Sil"},
        {Edit, drawnIcon(Edit), "Kaydı Düzenle"},
        {Post, drawnIcon(Post), "Kaydet"},
        {Cancel, drawnIcon(Cancel), "Değişiklikleri İptal Et"},
        {Refresh, st->standardIcon(QStyle::SP_BrowserReload), "Yenile"},
    };
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (const Def& d : defs) {
        auto* button = new QToolButton(this);
        button->setIcon(d.icon);
        button->setIconSize(QSize(16, 16));
        button->setToolTip(QString::fromUtf8(d.hint));
        button->setAccessibleName(QString::fromUtf8(d.hint));
        button->setAutoRaise(true);
        // A click never takes the focus, so act's Insert case still sees the field or list the
        // user was in when it reads the focus widget.
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
        m_buttons.insert(d.b, button);
        // Copied into the lambda by value, since the loop variable is gone once the loop ends.
        const Button which = d.b;
        connect(button, &QToolButton::clicked, this, [this, which] { act(which); });
    }
    // The stretch keeps the buttons packed at the left when the bar is wider than they are.
    layout->addStretch();
    connect(ds, &db::DataSet::stateChanged, this, &Navigator::updateButtons);
    connect(ds, &db::DataSet::currentChanged, this, &Navigator::updateButtons);
    connect(ds, &db::DataSet::reset, this, &Navigator::updateButtons);
    connect(ds, &db::DataSet::rowsInserted, this, &Navigator::updateButtons);
    // Sets the first flags, since no data-set signal has fired yet.
    updateButtons();
}

// Keys are stored as int and turned back into Button to look them up; a button missing from the
// list is hidden, and a value listed twice changes nothing.
void Navigator::setVisibleButtons(const QList<Button>& buttons)
{
    for (auto it = m_buttons.begin(); it != m_buttons.end(); ++it)
        it.value()->setVisible(buttons.contains(Button(it.key())));
}

void Navigator::act(Button b)
{
    // The step runs inside the error handler's guard with this widget passed along, and the
    // buttons are refreshed below whatever the step did.
    m_registry->errors().guard(
        [this, b] {
            switch (b) {
            case First: m_ds->first(); break;
            case Prior: m_ds->prior(); break;
            case Next: m_ds->next(); break;
            case Last: m_ds->last(); break;
            case Insert:
                m_ds->append();
                // Typing goes into the new row of this navigator's grid when the focus is in
                // another list (or nowhere); a screen that put the focus on its entry field for
                // the new row keeps it there.
                if (Grid* g = gridOfDataSet(); g && focusOutsideEntryFields())
                    g->editCurrentRow();
                break;
            case Delete:
                // Nothing is removed unless the question is answered yes.
                if (m_registry->messages().confirmDefaultNo(QStringLiteral("Kayıt silinsin mi?"), QStringLiteral("Silme Onayı"), this))
                    m_ds->remove();
                break;
            case Edit: m_ds->edit(); break;
            case Post: m_ds->post(); break;
            case Cancel: m_ds->cancel(); break;
            case Refresh: m_ds->refresh(); break;
            }
        },
        this);
    updateButtons();
}

bool Navigator::focusOutsideEntryFields()
{
    // Walks from the focused widget up through its parents, so a focus anywhere inside an item
    // view, such as the editor of a grid cell, counts as being in a list.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (qobject_cast<QAbstractItemView*>(w))
            return true;
    // Reached when no widget in the chain is an item view: true only when nothing has the focus.
    return QApplication::focusWidget() == nullptr;
}

Grid* Navigator::gridOfDataSet() const
{
    // Searches the whole window, not just this widget's parent, and takes the first visible grid
    // over the same data set; a hidden grid is passed over.
    for (Grid* g : window()->findChildren<Grid*>())
        if (g->dataSet() == m_ds && g->isVisible())
            return g;
    return nullptr;
}

void Navigator::updateButtons()
{
    const bool open = m_ds->isOpen();
    const bool pending = m_ds->hasPendingChanges();
    // False on a closed data set, so navigation, delete and edit are all off there.
    const bool rows = open && !m_ds->isEmpty();
    const int cur = m_ds->currentRow();
    const bool writable = open && !m_ds->isReadOnly();
    // First and Prior are off on the first row (cur 0).
    m_buttons[First]->setEnabled(rows && cur > 0);
    m_buttons[Prior]->setEnabled(rows && cur > 0);
    // Next and Last stay on at the last loaded row while more rows can be fetched: with rowCount
    // 50, cur 49 and canFetchMore true, both are enabled.
    m_buttons[Next]->setEnabled(rows && (cur < m_ds->rowCount() - 1 || m_ds->canFetchMore()));
    m_buttons[Last]->setEnabled(rows && (cur < m_ds->rowCount() - 1 || m_ds->canFetchMore()));
    m_buttons[Insert]->setEnabled(writable);
    m_buttons[Delete]->setEnabled(writable && rows);
    // Edit is offered only with nothing pending, while Post and Cancel are offered only with
    // something pending, whether or not the set is writable.
    m_buttons[Edit]->setEnabled(writable && rows && !pending);
    m_buttons[Post]->setEnabled(pending);
    m_buttons[Cancel]->setEnabled(pending);
    m_buttons[Refresh]->setEnabled(open);
}

} // namespace screen
