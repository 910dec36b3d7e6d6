#pragma once

namespace mirava {

class DbObjectInstaller;

// The agenda's views: every row once per staff member it ties up (reports), the rows with the names
// of what they use (lists), and the deletion log with who deleted what.
class AgendaDbObjects {
public:
    static void install(DbObjectInstaller& installer);
};

} // namespace mirava
