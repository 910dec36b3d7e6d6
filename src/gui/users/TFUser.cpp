/*
 * Extends the simple user card with an authority level from 0 to 7, e-mail and cost centre fields,
 * and the module pages. The new rows go into the m_form and m_card layouts the base constructor
 * has already built, so they appear below the inherited fields, and all of them are bound through
 * the same binder.
 */
#include "users/TFUser.h"

#include "screens/FieldBinder.h"
#include "users/ModulePages.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace mirava {

TFUser::TFUser(TFSDM& dm) : TFUserSimple(dm, "FUser") {
    auto* level = new QSpinBox(cardArea());
    level->setObjectName("edYETKISI");
    // The same 0 to 7 range as the group level.
    level->setRange(0, 7);
    m_form->addRow("Yetki Seviyesi", level);
    binder().bind(level, "YETKISI", "Yetki Seviyesi");
    for (const auto& [field, text, width] :
         {std::tuple{"EMAIL", "E-Mail", 50}, std::tuple{"MASRAFMERKEZLERI", "Masraf Merkezleri", 500}}) {
        auto* edit = new QLineEdit(cardArea());
        edit->setObjectName(QStringLiteral("ed") + field);
        edit->setMaxLength(width);
        m_form->addRow(QString::fromUtf8(text), edit);
        binder().bind(edit, field, QString::fromUtf8(text));
    }
    // The module pages sit in the card below the form.
    m_card->addWidget(new ModulePages(dm, binder(), cardArea()));
}

} // namespace mirava
