#pragma once

#include "vyoimage/VyoFilterTypes.h"

#include <QMutex>

#include <map>
#include <string>
#include <tuple>

// The filter kinds each channel carries, with the newest parameter set of
// each kind (parameter name to value) read from the studio's record. Reads
// the record at once, on the caller's thread; safe from any thread.
class ChannelFilterTable
{
public:
    using ParameterSet = std::map<std::string, double>;

    // Installs the kind if needed and replaces its parameter set; a pair of
    // kind and code the engine does not know installs the kind with an
    // empty set. A null record is refused.
    bool setParameters(int sceneId, int channelId, int kind, int code, const void *record);
    void removeFilter(int sceneId, int channelId, int kind);
    void removeChannel(int sceneId, int channelId);
    bool hasFilter(int sceneId, int channelId, int kind) const;
    bool parameters(int sceneId, int channelId, int kind, ParameterSet &set) const;

    static ParameterSet readRecord(int kind, int code, const void *record);

private:
    using Key = std::tuple<int, int, int>;

    mutable QMutex m_mutex;
    std::map<Key, ParameterSet> m_filters;
};
