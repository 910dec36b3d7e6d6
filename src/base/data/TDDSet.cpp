/*
 * Holds the rows of one table, or of a written command, in memory and lets screens move through
 * them, edit them and write them back. A set moves between Inactive, Browse, Edit and Insert.
 * Navigation posts a pending edit first. A post either writes at once inside a transaction scope
 * or, under a caching transaction, records the row's uid and changed columns for later. A detail
 * set binds its master's current value into its select and reopens when the master moves. Hooks
 * run around each step, and a TDDAbort thrown from one turns that step into a false result.
 * Updates and deletes are also written to the change log.
 */
#include "data/TDDSet.h"

#include "data/ChangeLogWriter.h"
#include "data/Counters.h"
#include "data/DataEnvironment.h"
#include "data/QueryResult.h"
#include "data/SchemaRepair.h"
#include "data/TDDTransaction.h"
#include "data/TMiravaDB.h"
#include "data/TransactionScope.h"
#include "foundation/MiravaError.h"
#include "foundation/RegionalFormats.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>

namespace mirava {

namespace {
// A longer "table name" is a join or a sub-query a screen wrote itself.
constexpr int kMaxPlainTableName = 30;

// These kinds are the numeric ones that normalise turns from NULL into 0.
bool isNumericKind(ColumnKind kind) {
    return kind == ColumnKind::Integer || kind == ColumnKind::SmallInt || kind == ColumnKind::Float ||
           kind == ColumnKind::Boolean || kind == ColumnKind::Bcd;
}

} // namespace

// Keeps a pointer to the connection, so the connection must outlive the set.
TDDSet::TDDSet(TMiravaDB& connection, QObject* parent) : QObject(parent), m_db(&connection) {}

// Leaving the transaction removes this set from that transaction's list before the object goes
// away.
TDDSet::~TDDSet() {
    if (m_transaction)
        m_transaction->removeDataSet(this);
}

// Membership changes only through the transaction's add and remove calls; this method does not
// assign m_transaction itself.
void TDDSet::setTransaction(TDDTransaction* transaction) {
    if (m_transaction)
        m_transaction->removeDataSet(this);
    if (transaction)
        transaction->AddDataSet(this);
}

// Every connection from the old master to this set is cut first, so a set never follows two
// masters.
void TDDSet::setMasterDataSet(TDDSet* master) {
    if (m_master)
        disconnect(m_master, nullptr, this, nullptr);
    m_master = master;
    if (m_master) {
        // A detail list follows the master's current record.
        connect(m_master, &TDDSet::currentChanged, this, [this] {
            // Changes waiting for a cached transaction must not be dropped by a re-read.
            if (isOpen() && m_state == State::Browse && !HasUncommittedChanges())
                CloseOpen();
        });
    }
}

// Only TDDAbort is caught and turned into false; any other exception, MiravaError included, passes
// on to the caller.
template <typename Step> bool TDDSet::guarded(Step step) {
    try {
        return step();
    } catch (const TDDAbort&) {
        return false;
    }
}

// Insert and delete have their own messages; a modify, or any other kind, gets the change message.
QString TDDSet::refusalText(UpdateKind kind) {
    switch (kind) {
    case ukInsert:
        return QStringLiteral("Kayıt ekleme yetkiniz yok!");
    case ukDelete:
        return QStringLiteral("Kayıt silme yetkiniz yok!");
    default:
        return QStringLiteral("Kayıt değiştirme yetkiniz yok!");
    }
}

// m_permitted is a bit mask of UpdateKind values. Unlike the silent eAllowedUpdateKinds checks, a
// missing permission throws, so the caller sees the message.
void TDDSet::requirePermitted(UpdateKind kind) const {
    if (!(m_permitted & kind))
        throw MiravaError(refusalText(kind));
}

// Always returns false, so callers can write 'return fail(...)' or '... || fail(...)'. A lost
// connection is also closed here.
bool TDDSet::fail(const QSqlError& error) {
    m_lastSqlError = error;
    m_lastError = TMiravaDB::errorText(error);
    if (TMiravaDB::isConnectionLost(error))
        connection().close();
    return false;
}

// An explicit eTableName wins. Otherwise the first name after FROM in commandText is used, with
// quotes and brackets removed: 'select * from [ORDERS] o' gives ORDERS. The result is empty when
// there is no FROM.
QString TDDSet::TableNameFind() const {
    if (!eTableName.isEmpty())
        return eTableName;
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+([^\\s,;()]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto match = from.match(commandText);
    return match.hasMatch() ? match.captured(1).remove('"').remove('[').remove(']') : QString();
}

// The link text loses its brackets and spaces: '(DETAILID = MASTERID)' becomes
// 'DETAILID=MASTERID', split at '=' into DETAILID and MASTERID. There is no link when '=' is
// missing or comes first, or when no master is set. The link also holds before the first open,
// when no fields are loaded yet.
bool TDDSet::masterFields(QString& detail, QString& master) const {
    QString link = eMasterDetayFilter;
    link.remove('(').remove(')').remove(' ');
    const int eq = link.indexOf('=');
    if (eq <= 0 || !m_master)
        return false;
    detail = link.left(eq);
    master = link.mid(eq + 1);
    return hasField(detail) || m_fields.isEmpty();
}

// Gives NULL when the master is closed or has no rows, so the condition below turns into '1=0'.
QVariant TDDSet::masterValue() const {
    QString detail, master;
    if (!masterFields(detail, master) || !m_master->isOpen() || m_master->isEmpty())
        return {};
    return m_master->value(master);
}

// With no master value the detail shows no rows rather than all of them.
QString TDDSet::masterCondition() const {
    QString detail, master;
    if (!masterFields(detail, master))
        return {};
    // The master's value is bound when the statement runs: it is row data, never SQL text.
    return masterValue().isNull() ? QStringLiteral("1=0") : detail + "=?";
}

// Must stay in step with masterCondition: it gives one value exactly when the condition has its
// '?', and none for '1=0' or when there is no link.
QVariantList TDDSet::selectParams() const {
    const QVariant value = masterValue();
    return masterCondition().isEmpty() || value.isNull() ? QVariantList() : QVariantList{value};
}

QString TDDSet::buildSelect() const {
    const SqlDialect& d = connection().dialect();
    // A name longer than kMaxPlainTableName is pasted in as written; a shorter one is quoted as an
    // identifier.
    QString table = eTableName.size() <= kMaxPlainTableName ? d.quoteIdentifier(eTableName) : eTableName;
    // Neither engine blocks readers on a writer, so no read hint is needed.
    table += ' ';
    QString sql = eDistinct ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ");
    sql += eColumns.isEmpty() ? " * FROM " + table : eColumns + " FROM " + table;
    QStringList conditions;
    // Each condition is trimmed, wrapped in brackets and joined with AND, so an OR inside one
    // filter cannot widen another. With master 'ID=?' and filter 'A=1 OR B=2' the clause is WHERE
    // ( (ID=?)  AND  (A=1 OR B=2) ). The filter options switch off single parts; the master
    // condition always applies.
    const QString parts[] = {masterCondition(), (eFilterOptions & foNotUseFilter) ? QString() : eFilter,
                             (eFilterOptions & foNotUseUserFilter) ? QString() : eFilterUser,
                             (eFilterOptions & foNotUseSubeFilter) ? QString() : eFilterSube};
    for (const QString& part : parts) {
        if (!part.trimmed().isEmpty())
            conditions.append(" (" + part.trimmed() + ") ");
    }
    if (!conditions.isEmpty())
        sql += " WHERE (" + conditions.join(QStringLiteral(" AND ")) + ")";
    if (!eOrder.isEmpty())
        sql += " ORDER BY " + eOrder + " ";
    // eTop must parse as a non-negative whole number. Text such as 'abc', or a negative number,
    // adds no limit, while '0' asks the dialect for a limit of 0.
    bool limited = false;
    const int top = eTop.trimmed().toInt(&limited);
    if (limited && top >= 0)
        sql += d.limitClause(top);
    return sql;
}

// Fields are kept in the result's column order, so field positions index into each row's values.
// Names are stored in upper case, and that makes lookups ignore case. A column found in the schema
// takes the schema's information in place of the type guessed from the query. When there is no
// schema, every field counts as writable.
void TDDSet::loadFields(const QSqlRecord& record, const QVector<ColumnInfo>& schema) {
    m_fields.clear();
    m_fieldIndex.clear();
    for (int i = 0; i < record.count(); ++i) {
        ColumnInfo info;
        info.name = record.fieldName(i).toUpper();
        info.kind = columnKindOf(record.field(i).metaType().id());
        // A column the table lacks (a name joined in through eColumns) is shown, never written.
        info.generated = !schema.isEmpty();
        for (const ColumnInfo& column : schema) {
            if (column.name.compare(info.name, Qt::CaseInsensitive) == 0) {
                info = column;
                info.name = column.name.toUpper();
                break;
            }
        }
        m_fieldIndex.insert(info.name, i);
        m_fields.append(info);
    }
}

// Each step runs inside guarded, so a BeforeOpen hook can stop the open with TDDAbort. An open set
// returns true at once.
bool TDDSet::open() {
    return guarded([this] {
        if (isOpen())
            return true;
        if (BeforeOpen)
            BeforeOpen(*this);
        m_lastError.clear();
        TMiravaDB& db = connection();
        if (!db.ensureOpen()) {
            m_lastError = db.lastError();
            return false;
        }
        // A written commandText replaces the built select and gets no parameters, so a master link
        // has no effect on it.
        const QString sql = commandText.isEmpty() ? buildSelect() : commandText;
        const QVariantList params = commandText.isEmpty() ? selectParams() : QVariantList();
        // Read before the rows: a second statement on the connection would discard them.
        const QString table = eTableName.size() <= kMaxPlainTableName ? TableNameFind() : QString();
        const QVector<ColumnInfo> schema =
            table.isEmpty() ? QVector<ColumnInfo>() : TableSchema::columns(db, table);
        if (db.onStatement)
            db.onStatement(sql);
        QSqlQuery query(db.database());
        query.setForwardOnly(true);
        if (!db.execute(query, sql, params))
            return fail(query.lastError());
        loadFields(query.record(), schema);
        Q_EMIT aboutToReset();
        m_rows.clear();
        const int columns = m_fields.size();
        while (query.next()) {
            Row row;
            row.values.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row.values.append(query.value(c));
            row.original = row.values;
            // m_nextUid is never reset, so a uid stays unique across reopens and cannot point at
            // an older row's pending entry.
            row.uid = m_nextUid++;
            m_rows.append(std::move(row));
        }
        if (m_filter) {
            // The filter runs from the last row backwards, so a removal does not shift rows that
            // have not been tested yet.
            for (int r = int(m_rows.size()) - 1; r >= 0; --r) {
                if (!m_filter(*this, r))
                    m_rows.remove(r);
            }
        }
        // Pending cached changes belong to the rows just thrown away, so they are cleared.
        m_pending = Pending();
        setState(State::Browse);
        Q_EMIT dataReset();
        setCurrent(m_rows.isEmpty() ? -1 : 0);
        if (AfterOpen)
            AfterOpen(*this);
        // The defaults are read only once per set, on the first open that asks for them.
        if (eInitDefaultValues && !m_defaultsRead)
            InitDefaultValues();
        return true;
    });
}

// Does nothing for a closed set. It does not post an edit in progress, which is lost with the
// rows.
void TDDSet::close() {
    if (!isOpen())
        return;
    Q_EMIT aboutToReset();
    m_rows.clear();
    m_pending = Pending();
    m_current = -1;
    m_eof = m_bof = true;
    setState(State::Inactive);
    Q_EMIT dataReset();
}

bool TDDSet::CloseOpen() {
    close();
    // A set whose command text was built from a table and filter goes back to building its select,
    // so a changed filter takes effect. eNotClrCT keeps the written text.
    if (!eFilter.isEmpty() && !eTableName.isEmpty() && !eNotClrCT)
        commandText.clear();
    return open();
}

// The current row is found again by its first column's value after the reopen. Signals are blocked
// during the reopen, so views see one reset and one move instead of every step.
void TDDSet::RefreshWithoutBlink() {
    const QVariant key = isEmpty() ? QVariant() : value(m_current, 0);
    Q_EMIT aboutToReset();
    const bool blocked = blockSignals(true);
    close();
    open();
    if (!key.isNull() && !m_fields.isEmpty())
        locate(m_fields.first().name, key);
    blockSignals(blocked);
    Q_EMIT dataReset();
    Q_EMIT currentChanged(m_current);
}

// The row is read again by the first column's original value, so a key edited but not yet written
// still finds the stored row.
bool TDDSet::RefreshRecord() {
    if (!isOpen() || m_current < 0 || m_fields.isEmpty())
        return false;
    const QString table = TableNameFind();
    QueryResult fresh;
    QSqlError error;
    const SqlDialect& d = connection().dialect();
    if (!connection().run("SELECT * FROM " + d.quoteIdentifier(table) + " WHERE " +
                              d.quoteIdentifier(m_fields[0].name) + " = ?",
                          {m_rows[m_current].original.value(0)}, &fresh, nullptr, &error))
        return fail(error);
    // A row deleted elsewhere is dropped here, and the current position moves to the row that
    // takes its place, or to the new last row.
    if (fresh.isEmpty()) {
        Q_EMIT rowAboutToBeRemoved(m_current);
        m_rows.remove(m_current);
        Q_EMIT rowRemoved(m_current);
        setCurrent(std::min(m_current, int(m_rows.size()) - 1));
        return true;
    }
    Row& row = m_rows[m_current];
    // Only fields the fresh row has are replaced; joined-in columns keep their old values.
    for (int c = 0; c < m_fields.size(); ++c) {
        const int source = fresh.fieldIndex(m_fields[c].name);
        if (source >= 0)
            row.values[c] = fresh.value(0, source);
    }
    // The re-read values become the new baseline, so the row no longer counts as changed.
    row.original = row.values;
    Q_EMIT rowChanged(m_current);
    return true;
}

// A successful open widens any short columns. A failed open adds the missing columns and opens
// again, but the return value reports only the first attempt.
bool TDDSet::OpenFix() {
    if (isOpen())
        return true;
    if (open()) {
        ModifyTable();
        return true;
    }
    AlterTable();
    return false;
}

// Adds the columns listed in declaredFields that the table lacks, then reopens so the new columns
// load.
void TDDSet::AlterTable() {
    const QString table = TableNameFind();
    if (!table.isEmpty() && !declaredFields.isEmpty())
        SchemaRepair(connection()).addMissingColumns(table, declaredFields);
    close();
    open();
}

// Reopens only when some column was actually widened.
void TDDSet::ModifyTable() {
    const QString table = TableNameFind();
    if (table.isEmpty() || declaredFields.isEmpty())
        return;
    if (!SchemaRepair(connection()).widenColumns(table, declaredFields).isEmpty()) {
        close();
        open();
    }
}

// Turns the engine's default texts into values for new rows. '((0))' loses its brackets to 0 and
// counts as a number. "('abc')" and "'abc'::text" both give abc, and "N'x'" gives x. Current-time
// functions are stored as an empty string, a marker for the moment a record is made. Identity and
// nextval defaults are skipped because the engine fills them itself.
void TDDSet::InitDefaultValues() {
    m_defaultsRead = true;
    m_defaults.clear();
    for (int c = 0; c < m_fields.size(); ++c) {
        QString expr = m_fields[c].defaultExpr.trimmed();
        if (expr.isEmpty() || m_fields[c].identity ||
            expr.startsWith(QLatin1String("nextval"), Qt::CaseInsensitive))
            continue;
        expr.remove('(').remove(')');
        bool number = false;
        expr.toDouble(&number);
        // Whether the text is a literal is decided before the '::' cast and the quotes are
        // removed.
        const bool literal = number || expr.startsWith('\'') || expr.startsWith(QLatin1String("N'"));
        expr = expr.section(QStringLiteral("::"), 0, 0);
        if (expr.startsWith(QLatin1String("N'")))
            expr = expr.mid(1);
        if (expr.startsWith('\'') && expr.endsWith('\'') && expr.size() >= 2)
            expr = expr.mid(1, expr.size() - 2);
        // Any other expression (a new unique id, say) is the engine's to compute for each row.
        const QString upper = expr.toUpper();
        if (upper.contains(QLatin1String("GETDATE")) || upper.contains(QLatin1String("CURRENT_TIMESTAMP")) ||
            upper.contains(QLatin1String("LOCALTIMESTAMP")) || upper.startsWith(QLatin1String("NOW")))
            m_defaults.insert(c, QString()); // marker: the moment the record is made
        else if (literal)
            m_defaults.insert(c, m_fields[c].kind == ColumnKind::Boolean ? QVariant(expr != "0" ? 1 : 0)
                                                                         : coerce(c, expr));
    }
}

// Copies every setting, and copies the rows too when the source is open. Hooks, the row filter,
// hidden fields, the master, the transaction and any pending changes are not copied.
std::unique_ptr<TDDSet> TDDSet::Clone(QObject* parent) const {
    auto copy = std::make_unique<TDDSet>(*m_db, parent);
    copy->eTableName = eTableName;
    copy->eFilterOptions = eFilterOptions;
    copy->eMasterDetayFilter = eMasterDetayFilter;
    copy->eFilter = eFilter;
    copy->eFilterUser = eFilterUser;
    copy->eFilterSube = eFilterSube;
    copy->eOrder = eOrder;
    copy->eTop = eTop;
    copy->eColumns = eColumns;
    copy->eNotClrCT = eNotClrCT;
    copy->eDistinct = eDistinct;
    copy->eSubeZorunlu = eSubeZorunlu;
    copy->eNotSetNumFZero = eNotSetNumFZero;
    copy->eNotUseWithNoLock = eNotUseWithNoLock;
    copy->eAllowedUpdateKinds = eAllowedUpdateKinds;
    copy->m_permitted = m_permitted;
    copy->eInitDefaultValues = eInitDefaultValues;
    copy->eEmptyStringsToNull = eEmptyStringsToNull;
    copy->commandText = commandText;
    copy->declaredFields = declaredFields;
    if (isOpen()) {
        copy->m_fields = m_fields;
        copy->m_fieldIndex = m_fieldIndex;
        copy->m_rows = m_rows;
        copy->m_nextUid = m_nextUid;
        copy->m_state = State::Browse;
        copy->setCurrent(m_current);
    }
    return copy;
}

// stateChanged fires only on a real change.
void TDDSet::setState(State state) {
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}

// Out-of-range positions are clamped: with 5 rows, 9 gives 4 and -2 gives 0. eof is set here only
// for an empty set; moving past the end sets it in next. An AfterScroll abort is swallowed, and
// the move stands.
void TDDSet::setCurrent(int row) {
    m_current = m_rows.isEmpty() ? -1 : std::clamp(row, 0, int(m_rows.size()) - 1);
    m_bof = m_current <= 0;
    m_eof = m_rows.isEmpty();
    Q_EMIT currentChanged(m_current);
    if (AfterScroll)
        guarded([this] {
            AfterScroll(*this);
            return true;
        });
}

// These moves post a pending edit first; when the post fails, the current row stays where it is.
void TDDSet::first() {
    if (post())
        setCurrent(0);
}

void TDDSet::last() {
    if (post())
        setCurrent(m_rows.size() - 1);
}

void TDDSet::next() {
    if (!post())
        return;
    // At the last row the position stays, eof turns true and no currentChanged is emitted.
    if (m_current + 1 >= m_rows.size()) {
        m_eof = true;
        return;
    }
    setCurrent(m_current + 1);
}

void TDDSet::prior() {
    if (!post())
        return;
    if (m_current <= 0) {
        m_bof = true;
        return;
    }
    setCurrent(m_current - 1);
}

void TDDSet::moveTo(int row) {
    if (post())
        setCurrent(row);
}

// Values are equal either directly or through their text, so 5 finds '5'; a NULL value matches
// only by direct equality. The result is false if the move's post fails.
bool TDDSet::locate(const QString& field, const QVariant& wanted) {
    const int column = fieldIndex(field);
    if (column < 0)
        return false;
    for (int r = 0; r < m_rows.size(); ++r) {
        const QVariant& v = m_rows[r].values[column];
        if (v == wanted || (!v.isNull() && v.toString() == wanted.toString())) {
            moveTo(r);
            return m_current == r;
        }
    }
    return false;
}

// Unknown names give -1.
int TDDSet::fieldIndex(const QString& name) const {
    return m_fieldIndex.value(name.toUpper(), -1);
}

void TDDSet::setFieldVisible(const QString& field, bool visible) {
    if (visible)
        m_hiddenFields.remove(field.toUpper());
    else
        m_hiddenFields.insert(field.toUpper());
}

bool TDDSet::isFieldVisible(int index) const {
    return index >= 0 && index < m_fields.size() && !m_hiddenFields.contains(m_fields[index].name);
}

QStringList TDDSet::fieldNames() const {
    QStringList names;
    for (const ColumnInfo& f : m_fields)
        names.append(f.name);
    return names;
}

// Out-of-range rows or columns give an invalid value rather than failing.
QVariant TDDSet::value(int row, int column) const {
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_fields.size())
        return {};
    const QVariant& v = m_rows[row].values[column];
    // The embedded engine keeps date-times as text; callers always get a date-time.
    if (m_fields[column].kind == ColumnKind::DateTime && v.typeId() == QMetaType::QString)
        return QueryResult::toDateTime(v);
    return v;
}

QVariant TDDSet::value(const QString& field) const {
    return value(m_current, fieldIndex(field));
}

// Reads the row's original values: those last read, or last written. Under a caching transaction
// these remain the values read from the database.
QVariant TDDSet::oldValue(const QString& field) const {
    const int column = fieldIndex(field);
    if (m_current < 0 || column < 0)
        return {};
    return m_rows[m_current].original.value(column);
}

// Text is converted to the column's kind where it can be. For Integer, '  ' becomes NULL, '12'
// becomes 12 and 'abc' stays as text. Float text is read with RegionalFormats number parsing. A
// DateTime given a QDate becomes midnight of that day. Unconvertible text passes through
// unchanged.
QVariant TDDSet::coerce(int column, const QVariant& v) const {
    if (v.isNull() || column < 0 || column >= m_fields.size())
        return v;
    const bool text = v.typeId() == QMetaType::QString;
    switch (m_fields[column].kind) {
    case ColumnKind::Integer:
    case ColumnKind::SmallInt:
    case ColumnKind::AutoIncrement:
    case ColumnKind::Boolean: {
        if (v.typeId() == QMetaType::Bool)
            return v.toBool() ? 1 : 0;
        if (text && v.toString().trimmed().isEmpty())
            return QVariant();
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        return ok ? QVariant(n) : v;
    }
    case ColumnKind::Float:
    case ColumnKind::Bcd: {
        if (!text)
            return v.toDouble();
        if (v.toString().trimmed().isEmpty())
            return QVariant();
        bool ok = false;
        const double n = RegionalFormats::parseNumber(v.toString(), &ok);
        return ok ? QVariant(n) : v;
    }
    case ColumnKind::DateTime:
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().startOfDay();
        if (text) {
            const QDateTime dt = QueryResult::toDateTime(v);
            return dt.isValid() ? QVariant(dt) : v;
        }
        return v;
    default:
        return v;
    }
}

// A Browse set enters Edit on its own; an Inactive set, or one whose edit was refused, ignores the
// write. OnValidate runs before the value is stored, so an exception from it leaves the row
// unchanged.
void TDDSet::setValue(int column, const QVariant& v) {
    if (m_current < 0 || column < 0 || column >= m_fields.size())
        return;
    if (m_state == State::Browse && !edit())
        return;
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    const QVariant value = coerce(column, v);
    const QString field = m_fields[column].name;
    if (OnValidate)
        OnValidate(*this, field, value);
    const QVariant previous = m_rows[m_current].values[column];
    m_rows[m_current].values[column] = value;
    Q_EMIT rowChanged(m_current);
    // The values are compared in ChangeLogWriter's text form, so OnChange fires only for a change
    // the log would also see, and it receives the previous value.
    const bool changed =
        previous.isNull() != value.isNull() || ChangeLogWriter::valueText(previous, m_fields[column].kind) !=
                                                   ChangeLogWriter::valueText(value, m_fields[column].kind);
    if (OnChange && changed)
        OnChange(*this, field, previous);
}

void TDDSet::setValue(const QString& field, const QVariant& v) {
    setValue(fieldIndex(field), v);
}

bool TDDSet::append() {
    return insertAt(m_rows.size());
}

bool TDDSet::insert() {
    // The new row goes in at the current position, or at the top of an empty set.
    return insertAt(std::max(m_current, 0));
}

// An update kind the set does not allow fails silently; a missing permission throws. An unsaved
// edit is posted first.
bool TDDSet::insertAt(int position) {
    if (!isOpen() || !(eAllowedUpdateKinds & ukInsert))
        return false;
    requirePermitted(ukInsert);
    if (!post())
        return false;
    return guarded([this, position] {
        // A detail row needs a saved master row to link to: the master's edit is posted, and an
        // empty master gets a new row that is posted at once.
        if (m_master) {
            if (m_master->state() != State::Browse && !m_master->post())
                throw TDDAbort();
            if (m_master->isEmpty() && (!m_master->append() || !m_master->post()))
                throw TDDAbort();
        }
        if (BeforeInsert)
            BeforeInsert(*this);
        Row row;
        row.values.resize(m_fields.size());
        row.original = row.values;
        // A record that cannot have its key is never made: it would be written with a made-up one.
        if (!newRecord(row))
            return false;
        row.uid = m_nextUid++;
        const int at = std::clamp(position, 0, int(m_rows.size()));
        Q_EMIT rowAboutToBeInserted(at);
        m_rows.insert(at, row);
        setState(State::Insert);
        Q_EMIT rowInserted(at);
        m_current = at;
        m_eof = m_bof = false;
        Q_EMIT currentChanged(m_current);
        if (OnNewRecord)
            OnNewRecord(*this);
        if (AfterInsert)
            AfterInsert(*this);
        return true;
    });
}

// The first column takes its value from the counters when it is a non-identity Integer whose name
// ends in ID, e.g. ORDERID.
bool TDDSet::hasCounterKey() const {
    if (m_fields.isEmpty())
        return false;
    const ColumnInfo& key = m_fields.first();
    return !key.identity && key.kind == ColumnKind::Integer &&
           key.name.toUpper().endsWith(QLatin1String("ID"));
}

// Defaults apply only when the set is in a transaction or has already read them. The empty-string
// marker on a DateTime column becomes the current time. A counter failure makes the whole insert
// fail, with m_lastError set by SayacBul.
bool TDDSet::newRecord(Row& row) {
    if (m_transaction || m_defaultsRead) {
        if (!m_defaultsRead)
            InitDefaultValues();
        for (auto it = m_defaults.constBegin(); it != m_defaults.constEnd(); ++it) {
            const bool now = it.value().typeId() == QMetaType::QString && it.value().toString().isEmpty() &&
                             m_fields[it.key()].kind == ColumnKind::DateTime;
            row.values[it.key()] = now ? QVariant(QDateTime::currentDateTime()) : it.value();
        }
    }
    if (hasCounterKey()) {
        const std::optional<int> id = SayacBul();
        if (!id)
            return false;
        row.values[0] = *id;
    }
    const int branch = fieldIndex(QStringLiteral("SUBEID"));
    // SUBEID is filled from the connection's branch only when eSubeZorunlu is on and the
    // connection has a branch.
    if (eSubeZorunlu && branch >= 0 && !connection().eSUBEID.isEmpty())
        row.values[branch] = connection().eSUBEID.toInt();
    return true;
}

bool TDDSet::edit() {
    if (m_state == State::Edit || m_state == State::Insert)
        return true;
    if (!isOpen() || m_current < 0 || !(eAllowedUpdateKinds & ukModify))
        return false;
    requirePermitted(ukModify);
    return guarded([this] {
        if (BeforeEdit)
            BeforeEdit(*this);
        // The values saved here are what cancel restores.
        m_backup = m_rows[m_current].values;
        setState(State::Edit);
        if (AfterEdit)
            AfterEdit(*this);
        return true;
    });
}

// Runs before the BeforePost hook, so the hook sees the final link, branch and audit values.
void TDDSet::beforePost() {
    Row& row = m_rows[m_current];
    QString detail, master;
    // The link field is always overwritten with the master's current value.
    if (masterFields(detail, master) && hasField(detail) && m_master->hasField(master))
        row.values[fieldIndex(detail)] = m_master->value(master);
    TMiravaDB& db = connection();
    const int branch = fieldIndex(QStringLiteral("SUBEID"));
    if (eSubeZorunlu && branch >= 0 && row.values[branch].isNull() && !db.eSUBEID.isEmpty())
        row.values[branch] = db.eSUBEID.toInt();
    // A post that changes nothing leaves the audit columns (and so the log) alone.
    if (db.eUserID != 0 && (m_state == State::Insert || !changedColumns(row).isEmpty())) {
        const bool inserting = m_state == State::Insert;
        const int user = fieldIndex(inserting ? QStringLiteral("ADD_USERID") : QStringLiteral("EDIT_USERID"));
        const int date = fieldIndex(inserting ? QStringLiteral("ADD_DATE") : QStringLiteral("EDIT_DATE"));
        // The last editor is who a change is asked about, so an edit always records itself.
        if (user >= 0 && (!inserting || row.values[user].isNull()))
            row.values[user] = db.eUserID;
        if (date >= 0 && (!inserting || row.values[date].isNull()))
            row.values[date] = QDateTime::currentDateTime();
    }
    if (!eNotSetNumFZero)
        normalise(row);
}

// Skips generated columns. A numeric NULL becomes 0 unless the field is an identity or its name
// contains ID: AMOUNT becomes 0, while CUSTOMERID stays NULL so a missing reference is not turned
// into 0.
void TDDSet::normalise(Row& row) {
    for (int c = 0; c < m_fields.size(); ++c) {
        const ColumnInfo& f = m_fields[c];
        QVariant& v = row.values[c];
        if (f.generated)
            continue;
        if ((f.kind == ColumnKind::Text || f.kind == ColumnKind::Memo) && eEmptyStringsToNull &&
            !v.isNull() && v.toString().isEmpty())
            v = QVariant();
        else if (isNumericKind(f.kind) && v.isNull() && !f.identity &&
                 !f.name.toUpper().contains(QLatin1String("ID")))
            v = 0;
    }
}

bool TDDSet::columnChanged(const Row& row, int column) const {
    const QVariant& now = row.values[column];
    const QVariant& before = row.original[column];
    // NULL and an empty value count as different even when their texts are the same.
    return now.isNull() != before.isNull() || ChangeLogWriter::valueText(now, m_fields[column].kind) !=
                                                  ChangeLogWriter::valueText(before, m_fields[column].kind);
}

bool TDDSet::fieldChanged(const QString& field) const {
    const int column = fieldIndex(field);
    return m_current >= 0 && column >= 0 && columnChanged(m_rows[m_current], column);
}

QSet<int> TDDSet::changedColumns(const Row& row) const {
    QSet<int> changed;
    for (int c = 0; c < m_fields.size(); ++c) {
        if (!m_fields[c].generated && columnChanged(row, c))
            changed.insert(c);
    }
    return changed;
}

// Outside Edit and Insert there is nothing to post, and the result is true. A failed write leaves
// the row in its edit state, so it can be corrected or cancelled.
bool TDDSet::post() {
    if (m_state != State::Edit && m_state != State::Insert)
        return true;
    return guarded([this] {
        const bool inserting = m_state == State::Insert;
        beforePost();
        if (BeforePost)
            BeforePost(*this);
        Row& row = m_rows[m_current];
        const QSet<int> changed = changedColumns(row);
        if (m_transaction && m_transaction->CachedUpdates) {
            // Columns changed over several posts are gathered per uid, and the uid is listed once,
            // as an insert or as an update.
            m_pending.modified[row.uid] += changed;
            const bool known = m_pending.inserted.contains(row.uid) || m_pending.updated.contains(row.uid);
            if (inserting && !known)
                m_pending.inserted.append(row.uid);
            else if (!known && !changed.isEmpty())
                m_pending.updated.append(row.uid);
        } else if (!writeChange(row, inserting, changed)) {
            return false;
        }
        // With cached updates the baseline stays at the database values, so the later write
        // compares against what is actually stored.
        if (!(m_transaction && m_transaction->CachedUpdates))
            row.original = row.values;
        setState(State::Browse);
        Q_EMIT rowChanged(m_current);
        if (AfterPost)
            AfterPost(*this);
        return true;
    });
}

// An update that changes nothing writes nothing, but an insert always runs. Inserts are not
// logged; an update's log entry goes into the same scope, and commit is reached only when the
// write and the log both succeed.
bool TDDSet::writeChange(Row& row, bool inserting, const QSet<int>& columns) {
    if (!inserting && columns.isEmpty())
        return true;
    TransactionScope scope(connection());
    if (!scope.isActive())
        return fail(scope.error());
    if (BeforeWrite)
        BeforeWrite(*this);
    const bool ok = inserting ? writeInsert(row, columns) : writeUpdate(row, columns) && logChange(row);
    return ok && (scope.commit() || fail(scope.error()));
}

// Deletes by the first column's original value and logs the old values within one scope.
bool TDDSet::writeRemoval(const QVector<QVariant>& original) {
    TransactionScope scope(connection());
    if (!scope.isActive())
        return fail(scope.error());
    return writeDelete(original.value(0)) && logDelete(original) && (scope.commit() || fail(scope.error()));
}

// Logging needs a user code on the connection and must not be switched off with eNoChangeLog.
bool TDDSet::logged() const {
    return !eNoChangeLog && !connection().eUserCode.isEmpty();
}

// Clears the SQL error, so m_lastError carries only the log's message.
bool TDDSet::logFailed(const QString& error) {
    m_lastSqlError = QSqlError();
    m_lastError = error;
    return false;
}

bool TDDSet::logChange(const Row& row) {
    if (!logged())
        return true;
    ChangeLogWriter log(connection());
    return log.logChange(TableNameFind(), m_fields, row.original, row.values) || logFailed(log.lastError());
}

bool TDDSet::logDelete(const QVector<QVariant>& original) {
    if (!logged())
        return true;
    ChangeLogWriter log(connection());
    return log.logDelete(TableNameFind(), m_fields, original) || logFailed(log.lastError());
}

// The identity column is left to the engine and read back through the dialect's returning clause.
// Generated columns are never written. NULL values outside the changed set are left out, so the
// engine's defaults fill them. With no column left, DEFAULT VALUES is used.
bool TDDSet::writeInsert(Row& row, const QSet<int>& columns) {
    const SqlDialect& d = connection().dialect();
    QStringList names, marks;
    QVariantList values;
    int identity = -1;
    for (int c = 0; c < m_fields.size(); ++c) {
        if (m_fields[c].identity) {
            identity = c;
            continue;
        }
        if (m_fields[c].generated || (row.values[c].isNull() && !columns.contains(c)))
            continue;
        names.append(d.quoteIdentifier(m_fields[c].name));
        marks.append(QStringLiteral("?"));
        values.append(row.values[c]);
    }
    QString sql = names.isEmpty() ? "INSERT INTO " + d.quoteIdentifier(TableNameFind()) + " DEFAULT VALUES"
                                  : "INSERT INTO " + d.quoteIdentifier(TableNameFind()) + " (" +
                                        names.join(", ") + ") VALUES (" + marks.join(", ") + ")";
    if (identity >= 0)
        sql += d.returning(d.quoteIdentifier(m_fields[identity].name));
    QueryResult returned;
    QSqlError error;
    if (!connection().run(sql, values, identity >= 0 ? &returned : nullptr, nullptr, &error))
        return fail(error);
    if (identity >= 0)
        row.values[identity] = returned.value(0, 0);
    return true;
}

bool TDDSet::writeUpdate(Row& row, const QSet<int>& columns) {
    if (columns.isEmpty())
        return true;
    const SqlDialect& d = connection().dialect();
    QStringList sets;
    QVariantList values;
    // Sorting gives the placeholders and the values one fixed, matching order.
    QList<int> ordered = columns.values();
    std::sort(ordered.begin(), ordered.end());
    for (int c : ordered) {
        sets.append(d.quoteIdentifier(m_fields[c].name) + " = ?");
        values.append(row.values[c]);
    }
    // The last value binds the WHERE to the original key, so an update that changes the key itself
    // still finds the stored row.
    values.append(row.original[0]);
    const QString sql = "UPDATE " + d.quoteIdentifier(TableNameFind()) + " SET " + sets.join(", ") +
                        " WHERE " + d.quoteIdentifier(m_fields[0].name) + " = ?";
    QSqlError error;
    return connection().run(sql, values, nullptr, nullptr, &error) || fail(error);
}

bool TDDSet::writeDelete(const QVariant& id) {
    const SqlDialect& d = connection().dialect();
    const QString sql = "DELETE FROM " + d.quoteIdentifier(TableNameFind()) + " WHERE " +
                        d.quoteIdentifier(m_fields[0].name) + " = ?";
    QSqlError error;
    return connection().run(sql, {id}, nullptr, nullptr, &error) || fail(error);
}

// An inserted row is removed and an edited row gets its saved values back; pending cached entries
// are not touched. setCurrent then clamps the position again after a removal.
void TDDSet::cancel() {
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    guarded([this] {
        if (BeforeCancel)
            BeforeCancel(*this);
        if (m_state == State::Insert) {
            Q_EMIT rowAboutToBeRemoved(m_current);
            m_rows.remove(m_current);
            Q_EMIT rowRemoved(m_current);
        } else {
            m_rows[m_current].values = m_backup;
            Q_EMIT rowChanged(m_current);
        }
        setState(State::Browse);
        setCurrent(m_current);
        if (AfterCancel)
            AfterCancel(*this);
        return true;
    });
}

bool TDDSet::deleteRecord() {
    if (!isOpen() || !(eAllowedUpdateKinds & ukDelete))
        return false;
    // Deleting a row that is still being inserted just cancels it.
    if (m_state == State::Insert) {
        cancel();
        return true;
    }
    if (m_current < 0)
        return false;
    requirePermitted(ukDelete);
    if (m_state == State::Edit)
        cancel();
    return guarded([this] {
        if (BeforeDelete)
            BeforeDelete(*this);
        // A copy, because the row is removed from m_rows before the hooks and the caller are done
        // with it.
        Row row = m_rows[m_current];
        if (m_transaction && m_transaction->CachedUpdates) {
            // A row inserted within the same cached transaction has never reached the database, so
            // it is dropped without a delete being queued.
            const bool neverWritten = m_pending.inserted.removeAll(row.uid) > 0;
            m_pending.updated.removeAll(row.uid);
            m_pending.modified.remove(row.uid);
            if (!neverWritten)
                m_pending.deleted.append(row.original);
        } else if (!writeRemoval(row.original)) {
            return false;
        }
        const int removed = m_current;
        Q_EMIT rowAboutToBeRemoved(removed);
        m_rows.remove(removed);
        Q_EMIT rowRemoved(removed);
        setCurrent(std::min(removed, int(m_rows.size()) - 1));
        if (AfterDelete)
            AfterDelete(*this);
        return true;
    });
}

// Linear search; -1 when no row has this uid.
int TDDSet::rowOfUid(quint64 uid) const {
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_rows[r].uid == uid)
            return r;
    }
    return -1;
}

// Refused when a transaction is set. An open set reopens at once, so the filter applies.
void TDDSet::setFilter(RowFilter filter) {
    if (m_transaction)
        throw MiravaError(QStringLiteral("Transaction kullanıldığında filtre kullanılamaz.!"));
    m_filter = std::move(filter);
    if (isOpen())
        RefreshWithoutBlink();
}

// Gets the next key for this table and its first column. On failure the counter's error is copied
// and an empty optional is returned.
std::optional<int> TDDSet::SayacBul() {
    Counters counters(connection());
    const std::optional<int> key =
        counters.SPREADID2(TableNameFind(), m_fields.isEmpty() ? QString() : m_fields.first().name);
    if (!key)
        m_lastError = counters.lastError();
    return key;
}

// An empty or TR language returns the message unchanged, and so does any failed query. The
// upper-cased message is the lookup key. An unknown sentence, or a language with no row, is
// registered, with the original text stored as its translation, and the message is returned.
QString TDDSet::DDSetExcStr(const QString& message) const {
    const QString lang = connection().eUserLang.toUpper();
    DataEnvironment* dm = connection().environment();
    if (lang.isEmpty() || lang == QLatin1String("TR") || !dm)
        return message;
    TMiravaDB& setup = dm->DBSetup();
    const QString sentence = message.toUpper();
    QueryResult rows;
    if (!setup.run("SELECT LANGSENTID FROM LANGSENT WHERE LANGSENT = ?", {sentence}, &rows))
        return message;
    if (rows.isEmpty() &&
        !setup.run("INSERT INTO LANGSENT (LANGSENT, FORMNAME, COMPNAME) VALUES (?, '', '')" +
                       setup.dialect().returning("LANGSENTID"),
                   {sentence}, &rows))
        return message;
    const QVariant id = rows.value(0, 0);
    QueryResult translation;
    if (!setup.run("SELECT TRANSLATION FROM LANGSENTD WHERE LANGCODE = ? AND LANGSENTID = ?", {lang, id},
                   &translation))
        return message;
    if (translation.isEmpty()) {
        setup.run("INSERT INTO LANGSENTD (LANGSENTID, LANGCODE, TRANSLATION, TRANSLATED) VALUES (?, ?, ?, 0)",
                  {id, lang, message});
        return message;
    }
    const QString text = translation.value(0, 0).toString();
    return text.isEmpty() ? message : text;
}

// Also counts changed columns gathered under modified, and an edit or insert that is not yet
// posted.
bool TDDSet::HasChanges() const {
    return !m_pending.isEmpty() || !m_pending.modified.isEmpty() || m_state == State::Edit ||
           m_state == State::Insert;
}

// Counts only what the pending lists hold, not an edit in progress.
bool TDDSet::HasUncommittedChanges() const {
    return !m_pending.isEmpty();
}

} // namespace mirava
