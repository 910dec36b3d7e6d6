/*
 * Turns a colour-theme name into a QPalette for the whole program and applies it. Each theme is
 * one row of six colour strings, matched by position to ColourTheme::names; a name not found falls
 * back to the first row. apply makes sure the Fusion style is in use before it sets the palette,
 * so the colours are actually painted.
 */
#include "main/ThemePalette.h"

#include "datamodule/ColourTheme.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace mirava {

namespace {

// Six colour strings in a form QColor parses, one for each palette group of colours a theme sets.
struct Colours {
    const char* window;
    const char* button;
    const char* base;
    const char* alternate;
    const char* text;
    const char* highlight;
};

// In the order of ColourTheme::names().
const Colours kThemes[] = {
    {"#efe6f2", "#e2d2ea", "#ffffff", "#f7f1f9", "#2b1e33", "#8e5ea2"}, // Lilian: lilac
    {"#dfe9f5", "#c9daef", "#ffffff", "#eef4fb", "#1e395b", "#3a6ea5"}, // Office2010Blue
    {"#e4e9f0", "#cdd6e3", "#ffffff", "#f1f4f8", "#1f2d3d", "#5b7fa6"}, // MoneyTwins: blue-grey
    {"#d7e5f6", "#bcd2ee", "#ffffff", "#ebf2fb", "#0f2547", "#b0282d"}, // Xmas2008Blue: blue, red marks
    {"#f1e6d6", "#e3cdae", "#fffaf2", "#f8efe2", "#3b2a1a", "#a0662b"}, // Caramel
};

} // namespace

QPalette ThemePalette::of(const QString& theme) {
    const qsizetype index = ColourTheme::names().indexOf(theme);
    // indexOf gives -1 for an unknown name, which selects the first theme.
    const Colours& c = kThemes[index < 0 ? 0 : index];
    QPalette p;
    const QColor text(c.text);
    p.setColor(QPalette::Window, QColor(c.window));
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Button, QColor(c.button));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Base, QColor(c.base));
    p.setColor(QPalette::AlternateBase, QColor(c.alternate));
    p.setColor(QPalette::Text, text);
    // Tooltips reuse the base and text colours, so they match the input fields.
    p.setColor(QPalette::ToolTipBase, QColor(c.base));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Highlight, QColor(c.highlight));
    // Selected text is white in every theme, drawn over that theme's highlight colour.
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(c.highlight));
    // Disabled text uses the theme's text colour made lighter by factor 250, about two and a half
    // times as bright, so it stays in the theme's hue but looks faded.
    p.setColor(QPalette::Disabled, QPalette::Text, text.lighter(250));
    p.setColor(QPalette::Disabled, QPalette::WindowText, text.lighter(250));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, text.lighter(250));
    return p;
}

void ThemePalette::apply(const QString& theme) {
    // Only a style that paints with the palette shows the theme the same on every desktop.
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(of(theme));
}

} // namespace mirava
