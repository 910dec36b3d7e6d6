/*
 * Builds the rights list screen. A bar above the grid picks one screen caption, and choosing a
 * caption narrows the grid's filter to it and reloads the list if the list is open. Four bar
 * commands add missing user or group rows for that caption, or set every right of the current row.
 * They stay disabled while no caption is chosen. Each post or delete in the grid clears the rights
 * cache.
 */
#include "users/TFYetkiTDev.h"

#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "screens/CommandButton.h"
#include "screens/TDBGrid.h"
#include "users/CaptionRights.h"
#include "users/Rights.h"
#include "users/RightsRow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirava {

TFYetkiTDev::TFYetkiTDev(TFSDM& dm)
    : TFTableList(dm, "FYetkiTDev", "Yetki Tanımlama", "USERD", "FORM, KODU", true) {
    tDBG().eColumns = RightsRow::listedColumns();
    // Clearing the cache after each post and delete lets changed rights take effect without a
    // restart.
    tDBG().AfterPost = [](TDDSet&) { ClearRightsCache(); };
    tDBG().AfterDelete = [](TDDSet&) { ClearRightsCache(); };

    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 0, 4, 0);
    m_forms = new QComboBox(bar);
    m_forms->setObjectName("cbForm");
    m_forms->setEditable(true);
    m_forms->setMinimumContentsLength(30);
    // A failing caption lookup only shows its error, and the screen still opens with an empty list
    // to type into.
    try {
        m_forms->addItems(CaptionRights(dm).knownCaptions());
    } catch (const MiravaError& e) {
        ShowError(e.text());
    }
    row->addWidget(new QLabel("Form", bar));
    row->addWidget(m_forms, 1);
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"Kullanıcıları Ekle", [this] { addMissing(false); }},
        {"Grupları Ekle", [this] { addMissing(true); }},
        {"Kullanıcıya Tüm Yetkileri Ver", [this] { setCurrentRights(true); }},
        {"Kullanıcıdan Tüm Yetkileri Al", [this] { setCurrentRights(false); }}};
    for (const auto& [text, step] : buttons) {
        auto* button = new CommandButton(QString::fromUtf8(text), step, bar);
        row->addWidget(button);
        m_formCommands.append(button);
    }
    static_cast<QVBoxLayout*>(layout())->insertWidget(2, bar);
    captionRights(*DBG());
    // Both signals can fire for one choice. setForm ignores a caption equal to the current one
    // after trimming, so the list reloads only once.
    connect(m_forms, &QComboBox::activated, this, [this] { setForm(m_forms->currentText()); });
    connect(m_forms->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { setForm(m_forms->currentText()); });
    for (QPushButton* button : m_formCommands)
        button->setEnabled(false);
}

void TFYetkiTDev::captionRights(TDBGrid& grid) {
    grid.setCaption("KODU", "Kodu");
    grid.setCaption("FORM", "Form");
    for (int i = 0; i < RightsRow::flagColumns().size(); ++i)
        grid.setCaption(RightsRow::flagColumns()[i], RightsRow::flagCaptions()[i]);
}

void TFYetkiTDev::setForm(const QString& caption) {
    if (caption.trimmed() == m_form)
        return;
    m_form = caption.trimmed();
    m_forms->setCurrentText(m_form);
    for (QPushButton* button : m_formCommands)
        button->setEnabled(!m_form.isEmpty());
    tDBG().eFilter = m_form.isEmpty() ? QString() : CaptionRights::condition(m_form);
    // Before the screen opens, only the filter is stored, ready for its first load.
    if (!tDBG().isOpen())
        return;
    tDBG().close();
    Filitrele();
}

void TFYetkiTDev::addMissing(bool groups) {
    if (m_form.isEmpty())
        return;
    tDBG().requirePermitted(TDDSet::ukInsert);
    // A pending edit is posted first, because the reload below would otherwise drop it. A failed
    // post stops with the grid's error.
    if (tDBG().state() != TDDSet::State::Browse && tDBG().isOpen() && !tDBG().post())
        throw MiravaError(tDBG().lastError());
    if (CaptionRights(m_dm).addMissing(m_form, groups ? CaptionRights::Codes::Groups
                                                      : CaptionRights::Codes::Users) > 0) {
        tDBG().close();
        Filitrele();
    }
}

void TFYetkiTDev::setCurrentRights(bool granted) {
    // Does nothing on a closed or empty list.
    if (tDBG().isOpen() && !tDBG().isEmpty() && !RightsRow::setAll(tDBG(), granted))
        throw MiravaError(tDBG().lastError());
}

} // namespace mirava
