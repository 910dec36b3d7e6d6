#pragma once

#include "reports/ReportDataset.h"
#include "reports/ReportEnvironment.h"

#include <QHash>
#include <QJSValue>
#include <QVector>
#include <memory>

class QJSEngine;

namespace mirava {

class ReportFunctions;
class ReportTemplate;

// The expressions of one report run. Plain field references, variables, page numbers and
// aggregates are answered directly; everything else runs in the script engine as a compiled
// function, with only the fields it names handed over for the current rows. A failing expression
// is reported with the template, the object and the expression; the run stops, the program does not.
class ReportExpressions {
public:
    enum class System { None, Page, TotalPages, Date, Time, Line };

    // SUM, COUNT, AVG, MIN and MAX over the rows of a data band.
    struct Aggregate {
        enum class Function { Sum, Count, Avg, Min, Max };
        Function function = Function::Sum;
        int argument = -1; // the expression summed; -1 for COUNT()
        QString dataBand;  // the band whose rows count; empty: the band the layout chooses
        QString ownerBand; // the band showing the result: its kind sets when the total restarts
        double sum = 0;
        qint64 count = 0;
        double min = 0;
        double max = 0;

        void reset() { sum = 0, count = 0, min = 0, max = 0; }
        void add(const QVariant& value);
        QVariant result() const;
    };

    // A text of an object: literal pieces and expressions in turn.
    struct Piece {
        QString literal;
        int expression = -1;
    };

    ReportExpressions(const ReportTemplate& report, const ReportData& data, ReportEnvironment& environment);
    ~ReportExpressions();
    ReportExpressions(const ReportExpressions&) = delete;
    ReportExpressions& operator=(const ReportExpressions&) = delete;

    // Splits "Toplam: [SUM(frDB.TUTAR)] TL" into pieces; unqualified names are fields of the band's
    // dataset. Throws MiravaError when an expression cannot be compiled.
    QVector<Piece> compileText(const QString& text, const QString& objectName, const QString& bandOwner,
                               const QString& bandDataset);
    int compile(const QString& source, const QString& objectName, const QString& bandOwner,
                const QString& bandDataset);

    QVariant evaluate(int id);
    System system(int id) const { return m_compiled[id].system; }
    // Whether the pieces show the page number or count, known only when the page is placed.
    bool pageDependent(const QVector<Piece>& pieces) const;

    // The dataset whose fields the expression reads first; -1 when it reads none.
    int datasetOf(int id) const;
    int datasetId(const QString& name) const;
    const ReportDataset* dataset(int id) const;
    int row(int datasetId) const { return m_rows[datasetId]; }
    void setRow(int datasetId, int row) { m_rows[datasetId] = row; }
    void setLine(int line) { m_line = line; }
    void setPage(int page) { m_page = page; }

    QVector<Aggregate>& aggregates() { return m_aggregates; }

    // Calls a function of the template's script when the script defines it; errors are thrown.
    bool callFunction(const QString& name);
    ReportFunctions& functions() { return *m_functions; }

private:
    struct Dependency {
        int dataset;
        int column;
        QString property;
    };
    struct Compiled {
        enum class Kind { Constant, Field, Aggregate, System, Script };
        Kind kind = Kind::Constant;
        QVariant constant;
        int dataset = -1;
        int column = -1;
        int aggregate = -1;
        System system = System::None;
        QJSValue function;
        QVector<Dependency> dependencies;
        QVector<int> aggregateDependencies;
        QString objectName;
        QString source;
    };

    [[noreturn]] void fail(const QString& objectName, const QString& source, const QString& reason) const;
    QString extractAggregates(const QString& source, const QString& objectName, const QString& bandOwner,
                              const QString& bandDataset);
    QString bindFields(const QString& source, Compiled& compiled);
    QJSValue toScript(const QVariant& value);

    const ReportTemplate& m_report;
    std::unique_ptr<QJSEngine> m_engine;
    std::unique_ptr<ReportFunctions> m_functions;
    QVector<const ReportDataset*> m_datasets;
    QVector<QString> m_datasetNames;
    QHash<QString, int> m_datasetIds; // lower-case name
    QVector<QJSValue> m_datasetObjects;
    QVector<int> m_rows;
    QHash<QString, QString> m_variables; // lower-case name -> value
    QVector<Compiled> m_compiled;
    QVector<Aggregate> m_aggregates;
    int m_line = 0;
    int m_page = 1;
};

} // namespace mirava
