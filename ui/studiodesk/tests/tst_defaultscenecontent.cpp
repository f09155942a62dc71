/*
 * Checks the content that DefaultSceneContent puts into the channels of a default scene: picture
 * sets, the welcome document, the file placeholder, camera sources and channel shapes. A test that
 * needs files writes its own installed pictures below a temporary application folder, asks for a
 * builder wired to that folder and to a temporary cache, and lets the builder fill a ChannelData.
 * It then compares the source list and the selection, and often the cache folder on disk. The
 * camera and shape tests call static methods and use none of these folders. The folders and the
 * file manager are renewed before each test function and each data row, so no copy from one run
 * can satisfy the next.
 */
#include "studiodesk/scenario/DefaultSceneContent.h"
#include "studiodesk/scenario/ScenarioIds.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/UsingFileInfoManager.h"

#include "MessageCapture.h"
#include "TestSuite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Begins and ends with a slash, so it fits directly between the application folder and a name such
// as "background/a.png".
const QString kMaterial = QStringLiteral("/defaultimages/defaultmaterial/");

// Puts name and suffix back together in list order, so that one comparison covers which sources
// exist, their order and the exact case of the suffix: name "y" with ext "WEBP" gives "y.WEBP".
QStringList sourceNames(const ChannelData &channel)
{
    QStringList names;
    for (const SourceData &source : channel.sources)
        names << source.name + QLatin1Char('.') + source.ext;
    return names;
}

} // namespace

class TestDefaultSceneContent : public QObject
{
    Q_OBJECT

private slots:
    // The name matters: Qt Test runs a slot called init before each test function and each data
    // row, and does not count it as a test.
    void init();
    void stillSetsKeepPathOrderAndExactSuffixes();
    void newBackgroundChannelOrdersItsSets();
    // Qt Test does not run a slot ending in _data as a test. It calls it to fill the table for the
    // slot of the same name without the ending, which then runs once per row.
    void newYearPicturesStandFromTheThirdPlace_data();
    void newYearPicturesStandFromTheThirdPlace();
    void samePictureSharesOneFileInUse();
    void welcomeDocumentFollowsTheLanguage_data();
    void welcomeDocumentFollowsTheLanguage();
    void missingWelcomePageAddsNoDocument();
    void placeholderFollowsTheLanguageInAnyCase();
    void cameraSourceWithAndWithoutCamera();
    void mainCameraConversion();
    void channelShapes_data();
    void channelShapes();

private:
    QString writePicture(const QString &relative);
    // Passing false gives a builder whose folder maker reports failure.
    DefaultSceneContent content(bool folderMakerWorks = true);

    // Stands for the installation folder; the pictures under /defaultimages are written here.
    std::unique_ptr<QTemporaryDir> m_app;
    // The copies made by the builder land here, below /channelcontent.
    std::unique_ptr<QTemporaryDir> m_cache;
    // A builder gets this as a raw pointer, so the manager has to outlive the builders of the
    // running test. It is declared last and is therefore destroyed before the two folders.
    std::unique_ptr<UsingFileInfoManager> m_files;
};

void TestDefaultSceneContent::init()
{
    // Replacing a QTemporaryDir deletes the old object, which also removes its folder and whatever
    // the previous test wrote there.
    m_app.reset(new QTemporaryDir);
    m_cache.reset(new QTemporaryDir);
    const QString cache = m_cache->path();
    // The lambda keeps its own copy of the path text, so the manager never reaches back into
    // m_cache.
    m_files.reset(new UsingFileInfoManager([cache] { return cache; }));
}

// Writes a file below the application folder and returns its full path. The content is the
// relative path as text, not image data, so tests can rely on names, bytes and hashes but not on
// pixels.
QString TestDefaultSceneContent::writePicture(const QString &relative)
{
    const QString path = m_app->path() + relative;
    // QFile does not create folders. Without this step the open would fail for a name such as
    // background/sub/d.bmp, whose parents do not exist yet; mkpath also succeeds when the folder
    // is already there.
    QDir().mkpath(QFileInfo(path).path());
    // The destructor closes and flushes the file on return, so the bytes are on disk before a
    // builder looks for them.
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(relative.toUtf8());   // distinct bytes, so distinct sizes and keys
    return path;
}

// Makes a builder over the current folders and file manager. Pictures should be written before the
// builder is put to work on them, and the builder must not be kept beyond the test.
DefaultSceneContent TestDefaultSceneContent::content(bool folderMakerWorks)
{
    const QString cache = m_cache->path();
    // Both values are captured by copy because the builder calls this after content() has
    // returned; references to the local variables would dangle by then.
    const auto makeFolder = [cache, folderMakerWorks](const QString &name, QString &path) {
        // The path is filled in even when the maker is going to fail, so the return value alone
        // tells whether the folder exists.
        path = cache + QStringLiteral("/channelcontent/") + name;
        // With folderMakerWorks false the && stops before mkpath, and nothing is created on disk.
        return folderMakerWorks && QDir().mkpath(path);
    };
    return DefaultSceneContent(m_app->path(), m_files.get(), makeFolder);
}

// The pictures are written as b, a, c, d to show that the order comes from the path and not from
// the time of writing. Subfolders are searched too, and background/sub/d.bmp sorts after
// background/b.png. The upper-case suffix of c.JPG does not match, which leaves three of the four.
void TestDefaultSceneContent::stillSetsKeepPathOrderAndExactSuffixes()
{
    writePicture(kMaterial + "background/b.png");
    writePicture(kMaterial + "background/a.png");
    writePicture(kMaterial + "background/c.JPG");
    writePicture(kMaterial + "background/sub/d.bmp");

    ChannelData channel;
    QCOMPARE(content().addPictureSet(channel, DefaultSceneContent::PictureSet::Background, false), 3);
    QCOMPARE(sourceNames(channel), QStringList({"a.png", "b.png", "d.bmp"}));
    // The channel had no selection, so the first picture added becomes the selected one.
    QCOMPARE(channel.sourceSel, channel.sources.first().sourceId);
    // qAsConst keeps the loop from detaching the implicitly shared Qt container.
    for (const SourceData &source : qAsConst(channel.sources)) {
        QCOMPARE(source.type, int(SourceType::Picture));
        QCOMPARE(source.fileType, 5);
        // The source shows the cached copy, never the installed picture.
        QVERIFY(source.description.startsWith(m_cache->path() + "/channelcontent/" + source.md5 + "/"));
        QVERIFY(QFile::exists(source.description));
    }
}

// Traces how the sets are placed around each other. The animation gives x, y; Back301 goes in
// front and gives p1, p2, p3, x, y; the background is appended as b1; the new-year pictures go in
// at index 2. The result is p1, p2, n1, n2, p3, x, y, b1. The calls have to stay in this order for
// the expected list to hold.
void TestDefaultSceneContent::newBackgroundChannelOrdersItsSets()
{
    writePicture(kMaterial + "animation/x.gif");
    writePicture(kMaterial + "animation/y.WEBP");
    writePicture(kMaterial + "animation/still.png");
    for (const char *name : {"p1.png", "p2.png", "p3.png"})
        writePicture(kMaterial + "301back/" + name);
    writePicture(kMaterial + "background/b1.png");
    writePicture(kMaterial + "newyear/n1.png");
    writePicture(kMaterial + "newyear/n2.png");

    ChannelData channel;
    DefaultSceneContent builder = content();
    DefaultSceneContent::shapeChannel(channel, DefaultSceneContent::ChannelKind::Background, false);
    // Two of the three files count: still.png is no animation, while y.WEBP is taken despite its
    // upper-case suffix, unlike c.JPG in the still sets.
    QCOMPARE(builder.addPictureSet(channel, DefaultSceneContent::PictureSet::Animation, false), 2);
    builder.addPictureSet(channel, DefaultSceneContent::PictureSet::Back301, true);
    builder.addPictureSet(channel, DefaultSceneContent::PictureSet::Background, false);
    builder.addPictureSet(channel, DefaultSceneContent::PictureSet::NewYear, false);

    QCOMPARE(sourceNames(channel),
             QStringList({"p1.png", "p2.png", "n1.png", "n2.png", "p3.png", "x.gif", "y.WEBP", "b1.png"}));
    // The selection ends on p1.png, the new front of the list, although the animation was added
    // first.
    QCOMPARE(channel.sourceSel, channel.sources.first().sourceId);
    // Index 5 is x.gif: three Back301 pictures and two new-year pictures stand before it.
    QCOMPARE(channel.sources.at(5).type, int(SourceType::AnimatedPicture));
    QCOMPARE(channel.sources.at(5).fileType, 15);
}

void TestDefaultSceneContent::newYearPicturesStandFromTheThirdPlace_data()
{
    QTest::addColumn<int>("existing");
    // The index where the new picture is expected, counted after the insertion.
    QTest::addColumn<int>("newYearIndex");
    // With a single source there is no third place yet, so index 1 is simply the end of the list.
    QTest::newRow("one source: appended") << 1 << 1;
    QTest::newRow("five sources: after the second") << 5 << 2;
}

// Starts from a channel whose sources have nothing but an id, since the place depends on how many
// there are and not on what they show.
void TestDefaultSceneContent::newYearPicturesStandFromTheThirdPlace()
{
    QFETCH(int, existing);
    QFETCH(int, newYearIndex);
    writePicture(kMaterial + "newyear/n1.png");
    ChannelData channel;
    for (int i = 0; i < existing; ++i) {
        SourceData source;
        source.sourceId = ScenarioIds::create();
        channel.sources.append(source);
    }
    QCOMPARE(content().addPictureSet(channel, DefaultSceneContent::PictureSet::NewYear, false), 1);
    QCOMPARE(channel.sources.size(), existing + 1);
    QCOMPARE(channel.sources.at(newYearIndex).name, QString("n1"));
    // The channel had sources but no selection, and inserting new-year pictures leaves it that
    // way.
    QVERIFY(channel.sourceSel.isEmpty());
}

// Adding one picture to two channels gives two sources with their own ids but the same md5. The
// cache folder is named after the md5, so both point at one copy on disk.
void TestDefaultSceneContent::samePictureSharesOneFileInUse()
{
    writePicture(kMaterial + "background/a.png");
    ChannelData first;
    ChannelData second;
    // One builder serves both channels, and with it one file manager.
    DefaultSceneContent builder = content();
    builder.addPictureSet(first, DefaultSceneContent::PictureSet::Background, false);
    builder.addPictureSet(second, DefaultSceneContent::PictureSet::Background, false);
    QVERIFY(first.sources.first().sourceId != second.sources.first().sourceId);
    QCOMPARE(first.sources.first().md5, second.sources.first().md5);
    // A second folder here would mean that the picture was copied again under another key.
    QCOMPARE(QDir(m_cache->path() + "/channelcontent").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}

void TestDefaultSceneContent::welcomeDocumentFollowsTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    // The number of pages the document should have, which also tells which folder was used: 16
    // from file, 15 from file_en.
    QTest::addColumn<int>("pages");
    QTest::newRow("zh") << "zh" << 16;
    QTest::newRow("zh-tw") << "zh-tw" << 16;
    // The language is compared with its case here, so "ZH" falls to the English pages. The file
    // placeholder treats the same text as Chinese.
    QTest::newRow("ZH is not Chinese here") << "ZH" << 15;
    QTest::newRow("en") << "en" << 15;
}

void TestDefaultSceneContent::welcomeDocumentFollowsTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(int, pages);
    // Both folders are filled for each row, so the choice rests on the language alone and not on
    // which files happen to exist.
    for (int page = 1; page <= 16; ++page) {
        writePicture(kMaterial + QString("file/Page%1.png").arg(page));
        writePicture(kMaterial + QString("file/Thumbnail%1.png").arg(page));
    }
    for (int page = 1; page <= 15; ++page)
        writePicture(kMaterial + QString("file_en/Page%1.png").arg(page));   // no thumbnails: not fatal

    ChannelData channel;
    content().addWelcomeDocument(channel, language);
    QCOMPARE(channel.sources.size(), 1);
    const SourceData document = channel.sources.first();
    QCOMPARE(document.type, int(SourceType::MultiPageDocument));
    QCOMPARE(document.pageCount, pages);
    QCOMPARE(document.fileType, 4);
    QCOMPARE(document.ext, QString("pdf"));
    QCOMPARE(document.name, QString("Welcome Manual"));
    // The document gets a generated id, which then serves as its md5, its folder name and its key
    // in the file manager. A change to one of these has to keep the others in step.
    QVERIFY(ScenarioIds::isStoreForm(document.sourceId));
    QCOMPARE(document.md5, document.sourceId);
    QCOMPARE(document.contentFolder, m_cache->path() + "/channelcontent/" + document.sourceId);
    QCOMPARE(channel.sourceSel, document.sourceId);
    // The last page, Page16.png or Page15.png, shows that copying ran through to the end.
    QVERIFY(QFile::exists(document.contentFolder + QString("/Page%1.png").arg(pages)));
    QVERIFY(m_files->containsFile(document.sourceId));
}

// Pages are copied in number order and the first failure ends the work. With Page3.png missing,
// pages 1 and 2 are already in the cache and pages 4 to 15 are never tried. The partial folder
// stays on disk, but the channel gets no source and the file manager no entry.
void TestDefaultSceneContent::missingWelcomePageAddsNoDocument()
{
    for (int page = 1; page <= 15; ++page) {
        if (page != 3)
            writePicture(kMaterial + QString("file_en/Page%1.png").arg(page));
    }
    // Made before the calls whose messages it counts; it covers both attempts below.
    MessageCapture log;
    ChannelData channel;
    content().addWelcomeDocument(channel, "en");
    QVERIFY(channel.sources.isEmpty());
    QVERIFY(channel.sourceSel.isEmpty());
    QCOMPARE(log.count("Page3.png(file copy failed)"), 1);
    const QStringList folders = QDir(m_cache->path() + "/channelcontent").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // The one folder comes from the failed attempt. Its name is the id the document would have
    // had, which the last check of this attempt looks up.
    QCOMPARE(folders.size(), 1);
    QCOMPARE(QDir(m_cache->path() + "/channelcontent/" + folders.first()).entryList({"Page*.png"}, QDir::Files),
             QStringList({"Page1.png", "Page2.png"}));
    QVERIFY(!m_files->containsFile(folders.first()));

    // Without a content folder nothing is copied at all.
    ChannelData other;
    // The folder maker fails here, so the work ends before the first page and a different message
    // is logged.
    content(false).addWelcomeDocument(other, "en");
    QVERIFY(other.sources.isEmpty());
    QCOMPARE(log.count("create default file content folder failed"), 1);
}

// An empty file name lets the language choose the picture, and "ZH" counts as Chinese because case
// is ignored. A given file name is used as it stands.
void TestDefaultSceneContent::placeholderFollowsTheLanguageInAnyCase()
{
    writePicture("/defaultimages/scenethumb/fileph_cn.png");
    writePicture("/defaultimages/scenethumb/fileph_en.png");
    ChannelData channel;
    DefaultSceneContent builder = content();
    QVERIFY(builder.addFilePlaceholder(channel, QString(), "ZH"));
    QVERIFY(builder.addFilePlaceholder(channel, QString(), "en"));
    QCOMPARE(sourceNames(channel), QStringList({"fileph_cn.png", "fileph_en.png"}));
    // The second placeholder is appended without taking the selection from the first.
    QCOMPARE(channel.sourceSel, channel.sources.first().sourceId);

    MessageCapture log;
    // A picture that cannot be found gives false and leaves the two earlier sources alone.
    QVERIFY(!builder.addFilePlaceholder(channel, "missing.jpg", "en"));
    QCOMPARE(channel.sources.size(), 2);
    QCOMPARE(log.count("make default file place holder image file failed"), 1);
}

// A present camera fills the source and leaves the channel visible. An absent one still adds and
// selects one empty source, but hides the channel, so callers cannot tell a missing camera from
// the source count.
void TestDefaultSceneContent::cameraSourceWithAndWithoutCamera()
{
    ChannelData channel;
    DefaultSceneContent::shapeChannel(channel, DefaultSceneContent::ChannelKind::Camera, false);
    // The camera's second and third values become the source's name and description, and the last
    // argument becomes isCircle.
    DefaultSceneContent::addCameraSource(channel, {true, "Front Camera", "/dev/video0"}, true);
    QVERIFY(channel.visible);
    const SourceData camera = channel.sources.first();
    QCOMPARE(channel.sourceSel, camera.sourceId);
    QCOMPARE(camera.type, int(SourceType::LocalCamera));
    QCOMPARE(camera.name, QString("Front Camera"));
    QCOMPARE(camera.description, QString("/dev/video0"));
    // The md5 is taken over the device text, not over any file content, so the same device gives
    // the same key.
    QCOMPARE(camera.md5, QString(QCryptographicHash::hash("/dev/video0", QCryptographicHash::Md5).toHex()));
    QVERIFY(camera.camerasettings.isCircle);
    QCOMPARE(camera.camerasettings.whiten, 30);
    QCOMPARE(camera.camerasettings.thinface, 30);
    QCOMPARE(camera.camerasettings.grinding, 30);
    QCOMPARE(camera.camerasettings.similarity, 400);

    ChannelData none;
    DefaultSceneContent::shapeChannel(none, DefaultSceneContent::ChannelKind::VirtualCamera, false);
    DefaultSceneContent::addCameraSource(none, {}, false);
    QVERIFY(!none.visible);
    QCOMPARE(none.sources.size(), 1);
    QVERIFY(none.sources.first().description.isEmpty());
    // With no device text no hash is stored, so the field can be tested for emptiness.
    QVERIFY(none.sources.first().md5.isEmpty());
    QVERIFY(!none.sources.first().camerasettings.isCircle);
    QCOMPARE(none.sourceSel, none.sources.first().sourceId);
}

// Covers the three outcomes: a source that already names its device is kept, an undescribed one is
// replaced by the present camera, and without a camera the channel ends hidden and empty.
void TestDefaultSceneContent::mainCameraConversion()
{
    ChannelData described;
    described.visible = true;
    SourceData old;
    old.sourceId = "old";
    old.description = "/dev/video4";
    described.sources << old;
    ChannelData converted;
    // The camera is handed over as a function, so the conversion asks for it itself instead of
    // being given a finished value.
    const auto camera = [] { return DefaultSceneContent::Camera{true, "Cam", "/dev/video0"}; };
    DefaultSceneContent::convertMainCamera(described, converted, camera);
    QCOMPARE(converted.name, QString("Camera Channel"));
    QCOMPARE(converted.type, 3);
    QCOMPARE(converted.sources.size(), 1);
    // The old device /dev/video4 wins over the /dev/video0 that the function would offer.
    QCOMPARE(converted.sources.first().description, QString("/dev/video4"));

    ChannelData empty;
    empty.visible = true;
    empty.sources << SourceData();
    // The target still holds the result of the first conversion. Ending with one source shows that
    // the conversion clears the target instead of adding to it.
    DefaultSceneContent::convertMainCamera(empty, converted, camera);
    QVERIFY(converted.visible);
    QCOMPARE(converted.sources.size(), 1);
    QCOMPARE(converted.sources.first().description, QString("/dev/video0"));
    QCOMPARE(converted.sourceSel, converted.sources.first().sourceId);

    // A default Camera means none is present. Unlike addCameraSource, the conversion then leaves
    // no source at all and no selection.
    DefaultSceneContent::convertMainCamera(empty, converted, [] { return DefaultSceneContent::Camera(); });
    QVERIFY(!converted.visible);
    QVERIFY(converted.sources.isEmpty());
    QVERIFY(converted.sourceSel.isEmpty());
}

void TestDefaultSceneContent::channelShapes_data()
{
    // The kind travels as an int and is cast back in the test, because a test column needs a type
    // known to Qt's meta-type system.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QRectF>("geometry");
    QTest::addColumn<int>("animationType");
    QTest::addColumn<QString>("span");
    using Kind = DefaultSceneContent::ChannelKind;
    // The background is the one kind here with an empty rectangle, and it also differs in type and
    // span.
    QTest::newRow("background") << int(Kind::Background) << false << "Background" << true << QRectF() << 2 << "1";
    QTest::newRow("camera") << int(Kind::Camera) << false << "Camera" << true << QRectF(878, 338, 302, 302) << 0
                            << "0.5";
    // In portrait the camera takes the full width of 720 and the height 405, which is 720 * 9 /
    // 16.
    QTest::newRow("hidden camera portrait") << int(Kind::HiddenCamera) << true << "Camera" << false
                                            << QRectF(0, 0, 720, 405) << 0 << "0.5";
    QTest::newRow("pip doc portrait") << int(Kind::PipDoc) << true << "Doc area" << true << QRectF(0, 735, 720, 405)
                                      << 2 << "0.5";
    // Portrait turns this kind into an upright 720 by 1280, while the material channel below keeps
    // 1280 by 720 in spite of the flag.
    QTest::newRow("virtual camera portrait") << int(Kind::VirtualCamera) << true << "Camera" << true
                                             << QRectF(0, 0, 720, 1280) << 0 << "0.5";
    QTest::newRow("live foreground") << int(Kind::LiveForeground) << false << "Foreground Channel" << true
                                     << QRectF(62, 62, 710, 411) << 2 << "0.5";
    QTest::newRow("material portrait") << int(Kind::Material) << true << "Material" << true
                                       << QRectF(0, 0, 1280, 720) << 2 << "0.5";
}

void TestDefaultSceneContent::channelShapes()
{
    QFETCH(int, kind);
    QFETCH(bool, portrait);
    QFETCH(QString, name);
    QFETCH(bool, visible);
    QFETCH(QRectF, geometry);
    QFETCH(int, animationType);
    QFETCH(QString, span);
    ChannelData channel;
    DefaultSceneContent::shapeChannel(channel, DefaultSceneContent::ChannelKind(kind), portrait);
    QVERIFY(ScenarioIds::isStoreForm(channel.channelId));
    QCOMPARE(channel.channelId.size(), 38);
    QCOMPARE(channel.name, name);
    // Background has type 0 and each other kind has type 3, so the expected value is worked out
    // from the kind instead of taking a column.
    QCOMPARE(channel.type, kind == int(DefaultSceneContent::ChannelKind::Background) ? 0 : 3);
    QCOMPARE(channel.visible, visible);
    QCOMPARE(channel.geometry, geometry);
    QCOMPARE(channel.settings.animationType, animationType);
    QCOMPARE(channel.settings.animationSpan, span);
}

OCUVI_TEST_CLASS(TestDefaultSceneContent)
#include "tst_defaultscenecontent.moc"
