#pragma once

#include <QWidget>
#include <functional>

class QListWidget;

namespace mirava {

class TFSDM;

// The settings page of the main window: the colour themes and the training videos.
class SettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPage(TFSDM& dm, QWidget* parent = nullptr);

    // Called with a theme as soon as it is chosen in the list.
    std::function<void(const QString& theme)> onThemeChosen;
    // Marks the theme in use, without applying it again.
    void showTheme(const QString& theme);
    QListWidget* themes() const { return m_themes; }
    // The video files of the buttons, relative to the data folder.
    static const QList<QPair<QString, QString>>& videos();

private:
    void fixTheme();

    TFSDM& m_dm;
    QListWidget* m_themes = nullptr;
};

} // namespace mirava
