/*
 * Drives a capture from one of two sources, a session object or a repeating timer, and stores what
 * they deliver for readers. startCapture needs the timer that open makes, asks prepareStart, tries
 * the session and turns to the timer when there is none or it refuses. Both ways end in setImage,
 * while getImg and takeImg read from m_frames. The frame lock guards the output size, the crop
 * area and the pending start announcement.
 */
#include "TimedGrabWorker.h"

#include <QTimer>

TimedGrabWorker::TimedGrabWorker(Mode mode, unsigned framesPerSecond, QObject *parent)
    : QObject(parent)
    , m_mode(mode)
    , m_frameInterval(frameInterval(framesPerSecond))
{
}

TimedGrabWorker::~TimedGrabWorker()
{
    // Virtual calls in a destructor no longer reach a derived class, so the class is named
    // outright and a subclass's own stopCapture does not run here.
    TimedGrabWorker::stopCapture();
}

int TimedGrabWorker::frameInterval(unsigned framesPerSecond)
{
    if (framesPerSecond == 0)
        return 1000;
    // Whole division rounds down, so 60 frames a second give 16 ms; above 1000 it would give 0,
    // hence the fixed 1 ms.
    return framesPerSecond > 1000 ? 1 : int(1000 / framesPerSecond);
}

bool TimedGrabWorker::open()
{
    if (!m_timer)
        m_timer = new QTimer(this);
    if (m_mode == Mode::Streaming)
        startCapture();
    return true;
}

bool TimedGrabWorker::close()
{
    return true;
}

bool TimedGrabWorker::destroy()
{
    return true;
}

bool TimedGrabWorker::startCapture()
{
    if (!m_timer || m_timer->isActive() || !prepareStart())
        return false;
    if (startSession())
        return true;
    const bool streaming = m_mode == Mode::Streaming;
    if (streaming) {
        // Set before the timer or the first grab can reach setImage, which clears it with the
        // first picture that is not null.
        QMutexLocker locker(&m_frameLock);
        m_announceStart = true;
    }
    connect(m_timer, &QTimer::timeout, this, &TimedGrabWorker::captureImage, Qt::UniqueConnection);
    m_timer->start(m_frameInterval);
    if (streaming)
        captureImage();
    return m_timer->isActive();
}

bool TimedGrabWorker::startSession()
{
    if (!m_session)
        m_session = makeSession();
    if (!m_session)
        return false;
    // Unique, because a kept session may be started again and a second connection would deliver
    // each picture twice.
    connect(m_session.get(), &App::SetImage, this, &TimedGrabWorker::setImage, Qt::UniqueConnection);
    connect(m_session.get(), &App::started, this, &TimedGrabWorker::started,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    // A refused session falls back to timed grabs.
    if (!m_session->slotStartCapture()) {
        m_session.reset();
        return false;
    }
    // Hands over a size and area that changeOutput stored while there was no session.
    applyOutput();
    return true;
}

int TimedGrabWorker::frameInterval() const
{
    return m_frameInterval;
}

App *TimedGrabWorker::session() const
{
    return m_session.get();
}

bool TimedGrabWorker::stopCapture()
{
    if (m_timer && m_timer->isActive()) {
        disconnect(m_timer, &QTimer::timeout, this, &TimedGrabWorker::captureImage);
        m_timer->stop();
    }
    m_session.reset();
    return true;
}

void TimedGrabWorker::setImage(QImage img, int ret)
{
    Q_UNUSED(ret)
    m_frames.put(img);
    bool announce = false;
    {
        QMutexLocker locker(&m_frameLock);
        announce = m_announceStart && !img.isNull();
        if (announce)
            m_announceStart = false;
    }
    if (announce)
        emit started();
}

bool TimedGrabWorker::getImg(QImage &image)
{
    image = m_mode == Mode::Polled ? m_frames.newest().copy() : m_frames.newest();
    return true;
}

bool TimedGrabWorker::takeImg(QImage &image, quint64 &place) const
{
    return m_frames.takeAfter(place, image);
}

void TimedGrabWorker::changeOutput(int width, int height, const QRect &area)
{
    {
        QMutexLocker locker(&m_frameLock);
        m_outputSize = QSize(width, height);
        m_outputArea = area;
    }
    // The session lives on this object's thread.
    QMetaObject::invokeMethod(this, [this] { applyOutput(); }, Qt::QueuedConnection);
}

void TimedGrabWorker::applyOutput()
{
    if (!m_session)
        return;
    QSize size;
    QRect area;
    {
        QMutexLocker locker(&m_frameLock);
        size = m_outputSize;
        area = m_outputArea;
    }
    m_session->changeOutput(size.width(), size.height(), area);
}
