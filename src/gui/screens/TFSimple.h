#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace mirava {

class TFSDM;

// The simple modal dialog: a title panel repeating the window caption over the descendant's
// controls, "&Kaydet" (OK) and "&Vazgeç" (Cancel) under them. Enter moves to the next control
// except in a data grid. Where rights apply to simple dialogs, the user group's add right decides
// whether "&Kaydet" is enabled, and every editor of the content area is usable exactly while it is.
class TFSimple : public QDialog {
    Q_OBJECT
public:
    TFSimple(TFSDM& dm, const QString& caption, QWidget* parent = nullptr);

    // Descendants put their controls here.
    QWidget* contentArea() const { return m_content; }
    QPushButton* BtnKaydet() const { return m_save; }
    QPushButton* BtnVazgec() const { return m_cancel; }
    QString titleText() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    TFSDM& m_dm;

private:
    void applyRights();

    QLabel* m_title = nullptr;
    QWidget* m_content = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    // Set once rights apply: from then on the editors follow "&Kaydet".
    bool m_editorsFollowSave = false;
};

} // namespace mirava
