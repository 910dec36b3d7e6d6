/*
 * Fills a loaded template's standard named objects before a run, taking values from the logo file,
 * the business parameters, the caller's texts and the logged-in user. The text, picture and
 * visibility setters it calls return false and change nothing when the template lacks a matching
 * object. The one exception is "USER": setVariable adds that variable to the template if it is not
 * already there.
 */
#include "reports/ReportStandardObjects.h"

#include "datamodule/ParamStore.h"
#include "datamodule/TFSDM.h"
#include "reports/ReportFolders.h"
#include "reports/ReportTemplate.h"

#include <QFile>
#include <QImage>

namespace mirava {

void ReportStandardObjects::fill(ReportTemplate& report, TFSDM& dm, const Caller& caller) {
    const QString logoPath = ReportFolders(dm).logoPath();
    if (QFile::exists(logoPath)) {
        const QImage logo(logoPath);
        for (const QString& name :
             QStringList{"Picture1", "PictureLogo", "PictureLogo2"} + caller.extraLogoNames)
            report.setObjectPicture(name, logo);
    }
    // Unvan1 is always blanked. Unvan2 takes the stored parameter, or an empty text when the
    // parameter is not set.
    report.setObjectText(QStringLiteral("Unvan1"), QString());
    report.setObjectText(QStringLiteral("Unvan2"),
                         dm.params().ReadParam(QStringLiteral("Rapor Tasarim"),
                                               QStringLiteral("Raporda Standart Unvan2"), {}));
    // An empty filter text or heading leaves the template's own text in place instead of clearing
    // it.
    if (!caller.filterText.isEmpty())
        report.setObjectText(QStringLiteral("Kosullar"), caller.filterText);
    if (!caller.heading.isEmpty())
        report.setObjectText(QStringLiteral("Baslik"), caller.heading);
    const QString userName = dm.ctx().UserName;
    if (!userName.isEmpty())
        for (const char* name : {"YetkiliAdi", "Yetkili", "Yetkili2"})
            report.setObjectText(QString::fromLatin1(name), userName);
    report.setVariable(QStringLiteral("USER"), dm.ctx().User);
    // Only the exact value "1" hides the branch parts. setObjectVisible tries an object of that
    // name first and a band second.
    if (dm.params().ReadParam(QStringLiteral("Raporlar"),
                              QStringLiteral("Raporlarda Sube Grup/Master/Footer Gorunmesin"),
                              QStringLiteral("0")) == QLatin1String("1"))
        for (const char* name : {"SubeFooter", "SubeMaster", "SubeHeader"})
            report.setObjectVisible(QString::fromLatin1(name), false);
}

} // namespace mirava
