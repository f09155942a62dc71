#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

// Remuxes an FLV recording into an MP4 beside it with the ffmpeg tool, the
// streams copied as they are. Each request reports exactly once through
// mp4Ready when the tool has ended. An existing file is never overwritten:
// the MP4 gets a fresh name first, and the tool refuses to write over one.
//
// One object for the process, used on the interface thread.
class CTransFlv2Mp4 : public QObject
{
    Q_OBJECT

public:
    static CTransFlv2Mp4 *instance();

    // Sets mp4Path to the MP4 to write and starts the remux; true at once.
    bool transFlv2Mp4(const QString &flvPath, QString &mp4Path);

    // The tool's arguments for one remux.
    static QStringList ffmpegArguments(const QString &flvPath, const QString &mp4Path);
    // The FLV's base name with ".mp4" in its folder, or "<base> (N).mp4"
    // when that name is taken on disk or by a remux still running.
    static QString freshMp4Path(const QString &flvPath, const QSet<QString> &taken);

    static constexpr int kMaxNameTries = 1000;

signals:
    // The MP4's path, or an empty text when the tool made no MP4.
    void mp4Ready(const QString &mp4Path);

private:
    CTransFlv2Mp4() = default;
    ~CTransFlv2Mp4() override = default;

    void sendMp4Ready(const QString &path);

    // MP4 names of the remuxes still running.
    QSet<QString> m_writing;
};
