// Sources coming into a channel's strip: the open-file dialog (replaced by a
// chosen path) with its kinds and size notices, keys that select an existing
// source, document cards and their end, cloud picks and cameras at the limit,
// the hand-over to a new channel, shares and mirrors, the requests for the
// selected tile, Ctrl+N, and the left pane that follows what the strip does.
#include "studiodesk/BridgeConnector.h"
#include "ChannelSourceWidgetTestAccess.h"
#include "SourceTileFixture.h"
#include "studiodesk/SourceType.h"
#include "TestSuite.h"
#include "TransferTestSupport.h"
#include "studiodesk/UsingFileInfoManager.h"
#include "studiodesk/VideoSourceManager.h"
#include "VyoConfirmDialog.h"
#include "capture/CSaTrack.h"
#include "studiodesk/channelmanager/ChannelContentWidget2.h"
#include "studiodesk/channelmanager/ChannelSourceWidget.h"
#include "studiodesk/channelmanager/SourceItem.h"
#include "studiodesk/channelmanager/TransitionNodeItem.h"
#include "studiodesk/channelmanager/TransitionState.h"
#include "studiodesk/channelmanager/mirrorDataManager.h"
#include "studiodesk/contentmanager/AddContentItem.h"
#include "studiodesk/contentmanager/ContentContainerWidget.h"
#include "studiodesk/contentmanager/ContentItemWidget.h"
#include "studiodesk/channelmanager/TransitionNodeWidget.h"
#include "studiodesk/publish/CloudDiskSington.h"
#include "vyocommonlib/totalcommon.h"

#include "MessageCapture.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Returns the path even when the file cannot be created, so a failed set-up shows up later as a
// pick of a file that is not there.
QString makeStripFile(const QTemporaryDir &dir, const QString &name, qint64 size = 64)
{
    QFile file(dir.filePath(name));
    // Sets just the length and writes no content, so the row one byte past 500 MB needs no buffer
    // of that size. Tests that compute a key from the size rely on the default of 64.
    if (file.open(QIODevice::WriteOnly))
        file.resize(size);
    return file.fileName();
}

// A channel of its own in the studio store and its strip.
class AddingFixture : public SourceTileFixture
{
public:
    // The base is built first, so sceneId() and channelId() already name a channel in the store
    // when the strip is created from them.
    AddingFixture()
        : strip(std::make_unique<ChannelSourceWidget>(sceneId(), channelId(), nullptr))
    {
        strip->resize(1200, ChannelSourceWidget::kStripHeight);
    }
    // Runs the real selection path with the dialog swapped for a fixed answer. The lambda holds
    // its own copy of the path because the strip keeps the chooser after this call returns. False
    // means an ordinary channel; the background picture in operationsAndUsageEvents passes true.
    void pick(const QString &path)
    {
        strip->setFileChooser([path](QWidget *, const QString &, const QString &) { return path; });
        strip->selectLocalFile(false);
    }
    // Reads the store afresh on each call, so a result kept in a variable is a snapshot that later
    // picks do not change. Sources come in channel order, which is why tests use last() for the
    // newest one.
    QList<SourceData> stored() const
    {
        ChannelData channel;
        store()->getChannelData(sceneId(), channelId(), channel);
        return channel.sources;
    }
    // No selection gives an empty string, so tests can compare ids without testing for null first.
    QString selected() const { return strip->selectedItem() ? strip->selectedItem()->sourceId() : QString(); }

    // A member of the derived class, so the strip is destroyed before the base fixture and the
    // channel it was built on.
    std::unique_ptr<ChannelSourceWidget> strip;
};

// The text of the next size notice; the box is ended at once.
void endNextStripNotice(QString *text)
{
    QTimer::singleShot(0, [text] {
        auto *dialog = qobject_cast<VyoConfirmDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // A dialog may hold several labels, so the notice is recognised by how it begins; text
        // that matches none of the three beginnings is ignored.
        for (QLabel *label : dialog->findChildren<QLabel *>()) {
            for (const char *notice : {"The maximum", "Files of this kind", "The file cannot be found"}) {
                if (label->text().startsWith(QLatin1String(notice)))
                    *text = label->text();
            }
        }
        // Ends the nested loop, so the pick that opened the box can return to the test.
        dialog->reject();
    });
}

// Boils the tracked events down to one "operation|channel|source" text for each SourceOperate
// call, such as "Add Content|Common|Image". Events of other names are skipped, so they cannot
// disturb a comparison of the whole list.
QStringList stripOperations(const QSignalSpy &tracked)
{
    QStringList list;
    for (const QList<QVariant> &call : tracked) {
        if (call.at(0).toString() == QLatin1String("SourceOperate")) {
            const EVENTPARAMS params = call.at(1).value<EVENTPARAMS>();
            // The three-argument form of arg() fills all places in one pass, so a percent sign
            // inside a value is not taken for a placeholder.
            list << QStringLiteral("%1|%2|%3")
                        .arg(params.value("operation_type").toString(), params.value("channel_type").toString(),
                             params.value("source_type").toString());
        }
    }
    return list;
}

// The name also serves as the target's title. Whole-screen shares in these tests leave the window
// handle at 0, while the window share passes one of its own.
shareScreenInfo stripShare(int kind, const QString &name, quint64 hwnd = 0)
{
    shareScreenInfo info;
    info.type = kind;
    info.name = name;
    info.target.title = name;
    info.target.hwnd = hwnd;
    return info;
}

// One "id=name" text per tile in display order, so a single list comparison covers order, identity
// and renaming. storeTiles has to keep the same format, as leftPaneFollowsTheStrip compares the
// two.
QStringList paneTiles(const ContentContainerWidget &area)
{
    QStringList tiles;
    for (ContentItemWidget *item : area.contentItems())
        tiles << item->sourceData().sourceId + QLatin1Char('=') + item->sourceData().name;
    return tiles;
}

// The store's side of the comparison with paneTiles, read fresh from the channel at each call.
QStringList storeTiles(const AddingFixture &channel)
{
    QStringList tiles;
    for (const SourceData &source : channel.stored())
        tiles << source.sourceId + QLatin1Char('=') + source.name;
    return tiles;
}

// The mirror record is the studio's own: what a test's mirrors add to it goes again.
class MirrorRecordGuard
{
public:
    // Takes the counts before the test adds mirrors. The scene counts are read through m_sceneId
    // because the parameter has been moved from by then; this works since m_sceneId is declared,
    // and so initialised, ahead of them.
    MirrorRecordGuard(QString sceneId, QString channelId)
        : m_sceneId(std::move(sceneId))
        , m_channelId(std::move(channelId))
        , m_airPlay(mirrorDataManager::getInstance()->selectedAirPlayMirrorCount())
        , m_android(mirrorDataManager::getInstance()->selectedAndroidMirrorCount())
        , m_sceneAirPlay(mirrorDataManager::getInstance()->selectedAirPlayCountOf(m_sceneId))
        , m_sceneAndroid(mirrorDataManager::getInstance()->selectedAndroidCountOf(m_sceneId))
    {
    }
    // Runs on an early return from a failed check too. The channel's entries are removed first and
    // the saved counts written last, so whatever the removals do to the counts, the earlier values
    // are what remains.
    ~MirrorRecordGuard()
    {
        mirrorDataManager *mirrors = mirrorDataManager::getInstance();
        mirrors->removeAirPlayMirrorChannel(m_sceneId, m_channelId);
        mirrors->removeAndroidMirrorChannel(m_sceneId, m_channelId);
        mirrors->setSelectedAirPlayMirrorCount(m_airPlay);
        mirrors->setSelectedAndroidMirrorCount(m_android);
        mirrors->setSelectedAirPlayCountOf(m_sceneId, m_sceneAirPlay);
        mirrors->setSelectedAndroidCountOf(m_sceneId, m_sceneAndroid);
    }

private:
    QString m_sceneId;
    QString m_channelId;
    // Totals over all scenes as they stood before the test; the two fields after them hold the
    // same for the fixture's scene.
    int m_airPlay;
    int m_android;
    int m_sceneAirPlay;
    int m_sceneAndroid;
};

} // namespace

// Qt Test runs the private slots in order of declaration, and a slot ending in _data supplies the
// rows for the slot of the same name. The tests build their own channels, but the managers and
// hubs they talk to are singletons, so what is put into those has to be taken out again.
class TestStripAdding : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void localFilePicks_data();
    void localFilePicks();
    void sameKeySelectsTheFirst();
    void documentCards_data();
    void documentCards();
    void cloudDocumentShowsWhenReady();
    void stripCardsAreTheChannelsTransfers();
    void cloudPicksCamerasAndHandOvers();
    void operationsAndUsageEvents();
    void sharesAndMirrors();
    void requestsForTheSelectedTile();
    void ctrlNOpensTheDialogWhileThereIsRoom();
    void leftPaneFollowsTheStrip();
};

// Qt Test calls this after each test function and each data row, failed ones included, so a
// transfer left running by one cannot reach into the next.
void TestStripAdding::cleanup()
{
    endAllTransfers();
}

void TestStripAdding::localFilePicks_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("sourceType");   // -1: no source
    QTest::addColumn<bool>("card");
    QTest::addColumn<QString>("notice");

    // Type 0 is the picture. The upper-case row shows that suffixes are matched without regard to
    // case.
    QTest::newRow("picture") << "photo.png" << qint64(2048) << 0 << false << QString();
    QTest::newRow("upper-case JPG") << "Photo.JPG" << qint64(2048) << 0 << false << QString();
    // The limit itself is allowed: 20 * 1024 * 1024 = 20971520 bytes pass, and the next row's
    // 20971521 bytes are refused.
    QTest::newRow("picture of exactly 20 MB") << "big.png" << qint64(20971520) << 0 << false << QString();
    QTest::newRow("picture one byte past") << "big.png" << qint64(20971521) << -1 << false
                                           << "The maximum image size is 20MB.";
    // 500 * 1024 * 1024 = 524288000, so this file is a single byte too large. The refusal comes
    // before a card is made.
    QTest::newRow("slide show one byte past 500 MB") << "deck.pptx" << qint64(524288001) << -1 << false
                                                     << "The maximum file size is 500MB.";
    QTest::newRow("video in place") << "clip.mp4" << qint64(4096) << int(SourceType::Video) << false << QString();
    QTest::newRow("audio in place") << "song.MP3" << qint64(4096) << int(SourceType::Audio) << false << QString();
    // A document gives no source at once, hence -1 together with a card; the source comes when the
    // card finishes, as documentCards shows.
    QTest::newRow("PDF through a card") << "report.pdf" << qint64(64) << -1 << true << QString();
    // Parts of the filter texts are no suffixes; a refused file is told.
    const QString otherKind = QStringLiteral("Files of this kind cannot be opened.");
    // A plain text search in the filter would accept these: "jp" is a piece of "jpg", and "x" and
    // "p" occur in "pptx". The suffix has to match as a whole.
    QTest::newRow("suffix x") << "notes.x" << qint64(64) << -1 << false << otherKind;
    QTest::newRow("suffix p") << "notes.p" << qint64(64) << -1 << false << otherKind;
    QTest::newRow("suffix jp") << "notes.jp" << qint64(64) << -1 << false << otherKind;
    QTest::newRow("no suffix") << "notes" << qint64(64) << -1 << false << otherKind;
    // An empty name makes the test pick a path that was never created. The expected text is just
    // the beginning of the notice, which is why the test compares with startsWith.
    QTest::newRow("vanished file") << "" << qint64(0) << -1 << false << "The file cannot be found";
}

// Each row ends in one of three ways: a source in the store, a card with no source yet, or a
// notice with neither.
void TestStripAdding::localFilePicks()
{
    QFETCH(QString, file);
    QFETCH(qint64, size);
    QFETCH(int, sourceType);
    QFETCH(bool, card);
    QFETCH(QString, notice);
    QTemporaryDir dir;
    AddingFixture channel;
    // The vanished file has a .png name, an accepted kind, so its absence is the one reason left
    // to refuse it.
    const QString path = file.isEmpty() ? dir.filePath("gone.png") : makeStripFile(dir, file, size);
    QString seen;
    // Armed before the pick, because pick() does not return until the box has been closed.
    if (!notice.isEmpty())
        endNextStripNotice(&seen);
    channel.pick(path);
    QVERIFY2(notice.isEmpty() ? seen.isEmpty() : seen.startsWith(notice), qPrintable(seen));
    // A card and a source exclude each other here: the PDF row expects one card and no source, the
    // picture rows one source and no card.
    QCOMPARE(channel.strip->transitionNodes().size(), card ? 1 : 0);
    const QList<SourceData> sources = channel.stored();
    QCOMPARE(sources.size(), sourceType < 0 ? 0 : 1);
    // The strip must show exactly what was stored, so a refused file may not leave a tile behind
    // either.
    QCOMPARE(channel.strip->sourceItems().size(), sources.size());
    if (sourceType < 0)
        return;
    QCOMPARE(sources.first().type, sourceType);
    // The key comes from the chosen path and the size, also for a picture whose description points
    // at the copy. Picking the same file again is recognised by this key.
    QCOMPARE(sources.first().md5, UsingFileInfoManager::fileKey(path, size));
    QCOMPARE(channel.selected(), sources.first().sourceId);
    // Pictures are copied into the content folder; audio and video stay where they are.
    QCOMPARE(sources.first().description == path, sourceType != 0);
}

// A file counts as the same one by its key, not by its name or content.
void TestStripAdding::sameKeySelectsTheFirst()
{
    QTemporaryDir dir;
    AddingFixture channel;
    const QString first = makeStripFile(dir, "a.png");
    channel.pick(first);
    channel.pick(makeStripFile(dir, "b.png"));
    QCOMPARE(channel.stored().size(), 2);
    // After b.png was added the selection is on it; picking a.png again adds nothing and moves the
    // selection back to the first tile.
    channel.pick(first);
    QCOMPARE(channel.stored().size(), 2);
    QCOMPARE(channel.selected(), channel.stored().first().sourceId);
    // QFile::copy does not create folders, so the target folder has to exist first.
    QVERIFY(QDir(dir.path()).mkpath("copy"));
    QVERIFY(QFile::copy(first, dir.filePath("copy/a.png")));
    // Same name, size and bytes as the first file but another path, so the key differs and a third
    // source is added.
    channel.pick(dir.filePath("copy/a.png"));
    QCOMPARE(channel.stored().size(), 3);
    QCOMPARE(channel.selected(), channel.stored().last().sourceId);
}

void TestStripAdding::documentCards_data()
{
    QTest::addColumn<bool>("empty");
    QTest::newRow("empty strip") << true;
    QTest::newRow("strip with a tile") << false;
}

// Follows a PDF from pick to finished tile, with the test playing the part of the file's
// processor. The two rows differ in the selection at the end: a finished document is selected in
// an empty strip but leaves an existing selection alone.
void TestStripAdding::documentCards()
{
    QFETCH(bool, empty);
    QTemporaryDir dir;
    AddingFixture channel;
    if (!empty)
        channel.pick(makeStripFile(dir, "a.png"));
    const QString before = channel.selected();
    const QString pdf = makeStripFile(dir, "report.pdf");
    // The second pick meets a card that is still pending for the same key and must not start
    // another one.
    channel.pick(pdf);
    channel.pick(pdf);
    QCOMPARE(channel.strip->transitionNodes().size(), 1);
    // 64 is the default size in makeStripFile; the key would not match the card's if the two
    // differed.
    const QString key = UsingFileInfoManager::fileKey(pdf, 64);
    QVERIFY(channel.strip->isTransitionPending(key));

    UsingFileInfo info;
    info.md5 = key;
    info.name = "report";
    info.ext = "pdf";
    info.pageCount = 3;
    info.fileType = 4;
    // Its pages are there, so the tile keeps the file in use.
    info.contentFolder = dir.filePath("pages");
    QVERIFY(QDir(dir.path()).mkpath("pages"));
    QImage page(32, 24, QImage::Format_RGB32);
    // Writes Page1.png to Page3.png, so the folder holds as many pages as pageCount promises.
    page.fill(Qt::white);
    for (int i = 1; i <= info.pageCount; ++i)
        QVERIFY(page.save(QStringLiteral("%1/Page%2.png").arg(info.contentFolder).arg(i)));
    // The record goes in before the card is told, since the card has just its key to find the
    // finished file by.
    UsingFileInfoManager::getInstance()->addUsingFileInfo(info);
    channel.strip->transitionNodes().first()->notifyAddFileSource();
    QVERIFY(channel.strip->transitionNodes().isEmpty());
    // A snapshot that ends with the document. The later checks lean on this: its size is the count
    // before b.png is added, and its last entry is the PDF.
    const QList<SourceData> sources = channel.stored();
    QCOMPARE(sources.last().type, int(SourceType::MultiPageDocument));
    QCOMPARE(channel.selected(), empty ? sources.last().sourceId : before);

    // Chosen again once finished: the stored source is selected, nothing is added.
    channel.pick(makeStripFile(dir, "b.png"));
    QCOMPARE(channel.selected(), channel.stored().last().sourceId);
    channel.pick(pdf);
    // In the row with a tile this is a.png, the PDF and b.png: sources.size() is 2, and the second
    // pick of the PDF keeps the total at 3.
    QCOMPARE(channel.stored().size(), sources.size() + 1);
    QVERIFY(channel.strip->transitionNodes().isEmpty());
    QCOMPARE(channel.selected(), sources.last().sourceId);

    // The manager is shared by the whole program and outlives this test, so the record is taken
    // out by hand.
    UsingFileInfoManager::getInstance()->removeUsingFile(key);
}

// A cloud-drive pick's card that finishes in a strip with other tiles shows
// its source at once.
void TestStripAdding::cloudDocumentShowsWhenReady()
{
    // The counterpart to documentCards: there a finished local PDF leaves the selection on a.png,
    // here the selection moves to the new source.
    QTemporaryDir dir;
    AddingFixture channel;
    channel.pick(makeStripFile(dir, "a.png"));
    const QString address = QStringLiteral("https://d/plan");
    emit CloudDiskSington::getInstance()->signalCloudFileSelected(channel.sceneId(), channel.channelId(), 11, "Plan",
                                                                  "d", "pdf", address);
    QCOMPARE(channel.strip->transitionNodes().size(), 1);
    UsingFileInfo info;
    // A cloud file is keyed by the MD5 of its address, not by path and size as a local file is.
    // The record must use the same key or the card would not find it.
    info.md5 = totalcommon::generateMd5(address);
    info.name = "Plan";
    info.pageCount = 1;
    info.fileType = 11;
    UsingFileInfoManager::getInstance()->addUsingFileInfo(info);
    channel.strip->transitionNodes().first()->notifyAddFileSource();
    QVERIFY(channel.strip->transitionNodes().isEmpty());
    QCOMPARE(channel.stored().size(), 2);
    QCOMPARE(channel.selected(), channel.stored().last().sourceId);
    UsingFileInfoManager::getInstance()->removeUsingFile(info.md5);
}

// A card started in the strip is the channel's transfer: the left pane shows
// it, views built again from the store show it, and it ends once for both.
void TestStripAdding::stripCardsAreTheChannelsTransfers()
{
    // Two strips and two panes end up on one channel, and the store is the link between them. The
    // channel is declared first, so the views created below are destroyed before it.
    AddingFixture channel;
    QWidget host;
    auto *area = new ContentContainerWidget(channel.sceneId(), channel.channelId(), channel.store(), &host);
    area->setSourcesFolded(false);
    // Lists the store's transfers in order, with "!" after the key of a failed one, so one
    // comparison covers both presence and state.
    const auto records = [&] {
        ChannelData stored;
        channel.store()->getChannelData(channel.sceneId(), channel.channelId(), stored);
        QStringList keys;
        for (const TransitionData &record : stored.transitions)
            keys << record.md5 + (record.failed ? "!" : "");
        return keys;
    };
    // The pane's cards by key in display order, to be held against the list from records().
    const auto cardKeys = [](const ContentContainerWidget &pane) {
        QStringList keys;
        for (TransitionNodeWidget *card : pane.transitionNodes())
            keys << card->md5();
        return keys;
    };
    // Downloads that never get an answer keep their cards running.
    SilentHttpServer server;
    const QString slow = transferKey("slow");
    const QString broken = transferKey("broken");
    channel.strip->addTransitionNode(16, server.url("broken.webp"), broken, "broken", "webp");
    channel.strip->addTransitionNode(16, server.url("slow.webp"), slow, "slow", "webp");
    QCOMPARE(records(), QStringList({broken, slow}));
    QCOMPARE(cardKeys(*area), QStringList({broken, slow}));
    QVERIFY(area->transitionNodes().last()->isInTransfer());
    // The failure is set in the store and not on a card, so the views built next can learn of it
    // from the store alone.
    channel.store()->transitionFailed(channel.sceneId(), channel.channelId(), broken);

    // Both views again from the store: the failed card fails, the other runs.
    ChannelSourceWidget strip(channel.sceneId(), channel.channelId(), nullptr);
    auto *pane = new ContentContainerWidget(channel.sceneId(), channel.channelId(), channel.store(), &host);
    // The pane is polled because its cards may need a turn of the event loop, while the strip's
    // are expected right after construction.
    QTRY_COMPARE(cardKeys(*pane).size(), 2);
    QCOMPARE(strip.transitionNodes().size(), 2);
    for (TransitionNodeItem *card : strip.transitionNodes())
        QCOMPARE(card->isInTransfer(), card->md5() == slow);
    // Two cards but one pending: a failed card stays visible without counting as a running
    // transfer.
    QCOMPARE(strip.pendingTransitionCount(), 1);

    // Deleting the failed card in one strip takes it away everywhere.
    emit strip.transitionNodes().at(strip.transitionNodes().at(0)->md5() == broken ? 0 : 1)->signalRemoveTransitionNode();
    // The signal came from the second strip, yet the store, both panes and the first strip have to
    // lose the card. This shows that the removal goes through the store and not through one view.
    QCOMPARE(records(), QStringList({slow}));
    QCOMPARE(cardKeys(*area), QStringList({slow}));
    QCOMPARE(cardKeys(*pane), QStringList({slow}));
    QCOMPARE(channel.strip->transitionNodes().size(), 1);

    // The file is ready: the first card to hear it makes the source, the others just go.
    UsingFileInfo info;
    info.md5 = slow;
    info.name = "slow";
    info.ext = "webp";
    info.fileType = 16;
    UsingFileInfoManager::getInstance()->addUsingFileInfo(info);
    // As the file's processor does: every card it holds, the left pane's first.
    const QList<QPointer<TransitionNodeWidget>> paneCards = {area->transitionNodes().first(),
                                                             pane->transitionNodes().first()};
    // All four cards are collected before the first is told, because the lists they come from
    // empty as soon as the transfer ends.
    const QList<QPointer<TransitionNodeItem>> stripCards = {channel.strip->transitionNodes().first(),
                                                            strip.transitionNodes().first()};
    for (const QPointer<TransitionNodeWidget> &card : paneCards) {
        // The first card's call already ends the transfer for the others. The guarded pointer
        // would be null had a card been deleted outright, so this checks that a card dropped by
        // its view can still take its own call.
        QVERIFY(card);
        card->notifyAddFileSource();
    }
    for (const QPointer<TransitionNodeItem> &card : stripCards) {
        QVERIFY(card);
        card->notifyAddFileSource();
    }
    // Four calls, one source: the three later cards must notice that the transfer is over and add
    // nothing.
    QCOMPARE(channel.stored().size(), 1);
    QCOMPARE(channel.stored().first().md5, slow);
    QVERIFY(records().isEmpty());
    QCOMPARE(channel.strip->sourceItems().size(), 1);
    QCOMPARE(strip.sourceItems().size(), 1);
    QVERIFY(channel.strip->transitionNodes().isEmpty() && strip.transitionNodes().isEmpty());
    QVERIFY(area->transitionNodes().isEmpty() && pane->transitionNodes().isEmpty());
    QCOMPARE(area->contentItems().size(), 1);
    QCOMPARE(channel.selected(), channel.stored().first().sourceId);

    UsingFileInfoManager::getInstance()->removeUsingFile(slow);
}

// Requests arrive through shared signals that reach every strip, so a strip has to check scene and
// channel ids itself before it acts.
void TestStripAdding::cloudPicksCamerasAndHandOvers()
{
    QTemporaryDir dir;
    AddingFixture channel;
    CloudDiskSington *cloud = CloudDiskSington::getInstance();
    BridgeConnector *hub = BridgeConnector::getInstance();
    VideoSourceManager *cameras = VideoSourceManager::getInstance();
    // Other ids, letter case included, are not this strip's.
    emit cloud->signalCloudFileSelected(channel.sceneId(), channel.channelId().toUpper(), 13, "Song", "https://d/s",
                                        "mp3", "https://d/s");
    emit cameras->signalSelectLocalCamera(channel.sceneId(), QStringLiteral("{other}"), "Front", "/dev/video7");
    // The channel id is right but the scene id is empty, which is not enough. The same file and
    // key are accepted further down once both ids match.
    emit hub->signalAddLocalFileToNewlyChannel(QString(), channel.channelId(), 7, makeStripFile(dir, "v.mp4"),
                                               "k-new", "v", "mp4", false);
    QVERIFY(channel.stored().isEmpty());

    emit cloud->signalCloudFileSelected(channel.sceneId(), channel.channelId(), 13, "Song", "https://d/s", "mp3",
                                        "https://d/s");
    QCOMPARE(channel.stored().last().type, int(SourceType::Audio));
    QCOMPARE(channel.stored().last().fileType, 13);
    emit hub->signalAddLocalFileToNewlyChannel(channel.sceneId(), channel.channelId(), 7, dir.filePath("v.mp4"),
                                               "k-new", "v", "mp4", false);
    // The key is taken as sent in the signal; it is not worked out again from the path.
    QCOMPARE(channel.stored().last().md5, QStringLiteral("k-new"));
    MessageCapture log;
    // A camera without a device path is refused with a log message, so the count below stays at
    // the song and the video.
    emit cameras->signalSelectLocalCamera(channel.sceneId(), channel.channelId(), "Nameless", QString());
    QCOMPARE(log.count("the camera full name is empty"), 1);
    QCOMPARE(channel.stored().size(), 2);

    // 99 tiles and one card in transfer fill the channel: cloud picks are dropped, cameras still come.
    for (int i = 0; i < 97; ++i)
        channel.addSource(makeSource(0, 5, QStringLiteral("p%1").arg(i)));
    // The 97 pictures went straight into the store, so the strip has to be brought level: 2 + 97 =
    // 99 tiles.
    channel.strip->syncWithStore();
    channel.strip->addTransitionNode(4, QStringLiteral("/nonexistent/ocuvi/doc.pdf"), "k-card", "doc", "pdf");
    // The card's path leads to no file, so its state is set by hand to make it count as a running
    // transfer.
    channel.strip->transitionNodes().last()->slotSynStateUI(TransitionState::Converting);
    QCOMPARE(channel.strip->sourceItems().size(), 99);
    // With 99 tiles and one running card there is no room left, so the number of cards stays at
    // one.
    emit cloud->signalCloudFileSelected(channel.sceneId(), channel.channelId(), 11, "Plan", "d", "pdf", "https://d/p");
    QCOMPARE(channel.strip->transitionNodes().size(), 1);
    // The camera becomes the 100th tile although the running card has taken the last place; after
    // it the add button has to be off.
    emit cameras->signalSelectLocalCamera(channel.sceneId(), channel.channelId(), "Front", "/dev/video7");
    QCOMPARE(channel.stored().last().type, int(SourceType::LocalCamera));
    QCOMPARE(channel.stored().last().description, QStringLiteral("/dev/video7"));
    QCOMPARE(channel.selected(), channel.stored().last().sourceId);
    QVERIFY(!channel.strip->addItem()->isAddEnabled());
}

void TestStripAdding::operationsAndUsageEvents()
{
    QTemporaryDir dir;
    AddingFixture channel;
    // The tracker is shared, so the spy records events from any channel, not just this fixture's.
    QSignalSpy tracked(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    MessageCapture log;
    // The slot is called by name through the meta-object. 99 is no known kind of source: it must
    // leave a log message and open no window.
    QMetaObject::invokeMethod(channel.strip.get(), "slotAddFileSource", Q_ARG(int, 99));
    QCOMPARE(log.count("there must be something wrong"), 1);
    QVERIFY(!channel.strip->addContentWindow());

    channel.pick(makeStripFile(dir, "a.png"));
    QCOMPARE(stripOperations(tracked), QStringList({"Add Content|Common|Image"}));

    // A background area's picture.
    ChannelData background;
    background.channelId = QUuid::createUuid().toString();
    background.type = 0;
    channel.store()->addChannel(channel.sceneId(), background);
    {
        ChannelSourceWidget strip(channel.sceneId(), background.channelId, nullptr);
        // Drops the event of the picture added above, so the comparison sees the background pick
        // alone.
        tracked.clear();
        strip.setFileChooser([&](QWidget *, const QString &, const QString &) {
            return makeStripFile(dir, "bg.png");
        });
        // True marks the pick as a background picture, which changes both the channel and the
        // source text of the tracked event.
        strip.selectLocalFile(true);
        QCOMPARE(stripOperations(tracked), QStringList({"Add Content|Background|Background Image"}));
    }
    // The fixture did not create this channel, so the test deletes it, after the block has
    // destroyed the strip that was showing it.
    channel.store()->deleteChannelById(channel.sceneId(), background.channelId, false);
}

void TestStripAdding::sharesAndMirrors()
{
    AddingFixture channel;
    AddingFixture other;
    // Must exist before the first mirror is added. Being declared after the fixtures, it restores
    // the record while their channels are still there.
    const MirrorRecordGuard mirrors(channel.sceneId(), channel.channelId());
    QMetaObject::invokeMethod(channel.strip.get(), "slot_AddShareSource", Q_ARG(QString, channel.sceneId()),
                              Q_ARG(QString, channel.channelId()), Q_ARG(shareScreenInfo, stripShare(7, "Screen 1")));
    QMetaObject::invokeMethod(channel.strip.get(), "slot_AddShareSource", Q_ARG(QString, channel.sceneId()),
                              Q_ARG(QString, channel.channelId()), Q_ARG(shareScreenInfo, stripShare(8, "Editor", 5)));
    QMetaObject::invokeMethod(channel.strip.get(), "slot_AddShareSource", Q_ARG(QString, channel.sceneId()),
                              Q_ARG(QString, channel.channelId()), Q_ARG(shareScreenInfo, stripShare(7, "Screen 1")));
    // Three requests, two sources: the repeated screen selects the existing tile, which takes the
    // selection back from the window share to the first one.
    QCOMPARE(channel.stored().size(), 2);
    QCOMPARE(channel.selected(), channel.stored().first().sourceId);
    // The same screen is accepted in another channel, so duplicates are looked for within one
    // channel.
    QMetaObject::invokeMethod(other.strip.get(), "slot_AddShareSource", Q_ARG(QString, other.sceneId()),
                              Q_ARG(QString, other.channelId()), Q_ARG(shareScreenInfo, stripShare(7, "Screen 1")));
    QCOMPARE(other.stored().size(), 1);

    // The replace confirmation adds the AirPlay mirror once.
    const auto mirror = [&](mirrorDataManager::mirrorType type) {
        QMetaObject::invokeMethod(channel.strip.get(), "slot_StartMirror", Q_ARG(QString, channel.sceneId()),
                                  Q_ARG(QString, channel.channelId()), Q_ARG(mirrorDataManager::mirrorType, type));
    };
    mirror(mirrorDataManager::MirrorTypeLumetra);
    QCOMPARE(channel.stored().last().name, QStringLiteral("Mirror"));
    // The second mirror gets the next free name, "Mirror1", as "Mirror" is already taken in the
    // channel.
    emit BridgeConnector::getInstance()->signalConfirmedRepaceAppleMirror(channel.sceneId(), channel.channelId());
    QCOMPARE(channel.stored().last().name, QStringLiteral("Mirror1"));
    QCOMPARE(channel.stored().last().type, int(SourceType::AirPlayMirror));
    emit BridgeConnector::getInstance()->signalConfirmedRepaceAppleMirror(channel.sceneId(), channel.channelId());
    mirror(mirrorDataManager::MirrorTypeAirPlay);
    mirror(mirrorDataManager::mirrorType(2));
    // Two shares, "Mirror" and "Mirror1" make 4. The second confirmation, the direct AirPlay
    // request and the request with the value 2 add nothing.
    QCOMPARE(channel.stored().size(), 4);
}

void TestStripAdding::requestsForTheSelectedTile()
{
    AddingFixture channel;
    const QString clip = channel.addSource(makeSource(SourceType::Video, 7, "clip"));
    const QString doc = channel.addSource(makeSource(SourceType::MultiPageDocument, 4, "doc"));
    // The sources were added to the store directly, so the strip must catch up before one of them
    // can be selected.
    channel.strip->syncWithStore();
    channel.strip->setSourceSelected(clip);
    QSignalSpy played(BridgeConnector::getInstance(), &BridgeConnector::signalUpdateTargetAVSourceState);
    BridgeConnector *hub = BridgeConnector::getInstance();
    // Neither request may get through: the first names a tile that is not selected, the second
    // differs from the channel id in letter case.
    emit hub->signalPauseOrPlayByChannel(channel.sceneId(), channel.channelId(), doc, true);
    emit hub->signalPauseOrPlayByChannel(channel.sceneId(), channel.channelId().toUpper(), clip, true);
    QCOMPARE(played.count(), 0);
    emit hub->signalPauseOrPlayByChannel(channel.sceneId(), channel.channelId(), clip, true);
    QCOMPARE(played.count(), 1);
    QVERIFY(channel.strip->selectedItem()->isPlaying());
    MessageCapture log;
    // The source exists but is a document and no camera, so the request ends in a log message.
    emit hub->signalShowCameraSetWinBySourceID(channel.channelId(), doc);
    QCOMPARE(log.count("there must be something wrong"), 1);
}

void TestStripAdding::ctrlNOpensTheDialogWhileThereIsRoom()
{
    // The plain fixture is enough here because the panel builds its own strip, which is then found
    // by object name.
    SourceTileFixture channel;
    ChannelContentWidget2 panel(channel.sceneId(), channel.channelId(), nullptr);
    int asked = 0;
    panel.findChild<ChannelSourceWidget *>(QStringLiteral("channelSourceWidget"))->setFileChooser([&](QWidget *, const QString &, const QString &filter) {
        // Counts how often the dialog would have opened. The empty answer stands for a cancelled
        // dialog, so no source is added and the store stays empty until the loop below.
        ++asked;
        return filter.startsWith("All Files") ? QString() : QStringLiteral("wrong filter");
    });
    panel.addLocalFileToChannel();
    QCOMPARE(asked, 1);
    for (int i = 0; i < ChannelSourceWidget::kMaxSources; ++i)
        channel.addSource(makeSource(0, 5, QStringLiteral("p%1").arg(i)));
    panel.findChild<ChannelSourceWidget *>(QStringLiteral("channelSourceWidget"))->syncWithStore();
    // With kMaxSources tiles the chooser is not even asked, so the count stays at one.
    panel.addLocalFileToChannel();
    QCOMPARE(asked, 1);
}

// Both views follow the store: what the strip does shows in the left pane's area.
void TestStripAdding::leftPaneFollowsTheStrip()
{
    QTemporaryDir dir;
    AddingFixture channel;
    QWidget host;
    auto *area = new ContentContainerWidget(channel.sceneId(), channel.channelId(), channel.store(), &host);
    area->setSourcesFolded(false);
    // Compares tiles and selection after each step. A failed QCOMPARE inside a lambda leaves just
    // the lambda: the test is marked as failed, but the steps after it still run.
    const auto same = [&] {
        QCOMPARE(paneTiles(*area), storeTiles(channel));
        const QString paneSelected = area->selectedItem() ? area->selectedItem()->sourceId() : QString();
        QCOMPARE(paneSelected, channel.selected());
    };
    channel.pick(makeStripFile(dir, "a.png"));
    channel.pick(makeStripFile(dir, "b.mp4"));
    channel.pick(makeStripFile(dir, "c.mp3"));
    same();
    channel.strip->show();
    channel.strip->activateWindow();
    // The name editor needs keyboard focus, which a widget gets only in an active window, hence
    // the strip is shown and waited for.
    QVERIFY(QTest::qWaitForWindowActive(channel.strip.get()));
    SourceItem *tile = channel.strip->sourceItems().at(1);
    // Starts the edit with the tile's own signal, giving the rectangle for the editor, in place of
    // a simulated double click.
    emit tile->signalBeginEditingName(QRectF(9, 119, 176, 17), tile->sourceName());
    QLineEdit *editor = ChannelSourceWidgetTestAccess::nameEditor(*channel.strip);
    QVERIFY(editor);
    QTRY_VERIFY(editor->hasFocus());
    // Without this the typed letters would be added to the old name. Return then commits the edit.
    editor->clear();
    QTest::keyClicks(editor, "Renamed");
    QTest::keyClick(editor, Qt::Key_Return);
    same();
    // A dropped tile: the store has the order when the tile reports it.
    QVERIFY(channel.store()->adjustSourceOrder(channel.sceneId(), channel.channelId(), 0, 2));
    // Only the report is sent from the tile; the strip has to arrange its tiles by the order
    // already stored.
    emit channel.strip->sourceItems().at(0)->signalAdjustSourceOrder(0, 2);
    same();
    channel.strip->deleteSelectedSource();
    same();
    channel.strip->setSourceSelected(channel.stored().first().sourceId);
    same();

    // And the other way round: a reorder in the pane.
    QVERIFY(area->adjustSourceOrder(0, 2));
    // Collected from the tiles themselves, so the comparison shows that the strip has really moved
    // them.
    QStringList strip;
    for (SourceItem *item : channel.strip->sourceItems())
        strip << item->sourceId();
    QCOMPARE(strip, channel.sourceOrder());
}

// The class is declared in a source file, so the code moc generates for it has to be included
// below, after the full declaration.
OCUVI_TEST_CLASS(TestStripAdding)
#include "tst_stripadding.moc"
