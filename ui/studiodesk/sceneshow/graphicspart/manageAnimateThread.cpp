#include "manageAnimateThread.h"

#include "CFileBase.h"
#include "ChannelType.h"
#include "vyoGraphicsRectItem.h"

#include <QDebug>
#include <QEasingCurve>
#include <QMutexLocker>
#include <QPropertyAnimation>

namespace {

const char kFactorProperty[] = "animateFactor";
const int kLastStep = 100;

} // namespace

manageAnimateThread::manageAnimateThread(vyoGraphicsRectItem *item)
    : m_pChannelItem(item)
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

bool manageAnimateThread::startAnimate(const int duration)
{
    if (!m_pAnimateHandle) {
        qInfo("animate thread: m_pAnimateHandle is nullptr");
        return false;
    }
    m_iEffectValue = 0;
    m_bStopRequested = false;
    m_bAnimating = true;
    qInfo("animate thread: startAnimate is setted true");
    m_pAnimateHandle->stop();
    m_pAnimateHandle->setDuration(qMax(0, duration));
    m_pAnimateHandle->start(QAbstractAnimation::KeepWhenStopped);
    return true;
}

void manageAnimateThread::stopAnimate()
{
    if (m_pAnimateHandle->state() == QAbstractAnimation::Running)
        m_pAnimateHandle->stop();
    m_bAnimating = false;
    m_bStopRequested = true;
}

bool manageAnimateThread::finishAnimate()
{
    stopAnimate();
    m_iEffectValue = kLastStep;
    if (!m_pChannelItem)
        return true;
    if (const QSharedPointer<CFileBase> source = m_pChannelItem->currentSource())
        source->processAnimation(kLastStep, animateRect());
    return true;
}

bool manageAnimateThread::isAnimating() const
{
    return m_bAnimating;
}

QRect manageAnimateThread::animateRect() const
{
    QMutexLocker lock(&m_rectMutex);
    return m_animateRect;
}

void manageAnimateThread::setAnimateRect(const QRect &rect)
{
    QMutexLocker lock(&m_rectMutex);
    m_animateRect = rect;
}

// The factor is stored before the thread starts, so a run always sees the
// newest one.
void manageAnimateThread::slotAnimateValueChanged(QVariant)
{
    m_iEffectValue = property(kFactorProperty).toInt();
    start(QThread::InheritPriority);
}

void manageAnimateThread::slotAnimateFinished()
{
    qInfo("manageAnimateThread::slotAnimateFinished");
    stopAnimate();
    emit threadFinished();
}

void manageAnimateThread::run()
{
    if (m_bStopRequested) {
        qInfo("animate thread run end");
        return;
    }
    if (!m_pChannelItem)
        return;
    const int channelType = m_pChannelItem->getChannelType();
    if (channelType != ChannelType::Background && channelType != ChannelType::Document)
        return;
    applyStep(m_iEffectValue);
}

void manageAnimateThread::applyStep(int step)
{
    const QSharedPointer<CFileBase> source = m_pChannelItem->currentSource();
    if (!source) {
        qInfo("processAnimate()::m_ptrFileBase is nullptr");
        return;
    }
    qInfo() << "run() effectValue =" << step;
    source->processAnimation(uint(step), animateRect());
}
