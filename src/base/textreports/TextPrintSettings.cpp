/*
 * Reads and writes this workstation's text-printing parameters, all kept in the "Printer" section
 * of the terminal parameters. read fills every field as text, with defaults that depend on whether
 * printing or the settings screen asks. save writes the non-blank fields back and clears the
 * parameter cache so later reads see them. The three static readers fetch single Windows-printing
 * values directly.
 */
#include "textreports/TextPrintSettings.h"

#include "datamodule/TFSDM.h"

namespace mirava {

namespace {

const QString kPrinter = QStringLiteral("Printer");
const QString kScreenFontName = QStringLiteral("Ekran Çıktı Font Adı");
const QString kScreenFontSize = QStringLiteral("Ekran Çıktı Font Büyüklüğü");
const QString kWindowsLines = QStringLiteral("Windows Çıktısında Satır Sayısı");
const QString kWindowsFontName = QStringLiteral("Windows Çıktısındaki Font Adı");
const QString kWindowsFontSize = QStringLiteral("Windows Çıktısındaki Font Büyüklüğü");
const QString kDosLines = QStringLiteral("DOS Çıktı Satır Sayısı");
const QString kDosBoldCode = QStringLiteral("DOS Çıktı Koyu Yazı Komutu");
const QString kDosCondensedCode = QStringLiteral("DOS Çıktı Dar Yazı Modu");

} // namespace

TextPrintSettings TextPrintSettings::read(TFSDM& dm, Defaults defaults) {
    // The two sets of defaults differ only in the screen font name (Courier New against Courier)
    // and the Windows font size (8 against 9).
    const bool screen = defaults == Defaults::SettingsScreen;
    ParamStore& params = dm.params();
    TextPrintSettings s;
    s.screenFontName = params.ReadTerminalParam(
        kPrinter, kScreenFontName, screen ? QStringLiteral("Courier New") : QStringLiteral("Courier"));
    s.screenFontSize = params.ReadTerminalParam(kPrinter, kScreenFontSize, QStringLiteral("9"));
    s.windowsLines = params.ReadTerminalParam(kPrinter, kWindowsLines, QStringLiteral("75"));
    s.windowsFontName = params.ReadTerminalParam(kPrinter, kWindowsFontName, QStringLiteral("Courier New"));
    s.windowsFontSize = params.ReadTerminalParam(kPrinter, kWindowsFontSize,
                                                 screen ? QStringLiteral("8") : QStringLiteral("9"));
    s.dosLines = params.ReadTerminalParam(kPrinter, kDosLines, QStringLiteral("55"));
    s.dosBoldCode = params.ReadTerminalParam(kPrinter, kDosBoldCode, QStringLiteral("027014"));
    s.dosCondensedCode = params.ReadTerminalParam(kPrinter, kDosCondensedCode, QStringLiteral("027015"));
    return s;
}

bool TextPrintSettings::save(TFSDM& dm) const {
    const std::pair<const QString&, const QString&> values[] = {
        {kScreenFontName, screenFontName},   {kScreenFontSize, screenFontSize},
        {kWindowsLines, windowsLines},       {kWindowsFontName, windowsFontName},
        {kWindowsFontSize, windowsFontSize}, {kDosLines, dosLines},
        {kDosBoldCode, dosBoldCode},         {kDosCondensedCode, dosCondensedCode}};
    bool written = true;
    for (const auto& [key, value] : values) {
        if (!value.trimmed().isEmpty())
            written = dm.params().WriteTerminalParam(kPrinter, key, value.trimmed()) && written;
    }
    // The cache is cleared whether or not every write succeeded.
    dm.paramCache().clear();
    return written;
}

int TextPrintSettings::landscapeLimit(TFSDM& dm) {
    // A non-numeric stored value reads as 0.
    return dm.params()
        .ReadTerminalParam(kPrinter, QStringLiteral("Windows Çıktısında Yatay Baskıya Geçiş Sınırı"),
                           QStringLiteral("105"))
        .toInt();
}

bool TextPrintSettings::fixedPitch(TFSDM& dm) {
    // Only a stored text of exactly "1" turns this on; the same holds for printFromEditor.
    return dm.params().ReadTerminalParam(kPrinter, QStringLiteral("Font Genişliğini Sabitle"),
                                         QStringLiteral("1")) == u'1';
}

bool TextPrintSettings::printFromEditor(TFSDM& dm) {
    return dm.params().ReadTerminalParam(kPrinter, QStringLiteral("Rich Editten Direk Yazdır"),
                                         QStringLiteral("0")) == u'1';
}

} // namespace mirava
