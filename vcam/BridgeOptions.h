#pragma once

#include "studiodesk/sceneshow/virtualcam/VirtualCamFrameConverter.h"

#include <QSize>
#include <QString>
#include <QStringList>

// The camera bridge's command line:
//   ocuvi-vcam --device NODE | --output FILE|FIFO
//              [--format i420|yuyv|nv12] [--size WxH] [--idle-exit SECONDS]
struct BridgeOptions
{
    // Exit codes of the program.
    enum Exit { Ended = 0, Failed = 1, BadUse = 2 };

    enum class Sink { Device, Output };

    Sink sink = Sink::Device;
    QString path;
    VirtualCamFrameConverter::OutputFormat format = VirtualCamFrameConverter::I420;
    QSize size;   // invalid: the queue's frame size
    // Ends after this long without the studio's frames and without a
    // consumer; 0 never.
    int idleExitSeconds = 300;
    bool help = false;

    // The arguments after the program name; false with error set for a
    // command line that names no sink or holds a value it cannot use.
    static bool parse(const QStringList &arguments, BridgeOptions *options, QString *error);
    static QString usage();
    // "i420", "yuyv", "nv12".
    static QString formatName(VirtualCamFrameConverter::OutputFormat format);
};
