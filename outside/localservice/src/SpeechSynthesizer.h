#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

// Speaks lines of text with one espeak-ng voice into one MP3 file, without
// blocking the event loop: espeak-ng renders each line to PCM (the text goes
// in on standard input, never on the command line), the lines are joined and
// ffmpeg encodes them. The time of each line in the audio is known from its
// PCM length. Reports once, then deletes itself; stopped after a time limit.
class SpeechSynthesizer : public QObject
{
    Q_OBJECT
public:
    static constexpr int TimeLimitMs = 60 * 1000;

    struct Result
    {
        bool ok = false;
        QByteArray mp3;
        // Start and end of each line, in seconds.
        QList<QPair<double, double>> lineTimes;
    };
    using Done = std::function<void(const Result &)>;

    // Whether espeak-ng and ffmpeg are on the PATH.
    static bool available();
    // The voice is an espeak-ng voice name ("en-us+f3"), from the caller's own table.
    static void start(const QStringList &lines, const QString &voice, const Done &done, QObject *parent);

    ~SpeechSynthesizer() override;

private:
    SpeechSynthesizer(const QStringList &lines, const QString &voice, const Done &done, QObject *parent);
    void speakNext();
    void lineSpoken(int exitCode, QProcess::ExitStatus status);
    void encode();
    void encoded(int exitCode, QProcess::ExitStatus status);
    void report(bool ok);
    void startProcess(const QString &program, const QStringList &arguments, const QByteArray &input,
                      void (SpeechSynthesizer::*finished)(int, QProcess::ExitStatus));

    QStringList m_lines;
    QString m_voice;
    Done m_done;
    int m_next = 0;
    int m_sampleRate = 0;
    QByteArray m_pcm;
    Result m_result;
    std::unique_ptr<QProcess> m_process;
    QTimer m_limit;
};
