#pragma once

#include <QString>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace mirava {

// The scalar functions the embedded engine lacks and the shared server keeps as database objects.
// SQLite forgets functions when a connection closes, so every connection registers the whole list
// as it opens; installing such a function only records that it is there. The data layer's own
// functions are built in; a subsystem adds its functions once per process, before connecting.
class SqliteFunctions {
public:
    using Callback = void (*)(sqlite3_context* context, int argc, sqlite3_value** argv);

    struct Function {
        const char* name;
        int argumentCount;
        // Deterministic functions may be used in indexes and generated columns.
        bool deterministic;
        Callback callback;
    };

    static void add(const Function& function);
    static void registerAll(sqlite3* handle);
    // Names compare without regard to case, as SQLite resolves them.
    static bool contains(const QString& name);
};

} // namespace mirava
