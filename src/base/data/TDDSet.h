#pragma once

#include "data/FieldDef.h"
#include "data/TableSchema.h"

#include <QObject>
#include <QSet>
#include <QSqlError>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

namespace mirava {

class TMiravaDB;
class TDDTransaction;

// A refused or cancelled operation: abandons the action silently, like the desk expects when a
// right is missing. Event handlers may throw it to stop the operation they are called for.
struct TDDAbort {};

// A dataset bound to one table: it writes its own SELECT from the table name and its filters,
// holds the rows, edits them with the usual states, hands out keys from the counters, fills the
// audit columns, normalises nulls, writes the change log and repairs its table when declared
// columns are missing. It can join a TDDTransaction that writes the changes of several datasets
// in one database transaction.
class TDDSet : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum FilterOption { foNotUseFilter = 1, foNotUseUserFilter = 2, foNotUseSubeFilter = 4 };
    enum UpdateKind { ukModify = 1, ukInsert = 2, ukDelete = 4 };

    explicit TDDSet(TMiravaDB& connection, QObject* parent = nullptr);
    ~TDDSet() override;

    // Properties, in the order screens declare them.
    QString eTableName;
    int eFilterOptions = 0;
    QString eMasterDetayFilter; // "DETAILFIELD=MASTERFIELD"
    QString eFilter;
    QString eFilterUser;
    QString eFilterSube;
    QString eOrder;
    QString eTop;
    QString eColumns;
    bool eNotClrCT = false;
    bool eDistinct = false;
    bool eSubeZorunlu = false;
    bool eNotSetNumFZero = false;
    bool eNotUseWithNoLock = false;
    // What the dataset is for; an operation outside it is abandoned silently.
    int eAllowedUpdateKinds = ukModify | ukInsert | ukDelete;
    bool eInitDefaultValues = false;
    bool eEmptyStringsToNull = true;
    // For screens that write a change-log row of their own format instead of the dataset's.
    bool eNoChangeLog = false;
    // A hand-written statement; generated anew on each open while empty.
    QString commandText;
    // Design-time columns: what the table must have (added or widened on open).
    QVector<FieldDef> declaredFields;

    TMiravaDB& connection() const { return *m_db; }
    void setConnection(TMiravaDB& connection) { m_db = &connection; }
    TDDSet* masterDataSet() const { return m_master; }
    void setMasterDataSet(TDDSet* master);
    TDDTransaction* eTransaction() const { return m_transaction; }
    void setTransaction(TDDTransaction* transaction);

    // What the user's rights let this dataset do, as update kinds; the screen that owns it sets
    // them from its rights. Whoever asks for an operation outside them — a command, a typed key, a
    // grid cell, a rule — gets a MiravaError that names what was refused, and nothing changes.
    void setPermittedUpdateKinds(int kinds) { m_permitted = kinds; }
    int permittedUpdateKinds() const { return m_permitted; }
    // Whether the dataset is for the kind of operation and the rights let it happen.
    bool allows(UpdateKind kind) const { return (eAllowedUpdateKinds & m_permitted & kind) != 0; }
    // Throws the refusal when the rights do not permit the kind: for rules that write rows which
    // go with this dataset's row, before they write anything.
    void requirePermitted(UpdateKind kind) const;
    static QString refusalText(UpdateKind kind);

    // The SELECT the next open runs, and the values bound to its "?" marks.
    QString buildSelect() const;
    QVariantList selectParams() const;
    QString TableNameFind() const;

    // Opening and refreshing. open() reports a failure through lastError().
    bool open();
    void close();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool OpenFix();
    bool CloseOpen();
    void RefreshWithoutBlink();
    bool RefreshRecord();
    void AlterTable();
    void ModifyTable();
    void InitDefaultValues();
    std::unique_ptr<TDDSet> Clone(QObject* parent = nullptr) const;
    const QString& lastError() const { return m_lastError; }
    // The engine's report of the last failed statement, for the screens' post-error rules.
    const QSqlError& lastSqlError() const { return m_lastSqlError; }

    // Rows and the cursor.
    int recordCount() const { return m_rows.size(); }
    int recNo() const { return m_current; }
    bool isEmpty() const { return m_rows.isEmpty(); }
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int row);
    bool locate(const QString& field, const QVariant& value);

    // Fields.
    int fieldCount() const { return m_fields.size(); }
    const ColumnInfo& fieldInfo(int index) const { return m_fields[index]; }
    int fieldIndex(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    QStringList fieldNames() const;
    // Which fields lists and exports show; every field is visible until hidden. Kept across reopening.
    void setFieldVisible(const QString& field, bool visible);
    bool isFieldVisible(int index) const;
    QVariant value(const QString& field) const;
    QVariant value(int row, int column) const;
    QVariant oldValue(const QString& field) const;
    // Whether the current row's field differs from what was read, as the write will see it.
    bool fieldChanged(const QString& field) const;
    void setValue(const QString& field, const QVariant& value);
    void setValue(int column, const QVariant& value);

    // Editing. Each returns false when the operation was refused or failed (see lastError()); one
    // the rights do not permit throws MiravaError instead. setValue on a browsed row enters edit.
    bool append();
    bool insert();
    bool edit();
    bool post();
    void cancel();
    bool deleteRecord();

    // A filter on the rows read, applied on every open. Refused for a member of a transaction, whose
    // pending rows must stay visible.
    using RowFilter = std::function<bool(const TDDSet& dataset, int row)>;
    void setFilter(RowFilter filter);
    bool isFiltered() const { return static_cast<bool>(m_filter); }

    // The next key of the table; nothing (see lastError()) when the counter could not be read.
    std::optional<int> SayacBul();
    // The first column is an integer "…ID" key that the dataset numbers from the counters.
    bool hasCounterKey() const;
    QString DDSetExcStr(const QString& message) const;
    bool HasChanges() const;
    bool HasUncommittedChanges() const;

    // Events, called as their names say; a handler may throw TDDAbort.
    std::function<void(TDDSet&)> BeforeOpen, AfterOpen, OnNewRecord, BeforeInsert, AfterInsert, BeforeEdit,
        AfterEdit, BeforePost, AfterPost, BeforeDelete, AfterDelete, BeforeCancel, AfterCancel, AfterScroll;
    // Inside the transaction that writes the current row's change, before it is written: a rule that
    // must test what other desks wrote under the same locks does it here; throwing undoes all of it.
    std::function<void(TDDSet&)> BeforeWrite;
    // A field is about to take a value: a handler that throws MiravaError refuses it, and the row keeps
    // what it had. Whoever sets the field — an editor, a grid cell, a rule — is asked the same.
    std::function<void(TDDSet&, const QString& field, const QVariant& value)> OnValidate;
    // A field took a value that differs from its previous one; rules that follow from it run here.
    std::function<void(TDDSet&, const QString& field, const QVariant& previous)> OnChange;

Q_SIGNALS:
    // Every change of the row list is announced before and after, as item views need.
    void aboutToReset();
    void dataReset();
    void rowChanged(int row);
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void currentChanged(int row);
    void stateChanged();

private:
    friend class TDDTransaction;
    struct Row {
        QVector<QVariant> values;
        QVector<QVariant> original; // as last read or written
        quint64 uid = 0;            // stays with the row while rows before it come and go
    };
    // Changes waiting for a cached transaction's Post.
    struct Pending {
        QVector<quint64> inserted;
        QVector<quint64> updated;
        QVector<QVector<QVariant>> deleted; // the rows as last read, for the key and the change log
        QHash<quint64, QSet<int>> modified; // columns changed since the last write
        bool isEmpty() const { return inserted.isEmpty() && updated.isEmpty() && deleted.isEmpty(); }
    };

    bool insertAt(int row);
    bool newRecord(Row& row);
    void beforePost();
    void normalise(Row& row);
    bool columnChanged(const Row& row, int column) const;
    QSet<int> changedColumns(const Row& row) const;
    // A change or removal written at once, in one transaction with its change-log row.
    bool writeChange(Row& row, bool inserting, const QSet<int>& columns);
    bool writeRemoval(const QVector<QVariant>& original);
    // The change-log row of a change or a delete; a failure fails the change it belongs to.
    bool logged() const;
    bool logChange(const Row& row);
    bool logDelete(const QVector<QVariant>& original);
    bool logFailed(const QString& error);
    bool writeInsert(Row& row, const QSet<int>& columns);
    bool writeUpdate(Row& row, const QSet<int>& columns);
    bool writeDelete(const QVariant& id);
    void loadFields(const QSqlRecord& record, const QVector<ColumnInfo>& schema);
    void setState(State state);
    void setCurrent(int row);
    int rowOfUid(quint64 uid) const;
    QString masterCondition() const;
    QVariant masterValue() const;
    bool masterFields(QString& detail, QString& master) const;
    QVariant coerce(int column, const QVariant& value) const;
    bool fail(const QSqlError& error);
    template <typename Step> bool guarded(Step step);

    TMiravaDB* m_db; // never null
    TDDSet* m_master = nullptr;
    TDDTransaction* m_transaction = nullptr;
    QVector<ColumnInfo> m_fields;
    QHash<QString, int> m_fieldIndex;
    QVector<Row> m_rows;
    QVector<QVariant> m_backup; // the record as it was before edit()
    quint64 m_nextUid = 1;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    State m_state = State::Inactive;
    int m_permitted = ukModify | ukInsert | ukDelete;
    bool m_defaultsRead = false;
    QHash<int, QVariant> m_defaults;
    Pending m_pending;
    QString m_lastError;
    QSqlError m_lastSqlError;
    RowFilter m_filter;
    QSet<QString> m_hiddenFields; // upper-case names
};

} // namespace mirava
