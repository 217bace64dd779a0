#include "screen/dateedit.h"

#include <QCalendarWidget>
#include <QKeyEvent>

namespace screen {

namespace {
// The date that stands for "empty"; it is shown as the special (blank) text.
const QDate kEmpty(1900, 1, 1);
} // namespace

DateEdit::DateEdit(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setMinimumDate(kEmpty);
    setSpecialValueText(QStringLiteral(" "));
    setDate(kEmpty);
    calendarWidget()->installEventFilter(this);
    connect(this, &QDateEdit::dateChanged, this, [this](const QDate&) {
        if (!m_setting)
            emit valueEdited(value());
    });
}

QDate DateEdit::value() const
{
    const QDate d = date();
    return d == kEmpty ? QDate() : d;
}

void DateEdit::setValue(const QDate& d)
{
    m_setting = true;
    setDate(d.isValid() ? d : kEmpty);
    m_setting = false;
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event)
{
    // The popup turns to the editor's date as it opens; an empty editor's is January 1900.
    if (watched == calendarWidget() && event->type() == QEvent::Show && isEmpty()) {
        const QDate today = QDate::currentDate();
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
    return QDateEdit::eventFilter(watched, event);
}

void DateEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && !isReadOnly()) {
        if (!isEmpty()) {
            setDate(kEmpty);
        }
        event->accept();
        return;
    }
    if (isEmpty() && !isReadOnly() && !event->text().isEmpty() && event->text().at(0).isDigit()) {
        setDate(QDate::currentDate());
        setSelectedSection(QDateTimeEdit::DaySection);
    }
    QDateEdit::keyPressEvent(event);
}

} // namespace screen
