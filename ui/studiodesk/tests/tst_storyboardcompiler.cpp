/*
 * Runs compileCurrentSceneStoryboard, which turns the rows of a stored storyboard into timed
 * segments for the current scene, against tables of input and expected results. The builders at
 * the top make a scene, rows and narration assets that fit together; a failing case then changes
 * the part it wants refused. Two of the tests take their rows from the data function of the same
 * name through QTest columns, and the others build one document and look at the script in detail.
 * The areas and kinds in scene() and bareRow() must stay in step, or the cases would stop at the
 * area checks before reaching what they are about.
 */
#include "studiodesk/storyboard/CurrentSceneStoryboardCompiler.h"

#include "TestSuite.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

using AssetMap = QHash<QString, CurrentNarrationAssetRecord>;
using Durations = QList<qint64>;
// QTest can carry a type in a column only if it is a declared metatype. AssetMap needs its alias
// because the comma in QHash<QString, ...> would split the macro's argument.
Q_DECLARE_METATYPE(CurrentSceneStoryboardSnapshot)
Q_DECLARE_METATYPE(AssetMap)
Q_DECLARE_METATYPE(Durations)

namespace {

// The largest length a qint64 can hold; the overflow cases are built just below and above it.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();

// The defaults describe a source without a known length: 0 ms, normal speed and no pages.
CurrentSceneSourceOption source(const QString &id, int type, qint64 durationMs = 0, double speed = 1.0,
                                int pageCount = 0)
{
    CurrentSceneSourceOption option;
    option.sourceId = id;
    option.sourceType = type;
    option.durationMs = durationMs;
    option.speed = speed;
    option.pageCount = pageCount;
    return option;
}

// Six content areas as a scene allows: "c1" (kind 0) holds the sources the
// cases use, "c2" to "c6" (kind 1) hold none.
CurrentSceneStoryboardSnapshot scene(const QList<CurrentSceneSourceOption> &extra = {})
{
    CurrentSceneStoryboardSnapshot snapshot;
    snapshot.sceneId = "S1";
    snapshot.outputSize = QSize(1280, 720);
    CurrentSceneStoryboardChannel main;
    main.channelId = "c1";
    main.channelType = 0;
    // The cases rely on these numbers: "vid" is 10001 ms at double speed, "clip" 3000 ms, "song"
    // 2000 ms, "doc" has 5 pages, and "pic" and "nodur" have no length.
    main.sources = {source("pic", 0),           source("vid", 3, 10001, 2.0), source("clip", 3, 3000),
                    source("nodur", 3),         source("song", 4, 2000),      source("doc", 6, 0, 1.0, 5)};
    // Added at the end, so the standard sources stay as they are and a case only names its own.
    main.sources += extra;
    snapshot.channels << main;
    for (int i = 2; i <= 6; ++i) {
        CurrentSceneStoryboardChannel other;
        other.channelId = QString("c%1").arg(i);
        other.channelType = 1;
        snapshot.channels << other;
    }
    return snapshot;
}

CurrentSceneStoryboardChannelState state(const QString &channelId, int type, bool visible = false,
                                         const QString &sourceId = QString(), std::optional<int> page = {})
{
    // Filled by position, so this order must follow the members of
    // CurrentSceneStoryboardChannelState.
    return {channelId, type, visible, sourceId, page};
}

// A row with every area hidden but c1, which shows `sourceId` (none: hidden).
CurrentSceneStoryboardRow bareRow(const QString &id, const QString &sourceId = QString(), std::optional<int> page = {})
{
    // Sets neither a length nor a pause. Such a row is taken as a fixed row whose length is
    // missing, which the "duration-required" case uses.
    CurrentSceneStoryboardRow r;
    r.rowId = id;
    // The states are in the order of scene(), c1 to c6, so index n belongs to area n + 1. The
    // cases that spoil one state count on this.
    r.channelStates << state("c1", 0, !sourceId.isEmpty(), sourceId, page);
    for (int i = 2; i <= 6; ++i)
        r.channelStates << state(QString("c%1").arg(i), 1);
    return r;
}

CurrentSceneStoryboardRow fixedRow(const QString &id, qint64 durationMs, const QString &sourceId = QString(),
                                   std::optional<int> page = {})
{
    // A fixed row brings its own length; what it shows does not set it.
    CurrentSceneStoryboardRow r = bareRow(id, sourceId, page);
    r.durationMs = durationMs;
    return r;
}

CurrentSceneStoryboardRow pausedRow(const QString &id, qint64 postPauseMs, const QString &sourceId = QString(),
                                    std::optional<int> page = {})
{
    // Setting the pause, even to 0, makes the row take its length from its longest timed content
    // plus the pause.
    CurrentSceneStoryboardRow r = bareRow(id, sourceId, page);
    r.postPauseMs = postPauseMs;
    return r;
}

CurrentNarrationAssetRecord asset(const QString &id, qint64 durationMs,
                                  CurrentSceneSubtitleMode mode = CurrentSceneSubtitleMode::Disabled)
{
    CurrentNarrationAssetRecord record;
    record.assetId = id;
    record.voiceId = "v1";
    // The key is derived from the id, so assets with different ids also differ in their key.
    record.generationKey = "key-" + id;
    record.durationMs = durationMs;
    record.subtitleMode = mode;
    record.ready = true;
    CurrentSceneSubtitleUnit unit;
    unit.text = "Hello there.";
    unit.startMs = 0;
    // Keeps the caption within the narration: 0 to 1500 ms for an asset of 4000 ms, but 0 to 1000
    // ms for one of 1000 ms.
    unit.endMs = std::min<qint64>(durationMs, 1500);
    record.subtitleUnits << unit;
    return record;
}

// Copies into the draft the values the compiler compares with the asset, so row and asset agree
// until a case changes one side. The row is taken by value, and the caller's own stays as it was.
CurrentSceneStoryboardRow narrated(CurrentSceneStoryboardRow r, const CurrentNarrationAssetRecord &record,
                                   const QString &text = "Welcome")
{
    r.narrationDraft.text = text;
    r.narrationDraft.voiceId = record.voiceId;
    r.narrationDraft.assetId = record.assetId;
    r.narrationDraft.assetDurationMs = record.durationMs;
    r.narrationDraft.generationKey = record.generationKey;
    return r;
}

CurrentSceneStoryboardDocument document(const QList<CurrentSceneStoryboardRow> &rows,
                                        const CurrentSceneStoryboardSnapshot &stored = scene())
{
    CurrentSceneStoryboardDocument doc;
    // The same id as in scene(), so a document passes the scene check unless a case changes it.
    doc.sceneId = "S1";
    doc.sceneSnapshot = stored;
    doc.rows = rows;
    return doc;
}

AssetMap assets(const QList<CurrentNarrationAssetRecord> &records)
{
    AssetMap map;
    // The key is the asset id; of two records with one id the later would replace the earlier.
    for (const CurrentNarrationAssetRecord &record : records)
        map.insert(record.assetId, record);
    return map;
}

} // namespace

// The class has no data members, so no test depends on another and each can be run alone.
class TestStoryboardCompiler : public QObject
{
    Q_OBJECT

private slots:
    void failsWithCodeRowAndIds_data();
    void failsWithCodeRowAndIds();
    void segmentLengths_data();
    void segmentLengths();
    void scriptKeepsItsGuarantees();
    void channelStatesFollowTheCurrentScene();
    void continueCheckRunsBeforeEveryRow();
};

// Each row names the one error expected. An errorRow of -1 means the fault belongs to no row, and
// empty ids mean that no single area or source is to blame.
void TestStoryboardCompiler::failsWithCodeRowAndIds_data()
{
    QTest::addColumn<CurrentSceneStoryboardDocument>("doc");
    QTest::addColumn<CurrentSceneStoryboardSnapshot>("current");
    QTest::addColumn<AssetMap>("found");
    QTest::addColumn<int>("stopBeforeRow");   // -1: the compile may always go on
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("errorRow");
    QTest::addColumn<QString>("channelId");
    QTest::addColumn<QString>("sourceId");

    const CurrentSceneStoryboardSnapshot now = scene();
    const QList<CurrentSceneStoryboardRow> one{fixedRow("r1", 1000)};
    const CurrentNarrationAssetRecord a4000 = asset("a1", 4000);
    const AssetMap none;

    auto otherScene = document(one);
    otherScene.sceneId = "S2";
    auto noSceneId = document(one);
    noSceneId.sceneId.clear();
    QTest::newRow("scene ids differ") << otherScene << now << none << -1 << "scene-id-mismatch" << -1 << "" << "";
    QTest::newRow("scene id empty") << noSceneId << now << none << -1 << "scene-id-mismatch" << -1 << "" << "";
    // Stopping at row 0 alone would give "preparation-cancelled". The scene ids are compared
    // before the first question whether to go on.
    QTest::newRow("scene mismatch reported before a cancel")
        << otherScene << now << none << 0 << "scene-id-mismatch" << -1 << "" << "";

    auto storedTypeDiffers = scene();
    // Index 1 is c2, whose kind changes from 1 to 0. The ids still agree, so the kind must be part
    // of the comparison.
    storedTypeDiffers.channels[1].channelType = 0;
    auto storedLacksOne = scene();
    storedLacksOne.channels.removeLast();
    QTest::newRow("stored area of another kind") << document(one, storedTypeDiffers) << now << none << -1
                                                 << "scene-channel-set-mismatch" << -1 << "" << "";
    QTest::newRow("stored areas fewer") << document(one, storedLacksOne) << now << none << -1
                                        << "scene-channel-set-mismatch" << -1 << "" << "";

    // A document without rows is reported as empty, although the callback would have said stop.
    QTest::newRow("no rows, even when stopped") << document({}) << now << none << 0 << "storyboard-empty" << -1
                                                << "" << "";
    QTest::newRow("stopped before the first row") << document(one) << now << none << 0 << "preparation-cancelled"
                                                  << -1 << "" << "";
    // The first row has gone through by then. A cancel still names no row, and the test also
    // checks that no segment is left in the result.
    QTest::newRow("stopped before the second row")
        << document({fixedRow("r1", 1000), fixedRow("r2", 1000)}) << now << none << 1 << "preparation-cancelled"
        << -1 << "" << "";

    QTest::newRow("row id empty") << document({fixedRow("", 1000)}) << now << none << -1 << "row-id-invalid" << 0
                                  << "" << "";
    // Rows are counted from 0, and the second use of the id is the one blamed.
    QTest::newRow("row id repeated") << document({fixedRow("r1", 1000), fixedRow("r1", 1000)}) << now << none << -1
                                     << "row-id-invalid" << 1 << "" << "";
    QTest::newRow("fixed row without length") << document({bareRow("r1")}) << now << none << -1 << "duration-required"
                                              << 0 << "" << "";
    // A length of 0 is treated like a missing one.
    QTest::newRow("fixed row of 0 ms") << document({fixedRow("r1", 0)}) << now << none << -1 << "duration-required"
                                       << 0 << "" << "";
    // The clip would give the row a length of 3000 ms, so the pause alone is at fault. Pauses of
    // 0, 200, 300 and 500 ms pass in other cases.
    QTest::newRow("pause of 150 ms") << document({pausedRow("r1", 150, "clip")}) << now << none << -1
                                     << "post-pause-invalid" << 0 << "" << "";
    QTest::newRow("negative pause") << document({pausedRow("r1", -100, "clip")}) << now << none << -1
                                    << "post-pause-invalid" << 0 << "" << "";

    auto emptyStateId = fixedRow("r1", 1000);
    emptyStateId.channelStates[3].channelId.clear();
    auto repeatedState = fixedRow("r1", 1000);
    // c6 becomes a second c2, so there are still six states and a count alone would not notice.
    repeatedState.channelStates[5].channelId = "c2";
    auto sevenStates = fixedRow("r1", 1000);
    sevenStates.channelStates << state("c7", 1);
    auto fiveStates = fixedRow("r1", 1000);
    fiveStates.channelStates.removeLast();
    auto stateKindDiffers = fixedRow("r1", 1000);
    // Index 2 is c3, which has kind 1 in the scene.
    stateKindDiffers.channelStates[2].channelType = 3;
    auto strangerState = fixedRow("r1", 1000);
    strangerState.channelStates[4].channelId = "c9";
    // A good row comes first, so the expected row 1 shows that the index is really counted.
    QTest::newRow("state without area id") << document({fixedRow("r0", 1000), emptyStateId}) << now << none << -1
                                           << "row-channel-state-invalid" << 1 << "" << "";
    // c6 has no state here either, but the repeated id is found first: the code is "invalid" and
    // names c2, not "missing" with c6.
    QTest::newRow("six states, one id repeated") << document({repeatedState}) << now << none << -1
                                                 << "row-channel-state-invalid" << 0 << "c2" << "";
    // When the number of states is wrong, no area is named, neither here nor with five states.
    QTest::newRow("seven states for six areas") << document({sevenStates}) << now << none << -1
                                                << "row-channel-state-missing" << 0 << "" << "";
    QTest::newRow("five states for six areas") << document({fiveStates}) << now << none << -1
                                               << "row-channel-state-missing" << 0 << "" << "";
    QTest::newRow("state of another kind") << document({stateKindDiffers}) << now << none << -1
                                           << "row-channel-state-missing" << 0 << "c3" << "";
    // The error names c5, the scene's area left without a state, and not the unknown c9 that took
    // its place.
    QTest::newRow("state of an unknown area") << document({strangerState}) << now << none << -1
                                              << "row-channel-state-missing" << 0 << "c5" << "";

    auto pageWithoutSource = fixedRow("r1", 1000);
    // Shown without a source is allowed by itself, as channelStatesFollowTheCurrentScene checks;
    // the page is what makes it fail.
    pageWithoutSource.channelStates[0] = state("c1", 0, true, QString(), 2);
    QTest::newRow("page without a source") << document({pageWithoutSource}) << now << none << -1
                                           << "page-not-supported" << 0 << "c1" << "";
    QTest::newRow("source left the area") << document({fixedRow("r1", 1000, "gone")}) << now << none << -1
                                          << "source-not-found" << 0 << "c1" << "gone";
    // The same video passes in a fixed row, see segmentLengths_data. A paused row needs the length
    // and so names the source that lacks it.
    QTest::newRow("video of unknown length, paused row") << document({pausedRow("r1", 0, "nodur")}) << now << none
                                                         << -1 << "duration-unavailable" << 0 << "c1" << "nodur";
    // Pages run from 1 to 5 here: 6 and 0 are the nearest values outside, and a document without
    // any page gets the same error.
    QTest::newRow("page 6 of 5") << document({fixedRow("r1", 1000, "doc", 6)}) << now << none << -1
                                 << "document-page-out-of-range" << 0 << "c1" << "doc";
    QTest::newRow("page 0") << document({fixedRow("r1", 1000, "doc", 0)}) << now << none << -1
                            << "document-page-out-of-range" << 0 << "c1" << "doc";
    QTest::newRow("document without a page") << document({fixedRow("r1", 1000, "doc")}) << now << none << -1
                                             << "document-page-out-of-range" << 0 << "c1" << "doc";

    // The asset is in the map for the next three cases, so it is the incomplete draft that is
    // refused, with the same code as an asset that can't be found.
    auto noVoice = narrated(pausedRow("r1", 0), a4000);
    noVoice.narrationDraft.voiceId.clear();
    auto noLength = narrated(pausedRow("r1", 0), a4000);
    noLength.narrationDraft.assetDurationMs = 0;
    auto noKey = narrated(pausedRow("r1", 0), a4000);
    noKey.narrationDraft.generationKey.clear();
    QTest::newRow("narration without voice") << document({noVoice}) << now << assets({a4000}) << -1
                                             << "narration-asset-missing" << 0 << "" << "";
    QTest::newRow("narration asset of 0 ms") << document({noLength}) << now << assets({a4000}) << -1
                                             << "narration-asset-missing" << 0 << "" << "";
    QTest::newRow("narration without key") << document({noKey}) << now << assets({a4000}) << -1
                                           << "narration-asset-missing" << 0 << "" << "";
    QTest::newRow("narration asset not found") << document({narrated(pausedRow("r1", 0), a4000)}) << now << none
                                               << -1 << "narration-asset-missing" << 0 << "" << "";

    // The changed assets keep the id a1, so the lookup succeeds and the comparison with the draft
    // has to find the difference.
    auto notReady = a4000;
    notReady.ready = false;
    auto otherVoice = a4000;
    otherVoice.voiceId = "v2";
    auto otherKey = a4000;
    otherKey.generationKey = "key-other";
    auto otherLength = a4000;
    // The draft says 4000 ms; a difference of 100 ms is enough to refuse the asset.
    otherLength.durationMs = 4100;
    const auto narratedRow = document({narrated(pausedRow("r1", 0), a4000)});
    QTest::newRow("asset not ready") << narratedRow << now << assets({notReady}) << -1 << "narration-asset-mismatch"
                                     << 0 << "" << "";
    QTest::newRow("asset of another voice") << narratedRow << now << assets({otherVoice}) << -1
                                            << "narration-asset-mismatch" << 0 << "" << "";
    QTest::newRow("asset of another key") << narratedRow << now << assets({otherKey}) << -1
                                          << "narration-asset-mismatch" << 0 << "" << "";
    QTest::newRow("asset of another length") << narratedRow << now << assets({otherLength}) << -1
                                             << "narration-asset-mismatch" << 0 << "" << "";

    // A fixed row may not cut its narration short. Equal lengths pass, as the 3000 ms case in
    // segmentLengths_data shows.
    const auto a3200 = asset("a2", 3200);
    QTest::newRow("fixed 3000 ms under a 3200 ms narration")
        << document({narrated(fixedRow("r1", 3000), a3200)}) << now << assets({a3200}) << -1
        << "duration-shorter-than-narration" << 0 << "" << "";

    const auto captioned = asset("a3", 2000, CurrentSceneSubtitleMode::Required);
    auto noArea = now;
    // Only the current scene loses its width; the stored one keeps 1280 x 720. The captions
    // therefore depend on the current output size.
    noArea.outputSize = QSize(0, 720);
    auto noUnits = captioned;
    noUnits.subtitleUnits.clear();
    const auto captionedRow = document({narrated(pausedRow("r1", 0), captioned)});
    QTest::newRow("captions on an output 0 wide") << captionedRow << noArea << assets({captioned}) << -1
                                                  << "narration-subtitle-invalid" << 0 << "" << "";
    QTest::newRow("captions without units") << captionedRow << now << assets({noUnits}) << -1
                                            << "narration-subtitle-invalid" << 0 << "" << "";

    // A picture has no length, so nothing tells how long the row lasts. No source is named, unlike
    // for a video whose length is unknown.
    QTest::newRow("paused row showing a picture only") << document({pausedRow("r1", 0, "pic")}) << now << none << -1
                                                       << "duration-unavailable" << 0 << "" << "";
    QTest::newRow("paused row showing nothing") << document({pausedRow("r1", 0)}) << now << none << -1
                                                << "duration-unavailable" << 0 << "" << "";
    // The video has a length of 5000 ms, but without a usable speed it counts as if the row had no
    // timed content; the error names no source.
    const auto nanSpeed = scene({source("nan", 3, 5000, std::nan(""))});
    QTest::newRow("a speed that is not a number is ignored")
        << document({pausedRow("r1", 0, "nan")}, nanSpeed) << nanSpeed << none << -1 << "duration-unavailable" << 0
        << "" << "";

    // "crawl" would last 10,000,000 / 1e-12 = 1e19 ms, more than the roughly 9.22e18 that fit into
    // 64 bits.
    const auto endless = scene({source("endless", 3, kMax), source("crawl", 3, 10000000, 1e-12)});
    QTest::newRow("pause after the longest video overflows")
        << document({pausedRow("r1", 100, "endless")}, endless) << endless << none << -1 << "post-pause-invalid" << 0
        << "" << "";
    QTest::newRow("speed of 1e-12, paused row") << document({pausedRow("r1", 0, "crawl")}, endless) << endless << none
                                                << -1 << "post-pause-invalid" << 0 << "" << "";
    // The row has a length of its own and still fails, so the playing time of a shown source is
    // worked out for fixed rows too.
    QTest::newRow("speed of 1e-12, fixed row") << document({fixedRow("r1", 1000, "crawl")}, endless) << endless
                                               << none << -1 << "post-pause-invalid" << 0 << "" << "";
    // With a pause of 100 ms this ends 50 ms past the limit.
    const auto huge = asset("a4", kMax - 50);
    QTest::newRow("pause after the longest narration overflows")
        << document({narrated(pausedRow("r1", 100), huge)}) << now << assets({huge}) << -1 << "post-pause-invalid"
        << 0 << "" << "";
    QTest::newRow("planned total overflows")
        << document({fixedRow("r1", kMax / 2 + 1), fixedRow("r2", kMax / 2 + 1)}) << now << none << -1
        << "post-pause-invalid" << 1 << "" << "";
}

void TestStoryboardCompiler::failsWithCodeRowAndIds()
{
    QFETCH(CurrentSceneStoryboardDocument, doc);
    QFETCH(CurrentSceneStoryboardSnapshot, current);
    QFETCH(AssetMap, found);
    QFETCH(int, stopBeforeRow);
    QFETCH(QString, code);
    QFETCH(int, errorRow);
    QFETCH(QString, channelId);
    QFETCH(QString, sourceId);

    int asked = 0;
    // Counts the questions from 0 and says stop at the one numbered stopBeforeRow. With -1 the
    // numbers never match. This needs exactly one question per row, which
    // continueCheckRunsBeforeEveryRow checks.
    const auto goOn = [&asked, stopBeforeRow] { return asked++ != stopBeforeRow; };
    const CurrentSceneStoryboardCompileResult result = compileCurrentSceneStoryboard(doc, current, found, goOn);
    QVERIFY(!result.success);
    QCOMPARE(result.errorCode, code);
    QCOMPARE(result.errorRow, errorRow);
    QCOMPARE(result.errorChannelId, channelId);
    QCOMPARE(result.errorSourceId, sourceId);
    // A failed compile hands out no part of a script, even if earlier rows were in order.
    QVERIFY(result.script.runtimeScript.segments.isEmpty());
    // A failed result keeps schema version 1, while a finished script carries 2.
    QCOMPARE(result.script.schemaVersion, 1);
}

// There is no column for the scene: the test compiles every case against scene(), which is also
// the stored snapshot.
void TestStoryboardCompiler::segmentLengths_data()
{
    QTest::addColumn<CurrentSceneStoryboardDocument>("doc");
    QTest::addColumn<AssetMap>("found");
    QTest::addColumn<Durations>("lengths");
    QTest::addColumn<QStringList>("narrations");   // per segment; empty: none
    QTest::addColumn<QStringList>("assetRefs");

    const auto a4000 = asset("a1", 4000);
    const auto a3000 = asset("a0", 3000);
    // 10001 / 2 is 5000.5 ms, rounded up to 5001 so the end of the video isn't lost; with the
    // pause of 500 that makes 5501.
    QTest::newRow("10001 ms at speed 2, pause 500") << document({pausedRow("r1", 500, "vid")}) << AssetMap()
                                                     << Durations{5501} << QStringList{""} << QStringList();
    // The longest content decides: the larger of 3000 and 4000, plus 200, is 4200.
    QTest::newRow("narration longer than the video")
        << document({narrated(pausedRow("r1", 200, "clip"), a4000)}) << assets({a4000}) << Durations{4200}
        << QStringList{"a1"} << QStringList{"a1"};
    QTest::newRow("audio of 2000 ms, pause 0") << document({pausedRow("r1", 0, "song")}) << AssetMap()
                                                << Durations{2000} << QStringList{""} << QStringList();
    // The counterpart of the failing 3200 ms narration: a narration that just fills its row is
    // accepted.
    QTest::newRow("fixed 3000 ms with a 3000 ms narration")
        << document({narrated(fixedRow("r1", 3000, "pic"), a3000)}) << assets({a3000}) << Durations{3000}
        << QStringList{"a0"} << QStringList{"a0"};
    QTest::newRow("fixed row, video of unknown length") << document({fixedRow("r1", 1200, "nodur")}) << AssetMap()
                                                        << Durations{1200} << QStringList{""} << QStringList();
    // The clip of 3000 ms is simply cut at 700. Unlike a narration, a video may be longer than its
    // fixed row.
    QTest::newRow("fixed row shorter than its video") << document({fixedRow("r1", 700, "clip")}) << AssetMap()
                                                      << Durations{700} << QStringList{""} << QStringList();
    // Text of white space alone counts as no narration. The asset map is empty here, so looking up
    // the id left in the draft would make the compile fail.
    auto blank = narrated(fixedRow("r1", 1000), a4000, " \t\n");
    QTest::newRow("blank narration with an asset id") << document({blank}) << AssetMap() << Durations{1000}
                                                      << QStringList{""} << QStringList();
    // a0 is used last but listed first, and a1 is used twice but listed once: the references are
    // sorted and free of repeats.
    QTest::newRow("one asset in two rows, refs sorted")
        << document({narrated(pausedRow("r1", 0), a4000), narrated(fixedRow("r2", 5000), a4000),
                     narrated(fixedRow("r3", 3000), a3000)})
        << assets({a4000, a3000}) << Durations{4000, 5000, 3000} << QStringList{"a1", "a1", "a0"}
        << QStringList{"a0", "a1"};
    // The sum is exactly kMax, the largest total that is still accepted.
    QTest::newRow("lengths up to the 64-bit limit")
        << document({fixedRow("r1", kMax - 1000), fixedRow("r2", 1000)}) << AssetMap()
        << Durations{kMax - 1000, 1000} << QStringList{"", ""} << QStringList();
}

void TestStoryboardCompiler::segmentLengths()
{
    QFETCH(CurrentSceneStoryboardDocument, doc);
    QFETCH(AssetMap, found);
    QFETCH(Durations, lengths);
    QFETCH(QStringList, narrations);
    QFETCH(QStringList, assetRefs);

    const CurrentSceneStoryboardCompileResult result = compileCurrentSceneStoryboard(doc, scene(), found);
    // Gives the error code as the message, so a failing row says why the compile refused it.
    QVERIFY2(result.success, qPrintable(result.errorCode));
    const QList<CurrentSceneRuntimeSegment> &segments = result.script.runtimeScript.segments;
    Durations got;
    QStringList gotNarrations;
    qint64 total = 0;
    for (const CurrentSceneRuntimeSegment &segment : segments) {
        got << segment.durationMs;
        // A null QString compares equal to the "" in the table, so segments without narration
        // match.
        gotNarrations << (segment.narration ? segment.narration->assetId : QString());
        total += segment.durationMs;
    }
    QCOMPARE(got, lengths);
    QCOMPARE(gotNarrations, narrations);
    // The planned length is compared with a sum made here, not with another number in the table.
    // The largest case reaches kMax without going over it.
    QCOMPARE(result.script.runtimeScript.plannedContentDurationMs, total);
    QCOMPARE(result.script.assetRefs, assetRefs);
}

void TestStoryboardCompiler::scriptKeepsItsGuarantees()
{
    const auto captioned = asset("a5", 1500, CurrentSceneSubtitleMode::Required);
    auto stored = scene();
    std::reverse(stored.channels.begin(), stored.channels.end());   // order is not compared
    // The stored size differs from the current one on purpose. The compile must accept that and go
    // by the current scene.
    stored.outputSize = QSize(640, 360);
    const CurrentSceneStoryboardDocument doc =
        document({fixedRow("r1", 2000, "doc", 3), narrated(pausedRow("r2", 300), captioned)}, stored);
    auto current = scene();
    current.outputSize = QSize(1920, 1080);

    const CurrentSceneStoryboardCompileResult result =
        compileCurrentSceneStoryboard(doc, current, assets({captioned}));
    QVERIFY2(result.success, qPrintable(result.errorCode));
    // After a success the error fields must be back at their empty values, so a caller can't read
    // a stale row or id.
    QVERIFY(result.errorCode.isEmpty() && result.errorChannelId.isEmpty() && result.errorSourceId.isEmpty());
    QCOMPARE(result.errorRow, -1);

    const CurrentSceneStoryboardScript &script = result.script;
    QCOMPARE(script.schemaVersion, 2);
    QCOMPARE(script.sceneId, QString("S1"));
    QCOMPARE(script.storyboard.sceneId, QString("S1"));
    // The compiler leaves the version and the creation time unset.
    QVERIFY(script.scriptVersion.isEmpty());
    QVERIFY(script.createdAt.isNull());
    QCOMPARE(script.storyboard.rows.size(), 2);
    QCOMPARE(script.storyboard.sceneSnapshot.outputSize, QSize(1920, 1080));
    // The stored list begins with c6 after the reversal, so finding c1 first shows that the script
    // holds the current snapshot and not the stored one.
    QCOMPARE(script.storyboard.sceneSnapshot.channels.first().channelId, QString("c1"));
    QCOMPARE(script.storyboard.sceneSnapshot.channels.first().sources.size(), current.channels.first().sources.size());

    const QList<CurrentSceneRuntimeSegment> &segments = script.runtimeScript.segments;
    QCOMPARE(segments.size(), 2);
    for (int i = 0; i < segments.size(); ++i) {
        QCOMPARE(segments[i].index, i);
        // Each segment carries the id of its row, so it can be traced back to the storyboard.
        QCOMPARE(segments[i].segmentId, doc.rows[i].rowId);
        QCOMPARE(segments[i].channelStates.size(), 6);
    }
    QVERIFY(segments[0].channelStates[0].pageNum == 3);
    QVERIFY(!segments[0].narration);

    // QVERIFY leaves the test when it fails, so the line below never reads an absent narration.
    // The check of the cues further down guards first() in the same way.
    QVERIFY(segments[1].narration);
    const CurrentSceneRuntimeNarration &narration = *segments[1].narration;
    QCOMPARE(narration.assetId, QString("a5"));
    QCOMPARE(narration.durationMs, qint64(1500));
    QCOMPARE(narration.startOffsetMs, qint64(0));
    QCOMPARE(narration.volume, 1.0);
    QCOMPARE(narration.subtitleMode, CurrentSceneSubtitleMode::Required);
    QVERIFY(!narration.subtitleCues.isEmpty());
    QCOMPARE(narration.subtitleCues.first().text, QString("Hello there."));
    // The narration of 1500 ms plus the pause of 300. Together with the 2000 ms of the first row
    // this gives the planned 3800.
    QCOMPARE(segments[1].durationMs, qint64(1800));
    QCOMPARE(script.runtimeScript.plannedContentDurationMs, qint64(3800));
    QCOMPARE(script.assetRefs, QStringList{"a5"});
}

void TestStoryboardCompiler::channelStatesFollowTheCurrentScene()
{
    // Stored in reverse: the states follow the scene's current order.
    auto r = fixedRow("r1", 1000);
    std::reverse(r.channelStates.begin(), r.channelStates.end());
    // After the reversal c1 is last and c6 first. The source "gone" isn't in the scene, so looking
    // it up would fail with "source-not-found".
    r.channelStates.last() = state("c1", 0, false, "gone", 3);      // hidden: neither kept nor looked up
    r.channelStates.first() = state("c6", 1, true);                  // shown without a source
    // The page is dropped without an error, unlike a page in an area that has no source at all.
    auto picturePage = fixedRow("r2", 1000, "pic", 3);               // a page on a source without pages
    const CurrentSceneStoryboardCompileResult result =
        compileCurrentSceneStoryboard(document({r, picturePage}), scene(), AssetMap());
    QVERIFY2(result.success, qPrintable(result.errorCode));

    const QList<CurrentSceneRuntimeChannelState> &states = result.script.runtimeScript.segments[0].channelStates;
    QStringList order;
    for (const CurrentSceneRuntimeChannelState &s : states)
        order << s.channelId;
    // The row gave its states from c6 to c1, so this order can only come from the scene.
    QCOMPARE(order, (QStringList{"c1", "c2", "c3", "c4", "c5", "c6"}));
    QCOMPARE(states[0].channelType, 0);
    QCOMPARE(states[1].channelType, 1);
    QVERIFY(!states[0].visible);
    // A hidden area loses its source and page in the script, so nothing from the storyboard row is
    // left in it.
    QVERIFY(states[0].sourceId.isEmpty());
    QVERIFY(!states[0].pageNum);
    QVERIFY(states[5].visible);
    QVERIFY(states[5].sourceId.isEmpty());

    const CurrentSceneRuntimeChannelState &picture = result.script.runtimeScript.segments[1].channelStates[0];
    QVERIFY(picture.visible);
    QCOMPARE(picture.sourceId, QString("pic"));
    // "pic" has no pages, so the 3 given in the row must not reach the segment.
    QVERIFY(!picture.pageNum);
}

void TestStoryboardCompiler::continueCheckRunsBeforeEveryRow()
{
    int asked = 0;
    const auto doc = document({fixedRow("r1", 10), fixedRow("r2", 10), fixedRow("r3", 10)});
    // ++asked is at least 1, so the callback counts the questions and always answers to go on.
    QVERIFY(compileCurrentSceneStoryboard(doc, scene(), AssetMap(), [&asked] { return ++asked > 0; }).success);
    // Three rows give three questions, none before the checks ahead of the rows and none after the
    // last row.
    QCOMPARE(asked, 3);
    // An empty callback means that nothing can stop the compile; it must not be called.
    QVERIFY(compileCurrentSceneStoryboard(doc, scene(), AssetMap(), {}).success);
}

OCUVI_TEST_CLASS(TestStoryboardCompiler)

#include "tst_storyboardcompiler.moc"
