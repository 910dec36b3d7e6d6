#pragma once

#include <memory>

namespace mirava {

class TDDSet;
class TMiravaDB;

// The member drop-downs of every screen read one shared dataset over QUYEADSOYAD (number, names,
// phone and "ADI SOYADI (identity number)"), ordered by name. Screens hold it while they show it; the
// member card reopens it after every saved member so the drop-downs offer the new name at once.
class MemberLookup {
public:
    // The connection's shared look-up, opened on first use.
    static std::shared_ptr<TDDSet> shared(TMiravaDB& db);
    // Reads the shared look-up again when a screen holds it.
    static void reopen(TMiravaDB& db);
};

} // namespace mirava
