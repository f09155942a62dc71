/*
 * Runs one ffmpeg process per remux request and reports its outcome through mp4Ready. A request
 * picks a free MP4 name, reserves it in m_writing and starts the tool; when the tool ends, the
 * name is released and the path, or an empty text on failure, is emitted.
 */
#include "CTransFlv2Mp4.h"

#include "ToolRun.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

CTransFlv2Mp4 *CTransFlv2Mp4::instance()
{
    static CTransFlv2Mp4 remux;
    return &remux;
}

// The input may only be read as a local file; "-n" makes the tool refuse an
// output that appeared meanwhile rather than ask on its input or write over it.
QStringList CTransFlv2Mp4::ffmpegArguments(const QString &flvPath, const QString &mp4Path)
{
    return {QStringLiteral("-nostdin"),
            QStringLiteral("-n"),
            QStringLiteral("-protocol_whitelist"),
            QStringLiteral("file"),
            QStringLiteral("-i"),
            ToolRun::fileArgument(flvPath),
            QStringLiteral("-c"),
            QStringLiteral("copy"),
            ToolRun::fileArgument(mp4Path),
            QStringLiteral("-loglevel"),
            QStringLiteral("error")};
}

QString CTransFlv2Mp4::freshMp4Path(const QString &flvPath, const QSet<QString> &taken)
{
    const QFileInfo flv(flvPath);
    const QDir folder = flv.dir();
    const QString base = flv.completeBaseName();
    // For "a.b.flv" the tries are "a.b.mp4", "a.b (1).mp4" and so on to "a.b (999).mp4"; after
    // that the result is empty.
    for (int n = 0; n < kMaxNameTries; ++n) {
        const QString name = n == 0 ? base + QStringLiteral(".mp4") : QStringLiteral("%1 (%2).mp4").arg(base).arg(n);
        const QString path = folder.filePath(name);
        // exists() follows links and is false for a dangling one, hence the separate link test.
        if (!taken.contains(path) && !QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return path;
    }
    return QString();
}

bool CTransFlv2Mp4::transFlv2Mp4(const QString &flvPath, QString &mp4Path)
{
    mp4Path = freshMp4Path(flvPath, m_writing);
    if (mp4Path.isEmpty()) {
        qWarning() << "failure: no free MP4 name beside" << flvPath;
        // Queued, so the signal comes after the caller has its return value, as with a real run.
        QMetaObject::invokeMethod(
            this, [this] { sendMp4Ready(QString()); }, Qt::QueuedConnection);
        return true;
    }
    const QString output = mp4Path;
    // Reserved before the tool creates the file: a second request for the same FLV meanwhile gets
    // the next name.
    m_writing.insert(output);
    qInfo() << "sentence: " << ToolRun::kFfmpeg;
    auto *run = new ToolRun(QString::fromLatin1(ToolRun::kFfmpeg), ffmpegArguments(flvPath, output), this);
    connect(run, &ToolRun::ended, this, [this, run, output](bool succeeded) {
        run->deleteLater();
        m_writing.remove(output);
        // size() is 0 for a missing file, so success without any output counts as failure too.
        if (!succeeded || QFileInfo(output).size() <= 0) {
            qWarning() << "failure" << output;
            sendMp4Ready(QString());
            return;
        }
        qInfo() << "approval" << output;
        sendMp4Ready(output);
    });
    run->start();
    return true;
}

void CTransFlv2Mp4::sendMp4Ready(const QString &path)
{
    emit mp4Ready(path);
}
