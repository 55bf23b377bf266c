/*
 * Walks the path text once from left to right: read() takes a command letter, or repeats the last
 * one when a number comes next, and apply() hands it to the method that reads its arguments and
 * draws it. Between commands, current_ holds the point relative coordinates add to, start_ the
 * point a close returns to and lastControl_ the control point a smooth curve mirrors. Each method
 * reads all its arguments before it draws, so a malformed command adds nothing to the path.
 */
#include "ui/icons/SvgPath.h"

#include <QtMath>

#include <cmath>
#include <optional>

namespace velmora::ui {

namespace {

// Serves one read of one text. It holds only a view, so the text must outlive it.
class PathReader {
public:
    explicit PathReader(QStringView data) : data_(data) {}

    QPainterPath read() {
        QChar command;
        while (skipSeparators(), pos_ < data_.size()) {
            if (isCommand(data_[pos_]))
                command = data_[pos_++];
            else if (command.isNull() || command == u'z' || command == u'Z')
                break;  // numbers without a command they could repeat
            if (!apply(command))
                break;
            // After a move, further coordinate pairs are lines.
            if (command == u'm')
                command = u'l';
            else if (command == u'M')
                command = u'L';
        }
        return path_;
    }

private:
    static bool isCommand(QChar c) { return QStringView(u"MmLlHhVvCcSsQqTtAaZz").contains(c); }

    void skipSeparators() {
        while (pos_ < data_.size() && (data_[pos_].isSpace() || data_[pos_] == u','))
            ++pos_;
    }

    // Takes the longest number at the position and leaves the rest, so numbers need no separator:
    // "10-5" reads as 10 and -5, "1.5.5" as 1.5 and .5. On failure the position goes back to the
    // number's start.
    std::optional<double> number() {
        skipSeparators();
        const qsizetype start = pos_;
        auto digits = [this] {
            const qsizetype from = pos_;
            while (pos_ < data_.size() && data_[pos_] >= u'0' && data_[pos_] <= u'9')
                ++pos_;
            return pos_ > from;
        };
        if (pos_ < data_.size() && (data_[pos_] == u'+' || data_[pos_] == u'-'))
            ++pos_;
        bool any = digits();
        if (pos_ < data_.size() && data_[pos_] == u'.') {
            ++pos_;
            // digits() has to come first: with `any` in front, "1.5" would skip the call and leave
            // the 5 unread.
            any = digits() || any;
        }
        if (!any) {
            pos_ = start;
            return std::nullopt;
        }
        if (pos_ < data_.size() && (data_[pos_] == u'e' || data_[pos_] == u'E')) {
            const qsizetype mark = pos_++;
            if (pos_ < data_.size() && (data_[pos_] == u'+' || data_[pos_] == u'-'))
                ++pos_;
            if (!digits())
                pos_ = mark;
        }
        bool ok = false;
        const double value = data_.sliced(start, pos_ - start).toDouble(&ok);
        if (!ok)
            pos_ = start;
        return ok ? std::optional(value) : std::nullopt;
    }

    // Arc flags are single digits that may touch the next number ("a1 1 0 013 4").
    std::optional<bool> flag() {
        skipSeparators();
        if (pos_ < data_.size() && (data_[pos_] == u'0' || data_[pos_] == u'1'))
            return data_[pos_++] == u'1';
        return std::nullopt;
    }

    std::optional<QPointF> point(bool relative) {
        const auto x = number();
        const auto y = x ? number() : std::nullopt;
        if (!y)
            return std::nullopt;
        // Adds to the point where the command began, as current_ moves only after all of a curve's
        // points are read.
        return relative ? current_ + QPointF(*x, *y) : QPointF(*x, *y);
    }

    bool apply(QChar command) {
        const bool relative = command.isLower();
        switch (command.toUpper().unicode()) {
            case u'M':
                return moveTo(relative);
            case u'L':
                return lineTo(point(relative));
            case u'H':
                return horizontal(relative);
            case u'V':
                return vertical(relative);
            case u'C':
                return cubic(relative, false);
            case u'S':
                return cubic(relative, true);
            case u'Q':
                return quadratic(relative, false);
            case u'T':
                return quadratic(relative, true);
            case u'A':
                return arc(relative);
            case u'Z':
                return close();
            default:
                return false;
        }
    }

    bool moveTo(bool relative) {
        const auto to = point(relative);
        if (!to)
            return false;
        path_.moveTo(*to);
        // A later close returns here.
        current_ = start_ = *to;
        lastControl_.reset();
        return true;
    }

    bool lineTo(std::optional<QPointF> to) {
        if (!to)
            return false;
        path_.lineTo(*to);
        current_ = *to;
        // Forgets the control point, so a smooth curve after a line has nothing to mirror.
        lastControl_.reset();
        return true;
    }

    bool horizontal(bool relative) {
        const auto x = number();
        return x && lineTo(QPointF(relative ? current_.x() + *x : *x, current_.y()));
    }

    bool vertical(bool relative) {
        const auto y = number();
        return y && lineTo(QPointF(current_.x(), relative ? current_.y() + *y : *y));
    }

    // Mirrors the last control point through the current point, which keeps the tangent across the
    // joint: from (8,4) at (10,0) it gives (12,-4). After anything but a curve of the same kind,
    // the current point itself is the control.
    QPointF reflectedControl(bool cubicCurve) const {
        const bool follows = lastControl_ && lastWasCubic_ == cubicCurve;
        return follows ? 2 * current_ - *lastControl_ : current_;
    }

    bool cubic(bool relative, bool smooth) {
        // The smooth form has no first control point in the text, so it reads two points instead
        // of three.
        const std::optional<QPointF> c1 = smooth ? std::optional(reflectedControl(true)) : point(relative);
        const auto c2 = c1 ? point(relative) : std::nullopt;
        const auto to = c2 ? point(relative) : std::nullopt;
        if (!to)
            return false;
        path_.cubicTo(*c1, *c2, *to);
        finishCurve(*c2, *to, true);
        return true;
    }

    bool quadratic(bool relative, bool smooth) {
        const std::optional<QPointF> control = smooth ? std::optional(reflectedControl(false)) : point(relative);
        const auto to = control ? point(relative) : std::nullopt;
        if (!to)
            return false;
        path_.quadTo(*control, *to);
        finishCurve(*control, *to, false);
        return true;
    }

    void finishCurve(QPointF control, QPointF to, bool cubicCurve) {
        current_ = to;
        // For a quadratic this may itself be a mirrored point, so a run of smooth ones keeps
        // mirroring from one to the next.
        lastControl_ = control;
        lastWasCubic_ = cubicCurve;
    }

    bool arc(bool relative) {
        const auto rx = number();
        const auto ry = rx ? number() : std::nullopt;
        const auto rotation = ry ? number() : std::nullopt;
        const auto large = rotation ? flag() : std::nullopt;
        const auto sweep = large ? flag() : std::nullopt;
        const auto to = sweep ? point(relative) : std::nullopt;
        if (!to)
            return false;
        arcTo(std::abs(*rx), std::abs(*ry), qDegreesToRadians(*rotation), *large, *sweep, *to);
        current_ = *to;
        lastControl_.reset();
        return true;
    }

    // Endpoint to centre form, then one cubic per quarter turn at most.
    void arcTo(double rx, double ry, double phi, bool large, bool sweep, QPointF to) {
        const QPointF from = current_;
        if (from == to)
            return;
        if (rx == 0 || ry == 0) {
            path_.lineTo(to);
            return;
        }
        const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
        const QPointF half = (from - to) / 2;
        // The half chord in the ellipse's own axes, with the rotation undone.
        const double x1 = cosPhi * half.x() + sinPhi * half.y();
        const double y1 = -sinPhi * half.x() + cosPhi * half.y();
        const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
        // Radii too short to span the endpoints grow by the same factor until they just do.
        // Between (0,0) and (4,0) with radii of 1, lambda is 4 and both become 2.
        if (lambda > 1) {
            rx *= std::sqrt(lambda);
            ry *= std::sqrt(lambda);
        }
        const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
        const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
        // Two ellipses pass through both endpoints, and the flags choose the centre. For radii
        // that just reach, rounding can bring num below zero, and max keeps the root from giving
        // NaN.
        const double coef = (large == sweep ? -1 : 1) * std::sqrt(std::max(0.0, num / den));
        const double cxp = coef * rx * y1 / ry;
        const double cyp = -coef * ry * x1 / rx;
        const QPointF mid = (from + to) / 2;
        const double cx = cosPhi * cxp - sinPhi * cyp + mid.x();
        const double cy = sinPhi * cxp + cosPhi * cyp + mid.y();

        auto angle = [](double ux, double uy, double vx, double vy) {
            return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
        };
        const double ux = (x1 - cxp) / rx, uy = (y1 - cyp) / ry;
        const double vx = (-x1 - cxp) / rx, vy = (-y1 - cyp) / ry;
        const double start = angle(1, 0, ux, uy);
        double extent = angle(ux, uy, vx, vy);
        // atan2 gives the shorter way round; the sweep flag fixes the direction. A quarter turn
        // forward with sweep unset becomes three quarters backward.
        if (!sweep && extent > 0)
            extent -= 2 * M_PI;
        else if (sweep && extent < 0)
            extent += 2 * M_PI;

        auto onEllipse = [&](double x, double y) {
            return QPointF(cx + rx * cosPhi * x - ry * sinPhi * y, cy + rx * sinPhi * x + ry * cosPhi * y);
        };
        // The small allowance keeps rounding from adding a third segment to a half turn, and the
        // minimum of 1 prevents a division by zero for a tiny arc.
        const int segments = std::max(1, int(std::ceil(std::abs(extent) / (M_PI / 2) - 1e-9)));
        const double step = extent / segments;
        // The length of the control handles on a unit circle, about 0.552 for a quarter turn. It
        // takes the sign of the step, so the same formulas serve both directions.
        const double handle = 4.0 / 3.0 * std::tan(step / 4);
        for (int i = 0; i < segments; ++i) {
            const double a1 = start + i * step, a2 = a1 + step;
            const QPointF c1 = onEllipse(std::cos(a1) - handle * std::sin(a1), std::sin(a1) + handle * std::cos(a1));
            const QPointF c2 = onEllipse(std::cos(a2) + handle * std::sin(a2), std::sin(a2) - handle * std::cos(a2));
            // The last segment ends on the given point itself, not on a computed one that rounding
            // may have shifted.
            path_.cubicTo(c1, c2, i + 1 == segments ? to : onEllipse(std::cos(a2), std::sin(a2)));
        }
    }

    bool close() {
        path_.closeSubpath();
        // Relative commands after a close count from the start of the subpath.
        current_ = start_;
        lastControl_.reset();
        return true;
    }

    QStringView data_;
    qsizetype pos_ = 0;
    QPainterPath path_;
    QPointF current_;
    QPointF start_;
    std::optional<QPointF> lastControl_;
    bool lastWasCubic_ = false;
};

}  // namespace

QPainterPath parseSvgPath(QStringView data) { return PathReader(data).read(); }

}  // namespace velmora::ui
