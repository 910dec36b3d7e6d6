/*
 * Shows one member's services in a read-only table of 17 columns and turns clicks and drags on its
 * rows into signals. setProcesses keeps a copy of the rows in m_processes; processAt, process and
 * showProcess search that copy, so row numbers follow its order. A click on the delete column of a
 * row that is neither billed nor scheduled emits deleteRequested, and a double click on any other
 * column emits processActivated. Dragging a row without a start time carries its id and minutes to
 * the planner, with dragStarting and dragFinished sent around the drag.
 */
#include "spa/ProcessTable.h"

#include "spa/EntryLook.h"
#include "spa/planner/PlannerView.h"

#include <QHeaderView>
#include <QLocale>
#include <QMimeData>
#include <algorithm>

namespace mirava {

namespace {

// The header order fixes the column indexes used in setProcesses: 0 is the delete column, and 3,
// 4, 5 and 15 hold amounts.
const QStringList& processHeaders() {
    static const QStringList headers{
        QStringLiteral("Sil"),         QStringLiteral("Hizmet"),       QStringLiteral("Döviz"),
        QStringLiteral("Tutar"),       QStringLiteral("İnd. %"),       QStringLiteral("İndirim"),
        QStringLiteral("Adisyon No"),  QStringLiteral("Adisyon Tar."), QStringLiteral("Satış Tarihi"),
        QStringLiteral("Satış Saati"), QStringLiteral("Personel"),     QStringLiteral("Mekan"),
        QStringLiteral("Alet"),        QStringLiteral("Plan Başlama"), QStringLiteral("Plan Bitiş"),
        QStringLiteral("TL Tutar"),    QStringLiteral("Durum")};
    return headers;
}

// An invalid date-time, such as the start of an unscheduled service, gives an empty cell.
QString processDate(const QDateTime& at, const QString& format) {
    return at.isValid() ? at.toString(format) : QString();
}

QString processMoney(double amount) {
    return QLocale(QLocale::Turkish).toString(amount, 'f', 2);
}

} // namespace

ProcessTable::ProcessTable(QWidget* parent) : QTableWidget(parent) {
    setObjectName("grdUyeIslem");
    setColumnCount(processHeaders().size());
    setHorizontalHeaderLabels(processHeaders());
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setDragEnabled(true);
    setDragDropMode(DragOnly);
    verticalHeader()->hide();
    // Rows are sized to the font height plus a small margin instead of the style's default.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
        const MemberPanel::Process* process = processAt(row);
        // This is the same rule as the "Sil" text, so a click on an "Adisyon" cell or on an empty
        // cell does nothing.
        if (column == deleteColumn() && process && !process->billed() && !process->start.isValid())
            Q_EMIT deleteRequested(process->id);
    });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        // A double click on the delete column is left to the single-click handler and does not
        // activate the row.
        if (const MemberPanel::Process* process = processAt(row); process && column != deleteColumn())
            Q_EMIT processActivated(process->id);
    });
}

int ProcessTable::deleteColumn() {
    return 0;
}

void ProcessTable::setProcesses(const QVector<MemberPanel::Process>& processes) {
    m_processes = processes;
    // Setting the count to zero first drops every item of the previous rows before the new ones
    // are made.
    setRowCount(0);
    setRowCount(processes.size());
    for (int r = 0; r < processes.size(); ++r) {
        const MemberPanel::Process& p = processes[r];
        // Only a pending row without a bill can be deleted from here; a scheduled one is unscheduled first.
        const bool deletable = !p.billed() && !p.start.isValid();
        // The array must match the 17 headers one for one, because the loop below reads it by
        // column index up to columnCount().
        const QString cells[] = {p.billed()  ? QStringLiteral("Adisyon")
                                 : deletable ? QStringLiteral("Sil")
                                             : QString(),
                                 p.serviceName,
                                 p.currency,
                                 processMoney(p.amount),
                                 processMoney(p.discountPercent),
                                 processMoney(p.discountAmount),
                                 p.billNumber,
                                 processDate(p.billDate, "dd.MM.yyyy"),
                                 processDate(p.saleDate, "dd.MM.yyyy"),
                                 processDate(p.saleTime, "HH:mm"),
                                 p.staffName,
                                 p.roomName,
                                 p.equipmentName,
                                 processDate(p.start, "dd.MM.yyyy HH:mm"),
                                 processDate(p.finish, "HH:mm"),
                                 processMoney(p.localAmount),
                                 EntryLook::stateName(p.durum)};
        for (int c = 0; c < columnCount(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 3 || c == 4 || c == 5 || c == 15)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The delete cell is grey for a billed row and red otherwise; a scheduled row without
            // a bill has an empty cell, so its colour never shows.
            if (c == deleteColumn())
                item->setForeground(p.billed() ? QColor(0x80, 0x80, 0x80) : QColor(0xb0, 0x20, 0x20));
            setItem(r, c, item);
        }
    }
}

const MemberPanel::Process* ProcessTable::processAt(int row) const {
    // The pointers returned here point into m_processes and stay valid only until the next
    // setProcesses.
    return row >= 0 && row < m_processes.size() ? &m_processes[row] : nullptr;
}

const MemberPanel::Process* ProcessTable::process(int id) const {
    const auto found = std::find_if(m_processes.begin(), m_processes.end(),
                                    [id](const MemberPanel::Process& p) { return p.id == id; });
    return found == m_processes.end() ? nullptr : &*found;
}

bool ProcessTable::showProcess(int id) {
    for (int r = 0; r < m_processes.size(); ++r) {
        if (m_processes[r].id == id) {
            // Column 1, the service name, is made current, so the row is selected and scrolled
            // into view.
            setCurrentCell(r, 1);
            scrollToItem(item(r, 1));
            return true;
        }
    }
    return false;
}

QStringList ProcessTable::mimeTypes() const {
    return {PlannerView::pendingMimeType()};
}

QMimeData* ProcessTable::mimeData(const QList<QTableWidgetItem*>& items) const {
    const MemberPanel::Process* process = items.isEmpty() ? nullptr : processAt(items.first()->row());
    // Only services still waiting for a time go onto the planner from here.
    if (!process || process->start.isValid())
        return nullptr;
    auto* data = new QMimeData;
    // The payload is the entry id and its minutes joined by a semicolon, as UTF-8: entry 42 with
    // 60 minutes gives 42;60.
    data->setData(PlannerView::pendingMimeType(),
                  QStringLiteral("%1;%2").arg(process->id).arg(process->minutes).toUtf8());
    return data;
}

void ProcessTable::startDrag(Qt::DropActions supportedActions) {
    const MemberPanel::Process* process = processAt(currentRow());
    // A scheduled row is not dragged at all, and neither signal is sent.
    if (!process || process->start.isValid())
        return;
    // The base call runs the whole drag before it returns, so the two signals bracket the drag;
    // with single selection, the current row is the one being dragged.
    Q_EMIT dragStarting(process->serviceId);
    QTableWidget::startDrag(supportedActions);
    Q_EMIT dragFinished();
}

} // namespace mirava
