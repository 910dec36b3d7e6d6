#include "screens/StdFormRules.h"

#include "datamodule/TranslateText.h"

namespace mirava {

QString StdFormRules::requiredColumnMessage(const TDDSet& dataset, const QString& requiredList,
                                            const QHash<QString, QString>& labels) {
    for (const QString& raw : requiredList.split(',', Qt::SkipEmptyParts)) {
        const QString column = raw.trimmed();
        if (!dataset.hasField(column))
            continue;
        const QVariant value = dataset.value(column);
        if (value.isNull() ||
            (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())) {
            const QString label = labels.value(column.toUpper(), column);
            return TranslateFormat(
                QStringLiteral(
                    "%1 Alanı Doldurulması Zorunludur. Lütfen Kaydetmeden Önce Bu Alanı Doldurunuz"),
                {label});
        }
    }
    return {};
}

StdFormRules::PostError StdFormRules::postError(const DbErrorInfo& info, const QString& serverMessage,
                                                const TDDSet& dataset) {
    PostError result;
    if (info.kind == DbErrorInfo::Kind::DuplicateKey && dataset.fieldCount() > 0) {
        const ColumnInfo& first = dataset.fieldInfo(0);
        result.offerCounterRepair =
            first.kind == ColumnKind::Integer && !first.identity &&
            first.name.toUpper().endsWith(QLatin1String("ID")) &&
            (info.column.isEmpty() || info.column.compare(first.name, Qt::CaseInsensitive) == 0);
    }
    if (info.kind == DbErrorInfo::Kind::NotNull && !info.column.isEmpty())
        result.message = TranslateText("'" + info.column + "' alanını doldurmak zorundasınız!");
    else
        result.message = TranslateText(serverMessage + " Hatası Düzeltildi");
    return result;
}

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
    return QStringLiteral("%1 / %2").arg(dataset.isEmpty() ? 0 : dataset.recNo() + 1).arg(count);
}

} // namespace mirava
