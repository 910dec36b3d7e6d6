#pragma once

#include <QTabWidget>

namespace mirava {

class FieldBinder;
class TFSDM;

// The module pages of a user or group card: the entry flags and the authority levels of the
// family's other programs. Each page is editable only while its module setting is on; otherwise it
// says that the setting is off.
class ModulePages : public QTabWidget {
    Q_OBJECT
public:
    ModulePages(TFSDM& dm, FieldBinder& binder, QWidget* parent = nullptr);
};

} // namespace mirava
