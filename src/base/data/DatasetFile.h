#pragma once

#include <QString>

namespace mirava {

class TDDSet;

// A dataset's rows kept in a file of their own (JSON: the field names and kinds, then the rows), so
// lines written on one screen or workstation can be read into the same kind of dataset elsewhere.
class DatasetFile {
public:
    // Writes every row of the open dataset; false with `error` set when the file cannot be written.
    static bool save(const TDDSet& dataset, const QString& path, QString* error = nullptr);
    // Adds the file's rows to the open dataset as new rows, each saved through the dataset (keys,
    // audit columns and the master link are the dataset's own). The number of rows added; a file
    // that cannot be read or a row that cannot be saved throws MiravaError, keeping the rows before.
    static int load(TDDSet& dataset, const QString& path);
};

} // namespace mirava
