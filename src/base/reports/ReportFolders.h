#pragma once

#include <QString>
#include <QStringList>

namespace mirava {

class TFSDM;

// Where templates live in the data folder: the named templates of "FR3" (per language), the
// chooser folders of list screens under "RPRTSR", the mail exports of "EXPORT" and the logo.
class ReportFolders {
public:
    explicit ReportFolders(TFSDM& dm) : m_dm(dm) {}

    // The path of a named template for the user's language. A template missing from a foreign
    // language's folder is copied there first (from the English folder when the language is not
    // English and it has the file, else from "FR3"), so later changes to the copy are kept. A
    // template the program ships is put into "FR3" when missing. Names are matched ignoring case,
    // as templates were named on systems that do.
    // The maker's update server is asked for a newer copy first, when one is configured.
    QString templatePath(const QString& fileName);
    QString chooserFolder(const QString& screenName, const QString& subFolder = {}) const;
    QString exportFolder() const;
    QString logoPath() const;

    // The file of that name in the folder, whatever the case of its letters; the name as given
    // when there is none.
    static QString findIgnoringCase(const QString& folder, const QString& fileName);
    // Copies a file the program ships for the data folder's `kind` folder ("FR3" templates, "RPR"
    // query reports) into `folder` when it lacks it; false when the program ships none of that name.
    static bool installShipped(const QString& folder, const QString& fileName,
                               const QString& kind = QStringLiteral("FR3"));
    static QStringList shippedFiles(const QString& kind);

private:
    QString folder(const QString& name) const;
    QString localTemplatePath(const QString& fileName);

    TFSDM& m_dm;
};

} // namespace mirava
