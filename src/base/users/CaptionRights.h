#pragma once

#include <QString>
#include <QStringList>

namespace mirava {

class TFSDM;

// The rights of one screen caption for every user or group code.
class CaptionRights {
public:
    enum class Codes { Users, Groups };

    explicit CaptionRights(TFSDM& dm);

    // The captions rights can be given on: the recorded ones, then those that already have rows.
    QStringList knownCaptions();
    // The condition of a rights list for the caption and its menu entry.
    static QString condition(const QString& caption);
    // Asks, then gives every user (or group) without a row for the caption a row with all nine
    // rights. Returns the number of rows added; 0 when nothing was done.
    int addMissing(const QString& caption, Codes codes);

private:
    TFSDM& m_dm;
};

} // namespace mirava
