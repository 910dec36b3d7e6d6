#pragma once

#include "data/DbErrorInfo.h"
#include "data/TDDSet.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace mirava {

// The rules of the standard browse/edit screen that do not need a window: required columns, the
// texts of failed saves and deletes, what a copy carries over, the row indicator and state texts.
class StdFormRules {
public:
    // The message for the first required column (in the list's order) holding NULL or empty text;
    // empty when every required column is filled. `labels` maps a column to its display label.
    static QString requiredColumnMessage(const TDDSet& dataset, const QString& requiredList,
                                         const QHash<QString, QString>& labels = {});

    // What to tell the user after a failed save, and whether to offer the counter repair first.
    struct PostError {
        bool offerCounterRepair = false;
        QString message;
    };
    static PostError postError(const DbErrorInfo& info, const QString& serverMessage, const TDDSet& dataset);
    static QString counterRepairQuestion() { return QStringLiteral("Sayaç Otomatik Düzeltilsin mi ?"); }

    static QString deleteQuestion(int rows);
    static QString deleteConflictMessage(const QString& referencingTable);

    // Column → value of the current row that a copy carries over.
    static QVector<QPair<int, QVariant>> cloneValues(const TDDSet& dataset, const QStringList& ignoreList);
    // The same for a detail row: every value that is not NULL, except the keys the database or the
    // dataset numbers.
    static QVector<QPair<int, QVariant>> detailCloneValues(const TDDSet& dataset);

    // Unsaved changes of a list that is about to be closed or read again: the user saves or drops
    // them. False, after the user was told why, when saving failed and the changes are kept.
    static bool settleUnsavedChanges(TDDSet& dataset);
    static QString unsavedChangesQuestion() {
        return QStringLiteral("Yaptığınız Değişiklikler Kaydedilmedi; Kaydetmek İster misiniz ?");
    }

    static QString stateText(TDDSet::State state);
    // "row / count"; while inserting both are the count including the new row.
    static QString rowIndicator(const TDDSet& dataset);
};

} // namespace mirava
