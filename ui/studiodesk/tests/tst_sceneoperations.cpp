// The scene store's default content from an installation folder, the scene
// patterns, copy, move, rename and delete (with its storyboard clean-up), the
// pending files taken up when a scene becomes current, and identifiers that
// must not become file names.
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/StoreListeners.h"
#include "studiodesk/scenario/ScenarioIds.h"
#include "SettingsDataManager.h"
#include "studiodesk/UsingFileInfoManager.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardStore.h"

#include "MessageCapture.h"
#include "StudioTestHome.h"
#include "TempHome.h"
#include "TestSuite.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Both folder names begin and end with a slash, so they go straight between the installation path
// and a file name, as in init().
const QString kThumbFolder = QStringLiteral("/defaultimages/scenethumb/");
const QString kSceneMaterial = QStringLiteral("/defaultimages/defaultmaterial/");

// Saves a 320 by 180 picture in one flat colour, creating the parent folders first. The flat
// colour lets a test tell from a single pixel which picture a thumbnail was made from, and the
// proportions are those of a 96 by 54 thumbnail.
void writePicture(const QString &path, QColor colour, const char *format = "PNG")
{
    QDir().mkpath(QFileInfo(path).path());
    QImage picture(320, 180, QImage::Format_RGB32);
    picture.fill(colour);
    picture.save(path, format);
}

// Writes raw bytes, creating the parent folders first. WriteOnly truncates, so a second call for
// the same path replaces the earlier content, and the file is closed when the function returns, so
// a store opened next reads all of it.
void writeSceneFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// Keeps the channel order, so comparing the result with a list checks the order as well as the
// names.
QStringList channelNamesInSceneOperations(const SceneData &scene)
{
    QStringList names;
    for (const ChannelData &channel : scene.channels)
        names << channel.name;
    return names;
}

} // namespace

// Qt Test runs init() before and cleanup() after each test function, and for each data row of
// patterns(), so a test starts with an empty data folder, a new installation folder and unset
// flags. A test calls open() to get a store, changes it, then compares the store in memory with
// savedScenario(), which reads the file on disk. A test that needs a prepared scenario file writes
// it before open(); calling open() again acts as a restart on the same folder.
class TestSceneOperations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstStartBuildsTheDefaultSceneFromTheInstallation();
    void onceOnlyBackgroundsAtLoad();
    void onceOnlyBackgroundsWithoutTheirFlags();
    void patterns_data();
    void patterns();
    void materialNarrationScene();
    void patternWithoutBuilderAddsNothing();
    void copyGivesNewIdentifiers();
    void moveAndRename();
    void deleteRemovesStoryboardFilesAndSharedFilesStay();
    void deleteKeepsTheSceneWhenStoryboardFilesStay();
    void hostileSceneIdsNameNoFile();
    void pendingFilesTakenUpWhenTheSceneBecomesCurrent();
    void pendingFileRecordsByIdentifier();

private:
    // The returned reference lasts until the next open() or cleanup(), both of which destroy the
    // store.
    EpisodeInfoManager &open();
    // Const for the fixture only: it still makes the store flush its saves, since a const
    // unique_ptr does not make its target const.
    QJsonObject savedScenario() const;
    QString scenarioPath() const { return m_cacheDir + QStringLiteral("/scenarioinfo.ini"); }

    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<QTemporaryDir> m_install;
    QString m_cacheDir;
    // Declared before m_store because the store is given a raw pointer to it. Members are
    // destroyed in reverse order, so the store goes first.
    std::unique_ptr<UsingFileInfoManager> m_files;
    std::unique_ptr<EpisodeInfoManager> m_store;
};

void TestSceneOperations::initTestCase()
{
    // Qt Test runs no test function once initTestCase() has failed, so init(), which writes to the
    // settings, is not reached unless this check holds.
    QVERIFY(settingsStoreIsIsolated());
}

void TestSceneOperations::init()
{
    // The settings object is shared by all tests in the process, and building a default scene sets
    // both flags. Without this reset a later test would find the once-only backgrounds already
    // marked as added.
    SettingsDataManager *settings = SettingsDataManager::Instance();
    settings->setAddedDefAnimationBg(false);
    settings->setAddedDefNewYearBg(false);
    settings->setViewPortrait(false);
    // English selects the names the tests expect, and goes with the fileph_en and file_en pictures
    // written below.
    settings->setLanguage(QStringLiteral("en"));

    m_home.reset(new TempHome);
    m_cacheDir = m_home->dataDir() + QStringLiteral("/4242");
    QDir().mkpath(m_cacheDir);
    m_install.reset(new QTemporaryDir);
    const QString install = m_install->path();
    // The first four pictures have different colours, which the rows of patterns_data() rely on:
    // custom is white, vcam green, record blue and live red.
    writePicture(install + kThumbFolder + "custom.png", Qt::white);
    writePicture(install + kThumbFolder + "vcam.png", Qt::green);
    writePicture(install + kThumbFolder + "record.png", Qt::blue);
    writePicture(install + kThumbFolder + "live.png", Qt::red);
    writePicture(install + kThumbFolder + "fileph_en.png", Qt::gray);
    writePicture(install + kThumbFolder + "material_narration.jpg", Qt::yellow, "JPG");
    // These bytes are no complete picture. The source made from the file is still expected under
    // its base name, "wave".
    writeSceneFile(install + kSceneMaterial + "animation/wave.gif", "GIF89a-wave");
    // One picture in each background folder, so a name in a source list shows which folder it came
    // from: p1 from 301back, b1 from background, n1 from newyear.
    writePicture(install + kSceneMaterial + "301back/p1.png", Qt::darkBlue);
    writePicture(install + kSceneMaterial + "background/b1.png", Qt::darkGreen);
    writePicture(install + kSceneMaterial + "newyear/n1.png", Qt::darkRed);
    // Writes Page1.png to Page15.png and a thumbnail for each, numbered without leading zeros. The
    // default scene's document is expected to report a pageCount of 15, so the two numbers must
    // change together.
    for (int page = 1; page <= 15; ++page) {
        writePicture(install + kSceneMaterial + QString("file_en/Page%1.png").arg(page), Qt::white);
        writePicture(install + kSceneMaterial + QString("file_en/Thumbnail%1.png").arg(page), Qt::white);
    }
}

void TestSceneOperations::cleanup()
{
    // The store goes first because it was built with a pointer to m_files.
    m_store.reset();
    m_files.reset();
}

// Builds a file manager and a store on m_cacheDir, reading whatever an earlier store or the test
// left there.
EpisodeInfoManager &TestSceneOperations::open()
{
    // The lambdas capture a copy of the path, so they do not depend on the fixture object.
    const QString folder = m_cacheDir;
    // The old store must be gone before m_files is replaced, or it would be left with a pointer to
    // a destroyed manager.
    m_store.reset();
    m_files.reset(new UsingFileInfoManager([folder] { return folder; }));
    m_store.reset(new EpisodeInfoManager([folder] { return folder; }, m_files.get(), m_install->path()));
    StoreListeners::attach(m_store.get());
    return *m_store;
}

// Returns the "scenario" object as it stands on disk. A missing file, unreadable JSON or a missing
// key gives an empty object, so tests that look up a scene or count scenes in it fail on their own
// comparison.
QJsonObject TestSceneOperations::savedScenario() const
{
    // Saves may still be waiting in the store; without the flush the file could lag behind the
    // memory it is compared with.
    if (m_store)
        m_store->flushSaves();
    QFile file(scenarioPath());
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object().value("scenario").toObject();
}

void TestSceneOperations::firstStartBuildsTheDefaultSceneFromTheInstallation()
{
    // init() leaves no scenario file, so this open() has to build the scene itself.
    EpisodeInfoManager &store = open();
    SceneData scene;
    QVERIFY(store.getSceneDataByIndex(0, scene));
    QCOMPARE(channelNamesInSceneOperations(scene), QStringList({"Camera", "Doc area", "Background"}));
    QCOMPARE(scene.thumb, m_cacheDir + "/sceneThumbs/" + scene.sceneId + ".png");
    QCOMPARE(QImage(scene.thumb).size(), QSize(96, 54));

    const ChannelData camera = scene.channels.at(0);
    QCOMPARE(camera.sources.size(), 1);
    QCOMPARE(camera.sources.first().type, 1);
    const ChannelData document = scene.channels.at(1);
    QCOMPARE(document.sources.size(), 1);
    QCOMPARE(document.sources.first().pageCount, 15);
    // A selection is stored as the source's identifier, not as its index.
    QCOMPARE(document.sourceSel, document.sources.first().sourceId);

    const ChannelData background = scene.channels.at(2);
    QStringList names;
    for (const SourceData &source : background.sources)
        names << source.name;
    // The order is fixed by folder, 301back, animation, newyear, background, and not by name; the
    // file extensions are dropped.
    QCOMPARE(names, QStringList({"p1", "wave", "n1", "b1"}));
    QCOMPARE(background.sourceSel, background.sources.first().sourceId);
    // init() cleared both flags, so building the default scene must have set them. This is what
    // stops the next load from adding wave and n1 again.
    QVERIFY(SettingsDataManager::Instance()->isAddedDefAnimationBg());
    QVERIFY(SettingsDataManager::Instance()->isAddedDefNewYearBg());

    // Written at once, and every picture source shows a cached copy.
    QCOMPARE(savedScenario().value("scenes").toArray().size(), 1);
    for (const SourceData &source : background.sources)
        QVERIFY(source.description.startsWith(m_cacheDir + "/channelcontent/"));
}

void TestSceneOperations::onceOnlyBackgroundsAtLoad()
{
    const QString sceneId = ScenarioIds::create();
    // The scene has a channel of type 3 followed by one of type 0, both without sources. Each %1
    // is replaced by the same identifier, so currentScene names the scene in the list.
    const QByteArray file = QStringLiteral("{\"scenario\": {\"currentScene\": \"%1\", \"scenes\": ["
                                           "{\"sceneId\": \"%1\", \"channels\": ["
                                           "{\"channelId\": \"%2\", \"type\": \"3\"}, "
                                           "{\"channelId\": \"%3\", \"type\": \"0\"}]}]}}")
                                .arg(sceneId, ScenarioIds::create(), ScenarioIds::create())
                                .toUtf8();
    writeSceneFile(scenarioPath(), file);

    SceneData scene;
    open().getSceneDataByIndex(0, scene);
    // Only the type 0 channel is topped up; the type 3 channel stays empty.
    QCOMPARE(scene.channels.first().sources.size(), 0);
    QStringList names;
    for (const SourceData &source : scene.channels.last().sources)
        names << source.name;
    // The top-up at load takes the animation and newyear folders only. The pictures p1 and b1,
    // which a newly built default scene also gets, are absent.
    QCOMPARE(names, QStringList({"wave", "n1"}));

    // Both flags set: new pictures in the folders are not offered again.
    writeSceneFile(m_install->path() + kSceneMaterial + "animation/other.gif", "GIF89a-other");
    // Writing the first bytes again empties both channels, so it is the flags, and not pictures
    // already in the channel, that keep the sources from being added.
    writeSceneFile(scenarioPath(), file);
    open().getSceneDataByIndex(0, scene);
    QVERIFY(scene.channels.last().sources.isEmpty());
}

// A settings file that cannot be written keeps both flags unset: the
// pictures already in the channel still make the top-up once-only.
void TestSceneOperations::onceOnlyBackgroundsWithoutTheirFlags()
{
    SceneData scene;
    QVERIFY(open().getSceneDataByIndex(0, scene));
    const int sources = scene.channels.last().sources.size();
    // The four are p1, wave, n1 and b1 in the last channel, Background.
    QCOMPARE(sources, 4);
    // Three starts in a row show that nothing piles up: if wave and n1 were added again at each
    // start, the count would be 6 after the first pass and 10 after the third.
    for (int start = 0; start < 3; ++start) {
        SettingsDataManager::Instance()->setAddedDefAnimationBg(false);
        SettingsDataManager::Instance()->setAddedDefNewYearBg(false);
        EpisodeInfoManager &store = open();
        // Saves what this start ended with, so the next pass loads that state and any duplicate
        // would carry over.
        store.saveScenarioInfoToFile();
        QVERIFY(store.getSceneDataByIndex(0, scene));
        QCOMPARE(scene.channels.last().sources.size(), sources);
    }
}

// Each row runs patterns() once. The column names and types must match its QFETCH lines, or the
// fetch fails at run time.
void TestSceneOperations::patterns_data()
{
    QTest::addColumn<int>("pattern");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("idLength");
    QTest::addColumn<QStringList>("channels");
    QTest::addColumn<int>("channelSel");
    QTest::addColumn<QColor>("thumbColour");

    QTest::newRow("blank") << 0 << "Blank" << 38 << QStringList({"Background"}) << 0 << QColor(Qt::white);
    QTest::newRow("virtual camera") << 1 << "Virtual Camera" << 38 << QStringList({"Camera", "Background"}) << 0
                                    << QColor(Qt::green);
    // The selected channel is an index into the list before it: 1 is "Doc area" here, while the
    // other patterns select their first channel.
    QTest::newRow("picture in picture") << 2 << "Picture in Picture" << 38
                                        << QStringList({"Camera", "Doc area", "Background"}) << 1 << QColor(Qt::blue);
    // The one pattern whose scene identifier has 36 characters instead of 38; patterns() still
    // expects 38 for its channels and sources.
    QTest::newRow("live") << 3 << "Live Scene" << 36
                          << QStringList({"Foreground Channel", "Camera", "Doc Channel", "Background"}) << 0
                          << QColor(Qt::red);
}

void TestSceneOperations::patterns()
{
    QFETCH(int, pattern);
    QFETCH(QString, name);
    QFETCH(int, idLength);
    QFETCH(QStringList, channels);
    QFETCH(int, channelSel);
    QFETCH(QColor, thumbColour);

    EpisodeInfoManager &store = open();
    // Taken before the scene is added, to show at the end that adding a scene does not make it
    // current.
    const QString current = store.getCurrentSceneId();
    QString sceneId;
    QVERIFY(store.addScene(ScenePattern(pattern), sceneId));
    QCOMPARE(sceneId.size(), idLength);
    QVERIFY(ScenarioIds::isStoreForm(sceneId));

    SceneData scene;
    // The default scene holds index 0, so the new scene is appended at 1.
    QVERIFY(store.getSceneDataByIndex(1, scene));
    QCOMPARE(scene.sceneId, sceneId);
    QCOMPARE(scene.name, name);
    QCOMPARE(channelNamesInSceneOperations(scene), channels);
    QCOMPARE(scene.channelSel, channelSel);
    for (const ChannelData &channel : scene.channels) {
        QCOMPARE(channel.channelId.size(), 38);
        for (const SourceData &source : channel.sources)
            QCOMPARE(source.sourceId.size(), 38);
    }
    // The installed picture is one flat colour in a lossless format, so one pixel inside the
    // thumbnail identifies it exactly.
    QCOMPARE(QColor(QImage(scene.thumb).pixel(48, 40)), thumbColour);
    QCOMPARE(store.getCurrentSceneId(), current);
    QCOMPARE(savedScenario().value("scenes").toArray().at(1).toObject().value("sceneId").toString(), sceneId);
}

void TestSceneOperations::materialNarrationScene()
{
    EpisodeInfoManager &store = open();
    MessageCapture log;
    QString sceneId;
    QVERIFY(store.addMaterialNarrationScene(sceneId));
    SceneData scene;
    QVERIFY(store.getSceneData(sceneId, scene));
    QCOMPARE(channelNamesInSceneOperations(scene), QStringList({"Material", "Background"}));
    // The background channel is there but hidden.
    QVERIFY(!scene.channels.last().visible);
    QCOMPARE(scene.channels.first().geometry, QRectF(0, 0, 1280, 720));
    QCOMPARE(scene.channels.first().sources.first().name, QString("Sample"));
    // Yellow has red at 255. The sample is a JPEG, which is lossy, so only this one component is
    // compared.
    QCOMPARE(QColor(QImage(scene.thumb).pixel(48, 40)).red(), 255);   // the yellow sample
    QCOMPARE(log.count("material-narration-scene-create-succeeded"), 1);

    // Without a thumbnail the scene is not added.
    const QJsonObject before = savedScenario();
    // A plain file in place of the folder makes it impossible to write any thumbnail below it. The
    // folder has to be removed first, since a file cannot be opened for writing where a directory
    // stands.
    QDir(m_cacheDir + "/sceneThumbs").removeRecursively();
    writeSceneFile(m_cacheDir + "/sceneThumbs", "a file where the folder belongs");
    QVERIFY(!store.addMaterialNarrationScene(sceneId));
    // The default scene and the first narration scene; the failed call added none.
    QCOMPARE(store.scenarioData()->scenes.size(), 2);
    QCOMPARE(savedScenario(), before);
    QCOMPARE(log.count("material-narration-scene-create-failed"), 1);
}

void TestSceneOperations::patternWithoutBuilderAddsNothing()
{
    EpisodeInfoManager &store = open();
    const QJsonObject before = savedScenario();
    QString sceneId = "untouched";
    // The rows of patterns_data() cover 0 to 3; 4 is the first value past them. The call must
    // return false and leave the output argument, the scene list and the saved file as they were.
    QVERIFY(!store.addScene(ScenePattern(4), sceneId));
    QCOMPARE(sceneId, QString("untouched"));
    QCOMPARE(store.scenarioData()->scenes.size(), 1);
    QCOMPARE(savedScenario(), before);
}

void TestSceneOperations::copyGivesNewIdentifiers()
{
    EpisodeInfoManager &store = open();
    SceneData original;
    store.getSceneDataByIndex(0, original);
    QString copyId;
    // There is one scene, so index 5 is out of range and nothing is copied.
    QVERIFY(!store.copyScene(5, copyId));
    QVERIFY(store.copyScene(0, copyId));
    SceneData copy;
    QVERIFY(store.getSceneDataByIndex(1, copy));
    QCOMPARE(copy.sceneId, copyId);
    QCOMPARE(copy.name, original.name);
    QCOMPARE(copy.channelSel, original.channelSel);
    // The copy shows the same thumbnail file, not a duplicate under its own identifier.
    QCOMPARE(copy.thumb, original.thumb);

    // Collects the scene, channel and source identifiers of the original in one set, so an
    // identifier reused at another level would be noticed too.
    QSet<QString> originalIds{original.sceneId};
    for (const ChannelData &channel : original.channels) {
        originalIds << channel.channelId;
        for (const SourceData &source : channel.sources)
            originalIds << source.sourceId;
    }
    for (int c = 0; c < copy.channels.size(); ++c) {
        const ChannelData &channel = copy.channels.at(c);
        QVERIFY(!originalIds.contains(channel.channelId));
        // Finds the position of the original's selected source, or -1 if no source matches. As the
        // copy's sources have new identifiers, its sourceSel must be translated: if the original
        // selects source 0, the copy must name the new identifier of its own source 0.
        const int selected = [&] {
            for (int s = 0; s < original.channels.at(c).sources.size(); ++s) {
                if (original.channels.at(c).sources.at(s).sourceId == original.channels.at(c).sourceSel)
                    return s;
            }
            return -1;
        }();
        if (selected >= 0)
            QCOMPARE(channel.sourceSel, channel.sources.at(selected).sourceId);
        for (int s = 0; s < channel.sources.size(); ++s) {
            QVERIFY(!originalIds.contains(channel.sources.at(s).sourceId));
            // Equal md5 values mean that both scenes refer to the same cached content, which is
            // why a later delete must check for other users.
            QCOMPARE(channel.sources.at(s).md5, original.channels.at(c).sources.at(s).md5);
        }
    }
    QCOMPARE(savedScenario().value("scenes").toArray().size(), 2);
}

void TestSceneOperations::moveAndRename()
{
    EpisodeInfoManager &store = open();
    QString second;
    QString third;
    store.addBlankScene(second);
    store.addBlankScene(third);
    // Remembered by identifier before the moves, as the index no longer finds the scene
    // afterwards.
    const QString first = store.scenarioData()->scenes.first().sceneId;

    // With three scenes the valid indexes are 0 to 2. Moving a scene onto itself succeeds, while 3
    // and -1 are refused.
    QVERIFY(store.moveScene(1, 1));
    QVERIFY(!store.moveScene(0, 3));
    QVERIFY(!store.moveScene(-1, 0));
    // The target is the position the scene ends up at: first, second, third becomes second, third,
    // first.
    QVERIFY(store.moveScene(0, 2));
    const QJsonArray saved = savedScenario().value("scenes").toArray();
    QCOMPARE(saved.at(0).toObject().value("sceneId").toString(), second);
    QCOMPARE(saved.at(1).toObject().value("sceneId").toString(), third);
    QCOMPARE(saved.at(2).toObject().value("sceneId").toString(), first);

    // Index 3 equals the number of scenes and is refused, as in moveScene().
    QVERIFY(!store.renameScene(3, "x"));
    QVERIFY(store.renameScene(0, "Renamed"));
    QCOMPARE(store.scenarioData()->scenes.first().name, QString("Renamed"));
    QCOMPARE(savedScenario().value("scenes").toArray().at(0).toObject().value("name").toString(), QString("Renamed"));
}

void TestSceneOperations::deleteRemovesStoryboardFilesAndSharedFilesStay()
{
    EpisodeInfoManager &store = open();
    QString copyId;
    store.copyScene(0, copyId);   // shares every cached file with scene 0
    QString blankId;
    store.addBlankScene(blankId);
    const QString current = store.getCurrentSceneId();
    const QString root = m_cacheDir + "/current-scene-auto-record";
    // Puts a draft where the copy's own would be, under the sanitised form of its identifier, so
    // the deletion has a file to remove.
    writeSceneFile(root + "/drafts/" + sanitizeStoryboardFileName(copyId) + ".json", "{}");

    MessageCapture log;
    // The order is default scene, copy, blank scene, so index 1 is the copy.
    QVERIFY(store.deleteScene(1));
    QVERIFY(!QFile::exists(root + "/drafts/" + sanitizeStoryboardFileName(copyId) + ".json"));
    QCOMPARE(log.count("material-narration-scene-cleanup-succeeded"), 1);
    // The test does not write this manifest itself. It belongs to no single scene, so deleting one
    // must leave it in place.
    QVERIFY(QFile::exists(root + "/narration-assets/manifest.json"));
    QCOMPARE(store.scenarioData()->scenes.size(), 2);
    QCOMPARE(store.getCurrentSceneId(), current);
    // Scene 0 still shows every file the copy shared.
    for (const ChannelData &channel : store.scenarioData()->scenes.first().channels) {
        for (const SourceData &source : channel.sources) {
            // Sources without an md5 have no cached file to look up, and sources of type 1, such
            // as the default camera, are left out.
            if (!source.md5.isEmpty() && source.type != 1)
                QVERIFY(m_files->containsFile(source.md5));
        }
    }

    // Deleting the current scene leaves currentScene naming it; the welcome
    // document was its own, the background pictures the blank scene keeps.
    const QString welcome = store.scenarioData()->scenes.first().channels.at(1).sources.first().contentFolder;
    // Both folders are read before the deletion, because the scene data naming them goes with it.
    // This one belongs to the first background picture, which the blank scene uses as well.
    const QString background = store.scenarioData()->scenes.first().channels.at(2).sources.first().contentFolder;
    QVERIFY(QFileInfo(welcome).isDir());
    QVERIFY(store.deleteScene(0));
    QCOMPARE(store.getCurrentSceneId(), current);
    QCOMPARE(savedScenario().value("scenes").toArray().size(), 1);
    // The copy that shared the document is already deleted, so scene 0 was its last user and the
    // cached folder goes with it.
    QVERIFY(!QFileInfo::exists(welcome));
    QVERIFY(QFileInfo(background).isDir());
    // One scene is left, at index 0, so index 1 is out of range.
    QVERIFY(!store.deleteScene(1));
}

void TestSceneOperations::deleteKeepsTheSceneWhenStoryboardFilesStay()
{
    EpisodeInfoManager &store = open();
    const QString sceneId = store.scenarioData()->scenes.first().sceneId;
    // A folder where the scene's draft belongs cannot be removed as a file.
    writeSceneFile(m_cacheDir + "/current-scene-auto-record/drafts/" + sanitizeStoryboardFileName(sceneId) + ".json/x",
              "x");
    // Taken before the attempts, so the whole saved scenario can be compared after both were
    // refused.
    const QJsonObject before = savedScenario();

    MessageCapture log;
    QVERIFY(!store.prepareSceneDeletion(0));
    QVERIFY(!store.deleteScene(0));
    QCOMPARE(store.scenarioData()->scenes.size(), 1);
    // The channels are intact too: the refusal comes before any part of the scene is taken away.
    QCOMPARE(store.scenarioData()->scenes.first().channels.size(), 3);
    QCOMPARE(savedScenario(), before);
    // prepareSceneDeletion() and deleteScene() each try the clean-up and each report the failure,
    // which makes two.
    QCOMPARE(log.count("material-narration-scene-cleanup-failed"), 2);
    QCOMPARE(log.count("errorCode= scene-draft-remove-failed"), 2);
}

void TestSceneOperations::hostileSceneIdsNameNoFile()
{
    // As a file name below sceneThumbs this would climb two folders and end beside the account's
    // own folder.
    const QString hostile = QStringLiteral("../../escape");
    writeSceneFile(scenarioPath(), QStringLiteral("{\"scenario\": {\"currentScene\": \"%1\", \"scenes\": [{\"sceneId\": "
                                             "\"%1\", \"name\": \"Bad\", \"channels\": []}]}}")
                                  .arg(hostile)
                                  .toUtf8());
    // Would be the draft of the hostile id once its slashes are dropped.
    const QString decoy = m_cacheDir + "/current-scene-auto-record/drafts/....escape.json";
    writeSceneFile(decoy, "{}");

    EpisodeInfoManager &store = open();
    MessageCapture log;
    // A valid picture, so the refusal below comes from the identifier and not from the image.
    QImage thumb(96, 54, QImage::Format_RGBA8888);
    thumb.fill(Qt::red);
    QString path;
    QVERIFY(!store.saveSceneThumb(thumb, hostile, path));
    QVERIFY(!store.makePatternSceneThumb(ScenePatternBlank, hostile, path));
    QVERIFY(!QFileInfo::exists(m_cacheDir + "/sceneThumbs/../../escape.png"));

    // The scene can still be deleted. The storyboard clean-up is refused for its identifier, which
    // is logged once, and the decoy draft stays.
    QVERIFY(store.deleteScene(0));
    QVERIFY(QFile::exists(decoy));
    QCOMPARE(log.count("identifier refused for storyboard files"), 1);
    QVERIFY(store.scenarioData()->scenes.isEmpty());
}

void TestSceneOperations::pendingFilesTakenUpWhenTheSceneBecomesCurrent()
{
    EpisodeInfoManager &store = open();
    QString sceneId;
    store.addBlankScene(sceneId);
    // The blank scene has one channel, its background, and the scene is not current yet. The
    // document channel of the current scene serves as a contrast.
    const QString channelId = store.scenarioData()->scenes.at(1).channels.first().channelId;
    const QString docChannel = store.scenarioData()->scenes.at(0).channels.at(1).channelId;

    // Two md5 values, of which only this one gets a record in m_files; the other stands for a file
    // the manager does not know.
    const QString finished = "0123456789abcdef0123456789abcdef";
    const QString lost = "fedcba9876543210fedcba9876543210";
    UsingFileInfo info;
    info.md5 = finished;
    info.name = "song";
    info.ext = "mp3";
    info.fileType = 13;   // audio from the cloud disk: no pages
    m_files->addUsingFileInfo(info);
    TransitionData pendingFinished;
    pendingFinished.md5 = finished;
    TransitionData pendingLost;
    pendingLost.md5 = lost;
    QVERIFY(store.addTransitionData(sceneId, channelId, pendingLost));
    QVERIFY(store.addTransitionData(sceneId, channelId, pendingFinished));
    // The same finished file is also waiting in the scene that is current now, to show later that
    // a switch leaves other scenes alone.
    QVERIFY(store.addTransitionData(store.getCurrentSceneId(), docChannel, pendingFinished));

    // Making the scene current is what processes its pending records: a known file becomes a
    // source, an unknown one is marked as failed.
    store.setCurrentSceneId(sceneId);
    QCOMPARE(store.getCurrentSceneId(), sceneId);
    ChannelData channel;
    QVERIFY(store.getChannelData(sceneId, channelId, channel));
    // Two records were pending. The finished one turned into a source, so what remains is the lost
    // one, flagged as failed.
    QCOMPARE(channel.transitions.size(), 1);
    QVERIFY(channel.transitions.first().failed);
    QCOMPARE(channel.sources.last().md5, finished);
    // The source type is derived from the file record: fileType 13 gives type 4.
    QCOMPARE(channel.sources.last().type, 4);
    QVERIFY(channel.sourceSel != channel.sources.last().sourceId);   // the background had sources
    // The adopted source was saved; the other scene's record waits.
    const QJsonArray savedSources = savedScenario()
                                        .value("scenes").toArray().at(1).toObject()
                                        .value("channels").toArray().first().toObject()
                                        .value("sources").toArray();
    QCOMPARE(savedSources.last().toObject().value("md5").toString(), finished);
    ChannelData other;
    store.getChannelData(store.scenarioData()->scenes.first().sceneId, docChannel, other);
    // Its file is known as well, yet the record is still there, because only the scene that
    // becomes current is processed.
    QCOMPARE(other.transitions.size(), 1);
}

void TestSceneOperations::pendingFileRecordsByIdentifier()
{
    EpisodeInfoManager &store = open();
    const QString sceneId = store.getCurrentSceneId();
    const QString channelId = store.scenarioData()->scenes.first().channels.first().channelId;
    TransitionData data;
    data.md5 = "abc";
    // A newly created identifier matches nothing in the store. Either an unknown scene or an
    // unknown channel is enough for the record to be refused.
    QVERIFY(!store.addTransitionData(ScenarioIds::create(), channelId, data));
    QVERIFY(!store.addTransitionData(sceneId, ScenarioIds::create(), data));
    QVERIFY(store.addTransitionData(sceneId, channelId, data));
    // The result says whether the scene and channel were found, not whether a record was removed:
    // "nomatch" returns true, an unknown channel false.
    QVERIFY(store.removeTransitionData(sceneId, channelId, "nomatch"));
    QVERIFY(store.removeTransitionData(sceneId, channelId, "abc"));
    QVERIFY(!store.removeTransitionData(sceneId, ScenarioIds::create(), "abc"));

    MessageCapture log;
    // Neither call returns a result here, so the log is what shows the refusal. One names an
    // unknown channel and the other an unknown scene: the general message appears twice, each of
    // the two specific ones once.
    store.transitionOver(sceneId, ScenarioIds::create(), "abc");
    store.transitionFailed(ScenarioIds::create(), channelId, "abc");
    QCOMPARE(log.count("the scene id or channel id has errors"), 2);
    QCOMPARE(log.count("getChannelIndexById return false"), 1);
    QCOMPARE(log.count("verifySceneId return false"), 1);
}

// The moc include after this line is needed because a Q_OBJECT class is defined in a source file,
// and it must follow the class definition.
OCUVI_TEST_CLASS(TestSceneOperations)
#include "tst_sceneoperations.moc"
