#pragma once
// What the screens share, handed to each screen when it is made (no global reached from
// everywhere): the Messages service, the application-wide error handler, the report output,
// the main window, and the current-instance reference of every screen class.
//
//   registry.open<Tfrmcari>(Registry::Modal);               // new instance, re-points, modal
//   registry.open<Tfrmabonesorgulama>(Registry::Modal, 2, Registry::KeepCurrent);
//   if (auto* s = registry.current<Tfrmsiparisal>()) s->aboneSec(no);   // within one area
//
// Hand-offs between areas go through services: an interface per hand-off, declared in
// src/handoff/, implemented and registered by the shell, looked up by the screen that hands on:
//
//   registry.provide<handoff::OrderTaking>(std::make_shared<OrderTakingByScreens>(registry));
//   if (auto* orders = registry.service<handoff::OrderTaking>()) orders->newOrderFor(customer);
//
// A screen library therefore never links another area's screens. A service not provided is
// nullptr: the screen disables what depends on it. Tests provide doubles.
//
// A screen class T is made as T(Registry&, QWidget* parent).
#include "screen/errorhandler.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace screen {

class Messages;
class ReportOutput;
class Screen;

class Registry {
public:
    enum Shown { Modal, Beside };
    enum Reference { Repoint, KeepCurrent };

    // Real message boxes and report previews.
    Registry();
    // Messages given by the caller (tests pass ScriptedMessages).
    explicit Registry(Messages& messages);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    Messages& messages() const { return *m_messages; }
    void setMessages(Messages& messages);
    ErrorHandler& errors() { return m_errors; }
    ReportOutput& reports() const { return *m_reports; }
    void setReports(ReportOutput& output) { m_reports = &output; }

    // The window that owns the screens opened by commands.
    QWidget* mainWindow() const { return m_mainWindow; }
    void setMainWindow(QWidget* w) { m_mainWindow = w; }

    // ---- Current-instance references, one per screen class ----
    template <class T> T* current() const
    {
        auto it = m_current.find(std::type_index(typeid(T)));
        return it == m_current.end() ? nullptr : static_cast<T*>(it->second.data());
    }
    template <class T> void setCurrent(T* screen) { repoint(std::type_index(typeid(T)), screen); }
    // Is this screen the current instance of its own class?
    bool isCurrent(const Screen* screen) const;

    // ---- Opening ----
    // Makes a new instance owned by the main window, sets its opening mode, re-points the
    // reference (unless told not to) and shows it, modally (returns when it is closed) or
    // beside the main window. A closed instance that is no longer current is freed.
    template <class T> T* open(Shown shown, int openingMode = 0, Reference ref = Repoint)
    {
        T* s = new T(*this, m_mainWindow);
        adopt(s, ref == Repoint ? std::type_index(typeid(T)) : std::type_index(typeid(void)), openingMode);
        show(s, shown);
        return s;
    }
    // Makes the hidden instance made at start-up and points the reference at it. Touches no
    // data: a screen opens its data when shown.
    template <class T> T* createHidden()
    {
        T* s = new T(*this, m_mainWindow);
        adopt(s, std::type_index(typeid(T)), 0);
        return s;
    }

    // ---- Services: one object per hand-off interface I ----
    // Registers (or replaces, or with nullptr removes) the implementation of I.
    template <class I> void provide(std::shared_ptr<I> implementation)
    {
        if (implementation)
            m_services[std::type_index(typeid(I))] = std::move(implementation);
        else
            m_services.erase(std::type_index(typeid(I)));
    }
    // The implementation of I, or nullptr when none is registered.
    template <class I> I* service() const
    {
        auto it = m_services.find(std::type_index(typeid(I)));
        return it == m_services.end() ? nullptr : static_cast<I*>(it->second.get());
    }

private:
    void repoint(std::type_index type, Screen* screen);
    void adopt(Screen* s, std::type_index type, int openingMode);
    void show(Screen* s, Shown shown);
    void screenClosed(Screen* s);

    std::unique_ptr<Messages> m_ownMessages;
    Messages* m_messages;
    ErrorHandler m_errors;
    std::unique_ptr<ReportOutput> m_ownReports;
    ReportOutput* m_reports;
    QPointer<QWidget> m_mainWindow;
    std::unordered_map<std::type_index, QPointer<Screen>> m_current;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_services;
};

} // namespace screen
