/*
 * Draws a report dataset as a bar or line chart, one point per row. The constructor offers every
 * column as the label and only numeric columns as checkable value columns, each list item keeping
 * its dataset column index. Any change to the kind, the label or the ticks rebuilds the whole
 * chart in redraw, which reads the choice back through columns(). setColumns silences the two
 * column widgets while it applies a choice, so exactly one redraw follows. Each redraw builds a
 * new QChart, hands it to the view and deletes the one it replaced.
 */
#include "textreports/QueryChartWindow.h"

#include "reports/ReportDataset.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QValueAxis>
#include <algorithm>

namespace mirava {

namespace {

// Past this many points the names are turned so they do not run into each other.
constexpr int kUprightNames = 12;
// Names of up to this many characters stay on one line; longer ones are split by twoLines.
constexpr int kOneLine = 14;

// Built once on first use and shared by every chart, so the value axis shows its numbers with
// Turkish separators.
const QLocale& turkish() {
    static const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    return locale;
}

// A long name on two lines, broken at the blank nearest its middle, so it fits under its point; the
// axis reads its names as rich text.
QString twoLines(QString name) {
    if (name.size() <= kOneLine)
        return name.toHtmlEscaped();
    // For "North Station Road" (18 characters) the middle is 9. The blanks at 5 and 13 are both 4
    // away, and the tie goes to the earlier one, which gives "North" over "Station Road".
    const qsizetype middle = name.size() / 2;
    const qsizetype before = name.lastIndexOf(u' ', middle);
    const qsizetype after = name.indexOf(u' ', middle);
    const qsizetype at = before < 0  ? after
                         : after < 0 ? before
                                     : (middle - before <= after - middle ? before : after);
    // A name with no blank stays whole on one line.
    if (at < 0)
        return name.toHtmlEscaped();
    // Each half is escaped on its own, so only the inserted break is read as markup.
    return name.left(at).toHtmlEscaped() + QStringLiteral("<br>") + name.mid(at + 1).toHtmlEscaped();
}

} // namespace

QueryChartWindow::QueryChartWindow(const QString& title, std::shared_ptr<ReportDataset> rows, QWidget* parent)
    : QWidget(parent, Qt::Window), m_title(title), m_rows(std::move(rows)), m_kind(new QComboBox(this)),
      m_label(new QComboBox(this)), m_values(new QListWidget(this)), m_view(new QChartView(this)) {
    setObjectName(QStringLiteral("QueryChartWindow"));
    setWindowTitle(title);
    m_kind->addItem(QStringLiteral("Sütun Grafiği"));
    m_kind->addItem(QStringLiteral("Çizgi Grafiği"));
    const QStringList names = m_rows->fieldNames();
    // Data -1 means the points are named by their row number; pointName turns row 0 into "1".
    m_label->addItem(QStringLiteral("(Sıra No)"), -1);
    for (int column = 0; column < names.size(); ++column) {
        m_label->addItem(names[column], column);
        // The list skips non-numeric columns, so its row numbers differ from the column numbers;
        // the item data keeps the real column index.
        if (ChartColumns::isNumeric(*m_rows, column)) {
            auto* item = new QListWidgetItem(names[column], m_values);
            item->setData(Qt::UserRole, column);
            item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            item->setCheckState(Qt::Unchecked);
        }
    }
    m_values->setMaximumHeight(90);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setMinimumSize(640, 400);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Grafik Türü :"), this), 0, 0);
    layout->addWidget(m_kind, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Etiket Alanı :"), this), 1, 0);
    layout->addWidget(m_label, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Değer Alanları :"), this), 0, 2, Qt::AlignTop);
    layout->addWidget(m_values, 0, 3, 2, 1);
    layout->setColumnStretch(3, 1);
    layout->addWidget(m_view, 2, 0, 1, 4);
    layout->setRowStretch(2, 1);

    // This runs before the connections below, so the defaults are drawn once, by setColumns
    // itself.
    setColumns(ChartColumns::defaults(*m_rows));
    connect(m_kind, &QComboBox::currentIndexChanged, this, &QueryChartWindow::redraw);
    connect(m_label, &QComboBox::currentIndexChanged, this, &QueryChartWindow::redraw);
    connect(m_values, &QListWidget::itemChanged, this, &QueryChartWindow::redraw);
}

QueryChartWindow* QueryChartWindow::show(QWidget* parent, const QString& title,
                                         std::shared_ptr<ReportDataset> rows) {
    auto* window = new QueryChartWindow(title, std::move(rows), parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(1000, 650);
    // Called through QWidget because this class's static show hides the base's show by name.
    window->QWidget::show();
    return window;
}

void QueryChartWindow::setKind(Kind kind) {
    // Index 0 is bars and 1 is lines, in the order the constructor added them; the index change
    // redraws through the signal.
    m_kind->setCurrentIndex(kind == Kind::Bar ? 0 : 1);
}

void QueryChartWindow::setColumns(const ChartColumns& columns) {
    const QSignalBlocker labelQuiet(m_label);
    const QSignalBlocker valuesQuiet(m_values);
    // A label column that is not in the box makes findData return -1, which falls back to the row
    // number entry at index 0.
    m_label->setCurrentIndex(std::max(0, m_label->findData(columns.label)));
    for (int i = 0; i < m_values->count(); ++i) {
        QListWidgetItem* item = m_values->item(i);
        item->setCheckState(columns.values.contains(item->data(Qt::UserRole).toInt()) ? Qt::Checked
                                                                                      : Qt::Unchecked);
    }
    // Redrawn by hand because the blockers kept the widgets' own signals from doing it.
    redraw();
}

ChartColumns QueryChartWindow::columns() const {
    ChartColumns columns;
    columns.label = m_label->currentData().toInt();
    for (int i = 0; i < m_values->count(); ++i) {
        if (m_values->item(i)->checkState() == Qt::Checked)
            columns.values.append(m_values->item(i)->data(Qt::UserRole).toInt());
    }
    return columns;
}

QString QueryChartWindow::pointName(int row, int labelColumn) const {
    if (labelColumn < 0)
        return QString::number(row + 1);
    const QVariant value = m_rows->value(row, labelColumn);
    // Dates and times are written day first rather than in the variant's default text form.
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    return value.toString().trimmed();
}

void QueryChartWindow::redraw() {
    const ChartColumns chosen = columns();
    const QStringList names = m_rows->fieldNames();
    auto* chart = new QChart;
    chart->setTitle(m_title);
    QFont titleFont = chart->titleFont();
    titleFont.setPointSize(13);
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    chart->setLocalizeNumbers(true);
    chart->setLocale(turkish());
    chart->legend()->setAlignment(Qt::AlignBottom);

    QStringList categories;
    // One category per row, in row order, so category i pairs with the i-th value of every series.
    for (int row = 0; row < m_rows->rowCount(); ++row)
        categories.append(twoLines(pointName(row, chosen.label)));
    auto* xAxis = new QBarCategoryAxis;
    xAxis->append(categories);
    QFont nameFont = xAxis->labelsFont();
    nameFont.setPointSize(8);
    xAxis->setLabelsFont(nameFont);
    if (categories.size() > kUprightNames)
        xAxis->setLabelsAngle(-60);
    auto* yAxis = new QValueAxis;
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);

    // Both bounds start at 0, so the range set below always includes zero, even for a report whose
    // values are all positive.
    double low = 0;
    double high = 0;
    auto* bars = new QBarSeries;
    for (const int column : chosen.values) {
        QBarSet* set = nullptr;
        QLineSeries* line = nullptr;
        // In bar mode all columns share one series with one set each; in line mode each column
        // gets its own series, attached to both axes as it is made.
        if (m_kind->currentIndex() == 0) {
            set = new QBarSet(names[column]);
            bars->append(set);
        } else {
            line = new QLineSeries;
            line->setName(names[column]);
            line->setPointsVisible(true);
            chart->addSeries(line);
            line->attachAxis(xAxis);
            line->attachAxis(yAxis);
        }
        for (int row = 0; row < m_rows->rowCount(); ++row) {
            const double value = m_rows->value(row, column).toDouble();
            low = std::min(low, value);
            high = std::max(high, value);
            if (set)
                set->append(value);
            else
                line->append(row, value);
        }
    }
    // With lines chosen, or no column ticked, the bar series holds no sets, is never given to the
    // chart and is deleted here.
    if (bars->count() > 0) {
        chart->addSeries(bars);
        bars->attachAxis(xAxis);
        bars->attachAxis(yAxis);
    } else {
        delete bars;
    }
    // When every value is zero, or nothing is ticked, high equals low; the range is then widened
    // to low..low+1, for example 0..1, so that it is not empty.
    yAxis->setRange(low, high > low ? high : low + 1);
    yAxis->applyNiceNumbers();
    yAxis->setLabelFormat(QStringLiteral("%.0f"));

    // setChart gives up ownership of the chart it replaces, so the old one is deleted only after
    // the view holds the new one.
    QChart* old = m_view->chart();
    m_view->setChart(chart);
    delete old;
}

} // namespace mirava
