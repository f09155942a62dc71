/*
 * Runs the automatic recording controller on a fake clock and checks the order of the requests it
 * sends. Harness stands in for the studio: it logs a request, then answers it from inside the
 * signal, so start can reach the recording state before it returns. Tests write segments as short
 * text, move time with advance and compare the log with the entries expected. Silencing an answer
 * kind holds the controller in the state that waits for it, where deadlines, foreign answers and
 * early ends are tried. Two tests start a new run from inside a signal of the old one.
 */
#include "studiodesk/storyboard/CurrentSceneAutoRecordController.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordScriptCheck.h"

#include "MessageCapture.h"
#include "TestSuite.h"

#include <QtTest>

#include <functional>
#include <limits>

using Controller = CurrentSceneAutoRecordController;

namespace {

// Time moves when a test changes now, and the controller notices at the next processTime, since
// with a clock passed in it runs no timer of its own.
class FakeClock : public CurrentSceneAutoRecordClock
{
public:
    qint64 nowMs() const override { return now; }
    qint64 now = 1000;
};

CurrentSceneSourceOption option(const QString &id, int type, qint64 durationMs, bool loops = false, double speed = 1)
{
    // A duration of 0 is a length not known beforehand for a video. loops decides whether the end
    // of a video is waited for, and speed divides its running time, so 4000 ms at speed 2 plays
    // for 2000.
    CurrentSceneSourceOption source;
    source.sourceId = id;
    source.sourceType = type;
    source.durationMs = durationMs;
    source.loopPlay = loops;
    source.speed = speed;
    return source;
}

// The scene "S": c1 shows videos (v1 of 4 s, v2 of unknown length, loop of
// 4 s looping), c2 a picture p1 or the document d1.
CurrentSceneStoryboardSnapshot scene()
{
    CurrentSceneStoryboardSnapshot snapshot;
    snapshot.sceneId = "S";
    CurrentSceneStoryboardChannel c1;
    c1.channelId = "c1";
    c1.sources = {option("v1", 3, 4000), option("v2", 3, 0), option("loop", 3, 4000, true)};
    CurrentSceneStoryboardChannel c2;
    c2.channelId = "c2";
    c2.sources = {option("p1", 1, 0), option("d1", 6, 0)};
    snapshot.channels = {c1, c2};
    return snapshot;
}

// One segment: "c1=v1 c2=-" (hidden) with a duration and maybe a narration.
CurrentSceneRuntimeSegment segment(int index, qint64 durationMs, const QString &states,
                                   const QString &narrationAsset = QString(), qint64 narrationMs = 0)
{
    // The states are pairs split at single spaces, each with one '=' in it; a pair without it
    // would read past the end of sides. "c1=v1 c2=-" gives c1 visible with v1 and c2 hidden with
    // an empty source.
    CurrentSceneRuntimeSegment s;
    s.segmentId = QString("seg%1").arg(index);
    s.index = index;
    s.durationMs = durationMs;
    for (const QString &pair : states.split(' ')) {
        const QStringList sides = pair.split('=');
        CurrentSceneRuntimeChannelState state;
        state.channelId = sides.at(0);
        state.visible = sides.at(1) != "-";
        if (state.visible)
            state.sourceId = sides.at(1);
        // Just the document carries a page, which is what makes releasePlan release its area while
        // the state is still being applied.
        if (state.sourceId == "d1")
            state.pageNum = 2;
        s.channelStates.append(state);
    }
    // narrationMs is not checked against durationMs, so a test can ask for a narration that is too
    // long.
    if (!narrationAsset.isEmpty()) {
        CurrentSceneRuntimeNarration narration;
        narration.assetId = narrationAsset;
        narration.durationMs = narrationMs;
        s.narration = narration;
    }
    return s;
}

CurrentSceneStoryboardScript script(const QList<CurrentSceneRuntimeSegment> &segments)
{
    CurrentSceneStoryboardScript script;
    script.sceneId = "S";
    script.scriptVersion = "S_1";
    // The scene id appears in the script, its storyboard and the snapshot from scene(); a start is
    // refused when the snapshot names another one.
    script.storyboard.sceneId = "S";
    script.storyboard.sceneSnapshot = scene();
    script.runtimeScript.segments = segments;
    // Summed here so that a script is consistent from the outset: 4000 and 3000 plan 7000. A test
    // that needs a wrong total changes it afterwards.
    for (const CurrentSceneRuntimeSegment &s : segments)
        script.runtimeScript.plannedContentDurationMs += s.durationMs;
    return script;
}

QString tokenText(const CurrentSceneAutoRecordToken &token)
{
    // Generation 1, segment 0 reads @1.0. The run id is left out, so the log cannot tell two ids
    // apart.
    return QString("@%1.%2").arg(token.generation).arg(token.segmentIndex);
}

// Answers the controller's requests as the studio's receivers do, each at
// once from inside the request, and writes every request to the log. An
// answer kind in `silent` is left for the test to give.
class Harness : public QObject
{
public:
    Harness()
        : controller(&clock)
    {
        using C = Controller;
        connect(&controller, &C::requestApplyChannelStates, this,
                [this](const CurrentSceneAutoRecordToken &token, const QString &sceneId,
                       const QList<CurrentSceneRuntimeChannelState> &states, int buffer) {
                    // Logged before answering: the answer can make the controller send its next
                    // request at once, and logging afterwards would turn their order round.
                    log << QString("apply %1 buffer %2").arg(tokenText(token)).arg(buffer);
                    lastBuffer = buffer;
                    if (silent.contains("apply"))
                        return;
                    for (const CurrentSceneRuntimeChannelState &state : states) {
                        if (!guard)
                            return;
                        // The answer for the last area still waited for moves the controller on,
                        // so the next requests are sent from inside this loop. A hidden area must
                        // answer with an empty source; one that names a source is refused.
                        controller.onChannelStateApplied(token, sceneId, state.channelId,
                                                         state.visible ? state.sourceId : QString());
                    }
                });
        media(&C::requestResetMedia, "reset", [this](auto t, auto s, auto c, auto o) { controller.onMediaReset(t, s, c, o); });
        media(&C::requestPlayMedia, "play", [this](auto t, auto s, auto c, auto o) { controller.onMediaStarted(t, s, c, o); });
        // The true reports a stop that was asked for; with false the controller takes it as
        // unexpected and fails the run.
        media(&C::requestStopMedia, "stop",
              [this](auto t, auto s, auto c, auto o) { controller.onMediaStopped(t, s, c, o, true); });
        media(&C::requestCancelMediaSession, "cancel",
              [this](auto t, auto s, auto c, auto o) { controller.onMediaSessionReleased(t, s, c, o); });
        connect(&controller, &C::requestPlayNarration, this,
                [this](const CurrentSceneAutoRecordToken &token, const QString &assetId, const CurrentSceneRuntimeNarration &) {
                    log << QString("narration %1 %2").arg(assetId, tokenText(token));
                    if (!silent.contains("narration"))
                        controller.onNarrationStarted(token, assetId);
                });
        // Logged and left at that: a run that is being ended does not wait for the narration to
        // confirm.
        connect(&controller, &C::requestStopNarration, this,
                [this](const CurrentSceneAutoRecordToken &token, const QString &assetId) {
                    log << QString("stop-narration %1 %2").arg(assetId, tokenText(token));
                });
        connect(&controller, &C::requestCountdown, this, [this](const CurrentSceneAutoRecordToken &token) {
            log << "countdown";
            if (!silent.contains("countdown"))
                controller.onCountdownCompleted(token);
        });
        connect(&controller, &C::requestStartRecording, this, [this](const CurrentSceneAutoRecordToken &token) {
            log << "record";
            if (!silent.contains("record"))
                controller.onRecordingStarted(token);
        });
        connect(&controller, &C::requestFinishRecording, this, [this](const CurrentSceneAutoRecordToken &token) {
            log << "finish " + tokenText(token);
            if (!silent.contains("finish"))
                controller.onRecordingFinished(token, true);
        });
        connect(&controller, &C::beforeRecordingFailed, this, [this](const QString &code) { log << "failed-before " + code; });
        connect(&controller, &C::afterRecordingFailed, this, [this](const QString &code) { log << "failed-after " + code; });
        connect(&controller, &C::cancelled, this, [this](bool started, const QString &reason) {
            log << QString("cancelled %1 %2").arg(started ? "true" : "false", reason);
        });
        connect(&controller, &C::completed, this, [this] { log << "completed"; });
    }

    // One wiring for the four media requests, which share their arguments. name is both the word
    // in the log and the key looked up in silent, so "reset", "play", "stop" and "cancel" serve as
    // both.
    template <typename Signal, typename Answer>
    void media(Signal signal, const QString &name, Answer answer)
    {
        connect(&controller, signal, this,
                [this, name, answer](const CurrentSceneAutoRecordToken &token, const QString &sceneId,
                                     const QString &channelId, const QString &sourceId) {
                    log << QString("%1 %2/%3 %4").arg(name, channelId, sourceId, tokenText(token));
                    if (!silent.contains(name))
                        answer(token, sceneId, channelId, sourceId);
                });
    }

    // Moves the fake time on in ticks of 20 ms, as the timer would.
    void advance(qint64 ms)
    {
        for (qint64 passed = 0; passed < ms; passed += 20) {
            // The last step is cut to what remains: 50 ms passes as 20, 20 and 10. A deadline is
            // therefore noticed at the end of a step, which is why tests stop one step of 20 short
            // to show that it has not fired yet.
            clock.now += std::min<qint64>(20, ms - passed);
            controller.processTime();
        }
    }

    // The log from the given entry on, then cleared.
    QStringList take()
    {
        // Hands over the whole log and empties it, so that the next comparison sees just what came
        // after.
        const QStringList taken = log;
        log.clear();
        return taken;
    }

    // clock has to stay above controller: members are built in this order and destroyed in
    // reverse, and the controller is given the clock's address.
    FakeClock clock;
    Controller controller;
    QPointer<Controller> guard{&controller};
    QStringList log;
    QSet<QString> silent;
    int lastBuffer = -1;
};

CurrentSceneAutoRecordToken token(qint64 generation, int segmentIndex)
{
    // The run id is fixed, so answers made with it match runs that were started as "run".
    return {"run", generation, segmentIndex};
}

} // namespace

class TestAutoRecordController : public QObject
{
    Q_OBJECT

private slots:
    void validation_data();
    void validation();
    void pageBufferClamped_data();
    void pageBufferClamped();
    void runsToCompletion();
    void startWhileRunning();
    void injectedClockWaitsForTheOwner();
    void mediumCarriedAcrossSegments();
    void deadlines_data();
    void deadlines();
    void unknownDurationWaitsForItsEnd();
    void narrationStopsEarly();
    void admission();
    void sceneChanges();
    void cancelAndFailRelease();
    void wholeSceneApplyFailureEndsTheRun_data();
    void wholeSceneApplyFailureEndsTheRun();
    void receiverRestartsDuringRelease();
    void receiverRestartsDuringAnnouncement();
    void loopingMediumNeverEnds();
    void hugeSpeedDivisorSaturates();
};

void TestAutoRecordController::validation_data()
{
    QTest::addColumn<CurrentSceneStoryboardScript>("script");
    QTest::addColumn<QString>("runId");
    QTest::addColumn<QString>("code");

    // The narration fills the segment exactly, 4000 of 4000, which is the longest allowed; the row
    // with 4001 shows the limit. The invalid rows vary one thing at a time, so the code names that
    // fault.
    const CurrentSceneStoryboardScript good = script({segment(0, 4000, "c1=v1 c2=p1", "a1", 4000)});
    QTest::newRow("valid") << good << "run" << "";
    QTest::newRow("no run id") << good << "" << "run-id-empty";
    CurrentSceneStoryboardScript other = good;
    other.storyboard.sceneSnapshot.sceneId = "T";
    QTest::newRow("another scene") << other << "run" << "script-scene-invalid";
    QTest::newRow("no segments") << script({}) << "run" << "script-segments-empty";
    CurrentSceneStoryboardScript twice = good;
    twice.storyboard.sceneSnapshot.channels[1].channelId = "c1";
    QTest::newRow("a channel twice in the scene") << twice << "run" << "script-channel-invalid";
    QTest::newRow("index off its position") << script({segment(1, 4000, "c1=v1 c2=p1")}) << "run"
                                            << "script-segment-invalid";
    QTest::newRow("a channel repeated in a segment") << script({segment(0, 4000, "c1=v1 c1=v2 c2=p1")}) << "run"
                                                     << "script-channel-state-invalid";
    QTest::newRow("an unknown source") << script({segment(0, 4000, "c1=zz c2=p1")}) << "run"
                                       << "script-channel-state-invalid";
    // Leaving a channel out is not the same as hiding it, which is written c2=-.
    QTest::newRow("a channel missing") << script({segment(0, 4000, "c1=v1")}) << "run"
                                       << "script-channel-state-incomplete";
    QTest::newRow("narration 1 ms too long") << script({segment(0, 4000, "c1=v1 c2=p1", "a1", 4001)}) << "run"
                                             << "script-narration-invalid";
    CurrentSceneStoryboardScript offset = good;
    offset.runtimeScript.segments[0].narration->startOffsetMs = 10;
    QTest::newRow("narration with an offset") << offset << "run" << "script-narration-invalid";
    CurrentSceneStoryboardScript total = good;
    total.runtimeScript.plannedContentDurationMs += 1;
    QTest::newRow("total 1 ms off") << total << "run" << "script-duration-total-mismatch";
}

void TestAutoRecordController::validation()
{
    QFETCH(CurrentSceneStoryboardScript, script);
    QFETCH(QString, runId);
    QFETCH(QString, code);
    Harness run;
    // Without an answer a valid run stays at its first request, so its state can be checked before
    // it goes any further.
    run.silent = {"apply"};
    QCOMPARE(run.controller.start(script, runId, 200), code.isEmpty());
    // A start refused by validation counts as a generation too, unlike one refused because a run
    // is active.
    QCOMPARE(run.controller.currentToken().generation, qint64(1));
    if (code.isEmpty()) {
        QCOMPARE(run.controller.state(), Controller::ApplyingSegmentState);
        return;
    }
    QCOMPARE(run.controller.state(), Controller::Failed);
    // The failure comes as failed-before because nothing is being recorded yet, and no cancel
    // stands in front of it, as there is nothing to release.
    QCOMPARE(run.take(), QStringList{"failed-before " + code});
    // No segment was begun, so the message lacks the "Segment 1:" in front.
    QCOMPARE(run.controller.failureMessage(), QString("Automatic recording failed. Please try again."));
}

void TestAutoRecordController::pageBufferClamped_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("used");
    // Values from 0 to 3000 are used as given. One outside is replaced by 200 and not drawn to the
    // nearer end, so 3001 gives 200.
    QTest::newRow("-1") << -1 << 200;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("3000") << 3000 << 3000;
    QTest::newRow("3001") << 3001 << 200;
}

void TestAutoRecordController::pageBufferClamped()
{
    QFETCH(int, given);
    QFETCH(int, used);
    Harness run;
    run.silent = {"apply"};
    QVERIFY(run.controller.start(script({segment(0, 1000, "c1=- c2=d1")}), "run", given));
    // lastBuffer starts at -1, so this also shows that the request was sent.
    QCOMPARE(run.lastBuffer, used);
}

// Two segments: a video and a picture, then the document with a narration.
void TestAutoRecordController::runsToCompletion()
{
    Harness run;
    MessageCapture trace;
    QSignalSpy states(&run.controller, &Controller::stateChanged);
    QVERIFY(run.controller.start(script({segment(0, 4000, "c1=v1 c2=p1"), segment(1, 3000, "c1=- c2=d1", "a1", 2500)}),
                                 "run", 200));
    // The medium is made ready before the countdown and played after recording has begun, so its
    // start is in the recording.
    QCOMPARE(run.take(), QStringList({"apply @1.0 buffer 200", "reset c1/v1 @1.0", "countdown", "record",
                                      "play c1/v1 @1.0"}));
    QCOMPARE(run.controller.state(), Controller::RecordingSegment);
    // One step short of the 4000 ms that both the segment and v1 last.
    run.advance(3980);
    QCOMPARE(run.controller.state(), Controller::RecordingSegment);
    QCOMPARE(run.controller.segmentElapsedMs(), qint64(3980));
    // The video's 4 s are used up: its end is waited for, then the next segment.
    run.advance(20);
    QCOMPARE(run.controller.state(), Controller::WaitingExpectedMediaFinish);
    // The answer carries the token of the segment that started the video, here generation 1,
    // segment 0.
    run.controller.onMediaFinished(token(1, 0), "S", "c1", "v1");
    QCOMPARE(run.take(), QStringList({"apply @1.1 buffer 200", "narration a1 @1.1"}));
    QCOMPARE(run.controller.state(), Controller::RecordingSegment);
    // The narration lasts 2500 of the 3000 ms, yet the segment waits for word of its end and does
    // not go by the clock.
    run.advance(3000);
    QCOMPARE(run.controller.state(), Controller::WaitingExpectedMediaFinish);
    run.controller.onNarrationFinished(token(1, 1), "a1");
    QCOMPARE(run.take(), QStringList({"finish @1.1", "completed"}));
    QCOMPARE(run.controller.state(), Controller::Idle);
    QCOMPARE(states.last().at(0).value<Controller::State>(), Controller::Idle);
    // One reset and one play make the two commands; v1 ended by itself, so no stop was needed.
    QVERIFY(trace.count("event media-command ") == 2 && trace.count(" action reset") == 1);
    QCOMPARE(trace.count("event controller-state-changed "), states.size());
}

void TestAutoRecordController::startWhileRunning()
{
    Harness run;
    run.silent = {"apply"};
    const CurrentSceneStoryboardScript s = script({segment(0, 1000, "c1=- c2=p1")});
    QVERIFY(run.controller.start(s, "run", 200));
    MessageCapture trace;
    QVERIFY(!run.controller.start(s, "other", 200));
    QCOMPARE(run.controller.currentToken(), token(1, 0));
    QCOMPARE(trace.lines(QtWarningMsg),
             QStringList{"CurrentSceneAutoRecordTrace event start-rejected reason state-not-terminal"});
    run.controller.cancel();
    QVERIFY(run.controller.start(s, "run", 200));
    // The same run id is used again; the generation, now 2, is what tells answers to the two runs
    // apart.
    QCOMPARE(run.controller.currentToken(), token(2, 0));
}

void TestAutoRecordController::injectedClockWaitsForTheOwner()
{
    Harness run;
    run.silent = {"apply"};
    QVERIFY(run.controller.start(script({segment(0, 1000, "c1=- c2=p1")}), "run", 200));
    // Far beyond the 10000 ms that the channel states are given, and still nothing fails until
    // processTime looks at the clock.
    run.clock.now += 60000;
    QTest::qWait(60);   // no timer of its own runs
    QCOMPARE(run.controller.state(), Controller::ApplyingSegmentState);
    run.controller.processTime();
    QCOMPARE(run.controller.state(), Controller::Failed);
}

// The same video in two segments plays on: one reset and one start, and the
// stop at the end carries the token of the segment that started it.
void TestAutoRecordController::mediumCarriedAcrossSegments()
{
    Harness run;
    QVERIFY(run.controller.start(script({segment(0, 1000, "c1=v1 c2=p1"), segment(1, 1000, "c1=v1 c2=d1"),
                                         segment(2, 1000, "c1=- c2=p1")}),
                                 "run", 200));
    run.take();
    run.advance(1000);
    QCOMPARE(run.take(), QStringList{"apply @1.1 buffer 200"});
    run.advance(1000);
    // v1 is hidden in the third segment and has run for 2000 of its 4000 ms, so it has to be
    // stopped, and the stop is settled before the new states are applied.
    QCOMPARE(run.take(), QStringList({"stop c1/v1 @1.0", "apply @1.2 buffer 200"}));
    run.advance(1000);
    QCOMPARE(run.take(), QStringList({"finish @1.2", "completed"}));
}

void TestAutoRecordController::deadlines_data()
{
    QTest::addColumn<QString>("silent");
    QTest::addColumn<qint64>("waitMs");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("blamed");
    QTest::newRow("channel states") << "apply" << qint64(10000) << "content-ready-timeout" << "c1 v1";
    QTest::newRow("resets") << "reset" << qint64(3000) << "media-reset-timeout" << "c1 v1";
    QTest::newRow("starts") << "play" << qint64(5000) << "media-started-timeout" << "c1 v1";
    // The stop is requested when the second segment's 1000 ms are over, and its own 3000 ms run
    // from there. The other three waits begin as soon as that segment does.
    QTest::newRow("stops") << "stop" << qint64(1000 + 3000) << "media-stopped-timeout" << "c1 v1";
}

// Each deadline in the second segment, with the content area still waited for.
void TestAutoRecordController::deadlines()
{
    QFETCH(QString, silent);
    QFETCH(qint64, waitMs);
    QFETCH(QString, code);
    QFETCH(QString, blamed);
    Harness run;
    // The first segment shows no timed medium, and the silence is set after it has begun, so it
    // runs its 1000 ms undisturbed and the fault falls into the second.
    QVERIFY(run.controller.start(script({segment(0, 1000, "c1=- c2=p1"), segment(1, 1000, "c1=v1 c2=p1"),
                                         segment(2, 1000, "c1=- c2=p1")}),
                                 "run", 200));
    run.silent = {silent};
    run.advance(1000);   // the second segment begins
    MessageCapture trace;
    run.advance(waitMs - 20);
    QVERIFY(run.controller.state() != Controller::Failed);
    run.advance(20);
    QCOMPARE(run.controller.state(), Controller::Failed);
    // Recording was already under way, hence failed-after; the message counts segments from 1, so
    // index 1 becomes Segment 2.
    QVERIFY(run.log.contains("failed-after " + code));
    QCOMPARE(run.controller.failureMessage(), QString("Segment 2: Loading the material timed out. Please try again."));
    const QStringList failed = trace.startingWith("CurrentSceneAutoRecordTrace event controller-failed");
    QCOMPARE(failed.size(), 1);
    QVERIFY2(failed.at(0).contains(QString(" channelId %1 sourceId %2 ").arg(blamed.split(' ').at(0), blamed.split(' ').at(1)))
                 && failed.at(0).endsWith(" reason " + code + " recordingStarted true"),
             qPrintable(failed.at(0)));
}

// A video of unknown length is expected to end within its first segment.
void TestAutoRecordController::unknownDurationWaitsForItsEnd()
{
    Harness run;
    QVERIFY(run.controller.start(script({segment(0, 2000, "c1=v2 c2=p1")}), "run", 200));
    run.advance(2000);
    QCOMPARE(run.controller.state(), Controller::WaitingExpectedMediaFinish);
    // From the end of the segment at 2000 the wait lasts 10000 ms: 9980 is one step short of it.
    run.advance(9980);
    QCOMPARE(run.controller.state(), Controller::WaitingExpectedMediaFinish);
    run.advance(20);
    QCOMPARE(run.controller.state(), Controller::Failed);
    QVERIFY(run.log.contains("failed-after natural-finish-timeout"));
    QVERIFY(run.log.contains("cancel c1/v2 @1.0"));
    QCOMPARE(run.controller.failureMessage(), QString("Segment 1: Automatic recording failed. Please try again."));
}

void TestAutoRecordController::narrationStopsEarly()
{
    Harness run;
    QVERIFY(run.controller.start(script({segment(0, 2000, "c1=- c2=p1", "a1", 1500)}), "run", 200));
    MessageCapture trace;
    run.controller.onNarrationStopped(token(1, 0), "a1");
    QCOMPARE(trace.count("event narration-stopped "), 1);
    QVERIFY(trace.joined().contains("reason not-natural-finish"));
    QCOMPARE(run.controller.state(), Controller::RecordingSegment);
    // A stop does not count as the natural end, so the narration stays pending: the segment runs
    // its 2000 ms, then the 10000 ms wait for the end runs out.
    run.advance(2000 + 10000);
    QVERIFY(run.log.contains("failed-after natural-finish-timeout"));
    QVERIFY(run.log.contains("stop-narration a1 @1.0"));
}

// Answers that are not the run's, or not what it waits for, change nothing
// and leave one line (two for a foreign narration token).
void TestAutoRecordController::admission()
{
    Harness run;
    // Both answers are left to the test, so it can offer wrong ones first in each of the two
    // states.
    run.silent = {"apply", "countdown"};
    QVERIFY(run.controller.start(script({segment(0, 2000, "c1=v1 c2=-", "a1", 1500)}), "run", 200));
    MessageCapture trace;
    const auto lastReason = [&trace] {
        const QStringList lines = trace.lines(QtWarningMsg);
        // Joins the third and the last word of the latest warning: "CurrentSceneAutoRecordTrace
        // event start-rejected reason state-not-terminal" would give "start-rejected
        // state-not-terminal".
        return lines.isEmpty() ? QString() : lines.last().section(' ', 2, 2) + " " + lines.last().section(' ', -1);
    };
    run.controller.onChannelStateApplied(token(1, 0), "S", "c2", "p1");   // a hidden area answers without a source
    QCOMPARE(lastReason(), QString("channel-state-applied token-or-identity-mismatch"));
    run.controller.onChannelStateApplied(token(0, 0), "S", "c2", QString());
    QCOMPARE(lastReason(), QString("channel-state-applied token-or-identity-mismatch"));
    run.controller.onChannelStateApplied(token(1, 0), "T", "c2", QString());
    QCOMPARE(lastReason(), QString("channel-state-applied token-or-identity-mismatch"));
    // The right answer takes the area off the waiting list, which is why the same call again is
    // refused.
    run.controller.onChannelStateApplied(token(1, 0), "S", "c2", QString());
    run.controller.onChannelStateApplied(token(1, 0), "S", "c2", QString());   // twice
    QCOMPARE(lastReason(), QString("channel-state-applied token-or-identity-mismatch"));
    run.controller.onMediaReset(token(1, 0), "S", "c1", "v1");   // expected, but not asked for yet
    QCOMPARE(lastReason(), QString("callback-ignored state-or-identity-mismatch"));
    run.controller.onCountdownCompleted(token(1, 0));            // not counting down yet
    QCOMPARE(lastReason(), QString("callback-ignored state-or-token-mismatch"));
    QCOMPARE(run.controller.state(), Controller::ApplyingSegmentState);

    // With c1 answered too, the reset is asked for and answered by the harness, and the run goes
    // on to the countdown.
    run.controller.onChannelStateApplied(token(1, 0), "S", "c1", "v1");
    QCOMPARE(run.controller.state(), Controller::WaitingCountdown);
    trace.clear();
    run.controller.onCountdownCompleted(token(0, 0));   // the previous run's
    QCOMPARE(trace.lines(QtWarningMsg).size(), 1);
    QCOMPARE(lastReason(), QString("countdown-completed token-mismatch"));
    run.controller.onRecordingStarted(token(1, 0));
    QCOMPARE(lastReason(), QString("callback-ignored state-or-token-mismatch"));
    run.controller.onRecordingFailed(token(1, 0), "x");
    QCOMPARE(lastReason(), QString("recording-failed state-mismatch"));
    run.silent.clear();
    run.controller.onCountdownCompleted(token(1, 0));
    QCOMPARE(run.controller.state(), Controller::RecordingSegment);

    trace.clear();
    run.controller.onNarrationStarted(token(1, 0), "a1");   // a second start
    QCOMPARE(lastReason(), QString("callback-ignored state-or-identity-mismatch"));
    run.controller.onNarrationFinished(token(1, 1), "a1");
    // One line from the second start and two from the foreign token make 3 since the clear.
    QCOMPARE(trace.lines(QtWarningMsg).size(), 3);   // token-mismatch, then the slot's line
    run.controller.onNarrationFinished(token(1, 0), "a2");
    QCOMPARE(lastReason(), QString("callback-ignored state-or-identity-mismatch"));
    run.controller.onMediaStarted(token(1, 0), "S", "c1", "v1");   // no longer pending
    QCOMPARE(lastReason(), QString("media-started token-or-identity-mismatch"));
    run.controller.onMediaStopped(token(1, 0), "S", "c1", "v1", true);   // nobody asked
    QCOMPARE(lastReason(), QString("callback-ignored state-or-identity-mismatch"));
    run.controller.onMediaFailed(token(0, 0), "S", "c1", "v1", "media-read-failed", -5);
    QCOMPARE(lastReason(), QString("media-failed state-token-or-identity-mismatch"));
    QCOMPARE(run.controller.state(), Controller::RecordingSegment);

    // A stop that was not asked for fails the run; what comes after is ignored.
    run.controller.onMediaStopped(token(1, 0), "S", "c1", "v1", false);
    QVERIFY(run.log.contains("failed-after media-unexpected-stopped"));
    trace.clear();
    run.controller.onMediaFailed(token(1, 0), "S", "c1", "v1", "media-read-failed", -5);
    // Even after the run has ended the error itself is put on record, then ignored.
    QCOMPARE(trace.lines(QtWarningMsg).size(), 2);
    QVERIFY(trace.lines(QtWarningMsg).at(0).contains("event media-error-received "));
    QCOMPARE(lastReason(), QString("callback-ignored-terminal media-failed"));
    run.controller.cancel();
    QCOMPARE(lastReason(), QString("cancel-ignored state-not-active"));
}

void TestAutoRecordController::sceneChanges()
{
    Harness run;
    run.silent = {"countdown"};
    QVERIFY(run.controller.start(script({segment(0, 1000, "c1=- c2=p1")}), "run", 200));
    run.controller.onSceneChanged("S");
    QCOMPARE(run.controller.state(), Controller::WaitingCountdown);
    run.controller.onSceneChanged("T");
    QVERIFY(run.take().contains("failed-before scene-changed"));

    // Unanswered, the finish request keeps the run in Finishing, where a change of scene no longer
    // fails it.
    run.silent = {"finish"};
    QVERIFY(run.controller.start(script({segment(0, 1000, "c1=- c2=p1")}), "run", 200));
    run.advance(1000);
    QCOMPARE(run.controller.state(), Controller::Finishing);
    MessageCapture trace;
    run.controller.onSceneChanged("T");
    run.controller.onSceneChanged("S");
    QCOMPARE(trace.count("callback-ignored runId run generation 2 sceneId S segmentIndex 0 state Finishing reason state-mismatch"), 2);
    QCOMPARE(run.controller.state(), Controller::Finishing);
    // No code is given with the failure, so the controller falls back to recording-finish-failed.
    run.controller.onRecordingFinished(token(2, 0), false, QString());
    QVERIFY(run.log.contains("failed-after recording-finish-failed"));
}

// A run that ends early cancels its media sessions, then stops its narration,
// then says so.
void TestAutoRecordController::cancelAndFailRelease()
{
    Harness run;
    run.silent = {"narration"};
    QVERIFY(run.controller.start(script({segment(0, 2000, "c1=v1 c2=d1", "a1", 1500)}), "run", 200));
    run.take();
    run.controller.cancel();
    // c2/d1 is missing as its state was applied, while v1 has a session to cancel. The narration
    // has not confirmed its start but is stopped all the same, and true says that recording had
    // begun.
    QCOMPARE(run.take(), QStringList({"cancel c1/v1 @1.0", "stop-narration a1 @1.0", "cancelled true user-cancelled"}));
    QCOMPARE(run.controller.state(), Controller::Cancelled);

    run.silent = {"apply"};
    QVERIFY(run.controller.start(script({segment(0, 2000, "c1=v1 c2=d1")}), "run", 200));
    run.take();
    // Areas still applying a document page are released too.
    run.controller.onChannelStateApplyFailed(token(2, 0), "S", "c2", "d1", "page-missing");
    // Here d1 was still pending with its page, and v1 is a timed medium, so both are released
    // although neither was ready.
    QCOMPARE(run.take(), QStringList({"cancel c1/v1 @2.0", "cancel c2/d1 @2.0", "failed-before page-missing"}));
    QCOMPARE(run.controller.failureMessage(), QString("Segment 1: Automatic recording failed. Please try again."));
}

void TestAutoRecordController::wholeSceneApplyFailureEndsTheRun_data()
{
    QTest::addColumn<QString>("reason");
    QTest::newRow("another scene shown") << "scene-mismatch";
    QTest::newRow("the areas changed since the preparation") << "channel-set-mismatch";
}

// A failure that names no area ends the run at once with its reason; one of
// an earlier run is not the run's.
void TestAutoRecordController::wholeSceneApplyFailureEndsTheRun()
{
    QFETCH(QString, reason);
    Harness run;
    run.silent = {"apply"};
    QVERIFY(run.controller.start(script({segment(0, 2000, "c1=v1 c2=d1")}), "run", 200));
    run.take();
    // An earlier generation, then a foreign scene: neither may touch the run.
    run.controller.onChannelStateApplyFailed(token(0, 0), "S", QString(), QString(), reason);
    run.controller.onChannelStateApplyFailed(token(1, 0), "T", QString(), QString(), reason);
    QCOMPARE(run.controller.state(), Controller::ApplyingSegmentState);
    run.controller.onChannelStateApplyFailed(token(1, 0), "S", QString(), QString(), reason);
    QCOMPARE(run.controller.state(), Controller::Failed);
    QCOMPARE(run.take(), QStringList({"cancel c1/v1 @1.0", "cancel c2/d1 @1.0", "failed-before " + reason}));
}

void TestAutoRecordController::receiverRestartsDuringRelease()
{
    Harness run;
    const CurrentSceneStoryboardScript s = script({segment(0, 2000, "c1=v1 c2=p1")});
    QVERIFY(run.controller.start(s, "run", 200));
    // Connected after the harness's own slot, so it runs second. The generation check keeps the
    // restart to the first run.
    connect(&run.controller, &Controller::requestCancelMediaSession, this, [&run, &s] {
        if (run.controller.currentToken().generation == 1)
            run.controller.start(s, "run", 200);
    });
    run.take();
    run.controller.cancel("user-stop");
    // A cancelled arriving now would be taken for the new run's, so the old run must stay silent
    // once it has been replaced.
    QVERIFY(!run.log.join(' ').contains("cancelled"));
    QCOMPARE(run.controller.currentToken().generation, qint64(2));
    QCOMPARE(run.controller.state(), Controller::RecordingSegment);
}

void TestAutoRecordController::receiverRestartsDuringAnnouncement()
{
    Harness run;
    const CurrentSceneStoryboardScript s = script({segment(0, 2000, "c1=- c2=p1")});
    QVERIFY(run.controller.start(s, "run", 200));
    // Here the restart comes from the announcement of the state, not from a request to release a
    // medium.
    connect(&run.controller, &Controller::stateChanged, this, [&run, &s](Controller::State state) {
        if (state == Controller::Cancelled && run.controller.currentToken().generation == 1)
            run.controller.start(s, "run", 200);
    });
    MessageCapture trace;
    run.take();
    run.controller.cancel();
    QVERIFY(!run.log.join(' ').contains("cancelled"));
    const QStringList superseded = trace.startingWith("CurrentSceneAutoRecordTrace event terminal-notification-superseded");
    QCOMPARE(superseded.size(), 1);
    // The line names the state the old run ended in beside the generation and state that have
    // taken its place.
    QVERIFY2(superseded.at(0).contains("state Cancelled currentGeneration 2 currentState RecordingSegment phase after-state-changed"),
             qPrintable(superseded.at(0)));
}

// A looping medium is not waited for at a segment's end, and its end is a fault.
void TestAutoRecordController::loopingMediumNeverEnds()
{
    Harness run;
    QVERIFY(run.controller.start(script({segment(0, 5000, "c1=loop c2=p1"), segment(1, 1000, "c1=loop c2=p1")}),
                                 "run", 200));
    run.take();
    run.advance(5000);   // past its 4 s: it plays on into the next segment
    // Neither a stop nor a reset: the loop is still playing, which is the case expectSegment
    // passes over.
    QCOMPARE(run.take(), QStringList{"apply @1.1 buffer 200"});
    run.controller.onMediaFinished(token(1, 0), "S", "c1", "loop");
    QVERIFY(run.take().contains("failed-after loop-media-unexpected-finished"));
}

// A positive speed far below 1 gives a running time past 64 bits: it
// saturates, so the medium is never waited for and is stopped at the end.
void TestAutoRecordController::hugeSpeedDivisorSaturates()
{
    // 10000000 divided by 1e-12 is 1e19, above the signed 64-bit limit of about 9.22e18.
    const CurrentSceneChannelMediaProfile slow =
        CurrentSceneAutoRecordScriptCheck::computeMediaProfile(option("slow", 3, 10000000, false, 1e-12));
    QCOMPARE(slow.expectedDurationMs, std::numeric_limits<qint64>::max());
    // 1001 at speed 2 is 500.5 and comes out as 501.
    QCOMPARE(CurrentSceneAutoRecordScriptCheck::computeMediaProfile(option("v", 3, 1001, false, 2)).expectedDurationMs,
             qint64(501));
    // A length of 0 gives an expected duration of 1 here, not 0.
    QCOMPARE(CurrentSceneAutoRecordScriptCheck::computeMediaProfile(option("v", 4, 0)).expectedDurationMs, qint64(1));
    QVERIFY(!CurrentSceneAutoRecordScriptCheck::computeMediaProfile(option("p", 1, 0)).timedMedia);

    Harness run;
    CurrentSceneStoryboardScript s = script({segment(0, 1000, "c1=v1 c2=p1")});
    // Set in the script's snapshot, where the sources are described; the segments name them by id
    // alone.
    s.storyboard.sceneSnapshot.channels[0].sources[0].durationMs = 10000000;
    s.storyboard.sceneSnapshot.channels[0].sources[0].speed = 1e-12;
    QVERIFY(run.controller.start(s, "run", 200));
    run.take();
    run.advance(1000);
    QCOMPARE(run.take(), QStringList({"stop c1/v1 @1.0", "finish @1.0", "completed"}));
}

OCUVI_TEST_CLASS(TestAutoRecordController)
#include "tst_autorecordcontroller.moc"
