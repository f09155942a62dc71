#pragma once

#include <QSize>
#include <QString>

// The looping clips the whole-studio benchmark plays, each frame stamped with
// its number (FrameStamp), made by ffmpeg. A clip is named after the recipe
// that made it, so a folder of clips made earlier (the test command's, made
// beside other tests before the benchmark runs alone) serves it again and a
// changed recipe makes a new one.
namespace LiveClips {

constexpr int kSeconds = 60;

// The clip of that size in the folder, made unless it is there already; its
// path in `clip`. An error, or empty.
QString make(const QString &folder, const QSize &size, QString &clip);

// The folder the test command keeps the clips in (OCUVI_BENCH_CLIP_DIR), or
// `otherwise`.
QString folder(const QString &otherwise);

}
