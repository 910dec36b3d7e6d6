/*
 * Asks for the output kind of a text report. Six radio buttons carry ids 0 to 5, and the one for
 * the kind that TextOutputKind currently reads from the parameters starts checked. Raporla stores
 * the checked id through TextOutputKind::set before accepting. choose runs the dialog modally and
 * reports whether Raporla was pressed.
 */
#include "textreports/TFLCTuru.h"

#include "datamodule/TFSDM.h"
#include "textreports/TextOutputKind.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mirava {

TFLCTuru::TFLCTuru(TFSDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm), m_kinds(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("TFLCTuru"));
    setWindowTitle(QStringLiteral("Çıktı Türünü Seçiniz"));
    auto* group = new QGroupBox(QStringLiteral("Çıktı Şekli"), this);
    auto* items = new QVBoxLayout(group);
    const QStringList captions{QStringLiteral("&1-Ekran I"),         QStringLiteral("&2-Ekran II"),
                               QStringLiteral("&3-Excel Çıktısı"),   QStringLiteral("&4-Dosyaya Ekle"),
                               QStringLiteral("&5-Tasarımı Göster"), QStringLiteral("&6-Fast Report 3")};
    for (int kind = 0; kind < captions.size(); ++kind) {
        auto* item = new QRadioButton(captions[kind], group);
        m_kinds->addButton(item, kind);
        items->addWidget(item);
    }
    // A current kind outside 0 to 5 has no button, so the dialog opens with nothing checked.
    if (QAbstractButton* current = m_kinds->button(TextOutputKind::current(m_dm.params())))
        current->setChecked(true);
    auto* report = new QPushButton(QStringLiteral("&Raporla"), this);
    auto* close = new QPushButton(QStringLiteral("&Kapat"), this);
    report->setDefault(true);
    connect(report, &QPushButton::clicked, this, &TFLCTuru::report);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(report);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

void TFLCTuru::report() {
    // With nothing checked, checkedId is -1 and the stored kind stays as it was, yet the dialog
    // still accepts.
    if (m_kinds->checkedId() >= 0)
        TextOutputKind::set(m_kinds->checkedId());
    accept();
}

bool TFLCTuru::choose(TFSDM& dm, QWidget* parent) {
    TFLCTuru dialog(dm, parent);
    // True only after Raporla; Kapat or closing the window gives false.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace mirava
