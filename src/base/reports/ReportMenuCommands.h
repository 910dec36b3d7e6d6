#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

namespace mirava {

class SqlDialect;

// The commands of the main window's "Raporlar" menu: each names its template and the data the
// program hands to it. The statements are written for both engines through the dialect; the
// current month comes in as a bound value, never from a server setting.
class ReportMenuCommands {
public:
    struct Command {
        QString caption;
        QString templateName; // empty: the command does nothing
        bool hidden = false;
        // The statement of the data handed over as "frDB"; empty for commands with no data.
        std::function<QString(const SqlDialect&)> sql;
        std::function<QVariantList()> parameters;
        // A query report definition (".rpr"), run through the query screen.
        bool isTextReport() const;
    };

    static const QList<Command>& all();
    static const Command* find(const QString& caption);
};

} // namespace mirava
