#include "manageAnimateThread.h"

#include "capture/CFileBase.h"

#include <QDebug>
#include <QEasingCurve>
#include <QMutexLocker>
#include <QPropertyAnimation>

namespace {

const char kFactorProperty[] = "animateFactor";
const int kLastStep = 100;

} // namespace

manageAnimateThread::manageAnimateThread()
{
    setProperty(kFactorProperty, 0);
    // A child, so the animation ends with the thread object.
    m_pAnimateHandle = new QPropertyAnimation(this, kFactorProperty, this);
    m_pAnimateHandle->setEasingCurve(QEasingCurve::Linear);
    m_pAnimateHandle->setStartValue(0);
    m_pAnimateHandle->setEndValue(kLastStep + 1);
    connect(m_pAnimateHandle, &QPropertyAnimation::valueChanged, this, &manageAnimateThread::slotAnimateValueChanged);
    connect(m_pAnimateHandle, &QPropertyAnimation::finished, this, &manageAnimateThread::slotAnimateFinished);
}

manageAnimateThread::~manageAnimateThread()
{
    stopAnimate();
    quit();
    wait();
}

bool manageAnimateThread::startAnimate(const int duration, const QSharedPointer<CFileBase> &source)
{
    if (!m_pAnimateHandle) {
        qInfo("animate thread: m_pAnimateHandle is nullptr");
        return false;
    }
    {
        QMutexLocker lock(&m_stateMutex);
        m_source = source;
    }
    m_iEffectValue = 0;
    m_iDrawnStep = -1;
    m_bStopRequested = false;
    m_bAnimating = true;
    qInfo("animate thread: startAnimate is setted true");
    m_pAnimateHandle->stop();
    m_pAnimateHandle->setDuration(qMax(0, duration));
    m_pAnimateHandle->start(QAbstractAnimation::KeepWhenStopped);
    return true;
}

// The source goes with the stop, so a cleared channel releases it at once.
void manageAnimateThread::stopAnimate()
{
    if (m_pAnimateHandle->state() == QAbstractAnimation::Running)
        m_pAnimateHandle->stop();
    m_bAnimating = false;
    m_bStopRequested = true;
    QMutexLocker lock(&m_stateMutex);
    m_source.reset();
}

void manageAnimateThread::slot_forceStopAnimation()
{
    qInfo() << "AnimationWorker forceStopAnimation ThreadID:" << QThread::currentThreadId();
    if (m_pAnimateHandle->state() != QAbstractAnimation::Running)
        return;
    stopAnimate();
    emit sig_ForceStopAnimationFinished();
}

// A run still stepping ends first, so nothing draws after the last step.
bool manageAnimateThread::finishAnimate()
{
    const QSharedPointer<CFileBase> last = source();
    stopAnimate();
    wait();
    m_iEffectValue = kLastStep;
    if (last && m_iDrawnStep < kLastStep)
        last->processAnimation(kLastStep, animateRect());
    return true;
}

bool manageAnimateThread::isAnimating() const
{
    return m_bAnimating;
}

QRect manageAnimateThread::animateRect() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_animateRect;
}

QSharedPointer<CFileBase> manageAnimateThread::source() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_source;
}

void manageAnimateThread::setAnimateRect(const QRect &rect)
{
    QMutexLocker lock(&m_stateMutex);
    m_animateRect = rect;
}

// The factor is stored before the thread starts, so a run always sees the
// newest one. A stopped animation reports changes too (a new duration moves
// its value) without writing the factor, which still holds the last
// transition's end: stepping that would show the incoming picture whole.
void manageAnimateThread::slotAnimateValueChanged(QVariant value)
{
    if (m_pAnimateHandle->state() != QAbstractAnimation::Running)
        return;
    m_iEffectValue = value.toInt();
    start(QThread::InheritPriority);
}

// The last changes may come while a run still steps, or the stop may keep
// their run from drawing: the channel then kept a step drawn halfway, and a
// still incoming source (a paused video, a page) sends nothing to cover it.
void manageAnimateThread::slotAnimateFinished()
{
    qInfo("manageAnimateThread::slotAnimateFinished");
    finishAnimate();
    emit threadFinished();
}

void manageAnimateThread::run()
{
    if (m_bStopRequested) {
        qInfo("animate thread run end");
        return;
    }
    const int step = m_iEffectValue;
    const QSharedPointer<CFileBase> current = source();
    if (!current) {
        qInfo("processAnimate()::m_ptrFileBase is nullptr");
        return;
    }
    qInfo() << "run() effectValue =" << step;
    current->processAnimation(uint(step), animateRect());
    m_iDrawnStep = step;
}
