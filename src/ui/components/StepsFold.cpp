/*
 * Numbers steps and hides those past the third until unfold is called. The visible steps and the
 * button's label both come from hiddenCount, so they agree.
 */
#include "ui/components/StepsFold.h"

#include "strings/Strings.h"

namespace velmora::ui::components {

namespace {

constexpr qsizetype kFolded = 3;

}  // namespace

QStringList numberedSteps(const QStringList& steps) {
    QStringList out;
    for (qsizetype i = 0; i < steps.size(); ++i)
        out.append(QString::number(i + 1) + QStringLiteral(". ") + steps[i]);
    return out;
}

void StepsFold::setSteps(const QStringList& steps) {
    if (steps == steps_)
        return;
    steps_ = steps;
    // Reached only for a different list, so setting equal steps again keeps the user's unfolding.
    all_ = false;
    Q_EMIT changed();
}

// Five steps hide 2 and show 3; three or fewer hide none, which leaves the label empty.
qsizetype StepsFold::hiddenCount() const { return all_ || steps_.size() <= kFolded ? 0 : steps_.size() - kFolded; }

QStringList StepsFold::shown() const { return numberedSteps(steps_.first(steps_.size() - hiddenCount())); }

QString StepsFold::moreLabel() const {
    const qsizetype hidden = hiddenCount();
    return hidden ? Strings::format(QStringLiteral("steps.more"), hidden) : QString();
}

void StepsFold::unfold() {
    if (all_)
        return;
    all_ = true;
    Q_EMIT changed();
}

}  // namespace velmora::ui::components
