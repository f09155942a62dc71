#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Short media files made by ffmpeg for the tests that play them.
namespace MediaClips {

// A video of one colour, 160 x 120 at 10 frames a second; false when ffmpeg failed.
inline bool writeColourVideo(const QString &path, const QString &colour, int seconds)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                  QStringLiteral("lavfi"), QStringLiteral("-i"),
                  QStringLiteral("color=c=%1:size=160x120:rate=10").arg(colour), QStringLiteral("-t"),
                  QString::number(seconds), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), path});
    return ffmpeg.waitForFinished(20000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

// A tone of the given length as AAC audio; false when ffmpeg failed.
inline bool writeTone(const QString &path, int seconds)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                  QStringLiteral("lavfi"), QStringLiteral("-i"),
                  QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), QStringLiteral("-c:a"),
                  QStringLiteral("aac"), path});
    return ffmpeg.waitForFinished(20000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

} // namespace MediaClips
