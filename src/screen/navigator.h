#pragma once
// A row of buttons over a data set: first, prior, next, last, insert, delete, edit, save,
// cancel and refresh, each with its hint. Deleting asks first ("Kayıt silinsin mi?"). Errors go
// to the error handler; each button is enabled only where it can act.
#include <QHash>
#include <QWidget>

class QToolButton;

namespace db {
class DataSet;
}

namespace screen {

class Grid;
class Registry;

class Navigator : public QWidget {
    Q_OBJECT
public:
    enum Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };

    Navigator(db::DataSet* dataSet, Registry& registry, QWidget* parent = nullptr);

    QToolButton* button(Button b) const { return m_buttons.value(b); }
    // Hides the buttons not listed.
    void setVisibleButtons(const QList<Button>& buttons);

private:
    void act(Button b);
    void updateButtons();
    Grid* gridOfDataSet() const;
    // True when the focus is in a list (or nowhere), not in an entry field of the screen.
    static bool focusOutsideEntryFields();

    db::DataSet* m_ds;
    Registry* m_registry;
    QHash<int, QToolButton*> m_buttons;
};

} // namespace screen
