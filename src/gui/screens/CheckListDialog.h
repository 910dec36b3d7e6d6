#pragma once

#include "data/lists/BranchChoices.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class QWidget;

namespace mirava {

// A list of entries to tick, with OK and Cancel: the branches of a list, the required columns of a
// screen.
class CheckListDialog {
public:
    struct Entry {
        QString text;
        QString value;
        bool checked = false;
    };
    // The values of the ticked entries, or nothing when the user cancels.
    static std::optional<QStringList> choose(QWidget* parent, const QString& caption,
                                             const QVector<Entry>& entries);
    // The "Şubeler" selector: the "code name" texts of the ticked branches, or nothing on cancel.
    static std::optional<QStringList> chooseBranches(QWidget* parent,
                                                     const QVector<BranchChoices::Entry>& branches);
};

} // namespace mirava
