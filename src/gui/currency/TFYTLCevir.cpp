/*
 * Converts an amount between old lira and new lira in a dialog with one field for each. The event
 * filter records in m_from which of the two fields last took the focus. Enter in a field, or the
 * "Çevir" button, runs convertFrom on that field. convertFrom parses the text with TypedAmount,
 * writes the converted figure into the other field through LiraConverter, and passes the pair to
 * m_converter.keep. Closing the dialog clears the converter's working rows.
 */
#include "currency/TFYTLCevir.h"

#include "currency/TypedAmount.h"
#include "datamodule/Messages.h"
#include "foundation/RegionalFormats.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirava {

namespace {
// The fields are typed into again, so their figures carry no thousands separator that would read
// back as a decimal point.
QString liraFieldText(double value, int decimals) {
    // The regional locale is copied and told to leave out group separators. For example, 1234567
    // with 0 decimals is written as the bare digits, so reading it back gives the same number.
    QLocale locale = RegionalFormats::locale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

QLineEdit* liraField(QWidget* parent, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setAlignment(Qt::AlignRight);
    return field;
}

QPushButton* liraButton(QWidget* parent, const QString& text, const char* name) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Enter belongs to the fields: a default button would convert a second time or close the dialog.
    button->setAutoDefault(false);
    return button;
}
} // namespace

TFYTLCevir::TFYTLCevir(TFSDM& dm, QWidget* parent) : QDialog(parent), m_converter(dm) {
    setObjectName(QStringLiteral("FYTLCevir"));
    setWindowTitle(QStringLiteral("TL-YTL Dönüsüm"));
    m_oldLira = liraField(this, "edTL");
    m_newLira = liraField(this, "edYTL");
    // Each field gets both the focus filter and its own Enter handler. Enter therefore converts
    // from the field it was pressed in, even if m_from pointed elsewhere.
    for (QLineEdit* field : {m_oldLira, m_newLira}) {
        field->installEventFilter(this);
        connect(field, &QLineEdit::returnPressed, this, [this, field] { convertFrom(field); });
    }
    // The old-lira field is the default source, so "Çevir" has a field to convert even before any
    // focus event arrives.
    m_from = m_oldLira;
    QPushButton* convertButton = liraButton(this, QStringLiteral("Çevir"), "btnCevir");
    connect(convertButton, &QPushButton::clicked, this, &TFYTLCevir::convert);
    QPushButton* closeButton = liraButton(this, QStringLiteral("Kapat"), "btnKapat");
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("TL"), m_oldLira);
    form->addRow(QStringLiteral("YTL"), m_newLira);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(convertButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(300);
    m_oldLira->setFocus();
}

// Only FocusIn on the two fields changes m_from. When a click moves the focus to a button, m_from
// keeps the field last typed in, and "Çevir" converts that field.
bool TFYTLCevir::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && (watched == m_oldLira || watched == m_newLira))
        m_from = static_cast<QLineEdit*>(watched);
    return QDialog::eventFilter(watched, event);
}

bool TFYTLCevir::convert() {
    return convertFrom(m_from);
}

// If the text does not parse, the user gets a warning and the text is reselected for retyping. The
// method returns false, and the other field and the converter stay untouched. When it parses, old
// lira gives new lira shown with 2 decimals, and new lira gives old lira shown with 0 decimals.
bool TFYTLCevir::convertFrom(QLineEdit* field) {
    m_from = field;
    const std::optional<double> amount = TypedAmount(field->text());
    if (!amount) {
        ShowWarning(QStringLiteral("Tutar bir sayı olmalıdır."));
        field->setFocus();
        field->selectAll();
        return false;
    }
    double oldLira = *amount;
    double newLira = *amount;
    if (field == m_oldLira) {
        newLira = LiraConverter::toNewLira(oldLira);
        m_newLira->setText(liraFieldText(newLira, 2));
    } else {
        oldLira = LiraConverter::toOldLira(newLira);
        m_oldLira->setText(liraFieldText(oldLira, 0));
    }
    // Both directions reach keep as an (old, new) pair: one figure as typed, the other as
    // computed.
    m_converter.keep(oldLira, newLira);
    return true;
}

// QDialog routes accept and reject through done, so the working rows are cleared on every close,
// including "Kapat" and Escape.
void TFYTLCevir::done(int result) {
    m_converter.clearWorkingRows();
    QDialog::done(result);
}

} // namespace mirava
