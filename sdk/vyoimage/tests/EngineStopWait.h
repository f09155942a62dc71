#pragma once

// The engine gives a stopping thread one second (waitThreadStop) and then
// goes on without it; a test wants the end itself, however slow the machine
// (ThreadSanitizer, a loaded CI core). A failed wait takes nothing, so the
// wait is simply asked again, within a guard against a hung thread.
template<typename Engine>
bool waitStopped(Engine *object, int guardMs = 60000)
{
    for (int waited = 0; waited < guardMs; waited += 1000) {
        if (object->waitThreadStop())
            return true;
    }
    return false;
}
