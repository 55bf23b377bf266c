#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QQuickPaintedItem>

namespace velmora::ui {

// One icon of the set, drawn as vector paths in `color`. 24 x 24 unless laid out otherwise;
// a name the set lacks draws nothing and hides the item, so layouts close up around it.
// The path data is parsed when the name changes, never on a redraw.
class TablerIcon : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(TablerIconPainter)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit TablerIcon(QQuickItem* parent = nullptr);

    QString name() const { return name_; }
    void setName(const QString& name);
    QColor color() const { return color_; }
    void setColor(const QColor& color);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void nameChanged();
    void colorChanged();

private:
    QString name_;
    QColor color_ = Qt::black;
    QList<QPainterPath> paths_;
    bool filled_ = false;
};

}  // namespace velmora::ui
