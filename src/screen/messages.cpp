/*
 * Shows operator messages as modal message boxes owned by the parent's window, or by the active
 * window when no parent is given; dialog() maps the message kind to an icon and the button choice
 * to OK or Yes/No.
 */
#include "screen/messages.h"

#include <QApplication>
#include <QMessageBox>

namespace screen {

namespace {

QWidget* ownerFor(QWidget* parent)
{
    if (parent)
        return parent->window();
    return QApplication::activeWindow();
}

} // namespace

QString Messages::applicationTitle()
{
    const QString name = QApplication::applicationDisplayName();
    // An empty display name falls back to a fixed title.
    return name.isEmpty() ? QStringLiteral("QOR Yardımcı Programı") : name;
}

void Messages::plain(const QString& text, QWidget* parent)
{
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, ownerFor(parent));
    box.exec();
}

Answer Messages::dialog(const QString& text, const QString& title, MessageKind kind, Buttons buttons, QWidget* parent)
{
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (kind) {
    case MessageKind::Error: icon = QMessageBox::Critical; break;
    case MessageKind::Warning: icon = QMessageBox::Warning; break;
    case MessageKind::Information: icon = QMessageBox::Information; break;
    case MessageKind::Confirmation: icon = QMessageBox::Question; break;
    }
    const bool yesNo = buttons != Buttons::Ok;
    const auto set = yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok;
    QMessageBox box(icon, title, text, set, ownerFor(parent));
    // Escape on a Yes/No box answers No.
    if (yesNo)
        box.setEscapeButton(QMessageBox::No);
    if (buttons == Buttons::YesNoDefaultNo)
        box.setDefaultButton(QMessageBox::No);
    const int r = box.exec();
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    // On a Yes/No box any result but Yes, including closing it, counts as No; an OK-only box
    // always answers Ok.
    return r == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

} // namespace screen
