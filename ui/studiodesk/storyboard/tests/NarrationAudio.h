#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

// Short sounds made by ffmpeg for the narration tests: a second of a tone as
// MP3 (what the speech service delivers) or as WAV. Empty when ffmpeg failed.
namespace NarrationAudio {

inline QByteArray make(const QString &folder, const QString &format)
{
    const QString path = folder + QStringLiteral("/tone.") + format;
    QStringList arguments{"-loglevel", "error", "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=22050",
                          "-t", "1", "-y"};
    if (format == QLatin1String("mp3"))
        arguments << "-c:a" << "libmp3lame" << "-b:a" << "32k";
    arguments << path;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    if (!ffmpeg.waitForFinished(30000) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0)
        return QByteArray();
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.remove();
    return bytes;
}

} // namespace NarrationAudio
