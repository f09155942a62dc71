#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QEvent;

// What the recognisers share across the process: which kind is triggered,
// the objects they have started on, and the contact-size settings.
// GUI thread only.
class GestureArbitration
{
public:
    static GestureArbitration &shared();

    // The kind triggered last; 0 when none.
    int triggeredType = 0;
    // Millimetres per pixel of the screen under the last touch; 0 measures nothing.
    double millimetresPerPixel = 0;
    bool thinTouchEnabled = false;
    // Largest shift of any contact of the running touch sequence, px.
    int maxTouchShift = 0;
    // The board accepted the painter pinch in the running touch sequence.
    bool painterScaleAccepted = false;

    // Adds a target once; destroyed targets stay as null entries until cleared.
    void addTarget(QObject *target);
    void clearTargets() { m_targets.clear(); }
    // Sends event synchronously to every live target, in the order they were
    // added. A receiver may change the list meanwhile; the send runs over
    // the list as it stood.
    void sendToTargets(QEvent *event) const;

private:
    QList<QPointer<QObject>> m_targets;
};
