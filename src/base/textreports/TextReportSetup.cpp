/*
 * Builds a TextReportContext and the raw print settings from the data module's parameters and
 * database. Most switches are read from the "Printer" section of the terminal parameters and count
 * as on only when stored as "1". The context's dateLiteral and openStatement lambdas capture the
 * data module by reference, so the context must not outlive it.
 */
#include "textreports/TextReportSetup.h"

#include "data/SqlDialect.h"
#include "data/TMiravaDB.h"
#include "data/UserSqlRewrite.h"
#include "datamodule/TFSDM.h"
#include "reports/ReportDataset.h"

#include <QFileInfo>

namespace mirava {

namespace {

const QString kTextPrinterSection = QStringLiteral("Printer");

// The catalog's name; the embedded engine's is its file's.
QString CatalogName(TMiravaDB& db) {
    const QString name = db.databaseName();
    // A name with either kind of slash gives its file name without the last extension, so
    // "C:/db/firma.fdb" gives "firma"; a plain name stays as it is.
    return name.contains(u'/') || name.contains(u'\\') ? QFileInfo(name).completeBaseName() : name;
}

} // namespace

TextReportContext TextReportSetup::fromDataModule(TFSDM& dm, const QString& layoutName) {
    TextReportContext context;
    ParamStore& params = dm.params();
    context.layoutName = layoutName;
    context.userCode = dm.ctx().User;
    context.workingDate = dm.ctx().workingDate;
    context.title2 =
        params.ReadParam(QStringLiteral("Rapor Tasarim"), QStringLiteral("Raporda Standart Unvan2"), {});
    const QString catalog = CatalogName(dm.DB());
    // The catalog name is both the key and the default, so an unset heading prints the catalog's
    // name.
    context.heading = params.ReadParam(QStringLiteral("Rapor Baslik"), catalog, catalog);
    context.boldByFontField =
        params.ReadTerminalParam(kTextPrinterSection, QStringLiteral("FONT Alanina Göre Koyu Yaz"),
                                 QStringLiteral("0")) == u'1';
    context.boldOnCode =
        params
            .ReadTerminalParam(kTextPrinterSection, QStringLiteral("Dos Çıktısında Koyu Yazı Modu"),
                               QStringLiteral("71"))
            .toInt();
    context.boldOffCode =
        params
            .ReadTerminalParam(kTextPrinterSection, QStringLiteral("Dos Çıktısında Koyu Yazı Modu İptali"),
                               QStringLiteral("72"))
            .toInt();
    context.countLine =
        params.ReadTerminalParam(QStringLiteral("Rapor Ciktisi"), QStringLiteral("Listelenen Kismi Yazsin"),
                                 QStringLiteral("1")) == u'1';
    context.messages = &dm.messages();
    context.dateLiteral = [&dm](const QDate& date) { return dm.DB().dialect().dateLiteral(date); };
    context.openStatement = [&dm](const QString& sql) -> std::shared_ptr<ReportDataset> {
        QueryResult& rows = dm.sql().reportQuery();
        // The layout's SQL is rewritten for the database's dialect before it runs, and a failed
        // open returns null.
        if (!dm.sql().OpenSQL(rows, UserSqlRewrite::apply(sql, dm.DB().dialect())))
            return nullptr;
        return ReportDataset::of(rows);
    };
    return context;
}

RawPrintSettings TextReportSetup::rawPrintSettings(TFSDM& dm) {
    ParamStore& params = dm.params();
    RawPrintSettings settings;
    // Condensed mode and the end form feed default to on, and the page defaults to 55 lines.
    settings.condensed =
        params.ReadTerminalParam(kTextPrinterSection, QStringLiteral("DOS Çıktısında Dar Yazı Komutu Gönder"),
                                 QStringLiteral("1")) == u'1';
    settings.linesPerPage =
        params
            .ReadTerminalParam(kTextPrinterSection, QStringLiteral("DOS Çıktı Satır Sayısı"),
                               QStringLiteral("55"))
            .toInt();
    settings.endFormFeed =
        params.ReadTerminalParam(kTextPrinterSection, QStringLiteral("Sayfa Sonu Komutu Gonder"),
                                 QStringLiteral("1")) == u'1';
    return settings;
}

} // namespace mirava
