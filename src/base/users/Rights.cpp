#include "users/Rights.h"

#include "datamodule/TFSDM.h"
#include "datamodule/TranslateText.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace mirava {

namespace {

const QString kMenuSuffix = QStringLiteral(" MENU");
const QString kAllRights = QStringLiteral("123456789");

// The rights texts of every data module, keyed by the name of its main connection: no later module
// reuses that name, while it may reuse the address of a freed one and must not inherit its rights.
// Workstations of one process may ask from several threads.
QMutex g_rightsLock;
QHash<QString, QHash<QString, QString>> g_texts;

QString cacheKey(const QString& code, const QString& caption) {
    return code + '-' + caption;
}

bool cached(TFSDM& dm, const QString& key, QString& rights) {
    const QMutexLocker lock(&g_rightsLock);
    const auto module = g_texts.constFind(dm.DB().connectionName());
    if (module == g_texts.constEnd())
        return false;
    const auto found = module->constFind(key);
    if (found == module->constEnd())
        return false;
    rights = *found;
    return true;
}

void keep(TFSDM& dm, const QString& key, const QString& rights) {
    const QMutexLocker lock(&g_rightsLock);
    g_texts[dm.DB().connectionName()].insert(key, rights);
}

// Each level adds its rights in the order the levels were introduced, so the text is not sorted.
QString levelRights(int level) {
    QString rights;
    if (level > 0)
        rights += QLatin1String("1");
    if (level > 1)
        rights += QLatin1String("256789");
    if (level > 2)
        rights += QLatin1String("3");
    if (level > 3)
        rights += QLatin1String("4");
    return rights;
}

} // namespace

Rights::Rights(TFSDM& dm) : m_dm(dm) {}

bool Rights::readFlags(const QString& code, const QString& form, QString& rights, bool& found) {
    // The flag columns in digit order. The shared server of the older installations compared codes
    // and captions without regard to case, and the group screen stores menu entries as " Menu".
    static const QString sql =
        QStringLiteral("SELECT LISTE, EKLE, YENILE, SIL, SEC, COGALT, YAZDIR, RAPOR, DETAY FROM USERD "
                       "WHERE UPPER(KODU) = UPPER(?) AND UPPER(FORM) = UPPER(?) ORDER BY USERDID");
    TMiravaDB& db = m_dm.DB();
    QueryResult rows;
    QSqlError error;
    if (!db.run(sql, {code, form}, &rows, nullptr, &error)) {
        if (TMiravaDB::isConnectionLost(error))
            db.close();
        m_dm.ReportError(TranslateText(QStringLiteral("Query Calismadi")) + " : " +
                         TMiravaDB::errorText(error));
        return false;
    }
    found = !rows.isEmpty();
    rights.clear();
    for (int column = 0; found && column < rows.columnCount(); ++column) {
        // A flag never set is NULL and grants nothing.
        if (rows.value(0, column).toInt() != 0)
            rights += QChar(u'1' + column);
    }
    return true;
}

QString Rights::LoadRights(const QString& code, const QString& caption) {
    const int level = m_dm.ctx().authorityLevel;
    QString screen, menu;
    bool screenFound = false, menuFound = false;
    if (!readFlags(code, caption, screen, screenFound) ||
        !readFlags(code, caption + kMenuSuffix, menu, menuFound))
        return {};
    if (!screenFound)
        screen = levelRights(level);
    if (!menuFound)
        menu = level > 0 ? kAllRights : QString();
    keep(m_dm, cacheKey(code, caption), screen);
    keep(m_dm, cacheKey(code, caption + kMenuSuffix), menu);
    return screen;
}

bool Rights::HasRight(const QString& code, const QString& caption, QChar digit) {
    QString rights;
    if (!cached(m_dm, cacheKey(code, caption), rights)) {
        // A menu entry is read together with its screen, so that its defaults are the menu's whichever
        // of the two is asked first.
        if (caption.endsWith(kMenuSuffix)) {
            LoadRights(code, caption.chopped(kMenuSuffix.size()));
            cached(m_dm, cacheKey(code, caption), rights);
        } else {
            rights = LoadRights(code, caption);
        }
    }
    return rights.contains(digit);
}

void Rights::ClearRightsCache() {
    const QMutexLocker lock(&g_rightsLock);
    g_texts.remove(m_dm.DB().connectionName());
}

QString Rights::deniedText(const QString& standardText) {
    const QString& ownText = m_dm.startup().permissionDeniedText;
    m_dm.ctx().lastMessage = ownText.isEmpty() ? standardText : ownText;
    return m_dm.ctx().lastMessage;
}

QString Rights::FormDeniedText(const QString& caption) {
    return deniedText(m_dm.ctx().UserG + " Kodlu Grup veya Kullanıcının " + caption +
                      " Formunu Açma Yetkisi Yok");
}

QString Rights::ModalFormDeniedText(const QString& caption) {
    return deniedText(m_dm.ctx().UserG + " Kodlu Grup veya Kullanicinin " + caption +
                      " Formunu Acma Yetkisi Yok");
}

QString LoadRights(const QString& code, const QString& caption) {
    TFSDM* dm = TFSDM::current();
    return dm ? Rights(*dm).LoadRights(code, caption) : QString();
}

bool HasRight(const QString& code, const QString& caption, QChar digit) {
    TFSDM* dm = TFSDM::current();
    return dm && Rights(*dm).HasRight(code, caption, digit);
}

void ClearRightsCache() {
    if (TFSDM* dm = TFSDM::current())
        Rights(*dm).ClearRightsCache();
}

QString FormDeniedText(const QString& caption) {
    TFSDM* dm = TFSDM::current();
    return dm ? Rights(*dm).FormDeniedText(caption) : QString();
}

QString ModalFormDeniedText(const QString& caption) {
    TFSDM* dm = TFSDM::current();
    return dm ? Rights(*dm).ModalFormDeniedText(caption) : QString();
}

} // namespace mirava
