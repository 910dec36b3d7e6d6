#pragma once

#include "reports/ReportEnvironment.h"

#include <QList>
#include <QObject>
#include <QVariant>

namespace mirava {

// The functions of the category "Mirava" that every template's expressions and script may call.
class ReportFunctions : public QObject {
    Q_OBJECT
public:
    struct Entry {
        QString name;
        QString signature;
        QString description;
    };

    explicit ReportFunctions(ReportEnvironment& environment) : m_env(environment) {}

    // What the designer lists under "Mirava": the signature and its description.
    static const QList<Entry>& catalogue();
    // Script text that makes each function a global of the engine, calling this object.
    static QString globalsScript(const QString& objectName);

    Q_INVOKABLE QString SetMailExportInfo(const QString& recipient, const QString& subject,
                                          const QString& sender, const QString& senderName);
    Q_INVOKABLE QString Yaziyla(double amount) const;
    Q_INVOKABLE int GetRecordId() const { return m_env.recordId; }
    Q_INVOKABLE QVariant AktifDonemYil() const { return m_env.periodYear; }
    Q_INVOKABLE QVariant AktifDonemAy() const { return m_env.periodMonth; }
    Q_INVOKABLE QVariant AktifDonemFirmaID() const { return m_env.periodCompanyId; }
    Q_INVOKABLE QVariant AktifUserID() const { return m_env.userId; }
    Q_INVOKABLE QVariant AktifSubeID() const { return m_env.branchId; }

private:
    ReportEnvironment& m_env;
};

} // namespace mirava
