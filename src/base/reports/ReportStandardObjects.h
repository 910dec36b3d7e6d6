#pragma once

#include <QString>
#include <QStringList>

namespace mirava {

class ReportTemplate;
class TFSDM;

// The objects every template may carry and the program fills by name: the logo pictures, the
// business titles, the calling list's filter text and heading, the user's name, the variable
// "USER", and the branch bands some businesses hide.
class ReportStandardObjects {
public:
    struct Caller {
        QString filterText; // "Kosullar"
        QString heading;    // "Baslik"
        // Logo picture names besides "Picture1", "PictureLogo" and "PictureLogo2".
        QStringList extraLogoNames;
    };

    // Never fails: a template that lacks an object simply does not get it.
    static void fill(ReportTemplate& report, TFSDM& dm, const Caller& caller);
};

} // namespace mirava
