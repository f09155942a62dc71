/*
 * Checks how picture items are stored, re-encoded, turned and painted, and how draw commands
 * create them. An item holds geometry and kind, while the pixels sit in a helper that the board's
 * pixmap manager hands out by id; setPixmapHelper links the two before a record or encoded bytes
 * are asked for. The stored form is tested by writing an item to a stream and decoding the body of
 * its record, the look by painting a view into an image and probing pixels. Each test and each
 * table row gets a new board, with most items made on the stack beside it.
 */
#include "BoardFixture.h"
#include "BoardRecordReader.h"
#include "TestSuite.h"
#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/ItemDataExtremePage.h"
#include "VyoPainterBase/model/itemData/ItemDataPixmap.h"
#include "VyoPainterBase/model/itemData/ItemDataPixmapHomeworkRight.h"
#include "VyoPainterBase/model/itemData/ItemDataPixmapInternalCode.h"
#include "VyoPainterBase/model/utils/UtilsPixmapMngr.h"
#include "VyoPainterBase/model/utils/VyoPixmapHelper.h"
#include "VyoPainterBase/view/itemView/ItemViewExtremePage.h"
#include "VyoPainterBase/view/itemView/ItemViewPixmap.h"
#include "VyoPainterBase/view/itemView/ItemViewPixmapCode.h"

#include <QDataStream>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QtTest>

#include <memory>

namespace Vpb = VyoPainterBase;

namespace {

// Used for the item and for its helper alike, so that removing the helper by this id hits the item
// under test.
const Vpb::VyoXUuid kPicture(1, 0, 0, 60);

// The body of the item's one record; empty without one.
QByteArray recordOf(Vpb::BaseItemData &item, int shapeSaveFlag = 0)
{
    QByteArray bytes;
    {
        // The inner block ends the stream before the bytes are read back.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        quint16 index = 0;
        int order = 0;
        item.writeCommon(out, index, order, shapeSaveFlag, 1280, 720, false);
    }
    const QVector<BoardRecord> records = BoardRecordReader::records(bytes);
    // Anything other than exactly one record gives an empty body, so a test that expects content
    // also fails when an item writes two.
    return records.size() == 1 ? records.first().body : QByteArray();
}

struct PictureBody
{
    // A kind that no row expects, so a body that is too short can't pass by chance.
    quint8 kind = 99;
    QByteArray data;
    QByteArray preview;
    bool complete = false;
};

PictureBody readPicture(const QByteArray &body)
{
    QDataStream in(body);
    // Must match the writer: with single precision a float takes 4 bytes, not the 8 of the
    // stream's default. The four geometry values therefore fill 16 bytes, the same 16 that marks()
    // skips.
    in.setByteOrder(QDataStream::BigEndian);
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    float x, y, width, height;
    quint8 reserved;
    PictureBody read;
    in >> x >> y >> width >> height >> reserved >> read.kind;
    // Two blocks follow in fixed order, data and then preview, each with its length in 4 bytes in
    // front. A length of 0 leaves the block empty.
    for (QByteArray *block : {&read.data, &read.preview}) {
        quint32 size = 0;
        in >> size;
        block->resize(int(size));
        in.readRawData(block->data(), int(size));
    }
    // Also demands that nothing is left over, so a field added to the record fails here even if
    // the known ones still read well.
    read.complete = in.status() == QDataStream::Ok && in.atEnd();
    return read;
}

QPixmap filledPicture(int width, int height, bool alpha = false)
{
    QPixmap pixmap(width, height);
    // Alpha 100 of 255 gives the picture real transparency, on which the choice of format in
    // reencoding() depends.
    pixmap.fill(alpha ? QColor(0, 0, 255, 100) : QColor(Qt::blue));
    return pixmap;
}

} // namespace

// Pictures and homework marks: records by kind, re-encoding, the turned
// box, the background-removal overlays, and the draw commands that make
// them.
class TestPictureItems : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void records_data();
    void records();
    void recordNeedsItsHolder();
    void marks();
    void reencoding_data();
    void reencoding();
    void turnedBox();
    void mattingOverlays();
    void failureBox();
    void drawCommandsMakeMarks();
    void pageMarkers();

private:
    std::unique_ptr<TestBoard> m_board;
    // Belongs to the board, not to the test: it is fetched anew in init() and must not be used
    // after the board is reset.
    Vpb::UtilsPixmapMngr *m_pictures = nullptr;
};

void TestPictureItems::init()
{
    m_board = std::make_unique<TestBoard>();
    m_pictures = m_board->controller().getPixmapMngr();
}

void TestPictureItems::cleanup()
{
    // The pictures go first, while the board and its manager still exist.
    m_pictures->clear();
    m_board.reset();
    // Objects given to deleteLater() would otherwise wait for an event loop. Deleting them now
    // keeps one test's leftovers out of the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestPictureItems::records_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("saveFlag");
    QTest::addColumn<int>("written");
    QTest::newRow("embedded") << 0 << QString() << 0 << 0;
    // With flag 3 the address decides, not the stored kind: an embedded picture that has one is
    // written as 10, and in the next row a 10 without one goes back to 0. With flag 0 the kind is
    // written as it is.
    QTest::newRow("embedded with an address, flag 3") << 0 << "https://h.example/p.png" << 3 << 10;
    QTest::newRow("cloud without an address, flag 3") << 10 << QString() << 3 << 0;
    QTest::newRow("cloud") << 2 << "https://h.example/p.png" << 0 << 2;
    QTest::newRow("the command's default kind") << 20 << QString() << 0 << 20;
}

void TestPictureItems::records()
{
    QFETCH(int, kind);
    QFETCH(QString, url);
    QFETCH(int, saveFlag);
    QFETCH(int, written);
    Vpb::ItemDataPixmap item(Vpb::ItemTypePixmap, kPicture, 1, 0, Qt::black, {});
    item.setPixmapKind(uchar(kind));
    item.setGeometry({128, 72}, 256, 144);
    Vpb::VyoPixmapHelper *helper = m_pictures->getPixmapHelper(kPicture);
    m_pictures->setPixmap(helper, filledPicture(400, 200));
    if (!url.isEmpty())
        m_pictures->setPixmapSource(helper, url, true);
    item.setPixmapHelper(helper);
    const PictureBody body = readPicture(recordOf(item, saveFlag));
    QVERIFY(body.complete);
    QCOMPARE(int(body.kind), written);
    // Kind 0 carries the picture's own bytes and kind 20 nothing; the others carry the helper's
    // JSON description.
    if (written == 0)
        QCOMPARE(body.data, helper->getPixData());
    else if (written == 20)
        QVERIFY(body.data.isEmpty());
    else
        QCOMPARE(body.data, helper->toJson());
    QCOMPARE(body.preview, written == 20 ? QByteArray() : helper->getOriginData());
    // Not a repetition of the line before: if the helper's origin data were empty, that comparison
    // would still pass. This one demands a real preview for every kind but 20.
    QCOMPARE(body.preview.isEmpty(), written == 20);
}

void TestPictureItems::recordNeedsItsHolder()
{
    Vpb::ItemDataPixmap item(Vpb::ItemTypePixmap, kPicture, 1, 0, Qt::black, {});
    item.setGeometry({0, 0}, 10, 10);
    item.setPixmapHelper(m_pictures->getPixmapHelper(kPicture));
    // The item keeps no picture alive: once the manager drops the helper, the item's pointer is
    // null and it writes no record at all.
    m_pictures->removePixmapHelper(kPicture);
    QVERIFY(!item.getPixmapHelper());
    QVERIFY(recordOf(item).isEmpty());
}

// A right mark is 200 whatever is stored; an emoji mark shows its code's
// picture and writes its code.
void TestPictureItems::marks()
{
    Vpb::ItemDataPixmapHomeworkRight right(Vpb::ItemTypePixmap, kPicture, 1, 0, Qt::black, {});
    right.setStampCode(5);
    right.setGeometry({10, 10}, 64, 64);
    // After the 16 geometry bytes come the reserved byte and kind 4, length 2, the code 00c8 =
    // 200, and an empty preview. The 5 set above leaves no trace.
    QCOMPARE(recordOf(right).mid(16), QByteArray::fromHex("0004" "00000002" "00c8" "00000000"));
    QCOMPARE(dynamic_cast<Vpb::ItemViewPixmapCode *>(right.getItemView())->imagePath(),
             QStringLiteral(":/images/homework/taskright.svg"));

    Vpb::ItemDataPixmapInternalCode emoji(Vpb::ItemTypePixmap, kPicture, 1, 0, Qt::black, {});
    // The last argument is the code 7, which selects the picture and goes into the record as 0007.
    emoji.setGeometry({10, 10}, 64, 64, 7);
    QCOMPARE(recordOf(emoji).mid(16), QByteArray::fromHex("0004" "00000002" "0007" "00000000"));
    auto *view = dynamic_cast<Vpb::ItemViewPixmapCode *>(emoji.getItemView());
    QCOMPARE(view->imagePath(), QStringLiteral(":/images/homework/emoji/7.svg"));
    QVERIFY(QFile::exists(view->imagePath()));
    const QImage drawn = paintedItem(*view, {80, 80}, Qt::white);
    // The middle of the mark: 10 + 64 / 2 = 42 in both directions. A colour other than white shows
    // that the picture was really painted there.
    QVERIFY(drawn.pixelColor(42, 42) != QColor(Qt::white));
    // A mark shows no removal state.
    emoji.setDisplayState(true, 0);
    QVERIFY(!emoji.getDisplayState());
}

void TestPictureItems::reencoding_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<int>("width");
    QTest::newRow("shown 400: 1.5 times") << 400 << false << 600;
    // The width aimed at is 1.5 times the shown one, but not beyond the picture's own: 800 would
    // give 1200, and the picture has 1000.
    QTest::newRow("shown 800: its own width") << 800 << false << 1000;
    QTest::newRow("with transparency") << 400 << true << 600;
}

void TestPictureItems::reencoding()
{
    QFETCH(int, shown);
    QFETCH(bool, alpha);
    QFETCH(int, width);
    Vpb::ItemDataPixmap item(Vpb::ItemTypePixmap, kPicture, 1, 0, Qt::black, {});
    item.setGeometry({0, 0}, shown, shown / 2);
    Vpb::VyoPixmapHelper *helper = m_pictures->getPixmapHelper(kPicture);
    m_pictures->setPixmap(helper, filledPicture(1000, 500, alpha));
    item.setPixmapHelper(helper);
    // Argument 2 asks for the larger version, argument 1 below for exactly the shown width.
    const QByteArray bytes = item.getPixmapData(2);
    QCOMPARE(Vpb::VyoPixmapHelper::decodePixmap(bytes, true).width(), width);
    // Only a picture with transparency is written as PNG, recognised by its signature; an opaque
    // one takes another format.
    QCOMPARE(bytes.startsWith("\x89PNG"), alpha);
    QCOMPARE(Vpb::VyoPixmapHelper::decodePixmap(item.getPixmapData(1), true).width(), shown);
}

void TestPictureItems::turnedBox()
{
    Vpb::ItemDataPixmap item(Vpb::ItemTypePixmap, kPicture, 1, 0, Qt::black, {});
    item.setGeometry({100, 100}, 200, 100);
    QCOMPARE(item.boundingRect(), QRectF(100, 100, 200, 100));
    item.setRotation(90);
    const QRectF turned = item.boundingRect();
    // The box turns about its centre (200, 150), so the sides change places and it now spans (150,
    // 50) to (250, 250).
    QCOMPARE(turned.size(), QSizeF(100, 200));
    QCOMPARE(turned.center(), QPointF(200, 150));
    const QVector<Vpb::ContourPointPair> corners = item.getContourPoints();
    QCOMPARE(corners.size(), 4);
    // The third corner is the bottom right one, (250, 250), so the contour follows the turned box
    // and not the geometry set at first.
    QCOMPARE(QPointF(corners.at(2).boxPoint.x(), corners.at(2).boxPoint.y()), turned.bottomRight());
}

// Wide pictures show a bar under the text, narrow ones the percentage
// only; success starts from 90 whatever was passed.
void TestPictureItems::mattingOverlays()
{
    Vpb::ItemDataPixmap wide(Vpb::ItemTypePixmap, kPicture, 1, 0, Qt::black, {});
    wide.setGeometry({0, 0}, 300, 100);
    auto *view = dynamic_cast<Vpb::ItemViewPixmap *>(wide.getItemView());
    QVERIFY(view);
    wide.startMattingProgress();
    QVERIFY(wide.isMattingBusy());
    const QImage bar = paintedItem(*view, {300, 100}, Qt::white);
    // The dimmed picture, and the bar's track outline at cy + 6 from x 32 on.
    const QColor dimmed = QColor::fromRgb(qRgb(102, 102, 102));
    QCOMPARE(bar.pixelColor(5, 5), dimmed);
    // The height is 100, so cy is 50 and the outline lies at y 56. It has to be clearly lighter
    // than the dimmed ground; a margin is used because the exact shade depends on smoothing.
    QVERIFY(bar.pixelColor(60, 56).lightness() > dimmed.lightness() + 10);

    // 40 is passed and 90 comes out. The item counts as no longer busy at once, although the view
    // is still showing the finishing stage.
    wide.setDisplayState(true, 40);
    QCOMPARE(wide.getDisplayProgress(), 90);
    QVERIFY(wide.getDisplayState());
    QVERIFY(!wide.isMattingBusy());
    QCOMPARE(view->mattingState(), int(Vpb::ItemViewPixmap::MattingFinishing));

    Vpb::ItemDataPixmap narrow(Vpb::ItemTypePixmap, Vpb::VyoXUuid(1, 0, 0, 61), 1, 0, Qt::black, {});
    narrow.setGeometry({0, 0}, 100, 100);
    narrow.startMattingProgress();
    const QImage small = paintedItem(*narrow.getGraphicsItem(), {100, 100}, Qt::white);
    QCOMPARE(small.pixelColor(5, 5), dimmed);
    // Same height as the outline probed above, but here only dimmed ground: no bar is drawn at
    // this width.
    QCOMPARE(small.pixelColor(20, 56), dimmed);
}

// On a tiny picture the failure box widens the view's rectangle for 3 s.
void TestPictureItems::failureBox()
{
    Vpb::ItemDataPixmap tiny(Vpb::ItemTypePixmap, kPicture, 1, 0, Qt::black, {});
    tiny.setGeometry({100, 100}, 20, 20);
    auto *view = dynamic_cast<Vpb::ItemViewPixmap *>(tiny.getItemView());
    tiny.startMattingProgress();
    // False reports a failure. The item stays busy while the message is shown, unlike after a
    // success.
    tiny.setDisplayState(false, 100);
    QVERIFY(tiny.isMattingBusy());
    const QSize box = Vpb::ItemViewPixmap::failureBoxSize();
    // The box is larger than the 20 x 20 picture and sits around its centre, 100 + 10 = 110. One
    // unit of tolerance allows for rounding.
    QVERIFY(view->boundingRect().width() >= box.width() - 1);
    QVERIFY(view->boundingRect().height() >= box.height() - 1);
    QCOMPARE(view->boundingRect().center(), QPointF(110, 110));
    QTRY_VERIFY_WITH_TIMEOUT(!tiny.isMattingBusy(), TestSuite::guardMs(10000));
    // The rectangle must shrink back to the picture, or the item would keep claiming the area of
    // the vanished box.
    QCOMPARE(view->boundingRect(), QRectF(100, 100, 20, 20));
}

void TestPictureItems::drawCommandsMakeMarks()
{
    struct Mark
    {
        quint8 code;
        QString path;
    };
    const QList<Mark> marks{{200, QStringLiteral(":/images/homework/taskright.svg")},
                            {201, QStringLiteral(":/images/homework/taskwrong.svg")},
                            {7, QStringLiteral(":/images/homework/emoji/7.svg")}};
    quint64 sequence = 70;
    for (const Mark &mark : marks) {
        // Raised before use, so the marks get 71, 72 and 73 and each lookup finds its own item.
        const Vpb::VyoXUuid id(1, 0, 0, ++sequence);
        auto command = std::dynamic_pointer_cast<Vpb::CommandDraw>(
            Vpb::CommandBase::createCommand(QStringLiteral("board"), Vpb::CommandTypeDraw, id));
        // Code and size travel in the command. The third argument is 3 for all marks, while the
        // finished item reports kind 4.
        command->initPixmap(TestBoard::sample({40, 40}), id, 3, mark.code, QSize(64, 48));
        m_board->controller().handleLocalCommand(command);
        auto *item = qobject_cast<Vpb::ItemDataPixmap *>(m_board->item(id));
        QVERIFY(item);
        QCOMPARE(item->getStampCode(), mark.code);
        QCOMPARE(item->getPixmapKind(), quint8(4));
        QCOMPARE(dynamic_cast<Vpb::ItemViewPixmapCode *>(item->getItemView())->imagePath(), mark.path);
        // The sample's position becomes the top left corner, not the centre.
        QCOMPARE(item->boundingRect(), QRectF(40, 40, 64, 48));
    }
}

// Above everything, never hit; the last page's line is 200 x 1, centred,
// 20 below the tip.
void TestPictureItems::pageMarkers()
{
    QPixmap background(1280, 200);
    background.fill(Qt::black);
    Vpb::ItemDataExtremePage last(Vpb::VyoXUuid(1, 0, 0, 90));
    last.setPageRect(QRectF(0, 0, 1280, 200));
    last.setPageImage(background, Vpb::ItemViewExtremePage::LastPage, QStringLiteral("last page"));
    auto *view = dynamic_cast<Vpb::ItemViewExtremePage *>(last.getItemView());
    // An empty shape is what keeps the marker from being hit, although its bounding rectangle
    // covers the page.
    QVERIFY(view && !view->capability1() && view->viewShape().isEmpty());
    QCOMPARE(view->zValue(), 999999999999999.0);
    QCOMPARE(view->boundingRect(), QRectF(0, 0, 1280, 200));
    const QImage drawn = paintedItem(*view, {1280, 200}, Qt::white);
    // Centred on 640, the line runs from 540 to 740: 739 is still on it and 530 is not. Row 150 is
    // black again, so it is one pixel high.
    QCOMPARE(drawn.pixelColor(640, 149), QColor(226, 226, 226));
    QCOMPARE(drawn.pixelColor(739, 149), QColor(226, 226, 226));
    QCOMPARE(drawn.pixelColor(530, 149), QColor(Qt::black));
    QCOMPARE(drawn.pixelColor(640, 150), QColor(Qt::black));

    Vpb::ItemDataExtremePage first(Vpb::VyoXUuid(1, 0, 0, 91));
    first.setPageRect(QRectF(0, 0, 1280, 600));
    first.setPageImage(background, Vpb::ItemViewExtremePage::FirstPage, QStringLiteral("first page"));
    const QImage emblem = paintedItem(*first.getGraphicsItem(), {1280, 600}, Qt::white);
    // Probed by lightness and not by an exact colour, since the emblem is a picture.
    QVERIFY(emblem.pixelColor(640, 240).lightness() > 100);
}

OCUVI_TEST_CLASS(TestPictureItems)
#include "tst_pictureitems.moc"
