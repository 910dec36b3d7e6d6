#pragma once

#include "data/TableSchema.h"

#include <QString>
#include <QVariant>
#include <QVector>

namespace mirava {

class TFSDM;
class TMiravaDB;

// The LOG rows of the older list screens. Unlike the dataset's own change log, new rows are logged
// too and every value is quoted, so blanks at a value's ends stay visible to whoever reads the log.
class StdAdoChangeLog {
public:
    enum class Operation { Add, Edit, Delete };
    struct Row {
        QString operation; // ISLEM
        QString table;
        QString key;     // KAYITNO: the first column
        QString change;  // DEGISIKLIK: what an edit changed
        QString content; // ICERIK1: the record, one column a line
    };

    StdAdoChangeLog(TFSDM& dm, TMiravaDB& db);

    // `old` holds the values before an edit and is not read for an add or a delete. The host line
    // is added when both the workstation's name and address are known.
    static Row build(Operation operation, const QString& table, const QVector<ColumnInfo>& fields,
                     const QVector<QVariant>& values, const QVector<QVariant>& old, const QString& host,
                     const QString& address);

    // Writes the row of an operation when "Log Tutma Aktif" is on, as the logged-in user from this
    // workstation. A failure is shown and does not undo the change; false then.
    bool record(Operation operation, const QString& table, const QVector<ColumnInfo>& fields,
                const QVector<QVariant>& values, const QVector<QVariant>& old = {});

private:
    TFSDM& m_dm;
    TMiravaDB& m_db;
};

} // namespace mirava
