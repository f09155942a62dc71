#pragma once

#include "studiodesk/sceneshow/graphicspart/CanvasTickState.h"

#include <QMutex>
#include <QSharedPointer>

#include <functional>

// What a scene canvas hands its refresh thread: the newest snapshot of its
// output and channels, and the gate that keeps ticks out once the canvas
// stopped them. The canvas owns it and outlives its tick workers.
//
// A snapshot holds the channels' sources, which must end on the interface
// thread: whoever lets go of a snapshot last, it is deleted there.
class CanvasTickExchange
{
public:
    CanvasTickExchange();

    // The snapshot the next tick works with, returned as published.
    QSharedPointer<const CanvasTickState> publish(CanvasTickState state);
    // Ticks may run from now on.
    void openGate();
    // Returns once no tick runs; none starts afterwards.
    void closeGate();

    // Tick worker's thread: runs tick on the newest snapshot while the gate
    // is open, holding it open until tick returns; false when it is closed.
    bool runTick(const std::function<void(const QSharedPointer<const CanvasTickState> &state)> &tick);
    // Tick worker's thread: the newest snapshot, gate or no gate, for a
    // single tick step.
    QSharedPointer<const CanvasTickState> newest() const;

private:
    mutable QMutex m_stateMutex;
    QSharedPointer<const CanvasTickState> m_state;
    // Held by every tick: closing the gate under it waits for a running tick.
    QMutex m_gateMutex;
    bool m_open = false;
};
