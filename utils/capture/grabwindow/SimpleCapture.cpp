/*
 * Turns damage reports, a keep-alive timer and a one-shot retry timer into a paced stream of
 * pictures. All three lead to onFrameArrived, which asks m_rules whether a frame is due, takes the
 * picture and emits setImage. Changed regions gather in m_changed until a picture uses them up. A
 * session runs once: after close, startCapture does nothing.
 */
#include "SimpleCapture.h"

#include "CursorDrawSwitch.h"
#include "MonitorFrame.h"
#include "XcbDamageWatch.h"
#include "XcbScreenGrabber.h"

#include <QDebug>
#include <QSocketNotifier>
#include <QTimer>

#include <cmath>

SimpleCapture::SimpleCapture(quint64 window, const QRect &monitorArea, int frameInterval)
    : m_window(window)
    , m_monitorArea(monitorArea)
    , m_rules(frameInterval)
    , m_grabber(std::make_unique<XcbScreenGrabber>())
    , m_damage(std::make_unique<XcbDamageWatch>(window))
    , m_monitor(std::make_unique<MonitorFrame>(monitorArea))
{
    // Without a connection or a watch, the notifier and timers stay null, so startCapture and
    // close check isOpen before touching them.
    if (!isOpen())
        return;
    m_notifier = new QSocketNotifier(m_damage->socket(), QSocketNotifier::Read, this);
    // Stays off until startCapture, so no frame is taken before the clock runs.
    m_notifier->setEnabled(false);
    connect(m_notifier, &QSocketNotifier::activated, this, &SimpleCapture::onDamage);
    m_keepAlive = new QTimer(this);
    m_keepAlive->setInterval(kKeepAlive);
    connect(m_keepAlive, &QTimer::timeout, this, &SimpleCapture::onFrameArrived);
    m_pending = new QTimer(this);
    m_pending->setSingleShot(true);
    m_pending->setTimerType(Qt::PreciseTimer);
    connect(m_pending, &QTimer::timeout, this, &SimpleCapture::onFrameArrived);
}

SimpleCapture::~SimpleCapture()
{
    close();
}

bool SimpleCapture::isOpen() const
{
    return m_grabber->isConnected() && m_damage->isWatching();
}

void SimpleCapture::startCapture()
{
    if (m_closed || !isOpen())
        return;
    m_clock.start();
    m_notifier->setEnabled(true);
    m_keepAlive->start();
    // Announced before the first frame, which is attempted at once without waiting for a change.
    emit started();
    onFrameArrived();
}

void SimpleCapture::close()
{
    if (m_closed)
        return;
    m_closed = true;
    if (!isOpen())
        return;
    m_notifier->setEnabled(false);
    m_keepAlive->stop();
    m_pending->stop();
}

void SimpleCapture::setFilterWindows(const std::vector<quint64> &windows)
{
    m_filterWindows = windows;
}

void SimpleCapture::changeOutput(int width, int height, QRect captureArea)
{
    m_rules.setOutput(width, height, captureArea);
}

void SimpleCapture::onDamage()
{
    if (!m_damage->takeDamage())
        return;
    // Kept even when the change does not show, so the next picture still accounts for it.
    m_changed |= m_damage->takeRegion();
    if (changeShows())
        onFrameArrived();
}

bool SimpleCapture::changeShows() const
{
    // A window session, or a server that tells no regions, gives nothing to compare, so any damage
    // counts as visible.
    if (m_window != 0 || !m_damage->tellsRegions())
        return true;
    QRegion shown = m_changed & m_monitorArea;
    // Changes hidden under the filter windows do not call for a new picture.
    for (quint64 window : m_filterWindows)
        shown -= m_grabber->windowRect(window);
    return !shown.isEmpty();
}

void SimpleCapture::onFrameArrived()
{
    if (m_closed)
        return;
    // Re-arms the watch also where a report waited unseen.
    m_damage->takeDamage();
    m_changed |= m_damage->takeRegion();
    const double now = double(m_clock.nsecsElapsed()) / 1e6;
    // With the deadline at 40 and now at 25.3, the wait of 14.7 is rounded down and raised by one
    // to 15 ms, landing at 40.3, strictly past the deadline. A running timer is left alone, since
    // refused frames do not move the deadline.
    if (!m_rules.admit(now)) {
        // X11 reports a change once: it is taken when the interval has passed.
        if (!m_pending->isActive())
            m_pending->start(int(std::floor(m_rules.waitFor(now))) + 1);
        return;
    }
    m_pending->stop();
    // Restarted with each accepted frame, so it fires only after a full keep-alive period without
    // one.
    m_keepAlive->start();
    const QImage picture = takePicture();
    if (picture.isNull()) {
        // A lost target is reported once, not with every attempt; the next good picture rearms the
        // report.
        if (!m_nullSent)
            emit setImage(QImage(), 1);
        m_nullSent = true;
        return;
    }
    m_nullSent = false;
    if (picture.size() != m_lastSize) {
        qInfo() << "SimpleCapture: picture size" << m_lastSize << "->" << picture.size();
        m_lastSize = picture.size();
    }
    // Warm-up pictures are taken in full and have already set the next deadline; they are only not
    // sent on. Null pictures do not use up the count.
    if (m_rules.withhold())
        return;
    emit setImage(picture, 1);
}

// A monitor picture is read again only where the screen changed, and whole
// where the server tells no changed areas.
QImage SimpleCapture::takePicture()
{
    const bool withCursor = CursorDrawSwitch::instance().isEnabled();
    QRegion changed;
    // Emptied before the grab, so the next picture starts from a clear region.
    changed.swap(m_changed);
    if (m_window != 0) {
        const QImage frame = m_grabber->grabWindowWithCursor(m_window, withCursor);
        return frame.isNull() ? frame : m_rules.shape(frame);
    }
    const bool whole = !m_damage->tellsRegions();
    // The monitor path has MonitorFrame scale straight to the fitted size, leaving only the crop,
    // while a window frame goes through shape for both.
    const QSize fitted = m_rules.fittedFor(m_monitor->sourceSize(*m_grabber));
    const QImage picture = m_monitor->take(*m_grabber, changed, whole, m_filterWindows, withCursor, fitted);
    return picture.isNull() ? picture : m_rules.cropped(picture);
}
