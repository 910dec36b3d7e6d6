#pragma once

#include "screens/GridLayout.h"

#include <QMap>
#include <QString>
#include <optional>

namespace mirava {

class TFSDM;

// The column layouts of one screen, kept in "Tnm" of the data folder: one file per screen (per user
// when the setting says so) with one INI section per grid view ("DBG", "RDBD", "DBD").
class ColumnLayoutStore {
public:
    ColumnLayoutStore(TFSDM& dm, const QString& formName);

    // The layout file of the screen; its folder is created when missing.
    QString filePath() const;
    bool exists() const;
    // A view's saved layout; nothing when the file or the view is missing or cannot be read.
    std::optional<GridLayout> read(const QString& view) const;
    // Replaces the file with these views; false when it cannot be written.
    bool write(const QMap<QString, GridLayout>& views) const;
    bool remove() const;

private:
    TFSDM& m_dm;
    QString m_formName;
};

} // namespace mirava
