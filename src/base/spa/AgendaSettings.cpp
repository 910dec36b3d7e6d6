/*
 * Reads the agenda's settings from the Ajanda and SPA parameter sections, replacing the struct's
 * defaults with the parsed values; the clock times keep their defaults when the stored text cannot
 * be read.
 */
#include "spa/AgendaSettings.h"

#include "data/DataEnvironment.h"
#include "spa/SpaSettings.h"

namespace mirava {

namespace {

bool agendaFlag(DataEnvironment& env, const QString& section, const QString& key, const QString& fallback) {
    // Only "1" after trimming turns a switch on; "yes" or "2" leave it off.
    return env.readParam(section, key, fallback).trimmed() == QLatin1String("1");
}

} // namespace

QTime AgendaSettings::clockTime(const QString& text, const QTime& fallback) {
    const QString trimmed = text.trimmed();
    // Tried in order: "7:00" fails the first format and matches "H:mm"; "25:00" matches neither
    // and gives the fallback.
    for (const char* format : {"H:mm:ss", "H:mm"}) {
        const QTime time = QTime::fromString(trimmed, QLatin1String(format));
        if (time.isValid())
            return time;
    }
    return fallback;
}

QStringList AgendaSettings::kinds(const QString& text) {
    QStringList kinds;
    for (const QString& piece : text.split(u';')) {
        if (!piece.trimmed().isEmpty())
            kinds.append(piece.trimmed());
    }
    return kinds;
}

AgendaSettings AgendaSettings::read(DataEnvironment& env) {
    AgendaSettings s;
    s.workStart =
        clockTime(env.readParam("Ajanda", QStringLiteral("Başlama Saati"), "07:00:00"), s.workStart);
    s.workFinish = clockTime(env.readParam("Ajanda", QStringLiteral("Bitiş Saati"), "22:00"), s.workFinish);
    s.showClock = agendaFlag(env, "Ajanda", "Show Clock", "0");
    // A page without columns would show nothing at all.
    const int perPage = SpaSettings::wholeNumber(
        env.readParam("SPA", QStringLiteral("Sayfada Gösterilecek Görevli Sayısı"), "5"));
    // Zero or a negative count falls back to 5.
    s.staffPerPage = perPage > 0 ? perPage : 5;
    // "Yemek; ;Off" gives Yemek and Off; an empty stored text gives no kinds at all.
    s.closureKinds =
        kinds(env.readParam("SPA", QStringLiteral("Kapalı Zaman Türleri"), "Yemek;Maazeret;Off"));
    // Unlike the switches above, any value other than "0" turns this one on.
    s.sendToFolio = env.readParam("SPA", "Islemleri Folyoya Gonder", "0").trimmed() != QLatin1String("0");
    s.loginBeforeOrder = agendaFlag(env, "Ajanda", "Siparis eklemeden once kullanici girisi", "0");
    s.loginBeforeBooking = agendaFlag(env, "Ajanda", "Rezervasyon yapmadan once kullanici girisi", "0");
    // Negative values become 0, which never reloads.
    s.reloadSeconds =
        std::max(0, SpaSettings::wholeNumber(env.readParam("Ajanda", "Otomatik Yenileme Saniye", "30")));
    return s;
}

} // namespace mirava
