/*
 * Holds copies of a touch's mouse events and later posts them again, in order, to the widget under
 * the finger. setStartPos() must run first because it picks the receiver, and without one
 * storeMouseEvent() drops its input. replayMouseEvents() empties the queue and notes whether a
 * press went out without its release, which sendRelease() uses to supply the missing one.
 */
#include "VyoMouseGesture.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

// A target that is not a widget leaves m_target null, so setStartPos() finds no receiver and
// nothing is ever held.
VyoMouseGesture::VyoMouseGesture(QObject *target) : QGesture(target), m_target(qobject_cast<QWidget *>(target))
{
}

VyoMouseGesture::~VyoMouseGesture()
{
    qDeleteAll(m_held);
}

void VyoMouseGesture::clear()
{
    m_rightClick = false;
    qDeleteAll(m_held);
    m_held.clear();
    m_receiver = nullptr;
}

void VyoMouseGesture::setStartPos(const QPoint &globalPos)
{
    clear();
    if (!m_target)
        return;
    m_startPos = globalPos;
    m_lastPos = globalPos;
    QWidget *child = m_target->childAt(m_target->mapFromGlobal(globalPos));
    m_receiver = child ? child : m_target.data();
}

void VyoMouseGesture::storeMouseEvent(QMouseEvent *event)
{
    if (!m_receiver)
        return;
    // The window position stands in for the local one, which replay works out afresh from the
    // screen position. The application source matters: the mouse recogniser takes in only
    // system-synthesized events, so a replayed copy is not held again.
    m_held.append(new QMouseEvent(event->type(), event->windowPos(), event->windowPos(), event->screenPos(),
                                  event->button(), event->buttons(), event->modifiers(),
                                  Qt::MouseEventSynthesizedByApplication));
}

bool VyoMouseGesture::postGuarded(QObject *receiver, QEvent *event, const QPointer<VyoMouseGesture> &guard)
{
    // The event queue takes ownership, so the event must be on the heap. Events of equal priority
    // keep their posting order, so a press stays ahead of its moves.
    QCoreApplication::postEvent(receiver, event, Qt::HighEventPriority);
    return !guard.isNull();
}

void VyoMouseGesture::replayMouseEvents()
{
    const QPointer<VyoMouseGesture> guard(this);
    while (!m_held.isEmpty() && m_receiver) {
        QMouseEvent *held = m_held.first();
        const QEvent::Type type = held->type();
        if (!m_releaseOwed)
            m_releaseOwed = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        QWidget *window = m_receiver->window();
        const bool release = type == QEvent::MouseButtonRelease;
        // Presses and moves enter through the native window so that Qt does its usual widget
        // dispatch, while a release goes straight to the receiver. Without a window handle the
        // event stays at the head of the queue for a later call.
        QObject *destination = release ? static_cast<QObject *>(m_receiver.data()) : window->windowHandle();
        if (!destination)
            return;
        const QPointF global = held->screenPos();
        const QPoint windowLocal = window->mapFromGlobal(global.toPoint());
        const QPoint local = release ? m_receiver->mapFromGlobal(global.toPoint()) : windowLocal;
        m_lastPos = global.toPoint();
        Qt::MouseButton button = held->button();
        Qt::MouseButtons buttons = held->buttons();
        // The flag is read at replay and not at storing, so a press held as left/left becomes
        // right/right if the long press was recognised in between.
        if (m_rightClick && (button == Qt::LeftButton || buttons == Qt::LeftButton)) {
            button = Qt::RightButton;
            buttons = Qt::RightButton;
        }
        auto *replayed = new QMouseEvent(type, local, windowLocal, global, button, buttons, held->modifiers(),
                                         held->source());
        m_held.removeFirst();
        delete held;
        if (!postGuarded(destination, replayed, guard))
            return;
        // The right press goes through the window, where Qt raises the
        // context menu itself (on press, as Linux has it): none is added.
        if (release)
            m_releaseOwed = false;
    }
}

void VyoMouseGesture::sendRelease(Qt::KeyboardModifiers modifiers)
{
    const QPointer<VyoMouseGesture> guard(this);
    // Held events go first, since a release among them settles the debt. With a press and a move
    // held, both are posted and one release follows at the move's position.
    replayMouseEvents();
    if (guard.isNull() || !m_receiver || !m_releaseOwed)
        return;
    const QPoint local = m_receiver->mapFromGlobal(m_lastPos);
    const QPoint windowLocal = m_receiver->window()->mapFromGlobal(m_lastPos);
    auto *release = new QMouseEvent(QEvent::MouseButtonRelease, local, windowLocal, m_lastPos,
                                    m_rightClick ? Qt::RightButton : Qt::LeftButton, Qt::NoButton, modifiers,
                                    Qt::MouseEventSynthesizedByApplication);
    if (postGuarded(m_receiver, release, guard))
        m_releaseOwed = false;
}
