/*
 * Turns lines of text into one MP3 by running child processes one after another. speakNext runs
 * espeak-ng for the line at m_next, and lineSpoken adds its samples to m_pcm, notes its times and
 * calls speakNext again. When no line is left, encode passes all the samples to ffmpeg. Success,
 * failure and timeout end in report, whereas destruction by the parent stops the process and calls
 * nothing back.
 */
#include "SpeechSynthesizer.h"

#include <QStandardPaths>
#include <QtDebug>
#include <QtEndian>

namespace {

const QString kSpeaker = QStringLiteral("espeak-ng");
const QString kEncoder = QStringLiteral("ffmpeg");

// The PCM of a 16-bit mono WAV stream and its sample rate; false for anything
// else. espeak-ng writing to a pipe leaves the sizes unset, so the data chunk
// runs to the end.
bool readWave(const QByteArray &wave, QByteArray *pcm, int *sampleRate)
{
    if (wave.size() < 12 || !wave.startsWith("RIFF") || wave.mid(8, 4) != "WAVE")
        return false;
    int at = 12;
    int rate = 0;
    while (at + 8 <= wave.size()) {
        const QByteArray id = wave.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(wave.constData() + at + 4);
        const int body = at + 8;
        if (id == "fmt " && body + 16 <= wave.size()) {
            const quint16 format = qFromLittleEndian<quint16>(wave.constData() + body);
            const quint16 channels = qFromLittleEndian<quint16>(wave.constData() + body + 2);
            const quint16 bits = qFromLittleEndian<quint16>(wave.constData() + body + 14);
            if (format != 1 || channels != 1 || bits != 16)
                return false;
            rate = int(qFromLittleEndian<quint32>(wave.constData() + body + 4));
        } else if (id == "data") {
            // The format chunk must come before the data, because without its rate the samples
            // cannot be timed or encoded.
            if (rate <= 0)
                return false;
            // Takes the smaller of the stated size and what is there, rounded down to whole 16-bit
            // samples: 7 bytes left give 6.
            const qint64 available = wave.size() - body;
            *pcm = wave.mid(body, int(qMin<qint64>(available, size)) & ~1);
            *sampleRate = rate;
            return true;
        }
        // Checked before the size is converted to int, where a huge value would turn negative and
        // move the position backwards.
        if (size > quint32(wave.size()))
            return false;
        // RIFF pads chunks to an even length, so a chunk of 5 bytes is skipped as 6.
        at = body + int(size) + int(size & 1);
    }
    return false;
}

} // namespace

bool SpeechSynthesizer::available()
{
    return !QStandardPaths::findExecutable(kSpeaker).isEmpty() && !QStandardPaths::findExecutable(kEncoder).isEmpty();
}

void SpeechSynthesizer::start(const QStringList &lines, const QString &voice, const Done &done, QObject *parent)
{
    auto *synthesizer = new SpeechSynthesizer(lines, voice, done, parent);
    synthesizer->speakNext();
}

SpeechSynthesizer::SpeechSynthesizer(const QStringList &lines, const QString &voice, const Done &done,
                                     QObject *parent)
    : QObject(parent), m_lines(lines), m_voice(voice), m_done(done)
{
    m_limit.setSingleShot(true);
    connect(&m_limit, &QTimer::timeout, this, [this] {
        qWarning() << "speech synthesis took longer than" << TimeLimitMs << "ms; stopped";
        report(false);
    });
    // One limit for the whole run, all lines and the encoding together.
    m_limit.start(TimeLimitMs);
}

SpeechSynthesizer::~SpeechSynthesizer()
{
    if (m_process && m_process->state() != QProcess::NotRunning) {
        // waitForFinished can emit finished, which must no longer reach this object while it is
        // being destroyed.
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(3000);
    }
}

void SpeechSynthesizer::startProcess(const QString &program, const QStringList &arguments, const QByteArray &input,
                                     void (SpeechSynthesizer::*finished)(int, QProcess::ExitStatus))
{
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->setStandardErrorFile(QProcess::nullDevice());
    connect(m_process.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // Only a failed start is handled here, because no finished signal follows it. A crash does
        // emit finished and is caught there by its exit status.
        if (error == QProcess::FailedToStart) {
            qWarning() << "speech synthesis cannot start its programs";
            report(false);
        }
    });
    connect(m_process.get(), QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this, finished);
    m_process->start(QStandardPaths::findExecutable(program), arguments);
    m_process->write(input);
    // Both programs read standard input to its end, so they need it closed to complete.
    m_process->closeWriteChannel();
}

void SpeechSynthesizer::speakNext()
{
    if (m_next >= m_lines.size()) {
        encode();
        return;
    }
    const QByteArray line = m_lines.at(m_next).toUtf8() + '\n';
    startProcess(kSpeaker, {QStringLiteral("-v"), m_voice, QStringLiteral("--stdin"), QStringLiteral("--stdout")},
                 line, &SpeechSynthesizer::lineSpoken);
}

void SpeechSynthesizer::lineSpoken(int exitCode, QProcess::ExitStatus status)
{
    QByteArray pcm;
    int rate = 0;
    // The samples are joined raw and encoded with a single rate, so each line must have the rate
    // of the first; 0 means none is known yet.
    if (status != QProcess::NormalExit || exitCode != 0 || !readWave(m_process->readAllStandardOutput(), &pcm, &rate)
        || (m_sampleRate != 0 && rate != m_sampleRate)) {
        qWarning() << "espeak-ng failed on a line with exit code" << exitCode;
        report(false);
        return;
    }
    m_sampleRate = rate;
    // Two bytes per mono sample: at 22050 Hz, 88200 bytes last 2 seconds. A line starts where the
    // samples before it end.
    const double bytesPerSecond = 2.0 * rate;
    const double start = m_pcm.size() / bytesPerSecond;
    m_pcm += pcm;
    m_result.lineTimes.append({start, m_pcm.size() / bytesPerSecond});
    ++m_next;
    speakNext();
}

void SpeechSynthesizer::encode()
{
    startProcess(kEncoder,
                 {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("s16le"),
                  QStringLiteral("-ar"), QString::number(m_sampleRate), QStringLiteral("-ac"), QStringLiteral("1"),
                  QStringLiteral("-i"), QStringLiteral("pipe:0"), QStringLiteral("-codec:a"),
                  QStringLiteral("libmp3lame"), QStringLiteral("-b:a"), QStringLiteral("48k"), QStringLiteral("-f"),
                  QStringLiteral("mp3"), QStringLiteral("pipe:1")},
                 m_pcm, &SpeechSynthesizer::encoded);
    m_pcm.clear();
}

void SpeechSynthesizer::encoded(int exitCode, QProcess::ExitStatus status)
{
    m_result.mp3 = m_process->readAllStandardOutput();
    if (status != QProcess::NormalExit || exitCode != 0 || m_result.mp3.isEmpty()) {
        qWarning() << "ffmpeg failed to encode speech with exit code" << exitCode;
        report(false);
        return;
    }
    report(true);
}

void SpeechSynthesizer::report(bool ok)
{
    m_limit.stop();
    if (!m_done)
        return;
    // Cleared before the call, so a later signal or timeout finds no callback and returns above.
    const Done done = m_done;
    m_done = nullptr;
    m_result.ok = ok;
    // A failure discards the partial result, so the caller gets ok as false and no line times.
    if (!ok)
        m_result = Result();
    done(m_result);
    // Deferred because report can run inside a signal from this object's own timer or process.
    deleteLater();
}
