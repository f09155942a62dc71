/*
 * Checks the card a board shows for a video: its duration text, geometry and cropping, the media
 * fields read from its JSON, its stored record, its painting and its creation by a draw command.
 * The tests mostly take a card from videoCard, which needs no board, and reach its view through
 * videoCardView; the last one sends a command through a controller. The default card lies at (20,
 * 30) and measures 160 by 90, which the pixel and rectangle checks rely on.
 */
#include "BoardFixture.h"
#include "TestSuite.h"
#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/ItemDataVideo.h"
#include "VyoPainterBase/model/utils/UtilsPixmapMngr.h"
#include "VyoPainterBase/view/itemView/ItemViewVideo.h"

#include <QDataStream>
#include <QGraphicsItem>
#include <QtTest>

#include <memory>

namespace Vpb = VyoPainterBase;

namespace {

const QByteArray kHomework = R"({"homework":{"fileID":"f1","url":"https://h/v.mp4","thumbnail":"https://h/c.png"}})";

std::unique_ptr<Vpb::ItemDataVideo> videoCard(int duration, const QByteArray &extra = kHomework,
                                              QSizeF size = {160, 90})
{
    auto video = std::make_unique<Vpb::ItemDataVideo>(Vpb::ItemTypeVideo, Vpb::VyoXUuid(1, 0, 0, 51), 3, 1, Qt::black,
                                                      QVector<qreal>());
    video->setMediaInfo(nullptr, {20, 30}, size.width(), size.height(), duration, "clip.mp4", 1,
                        Vpb::ItemDataVideo::kSourceKindJson, extra);
    return video;
}

// Gives null if the item's view is of another kind.
Vpb::ItemViewVideo *videoCardView(const Vpb::ItemDataVideo &video)
{
    return dynamic_cast<Vpb::ItemViewVideo *>(video.getItemView());
}

} // namespace

class TestVideoItem : public QObject
{
    Q_OBJECT

private slots:
    void durationTexts_data();
    void durationTexts();
    void cardGeometry();
    void mediaFields();
    void longDurationIsHeldInTheRecord();
    void cardWithoutCoverAndNeverErased();
    void drawCommandMakesTheCard();
};

// Zero shows dashes. Minutes still count to 60:00 at 3600 seconds; 3661 = 3600 + 60 + 1 shows
// hours, written without a leading zero.
void TestVideoItem::durationTexts_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << "--:--";
    QTest::newRow("59") << 59 << "00:59";
    QTest::newRow("60") << 60 << "01:00";
    QTest::newRow("an hour") << 3600 << "60:00";
    QTest::newRow("past an hour") << 3661 << "1:01:01";
}

void TestVideoItem::durationTexts()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(Vpb::ItemViewVideo::formatDuration(seconds), text);
    auto video = videoCard(seconds);
    QCOMPARE(videoCardView(*video)->durationText(), text);
}

void TestVideoItem::cardGeometry()
{
    // A card twice the reference size doubles the text metrics.
    const QRectF card(0, 0, 320, 180);
    // The shadow is the text's rectangle moved 2 to the right and 2 down, at the same size.
    QCOMPARE(Vpb::ItemViewVideo::shadowRect(card, 2, 2), QRect(162, 116, 152, 44));
    QCOMPARE(Vpb::ItemViewVideo::textRect(card, 2, 2), QRect(160, 114, 152, 44));
    auto video = videoCard(10);
    QVERIFY(std::abs(videoCardView(*video)->aspect() - 320.0 / 180.0) < 1e-9);
    QPixmap square(400, 400);
    square.fill(Qt::red);
    // A picture too tall loses height: 400 / (320 / 180) = 225. The wide one below loses width:
    // 200 x 320 / 180 = 355.6, cut to 355.
    QCOMPARE(Vpb::ItemViewVideo::cropToAspect(square, 320.0 / 180.0).size(), QSize(400, 225));
    QPixmap wide(800, 200);
    wide.fill(Qt::red);
    QCOMPARE(Vpb::ItemViewVideo::cropToAspect(wide, 320.0 / 180.0).size(), QSize(355, 200));
    // An aspect as narrow as 0.1 is answered with a null pixmap instead of a sliver.
    QVERIFY(Vpb::ItemViewVideo::cropToAspect(square, 0.1).isNull());
    QCOMPARE(video->getGraphicsItem()->boundingRect(), QRectF(20, 30, 160, 90));
    // The last point is the corner opposite the position: (20 + 160, 30 + 90).
    QCOMPARE(video->getPoints().last().pos(), QPointF(180, 120));
}

void TestVideoItem::mediaFields()
{
    auto video = videoCard(42);
    QCOMPARE(video->getFileId(), QStringLiteral("f1"));
    QCOMPARE(video->getUrl(), QStringLiteral("https://h/v.mp4"));
    QCOMPARE(video->getThumbnail(), QStringLiteral("https://h/c.png"));
    QCOMPARE(video->getDuration(), 42);
    QCOMPARE(video->getMediaFlag(), quint8(1));
    QVERIFY(video->toJson().contains("\"thumbnail\":\"https://h/c.png\""));
    QVERIFY(video->isModified());
    // Text that is no JSON object, or one without "homework", names nothing.
    for (const QByteArray &extra : {QByteArray("not json"), QByteArray("[1,2]"), QByteArray(R"({"other":{}})")}) {
        auto plain = videoCard(5, extra);
        QVERIFY(plain->getFileId().isEmpty());
        QVERIFY(plain->getUrl().isEmpty());
    }
    // A new source replaces the address and the duration, and the view follows: 90 seconds read
    // 01:30.
    video->setSource(nullptr, QStringLiteral("https://h/w.mp4"), QStringLiteral("w.mp4"), QString(), 90);
    QCOMPARE(video->getUrl(), QStringLiteral("https://h/w.mp4"));
    QCOMPARE(videoCardView(*video)->durationText(), QStringLiteral("01:30"));
}

void TestVideoItem::longDurationIsHeldInTheRecord()
{
    // 70000 does not fit in 16 bits and is held at 65535; a plain cast would wrap to 70000 - 65536
    // = 4464.
    auto video = videoCard(70000);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    video->writeData(out, 0, 1280, 720);
    // Counts back from the end to the duration, which spares the test the layout in front of it.
    // The name is ASCII, so its 8 characters are 8 bytes.
    const int tail = 2 + 4 + int(video->getFileName().size()) + 1 + 1 + 4 + int(video->toJson().size());
    QDataStream in(bytes.right(tail));
    quint16 duration = 0;
    in >> duration;
    QCOMPARE(duration, quint16(65535));
}

void TestVideoItem::cardWithoutCoverAndNeverErased()
{
    auto video = videoCard(75);
    QGraphicsItem *view = video->getGraphicsItem();
    // The card spans x 20 to 180 and y 30 to 120, so its middle is (100, 75); the triangle is
    // probed just right of it.
    const QImage picture = paintedItem(*view, {200, 150}, Qt::white);
    // The background is dark, the play icon's triangle white in the middle.
    QVERIFY(picture.pixelColor(40, 50).lightness() < 120);
    QVERIFY(picture.pixelColor(102, 75).lightness() > 200);
    // The corner outside the rounded card stays the page's.
    QCOMPARE(picture.pixelColor(20, 30), QColor(Qt::white));
    QPainterPath eraser;
    eraser.addRect(QRectF(0, 0, 400, 400));
    // Starts as true, so the call has to clear it. The eraser covers the whole card and still
    // yields no pieces.
    bool erased = true;
    QVERIFY(video->eraseByPath(nullptr, eraser, erased).isEmpty());
    QVERIFY(!erased);
}

// The draw command makes the card and asks for its cover.
void TestVideoItem::drawCommandMakesTheCard()
{
    TestBoard board;
    auto draw = std::dynamic_pointer_cast<Vpb::CommandDraw>(Vpb::CommandBase::createCommand(
        QStringLiteral("board"), Vpb::CommandTypeDraw, Vpb::VyoXUuid(0, 0, 0, 61)));
    // The item's own id, apart from the command's; the card is looked up by it.
    const Vpb::VyoXUuid id(1, 0, 0, 61);
    draw->initFull(Vpb::ItemTypeVideo, {300, 200}, id, 1, 160, 90, 125, "clip.mp4", 0,
                   Vpb::ItemDataVideo::kSourceKindJson, kHomework);
    board.controller().handleLocalCommand(draw);
    auto *video = qobject_cast<Vpb::ItemDataVideo *>(board.item(id));
    QVERIFY(video);
    QCOMPARE(video->getFileId(), QStringLiteral("f1"));
    QCOMPARE(videoCardView(*video)->durationText(), QStringLiteral("02:05"));
    // The request for the cover may come after the command has returned, so it is waited for.
    QTRY_VERIFY_WITH_TIMEOUT(!board.webProxy().downloads.isEmpty(), 30000);
    QCOMPARE(board.webProxy().downloads.last().second, QStringLiteral("https://h/c.png"));
}

OCUVI_TEST_CLASS(TestVideoItem)
#include "tst_videoitem.moc"
