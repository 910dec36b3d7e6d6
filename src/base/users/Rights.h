#pragma once

#include <QChar>
#include <QString>

namespace mirava {

class TFSDM;

// Screen rights of a user or group code: nine yes/no flags per screen caption in USERD, written as a
// text of digits ("1" list, "2" add, "3" change, "4" delete, "5" select, "6" copy, "7" print,
// "8" report, "9" detail). A code without a row for a caption gets the defaults of the logged-in
// user's authority level. The texts are read once per data module and kept until the next login.
class Rights {
public:
    explicit Rights(TFSDM& dm);

    // Reads the rights of the caption and of its menu entry (caption + " MENU"), keeps both and
    // returns the caption's. A failed read grants nothing and keeps nothing, so the next ask reads again.
    QString LoadRights(const QString& code, const QString& caption);
    bool HasRight(const QString& code, const QString& caption, QChar digit);
    void ClearRightsCache();

    // The messages that refuse to open a screen; each becomes the login context's last message.
    QString FormDeniedText(const QString& caption);
    QString ModalFormDeniedText(const QString& caption);

private:
    bool readFlags(const QString& code, const QString& form, QString& rights, bool& found);
    QString deniedText(const QString& standardText);

    TFSDM& m_dm;
};

// The routines every screen calls; they answer from the current data module, and while none exists
// yet they grant nothing and give empty texts.
QString LoadRights(const QString& code, const QString& caption);
bool HasRight(const QString& code, const QString& caption, QChar digit);
void ClearRightsCache();
QString FormDeniedText(const QString& caption);
QString ModalFormDeniedText(const QString& caption);

} // namespace mirava
