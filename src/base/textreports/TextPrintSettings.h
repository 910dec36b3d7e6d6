#pragma once

#include <QString>

namespace mirava {

class TFSDM;

// This workstation's settings of the text screen and of printing its text (section "Printer"), as
// stored: the settings screen edits them as text and keeps what is left empty as it was.
struct TextPrintSettings {
    // The settings screen proposes a wider screen font and a smaller printing font than printing
    // falls back on, for a workstation that never stored them.
    enum class Defaults { Printing, SettingsScreen };

    QString screenFontName;   // "Ekran Çıktı Font Adı"
    QString screenFontSize;   // "Ekran Çıktı Font Büyüklüğü"
    QString windowsLines;     // "Windows Çıktısında Satır Sayısı"
    QString windowsFontName;  // "Windows Çıktısındaki Font Adı"
    QString windowsFontSize;  // "Windows Çıktısındaki Font Büyüklüğü"
    QString dosLines;         // "DOS Çıktı Satır Sayısı"
    QString dosBoldCode;      // "DOS Çıktı Koyu Yazı Komutu"
    QString dosCondensedCode; // "DOS Çıktı Dar Yazı Modu"

    static TextPrintSettings read(TFSDM& dm, Defaults defaults = Defaults::Printing);
    // Writes every value that is not empty and drops the cached parameters, so the next read sees
    // them; false when one could not be written.
    bool save(TFSDM& dm) const;

    // The keys that only Windows printing reads.
    static int landscapeLimit(TFSDM& dm);   // "Windows Çıktısında Yatay Baskıya Geçiş Sınırı"
    static bool fixedPitch(TFSDM& dm);      // "Font Genişliğini Sabitle"
    static bool printFromEditor(TFSDM& dm); // "Rich Editten Direk Yazdır"
};

} // namespace mirava
