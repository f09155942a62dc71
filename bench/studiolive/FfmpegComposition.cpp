/*
 * Turns a composition into one ffmpeg command line, runs it to its end and works out its cost from
 * the CPU time of finished children and from ffmpeg's progress report. The background is input 0,
 * so layer i of the list is input i + 1 in the filter graph. The graph's labels [camera],
 * [preview] and [record] have to agree with the -map options added later, which is why recordOnly
 * and recordKbps are looked at in both places.
 */
#include "FfmpegComposition.h"

#include <QElapsedTimer>
#include <QProcess>

#include <sys/resource.h>

namespace {

// User and system time of the children that have ended and been waited for; a running child adds
// nothing yet. A difference between two calls therefore holds every child reaped in between, not
// ffmpeg alone.
double childrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Input 0 is the background; each layer's timestamps start at zero, as the
// screen's come from the wall clock. A still picture's one frame is repeated
// by the overlay.
QString filterGraph(const FfmpegComposition &c)
{
    QString graph;
    QString below = QStringLiteral("[0:v]");
    for (int i = 0; i < c.layers.size(); ++i) {
        const QRect &area = c.layers.at(i).area;
        const QString above = QStringLiteral("[c%1]").arg(i);
        // Layer 0 in an area of 640x360 at 40,40 gives
        // "[1:v]setpts=PTS-STARTPTS,scale=640:360[l1];[0:v][l1]overlay=40:40[c0];".
        graph += QStringLiteral("[%1:v]setpts=PTS-STARTPTS,scale=%2:%3[l%1];%4[l%1]overlay=%5:%6%7;")
                     .arg(i + 1)
                     .arg(area.width())
                     .arg(area.height())
                     .arg(below)
                     .arg(area.x())
                     .arg(area.y())
                     .arg(above);
        // The next layer is laid over this result, so later layers cover earlier ones; without
        // layers the background itself goes on.
        below = above;
    }
    const QString toRecord = QStringLiteral("scale=out_color_matrix=bt709:out_range=tv,format=nv12[record]");
    // Here [record] is the graph's only output, and recordOutput() maps it only for a bit rate
    // above 0.
    if (c.recordOnly)
        return graph + below + toRecord;
    // ffmpeg refuses a graph with an unconnected output, so the third branch of the split exists
    // only when a recording takes it.
    const QString record = c.recordKbps > 0 ? QStringLiteral("[rec]") : QString();
    graph += QStringLiteral("%1split=%2[out][view]%3;[out]format=nv12[camera];[view]scale=%4:%5,format=bgra[preview]")
                 .arg(below)
                 .arg(record.isEmpty() ? 2 : 3)
                 .arg(record)
                 .arg(c.preview.width())
                 .arg(c.preview.height());
    if (!record.isEmpty())
        graph += QStringLiteral(";[rec]") + toRecord;
    return graph;
}

// The recorder's own encoding: NV12 pictures, its preset, frame threads, a
// key frame a second, its bit rate, High profile.
QStringList recordOutput(const FfmpegComposition &c, int seconds)
{
    if (c.recordKbps <= 0)
        return {};
    const QString kbps = QStringLiteral("%1k").arg(c.recordKbps);
    // The buffer holds two seconds at the bit rate: 4000 kbps gives a bufsize of 8000k.
    return {"-map", "[record]", "-t", QString::number(seconds), "-c:v", "libx264", "-preset", "veryfast", "-tune",
            "zerolatency", "-profile:v", "high", "-g", "30", "-keyint_min", "30", "-x264-params",
            "scenecut=0:sliced-threads=0", "-threads", "2", "-b:v", kbps, "-maxrate", kbps, "-bufsize",
            QStringLiteral("%1k").arg(2 * c.recordKbps), "-f", "null", "-"};
}

// -progress reports in blocks of key=value lines, each ending in
// "progress=continue" (or "=end"); a block's speed is its output time over
// the wall-clock time since ffmpeg began, which gives that time back.
void readProgress(const QByteArray &progress, FfmpegCost &cost)
{
    double outSeconds = 0;
    // Negative until the first usable report has been seen.
    double firstOut = -1;
    double firstWall = 0;
    double lastOut = 0;
    double lastWall = 0;
    for (const QByteArray &line : progress.split('\n')) {
        const int equals = line.indexOf('=');
        const QByteArray key = line.left(equals);
        const QByteArray value = line.mid(equals + 1).trimmed();
        if (key == "frame")
            cost.frames = value.toInt();
        else if (key == "out_time_us")
            outSeconds = value.toLongLong() / 1e6;
        else if (key == "speed")
            cost.speed = value.endsWith('x') ? value.chopped(1).toDouble() : 0;
        else if (key == "progress" && value == "continue" && outSeconds > 0 && cost.speed > 0) {
            // The progress line closes a block, so the time and speed read before it belong
            // together. 10 s of output at a speed of 0.8 means 12.5 s since the start.
            lastOut = outSeconds;
            lastWall = outSeconds / cost.speed;
            if (firstOut < 0) {
                firstOut = lastOut;
                firstWall = lastWall;
            }
        }
    }
    // A first report of 1 s of output after 2 s and a last of 10 s after 11 s give 9 / 9 = 1,
    // although the overall speed is only 0.91. With fewer than two reports apart in time the
    // overall speed stands in.
    cost.keptSpeed = lastWall > firstWall ? (lastOut - firstOut) / (lastWall - firstWall) : cost.speed;
}

} // namespace

FfmpegLayer ffmpegVideo(const QString &video, const QRect &area)
{
    // These are input options, so they must come before the -i they apply to.
    return {{"-re", "-stream_loop", "-1", "-i", video}, area};
}

FfmpegLayer ffmpegScreenRegion(const QString &display, const QRect &region, const QRect &area)
{
    return {{"-f", "x11grab", "-framerate", "30", "-video_size",
             QStringLiteral("%1x%2").arg(region.width()).arg(region.height()), "-i",
             QStringLiteral("%1+%2,%3").arg(display).arg(region.x()).arg(region.y())},
            area};
}

FfmpegLayer ffmpegPicture(const QString &picture, const QRect &area)
{
    return {{"-i", picture}, area};
}

FfmpegCost measureFfmpeg(const FfmpegComposition &composition, int seconds)
{
    FfmpegCost cost;
    // Progress goes to standard output and errors to standard error, so that each can be read by
    // itself after the run.
    QStringList arguments{"-loglevel", "error", "-nostdin", "-progress", "pipe:1", "-f", "lavfi", "-i",
                          QStringLiteral("color=c=0x1e3c78:size=%1x%2:rate=30")
                              .arg(composition.output.width())
                              .arg(composition.output.height())};
    for (const FfmpegLayer &layer : composition.layers)
        arguments += layer.input;
    arguments += QStringList{"-filter_complex", filterGraph(composition)};
    // The camera comes first, so the frame count reported is its own. Each output needs its own
    // -t, because the background and the looping videos never end.
    if (!composition.recordOnly)
        arguments += QStringList{"-map", "[camera]", "-t", QString::number(seconds), "-f", "null", "-",
                                 "-map", "[preview]", "-t", QString::number(seconds), "-f", "null", "-"};
    arguments += recordOutput(composition, seconds);
    const double before = childrenCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    // The inputs may run in real time, so the limit is the asked time plus a minute.
    const bool finished = ffmpeg.waitForFinished(seconds * 1000 + 60000);
    if (!finished)
        ffmpeg.kill();
    if (!finished || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0) {
        cost.error = QStringLiteral("ffmpeg did not compose the scene: %1")
                         .arg(QString::fromLocal8Bit(ffmpeg.readAllStandardError()).right(300));
        return cost;
    }
    cost.wallSeconds = clock.elapsed() / 1000.0;
    // ffmpeg has been waited for by now, so its CPU time is in the children's total. 15 CPU
    // seconds over 10 s of wall clock give 1.5, one and a half cores.
    cost.cpuPerSecond = (childrenCpuSeconds() - before) / cost.wallSeconds;
    readProgress(ffmpeg.readAllStandardOutput(), cost);
    return cost;
}
