/*
 * Checks the storyboard's helper functions on values built in memory, without files or widgets.
 * Most tests are tables: a _data function lists inputs with the expected result, and the function
 * of the same name runs the helper once per row. Small builders at the top make areas, snapshots
 * and a two-row document, so each row states just what differs. The tables cover popup placement,
 * identity checks, taking over new background areas, pause input, automatic durations and the
 * order of table columns. In several number columns -1 stands for "no value".
 */
#include "studiodesk/storyboard/CurrentSceneStoryboardUtils.h"

#include "TestSuite.h"

#include <QtTest>

using Identity = std::array<QString, 3>;
// A type needs this declaration to serve as a test data column. The alias is needed because the
// comma in std::array<QString, 3> would split the macro's argument.
Q_DECLARE_METATYPE(Identity)
Q_DECLARE_METATYPE(CurrentSceneStoryboardSnapshot)

namespace {

CurrentSceneStoryboardChannel area(const QString &id, int type)
{
    CurrentSceneStoryboardChannel channel;
    channel.channelId = id;
    channel.channelType = type;
    return channel;
}

// Scene name and output size stay at their defaults, so a test that sets them on another snapshot
// can see whether they were taken over.
CurrentSceneStoryboardSnapshot snapshotOf(const QList<CurrentSceneStoryboardChannel> &channels)
{
    CurrentSceneStoryboardSnapshot snapshot;
    snapshot.sceneId = "S1";
    snapshot.channels = channels;
    return snapshot;
}

// Two rows over a camera "c1" (kind 1) and a picture area "c2" (kind 2).
CurrentSceneStoryboardDocument storedDocument()
{
    CurrentSceneStoryboardDocument document;
    document.sceneId = "S1";
    document.sceneSnapshot = snapshotOf({area("c1", 1), area("c2", 2)});
    for (const QString id : {"r1", "r2"}) {
        CurrentSceneStoryboardRow row;
        row.rowId = id;
        // The values are area id, type, visibility, source id and page. "c1" is visible with a
        // source and "c2" is hidden without one, so a changed old state can be noticed.
        row.channelStates = {{"c1", 1, true, "cam", std::nullopt}, {"c2", 2, false, QString(), std::nullopt}};
        document.rows << row;
    }
    return document;
}

} // namespace

class TestStoryboardUtils : public QObject
{
    Q_OBJECT

private slots:
    void popupPosition_data();
    void popupPosition();
    void identity_data();
    void identity();
    void areaRemovalQuestion();
    void adoptsNewBackgroundAreas_data();
    void adoptsNewBackgroundAreas();
    void postPause_data();
    void postPause();
    void automaticDuration_data();
    void automaticDuration();
    void columnChannels_data();
    void columnChannels();
};

void TestStoryboardUtils::popupPosition_data()
{
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<QSize>("popup");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");

    const QSize popup(300, 200);
    const QRect screen(0, 0, 1920, 1080);
    // The popup starts where the anchor ends: 100 + 50 = 150, and 150 + 300 = 450 still fits into
    // 1920. Its top is level with the anchor's top.
    QTest::newRow("right of the anchor") << QRect(100, 100, 50, 20) << popup << screen << QPoint(150, 100);
    // The right side would need 1900 + 300 = 2200 of 1920, so the popup goes left of the anchor:
    // 1850 - 300 = 1550.
    QTest::newRow("left when the right side overflows") << QRect(1850, 100, 50, 20) << popup << screen
                                                        << QPoint(1550, 100);
    // Right ends at 1800 + 300 = 2100 and left starts at 100 - 300 = -200. Neither fits, so the
    // popup is pushed back to 1920 - 300 = 1620 and covers the anchor.
    QTest::newRow("neither side: bounded") << QRect(100, 0, 1700, 20) << popup << screen << QPoint(1620, 0);
    // When the popup is larger than the area, the left or top edge wins, so that its beginning
    // stays visible. The next row shows the same for the height.
    QTest::newRow("wider than the area") << QRect(100, 100, 50, 20) << QSize(2000, 200) << screen << QPoint(0, 100);
    QTest::newRow("taller than the area") << QRect(100, 100, 50, 20) << QSize(300, 1200) << screen << QPoint(150, 0);
    // 1000 + 200 = 1200 passes the lower edge at 1080, so the top moves up to 1080 - 200 = 880.
    QTest::newRow("pushed up from the bottom") << QRect(100, 1000, 50, 20) << popup << screen << QPoint(150, 880);
    // The bounds are those of the area, not of the origin: the anchor's top at 50 lies above the
    // area, so the popup moves down to 100.
    QTest::newRow("area off the origin") << QRect(2000, 50, 50, 20) << popup << QRect(1920, 100, 1280, 1024)
                                         << QPoint(2050, 100);
    // Without a valid area, or with an empty popup as in the next row, nothing is bounded and the
    // place right of the anchor is returned as it is. There 1000 + 200 would pass 1080, yet y
    // stays 1000.
    QTest::newRow("invalid area") << QRect(100, 100, 50, 20) << popup << QRect() << QPoint(150, 100);
    QTest::newRow("empty popup") << QRect(1850, 1000, 50, 20) << QSize(0, 200) << screen << QPoint(1900, 1000);
}

void TestStoryboardUtils::popupPosition()
{
    QFETCH(QRect, anchor);
    QFETCH(QSize, popup);
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);
    QCOMPARE(popupPositionNearAnchor(anchor, popup, available), expected);
}

void TestStoryboardUtils::identity_data()
{
    QTest::addColumn<Identity>("stored");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("same");

    QTest::newRow("equal") << Identity{"a", "b", "c"} << QStringList{"a", "b", "c"} << true;
    QTest::newRow("case differs") << Identity{"a", "B", "c"} << QStringList{"a", "b", "c"} << false;
    QTest::newRow("order differs") << Identity{"b", "a", "c"} << QStringList{"a", "b", "c"} << false;
    // An empty part makes the identities differ even when both sides are empty, so two incomplete
    // identities do not count as the same.
    QTest::newRow("empty part, empty expected") << Identity{"a", "", "c"} << QStringList{"a", "", "c"} << false;
    QTest::newRow("all empty") << Identity{} << QStringList{"", "", ""} << false;
}

void TestStoryboardUtils::identity()
{
    QFETCH(Identity, stored);
    QFETCH(QStringList, expected);
    QFETCH(bool, same);
    QCOMPARE(isSameStoryboardIdentity(stored, expected[0], expected[1], expected[2]), same);
}

void TestStoryboardUtils::areaRemovalQuestion()
{
    // All four combinations are covered: the question is asked only if the first argument is true
    // and the second is false.
    QCOMPARE(needsAreaRemovalConfirmation(false, false), false);
    QCOMPARE(needsAreaRemovalConfirmation(false, true), false);
    QCOMPARE(needsAreaRemovalConfirmation(true, false), true);
    QCOMPARE(needsAreaRemovalConfirmation(true, true), false);
}

void TestStoryboardUtils::adoptsNewBackgroundAreas_data()
{
    QTest::addColumn<CurrentSceneStoryboardDocument>("document");
    QTest::addColumn<CurrentSceneStoryboardSnapshot>("current");
    QTest::addColumn<bool>("adopted");

    const CurrentSceneStoryboardDocument stored = storedDocument();
    // The two new areas of type 0 stand between the stored ones, so the test also shows that new
    // areas need not come last in the scene.
    CurrentSceneStoryboardSnapshot gained = snapshotOf({area("bg", 0), area("c1", 1), area("bg2", 0), area("c2", 2)});
    gained.sceneName = "Lesson";
    gained.outputSize = QSize(1920, 1080);
    QTest::newRow("two background areas gained") << stored << gained << true;

    // The order of the other areas does not matter, only that the same ones are there.
    QTest::newRow("others reordered only") << stored
                                           << snapshotOf({area("c2", 2), area("bg", 0), area("c1", 1)}) << true;
    CurrentSceneStoryboardDocument withBackground = stored;
    withBackground.sceneSnapshot.channels << area("old", 0);
    QTest::newRow("already has a background area") << withBackground << gained << false;
    // Apart from the new type, the areas must be the same as before. One more, or one fewer as in
    // the next row, refuses the whole takeover.
    QTest::newRow("another area gained too")
        << stored << snapshotOf({area("bg", 0), area("c1", 1), area("c2", 2), area("c3", 2)}) << false;
    QTest::newRow("another area lost") << stored << snapshotOf({area("bg", 0), area("c1", 1)}) << false;
    QTest::newRow("nothing gained") << stored << snapshotOf({area("c1", 1), area("c2", 2)}) << false;
    CurrentSceneStoryboardDocument empty = stored;
    // A stored snapshot without areas is refused, although it has no area of the type yet.
    empty.sceneSnapshot.channels.clear();
    QTest::newRow("stored snapshot empty") << empty << gained << false;
    CurrentSceneStoryboardDocument stateOfType = stored;
    // The snapshot has no area of type 0 here, but a row does have a state of it. Taking over
    // would give that row states of both origins.
    stateOfType.rows[1].channelStates.append({"x", 0, false, QString(), std::nullopt});
    QTest::newRow("a row already has a state of the type") << stateOfType << gained << false;
    CurrentSceneStoryboardDocument stateOfNewId = stored;
    // The type differs, but the id "bg" is already used in one row. A second state with that id
    // would be ambiguous, and one such row is enough to refuse.
    stateOfNewId.rows[0].channelStates.append({"bg", 5, false, QString(), std::nullopt});
    QTest::newRow("a row already names a new area") << stateOfNewId << gained << false;
}

void TestStoryboardUtils::adoptsNewBackgroundAreas()
{
    QFETCH(CurrentSceneStoryboardDocument, document);
    QFETCH(CurrentSceneStoryboardSnapshot, current);
    QFETCH(bool, adopted);

    // The helper changes the document in place, so the copy is needed to check the old states, and
    // to check that a refusal leaves the document as it was.
    const CurrentSceneStoryboardDocument before = document;
    QCOMPARE(adoptNewChannelsOfType(document, current, 0), adopted);
    // The areas of type 0 in scene order, which is also the order in which their states are
    // expected in each row.
    QStringList added;
    for (const CurrentSceneStoryboardChannel &channel : current.channels) {
        if (channel.channelType == 0)
            added << channel.channelId;
    }
    // On success the stored snapshot takes on the areas, name and size of the current one; on
    // refusal all three keep their old values.
    QCOMPARE(document.sceneSnapshot.channels.size(), adopted ? current.channels.size()
                                                             : before.sceneSnapshot.channels.size());
    QCOMPARE(document.sceneSnapshot.sceneName, adopted ? current.sceneName : before.sceneSnapshot.sceneName);
    QCOMPARE(document.sceneSnapshot.outputSize, adopted ? current.outputSize : before.sceneSnapshot.outputSize);
    for (int r = 0; r < document.rows.size(); ++r) {
        const QList<CurrentSceneStoryboardChannelState> &states = document.rows[r].channelStates;
        const QList<CurrentSceneStoryboardChannelState> &old = before.rows[r].channelStates;
        // Each row gains one state per new area. With "bg" and "bg2" a row goes from 2 states to
        // 4: the old ones keep places 0 and 1, and the new ones follow at 2 and 3.
        QCOMPARE(states.size(), old.size() + (adopted ? added.size() : 0));
        for (int s = 0; s < states.size(); ++s) {
            if (s < old.size()) {
                QCOMPARE(states[s].channelId, old[s].channelId);
                QCOMPARE(states[s].visible, old[s].visible);
                continue;
            }
            QCOMPARE(states[s].channelId, added[s - old.size()]);
            QCOMPARE(states[s].channelType, 0);
            // New states start hidden, without source or page, so taking over an area does not
            // change what a row shows.
            QVERIFY(!states[s].visible && states[s].sourceId.isEmpty() && !states[s].pageNum);
        }
    }
}

// Typed seconds become tenths of a second; what is no number, negative or too
// large for 64-bit milliseconds is refused.
void TestStoryboardUtils::postPause_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("ms"); // -1: refused
    // 1.26 s are 12.6 tenths, rounded to 13, so 1300 ms. At the border 0.04 gives 0.4 tenths and
    // falls to 0, while 0.05 gives 0.5 and rises to 100 ms.
    QTest::newRow("1.26") << "1.26" << qint64(1300);
    QTest::newRow("blanks") << " 2 " << qint64(2000);
    QTest::newRow("0.04") << "0.04" << qint64(0);
    QTest::newRow("0.05") << "0.05" << qint64(100);
    QTest::newRow("zero") << "0" << qint64(0);
    // Times 1000 this stays below the 64-bit limit of about 9.223e18. The next row gives
    // 9223372036854777000, just past 9223372036854775807.
    QTest::newRow("large") << "922337203685477" << qint64(922337203685477000);
    QTest::newRow("past 64 bits") << "9223372036854777" << qint64(-1);
    QTest::newRow("negative") << "-1" << qint64(-1);
    QTest::newRow("word") << "abc" << qint64(-1);
    QTest::newRow("empty") << "" << qint64(-1);
    QTest::newRow("1e300") << "1e300" << qint64(-1);
    // Number parsing may accept "inf" as a value, so it has to be refused separately. A comma is
    // not taken as a decimal point.
    QTest::newRow("inf") << "inf" << qint64(-1);
    QTest::newRow("comma") << "1,5" << qint64(-1);
}

void TestStoryboardUtils::postPause()
{
    QFETCH(QString, text);
    QFETCH(qint64, ms);
    const std::optional<qint64> parsed = parsePostPauseSeconds(text);
    // -1 can stand for a refusal because negative input is itself refused and no accepted text
    // gives it.
    QCOMPARE(parsed.value_or(-1), ms);
}

// The longest of narration and visible media at its speed; a playback too
// long for 64 bits (a very slow speed) adds nothing.
void TestStoryboardUtils::automaticDuration_data()
{
    QTest::addColumn<qint64>("mediaMs");
    QTest::addColumn<double>("speed");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<qint64>("narrationMs"); // 0: none
    QTest::addColumn<bool>("manual");
    QTest::addColumn<qint64>("expected");    // -1: no duration
    // Playing time is length divided by speed: 10000 / 1.25 = 8000. In the next row 1 / 2.0 = 0.5
    // is rounded up to 1.
    QTest::newRow("media at 1.25") << qint64(10000) << 1.25 << true << qint64(0) << false << qint64(8000);
    QTest::newRow("halves up") << qint64(1) << 2.0 << true << qint64(0) << false << qint64(1);
    QTest::newRow("speed 0 counts as 1") << qint64(5000) << 0.0 << true << qint64(0) << false << qint64(5000);
    QTest::newRow("narration longer") << qint64(3000) << 1.0 << true << qint64(4500) << false << qint64(4500);
    QTest::newRow("hidden area") << qint64(9000) << 1.0 << false << qint64(0) << false << qint64(-1);
    QTest::newRow("document source") << qint64(0) << 1.0 << true << qint64(0) << false << qint64(-1);
    // The division exceeds even the range of a double and gives infinity, which must not be
    // converted to an integer.
    QTest::newRow("overflowing speed") << qint64(INT64_MAX) << 1e-300 << true << qint64(0) << false << qint64(-1);
    // Half the 64-bit maximum divided by 0.1 is about 4.6e19, too large for 64 bits. Only this
    // medium is left out; the narration's 700 ms still count.
    QTest::newRow("overflow keeps narration") << qint64(INT64_MAX / 2) << 0.1 << true << qint64(700) << false
                                              << qint64(700);
    QTest::newRow("manual kept") << qint64(9000) << 1.0 << true << qint64(0) << true << qint64(1234);
}

void TestStoryboardUtils::automaticDuration()
{
    QFETCH(qint64, mediaMs);
    QFETCH(double, speed);
    QFETCH(bool, visible);
    QFETCH(qint64, narrationMs);
    QFETCH(bool, manual);
    QFETCH(qint64, expected);
    CurrentSceneStoryboardChannel channel = area("c1", 3);
    CurrentSceneSourceOption media;
    media.sourceId = "m";
    media.durationMs = mediaMs;
    media.speed = speed;
    channel.sources << media;
    CurrentSceneStoryboardRow row;
    row.durationMode = manual ? CurrentSceneStoryboardDurationMode::Manual : CurrentSceneStoryboardDurationMode::Auto;
    // A stale value on purpose: an automatic row with nothing to measure has to lose it and give
    // -1, while a manual row has to keep it.
    row.durationMs = 1234;
    // A hidden area also has no source selected, so the "hidden area" row covers both together.
    row.channelStates = {{"c1", 3, visible, visible ? "m" : QString(), std::nullopt}};
    if (narrationMs > 0)
        row.narrationDraft.assetDurationMs = narrationMs;
    recomputeAutomaticDuration(row, snapshotOf({channel}));
    QCOMPARE(row.durationMs.value_or(-1), expected);
}

// The table shows the areas in reverse scene order; a stored document keeps
// its own areas, those the scene lost included, and gains none.
void TestStoryboardUtils::columnChannels_data()
{
    QTest::addColumn<CurrentSceneStoryboardSnapshot>("scene");
    QTest::addColumn<CurrentSceneStoryboardSnapshot>("stored");
    QTest::addColumn<QStringList>("expected");

    const CurrentSceneStoryboardSnapshot scene = snapshotOf({area("c1", 1), area("c2", 2), area("c3", 3)});
    // An empty stored snapshot stands for a new document, which takes all areas of the scene, the
    // last one first.
    QTest::newRow("new document: every area") << scene << snapshotOf({}) << QStringList{"c3", "c2", "c1"};
    // The stored order is not simply reversed, which would give c1 before c3. The columns follow
    // the reversed scene order, and c2 is left out because the document does not have it.
    QTest::newRow("stored subset") << scene << snapshotOf({area("c3", 3), area("c1", 1)}) << QStringList{"c3", "c1"};
    // "gone" no longer has a place in the scene and is put in front. The scene's c1 and c3 do not
    // appear, since the stored document has neither.
    QTest::newRow("a lost area leads in table order") << scene << snapshotOf({area("gone", 1), area("c2", 2)})
                                                      << QStringList{"gone", "c2"};
}

void TestStoryboardUtils::columnChannels()
{
    QFETCH(CurrentSceneStoryboardSnapshot, scene);
    QFETCH(CurrentSceneStoryboardSnapshot, stored);
    QFETCH(QStringList, expected);

    QStringList ids;
    for (const CurrentSceneStoryboardChannel &channel : storyboardColumnChannels(scene, stored))
        ids << channel.channelId;
    QCOMPARE(ids, expected);
}

OCUVI_TEST_CLASS(TestStoryboardUtils)

#include "tst_storyboardutils.moc"
