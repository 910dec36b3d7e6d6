#pragma once

#include <QApplication>

namespace mirava {

// The program's application object. An error that escapes any event handler, slot or timer ends
// in the error box and the error log instead of ending the program.
class MiravaApplication : public QApplication {
    Q_OBJECT
public:
    MiravaApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace mirava
