#pragma once

#include <QAbstractAnimation>
#include <QObject>
#include <QRect>
#include <QVariant>

#include "vyoimage/VyoImageTypes.h"

class QPropertyAnimation;
class SceneSwitchEngine;

// Drives a scene switch on a thread of its own: an animation runs from 0 to
// 120 over the duration and each value up to 100 queues one cross-fade step
// of the two scenes' last pictures in the engine; the last sixth only lets the
// final picture stand. The end queues the end request (step 1000).
class sceneAnimationWorker : public QObject
{
    Q_OBJECT

public:
    // A null engine means the studio's.
    explicit sceneAnimationWorker(SceneSwitchEngine *engine = nullptr);

    void setSceneRect(const QRect &rect);

signals:
    void sig_AnimateValueChanged(int step);
    void sig_AnimationFinished();
    void sig_ForceStopAnimationFinished();

public slots:
    void slot_startAnimation(int oldSceneID, int newSceneID, int animationType, int iDurationTimeLong);
    void slot_forceStopAnimation();
    void slot_resolutionChanged(int iWidth, int iHeight);
    void slot_processSceneAnimation(const QVariant &value);

private slots:
    void slot_AnimateFinished();
    void slot_AnimateStateChanged(QAbstractAnimation::State newState, QAbstractAnimation::State oldState);

private:
    _merge_img_param request(int step) const;

    SceneSwitchEngine *m_engine;
    QPropertyAnimation *m_pAnimateHandle;
    bool m_bForceStop = false;
    QRect m_sceneRect;
    int m_iAnimationType = 0;
    int m_iOldSceneID = -1;
    int m_iNewSceneID = -1;
    int m_iWidth;
    int m_iHeight;
};
