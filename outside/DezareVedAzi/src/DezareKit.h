#pragma once

#include "DezareVedAzi.h"

#include <map>
#include <mutex>
#include <string>

// The kit's state: its callbacks and the pens it knows. Any thread.
class DezareKit
{
public:
    struct Pen
    {
        std::string path;
        SkizzeRemovalCallback removal = nullptr;
        SkizzeDataCallback data = nullptr;
        bool rawData[3] = {true, true, true};
    };

    static DezareKit &instance();

    int initialize(SkizzeArrivalCallback arrival);
    void cleanup();
    bool running() const;
    // The registered callback, or null when the kit is stopped or the pen unknown.
    SkizzeArrivalCallback arrival() const;
    bool setRemoval(SkizzeDevice device, SkizzeRemovalCallback removal);
    bool setData(SkizzeDevice device, SkizzeDataCallback data);
    bool path(SkizzeDevice device, char *out, int length) const;
    bool enableRawData(SkizzeDevice device, int index, bool enable);
    bool rawData(SkizzeDevice device, int index) const;

    void addPen(SkizzeDevice device, const std::string &path);
    // Forgets the pen and answers its removal callback.
    SkizzeRemovalCallback takePen(SkizzeDevice device);
    SkizzeDataCallback dataCallback(SkizzeDevice device) const;

private:
    mutable std::mutex m_mutex;
    SkizzeArrivalCallback m_arrival = nullptr;
    std::map<SkizzeDevice, Pen> m_pens;
};
