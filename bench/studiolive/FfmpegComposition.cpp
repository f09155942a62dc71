#include "FfmpegComposition.h"

#include <QElapsedTimer>
#include <QProcess>

#include <sys/resource.h>

namespace {

double childrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

QString filterGraph(const FfmpegComposition &c)
{
    return QStringLiteral("[0:v]scale=%1:%2[v];[1:v][v]overlay=%3:%4,split[out][view];[out]format=nv12[camera];"
                          "[view]scale=%5:%6,format=bgra[preview]")
        .arg(c.videoArea.width())
        .arg(c.videoArea.height())
        .arg(c.videoArea.x())
        .arg(c.videoArea.y())
        .arg(c.preview.width())
        .arg(c.preview.height());
}

} // namespace

FfmpegCost measureFfmpeg(const FfmpegComposition &composition, int seconds)
{
    FfmpegCost cost;
    const QStringList arguments{
        "-loglevel", "error", "-nostdin", "-re", "-stream_loop", "-1", "-i", composition.video, "-f", "lavfi",
        "-i",
        QStringLiteral("color=c=0x1e3c78:size=%1x%2:rate=30").arg(composition.output.width()).arg(composition.output.height()),
        "-filter_complex", filterGraph(composition), "-map", "[camera]", "-t", QString::number(seconds), "-f", "null",
        "-", "-map", "[preview]", "-t", QString::number(seconds), "-f", "null", "-"};
    const double before = childrenCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    const bool finished = ffmpeg.waitForFinished(seconds * 1000 + 60000);
    if (!finished)
        ffmpeg.kill();
    if (!finished || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0) {
        cost.error = QStringLiteral("ffmpeg did not compose the scene: %1")
                         .arg(QString::fromLocal8Bit(ffmpeg.readAllStandardError()).right(300));
        return cost;
    }
    cost.cpuPerSecond = (childrenCpuSeconds() - before) / (clock.elapsed() / 1000.0);
    return cost;
}
