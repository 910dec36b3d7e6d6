/*
 * Builds the fixed list of report menu commands once and looks them up by caption. Each entry
 * pairs a caption with a template file, a hidden flag, a function writing its statement for the
 * given SQL dialect, and a function giving the values bound to that statement's placeholders. Day
 * counts and date parts go through the dialect, so one statement text serves each engine. Month
 * and year filters are bound values read from the local clock. Query-screen reports (".rpr") carry
 * neither a statement nor parameters.
 */
#include "reports/ReportMenuCommands.h"

#include "account/DebtorList.h"
#include "data/SqlDialect.h"
#include "members/ExpiryLists.h"

#include <QDate>

namespace mirava {

namespace {

using Dialect = const SqlDialect&;

// The value bound to the single "?" of the birthday and anniversary statements: the local month, 1
// to 12.
QVariantList currentMonth() {
    return {QDate::currentDate().month()};
}

// FIILI_BTARIH when it is not null, else STARIH. It is used both as BITIS and as the end of
// KALANGUN's day count.
QString contractEnd() {
    return QStringLiteral("COALESCE(K.FIILI_BTARIH, K.STARIH)");
}

// Contracts of club members (a spa customer's are not memberships), with the member's name.
QString clubContracts(Dialect d, const QString& condition, const QString& order) {
    // `condition` is appended right after "K.AKTIF = 1", so it must be empty or start with " AND".
    // `order` follows ORDER BY and must not be empty. KALANGUN is the dialect's day count between
    // today and the contract's end.
    return "SELECT K.UUYELIKID, K.UYEID, U.ADI, U.SOYADI, U.KARTNO, U.CEP, U.EMAIL, T.UYELIKTIPI, "
           "K.SOZLESMENO, "
           "K.SOZLESMETARIHI, K.BTARIH, " +
           contractEnd() + " AS BITIS, " + d.daysBetween(d.today(), contractEnd()) +
           " AS KALANGUN FROM KRUYEUYELIK K JOIN UYEKART U ON U.UYEID = K.UYEID "
           "LEFT JOIN UYELIKTIP T ON T.UTIPID = K.UTIPID WHERE U.SPAUYE = 0 AND K.AKTIF = 1" +
           condition + " ORDER BY " + order;
}

// Builds the list in menu order. all() keeps the result for the rest of the program's run.
QList<ReportMenuCommands::Command> build() {
    using C = ReportMenuCommands::Command;
    QList<C> commands;
    // An empty template name and no statement: the header's rule makes this entry do nothing.
    commands.append(C{QStringLiteral("Raporlama Programı"), {}, false, {}, {}});
    commands.append(
        C{QStringLiteral("Üye Listesi"),
          QStringLiteral("F401.fr3"),
          false,
          [](Dialect) {
              return QStringLiteral(
                  "SELECT UYEID, ADI, SOYADI, KARTNO, UYENO, CINSIYETI, DTARIHI, CEP, EMAIL, EVIL, VIP, "
                  "SPAUYE FROM UYEKART ORDER BY ADI, SOYADI");
          },
          {}});
    commands.append(
        C{QStringLiteral("Üye Adres Listesi"),
          QStringLiteral("F402.fr3"),
          false,
          [](Dialect) {
              return QStringLiteral(
                  "SELECT ADI, SOYADI, TCKIMLIKNO, KARTNO, EVADRES, ISADRES, EVILCE, EVIL, EVPKODU, "
                  "EVTEL, ISTEL1, ISTEL2, TEL, EMAIL, CEP FROM UYEKART ORDER BY ADI, SOYADI");
          },
          {}});
    commands.append(C{QStringLiteral("Üye Yaş Günü Listesi"), QStringLiteral("F403.fr3"), false,
                      [](Dialect d) {
                          // YAS subtracts calendar years only. A member born in 1990 shows 34 in a
                          // 2024 run, even before the day of the birthday.
                          return "SELECT UYEID, ADI, SOYADI, KARTNO, CEP, EMAIL, DTARIHI, " +
                                 d.yearOf(d.today()) + " - " + d.yearOf("DTARIHI") +
                                 " AS YAS, VIP FROM UYEKART WHERE DTARIHI IS NOT NULL AND " +
                                 d.monthOf("DTARIHI") + " = ? ORDER BY DTARIHI";
                      },
                      currentMonth});
    commands.append(C{QStringLiteral("Üye Evlilik Yıldönümü Listesi"), QStringLiteral("F405.fr3"), false,
                      [](Dialect d) {
                          return "SELECT UYEID, ADI, SOYADI, KARTNO, CEP, EMAIL, EVLILIKT, " +
                                 d.yearOf(d.today()) + " - " + d.yearOf("EVLILIKT") +
                                 " AS EVLILIKYILI, VIP FROM UYEKART WHERE EVLILIKT IS NOT NULL AND " +
                                 d.monthOf("EVLILIKT") + " = ? ORDER BY EVLILIKT";
                      },
                      currentMonth});
    commands.append(C{QStringLiteral("Üyelik Yenileme Tarihleri"),
                      QStringLiteral("F406.fr3"),
                      false,
                      [](Dialect d) { return clubContracts(d, {}, "BITIS, U.ADI, U.SOYADI"); },
                      {}});
    commands.append(
        C{QStringLiteral("Üye Süre Takip "),
          QStringLiteral("UyeTakip.fr3"),
          false,
          [](Dialect d) {
              // Unlike clubContracts, there is no filter on SPAUYE or AKTIF: every contract of
              // every member is listed, with AKTIF as a column.
              return "SELECT K.UUYELIKID, K.SOZLESMENO, K.BTARIH, K.STARIH, K.FIILI_BTARIH, K.TUTAR, "
                     "K.DOVIZ, K.AKTIF, T.UYELIKTIPI, U.UYEID, U.ADI, U.SOYADI, U.KARTNO, " +
                     d.daysBetween(d.today(), contractEnd()) +
                     " AS KALANGUN FROM KRUYEUYELIK K JOIN UYEKART U ON U.UYEID = K.UYEID "
                     "LEFT JOIN UYELIKTIP T ON T.UTIPID = K.UTIPID ORDER BY U.ADI, U.SOYADI, K.BTARIH";
          },
          {}});
    commands.append(C{
        QStringLiteral("Üye Giriş ÇıkışRaporu"), QStringLiteral("F-410.fr3"), false,
        [](Dialect d) {
            return "SELECT G.TARIH, G.SAAT, G.CIKISSAAT, G.ADISOYADI, G.KARTNO, G.ANAHTARNO, G.TIP "
                   "FROM UYEGELIS G WHERE " +
                   d.yearOf("G.TARIH") + " = ? AND " + d.monthOf("G.TARIH") + " = ? ORDER BY G.TARIH, G.SAAT";
        },
        [] {
            // Year and month come from one date, so a month change cannot fall between two
            // separate reads.
            const QDate today = QDate::currentDate();
            return QVariantList{today.year(), today.month()};
        }});
    commands.append(C{QStringLiteral("Borçlu Üye Listesi"),
                      QStringLiteral("F104.fr3"),
                      false,
                      [](Dialect d) { return DebtorList::sql(d); },
                      {}});
    commands.append(C{QStringLiteral("Üyeliği Dolacak Olanlar"),
                      QStringLiteral("F201.fr3"),
                      false,
                      [](Dialect d) { return ExpiryLists::aboutToEndSql(d); },
                      {}});
    commands.append(C{QStringLiteral("Üyeliği Dolmuş Olanlar"),
                      QStringLiteral("F202.fr3"),
                      false,
                      [](Dialect d) { return ExpiryLists::endedSql(d); },
                      {}});
    commands.append(C{QStringLiteral("Sürelerine Göre Üyelerin Dağılımları"),
                      QStringLiteral("I100.fr3"),
                      false,
                      [](Dialect) {
                          return QStringLiteral(
                              "SELECT * FROM VW_SPA_UYE_ISTATISTIK ORDER BY SURETURU, SURESI, UYELIKTIPI");
                      },
                      {}});
    commands.append(C{QStringLiteral("Üyelik Tiplerine Göre Dağılımları"),
                      QStringLiteral("I101.fr3"),
                      false,
                      [](Dialect) {
                          return QStringLiteral(
                              "SELECT * FROM VW_SPA_UYE_ISTATISTIK ORDER BY UYELIKTIPI, UYEID");
                      },
                      {}});
    commands.append(C{QStringLiteral("Cinsiyete Göre Dağılımları"),
                      QStringLiteral("I102.fr3"),
                      false,
                      [](Dialect) {
                          return QStringLiteral(
                              "SELECT * FROM VW_SPA_UYE_ISTATISTIK ORDER BY CINSIYETI, UYELIKTIPI");
                      },
                      {}});
    // The text reports run through the query screen, which reads their own statements.
    const auto textReport = [&commands](const char* caption, const char* definition, bool hidden) {
        // Query-screen entries get a template but no statement and no parameters. isTextReport
        // tells them apart by the ".rpr" ending.
        commands.append(C{QString::fromUtf8(caption), QString::fromUtf8(definition), hidden, {}, {}});
    };
    textReport("Üye Günlük Geliş Sayıları", "GI101.rpr", false);
    textReport("Haftalık Geliş Toplamları", "GI102.rpr", true);
    // The upper-case "F410.RPR" still counts as a query report, because isTextReport compares
    // case-insensitively.
    textReport("Aylık Geliş Toplamları", "F410.RPR", false);
    textReport("Yıllara Göre Haftalık Karşılaştırma", "GI104.rpr", true);
    textReport("Üye Devam Durumları", "GI105.rpr", false);
    commands.append(
        C{QStringLiteral("SPA Paket Satış Raporu"),
          QStringLiteral("PAKETRAPOR.fr3"),
          false,
          [](Dialect d) {
              // The column START goes through the dialect's identifier quoting. The same quoted
              // text feeds BASLAMA, YIL and AY.
              const QString start = "A." + d.quoteIdentifier("START");
              // "A.PAKETID > 0" keeps only package sales. PAKETADI comes from the second join of
              // KRHIZMET, on the package id rather than the service id.
              return "SELECT A.ID, A.TARIH, " + start +
                     " AS BASLAMA, A.ADSOYAD, A.UYEID, H.HIZMETADI, P.HIZMETADI AS PAKETADI, A.UCRET, "
                     "A.DOVIZKODU, " +
                     d.yearOf(start) + " AS YIL, " + d.monthOf(start) +
                     " AS AY FROM AJANDA A LEFT JOIN KRHIZMET H ON H.HIZMETID = A.HIZMETID "
                     "LEFT JOIN KRHIZMET P ON P.HIZMETID = A.PAKETID WHERE A.PAKETID > 0 "
                     "ORDER BY YIL, AY, PAKETADI, BASLAMA";
          },
          {}});
    textReport("Özel Rapor 1", "F901.rpr", false);
    textReport("Özel Rapor 2", "F902.rpr", false);
    textReport("Özel Rapor 3", "F903.rpr", false);
    return commands;
}

} // namespace

const QList<ReportMenuCommands::Command>& ReportMenuCommands::all() {
    // A function-local static, built on the first call and only once, even with concurrent first
    // calls. The reference returned here and the pointers find() returns stay valid for the
    // program's life.
    static const QList<Command> commands = build();
    return commands;
}

bool ReportMenuCommands::Command::isTextReport() const {
    return templateName.endsWith(QLatin1String(".rpr"), Qt::CaseInsensitive);
}

const ReportMenuCommands::Command* ReportMenuCommands::find(const QString& caption) {
    // This is a linear search on the exact caption, and the first match wins. A caption with a
    // trailing space, such as "Üye Süre Takip ", must be passed with that space.
    for (const Command& c : all())
        if (c.caption == caption)
            return &c;
    return nullptr;
}

} // namespace mirava
