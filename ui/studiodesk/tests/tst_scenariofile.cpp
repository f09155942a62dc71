// The scenario file: what the writer puts down, how tolerantly the reader
// takes each key back, and what the loader does with files it cannot use.
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/scenario/ScenarioIds.h"
#include "studiodesk/UsingFileInfoManager.h"

#include "MessageCapture.h"
#include "ProgramRunner.h"
#include "ScenarioFixture.h"
#include "TestSuite.h"

#include <QDir>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <csignal>
#include <cstdio>

namespace {

// Assembles scenario files as JSON text, lets an EpisodeInfoManager load them from a
// ScenarioFixture's cache folder, and checks the loaded tree, the logged lines and the bytes on
// disk. The text builders nest, from a source up through channel and scene to the whole file, so a
// table row states just the members it is about, and probe turns a name from the row into the
// loaded value. Opening the same fixture a second time plays the part of a restart. Raw file reads
// follow flushSaves, so that a save still under way cannot be missed. The test program also serves
// as its own child process, which keeps saving until the last test kills it.
const QString kSceneId = QStringLiteral("{11111111-1111-4111-8111-111111111111}");
const QString kSecondSceneId = QStringLiteral("{11111111-1111-4111-8111-111111111112}");
const QString kChannelId = QStringLiteral("{22222222-2222-4222-8222-222222222222}");
const QString kSourceId = QStringLiteral("{33333333-3333-4333-8333-333333333333}");

// Goes in as the first argument of the child process, with the cache folder behind it, which is
// why runSaver takes the folder from argv[2].
const char kSaverWord[] = "scenario-saver";

// A studio that saves its scenario without pause until it is killed.
int runSaver(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    UsingFileInfoManager files([folder] { return folder; });
    EpisodeInfoManager store([folder] { return folder; }, &files);
    // The parent waits for this word before it starts timing the kill. The flush is needed because
    // output to a pipe is buffered and the loop below never ends, so the word would otherwise stay
    // in the buffer until the parent gave up.
    std::printf("saving\n");
    std::fflush(stdout);
    // The requested name grows from 0 to 96 characters and then starts over (save 97 asks for
    // length 0 again), so neighbouring saves differ in content and length. A file mixed from two
    // saves or cut off would then not pass for a whole one by chance.
    for (int save = 0;; ++save) {
        store.renameScene(0, QString(save % 97, QLatin1Char('x')));
        store.saveScenarioInfoToFile();
    }
}

QByteArray fileWithScenario(const QString &scenario)
{
    // The argument is pasted in as raw JSON without quoting or checks, which lets a row pass a
    // value of the wrong kind as easily as a proper object.
    return QStringLiteral("{\"scenario\": %1}").arg(scenario).toUtf8();
}

QString sceneText(const QString &sceneId, const QString &members)
{
    // Both values go into one arg call, which fills the places in a single pass, so a "%1" inside
    // members would stay as it is. The members must not be empty: the comma before them would then
    // stand in front of the closing brace and the file would no longer parse.
    return QStringLiteral("{\"sceneId\": \"%1\", \"name\": \"One\", \"channelSel\": 0, %2}").arg(sceneId, members);
}

QByteArray fileWithScene(const QString &members)
{
    // The same identifier goes into currentScene and into the one scene, so files built here have
    // a current scene that exists.
    return fileWithScenario(
        QStringLiteral("{\"currentScene\": \"%1\", \"scenes\": [%2]}").arg(kSceneId, sceneText(kSceneId, members)));
}

QByteArray fileWithChannel(const QString &channel)
{
    return fileWithScene(QStringLiteral("\"channels\": [%1]").arg(channel));
}

QByteArray fileWithChannelMembers(const QString &members)
{
    // The type is given as text because the reader takes types from text; as a JSON number it
    // would read 0. Here too the members follow a comma and must not be empty.
    return fileWithChannel(
        QStringLiteral("{\"channelId\": \"%1\", \"name\": \"Area\", \"type\": \"3\", %2}").arg(kChannelId, members));
}

QByteArray fileWithSource(const QString &members)
{
    return fileWithChannelMembers(
        QStringLiteral("\"visible\": true, \"sources\": [{\"sourceId\": \"%1\", %2}]").arg(kSourceId, members));
}

// A complete camera object that stands beside the channels array instead of in it. The description
// of its source names a device, and that is what separates it from the row further down whose
// source has none and is dropped. Its name "Main" and type "1" differ on purpose from what the
// loaded channel is expected to show.
const QString kCameraMainCamera = QStringLiteral(
    "\"mainCamera\": {\"channelId\": \"{44444444-4444-4444-8444-444444444444}\", \"name\": \"Main\", "
    "\"type\": \"1\", \"visible\": true, \"sources\": [{\"sourceId\": \"{55555555-5555-4555-8555-555555555555}\", "
    "\"type\": \"1\", \"description\": \"/dev/video0\"}]}");

// The smallest channel the rows need: no name, no sources, no visible key. In the mainCamera rows
// it is the channel that ends up last.
const QString kOneChannel = QStringLiteral(
    "\"channels\": [{\"channelId\": \"{22222222-2222-4222-8222-222222222222}\", \"type\": \"0\"}]");

// One value of the loaded tree, named as the reader table names it: the
// first scene, its first and last channel, the last channel's first source.
QVariant probe(EpisodeInfoManager &store, const QString &what)
{
    // Walks down from scenario to scene, channel and source, and answers a name as soon as its
    // level is reached. Counts are answered before the check for an empty list, so a row can
    // expect 0. Deeper names on an empty list give a text such as "no channel", which fails the
    // comparison with a readable message instead of calling first() on an empty list.
    const ScenarioData &scenario = *store.scenarioData();
    if (what == QLatin1String("sceneCount"))
        return scenario.scenes.size();
    if (what == QLatin1String("currentScene"))
        return scenario.currentScene;
    if (scenario.scenes.isEmpty())
        return QStringLiteral("no scene");
    const SceneData &scene = scenario.scenes.first();
    if (what == QLatin1String("channelCount"))
        return scene.channels.size();
    if (scene.channels.isEmpty())
        return QStringLiteral("no channel");
    const ChannelData &first = scene.channels.first();
    // With a single channel this is the same one as first. They differ when a mainCamera has been
    // put in front: then first is the converted camera and this one is the channel from the array.
    const ChannelData &channel = scene.channels.last();
    const QHash<QString, QVariant> channelValues{
        {QStringLiteral("firstChannel.name"), first.name},
        {QStringLiteral("firstChannel.type"), first.type},
        {QStringLiteral("firstChannel.visible"), first.visible},
        {QStringLiteral("firstChannel.sourceCount"), first.sources.size()},
        {QStringLiteral("channel.type"), channel.type},
        {QStringLiteral("channel.visible"), channel.visible},
        {QStringLiteral("channel.animationType"), channel.settings.animationType},
        {QStringLiteral("channel.animationSpan"), channel.settings.animationSpan},
        {QStringLiteral("channel.width"), channel.geometry.width()},
        {QStringLiteral("sourceCount"), channel.sources.size()},
    };
    if (channelValues.contains(what))
        return channelValues.value(what);
    if (channel.sources.isEmpty())
        return QStringLiteral("no source");
    const SourceData &source = channel.sources.first();
    const CameraSettings &camera = source.camerasettings;
    // The three keying numbers are joined into one text, for example "400/80/100", so one row
    // checks all three together and a failure shows which of them is off.
    const QHash<QString, QVariant> sourceValues{
        {QStringLiteral("source.sourceId"), source.sourceId},
        {QStringLiteral("source.type"), source.type},
        {QStringLiteral("source.currentPage"), source.currentPage},
        {QStringLiteral("source.pageCount"), source.pageCount},
        {QStringLiteral("source.mediaPosition"), source.mediaPosition},
        {QStringLiteral("source.speed"), source.avsettings.speed},
        {QStringLiteral("source.volumn"), source.avsettings.volumn},
        {QStringLiteral("source.alpha"), camera.alpha},
        {QStringLiteral("source.whiten"), camera.whiten},
        {QStringLiteral("source.keying"),
         QStringLiteral("%1/%2/%3").arg(camera.similarity).arg(camera.smoothness).arg(camera.colorreduce)},
    };
    // A misspelt name in a row comes back as this text, which no row expects, so the row fails
    // instead of comparing against some default.
    return sourceValues.value(what, QStringLiteral("unknown probe"));
}

SourceData fullSource()
{
    // The values avoid the defaults seen in the reader table: keying is 300/60/90 and not
    // 400/80/100, currentPage 7 and not 1, speed "1.5" and not "1.0". A key lost on the way out or
    // back would therefore show. Give a new field a value other than its default as well, or the
    // round trip proves nothing for it.
    SourceData source;
    source.sourceId = ScenarioIds::create();
    source.type = 6;
    // Every kind of character the writer has to escape or encode.
    source.name = QStringLiteral("Deck \"Q3\" \\ \u00e9t\u00e9\t\x01\x7f \U0001F600 ") + QChar(0xd800) + QChar('!');
    source.ext = QStringLiteral("pdf");
    source.description = QStringLiteral("/media/deck.pdf");
    source.pageCount = 12;
    source.fileType = 4;
    source.contentFolder = QStringLiteral("/cache/channelcontent/deck");
    source.md5 = QStringLiteral("0123456789abcdef0123456789abcdef");
    source.currentPage = 7;
    // This is 2^53 + 1, the first whole number a double cannot hold; passed through a JSON number
    // it would come back as 9007199254740992. It survives because the position is written as text.
    source.mediaPosition = Q_INT64_C(9007199254740993);
    // Filled by position: speed, volumn, loopPlay. A member inserted in the middle of the struct
    // would shift the values behind it.
    source.avsettings = {QStringLiteral("1.5"), 80, true};
    CameraSettings &camera = source.camerasettings;
    camera.isCircle = true;
    camera.isMirror = true;
    camera.alpha = QStringLiteral("-5");
    camera.zoom = QStringLiteral("10");
    camera.saturation = QStringLiteral("20");
    camera.contrast = QStringLiteral("30");
    camera.brightness = QStringLiteral("40");
    camera.backgroundPic = QStringLiteral("blur");
    camera.bOpenGreenScreen = true;
    camera.similarity = 300;
    camera.smoothness = 60;
    camera.colorreduce = 90;
    camera.whiten = 1;
    camera.thinface = 2;
    camera.grinding = 3;
    camera.beauty = 4;
    camera.lipstick = 5;
    camera.dynamicStickerSel = QStringLiteral("sticker-7");
    camera.virtual3dID = QStringLiteral("avatar-2");
    return source;
}

QStringList brokenCopies(const QString &folder)
{
    // Folders are listed too, because a folder sitting in the scenario file's place is also moved
    // aside under such a name. The entries are bare names, so callers put the folder in front
    // before reading one.
    return QDir(folder).entryList({QStringLiteral("scenarioinfo.ini.broken-*")},
                                  QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
}

} // namespace

// Qt Test pairs slots by name: the one ending in _data fills a table, and its partner then runs
// once per row. Each test builds its own ScenarioFixture, so no files carry over from one test or
// row to the next. The class is declared in a source file, so its generated moc code has to be
// included at the end for Q_OBJECT to link.
class TestScenarioFile : public QObject
{
    Q_OBJECT

private slots:
    void roundTripKeepsEveryField();
    void readerTolerance_data();
    void readerTolerance();
    void loaderFallbacks_data();
    void loaderFallbacks();
    void stickersReadInPart_data();
    void stickersReadInPart();
    void unknownCacheFolderKeepsScenarioInMemory();
    void transientSourcesDroppedAtStart();
    void saveFailureIsToldOnce();
    void killedSavesLeaveAFileThatParses();
};

void TestScenarioFile::roundTripKeepsEveryField()
{
    // Nothing has been written to this fixture yet, so the first open yields the default scenario,
    // and its current scene receives the test channel.
    ScenarioFixture fixture;
    EpisodeInfoManager &store = fixture.open();
    const QString sceneId = store.scenarioData()->currentScene;
    ChannelData channel;
    channel.channelId = ScenarioIds::create();
    channel.name = QStringLiteral("Board");
    channel.type = 3;
    channel.visible = true;
    // Four numbers for four cases of the text form, which keeps six significant digits: 0.5 and
    // 1280 stay as they are, 1234.5678 becomes "1234.57" and 0.00001 becomes "1e-05". The
    // rectangle read back is therefore compared with 1234.57, not with the value set here.
    channel.geometry = QRectF(0.5, 1280, 1234.5678, 0.00001);
    channel.settings = {4, QStringLiteral("2.5"), QStringLiteral("90"), QStringLiteral("-30"), QStringLiteral("15")};
    const SourceData written = fullSource();
    channel.sources << written;
    channel.sourceSel = written.sourceId;
    // A transition is state of the running program. It is added to show that it stays out of the
    // file: the saved keys below do not list it, and the reread channel has none.
    channel.transitions << TransitionData{QStringLiteral("pending"), 4, QString(), QString(), QString(), false};
    QVERIFY(store.addChannel(sceneId, channel));
    store.flushSaves();
    const QByteArray firstWrite = ScenarioFixture::readFile(fixture.scenarioPath());

    // The default scene already holds Camera, Doc area and Background, so index 0 is the new
    // channel because addChannel puts it in front.
    const QJsonObject savedChannel =
        fixture.savedScenario().value("scenes").toArray().at(0).toObject().value("channels").toArray().at(0).toObject();
    // QJsonObject returns its keys sorted, so the list has to be in alphabetical order. Comparing
    // the whole list also catches a key that should not be there.
    QCOMPARE(savedChannel.keys(), QStringList({"channelId", "geometry", "name", "settings", "sourceSel", "sources",
                                               "type", "visible"}));
    QCOMPARE(savedChannel.value("type"), QJsonValue("3"));
    const QJsonObject geometry = savedChannel.value("geometry").toObject();
    QCOMPARE(geometry.value("left"), QJsonValue("0.5"));
    QCOMPARE(geometry.value("top"), QJsonValue("1280"));
    QCOMPARE(geometry.value("width"), QJsonValue("1234.57"));
    QCOMPARE(geometry.value("height"), QJsonValue("1e-05"));
    const QJsonObject savedSource = savedChannel.value("sources").toArray().at(0).toObject();
    // Eleven plain values plus the two nested objects avsettings and camerasettings. A new saved
    // field has to be counted here.
    QCOMPARE(savedSource.size(), 13);
    QCOMPARE(savedSource.value("mediaPosition"), QJsonValue("9007199254740993"));
    QCOMPARE(savedSource.value("avsettings").toObject().value("volumn"), QJsonValue(80));

    // From here on the values come from the file. The fields not compared one by one are covered
    // by the byte comparison at the end: a field lost in reading would be written with its default
    // and change the bytes.
    EpisodeInfoManager &reread = fixture.open();
    ChannelData readChannel;
    QVERIFY(reread.getChannelData(sceneId, channel.channelId, readChannel));
    QCOMPARE(readChannel.name, channel.name);
    QCOMPARE(readChannel.sourceSel, written.sourceId);
    QCOMPARE(readChannel.geometry, QRectF(0.5, 1280, 1234.57, 0.00001));
    QCOMPARE(readChannel.settings.rotate, QStringLiteral("90"));
    QVERIFY(readChannel.transitions.isEmpty());
    const SourceData read = readChannel.sources.value(0);
    // The name ends in an unpaired surrogate followed by '!'. Plain UTF-8 has no form for it, so
    // equality here means the writer escaped it instead of replacing it.
    QCOMPARE(read.name, written.name);
    QCOMPARE(read.mediaPosition, written.mediaPosition);
    QCOMPARE(read.currentPage, 7);
    QCOMPARE(read.avsettings.loopPlay, true);
    QCOMPARE(read.camerasettings.alpha, QStringLiteral("-5"));
    QCOMPARE(read.camerasettings.virtual3dID, QStringLiteral("avatar-2"));

    // Whatever was read back writes the same bytes again, and they are the
    // bytes the JSON library itself writes for the document.
    reread.saveScenarioInfoToFile();
    reread.flushSaves();
    QCOMPARE(ScenarioFixture::readFile(fixture.scenarioPath()), firstWrite);
    // QJsonDocument sorts keys and fixes indentation and number form, so the store's writer has to
    // follow the same order and layout to match.
    QCOMPARE(QJsonDocument::fromJson(firstWrite).toJson(QJsonDocument::Indented), firstWrite);
}

void TestScenarioFile::readerTolerance_data()
{
    // Each row gives a whole file, the name probe understands, the value expected there and a log
    // line. An empty log line means that the log is not checked for that row. The expected value
    // has the field's own kind: alpha and speed are text, so they are compared with "0" or "" and
    // not with a number.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<QString>("logLine");

    // Fields fall into two groups. Types, mediaPosition and geometry are read from text, so a JSON
    // number gives 0; page numbers, beauty levels and keying values are read from numbers, so text
    // gives the default. The reader does not convert between the two.
    QTest::newRow("source type as a JSON number reads 0")
        << fileWithSource("\"type\": 3") << "source.type" << QVariant(0) << QString();
    QTest::newRow("source type as text") << fileWithSource("\"type\": \"3\"") << "source.type" << QVariant(3) << QString();
    QTest::newRow("source type text that is no number")
        << fileWithSource("\"type\": \"three\"") << "source.type" << QVariant(0) << QString();
    QTest::newRow("keying values missing read 400/80/100")
        << fileWithSource("\"camerasettings\": {\"whiten\": 9}") << "source.keying" << QVariant("400/80/100")
        << QString();
    QTest::newRow("keying values of the wrong kind read their defaults")
        << fileWithSource("\"camerasettings\": {\"similarity\": \"12\", \"smoothness\": true, \"colorreduce\": 1.5}")
        << "source.keying" << QVariant("400/80/100") << QString();
    // The 0 for colorreduce is a real value and stays 0; it must not be taken for a missing key,
    // which would read 100.
    QTest::newRow("keying values present")
        << fileWithSource("\"camerasettings\": {\"similarity\": 12, \"smoothness\": 3, \"colorreduce\": 0}")
        << "source.keying" << QVariant("12/3/0") << QString();
    // 1e300 is a whole number but far outside an int. It falls back to the default 0 and is not
    // clamped to the largest int.
    QTest::newRow("beauty level too large for an int")
        << fileWithSource("\"camerasettings\": {\"whiten\": 1e300}") << "source.whiten" << QVariant(0) << QString();
    // This row and the next two belong together. Without a camerasettings object, or with
    // something else in its place, the default "0" stays. With an object that lacks alpha, the key
    // is read as empty text and replaces the default. The presence of the object decides, and
    // avsettings and settings behave alike.
    QTest::newRow("no camerasettings keeps every default")
        << fileWithSource("\"type\": \"1\"") << "source.alpha" << QVariant("0") << QString();
    QTest::newRow("camerasettings without alpha reads it empty")
        << fileWithSource("\"camerasettings\": {}") << "source.alpha" << QVariant("") << QString();
    QTest::newRow("camerasettings that is no object keeps the defaults")
        << fileWithSource("\"camerasettings\": [1]") << "source.alpha" << QVariant("0") << QString();
    QTest::newRow("no avsettings keeps the speed default")
        << fileWithSource("\"type\": \"3\"") << "source.speed" << QVariant("1.0") << QString();
    QTest::newRow("empty avsettings reads the volume as 0")
        << fileWithSource("\"avsettings\": {}") << "source.volumn" << QVariant(0) << QString();
    // Pages count from 1, so a page that is missing, fractional or text reads 1, while pageCount
    // falls back to 0.
    QTest::newRow("currentPage missing reads 1")
        << fileWithSource("\"type\": \"6\"") << "source.currentPage" << QVariant(1) << QString();
    QTest::newRow("currentPage that is no whole number reads 1")
        << fileWithSource("\"currentPage\": 2.5") << "source.currentPage" << QVariant(1) << QString();
    QTest::newRow("currentPage as text reads 1")
        << fileWithSource("\"currentPage\": \"4\"") << "source.currentPage" << QVariant(1) << QString();
    // 30000000000 is above 2147483647, the largest int. The result is 0, not the low 32 bits of
    // the number.
    QTest::newRow("pageCount beyond an int reads 0")
        << fileWithSource("\"pageCount\": 30000000000") << "source.pageCount" << QVariant(0) << QString();
    QTest::newRow("mediaPosition beyond a double's precision")
        << fileWithSource("\"mediaPosition\": \"9007199254740993\"") << "source.mediaPosition"
        << QVariant(Q_INT64_C(9007199254740993)) << QString();
    QTest::newRow("mediaPosition as a number reads 0")
        << fileWithSource("\"mediaPosition\": 5") << "source.mediaPosition" << QVariant(Q_INT64_C(0)) << QString();
    // An empty identifier is left empty; the reader does not make up a new one in its place.
    QTest::newRow("empty identifier is kept")
        << fileWithChannelMembers("\"sources\": [{\"sourceId\": \"\", \"type\": \"0\"}]") << "source.sourceId"
        << QVariant("") << QString();
    QTest::newRow("sources that are no array")
        << fileWithChannelMembers("\"sources\": {\"sourceId\": \"x\"}") << "sourceCount" << QVariant(0) << QString();
    // Of the four elements just the object survives, so the count is 1.
    QTest::newRow("source elements that are no objects are skipped")
        << fileWithChannelMembers("\"sources\": [1, {\"sourceId\": \"x\"}, \"y\", null]") << "sourceCount"
        << QVariant(1) << QString();
    // All digits are kept on reading, although the writer would put down "1234.57". Precision is
    // lost at the next save, not at loading.
    QTest::newRow("geometry text is read exactly")
        << fileWithChannelMembers("\"geometry\": {\"width\": \"1234.5678\"}") << "channel.width"
        << QVariant(1234.5678) << QString();
    QTest::newRow("geometry numbers read 0")
        << fileWithChannelMembers("\"geometry\": {\"width\": 1280}") << "channel.width" << QVariant(0.0) << QString();
    // The text is a well-formed number but exceeds a double's range. Infinity must not reach the
    // geometry, so the value reads 0.
    QTest::newRow("geometry text out of range reads 0")
        << fileWithChannelMembers("\"geometry\": {\"width\": \"1e999\"}") << "channel.width" << QVariant(0.0)
        << QString();
    QTest::newRow("geometry that is no object")
        << fileWithChannelMembers("\"geometry\": \"1280\"") << "channel.width" << QVariant(0.0) << QString();
    QTest::newRow("settings without a span read it empty")
        << fileWithChannelMembers("\"settings\": {\"animationType\": 2}") << "channel.animationSpan" << QVariant("")
        << QString();
    QTest::newRow("settings that are no object keep the defaults")
        << fileWithChannelMembers("\"settings\": []") << "channel.animationSpan" << QVariant("0.5") << QString();
    QTest::newRow("animationType as text reads 0")
        << fileWithChannelMembers("\"settings\": {\"animationType\": \"2\"}") << "channel.animationType"
        << QVariant(0) << QString();
    QTest::newRow("channel type missing reads 0")
        << fileWithChannel("{\"channelId\": \"x\"}") << "channel.type" << QVariant(0) << QString();
    QTest::newRow("visible as text reads false")
        << fileWithChannelMembers("\"visible\": \"true\"") << "channel.visible" << QVariant(false) << QString();
    // The scene itself is kept with no channels, which is why the count can be asked for. A
    // missing channels key is treated the same way, log line included.
    QTest::newRow("channels that are no array")
        << fileWithScene("\"channels\": {}") << "channelCount" << QVariant(0) << "channels array has errors";
    QTest::newRow("channels missing")
        << fileWithScene("\"thumb\": \"\"") << "channelCount" << QVariant(0) << "channels array has errors";
    QTest::newRow("channel elements that are no objects are skipped")
        << fileWithScene("\"channels\": [7, {\"channelId\": \"x\"}]") << "channelCount" << QVariant(1)
        << "channel node is not an object, index: 0";
    // The conversion replaces the file's own values: the name "Main" becomes "Camera Channel" and
    // type "1" becomes 3. The rows that follow use the same file and check one fact each.
    QTest::newRow("mainCamera becomes a camera channel in front")
        << fileWithScene(kOneChannel + ", " + kCameraMainCamera) << "firstChannel.name" << QVariant("Camera Channel")
        << QString();
    QTest::newRow("mainCamera adds a channel")
        << fileWithScene(kOneChannel + ", " + kCameraMainCamera) << "channelCount" << QVariant(2) << QString();
    QTest::newRow("mainCamera becomes an ordinary channel")
        << fileWithScene(kOneChannel + ", " + kCameraMainCamera) << "firstChannel.type" << QVariant(3) << QString();
    QTest::newRow("mainCamera with a camera stays visible")
        << fileWithScene(kOneChannel + ", " + kCameraMainCamera) << "firstChannel.visible" << QVariant(true)
        << QString();
    QTest::newRow("empty mainCamera becomes a hidden camera channel")
        << fileWithScene(kOneChannel + ", \"mainCamera\": {}") << "firstChannel.visible" << QVariant(false)
        << QString();
    // The source has type 1 but no description and so no device to open. It is dropped, while the
    // channel made from the mainCamera stays.
    QTest::newRow("mainCamera without a device loses its sources")
        << fileWithScene(kOneChannel + ", \"mainCamera\": {\"sources\": [{\"type\": \"1\"}], \"visible\": true}")
        << "firstChannel.sourceCount" << QVariant(0) << QString();
    // Bad channels end the reading of the scene before mainCamera is looked at, so the count is 0
    // and not 1.
    QTest::newRow("mainCamera is not read when channels are bad")
        << fileWithScene("\"channels\": 3, " + kCameraMainCamera) << "channelCount" << QVariant(0)
        << "channels array has errors";
    // The value 1 would point at the second scene, yet the first becomes current: the number does
    // not choose the scene. The next row shows that without sceneSel currentScene stays empty.
    QTest::newRow("sceneSel without currentScene makes the first scene current")
        << fileWithScenario(QStringLiteral("{\"sceneSel\": 1, \"scenes\": [%1, %2]}")
                                .arg(sceneText(kSceneId, kOneChannel), sceneText(kSecondSceneId, kOneChannel)))
        << "currentScene" << QVariant(kSceneId) << QString();
    QTest::newRow("neither currentScene nor sceneSel")
        << fileWithScenario(QStringLiteral("{\"scenes\": [%1]}").arg(sceneText(kSceneId, kOneChannel)))
        << "currentScene" << QVariant("") << QString();
    QTest::newRow("currentScene that is no text")
        << fileWithScenario(QStringLiteral("{\"currentScene\": 5, \"scenes\": [%1]}").arg(sceneText(kSceneId, kOneChannel)))
        << "currentScene" << QVariant("") << QString();
    QTest::newRow("scene elements that are no objects are skipped")
        << fileWithScenario(QStringLiteral("{\"scenes\": [1, %1]}").arg(sceneText(kSceneId, kOneChannel)))
        << "sceneCount" << QVariant(1) << "scene node is not an object, index: 0";
    // The array has two elements but no scene can be read from it. That differs from an empty
    // array, which makes the loader create a default scenario; here the tree stays empty and the
    // file untouched.
    QTest::newRow("scenes holding no object give no scene")
        << fileWithScenario("{\"scenes\": [1, \"two\"]}") << "sceneCount" << QVariant(0) << QString();
}

void TestScenarioFile::readerTolerance()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, probe);
    QFETCH(QVariant, expected);
    QFETCH(QString, logLine);

    ScenarioFixture fixture;
    fixture.writeScenario(file);
    // Installed before open, since the loader logs while the store is being opened.
    MessageCapture capture;
    EpisodeInfoManager &store = fixture.open();
    // The leading :: is required: the fetched column is a local variable named probe and hides the
    // function.
    QCOMPARE(::probe(store, probe), expected);
    if (!logLine.isEmpty())
        QVERIFY2(capture.messages().contains(logLine), qPrintable(capture.joined()));
    // A file with scenes is never replaced at start.
    store.flushSaves();
    QCOMPARE(ScenarioFixture::readFile(fixture.scenarioPath()), file);
}

void TestScenarioFile::loaderFallbacks_data()
{
    // The content column tells null from empty. A null array with present set stands for a folder
    // in the file's place, while QByteArray("") stands for a file of zero bytes. Swapping one for
    // the other changes what a row tests.
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("expectDefault");
    QTest::addColumn<bool>("expectKeptAside");
    QTest::addColumn<QString>("logLine");

    const QByteArray whole = fileWithScene(kOneChannel);
    QTest::newRow("missing") << false << QByteArray() << true << false
                             << "scenario file does not exist, create default scenario info";
    QTest::newRow("unreadable (a folder in its place)")
        << true << QByteArray() << true << true << "The local json file open failed.";
    QTest::newRow("cut short") << true << whole.left(whole.size() / 2) << true << true << "parse json error";
    // The length is passed because the data starts with a zero byte, at which a plain C string
    // would end. It is three bytes plus the nine of " scenario".
    QTest::newRow("not JSON") << true << QByteArray("\x00\xff\xfe scenario", 12) << true << true
                              << "parse json error";
    QTest::newRow("empty file") << true << QByteArray("") << true << true << "parse json error";
    // The file is well formed and just has nothing in it, so it is replaced by the default without
    // a copy being kept.
    QTest::newRow("empty scenes")
        << true << fileWithScenario("{\"currentScene\": \"{gone}\", \"scenes\": []}") << true << false
        << "ini file has no scene info, create default";
    // Right syntax, wrong shape: kept aside like a file that does not parse.
    QTest::newRow("no scenario") << true << QByteArray("{\"scenarios\": {}}") << true << true
                                 << "parse json error : no scenario node";
    QTest::newRow("root is an array") << true << QByteArray("[{\"scenario\": {}}]") << true << true
                                      << "parse json error : no scenario node";
    QTest::newRow("scenario that is no object") << true << QByteArray("{\"scenario\": [1]}") << true << true
                                                << "parse json error : scenario node is no object";
    QTest::newRow("scenario null") << true << QByteArray("{\"scenario\": null}") << true << true
                                   << "parse json error : scenario node is no object";
    QTest::newRow("scenes that are no array") << true << fileWithScenario("{\"scenes\": {}}") << true << true
                                              << "scenes node has errors";
}

void TestScenarioFile::loaderFallbacks()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, content);
    QFETCH(bool, expectDefault);
    QFETCH(bool, expectKeptAside);
    QFETCH(QString, logLine);

    ScenarioFixture fixture;
    // isNull is used on purpose, not isEmpty: the empty-file row has to get past this and be
    // written as a real file.
    const bool folderInPlace = present && content.isNull();
    if (folderInPlace)
        QVERIFY(QDir().mkpath(fixture.scenarioPath()));
    else if (present)
        fixture.writeScenario(content);
    MessageCapture capture;
    EpisodeInfoManager &store = fixture.open();
    if (!logLine.isEmpty())
        QVERIFY2(capture.messages().contains(logLine), qPrintable(capture.joined()));

    const QStringList copies = brokenCopies(fixture.cacheDir());
    // The count is exact, so a loader that set the same file aside twice would fail as well.
    QCOMPARE(copies.size(), expectKeptAside ? 1 : 0);
    if (expectKeptAside && !folderInPlace)
        QCOMPARE(ScenarioFixture::readFile(fixture.cacheDir() + '/' + copies.first()), content);

    const ScenarioData &scenario = *store.scenarioData();
    if (!expectDefault) {
        QVERIFY(scenario.scenes.isEmpty());
        QVERIFY(scenario.currentScene.isEmpty());
        store.flushSaves();
        QCOMPARE(ScenarioFixture::readFile(fixture.scenarioPath()), content);
        return;
    }
    QCOMPARE(scenario.scenes.size(), 1);
    const SceneData &scene = scenario.scenes.first();
    QCOMPARE(scene.name, QStringLiteral("Scene 1"));
    // The identifier is new on each run, so its form is checked, not its value. The brace test
    // pins the written style the fixed identifiers in this file share.
    QVERIFY(ScenarioIds::isStoreForm(scene.sceneId));
    QVERIFY(scene.sceneId.startsWith('{'));
    QCOMPARE(scenario.currentScene, scene.sceneId);
    QCOMPARE(scene.channelSel, 1);
    QStringList names;
    for (const ChannelData &channel : scene.channels)
        names << channel.name;
    QCOMPARE(names, QStringList({"Camera", "Doc area", "Background"}));
    QCOMPARE(scene.channels.last().type, 0);

    // Written at once.
    const QJsonObject saved = fixture.savedScenario();
    QCOMPARE(saved.value("currentScene").toString(), scene.sceneId);
    const QJsonObject savedScene = saved.value("scenes").toArray().at(0).toObject();
    QCOMPARE(savedScene.value("channelSel"), QJsonValue(1));
    QCOMPARE(savedScene.value("channels").toArray().size(), 3);
}

// A scene's stickers: what can be read is kept with the rest of the
// scenario; a list of the wrong kind keeps the file aside before the next
// save writes it anew, stickers in their written form.
void TestScenarioFile::stickersReadInPart_data()
{
    // The sticker text is appended behind the channels member, so it begins with its own comma.
    // The first row leaves it empty and adds no key at all.
    QTest::addColumn<QString>("stickers");
    QTest::addColumn<int>("readCount");
    QTest::addColumn<bool>("keptAside");
    // In the file the rotation sits inside geometry. In memory it is a text of its own beside the
    // rectangle, and the checks follow it both ways.
    const QString good = QStringLiteral(
        "{\"stickerId\": \"k\", \"sticker\": \"/s.png\", "
        "\"geometry\": {\"left\": \"10\", \"top\": \"20\", \"width\": \"30.5\", \"height\": \"40\", "
        "\"rotate\": \"12.5\"}}");
    QTest::newRow("none, as older files") << QString() << 0 << false;
    QTest::newRow("one sticker") << QStringLiteral(", \"staticStickers\": [%1]").arg(good) << 1 << false;
    QTest::newRow("one beside a non-object") << QStringLiteral(", \"staticStickers\": [7, %1]").arg(good) << 1
                                             << false;
    // A value of the wrong kind sets the file aside, even null, which is not treated like a
    // missing key. One bad element inside a proper array, as in the row above, is merely skipped.
    QTest::newRow("a number") << QStringLiteral(", \"staticStickers\": 5") << 0 << true;
    QTest::newRow("an object") << QStringLiteral(", \"staticStickers\": {\"0\": %1}").arg(good) << 0 << true;
    QTest::newRow("null") << QStringLiteral(", \"staticStickers\": null") << 0 << true;
}

void TestScenarioFile::stickersReadInPart()
{
    QFETCH(QString, stickers);
    QFETCH(int, readCount);
    QFETCH(bool, keptAside);

    ScenarioFixture fixture;
    const QByteArray content = fileWithScene(kOneChannel + stickers);
    fixture.writeScenario(content);
    MessageCapture capture;
    EpisodeInfoManager &store = fixture.open();
    // Compared as a bool against keptAside, so the message must also be absent where the list is
    // usable.
    QCOMPARE(capture.messages().contains(QStringLiteral("sticker array has errors")), keptAside);
    const QStringList copies = brokenCopies(fixture.cacheDir());
    QCOMPARE(copies.size(), keptAside ? 1 : 0);
    if (keptAside)
        QCOMPARE(ScenarioFixture::readFile(fixture.cacheDir() + '/' + copies.first()), content);

    SceneData scene;
    QVERIFY(store.getSceneData(kSceneId, scene));
    // Bad stickers must not take the rest of the scene with them: its channel is still there.
    QCOMPARE(scene.channels.size(), 1);
    QCOMPARE(scene.staticStickers.size(), readCount);
    if (readCount) {
        const StaticStickerInfo &read = scene.staticStickers.first();
        QCOMPARE(read.stickerId, QStringLiteral("k"));
        QCOMPARE(read.sticker, QStringLiteral("/s.png"));
        QCOMPARE(read.geometry, QRectF(10, 20, 30.5, 40));
        QCOMPARE(read.rotate, QStringLiteral("12.5"));
    }
    store.saveScenarioInfoToFile();
    const QJsonValue saved =
        fixture.savedScenario().value("scenes").toArray().at(0).toObject().value("staticStickers");
    // An array is written even when no sticker was read, so the row without the key gets an empty
    // one after the save.
    QVERIFY(saved.isArray());
    QCOMPARE(saved.toArray().size(), readCount);
    if (readCount) {
        const QJsonObject written = saved.toArray().at(0).toObject();
        QCOMPARE(written.keys(), QStringList({"geometry", "sticker", "stickerId"}));
        QCOMPARE(written.value("geometry").toObject().value("width"), QJsonValue("30.5"));
        QCOMPARE(written.value("geometry").toObject().value("rotate"), QJsonValue("12.5"));
    }
}

void TestScenarioFile::unknownCacheFolderKeepsScenarioInMemory()
{
    // The store is built by hand because its folder has to be unknown at first. The lambda holds
    // folder by reference, so the later assignment reaches both objects. files is declared before
    // store, which keeps a pointer to it and is therefore destroyed first.
    ScenarioFixture fixture;
    QString folder;
    const CacheDirSource source = [&folder] { return folder; };
    MessageCapture capture;
    UsingFileInfoManager files(source);
    EpisodeInfoManager store(source, &files);
    QCOMPARE(store.scenarioData()->scenes.size(), 1);
    QVERIFY(capture.count("no user cache folder") > 0);

    // The change takes effect in memory, and no scenario file may appear meanwhile.
    store.setSceneChannelSel(0, 2);
    QVERIFY(!QFile::exists(fixture.scenarioPath()));

    // Saving resumes once the folder is known.
    folder = fixture.cacheDir();
    // Learning the folder writes nothing by itself in this test; this change is what triggers the
    // save. It goes from 2 to 0, so the saved 0 belongs to this call.
    store.setSceneChannelSel(0, 0);
    store.flushSaves();
    QCOMPARE(fixture.savedScenario().value("scenes").toArray().at(0).toObject().value("channelSel"), QJsonValue(0));
    QVERIFY(QFile::exists(fixture.usingFilesPath()));
}

void TestScenarioFile::transientSourcesDroppedAtStart()
{
    // Types 7 to 10 are the ones dropped at start. They stand next to each other between 0 and 1,
    // so a removal loop that skips the neighbour of a removed element would leave some behind.
    QString sources;
    for (int type : {0, 7, 8, 9, 10, 1})
        sources += QStringLiteral("{\"sourceId\": \"s%1\", \"type\": \"%1\"},").arg(type);
    // JSON allows no comma after the last element.
    sources.chop(1);
    ScenarioFixture fixture;
    fixture.writeScenario(fileWithChannelMembers(QStringLiteral("\"sources\": [%1]").arg(sources)));
    EpisodeInfoManager &store = fixture.open();

    QList<int> kept;
    for (const SourceData &source : store.scenarioData()->scenes.first().channels.first().sources)
        kept << source.type;
    QCOMPARE(kept, QList<int>({0, 1}));
    // Not saved by the start itself...
    const auto savedSources = [&fixture] {
        return fixture.savedScenario().value("scenes").toArray().at(0).toObject().value("channels").toArray()
            .at(0).toObject().value("sources").toArray();
    };
    QCOMPARE(savedSources().size(), 6);
    // ...but gone from the next save of any kind.
    store.setSceneChannelSel(0, 0);
    QCOMPARE(savedSources().size(), 2);
}

void TestScenarioFile::saveFailureIsToldOnce()
{
    ScenarioFixture fixture;
    EpisodeInfoManager &store = fixture.open();
    // The spy is attached after a normal start and before the folder is broken, so the count
    // covers just the two failing saves below.
    QSignalSpy told(&store, &EpisodeInfoManager::sig_changesCannotBeSaved);
    // A file in the cache folder's place: nothing can be written there, not even by root.
    QVERIFY(QDir(fixture.cacheDir()).removeRecursively());
    ScenarioFixture::writeFile(fixture.cacheDir(), "in the way");
    MessageCapture capture;
    // Two changes, each flushed, make two separate failing saves. The listener is told once, while
    // the log gets a warning for both.
    store.setSceneChannelSel(0, 0);
    store.flushSaves();
    store.setSceneChannelSel(0, 1);
    store.flushSaves();

    // The macro runs the event loop while it waits, so the signal may arrive later than the save
    // that failed.
    QTRY_COMPARE(told.count(), 1);
    const QString failure = told.first().first().toString();
    // The text is the path, then ": ", then a reason. The size check that follows makes sure the
    // reason is not empty.
    QVERIFY2(failure.startsWith(fixture.scenarioPath() + QStringLiteral(": ")), qPrintable(failure));
    QVERIFY(failure.size() > fixture.scenarioPath().size() + 2);
    QCOMPARE(store.saveFailure(), failure);
    const QStringList warnings = capture.lines(QtWarningMsg).filter(QStringLiteral("The json file open failed."));
    // Filtering by the scenario path leaves out warnings about other files in the same folder, so
    // 2 means one per failed save.
    QCOMPARE(warnings.filter(fixture.scenarioPath()).size(), 2);
}

// A save killed at any moment leaves the last whole file; the temporary copy
// a kill can leave behind is gone after the next start.
void TestScenarioFile::killedSavesLeaveAFileThatParses()
{
    ScenarioFixture fixture;
    const QString leftover = fixture.scenarioPath() + QStringLiteral(".AbCdEf");
    // Names that resemble a leftover but must survive the cleaning: a copy set aside, a suffix of
    // three letters instead of six, and a right suffix on another base name. Cleaning has to match
    // the exact file name plus a dot and six characters.
    const QStringList kept{fixture.scenarioPath() + QStringLiteral(".broken-20240101-000000-000"),
                           fixture.scenarioPath() + QStringLiteral(".bak"),
                           fixture.cacheDir() + QStringLiteral("/scenarioinfo.ini2.XyZabc")};
    for (const QString &path : kept + QStringList{leftover, fixture.usingFilesPath() + QStringLiteral(".QwErTy")})
        ScenarioFixture::writeFile(path, "{}");
    // One start cleans up after both files, the scenario and the list of used files. It also
    // writes the default scenario, so the saver below begins with a whole file.
    fixture.open();
    QVERIFY(!QFile::exists(leftover));
    QVERIFY(!QFile::exists(fixture.usingFilesPath() + QStringLiteral(".QwErTy")));
    for (const QString &path : kept)
        QVERIFY2(QFile::exists(path), qPrintable(path));

    const QRegularExpression temporaryName(QStringLiteral("^(scenarioinfo|usingfileinfo)\\.ini\\.[A-Za-z0-9]{6}$"));
    // The moment of the kill is random, 5 to 64 milliseconds after the child reports in, so
    // several rounds raise the chance of hitting different stages of a save.
    for (int kill = 0; kill < 4; ++kill) {
        ProgramRunner saver(QCoreApplication::applicationFilePath());
        saver.setArguments({QString::fromLatin1(kSaverWord), fixture.cacheDir()});
        // The child creates a QGuiApplication, which would need a display without this platform.
        saver.setEnvironmentValue(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QVERIFY(saver.start());
        QVERIFY2(saver.waitForOutput(QStringLiteral("saving"), 20000), qPrintable(saver.output()));
        QTest::qSleep(5 + QRandomGenerator::global()->bounded(60));
        // SIGKILL cannot be caught, so the child gets no chance to tidy up. The leading :: is
        // needed because the loop variable is also called kill.
        QCOMPARE(::kill(pid_t(saver.processId()), SIGKILL), 0);
        // The child must be gone before the file is read, or it could still be writing.
        QVERIFY(saver.waitForFinished(20000));

        // Read before the next open on purpose: a start with a damaged file would set it aside and
        // write a default, and the damage would no longer show here.
        const QJsonDocument saved = QJsonDocument::fromJson(ScenarioFixture::readFile(fixture.scenarioPath()));
        QVERIFY2(!saved.object().value("scenario").toObject().value("scenes").toArray().isEmpty(),
                 qPrintable(QStringLiteral("after kill %1").arg(kill)));
        fixture.open();
        // Hidden entries are included so that a temporary file cannot escape the check by its
        // name.
        const QStringList left = QDir(fixture.cacheDir()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left.filter(temporaryName), QStringList());
        // The one copy is the file planted at the beginning. A second would mean that a start
        // found the scenario unusable after a kill.
        QVERIFY(brokenCopies(fixture.cacheDir()).size() == 1);
    }
}

// The kill test depends on the child mode registered next to the class: started with kSaverWord,
// this same program has to run runSaver and not the tests.
OCUVI_TEST_CLASS(TestScenarioFile)
OCUVI_TEST_CHILD_MODE(kSaverWord, runSaver)
#include "tst_scenariofile.moc"
