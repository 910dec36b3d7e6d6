/*
 * Adds a company chooser to the login dialog: a combo box and a "..." button are appended to the
 * inherited form, the company list is prepared with ensure() and then read into the combo. The
 * button asks for the system password, opens the company definitions and refills the combo
 * afterwards. Before the inherited login check, beforeCheck switches to the chosen company's
 * database and keeps the dialog open on the combo if that fails.
 */
#include "users/TFLogin2.h"

#include "datamodule/PasswordPrompt.h"
#include "datamodule/TFSDM.h"
#include "users/CompanyList.h"
#include "users/TFSirketTanim.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace mirava {

TFLogin2::TFLogin2(TFSDM& dm, QWidget* parent) : TFLogin(dm, parent) {
    setObjectName(QStringLiteral("FLogin2"));
    m_company = new QComboBox(this);
    m_company->setObjectName(QStringLiteral("cbCompany"));
    m_company->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* define = new QPushButton(QStringLiteral("..."), this);
    define->setObjectName(QStringLiteral("btnCompanies"));
    define->setToolTip(QStringLiteral("Şirket Tanımları"));
    // Not auto-default, so pressing Enter in the dialog does not open the company definitions.
    define->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addWidget(m_company, 1);
    row->addWidget(define);
    form()->addRow(turkish() ? QStringLiteral("Şirket") : QStringLiteral("Company"), row);
    connect(define, &QPushButton::clicked, this, &TFLogin2::editCompanies);
    // ensure() runs before the first fill, so the list is prepared before it is read.
    CompanyList(m_dm).ensure();
    fillCompanies();
}

void TFLogin2::fillCompanies() {
    CompanyList list(m_dm);
    const QVector<Company> companies = list.companies();
    // The preselection is worked out before clear(), which would empty currentText; a refill
    // therefore keeps the company that was chosen before.
    const int index = list.preselected(companies, m_company->currentText());
    m_company->clear();
    for (const Company& company : companies)
        m_company->addItem(company.name, company.id);
    // An index of -1 leaves no company selected, and beforeCheck then lets the login go ahead
    // without switching.
    m_company->setCurrentIndex(index);
}

void TFLogin2::editCompanies() {
    // A refused system password returns here, and the definitions dialog is never opened.
    if (!PasswordPrompt(m_dm).AskSystemPassword())
        return;
    TFSirketTanim companies(m_dm, this);
    companies.exec();
    // Refilled because companies may have been added, renamed or removed; the previous choice is
    // kept by name where it still exists.
    fillCompanies();
}

bool TFLogin2::beforeCheck() {
    // With nothing selected, for example an empty list, the login goes ahead without switching
    // company.
    if (m_company->currentIndex() < 0)
        return true;
    QString error;
    // The item data holds the company id stored by fillCompanies.
    if (CompanyList(m_dm).switchTo(m_company->currentData().toInt(), &error))
        return true;
    m_dm.messages().showWarning(error);
    // Focus goes back to the combo so the user can pick another company and retry.
    m_company->setFocus();
    return false;
}

} // namespace mirava
