/*
 * Holds the installed windows in one global pointer; it is never deleted here, and null means
 * headless.
 */
#include "textreports/TextOutputWindows.h"

namespace mirava {

namespace {
TextOutputWindows* g_windows = nullptr;
} // namespace

TextOutputWindows* TextOutputWindows::current() {
    return g_windows;
}

void TextOutputWindows::setCurrent(TextOutputWindows* windows) {
    g_windows = windows;
}

} // namespace mirava
