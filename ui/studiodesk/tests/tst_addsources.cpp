// Files becoming sources of an area: the area's file dialog (replaced by a
// chosen path), the cloud disk and the media library's picker. Audio and video are used
// in place, pictures copied once into the user's content folder, documents go
// through a transfer card; a key the area holds selects the existing source.
#include "studiodesk/BridgeConnector.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/UsingFileInfoManager.h"
#include "studiodesk/publish/CloudDiskSington.h"
#include "studiodesk/channelmanager/MyCloudDiskWindow.h"
#include "studiodesk/channelmanager/TransitionNodeWidget.h"
#include "studiodesk/channelmanager/TransitionState.h"
#include "studiodesk/contentmanager/ContentContainerWidget.h"
#include "studiodesk/contentmanager/ContentItemWidget.h"
#include "studiodesk/channelmanager/NewChannelUsherWidget.h"
#include "studiodesk/medialibrary/MediaLibFileSelectWid.h"
#include "studiodesk/studiopage/ChannelUsherHost.h"
#include "studiodesk/studiopage/MediaLibPickerHost.h"
#include "vyocommonlib/totalcommon.h"

#include "ContentPanelFixture.h"
#include "MessageCapture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "TransferTestSupport.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace ContentPanelFixture;

namespace {

// The content does not matter, but the size does: together with the path it makes the file's key.
// A test that expects a key must pass fileKey() the same size, 64 unless it asked for another.
QString makeFile(const QTemporaryDir &dir, const QString &name, qint64 size = 64)
{
    QFile file(dir.filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.resize(size);
    return file.fileName();
}

// Reads the stored scenario, not the widgets, so a case can tell a source that was saved from a
// tile that is merely shown.
QList<SourceData> storedSources(EpisodeInfoManager &store, const QString &channelId)
{
    ChannelData channel;
    store.getChannelData(kScene, channelId, channel);
    return channel.sources;
}

// The chooser ignores its arguments and returns the path at once, so no dialog opens and the
// choice is handled before the call returns. It stays set on the area until the next chooseFile()
// replaces it.
void chooseFile(ContentContainerWidget *area, const QString &path)
{
    area->setFileChooser([path](QWidget *, const QString &, const QString &) { return path; });
    area->openLocalFileDialog();
}

} // namespace

// Cases share no store, widgets or files: init() and openArea() make them and cleanup() drops
// them. The transfer manager, the cloud disk and BridgeConnector are process-wide, so a case that
// changes one of those has to put it back itself or leave it to cleanup().
class TestAddSources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sameVideoTwiceIsOneSource();
    void sameFileInTwoAreasSharesTheKey();
    void pictureIsCopiedOnceUnderItsKey();
    void documentGoesThroughOneCard();
    void documentConvertedEarlierIsAddedAtOnce();
    void finishedCardSelects_data();
    void finishedCardSelects();
    void documentRecordedWithoutPagesIsConvertedAgain();
    void finishedFileWithoutAKindFailsItsCard();
    void cloudPickByKind();
    void cloudPickerAddsToItsArea();
    void cloudPickLimit_data();
    void cloudPickLimit();
    void cloudPickForAnotherAreaIsIgnored();
    void mediaLibraryPick_data();
    void mediaLibraryPick();

private:
    ContentContainerWidget *openArea(const QString &channelId, const QJsonArray &areaSources = {});
    ContentContainerWidget *areaOf(const QString &channelId) const;

    // Owns the scenario and the store that the areas hold a pointer to, so it has to outlive
    // m_host.
    std::unique_ptr<ScenarioFixture> m_fixture;
    // Parent of both areas: resetting it deletes them, and areaOf() finds them among its children.
    std::unique_ptr<QWidget> m_host;
    std::unique_ptr<QTemporaryDir> m_files;
};

void TestAddSources::initTestCase()
{
    // Qt Test runs none of the cases when initTestCase() fails, so nothing is written unless the
    // settings store is isolated.
    QVERIFY(settingsStoreIsIsolated());
}

void TestAddSources::init()
{
    // No store is opened and no area made here: a case calls openArea() for that, because the
    // scenario has to be written first.
    m_fixture = std::make_unique<ScenarioFixture>();
    m_files = std::make_unique<QTemporaryDir>();
}

void TestAddSources::cleanup()
{
    // The order matters. Transfers end while their cards and the store still exist, then the areas
    // go, then deletions they left for later, and only then the store they point to. The folder
    // with the source files goes last.
    endAllTransfers();
    m_host.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_fixture.reset();
    m_files.reset();
}

// Areas "a" and "b" over the background; the one asked for is built.
ContentContainerWidget *TestAddSources::openArea(const QString &channelId, const QJsonArray &areaSources)
{
    // Only the area asked for gets the given sources. The other starts empty, so a source found
    // there later can only have been added by the case.
    m_fixture->writeScenario(scenario({channel("a", channelId == "a" ? areaSources : QJsonArray()),
                                       channel("b", channelId == "b" ? areaSources : QJsonArray()),
                                       channel("bg", {}, {}, 0)},
                                      0));
    // Opened after the scenario is written, so the store starts with these areas.
    EpisodeInfoManager &store = m_fixture->open();
    m_host = std::make_unique<QWidget>();
    // The areas are not kept in variables: m_host owns them, and areaOf() looks them up by id.
    new ContentContainerWidget(kScene, "a", &store, m_host.get());
    new ContentContainerWidget(kScene, "b", &store, m_host.get());
    return areaOf(channelId);
}

// Compares ids exactly and gives null when no area has the id; the cases use the result unchecked,
// so they ask for "a" or "b" only.
ContentContainerWidget *TestAddSources::areaOf(const QString &channelId) const
{
    for (auto *area : m_host->findChildren<ContentContainerWidget *>()) {
        if (area->channelId() == channelId)
            return area;
    }
    return nullptr;
}

void TestAddSources::sameVideoTwiceIsOneSource()
{
    ContentContainerWidget *area = openArea("a");
    const QString video = makeFile(*m_files, "talk.mp4", 4096);
    // Made after the area is built, so only signals from the two choices are counted.
    QSignalSpy changed(BridgeConnector::getInstance(), &BridgeConnector::signalSourceChanged);
    chooseFile(area, video);
    chooseFile(area, video);
    const QList<SourceData> sources = storedSources(m_fixture->store(), "a");
    QCOMPARE(sources.size(), 1);
    QCOMPARE(sources.first().type, int(SourceType::Video));
    QCOMPARE(sources.first().description, video);
    // The key comes from path and size, so choosing the same 4096-byte file again gives the same
    // key, and the area finds the source it already holds.
    QCOMPARE(sources.first().md5, UsingFileInfoManager::fileKey(video, 4096));
    QCOMPARE(area->contentItems().size(), 1);
    // Two choices, one signal: choosing the file again selects its source without announcing a
    // change. The third argument is the source's id, after scene and area.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(2).toString(), sources.first().sourceId);
}

void TestAddSources::sameFileInTwoAreasSharesTheKey()
{
    ContentContainerWidget *first = openArea("a");
    const QString audio = makeFile(*m_files, "voice.mp3");
    chooseFile(first, audio);
    chooseFile(areaOf("b"), audio);
    const QList<SourceData> a = storedSources(m_fixture->store(), "a");
    const QList<SourceData> b = storedSources(m_fixture->store(), "b");
    QCOMPARE(a.size(), 1);
    QCOMPARE(b.size(), 1);
    QCOMPARE(a.first().type, int(SourceType::Audio));
    // The key belongs to the file and the id to the source: one file in two areas gives equal keys
    // but two ids, so each area's source can be told apart.
    QCOMPARE(a.first().md5, b.first().md5);
    QVERIFY(a.first().sourceId != b.first().sourceId);
}

// The second area takes the stored copy even when the original has gone.
void TestAddSources::pictureIsCopiedOnceUnderItsKey()
{
    ContentContainerWidget *first = openArea("a");
    const QString picture = makeFile(*m_files, "slide.png", 128);
    const QString key = UsingFileInfoManager::fileKey(picture, 128);
    chooseFile(first, picture);
    // The copy lies in a folder named after the key and keeps the original file name, so equal
    // names from different places do not collide.
    const QString copy = m_fixture->cacheDir() + "/channelcontent/" + key + "/slide.png";
    QVERIFY(QFile::exists(copy));
    QVERIFY(QFile::remove(picture));

    // addLocalFile() is called directly, with the key worked out while the picture still existed.
    // The key leads to the copy, so the new source must point there and not at the removed
    // original.
    areaOf("b")->addLocalFile(5, picture, key, "slide", "png", false);
    const QList<SourceData> b = storedSources(m_fixture->store(), "b");
    QCOMPARE(b.size(), 1);
    QCOMPARE(b.first().type, int(SourceType::Picture));
    QCOMPARE(b.first().description, copy);
    QCOMPARE(b.first().contentFolder, m_fixture->cacheDir() + "/channelcontent/" + key);
    QCOMPARE(b.first().name, QString("slide"));
}

void TestAddSources::documentGoesThroughOneCard()
{
    ContentContainerWidget *area = openArea("a");
    const QString pdf = makeFile(*m_files, "report.pdf");
    chooseFile(area, pdf);
    chooseFile(area, pdf);
    // The second choice meets a transfer already pending under the same key, so it adds no card.
    QCOMPARE(area->transitionNodes().size(), 1);
    QVERIFY(area->hasPendingTransfer(UsingFileInfoManager::fileKey(pdf, 64)));
    QVERIFY(storedSources(m_fixture->store(), "a").isEmpty());
    // The card is saved with the area as a transition, apart from its sources: here the store
    // holds one transition and no source.
    ChannelData channel;
    m_fixture->store().getChannelData(kScene, "a", channel);
    QCOMPARE(channel.transitions.size(), 1);
}

void TestAddSources::documentConvertedEarlierIsAddedAtOnce()
{
    ContentContainerWidget *area = openArea("a", sources({"s1"}));
    const QString pdf = makeFile(*m_files, "report.pdf");
    UsingFileInfo info;
    info.md5 = UsingFileInfoManager::fileKey(pdf, 64);
    info.name = "report";
    info.ext = "pdf";
    // Three pages make the file a MultiPageDocument; finishedCardSelects() records a single page
    // and gets a SinglePageDocument.
    info.pageCount = 3;
    info.fileType = 4;
    // With a usable record under the file's key before the choice, there is nothing left to
    // convert, so no card appears.
    m_fixture->files().addUsingFileInfo(info);
    chooseFile(area, pdf);
    QVERIFY(area->transitionNodes().isEmpty());
    const QList<SourceData> sources = storedSources(m_fixture->store(), "a");
    // The area began with s1, so the document makes two, goes to the end of the list and takes the
    // selection.
    QCOMPARE(sources.size(), 2);
    QCOMPARE(sources.last().type, int(SourceType::MultiPageDocument));
    QCOMPARE(area->contentItems().size(), 2);
    QCOMPARE(area->selectedItem()->sourceId(), sources.last().sourceId);
}

// A record an earlier conversion left without pages is no source: the file
// is sent again, not failed at once.
void TestAddSources::documentRecordedWithoutPagesIsConvertedAgain()
{
    ContentContainerWidget *area = openArea("a");
    const QString slides = makeFile(*m_files, "talk.pptx");
    UsingFileInfo info;
    info.md5 = UsingFileInfoManager::fileKey(slides, 64);
    info.name = "talk";
    info.ext = "pptx";
    // The page count is deliberately left out here: that is what sets this record apart from the
    // usable one in documentConvertedEarlierIsAddedAtOnce().
    info.fileType = 1;
    m_fixture->files().addUsingFileInfo(info);
    chooseFile(area, slides);
    QCOMPARE(area->transitionNodes().size(), 1);
    QVERIFY(area->hasPendingTransfer(info.md5));
    // Sending the file again also drops the old record, so its key no longer passes for a
    // converted file.
    QVERIFY(!m_fixture->files().containsFile(info.md5));
    QVERIFY(storedSources(m_fixture->store(), "a").isEmpty());
}

// A finished card's source shows in an area that had none; a cloud-drive
// pick's shows at once in any area, as the canvas hears.
void TestAddSources::finishedCardSelects_data()
{
    // A cloudKind of 0 means a local file; other values are passed on as the pick's kind. The rule
    // in the rows is that the source is shown if the area was empty or the file came from the
    // cloud, so only a local file in a filled area stays unselected.
    QTest::addColumn<bool>("empty");
    QTest::addColumn<int>("cloudKind");
    QTest::addColumn<bool>("shown");
    QTest::newRow("local file, empty area") << true << 0 << true;
    QTest::newRow("local file, area with a source") << false << 0 << false;
    QTest::newRow("cloud document, empty area") << true << 11 << true;
    QTest::newRow("cloud document, area with a source") << false << 11 << true;
    QTest::newRow("cloud picture, area with a source") << false << 12 << true;
}

void TestAddSources::finishedCardSelects()
{
    QFETCH(bool, empty);
    QFETCH(int, cloudKind);
    QFETCH(bool, shown);
    ContentContainerWidget *area = openArea("a", empty ? QJsonArray() : sources({"s1"}));
    UsingFileInfo info;
    info.name = "report";
    info.pageCount = 1;
    if (cloudKind == 0) {
        const QString pdf = makeFile(*m_files, "report.pdf");
        chooseFile(area, pdf);
        info.md5 = UsingFileInfoManager::fileKey(pdf, 64);
        info.fileType = 4;
    } else {
        const QString address = "https://drive.example/f/report";
        // The studio makes its picker at the start; the area aims it.
        if (!CloudDiskSington::getInstance()->picker())
            CloudDiskSington::getInstance()->createCloudDiskWindow();
        area->slotAddFileSource(14);
        CloudDiskSington::getInstance()->reportPick(cloudKind, "report", "/cloud/report", "pdf", address);
        CloudDiskSington::getInstance()->cloudDiskWindow()->hide();
        // A cloud file is keyed by the MD5 of its address, a local one by path and size. The
        // record needs the matching key, or the card would not find its finished file.
        info.md5 = totalcommon::generateMd5(address);
        info.fileType = cloudKind;
    }
    QCOMPARE(area->transitionNodes().size(), 1);
    // Added only once the card exists: a record present before the choice would make the file a
    // source at once, with no card to finish.
    m_fixture->files().addUsingFileInfo(info);
    // Made this late so that only the card's finish is counted, not the choice before it.
    QSignalSpy changed(BridgeConnector::getInstance(), &BridgeConnector::signalSourceChanged);
    // Called by hand in place of a finished transfer, so the case does not wait for a real
    // conversion.
    area->transitionNodes().first()->notifyAddFileSource();
    QCOMPARE(area->transitionNodes().size(), 0);
    const QList<SourceData> sources = storedSources(m_fixture->store(), "a");
    QCOMPARE(sources.last().type, int(cloudKind == 12 ? SourceType::Picture : SourceType::SinglePageDocument));
    // Nothing may be selected at all, which counts as not shown: the empty id differs from the new
    // source's.
    const QString selected = area->selectedItem() ? area->selectedItem()->sourceId() : QString();
    QCOMPARE(selected == sources.last().sourceId, shown);
    QCOMPARE(changed.count(), shown ? 1 : 0);
    // Only scene, area and source id are compared; the signal's further arguments are left out.
    if (shown)
        QCOMPARE(changed.first().mid(0, 3), (QList<QVariant>{kScene, "a", sources.last().sourceId}));
}

void TestAddSources::finishedFileWithoutAKindFailsItsCard()
{
    ContentContainerWidget *area = openArea("a");
    const QString doc = makeFile(*m_files, "essay.docx");
    chooseFile(area, doc);
    UsingFileInfo info;
    info.md5 = UsingFileInfoManager::fileKey(doc, 64);
    // Without a page count the finished document matches no source type, although its key does
    // match the card.
    info.fileType = 2;
    m_fixture->files().addUsingFileInfo(info);
    MessageCapture log;
    area->transitionNodes().first()->notifyAddFileSource();
    QVERIFY(storedSources(m_fixture->store(), "a").isEmpty());
    // The card stays in place as failed instead of vanishing, so the user can still see which file
    // did not become a source.
    QCOMPARE(area->transitionNodes().size(), 1);
    QCOMPARE(area->transitionNodes().first()->transitionState(), int(TransitionState::Failed));
    QCOMPARE(log.count("the finished file has no source kind"), 1);
    ChannelData channel;
    // Read back from the store, because the failure has to be saved with the card and not just
    // drawn on it.
    m_fixture->store().getChannelData(kScene, "a", channel);
    QVERIFY(channel.transitions.first().failed);
}

void TestAddSources::cloudPickByKind()
{
    ContentContainerWidget *area = openArea("a");
    MessageCapture log;
    const QString address = "https://drive.example/f/1?sig=SECRET";
    // Both areas ask for the picker in turn, and the later request wins: the pick below must reach
    // "a" and leave "b" empty.
    areaOf("b")->slotAddFileSource(14);
    area->slotAddFileSource(14);
    CloudDiskSington::getInstance()->reportPick(13, "song", "/cloud/song.mp3", "mp3", address);
    CloudDiskSington::getInstance()->cloudDiskWindow()->hide();
    // This pick is sent as the bare signal, without the picker, and names its area itself.
    emit BridgeConnector::getInstance()->signalAddCloudFileToNewlyChannel(kScene, "a", 12, "photo", "/cloud/photo.png",
                                                                          "png", "https://drive.example/f/2");
    QVERIFY(storedSources(m_fixture->store(), "b").isEmpty());
    const QList<SourceData> sources = storedSources(m_fixture->store(), "a");
    // Kind 13 becomes an audio source at once, while kind 12 waits on a card: two picks give one
    // source and one card.
    QCOMPARE(sources.size(), 1);
    QCOMPARE(sources.first().type, int(SourceType::Audio));
    QCOMPARE(sources.first().md5, totalcommon::generateMd5(address));
    QCOMPARE(area->transitionNodes().size(), 1);
    // Each pick logs its line once, but the signature in the first address must not show up in the
    // log. The key is still made from the whole address, signature included.
    QCOMPARE(log.count("cloud file unique url is : "), 2);
    QCOMPARE(log.count("SECRET"), 0);
}

// "From Drive" aims the picker at the area; the file the service describes
// becomes a source of that area only, and the picker hides.
void TestAddSources::cloudPickerAddsToItsArea()
{
    ContentContainerWidget *area = openArea("a");
    // The variable is set only while the picker is made. A picker left by an earlier case is
    // destroyed first, so that this one is built with the test's base address.
    qputenv("OCUVI_SERVICE_BASE_URL", "https://content.example");
    CloudDiskSington::getInstance()->destroyCloudDiskWindow();
    CloudDiskSington::getInstance()->createCloudDiskWindow();
    qunsetenv("OCUVI_SERVICE_BASE_URL");
    areaOf("b")->slotAddFileSource(14);
    area->slotAddFileSource(14);
    MyCloudDiskWindow *picker = CloudDiskSington::getInstance()->picker();
    QVERIFY(picker && picker->isVisible());
    QCOMPARE(picker->channelId(), QString("a"));
    // The service nests JSON in JSON: the file's description travels as a string inside the
    // answer, so it is serialized on its own before the answer is.
    const QJsonObject file{{"vyoFileType", "vyo-audio"},
                           {"output", QJsonObject{{"MP396K", QJsonObject{{"path", "talk.mp3"}, {"sourceType", "mp3"}}}}}};
    const QJsonObject answer{{"code", 0},
                             {"data", QJsonObject{{"file", QString::fromUtf8(QJsonDocument(file).toJson())},
                                                  {"fileName", "talk"},
                                                  {"path", "content/disk/1/"}}}};
    picker->slotCloudFileInfo(QString::fromUtf8(QJsonDocument(answer).toJson()));
    QVERIFY(!picker->isVisible());
    QVERIFY(storedSources(m_fixture->store(), "b").isEmpty());
    const QList<SourceData> sources = storedSources(m_fixture->store(), "a");
    QCOMPARE(sources.size(), 1);
    QCOMPARE(sources.first().type, int(SourceType::Audio));
    // The description joins three parts: the base address, the folder from the answer's path and
    // the file's own path, talk.mp3.
    QCOMPARE(sources.first().description, QString("https://content.example/content/disk/1/talk.mp3"));
    // Destroyed so that no later case works with a picker made for this base address.
    CloudDiskSington::getInstance()->destroyCloudDiskWindow();
}

void TestAddSources::cloudPickLimit_data()
{
    QTest::addColumn<int>("tiles");
    QTest::addColumn<bool>("cardFailed");
    QTest::addColumn<bool>("taken");
    // The limit is 100, counting sources and running cards together. 99 and a running card already
    // make 100, so the pick is refused; 98 and one make 99, so it is taken. A failed card does not
    // count, which leaves room for one more at 99.
    QTest::newRow("99 and a running card") << 99 << false << false;
    QTest::newRow("98 and a running card") << 98 << false << true;
    QTest::newRow("99 and a failed card") << 99 << true << true;
}

void TestAddSources::cloudPickLimit()
{
    QFETCH(int, tiles);
    QFETCH(bool, cardFailed);
    QFETCH(bool, taken);
    QStringList ids;
    for (int i = 0; i < tiles; ++i)
        ids << QString("s%1").arg(i);
    ContentContainerWidget *area = openArea("a", sources(ids));
    area->setSourcesFolded(false);
    // A picture download that never gets an answer keeps the card running.
    SilentHttpServer server;
    area->insertTransitionNode(16, server.url("a.webp"), transferKey("card"), "a", "webp");
    // The state is set by hand, so the row does not depend on when a download really fails.
    if (cardFailed)
        area->transitionNodes().first()->slotSynStateUI(TransitionState::Failed);
    area->slotCloudFileSelected(kScene, "a", 14, "clip", "/cloud/clip.mp4", "mp4", "https://drive.example/f/3");
    // Kind 14 needs no card here, so the outcome can be read from the store at once: 98 sources
    // become 99 when the pick is taken, and 99 stay 99 when it is refused.
    QCOMPARE(storedSources(m_fixture->store(), "a").size(), taken ? tiles + 1 : tiles);
}

void TestAddSources::cloudPickForAnotherAreaIsIgnored()
{
    ContentContainerWidget *area = openArea("a");
    // The slot is called on the area directly: first with the right area id but another scene,
    // then with an id that differs only in case. Both must match exactly for a pick to be taken,
    // and the differing addresses keep one pick from passing for a repeat of the other.
    area->slotCloudFileSelected("{scene-2}", "a", 14, "clip", "/cloud/clip.mp4", "mp4", "u1");
    area->slotCloudFileSelected(kScene, "A", 14, "clip", "/cloud/clip.mp4", "mp4", "u2");
    QVERIFY(storedSources(m_fixture->store(), "a").isEmpty());
    QVERIFY(storedSources(m_fixture->store(), "b").isEmpty());
}

void TestAddSources::mediaLibraryPick_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("exists");
    // A type of -1 means that no source may be added, whether the file is missing, the path is
    // empty or the file is there but of no usable kind.
    QTest::addColumn<int>("type");
    QTest::newRow("video") << "clip.mp4" << true << int(SourceType::Video);
    QTest::newRow("missing") << "gone.mp4" << false << -1;
    QTest::newRow("empty path") << "" << false << -1;
    QTest::newRow("no kind") << "anim.gif" << true << -1;
}

void TestAddSources::mediaLibraryPick()
{
    QFETCH(QString, file);
    QFETCH(bool, exists);
    QFETCH(int, type);
    openArea("a");
    // Three cases: a null path for the empty name, a file really made, or a path in the folder
    // where nothing was created.
    const QString path = file.isEmpty() ? QString() : exists ? makeFile(*m_files, file) : m_files->filePath(file);
    QSignalSpy selected(areaOf("a"), &ContentContainerWidget::signalContainerSelected);
    // The area asks the studio page for the picker, as the page's own wire
    // does; the picker's confirmed file comes back to the area that asked.
    ChannelUsherHost guides(m_host.get());
    // Holds a pointer to guides, which is declared first and therefore destroyed after it.
    MediaLibPickerHost pickers(m_host.get(), &guides);
    const QMetaObject::Connection wire = connect(BridgeConnector::getInstance(),
                                                 &BridgeConnector::signalShowMediaLibWidget, &pickers,
                                                 &MediaLibPickerHost::show);
    areaOf("a")->openMediaLibraryPicker();
    // The wire is needed only for the one request above. Cutting it here keeps later requests on
    // the shared connector from reaching this host.
    disconnect(wire);
    QVERIFY(pickers.picker() && pickers.picker()->isVisible());
    pickers.picker()->hide();
    // Emitted in place of the user's confirmation, so the path goes to the area that asked without
    // any work in the picker's page.
    emit pickers.picker()->sig_toAddSourceFile(path);
    const QList<SourceData> sources = storedSources(m_fixture->store(), "a");
    QCOMPARE(sources.size(), type < 0 ? 0 : 1);
    if (type >= 0)
        QCOMPARE(sources.first().type, type);
    // The area announces itself as selected once in each row, even for gone.mp4, where no source
    // is added.
    QCOMPARE(selected.count(), 1);
    QVERIFY(storedSources(m_fixture->store(), "b").isEmpty());
}

// Registers the class with the program, whose shared main runs it. The include below is needed
// because a class with Q_OBJECT is defined in this .cpp file and not in a header.
OCUVI_TEST_CLASS(TestAddSources)
#include "tst_addsources.moc"
