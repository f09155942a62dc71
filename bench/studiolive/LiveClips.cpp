/*
 * Makes a stamped test clip with ffmpeg, or finds the one an earlier run left under the same name.
 * The name carries a hash of the ffmpeg arguments without the output path, so a change of size,
 * length or filter leads to another file.
 */
#include "LiveClips.h"

#include "FrameStamp.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace LiveClips {

namespace {

QStringList recipe(const QSize &size)
{
    // The format is named outright because the file is written under a .part name, which has no
    // ending ffmpeg could tell it from.
    return {"-loglevel", "error", "-y", "-nostdin", "-f", "lavfi", "-i",
            QStringLiteral("testsrc2=size=%1x%2:rate=30").arg(size.width()).arg(size.height()), "-t",
            QString::number(kSeconds), "-vf", FrameStamp::ffmpegFilter(size.width()), "-c:v", "libx264",
            "-preset", "veryfast", "-pix_fmt", "yuv420p", "-f", "mp4"};
}

}

QString make(const QString &folder, const QSize &size, QString &clip)
{
    const QStringList arguments = recipe(size);
    const QByteArray key =
        QCryptographicHash::hash(arguments.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    clip = QDir(folder).filePath(
        QStringLiteral("live-%1p30-%2.mp4").arg(size.height()).arg(QString::fromLatin1(key)));
    if (QFileInfo::exists(clip))
        return QString();
    if (!QDir().mkpath(folder))
        return QStringLiteral("no folder for the clips: %1").arg(folder);
    // Written aside and renamed when whole: a clip that is there is complete.
    const QString part = clip + QStringLiteral(".part%1").arg(QCoreApplication::applicationPid());
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments + QStringList{part});
    const bool made = ffmpeg.waitForFinished(300000) && ffmpeg.exitStatus() == QProcess::NormalExit
                      && ffmpeg.exitCode() == 0;
    // QFile::rename() does not overwrite, so it fails when another process has put the same clip
    // there first; that clip then serves and only the leftover part is removed.
    if (!made || (!QFile::rename(part, clip) && !QFileInfo::exists(clip))) {
        QFile::remove(part);
        return QStringLiteral("ffmpeg made no video");
    }
    QFile::remove(part);
    return QString();
}

QString folder(const QString &otherwise)
{
    const QString kept = qEnvironmentVariable("OCUVI_BENCH_CLIP_DIR");
    return kept.isEmpty() ? otherwise : kept;
}

}
