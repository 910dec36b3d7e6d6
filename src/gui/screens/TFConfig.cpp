/*
 * Lists this program's CONFIG rows, optionally only this computer's sections, with a label naming
 * the connected database. The protected constructor sets the table, captions and filter shared
 * with descendants, and the public one adds its own columns and order on top. Terminal mode
 * rebuilds the filter and reloads an open list, and leaving the screen empties the parameter
 * cache.
 */
#include "screens/TFConfig.h"

#include "datamodule/TFSDM.h"
#include "foundation/ProgramInfo.h"
#include "foundation/SqlQuote.h"
#include "screens/TDBGrid.h"

#include <QHideEvent>
#include <QLabel>
#include <QLayout>

namespace mirava {

namespace {
// A computer name is matched literally: its "_" and "%" must not act as wildcards.
QString likeLiteral(const QString& text) {
    // The backslash is doubled first, so the escapes added for "%" and "_" are not escaped again;
    // "PC_1" becomes "PC\_1".
    QString escaped = text;
    escaped.replace('\\', QLatin1String("\\\\"));
    escaped.replace('%', QLatin1String("\\%"));
    escaped.replace('_', QLatin1String("\\_"));
    return escaped;
}
} // namespace

TFConfig::TFConfig(TFSDM& dm)
    : TFConfig(dm, QStringLiteral("FConfig"), QStringLiteral("Konfigürasyon Tablosu")) {
    tDBG().eColumns = QStringLiteral("CONFIGID, PROGNAME, SECTIONSTR, KEYNAME, VALUESTR");
    tDBG().eOrder = QStringLiteral("CONFIGID");
    resize(1000, 600);
}

TFConfig::TFConfig(TFSDM& dm, const QString& formName, const QString& caption)
    : TFStdDev(dm, formName, caption) {
    tDBG().eTableName = QStringLiteral("CONFIG");
    // m_terminal is still false here, so the first list shows every section of the program.
    tDBG().eFilter = listCondition();
    const std::pair<const char*, const char*> captions[] = {{"CONFIGID", "Config ID"},
                                                            {"PROGNAME", "Program Adı"},
                                                            {"SECTIONSTR", "Bölüm"},
                                                            {"KEYNAME", "Parametre Adı"},
                                                            {"VALUESTR", "Değeri"}};
    for (const auto& [field, text] : captions)
        DBG()->setCaption(QString::fromLatin1(field), QString::fromUtf8(text));
    m_database = new QLabel(this);
    m_database->setObjectName(QStringLiteral("lblDatabase"));
    layout()->addWidget(m_database);
}

QString TFConfig::listCondition() const {
    QString condition = "PROGNAME = " + SqlQuote(ProgramInfo::programName());
    // With computer name "PC_1" the pattern is "PC\_1-%", which matches sections starting with
    // "PC_1-", with the backslash as the escape character.
    if (m_terminal)
        condition +=
            " AND SECTIONSTR LIKE " + SqlQuote(likeLiteral(m_dm.ctx().computerName) + "-%") + " ESCAPE '\\'";
    return condition;
}

void TFConfig::setTerminalMode(bool terminal) {
    m_terminal = terminal;
    tDBG().eFilter = listCondition();
    // A closed list just takes the new filter when it is next opened.
    if (tDBG().isOpen())
        tDBG().CloseOpen();
}

void TFConfig::showEvent(QShowEvent* event) {
    // The main connection may have moved to another database since the screen was made.
    m_database->setText(QStringLiteral("Veri Tabanı : ") + m_dm.DB().databaseName());
    TFStdDev::showEvent(event);
}

void TFConfig::hideEvent(QHideEvent* event) {
    TFStdDev::hideEvent(event);
    // A window system hiding the screen (minimising) is not the user leaving it.
    if (!event->spontaneous())
        m_dm.paramCache().clear();
}

} // namespace mirava
