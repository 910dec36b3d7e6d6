#pragma once

#include <QDialog>

class QButtonGroup;

namespace mirava {

class TFSDM;

// The choice of where a list is printed to, made before printing it; the choice stays the program's
// output kind until it is changed again.
class TFLCTuru : public QDialog {
    Q_OBJECT
public:
    explicit TFLCTuru(TFSDM& dm, QWidget* parent = nullptr);

    // True when the user chose "&Raporla"; the output kind is then the chosen one.
    static bool choose(TFSDM& dm, QWidget* parent);

private:
    void report();

    TFSDM& m_dm;
    QButtonGroup* m_kinds;
};

} // namespace mirava
