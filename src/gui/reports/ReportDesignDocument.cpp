/*
 * Holds the designer's template and selection, and turns each edit into one step on an undo stack.
 * change() runs the edit on a copy of the whole state and compares the two templates as XML. It
 * pushes a ReportSnapshotCommand holding the before and after states only when they differ.
 * restore() puts a stored state back and emits both signals.
 */
#include "reports/ReportDesignDocument.h"

#include "reports/ReportSnapshotCommand.h"
#include "reports/ReportTemplateFile.h"

namespace mirava {

ReportDesignDocument::ReportDesignDocument(ReportTemplate report, QString path, QObject* parent)
    : QObject(parent), m_path(std::move(path)) {
    m_state.report = std::move(report);
    m_state.report.fileName = m_path;
    m_undo.setObjectName(QStringLiteral("reportUndo"));
}

void ReportDesignDocument::select(QList<ReportObjectRef> objects, int band) {
    m_state.selection = std::move(objects);
    m_state.band = m_state.selection.isEmpty() ? band : m_state.selection.first().band;
    Q_EMIT selectionChanged();
}

void ReportDesignDocument::change(const QString& text, const Edit& edit) {
    State after = m_state;
    edit(after);
    // An edit that leaves the template's XML unchanged, such as a pure selection change, only
    // updates the selection and adds no undo step.
    if (ReportTemplateFile::toXml(after.report) == ReportTemplateFile::toXml(m_state.report)) {
        select(after.selection, after.band);
        return;
    }
    m_undo.push(new ReportSnapshotCommand(*this, text, m_state, std::move(after)));
}

void ReportDesignDocument::restore(const State& state) {
    m_state = state;
    Q_EMIT changed();
    Q_EMIT selectionChanged();
}

void ReportDesignDocument::save() {
    ReportTemplateFile::save(m_state.report, m_path);
    m_undo.setClean();
}

} // namespace mirava
