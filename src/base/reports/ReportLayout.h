#pragma once

#include "reports/PreparedReport.h"
#include "reports/ReportDataset.h"
#include "reports/ReportEnvironment.h"
#include "reports/ReportExpressions.h"
#include "reports/ReportTextMeasure.h"

#include <QHash>
#include <functional>

namespace mirava {

// Lays a template out over its datasets into pages in one pass: bands are built row by row, placed
// on the page while they fit, and a new page (with its header and the previous page's footer) is
// started when one does not. Page numbers are filled in as pages are placed, the page count once
// the last page is known.
class ReportLayout {
public:
    ReportLayout(const ReportTemplate& report, const ReportData& data, ReportEnvironment& environment);
    ~ReportLayout();

    // Throws MiravaError (naming the template, object and expression) when an expression fails.
    PreparedReport prepare();
    // The template's script, for the event after printing.
    ReportExpressions& expressions() { return *m_expressions; }

private:
    struct ObjectPlan {
        const ReportObject* object = nullptr;
        QVector<ReportExpressions::Piece> pieces;
        int picture = -1;
        bool pageDependent = false;
    };
    struct BandPlan {
        const ReportBand* band = nullptr;
        // The band's name as expressions refer to it (upper case), "#<index>" when it has none.
        QString owner;
        QVector<ObjectPlan> objects;
        int dataset = -1;
        int child = -1;
    };
    struct GroupPlan {
        int header = -1;
        int footer = -1;
        int condition = -1;
        QVariant key;
    };
    struct DetailPlan {
        int band = -1;
        QVector<int> masterColumns;
        QHash<QString, QVector<int>> rowsByKey; // detail rows by the bound fields' values
        bool bound = false;
    };
    struct MasterPlan {
        int band = -1;
        QVector<GroupPlan> groups;
        QVector<DetailPlan> details;
    };
    struct Instance {
        double height = 0;
        QVector<PreparedItem> items;
        QVector<QPair<int, QVariant>> pageValues; // page totals' values this row adds
        bool pageDependent = false;
        bool startNewPage = false;
    };

    void plan();
    int bandPlan(int bandIndex);
    void planMaster(int bandIndex, int from, int to);
    void planAggregates();
    int firstOfKind(ReportBand::Kind kind);

    Instance build(int plan);
    void emit(int plan);
    void place(Instance instance);
    void startPage();
    void finishPage();
    void placeFixed(int plan, double y);
    void runMaster(MasterPlan& master);
    void emitDetails(MasterPlan& master, int masterRow);
    bool detailEmpty(const MasterPlan& master, int masterRow) const;
    QString detailKey(const ReportDataset& rows, int row, const QVector<int>& columns) const;
    void accumulate(int plan);
    QVariant aggregateInput(int aggregate);
    // Puts a built band's items on the current page at `y`, with the page number filled in.
    void putOnPage(Instance& instance, double y);
    void resetAggregates(const QString& ownerBand);
    void resetPageAggregates();
    void beginKeep();
    void endKeep();
    double bodyBottom() const;
    QImage pictureOf(const ObjectPlan& object);

    std::shared_ptr<ReportTemplate> m_source;
    const ReportData& m_data;
    ReportEnvironment& m_env;
    std::unique_ptr<ReportExpressions> m_expressions;
    ReportTextMeasure m_measure;

    QVector<BandPlan> m_plans;
    QHash<int, int> m_planOfBand; // template band index -> plan
    QVector<MasterPlan> m_masters;
    int m_title = -1, m_pageHeader = -1, m_columnHeader = -1, m_columnFooter = -1, m_pageFooter = -1,
        m_summary = -1;
    QVector<QString> m_aggregateBand;                // per aggregate: the data band whose rows count
    QVector<bool> m_pageAggregate;                   // per aggregate: restarts on every page
    QHash<QString, QVector<int>> m_aggregatesOfBand; // data band name (upper) -> non-page aggregates
    QHash<QString, QVector<int>> m_pageAggregatesOfBand;
    QHash<QString, QImage> m_files;

    PreparedReport m_result;
    PreparedPage* m_page = nullptr;
    double m_y = 0;
    bool m_pageEmpty = true;
    int m_keepDepth = 0;
    QVector<Instance> m_kept;
};

} // namespace mirava
