/*
 * Builds the two module tabs of a user or group card from "Yetkilendirme" working parameters. When
 * a parameter reads "1", its page holds check boxes or spin boxes bound to data fields through
 * FieldBinder. Otherwise the page is a centred label saying the setting is off. Fields of a page
 * that is off are never bound.
 */
#include "users/ModulePages.h"

#include "datamodule/TFSDM.h"
#include "screens/FieldBinder.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

namespace mirava {

namespace {
// The label has no parent; addTab makes it a child of the tab widget.
QWidget* offPage(const QString& text) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

ModulePages::ModulePages(TFSDM& dm, FieldBinder& binder, QWidget* parent) : QTabWidget(parent) {
    // Only exactly "1" counts as on; a missing parameter reads as "0".
    const auto on = [&dm](const char* key) {
        return dm.params().ReadParam("Yetkilendirme", QString::fromUtf8(key), "0") == QLatin1String("1");
    };
    if (on("Modul Bazinda Giris Sinirlamasi Devrede")) {
        auto* page = new QWidget(this);
        auto* grid = new QGridLayout(page);
        const std::pair<const char*, const char*> flags[] = {
            {"ONBURO", "Ön Büro"},    {"STOK", "Stok"},          {"SANTRAL", "Santral"},
            {"POS", "POS"},           {"MUHASEBE", "Muhasebe"},  {"PERSONEL", "Personel"},
            {"RAPORLAR", "Raporlar"}, {"SATINALMA", "Satınalma"}};
        int index = 0;
        for (const auto& [field, text] : flags) {
            auto* box = new QCheckBox(QString::fromUtf8(text), page);
            // Object names are "ed" plus the field, e.g. "edSTOK".
            box->setObjectName(QStringLiteral("ed") + field);
            // Four boxes per row: index 5 (PERSONEL) lands in row 1, column 1.
            grid->addWidget(box, index / 4, index % 4);
            binder.bind(box, field, QString::fromUtf8(text));
            ++index;
        }
        addTab(page, "Modül Girişleri");
    } else {
        addTab(offPage("Modül Bazında Giriş Sınırlaması Devrede Değil"), "Modül Girişleri");
    }
    if (on("Modul Bazinda Yetki Seviyeleri Devrede")) {
        auto* page = new QWidget(this);
        auto* form = new QFormLayout(page);
        const std::pair<const char*, const char*> levels[] = {{"YETKISIOTEL", "Otel Yetki Seviyesi"},
                                                              {"YETKISIPOS", "POS Yetki Seviyesi"},
                                                              {"YETKISIPERSONEL", "Personel Yetki Seviyesi"}};
        for (const auto& [field, text] : levels) {
            auto* spin = new QSpinBox(page);
            spin->setObjectName(QStringLiteral("ed") + field);
            // Levels can only be entered from 0 to 7.
            spin->setRange(0, 7);
            form->addRow(QString::fromUtf8(text), spin);
            binder.bind(spin, field, QString::fromUtf8(text));
        }
        addTab(page, "Modül Yetki Seviyeleri");
    } else {
        addTab(offPage("Modül Bazında Yetki Seviyesi Devrede Değil"), "Modül Yetki Seviyeleri");
    }
}

} // namespace mirava
