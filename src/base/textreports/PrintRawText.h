#pragma once

#include <QString>
#include <QStringList>

namespace mirava {

class TFSDM;

// The print file of report lines fed to a dot-matrix printer: paged, condensed and in its code page
// as this workstation's settings say, written as "Dokum<n>.Txt" into the data folder's "Temp".
// Returns the file's path; throws MiravaError when no such file can be written.
QString SpoolRawText(TFSDM& dm, const QStringList& lines, const QString& header1, const QString& header2);

// Prints report lines raw: the print file is written and sent unchanged to the printer named by
// `printerName`, or to the one the user chooses. The two header lines are repeated at the top of
// every page (empty: found in the lines). False when the user cancelled; throws MiravaError when
// the file cannot be written or the printer refuses it.
bool PrintRawText(TFSDM& dm, const QStringList& lines, const QString& header1, const QString& header2,
                  const QString& printerName);

} // namespace mirava
