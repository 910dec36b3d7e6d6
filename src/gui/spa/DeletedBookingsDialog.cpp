/*
 * Shows deleted agenda bookings in a read-only table for a period of two dates, narrowed by a
 * search text. The constructor builds the date edits, the search box and a QueryResultModel
 * captioned from DeletedBookings::columns(). It then wires every change of a date or of the text
 * to reload, which asks DeletedBookings for the rows and caps the column widths. showList runs the
 * dialog modally on the stack, so it is gone once it closes.
 */
#include "spa/DeletedBookingsDialog.h"

#include "datamodule/TFSDM.h"
#include "foundation/RegionalFormats.h"
#include "main/QueryResultModel.h"
#include "screens/ShowingFailure.h"
#include "spa/DeletedBookings.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace mirava {

namespace {

// A month back covers what a desk asks about; older deletions are a change of the first day away.
constexpr int kDeletedListDays = 30;
// Upper bound in pixels for each column after the columns are sized to their contents in reload.
constexpr int kDeletedListColumnWidth = 320;

// Builds one of the two period date edits with a calendar popup and the regional short date
// format; the object name lets each edit be found by name.
QDateEdit* deletedListDay(const QDate& day, const QString& name, QWidget* parent) {
    auto* edit = new QDateEdit(day, parent);
    edit->setObjectName(name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(RegionalFormats::shortDateFormat());
    return edit;
}

} // namespace

DeletedBookingsDialog::DeletedBookingsDialog(TFSDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setWindowTitle(QStringLiteral("Silinen Rezervasyonlar"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    const QDate today = QDate::currentDate();
    // The period opens kDeletedListDays before today and ends today, so on opening the list spans
    // the last month.
    m_from = deletedListDay(today.addDays(-kDeletedListDays), QStringLiteral("edBaslangic"), this);
    m_to = deletedListDay(today, QStringLiteral("edBitis"), this);
    m_search = new QLineEdit(this);
    m_search->setObjectName("edAra");
    m_search->setClearButtonEnabled(true);
    m_search->setPlaceholderText(QStringLiteral("Misafir, kart no, neden veya kullanıcı"));
    bar->addWidget(new QLabel(QStringLiteral("Başlangıç :"), this));
    bar->addWidget(m_from);
    bar->addWidget(new QLabel(QStringLiteral("Bitiş :"), this));
    bar->addWidget(m_to);
    bar->addWidget(new QLabel(QStringLiteral("Ara :"), this));
    bar->addWidget(m_search, 1);
    layout->addLayout(bar);

    m_model = new QueryResultModel(this);
    for (const DeletedBookings::Column& column : DeletedBookings::columns())
        m_model->setCaption(column.field, column.caption);
    // Cells of the TARIHSAAT field show the regional short date plus the time to the second; a
    // null value gives an empty cell rather than the text of an invalid date.
    m_model->setFormatter(QStringLiteral("TARIHSAAT"), [](const QVariant& value) {
        return value.isNull() ? QString()
                              : RegionalFormats::locale().toString(QueryResult::toDateTime(value),
                                                                   RegionalFormats::shortDateFormat() +
                                                                       QStringLiteral(" HH:mm:ss"));
    });
    m_list = new QTableView(this);
    m_list->setObjectName("grdSilinenler");
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setAlternatingRowColors(true);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_list, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Kapat"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Every date change and every keystroke in the search box reloads the list at once, all
    // through this one wrapped call.
    const auto reloadShowingFailure = showingFailure([this] { reload(); });
    connect(m_from, &QDateEdit::dateChanged, this, reloadShowingFailure);
    connect(m_to, &QDateEdit::dateChanged, this, reloadShowingFailure);
    connect(m_search, &QLineEdit::textChanged, this, reloadShowingFailure);
    resize(980, 520);
    // Fills the list once for the default period; the connections above only fire on later edits.
    reload();
}

void DeletedBookingsDialog::reload() {
    m_model->setRows(DeletedBookings(m_dm.DB()).load(m_from->date(), m_to->date(), m_search->text()));
    // Columns are sized to their contents and then capped: a reason column that would need 900
    // pixels is cut to 320, while one that needs 80 keeps 80.
    m_list->resizeColumnsToContents();
    // A long reason would push the other columns out of sight.
    for (int column = 0; column < m_model->columnCount(); ++column)
        m_list->setColumnWidth(column, qMin(m_list->columnWidth(column), kDeletedListColumnWidth));
}

void DeletedBookingsDialog::showList(TFSDM& dm, QWidget* parent) {
    // The dialog lives on the stack, so it is destroyed when exec returns.
    DeletedBookingsDialog dialog(dm, parent);
    dialog.exec();
}

} // namespace mirava
