#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;

namespace mirava {

// The choice of the printer a raw print is fed to.
class TFDosCikti : public QDialog {
    Q_OBJECT
public:
    TFDosCikti(const QStringList& printers, const QString& proposed, QWidget* parent = nullptr);

    QString printer() const;

    // The printer chosen with "Ya&zdir"; empty on "&Vazgeç".
    static QString choose(QWidget* parent, const QStringList& printers, const QString& proposed);

private:
    QComboBox* m_printers;
};

} // namespace mirava
