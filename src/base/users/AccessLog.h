#pragma once

#include <QString>

namespace mirava {

class TFSDM;

// The last access of every user in ERISIM: "P" when the login screen opens, "A" after a login. One
// row per user, updated in place.
class AccessLog {
public:
    explicit AccessLog(TFSDM& dm);

    // Records the logged-in user's access when "Erisimleri izle" is on; nothing before anyone logs in.
    void LogAccess(const QString& status);

private:
    TFSDM& m_dm;
};

} // namespace mirava
