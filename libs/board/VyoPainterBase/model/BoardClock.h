#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

#include <functional>

class QObject;

namespace VyoPainterBase {

// The time a board measures and waits by: milliseconds of a steady clock,
// and one-shot waits. Tests hand in their own clock and their own waits,
// which run when the test says, so nothing a board times depends on how
// fast or busy the machine is. GUI thread.
class BoardClock
{
public:
    using Now = std::function<qint64()>;
    using Wait = std::function<void(int ms, QObject *context, std::function<void()> done)>;

    BoardClock();

    qint64 nowMs() const;
    // done runs after ms on context's thread, unless context is gone by then.
    void after(int ms, QObject *context, std::function<void()> done) const;

    // Null puts back the steady clock, or QTimer's waits.
    void setNow(Now now) { m_now = std::move(now); }
    void setWait(Wait wait) { m_wait = std::move(wait); }

private:
    QElapsedTimer m_steady;
    Now m_now;
    Wait m_wait;
};

} // namespace VyoPainterBase
