/*
 * Carries out the pointer steps common to the rings, steered by the Rules given at construction. A
 * subclass passes its events to stepProcessor, which centres the position, presses or unchecks
 * buttons, tells the hand-up handler and asks for a repaint. It neither accepts nor consumes the
 * event, so the subclass still has to pass it on.
 */
#include "RingWidget.h"

#include "HandupHandler.h"

#include <QDebug>
#include <QMouseEvent>
#include <QTouchEvent>

RingWidget::RingWidget(const Rules &rules, QWidget *parent)
    : QWidget(parent)
    , m_rules(rules)
{
}

void RingWidget::pressButtons(const QPoint &p)
{
    const QString hit = SectorPattern::pressButtons(m_buttons, p, m_rules.logDeadButtons);
    // A press that hits nothing leaves the earlier name in place.
    if (!hit.isEmpty())
        m_pressedButton = hit;
}

void RingWidget::forwardToHandup(QEvent *event, const QPoint &p)
{
    // The handler is a raw pointer, so whoever set it must reset it before the handler is
    // destroyed.
    if (m_handupHandler && m_widgetShow)
        m_handupHandler->forwardEvent(event, p);
}

void RingWidget::stepProcessor(QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        const auto *touch = static_cast<QTouchEvent *>(event);
        if (touch->touchPoints().isEmpty())
            return;
        if (m_rules.logDeadButtons)
            qDebug() << "===========" << touch->touchPoints().size();
        const QPoint p = SectorPattern::centred(this, touch->touchPoints().first().pos().toPoint());
        // The active-window rule holds back only the press; the hand-up handler is told in either
        // case.
        if (event->type() == QEvent::TouchBegin && (!m_rules.touchNeedsActiveWindow || isActiveWindow()))
            pressButtons(p);
        forwardToHandup(event, p);
        update();
        return;
    }
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_rules.ignoreSynthesizedPress && mouse->source() == Qt::MouseEventSynthesizedBySystem)
            return;
        const QPoint p = SectorPattern::centred(this, mouse->pos());
        pressButtons(p);
        forwardToHandup(event, p);
        update();
        return;
    }
    case QEvent::Hide:
        if (!m_rules.hideUnchecksMomentary)
            return;
        Q_FALLTHROUGH();
    case QEvent::MouseButtonRelease:
    case QEvent::WindowDeactivate:
        SectorPattern::uncheckMomentary(m_buttons, m_rules.logDeadButtons);
        // Only the release carries a position; casting a Hide or WindowDeactivate event to
        // QMouseEvent would be invalid.
        if (event->type() == QEvent::MouseButtonRelease)
            forwardToHandup(event, SectorPattern::centred(this, static_cast<QMouseEvent *>(event)->pos()));
        update();
        return;
    default:
        return;
    }
}
