/*
 * Turns a template and its data into prepared pages. prepare first compiles expressions and builds
 * one plan per band, with child links, masters with their groups and details, and the band each
 * aggregate counts on. It then fills pages: startPage puts the title and header bands at fixed
 * places, and runMaster walks each master's rows, emitting group headers and footers, the master
 * band and its detail rows. place stacks each built band down the page and breaks to a new page
 * when it does not fit, and finishPage pins the footers to the bottom. Page numbers are filled in
 * as items go onto a page, total pages only once all pages exist, and keep-together runs are
 * buffered between beginKeep and endKeep.
 */
#include "reports/ReportLayout.h"

#include "reports/ReportValueFormat.h"

#include <QDir>
#include <QFile>

namespace mirava {

namespace {

// Markers that build writes for the Page and TotalPages system values; putOnPage and prepare
// replace them once the numbers are known.
const QString kPagePlaceholder = QStringLiteral("\x01P\x01");
const QString kTotalPlaceholder = QStringLiteral("\x01T\x01");

// Unnamed bands get "#<index>" and named ones their upper-cased name, e.g. "Master1" gives
// "MASTER1"; aggregates' ownerBand is compared with these keys.
QString ownerKey(const ReportBand& band, int index) {
    return band.name.isEmpty() ? QStringLiteral("#%1").arg(index) : band.name.toUpper();
}

} // namespace

ReportLayout::ReportLayout(const ReportTemplate& report, const ReportData& data,
                           ReportEnvironment& environment)
    : m_source(std::make_shared<ReportTemplate>(report)), m_data(data), m_env(environment) {}

ReportLayout::~ReportLayout() = default;

// Returns a plan id, not a band index, for the first band of that kind only; -1 when there is
// none.
int ReportLayout::firstOfKind(ReportBand::Kind kind) {
    for (int i = 0; i < m_source->bands.size(); ++i)
        if (m_source->bands[i].kind == kind)
            return bandPlan(i);
    return -1;
}

PreparedReport ReportLayout::prepare() {
    // Expressions are created per prepare because planning compiles into them.
    m_expressions = std::make_unique<ReportExpressions>(*m_source, m_data, m_env);
    plan();
    m_result = PreparedReport();
    m_result.source = m_source;
    startPage();
    // A title asking for a new page is left alone on page 1, and the body starts on page 2.
    if (m_title >= 0 && m_source->bands.size() && m_plans[m_title].band->startNewPage) {
        finishPage();
        startPage();
    }
    for (MasterPlan& master : m_masters)
        runMaster(master);
    if (m_summary >= 0)
        emit(m_summary);
    finishPage();

    // Total pages is known only after all pages exist, so its marker is replaced at the end, and
    // only when the template uses it.
    if (m_source->usesTotalPages()) {
        const QString total = QString::number(m_result.pages.size());
        for (PreparedPage& page : m_result.pages)
            for (PreparedItem& item : page.items)
                if (item.text.contains(kTotalPlaceholder))
                    item.text.replace(kTotalPlaceholder, total);
    }
    return std::move(m_result);
}

int ReportLayout::bandPlan(int bandIndex) {
    // Plans are memoised per band index, so a band reached as a kind, a child, a group or a detail
    // gets one plan.
    if (const auto it = m_planOfBand.constFind(bandIndex); it != m_planOfBand.constEnd())
        return *it;
    const ReportBand& band = m_source->bands[bandIndex];
    BandPlan plan;
    plan.band = &band;
    plan.owner = ownerKey(band, bandIndex);
    QString dataset = band.dataset;
    // A band without a dataset that is not a data band is given "frDB".
    if (dataset.isEmpty() && !band.isData())
        dataset = QStringLiteral("frDB");
    plan.dataset = m_expressions->datasetId(dataset);
    const QString& owner = plan.owner;
    for (const ReportObject& object : band.objects) {
        ObjectPlan o;
        o.object = &object;
        // Objects without a name compile under their band's key.
        const QString name = object.name.isEmpty() ? owner : object.name;
        if (object.kind == ReportObject::Kind::Text) {
            o.pieces = m_expressions->compileText(object.text, name, owner, dataset);
            o.pageDependent = m_expressions->pageDependent(o.pieces);
        } else if (object.kind == ReportObject::Kind::Picture &&
                   !object.pictureExpression.trimmed().isEmpty()) {
            o.picture = m_expressions->compile(object.pictureExpression, name, owner, dataset);
        }
        plan.objects.append(o);
    }
    const int id = int(m_plans.size());
    // The id is recorded before the child is followed, so a chain of children that returns to this
    // band ends at the existing plan.
    m_planOfBand.insert(bandIndex, id);
    m_plans.append(plan);
    if (!band.child.isEmpty()) {
        for (int i = 0; i < m_source->bands.size(); ++i) {
            if (i != bandIndex && m_source->bands[i].name.compare(band.child, Qt::CaseInsensitive) == 0) {
                const int child = bandPlan(i);
                // Indexed again rather than held by reference, since the recursive call appends to
                // m_plans and may move it.
                m_plans[id].child = child;
                break;
            }
        }
    }
    return id;
}

void ReportLayout::plan() {
    m_title = firstOfKind(ReportBand::Kind::ReportTitle);
    m_pageHeader = firstOfKind(ReportBand::Kind::PageHeader);
    m_columnHeader = firstOfKind(ReportBand::Kind::ColumnHeader);
    m_columnFooter = firstOfKind(ReportBand::Kind::ColumnFooter);
    m_pageFooter = firstOfKind(ReportBand::Kind::PageFooter);
    m_summary = firstOfKind(ReportBand::Kind::ReportSummary);

    QVector<int> masters;
    for (int i = 0; i < m_source->bands.size(); ++i)
        if (m_source->bands[i].kind == ReportBand::Kind::MasterData)
            masters.append(i);
    for (int k = 0; k < masters.size(); ++k) {
        // Each master owns the bands between its neighbours: with masters at 2 and 5 of 8 bands
        // the first gets [0,5) and the second [3,8); headers come from before the master, details
        // from after it.
        const int from = k == 0 ? 0 : masters[k - 1] + 1;
        const int to = k + 1 < masters.size() ? masters[k + 1] : int(m_source->bands.size());
        planMaster(masters[k], from, to);
    }
    // Aggregates are routed after all masters exist, because the routing looks at group plans.
    planAggregates();
}

void ReportLayout::planMaster(int bandIndex, int from, int to) {
    MasterPlan master;
    master.band = bandPlan(bandIndex);
    const ReportBand& band = m_source->bands[bandIndex];
    // A band that names its data band belongs to this master only when the name matches; an
    // unnamed reference is decided by position in [first,last).
    const auto isMine = [&](const QString& named, int index, int first, int last) {
        return named.isEmpty() ? index >= first && index < last
                               : named.compare(band.name, Qt::CaseInsensitive) == 0;
    };
    for (int i = 0; i < m_source->bands.size(); ++i) {
        const ReportBand& b = m_source->bands[i];
        if (b.kind == ReportBand::Kind::GroupHeader && isMine(b.dataBand, i, from, bandIndex)) {
            GroupPlan group;
            group.header = bandPlan(i);
            // A group with no condition keeps a null key, so its header opens only on the first
            // printed row; conditions evaluate against the master's dataset.
            if (!b.condition.trimmed().isEmpty())
                group.condition =
                    m_expressions->compile(b.condition, ownerKey(b, i), ownerKey(b, i), band.dataset);
            // Footers naming this header are paired with it; when several do, the last one found
            // wins.
            for (int j = 0; j < m_source->bands.size(); ++j) {
                const ReportBand& f = m_source->bands[j];
                if (f.kind == ReportBand::Kind::GroupFooter && !f.group.isEmpty() &&
                    f.group.compare(b.name, Qt::CaseInsensitive) == 0)
                    group.footer = bandPlan(j);
            }
            master.groups.append(group);
        }
    }
    // Footers that name no header close the groups from the innermost outwards.
    int unpaired = int(master.groups.size()) - 1;
    for (int i = bandIndex + 1; i < to && unpaired >= 0; ++i) {
        const ReportBand& f = m_source->bands[i];
        if (f.kind != ReportBand::Kind::GroupFooter || !f.group.isEmpty())
            continue;
        while (unpaired >= 0 && master.groups[unpaired].footer >= 0)
            --unpaired;
        if (unpaired >= 0)
            master.groups[unpaired--].footer = bandPlan(i);
    }
    const int masterSet = m_plans[master.band].dataset;
    for (int i = 0; i < m_source->bands.size(); ++i) {
        const ReportBand& d = m_source->bands[i];
        if (d.kind != ReportBand::Kind::DetailData || !isMine(d.masterBand, i, bandIndex + 1, to))
            continue;
        DetailPlan detail;
        detail.band = bandPlan(i);
        const ReportDataset* rows = m_expressions->dataset(m_plans[detail.band].dataset);
        const ReportDataset* masterRows = m_expressions->dataset(masterSet);
        // Link fields pair up to the shorter list; with no pairs or a missing dataset the detail
        // stays unbound and prints all its rows under every master row.
        const int pairs = int(qMin(d.masterFields.size(), d.detailFields.size()));
        if (rows && masterRows && pairs > 0) {
            QVector<int> detailColumns;
            for (int p = 0; p < pairs; ++p) {
                // A negative column index adds an empty part in detailKey.
                detail.masterColumns.append(masterRows->fieldIndex(d.masterFields[p].trimmed()));
                detailColumns.append(rows->fieldIndex(d.detailFields[p].trimmed()));
            }
            detail.bound = true;
            // Detail rows are grouped by key once here, so each master row looks them up instead
            // of scanning.
            for (int r = 0; r < rows->rowCount(); ++r)
                detail.rowsByKey[detailKey(*rows, r, detailColumns)].append(r);
        }
        master.details.append(detail);
    }
    m_masters.append(master);
}

void ReportLayout::planAggregates() {
    const auto& aggregates = m_expressions->aggregates();
    m_aggregateBand.resize(aggregates.size());
    m_pageAggregate.resize(aggregates.size());
    const QString firstMaster = m_masters.isEmpty() ? QString() : m_plans[m_masters.first().band].owner;
    for (int a = 0; a < aggregates.size(); ++a) {
        const auto& aggregate = aggregates[a];
        // Order of choice: the aggregate's own data band, then the first data band over the
        // argument's dataset, then the master of the group whose header or footer owns it, then
        // the first master.
        QString band = aggregate.dataBand.toUpper();
        const int argumentSet = aggregate.argument >= 0 ? m_expressions->datasetOf(aggregate.argument) : -1;
        for (int i = 0; band.isEmpty() && i < m_source->bands.size(); ++i) {
            const ReportBand& b = m_source->bands[i];
            if (b.isData() && argumentSet >= 0 && m_expressions->datasetId(b.dataset) == argumentSet)
                band = ownerKey(b, i);
        }
        for (const MasterPlan& master : m_masters) {
            for (const GroupPlan& group : master.groups) {
                for (int g : {group.header, group.footer})
                    if (g >= 0 && band.isEmpty() && m_plans[g].owner == aggregate.ownerBand)
                        band = m_plans[master.band].owner;
            }
        }
        if (band.isEmpty())
            band = firstMaster;
        m_aggregateBand[a] = band;
        const ReportBand* owner = nullptr;
        for (int i = 0; i < m_source->bands.size() && !owner; ++i)
            if (ownerKey(m_source->bands[i], i) == aggregate.ownerBand)
                owner = &m_source->bands[i];
        // Aggregates shown in page or column footers count instances as they are placed and reset
        // per page; the rest count per row in accumulate and reset with their group.
        m_pageAggregate[a] = owner && (owner->kind == ReportBand::Kind::PageFooter ||
                                       owner->kind == ReportBand::Kind::ColumnFooter);
        (m_pageAggregate[a] ? m_pageAggregatesOfBand : m_aggregatesOfBand)[band].append(a);
    }
}

QString ReportLayout::detailKey(const ReportDataset& rows, int row, const QVector<int>& columns) const {
    QString key;
    for (int column : columns) {
        // Each trimmed value ends with 0x1f, so values "ab","c" and "a","bc" give different keys;
        // "12" and " 7 " give "12\x1f7\x1f".
        key += column >= 0 ? rows.value(row, column).toString().trimmed() : QString();
        key += QChar(0x1f);
    }
    return key;
}

// Text is evaluated against the rows current at this moment; page values become markers.
ReportLayout::Instance ReportLayout::build(int planId) {
    const BandPlan& plan = m_plans[planId];
    const ReportBand& band = *plan.band;
    Instance instance;
    instance.height = band.height;
    instance.startNewPage = band.startNewPage;
    instance.items.reserve(plan.objects.size());
    for (const ObjectPlan& o : plan.objects) {
        const ReportObject& object = *o.object;
        if (!object.visible)
            continue;
        PreparedItem item;
        item.object = &object;
        item.rect = object.geometry;
        if (object.kind == ReportObject::Kind::Text) {
            for (const auto& piece : o.pieces) {
                // Pieces with a negative expression are literal text.
                if (piece.expression < 0) {
                    item.text += piece.literal;
                    continue;
                }
                switch (m_expressions->system(piece.expression)) {
                case ReportExpressions::System::Page:
                    item.text += kPagePlaceholder;
                    break;
                case ReportExpressions::System::TotalPages:
                    item.text += kTotalPlaceholder;
                    break;
                default:
                    item.text +=
                        ReportValueFormat::format(m_expressions->evaluate(piece.expression), object.format);
                }
            }
            instance.pageDependent = instance.pageDependent || o.pageDependent;
            // A stretching object grows to its measured text; a stretching band grows to the
            // lowest item bottom, measured from the band's top.
            if (band.stretch && object.stretch)
                item.rect.setHeight(qMax(item.rect.height(), m_measure.height(object, item.text)));
        } else if (object.kind == ReportObject::Kind::Picture) {
            item.picture = pictureOf(o);
        }
        if (band.stretch)
            instance.height = qMax(instance.height, item.rect.bottom());
        instance.items.append(std::move(item));
    }
    return instance;
}

// Order: the embedded picture, then the expression (bytes are decoded, null gives no image,
// anything else is a path under the environment folder), then the picture file, cached by absolute
// path in m_files.
QImage ReportLayout::pictureOf(const ObjectPlan& o) {
    const ReportObject& object = *o.object;
    if (!object.picture.isNull())
        return object.picture;
    if (o.picture >= 0) {
        const QVariant value = m_expressions->evaluate(o.picture);
        if (value.typeId() == QMetaType::QByteArray)
            return QImage::fromData(value.toByteArray());
        if (value.isNull())
            return {};
        return QImage(QDir(m_env.folder).absoluteFilePath(value.toString()));
    }
    if (object.pictureFile.isEmpty())
        return {};
    const QString path = QDir(m_env.folder).absoluteFilePath(object.pictureFile);
    auto it = m_files.find(path);
    if (it == m_files.end())
        it = m_files.insert(path, QImage(path));
    return *it;
}

void ReportLayout::emit(int planId) {
    const BandPlan& plan = m_plans[planId];
    // A hidden band also suppresses its child band.
    if (!plan.band->visible)
        return;
    Instance instance = build(planId);
    // Page aggregate inputs are taken now, while the row is current, but added only in place, so
    // they count on the page the band lands on.
    if (plan.band->isData())
        for (int a : m_pageAggregatesOfBand.value(plan.owner))
            instance.pageValues.append({a, aggregateInput(a)});
    // Inside a keep run the instance waits in m_kept until endKeep places the whole run.
    if (m_keepDepth > 0)
        m_kept.append(std::move(instance));
    else
        place(std::move(instance));
    if (plan.child >= 0)
        emit(plan.child);
}

// e.g. page height 297, bottom margin 10, a page footer of 15 and a column footer of 5 give 267;
// the page footer is subtracted only on pages where finishPage prints it.
double ReportLayout::bodyBottom() const {
    const ReportPaper& paper = m_source->paper;
    double bottom = paper.pageSize().height() - paper.marginBottom;
    const bool firstPage = m_result.pages.size() == 1;
    if (m_pageFooter >= 0 && m_plans[m_pageFooter].band->visible &&
        (!firstPage || m_plans[m_pageFooter].band->printOnFirstPage))
        bottom -= m_plans[m_pageFooter].band->height;
    if (m_columnFooter >= 0 && m_plans[m_columnFooter].band->visible)
        bottom -= m_plans[m_columnFooter].band->height;
    return bottom;
}

void ReportLayout::place(Instance instance) {
    if ((instance.startNewPage && !m_pageEmpty) ||
        (!m_pageEmpty && m_y + instance.height > bodyBottom() + 1e-6)) {
        finishPage();
        startPage();
    }
    putOnPage(instance, m_y);
    m_y += instance.height;
    m_pageEmpty = false;
    auto& aggregates = m_expressions->aggregates();
    // Added after any page break, so they count in the new page's totals.
    for (const auto& [a, value] : instance.pageValues)
        aggregates[a].add(value);
}

void ReportLayout::placeFixed(int planId, double y) {
    const BandPlan& plan = m_plans[planId];
    if (!plan.band->visible)
        return;
    Instance instance = build(planId);
    putOnPage(instance, y);
    // The flow position moves only past fixed bands at or below it, so a header pushes the body
    // down.
    if (y >= m_y)
        m_y = y + instance.height;
    if (plan.child >= 0)
        placeFixed(plan.child, y + instance.height);
}

void ReportLayout::putOnPage(Instance& instance, double y) {
    const double left = m_source->paper.marginLeft;
    // The page being filled is the last one, so its number is the page count.
    const QString pageNumber = QString::number(m_result.pages.size());
    PreparedPage& page = m_result.pages.last();
    for (PreparedItem& item : instance.items) {
        item.rect.translate(left, y);
        // Only instances holding a page piece need the marker replaced.
        if (instance.pageDependent)
            item.text.replace(kPagePlaceholder, pageNumber);
        page.items.append(std::move(item));
    }
}

void ReportLayout::startPage() {
    PreparedPage page;
    page.size = m_source->paper.pageSize();
    m_result.pages.append(page);
    const int number = int(m_result.pages.size());
    // The page number is set before header bands are built so their expressions see it.
    m_expressions->setPage(number);
    m_y = m_source->paper.marginTop;
    m_pageEmpty = true;
    // Reset before the headers, so footer totals cover only this page's bands.
    resetPageAggregates();
    if (number == 1 && m_title >= 0)
        placeFixed(m_title, m_y);
    if (m_pageHeader >= 0 && (number > 1 || m_plans[m_pageHeader].band->printOnFirstPage))
        placeFixed(m_pageHeader, m_y);
    if (m_columnHeader >= 0)
        placeFixed(m_columnHeader, m_y);
}

void ReportLayout::finishPage() {
    // The column footer sits just above the page footer at the end of the body; the page footer
    // sits on the bottom margin.
    const double bottom = bodyBottom();
    if (m_columnFooter >= 0)
        placeFixed(m_columnFooter, bottom);
    const bool firstPage = m_result.pages.size() == 1;
    if (m_pageFooter >= 0 && (!firstPage || m_plans[m_pageFooter].band->printOnFirstPage)) {
        const ReportPaper& paper = m_source->paper;
        placeFixed(m_pageFooter,
                   paper.pageSize().height() - paper.marginBottom - m_plans[m_pageFooter].band->height);
    }
}

void ReportLayout::resetPageAggregates() {
    auto& aggregates = m_expressions->aggregates();
    for (int a = 0; a < aggregates.size(); ++a)
        if (m_pageAggregate.value(a))
            aggregates[a].reset();
}

void ReportLayout::resetAggregates(const QString& ownerBand) {
    for (auto& aggregate : m_expressions->aggregates())
        if (aggregate.ownerBand == ownerBand)
            aggregate.reset();
}

QVariant ReportLayout::aggregateInput(int aggregate) {
    const int argument = m_expressions->aggregates()[aggregate].argument;
    // Without an argument each row contributes 1.
    return argument >= 0 ? m_expressions->evaluate(argument) : QVariant(1);
}

void ReportLayout::accumulate(int plan) {
    // Accumulated before the band is emitted, so its own texts include the current row.
    for (int a : m_aggregatesOfBand.value(m_plans[plan].owner)) {
        const QVariant input = aggregateInput(a);
        m_expressions->aggregates()[a].add(input);
    }
}

void ReportLayout::beginKeep() {
    // Only the outermost begin clears the buffer; nested runs join it.
    if (m_keepDepth++ == 0)
        m_kept.clear();
}

void ReportLayout::endKeep() {
    // An unmatched endKeep does nothing, and inner ends only count down.
    if (m_keepDepth == 0 || --m_keepDepth > 0)
        return;
    QVector<Instance> kept;
    kept.swap(m_kept);
    double total = 0;
    for (const Instance& instance : kept)
        total += instance.height;
    const ReportPaper& paper = m_source->paper;
    const double freshBody = bodyBottom() - paper.marginTop;
    // The run moves to a fresh page only when it does not fit here but would fit there: with flow
    // at 200, a run of 80, a body bottom of 267 and top margin 10, 280 > 267 and 80 <= 257, so a
    // new page starts; a longer run flows and breaks normally.
    if (!m_pageEmpty && m_y + total > bodyBottom() && total <= freshBody) {
        finishPage();
        startPage();
    }
    for (Instance& instance : kept)
        place(std::move(instance));
}

bool ReportLayout::detailEmpty(const MasterPlan& master, int masterRow) const {
    const ReportDataset* masterRows = m_expressions->dataset(m_plans[master.band].dataset);
    for (const DetailPlan& detail : master.details) {
        const ReportDataset* rows = m_expressions->dataset(m_plans[detail.band].dataset);
        if (!rows)
            continue;
        // Unbound details with any rows count as present for every master row; bound ones need a
        // row with this master row's key.
        if (!detail.bound
                ? rows->rowCount() > 0
                : detail.rowsByKey.contains(detailKey(*masterRows, masterRow, detail.masterColumns)))
            return false;
    }
    return true;
}

void ReportLayout::emitDetails(MasterPlan& master, int masterRow) {
    const ReportDataset* masterRows = m_expressions->dataset(m_plans[master.band].dataset);
    for (const DetailPlan& detail : master.details) {
        const BandPlan& plan = m_plans[detail.band];
        const ReportDataset* rows = m_expressions->dataset(plan.dataset);
        if (!rows)
            continue;
        QVector<int> matching;
        if (detail.bound) {
            // value returns an empty list when no detail row has the key.
            matching = detail.rowsByKey.value(detailKey(*masterRows, masterRow, detail.masterColumns));
        } else {
            for (int r = 0; r < rows->rowCount(); ++r)
                matching.append(r);
        }
        for (int r : matching) {
            // The row is set before accumulate and emit so both use this detail row.
            m_expressions->setRow(plan.dataset, r);
            accumulate(detail.band);
            emit(detail.band);
        }
    }
}

void ReportLayout::runMaster(MasterPlan& master) {
    const BandPlan& plan = m_plans[master.band];
    const ReportBand& band = *plan.band;
    const ReportDataset* rows = m_expressions->dataset(plan.dataset);
    // A master naming a dataset that cannot be found prints nothing; one with no dataset prints
    // once.
    if (!band.dataset.isEmpty() && !rows)
        return;
    const int count = rows ? rows->rowCount() : 1;
    const bool skipEmpty = !master.details.isEmpty() && !band.printIfDetailEmpty;
    QVector<bool> keptGroup(master.groups.size(), false);
    // Closes groups from the innermost outward to level from, emitting footers and ending their
    // keep runs.
    const auto closeGroups = [&](int from) {
        for (int level = int(master.groups.size()) - 1; level >= from; --level) {
            if (master.groups[level].footer >= 0)
                emit(master.groups[level].footer);
            if (keptGroup[level]) {
                keptGroup[level] = false;
                endKeep();
            }
        }
    };
    int previous = -1;
    int line = 0;
    for (int row = 0; row < count; ++row) {
        if (rows)
            m_expressions->setRow(plan.dataset, row);
        if (skipEmpty && detailEmpty(master, row))
            continue;
        QVector<QVariant> keys;
        // changed becomes the outermost level whose key differs; for the first printed row it is 0
        // so every header opens. Keys going from ("A","x") to ("A","y") give 1, closing and
        // reopening only the inner group.
        int changed = previous < 0 ? 0 : int(master.groups.size());
        for (int level = 0; level < master.groups.size(); ++level) {
            const GroupPlan& group = master.groups[level];
            keys.append(group.condition >= 0 ? m_expressions->evaluate(group.condition) : QVariant());
            if (changed > level && keys[level] != group.key)
                changed = level;
        }
        if (previous >= 0 && changed < master.groups.size()) {
            // Footers are built against the previous row so they show the closing group's values;
            // the current row is restored after.
            m_expressions->setRow(plan.dataset, previous);
            closeGroups(changed);
            m_expressions->setRow(plan.dataset, row);
        }
        for (int level = changed; level < master.groups.size(); ++level) {
            GroupPlan& group = master.groups[level];
            group.key = keys[level];
            for (int g : {group.header, group.footer})
                if (g >= 0)
                    resetAggregates(m_plans[g].owner);
            if (m_plans[group.header].band->keepTogether) {
                keptGroup[level] = true;
                beginKeep();
            }
            emit(group.header);
        }
        // Line numbers start at 1 and count only printed master rows; skipped empty rows are not
        // counted.
        m_expressions->setLine(++line);
        accumulate(master.band);
        // Keeping together applies only when details follow the master band.
        const bool keep = band.keepTogether && !master.details.isEmpty();
        if (keep)
            beginKeep();
        emit(master.band);
        emitDetails(master, row);
        if (keep)
            endKeep();
        previous = row;
    }
    // After the last row, every group is closed against the last printed row; when no row printed,
    // nothing is closed.
    if (previous >= 0) {
        if (rows)
            m_expressions->setRow(plan.dataset, previous);
        closeGroups(0);
    }
}

} // namespace mirava
