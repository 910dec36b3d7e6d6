#pragma once

#include "spa/MemberPanel.h"

#include <QTableWidget>

namespace mirava {

// "Üye İşlemleri": one member's services of a level. Pending rows are dragged from here onto the
// planner; a row without a bill offers "Sil"; a billed row is marked "Adisyon".
class ProcessTable : public QTableWidget {
    Q_OBJECT
public:
    explicit ProcessTable(QWidget* parent = nullptr);

    void setProcesses(const QVector<MemberPanel::Process>& processes);
    const QVector<MemberPanel::Process>& processes() const { return m_processes; }
    const MemberPanel::Process* processAt(int row) const;
    const MemberPanel::Process* process(int id) const;
    // Makes the row of the entry current; false when the list does not hold it.
    bool showProcess(int id);
    // The column whose cell deletes a pending row.
    static int deleteColumn();

    QStringList mimeTypes() const override;

Q_SIGNALS:
    void deleteRequested(int id);
    void processActivated(int id);
    // A pending row is being dragged onto the planner, and the drag ended.
    void dragStarting(int serviceId);
    void dragFinished();

protected:
    QMimeData* mimeData(const QList<QTableWidgetItem*>& items) const override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    QVector<MemberPanel::Process> m_processes;
};

} // namespace mirava
