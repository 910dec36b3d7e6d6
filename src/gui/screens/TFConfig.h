#pragma once

#include "screens/TFStdDev.h"

class QLabel;

namespace mirava {

// The working parameters of this program (CONFIG), edited in the list: every parameter, or in
// terminal mode only this computer's. Parameters are read through a cache, so hiding or closing
// the screen empties it and the program reads the edited values afresh.
class TFConfig : public TFStdDev {
    Q_OBJECT
public:
    explicit TFConfig(TFSDM& dm);

    // Narrows the list to this computer's parameters (or widens it back) and reads it again.
    void setTerminalMode(bool terminal);
    bool terminalMode() const { return m_terminal; }

protected:
    TFConfig(TFSDM& dm, const QString& formName, const QString& caption);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString listCondition() const;

    QLabel* m_database = nullptr;
    bool m_terminal = false;
};

} // namespace mirava
