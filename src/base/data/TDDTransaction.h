#pragma once

#include <QObject>
#include <QString>
#include <QVector>

namespace mirava {

class TDDSet;

// Collects the changes of several datasets (a master and its details) and, with cached updates,
// writes them in one database transaction: all of them or none. After a failure every change
// stays pending, so the user can mend the cause and post again.
class TDDTransaction : public QObject {
    Q_OBJECT
public:
    explicit TDDTransaction(QObject* parent = nullptr);
    ~TDDTransaction() override;

    bool CachedUpdates = false;
    bool ReadOnly = false;

    void AddDataSet(TDDSet* dataset);
    void removeDataSet(TDDSet* dataset);
    TDDSet* DDSet(int index) const { return m_members.value(index); }
    int DatasetCount() const { return m_members.size(); }
    TDDSet* FindDataSet(const QString& name) const;

    bool Post();
    void Cancel();
    bool Open();
    void Close();
    bool HasChanges() const;
    bool HasUncommittedChanges() const;

    bool committing() const { return m_committing; }
    bool rollingBack() const { return m_rollingBack; }
    const QString& lastError() const { return m_lastError; }

private:
    // Masters come before the details that name them as master.
    QVector<TDDSet*> orderedMembers() const;
    bool writePending(TDDSet& dataset, bool deletes);

    QVector<TDDSet*> m_members;
    bool m_committing = false;
    bool m_rollingBack = false;
    QString m_lastError;
};

} // namespace mirava
