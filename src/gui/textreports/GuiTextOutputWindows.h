#pragma once

#include "textreports/TextOutputWindows.h"

#include <functional>

class QWidget;

namespace mirava {

class TFSDM;

// The program's text report windows: the text screen, the text file and raw printer choices and the
// desktop's editor for layouts. They open over the window the owner function gives.
class GuiTextOutputWindows : public TextOutputWindows {
public:
    GuiTextOutputWindows(TFSDM& dm, std::function<QWidget*()> owner = {});

    void showText(const QString& caption, const TextReportOutput& output) override;
    QString chooseTextFile(const QString& textFolder) override;
    QString choosePrinter(const QStringList& printers, const QString& proposed) override;
    void editLayout(const QString& path) override;

private:
    QWidget* owner() const { return m_owner ? m_owner() : nullptr; }

    TFSDM& m_dm;
    std::function<QWidget*()> m_owner;
};

} // namespace mirava
