#include "ui/components/StepsFold.h"

#include "ui/strings/Strings.h"

namespace velmora::ui::components {

namespace {

constexpr qsizetype kFolded = 3;

}  // namespace

void StepsFold::setSteps(const QStringList& steps)
{
    if (steps == m_steps)
        return;
    m_steps = steps;
    m_all = false;
    Q_EMIT changed();
}

qsizetype StepsFold::hiddenCount() const
{
    return m_all || m_steps.size() <= kFolded ? 0 : m_steps.size() - kFolded;
}

QStringList StepsFold::shown() const
{
    QStringList out;
    const qsizetype count = m_steps.size() - hiddenCount();
    for (qsizetype i = 0; i < count; ++i)
        out.append(QString::number(i + 1) + QStringLiteral(". ") + m_steps[i]);
    return out;
}

QString StepsFold::moreLabel() const
{
    const qsizetype hidden = hiddenCount();
    return hidden ? Strings::format(QStringLiteral("steps.more"), hidden) : QString();
}

void StepsFold::unfold()
{
    if (m_all)
        return;
    m_all = true;
    Q_EMIT changed();
}

}  // namespace velmora::ui::components
