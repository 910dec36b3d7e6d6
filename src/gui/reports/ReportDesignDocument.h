#pragma once

#include "reports/ReportDesignEdit.h"

#include <QObject>
#include <QUndoStack>
#include <functional>

namespace mirava {

// The template open in the designer with what is selected in it. Every change goes through
// change(), which keeps a copy of the template before and after it, so each step can be undone.
class ReportDesignDocument : public QObject {
    Q_OBJECT
public:
    struct State {
        ReportTemplate report;
        QList<ReportObjectRef> selection;
        int band = -1; // the band worked on: the selected band, or the band of the first selected object
    };
    using Edit = std::function<void(State&)>;

    ReportDesignDocument(ReportTemplate report, QString path, QObject* parent = nullptr);

    const ReportTemplate& report() const { return m_state.report; }
    const QList<ReportObjectRef>& selection() const { return m_state.selection; }
    int currentBand() const { return m_state.band; }
    const QString& path() const { return m_path; }
    QUndoStack& undoStack() { return m_undo; }
    bool isModified() const { return !m_undo.isClean(); }

    void select(QList<ReportObjectRef> objects, int band);
    // One undoable step; a step that changes nothing is not kept.
    void change(const QString& text, const Edit& edit);
    // Writes the template to its file; throws MiravaError when it cannot.
    void save();
    void restore(const State& state);

Q_SIGNALS:
    void changed();
    void selectionChanged();

private:
    State m_state;
    QString m_path;
    QUndoStack m_undo;
};

} // namespace mirava
