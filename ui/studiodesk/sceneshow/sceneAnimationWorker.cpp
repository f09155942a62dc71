/*
 * Turns the values of a property animation into transition requests for the engine. Starting
 * stores the scene ids and type, then runs the animation; each value that arrives fetches both
 * scenes' last pictures and queues a step on the new scene. A natural end queues a closing
 * request, while a forced stop is reported through the state change. The size used for the
 * requests comes from the settings until slot_resolutionChanged replaces it.
 */
#include "sceneAnimationWorker.h"

#include "studiodesk/RecordingFormat.h"
#include "studiodesk/sceneshow/SceneSwitchEngine.h"
#include "SettingsDataManager.h"
#include "vyoimage/VyoImageTypes.h"

#include <QDebug>
#include <QPropertyAnimation>

namespace {

constexpr char kSceneAnimationWorkerFactorProperty[] = "sceneAnimateFactor";
// With a duration of 600 ms the value reaches 100 after 500 ms, and the last 100 ms queue no
// steps.
constexpr int kLastValue = 120;
constexpr int kSceneAnimationWorkerLastStep = 100;
constexpr int kEndStep = 1000;

} // namespace

sceneAnimationWorker::sceneAnimationWorker(SceneSwitchEngine *engine)
    : QObject(nullptr)
    , m_engine(engine ? engine : SceneSwitchEngine::studio())
{
    // The dynamic property must exist before the animation targets it, as QPropertyAnimation
    // expects a property it can find. The animation is a child, so it moves along when the worker
    // changes thread.
    setProperty(kSceneAnimationWorkerFactorProperty, 0);
    m_pAnimateHandle = new QPropertyAnimation(this, kSceneAnimationWorkerFactorProperty, this);
    m_pAnimateHandle->setEasingCurve(QEasingCurve::Linear);
    m_pAnimateHandle->setStartValue(0);
    m_pAnimateHandle->setEndValue(kLastValue);
    connect(m_pAnimateHandle, &QPropertyAnimation::valueChanged, this,
            &sceneAnimationWorker::slot_processSceneAnimation);
    connect(m_pAnimateHandle, &QPropertyAnimation::finished, this, &sceneAnimationWorker::slot_AnimateFinished);
    connect(m_pAnimateHandle, &QPropertyAnimation::stateChanged, this,
            &sceneAnimationWorker::slot_AnimateStateChanged);
    const QSize size = RecordingFormat::fromSettings(*SettingsDataManager::Instance()).landscape().size();
    m_iWidth = size.width();
    m_iHeight = size.height();
}

void sceneAnimationWorker::setSceneRect(const QRect &rect)
{
    m_sceneRect = rect;
}

void sceneAnimationWorker::slot_startAnimation(int oldSceneID, int newSceneID, int animationType,
                                               int iDurationTimeLong)
{
    // The ids and type are stored first because setCurrentTime and start can deliver a value at
    // once, and that step must already belong to the new switch.
    m_iOldSceneID = oldSceneID;
    m_iNewSceneID = newSceneID;
    m_iAnimationType = animationType;
    if (m_pAnimateHandle->state() == QAbstractAnimation::Running) {
        qInfo() << "AnimationWorker slot_startAnimation--  m_pAnimateHandle->stop()";
        // m_bForceStop is not set here, so a restart does not report a forced stop.
        m_pAnimateHandle->stop();
    }
    m_pAnimateHandle->setCurrentTime(0);
    // Qt rejects negative durations, so they become 0.
    m_pAnimateHandle->setDuration(qMax(0, iDurationTimeLong));
    m_pAnimateHandle->setStartValue(0);
    m_pAnimateHandle->setEndValue(kLastValue);
    m_pAnimateHandle->start();
}

void sceneAnimationWorker::slot_forceStopAnimation()
{
    if (m_pAnimateHandle->state() != QAbstractAnimation::Running)
        return;
    // The flag is set only for a running animation; left over from an idle one, it would make the
    // next ordinary end look forced.
    m_bForceStop = true;
    m_pAnimateHandle->stop();
}

void sceneAnimationWorker::slot_resolutionChanged(int iWidth, int iHeight)
{
    m_iWidth = iWidth;
    m_iHeight = iHeight;
}

void sceneAnimationWorker::slot_processSceneAnimation(const QVariant &value)
{
    const int step = value.toInt();
    if (step > kSceneAnimationWorkerLastStep)
        return;
    _merge_img_param param = request(step);
    m_engine->lastPicture(m_iOldSceneID, param.first);
    m_engine->lastPicture(m_iNewSceneID, param.second);
    // A step needs both pictures, so it is dropped without a signal while either scene has none.
    if (param.first.isNull() || param.second.isNull())
        return;
    if (SettingsDataManager::Instance()->getSceneAni() == 1)
        m_engine->channelPictures(m_iOldSceneID, param.channels);
    m_engine->queueTransition(m_iNewSceneID, param);
    emit sig_AnimateValueChanged(step);
}

void sceneAnimationWorker::slot_AnimateFinished()
{
    if (m_pAnimateHandle->state() == QAbstractAnimation::Running)
        m_pAnimateHandle->stop();
    // The end request carries no pictures and skips the null check, so it goes out even when every
    // step was dropped.
    m_engine->queueTransition(m_iNewSceneID, request(kEndStep));
    emit sig_AnimationFinished();
}

void sceneAnimationWorker::slot_AnimateStateChanged(QAbstractAnimation::State newState,
                                                    QAbstractAnimation::State oldState)
{
    if (oldState != QAbstractAnimation::Running || newState != QAbstractAnimation::Stopped || !m_bForceStop)
        return;
    m_bForceStop = false;
    emit sig_ForceStopAnimationFinished();
}

// The area is turned while the studio shows its scenes upright.
_merge_img_param sceneAnimationWorker::request(int step) const
{
    _merge_img_param param;
    // Animation types count from 1 and merge types from 0, so type 3 becomes MergeType(2).
    param.type = MergeType(m_iAnimationType - 1);
    param.step = step;
    const bool portrait = SettingsDataManager::Instance()->isViewPortrait();
    // The stored size is landscape: 1920 x 1080 becomes a 1080 x 1920 area in portrait.
    param.rect = portrait ? QRect(0, 0, m_iHeight, m_iWidth) : QRect(0, 0, m_iWidth, m_iHeight);
    return param;
}
