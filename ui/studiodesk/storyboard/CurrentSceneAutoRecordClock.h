#pragma once

#include <QtGlobal>

// Milliseconds on a clock that never goes backwards; only differences count.
// The run controller reads every time through one, so tests can drive it.
class CurrentSceneAutoRecordClock
{
public:
    virtual ~CurrentSceneAutoRecordClock() = default;
    virtual qint64 nowMs() const = 0;
};
