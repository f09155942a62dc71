#include "AudioClock.h"
#include "EngineContext.h"
#include "MicrophoneHub.h"
#include "PlaybackHub.h"
#include "PlayerSounds.h"
#include "RecorderSound.h"
#include "SampleFifo.h"
#include "SoundAligner.h"
#include "TestSuite.h"

#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr qint64 kRate = SoundAligner::kRate;
// The recorder's session wakes about once a frame.
constexpr qint64 kTickFrames = kRate * 33 / 1000;

// A source on a clock of its own (ppm off the recording's) that delivers
// in chunks: what it captured up to each delivery (behind), or up to the
// end of the next chunk (ahead, as PulseAudio's sine source does). Each
// sample carries its number: left the low 10 bits, right the rest, both
// offset so that a delivered sample is never silence.
struct Source
{
    qint64 chunkFrames = kRate / 50;
    bool ahead = false;
    double ppm = 0;
    qint64 stopAt = -1;      // nothing delivered from here ...
    qint64 resumeAt = -1;    // ... to here
    // A delivery reaches the reader in pieces of this many frames, one a tick.
    qint64 piece = 0;
    qint64 sent = 0;
    qint64 nextDelivery = 0;
    std::vector<float> pending;

    qint64 capturedBy(qint64 clock) const { return qint64(std::floor(double(clock) * (1 + ppm * 1e-6))); }

    void deliver(qint64 clock, SampleFifo &fifo)
    {
        while (clock >= nextDelivery) {
            const qint64 at = nextDelivery;
            nextDelivery += chunkFrames;
            const qint64 until = capturedBy(ahead ? at + chunkFrames : at);
            if (stopAt >= 0 && at >= stopAt && at < resumeAt) {
                sent = until;
                continue;
            }
            for (qint64 index = sent; index < until; ++index) {
                pending.push_back(0.25f + float(index % 1024) / 4096.0f);
                pending.push_back(0.25f + float(index / 1024) / 131072.0f);
            }
            sent = until;
        }
        const qint64 frames = piece > 0 ? std::min<qint64>(piece, qint64(pending.size() / 2)) : qint64(pending.size() / 2);
        if (frames == 0)
            return;
        fifo.push(pending.data(), int(frames));
        pending.erase(pending.begin(), pending.begin() + frames * 2);
    }
};

// An audio clock the test sets; nothing sleeps on it.
class SetAudioClock : public AudioClock
{
public:
    qint64 nowUs() const override { return m_nowUs; }
    void waitUntil(std::unique_lock<std::mutex> &lock, std::condition_variable &wake, qint64 untilUs,
                   const std::function<bool()> &done) override
    {
        wake.wait(lock, [&] { return done() || nowUs() >= untilUs; });
    }
    void set(qint64 us) { m_nowUs = us; }

private:
    std::atomic<qint64> m_nowUs{0};
};

// A sample that carries the audio clock's frame it plays at: left the low 10
// bits, right the rest, both offset so that it is never silence.
void pushNumbered(std::vector<float> &samples, qint64 frame)
{
    samples.push_back(0.25f + float(frame % 1024) / 4096.0f);
    samples.push_back(0.25f + float(frame / 1024) / 131072.0f);
}

qint64 numberOf(const float *sample)
{
    if (sample[0] == 0.0f)
        return -1;
    return qint64(std::round((sample[1] - 0.25f) * 131072.0)) * 1024 + qint64(std::round((sample[0] - 0.25f) * 4096.0));
}

// What the mixer wrote, looked at as it goes: gaps after the first sound,
// and where each sample landed against when it was captured.
struct Written
{
    qint64 firstSound = -1;
    qint64 gaps = 0;
    qint64 silentFrames = 0;
    std::vector<double> earlyResiduals;
    std::vector<double> lateResiduals;

    void take(const float *mix, qint64 from, int count, const Source &source, qint64 total)
    {
        for (int i = 0; i < count; ++i) {
            const qint64 position = from + i;
            const float left = mix[2 * i];
            const float right = mix[2 * i + 1];
            if (left == 0.0f) {
                ++silentFrames;
                if (firstSound >= 0)
                    ++gaps;
                continue;
            }
            if (firstSound < 0)
                firstSound = position;
            // Away from the low part's wrap, where a stretched frame blends.
            if (left < 0.26f || left > 0.49f || position % 480 != 0)
                continue;
            const double index = std::round((right - 0.25f) * 131072.0) * 1024 + (left - 0.25) * 4096.0;
            const double residual = double(position) - index / (1 + source.ppm * 1e-6);
            if (position < firstSound + 5 * kRate)
                earlyResiduals.push_back(residual);
            else if (position > total - 10 * kRate)
                lateResiduals.push_back(residual);
        }
    }
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Runs one source through an aligner and the mixer for `seconds`.
Written runSource(Source source, int seconds, bool continuing)
{
    auto fifo = std::make_shared<SampleFifo>();
    SoundAligner aligner(fifo, true, 0,
                         continuing ? SoundAligner::Placement::Continues : SoundAligner::Placement::EndsNow);
    Written written;
    const qint64 total = seconds * kRate;
    std::vector<float> mix;
    qint64 mixed = 0;
    for (qint64 clock = kTickFrames; clock <= total; clock += kTickFrames) {
        source.deliver(clock, *fifo);
        aligner.observe(clock, mixed);
        const qint64 target = SoundAligner::mixTarget(clock, aligner.readyUntil(clock));
        if (target <= mixed)
            continue;
        const int count = int(target - mixed);
        mix.assign(size_t(count) * 2, 0.0f);
        aligner.mixInto(mix.data(), mixed, count);
        written.take(mix.data(), mixed, count, source, total);
        mixed = target;
    }
    return written;
}

} // namespace

// The recorder's alignment of a sound source to its clock, on simulated
// time: every delivered sample reaches the mix in order, with no gap, for
// sources that deliver every few milliseconds or in blocks of seconds, and
// sound keeps in step with the clock when the source's own runs fast or
// slow.
class TestSoundAligner : public QObject
{
    Q_OBJECT

private slots:
    void sourcesStayGaplessAndInStep_data();
    void sourcesStayGaplessAndInStep();
    void aStoppedSourceIsSilenceAndComesBack();
    void playersAreMixedWhereTheyPlay();
    void aPlayingPlayerSoundsFromTheStart_data();
    void aPlayingPlayerSoundsFromTheStart();
    void aPlayerStaysWhereItPlaysThoughTheSessionLooksLate_data();
    void aPlayerStaysWhereItPlaysThoughTheSessionLooksLate();
    void aMicrophoneBackLandsWhereItWasCapturedThoughTheSessionLooksLate_data();
    void aMicrophoneBackLandsWhereItWasCapturedThoughTheSessionLooksLate();
};

void TestSoundAligner::sourcesStayGaplessAndInStep_data()
{
    QTest::addColumn<qint64>("chunkFrames");
    QTest::addColumn<bool>("ahead");
    QTest::addColumn<double>("ppm");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<qint64>("piece");
    QTest::addColumn<bool>("continuing");

    QTest::newRow("20 ms chunks") << kRate / 50 << false << 0.0 << 60 << qint64(0) << false;
    QTest::newRow("20 ms chunks, 200 ppm fast") << kRate / 50 << false << 200.0 << 600 << qint64(0) << false;
    QTest::newRow("20 ms chunks, 200 ppm slow") << kRate / 50 << false << -200.0 << 600 << qint64(0) << false;
    QTest::newRow("2 s blocks ahead") << 2 * kRate << true << 0.0 << 60 << qint64(0) << false;
    QTest::newRow("2 s blocks behind") << 2 * kRate << false << 0.0 << 60 << qint64(0) << false;
    QTest::newRow("2 s blocks behind, 150 ppm slow") << 2 * kRate << false << -150.0 << 600 << qint64(0) << false;
    QTest::newRow("2 s blocks ahead in pieces, sounding before the start")
        << 2 * kRate << true << 0.0 << 60 << qint64(8056) << true;
    QTest::newRow("20 ms chunks, sounding before the start") << kRate / 50 << false << 0.0 << 60 << qint64(0) << true;
    QTest::newRow("odd 37 ms chunks") << kRate * 37 / 1000 << false << 50.0 << 120 << qint64(0) << false;
}

void TestSoundAligner::sourcesStayGaplessAndInStep()
{
    QFETCH(qint64, chunkFrames);
    QFETCH(bool, ahead);
    QFETCH(double, ppm);
    QFETCH(int, seconds);
    QFETCH(qint64, piece);
    QFETCH(bool, continuing);
    Source source;
    source.chunkFrames = chunkFrames;
    source.ahead = ahead;
    source.ppm = ppm;
    source.piece = piece;
    const Written written = runSource(source, seconds, continuing);
    QVERIFY(written.firstSound >= 0);
    // Sound that went on before the start covers it.
    QVERIFY2(written.firstSound < (continuing ? 1 : chunkFrames + kTickFrames),
             qPrintable(QString::number(written.firstSound)));
    QCOMPARE(written.gaps, qint64(0));
    QVERIFY(!written.earlyResiduals.empty() && !written.lateResiduals.empty());
    // Uncorrected, 200 ppm over ten minutes would be 120 ms; in step means
    // well inside a video frame (33 ms).
    const double drift = median(written.lateResiduals) - median(written.earlyResiduals);
    QVERIFY2(std::abs(drift) < kRate / 100, qPrintable(QStringLiteral("drift %1 frames").arg(drift)));
}

void TestSoundAligner::aStoppedSourceIsSilenceAndComesBack()
{
    auto fifo = std::make_shared<SampleFifo>();
    SoundAligner aligner(fifo, true, 0);
    Source source;
    source.stopAt = 10 * kRate;
    source.resumeAt = 20 * kRate;
    std::vector<float> mix;
    qint64 mixed = 0;
    bool stopSeen = false;
    Written written;
    const qint64 total = 30 * kRate;
    for (qint64 clock = kTickFrames; clock <= total; clock += kTickFrames) {
        source.deliver(clock, *fifo);
        aligner.observe(clock, mixed);
        // The mixer waits for it a bounded time only.
        QVERIFY(SoundAligner::mixTarget(clock, aligner.readyUntil(clock)) >= clock - SoundAligner::kMaxWaitFrames);
        const qint64 target = SoundAligner::mixTarget(clock, aligner.readyUntil(clock));
        const bool stopped = aligner.hasStopped(clock);
        QCOMPARE(stopped, clock > source.stopAt + SoundAligner::kStoppedFrames && clock < source.resumeAt);
        stopSeen = stopSeen || stopped;
        if (target <= mixed)
            continue;
        mix.assign(size_t(target - mixed) * 2, 0.0f);
        aligner.mixInto(mix.data(), mixed, int(target - mixed));
        written.take(mix.data(), mixed, int(target - mixed), source, total);
        mixed = target;
    }
    QVERIFY(stopSeen);
    // Silence covers the stop; the sound after it is back in step, within
    // the recorder's frame that its coming back is seen in.
    QVERIFY(written.silentFrames >= 9 * kRate && written.silentFrames < 11 * kRate);
    const double step = median(written.lateResiduals) - median(written.earlyResiduals);
    QVERIFY2(step >= 0 && step <= kTickFrames, qPrintable(QString::number(step)));
}

// Two of the studio's players at once (two videos) are summed, each from
// where its sound came on the audio clock, not from when the mixer looked; a
// player that paused longer than a stop comes back where it plays again,
// with every sample it delivered.
void TestSoundAligner::playersAreMixedWhereTheyPlay()
{
    struct Player
    {
        int source;
        float value;
        QList<QPair<qint64, qint64>> plays;   // [from, to) in frames
        size_t next = 0;   // of chunks
        qint64 delivered = 0;
        std::vector<qint64> chunks;   // where each delivery starts
    };
    constexpr qint64 kChunk = kRate / 100;
    const auto usOf = [](qint64 frames) { return frames * 1000000 / kRate; };
    // Whole chunks: a second, a second after 4.5 s of pause; six seconds.
    std::vector<Player> players{{1, 0.125f, {{kRate / 2 + 7, kRate * 3 / 2 + 7}, {kRate * 6 + 5, kRate * 7 + 5}}},
                                {2, 0.25f, {{kRate + 13, kRate * 7 + 13}}}};
    const qint64 end = kRate * 8;
    for (Player &player : players)
        for (const auto &play : player.plays)
            for (qint64 at = play.first; at < play.second; at += kChunk)
                player.chunks.push_back(at);
    PlayerSounds sounds;
    std::vector<float> mix(size_t(end) * 2, 0.0f);
    qint64 mixed = 0;
    for (qint64 clock = 0; clock < end + kRate; clock += kTickFrames) {
        for (Player &player : players) {
            for (; player.next < player.chunks.size() && player.chunks[player.next] <= clock; ++player.next) {
                const std::vector<float> chunk(size_t(kChunk) * 2, player.value);
                sounds.deliver(player.source, chunk.data(), int(kChunk), usOf(player.chunks[player.next]));
                player.delivered += kChunk;
            }
        }
        sounds.observe(clock, usOf(clock), mixed);
        const qint64 target = std::min(end, clock - SoundAligner::kLagFrames);
        if (target > mixed) {
            sounds.mixInto(mix.data() + mixed * 2, mixed, int(target - mixed));
            mixed = target;
        }
    }
    const auto expected = [&players](qint64 position) {
        float sum = 0;
        for (const Player &player : players)
            for (const auto &play : player.plays)
                sum += position >= play.first && position < play.second ? player.value : 0.0f;
        return sum;
    };
    qint64 wrong = 0;
    qint64 heardA = 0;
    for (qint64 position = 0; position < end; ++position) {
        // The clock reads whole microseconds: a frame's leeway at each start.
        const bool nearStart = std::any_of(players.begin(), players.end(), [position](const Player &player) {
            return std::any_of(player.plays.begin(), player.plays.end(),
                               [position](const QPair<qint64, qint64> &play) { return std::abs(position - play.first) <= 1; });
        });
        const float got = mix[size_t(position) * 2];
        heardA += (got == 0.125f || got == 0.375f) ? 1 : 0;
        if (!nearStart && got != expected(position) && wrong++ < 5)
            qWarning() << "at" << position << "got" << got << "not" << expected(position);
    }
    QCOMPARE(wrong, qint64(0));
    QVERIFY2(std::abs(heardA - players[0].delivered) <= 2, qPrintable(QStringLiteral("%1 of %2").arg(heardA).arg(players[0].delivered)));
}

void TestSoundAligner::aPlayingPlayerSoundsFromTheStart_data()
{
    QTest::addColumn<qint64>("aheadMs");      // how far ahead of playing the device gets the sound
    QTest::addColumn<qint64>("lookMs");       // when the session first looks, after the start
    QTest::addColumn<qint64>("pauseFromMs");  // the player pauses from here ...
    QTest::addColumn<qint64>("pauseToMs");    // ... to here (on the audio clock)
    QTest::addColumn<qint64>("offMs");        // the block delivered at this time, shortly before the start, ...
    QTest::addColumn<qint64>("offUs");        // ... is said to play this much late (below 0: early)
    QTest::newRow("no sound device") << qint64(0) << qint64(33) << qint64(-1) << qint64(-1) << qint64(-1) << qint64(0);
    QTest::newRow("a device 100 ms ahead") << qint64(100) << qint64(33) << qint64(-1) << qint64(-1) << qint64(-1)
                                           << qint64(0);
    QTest::newRow("the session looks late on a busy machine") << qint64(0) << qint64(110) << qint64(-1) << qint64(-1)
                                                              << qint64(-1) << qint64(0);
    QTest::newRow("paused before the start, playing again after it") << qint64(0) << qint64(33) << qint64(200)
                                                                      << qint64(700) << qint64(-1) << qint64(0);
    QTest::newRow("paused 150 ms over the start") << qint64(0) << qint64(33) << qint64(450) << qint64(600)
                                                  << qint64(-1) << qint64(0);
    // What the sound server took into its own buffer no longer counts as
    // held by the device: one block seems to play up to that much early,
    // the next one as late again, with no break between them.
    QTest::newRow("a block said to play 51 ms early") << qint64(100) << qint64(33) << qint64(-1) << qint64(-1)
                                                      << qint64(490) << qint64(-50700);
    QTest::newRow("a block said to play 90 ms early") << qint64(100) << qint64(33) << qint64(-1) << qint64(-1)
                                                      << qint64(480) << qint64(-90000);
    QTest::newRow("a block said to play 51 ms late") << qint64(100) << qint64(33) << qint64(-1) << qint64(-1)
                                                     << qint64(490) << qint64(50700);
}

// A player that is playing when a recording starts (a video in the scene)
// is in the piece from its first sample on, each sample where it plays on
// the audio clock, as the recorder's sound takes it through the hub: not
// from the player's first delivery after the start. What it played before
// the start, also before a pause, is not in the piece.
void TestSoundAligner::aPlayingPlayerSoundsFromTheStart()
{
    QFETCH(qint64, aheadMs);
    QFETCH(qint64, lookMs);
    QFETCH(qint64, pauseFromMs);
    QFETCH(qint64, pauseToMs);
    QFETCH(qint64, offMs);
    QFETCH(qint64, offUs);
    constexpr qint64 kBlockMs = 10;
    constexpr qint64 kStartMs = 503;
    constexpr qint64 kEndMs = 2000;
    const auto framesAt = [](qint64 ms) { return ms * kRate / 1000; };
    const auto playing = [&](qint64 ms) { return ms < pauseFromMs || ms >= pauseToMs || pauseFromMs < 0; };
    qint64 nowUs = 0;
    PlaybackHub hub([&nowUs] { return nowUs; });
    PlayerSounds sounds;
    int tap = 0;
    std::vector<float> mix(size_t(framesAt(kEndMs - kStartMs)) * 2, 0.0f);
    qint64 mixed = 0;
    for (qint64 ms = 0; ms < kEndMs; ++ms) {
        nowUs = ms * 1000;
        // Each sample carries the audio clock's frame it plays at.
        if (ms % kBlockMs == 0 && playing(ms)) {
            std::vector<float> block;
            for (qint64 frame = framesAt(ms + aheadMs); frame < framesAt(ms + aheadMs + kBlockMs); ++frame) {
                block.push_back(0.25f + float(frame % 1024) / 4096.0f);
                block.push_back(0.25f + float(frame / 1024) / 131072.0f);
            }
            hub.deliver(1, block.data(), int(block.size() / 2), false, aheadMs * 1000 + (ms == offMs ? offUs : 0));
        }
        if (ms == kStartMs) {
            tap = hub.add([&sounds, &nowUs](int source, const float *samples, int frames, bool, qint64 aheadUs) {
                sounds.deliver(source, samples, frames, nowUs + aheadUs);
            });
        }
        // The session looks about once a frame; the mixer keeps behind.
        if (ms < kStartMs + lookMs || (ms - kStartMs - lookMs) % 33 != 0)
            continue;
        const qint64 clock = framesAt(ms - kStartMs);
        sounds.observe(clock, nowUs, mixed);
        const qint64 target = std::min(framesAt(kEndMs - kStartMs), clock - SoundAligner::kLagFrames);
        if (target > mixed) {
            sounds.mixInto(mix.data() + mixed * 2, mixed, int(target - mixed));
            mixed = target;
        }
    }
    hub.remove(tap);
    QVERIFY(mixed > framesAt(1000));
    qint64 wrong = 0;
    for (qint64 position = 0; position < mixed; ++position) {
        const qint64 playsAt = framesAt(kStartMs) + position;
        const float left = mix[size_t(position) * 2];
        const float right = mix[size_t(position) * 2 + 1];
        const qint64 got = left == 0.0f ? -1
                                        : qint64(std::round((right - 0.25f) * 131072.0)) * 1024
                + qint64(std::round((left - 0.25f) * 4096.0));
        const qint64 expected = playing(playsAt * 1000 / kRate) ? playsAt : -1;
        // The clock reads whole microseconds: a frame's leeway.
        if (std::abs(got - expected) > 1 && wrong++ < 5)
            qWarning() << "at" << position << "got frame" << got << "not" << expected;
    }
    QCOMPARE(wrong, qint64(0));
}

void TestSoundAligner::aPlayerStaysWhereItPlaysThoughTheSessionLooksLate_data()
{
    QTest::addColumn<qint64>("lateMs");   // the clock moved on this much between the session's look and its mix
    QTest::addColumn<qint64>("quietMs");  // the player delivers nothing this long, 1.2 s in (a seek)
    // The first delivery after the quiet says it plays this much later than
    // it does (a coarse first word); the next ones say it right.
    QTest::addColumn<qint64>("firstWordOffMs");
    // The session does not look at all this long from 1.1 s on (a starved
    // session), so it finds the sound of both sides of the quiet waiting.
    QTest::addColumn<qint64>("stallMs");
    // Every 200 ms a block is said to play this much early, the next ones
    // 10 ms later each until they are right (the server took sound into a
    // buffer of its own): each step is smaller than a break.
    QTest::addColumn<qint64>("earlyMs");
    QTest::newRow("mixed as the session looks") << qint64(0) << qint64(0) << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("mixed after a 40 ms picture") << qint64(40) << qint64(0) << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("mixed after a 150 ms picture on a busy machine")
        << qint64(150) << qint64(0) << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("quiet for a seek, then on where it plays")
        << qint64(40) << qint64(60) << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("quiet till the mixer passed it, first word 15 ms early")
        << qint64(40) << qint64(400) << qint64(-15) << qint64(0) << qint64(0);
    QTest::newRow("quiet till the mixer passed it, first word 30 ms late")
        << qint64(40) << qint64(400) << qint64(30) << qint64(0) << qint64(0);
    QTest::newRow("quiet for a pause while the session stalls over it")
        << qint64(40) << qint64(400) << qint64(0) << qint64(700) << qint64(0);
    QTest::newRow("words 40 ms early catching up in 10 ms steps")
        << qint64(40) << qint64(0) << qint64(0) << qint64(0) << qint64(40);
    QTest::newRow("words 40 ms early catching up, the session 150 ms late")
        << qint64(150) << qint64(0) << qint64(0) << qint64(0) << qint64(40);
}

// The session reads the clock, encodes the pictures due by then and mixes
// the sound up to where the clock stood; meanwhile the clock moved on and a
// player (playing when the recording started, its device 70 ms ahead)
// delivered more. Each of its samples still lands where it plays, and a
// while it was quiet stays silence; a first word after the quiet that is off
// is mended by the next ones before the mixer reaches that sound.
void TestSoundAligner::aPlayerStaysWhereItPlaysThoughTheSessionLooksLate()
{
    QFETCH(qint64, lateMs);
    QFETCH(qint64, quietMs);
    QFETCH(qint64, firstWordOffMs);
    QFETCH(qint64, stallMs);
    QFETCH(qint64, earlyMs);
    constexpr qint64 kQuietFromMs = 1200;
    constexpr qint64 kStallFromMs = 1100;
    constexpr qint64 kAheadMs = 70;
    constexpr qint64 kBlockMs = 10;
    constexpr qint64 kStartMs = 503;
    constexpr qint64 kEndMs = 2500;
    const auto framesAt = [](qint64 ms) { return ms * kRate / 1000; };
    SetAudioClock clock;
    EngineContext engine({});
    engine.setClock(&clock);
    std::unique_ptr<RecorderSound> sound;
    std::vector<float> written;
    for (qint64 ms = 0; ms < kEndMs; ++ms) {
        clock.set(ms * 1000);
        const bool quiet = ms >= kQuietFromMs && ms < kQuietFromMs + quietMs;
        if (ms % kBlockMs == 0 && !quiet) {
            std::vector<float> block;
            for (qint64 frame = framesAt(ms + kAheadMs); frame < framesAt(ms + kAheadMs + kBlockMs); ++frame)
                pushNumbered(block, frame);
            const bool firstWord = quietMs > 0 && ms == kQuietFromMs + quietMs;
            const qint64 earlyByMs = std::max<qint64>(earlyMs - ms % 200, 0);
            engine.playback().deliver(1, block.data(), int(block.size() / 2), false,
                                      (kAheadMs + (firstWord ? firstWordOffMs : 0) - earlyByMs) * 1000);
        }
        if (ms == kStartMs)
            sound = std::make_unique<RecorderSound>(engine, false, RecorderSound::Events{});
        // The session looked lateMs ago, once a frame.
        const qint64 lookedMs = ms - lateMs;
        const bool stalled = ms >= kStallFromMs && ms < kStallFromMs + stallMs;
        if (!sound || stalled || lookedMs <= kStartMs || (lookedMs - kStartMs) % 33 != 0)
            continue;
        const int frames = sound->mix(framesAt(lookedMs - kStartMs), lookedMs * 1000, false);
        written.insert(written.end(), sound->samples(), sound->samples() + qsizetype(frames) * 2);
    }
    QVERIFY(written.size() / 2 > size_t(framesAt(1000)));
    qint64 wrong = 0;
    for (size_t position = 0; position < written.size() / 2; ++position) {
        const qint64 got = numberOf(written.data() + position * 2);
        const qint64 expected = framesAt(kStartMs) + qint64(position);
        const qint64 quietFrom = framesAt(kQuietFromMs + kAheadMs);
        const qint64 quietTo = quietFrom + framesAt(quietMs);
        const bool quiet = expected >= quietFrom && expected < quietTo;
        // The clock reads whole microseconds: a frame's leeway, at the
        // quiet's ends too.
        const bool edge = quietMs > 0 && (std::abs(expected - quietFrom) <= 1 || std::abs(expected - quietTo) <= 1);
        if (!edge && (quiet ? got != -1 : std::abs(got - expected) > 1) && wrong++ < 5)
            qWarning() << "at" << position << "got frame" << got << "not" << expected;
    }
    QCOMPARE(wrong, qint64(0));
}

void TestSoundAligner::aMicrophoneBackLandsWhereItWasCapturedThoughTheSessionLooksLate_data()
{
    QTest::addColumn<qint64>("lateMs");  // the clock moved on this much between the session's look and its mix
    QTest::addColumn<bool>("lost");      // the microphone goes away and is opened again, or only goes quiet
    QTest::newRow("unplugged and opened again, mixed as the session looks") << qint64(0) << true;
    QTest::newRow("unplugged and opened again, mixed after a 150 ms picture") << qint64(150) << true;
    QTest::newRow("unplugged and opened again, the session 700 ms behind its encoder") << qint64(700) << true;
    QTest::newRow("quiet past the mixer's wait, mixed as the session looks") << qint64(0) << false;
    QTest::newRow("quiet past the mixer's wait, the session 700 ms behind its encoder") << qint64(700) << false;
}

// The open microphone (sounding as the recording starts, delivering what it
// captured every 20 ms) stops, and sounds again once the mixer went on
// without it. The session reads the clock, encodes the pictures due by then,
// and only then takes the sound: what came back still lands where it was
// captured, never before, and the while it was away stays silence.
void TestSoundAligner::aMicrophoneBackLandsWhereItWasCapturedThoughTheSessionLooksLate()
{
    QFETCH(qint64, lateMs);
    QFETCH(bool, lost);
    constexpr qint64 kChunkMs = 20;
    constexpr qint64 kStartMs = 503;
    constexpr qint64 kStopMs = 1200;
    const qint64 backMs = lost ? 2200 : kStopMs + SoundAligner::kMaxWaitFrames * 1000 / kRate + 600;
    const qint64 endMs = backMs + lateMs + 1500;
    const auto framesAt = [](qint64 ms) { return ms * kRate / 1000; };
    SetAudioClock clock;
    EngineContext engine({});
    engine.setClock(&clock);
    MicrophoneHub &microphone = engine.microphones();
    microphone.setOpen(true);
    std::unique_ptr<RecorderSound> sound;
    std::vector<float> written;
    for (qint64 ms = 0; ms < endMs; ++ms) {
        clock.set(ms * 1000);
        if (ms == kStopMs && lost)
            microphone.reportLost();
        if (ms == backMs && lost)
            microphone.setOpen(true);
        const bool away = ms > kStopMs && ms <= backMs;
        if (ms % kChunkMs == 0 && ms > 0 && !away) {
            std::vector<float> chunk;
            for (qint64 frame = framesAt(ms - kChunkMs); frame < framesAt(ms); ++frame)
                pushNumbered(chunk, frame);
            microphone.publish(chunk.data(), int(chunk.size() / 2));
        }
        if (ms == kStartMs)
            sound = std::make_unique<RecorderSound>(engine, false, RecorderSound::Events{});
        const qint64 lookedMs = ms - lateMs;
        if (!sound || lookedMs <= kStartMs || (lookedMs - kStartMs) % 33 != 0)
            continue;
        const int frames = sound->mix(framesAt(lookedMs - kStartMs), lookedMs * 1000, false);
        written.insert(written.end(), sound->samples(), sound->samples() + qsizetype(frames) * 2);
    }
    QVERIFY(written.size() / 2 > size_t(framesAt(backMs + 1000 - kStartMs)));
    qint64 wrong = 0;
    for (size_t position = 0; position < written.size() / 2; ++position) {
        const qint64 got = numberOf(written.data() + position * 2);
        const qint64 expected = framesAt(kStartMs) + qint64(position);
        // Sound lands within the delivery it came in after its capture (and
        // a frame's leeway, the clock reading whole microseconds); silence
        // only while the microphone was away.
        const bool landed = got >= 0 && expected - got >= -1 && expected - got <= framesAt(kChunkMs) + 1;
        const bool away = expected >= framesAt(kStopMs) && expected <= framesAt(backMs + kChunkMs) + 1;
        if (!(landed || (got < 0 && away)) && wrong++ < 5)
            qWarning() << "at" << position << "got frame" << got << "not" << expected;
    }
    QCOMPARE(wrong, qint64(0));
}

OCUVI_TEST_CLASS(TestSoundAligner)

#include "tst_soundaligner.moc"
