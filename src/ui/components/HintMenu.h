#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>

namespace velmora::ui::components {

// The suggestions of a hint field: up to eight matches of the typed text, shown while the field
// has the focus. A pick or Escape hides them until the field loses the focus and gains it again.
// The arrows walk a highlight through them while the field keeps the keyboard, so Enter can take the
// highlighted one; Up from the first gives the typed text back.
class HintMenu : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY changed)
    Q_PROPERTY(QStringList suggestions READ suggestions WRITE setSuggestions NOTIFY changed)
    Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY changed)
    Q_PROPERTY(QStringList filtered READ filtered NOTIFY changed)
    Q_PROPERTY(bool expanded READ expanded NOTIFY changed)
    Q_PROPERTY(int highlighted READ highlighted NOTIFY changed)

public:
    static constexpr qint32 kLimit = 8;

    explicit HintMenu(QObject* parent = nullptr);

    QString value() const { return value_; }
    void setValue(const QString& value);
    QStringList suggestions() const { return suggestions_; }
    void setSuggestions(const QStringList& suggestions);
    bool focused() const { return focused_; }
    // Follows the field's focus changes only.
    void setFocused(bool focused);

    QStringList filtered() const { return filtered_; }
    // Focused with something to offer, unless the one match is what the field already holds.
    bool expanded() const;

    // The index of the highlighted entry; -1 while the typed text is what Enter takes.
    int highlighted() const { return expanded() ? highlighted_ : -1; }
    // Moves the highlight by `by` entries, from the typed text down into the entries and back.
    Q_INVOKABLE void step(int by);

    // The entry to report; the menu then stays hidden until the focus comes back.
    Q_INVOKABLE QString pick(int index);
    // Hidden until the focus comes back, nothing picked.
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void changed();

private:
    void refilter();

    QString value_;
    QStringList suggestions_;
    bool focused_ = false;
    QStringList filtered_;
    int highlighted_ = -1;
};

}  // namespace velmora::ui::components
