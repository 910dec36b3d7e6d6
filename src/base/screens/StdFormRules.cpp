/*
 * Window-free rules of the standard screen: each static function reads a dataset or error details
 * and returns a text, a flag or a list of column values for the screen to show or apply. Only
 * settleUnsavedChanges acts on anything. It asks the user, then either cancels or posts the
 * dataset, and does the same to the transaction when that transaction caches updates. Nothing is
 * kept between calls.
 */
#include "screens/StdFormRules.h"

#include "data/TDDTransaction.h"
#include "datamodule/Messages.h"
#include "datamodule/TranslateText.h"

namespace mirava {

QString StdFormRules::requiredColumnMessage(const TDDSet& dataset, const QString& requiredList,
                                            const QHash<QString, QString>& labels) {
    // The list is split on commas with empty pieces dropped and each name trimmed, so "A,,B"
    // checks A and then B. Names the dataset lacks are skipped rather than reported.
    for (const QString& raw : requiredList.split(',', Qt::SkipEmptyParts)) {
        const QString column = raw.trimmed();
        if (!dataset.hasField(column))
            continue;
        const QVariant value = dataset.value(column);
        // A value is missing when it is NULL or, for string values only, blank after trimming; a
        // numeric zero passes.
        if (value.isNull() ||
            (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())) {
            // Labels are looked up by the upper-cased column name, falling back to the column as
            // written in the list.
            const QString label = labels.value(column.toUpper(), column);
            return TranslateFormat(
                QStringLiteral(
                    "%1 Alanı Doldurulması Zorunludur. Lütfen Kaydetmeden Önce Bu Alanı Doldurunuz"),
                {label});
        }
    }
    // Empty means every listed column the dataset has is filled.
    return {};
}

StdFormRules::PostError StdFormRules::postError(const DbErrorInfo& info, const QString& serverMessage,
                                                const TDDSet& dataset) {
    PostError result;
    // Counter repair is offered only for a duplicate key on a dataset with a counter key, and only
    // when the server named no column or named the first field, compared case-insensitively: "id"
    // against a first field "ID" matches.
    if (info.kind == DbErrorInfo::Kind::DuplicateKey && dataset.fieldCount() > 0) {
        result.offerCounterRepair = dataset.hasCounterKey() &&
                                    (info.column.isEmpty() || info.column.compare(dataset.fieldInfo(0).name,
                                                                                  Qt::CaseInsensitive) == 0);
    }
    // A NOT NULL failure with a known column gets a message naming that column; every other
    // failure wraps the server's own text.
    if (info.kind == DbErrorInfo::Kind::NotNull && !info.column.isEmpty())
        result.message = TranslateText("'" + info.column + "' alanını doldurmak zorundasınız!");
    else
        result.message = TranslateText(serverMessage + " Hatası Düzeltildi");
    return result;
}

// For 3 rows this gives "3 " followed by the translated question.
QString StdFormRules::deleteQuestion(int rows) {
    return QString::number(rows) + " " +
           TranslateText(QStringLiteral("Adet Seçili Kayıt Silinecektir. Emin misiniz ? "));
}

QString StdFormRules::deleteConflictMessage(const QString& referencingTable) {
    return TranslateFormat(
        QStringLiteral("Silinen kayıtla ilişkili kayıtlar olduğu için kayıt silinemiyor! İlişkili tablo: %1"),
        {referencingTable});
}

QVector<QPair<int, QVariant>> StdFormRules::cloneValues(const TDDSet& dataset,
                                                        const QStringList& ignoreList) {
    QVector<QPair<int, QVariant>> values;
    // Skipped: NULL values, identity columns, a column named ID, names containing OTOID, ignored
    // names (case-insensitive), and a first column whose name contains ID. So a first column
    // "KARTID" is dropped but a third column "UYEID" is kept. Indexes are returned so the caller
    // writes by position.
    for (int c = 0; c < dataset.fieldCount(); ++c) {
        const ColumnInfo& f = dataset.fieldInfo(c);
        const QString name = f.name.toUpper();
        const QVariant value = dataset.value(name);
        if (value.isNull() || f.identity || name == QLatin1String("ID") ||
            name.contains(QLatin1String("OTOID")) || ignoreList.contains(name, Qt::CaseInsensitive) ||
            (c == 0 && name.contains(QLatin1String("ID"))))
            continue;
        values.append({c, value});
    }
    return values;
}

QVector<QPair<int, QVariant>> StdFormRules::detailCloneValues(const TDDSet& dataset) {
    QVector<QPair<int, QVariant>> values;
    for (int c = 0; c < dataset.fieldCount(); ++c) {
        const QVariant value = dataset.value(dataset.fieldInfo(c).name);
        // Here only the counter key decides about the first column, whatever its name; ID-like
        // names elsewhere are copied.
        if (value.isNull() || dataset.fieldInfo(c).identity || (c == 0 && dataset.hasCounterKey()))
            continue;
        values.append({c, value});
    }
    return values;
}

bool StdFormRules::settleUnsavedChanges(TDDSet& dataset) {
    // A closed dataset, or one without changes, needs no question and counts as settled.
    if (!dataset.isOpen() || !dataset.HasChanges())
        return true;
    // The transaction is kept only when it caches updates; otherwise posting the dataset alone is
    // the whole save.
    TDDTransaction* cache =
        dataset.eTransaction() && dataset.eTransaction()->CachedUpdates ? dataset.eTransaction() : nullptr;
    // Declining drops the changes in the dataset and in the cached transaction, and still returns
    // true.
    if (!Confirm(unsavedChangesQuestion())) {
        dataset.cancel();
        if (cache)
            cache->Cancel();
        return true;
    }
    // The dataset is posted first, then the cached transaction. A failure in either shows its
    // error and returns false, so the caller keeps the screen and the changes.
    if (!dataset.post()) {
        ShowError(dataset.lastError());
        return false;
    }
    if (cache && !cache->Post()) {
        ShowError(cache->lastError());
        return false;
    }
    return true;
}

// Browse has no text and returns empty.
QString StdFormRules::stateText(TDDSet::State state) {
    switch (state) {
    case TDDSet::State::Inactive:
        return QStringLiteral("Aktif Değil");
    case TDDSet::State::Edit:
        return QStringLiteral("Düzelt");
    case TDDSet::State::Insert:
        return QStringLiteral("Yeni Kayıt");
    case TDDSet::State::Browse:
        break;
    }
    return {};
}

QString StdFormRules::rowIndicator(const TDDSet& dataset) {
    const int count = dataset.recordCount();
    // The new row is already counted; it has no number of its own until it is saved.
    if (dataset.state() == TDDSet::State::Insert)
        return QStringLiteral("%1 / %1").arg(count);
    // recNo is zero-based, so the third of 10 rows reads "3 / 10"; an empty dataset shows 0 as the
    // row.
    return QStringLiteral("%1 / %2").arg(dataset.isEmpty() ? 0 : dataset.recNo() + 1).arg(count);
}

} // namespace mirava
