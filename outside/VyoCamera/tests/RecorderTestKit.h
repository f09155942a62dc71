#pragma once

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include <functional>
#include <memory>

class PlayerAVRecorder;

// The ThreadSanitizer build (OCUVI_TSAN_SLOWDOWN) runs the recorder several
// times slower than the wall clock it keeps pace with: there a check of that
// pacing measures the sanitizer, so the rest of a test function is skipped.
// Such checks come last in their functions, or the skip comes only when the
// pace was missed.
#ifdef OCUVI_TSAN_SLOWDOWN
#define OCUVI_SKIP_PACING_CHECKS()                                                                 \
    QSKIP("ThreadSanitizer slows the recorder below real time: its pacing is not checked here")
#else
#define OCUVI_SKIP_PACING_CHECKS() static_cast<void>(0)
#endif

// Helpers of the recorder's tests: the outside programs they run (ffmpeg,
// ffprobe, pulseaudio, pactl), numbered test frames and a recording driver.
namespace RecorderTestKit {

// How long a step may take before it counts as lost: a guard, longer in the
// sanitizer builds, which run the recorder several times slower.
extern const int kWaitMs;

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a program to its end (killed after kWaitMs); the exit code is -1 when
// it did not start or end.
Run run(const QString &program, const QStringList &arguments, const QByteArray &input = {});

// ffprobe's streams (by codec_type: "video", "audio") and format entries.
struct Probe
{
    QJsonObject video;
    QJsonObject audio;
    double duration = 0;
    bool ok = false;
};
Probe probe(const QString &file);

// A frame carrying its number: a red band (BGR 0, 0, 255) on top and twelve
// bars below, white where the number has a 1 bit (bar 0 the lowest bit).
QImage numberedFrame(int number, QSize size);
// The numbers of every frame of the file, decoded to bgr24; -1 where the
// red band is not red.
QList<int> frameNumbers(const QString &file);
// The RMS level of the file's sound in dB (ffmpeg "astats"); -200 when none.
double soundRmsDb(const QString &file);
// The RMS level in dB of each windowMs of the file's sound (mixed to mono
// at 48 kHz); empty when it does not decode. Digital silence is -200.
QVector<double> soundWindowsDb(const QString &file, int windowMs);
// The amplitude in dB of a tone of the given frequency in each windowMs of
// the file's sound (mono, 48 kHz): a sine of full scale reads 0 dB.
QVector<double> toneWindowsDb(const QString &file, int windowMs, double hertz);
// The windows of levels (from index first on, before index last) below dB.
int windowsBelow(const QVector<double> &levels, double dB, int first, int last);
// Where the windows below dB are, as "from-to" index ranges, for messages.
QString quietRanges(const QVector<double> &levels, double dB);

// A clip for sound-and-picture checks: at the start of every second a white
// picture and a 40 ms beep (kBeepHertz) in place of its 440 Hz tone, dark
// noise otherwise; 30 fps, the given size and seconds. Empty when made, else
// why not.
constexpr double kBeepHertz = 3300;
QString makeFlashClip(const QString &file, QSize size, int seconds);
// Sound minus picture in ms for each white flash of the file's picture (its
// centre turning bright), paired with the onset of the beep nearest to it
// (within half a second) when no other flash is nearer that beep, both on
// the file's own clock as a player presents them; flashes without a beep of
// their own count none.
QList<double> flashToBeepMs(const QString &file);
// "n: a b c ..." for messages.
QString shownOffsets(const QList<double> &offsets);

// Drives one recording: starts it, feeds numbered frames at the profile's
// rate, stops it after `ms` (or when it closes first) and waits for closed.
struct Recording
{
    int startResult = -1;
    int closedCount = 0;
    int failedCount = 0;
    int lastFailure = 0;
    int recordStartedCount = 0;
    int framesFed = 0;
    double seconds = 0;   // from recordStarted to closed
    QList<int> stepMs;    // where in the piece each step ran
};
// steps: what to do at given milliseconds of the piece (unplugging a
// device), in order; each runs once the piece reached its time, a busy
// machine may run it later (stepMs says when). The piece then lasts as long
// past the last step as ms asks.
using Steps = QList<QPair<int, std::function<void()>>>;
Recording record(PlayerAVRecorder &recorder, const QString &path, const QString &profile, int ms,
                 bool systemAudio = false, const Steps &steps = {});

// A private sound server (pulseaudio) with a null sink "speakers" and a
// 440 Hz sine source "mic", reached through PULSE_SERVER. Stopped and its
// files removed by the destructor.
class SoundServerProcess
{
public:
    SoundServerProcess();
    ~SoundServerProcess();
    // Empty when it runs, else why not.
    QString start();
    QString address() const;
    // pactl on this server; the module index, or -1.
    int loadModule(const QStringList &arguments);
    int loadSineSource(const QString &name, int hertz);
    bool suspendSource(const QString &name, bool suspend);
    bool unloadModule(int index);
    // Plays a 1 kHz sine (half scale unless told) into "speakers" (or sink)
    // for `ms`, in the background, as another program of the desktop.
    void playIntoSpeakers(int ms, float amplitude = 0.5f);
    void playInto(const QString &sink, int ms, float amplitude = 0.5f);
    // That program's stream is on the server.
    bool programPlays();
    // The program ends, however much of its tone is left: once the piece is
    // closed nothing hears it.
    void stopPlaying();

private:
    QTemporaryDir m_dir;
    QProcess m_server;
    QProcess m_player;
};

// One loopback RTMP receiver (ffmpeg -listen 1) writing what it gets to a file.
class RtmpReceiver
{
public:
    explicit RtmpReceiver(const QString &file);
    ~RtmpReceiver();
    // Empty when it listens, else why not.
    QString start();
    QString address() const;
    // Waits for the receiver to end (it does when the stream ends).
    bool waitEnded();

private:
    QString m_file;
    quint16 m_port = 0;
    QProcess m_process;
};

// A local port nothing listens on.
quint16 closedPort();

// The ids of the audio inputs the media manager lists now.
QStringList audioInputIds();

} // namespace RecorderTestKit
