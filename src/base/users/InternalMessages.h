#pragma once

#include <QString>

namespace mirava {

class TDDSet;
class TFSDM;

// The internal messages of MESAJ between the program's users: each user sees what was sent to or
// by them; a new message comes from the logged-in user, unread, stamped now.
class InternalMessages {
public:
    explicit InternalMessages(TFSDM& dm);

    // The condition of the logged-in user's messages; every message before anyone logs in.
    QString condition() const;
    void initNew(TDDSet& messages) const;
    // Marks the current message read when it was sent to the logged-in user and is being shown (not
    // changed). True when marked.
    bool markRead(TDDSet& messages) const;

private:
    TFSDM& m_dm;
};

} // namespace mirava
