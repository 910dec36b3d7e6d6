#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

namespace mirava {

// How a text object turns the values of its expressions into text.
struct ReportFormat {
    enum class Kind { General, Number, Date, DateTime, Time, Text };
    Kind kind = Kind::General;
    // "#,##0.00" for numbers (the program's number patterns), "dd.MM.yyyy" for dates; empty takes
    // the regional default of the kind.
    QString pattern;
};

// The font of a text object; sizes are in points so that print and screen agree.
struct ReportFont {
    QString family = QStringLiteral("DejaVu Sans");
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// The lines drawn around an object.
struct ReportFrame {
    enum Side { Left = 1, Top = 2, Right = 4, Bottom = 8, All = 15 };
    int sides = 0;
    double width = 0.25; // points
    QColor colour = Qt::black;
};

// One object of a band. Geometry is in millimetres from the band's top-left corner.
struct ReportObject {
    enum class Kind { Text, Picture, Line, Rectangle };
    enum class HAlign { Left, Center, Right, Justify };
    enum class VAlign { Top, Center, Bottom };

    Kind kind = Kind::Text;
    QString name;
    QRectF geometry;
    bool visible = true;

    // Text: literal text with embedded [expressions].
    QString text;
    ReportFormat format;
    ReportFont font;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = false;
    // The object grows downwards to show all of its text, and its band with it.
    bool stretch = false;
    QColor textColour = Qt::black;
    QColor fill; // invalid: transparent
    ReportFrame frame;

    // Picture: a file, or an expression giving the picture's bytes (a blob field such as a photo).
    QString pictureFile;
    QString pictureExpression;
    bool keepAspect = true;
    // A picture the program set at run time (the logo); it wins over the file.
    QImage picture;

    // Line: from the top-left to the bottom-right corner of the geometry (a zero width or height
    // gives a vertical or horizontal line); rectangle: the frame and fill of the geometry.
    double lineWidth = 0.25;
    QColor lineColour = Qt::black;
};

} // namespace mirava
