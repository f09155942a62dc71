#pragma once

#include "OutputProbe.h"

#include <QString>

#include <functional>

class StudioScene;

// One run of the frame pipeline, start to end, and what it measured.
struct PipelineResult
{
    QString error;
    OutputWindow preview;
    OutputWindow camera;
    double windowSeconds = 0;
    double earlyMemoryMib = 0;
    double lateMemoryMib = 0;
    // Process CPU seconds per second.
    double oneSceneCpu = 0;
    double switchedAwayCpu = 0;
    int painterFrames = 0;
    int painterWrongSize = 0;
    double painterSeconds = 0;

    static PipelineResult failure(const QString &error)
    {
        PipelineResult result;
        result.error = error;
        return result;
    }
};

// The live scene ticks on the real canvas while its outputs are watched: a
// measured window for rates and latencies, memory early and late, then the
// CPU it takes alone and with four more scenes switched away. Last, its
// ticks stop and the QPainter compositor runs on the same sources.
//
// Main thread only.
class PipelineSession
{
public:
    struct Schedule
    {
        int measuredTicks;
        int earlyMemoryTick;
        int lateMemoryTick;
        int cpuTicks;
    };

    PipelineSession(const Schedule &plan, const QString &videoPath, const QString &picturePath);
    PipelineResult run();

private:
    // Runs the event loop until the live scene has ticked that often; false
    // with the result's error set when the ticks stall.
    bool tickUntil(const OutputProbe &probe, int tick);
    bool waitFor(const std::function<bool()> &done, int timeoutMs);
    void sampleMemory(int tick);
    double cpuPerSecond(const OutputProbe &probe, int ticks);
    void measureWindow(OutputProbe &probe);
    void measureSwitchedAway(const OutputProbe &probe);
    void measurePainter(StudioScene &live);

    const Schedule m_plan;
    const QString m_videoPath;
    const QString m_picturePath;
    PipelineResult m_result;
};
