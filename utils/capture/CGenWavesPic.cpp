#include "CGenWavesPic.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>

namespace {

const char kTool[] = "ffmpeg";
// A tool stuck on an input (a pipe, a stalled disk) is ended, and its request
// reports no picture.
const int kToolLimitMs = 120000;
const int kKillWaitMs = 2000;

// Anything the filter syntax reads as punctuation is refused, so the colour
// can only ever be a colour.
bool isPlainColour(const QString &colour)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9#@.|]+$"));
    return plain.match(colour).hasMatch();
}

// A path the tool could take for an option or a protocol ("-x", "http:x")
// is named as a file.
QString toolPath(const QString &path)
{
    return QDir::isAbsolutePath(path) ? path : QStringLiteral("file:") + path;
}

} // namespace

CGenWavesPic::CGenWavesPic(QObject *parent)
    : QObject(parent)
{
}

CGenWavesPic::~CGenWavesPic()
{
    for (auto it = m_running.cbegin(); it != m_running.cend(); ++it) {
        QProcess *process = it.key();
        disconnect(process, nullptr, this, nullptr);
        process->kill();
        process->waitForFinished(kKillWaitMs);
        delete process;
    }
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
                  << toolPath(file);
    arguments << QStringLiteral("-c:a") << QStringLiteral("pcm_s16le") << QStringLiteral("-filter_complex")
              << filterText(files.size(), colour, width) << QStringLiteral("-frames:v") << QStringLiteral("1")
              << QStringLiteral("-update") << QStringLiteral("1") << toolPath(pngPath)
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
    qInfo() << "sentence: " << kTool;

    auto *process = new QProcess(this);
    process->setProcessChannelMode(QProcess::MergedChannels);
    m_running.insert(process, output);
    connect(process, &QProcess::readyRead, this, [process] { qInfo() << "ffmpeg:" << process->readAll().trimmed(); });
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [this, process] { finishGeneration(process, true); });
    // Queued: a start that fails at once still reports after this call.
    connect(
        process, &QProcess::errorOccurred, this,
        [this, process](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                finishGeneration(process, false);
        },
        Qt::QueuedConnection);
    QTimer::singleShot(kToolLimitMs, process, [process] {
        qWarning() << "the waveform tool ran" << kToolLimitMs << "ms; ended";
        process->kill();
    });
    process->start(QString::fromLatin1(kTool), ffmpegArguments(paths, output, colour, width), QIODevice::ReadWrite);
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

void CGenWavesPic::finishGeneration(QProcess *process, bool started)
{
    const auto running = m_running.find(process);
    if (running == m_running.end())
        return;
    const QString output = running.value();
    m_running.erase(running);
    const bool made = started && process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0
        && QFileInfo(output).size() > 0;
    if (!started)
        qWarning() << "the waveform tool did not start:" << process->errorString();
    process->deleteLater();
    if (!made) {
        qWarning() << "failure" << output;
        QFile::remove(output);
        emit PngReady(QString());
        return;
    }
    qInfo() << "approval" << output;
    emit PngReady(output);
}
