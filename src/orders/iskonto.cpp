/*
 * Shows and edits order discount rows in a grid whose footer sums the net amounts. A search, or
 * the order number the opener passes in, sets the query's criteria and reopens it. Each edited
 * field is checked first. A rate is then turned into an amount, and the change is posted at once.
 * Moving between rows copies the row's order number and total into the fields above the grid.
 * Closing through the button makes the order-taking screen read its report again.
 */
#include "orders/iskonto.h"
#include "orders/orderdata.h"
#include "orders/pricing.h"
#include "orders/siparisalma.h"

#include "screen/grid.h"
#include "screen/registry.h"
#include "db/dataset.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orders {

TfrmIskonto::TfrmIskonto(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setWindowTitle(QStringLiteral("İskonto bilgisi Girme"));
    resize(640, 360);
    quIskonto = new db::DataSet(this);
    defineDiscountQuery(*quIskonto);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edSiparisNo = new QLineEdit;
    lbSiparisTutari = new QLabel;
    form->addRow(QStringLiteral("Sipariş No"), edSiparisNo);
    form->addRow(QStringLiteral("Sipariş Tutarı"), lbSiparisTutari);
    layout->addLayout(form);
    gridIskonto = new screen::Grid;
    gridIskonto->addColumn(QStringLiteral("SiparisNo"), QStringLiteral("SiparisNo"), screen::Grid::ReadOnly)
        .addColumn(QStringLiteral("iskontoOrani"), QStringLiteral("iskontoOrani"))
        .addColumn(QStringLiteral("siparisTutar"), QStringLiteral("siparisTutar"), screen::Grid::ReadOnly)
        .addColumn(QStringLiteral("iskontoTutari"), QStringLiteral("İskonto Tutar"))
        .addColumn(QStringLiteral("NetTutar"), QStringLiteral("Net Tutar"), screen::Grid::ReadOnly);
    gridIskonto->setDataSet(quIskonto);
    gridIskonto->setEmptyText(QStringLiteral("Kriterlere uygun veri bulunamadı"));
    // The footer total is worked out with this expression, and a missing discount counts as 0, so
    // an order of 200 with a discount of 30 adds 170.
    gridIskonto->addFooterSum(QStringLiteral("NetTutar"), QStringLiteral("SUM(siparisTutar - IFNULL(iskontoTutari, 0))"));
    layout->addWidget(gridIskonto, 1);
    btnKapat = new QPushButton(QStringLiteral("Kapat"));
    btnKapat->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnKapat);
    layout->addLayout(buttons);

    connect(btnKapat, &QPushButton::clicked, this, [this] { run([this] { kapat(); }); });
    // F7 closes straight away, without the order screen refresh that the button's kapat does.
    onKey(Qt::Key_F7, [this] { close(); });

    // A change is stored the moment it is made; a rate above 0 sets the amount first.
    // A rate outside 0-100 or an amount above the order's total is refused and not stored.
    quIskonto->fieldChanged << [](db::DataSet& d, const QString& field) {
        QString problem;
        if (field.compare(QStringLiteral("iskontoOrani"), Qt::CaseInsensitive) == 0)
            problem = discountRateProblem(d.value(QStringLiteral("iskontoOrani")).toInt());
        else if (field.compare(QStringLiteral("iskontoTutari"), Qt::CaseInsensitive) == 0)
            problem = discountAmountProblem(number(d.value(QStringLiteral("iskontoTutari"))),
                                            number(d.value(QStringLiteral("siparisTutar"))));
        if (!problem.isEmpty()) {
            // The pending edit is cancelled before refusing, so no refused value is left waiting
            // for a later post.
            d.cancel();
            throw screen::Refusal(problem);
        }
        if (field.compare(QStringLiteral("iskontoOrani"), Qt::CaseInsensitive) == 0)
            applyDiscountRate(d);
        if (d.hasPendingChanges())
            d.post();
    };
    connect(quIskonto, &db::DataSet::currentChanged, this, [this] { satirGoster(); });
    connect(quIskonto, &db::DataSet::rowChanged, this, [this] { satirGoster(); });
}

void TfrmIskonto::afterShow()
{
    // The opener names its order right after showing; all orders only when it names none.
    m_searched = false;
    // A zero-delay timer runs after the opener's code that follows show, so a siparisGoster call
    // made there sets m_searched and this search is skipped.
    QTimer::singleShot(0, this, [this] {
        if (!m_searched)
            run([this] { ara(); });
    });
}

void TfrmIskonto::afterClose()
{
    quIskonto->close();
}

void TfrmIskonto::siparisGoster(const QVariant& siparisNo)
{
    // Both a null and a number of 0 or below take this path; a text that is not a number converts
    // to 0 and lands here too.
    if (siparisNo.isNull() || siparisNo.toLongLong() <= 0) {
        // An order without a number has no discount to show (rather than every order there is).
        m_searched = true;
        edSiparisNo->clear();
        quIskonto->close();
        quIskonto->setCriteria(oneOrder(QVariant()));
        quIskonto->open();
        gridIskonto->refreshFooter();
        return;
    }
    edSiparisNo->setText(siparisNo.toString());
    ara();
}

void TfrmIskonto::ara()
{
    m_searched = true;
    const db::Criteria c = discountCriteria(edSiparisNo->text());
    quIskonto->close();
    quIskonto->setCriteria(c);
    quIskonto->open();
    // The footer is refreshed after every reopen so that its sum matches the new rows.
    gridIskonto->refreshFooter();
}

void TfrmIskonto::satirGoster()
{
    // When the query is closed or has no current row, only the total label is cleared; the order
    // number field keeps what was typed or searched.
    if (!quIskonto->isOpen() || quIskonto->currentRow() < 0) {
        lbSiparisTutari->clear();
        return;
    }
    edSiparisNo->setText(quIskonto->text(QStringLiteral("SiparisNo")));
    lbSiparisTutari->setText(quIskonto->text(QStringLiteral("siparisTutar")));
}

void TfrmIskonto::kapat()
{
    // Only an order-taking screen that is currently open gets refreshed; with none open, the
    // screen just closes.
    if (auto* s = registry().current<Tfrmsiparisal>())
        s->raporYenile();
    close();
}

} // namespace orders
