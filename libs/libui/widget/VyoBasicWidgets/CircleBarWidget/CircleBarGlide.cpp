/*
 * Animates the window's position with two separate animations, each made on first use and reused
 * afterwards. Both methods work out where the ring centre should end and convert that to a window
 * corner with the same inset.
 */
#include "VyoBasicWidgets/CircleBarWidget/CircleBarGlide.h"

#include <QPropertyAnimation>
#include <QWidget>

CircleBarGlide::CircleBarGlide(QObject *menu)
    : QObject(menu)
{
}

void CircleBarGlide::toEdge(QWidget *window, const QRect &screen, bool toRight, const CircleBarRadii &radii)
{
    if (!m_borderAnimation) {
        // Bound to the window of the first call; a different window passed later would only supply
        // the start position.
        m_borderAnimation = new QPropertyAnimation(window, "pos", parent());
        connect(m_borderAnimation, &QPropertyAnimation::finished, this, [this] { emit edgeReached(m_toRightBorder); });
    }
    m_toRightBorder = toRight;
    const int r = int(radii.center);
    const QPoint target = toRight ? QPoint(screen.width() - r, screen.height() / 2) : QPoint(r, screen.height() / 2);
    // From ring centre to window corner: at scale 1 it is 9 - 150 = -141. On a 1920x1080 screen at
    // the origin the right edge gives centre (1900, 540) and corner (1759, 399).
    const int inset = int(9 - radii.max);
    m_borderAnimation->setDuration(200);
    m_borderAnimation->setStartValue(window->pos());
    m_borderAnimation->setEndValue(target + screen.topLeft() + QPoint(inset, inset));
    m_borderAnimation->setEasingCurve(QEasingCurve::Linear);
    m_borderAnimation->start();
}

void CircleBarGlide::toPoint(QWidget *window, const QPoint &pos, const QRect &screen, const CircleBarRadii &radii)
{
    if (!m_moveAnimation)
        m_moveAnimation = new QPropertyAnimation(window, "pos", parent());
    QPoint p = pos;
    // Only x is limited. At scale 1 on that screen, a drop at x 1900 is pulled back to 1920 - 20 -
    // 13 = 1887.
    if (radii.center > p.x() - screen.x())
        p.setX(int(radii.center + screen.x()));
    else if (p.x() + radii.center + 9 - screen.x() > screen.width())
        p.setX(int(screen.x() + screen.width() - radii.center - 13));
    const int inset = int(9 - radii.max);
    const QPoint end = p + QPoint(inset, inset);
    if (m_moveAnimation->state() == QAbstractAnimation::Running) {
        // Must be read before stop and the new duration, which would change it.
        const int remaining = m_moveAnimation->duration() - m_moveAnimation->currentLoopTime();
        m_moveAnimation->stop();
        m_moveAnimation->setDuration(remaining);
        m_moveAnimation->setEasingCurve(QEasingCurve::OutQuad);
    } else {
        m_moveAnimation->setDuration(500);
        m_moveAnimation->setEasingCurve(QEasingCurve::InOutQuint);
    }
    m_moveAnimation->setStartValue(window->pos());
    m_moveAnimation->setEndValue(end);
    m_moveAnimation->start();
}
