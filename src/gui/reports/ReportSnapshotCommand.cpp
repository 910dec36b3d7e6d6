/*
 * Builds one undo step and moves both template states into it; pushing it onto a QUndoStack calls
 * redo, which restores the after state.
 */
#include "reports/ReportSnapshotCommand.h"

namespace mirava {

ReportSnapshotCommand::ReportSnapshotCommand(ReportDesignDocument& document, const QString& text,
                                             ReportDesignDocument::State before,
                                             ReportDesignDocument::State after)
    : QUndoCommand(text), m_document(document), m_before(std::move(before)), m_after(std::move(after)) {}

} // namespace mirava
