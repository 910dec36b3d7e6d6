#pragma once

#include "reports/ReportObject.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace mirava {

// A horizontal strip of a page printed as a whole: once, per page, per row or per group.
struct ReportBand {
    enum class Kind {
        ReportTitle,
        PageHeader,
        ColumnHeader,
        MasterData,
        DetailData,
        GroupHeader,
        GroupFooter,
        ColumnFooter,
        PageFooter,
        ReportSummary,
        Child
    };

    Kind kind = Kind::MasterData;
    QString name;
    double height = 10; // millimetres
    bool visible = true;

    // Data bands: the dataset ("frDB", "frDB2", …) whose rows the band prints. A master band
    // without one prints once.
    QString dataset;
    // Detail bands: the master band they belong to and the fields that bind a detail row to the
    // master's row (pairs by position).
    QString masterBand;
    QStringList masterFields;
    QStringList detailFields;
    // Master bands with detail bands: print the row even when it has no detail rows.
    bool printIfDetailEmpty = false;

    // Group headers: the expression whose change starts a new group, and the data band grouped
    // (the next master band when empty). Group footers name their header.
    QString condition;
    QString dataBand;
    QString group;

    bool stretch = false;
    // Header and group bands: keep the band (for a group header, the whole group) on one page when
    // it fits on a page at all.
    bool keepTogether = false;
    bool startNewPage = false;
    // Page headers and footers: also on the first page.
    bool printOnFirstPage = true;
    // The band printed right after this one.
    QString child;

    QList<ReportObject> objects;

    bool isData() const { return kind == Kind::MasterData || kind == Kind::DetailData; }
};

QString bandKindName(ReportBand::Kind kind);
bool bandKindFromName(const QString& name, ReportBand::Kind* kind);

} // namespace mirava
