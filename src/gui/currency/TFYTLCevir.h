#pragma once

#include "currency/LiraConverter.h"

#include <QDialog>

class QLineEdit;

namespace mirava {

class TFSDM;

// "TL-YTL Dönüsüm": old lira and new lira side by side; Enter or "Çevir" converts the field last
// typed into, into the other.
class TFYTLCevir : public QDialog {
    Q_OBJECT
public:
    explicit TFYTLCevir(TFSDM& dm, QWidget* parent = nullptr);

    // Converts from the field that has, or last had, the focus; false when its text is no number.
    bool convert();
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool convertFrom(QLineEdit* field);

    LiraConverter m_converter;
    QLineEdit* m_oldLira = nullptr;
    QLineEdit* m_newLira = nullptr;
    QLineEdit* m_from = nullptr;
};

} // namespace mirava
