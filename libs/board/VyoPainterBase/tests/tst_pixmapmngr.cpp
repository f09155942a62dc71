/*
 * Tests how board pictures are held, shared, fetched and reported. A manager keeps one holder per
 * item id, and holders with the same address share one entry in a process-wide pool, which counts
 * its users. Most of the manager tests use a recording proxy: the manager's requests are only
 * noted, and the test emits the proxy's finish signal itself to choose the moment, order and
 * content of an answer. Because the pool outlives a single test, the tests use differing
 * addresses, and some check that the entry is gone at the end. The last test follows the same path
 * through a whole board.
 */
#include "BoardFileBytes.h"
#include "BoardFixture.h"
#include "MessageCapture.h"
#include "TestSuite.h"
#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/utils/PixHelperBase.h"
#include "VyoPainterBase/model/utils/UtilsPix2CosPool.h"
#include "VyoPainterBase/model/utils/UtilsPixmapMngr.h"
#include "VyoPainterBase/model/utils/VyoPixmapHelper.h"

#include <QRandomGenerator>
#include <QtEndian>
#include <QSignalSpy>
#include <QtDebug>
#include <QtTest>


namespace Vpb = VyoPainterBase;
using BoardFileBytes::pngChunk;

namespace {

QPixmap picture(const QSize &size, const QColor &color = Qt::darkGreen)
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

QByteArray pictureBytes(const QSize &size, const QColor &color = Qt::darkGreen)
{
    return Vpb::VyoPixmapHelper::encodePixmap(picture(size, color));
}

// PNG stores its chunk numbers with the high byte first, whatever the order of the machine.
QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// A PNG that claims the size and holds no pixels.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    // The explicit lengths matter: the header bytes contain zeros, where a plain C string would
    // end. The empty IDAT chunk leaves nothing to decode, so only the size in the header can be
    // judged.
    return QByteArray("\x89PNG\r\n\x1a\n", 8)
        + pngChunk("IHDR", bigEndian(width) + bigEndian(height) + QByteArray("\x08\x02\x00\x00\x00", 5))
        + pngChunk("IDAT", QByteArray()) + pngChunk("IEND", QByteArray());
}

// Two item ids for the whole file. Each test builds its own manager, so reusing them does not mix
// holders.
const Vpb::VyoXUuid kFirst(1, 0, 0, 1);
const Vpb::VyoXUuid kSecond(1, 0, 0, 2);

} // namespace

// The board's pictures: holders, the pool shared by address, downloads and
// uploads through the host web service, and the size bound.
class TestPixmapMngr : public QObject
{
    Q_OBJECT

private slots:
    void preview_data();
    void preview();
    void picturesOnlyGrow();
    void cosUrl_data();
    void cosUrl();
    void downloadAddress();
    void downloadOfAHeldPictureAnswersAtOnce();
    void itemsShareOneAddress();
    void secondDownloadInFlight();
    void uploadOfAnAddressedPicture();
    void mattingWithTheDefaultServiceFails();
    void answersAfterRemovalAndClear();
    void oversizedPictureRefused();
    void thumbnailData();
    void completeMarkerWaitsForPictures();
};

void TestPixmapMngr::preview_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("preview");
    // The preview is scaled until its shorter side is 100. 400 x 200 is halved to 200 x 100, and
    // 50 x 300 is doubled to 100 x 600, so small pictures are enlarged too.
    QTest::newRow("100 x 100 is its own preview") << QSize(100, 100) << QSize(100, 100);
    QTest::newRow("101 x 100, shorter side 100") << QSize(101, 100) << QSize(101, 100);
    QTest::newRow("400 x 200") << QSize(400, 200) << QSize(200, 100);
    QTest::newRow("50 x 300") << QSize(50, 300) << QSize(100, 600);
}

void TestPixmapMngr::preview()
{
    QFETCH(QSize, size);
    QFETCH(QSize, preview);
    Vpb::PixHelperBase data;
    data.setPixmap(picture(size));
    QCOMPARE(data.getPreviewPixmap().size(), preview);
    // The reported size is that of the picture itself and not of the preview.
    QCOMPARE(data.getSize(), size);
}

// Each kind of picture is kept from the first call that supplies it. The 20 x 10 origin data
// stands as the preview against both later data and a full pixmap, and the 50 x 40 pixmap stands
// against 60 x 60 and 70 x 70.
void TestPixmapMngr::picturesOnlyGrow()
{
    Vpb::PixHelperBase data;
    data.setOriginData(pictureBytes({20, 10}, Qt::red));
    data.setOriginData(pictureBytes({30, 30}));
    QCOMPARE(data.getPreviewPixmap().size(), QSize(20, 10));
    data.setPixmap(picture({50, 40}));
    data.setPixmap(picture({60, 60}));
    data.setPixData(pictureBytes({70, 70}));
    QCOMPARE(data.getFullPixmap().size(), QSize(50, 40));
    QCOMPARE(data.getPreviewPixmap().size(), QSize(20, 10));
    // Encoded data is available even though the decoded picture was not replaced.
    QVERIFY(!data.getPixData().isEmpty());
    Vpb::PixHelperBase nothing;
    // Bytes that cannot be decoded leave the holder empty, without the raw data either.
    nothing.setPixData(QByteArray("not a picture"));
    QVERIFY(!nothing.hasPixmap());
    QVERIFY(nothing.getPixData().isEmpty());
}

void TestPixmapMngr::cosUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("full");
    QTest::addColumn<QString>("stored");
    // In a full address, runs of slashes shrink to one, except the pair after the scheme. A
    // partial address is stored exactly as given.
    QTest::newRow("full: single slashes") << "https://host.example//pictures///a.png" << true
                                          << "https://host.example/pictures/a.png";
    QTest::newRow("partial: unchanged") << "pictures//a.png" << false << "pictures//a.png";
}

void TestPixmapMngr::cosUrl()
{
    QFETCH(QString, url);
    QFETCH(bool, full);
    QFETCH(QString, stored);
    Vpb::VyoPixmapHelper holder(kFirst);
    holder.setCosUrl(url, full);
    QCOMPARE(holder.getUrl(), stored);
    // The flag is written as the text "1" or "0", not as a JSON boolean, and the stored address is
    // used, after its slashes were reduced. The comparison is by bytes, so key order and spacing
    // count.
    QCOMPARE(holder.toJson(), QStringLiteral(R"({"bbImage":{"isFullUrl":"%1","url":"%2"}})")
                                  .arg(full ? "1" : "0", stored)
                                  .toUtf8());
}

// The scheme picks a download base that replaces the host; a backslash
// splits when "//" does not give two parts.
void TestPixmapMngr::downloadAddress()
{
    Vpb::UtilsPixmapMngr manager(nullptr);
    // Keys are matched against the part before the separator, which is why the scheme keeps its
    // colon here and the bucket has none.
    manager.setCosDownloadDomain({{QStringLiteral("https:"), QStringLiteral("https://cdn.example")},
                                  {QStringLiteral("bucket"), QStringLiteral("https://b.example")}});
    // Splitting at "//" gives "https:" and "host/a/b.png". The first picks the base, the second
    // loses its host, and /a/b.png is appended.
    QCOMPARE(manager.downloadAddress(QStringLiteral("https://host/a/b.png")), QStringLiteral("https://cdn.example/a/b.png"));
    // Here the backslash is the separator: "bucket" picks the base, and "x" is dropped in the
    // place of a host.
    QCOMPARE(manager.downloadAddress(QStringLiteral("bucket\\x/c.png")), QStringLiteral("https://b.example/c.png"));
    // A second "//" makes three parts, so the address is returned unchanged.
    QCOMPARE(manager.downloadAddress(QStringLiteral("https://host//a.png")), QStringLiteral("https://host//a.png"));
    // There is no base for "http:", and an address without a match is returned unchanged.
    QCOMPARE(manager.downloadAddress(QStringLiteral("http://host/a.png")), QStringLiteral("http://host/a.png"));
}

void TestPixmapMngr::downloadOfAHeldPictureAnswersAtOnce()
{
    RecordingWebProxy proxy;
    Vpb::UtilsPixmapMngr manager(&proxy);
    QSignalSpy downloaded(&manager, &Vpb::UtilsPixmapMngr::signalFinishDownloadPixFromCos);
    QSignalSpy done(&manager, &Vpb::UtilsPixmapMngr::finishDownload);
    Vpb::VyoPixmapHelper *holder = manager.getPixmapHelper(kFirst);
    // Asking again for the same id returns the existing holder, so pointers from earlier calls
    // stay usable.
    QCOMPARE(manager.getPixmapHelper(kFirst), holder);
    manager.setPixmap(holder, picture({30, 30}));
    // The pool is shared by the process, so the address includes this object's pointer value to
    // keep it apart from other tests.
    manager.setPixmapSource(holder, QStringLiteral("https://host/held-%1.png").arg(quintptr(this)), true);
    manager.downloadPixmap(kFirst);
    // The success is signalled inside the call. No download was opened, so finishDownload, which
    // marks the end of open downloads, is not emitted.
    QCOMPARE(downloaded.size(), 1);
    QCOMPARE(downloaded.first().at(1).toBool(), true);
    QVERIFY(!manager.isDownloading());
    QCOMPARE(done.size(), 0);
    QVERIFY(proxy.downloads.isEmpty());
}

// The first download fills the pool; a second item of the address takes
// the picture without a download. The entry lasts while an item shows it.
void TestPixmapMngr::itemsShareOneAddress()
{
    RecordingWebProxy proxy;
    Vpb::UtilsPixmapMngr manager(&proxy);
    QSignalSpy downloaded(&manager, &Vpb::UtilsPixmapMngr::signalFinishDownloadPixFromCos);
    QSignalSpy done(&manager, &Vpb::UtilsPixmapMngr::finishDownload);
    const QString url = QStringLiteral("https://host/shared-one.png");
    manager.setPixmapSource(manager.getPixmapHelper(kFirst), url, true);
    manager.downloadPixmap(kFirst);
    // A repeated request for an id whose download is still open must not reach the proxy again.
    manager.downloadPixmap(kFirst);
    QCOMPARE(proxy.downloads.size(), 1);
    QCOMPARE(proxy.downloads.first(), qMakePair(kFirst.toString(), url));
    QVERIFY(manager.isDownloading());
    // Stands in for the service: the bytes arrive under the item's id, and the manager is told of
    // success. It was the only open download, so finishDownload follows.
    emit proxy.signalFinishDownloadPixFromCos(kFirst.toString(), true, pictureBytes({40, 30}));
    QCOMPARE(done.size(), 1);
    QVERIFY(!manager.isDownloading());
    QVERIFY(manager.getPixmapHelper(kFirst)->hasPixmap());

    Vpb::VyoPixmapHelper *second = manager.getPixmapHelper(kSecond);
    // Setting the address is enough to join the pool entry; the use count is 2 before any download
    // is asked for.
    manager.setPixmapSource(second, url, true);
    QCOMPARE(second->getSharedData(), manager.getPixmapHelper(kFirst)->getSharedData());
    QCOMPARE(second->getSharedData()->getUseCount(), 2);
    manager.downloadPixmap(kSecond);
    QCOMPARE(proxy.downloads.size(), 1);
    // The second item gets its own success signal, although the number of requests stays at one.
    QCOMPARE(downloaded.last().at(0).value<Vpb::VyoXUuid>(), kSecond);
    QVERIFY(downloaded.last().at(1).toBool());

    Vpb::UtilsPix2CosPool &pool = Vpb::UtilsPix2CosPool::instance();
    // The first removal leaves one user and the entry stays; the second removes the last user and
    // the entry goes with it.
    manager.removePixmapHelper(kFirst);
    QVERIFY(pool.getSharedData(url));
    manager.removePixmapHelper(kSecond);
    QVERIFY(!pool.getSharedData(url));
}

// Set while the first download is open, the second item downloads too; its
// later answer takes the pooled picture and its own bytes change nothing.
void TestPixmapMngr::secondDownloadInFlight()
{
    RecordingWebProxy proxy;
    Vpb::UtilsPixmapMngr manager(&proxy);
    const QString url = QStringLiteral("https://host/shared-two.png");
    for (const Vpb::VyoXUuid &id : {kFirst, kSecond}) {
        // Both requests leave before an answer has come, so the pool has no picture to offer the
        // second item.
        manager.setPixmapSource(manager.getPixmapHelper(id), url, true);
        manager.downloadPixmap(id);
    }
    QCOMPARE(proxy.downloads.size(), 2);
    emit proxy.signalFinishDownloadPixFromCos(kFirst.toString(), true, pictureBytes({40, 30}));
    // The 90 x 90 bytes differ in size on purpose: a result of 40 x 30 shows that the first answer
    // was kept for both holders.
    emit proxy.signalFinishDownloadPixFromCos(kSecond.toString(), true, pictureBytes({90, 90}));
    Vpb::VyoPixmapHelper *second = manager.getPixmapHelper(kSecond);
    QCOMPARE(second->getSharedData(), manager.getPixmapHelper(kFirst)->getSharedData());
    QCOMPARE(second->getSharedData()->getUseCount(), 2);
    QCOMPARE(second->getPixmap().size(), QSize(40, 30));
    // Clearing drops both holders, and with them the last uses of the pool entry.
    manager.clear();
    QVERIFY(!Vpb::UtilsPix2CosPool::instance().getSharedData(url));
}

void TestPixmapMngr::uploadOfAnAddressedPicture()
{
    RecordingWebProxy proxy;
    Vpb::UtilsPixmapMngr manager(&proxy);
    QSignalSpy uploaded(&manager, &Vpb::UtilsPixmapMngr::signalFinishUploadPix2Cos);
    Vpb::VyoPixmapHelper *holder = manager.getPixmapHelper(kFirst);
    manager.setPixmap(holder, picture({10, 10}));
    // Stored as a partial address, so the slashes are still as given when the upload is requested.
    manager.setPixmapSource(holder, QStringLiteral("https://host//up///a.png"), false);
    manager.asyncUploadPix2Cos(kFirst);
    QCOMPARE(uploaded.size(), 1);
    QCOMPARE(uploaded.first().at(1).toBool(), true);
    // A picture that already has an address is answered with success at once. On the way the
    // address becomes a full one, and its repeated slashes are reduced.
    QCOMPARE(holder->getUrl(), QStringLiteral("https://host/up/a.png"));
    QVERIFY(holder->isFullUrl());
    manager.clear();
}

void TestPixmapMngr::mattingWithTheDefaultServiceFails()
{
    // The plain proxy is used here, not the recording one, so the answer comes from its default
    // behaviour.
    Vpb::VyoWebProxy proxy;
    Vpb::UtilsPixmapMngr manager(&proxy);
    QSignalSpy uploaded(&manager, &Vpb::UtilsPixmapMngr::signalFinishUploadPix2Cos);
    QSignalSpy matted(&manager, &Vpb::UtilsPixmapMngr::signalMattingFinished);
    manager.setPixmap(manager.getPixmapHelper(kFirst), picture({10, 10}));
    MessageCapture messages;
    manager.mattingPixmap(kFirst);
    QCOMPARE(matted.size(), 1);
    QCOMPARE(matted.first().at(0).value<Vpb::VyoXUuid>(), kFirst);
    // After the id the signal carries failure and an empty address. The upload signal and the
    // upload log line must stay away, as a failed matting is not an upload result.
    QCOMPARE(matted.first().mid(1), QVariantList({false, QString()}));
    QCOMPARE(uploaded.size(), 0);
    QCOMPARE(messages.count(QStringLiteral("upLoad status")), 0);
}

// Every answer is signalled and counted, holder or not; clear forgets what
// is open, so a later answer counts below zero.
void TestPixmapMngr::answersAfterRemovalAndClear()
{
    RecordingWebProxy proxy;
    Vpb::UtilsPixmapMngr manager(&proxy);
    QSignalSpy downloaded(&manager, &Vpb::UtilsPixmapMngr::signalFinishDownloadPixFromCos);
    QSignalSpy done(&manager, &Vpb::UtilsPixmapMngr::finishDownload);
    for (const Vpb::VyoXUuid &id : {kFirst, kSecond}) {
        // Different addresses keep the two items out of one pool entry, so two downloads are
        // really open.
        manager.setPixmapSource(manager.getPixmapHelper(id), QStringLiteral("https://host/gone-%1.png").arg(id.toString()), true);
        manager.downloadPixmap(id);
    }
    QCOMPARE(manager.downloadCount(), 2);
    // Removing the holder does not close its download; the count falls only when the answer
    // arrives.
    manager.removePixmapHelper(kFirst);
    MessageCapture messages;
    emit proxy.signalFinishDownloadPixFromCos(kFirst.toString(), true, pictureBytes({4, 4}));
    QCOMPARE(messages.count(QStringLiteral("download pixmap from cos: id don't exist -- ")), 1);
    QCOMPARE(downloaded.size(), 1);
    QCOMPARE(manager.downloadCount(), 1);
    // The second download is still open, so the end is not announced yet.
    QCOMPARE(done.size(), 0);

    manager.clear();
    QCOMPARE(manager.downloadCount(), 0);
    // The count was reset to 0, so this answer takes it to -1. finishDownload is emitted all the
    // same, so a negative count also means that nothing is open.
    emit proxy.signalFinishDownloadPixFromCos(kSecond.toString(), false, QByteArray());
    QCOMPARE(manager.downloadCount(), -1);
    QCOMPARE(done.size(), 1);
}

// The header's claim is read first: no decoding above the bound.
void TestPixmapMngr::oversizedPictureRefused()
{
    // 50000 x 50000 is 2.5 billion pixels, about 10 GB at four bytes each, claimed by a few dozen
    // bytes.
    const QByteArray claim = pngClaiming(50000, 50000);
    MessageCapture messages;
    // Both values of the flag must lead to the refusal.
    QVERIFY(Vpb::VyoPixmapHelper::decodePixmap(claim, true).isNull());
    QVERIFY(Vpb::VyoPixmapHelper::decodePixmap(claim, false).isNull());
    Vpb::PixHelperBase data;
    data.setPixData(claim);
    QVERIFY(!data.hasPixmap());
    QVERIFY(!data.getSize().isValid());
    // Two direct decodes and one setPixData give at least three log lines; the exact number is
    // left open.
    QVERIFY(messages.count(QStringLiteral("board picture refused:")) >= 3);
    // The counterpart: an ordinary picture passes the same check.
    QVERIFY(!Vpb::VyoPixmapHelper::decodePixmap(pictureBytes({100, 100}), true).isNull());
}

// About 20 KiB, whatever the picture.
void TestPixmapMngr::thumbnailData()
{
    // Random pixels hardly compress, which makes this a hard case for the size limit. The fixed
    // seed gives the same picture on every run.
    QImage noise(900, 700, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x)
            line[x] = random.generate() | 0xff000000u;
    }
    const QPixmap pixmap = QPixmap::fromImage(noise);
    const QByteArray thumbnail = Vpb::VyoPixmapHelper::makeThumbnailData(pixmap);
    // The limit of 30 KiB leaves room above the target, since the size depends on the encoder. On
    // failure the actual size is printed.
    QVERIFY2(!thumbnail.isEmpty() && thumbnail.size() < 30 * 1024, QByteArray::number(thumbnail.size()));
    QVERIFY(Vpb::VyoPixmapHelper::decodePixmap(thumbnail, true).width() < pixmap.width());
    const QByteArray full = Vpb::VyoPixmapHelper::encodePixmap(pixmap);
    const QByteArray compressed = Vpb::VyoPixmapHelper::compressPixData(full);
    QVERIFY(compressed.size() < full.size());
    // A null pixmap gives empty data rather than an encoded empty picture.
    QVERIFY(Vpb::VyoPixmapHelper::makeThumbnailData(QPixmap()).isEmpty());
}

// A loaded board is reported once its pictures are there.
void TestPixmapMngr::completeMarkerWaitsForPictures()
{
    TestBoard board;
    Vpb::UtilsPixmapMngr *pictures = board.dataMngr().getPixmapMngr();
    QCOMPARE(board.dataMngr().getPixmapMngr(), pictures);
    // The holder needs no item on the board: an open download is enough to hold back the report.
    pictures->setPixmapSource(pictures->getPixmapHelper(kFirst), QStringLiteral("https://host/board.png"), true);
    pictures->downloadPixmap(kFirst);
    QVERIFY(board.view().isDownloadingPixmap());

    QSignalSpy loaded(&board.view(), &Vpb::VyoPainter::finishLoadRemoteData);
    // Puts the scene into its loading state before the marker runs, as during a real load of
    // remote data.
    board.view().getBoardScene()->setRemoteDataLoading();
    auto marker = Vpb::CommandBase::createCommand(QStringLiteral("board"), Vpb::CommandTypeCompleteMfp,
                                                  Vpb::VyoXUuid(0, 0, 0, 6));
    // The marker alone does not finish the load while a picture is open. The signal comes later,
    // from the answer to the last download.
    marker->doCommand(&board.controller(), true);
    QCOMPARE(loaded.size(), 0);
    emit board.webProxy().signalFinishDownloadPixFromCos(kFirst.toString(), true, pictureBytes({8, 8}));
    QCOMPARE(loaded.size(), 1);
    QVERIFY(!board.view().isDownloadingPixmap());
}

OCUVI_TEST_CLASS(TestPixmapMngr)
#include "tst_pixmapmngr.moc"
