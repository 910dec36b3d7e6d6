#pragma once

#include <QStringList>
#include <QTime>

namespace mirava {

class DataEnvironment;

// What the agenda screen and the staff leave planner read when they open: the work hours both draw,
// the columns per page, the closure kinds and the switches of the member panel.
struct AgendaSettings {
    QTime workStart{7, 0};   // Ajanda / "Başlama Saati"
    QTime workFinish{22, 0}; // Ajanda / "Bitiş Saati"
    bool showClock = false;  // Ajanda / "Show Clock"
    int staffPerPage = 5;    // SPA / "Sayfada Gösterilecek Görevli Sayısı"
    QStringList closureKinds{QStringLiteral("Yemek"), QStringLiteral("Maazeret"),
                             QStringLiteral("Off")}; // SPA / "Kapalı Zaman Türleri"
    bool sendToFolio = false;        // SPA / "Islemleri Folyoya Gonder": hides the payment and cash panel
    bool loginBeforeOrder = false;   // Ajanda / "Siparis eklemeden once kullanici girisi"
    bool loginBeforeBooking = false; // Ajanda / "Rezervasyon yapmadan once kullanici girisi"
    int reloadSeconds = 30;          // Ajanda / "Otomatik Yenileme Saniye"; 0 never reloads by itself

    static AgendaSettings read(DataEnvironment& env);

    // "07:00:00" or "7:00"; the fallback for anything else.
    static QTime clockTime(const QString& text, const QTime& fallback);
    // The kinds of a ";"-separated list, blanks left out.
    static QStringList kinds(const QString& text);
};

} // namespace mirava
