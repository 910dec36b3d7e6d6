/*
 * Fills the designer's side tree with three kinds of top-level entries: one per handed dataset
 * with its fields beneath, a "Değişkenler" node whose children setVariables replaces, and a
 * "Mirava" node listing the script function catalogue. Only field items carry the kFieldRole
 * payload "dataset\nfield". fieldItem searches for that payload, and mimeData turns it into the
 * drag data that ReportDesignCanvas accepts. The dataset, variable and function items have no
 * payload, so they can never be dragged onto a band.
 */
#include "reports/ReportDataTree.h"

#include "reports/ReportDesignCanvas.h"
#include "reports/ReportFunctions.h"

#include <QHeaderView>
#include <QMimeData>

namespace mirava {

ReportDataTree::ReportDataTree(const ReportData& data, QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("dataTree"));
    setHeaderHidden(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    for (const QString& name : data.names()) {
        auto* set = new QTreeWidgetItem(this, {name});
        // Dataset items are enabled only, not selectable or draggable; only their field children
        // can be dragged.
        set->setFlags(Qt::ItemIsEnabled);
        if (const ReportDataset* rows = data.find(name)) {
            for (const QString& field : rows->fieldNames()) {
                auto* item = new QTreeWidgetItem(set, {field});
                // The payload joins dataset and field with a newline, which the canvas splits on
                // when a field is dropped. For example, dataset Members and field Name give
                // "Members\nName" and the tooltip "[Members.Name]".
                item->setData(0, kFieldRole, QStringLiteral("%1\n%2").arg(name, field));
                item->setToolTip(0, QStringLiteral("[%1.%2]").arg(name, field));
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
            }
        }
        set->setExpanded(true);
    }
    // Kept in a member so that setVariables can replace its children later.
    m_variables = new QTreeWidgetItem(this, {QStringLiteral("Değişkenler")});
    m_variables->setFlags(Qt::ItemIsEnabled);
    auto* functions = new QTreeWidgetItem(this, {QStringLiteral("Mirava")});
    functions->setFlags(Qt::ItemIsEnabled);
    for (const ReportFunctions::Entry& entry : ReportFunctions::catalogue()) {
        auto* item = new QTreeWidgetItem(functions, {entry.signature});
        item->setToolTip(0, entry.description);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
}

void ReportDataTree::setVariables(const QList<ReportVariable>& variables) {
    // takeChildren detaches the old variable items and qDeleteAll frees them, so each call
    // replaces the list instead of adding to it.
    qDeleteAll(m_variables->takeChildren());
    for (const ReportVariable& variable : variables) {
        auto* item = new QTreeWidgetItem(m_variables, {variable.name});
        item->setToolTip(0, variable.value);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    m_variables->setExpanded(true);
}

QTreeWidgetItem* ReportDataTree::fieldItem(const QString& dataset, const QString& field) const {
    const QString key = QStringLiteral("%1\n%2").arg(dataset, field);
    for (int i = 0; i < topLevelItemCount(); ++i)
        for (int j = 0; j < topLevelItem(i)->childCount(); ++j)
            if (topLevelItem(i)->child(j)->data(0, kFieldRole).toString().compare(key, Qt::CaseInsensitive) ==
                0)
                return topLevelItem(i)->child(j);
    return nullptr;
}

QStringList ReportDataTree::mimeTypes() const {
    return {ReportDesignCanvas::kFieldMimeType};
}

QMimeData* ReportDataTree::mimeData(const QList<QTreeWidgetItem*>& items) const {
    for (const QTreeWidgetItem* item : items) {
        const QString field = item->data(0, kFieldRole).toString();
        // Items without a field payload (datasets, variables, functions) are skipped; only the
        // first field among the items is used.
        if (field.isEmpty())
            continue;
        auto* mime = new QMimeData;
        mime->setData(ReportDesignCanvas::kFieldMimeType, field.toUtf8());
        mime->setText(
            QStringLiteral("[%1]").arg(QString(field).replace(QLatin1Char('\n'), QLatin1Char('.'))));
        return mime;
    }
    // Null when no field was among the items, so there is nothing to drag.
    return nullptr;
}

} // namespace mirava
