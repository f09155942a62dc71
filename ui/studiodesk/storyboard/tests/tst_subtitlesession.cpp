/*
 * Plays scripted steps into a CurrentSceneSubtitleSession and compares what comes out with an
 * expected list. Each data row is a string of steps; sequences() turns them into start, clear,
 * narration-end and position calls on one session. Captured trace lines and the two subtitle
 * signals are merged into a single list, so a row checks their order against each other as well as
 * their content. The cue times, token and asset shared by the rows are constants, and the expected
 * texts depend on them.
 */
#include "studiodesk/storyboard/CurrentSceneSubtitleSession.h"

#include "MessageCapture.h"
#include "TestSuite.h"

#include <QtTest>

namespace {

// The trace context in sequences() spells these values out as text, so a change here must be made
// there too.
const CurrentSceneAutoRecordToken kSessionRun{"run", 1, 0};
const QString kAsset(64, 'a');
// The first two cues touch at 1000 and a gap runs from 2000 to 2500; the rows pick their positions
// around these edges.
const QList<CurrentSceneSubtitleCue> kCues{{"one", 0, 1000}, {"two", 1000, 2000}, {"three", 2500, 3000}};

} // namespace

class TestSubtitleSession : public QObject
{
    Q_OBJECT

private slots:
    void sequences_data();
    void sequences();
};

// Steps: "p<ms>" a position of the session's narration, "p<ms>:preview" or
// ":segment" or ":asset" one of another playback, "end" the session's end
// (which it takes), "end:<other>" another's, "start" / "start:off" /
// "start:nocues" a session, "clear".
// Each signal is written "show <text>" or "hide"; each trace line by its event.
void TestSubtitleSession::sequences_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("expected");
    const QString started = "subtitle-session-started cueCount 3";
    const QString changed = "subtitle-cue-changed cueIndex %1 visible true";
    QTest::newRow("before the first cue") << "start p-5" << QStringList{started};
    // A start time belongs to its cue and an end time does not: 999 is still "one", 1000 is
    // already "two", with no hide between them.
    QTest::newRow("a cue's end is the next one's start")
        << "start p0 p999 p1000"
        << QStringList{started, changed.arg(0), "show one", changed.arg(1), "show two"};
    // 1999 is still in the second cue. 2100 hides it, 2200 adds nothing because no caption is
    // left, and the hide has no trace line of its own.
    QTest::newRow("a gap hides once") << "start p1500 p1999 p2100 p2200 p2600"
                                      << QStringList{started, changed.arg(1), "show two", "hide", changed.arg(2),
                                                     "show three"};
    QTest::newRow("repeated positions in one cue") << "start p10 p20 p30"
                                                  << QStringList{started, changed.arg(0), "show one"};
    QTest::newRow("the end of the last cue") << "start p2999 p3000"
                                             << QStringList{started, changed.arg(2), "show three", "hide"};
    QTest::newRow("other playbacks are ignored")
        << "start p10 p1500:preview p1500:segment p1500:asset end:preview end:segment"
        << QStringList{started, changed.arg(0), "show one"};
    // The trace line comes before the hide signal, and the position after the end shows nothing
    // because the session is gone.
    QTest::newRow("its own end hides and clears")
        << "start p10 end p1500"
        << QStringList{started, changed.arg(0), "show one", "subtitle-session-cleared visible true", "hide"};
    QTest::newRow("clear without a caption") << "start clear clear"
                                             << QStringList{started, "subtitle-session-cleared visible false"};
    QTest::newRow("two starts") << "start p10 start"
                                << QStringList{started, changed.arg(0), "show one",
                                               "subtitle-session-cleared visible true", "hide", started};
    QTest::newRow("a start that is off hides the caption")
        << "start p10 start:off p10"
        << QStringList{started, changed.arg(0), "show one", "subtitle-session-cleared visible true", "hide"};
    // "idle" matches none of the variants, so this end carries the usual owner, token and asset;
    // it is still not taken, as no session began.
    QTest::newRow("no cues, no session") << "start:nocues p10 end:idle" << QStringList();
}

void TestSubtitleSession::sequences()
{
    QFETCH(QString, steps);
    QFETCH(QStringList, expected);
    CurrentSceneSubtitleSession session;
    QStringList seen;
    MessageCapture log;
    const QString tracePrefix = QString("CurrentSceneAutoRecordTrace event ");
    // Trace lines join the signals in the order they came.
    const auto flushTrace = [&] {
        // The list grows by the lines logged since the last flush. A failing QVERIFY2 leaves just
        // this lambda, not the test.
        for (const QString &line : log.startingWith(tracePrefix)) {
            QString event = line.mid(tracePrefix.size());
            // The context of every line: the session's token and asset.
            const QString context = QString(" runId run generation 1 segmentIndex 0 assetId ") + kAsset;
            QVERIFY2(event.contains(context), qPrintable(line));
            seen << event.remove(context);
        }
        // Without this the next flush would add the same lines again.
        log.clear();
    };
    connect(&session, &CurrentSceneSubtitleSession::subtitleChanged, this, [&](const QString &text) {
        // Lines logged before the signal must enter the list ahead of it.
        flushTrace();
        seen << "show " + text;
    });
    connect(&session, &CurrentSceneSubtitleSession::subtitleHidden, this, [&] {
        flushTrace();
        seen << "hide";
    });
    for (const QString &step : steps.split(' ')) {
        const QStringList parts = step.split(':');
        CurrentNarrationPlaybackOwner owner = CurrentNarrationPlaybackOwner::AutoRecord;
        CurrentSceneAutoRecordToken token = kSessionRun;
        QString asset = kAsset;
        if (parts.value(1) == "preview")
            owner = CurrentNarrationPlaybackOwner::Preview;
        else if (parts.value(1) == "segment")
            token.segmentIndex = 1;
        else if (parts.value(1) == "asset")
            asset = QString(64, 'b');
        if (parts.at(0) == "start")
            session.start(kSessionRun, kAsset, parts.value(1) == "nocues" ? QList<CurrentSceneSubtitleCue>() : kCues,
                          parts.value(1) != "off");
        else if (parts.at(0) == "clear")
            session.clear();
        else if (parts.at(0) == "end")
            QCOMPARE(session.onNarrationState(owner, token, asset), parts.size() == 1);
        else
            session.onNarrationPosition(owner, token, asset, parts.at(0).mid(1).toLongLong());
        // Picks up lines that no signal followed, such as the one a start writes.
        flushTrace();
    }
    QCOMPARE(seen, expected);
}

OCUVI_TEST_CLASS(TestSubtitleSession)
#include "tst_subtitlesession.moc"
