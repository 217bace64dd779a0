#pragma once
// Binds ordinary Qt editors to the fields of data sets. An editor shows the field of the data
// set's current row (again after every scroll, refresh or change) and writes into it when the
// user edits it: text of a text column at once; text of a number or date column when the user
// leaves the field or presses Enter, and at the latest just before the row is saved. A text that
// cannot become the column's value is reported through the error handler (ConversionError) and
// stays in the editor for correction; the row stays pending.
//
//   bind(edAd, tbCari, "Ad");                         // QLineEdit, QPlainTextEdit, QLabel, DateEdit
//   bind(cbAktif, tbCari, "Aktif");                   // QCheckBox storing 1 and 0
//   bind(cbTur, tbCari, "Tur", "E", "H");             // QCheckBox storing other codes
//   binder().bindPhone(edTelefon, tbCari, "Telefon"); // "0532 111 22 33" stores 5321112233
//   binder().bindQuery(comboIl, tbCari, "Il", "SELECT Plaka, Sehir FROM sehir ORDER BY Sehir");
//   binder().bindItems(comboTur, tbHareket, "islemturu", {{"Borç", 0}, {"Alacak", 1}});
//   binder().bindCodes({rbNakit, rbKart}, tbKasa, "OdemeTuru", {0, 1});
//   Binder::digitsOnly(edVergiNo, 11);
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace db {
class DataSet;
}

namespace screen {

class DateEdit;
class ErrorHandler;

class Binder : public QObject {
    Q_OBJECT
public:
    using Items = QList<QPair<QString, QVariant>>;

    // Errors of the user's edits go to `errors`; without one they are thrown on.
    explicit Binder(QObject* parent = nullptr, ErrorHandler* errors = nullptr);
    ~Binder() override;

    void bind(QLineEdit* edit, db::DataSet* ds, const QString& field);
    void bind(QPlainTextEdit* edit, db::DataSet* ds, const QString& field);
    void bind(DateEdit* edit, db::DataSet* ds, const QString& field);
    void bind(QLabel* label, db::DataSet* ds, const QString& field);
    void bind(QCheckBox* box, db::DataSet* ds, const QString& field, const QVariant& checked = 1,
              const QVariant& unchecked = 0);
    // A telephone entry: shown "### #######"; typed with or without the leading 0 (or +90) and
    // separators; the field holds the ten digits. A text that cannot be a telephone number is a
    // ConversionError, never shortened.
    void bindPhone(QLineEdit* edit, db::DataSet* ds, const QString& field);
    // The ten national digits of a typed telephone number, nothing when it cannot be one.
    static std::optional<QString> phoneDigits(const QString& typed);
    // A list that shows names and stores keys. bindQuery reads its items (key, name: the first
    // two columns) when the data set opens; bindItems has fixed items.
    void bindQuery(QComboBox* combo, db::DataSet* ds, const QString& field, const QString& sql,
                   const QVariantList& params = {});
    void bindItems(QComboBox* combo, db::DataSet* ds, const QString& field, const Items& items);
    // Radio buttons (or any checkable buttons) each storing its own code.
    void bindCodes(const QList<QAbstractButton*>& buttons, db::DataSet* ds, const QString& field,
                   const QVariantList& codes);

    // Reads the items of the query-filled lists again.
    void reloadItems();
    // Shows the current row of the data set in its editors.
    void refresh(db::DataSet* ds);
    // Writes what the user typed and has not been written yet; throws ConversionError.
    void flush(db::DataSet* ds);

    // A line edit that takes digits only, at most maxLength of them.
    static void digitsOnly(QLineEdit* edit, int maxLength);

private:
    struct Binding;
    Binding& add(QWidget* w, db::DataSet* ds, const QString& field, int kind);
    void watch(db::DataSet* ds);
    void show(Binding& b, bool force);
    void write(Binding& b, const QVariant& value);
    void startEditing(Binding& b);
    void flushOne(Binding& b);
    void report(const std::exception& e, QWidget* w);
    void loadItems(Binding& b);

    ErrorHandler* m_errors;
    std::vector<std::unique_ptr<Binding>> m_bindings;
    QList<db::DataSet*> m_watched;
    bool m_updating = false;
};

} // namespace screen
