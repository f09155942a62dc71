#include "CGenWavesPic.h"

#include "ToolRun.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace {

// Anything the filter syntax reads as punctuation is refused, so the colour
// can only ever be a colour.
bool isPlainColour(const QString &colour)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9#@.|]+$"));
    return plain.match(colour).hasMatch();
}

} // namespace

CGenWavesPic::CGenWavesPic(QObject *parent)
    : QObject(parent)
{
}

CGenWavesPic::~CGenWavesPic()
{
    qDeleteAll(m_running.keys());
}

QString CGenWavesPic::filterText(int fileCount, const QString &colour, int width)
{
    QString filter;
    for (int i = 0; i < fileCount; ++i)
        filter += QStringLiteral("[ %1:a:0]").arg(i);
    if (fileCount > 1)
        filter += QStringLiteral("concat=n=%1:v=0:a=1[a];[a]").arg(fileCount);
    filter += QStringLiteral("volume=10dB[b];[b]showwavespic=s=%1x%2:colors=%3").arg(width).arg(kHeight).arg(colour);
    return filter;
}

// Each input may only be read as a local file, so a playlist cannot send the
// tool onto the network; the output is one picture under exactly its name.
QStringList CGenWavesPic::ffmpegArguments(const QStringList &files, const QString &pngPath, const QString &colour,
                                          int width)
{
    QStringList arguments{QStringLiteral("-nostdin"), QStringLiteral("-y")};
    for (const QString &file : files)
        arguments << QStringLiteral("-protocol_whitelist") << QStringLiteral("file") << QStringLiteral("-i")
                  << ToolRun::fileArgument(file);
    arguments << QStringLiteral("-c:a") << QStringLiteral("pcm_s16le") << QStringLiteral("-filter_complex")
              << filterText(files.size(), colour, width) << QStringLiteral("-frames:v") << QStringLiteral("1")
              << QStringLiteral("-update") << QStringLiteral("1") << ToolRun::fileArgument(pngPath)
              << QStringLiteral("-hide_banner") << QStringLiteral("-loglevel") << QStringLiteral("error");
    return arguments;
}

bool CGenWavesPic::generateWavesPic(const QList<QVariant> &files, const QList<QVariant> &lengths, QString &pngPath,
                                    const QString &colour, int width)
{
    Q_UNUSED(lengths)
    if (files.isEmpty()) {
        qWarning() << "no elements in array";
        return false;
    }
    if (width <= 0 || width > kMaxWidth || !isPlainColour(colour)) {
        qWarning() << "waveform picture refused: width" << width << "colour" << colour;
        return false;
    }
    const QString output = reservePicturePath();
    if (output.isEmpty())
        return false;
    noteDataFile();
    QStringList paths;
    for (const QVariant &file : files)
        paths << file.toString();
    qInfo() << "filter description:" << filterText(paths.size(), colour, width);
    qInfo() << "sentence: " << ToolRun::kFfmpeg;

    auto *run = new ToolRun(QString::fromLatin1(ToolRun::kFfmpeg), ffmpegArguments(paths, output, colour, width), this);
    m_running.insert(run, output);
    connect(run, &ToolRun::ended, this, [this, run](bool succeeded) { finishGeneration(run, succeeded); });
    run->start();
    pngPath = output;
    return true;
}

// The name is taken at once (an empty file), so two requests never share a
// picture; the private folder keeps other users out of it.
QString CGenWavesPic::reservePicturePath()
{
    if (!m_pictureFolder) {
        m_pictureFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/ocuvi-waves-XXXXXX"));
        if (!m_pictureFolder->isValid()) {
            qWarning() << "no folder for waveform pictures:" << m_pictureFolder->errorString();
            m_pictureFolder.reset();
            return QString();
        }
    }
    QTemporaryFile picture(m_pictureFolder->filePath(QStringLiteral("wave-XXXXXX.png")));
    picture.setAutoRemove(false);
    if (!picture.open()) {
        qWarning() << "no waveform picture file:" << picture.errorString();
        return QString();
    }
    return picture.fileName();
}

// Prepared waveform data would need a tool that is not installed; the
// recordings themselves are drawn instead.
void CGenWavesPic::noteDataFile()
{
    if (m_bDataFileNoted)
        return;
    const QString dataFile = QStringLiteral("%1/recordvideo/a3a4.dat")
                                 .arg(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (!QFileInfo::exists(dataFile))
        return;
    m_bDataFileNoted = true;
    qInfo() << "prepared waveform data" << dataFile << "is not drawn; the recordings are";
}

void CGenWavesPic::finishGeneration(ToolRun *run, bool succeeded)
{
    const QString output = m_running.take(run);
    run->deleteLater();
    if (!succeeded || QFileInfo(output).size() <= 0) {
        qWarning() << "failure" << output;
        QFile::remove(output);
        emit PngReady(QString());
        return;
    }
    qInfo() << "approval" << output;
    emit PngReady(output);
}
