/*
 * Keeps the program-wide output kind in one cached value: current reads the workstation setting
 * once, set replaces it for the run, reset drops it.
 */
#include "textreports/TextOutputKind.h"

#include "datamodule/ParamStore.h"

#include <optional>

namespace mirava {

namespace {
std::optional<int> g_kind;
} // namespace

int TextOutputKind::current(ParamStore& params) {
    if (!g_kind) {
        // Surrounding blanks are dropped; text that is not a number gives 0.
        g_kind = params
                     .ReadTerminalParam(QStringLiteral("Printer"),
                                        QStringLiteral("Listeden Çıktı Türü (0:EkranI 1:EkranII 2:Excel "
                                                       "3:Dosya 5:XML 9:Yazici)"),
                                        QStringLiteral("0"))
                     .trimmed()
                     .toInt();
    }
    return *g_kind;
}

void TextOutputKind::set(int kind) {
    g_kind = kind;
}

void TextOutputKind::reset() {
    g_kind.reset();
}

} // namespace mirava
