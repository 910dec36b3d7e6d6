#pragma once

#include <QLineEdit>
#include <functional>
#include <optional>

namespace mirava {

// A value box of the query screen: Up and Down step to the previous and next value, a day for a
// date box, the neighbouring value of the report's data otherwise.
class QueryValueBox : public QLineEdit {
    Q_OBJECT
public:
    // Gives the value after (`next`) or before the text, or nothing to leave it.
    using Stepper = std::function<std::optional<QString>(const QString& text, bool next)>;

    explicit QueryValueBox(QWidget* parent = nullptr);
    void setStepper(Stepper stepper) { m_stepper = std::move(stepper); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Stepper m_stepper;
};

} // namespace mirava
