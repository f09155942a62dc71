#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

// One input ffmpeg scales into its area: its input options and file (or
// device), read from their start.
struct FfmpegLayer
{
    QStringList input;
    QRect area;
};

// ffmpeg composing what the studio composes for the same scene, on the cores
// this process runs on: each layer scaled into its area over a still
// background of the output's size, in order, converted to NV12 for the
// camera and scaled to the preview's size in RGB, both to a null sink.
struct FfmpegComposition
{
    QList<FfmpegLayer> layers;
    QSize output;
    QSize preview;
    // Above 0: the composed pictures are also encoded as the recorder does
    // (libx264 at its preset, at this bit rate), to a null sink.
    int recordKbps = 0;
    // Only that encoding, without the camera's and the preview's outputs:
    // what a program that only records pays.
    bool recordOnly = false;
};

// The looping video read at its own rate.
FfmpegLayer ffmpegVideo(const QString &video, const QRect &area);
// Only the region of the X display captured, at 30 pictures a second.
FfmpegLayer ffmpegScreenRegion(const QString &display, const QRect &region, const QRect &area);
// A still picture, decoded once and shown on every frame.
FfmpegLayer ffmpegPicture(const QString &picture, const QRect &area);

struct FfmpegCost
{
    QString error;
    double cpuPerSecond = 0;
    // The output's time against the wall clock's as ffmpeg told it at the
    // end, and between its first report and its last before the end, which
    // leaves out its start and the encoder's drain (0 when it told none):
    // below 1, ffmpeg fell behind its -re input.
    double speed = 0;
    double keptSpeed = 0;
    int frames = 0;   // written to the first output
    double wallSeconds = 0;
};

// Runs the composition for seconds and measures the CPU ffmpeg used a second
// and how far it kept up with real time.
FfmpegCost measureFfmpeg(const FfmpegComposition &composition, int seconds);
