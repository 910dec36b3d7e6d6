#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QPlainTextEdit;

namespace mirava {

// Asks why a booking or a pending service is removed: a memo of at most 250 characters with a live
// counter. "Tamam" takes only a reason the deletion rules accept.
class DeletionReasonDialog : public QDialog {
    Q_OBJECT
public:
    DeletionReasonDialog(const QString& heading, QWidget* parent = nullptr);

    QString reason() const;
    void accept() override;

    // The reason, or nothing when the person cancelled.
    static std::optional<QString> ask(QWidget* parent, const QString& heading);

private:
    QPlainTextEdit* m_memo = nullptr;
    QLabel* m_counter = nullptr;
};

} // namespace mirava
