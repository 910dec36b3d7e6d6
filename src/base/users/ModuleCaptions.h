#pragma once

#include <QStringList>
#include <optional>

namespace mirava {

class DataFolder;

// "Users.Cfg" of the data folder: the screen captions recorded while "Form Adı Kaydet Modu" is on,
// one a line. Rights are granted on these captions.
class ModuleCaptions {
public:
    static QString filePath(const DataFolder& folder);
    // The captions in their order, each once; nothing when the file does not exist.
    static std::optional<QStringList> read(const DataFolder& folder);
};

} // namespace mirava
