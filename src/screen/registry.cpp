#include "screen/registry.h"

#include "screen/messages.h"
#include "screen/reportoutput.h"
#include "screen/screen.h"

#include <QApplication>

namespace screen {

Registry::Registry()
    : m_ownMessages(std::make_unique<Messages>()), m_messages(m_ownMessages.get()), m_errors(*m_messages),
      m_ownReports(std::make_unique<ReportOutput>()), m_reports(m_ownReports.get())
{
}

Registry::Registry(Messages& messages)
    : m_messages(&messages), m_errors(messages), m_ownReports(std::make_unique<ReportOutput>()),
      m_reports(m_ownReports.get())
{
}

Registry::~Registry() = default;

void Registry::setMessages(Messages& messages)
{
    m_messages = &messages;
    m_errors.setMessages(messages);
}

bool Registry::isCurrent(const Screen* screen) const
{
    for (const auto& [type, s] : m_current)
        if (s == screen)
            return true;
    return false;
}

void Registry::repoint(std::type_index type, Screen* screen)
{
    QPointer<Screen>& slot = m_current[type];
    Screen* old = slot.data();
    slot = screen;
    // The instance no longer referenced can never be reached again once it is closed.
    if (old && old != screen && old->isOwnedByRegistry() && old->isHidden() && !isCurrent(old))
        old->deleteLater();
}

void Registry::adopt(Screen* s, std::type_index type, int openingMode)
{
    s->setOwnedByRegistry(true);
    s->setOpeningMode(openingMode);
    if (type != std::type_index(typeid(void)))
        repoint(type, s);
    QObject::connect(s, &Screen::closed, s, [this, s] { screenClosed(s); });
}

void Registry::show(Screen* s, Shown shown)
{
    if (shown == Modal) {
        s->execModal();
        return;
    }
    // A screen opened beside while a modal screen runs belongs to that screen's windows:
    // otherwise the modal screen would keep it from taking any input.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != s && s->parentWidget() != modal)
        s->setParent(modal, Qt::Window);
    s->showBeside();
}

void Registry::screenClosed(Screen* s)
{
    if (s->isOwnedByRegistry() && !isCurrent(s))
        s->deleteLater();
}

} // namespace screen
