#pragma once

#include <QMetaEnum>
#include <QString>

#include <type_traits>

namespace velmora::ui::screens {

// An action a screen runs: a value of its model's `Action` enumeration, which the screen's QML reads
// by the same name (`MyRequestScreenModel.Extend`), so no action is spelled twice. An action on one
// row of a list (choosing one response, saving one vehicle) also carries the row's key: its wait and
// its failure are that row's alone, and the list shows them as a flag of the row.
class ScreenAction {
public:
    // None named: a call nothing waits for by name, whose failure no success takes back.
    ScreenAction() = default;
    // Implicit, so that a model runs `Action::Extend` as it is. Only an enumeration registered with
    // Q_ENUM is taken: QML could not read another, and the log names the action by it.
    template <typename E>
    requires std::is_enum_v<E> ScreenAction(E action, QString row = {})  // NOLINT(google-explicit-constructor)
        : enumeration_(QMetaEnum::fromType<E>()), value_(static_cast<int>(action)), row_(std::move(row)) {}

    bool named() const { return enumeration_.isValid(); }
    int value() const { return value_; }
    const QString& row() const { return row_; }
    // As the log shows it: "Choose 12".
    QString name() const;

    // The same action on the same row; the enumeration is the model's own, the same for all its actions.
    bool operator==(const ScreenAction& other) const {
        return named() == other.named() && value_ == other.value_ && row_ == other.row_;
    }

private:
    QMetaEnum enumeration_;
    int value_ = -1;
    QString row_;
};

}  // namespace velmora::ui::screens
