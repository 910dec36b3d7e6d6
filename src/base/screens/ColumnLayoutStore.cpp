/*
 * Stores grid column layouts as INI text: one section per grid view, and one key per column, named
 * after its field, holding six comma-separated numbers. filePath works out the file on every call,
 * reading the per-user setting and creating the user's folder. exists, read, write and remove all
 * go through it.
 */
#include "screens/ColumnLayoutStore.h"

#include "datamodule/TFSDM.h"
#include "foundation/IniFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace mirava {

namespace {
// In order: position, width, visible, sort index, descending, group index.
constexpr int kValuesPerColumn = 6;

// A user code comes from the database: it names a folder, so it must never climb out of "Tnm".
QString folderName(const QString& text) {
    QString name = text;
    // Characters not allowed in Windows file names become "_", so "a/b" gives "a_b". "." and ".."
    // become "_".
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    return name == QLatin1String(".") || name == QLatin1String("..") ? QStringLiteral("_") : name;
}

QString encode(const ColumnState& c) {
    // Position 2, width 120, visible, sort 0, ascending and group 0 gives "2,120,1,0,0,0".
    return QStringLiteral("%1,%2,%3,%4,%5,%6")
        .arg(c.position)
        .arg(c.width)
        .arg(c.visible ? 1 : 0)
        .arg(c.sortIndex)
        .arg(c.descending ? 1 : 0)
        .arg(c.groupIndex);
}

std::optional<ColumnState> decode(const QString& field, const QString& text) {
    const QStringList parts = text.split(',');
    if (field.isEmpty() || parts.size() != kValuesPerColumn)
        return std::nullopt;
    int numbers[kValuesPerColumn];
    for (int i = 0; i < kValuesPerColumn; ++i) {
        bool ok = false;
        numbers[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    // Only position and width are checked for negatives.
    if (numbers[0] < 0 || numbers[1] < 0)
        return std::nullopt;
    return ColumnState{field,      numbers[0],      numbers[1], numbers[2] != 0,
                       numbers[3], numbers[4] != 0, numbers[5]};
}
} // namespace

ColumnLayoutStore::ColumnLayoutStore(TFSDM& dm, const QString& formName) : m_dm(dm), m_formName(formName) {}

QString ColumnLayoutStore::filePath() const {
    QString folder = m_dm.folder().subFolder(QStringLiteral("Tnm"));
    // The default is "1", so layouts are kept per user unless the setting says otherwise.
    if (m_dm.params().ReadParam("Formlar", "Kolon Dizaynlari Kullaniciya Gore Degissin", "1") ==
        QLatin1String("1")) {
        folder += folderName(m_dm.ctx().User) + "/";
        QDir().mkpath(folder);
    }
    // "2.tnm" is added to the cleaned form name, so form "CARI" uses "CARI2.tnm".
    return folder + folderName(m_formName) + "2.tnm";
}

bool ColumnLayoutStore::exists() const {
    return QFile::exists(filePath());
}

std::optional<GridLayout> ColumnLayoutStore::read(const QString& view) const {
    IniFile ini(filePath());
    // The section is matched without regard to case.
    if (!ini.load() || !ini.sections().contains(view, Qt::CaseInsensitive))
        return std::nullopt;
    GridLayout layout;
    for (const QString& field : ini.keys(view)) {
        const auto column = decode(field, ini.value(view, field));
        // A file edited by hand or cut short is ignored as a whole: half a layout looks broken.
        if (!column)
            return std::nullopt;
        layout.columns.append(*column);
    }
    return layout;
}

bool ColumnLayoutStore::write(const QMap<QString, GridLayout>& views) const {
    // Not loaded: the new views replace the whole file, atomically.
    IniFile ini(filePath());
    // Views missing from the map are dropped from the file. A view with no columns writes no keys.
    for (auto it = views.constBegin(); it != views.constEnd(); ++it) {
        for (const ColumnState& column : it.value().columns)
            ini.setValue(it.key(), column.field, encode(column));
    }
    return ini.save();
}

bool ColumnLayoutStore::remove() const {
    const QString path = filePath();
    // A file that is already missing counts as removed.
    return !QFile::exists(path) || QFile::remove(path);
}

} // namespace mirava
