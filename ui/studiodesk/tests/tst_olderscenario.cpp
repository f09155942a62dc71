// The earlier interface's scenario store: reading hand-edited and damaged
// "restorescenario.ini" files, files read in part kept aside and never saved
// over, the safe save, the scene, channel, source and sticker operations, bad
// indexes, and the files a deletion may remove.
#include "OlderStoreTestAccess.h"
#include "studiodesk/ScenarioInfoManager.h"
#include "studiodesk/scenario/ScenarioInfoJson.h"

#include "FileSizeLimit.h"
#include "MessageCapture.h"
#include "ScenarioFixture.h"
#include "TempHome.h"
#include "TestSuite.h"
#include "UnwritableFolder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <array>
#include <functional>
#include <memory>


namespace {

// Stands for "write nothing" in the rows of loading. An empty QByteArray cannot serve, because an
// empty file on disk is a case of its own with another result.
const QByteArray kNoFile = "<none>";

// A cache folder in a throw-away home, and the store made on it.
class OlderStoreFixture
{
public:
    // m_home must be declared before m_cacheDir, since the path is built from it. The folder is
    // made here so that a test can put a scenario file in place before open() reads it.
    OlderStoreFixture() : m_cacheDir(m_home.dataDir() + QStringLiteral("/4242")) { QDir().mkpath(m_cacheDir); }

    QString cacheDir() const { return m_cacheDir; }
    QString filePath() const { return m_cacheDir + QStringLiteral("/restorescenario.ini"); }
    QString olderPath() const { return m_cacheDir + QStringLiteral("/localimage/localPicJson.txt"); }
    // The copies kept aside of the scenario file.
    QStringList keptAside() const
    {
        // entryList gives bare names, so the folder is put back in front of each. QDir::System
        // also lists entries that are not regular files, so such a copy would be counted too.
        QStringList paths;
        for (const QString &name : QDir(m_cacheDir).entryList({QStringLiteral("restorescenario.ini.broken-*")}, QDir::Files | QDir::System))
            paths.append(m_cacheDir + QLatin1Char('/') + name);
        return paths;
    }

    void write(const QString &path, const QByteArray &bytes) const { ScenarioFixture::writeFile(path, bytes); }
    static QByteArray read(const QString &path) { return ScenarioFixture::readFile(path); }

    // Each call builds a new store that reads the folder again, which is how the tests reload. The
    // new store is built before the previous one is destroyed, and references taken from the
    // previous one are dead once this returns.
    ScenarioInfoManager &open()
    {
        // The lambda holds its own copy of the path, so the store's callback does not depend on
        // the fixture's members.
        const QString dir = m_cacheDir;
        m_store = std::make_unique<ScenarioInfoManager>([dir] { return dir; });
        return *m_store;
    }

    TempHome m_home;
    QString m_cacheDir;
    // Declared last, so it is destroyed first, while the folder of m_home still exists.
    std::unique_ptr<ScenarioInfoManager> m_store;
};

// The argument is the raw JSON text of the array's elements, separated by commas and without the
// brackets. The selected scene is written as text, the form in which the store reads it.
QByteArray scenarioWith(const QByteArray &scenes)
{
    return "{\"scenario\": {\"sceneSel\": \"0\", \"scenes\": [" + scenes + "]}}";
}

// The model as the file would hold it, to compare whole states.
QByteArray snapshot(const ScenarioInfoManager &store)
{
    // QJsonObject keeps its keys sorted and the compact form adds no white space, so equal models
    // give equal bytes and a plain comparison is enough.
    return QJsonDocument(ScenarioInfoJson::buildScenarioInfo(OlderStoreTestAccess::scenarioInfo(store))).toJson(QJsonDocument::Compact);
}

// Only these four fields are set; the others keep the defaults of SourceInfo. An empty digest
// means that the source takes no part in the lookups by digest.
SourceInfo fileSource(const QString &id, int type, const QString &path, const QString &md5 = QString())
{
    SourceInfo source;
    source.sourceId = id;
    source.type = type;
    source.fullName = path;
    source.sourceMd5 = md5;
    return source;
}

} // namespace

// Every test makes its own throw-away home, so the tests share no files and can run in any order.
// Qt Test runs a slot once for each row of the slot of the same name ending in _data.
class TestOlderScenario : public QObject
{
    Q_OBJECT

private slots:
    void loading_data();
    void loading();
    void readsHandEditedFields();
    void olderFileName_data();
    void olderFileName();
    void saveRoundTrip();
    void saveCutShortKeepsThePreviousFile();
    void noUserFolderTouchesNoFile();
    void channelOperations();
    void rotation_data();
    void rotation();
    void lookupsAndStickers();
    void badIndexesChangeNothing();
    void channelDeletionFiles();
    void hostilePathsStayOnDisk();
    void partlyReadFilesAreKeptAside_data();
    void partlyReadFilesAreKeptAside();
    void aFileThatCannotBeMovedIsNeverSavedOver();
    void sourcesNamingCacheFoldersLeaveThem();
};

// Sets apart three outcomes: a file read in full, a file replaced by the default scene, and a
// damaged file moved aside. The last two are independent, so isDefault and keptAside are separate
// columns.
void TestOlderScenario::loading_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("scenes");
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<bool>("keptAside");
    QTest::addColumn<QString>("logLine");

    // A plain literal streamed into a row becomes a QString, which suits logLine. The content
    // column holds a QByteArray, so its literals have to be wrapped.
    QTest::newRow("no file") << kNoFile << 1 << true << false
                             << "scenario file does not exist, create default scenario info";
    // A missing "scenes" key is valid and gives no scene at all, while the empty array of the next
    // row gives the default scene. The empty last column means that no message is checked.
    QTest::newRow("empty scenario") << QByteArray("{\"scenario\": {}}") << 0 << false << false << QString();
    QTest::newRow("empty scenes") << QByteArray("{\"scenario\": {\"scenes\": []}}") << 1 << true << false
                                  << "ini file has no scene info, create default";
    QTest::newRow("scenes not an array") << QByteArray("{\"scenario\": {\"scenes\": 5}}") << 1 << true << true
                                         << "scenes node has errors";
    // The number in the message is the position counted from zero, so node (1) is the "x". With no
    // usable element left, the default scene takes their place and the file is kept aside.
    QTest::newRow("scenes of non-objects") << QByteArray("{\"scenario\": {\"scenes\": [1, \"x\"]}}") << 1 << true
                                           << true << "scenes info node (1) has errors";
    QTest::newRow("not JSON") << QByteArray("{\"scenario\": ") << 1 << true << true << "parse json error";
    // The file exists but holds no bytes. That counts as damage, unlike the missing file of the
    // first row, so it is moved aside even though it is empty.
    QTest::newRow("empty file") << QByteArray() << 1 << true << true << "parse json error";
    // Valid JSON without the expected node gives an empty list, not the default scene, yet the
    // file is still kept aside.
    QTest::newRow("no scenario node") << QByteArray("{\"other\": 1}") << 0 << false << true
                                      << "parse json error : no scenario node";
    QTest::newRow("one scene") << scenarioWith("{\"sceneId\": \"a\", \"name\": \"Mine\", \"channels\": []}") << 1
                               << false << false << QString();
}

// Puts the row's bytes on disk, opens the store, then checks in turn the model, the log, the copy
// kept aside and the original name.
void TestOlderScenario::loading()
{
    QFETCH(QByteArray, content);
    QFETCH(int, scenes);
    QFETCH(bool, isDefault);
    QFETCH(bool, keptAside);
    QFETCH(QString, logLine);

    OlderStoreFixture fixture;
    if (content != kNoFile)
        fixture.write(fixture.filePath(), content);
    // The store reads its file while it is being built, so the capture has to start before open()
    // or the messages would be missed.
    MessageCapture capture;
    ScenarioInfoManager &store = fixture.open();

    QCOMPARE(OlderStoreTestAccess::sceneInfoList(store).size(), scenes);
    // Opening creates this folder in every row, even when there is no scenario file or it is
    // damaged.
    QVERIFY(QFileInfo(fixture.cacheDir() + QStringLiteral("/localimage")).isDir());
    if (!logLine.isEmpty())
        QVERIFY2(capture.count(logLine) == 1, qPrintable(capture.joined()));
    QCOMPARE(fixture.keptAside().size(), keptAside ? 1 : 0);
    // The copy must hold the original bytes unchanged, so that what the store could not read can
    // still be recovered by hand.
    if (keptAside)
        QCOMPARE(OlderStoreFixture::read(fixture.keptAside().first()), content);
    if (isDefault) {
        const SceneInfo &scene = OlderStoreTestAccess::sceneInfoList(store).first();
        QCOMPARE(scene.name, QStringLiteral("Scene"));
        // The order matters to the other tests: they use index 0 as the camera channel and index 1
        // as the background channel of a fresh store.
        QCOMPARE(scene.channels.size(), 2);
        QCOMPARE(scene.channels.at(0).name, QStringLiteral("Camera Channel"));
        QCOMPARE(scene.channels.at(0).type, 1);
        QVERIFY(scene.channels.at(0).visible);
        QVERIFY(scene.channels.at(0).sources.isEmpty());
        QCOMPARE(scene.channels.at(1).name, QStringLiteral("Background Channel"));
        QCOMPARE(scene.channels.at(1).type, 0);
        QCOMPARE(OlderStoreTestAccess::scenarioInfo(store).sceneSel, 0);
        // 38 is the length of a UUID in text with hyphens and braces: 32 digits, 4 hyphens and 2
        // braces.
        QCOMPARE(scene.sceneId.size(), 38);
    }
    // Loading never writes.
    QCOMPARE(QFile::exists(fixture.filePath()), content != kNoFile && !keptAside);
}

// Shows that a value of the wrong JSON type costs only that value or that element, while the rest
// of the file is still read. Text and number are not interchangeable: each field accepts one of
// them and falls back to its empty value for the other.
void TestOlderScenario::readsHandEditedFields()
{
    OlderStoreFixture fixture;
    // The first channel has the expected types, plus a 7 among its sources. The second mixes right
    // and wrong types: "type", "rotate" and "width" are numbers where text is expected, and "top"
    // is text that is not a number.
    const QByteArray channels =
        "{\"channelId\": \"c0\", \"type\": \"2\", \"visible\": true, \"animationType\": 3,"
        " \"sources\": [{\"sourceId\": \"s0\", \"type\": \"0\", \"fullName\": \"/p.png\"}, 7]},"
        "{\"channelId\": \"c1\", \"type\": 1, \"propertySettings\": {\"alpha\": \"40\", \"rotate\": 90},"
        " \"geometry\": {\"left\": \"12.5\", \"top\": \"x\", \"width\": 640, \"height\": \"360\"}},"
        "\"not a channel\"";
    const QByteArray stickers = "{\"stickerId\": \"k0\", \"geometry\": {\"left\": \"1\", \"width\": \"2\"}},"
                                "{\"stickerId\": \"k1\"}, 3";
    // The selections are written in the wrong type on purpose: sceneSel as a number and channelSel
    // as text. The second scene has a null channel list followed by a valid sticker.
    const QByteArray content = "{\"scenario\": {\"sceneSel\": 2, \"animationSpan\": \"2\", \"scenes\": ["
                               "{\"sceneId\": \"a\", \"thumnail\": \"t.png\", \"channelSel\": \"1\", \"channels\": ["
                               + channels + "], \"staticStickers\": [" + stickers
                               + "]},"
                                 "{\"sceneId\": \"b\", \"channels\": null, \"staticStickers\": [{\"stickerId\": \"k\"}]}]}}";
    fixture.write(fixture.filePath(), content);
    MessageCapture capture;
    ScenarioInfoManager &store = fixture.open();

    const ScenarioInfo &scenario = OlderStoreTestAccess::scenarioInfo(store);
    QCOMPARE(scenario.sceneSel, 0);   // a number where text belongs
    QCOMPARE(scenario.animationSpan, QStringLiteral("2"));
    QCOMPARE(scenario.scenes.size(), 2);
    const SceneInfo &scene = scenario.scenes.at(0);
    QCOMPARE(scene.thumnail, QStringLiteral("t.png"));
    // The reverse of sceneSel: here the text "1" is the wrong type, so the selection falls back to
    // 0.
    QCOMPARE(scene.channelSel, 0);
    QCOMPARE(scene.channels.size(), 2);
    // Position 2 is the text "not a channel". It is dropped and reported, and the two channels
    // before it stay.
    QCOMPARE(capture.count(QStringLiteral("channels info node (2) has errors")), 1);

    const ChannelInfo &document = scene.channels.at(0);
    QCOMPARE(document.type, 2);
    QCOMPARE(document.animationType, 3);
    QVERIFY(document.propertySettings.isClip);
    // This channel has no "propertySettings", so the defaults of the record remain. In the next
    // channel the object is present, and a key missing from it, such as "zoom", reads as empty
    // text instead.
    QCOMPARE(document.propertySettings.alpha, QStringLiteral("0"));
    // The 7 is dropped, and the source before it is kept.
    QCOMPARE(document.sources.size(), 1);
    const SourceInfo &source = document.sources.at(0);
    QCOMPARE(source.speed, QString());   // every key is read: no record default
    QCOMPARE(source.volumn, 0);

    const ChannelInfo &camera = scene.channels.at(1);
    QCOMPARE(camera.type, 0);   // "type" as a number
    // A missing "visible" reads as false, so a hand-written channel is hidden unless it says
    // otherwise.
    QVERIFY(!camera.visible);
    QCOMPARE(camera.propertySettings.alpha, QStringLiteral("40"));
    QCOMPARE(camera.propertySettings.rotate, QString());
    // The two flags differ when their keys are missing: clipping is on and mirroring is off.
    QVERIFY(camera.propertySettings.isClip);
    QVERIFY(!camera.propertySettings.isMirror);
    QCOMPARE(camera.propertySettings.zoom, QString());
    // Each side is read on its own: "12.5" and "360" are taken, while the text "x" and the number
    // 640 both become 0.
    QCOMPARE(camera.geometry, QRectF(12.5, 0, 0, 360));

    QCOMPARE(scene.staticStickers.size(), 2);
    // Neither sticker has a "rotate" key. The one with a geometry object gets "0", and the one
    // without it keeps empty text.
    QCOMPARE(scene.staticStickers.at(0).rotate, QStringLiteral("0"));
    QCOMPARE(scene.staticStickers.at(0).geometry, QRectF(1, 0, 2, 0));
    QCOMPARE(scene.staticStickers.at(1).rotate, QString());
    QCOMPARE(scene.staticStickers.at(1).geometry, QRectF());
    QCOMPARE(capture.count(QStringLiteral("stickers info node (2) has errors")), 1);

    // The bad channel list ends the reading of this scene, so its sticker is lost from the model
    // although it is valid. The scene itself stays in the list.
    const SceneInfo &nullChannels = scenario.scenes.at(1);
    QVERIFY(nullChannels.channels.isEmpty());
    QVERIFY(nullChannels.staticStickers.isEmpty());
    QCOMPARE(capture.count(QStringLiteral("channels array has errors")), 1);
}

void TestOlderScenario::olderFileName_data()
{
    QTest::addColumn<bool>("newerExists");
    QTest::newRow("older only") << false;
    QTest::newRow("both") << true;
}

// With only the older file, opening moves it to the newer name, so it is gone from its old place.
// With both, the newer one is read and the older one is left alone.
void TestOlderScenario::olderFileName()
{
    QFETCH(bool, newerExists);
    OlderStoreFixture fixture;
    fixture.write(fixture.olderPath(), scenarioWith("{\"sceneId\": \"old\", \"channels\": []}"));
    if (newerExists)
        fixture.write(fixture.filePath(), scenarioWith("{\"sceneId\": \"new\", \"channels\": []}"));
    ScenarioInfoManager &store = fixture.open();

    QCOMPARE(OlderStoreTestAccess::sceneInfoList(store).size(), 1);
    QCOMPARE(OlderStoreTestAccess::sceneInfoList(store).first().sceneId, newerExists ? QStringLiteral("new") : QStringLiteral("old"));
    QCOMPARE(QFile::exists(fixture.olderPath()), newerExists);
    QVERIFY(QFile::exists(fixture.filePath()));
}

// Gives one channel of the second scene values that differ from the defaults, saves, and compares
// the model after a reload. A field lost in either direction shows up as a difference between the
// snapshots.
void TestOlderScenario::saveRoundTrip()
{
    OlderStoreFixture fixture;
    ScenarioInfoManager &store = fixture.open();
    OlderStoreTestAccess::sceneInfoList(store).first().thumnail = QStringLiteral("thumb.png");
    store.addScene(QStringLiteral("Second"), false);
    store.setSceneSel(1);
    // One third cannot be written exactly, so it shows how many digits the file keeps. The whole
    // number 1280 shows that no decimal part is added.
    store.setChannelGeometry(1, 0, QRectF(1.0 / 3.0, 1280, 0.5, 720));
    store.setChannelAlpha(1, 0, 35);
    store.setChannelMirror(1, 0, true);
    store.setChannelClip(1, 0, false);
    store.setChannelWhiten(1, 0, 4);
    store.setChannelDynamicSticker(1, 0, QStringLiteral("cat"));
    store.setChannelAnimationType(1, 0, 2);
    SourceInfo source = fileSource(QStringLiteral("s"), 3, QStringLiteral("/v.mp4"), QStringLiteral("m"));
    source.loopPlay = true;
    source.pageCount = 7;
    source.fileType = 5;
    source.contentFolder = QStringLiteral("/c");
    QCOMPARE(store.addSource(1, 0, source), 0);
    StaticStickerInfo sticker;
    sticker.stickerId = QStringLiteral("k");
    sticker.sticker = QStringLiteral("star.png");
    // The sticker has to be in the scene first, because the call after this one finds it by its
    // id.
    QVERIFY(store.addSticker(OlderStoreTestAccess::sceneInfoList(store).at(1).sceneId, sticker));
    QVERIFY(store.setStickerGeometryAndRotate(OlderStoreTestAccess::sceneInfoList(store).at(1).sceneId, QStringLiteral("k"),
                                              QRect(1, 2, 3, 4), 45.5));
    // Taken before the save and kept as bytes, since the store itself is gone after the reload. It
    // is not const because replace() below changes it in place.
    QByteArray before = snapshot(store);
    QVERIFY(store.saveScenarioInfoToFile());

    const QByteArray text = OlderStoreFixture::read(fixture.filePath());
    // The coordinate is stored as text with six significant digits, so 1/3 loses its further
    // digits here.
    QVERIFY(text.contains("\"left\": \"0.333333\""));
    QVERIFY(text.contains("\"top\": \"1280\""));
    QVERIFY(text.contains("\"sceneSel\": \"1\""));
    // No call above sets this field, so the value comes from a default. It is written as a number,
    // unlike the selection, which is text.
    QVERIFY(text.contains("\"volumn\": 30"));
    QVERIFY(text.indexOf("\"animationSpan\"") < text.indexOf("\"animationType\""));   // keys sorted

    // This destroys the first store, so the reference "store" must not be used from here on.
    ScenarioInfoManager &reloaded = fixture.open();
    // Digits beyond the sixth do not survive the file. Both sides are brought to the shorter form,
    // so that this expected loss is not taken for a difference.
    QCOMPARE(snapshot(reloaded).replace("0.3333333333333333", "0.333333"), before.replace("0.3333333333333333", "0.333333"));
    // Checks the rounded value itself: 1/3 differs from it by far more than QCOMPARE tolerates for
    // doubles.
    QCOMPARE(OlderStoreTestAccess::sceneInfoList(reloaded).at(1).channels.at(0).geometry.left(), 0.333333);

    // A saved scenario without scenes comes back with the default scene.
    while (!OlderStoreTestAccess::sceneInfoList(reloaded).isEmpty())
        reloaded.deleteScene(0);
    // Saving an empty list must succeed. The file then holds an empty "scenes" array, which
    // loading answers with the default scene.
    QVERIFY(reloaded.saveScenarioInfoToFile());
    QCOMPARE(OlderStoreTestAccess::sceneInfoList(fixture.open()).first().name, QStringLiteral("Scene"));
}

// Makes the write fail part of the way through and checks that the earlier file is still whole and
// that no temporary file is left beside it.
void TestOlderScenario::saveCutShortKeepsThePreviousFile()
{
    OlderStoreFixture fixture;
    ScenarioInfoManager &store = fixture.open();
    QVERIFY(store.saveScenarioInfoToFile());
    const QByteArray previous = OlderStoreFixture::read(fixture.filePath());
    // Each name has at least 21 characters, so the names alone add over 840 bytes, well past the
    // 100 bytes of room given below.
    for (int i = 0; i < 40; ++i)
        store.addScene(QStringLiteral("A longer scene name %1").arg(i), false);
    {
        // The limit lies above the old size, so the new text starts to fit and then fails. The
        // block ends it before the file is read back.
        FileSizeLimit limit(previous.size() + 100);
        // Without this check a limit that did not take hold would let the save succeed, and the
        // failure would point at the wrong place.
        QVERIFY(limit.isActive());
        QVERIFY(!store.saveScenarioInfoToFile());
    }
    QCOMPARE(OlderStoreFixture::read(fixture.filePath()), previous);
    // Hidden files are listed too, so a leftover temporary file whose name starts with a dot would
    // be found.
    QCOMPARE(QDir(fixture.cacheDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"restorescenario.ini"});
}

// With an empty folder name the store still works in memory with its default scene, but it has no
// file path and refuses to save.
void TestOlderScenario::noUserFolderTouchesNoFile()
{
    TempHome home;
    const QString cwd = QDir::currentPath();
    // A relative path would end up in the current folder, so that is pointed at the empty home,
    // where a stray file can be seen.
    QDir::setCurrent(home.path());
    ScenarioInfoManager store([] { return QString(); });
    QCOMPARE(OlderStoreTestAccess::sceneInfoList(store).size(), 1);
    QVERIFY(!store.saveScenarioInfoToFile());
    QVERIFY(store.filePath().isEmpty());
    // An empty folder joined with the file name would give this path at the root of the disk.
    QVERIFY(!QFile::exists(QStringLiteral("/restorescenario.ini")));
    QCOMPARE(QDir(home.path()).entryList(QDir::Files), QStringList());
    // The current folder belongs to the whole process. It is set back before the temporary home
    // goes away at the end of the function.
    QDir::setCurrent(cwd);
}

// Follows one list of channels through a series of operations. Each step depends on the order left
// by the one before, and the deletions in between bring the list back to [a, b].
void TestOlderScenario::channelOperations()
{
    OlderStoreFixture fixture;
    ScenarioInfoManager &store = fixture.open();
    // Refers to the live list inside the scene. Adding a scene may move the scenes in memory, so
    // this reference is not used after the addScene near the end.
    QList<ChannelInfo> &channels = OlderStoreTestAccess::sceneInfoList(store)[0].channels;
    const QString a = channels.at(0).channelId;
    const QString b = channels.at(1).channelId;

    // New channels go to the front and the call returns their position, so "a" moves from index 0
    // to 1.
    QCOMPARE(store.addCameraChannel(0), 0);
    QCOMPARE(channels.size(), 3);
    QCOMPARE(channels.at(0).name, QStringLiteral("Camera Channel"));
    QCOMPARE(channels.at(0).type, 1);
    QVERIFY(channels.at(0).visible);
    QCOMPARE(channels.at(1).channelId, a);
    store.deleteChannel(0, 0, false);

    QCOMPARE(store.addDocumentChannel(0), 0);
    QCOMPARE(channels.at(0).type, 2);
    QCOMPARE(store.addDefaultChannel(0), 0);
    QCOMPARE(channels.at(0).name, QStringLiteral("Channel"));
    QCOMPARE(channels.at(0).type, 3);
    // Two channels were added since the last deletion, so two go from the front.
    store.deleteChannel(0, 0, false);
    store.deleteChannel(0, 0, false);

    // A copy: new ids, the same digests, first in the list.
    store.addSource(0, 1, fileSource(QStringLiteral("s1"), 0, fixture.cacheDir() + "/pic.png", "md5"));
    // The list becomes [copy, a, b]: the copy goes to the front, not beside its original.
    QCOMPARE(store.copyChannel(0, 1), 0);
    QCOMPARE(channels.size(), 3);
    QVERIFY(channels.at(0).channelId != b && channels.at(0).channelId.size() == 38);
    QVERIFY(channels.at(0).sources.at(0).sourceId != QStringLiteral("s1"));
    // The digest is what tells the store that two sources share a file. Were it dropped, deleting
    // the copy with its files could take away the picture of the original.
    QCOMPARE(channels.at(0).sources.at(0).sourceMd5, QStringLiteral("md5"));
    QCOMPARE(channels.at(2).channelId, b);
    store.deleteChannel(0, 0, false);

    // A move inserts a copy; the caller deletes the original.
    store.addDefaultChannel(0);
    const QString c = channels.at(0).channelId;   // [c, a, b]
    // The target is counted in the list before the original is removed: [c, a, b] becomes [c, a,
    // c, b]. Deleting index 0 then gives [a, c, b]. In a move towards the front the original would
    // sit one place further back afterwards.
    QCOMPARE(store.moveChannel(0, 0, 2), 2);
    QCOMPARE(channels.size(), 4);
    store.deleteChannel(0, 0, false);
    QCOMPARE((QStringList{channels.at(0).channelId, channels.at(1).channelId, channels.at(2).channelId}),
             (QStringList{a, c, b}));

    // The selection is stored as given and is not compared with the number of channels, which is
    // three here.
    store.setSceneChannelSel(0, 99);
    QCOMPARE(OlderStoreTestAccess::sceneInfoList(store).at(0).channelSel, 99);
    // The selected source is kept as text, so that empty text can mean that none is selected.
    store.setChannelSourceSel(0, 2, 4);
    QCOMPARE(channels.at(2).sourceSel, QStringLiteral("4"));
    store.clearChannelSourceSel(0, 2);
    QCOMPARE(channels.at(2).sourceSel, QString());
    store.renameChannel(0, 1, QStringLiteral("Renamed"));
    store.setChannelVisible(0, 1, false);
    QCOMPARE(channels.at(1).name, QStringLiteral("Renamed"));
    QVERIFY(!channels.at(1).visible);

    // A scene's deletion leaves sceneSel as it was.
    store.addScene(QStringLiteral("Two"), false);
    store.setSceneSel(1);
    store.deleteScene(1);
    QCOMPARE(OlderStoreTestAccess::scenarioInfo(store).sceneSel, 1);
}

// The new angle is the sum reduced by whole turns of 360, and it keeps its sign. Thus -270 - 90 =
// -360 gives 0, and a negative result such as -90 is not turned into 270.
void TestOlderScenario::rotation_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("to");
    QTest::newRow("left from 0") << "0" << -90 << "-90";
    QTest::newRow("right from 270") << "270" << 90 << "0";
    QTest::newRow("left from -270") << "-270" << -90 << "0";
    QTest::newRow("right from empty") << "" << 90 << "90";
    // Text that is not a number counts as 0, as empty text does, so one step to the right gives
    // 90.
    QTest::newRow("right from text") << "ninety" << 90 << "90";
    // 300 + 180 = 480, less one turn of 360, leaves 120. The next row is its mirror image: -480
    // leaves -120.
    QTest::newRow("past a turn") << "300" << 180 << "120";
    QTest::newRow("below a turn") << "-300" << -180 << "-120";
}

void TestOlderScenario::rotation()
{
    QFETCH(QString, from);
    QFETCH(int, step);
    QFETCH(QString, to);
    OlderStoreFixture fixture;
    ScenarioInfoManager &store = fixture.open();
    // The starting angle is put straight into the model, because rotateChannel only turns by a
    // step and could not produce text such as "ninety".
    OlderStoreTestAccess::sceneInfoList(store)[0].channels[0].propertySettings.rotate = from;
    store.rotateChannel(0, 0, step);
    QCOMPARE(OlderStoreTestAccess::sceneInfoList(store).at(0).channels.at(0).propertySettings.rotate, to);
}

void TestOlderScenario::lookupsAndStickers()
{
    OlderStoreFixture fixture;
    ScenarioInfoManager &store = fixture.open();
    // The picture has the same path as the camera after it. The lookup must pass over it because
    // of its type and return index 1, not 0.
    store.addSource(0, 0, fileSource("pic", 0, "/dev/Video0"));
    store.addSource(0, 0, fileSource("cam", 1, "/dev/Video0"));
    store.addSource(0, 0, fileSource("ip", 2, "rtsp://x", "d"));
    QCOMPARE(store.getCameraSourceIndex(0, 0, QStringLiteral("/DEV/video0")), 1);
    // Paths are compared without regard to case, and a source of type 2 is found as well as one of
    // type 1.
    QCOMPARE(store.getCameraSourceIndex(0, 0, QStringLiteral("RTSP://X")), 2);
    QCOMPARE(store.getCameraSourceIndex(0, 0, QStringLiteral("none")), -1);
    // The scene has only two channels. A bad position gives the same -1 as a path that is not
    // found.
    QCOMPARE(store.getCameraSourceIndex(0, 5, QStringLiteral("/dev/video0")), -1);

    SourceInfo found;
    // Two of the sources have an empty digest, so an empty search text must be refused outright or
    // it would match them.
    QVERIFY(!store.getSourceInfoByMd5(QString(), found));
    QVERIFY(store.getSourceInfoByMd5(QStringLiteral("d"), found));
    QCOMPARE(found.sourceId, QStringLiteral("ip"));
    // The second argument is the source to leave out. Only "ip" has this digest, so nobody else
    // uses the file when "ip" itself asks, but any other id gets true.
    QVERIFY(!store.isFileUsedByOtherSource(QStringLiteral("d"), QStringLiteral("ip")));
    QVERIFY(store.isFileUsedByOtherSource(QStringLiteral("d"), QStringLiteral("other")));
    QVERIFY(!store.isFileUsedByOtherSource(QString(), QStringLiteral("other")));

    const QString sceneId = OlderStoreTestAccess::sceneInfoList(store).at(0).sceneId;
    // "found" was filled by the lookup by digest above. The calls after this one fail on an
    // unknown channel and on an unknown scene.
    QVERIFY(store.addSourceById(sceneId, OlderStoreTestAccess::sceneInfoList(store).at(0).channels.at(1).channelId, found));
    QVERIFY(!store.addSourceById(sceneId, QStringLiteral("nope"), found));
    QVERIFY(!store.addSourceById(QStringLiteral("nope"), QString(), found));

    StaticStickerInfo first;
    first.stickerId = QStringLiteral("one");
    StaticStickerInfo second;
    second.stickerId = QStringLiteral("two");
    QVERIFY(store.addSticker(sceneId, first));
    QVERIFY(store.addSticker(sceneId, second));
    // New stickers go to the front, so "one" is now at index 1, where the checks below look for
    // it.
    QCOMPARE(OlderStoreTestAccess::sceneInfoList(store).at(0).staticStickers.first().stickerId, QStringLiteral("two"));
    QVERIFY(store.setStickerRotate(sceneId, QStringLiteral("one"), 12.3456789));
    // The angle is kept as text with six significant digits, so 12.3456789 becomes 12.3457.
    QCOMPARE(OlderStoreTestAccess::sceneInfoList(store).at(0).staticStickers.at(1).rotate, QStringLiteral("12.3457"));
    QVERIFY(store.setStickerGeometry(sceneId, QStringLiteral("one"), QRect(5, 6, 7, 8)));
    QCOMPARE(OlderStoreTestAccess::sceneInfoList(store).at(0).staticStickers.at(1).geometry, QRectF(5, 6, 7, 8));
    QVERIFY(!store.setStickerRotate(sceneId, QStringLiteral("three"), 1));
    QVERIFY(!store.addSticker(QStringLiteral("nope"), first));
    QVERIFY(store.deleteSticker(sceneId, QStringLiteral("two")));
    QVERIFY(!store.deleteSticker(sceneId, QStringLiteral("two")));
    QCOMPARE(OlderStoreTestAccess::sceneInfoList(store).at(0).staticStickers.size(), 1);
}

// Runs each operation at positions that do not exist and requires two things: a result of -1 and a
// model that is the same byte for byte.
void TestOlderScenario::badIndexesChangeNothing()
{
    OlderStoreFixture fixture;
    ScenarioInfoManager &store = fixture.open();
    // The store now has one scene with two channels, and one source in the first. The bad
    // positions below lie just outside these counts.
    store.addSource(0, 0, fileSource("s", 0, "/x.png"));
    const SourceInfo source = fileSource("t", 0, "/y.png");
    // The deepest index an operation uses. It decides which positions are tried, since a deeper
    // index would have no effect on a shallower operation.
    enum Level { Scene, Channel, Source };
    using Operation = std::function<int(ScenarioInfoManager &, int, int, int)>;
    struct Row
    {
        const char *name;
        Level level;
        // Takes the store and the scene, channel and source indexes. Operations without a result
        // return -1 from their lambda, so for them the snapshot alone does the checking.
        Operation run;
    };
    const QList<Row> operations{
        {"addChannel", Scene, [](ScenarioInfoManager &m, int s, int, int) { return m.addChannel(s, "n", 3, true); }},
        {"addCameraChannel", Scene, [](ScenarioInfoManager &m, int s, int, int) { return m.addCameraChannel(s); }},
        {"renameScene", Scene, [](ScenarioInfoManager &m, int s, int, int) { m.renameScene(s, "x"); return -1; }},
        {"setSceneSel", Scene, [](ScenarioInfoManager &m, int s, int, int) { m.setSceneSel(s); return -1; }},
        {"setSceneChannelSel", Scene, [](ScenarioInfoManager &m, int s, int, int) { m.setSceneChannelSel(s, 4); return -1; }},
        {"deleteScene", Scene, [](ScenarioInfoManager &m, int s, int, int) { m.deleteScene(s); return -1; }},
        {"deleteAllChannels", Scene, [](ScenarioInfoManager &m, int s, int, int) { m.deleteAllChannels(s); return -1; }},
        {"copyChannel", Channel, [](ScenarioInfoManager &m, int s, int c, int) { return m.copyChannel(s, c); }},
        {"moveChannel", Channel, [](ScenarioInfoManager &m, int s, int c, int) { return m.moveChannel(s, c, 0); }},
        {"deleteChannel files", Channel, [](ScenarioInfoManager &m, int s, int c, int) { m.deleteChannel(s, c, true); return -1; }},
        {"deleteChannel", Channel, [](ScenarioInfoManager &m, int s, int c, int) { m.deleteChannel(s, c, false); return -1; }},
        {"renameChannel", Channel, [](ScenarioInfoManager &m, int s, int c, int) { m.renameChannel(s, c, "x"); return -1; }},
        {"setChannelVisible", Channel, [](ScenarioInfoManager &m, int s, int c, int) { m.setChannelVisible(s, c, false); return -1; }},
        {"addSource", Channel, [source](ScenarioInfoManager &m, int s, int c, int) { return m.addSource(s, c, source); }},
        {"rotateChannel", Channel, [](ScenarioInfoManager &m, int s, int c, int) { m.rotateChannel(s, c, 90); return -1; }},
        {"setChannelAlpha", Channel, [](ScenarioInfoManager &m, int s, int c, int) { m.setChannelAlpha(s, c, 9); return -1; }},
        {"clearChannelSourceSel", Channel, [](ScenarioInfoManager &m, int s, int c, int) { m.clearChannelSourceSel(s, c); return -1; }},
        {"setSourceInfo", Source, [source](ScenarioInfoManager &m, int s, int c, int i) { return m.setSourceInfo(s, c, i, source) ? 0 : -1; }},
        {"deleteSource", Source, [](ScenarioInfoManager &m, int s, int c, int i) { m.deleteSource(s, c, i); return -1; }},
    };
    // Positions out of range, by the deepest level an operation reads.
    const QList<std::array<int, 3>> badScenes{{-1, 0, 0}, {1, 0, 0}};
    // A channel operation must also reject a bad scene, so the lists build on each other: 2
    // positions for scenes, 4 for channels and 6 for sources.
    const QList<std::array<int, 3>> badChannels = badScenes + QList<std::array<int, 3>>{{0, -1, 0}, {0, 2, 0}};
    const QList<std::array<int, 3>> badSources = badChannels + QList<std::array<int, 3>>{{0, 0, 1}, {0, 0, -1}};
    // Taken after the source was added, so it is the state that every operation below must leave
    // as it is.
    const QByteArray before = snapshot(store);
    for (const Row &operation : operations) {
        const QList<std::array<int, 3>> &positions =
            operation.level == Scene ? badScenes : operation.level == Channel ? badChannels : badSources;
        for (const auto &at : positions) {
            // Names the operation and the position, since a failure inside the loop would
            // otherwise not tell which one it was.
            const QString where = QStringLiteral("%1 at %2 %3 %4").arg(operation.name).arg(at[0]).arg(at[1]).arg(at[2]);
            QVERIFY2(operation.run(store, at[0], at[1], at[2]) == -1, qPrintable(where));
            QVERIFY2(snapshot(store) == before, qPrintable(where));
        }
    }
    QCOMPARE(store.moveChannel(0, 0, 3), -1);   // past the end of the list
    QCOMPARE(store.moveChannel(0, 0, -1), -1);
    SceneInfo scene;
    ChannelInfo channel;
    SourceInfo found;
    QVERIFY(!store.getSceneInfo(1, scene));
    QVERIFY(!store.getChannelInfo(0, 2, channel));
    QVERIFY(!store.getSourceInfo(0, 0, 1, found));
    // A failed lookup leaves the caller's record as it was, here still empty.
    QVERIFY(found.sourceId.isEmpty());
    QCOMPARE(snapshot(store), before);
}

// Fixes which files go with a channel and which stay. Pictures and pages that belong to no other
// source are removed, while videos, shared documents and the files of a camera channel are kept.
void TestOlderScenario::channelDeletionFiles()
{
    OlderStoreFixture fixture;
    ScenarioInfoManager &store = fixture.open();
    const QString dir = fixture.cacheDir();
    // Creates a one-byte file in the cache folder and returns its path. Some calls below use it
    // only to put the file on disk.
    const auto file = [&fixture, &dir](const QString &name) {
        fixture.write(dir + '/' + name, "x");
        return dir + '/' + name;
    };
    // Channel 1 (the background): a picture, a shared document, a video with
    // its content folder, a picture with a content folder.
    store.addSource(0, 1, fileSource("p", 0, file("p.png")));
    store.addSource(0, 1, fileSource("d", 6, file("d.pdf"), "shared"));
    SourceInfo video = fileSource("v", 3, file("v.mp4"));
    video.contentFolder = dir + "/vcontent";
    file("vcontent/frame.png");
    store.addSource(0, 1, video);
    SourceInfo paged = fileSource("q", 5, file("q.png"), "qmd5");
    // This content folder lies in channelcontent and is named after the digest of its source,
    // unlike the folder of the video, which stays.
    paged.contentFolder = dir + "/channelcontent/qmd5";
    file("channelcontent/qmd5/page1.png");
    store.addSource(0, 1, paged);
    // Same path and same digest as the source "d", which is what makes the document count as
    // shared.
    store.addSource(0, 0, fileSource("d2", 6, dir + "/d.pdf", "shared"));   // the camera channel shares d.pdf
    store.addSource(0, 0, fileSource("c", 1, file("camera-file")));
    const QString backgroundId = OlderStoreTestAccess::sceneInfoList(store).at(0).channels.at(1).channelId;
    const QString cameraId = OlderStoreTestAccess::sceneInfoList(store).at(0).channels.at(0).channelId;
    // The folder of the background channel is left empty, while that of the camera channel gets a
    // file. The first must go with its channel and the second must stay.
    QDir().mkpath(dir + "/channelcontent/" + backgroundId);
    file("channelcontent/" + cameraId + "/kept.png");

    store.deleteChannel(0, 1, true);
    QVERIFY(!QFile::exists(dir + "/p.png"));
    QVERIFY(!QFile::exists(dir + "/q.png"));
    QVERIFY(!QFile::exists(dir + "/channelcontent/qmd5"));
    QVERIFY(QFile::exists(dir + "/d.pdf"));   // still used by the camera channel
    QVERIFY(QFile::exists(dir + "/v.mp4"));
    QVERIFY(QFile::exists(dir + "/vcontent/frame.png"));
    QVERIFY(!QFile::exists(dir + "/channelcontent/" + backgroundId));
    QCOMPARE(OlderStoreTestAccess::sceneInfoList(store).at(0).channels.size(), 1);

    // A camera channel touches no source file and keeps a folder with files.
    store.deleteChannel(0, 0, true);
    QVERIFY(QFile::exists(dir + "/camera-file"));
    // No source uses the document any more, yet it stays, because deleting a camera channel does
    // not touch the files of its sources.
    QVERIFY(QFile::exists(dir + "/d.pdf"));
    QVERIFY(QFile::exists(dir + "/channelcontent/" + cameraId + "/kept.png"));
    QVERIFY(OlderStoreTestAccess::sceneInfoList(store).at(0).channels.isEmpty());

    // A scene's drawing layer goes with it.
    const QString sceneId = OlderStoreTestAccess::sceneInfoList(store).at(0).sceneId;
    // Written only now, under the id of the scene, so that its removal can come from deleteScene
    // alone. The scene has no channels left by this point.
    file("edb/" + sceneId + ".edb");
    store.deleteScene(0);
    QVERIFY(!QFile::exists(dir + "/edb/" + sceneId + ".edb"));
}

// Deletes a scene whose ids and paths lead out of the cache folder or name the folder itself. The
// scene leaves the model, but nothing those paths point to may be removed.
void TestOlderScenario::hostilePathsStayOnDisk()
{
    OlderStoreFixture fixture;
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const QString dir = fixture.cacheDir();
    const QString victim = outside.path() + "/victim.png";
    fixture.write(victim, "keep");
    fixture.write(outside.path() + "/folder/inner.png", "keep");
    // A link inside the cache folder that leads outside. A path through it starts with the cache
    // folder as text but ends somewhere else.
    QVERIFY(QFile::link(outside.path(), dir + "/link"));
    // With the scene id "../edb/x" used below, the name edb/../edb/x.edb resolves to this file.
    fixture.write(dir + "/edb/x.edb", "keep");

    // The five sources use, in turn, steps upwards, a path outside, a file and a folder reached
    // through the link, the link itself, and the cache folder. The channel is neither a camera nor
    // hidden behind a shared digest, so deletion does reach its files.
    const QString channels = QStringLiteral(
        "{\"channelId\": \"../..\", \"type\": \"3\", \"sources\": ["
        "{\"sourceId\": \"1\", \"type\": \"0\", \"fullName\": \"%1/../../victim.png\"},"
        "{\"sourceId\": \"2\", \"type\": \"0\", \"fullName\": \"%2\"},"
        "{\"sourceId\": \"3\", \"type\": \"0\", \"fullName\": \"%1/link/victim.png\", \"contentFolder\": \"%1/link/folder\"},"
        "{\"sourceId\": \"4\", \"type\": \"0\", \"fullName\": \"%1/link\"},"
        "{\"sourceId\": \"5\", \"type\": \"0\", \"fullName\": \"%1\"}]}")
                                 .arg(dir, victim);
    fixture.write(fixture.filePath(),
                  scenarioWith(QStringLiteral("{\"sceneId\": \"../edb/x\", \"channels\": [%1]}").arg(channels).toUtf8()));
    // The channel id "../.." is resolved from this folder, so the folder has to exist for the path
    // to lead anywhere.
    QDir().mkpath(dir + "/channelcontent");
    ScenarioInfoManager &store = fixture.open();
    // Reading accepts all five sources. The refusal comes only when their files are about to be
    // deleted.
    QCOMPARE(OlderStoreTestAccess::sceneInfoList(store).first().channels.first().sources.size(), 5);
    // Started after the store was opened, so that only messages from the deletion are counted.
    MessageCapture capture;
    store.deleteScene(0);

    QVERIFY(OlderStoreTestAccess::sceneInfoList(store).isEmpty());
    QVERIFY(QFile::exists(victim));
    QVERIFY(QFile::exists(outside.path() + "/folder/inner.png"));
    // Asks about the link itself; a check with exists() would follow it and look at the folder
    // outside.
    QVERIFY(QFileInfo(dir + "/link").isSymLink());
    QVERIFY(QFileInfo(dir).isDir());
    QVERIFY(QFile::exists(dir + "/edb/x.edb"));
    QVERIFY(QFileInfo(dir + "/channelcontent").isDir());
    QVERIFY2(capture.count(QStringLiteral("left on disk")) >= 3, qPrintable(capture.joined()));
}

// Each row is valid JSON with something in it that cannot be read at some level. The expected
// count is that of the scenes still in the model, the default scene included.
void TestOlderScenario::partlyReadFilesAreKeptAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("scenes");
    const QByteArray scene = "{\"sceneId\": \"a\", \"name\": \"Mine\", \"channels\": []}";
    QTest::newRow("scenes an object") << QByteArray("{\"scenario\": {\"scenes\": {\"a\": 1}}}") << 1;
    QTest::newRow("scenes a string") << QByteArray("{\"scenario\": {\"scenes\": \"many\"}}") << 1;
    QTest::newRow("scenes of numbers") << QByteArray("{\"scenario\": {\"scenes\": [1, 2, 3]}}") << 1;
    // The node exists but is an array. That gives the default scene, whereas a missing node gives
    // none in the loading test.
    QTest::newRow("scenario an array") << QByteArray("{\"scenario\": [" + scene + "]}") << 1;
    QTest::newRow("channels a string")
        << scenarioWith("{\"sceneId\": \"a\", \"channels\": \"c\", \"staticStickers\": [{\"stickerId\": \"k\"}]}") << 1;
    QTest::newRow("a source of another type")
        << scenarioWith("{\"sceneId\": \"a\", \"channels\": [{\"channelId\": \"c\", \"sources\": [7]}]}") << 1;
    QTest::newRow("settings of another type")
        << scenarioWith("{\"sceneId\": \"a\", \"channels\": [{\"channelId\": \"c\", \"propertySettings\": 1}]}") << 1;
    // More scenes than the reader takes. The list stops at MaxElements, and the scenes beyond it
    // count as not read, so the file is kept aside like a damaged one.
    QByteArray many;
    for (int i = 0; i < 5000; ++i)
        many += (i ? "," : "") + QStringLiteral("{\"sceneId\": \"s%1\", \"channels\": []}").arg(i).toUtf8();
    QTest::newRow("5,000 scenes") << scenarioWith(many) << ScenarioInfoJson::MaxElements;
}

// What could not be read stays in a copy kept aside with the original bytes;
// a save writes what was read beside it, never over the copy.
void TestOlderScenario::partlyReadFilesAreKeptAside()
{
    QFETCH(QByteArray, content);
    QFETCH(int, scenes);
    OlderStoreFixture fixture;
    fixture.write(fixture.filePath(), content);
    MessageCapture capture;
    ScenarioInfoManager &store = fixture.open();

    QCOMPARE(OlderStoreTestAccess::sceneInfoList(store).size(), scenes);
    // The report is cut to 2,000 characters, because the row with thousands of scenes would make a
    // very long one.
    QVERIFY2(capture.count(QStringLiteral("scenario file read in part")) == 1, qPrintable(capture.joined().left(2000)));
    QCOMPARE(fixture.keptAside().size(), 1);
    // Saving is allowed here because the original has been moved aside, so its old name is free.
    QVERIFY(store.saveScenarioInfoToFile());
    QCOMPARE(fixture.keptAside().size(), 1);
    QCOMPARE(OlderStoreFixture::read(fixture.keptAside().first()), content);
    // Opens the file just saved. It must read in full, with the same number of scenes and without
    // a second copy being kept aside.
    QCOMPARE(OlderStoreTestAccess::sceneInfoList(fixture.open()).size(), scenes);
    QCOMPARE(fixture.keptAside().size(), 1);
}

// A file that cannot be moved aside (its folder is read-only while it is
// read) is not saved over later, when the folder could be written again.
void TestOlderScenario::aFileThatCannotBeMovedIsNeverSavedOver()
{
    OlderStoreFixture fixture;
    const QByteArray content = "{\"scenario\": {\"scenes\": \"many\"}}";
    fixture.write(fixture.filePath(), content);
    // Opening a store creates this folder, which could not happen once the cache folder is locked,
    // so it is made beforehand.
    QDir().mkpath(fixture.cacheDir() + QStringLiteral("/localimage"));
    UnwritableFolder locked(fixture.cacheDir());
    // Where the lock does not take hold, the file could be moved after all and the case would not
    // arise, so the test is skipped.
    if (!locked.isLocked())
        QSKIP(qPrintable(locked.why()));
    ScenarioInfoManager &store = fixture.open();
    // The folder can be written again before the save. The refusal below must therefore come from
    // what the store remembers about the file, not from the folder.
    locked.release();

    QVERIFY(!store.saveScenarioInfoToFile());
    QCOMPARE(OlderStoreFixture::read(fixture.filePath()), content);
    QVERIFY(fixture.keptAside().isEmpty());
}

// Sources that name the cache's own folders of boards and local pictures, as
// their file or their content folder: deleting them leaves every folder and
// file.
void TestOlderScenario::sourcesNamingCacheFoldersLeaveThem()
{
    OlderStoreFixture fixture;
    const QString dir = fixture.cacheDir();
    fixture.write(dir + "/localimage/picture.png", "keep");
    fixture.write(dir + "/edb/scene.edb", "keep");
    ScenarioInfoManager &store = fixture.open();
    // A folder given as the file of a picture, the type whose file is normally removed with its
    // channel.
    store.addSource(0, 1, fileSource("a", 0, dir + "/localimage"));
    // The digest equals the name of the folder, as it does for a content folder that may be
    // removed. The match alone must not be enough to delete this one.
    SourceInfo boards = fileSource("b", 5, dir + "/edb", "edb");
    boards.contentFolder = dir + "/edb";
    store.addSource(0, 1, boards);
    // A trailing slash and a final "/." spell the same folder in other ways, so a plain comparison
    // of the text would not recognise it.
    SourceInfo pictures = fileSource("c", 5, dir + "/localimage/", "localimage");
    pictures.contentFolder = dir + "/localimage/.";
    store.addSource(0, 1, pictures);
    MessageCapture capture;
    store.deleteChannel(0, 1, true);

    QCOMPARE(OlderStoreFixture::read(dir + "/localimage/picture.png"), QByteArray("keep"));
    QCOMPARE(OlderStoreFixture::read(dir + "/edb/scene.edb"), QByteArray("keep"));
    // The three sources give five paths: one file, then a file and a content folder twice. At
    // least four of them must be reported as kept.
    QVERIFY2(capture.count(QStringLiteral("left on disk")) >= 4, qPrintable(capture.joined()));
}

// The .moc file has to be included below, because a class with Q_OBJECT declared in a .cpp file
// needs its generated code compiled in the same place.
OCUVI_TEST_CLASS(TestOlderScenario)
#include "tst_olderscenario.moc"
