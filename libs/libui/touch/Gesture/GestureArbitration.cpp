/*
 * Builds the process-wide arbitration object on first use and relays events to the recorded
 * targets through a snapshot of guarded pointers.
 */
#include "GestureArbitration.h"

#include <QCoreApplication>

GestureArbitration &GestureArbitration::shared()
{
    static GestureArbitration arbitration;
    return arbitration;
}

void GestureArbitration::addTarget(QObject *target)
{
    if (!target)
        return;
    for (const QPointer<QObject> &known : qAsConst(m_targets)) {
        if (known == target)
            return;
    }
    m_targets.append(target);
}

void GestureArbitration::sendToTargets(QEvent *event) const
{
    const QList<QPointer<QObject>> targets = m_targets;
    for (const QPointer<QObject> &target : targets) {
        // Checked at its turn, because an earlier receiver may have destroyed this target.
        if (target)
            QCoreApplication::sendEvent(target, event);
    }
}
