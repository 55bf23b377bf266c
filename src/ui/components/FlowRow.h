#pragma once

#include <QtQml/qqmlregistration.h>
#include "ui/components/ChildLayout.h"

namespace velmora::ui::components {

// Lays its visible children out left to right, `spacing` apart, starting a new line `lineSpacing`
// below when the next child would pass the right edge. Children keep their implicit sizes.
class FlowRow : public velmora::ui::components::ChildLayout {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal spacing MEMBER spacing_ NOTIFY spacingChanged)
    Q_PROPERTY(qreal lineSpacing MEMBER lineSpacing_ NOTIFY spacingChanged)

public:
    explicit FlowRow(QQuickItem* parent = nullptr);

Q_SIGNALS:
    void spacingChanged();

protected:
    void arrange() override;

private:
    qreal spacing_ = 8;
    qreal lineSpacing_ = 6;
};

}  // namespace velmora::ui::components
