#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;

namespace mirava {

class TFSDM;

// This workstation's settings of the text screen, of printing on Windows and raw printers, and the
// program's output kind.
class TFPrnSetup : public QDialog {
    Q_OBJECT
public:
    explicit TFPrnSetup(TFSDM& dm, QWidget* parent = nullptr);

private:
    void save();

    TFSDM& m_dm;
    QComboBox* m_screenFontName;
    QComboBox* m_screenFontSize;
    QComboBox* m_windowsLines;
    QComboBox* m_windowsFontName;
    QComboBox* m_windowsFontSize;
    QComboBox* m_dosLines;
    QComboBox* m_dosCondensedCode;
    QComboBox* m_dosBoldCode;
    QButtonGroup* m_kind;
};

} // namespace mirava
