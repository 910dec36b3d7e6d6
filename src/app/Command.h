#pragma once

#include <QStringList>
#include <QTextStream>

namespace mirava {

class TFSDM;

// One headless sub-command of `mirava`. It runs the same base routines as the screens.
class Command {
public:
    virtual ~Command() = default;
    virtual QString name() const = 0;
    virtual QString summary() const = 0;
    virtual QString usage() const = 0;
    // Commands that lay out or draw text need the font system, which a plain run does not load.
    virtual bool drawsText() const { return false; }
    // Returns the exit status; `err` receives the one-line reason of a failure.
    virtual int run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) = 0;
};

} // namespace mirava
