// The scenario store: identifier resolution with its log lines, the channel
// and source operations, the files and mirrors that follow a deletion, and
// identifiers that must not become paths.
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/StoreListeners.h"
#include "studiodesk/scenario/ScenarioIds.h"
#include "SettingsDataManager.h"
#include "studiodesk/UsingFileInfoManager.h"
#include "studiodesk/channelmanager/mirrorDataManager.h"
#include "MirrorDataManagerTestAccess.h"
#include "studiodesk/share/shareAppHWndManager.h"

#include "MessageCapture.h"
#include "ScenarioFixture.h"
#include "TestSuite.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// The letters in these identifiers are lower case, which matters because lookups compare case.
// kUnknown appears in no scenario built here, so it serves as the miss for scenes, channels and
// sources alike.
const QString kScene = QStringLiteral("{aaaaaaaa-0000-4000-8000-000000000001}");
const QString kEmptyScene = QStringLiteral("{aaaaaaaa-0000-4000-8000-000000000002}");
const QString kChannel = QStringLiteral("{bbbbbbbb-0000-4000-8000-000000000001}");
const QString kSecondChannel = QStringLiteral("{bbbbbbbb-0000-4000-8000-000000000002}");
const QString kPicture = QStringLiteral("{cccccccc-0000-4000-8000-000000000001}");
const QString kCamera = QStringLiteral("{cccccccc-0000-4000-8000-000000000002}");
const QString kUnknown = QStringLiteral("{dddddddd-0000-4000-8000-000000000000}");

// Scene 0 holds kChannel (picture, camera), kSecondChannel, and a third
// channel that repeats kChannel's identifier; scene 1 has no channel.
QByteArray resolutionFixture()
{
    // The repeated kChannel has no sources and sits at index 2, so a lookup that took the last
    // match would show up both in the channel index and in a failed source lookup. Passing several
    // strings to one arg() call fills the places in a single pass, so inserted text is not
    // searched for further place markers.
    const QString channel = QStringLiteral("{\"channelId\": \"%1\", \"type\": \"3\", \"sources\": [%2]}");
    const QString sources = QStringLiteral("{\"sourceId\": \"%1\", \"type\": \"0\"}, {\"sourceId\": \"%2\", \"type\": \"1\"}")
                                .arg(kPicture, kCamera);
    const QString channels = channel.arg(kChannel, sources) + ',' + channel.arg(kSecondChannel, QString()) + ','
                             + channel.arg(kChannel, QString());
    return QStringLiteral("{\"scenario\": {\"currentScene\": \"%1\", \"scenes\": ["
                          "{\"sceneId\": \"%1\", \"channels\": [%2]}, {\"sceneId\": \"%3\", \"channels\": []}]}}")
        .arg(kScene, channels, kEmptyScene)
        .toUtf8();
}

// Expected text when a scene is not found. verifyBaseData writes it, while verifySceneId called
// directly stays silent. The arg() calls are chained, so a sceneId containing %2 would be altered
// by the second call; identifiers passed here must not contain such marks.
QString lineA(const QString &sceneId, int sceneIndex)
{
    return QStringLiteral("verifySceneId return false, sceneId= \"%1\" ,sceneIndex= %2").arg(sceneId).arg(sceneIndex);
}

// Expected text when the scene is found but the channel is not. It carries the scene index already
// resolved, not the scene identifier.
QString lineB(int sceneIndex, const QString &channelId, int channelIndex)
{
    return QStringLiteral("getChannelIndexById return false,sceneIndex= %1 ,channelId= \"%2\" ,channelIndex= %3")
        .arg(sceneIndex)
        .arg(channelId)
        .arg(channelIndex);
}

// Expected text that verifySourceBaseInfo adds after the line about the scene or channel that
// failed. A direct call to verifyBaseData does not write it, which is why the rows without a
// source expect one line and the matching rows with a source expect two.
QString lineC(const QString &sceneId, int sceneIndex, const QString &channelId, int channelIndex)
{
    return QStringLiteral("verifyBaseData return false,sceneId= \"%1\" ,sceneIndex= %2 ,channelId= \"%3\" ,channelIndex= %4")
        .arg(sceneId)
        .arg(sceneIndex)
        .arg(channelId)
        .arg(channelIndex);
}

// Expected text when scene and channel are found and just the source is missing. It stands alone,
// because the base check before it succeeded and wrote nothing.
QString lineD(int sceneIndex, int channelIndex, const QString &sourceId, int sourceIndex)
{
    return QStringLiteral("getSourceIndexById return false,sceneIndex= %1 ,channelIndex= %2 ,sourceId= \"%3\" ,sourceIndex= %4")
        .arg(sceneIndex)
        .arg(channelIndex)
        .arg(sourceId)
        .arg(sourceIndex);
}

// Each call makes a new identifier, so two channels with the same name still differ. A test that
// needs the channel again must keep the returned value and use its channelId.
ChannelData contentChannel(const QString &name)
{
    ChannelData channel;
    channel.channelId = ScenarioIds::create();
    channel.name = name;
    channel.type = 3;
    channel.visible = true;
    return channel;
}

// The md5 is the key that ties a source to a stored file. Sources given the same key share that
// file, which the deletion tests rely on.
SourceData sourceOf(int type, const QString &md5 = QString())
{
    SourceData source;
    source.sourceId = ScenarioIds::create();
    source.type = type;
    source.md5 = md5;
    return source;
}

// Reads the live scenario and not a copy, so it shows the order right after an operation.
// sceneIndex must be valid, since at() does not accept an index out of range; qAsConst keeps the
// loop from detaching the shared list.
QStringList channelNames(EpisodeInfoManager &store, int sceneIndex = 0)
{
    QStringList names;
    for (const ChannelData &channel : qAsConst(store.scenarioData()->scenes.at(sceneIndex).channels))
        names << channel.name;
    return names;
}

// Goes through the store's own getter, so the list is in stored order and repeats an identifier
// that was added twice.
QStringList sourceIds(EpisodeInfoManager &store, const QString &sceneId, const QString &channelId)
{
    ChannelData channel;
    store.getChannelData(sceneId, channelId, channel);
    QStringList ids;
    for (const SourceData &source : qAsConst(channel.sources))
        ids << source.sourceId;
    return ids;
}

} // namespace

// Each test has its own ScenarioFixture, but the mirror list, the shared-window list and the
// settings are process-wide singletons. Tests that touch those clear them first, compare with a
// count taken before, or put the old state back, so that one test does not change the result of
// the next.
class TestEpisodeInfoManager : public QObject
{
    Q_OBJECT

private slots:
    void resolution_data();
    void resolution();
    void resolutionInAnEmptyScenario();
    void indexChecks();
    void recordsAreValuesEqualByIdentifier();
    void channelsGoToTheFrontSourcesToTheEnd();
    void channelMoveKeepsSources();
    void orientationTurnKeepsBothRectangles();
    void sourceOrder();
    void mediaPositionSaved();
    void cameraLookFallsBackToMainCamera();
    void sharedFileStaysUntilItsLastSource_data();
    void sharedFileStaysUntilItsLastSource();
    void lastMirrorStopsItsReceiver_data();
    void lastMirrorStopsItsReceiver();
    void sharedWindowHandedBack();
    void listsFollowOnlyAnAttachedStore();
    void findSourceByContentKey();
    void hostileNamesRefusedForContentFolders_data();
    void hostileNamesRefusedForContentFolders();
};

void TestEpisodeInfoManager::resolution_data()
{
    QTest::addColumn<bool>("withSource");
    QTest::addColumn<QString>("sceneId");
    QTest::addColumn<QString>("channelId");
    QTest::addColumn<QString>("sourceId");
    QTest::addColumn<bool>("found");
    // Scene, channel and source index in that order. All three start at -1, so -1 marks a level
    // that was not found or, in rows without a source, not asked for.
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("source found") << true << kScene << kChannel << kCamera << true << QList<int>{0, 0, 1}
                                  << QStringList();
    // The search goes from the outside in and stops at the first miss: with the scene unknown, the
    // channel index stays -1 although kChannel exists in another scene, and no source line is
    // written.
    QTest::newRow("scene unknown") << true << kUnknown << kChannel << kPicture << false << QList<int>{-1, -1, -1}
                                   << QStringList{lineA(kUnknown, -1), lineC(kUnknown, -1, kChannel, -1)};
    // The scene index is filled in although the call as a whole fails, so callers must go by the
    // returned value and not by a single index.
    QTest::newRow("channel unknown") << true << kScene << kUnknown << kPicture << false << QList<int>{0, -1, -1}
                                     << QStringList{lineB(0, kUnknown, -1), lineC(kScene, 0, kUnknown, -1)};
    QTest::newRow("source unknown") << true << kScene << kChannel << kUnknown << false << QList<int>{0, 0, -1}
                                    << QStringList{lineD(0, 0, kUnknown, -1)};
    // kPicture exists, but in kChannel. The search stays inside the channel that was named, so the
    // result is a miss at channel index 1.
    QTest::newRow("source of another channel") << true << kScene << kSecondChannel << kPicture << false
                                               << QList<int>{0, 1, -1} << QStringList{lineD(0, 1, kPicture, -1)};
    QTest::newRow("channel found") << false << kScene << kSecondChannel << QString() << true << QList<int>{0, 1, -1}
                                   << QStringList();
    QTest::newRow("repeated channel id finds the first") << false << kScene << kChannel << QString() << true
                                                         << QList<int>{0, 0, -1} << QStringList();
    // Same identifier, but with its letters in upper case: it must not match.
    QTest::newRow("letter case differs") << false << kScene.toUpper() << kChannel << QString() << false
                                         << QList<int>{-1, -1, -1} << QStringList{lineA(kScene.toUpper(), -1)};
    QTest::newRow("channel of another scene") << false << kEmptyScene << kChannel << QString() << false
                                              << QList<int>{1, -1, -1} << QStringList{lineB(1, kChannel, -1)};
    QTest::newRow("empty identifiers") << false << QString("") << QString("") << QString() << false
                                       << QList<int>{-1, -1, -1} << QStringList{lineA("", -1)};
    // The identifier holds a quote and a line break. The expected line shows both escaped with a
    // backslash, so the identifier stays inside its quotes and the message remains one line that
    // cannot be taken for two.
    const QString hostile = QStringLiteral("x\" ,sceneIndex= 0\nforged");
    QTest::newRow("hostile identifier stays quoted") << false << hostile << kChannel << QString() << false
                                                     << QList<int>{-1, -1, -1}
                                                     << QStringList{lineA("x\\\" ,sceneIndex= 0\\nforged", -1)};
}

void TestEpisodeInfoManager::resolution()
{
    QFETCH(bool, withSource);
    QFETCH(QString, sceneId);
    QFETCH(QString, channelId);
    QFETCH(QString, sourceId);
    QFETCH(bool, found);
    QFETCH(QList<int>, indexes);
    QFETCH(QStringList, lines);

    ScenarioFixture fixture;
    fixture.writeScenario(resolutionFixture());
    EpisodeInfoManager &store = fixture.open();
    int sceneIndex = -1;
    int channelIndex = -1;
    int sourceIndex = -1;
    // Capture starts after the store is open, so messages from loading do not count. The
    // comparison below covers the whole list of info lines, so an extra line or a changed order
    // fails as well.
    MessageCapture capture;
    const bool result = withSource
                            ? store.verifySourceBaseInfo(sceneId, sceneIndex, channelId, channelIndex, sourceId,
                                                         sourceIndex)
                            : store.verifyBaseData(sceneId, sceneIndex, channelId, channelIndex);
    QCOMPARE(result, found);
    QCOMPARE(QList<int>({sceneIndex, channelIndex, sourceIndex}), indexes);
    QCOMPARE(capture.lines(QtInfoMsg), lines);
}

void TestEpisodeInfoManager::resolutionInAnEmptyScenario()
{
    ScenarioFixture fixture;
    fixture.writeScenario("{\"scenario\": {}}");
    EpisodeInfoManager &store = fixture.open();
    int sceneIndex = -1;
    int channelIndex = -1;
    int sourceIndex = -1;
    MessageCapture capture;
    // The bare scene check fails without a message. The two lines expected further down come from
    // its callers: verifyBaseData reports the scene, then verifySourceBaseInfo reports the base
    // data.
    QVERIFY(!store.verifySceneId(kScene, sceneIndex));
    QVERIFY(capture.messages().isEmpty());
    QVERIFY(!store.verifySourceBaseInfo(kScene, sceneIndex, kChannel, channelIndex, kPicture, sourceIndex));
    QCOMPARE(capture.lines(QtInfoMsg), QStringList({lineA(kScene, -1), lineC(kScene, -1, kChannel, -1)}));
    SceneData scene;
    QVERIFY(!store.getSelectedSceneData(scene));
}

void TestEpisodeInfoManager::indexChecks()
{
    ScenarioFixture fixture;
    fixture.writeScenario(resolutionFixture());
    EpisodeInfoManager &store = fixture.open();
    MessageCapture capture;
    // The fixture has two scenes, three channels in scene 0 (the repeated one counts), none in
    // scene 1, and two sources in the first channel. The last valid index and the one after it are
    // tried at each level, along with bad outer indexes, which must be rejected before the inner
    // list is read. None of these checks writes a message.
    QVERIFY(store.isSceneIndexValid(1));
    QVERIFY(!store.isSceneIndexValid(-1));
    QVERIFY(!store.isSceneIndexValid(2));
    QVERIFY(store.isChannelIndexValid(0, 2));
    QVERIFY(!store.isChannelIndexValid(0, 3));
    QVERIFY(!store.isChannelIndexValid(1, 0));
    QVERIFY(!store.isChannelIndexValid(2, 0));
    QVERIFY(store.isSourceIndexValid(0, 0, 1));
    QVERIFY(!store.isSourceIndexValid(0, 0, 2));
    QVERIFY(!store.isSourceIndexValid(0, 1, 0));
    QVERIFY(!store.isSourceIndexValid(-1, 0, 0));
    QVERIFY(capture.messages().isEmpty());
}

void TestEpisodeInfoManager::recordsAreValuesEqualByIdentifier()
{
    ChannelData first = contentChannel(QStringLiteral("First"));
    ChannelData other;
    // Same identifier with another name and geometry is equal; below, the same name with another
    // identifier is not. Equality therefore cannot tell whether a record was edited.
    other.channelId = first.channelId;
    other.name = QStringLiteral("Other");
    other.geometry = QRectF(1, 2, 3, 4);
    QVERIFY(first == other);
    other.channelId = ScenarioIds::create();
    other.name = first.name;
    QVERIFY(first != other);

    SceneData scene;
    scene.sceneId = ScenarioIds::create();
    first.sources << sourceOf(0);
    // The same channel is in the list twice. indexOf uses the identifier comparison and returns
    // the first match, 0, while the channel with a new identifier gives -1 despite its equal name.
    scene.channels << first << first;
    QCOMPARE(scene.channels.indexOf(other), -1);
    QCOMPARE(scene.channels.indexOf(first), 0);
    // Copying a scene must copy everything below it. The edits reach a source and the settings two
    // levels down, and the original must not see them; a pointer shared between records would
    // break this.
    SceneData copy = scene;
    copy.channels[0].sources[0].name = QStringLiteral("changed");
    copy.channels[0].settings.rotate = QStringLiteral("90");
    QVERIFY(scene.channels.at(0).sources.at(0).name.isEmpty());
    QVERIFY(scene.channels.at(0).settings.rotate.isEmpty());
}

void TestEpisodeInfoManager::channelsGoToTheFrontSourcesToTheEnd()
{
    ScenarioFixture fixture;
    EpisodeInfoManager &store = fixture.open();
    const QString sceneId = store.scenarioData()->currentScene;

    // The returned 0 is the index of the new channel, which is put in front of the three channels
    // a new scenario starts with. The argument is the scene index, so 1 fails below: there is one
    // scene.
    QCOMPARE(store.addDefaultChannel(0), 0);
    QCOMPARE(channelNames(store), QStringList({"Channel", "Camera", "Doc area", "Background"}));
    ChannelData added;
    QVERIFY(store.getChannelDataByIndex(0, 0, added));
    QCOMPARE(added.type, 3);
    QVERIFY(added.visible);
    QVERIFY(ScenarioIds::isStoreForm(added.channelId));
    QCOMPARE(store.addDefaultChannel(1), -1);

    const ChannelData board = contentChannel(QStringLiteral("Board"));
    QVERIFY(store.addChannel(sceneId, board));
    QVERIFY(!store.addChannel(kUnknown, contentChannel(QStringLiteral("Lost"))));
    QCOMPARE(channelNames(store).first(), QStringLiteral("Board"));

    const SourceData picture = sourceOf(0);
    QVERIFY(store.addSource(sceneId, board.channelId, picture));
    // The same source is added a second time and accepted. The store does not look for duplicates,
    // so the next index returned is 2 and the count for type 0 is 2.
    QVERIFY(store.addSource(sceneId, board.channelId, picture));
    const SourceData camera = sourceOf(1);
    QCOMPARE(store.addSourceByIndex(0, 0, camera), 2);
    QCOMPARE(store.addSourceByIndex(0, 9, camera), -1);
    QCOMPARE(sourceIds(store, sceneId, board.channelId),
             QStringList({picture.sourceId, picture.sourceId, camera.sourceId}));
    QCOMPARE(store.getSourceCountByType(sceneId, board.channelId, 0), 2);

    // Every change is on disk when the operation returns.
    const QJsonArray savedChannels =
        fixture.savedScenario().value("scenes").toArray().at(0).toObject().value("channels").toArray();
    // Five channels are Board, the default channel and the three initial ones. The failed
    // additions to an unknown scene and to channel index 9 have left nothing in the file.
    QCOMPARE(savedChannels.size(), 5);
    QCOMPARE(savedChannels.at(0).toObject().value("sources").toArray().size(), 3);

    // Getters hand out copies.
    SourceData copy;
    // The local copy is renamed and then filled again from the store. The empty name shows both
    // that the rename did not reach the store and that the getter overwrites what the output
    // record held before.
    QVERIFY(store.getSourceData(sceneId, board.channelId, camera.sourceId, copy));
    copy.name = QStringLiteral("renamed");
    QVERIFY(store.getSourceDataByIndex(0, 0, 2, copy));
    QVERIFY(copy.name.isEmpty());
}

void TestEpisodeInfoManager::channelMoveKeepsSources()
{
    ScenarioFixture fixture;
    EpisodeInfoManager &store = fixture.open();
    // A move is a copy followed by deleting the original. The target index counts in the list
    // before insertion, so 3 is allowed with three channels and means the end. The original stays
    // at 0 and is deleted there.
    QCOMPARE(store.insertChannelCopy(0, 0, 3), 3);
    QCOMPARE(channelNames(store), QStringList({"Camera", "Doc area", "Background", "Camera"}));
    store.deleteChannel(0, 0, false);
    QCOMPARE(channelNames(store), QStringList({"Doc area", "Background", "Camera"}));
    // Moving towards the front shifts the original: the copy goes in at 0, and the Camera that was
    // at 2 is now at 3, so 3 has to be deleted. Using 2 would remove Background.
    QCOMPARE(store.insertChannelCopy(0, 2, 0), 0);
    store.deleteChannel(0, 3, false);
    QCOMPARE(channelNames(store), QStringList({"Camera", "Doc area", "Background"}));
    // With three channels, targets run from 0 to 3 and originals from 0 to 2. Anything outside
    // returns -1 and inserts nothing, and deleting at index 3 is ignored.
    QCOMPARE(store.insertChannelCopy(0, 0, 4), -1);
    QCOMPARE(store.insertChannelCopy(0, 0, -1), -1);
    QCOMPARE(store.insertChannelCopy(0, 3, 0), -1);
    store.deleteChannel(0, 3, false);
    QCOMPARE(channelNames(store).size(), 3);
}

// Each channel keeps its rectangle of either orientation, in memory and in
// the file; a channel never placed in the new one gets it by the turn rule.
void TestEpisodeInfoManager::orientationTurnKeepsBothRectangles()
{
    ScenarioFixture fixture;
    // The third place takes either nothing or a saved turned rectangle. The document channel has
    // none and must have one worked out; the share channel has one, which must be used as it is.
    const QString channel = QStringLiteral("{\"channelId\": \"%1\", \"type\": \"3\", \"geometry\": %2%3}");
    const QString document = channel.arg(kChannel, R"({"left": "62", "top": "62", "width": "710", "height": "411"})",
                                         QString());
    const QString share = channel.arg(kSecondChannel, R"({"left": "0", "top": "0", "width": "1280", "height": "720"})",
                                      R"(, "turnedGeometry": {"left": "10", "top": "20", "width": "300", "height": "400"})");
    fixture.writeScenario(QStringLiteral("{\"scenario\": {\"currentScene\": \"%1\", \"scenes\": ["
                                         "{\"sceneId\": \"%1\", \"channels\": [%2, %3]}]}}")
                              .arg(kScene, document, share)
                              .toUtf8());
    // Asks the fixture for its store at each call and not once, so it still reads the current
    // store after the fixture is opened a second time below.
    const auto geometry = [&fixture](const QString &channelId, bool turned = false) {
        ChannelData data;
        fixture.store().getChannelData(kScene, channelId, data);
        return turned ? data.turnedGeometry : data.geometry;
    };
    EpisodeInfoManager &store = fixture.open();
    const QByteArray loaded = ScenarioFixture::readFile(fixture.scenarioPath());
    // The store already is in landscape, so this turn must change nothing. Pending saves are
    // flushed first; otherwise the byte comparison could pass merely because a write had not
    // happened yet.
    store.turnChannelGeometries(false);
    store.flushSaves();
    QCOMPARE(ScenarioFixture::readFile(fixture.scenarioPath()), loaded);

    // Into the 9:16 column at the middle of the 16:9 picture: the document
    // keeps its size on screen, narrowed to the column's width.
    store.turnChannelGeometries(true);
    const qreal scale = 1280.0 / 720.0;
    // The column is 405 wide and starts at 437.5, and the scale is about 1.78. Left 62 lies before
    // the column, so it becomes 0; width 710 would become about 1262 and is held at 720. Top 62
    // becomes about 110.2 and height 411 about 730.7.
    QCOMPARE(geometry(kChannel), QRectF(0, 62 * scale, 720, 411 * scale));
    QCOMPARE(geometry(kChannel, true), QRectF(62, 62, 710, 411));
    QCOMPARE(geometry(kSecondChannel), QRectF(10, 20, 300, 400));
    // The turn swaps the two rectangles, so the landscape one is now kept as the turned one and
    // nothing is lost on the way back.
    QCOMPARE(geometry(kSecondChannel, true), QRectF(0, 0, 1280, 720));
    // The argument names the orientation wanted and is not a toggle: asking for portrait twice
    // must not swap the rectangles back.
    store.turnChannelGeometries(true);
    QCOMPARE(geometry(kSecondChannel), QRectF(10, 20, 300, 400));

    // A restart in portrait, a new channel there, and back to landscape.
    SettingsDataManager::Instance()->setViewPortrait(true);
    fixture.open();
    ChannelData added = contentChannel(QStringLiteral("Upright"));
    added.geometry = QRectF(0, 0, 720, 1280);
    QVERIFY(fixture.store().addChannel(kScene, added));
    fixture.store().turnChannelGeometries(false);
    // Put back before the comparisons, since a failing QCOMPARE leaves the function at once and
    // the setting is shared with later tests.
    SettingsDataManager::Instance()->setViewPortrait(false);
    QCOMPARE(geometry(kChannel), QRectF(62, 62, 710, 411));
    QCOMPARE(geometry(kSecondChannel), QRectF(0, 0, 1280, 720));
    // The reverse rule divides by the same scale: 720 becomes 405 and 1280 becomes 720. Centred in
    // 1280, the left edge is (1280 - 405) / 2 = 437.5, expected here without its fraction as 437.
    QCOMPARE(geometry(added.channelId), QRectF(437, 0, 405, 720));
    QCOMPARE(geometry(added.channelId, true), QRectF(0, 0, 720, 1280));
}

void TestEpisodeInfoManager::mediaPositionSaved()
{
    ScenarioFixture fixture;
    EpisodeInfoManager &store = fixture.open();
    const QString sceneId = store.scenarioData()->currentScene;
    const ChannelData board = contentChannel(QStringLiteral("Board"));
    store.addChannel(sceneId, board);
    const SourceData video = sourceOf(3);
    store.addSource(sceneId, board.channelId, video);

    QVERIFY(!store.setSourceMediaPosition(sceneId, board.channelId, kUnknown, 1500));
    // 8589934592 is 2 to the power of 33, too large for 32 bits, so a narrower type anywhere
    // between setter, record and file would change it.
    QVERIFY(store.setSourceMediaPosition(sceneId, board.channelId, video.sourceId, 8589934592));
    SourceData stored;
    QVERIFY(store.getSourceData(sceneId, board.channelId, video.sourceId, stored));
    QCOMPARE(stored.mediaPosition, qint64(8589934592));
    const QJsonObject saved = fixture.savedScenario();
    // Searches the text for the exact digits, so a rounded value or one written with an exponent
    // fails too.
    QVERIFY2(QJsonDocument(saved).toJson().contains("8589934592"), "the position reaches the file");
}

// A camera channel's look is saved; identifiers of the memory-only main
// camera reach it instead; anything else changes nothing.
void TestEpisodeInfoManager::cameraLookFallsBackToMainCamera()
{
    ScenarioFixture fixture;
    EpisodeInfoManager &store = fixture.open();
    const QString sceneId = store.scenarioData()->currentScene;
    const ChannelData camera = contentChannel(QStringLiteral("Camera"));
    store.addChannel(sceneId, camera);
    const SourceData device = sourceOf(1);
    store.addSource(sceneId, camera.channelId, device);
    ChannelData mainCamera = contentChannel(QStringLiteral("Main"));
    mainCamera.sources << sourceOf(1);
    int sceneIndex = -1;
    QVERIFY(store.verifySceneId(sceneId, sceneIndex));
    // The main camera is written straight into the scene record and is not added as a channel. Its
    // identifiers are therefore not in the channel list, and the setters below have to fall back
    // to reach it.
    store.scenarioData()->scenes[sceneIndex].mainCamera = mainCamera;
    const QString mainSource = mainCamera.sources.first().sourceId;

    QVERIFY(store.setSourceCircle(sceneId, camera.channelId, device.sourceId, true));
    QVERIFY(store.setSourceVirtual3dID(sceneId, camera.channelId, device.sourceId, QStringLiteral("avatar-7")));
    SourceData stored;
    QVERIFY(store.getSourceData(sceneId, camera.channelId, device.sourceId, stored));
    QVERIFY(stored.camerasettings.isCircle);
    QCOMPARE(stored.camerasettings.virtual3dID, QStringLiteral("avatar-7"));
    QVERIFY(QJsonDocument(fixture.savedScenario()).toJson().contains("avatar-7"));

    QVERIFY(store.setSourceCircle(sceneId, mainCamera.channelId, mainSource, true));
    QVERIFY(store.setSourceVirtual3dID(sceneId, mainCamera.channelId, mainSource, QStringLiteral("avatar-9")));
    QVERIFY(store.setMainCameraVisible(sceneId, false));
    // This reference points into the scenario's scene list, so it is taken after the setters have
    // run and used before further calls; the last check reads through the store again.
    const ChannelData &main = store.scenarioData()->scenes.at(sceneIndex).mainCamera;
    QVERIFY(main.sources.first().camerasettings.isCircle);
    QCOMPARE(main.sources.first().camerasettings.virtual3dID, QStringLiteral("avatar-9"));
    QVERIFY(!main.visible);

    // One identifier is wrong in each of these calls: the source, then the scene, then the scene
    // again. The first tries to switch the circle off, so the last check, which still finds it on,
    // proves that a failed fallback leaves the main camera alone.
    QVERIFY(!store.setSourceCircle(sceneId, mainCamera.channelId, kUnknown, false));
    QVERIFY(!store.setSourceVirtual3dID(kUnknown, camera.channelId, device.sourceId, QString()));
    QVERIFY(!store.setMainCameraVisible(kUnknown, true));
    QVERIFY(store.scenarioData()->scenes.at(sceneIndex).mainCamera.sources.first().camerasettings.isCircle);
}

void TestEpisodeInfoManager::sourceOrder()
{
    ScenarioFixture fixture;
    EpisodeInfoManager &store = fixture.open();
    const QString sceneId = store.scenarioData()->currentScene;
    const ChannelData board = contentChannel(QStringLiteral("Board"));
    store.addChannel(sceneId, board);
    const SourceData a = sourceOf(1);
    const SourceData b = sourceOf(1);
    const SourceData c = sourceOf(1);
    for (const SourceData &source : {a, b, c})
        store.addSource(sceneId, board.channelId, source);

    // Equal positions count as success before any identifier is looked up, so even an unknown
    // scene gives true. With different positions the identifiers and both indexes are checked; 3
    // is past the end of three sources.
    QVERIFY(store.adjustSourceOrder(kUnknown, kUnknown, 1, 1));
    QVERIFY(!store.adjustSourceOrder(kUnknown, board.channelId, 0, 1));
    QVERIFY(!store.adjustSourceOrder(sceneId, board.channelId, 0, 3));
    QVERIFY(!store.adjustSourceOrder(sceneId, board.channelId, -1, 0));
    // The source is taken out and put in at its final index: a, b, c with 0 to 2 becomes b, c, a.
    QVERIFY(store.adjustSourceOrder(sceneId, board.channelId, 0, 2));
    QCOMPARE(sourceIds(store, sceneId, board.channelId), QStringList({b.sourceId, c.sourceId, a.sourceId}));

    // A deleted source may stay selected; users resolve the selection first.
    store.clearChannelSourceSelByIndex(0, 0);
    ChannelData channel;
    store.getChannelData(sceneId, board.channelId, channel);
    QVERIFY(channel.sourceSel.isEmpty());
    QVERIFY(store.deleteSource(sceneId, board.channelId, b.sourceId));
    // Deleting the same source again returns false, so a caller can tell whether something was
    // removed.
    QVERIFY(!store.deleteSource(sceneId, board.channelId, b.sourceId));
    QCOMPARE(sourceIds(store, sceneId, board.channelId), QStringList({c.sourceId, a.sourceId}));
}

void TestEpisodeInfoManager::sharedFileStaysUntilItsLastSource_data()
{
    QTest::addColumn<bool>("byChannel");
    QTest::newRow("deleting the sources") << false;
    QTest::newRow("deleting the channels with release") << true;
}

void TestEpisodeInfoManager::sharedFileStaysUntilItsLastSource()
{
    QFETCH(bool, byChannel);
    ScenarioFixture fixture;
    EpisodeInfoManager &store = fixture.open();
    const QString sceneId = store.scenarioData()->currentScene;
    // The original picture lies beside the cache folder, not in it. The store works with its own
    // copy, so the original must survive the last deletion.
    const QString picturePath = fixture.cacheDir() + QStringLiteral("/../picture.png");
    ScenarioFixture::writeFile(picturePath, "not really a picture");
    const QString md5 = QStringLiteral("0123456789abcdef0123456789abcdef");
    QVERIFY(fixture.files().addImageFile(5, picturePath, md5, QStringLiteral("png")));
    UsingFileInfo info;
    QVERIFY(fixture.files().getUsingFileInfo(md5, info));
    QVERIFY(QFile::exists(info.description));

    const ChannelData first = contentChannel(QStringLiteral("First"));
    const ChannelData second = contentChannel(QStringLiteral("Second"));
    store.addChannel(sceneId, first);
    store.addChannel(sceneId, second);
    const SourceData one = sourceOf(0, md5);
    // The two sources differ in type and channel and have just the key in common, so the search
    // for remaining users must look across all channels and at both types.
    const SourceData two = sourceOf(11, md5);
    store.addSource(sceneId, first.channelId, one);
    store.addSource(sceneId, second.channelId, two);
    // Channels in front: second at 0, first at 1.

    // Moving a channel deletes nothing.
    store.insertChannelCopy(0, 1, 0);
    store.deleteChannel(0, 2, false);
    QVERIFY(fixture.files().containsFile(md5));

    if (byChannel)
        store.deleteChannel(0, 0, true);
    else
        QVERIFY(store.deleteSource(sceneId, first.channelId, one.sourceId));
    // The first source is gone, but the one in the other channel still uses the key, so both the
    // entry and the copy on disk remain.
    QVERIFY(fixture.files().containsFile(md5));
    QVERIFY(QFile::exists(info.description));

    if (byChannel)
        store.deleteChannel(0, 0, true);
    else
        QVERIFY(store.deleteSource(sceneId, second.channelId, two.sourceId));
    // With the last user gone, the entry, the copied file, its content folder and the line in the
    // saved list all disappear together; a leftover in one of them would make the next start
    // disagree with the disk.
    QVERIFY(!fixture.files().containsFile(md5));
    QVERIFY(!QFile::exists(info.description));
    QVERIFY(!QFileInfo::exists(info.contentFolder));
    QVERIFY(QFile::exists(picturePath));
    QVERIFY(!ScenarioFixture::readFile(fixture.usingFilesPath()).contains(md5.toUtf8()));
}

void TestEpisodeInfoManager::lastMirrorStopsItsReceiver_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("byChannel");
    QTest::addColumn<QString>("releaseLine");

    const QString airPlay = QStringLiteral("no AirPlay mirror channel left, releasing its receiver");
    const QString android = QStringLiteral("no companion-app mirror channel left, releasing its receiver");
    QTest::newRow("AirPlay sources") << 9 << false << airPlay;
    QTest::newRow("AirPlay channels") << 9 << true << airPlay;
    QTest::newRow("companion-app sources") << 10 << false << android;
    QTest::newRow("companion-app channels") << 10 << true << android;
}

// Two channels of one mirror kind are removed one after the other, and the receiver may be
// released at the second removal, not the first. An entry of the other kind must be left alone
// throughout.
void TestEpisodeInfoManager::lastMirrorStopsItsReceiver()
{
    QFETCH(int, type);
    QFETCH(bool, byChannel);
    QFETCH(QString, releaseLine);

    ScenarioFixture fixture;
    EpisodeInfoManager &store = fixture.open();
    const QString sceneId = store.scenarioData()->currentScene;
    mirrorDataManager *mirrors = mirrorDataManager::getInstance();
    const auto count = [mirrors, type] {
        return type == 9 ? mirrors->airPlayMirrorChannelCount() : mirrors->androidMirrorChannelCount();
    };
    const auto otherKindListed = [mirrors, type] {
        return type == 9 ? mirrors->hasAndroidMirrorChannel(QStringLiteral("other"), QStringLiteral("kind"))
                         : mirrors->hasAirPlayMirrorChannel(QStringLiteral("other"), QStringLiteral("kind"));
    };
    // Channel items of other tests join mirrors without a scenario that
    // would make them leave again.
    for (const mirrorDataManager::ChannelPair &pair : mirrors->airPlayMirrorChannels())
        mirrors->removeAirPlayMirrorChannel(pair.first, pair.second);
    for (const mirrorDataManager::ChannelPair &pair : MirrorDataManagerTestAccess::androidMirrorChannels(*mirrors))
        mirrors->removeAndroidMirrorChannel(pair.first, pair.second);
    QCOMPARE(count(), 0);
    const ChannelData first = contentChannel(QStringLiteral("First"));
    const ChannelData second = contentChannel(QStringLiteral("Second"));
    // Adding a source does not enter the channel in the mirror list by itself here, so the test
    // does both, as the two must agree when the store looks for channels still mirroring.
    for (const ChannelData &channel : {first, second}) {
        store.addChannel(sceneId, channel);
        store.addSource(sceneId, channel.channelId, sourceOf(type));
        if (type == 9)
            mirrors->addAirPlayMirrorChannel(sceneId, channel.channelId);
        else
            mirrors->addAndroidMirrorChannel(sceneId, channel.channelId);
    }
    if (type == 9)
        mirrors->addAndroidMirrorChannel(QStringLiteral("other"), QStringLiteral("kind"));
    else
        mirrors->addAirPlayMirrorChannel(QStringLiteral("other"), QStringLiteral("kind"));
    QCOMPARE(count(), 2);

    // Installed after the lists were emptied above, because emptying a list may write the same
    // release line that is counted below.
    MessageCapture capture;
    // Indexes are looked up at each call, since they move: second is at 0 and first at 1, and once
    // second is deleted, first is at 0. In the source variant the channel itself stays, and losing
    // its mirror source is enough to leave the list.
    const auto removeFrom = [&](const ChannelData &channel) {
        int sceneIndex = -1;
        int channelIndex = -1;
        QVERIFY(store.verifyBaseData(sceneId, sceneIndex, channel.channelId, channelIndex));
        if (byChannel) {
            store.deleteChannel(sceneIndex, channelIndex, true);
            return;
        }
        ChannelData held;
        store.getChannelData(sceneId, channel.channelId, held);
        QVERIFY(store.deleteSource(sceneId, channel.channelId, held.sources.first().sourceId));
    };
    removeFrom(second);
    QCOMPARE(count(), 1);
    QCOMPARE(capture.count(releaseLine), 0);
    removeFrom(first);
    QCOMPARE(count(), 0);
    QCOMPARE(capture.count(releaseLine), 1);
    QVERIFY(otherKindListed());

    // One of these two pairs was added, depending on the type. Both are removed so that the
    // process-wide list holds neither when the next test starts.
    mirrors->removeAndroidMirrorChannel(QStringLiteral("other"), QStringLiteral("kind"));
    mirrors->removeAirPlayMirrorChannel(QStringLiteral("other"), QStringLiteral("kind"));
}

void TestEpisodeInfoManager::sharedWindowHandedBack()
{
    ScenarioFixture fixture;
    EpisodeInfoManager &store = fixture.open();
    const QString sceneId = store.scenarioData()->currentScene;
    const ChannelData board = contentChannel(QStringLiteral("Board"));
    store.addChannel(sceneId, board);
    const quint64 window = 0x4a0000f;
    shareAppHWndManager *windows = shareAppHWndManager::getInstance();
    SourceData first = sourceOf(8);
    first.shareInfo.type = 8;
    first.shareInfo.target.hwnd = window;
    // The second source is a copy with a new identifier that shares the same window. The copy is
    // needed because deletion goes by identifier, and an equal one could not tell the two apart.
    const SourceData second = [&first] {
        SourceData source = first;
        source.sourceId = ScenarioIds::create();
        return source;
    }();
    for (const SourceData &source : {first, second}) {
        store.addSource(sceneId, board.channelId, source);
        // The list holds the window once for each source sharing it, and the test registers it by
        // hand because adding the source is not what does so.
        windows->addSharedWindow(window);
    }
    // The list is shared by the whole process, so the test compares with the count found here and
    // not with a fixed number. Each deletion must take away exactly one entry: removing all
    // entries of the window at the first deletion would unshare it while the second source still
    // uses it.
    const int before = windows->getSharedWindows().count(window);
    QVERIFY(store.deleteSource(sceneId, board.channelId, first.sourceId));
    QCOMPARE(windows->getSharedWindows().count(window), before - 1);
    QVERIFY(store.deleteSource(sceneId, board.channelId, second.sourceId));
    QCOMPARE(windows->getSharedWindows().count(window), before - 2);
}

// The store names no list: deleting through a store nobody attached leaves
// the shared-window and mirror lists as they are; attached twice, each list
// hears each deletion once.
void TestEpisodeInfoManager::listsFollowOnlyAnAttachedStore()
{
    ScenarioFixture fixture;
    fixture.open();
    const QString folder = fixture.cacheDir();
    // Built directly on the fixture's folder and file list, with no listeners attached. It is
    // declared after the fixture and so destroyed before it, which keeps the file list it points
    // to alive long enough.
    EpisodeInfoManager store([folder] { return folder; }, &fixture.files());
    const QString sceneId = store.scenarioData()->currentScene;
    const ChannelData board = contentChannel(QStringLiteral("Board"));
    store.addChannel(sceneId, board);
    const quint64 window = 0x4a000b7;
    shareAppHWndManager *windows = shareAppHWndManager::getInstance();
    mirrorDataManager *mirrors = mirrorDataManager::getInstance();
    const auto shared = [window] {
        SourceData source = sourceOf(8);
        source.shareInfo.type = 8;
        source.shareInfo.target.hwnd = window;
        return source;
    };
    // Adds one shared-window source and one mirror source with new identifiers and deletes both
    // again. It does not touch the lists, so any change in them comes from a listener.
    const auto deleteBoth = [&] {
        const SourceData share = shared();
        const SourceData mirror = sourceOf(9);
        store.addSource(sceneId, board.channelId, share);
        store.addSource(sceneId, board.channelId, mirror);
        QVERIFY(store.deleteSource(sceneId, board.channelId, share.sourceId));
        QVERIFY(store.deleteSource(sceneId, board.channelId, mirror.sourceId));
    };
    windows->addSharedWindow(window);
    // Registered twice on purpose: if attaching twice made the list hear a deletion twice, the
    // count would fall by two. With a single entry the second removal would go unnoticed.
    windows->addSharedWindow(window);
    mirrors->addAirPlayMirrorChannel(sceneId, board.channelId);
    const int before = windows->getSharedWindows().count(window);

    deleteBoth();
    QCOMPARE(windows->getSharedWindows().count(window), before);
    QVERIFY(mirrors->hasAirPlayMirrorChannel(sceneId, board.channelId));

    // The second attach must have no further effect, so the deletions below lower the window count
    // by one and not by two.
    StoreListeners::attach(&store);
    StoreListeners::attach(&store);
    deleteBoth();
    QCOMPARE(windows->getSharedWindows().count(window), before - 1);
    QVERIFY(!mirrors->hasAirPlayMirrorChannel(sceneId, board.channelId));
    // Of the two entries added above, the attached deletion took one; this removes the other, so
    // the shared list ends as it began.
    windows->removeSharedWindow(window);
}

void TestEpisodeInfoManager::findSourceByContentKey()
{
    ScenarioFixture fixture;
    EpisodeInfoManager &store = fixture.open();
    const QString sceneId = store.scenarioData()->currentScene;
    const ChannelData board = contentChannel(QStringLiteral("Board"));
    store.addChannel(sceneId, board);
    const QString key = QStringLiteral("fedcba9876543210fedcba9876543210");
    const SourceData gone = sourceOf(0, key);
    const SourceData camera = sourceOf(1, key);
    store.addSource(sceneId, board.channelId, gone);
    store.addSource(sceneId, board.channelId, camera);

    // The picture's file is no longer in use: the camera answers.
    QString found;
    QVERIFY(store.findSourceIdByMd5(sceneId, board.channelId, key, found));
    QCOMPARE(found, camera.sourceId);
    UsingFileInfo info;
    info.md5 = key;
    // The record holds nothing but the key, so being listed is what makes the picture count as
    // present; no file on disk is needed. Both sources now qualify and the one earlier in the
    // channel wins.
    fixture.files().addUsingFileInfo(info);
    QVERIFY(store.findSourceIdByMd5(sceneId, board.channelId, key, found));
    QCOMPARE(found, gone.sourceId);
    QVERIFY(!store.findSourceIdByMd5(sceneId, board.channelId, QStringLiteral("other"), found));
    QVERIFY(!store.findSourceIdByMd5(sceneId, kUnknown, key, found));
}

void TestEpisodeInfoManager::hostileNamesRefusedForContentFolders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("braced") << ScenarioIds::create() << true;
    // The names accepted are the store's own two identifier forms, with braces and without. Every
    // other row has to be refused.
    QTest::newRow("unbraced") << ScenarioIds::createUnbraced() << true;
    QTest::newRow("parent folder") << QString("..") << false;
    QTest::newRow("climbing out") << QString("../../../../../../tmp/ocuvi-escape") << false;
    // This name has 38 characters and both braces, just like a real identifier, so checking length
    // and braces is not enough; the characters between them must be checked as well.
    QTest::newRow("braced length with a slash") << QString("{aaaaaaaa-0000-4000-8000/../../escape}") << false;
    QTest::newRow("upper case") << ScenarioIds::create().toUpper() << false;
    QTest::newRow("absolute") << QString("/tmp/ocuvi-escape") << false;
    QTest::newRow("empty") << QString("") << false;
    // Thirty-five characters plus a line break give the 36 of an unbraced identifier. In many
    // regular expressions a dollar sign also matches before a final line break, so a pattern
    // anchored that way would let this name through.
    QTest::newRow("trailing newline") << ScenarioIds::createUnbraced().left(35) + '\n' << false;
}

void TestEpisodeInfoManager::hostileNamesRefusedForContentFolders()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);

    ScenarioFixture fixture;
    EpisodeInfoManager &store = fixture.open();
    MessageCapture capture;
    // A marker value, to show that a refusal leaves the caller's path as it was.
    QString path = QStringLiteral("untouched");
    QCOMPARE(store.makeChannelContentFolder(name, path), accepted);
    const QString contentRoot = fixture.cacheDir() + QStringLiteral("/channelcontent");
    if (accepted) {
        QCOMPARE(path, contentRoot + '/' + name);
        QVERIFY(QFileInfo(path).isDir());
        return;
    }
    QCOMPARE(path, QStringLiteral("untouched"));
    // The refusal has to come before any folder is made, so even the common parent folder must not
    // exist. One message is written for each refused name.
    QVERIFY(!QFileInfo::exists(contentRoot));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/ocuvi-escape")));
    QCOMPARE(capture.count("identifier refused for a channel content folder"), 1);
}

OCUVI_TEST_CLASS(TestEpisodeInfoManager)
#include "tst_episodeinfomanager.moc"
