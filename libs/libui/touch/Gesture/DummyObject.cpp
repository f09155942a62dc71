/*
 * Turns QObject::destroyed signals into calls on the recogniser, for one replaceable watched
 * object and a set of targets.
 */
#include "DummyObject.h"

#include "VyoGestureRecognizer.h"

DummyObject::DummyObject(VyoGestureRecognizer *recognizer) : m_recognizer(recognizer)
{
}

void DummyObject::watch(QObject *object)
{
    if (object == m_watched)
        return;
    // Otherwise the earlier object's destruction would still clear m_watched and finish the
    // recognition.
    disconnect(m_watchConnection);
    m_watched = object;
    if (!object)
        return;
    m_watchConnection = connect(object, &QObject::destroyed, this, [this] {
        m_watched = nullptr;
        m_recognizer->finishRecognition(nullptr, false);
    });
}

void DummyObject::watchTarget(QObject *target)
{
    if (!target || m_targets.contains(target))
        return;
    m_targets.insert(target);
    connect(target, &QObject::destroyed, this, [this](QObject *destroyed) {
        // A new object at the same address can then be watched afresh.
        m_targets.remove(destroyed);
        m_recognizer->onTargetDestroyed(destroyed);
    });
}
