/*
 * Builds the editable lists of the cheque screens and ties them to a data set column. Typed text
 * reaches the column through the binder, and a picked item through the activation handler.
 */
#include "cheques/chequewidgets.h"

#include "screen/binder.h"
#include "screen/errorhandler.h"
#include "db/dataset.h"

#include <QComboBox>
#include <QLineEdit>

namespace cheques {

QComboBox* textList(const QStringList& items, QWidget* parent, bool withEmpty)
{
    auto* c = new QComboBox(parent);
    c->setEditable(true);
    // Typed text that matches no item is not added to the list.
    c->setInsertPolicy(QComboBox::NoInsert);
    // Typed text stays as typed: no completion into an item the operator did not choose.
    c->setCompleter(nullptr);
    if (withEmpty)
        c->addItem(QString());
    c->addItems(items);
    // The box starts blank even when an empty item was added, so nothing counts as picked.
    c->setCurrentIndex(-1);
    c->setMinimumWidth(150);
    return c;
}

void bindTextList(screen::Binder& binder, screen::ErrorHandler& errors, QComboBox* combo, db::DataSet* ds,
                  const QString& field)
{
    binder.bind(combo->lineEdit(), ds, field);
    QObject::connect(combo, &QComboBox::textActivated, combo, [&errors, combo, ds, field](const QString& text) {
        errors.guard(
            [&] {
                // Writes only to an open data set that has a current row, and only when the text
                // differs, so picking the value already stored changes nothing.
                if (ds->isOpen() && ds->currentRow() >= 0 && ds->value(field).toString() != text)
                    ds->setValue(field, text);
            },
            combo);
    });
}

} // namespace cheques
