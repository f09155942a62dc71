#include "VyoBasicWidgets/CircleBarWidget/CircleBarGlide.h"

#include <QPropertyAnimation>
#include <QWidget>

CircleBarGlide::CircleBarGlide(QObject *menu)
    : QObject(menu)
{
}

void CircleBarGlide::toEdge(QWidget *window, const QRect &screen, bool toRight, const CircleBarRadii &radii)
{
    if (!m_edgeGlide) {
        m_edgeGlide = new QPropertyAnimation(window, "pos", parent());
        connect(m_edgeGlide, &QPropertyAnimation::finished, this, [this] { emit edgeReached(m_toRight); });
    }
    m_toRight = toRight;
    const int r = int(radii.center);
    const QPoint target = toRight ? QPoint(screen.width() - r, screen.height() / 2) : QPoint(r, screen.height() / 2);
    const int inset = int(9 - radii.max);
    m_edgeGlide->setDuration(200);
    m_edgeGlide->setStartValue(window->pos());
    m_edgeGlide->setEndValue(target + screen.topLeft() + QPoint(inset, inset));
    m_edgeGlide->setEasingCurve(QEasingCurve::Linear);
    m_edgeGlide->start();
}

void CircleBarGlide::toPoint(QWidget *window, const QPoint &pos, const QRect &screen, const CircleBarRadii &radii)
{
    if (!m_pointGlide)
        m_pointGlide = new QPropertyAnimation(window, "pos", parent());
    QPoint p = pos;
    if (radii.center > p.x() - screen.x())
        p.setX(int(radii.center + screen.x()));
    else if (p.x() + radii.center + 9 - screen.x() > screen.width())
        p.setX(int(screen.x() + screen.width() - radii.center - 13));
    const int inset = int(9 - radii.max);
    const QPoint end = p + QPoint(inset, inset);
    if (m_pointGlide->state() == QAbstractAnimation::Running) {
        const int remaining = m_pointGlide->duration() - m_pointGlide->currentLoopTime();
        m_pointGlide->stop();
        m_pointGlide->setDuration(remaining);
        m_pointGlide->setEasingCurve(QEasingCurve::OutQuad);
    } else {
        m_pointGlide->setDuration(500);
        m_pointGlide->setEasingCurve(QEasingCurve::InOutQuint);
    }
    m_pointGlide->setStartValue(window->pos());
    m_pointGlide->setEndValue(end);
    m_pointGlide->start();
}
