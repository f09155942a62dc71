#include "RecorderTestKit.h"

#include "PlayerAVRecorder.h"
#include "TestSuite.h"
#include "VyoExternalMediaManager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>

namespace RecorderTestKit {

const int kWaitMs = TestSuite::guardMs(30000);

namespace {

constexpr int kBars = 12;
constexpr QSize kDecodedSize(96, 54);

QString tool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

bool isListening(quint16 port)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    const QByteArray local = ':' + QByteArray::number(port, 16).toUpper().rightJustified(4, '0') + ' ';
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 3 && (fields[1] + ' ').endsWith(local) && fields[3] == "0A")
            return true;
    }
    return false;
}

// How far the running piece is, on the audio clock.
qint64 pieceMs(const PlayerAVRecorder &recorder)
{
    return VyoExternalMediaManager::instance()->getAudioRecorderMS() - recorder.getVideo_First_Dts() / 1000;
}

bool waitUntil(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > kWaitMs)
            return false;
        QTest::qWait(20);
    }
    return true;
}

} // namespace

Run run(const QString &program, const QStringList &arguments, const QByteArray &input)
{
    Run result;
    QProcess process;
    const QString path = tool(program);
    if (path.isEmpty()) {
        result.err = "no " + program.toUtf8() + " program";
        return result;
    }
    process.start(path, arguments);
    if (!process.waitForStarted(kWaitMs))
        return result;
    process.write(input);
    process.closeWriteChannel();
    QElapsedTimer timer;
    timer.start();
    while (process.state() != QProcess::NotRunning && timer.elapsed() < kWaitMs) {
        process.waitForFinished(100);
        result.out += process.readAllStandardOutput();
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.out += process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

Probe probe(const QString &file)
{
    Probe result;
    const Run ran = run(QStringLiteral("ffprobe"),
                        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                         QStringLiteral("-show_entries"),
                         QStringLiteral("stream=codec_type,codec_name,width,height,pix_fmt,r_frame_rate,nb_read_"
                                        "frames,duration,start_time,sample_rate,channels,color_space,color_primaries,color_transfer,"
                                        "color_range:format=duration"),
                         QStringLiteral("-of"), QStringLiteral("json"), file});
    if (ran.exitCode != 0)
        return result;
    const QJsonObject top = QJsonDocument::fromJson(ran.out).object();
    for (const QJsonValue &stream : top.value(QStringLiteral("streams")).toArray()) {
        const QJsonObject entry = stream.toObject();
        if (entry.value(QStringLiteral("codec_type")).toString() == QLatin1String("video"))
            result.video = entry;
        else if (entry.value(QStringLiteral("codec_type")).toString() == QLatin1String("audio"))
            result.audio = entry;
    }
    result.duration = top.value(QStringLiteral("format")).toObject().value(QStringLiteral("duration")).toString().toDouble();
    result.ok = true;
    return result;
}

QImage numberedFrame(int number, QSize size)
{
    QImage frame(size, QImage::Format_BGR888);
    frame.fill(Qt::black);
    const int band = size.height() / 4;
    for (int y = 0; y < band; ++y) {
        uchar *line = frame.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            line[3 * x] = 0;
            line[3 * x + 1] = 0;
            line[3 * x + 2] = 255;
        }
    }
    const int barWidth = size.width() / kBars;
    for (int bar = 0; bar < kBars; ++bar) {
        if (!(number >> bar & 1))
            continue;
        for (int y = band; y < size.height(); ++y)
            std::memset(frame.scanLine(y) + 3 * bar * barWidth, 255, size_t(3 * barWidth));
    }
    return frame;
}

QList<int> frameNumbers(const QString &file)
{
    const Run ran = run(QStringLiteral("ffmpeg"),
                        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), file,
                         QStringLiteral("-vf"),
                         QStringLiteral("scale=%1:%2:flags=neighbor").arg(kDecodedSize.width()).arg(kDecodedSize.height()),
                         QStringLiteral("-fps_mode"), QStringLiteral("passthrough"), QStringLiteral("-f"),
                         QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"),
                         QStringLiteral("bgr24"), QStringLiteral("-")});
    QList<int> numbers;
    const int frameBytes = kDecodedSize.width() * kDecodedSize.height() * 3;
    const int barWidth = kDecodedSize.width() / kBars;
    for (int offset = 0; offset + frameBytes <= ran.out.size(); offset += frameBytes) {
        const auto *pixels = reinterpret_cast<const uchar *>(ran.out.constData() + offset);
        const auto pixel = [&](int x, int y) { return pixels + 3 * (y * kDecodedSize.width() + x); };
        const uchar *red = pixel(kDecodedSize.width() / 2, kDecodedSize.height() / 8);
        if (!(red[2] > 200 && red[1] < 60 && red[0] < 60)) {
            numbers.append(-1);
            continue;
        }
        int number = 0;
        for (int bar = 0; bar < kBars; ++bar) {
            if (pixel(bar * barWidth + barWidth / 2, kDecodedSize.height() * 3 / 4)[1] > 128)
                number |= 1 << bar;
        }
        numbers.append(number);
    }
    return numbers;
}

double soundRmsDb(const QString &file)
{
    const Run ran = run(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("info"), QStringLiteral("-i"),
                                                   file, QStringLiteral("-vn"), QStringLiteral("-af"),
                                                   QStringLiteral("astats=measure_perchannel=none"),
                                                   QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")});
    static const QRegularExpression rms(QStringLiteral("RMS level dB: (-?[0-9.]+|-inf)"));
    const QRegularExpressionMatch match = rms.match(QString::fromUtf8(ran.err));
    if (!match.hasMatch() || match.captured(1) == QLatin1String("-inf"))
        return -200;
    return match.captured(1).toDouble();
}

namespace {

// The file's sound mixed to mono at 48 kHz from the picture's time 0, as a
// player presents it (the encoder's priming before 0 left out); empty when
// it does not decode.
QVector<float> monoSamples(const QString &file)
{
    const Run decoded = run(QStringLiteral("ffmpeg"), {"-v", "error", "-copyts", "-i", file, "-vn", "-af",
                                                       "atrim=start=0", "-ac", "1", "-ar", "48000", "-f", "f32le",
                                                       "-"});
    if (decoded.exitCode != 0)
        return {};
    QVector<float> samples(decoded.out.size() / int(sizeof(float)));
    std::memcpy(samples.data(), decoded.out.constData(), size_t(samples.size()) * sizeof(float));
    return samples;
}

double toDb(double level)
{
    return level > 0 ? 20 * std::log10(level) : -200.0;
}

} // namespace

QVector<double> soundWindowsDb(const QString &file, int windowMs)
{
    const QVector<float> samples = monoSamples(file);
    QVector<double> levels;
    const int window = 48 * windowMs;
    for (int start = 0; start + window <= samples.size(); start += window) {
        double energy = 0;
        for (int i = start; i < start + window; ++i)
            energy += double(samples[i]) * samples[i];
        levels << toDb(std::sqrt(energy / window));
    }
    return levels;
}

namespace {

// The sound on the file's clock: each decoded frame at its own time, silence
// before the first and in any gap, from time 0 on.
QVector<float> timedMonoSamples(const QString &file)
{
    const Run decoded = run(QStringLiteral("ffmpeg"), {"-v", "error", "-copyts", "-i", file, "-vn", "-af",
                                                       "aresample=48000:async=1:min_hard_comp=0.001:first_pts=0", "-ac", "1", "-f",
                                                       "f32le", "-"});
    if (decoded.exitCode != 0)
        return {};
    QVector<float> samples(decoded.out.size() / int(sizeof(float)));
    std::memcpy(samples.data(), decoded.out.constData(), size_t(samples.size()) * sizeof(float));
    return samples;
}

QVector<double> toneLevels(const QVector<float> &samples, int windowMs, double hertz)
{
    QVector<double> levels;
    const int window = 48 * windowMs;
    const double step = 2 * M_PI * hertz / 48000;
    for (int start = 0; start + window <= samples.size(); start += window) {
        // One frequency of a Hann-windowed transform: the other tones leak
        // little, and a sine of amplitude A reads A.
        double re = 0;
        double im = 0;
        for (int i = 0; i < window; ++i) {
            const double weight = 0.5 - 0.5 * std::cos(2 * M_PI * i / window);
            re += weight * samples[start + i] * std::cos(step * i);
            im -= weight * samples[start + i] * std::sin(step * i);
        }
        levels << toDb(4 * std::hypot(re, im) / window);
    }
    return levels;
}

} // namespace

QVector<double> toneWindowsDb(const QString &file, int windowMs, double hertz)
{
    return toneLevels(monoSamples(file), windowMs, hertz);
}

int windowsBelow(const QVector<double> &levels, double dB, int first, int last)
{
    int count = 0;
    for (int i = std::max(first, 0); i < std::min(last, int(levels.size())); ++i)
        count += levels[i] < dB ? 1 : 0;
    return count;
}

QString makeFlashClip(const QString &file, QSize size, int seconds)
{
    const QString picture =
        QStringLiteral("color=c=0x202020:s=%1x%2:r=30:d=%3,noise=alls=20:allf=t,"
                       "drawbox=w=iw:h=ih:color=white:t=fill:enable=eq(mod(n\\,30)\\,0)")
            .arg(size.width())
            .arg(size.height())
            .arg(seconds);
    const QString sound = QStringLiteral("aevalsrc=if(lt(mod(t\\,1)\\,0.04)\\,0.8*sin(2*PI*%1*t)\\,"
                                         "0.25*sin(2*PI*440*t)):s=48000:d=%2")
                              .arg(kBeepHertz)
                              .arg(seconds);
    const Run made = run(QStringLiteral("ffmpeg"),
                         {"-v", "error", "-y", "-nostdin", "-f", "lavfi", "-i", picture, "-f", "lavfi", "-i", sound,
                          "-c:v", "libx264", "-preset", "veryfast", "-g", "30", "-pix_fmt", "yuv420p", "-c:a",
                          "pcm_s16le", "-ac", "2", file});
    return made.exitCode == 0 ? QString() : QStringLiteral("ffmpeg made no clip: ") + QString::fromUtf8(made.err);
}

namespace {

// When each picture of the file is presented, in seconds, and whether its
// centre (a quarter of each side) is bright: times and brightness read in
// one pass, so no picture is paired with another's time.
QList<QPair<double, bool>> brightCentres(const QString &file)
{
    const Run read = run(QStringLiteral("ffmpeg"),
                         {"-v", "error", "-copyts", "-i", file, "-map", "0:v:0", "-vf",
                          "crop=iw/4:ih/4,signalstats,metadata=mode=print:key=lavfi.signalstats.YAVG:file=-", "-f",
                          "null", "-"});
    static const QRegularExpression time(QStringLiteral("pts_time:(-?[0-9.]+)"));
    static const QRegularExpression brightness(QStringLiteral("YAVG=([0-9.]+)"));
    QList<QPair<double, bool>> frames;
    double at = 0;
    for (const QByteArray &line : read.out.split('\n')) {
        const QString text = QString::fromLatin1(line);
        const QRegularExpressionMatch timeMatch = time.match(text);
        if (timeMatch.hasMatch())
            at = timeMatch.captured(1).toDouble();
        const QRegularExpressionMatch brightnessMatch = brightness.match(text);
        if (brightnessMatch.hasMatch())
            frames.append({at, brightnessMatch.captured(1).toDouble() > 128});
    }
    return frames;
}

// Where each beep starts, in seconds: the first 2 ms window within 12 dB of
// the loudest after a quiet half second.
QList<double> beepOnsets(const QString &file)
{
    constexpr int kWindowMs = 2;
    const QVector<double> levels = toneLevels(timedMonoSamples(file), kWindowMs, kBeepHertz);
    if (levels.isEmpty())
        return {};
    const double threshold = *std::max_element(levels.begin(), levels.end()) - 12;
    QList<double> onsets;
    int quiet = 500 / kWindowMs;
    for (int i = 0; i < levels.size(); ++i) {
        if (levels[i] < threshold) {
            ++quiet;
            continue;
        }
        if (quiet >= 500 / kWindowMs)
            onsets.append((i + 0.5) * kWindowMs / 1000.0);
        quiet = 0;
    }
    return onsets;
}

// The entry of times nearest to at, as time minus at; 1e9 when there is none.
double nearestFrom(const QList<double> &times, double at)
{
    double nearest = 1e9;
    for (double time : times) {
        if (std::abs(time - at) < std::abs(nearest))
            nearest = time - at;
    }
    return nearest;
}

} // namespace

QList<double> flashToBeepMs(const QString &file)
{
    const QList<double> onsets = beepOnsets(file);
    QList<double> flashes;
    bool wasBright = false;
    for (const auto &frame : brightCentres(file)) {
        if (frame.second && !wasBright)
            flashes.append(frame.first);
        wasBright = frame.second;
    }
    // A flash and a beep pair only when each is the other's nearest: a
    // flash whose beep lies outside the file (the picture on show as the
    // recording began) would otherwise take the next second's beep.
    QList<double> offsets;
    for (double flash : flashes) {
        const double nearest = nearestFrom(onsets, flash);
        if (std::abs(nearest) >= 0.5)
            continue;
        if (std::abs(nearestFrom(flashes, flash + nearest)) < std::abs(nearest))
            continue;
        offsets.append(nearest * 1000);
    }
    return offsets;
}

QString shownOffsets(const QList<double> &offsets)
{
    QString shown = QString::number(offsets.size()) + QLatin1Char(':');
    for (double offset : offsets)
        shown += QStringLiteral(" %1").arg(offset, 0, 'f', 1);
    return shown;
}

QString quietRanges(const QVector<double> &levels, double dB)
{
    QStringList ranges;
    for (int i = 0; i < levels.size(); ++i) {
        if (levels[i] >= dB)
            continue;
        const int first = i;
        while (i + 1 < levels.size() && levels[i + 1] < dB)
            ++i;
        ranges << QStringLiteral("%1-%2").arg(first).arg(i);
    }
    return QStringLiteral("%1 windows; quiet: %2").arg(levels.size()).arg(ranges.join(QLatin1Char(' ')));
}

Recording record(PlayerAVRecorder &recorder, const QString &path, const QString &profile, int ms, bool systemAudio,
                 const Steps &steps)
{
    Recording result;
    QElapsedTimer wall;
    std::atomic<qint64> startedNs{-1};
    std::atomic<qint64> closedNs{-1};
    std::atomic<int> closedCount{0};
    std::atomic<int> failedCount{0};
    std::atomic<int> lastFailure{0};
    std::atomic<int> startedCount{0};
    wall.start();
    QObject context;
    QObject::connect(&recorder, &PlayerAVRecorder::recordStarted, &context, [&] {
        startedNs = wall.nsecsElapsed();
        ++startedCount;
    }, Qt::DirectConnection);
    QObject::connect(&recorder, &PlayerAVRecorder::closed, &context, [&] {
        closedNs = wall.nsecsElapsed();
        ++closedCount;
    }, Qt::DirectConnection);
    QObject::connect(&recorder, &PlayerAVRecorder::failed, &context, [&](_VyoCameraError code) {
        lastFailure = int(code);
        ++failedCount;
    }, Qt::DirectConnection);
    const int fps = profile.endsWith(QLatin1String("_15")) ? 15 : 30;
    const QSize size = profile.startsWith(QLatin1String("hd1080")) ? QSize(1920, 1080) : QSize(1280, 720);
    const QSize frameSize = profile.contains(QLatin1String("pv")) ? size.transposed() : size;
    result.startResult = recorder.startAVRecorder(path, {}, {}, QStringLiteral("LumetraCam"), {}, {}, true,
                                                  systemAudio, false, profile);
    if (result.startResult != 0)
        return result;
    QTimer feeder;
    feeder.setTimerType(Qt::PreciseTimer);
    QObject::connect(&feeder, &QTimer::timeout, [&] { recorder.updateSrcImage(numberedFrame(result.framesFed++, frameSize)); });
    feeder.start(1000 / fps);
    // A run that fails ends before its time.
    QEventLoop loop;
    QTimer stepper;
    // Read by the stepper, which outlives the branch that starts it.
    qint64 endMs = ms;
    if (steps.isEmpty()) {
        QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    } else {
        // Steps go by the piece's own time, which the sound in the file
        // follows; a busy machine may run one late, and the piece then lasts
        // as long past the last step as asked.
        QObject::connect(&stepper, &QTimer::timeout, &loop, [&] {
            const qint64 now = pieceMs(recorder);
            if (result.stepMs.size() < steps.size() && now >= steps[result.stepMs.size()].first) {
                const auto &step = steps[result.stepMs.size()];
                result.stepMs << int(now);
                step.second();
                if (result.stepMs.size() == steps.size())
                    endMs = std::max<qint64>(ms, now + ms - step.first);
            }
            if (result.stepMs.size() == steps.size() && now >= endMs)
                loop.quit();
        });
        stepper.start(5);
    }
    QObject::connect(&recorder, &PlayerAVRecorder::closed, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    loop.exec();
    stepper.stop();
    feeder.stop();
    recorder.stopUpdateFrame();
    recorder.stopAVRecorder();
    recorder.stopAllPushing();
    waitUntil([&] { return closedCount > 0; });
    // A second closed would come right after the first.
    QTest::qWait(100);
    result.closedCount = closedCount;
    result.failedCount = failedCount;
    result.lastFailure = lastFailure;
    result.recordStartedCount = startedCount;
    if (startedNs >= 0 && closedNs >= 0)
        result.seconds = double(closedNs - startedNs) / 1e9;
    return result;
}

SoundServerProcess::SoundServerProcess() = default;

SoundServerProcess::~SoundServerProcess()
{
    qunsetenv("PULSE_SERVER");
    qunsetenv("PULSE_COOKIE");
    for (QProcess *process : {&m_player, &m_server}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(5000)) {
            process->kill();
            process->waitForFinished();
        }
    }
}

QString SoundServerProcess::address() const
{
    return QStringLiteral("unix:") + m_dir.filePath(QStringLiteral("native"));
}

QString SoundServerProcess::start()
{
    if (tool(QStringLiteral("pulseaudio")).isEmpty() || tool(QStringLiteral("pactl")).isEmpty())
        return QStringLiteral("pulseaudio and pactl are needed (packages pulseaudio, pulseaudio-utils)");
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder");
    QFile script(m_dir.filePath(QStringLiteral("default.pa")));
    if (!script.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write the server's script");
    script.write(QStringLiteral("load-module module-native-protocol-unix auth-anonymous=1 socket=%1\n"
                                "load-module module-null-sink sink_name=speakers\n"
                                "load-module module-sine-source source_name=mic frequency=440\n"
                                "set-default-sink speakers\n"
                                "set-default-source mic\n")
                     .arg(m_dir.filePath(QStringLiteral("native")))
                     .toUtf8());
    script.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
    environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), m_dir.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("PULSE_STATE_PATH"), m_dir.filePath(QStringLiteral("state")));
    environment.insert(QStringLiteral("HOME"), m_dir.path());
    m_server.setProcessEnvironment(environment);
    m_server.setProcessChannelMode(QProcess::ForwardedChannels);
    m_server.start(tool(QStringLiteral("pulseaudio")),
                   {QStringLiteral("-n"), QStringLiteral("-F"), script.fileName(), QStringLiteral("--daemonize=no"),
                    QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disable-shm=yes"),
                    QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-level=error")});
    if (!m_server.waitForStarted(kWaitMs))
        return QStringLiteral("pulseaudio did not start");
    qputenv("PULSE_SERVER", address().toUtf8());
    qputenv("PULSE_COOKIE", m_dir.filePath(QStringLiteral("cookie")).toUtf8());
    const bool up = waitUntil([this] {
        return m_server.state() != QProcess::Running
            || run(QStringLiteral("pactl"), {QStringLiteral("info")}).exitCode == 0;
    });
    if (!up || m_server.state() != QProcess::Running)
        return QStringLiteral("pulseaudio did not come up");
    return {};
}

int SoundServerProcess::loadSineSource(const QString &name, int hertz)
{
    return loadModule({QStringLiteral("module-sine-source"), QStringLiteral("source_name=") + name,
                       QStringLiteral("frequency=%1").arg(hertz)});
}

int SoundServerProcess::loadModule(const QStringList &arguments)
{
    const Run ran = run(QStringLiteral("pactl"), QStringList{QStringLiteral("load-module")} + arguments);
    bool number = false;
    const int index = ran.out.trimmed().toInt(&number);
    return ran.exitCode == 0 && number ? index : -1;
}

bool SoundServerProcess::suspendSource(const QString &name, bool suspend)
{
    return run(QStringLiteral("pactl"), {QStringLiteral("suspend-source"), name, suspend ? "1" : "0"}).exitCode == 0;
}

bool SoundServerProcess::unloadModule(int index)
{
    return run(QStringLiteral("pactl"), {QStringLiteral("unload-module"), QString::number(index)}).exitCode == 0;
}

void SoundServerProcess::playIntoSpeakers(int ms, float amplitude)
{
    playInto(QStringLiteral("speakers"), ms, amplitude);
}

bool SoundServerProcess::programPlays()
{
    const Run ran = run(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
    return ran.exitCode == 0 && ran.out.contains("application.process.binary = \"pacat\"");
}

void SoundServerProcess::playInto(const QString &sink, int ms, float amplitude)
{
    constexpr int kRate = 48000;
    QByteArray sound(int(qint64(kRate) * ms / 1000) * 2 * int(sizeof(float)), '\0');
    auto *samples = reinterpret_cast<float *>(sound.data());
    for (int i = 0; i < sound.size() / int(2 * sizeof(float)); ++i)
        samples[2 * i] = samples[2 * i + 1] = amplitude * float(std::sin(2 * M_PI * 1000 * i / kRate));
    // pacat reads the tone from a file itself: fed through a pipe by this
    // process, the tone would have gaps whenever a busy machine kept the test
    // from writing in time.
    const QString path = m_dir.filePath(QStringLiteral("tone-%1.raw").arg(ms));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(sound) != sound.size())
        return;
    file.close();
    m_player.start(tool(QStringLiteral("pacat")),
                   {QStringLiteral("--playback"), QStringLiteral("--raw"), QStringLiteral("--device=") + sink,
                    QStringLiteral("--latency-msec=100"), QStringLiteral("--format=float32le"),
                    QStringLiteral("--rate=48000"), QStringLiteral("--channels=2"), path});
    m_player.waitForStarted(kWaitMs);
}

void SoundServerProcess::stopPlaying()
{
    if (m_player.state() == QProcess::NotRunning)
        return;
    m_player.terminate();
    if (!m_player.waitForFinished(kWaitMs))
        m_player.kill();
    m_player.waitForFinished();
}

RtmpReceiver::RtmpReceiver(const QString &file)
    : m_file(file)
{
}

RtmpReceiver::~RtmpReceiver()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished();
}

QString RtmpReceiver::address() const
{
    return QStringLiteral("rtmp://127.0.0.1:%1/live/streamkey-%1").arg(m_port);
}

QString RtmpReceiver::start()
{
    if (tool(QStringLiteral("ffmpeg")).isEmpty())
        return QStringLiteral("ffmpeg is needed");
    m_port = closedPort();
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(tool(QStringLiteral("ffmpeg")),
                    {QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"), QStringLiteral("-loglevel"),
                     QStringLiteral("error"), QStringLiteral("-listen"), QStringLiteral("1"), QStringLiteral("-timeout"),
                     QStringLiteral("20"), QStringLiteral("-f"), QStringLiteral("flv"), QStringLiteral("-i"),
                     address(), QStringLiteral("-c"), QStringLiteral("copy"), QStringLiteral("-y"), m_file});
    if (!m_process.waitForStarted(kWaitMs))
        return QStringLiteral("ffmpeg did not start");
    if (!waitUntil([this] { return isListening(m_port) || m_process.state() != QProcess::Running; })
        || m_process.state() != QProcess::Running)
        return QStringLiteral("the receiver did not listen");
    return {};
}

bool RtmpReceiver::waitEnded()
{
    // waitForFinished answers false for a process that has already ended.
    return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(kWaitMs);
}

quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

QStringList audioInputIds()
{
    std::vector<_VyoAudioInDevInfo> inputs;
    VyoExternalMediaManager::instance()->listAudioInDevices(inputs);
    QStringList ids;
    for (const _VyoAudioInDevInfo &input : inputs)
        ids << input.id;
    return ids;
}

} // namespace RecorderTestKit
