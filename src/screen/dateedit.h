#pragma once
// A date editor that can be empty (a date column holding NULL). It shows nothing while empty;
// Delete empties it; typing into an empty editor starts from today's date. The calendar pops
// up from its arrow; while empty it opens on today's month.
#include <QDateEdit>

namespace screen {

class DateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // The date, or a null QDate while empty.
    QDate value() const;
    void setValue(const QDate& date);
    bool isEmpty() const { return !value().isValid(); }

signals:
    // The user changed the date or emptied it.
    void valueEdited(const QDate& date);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_setting = false;
};

} // namespace screen
