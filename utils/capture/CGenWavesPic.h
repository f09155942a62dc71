#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QTemporaryDir;
class ToolRun;

// Draws the sound of recorded files, one after the other, into a PNG picture
// 50 pixels high with the ffmpeg tool (its showwavespic filter). Every
// accepted request reports exactly once, through PngReady of the generator
// that started it, when the tool has ended: the picture's path, or an empty
// text when no picture came out. The pictures go into a private folder in
// the temporary folder, removed with the generator.
//
// Lives on a thread with an event loop (the interface thread in the studio).
class CGenWavesPic : public QObject
{
    Q_OBJECT

public:
    explicit CGenWavesPic(QObject *parent = nullptr);
    // Ends the tools still running; their requests report nothing.
    ~CGenWavesPic() override;

    // Starts one picture of the files' sound in list order; the lengths are
    // not needed. pngPath receives the picture's path. False, with nothing
    // started and nothing reported, for an empty list, a width outside
    // 1..kMaxWidth, a colour that is not a plain colour text, or no place for
    // the picture.
    bool generateWavesPic(const QList<QVariant> &files, const QList<QVariant> &lengths, QString &pngPath,
                          const QString &colour, int width);

    // The tool's arguments for one picture.
    static QStringList ffmpegArguments(const QStringList &files, const QString &pngPath, const QString &colour,
                                       int width);
    // The filter that draws the picture.
    static QString filterText(int fileCount, const QString &colour, int width);

    static constexpr int kHeight = 50;
    static constexpr int kMaxWidth = 16384;

signals:
    void PngReady(const QString &path);

private:
    QString reservePicturePath();
    void noteDataFile();
    void finishGeneration(ToolRun *run, bool succeeded);

    std::unique_ptr<QTemporaryDir> m_pictureFolder;
    // The picture each running tool writes.
    QHash<ToolRun *, QString> m_running;
    bool m_bDataFileNoted = false;
};
