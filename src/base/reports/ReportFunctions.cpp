/*
 * Describes the script functions templates may call and connects them to the engine. catalogue is
 * one fixed list that feeds both the designer's listing and globalsScript. globalsScript turns
 * each entry into a global wrapper that forwards to the object registered under the given name.
 * The invokable methods read from, or in SetMailExportInfo write to, the ReportEnvironment shared
 * with the layout.
 */
#include "reports/ReportFunctions.h"

#include "foundation/AmountText.h"

namespace mirava {

const QList<ReportFunctions::Entry>& ReportFunctions::catalogue() {
    // Built once on first call; each name must equal a Q_INVOKABLE method, because the generated
    // wrappers call the object by that name.
    static const QList<Entry> entries{
        {QStringLiteral("SetMailExportInfo"),
         QStringLiteral("function SetMailExportInfo(a,b,c,d:string):string"),
         QStringLiteral("Mail ile export etmek için parametreleri belirler. Alıcı Mail Adresi, Konu, "
                        "Gönderen Mail Adresi, Gönderen Adı")},
        {QStringLiteral("Yaziyla"), QStringLiteral("function Yaziyla(Sayi:Extended):string"),
         QStringLiteral("Sayıyı yazıya çevirir.")},
        {QStringLiteral("GetRecordId"), QStringLiteral("function GetRecordId:integer"),
         QStringLiteral("Seçili yada aktif kaydın kayıt numarasını verir.")},
        {QStringLiteral("AktifDonemYil"), QStringLiteral("function AktifDonemYil:Variant"), QString()},
        {QStringLiteral("AktifDonemAy"), QStringLiteral("function AktifDonemAy:Variant"), QString()},
        {QStringLiteral("AktifDonemFirmaID"), QStringLiteral("function AktifDonemFirmaID:Variant"),
         QString()},
        {QStringLiteral("AktifUserID"), QStringLiteral("function AktifUserID:Variant"), QString()},
        {QStringLiteral("AktifSubeID"), QStringLiteral("function AktifSubeID:Variant"), QString()},
    };
    return entries;
}

QString ReportFunctions::globalsScript(const QString& objectName) {
    QString script;
    for (const Entry& e : catalogue())
        script +=
            QStringLiteral("function %1() { return %2.%1.apply(%2, arguments); }\n").arg(e.name, objectName);
    return script;
}

QString ReportFunctions::SetMailExportInfo(const QString& recipient, const QString& subject,
                                           const QString& sender, const QString& senderName) {
    // The values go into the shared environment, where later mail export reads them.
    m_env.mailRecipient = recipient;
    m_env.mailSubject = subject;
    m_env.mailSender = sender;
    m_env.mailSenderName = senderName;
    // An empty string lets a template call this inside a text expression without printing
    // anything.
    return {};
}

QString ReportFunctions::Yaziyla(double amount) const {
    return AmountInWords(amount);
}

} // namespace mirava
