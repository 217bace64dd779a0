/*
 * Keeps each editor and its data-set field in step. Every bind call records a Binding, owned by
 * m_bindings, and watch connects each data set's signals once, so resets, row moves and state
 * changes redraw its editors through show. User edits go through write, which sets the field at
 * once. Line edits of non-text columns instead hold their text as dirty, and flushOne converts it
 * when the user leaves the field, or at the latest from the data set's beforePost hook. m_updating
 * is raised while the code itself changes editors, so their change signals do not write back.
 */
#include "screen/binder.h"

#include "screen/dateedit.h"
#include "screen/errorhandler.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/errors.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QSqlQuery>

namespace screen {

namespace {
// The binding kinds, kept as plain ints in Binding::kind; Phone differs from Line only in how text
// is shown and checked.
enum Kind { Line, Phone, Plain, Date, Label, Check, List, Codes };

QString digitsOf(const QString& s)
{
    QString out;
    for (QChar c : s)
        if (c.isDigit())
            out += c;
    return out;
}

// Null matches only null; other values compare by their text, so a stored 1 matches a code given
// as the string "1".
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.toString() == b.toString();
}
} // namespace

// Each Binding lives in its own heap block, so the raw pointers held by the editors' lambdas stay
// valid when m_bindings grows.
struct Binder::Binding {
    QPointer<QWidget> widget;
    QList<QPointer<QAbstractButton>> buttons;
    db::DataSet* ds = nullptr;
    QString field;
    int kind = Line;
    QVariantList codes;   // list keys, button codes, or {checked, unchecked}
    QString sql;          // query-filled lists
    QVariantList params;
    // A query list is read again on reset only while this is false; a change to Inactive clears
    // it.
    bool itemsLoaded = false;
    bool dirty = false;   // typed text not yet written
};

Binder::Binder(QObject* parent, ErrorHandler* errors) : QObject(parent), m_errors(errors) {}

Binder::~Binder() = default;

Binder::Binding& Binder::add(QWidget* w, db::DataSet* ds, const QString& field, int kind)
{
    auto b = std::make_unique<Binding>();
    b->widget = w;
    b->ds = ds;
    b->field = field;
    b->kind = kind;
    m_bindings.push_back(std::move(b));
    watch(ds);
    return *m_bindings.back();
}

void Binder::watch(db::DataSet* ds)
{
    // Each data set is watched once, however many editors it has, so its signals reach these
    // lambdas only once.
    if (m_watched.contains(ds))
        return;
    m_watched << ds;
    connect(ds, &db::DataSet::reset, this, [this, ds] {
        for (auto& b : m_bindings)
            if (b->ds == ds && b->kind == List && !b->sql.isEmpty() && !b->itemsLoaded && ds->isOpen())
                loadItems(*b);
        refresh(ds);
    });
    connect(ds, &db::DataSet::currentChanged, this, [this, ds] { refresh(ds); });
    // Only a change to the current row is shown, and without force, so an editor holding unwritten
    // text keeps it.
    connect(ds, &db::DataSet::rowChanged, this, [this, ds](int row) {
        if (row == ds->currentRow())
            for (auto& b : m_bindings)
                if (b->ds == ds)
                    show(*b, false);
    });
    connect(ds, &db::DataSet::stateChanged, this, [this, ds](db::DataSet::State s) {
        // Lists filled from a query are read again the next time the data set opens.
        if (s == db::DataSet::State::Inactive)
            for (auto& b : m_bindings)
                if (b->ds == ds && b->kind == List && !b->sql.isEmpty())
                    b->itemsLoaded = false;
        // Inactive also redraws, and show then empties every editor because there is no row.
        if (s == db::DataSet::State::Browse || s == db::DataSet::State::Inactive)
            refresh(ds);
    });
    // What the user typed is written before the row is saved, ahead of the save-time checks.
    QPointer<Binder> self = this;
    // The hook stays in the data set's list after this Binder is gone, so it checks the guarded
    // pointer first.
    ds->beforePost.prepend([self](db::DataSet& d) {
        if (self)
            self->flush(&d);
    });
}

// ---------------------------------------------------------------- binding

void Binder::bind(QLineEdit* edit, db::DataSet* ds, const QString& field)
{
    Binding& b = add(edit, ds, field, Line);
    Binding* p = &b;
    connect(edit, &QLineEdit::textEdited, this, [this, p](const QString& text) {
        if (m_updating)
            return;
        // When the column's type cannot be read (closed set, unknown field or an error) the text
        // counts as text and is written at once.
        bool isText = true;
        try {
            if (p->ds->isOpen() && p->ds->hasField(p->field))
                isText = p->ds->field(p->field).type == QMetaType::QString;
        } catch (const std::exception&) {
        }
        // A Phone binding always takes the held path, so its digits are checked before they are
        // written.
        if (isText && p->kind == Line) {
            write(*p, text);
        } else {
            p->dirty = true;
            startEditing(*p);
        }
    });
    connect(edit, &QLineEdit::editingFinished, this, [this, p] {
        if (!p->dirty)
            return;
        try {
            flushOne(*p);
        } catch (const std::exception& e) {
            report(e, p->widget);
        }
    });
    show(b, true);
}

void Binder::bindPhone(QLineEdit* edit, db::DataSet* ds, const QString& field)
{
    // No input mask: a mask of ten places cuts "05321112233" to a wrong number without a word.
    // Digits and the usual separators are taken; the number is checked when written.
    edit->setMaxLength(20);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 +()./-]*")), edit));
    bind(edit, ds, field);
    // bind has just appended this binding, so it is the last one; changing its kind makes the edit
    // lambda hold the text instead of writing it.
    m_bindings.back()->kind = Phone;
}

std::optional<QString> Binder::phoneDigits(const QString& typed)
{
    QString d;
    for (const QChar c : typed) {
        if (c.isDigit())
            d += c;
        else if (c == QLatin1Char('+') && d.isEmpty())
            d += c;
        else if (c != QLatin1Char(' ') && c != QLatin1Char('-') && c != QLatin1Char('.') && c != QLatin1Char('(')
                 && c != QLatin1Char(')') && c != QLatin1Char('/'))
            return std::nullopt;
    }
    // "0532 111 22 33" collects "05321112233", eleven digits with a leading 0, and becomes
    // "5321112233"; "+90 532 ..." and "0090 532 ..." lose their country prefix the same way.
    if (d.startsWith(QLatin1String("+90")))
        d.remove(0, 3);
    else if (d.startsWith(QLatin1String("0090")))
        d.remove(0, 4);
    else if (d.startsWith(QLatin1Char('0')) && d.size() == 11)
        d.remove(0, 1);
    // What remains must be ten digits not starting with 0; a '+' that was not stripped, as in "+1
    // 555 123 4567", fails here.
    if (d.size() != 10 || d.front() == QLatin1Char('0'))
        return std::nullopt;
    return d;
}

void Binder::bind(QPlainTextEdit* edit, db::DataSet* ds, const QString& field)
{
    Binding& b = add(edit, ds, field, Plain);
    Binding* p = &b;
    // textChanged also fires when show sets the text, hence the m_updating check; every change is
    // written at once.
    connect(edit, &QPlainTextEdit::textChanged, this, [this, p, edit] {
        if (!m_updating)
            write(*p, edit->toPlainText());
    });
    show(b, true);
}

void Binder::bind(DateEdit* edit, db::DataSet* ds, const QString& field)
{
    Binding& b = add(edit, ds, field, Date);
    Binding* p = &b;
    connect(edit, &DateEdit::valueEdited, this, [this, p](const QDate& d) {
        if (!m_updating)
            write(*p, d.isValid() ? QVariant(d) : QVariant());
    });
    show(b, true);
}

void Binder::bind(QLabel* label, db::DataSet* ds, const QString& field)
{
    show(add(label, ds, field, Label), true);
}

void Binder::bind(QCheckBox* box, db::DataSet* ds, const QString& field, const QVariant& checked,
                  const QVariant& unchecked)
{
    Binding& b = add(box, ds, field, Check);
    // codes[0] is stored when the box is checked and codes[1] when it is not; show checks the box
    // only for codes[0], so any other value, null included, shows unchecked.
    b.codes = {checked, unchecked};
    Binding* p = &b;
    connect(box, &QCheckBox::clicked, this, [this, p](bool on) {
        if (!m_updating)
            write(*p, on ? p->codes[0] : p->codes[1]);
    });
    show(b, true);
}

void Binder::bindQuery(QComboBox* combo, db::DataSet* ds, const QString& field, const QString& sql,
                       const QVariantList& params)
{
    Binding& b = add(combo, ds, field, List);
    b.sql = sql;
    b.params = params;
    Binding* p = &b;
    connect(combo, &QComboBox::activated, this, [this, p, combo](int i) {
        if (!m_updating)
            write(*p, combo->itemData(i));
    });
    // A data set that is not yet open gets its items from the reset handler in watch.
    if (ds->isOpen())
        loadItems(b);
    show(b, true);
}

void Binder::bindItems(QComboBox* combo, db::DataSet* ds, const QString& field, const Items& items)
{
    Binding& b = add(combo, ds, field, List);
    combo->clear();
    for (const auto& [name, key] : items) {
        combo->addItem(name, key);
        b.codes << key;
    }
    b.itemsLoaded = true;
    Binding* p = &b;
    connect(combo, &QComboBox::activated, this, [this, p, combo](int i) {
        if (!m_updating)
            write(*p, combo->itemData(i));
    });
    show(b, true);
}

void Binder::bindCodes(const QList<QAbstractButton*>& buttons, db::DataSet* ds, const QString& field,
                       const QVariantList& codes)
{
    // There is no single widget here, so errors of this binding are reported without one.
    Binding& b = add(nullptr, ds, field, Codes);
    b.codes = codes;
    Binding* p = &b;
    for (int i = 0; i < buttons.size(); ++i) {
        b.buttons << buttons[i];
        connect(buttons[i], &QAbstractButton::clicked, this, [this, p, i](bool on) {
            // Only a click that checks a button writes; buttons beyond the end of the codes list
            // write nothing.
            if (!m_updating && on && i < p->codes.size())
                write(*p, p->codes[i]);
        });
    }
    show(b, true);
}

void Binder::digitsOnly(QLineEdit* edit, int maxLength)
{
    edit->setMaxLength(maxLength);
    // For maxLength 11 the pattern is \d{0,11}.
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}").arg(maxLength)), edit));
}

void Binder::loadItems(Binding& b)
{
    auto* combo = qobject_cast<QComboBox*>(b.widget.data());
    if (!combo)
        return;
    try {
        // Column 0 is the stored key and column 1 the shown name; after a failed query itemsLoaded
        // stays false, so the next reset tries again.
        QSqlQuery q = b.ds->connection()->exec(b.sql, b.params);
        const bool was = m_updating;
        // m_updating is raised while the combo is refilled and then put back to its earlier value,
        // so a caller that had already raised it keeps its guard.
        m_updating = true;
        combo->clear();
        b.codes.clear();
        while (q.next()) {
            combo->addItem(q.value(1).toString(), q.value(0));
            b.codes << q.value(0);
        }
        m_updating = was;
        b.itemsLoaded = true;
    } catch (const std::exception& e) {
        report(e, combo);
    }
}

void Binder::reloadItems()
{
    for (auto& b : m_bindings)
        if (b->kind == List && !b->sql.isEmpty()) {
            loadItems(*b);
            // Refilling cleared the selection, so the field is shown again.
            show(*b, true);
        }
}

// ---------------------------------------------------------------- showing

void Binder::refresh(db::DataSet* ds)
{
    for (auto& b : m_bindings)
        if (b->ds == ds) {
            // Refreshing drops any typed text not yet written: the editor shows the field again.
            b->dirty = false;
            show(*b, true);
        }
}

void Binder::show(Binding& b, bool force)
{
    if (b.dirty && !force)
        return;
    // Without an open set, a current row and the field, every editor is emptied.
    const bool has = b.ds->isOpen() && b.ds->currentRow() >= 0 && b.ds->hasField(b.field);
    const QVariant v = has ? b.ds->value(b.field) : QVariant();
    const bool was = m_updating;
    m_updating = true;
    switch (b.kind) {
    case Line:
    case Phone: {
        auto* e = qobject_cast<QLineEdit*>(b.widget.data());
        if (!e)
            break;
        QString text = has ? b.ds->text(b.field) : QString();
        if (b.kind == Phone) {
            text = digitsOf(text);
            // Ten digits get a space after the area code, so "5321112233" shows as "532 1112233";
            // other lengths show as bare digits.
            if (text.size() == 10)
                text.insert(3, QLatin1Char(' '));
        }
        const QString now = e->text();
        // The text is set only when it differs, so an unchanged editor is left as it is.
        if (now != text)
            e->setText(text);
        break;
    }
    case Plain:
        if (auto* e = qobject_cast<QPlainTextEdit*>(b.widget.data())) {
            const QString text = v.toString();
            if (e->toPlainText() != text)
                e->setPlainText(text);
        }
        break;
    case Date:
        if (auto* e = qobject_cast<DateEdit*>(b.widget.data())) {
            // A date-time field shows only its date.
            const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
            if (e->value() != d)
                e->setValue(d);
        }
        break;
    case Label:
        if (auto* l = qobject_cast<QLabel*>(b.widget.data()))
            l->setText(has ? b.ds->text(b.field) : QString());
        break;
    case Check:
        if (auto* c = qobject_cast<QCheckBox*>(b.widget.data()))
            c->setChecked(has && sameValue(v, b.codes[0]));
        break;
    case List:
        if (auto* c = qobject_cast<QComboBox*>(b.widget.data())) {
            int index = -1;
            // A null value, or no item whose key matches, leaves the list blank at index -1; with
            // duplicate keys the last one is chosen.
            for (int i = 0; i < c->count() && !v.isNull(); ++i)
                if (sameValue(c->itemData(i), v))
                    index = i;
            c->setCurrentIndex(index);
        }
        break;
    case Codes:
        for (int i = 0; i < b.buttons.size(); ++i) {
            QAbstractButton* button = b.buttons[i];
            if (!button)
                continue;
            const bool on = has && i < b.codes.size() && sameValue(v, b.codes[i]);
            if (button->isChecked() != on) {
                const bool exclusive = button->autoExclusive();
                // A checked auto-exclusive button cannot be unchecked, so exclusivity is lifted
                // for the change; this lets a null field show every button off.
                button->setAutoExclusive(false);
                button->setChecked(on);
                button->setAutoExclusive(exclusive);
            }
        }
        break;
    }
    m_updating = was;
}

// ---------------------------------------------------------------- writing

void Binder::report(const std::exception& e, QWidget* w)
{
    if (!m_errors)
        throw;
    m_errors->handle(e, w);
}

void Binder::write(Binding& b, const QVariant& value)
{
    try {
        b.ds->setValue(b.field, value);
    } catch (const std::exception& e) {
        report(e, b.widget);
        show(b, true); // the editor shows what the data set holds
    }
}

void Binder::startEditing(Binding& b)
{
    try {
        if (!b.ds->hasPendingChanges()) {
            // Editing an empty data set starts a new row, and showing that row would wipe what
            // the user has just begun to type: it is put back, still to be written.
            auto* e = qobject_cast<QLineEdit*>(b.widget.data());
            const QString typed = e ? e->text() : QString();
            b.ds->edit();
            if (e && e->text() != typed) {
                const bool was = m_updating;
                m_updating = true;
                e->setText(typed);
                m_updating = was;
                // refresh cleared the flag while the row began, so it is raised again.
                b.dirty = true;
            }
        }
    } catch (const std::exception& e) {
        // When editing cannot start, the held text is dropped and the field is shown again.
        b.dirty = false;
        report(e, b.widget);
        show(b, true);
    }
}

void Binder::flushOne(Binding& b)
{
    auto* e = qobject_cast<QLineEdit*>(b.widget.data());
    if (!b.dirty || !e)
        return;
    QString text = e->text();
    // A blank telephone skips the check and is written as empty text.
    if (b.kind == Phone && !text.trimmed().isEmpty()) {
        const auto digits = phoneDigits(text);
        if (!digits)
            throw db::ConversionError(QStringLiteral("'%1' değeri '%2' alanı için geçerli bir telefon numarası değil; "
                                                     "alan koduyla birlikte 10 hane yazın (örneğin 0532 111 22 33).")
                                          .arg(text.trimmed().left(30), b.field));
        text = *digits;
    }
    b.ds->setText(b.field, text); // a ConversionError leaves the text dirty, for correction
    b.dirty = false;
}

void Binder::flush(db::DataSet* ds)
{
    // The first failure stops the loop and propagates; later editors of that data set stay dirty.
    for (auto& b : m_bindings)
        if (b->ds == ds && b->dirty)
            flushOne(*b);
}

} // namespace screen
