#pragma once
// Editors the cheque screens share.
#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

namespace db {
class DataSet;
}

namespace screen {
class Binder;
class ErrorHandler;
} // namespace screen

namespace cheques {

// An editable list: the items to pick from, and any other text may be typed.
QComboBox* textList(const QStringList& items, QWidget* parent = nullptr, bool withEmpty = false);
// Binds an editable list to a text column: typed text is stored as typed, a picked item at once.
void bindTextList(screen::Binder& binder, screen::ErrorHandler& errors, QComboBox* combo, db::DataSet* ds,
                  const QString& field);

} // namespace cheques
