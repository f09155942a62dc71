/*
 * Checks the length a finish may have and clears preview pieces and waveform pictures from disk. A
 * failed picture removal is only logged, so it does not hold up the caller.
 */
#include "ClipPageExit.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>

namespace {

constexpr quint64 kShortestFinishMs = 1000;
// 180 minutes are 10800000 ms; the extra 999 keep a length that still reads 180:00 in whole
// seconds, and 10801000 is refused.
constexpr quint64 kLongestFinishMs = 10800999;

} // namespace

QString ClipPageExit::finishRefusal(quint64 keptMs)
{
    if (keptMs < kShortestFinishMs)
        return QCoreApplication::translate("RecordClipUI", "Your video is less than 1s, cannot proceed");
    if (keptMs > kLongestFinishMs)
        return QCoreApplication::translate("RecordClipUI", "Please crop the video to less than 180 minutes");
    return QString();
}

void ClipPageExit::removePreviewLeftovers(const QString &workFolder)
{
    qInfo() << "AAAAA--handleFinishBtnClicked--work folder:" << workFolder;
    // An empty path would make QDir mean the current directory, and matching files there would be
    // deleted.
    if (workFolder.isEmpty())
        return;
    const QDir dir(workFolder);
    const QStringList names = dir.entryList({QStringLiteral("*.pre.mp4")}, QDir::Files, QDir::NoSort);
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        qInfo() << "AAAAA--delete preview file:" << path;
        QFile::remove(path);
    }
}

void ClipPageExit::deleteWavePicture(const QString &path, const char *failureLog)
{
    if (path.isEmpty() || !QFile::exists(path))
        return;
    QFile file(path);
    if (!file.remove())
        qInfo() << failureLog << path << "--failed:" << file.errorString();
}
