#pragma once

#include <QRect>
#include <QSize>
#include <QString>

// ffmpeg composing what the studio composes for the same scene, on the cores
// this process runs on: the looping video read at its own rate, scaled into
// its area over a still background of the output's size, converted to NV12
// for the camera and scaled to the preview's size in RGB, both to a null
// sink.
struct FfmpegComposition
{
    QString video;
    QSize output;
    QRect videoArea;
    QSize preview;
};

struct FfmpegCost
{
    QString error;
    double cpuPerSecond = 0;
};

// Runs the composition for seconds and measures the CPU ffmpeg used a second.
FfmpegCost measureFfmpeg(const FfmpegComposition &composition, int seconds);
