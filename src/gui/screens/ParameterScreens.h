#pragma once

namespace mirava {

class TFSDM;

// The technical screens kept behind the system password: the working parameters, this computer's
// terminal parameters and the database choice.
class ParameterScreens {
public:
    // Makes the parameter lists and the database choice known to the screen opener by class name.
    static void registerScreens();

    // "Çalışma Parametreleri".
    static void openWorkingParameters(TFSDM& dm);
    // "Terminal Paremetreleri".
    static void openTerminalParameters(TFSDM& dm);
    // "Database Operations", modal.
    static void openDatabaseChoice(TFSDM& dm);

private:
    static void openParameters(TFSDM& dm, bool terminal);
};

} // namespace mirava
