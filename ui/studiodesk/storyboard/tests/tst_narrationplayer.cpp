/*
 * Plays generated audio through a CurrentNarrationPlayer and checks its return values, signals and
 * trace lines for runs and previews. PlayerLog turns the signals into lines of text, so a test can
 * wait for a prefix and compare the exact order, while the captured trace shows what signals do
 * not, such as why a request was refused. A play call that returns true has only been accepted;
 * starting, finishing and failing arrive later through the event loop. The backend player behind a
 * playback is deleted some time after the stopped signal, so tests poll the trace for its end.
 */
#include "studiodesk/storyboard/CurrentNarrationPlayer.h"

#include "capture/QtAVBackPlayer.h"

#include "MessageCapture.h"
#include "studiodesk/storyboard/tests/NarrationAudio.h"
#include "studiodesk/storyboard/tests/StoryboardSamples.h"
#include "TestSuite.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Appears in the log lines as run/3/1: run id, generation, segment.
const CurrentSceneAutoRecordToken kNarrationRun{"run", 3, 1};

// Each signal as "<name> <owner> <run>/<generation>/<segment> <asset>".
class PlayerLog : public QObject
{
public:
    // Create it before the playback it should record. It keeps no pointer to the player, so its
    // lines can still be read after the player is deleted.
    explicit PlayerLog(CurrentNarrationPlayer *player)
    {
        using P = CurrentNarrationPlayer;
        // A run gives "started auto-record run/3/1 asset-1". A preview has an unset token and
        // gives "started preview /0/-1 asset-1".
        const auto line = [](const char *name, CurrentNarrationPlaybackOwner owner,
                             const CurrentSceneAutoRecordToken &token, const QString &asset) {
            return QString("%1 %2 %3/%4/%5 %6")
                .arg(name, narrationPlaybackOwnerText(owner), token.runId)
                .arg(token.generation)
                .arg(token.segmentIndex)
                .arg(asset);
        };
        // The helper is captured by copy because these lambdas outlive the constructor.
        connect(player, &P::playbackStarted, this, [this, line](auto o, auto t, auto a) { names << line("started", o, t, a); });
        connect(player, &P::playbackStopped, this, [this, line](auto o, auto t, auto a) { names << line("stopped", o, t, a); });
        connect(player, &P::playbackFinished, this, [this, line](auto o, auto t, auto a) { names << line("finished", o, t, a); });
        connect(player, &P::playbackFailed, this, [this, line](auto o, auto t, auto a, const QString &code) {
            names << line("failed", o, t, a) + " " + code;
        });
        // One signal carries both directions, so the flag picks the word that tests wait for.
        connect(player, &P::playbackPaused, this, [this, line](auto o, auto t, auto a, bool paused) {
            names << line(paused ? "paused" : "resumed", o, t, a);
        });
        // Positions are only counted, since lines for them would break the exact comparisons of
        // names.
        connect(player, &P::playbackPositionChanged, this, [this](auto, auto, auto, qint64) { ++positions; });
    }

    // Returns at once if a matching line is already there, even from an earlier playback. After a
    // run has started, "started" no longer waits for a preview; "started preview" does.
    bool waitFor(const QString &prefix, int timeoutMs = 20000)
    {
        return QTest::qWaitFor([&] { return !lines(prefix).isEmpty(); }, TestSuite::guardMs(timeoutMs));
    }
    QStringList lines(const QString &prefix) const
    {
        QStringList found;
        for (const QString &name : names) {
            if (name.startsWith(prefix))
                found << name;
        }
        return found;
    }

    QStringList names;
    int positions = 0;
};

} // namespace

class TestNarrationPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void playsToTheNaturalEnd();
    void refusals();
    void stopWhileLoadingRetiresLater();
    void silentRetiredPlayerIsDeletedAtLast();
    void corruptFileFails();
    void receiverDeletesThePlayer();
    void pausesOnlyAPlayingPreview();

private:
    QTemporaryDir m_dir;
    QString m_mp3;
    QString m_broken;
};

void TestNarrationPlayer::initTestCase()
{
    // The files live in a member directory, so they stay in place for all tests of the class.
    const QByteArray tone = NarrationAudio::make(m_dir.path(), "mp3");
    QVERIFY(!tone.isEmpty());
    m_mp3 = m_dir.path() + "/narration.mp3";
    m_broken = m_dir.path() + "/broken.mp3";
    QVERIFY(StoryboardSamples::writeBytes(m_mp3, tone));
    // An ID3 marker followed by filler: the file exists and is not empty, so the request is
    // accepted and the failure comes only on playing it.
    QVERIFY(StoryboardSamples::writeBytes(m_broken, QByteArray("ID3") + QByteArray(4096, '\x7f')));
}

void TestNarrationPlayer::playsToTheNaturalEnd()
{
    CurrentNarrationPlayer player;
    PlayerLog log(&player);
    MessageCapture trace;
    QVERIFY(player.playForRun(kNarrationRun, "asset-1", m_mp3));
    // Active and owned as soon as the call returns, before the file has been heard.
    QVERIFY(player.isActive());
    QCOMPARE(player.currentOwner(), CurrentNarrationPlaybackOwner::AutoRecord);
    // The stopped signal comes last, after finished, so waiting for it makes the full list below
    // complete.
    QVERIFY(log.waitFor("stopped"));
    const QString run = " auto-record run/3/1 asset-1";
    QCOMPARE(log.names, QStringList({"started" + run, "finished" + run, "stopped" + run}));
    QVERIFY(log.positions > 0);
    QVERIFY(!player.isActive());
    QVERIFY2(trace.count("event narration-loading runId run sessionId ") == 1, qPrintable(trace.joined()));
    QCOMPARE(trace.count(" reason end-of-media"), 1);
    // The backend player is deleted after the stopped signal, so its trace line has to be polled
    // for.
    QTRY_COMPARE_WITH_TIMEOUT(trace.count("event narration-destroyed "), 1, TestSuite::guardMs(10000));
}

void TestNarrationPlayer::refusals()
{
    CurrentNarrationPlayer player;
    PlayerLog log(&player);
    MessageCapture trace;
    // Wants exactly one refusal in the trace, so the trace must be cleared before each attempt.
    const auto rejected = [&trace](const char *reason) {
        return trace.count(QString("event narration-play-rejected ")) == 1
            && trace.joined().contains(QString(" reason ") + reason);
    };
    // Each token has a single bad field: generation 0, segment -1, then an empty run id.
    for (const CurrentSceneAutoRecordToken &incomplete :
         {CurrentSceneAutoRecordToken{"run", 0, 0}, CurrentSceneAutoRecordToken{"run", 1, -1},
          CurrentSceneAutoRecordToken{"", 1, 0}}) {
        trace.clear();
        QVERIFY(!player.playForRun(incomplete, "asset-1", m_mp3));
        QVERIFY2(rejected("invalid-token"), qPrintable(trace.joined()));
    }
    // In turn an empty asset id, an empty path, a file that does not exist, and a directory in
    // place of a file.
    for (const auto &[asset, path] : {std::pair<QString, QString>{"", m_mp3}, {"asset-1", ""},
                                       {"asset-1", m_dir.path() + "/missing.mp3"}, {"asset-1", m_dir.path()}}) {
        trace.clear();
        QVERIFY(!player.playPreview(asset, path));
        QVERIFY2(rejected("invalid-asset-or-file"), qPrintable(trace.joined()));
    }
    trace.clear();
    // The asset and the file are good here; the owner None alone leads to the refusal, under the
    // same reason.
    QVERIFY(!player.play(CurrentNarrationPlaybackOwner::None, {}, "asset-1", m_mp3));
    QVERIFY(rejected("invalid-asset-or-file"));
    QVERIFY(!player.isActive());

    // A negative generation is a generation.
    QVERIFY(player.playForRun({"run", -4, 0}, "asset-1", m_mp3));
    trace.clear();
    // The arguments are good but the run is still active. The refusal does not disturb it: it
    // plays to its end, and the started list below holds no preview.
    QVERIFY(!player.playPreview("asset-2", m_mp3));
    QVERIFY(rejected("busy"));
    QVERIFY(log.waitFor("stopped"));
    QCOMPARE(log.lines("started"), QStringList{"started auto-record run/-4/0 asset-1"});
    QVERIFY(player.playPreview("asset-2", m_mp3));
    player.stopPlayback();
    player.stopPlayback();   // idle: nothing
    // One stop from the run's natural end and one from the preview; the second stopPlayback()
    // added none.
    QCOMPARE(log.lines("stopped").size(), 2);
}

// A player told to stop before it started may still be opening its file: it
// lingers parentless and is deleted after its first report.
void TestNarrationPlayer::stopWhileLoadingRetiresLater()
{
    CurrentNarrationPlayer player;
    // Short delays, so that the deletion falls well inside the ten seconds allowed below.
    player.setRetirementDelays({50, 2000});
    PlayerLog log(&player);
    MessageCapture trace;
    QVERIFY(player.playForRun(kNarrationRun, "asset-1", m_mp3));
    // No events run between play and stop, so the file cannot have started. The stopped signal is
    // emitted inside this call, as the next check reads it without waiting.
    player.stopPlayback();
    QCOMPARE(log.names, QStringList{"stopped auto-record run/3/1 asset-1"});
    QVERIFY2(trace.count("event narration-retire ") == 1 && trace.joined().contains(" deferred true "),
             qPrintable(trace.joined()));
    QTRY_COMPARE_WITH_TIMEOUT(trace.count("event narration-destroyed "), 1, TestSuite::guardMs(10000));
    // This player layer ends a load it is told to stop with its stopped report.
    QCOMPARE(trace.count("event narration-retired-callback "), 1);
    QVERIFY2(trace.joined().contains(" reason stopped"), qPrintable(trace.joined()));
    // Checked after the backend is destroyed, when its late report has already come and been kept
    // from the log.
    QCOMPARE(log.names.size(), 1);   // nothing of the retired player reaches the callers
    QCOMPARE(log.positions, 0);
}

// One that never reports (here: never given a file) goes at its longest life.
void TestNarrationPlayer::silentRetiredPlayerIsDeletedAtLast()
{
    MessageCapture trace;
    QObject owner;
    // The QPointer turns null on deletion, which is how the end of the player is seen.
    QPointer<QtAVBackPlayer> silent = new QtAVBackPlayer(&owner);
    // The first delay is far longer than the wait below, so a deletion in time can only come from
    // the second, 50.
    RetiredBackPlayer::retire(silent, true, {}, "narration", {600000, 50});
    // Retiring takes the player from its parent without deleting it yet, so the owner's
    // destruction cannot be what ends it.
    QVERIFY(!silent.isNull() && !silent->parent());
    QTRY_VERIFY_WITH_TIMEOUT(silent.isNull(), TestSuite::guardMs(10000));
    QCOMPARE(trace.count("event narration-retired-callback"), 0);
}

void TestNarrationPlayer::corruptFileFails()
{
    CurrentNarrationPlayer player;
    PlayerLog log(&player);
    MessageCapture trace;
    QVERIFY(player.playPreview("asset-1", m_broken));
    QVERIFY(log.waitFor("stopped"));
    // There is no started line: the failure comes first, and stopped still follows it as after a
    // natural end.
    QCOMPARE(log.names, QStringList({"failed preview /0/-1 asset-1 narration-player-error", "stopped preview /0/-1 asset-1"}));
    QCOMPARE(trace.count("event narration-failed "), 1);
    QVERIFY(trace.joined().contains(" started false"));
    // A failure leaves the player idle and usable, so the next file is accepted and starts.
    QVERIFY(player.playPreview("asset-2", m_mp3));
    QVERIFY(log.waitFor("started preview /0/-1 asset-2"));
    player.stopPlayback();
}

void TestNarrationPlayer::receiverDeletesThePlayer()
{
    auto *player = new CurrentNarrationPlayer;
    QPointer<CurrentNarrationPlayer> guard(player);
    PlayerLog log(player);
    // Slots run in connection order, so the log, connected first, notes finished before this one
    // deletes the player. The player is destroyed inside its own signal and must not touch its
    // members once the emit returns.
    connect(player, &CurrentNarrationPlayer::playbackFinished, this, [player] { delete player; });
    QVERIFY(player->playForRun(kNarrationRun, "asset-1", m_mp3));
    QVERIFY(QTest::qWaitFor([&guard] { return guard.isNull(); }, TestSuite::guardMs(20000)));
    // The stopped signal that otherwise follows finished must not be sent, as its sender is gone.
    QCOMPARE(log.lines("stopped"), QStringList());
    QCOMPARE(log.lines("finished").size(), 1);
}

void TestNarrationPlayer::pausesOnlyAPlayingPreview()
{
    CurrentNarrationPlayer player;
    PlayerLog log(&player);
    MessageCapture trace;
    // Nothing is playing yet. This refusal and the one during the run make up the two counted
    // below.
    QVERIFY(!player.setPreviewPaused(true));
    QVERIFY(player.playForRun(kNarrationRun, "asset-1", m_mp3));
    // Waits until the run really plays, so the refusal below is due to its owner and not to a file
    // still loading.
    QVERIFY(log.waitFor("started"));
    QVERIFY(!player.setPreviewPaused(true));
    QCOMPARE(trace.count("reason not-playing-preview"), 2);
    player.stopPlayback();
    // Accepted straight after the stop: a backend player still waiting for deletion does not make
    // the narration player busy.
    QVERIFY(player.playPreview("asset-2", m_mp3));
    QVERIFY(log.waitFor("started preview"));
    QVERIFY(player.setPreviewPaused(true));
    // The paused and resumed signals are waited for, since a true result means only that the
    // request was taken.
    QVERIFY(log.waitFor("paused preview"));
    QVERIFY(player.setPreviewPaused(false));
    QVERIFY(log.waitFor("resumed preview"));
    player.stopPlayback();
}

OCUVI_TEST_CLASS(TestNarrationPlayer)
#include "tst_narrationplayer.moc"
