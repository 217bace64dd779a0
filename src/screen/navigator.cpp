#include "screen/navigator.h"

#include "screen/messages.h"
#include "screen/registry.h"
#include "db/dataset.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace screen {

Navigator::Navigator(db::DataSet* ds, Registry& registry, QWidget* parent)
    : QWidget(parent), m_ds(ds), m_registry(&registry)
{
    struct Def {
        Button b;
        const char* glyph;
        const char* hint;
    };
    static const Def defs[] = {
        {First, "⏮", "İlk Kayıt"},     {Prior, "◀", "Önceki Kayıt"}, {Next, "▶", "Sonraki Kayıt"},
        {Last, "⏭", "Son Kayıt"},      {Insert, "+", "Yeni Kayıt"},  {Delete, "−", "Kaydı Sil"},
        {Edit, "✎", "Kaydı Düzenle"},  {Post, "✔", "Kaydet"},        {Cancel, "✘", "Değişiklikleri İptal Et"},
        {Refresh, "⟳", "Yenile"},
    };
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (const Def& d : defs) {
        auto* button = new QToolButton(this);
        button->setText(QString::fromUtf8(d.glyph));
        button->setToolTip(QString::fromUtf8(d.hint));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
        m_buttons.insert(d.b, button);
        const Button which = d.b;
        connect(button, &QToolButton::clicked, this, [this, which] { act(which); });
    }
    layout->addStretch();
    connect(ds, &db::DataSet::stateChanged, this, &Navigator::updateButtons);
    connect(ds, &db::DataSet::currentChanged, this, &Navigator::updateButtons);
    connect(ds, &db::DataSet::reset, this, &Navigator::updateButtons);
    connect(ds, &db::DataSet::rowsInserted, this, &Navigator::updateButtons);
    updateButtons();
}

void Navigator::setVisibleButtons(const QList<Button>& buttons)
{
    for (auto it = m_buttons.begin(); it != m_buttons.end(); ++it)
        it.value()->setVisible(buttons.contains(Button(it.key())));
}

void Navigator::act(Button b)
{
    m_registry->errors().guard(
        [this, b] {
            switch (b) {
            case First: m_ds->first(); break;
            case Prior: m_ds->prior(); break;
            case Next: m_ds->next(); break;
            case Last: m_ds->last(); break;
            case Insert: m_ds->append(); break;
            case Delete:
                if (m_registry->messages().confirm(QStringLiteral("Kayıt silinsin mi?"), QStringLiteral("Silme Onayı"), this))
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

void Navigator::updateButtons()
{
    const bool open = m_ds->isOpen();
    const bool pending = m_ds->hasPendingChanges();
    const bool rows = open && !m_ds->isEmpty();
    const int cur = m_ds->currentRow();
    const bool writable = open && !m_ds->isReadOnly();
    m_buttons[First]->setEnabled(rows && cur > 0);
    m_buttons[Prior]->setEnabled(rows && cur > 0);
    m_buttons[Next]->setEnabled(rows && (cur < m_ds->rowCount() - 1 || m_ds->canFetchMore()));
    m_buttons[Last]->setEnabled(rows && (cur < m_ds->rowCount() - 1 || m_ds->canFetchMore()));
    m_buttons[Insert]->setEnabled(writable);
    m_buttons[Delete]->setEnabled(writable && rows);
    m_buttons[Edit]->setEnabled(writable && rows && !pending);
    m_buttons[Post]->setEnabled(pending);
    m_buttons[Cancel]->setEnabled(pending);
    m_buttons[Refresh]->setEnabled(open);
}

} // namespace screen
