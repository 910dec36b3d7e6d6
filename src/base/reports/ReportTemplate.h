#pragma once

#include "reports/ReportBand.h"

#include <QList>
#include <QSizeF>
#include <QString>

namespace mirava {

// The paper of a report: size and margins in millimetres.
struct ReportPaper {
    QSizeF size{210, 297};
    bool landscape = false;
    double marginLeft = 10;
    double marginTop = 10;
    double marginRight = 10;
    double marginBottom = 10;

    QSizeF pageSize() const { return landscape ? size.transposed() : size; }
    double printableWidth() const { return pageSize().width() - marginLeft - marginRight; }
    double printableHeight() const { return pageSize().height() - marginTop - marginBottom; }
};

// A variable the template declares; its value is an expression unless set by the program.
struct ReportVariable {
    QString name;
    QString value;
};

// A banded report template: its paper, its bands in design order, its variables and script.
class ReportTemplate {
public:
    static constexpr int kFormatVersion = 1;

    ReportPaper paper;
    QList<ReportBand> bands;
    QList<ReportVariable> variables;
    // Functions of the template (such as OnAfterPrint), in the report's script language.
    QString script;
    // The file the template was loaded from or saved to; reports name themselves after it.
    QString fileName;

    ReportBand* findBand(const QString& name);
    const ReportBand* findBand(const QString& name) const;
    // Objects are looked up by name over every band, ignoring case, as the program fills them.
    ReportObject* findObject(const QString& name);
    bool hasVariable(const QString& name) const;
    QString variable(const QString& name) const;
    void setVariable(const QString& name, const QString& value);
    // Sets the text of a named text object; false when the template has no such object.
    bool setObjectText(const QString& name, const QString& text);
    bool setObjectPicture(const QString& name, const QImage& picture);
    // Hides or shows a named object, or a band of that name.
    bool setObjectVisible(const QString& name, bool visible);
    // Whether any text of the template shows the page count, which needs the whole report first.
    bool usesTotalPages() const;

    // The empty standard template a new report starts from: a title, a page header, one master band
    // over "frDB" and a page footer with the page number.
    static ReportTemplate standard();
};

} // namespace mirava
