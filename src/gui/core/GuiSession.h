#pragma once

#include <memory>

namespace mirava {

class TFSDM;
class GuiMessageService;
class TFMain;

// Ties the headless data module to the windows: its questions go to the message screen, its
// status texts to the main window and its busy signal to the hour-glass cursor.
class GuiSession {
public:
    explicit GuiSession(TFSDM& dm);
    ~GuiSession();

    // Connects, prepares the start-up state and shows the main window; false after telling the user why.
    bool start();
    TFMain* mainWindow() const { return m_main.get(); }

private:
    TFSDM& m_dm;
    std::unique_ptr<GuiMessageService> m_messages;
    std::unique_ptr<TFMain> m_main;
};

} // namespace mirava
