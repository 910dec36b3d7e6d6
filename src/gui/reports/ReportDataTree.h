#pragma once

#include "reports/ReportDataset.h"
#include "reports/ReportTemplate.h"

#include <QTreeWidget>

namespace mirava {

// What a template can show, at the designer's side: the handed datasets with their fields (drag a
// field onto a band to show it), the template's variables and the "Mirava" script functions.
class ReportDataTree : public QTreeWidget {
    Q_OBJECT
public:
    ReportDataTree(const ReportData& data, QWidget* parent = nullptr);

    void setVariables(const QList<ReportVariable>& variables);
    // The item of a dataset's field; null when there is none.
    QTreeWidgetItem* fieldItem(const QString& dataset, const QString& field) const;
    // What dragging the items carries: the first field among them; null when there is none.
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;

protected:
    QStringList mimeTypes() const override;

private:
    static constexpr int kFieldRole = Qt::UserRole + 1;

    QTreeWidgetItem* m_variables = nullptr;
};

} // namespace mirava
