#include "UtilsDrawCursorMngr.h"

#include "VyoPainterBase/view/CursorLabel.h"

#include <QDateTime>
#include <QGraphicsView>
#include <QTimerEvent>

namespace VyoPainterBase {

UtilsDrawCursorMngr::UtilsDrawCursorMngr(QGraphicsView *view)
    : m_view(view)
    , m_clock([]() { return quint64(QDateTime::currentMSecsSinceEpoch()); })
{
}

UtilsDrawCursorMngr::~UtilsDrawCursorMngr()
{
    for (const QPointer<CursorLabel> &label : qAsConst(m_labels))
        delete label.data();
}

QString UtilsDrawCursorMngr::authorKey(const VyoXUuid &id)
{
    return QStringLiteral("%1-%2").arg(id.getUid()).arg(id.getDeviceCode());
}

CursorLabel *UtilsDrawCursorMngr::penCursor(const VyoXUuid &id) const
{
    return m_labels.value(authorKey(id)).data();
}

void UtilsDrawCursorMngr::updatePenCursor(const VyoXUuid &id, const QPointF &scenePoint)
{
    if (!m_view)
        return;
    QPointer<CursorLabel> &label = m_labels[authorKey(id)];
    if (!label)
        label = new CursorLabel(m_view.data());
    label->setVisible(true);
    label->setLastShownTime(m_clock());
    const QPoint tip = m_view->mapFromScene(scenePoint);
    label->move(tip.x(), tip.y() - label->height());
    startHideTimer();
}

void UtilsDrawCursorMngr::hidePenCursor(const VyoXUuid &id)
{
    CursorLabel *label = penCursor(id);
    if (!label)
        return;
    label->hide();
    label->setLastShownTime(0);
}

void UtilsDrawCursorMngr::hideAllPenCursors()
{
    for (const QPointer<CursorLabel> &label : qAsConst(m_labels)) {
        if (label)
            label->hide();
    }
}

void UtilsDrawCursorMngr::startHideTimer()
{
    if (m_timerId == 0)
        m_timerId = startTimer(kHideAfterMs, Qt::CoarseTimer);
}

void UtilsDrawCursorMngr::stopHideTimer()
{
    if (m_timerId == 0)
        return;
    killTimer(m_timerId);
    m_timerId = 0;
}

void UtilsDrawCursorMngr::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_timerId)
        sweep();
}

void UtilsDrawCursorMngr::sweep()
{
    // A clock set back gives a huge difference, so the label hides.
    const quint64 now = m_clock();
    bool active = false;
    for (const QPointer<CursorLabel> &label : qAsConst(m_labels)) {
        if (!label || label->lastShownTime() == 0)
            continue;
        if (now - label->lastShownTime() <= quint64(kHideAfterMs)) {
            active = true;
            continue;
        }
        label->hide();
        label->setLastShownTime(0);
    }
    if (!active)
        stopHideTimer();
}

} // namespace VyoPainterBase
