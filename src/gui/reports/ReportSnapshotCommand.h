#pragma once

#include "reports/ReportDesignDocument.h"

#include <QUndoCommand>

namespace mirava {

// One step of the designer: the whole template as it was before and after it.
class ReportSnapshotCommand : public QUndoCommand {
public:
    ReportSnapshotCommand(ReportDesignDocument& document, const QString& text,
                          ReportDesignDocument::State before, ReportDesignDocument::State after);

    void undo() override { m_document.restore(m_before); }
    void redo() override { m_document.restore(m_after); }

private:
    ReportDesignDocument& m_document;
    ReportDesignDocument::State m_before;
    ReportDesignDocument::State m_after;
};

} // namespace mirava
