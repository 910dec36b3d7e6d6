#include "currency/LiraConverter.h"

#include "data/TransactionScope.h"
#include "datamodule/SqlRoutines.h"
#include "datamodule/TFSDM.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cmath>

namespace mirava {

namespace {
const QString kLiraWorkingCode = QStringLiteral("XXX");
const QDate kLiraWorkingDay(1999, 1, 1);
} // namespace

LiraConverter::LiraConverter(TFSDM& dm) : m_dm(dm) {
    clearWorkingRows();
}

LiraConverter::~LiraConverter() {
    clearWorkingRows();
}

double LiraConverter::toNewLira(double oldLira) {
    // In floating point throughout, so no amount a person can type overflows an integer.
    const double lastDigits = std::fmod(std::trunc(oldLira), 10000.0);
    const double newLira = std::trunc(oldLira - lastDigits) / 1000000.0 + (lastDigits >= 5000 ? 0.01 : 0.0);
    // The result is a whole number of kuruş; the rounding only removes the binary fraction's noise.
    return std::round(newLira * 100.0) / 100.0;
}

double LiraConverter::toOldLira(double newLira) {
    return newLira * 1000000.0;
}

void LiraConverter::clearWorkingRows() {
    m_dm.sql().ExecSQL("DELETE FROM DOVIZISL WHERE KODU = ?", {kLiraWorkingCode});
}

void LiraConverter::keep(double oldLira, double newLira) {
    TransactionScope scope(m_dm.DB());
    if (!scope.isActive())
        return;
    if (m_dm.sql().ExecSQL("DELETE FROM DOVIZISL WHERE KODU = ?", {kLiraWorkingCode}) &&
        m_dm.sql().ExecSQL("INSERT INTO DOVIZISL (TARIH, KODU, KUR1, KUR2) VALUES (?, ?, ?, ?)",
                           {kLiraWorkingDay.startOfDay(), kLiraWorkingCode, oldLira, newLira}))
        scope.commit();
}

} // namespace mirava
