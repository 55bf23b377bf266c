#include "ui/icons/SvgPath.h"

#include <QtMath>

#include <cmath>
#include <optional>

namespace velmora::ui {

namespace {

class PathReader {
public:
    explicit PathReader(QStringView data) : m_data(data) {}

    QPainterPath read()
    {
        QChar command;
        while (skipSeparators(), m_pos < m_data.size()) {
            if (isCommand(m_data[m_pos]))
                command = m_data[m_pos++];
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
        return m_path;
    }

private:
    static bool isCommand(QChar c) { return QStringView(u"MmLlHhVvCcSsQqTtAaZz").contains(c); }

    void skipSeparators()
    {
        while (m_pos < m_data.size() && (m_data[m_pos].isSpace() || m_data[m_pos] == u','))
            ++m_pos;
    }

    std::optional<double> number()
    {
        skipSeparators();
        const qsizetype start = m_pos;
        auto digits = [this] {
            const qsizetype from = m_pos;
            while (m_pos < m_data.size() && m_data[m_pos] >= u'0' && m_data[m_pos] <= u'9')
                ++m_pos;
            return m_pos > from;
        };
        if (m_pos < m_data.size() && (m_data[m_pos] == u'+' || m_data[m_pos] == u'-'))
            ++m_pos;
        bool any = digits();
        if (m_pos < m_data.size() && m_data[m_pos] == u'.') {
            ++m_pos;
            any = digits() || any;
        }
        if (!any) {
            m_pos = start;
            return std::nullopt;
        }
        if (m_pos < m_data.size() && (m_data[m_pos] == u'e' || m_data[m_pos] == u'E')) {
            const qsizetype mark = m_pos++;
            if (m_pos < m_data.size() && (m_data[m_pos] == u'+' || m_data[m_pos] == u'-'))
                ++m_pos;
            if (!digits())
                m_pos = mark;
        }
        bool ok = false;
        const double value = m_data.sliced(start, m_pos - start).toDouble(&ok);
        if (!ok)
            m_pos = start;
        return ok ? std::optional(value) : std::nullopt;
    }

    // Arc flags are single digits that may touch the next number ("a1 1 0 013 4").
    std::optional<bool> flag()
    {
        skipSeparators();
        if (m_pos < m_data.size() && (m_data[m_pos] == u'0' || m_data[m_pos] == u'1'))
            return m_data[m_pos++] == u'1';
        return std::nullopt;
    }

    std::optional<QPointF> point(bool relative)
    {
        const auto x = number();
        const auto y = x ? number() : std::nullopt;
        if (!y)
            return std::nullopt;
        return relative ? m_current + QPointF(*x, *y) : QPointF(*x, *y);
    }

    bool apply(QChar command)
    {
        const bool relative = command.isLower();
        switch (command.toUpper().unicode()) {
        case u'M': return moveTo(relative);
        case u'L': return lineTo(point(relative));
        case u'H': return horizontal(relative);
        case u'V': return vertical(relative);
        case u'C': return cubic(relative, false);
        case u'S': return cubic(relative, true);
        case u'Q': return quadratic(relative, false);
        case u'T': return quadratic(relative, true);
        case u'A': return arc(relative);
        case u'Z': return close();
        default: return false;
        }
    }

    bool moveTo(bool relative)
    {
        const auto to = point(relative);
        if (!to)
            return false;
        m_path.moveTo(*to);
        m_current = m_start = *to;
        m_lastControl.reset();
        return true;
    }

    bool lineTo(std::optional<QPointF> to)
    {
        if (!to)
            return false;
        m_path.lineTo(*to);
        m_current = *to;
        m_lastControl.reset();
        return true;
    }

    bool horizontal(bool relative)
    {
        const auto x = number();
        return x && lineTo(QPointF(relative ? m_current.x() + *x : *x, m_current.y()));
    }

    bool vertical(bool relative)
    {
        const auto y = number();
        return y && lineTo(QPointF(m_current.x(), relative ? m_current.y() + *y : *y));
    }

    QPointF reflectedControl(bool cubicCurve) const
    {
        const bool follows = m_lastControl && m_lastWasCubic == cubicCurve;
        return follows ? 2 * m_current - *m_lastControl : m_current;
    }

    bool cubic(bool relative, bool smooth)
    {
        const std::optional<QPointF> c1 = smooth ? std::optional(reflectedControl(true)) : point(relative);
        const auto c2 = c1 ? point(relative) : std::nullopt;
        const auto to = c2 ? point(relative) : std::nullopt;
        if (!to)
            return false;
        m_path.cubicTo(*c1, *c2, *to);
        finishCurve(*c2, *to, true);
        return true;
    }

    bool quadratic(bool relative, bool smooth)
    {
        const std::optional<QPointF> control = smooth ? std::optional(reflectedControl(false)) : point(relative);
        const auto to = control ? point(relative) : std::nullopt;
        if (!to)
            return false;
        m_path.quadTo(*control, *to);
        finishCurve(*control, *to, false);
        return true;
    }

    void finishCurve(QPointF control, QPointF to, bool cubicCurve)
    {
        m_current = to;
        m_lastControl = control;
        m_lastWasCubic = cubicCurve;
    }

    bool arc(bool relative)
    {
        const auto rx = number();
        const auto ry = rx ? number() : std::nullopt;
        const auto rotation = ry ? number() : std::nullopt;
        const auto large = rotation ? flag() : std::nullopt;
        const auto sweep = large ? flag() : std::nullopt;
        const auto to = sweep ? point(relative) : std::nullopt;
        if (!to)
            return false;
        arcTo(std::abs(*rx), std::abs(*ry), qDegreesToRadians(*rotation), *large, *sweep, *to);
        m_current = *to;
        m_lastControl.reset();
        return true;
    }

    // Endpoint to centre form, then one cubic per quarter turn at most.
    void arcTo(double rx, double ry, double phi, bool large, bool sweep, QPointF to)
    {
        const QPointF from = m_current;
        if (from == to)
            return;
        if (rx == 0 || ry == 0) {
            m_path.lineTo(to);
            return;
        }
        const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
        const QPointF half = (from - to) / 2;
        const double x1 = cosPhi * half.x() + sinPhi * half.y();
        const double y1 = -sinPhi * half.x() + cosPhi * half.y();
        const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
        if (lambda > 1) {
            rx *= std::sqrt(lambda);
            ry *= std::sqrt(lambda);
        }
        const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
        const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
        const double coef = (large == sweep ? -1 : 1) * std::sqrt(std::max(0.0, num / den));
        const double cxp = coef * rx * y1 / ry;
        const double cyp = -coef * ry * x1 / rx;
        const QPointF mid = (from + to) / 2;
        const double cx = cosPhi * cxp - sinPhi * cyp + mid.x();
        const double cy = sinPhi * cxp + cosPhi * cyp + mid.y();

        auto angle = [](double ux, double uy, double vx, double vy) { return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy); };
        const double ux = (x1 - cxp) / rx, uy = (y1 - cyp) / ry;
        const double vx = (-x1 - cxp) / rx, vy = (-y1 - cyp) / ry;
        const double start = angle(1, 0, ux, uy);
        double extent = angle(ux, uy, vx, vy);
        if (!sweep && extent > 0)
            extent -= 2 * M_PI;
        else if (sweep && extent < 0)
            extent += 2 * M_PI;

        auto onEllipse = [&](double x, double y) {
            return QPointF(cx + rx * cosPhi * x - ry * sinPhi * y, cy + rx * sinPhi * x + ry * cosPhi * y);
        };
        const int segments = std::max(1, int(std::ceil(std::abs(extent) / (M_PI / 2) - 1e-9)));
        const double step = extent / segments;
        const double handle = 4.0 / 3.0 * std::tan(step / 4);
        for (int i = 0; i < segments; ++i) {
            const double a1 = start + i * step, a2 = a1 + step;
            const QPointF c1 = onEllipse(std::cos(a1) - handle * std::sin(a1), std::sin(a1) + handle * std::cos(a1));
            const QPointF c2 = onEllipse(std::cos(a2) + handle * std::sin(a2), std::sin(a2) - handle * std::cos(a2));
            m_path.cubicTo(c1, c2, i + 1 == segments ? to : onEllipse(std::cos(a2), std::sin(a2)));
        }
    }

    bool close()
    {
        m_path.closeSubpath();
        m_current = m_start;
        m_lastControl.reset();
        return true;
    }

    QStringView m_data;
    qsizetype m_pos = 0;
    QPainterPath m_path;
    QPointF m_current;
    QPointF m_start;
    std::optional<QPointF> m_lastControl;
    bool m_lastWasCubic = false;
};

}  // namespace

QPainterPath parseSvgPath(QStringView data)
{
    return PathReader(data).read();
}

}  // namespace velmora::ui
