/*
 * Builds the settings page: a list of colour themes with a Sabitle button, and one button per
 * training video. Choosing a theme in the list calls onThemeChosen right away, while showTheme
 * moves the selection with signals blocked so it does not call onThemeChosen again. Sabitle passes
 * the selected theme to ColourTheme::fix. Video paths are relative and are joined to the data
 * module's folder only when a button is clicked.
 */
#include "main/SettingsPage.h"

#include "datamodule/ColourTheme.h"
#include "datamodule/TFSDM.h"
#include "main/LocalFileOpener.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace mirava {

const QList<QPair<QString, QString>>& SettingsPage::videos() {
    // Each pair holds a button caption and a path relative to the data folder; buttons appear in
    // this order.
    static const QList<QPair<QString, QString>> list{
        {QStringLiteral("SPA Ajandasının Kullanımı"), QStringLiteral("VIDEO/ajandaekrani.mp4")},
        {QStringLiteral("SPA da Satış ve Rezervasyon"), QStringLiteral("VIDEO/satisverezervasyon.mp4")},
        {QStringLiteral("SPA Adisyon Kes ve Ödeme Al"), QStringLiteral("VIDEO/adisyonveodeme.mp4")},
        {QStringLiteral("SPA İşlemlerinde Değişiklik"), QStringLiteral("VIDEO/islemdegisiklik.mp4")},
        {QStringLiteral("Üye Fatura ve Ödeme Takibi"), QStringLiteral("VIDEO/uyefaturaodeme.mp4")}};
    return list;
}

SettingsPage::SettingsPage(TFSDM& dm, QWidget* parent) : QWidget(parent), m_dm(dm) {
    setObjectName("SettingsPage");
    auto* layout = new QHBoxLayout(this);

    auto* themeBox = new QGroupBox(QStringLiteral("Tema"), this);
    auto* themeLayout = new QVBoxLayout(themeBox);
    m_themes = new QListWidget(themeBox);
    m_themes->setObjectName("lbTema");
    // Theme names come from ColourTheme::names, the same list ThemePalette indexes, so the rows
    // match the palettes by position.
    m_themes->addItems(ColourTheme::names());
    auto* fix = new QPushButton(QStringLiteral("Sabitle"), themeBox);
    fix->setObjectName("btnSabitle");
    themeLayout->addWidget(m_themes);
    themeLayout->addWidget(fix);
    layout->addWidget(themeBox);
    connect(m_themes, &QListWidget::currentTextChanged, this, [this](const QString& theme) {
        // The current text becomes empty when the selection is cleared, and that is not passed on
        // as a theme; nothing is called if no handler is set.
        if (onThemeChosen && !theme.isEmpty())
            onThemeChosen(theme);
    });
    connect(fix, &QPushButton::clicked, this, &SettingsPage::fixTheme);

    auto* videoBox = new QGroupBox(QStringLiteral("Eğitim Videoları"), this);
    auto* videoLayout = new QVBoxLayout(videoBox);
    for (const auto& [caption, file] : videos()) {
        auto* button = new QPushButton(caption, videoBox);
        connect(button, &QPushButton::clicked, this,
                [this, file = file] { LocalFileOpener::open(m_dm, m_dm.folder().filePath(file)); });
        videoLayout->addWidget(button);
    }
    videoLayout->addStretch();
    layout->addWidget(videoBox);
    layout->addStretch();
}

void SettingsPage::showTheme(const QString& theme) {
    // With signals blocked, moving the selection does not fire currentTextChanged, so the theme is
    // only marked and not applied again.
    const QSignalBlocker blocker(m_themes);
    const QList<QListWidgetItem*> found = m_themes->findItems(theme, Qt::MatchExactly);
    // A name not in the list clears the selection.
    m_themes->setCurrentItem(found.isEmpty() ? nullptr : found.first());
}

void SettingsPage::fixTheme() {
    const QListWidgetItem* item = m_themes->currentItem();
    // With no theme selected, Sabitle does nothing.
    if (item)
        ColourTheme::fix(m_dm, item->text());
}

} // namespace mirava
