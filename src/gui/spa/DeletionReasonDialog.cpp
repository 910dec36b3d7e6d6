/*
 * Collects a deletion reason in a memo that is cut to AgendaDeletion::kReasonSize characters
 * whenever it changes, with a counter label kept in step. accept closes the dialog only when
 * AgendaDeletion::acceptsReason passes; otherwise it shows the rule text and leaves the dialog
 * open. ask wraps the modal run and turns a cancel into an empty optional.
 */
#include "spa/DeletionReasonDialog.h"

#include "datamodule/Messages.h"
#include "spa/AgendaDeletion.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirava {

DeletionReasonDialog::DeletionReasonDialog(const QString& heading, QWidget* parent) : QDialog(parent) {
    setWindowTitle(heading);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(heading, this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName("edNeden");
    layout->addWidget(m_memo);
    // The counter starts from an empty reason, so it reads correctly before anything is typed.
    m_counter = new QLabel(AgendaDeletion::reasonCounter({}), this);
    m_counter->setObjectName("lblSayac");
    m_counter->setAlignment(Qt::AlignRight);
    layout->addWidget(m_counter);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole)->setObjectName("btnTamam");
    buttons->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &DeletionReasonDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The memo holds no more than the log keeps; a paste is cut like typing is.
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] {
        QString text = m_memo->toPlainText();
        if (text.size() > AgendaDeletion::kReasonSize) {
            text.truncate(AgendaDeletion::kReasonSize);
            // setPlainText would emit textChanged again and re-enter this handler; blocking the
            // memo's signals during the rewrite prevents that.
            const QSignalBlocker quiet(m_memo);
            m_memo->setPlainText(text);
            // setPlainText leaves the cursor at the start, so it is moved back to the end, where
            // typing goes on.
            m_memo->moveCursor(QTextCursor::End);
        }
        m_counter->setText(AgendaDeletion::reasonCounter(text));
    });
    resize(460, 220);
}

QString DeletionReasonDialog::reason() const {
    return m_memo->toPlainText();
}

void DeletionReasonDialog::accept() {
    // The reason is checked exactly as typed, untrimmed; on refusal the dialog stays open and the
    // memo keeps its text.
    if (!AgendaDeletion::acceptsReason(reason())) {
        ShowError(AgendaDeletion::reasonText());
        return;
    }
    QDialog::accept();
}

std::optional<QString> DeletionReasonDialog::ask(QWidget* parent, const QString& heading) {
    DeletionReasonDialog dialog(heading, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The text is returned as it stands in the memo, already within the size limit.
    return dialog.reason();
}

} // namespace mirava
