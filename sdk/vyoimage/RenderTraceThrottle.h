#pragma once

#include <QtGlobal>

#include <map>
#include <tuple>

// Admission of sampled trace scopes on one thread: a key (owner, stage, scene,
// channel) is admitted at most once every 2000 ms. Stages are literals and
// count by address. The table is emptied once it has grown past 512 keys, so
// it never holds more than 513. Time comes from the caller, in milliseconds
// of a monotonic clock.
class RenderTraceThrottle
{
public:
    static constexpr qint64 kIntervalMs = 2000;
    static constexpr int kMaxEntries = 512;

    bool admit(const void *owner, const char *stage, int scene, int channel, qint64 nowMs);
    int size() const { return int(m_lastAdmitted.size()); }

private:
    // Addresses as integers: ordering unrelated pointers with < is unspecified.
    using Key = std::tuple<quintptr, quintptr, int, int>;

    std::map<Key, qint64> m_lastAdmitted;
};
