#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>

namespace velmora::ui::components {

// The colour field's mode and palette menu. The field starts as a palette choice unless the colour
// it is first shown with is free text; "another colour" turns it into free text for as long as it
// stays on screen.
class ColorMenu : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(bool custom READ custom NOTIFY modeChanged)
    Q_PROPERTY(bool open READ open WRITE setOpen NOTIFY modeChanged)
    Q_PROPERTY(QStringList palette READ palette CONSTANT)
    Q_PROPERTY(QStringList entries READ entries CONSTANT)

public:
    using QObject::QObject;

    QString value() const { return value_; }
    void setValue(const QString& value);
    bool custom() const { return custom_; }
    bool open() const { return open_; }
    void setOpen(bool open);
    // The palette's names in display order.
    static QStringList palette();
    // What the menu lists: the palette, then "another colour".
    static QStringList entries();

    // The name to report for a palette entry; closes the menu.
    Q_INVOKABLE QString pickPalette(int index);
    // The last entry: free text from now on, the value left as it is.
    Q_INVOKABLE void chooseOther();

    void classBegin() override {}
    // The mode is decided once, from the value the field is first shown with.
    void componentComplete() override;

Q_SIGNALS:
    void valueChanged();
    void modeChanged();

private:
    QString value_;
    bool custom_ = false;
    bool open_ = false;
};

}  // namespace velmora::ui::components
