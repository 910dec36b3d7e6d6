#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace mirava {

// The workstation's raw printing settings (section "Printer").
struct RawPrintSettings {
    bool condensed = true;   // "DOS Çıktısında Dar Yazı Komutu Gönder"
    int linesPerPage = 55;   // "DOS Çıktı Satır Sayısı"
    bool endFormFeed = true; // "Sayfa Sonu Komutu Gonder"
};

// Report lines as a dot-matrix printer is fed them: condensed print switched on at the start, a
// form feed at every page end followed by the column titles again, a last form feed, all in the
// printer's DOS code page.
class RawTextPages {
public:
    static QStringList paginate(const QStringList& lines, const QString& firstHeader,
                                const QString& secondHeader, const RawPrintSettings& settings);
    // The lines in the Turkish DOS code page, each ended by CR LF.
    static QByteArray encode(const QStringList& lines);
};

} // namespace mirava
