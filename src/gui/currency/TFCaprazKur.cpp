/*
 * Builds a cross-rate calculator dialog with an amount field, a currency picker filled from the
 * currency list, a date and a read-only four-column table. calculate parses the amount, asks
 * CrossRates for each currency's rate and equivalent on the chosen day, and refills the table.
 * start seeds the currency and the amount. open reaches the dialog through the screen opener and
 * then calls start on the widget it opened.
 */
#include "currency/TFCaprazKur.h"

#include "currency/CrossRates.h"
#include "currency/CurrencyList.h"
#include "currency/TypedAmount.h"
#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "foundation/FormatFloat.h"
#include "foundation/RegionalFormats.h"
#include "screens/ScreenOpener.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mirava {

namespace {
// Rate and equivalent share one pattern: grouped thousands and two decimals.
const QString kCrossRateFormat = QStringLiteral("#,##0.00");

QTableWidgetItem* crossRateCell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    // Cells are enabled and selectable but not editable, since the editable flag is left out.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// A missing value leaves the cell empty rather than showing zero, so a currency without a figure
// for that day stays blank.
QTableWidgetItem* crossRateFigure(const std::optional<double>& value) {
    return crossRateCell(value ? FormatFloat(kCrossRateFormat, *value) : QString(), Qt::AlignRight);
}
} // namespace

TFCaprazKur::TFCaprazKur(TFSDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FCaprazKur"));
    setWindowTitle(QStringLiteral("Çapraz Kur"));

    m_amount = new QLineEdit(this);
    m_amount->setObjectName(QStringLiteral("edTutar"));
    m_amount->setAlignment(Qt::AlignRight);
    m_source = new QComboBox(this);
    m_source->setObjectName(QStringLiteral("cbDoviz"));
    for (const Currency& currency : CurrencyList(dm).all())
        m_source->addItem(currency.name.isEmpty() ? currency.code : currency.code + " - " + currency.name,
                          currency.code);
    m_date = new QDateEdit(QDate::currentDate(), this);
    m_date->setObjectName(QStringLiteral("edTarih"));
    m_date->setDisplayFormat(RegionalFormats::shortDateFormat());
    m_date->setCalendarPopup(true);
    auto* calculate = new QPushButton(QStringLiteral("Hesapla"), this);
    calculate->setObjectName(QStringLiteral("btnHesapla"));
    calculate->setDefault(true);
    connect(calculate, &QPushButton::clicked, this, &TFCaprazKur::calculate);

    auto* inputs = new QGridLayout;
    inputs->addWidget(new QLabel(QStringLiteral("Tutar :"), this), 0, 0);
    inputs->addWidget(m_amount, 0, 1);
    inputs->addWidget(m_source, 0, 2);
    inputs->addWidget(new QLabel(QStringLiteral("Tarih :"), this), 1, 0);
    inputs->addWidget(m_date, 1, 1);
    inputs->addWidget(calculate, 1, 2, Qt::AlignLeft);
    inputs->setColumnStretch(2, 1);

    m_table = new QTableWidget(0, 4, this);
    m_table->setObjectName(QStringLiteral("grdKurlar"));
    m_table->setHorizontalHeaderLabels({"KODU", "ADI", "Kur", "Karşılığı"});
    m_table->verticalHeader()->setVisible(false);
    // Each row is one text line plus eight pixels tall.
    m_table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    QHeaderView* header = m_table->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    for (int figure : {2, 3}) {
        m_table->horizontalHeaderItem(figure)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_table->setColumnWidth(figure, 120);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(inputs);
    layout->addWidget(m_table, 1);
    resize(560, 380);
    // The dialog opens on the local currency with amount zero; if that currency is not in the
    // list, the combo keeps its first item.
    start(dm.ctx().localCurrency, 0);
}

void TFCaprazKur::start(const QString& currency, double amount) {
    const int index = m_source->findData(currency);
    if (index >= 0)
        m_source->setCurrentIndex(index);
    // The amount is written in the regional number format with two decimals and left selected, so
    // typing replaces it.
    m_amount->setText(RegionalFormats::formatNumber(amount, 2));
    m_amount->selectAll();
    m_amount->setFocus();
}

bool TFCaprazKur::calculate() {
    // When the text is not a number, focus and selection go back to the field so it can be
    // retyped, and the table keeps its old rows.
    const std::optional<double> amount = TypedAmount(m_amount->text());
    if (!amount) {
        ShowWarning(QStringLiteral("Tutar bir sayı olmalıdır."));
        m_amount->setFocus();
        m_amount->selectAll();
        return false;
    }
    const QVector<CrossRate> table =
        CrossRates(m_dm).compute(*amount, m_source->currentData().toString(), m_date->date());
    // Setting the count to zero first discards every old item before the new rows are sized.
    m_table->setRowCount(0);
    m_table->setRowCount(static_cast<int>(table.size()));
    for (int row = 0; row < table.size(); ++row) {
        const CrossRate& line = table.at(row);
        m_table->setItem(row, 0, crossRateCell(line.code));
        m_table->setItem(row, 1, crossRateCell(line.name));
        m_table->setItem(row, 2, crossRateFigure(line.rate));
        m_table->setItem(row, 3, crossRateFigure(line.equivalent));
    }
    return true;
}

void TFCaprazKur::open(TFSDM& dm, const QString& currency, double amount) {
    // The callback casts the opened widget to TFCaprazKur, which matches the factory registered
    // under this name.
    ScreenOpener::ShowForm(
        dm, QStringLiteral("TFCaprazKur"), 0, 0, true, {},
        [&currency, amount](QWidget& screen) { static_cast<TFCaprazKur&>(screen).start(currency, amount); });
}

} // namespace mirava
