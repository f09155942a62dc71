/*
 * Checks board items and remote pencils with Qt Test. The item tests build an item directly, feed
 * it points or geometry, and check its path, bounds or stored points; three of them also write it
 * through recordBody() and read the body back field by field, which pins the order and width of
 * the fields. The command tests go through a TestBoard's controller instead, then look up the
 * resulting item or pencil by id. The last test drives the pencil manager alone, on a clock it
 * moves by hand.
 */
#include "BoardFixture.h"
#include "BoardRecordReader.h"
#include "BoardViewHostTestAccess.h"
#include "TestSuite.h"
#include "VyoControllerTestAccess.h"
#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/ItemDataAudio.h"
#include "VyoPainterBase/model/itemData/ItemDataCircle.h"
#include "VyoPainterBase/model/itemData/ItemDataCircleArc.h"
#include "VyoPainterBase/model/itemData/ItemDataPolyline.h"
#include "VyoPainterBase/model/itemData/ItemDataPressureLine.h"
#include "VyoPainterBase/view/CursorLabel.h"
#include "VyoPainterBase/view/UtilsDrawCursorMngr.h"
#include "VyoPainterBase/view/itemView/ItemViewPolyline.h"

#include <QDataStream>
#include <QGraphicsItem>
#include <QtTest>

#include <cmath>
#include <memory>

namespace Vpb = VyoPainterBase;

namespace {

// Shared by the items built without a board, where no second item can clash with the id.
const Vpb::VyoXUuid kBoardItem(1, 0, 0, 5);

// The body of the item's one record.
QByteArray recordBody(Vpb::BaseItemData &item)
{
    // Returns an empty array unless exactly one record was written, so a caller's reads then run
    // past the end and its checks fail.
    QByteArray bytes;
    {
        // The inner block ends the stream before the bytes are parsed.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        quint16 index = 0;
        int order = 0;
        // Positions are stored as fractions of this 1280 by 720 size, which is why the tests below
        // divide by those numbers.
        item.writeCommon(out, index, order, 0, 1280, 720, false);
    }
    const QVector<BoardRecord> records = BoardRecordReader::records(bytes);
    return records.size() == 1 ? records.first().body : QByteArray();
}

// Sets the format the bodies are read in. Without single precision QDataStream would take eight
// bytes for each float and every later field would be read from the wrong place.
QDataStream &bodyStream(QDataStream &in)
{
    in.setByteOrder(QDataStream::BigEndian);
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    return in;
}

// Compares by distance, since points worked out from angles are seldom exact.
bool nearPoint(const QPointF &a, const QPointF &b)
{
    return QLineF(a, b).length() < 1e-3;
}

// The path passes the point (within half a unit).
bool arcPasses(const QPainterPath &path, const QPointF &point)
{
    // contains() on the bare path would test the filled area, so a point inside the sector would
    // count as well. The stroke outline covers just the line itself.
    return Vpb::BaseItemData::strokePath(path, 1.0).contains(point);
}

// The command id is made of user, device and sequence; user 0 and device 0 serve for the local
// commands. The cast gives null if the factory makes another type, and callers use the result
// unchecked.
std::shared_ptr<Vpb::CommandDraw> drawCommand(quint64 sequence, quint64 user = 0, quint8 device = 0)
{
    return std::dynamic_pointer_cast<Vpb::CommandDraw>(Vpb::CommandBase::createCommand(
        QStringLiteral("board"), Vpb::CommandTypeDraw, Vpb::VyoXUuid(user, 0, device, sequence)));
}

} // namespace

// The board's further items: circles, polylines, arcs and audio clips, what
// draw commands make of them, and the pencil of a remote pen stroke.
class TestBoardItems : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each _data function first and then calls its test once for each row.
    void circle_data();
    void circle();
    void polyline();
    void arc_data();
    void arc();
    void arcRecord();
    void audio_data();
    void audio();
    void drawCommandsMakeTheItems();
    void remotePenStrokesShowTheirPencils();
    void pencilsHideOnTheirClock();
};

void TestBoardItems::circle_data()
{
    // From corner to corner the shorter side of the drag sets the square: (100, 100) to (40, 130)
    // is 60 by 30, so the side is 30 and the square spans x 70 to 100, y 100 to 130. From the
    // centre the drag length is the radius: (3, 4) gives 5, so the square runs from 95 to 105. The
    // filtered point is the square's bottom right corner in each row, even when the drag went left
    // or up.
    QTest::addColumn<bool>("fromCenter");
    QTest::addColumn<QPointF>("dragTo");
    QTest::addColumn<QRectF>("square");
    QTest::addColumn<QPointF>("filtered");
    QTest::newRow("corner to corner, down-left") << false << QPointF(40, 130) << QRectF(70, 100, 30, 30)
                                                 << QPointF(100, 130);
    QTest::newRow("corner to corner, up-right") << false << QPointF(150, 80) << QRectF(100, 80, 20, 20)
                                                << QPointF(120, 100);
    QTest::newRow("from the centre") << true << QPointF(103, 104) << QRectF(95, 95, 10, 10) << QPointF(105, 105);
}

void TestBoardItems::circle()
{
    QFETCH(bool, fromCenter);
    QFETCH(QPointF, dragTo);
    QFETCH(QRectF, square);
    QFETCH(QPointF, filtered);
    Vpb::ItemDataCircle circle(Vpb::ItemTypeCircle, Vpb::VyoXUuid(1, 0, 0, 1), 1, 2, Qt::black, {});
    circle.setDrawMode(fromCenter);
    circle.startPoint(TestBoard::sample({100, 100}));
    // filterPoint() gives the point to send, while addPoints() below gets the raw drag point, so
    // both must reach the same square on their own.
    const QVector<Vpb::VyoXTabletPoint> sent = circle.filterPoint(TestBoard::sample(dragTo), 0);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().pos(), filtered);
    QCOMPARE(sent.first().pressure(), 1.0);
    circle.addPoints({TestBoard::sample(dragTo)});
    QCOMPARE(circle.ellipseRect(), square);
    QCOMPARE(circle.getPoints().last().pos(), square.bottomRight());
}

// One vertex shows a dot; the first segment replaces it. A hidden polyline
// is still hit and writes its show byte 0.
void TestBoardItems::polyline()
{
    Vpb::ItemDataPolyline line(Vpb::ItemTypePolyline, kBoardItem, 1, 4, Qt::red, {});
    line.startPoint(TestBoard::sample({10, 10}));
    // The dot is a move to the vertex and a line one unit right and down.
    QCOMPARE(line.linePath().elementCount(), 2);
    QCOMPARE(QPointF(line.linePath().elementAt(1)), QPointF(11, 11));
    line.addPoints({TestBoard::sample({50, 10}), TestBoard::sample({50, 40})});
    const QPainterPath path = line.linePath();
    // Three vertices give three elements, so nothing of the dot is left.
    QCOMPARE(path.elementCount(), 3);
    QCOMPARE(QPointF(path.elementAt(0)), QPointF(10, 10));
    QCOMPARE(QPointF(path.elementAt(1)), QPointF(50, 10));
    QVERIFY(line.getBoundingRect().contains(QPointF(30, 10)));
    line.setShowLine(false);
    line.updateView(true);
    line.updateGeometry();
    // (10, 10) is both the first vertex and the top left of all the vertices.
    QCOMPARE(line.getOrigin(), QPointF(10, 10));

    auto *view = dynamic_cast<Vpb::ItemViewPolyline *>(line.getItemView());
    QVERIFY(view && !view->isShown());
    QVERIFY(view->shape().contains(QPointF(30, 10)));

    QByteArray body = recordBody(line);
    QDataStream in(body);
    bodyStream(in);
    // Starting at 9 keeps a field that was never read from passing as 0.
    quint8 width = 0, dashes = 9, shown = 9;
    quint32 colour = 0, fill = 0;
    quint16 count = 0;
    // The loop overwrites these, so they end as the last vertex, (50, 40), in board fractions.
    float x = 0, y = 0;
    in >> width >> colour >> fill >> dashes >> count;
    QCOMPARE(count, quint16(3));
    for (int index = 0; index < count; ++index)
        in >> x >> y;
    in >> shown;
    QCOMPARE(in.status(), QDataStream::Ok);
    // Nothing may follow the show byte. The line has no dashes, so the vertex count comes straight
    // after the dash count.
    QVERIFY(in.atEnd());
    QCOMPARE(QPointF(x, y), QPointF(50.0f / 1280, 40.0f / 720));
    QCOMPARE(shown, quint8(0));
}

void TestBoardItems::arc_data()
{
    QTest::addColumn<bool>("clockwise");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QPointF>("through");
    QTest::addColumn<QPointF>("notThrough");
    // Offset of the point at 45 degrees: 40 / 1.414 is about 28.28. With y growing downwards, the
    // clockwise quarter passes (128.28, 128.28) and the other three quarters pass (71.72, 71.72).
    const double half = 40 / std::sqrt(2.0);
    // Centre (100, 100), radius 40, from 0 to a quarter turn.
    QTest::newRow("clockwise quarter") << true << true << QPointF(100 + half, 100 + half)
                                       << QPointF(100 - half, 100 - half);
    QTest::newRow("the other three quarters") << false << true << QPointF(100 - half, 100 - half)
                                              << QPointF(100 + half, 100 + half);
    // The points stay empty because the test returns before using them.
    QTest::newRow("nothing shown") << true << false << QPointF() << QPointF();
}

// The path runs from the start radius to the centre, out along the end
// radius and round the circle back to the start radius.
void TestBoardItems::arc()
{
    QFETCH(bool, clockwise);
    QFETCH(bool, shown);
    QFETCH(QPointF, through);
    QFETCH(QPointF, notThrough);
    Vpb::ItemDataCircleArc arc(Vpb::ItemTypeCircleArc, kBoardItem, 1, 2, Qt::black, {});
    // The last two flags show the arc and the radii; here both are switched together.
    arc.setArc({100, 100}, 40, 0, M_PI / 2, clockwise, shown, shown);
    const QPainterPath path = arc.arcPath();
    if (!shown) {
        QVERIFY(path.isEmpty());
        QVERIFY(arc.getItemView() && arc.getGraphicsItem()->boundingRect().isEmpty());
        return;
    }
    // The two radii are the straight elements 0 to 2. The arc follows as curves, so its end is
    // read from currentPosition() and not from a fixed index.
    QVERIFY(nearPoint(path.elementAt(0), QPointF(140, 100)));
    QVERIFY(nearPoint(path.elementAt(1), QPointF(100, 100)));
    QVERIFY(nearPoint(path.elementAt(2), QPointF(100, 140)));
    QVERIFY(nearPoint(path.currentPosition(), QPointF(140, 100)));
    // Both directions share the same end points, so only these two checks tell the quarter from
    // the rest of the circle.
    QVERIFY(arcPasses(path, through));
    QVERIFY(!arcPasses(path, notThrough));
    QVERIFY(arc.getGraphicsItem()->boundingRect().contains(through));
}

void TestBoardItems::arcRecord()
{
    Vpb::ItemDataCircleArc arc(Vpb::ItemTypeCircleArc, kBoardItem, 1, 3, Qt::black, {4, 2});
    arc.setArc({640, 360}, 128, 0.5, 2.0, true, true, false);
    arc.updateGeometry();
    // Moving the item after its geometry is set must reach the record: the centre becomes (704,
    // 396), and 704 / 1280 and 396 / 720 are both 0.55. The radius is divided by the width, 128 /
    // 1280 = 0.1, and the angles are written unchanged.
    arc.setPos(arc.pos() + QPointF(64, 36));
    QByteArray body = recordBody(arc);
    QDataStream in(body);
    bodyStream(in);
    quint8 width = 0, clockwise = 0, showArc = 0, showRadii = 9, dashCount = 0, dash1 = 0, dash2 = 0;
    quint32 colour = 0, fill = 0;
    float x = 0, y = 0, radius = 0, start = 0, end = 0;
    in >> width >> colour >> fill >> x >> y >> radius >> start >> end >> clockwise >> showArc >> showRadii
        >> dashCount >> dash1 >> dash2;
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(width, quint8(3));
    QCOMPARE(QVector<float>({x, y, radius, start, end}), QVector<float>({0.55f, 0.55f, 0.1f, 0.5f, 2.0f}));
    // The flags are clockwise, arc shown, radii hidden; then come the dash count 2 and the dashes
    // 4 and 2.
    QCOMPARE(QVector<int>({clockwise, showArc, showRadii, dashCount, dash1, dash2}), QVector<int>({1, 1, 0, 2, 4, 2}));
}

void TestBoardItems::audio_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QString>("fileId");
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("stored");
    // The duration is stored in 16 bits, so 7200 fits while 70000 is cut to 65535. Data without a
    // homework object, or that does not parse, leaves the file id and url empty.
    QTest::newRow("no homework object, 2 h") << QByteArray(R"({"other":1})") << 7200 << QString() << QString()
                                              << 7200;
    QTest::newRow("homework, 70000 s") << QByteArray(R"({"homework":{"fileID":"f1","url":"https://a/b.mp3"}})")
                                       << 70000 << QStringLiteral("f1") << QStringLiteral("https://a/b.mp3")
                                       << 65535;
    QTest::newRow("not JSON") << QByteArray("{homework") << 5 << QString() << QString() << 5;
}

void TestBoardItems::audio()
{
    QFETCH(QByteArray, data);
    QFETCH(int, duration);
    QFETCH(QString, fileId);
    QFETCH(QString, url);
    QFETCH(int, stored);
    Vpb::ItemDataAudio clip(Vpb::ItemTypeAudio, kBoardItem, 1, 1, Qt::black, {});
    clip.setMediaInfo({128, 72}, 256, 84, duration, "clip.mp3", 7, Vpb::ItemDataAudio::kSourceKindJson, data);
    QCOMPARE(clip.getFileId(), fileId);
    QCOMPARE(clip.getUrl(), url);
    QCOMPARE(clip.getGraphicsItem()->sceneBoundingRect(), QRectF(128, 72, 256, 84));
    // The last point is the corner opposite the position: 128 + 256 and 72 + 84.
    QCOMPARE(clip.getPoints().last().pos(), QPointF(384, 156));
    QVERIFY(clip.getContourPoints().isEmpty());

    QByteArray body = recordBody(clip);
    QDataStream in(body);
    bodyStream(in);
    float x = 0, y = 0, width = 0, height = 0;
    quint16 seconds = 0;
    // Name and JSON are read as QByteArray, which carries its own length in front.
    QByteArray name, json;
    quint8 flag = 0, kind = 0;
    in >> x >> y >> width >> height >> seconds >> name >> flag >> kind >> json;
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(QVector<float>({x, y, width, height}), QVector<float>({0.1f, 0.1f, 0.2f, 84.0f / 720}));
    QCOMPARE(int(seconds), stored);
    QCOMPARE(name, QByteArray("clip.mp3"));
    // The kind went in by its constant but is checked as the number 3 that the record holds.
    QCOMPARE(QVector<int>({flag, kind}), QVector<int>({7, 3}));
    // The JSON is built anew and not copied from the input: the "other" key is gone, and the row
    // that does not parse still writes a homework object with two empty strings.
    QCOMPARE(json, QStringLiteral(R"({"homework":{"fileID":"%1","url":"%2"}})").arg(fileId, url).toUtf8());
}

// Pressure strokes (on a board without distance-pressure strokes),
// polylines, arcs and audio clips come from their draw commands; later
// steps grow them.
void TestBoardItems::drawCommandsMakeTheItems()
{
    TestBoard board;
    auto pressure = drawCommand(31);
    Vpb::VyoXTabletPoint pressed = TestBoard::sample({10, 10}, 0, 0.5);
    pressure->initBegin(Vpb::ItemTypePressureLine, pressed, Vpb::VyoXUuid(1, 0, 0, 31), 1, 4, Qt::red, {}, true);
    board.controller().handleLocalCommand(pressure);
    // The lookup uses the item id given to initBegin(), with user 1, and not the command's own id,
    // which has user 0.
    auto *stroke = qobject_cast<Vpb::ItemDataPressureLine *>(board.item(Vpb::VyoXUuid(1, 0, 0, 31)));
    QVERIFY(stroke && stroke->isValid());
    QCOMPARE(stroke->getPoints().first().pressure(), 0.5);

    auto polyline = drawCommand(32);
    // The closing false arrives in the item as its show flag.
    polyline->initBegin(Vpb::ItemTypePolyline, TestBoard::sample({20, 20}), Vpb::VyoXUuid(1, 0, 0, 32), 1, 3, Qt::red,
                        {}, false);
    board.controller().handleLocalCommand(polyline);
    auto *chain = qobject_cast<Vpb::ItemDataPolyline *>(board.item(Vpb::VyoXUuid(1, 0, 0, 32)));
    QVERIFY(chain && !chain->isShowLine());

    const Vpb::VyoXUuid arcId(1, 0, 0, 33);
    auto arcBegin = drawCommand(33);
    arcBegin->initBegin(Vpb::ItemTypeCircleArc, TestBoard::sample({300, 300}), arcId, 1, 2, Qt::red, {}, true);
    arcBegin->setArcGeometry(50, 0, 0.5, true, true, true);
    board.controller().handleLocalCommand(arcBegin);
    // The second step repeats the sequence number and item id of the first and carries no points,
    // only new geometry. The centre therefore stays at the first step's point, while the end angle
    // goes from 0.5 to 1.5 and the direction flips.
    auto arcMove = drawCommand(33);
    arcMove->initPoints(arcId, Vpb::ItemTypeCircleArc, {});
    arcMove->setArcGeometry(50, 0, 1.5, false, true, true);
    board.controller().handleLocalCommand(arcMove);
    auto *arc = qobject_cast<Vpb::ItemDataCircleArc *>(board.item(arcId));
    QVERIFY(arc);
    QCOMPARE(arc->getCenter(), QPointF(300, 300));
    QCOMPARE(arc->getRadius(), 50.0);
    QCOMPARE(arc->getEndAngle(), 1.5);
    QVERIFY(!arc->isClockwise());

    auto audio = drawCommand(34);
    // 0xFFFFFFFF does not fit a signed int, so the clip's duration is held at the largest int
    // instead of turning negative.
    audio->initFull(Vpb::ItemTypeAudio, {400, 100}, Vpb::VyoXUuid(1, 0, 0, 34), 1, 128, 42, 0xFFFFFFFFu, "a.mp3", 0,
                    Vpb::ItemDataAudio::kSourceKindJson, R"({"homework":{"fileID":"x","url":"https://h/a"}})");
    board.controller().handleLocalCommand(audio);
    auto *clip = qobject_cast<Vpb::ItemDataAudio *>(board.item(Vpb::VyoXUuid(1, 0, 0, 34)));
    QVERIFY(clip);
    QCOMPARE(clip->getUrl(), QStringLiteral("https://h/a"));
    QCOMPARE(clip->getDuration(), std::numeric_limits<int>::max());
    QCOMPARE(clip->pos(), QPointF(400, 100));
}

// Each remote author (user and device) has a pencil at the tip of their pen
// strokes; shapes show none.
void TestBoardItems::remotePenStrokesShowTheirPencils()
{
    TestBoard board;
    board.view().resize(1280, 720);
    const QPointer<Vpb::UtilsDrawCursorMngr> cursors = board.controller().getDrawCursorMngr();
    QVERIFY(cursors);
    struct Author
    {
        quint8 device;
        int itemType;
        QPointF tip;
    };
    // The authors share user 5 and sequence 1, so the device alone tells them apart.
    const QList<Author> authors{{1, Vpb::ItemTypeTraceLine, {200, 100}},
                                {2, Vpb::ItemTypePressureLine, {300, 150}},
                                {3, Vpb::ItemTypeRectangle, {400, 200}}};
    for (const Author &author : authors) {
        auto begin = drawCommand(1, 5, author.device);
        begin->initBegin(author.itemType, TestBoard::sample(author.tip), Vpb::VyoXUuid(5, 0, author.device, 900), 1,
                         3, Qt::red, {}, true);
        begin->setOption(1);
        board.controller().onHandleRemoteCommand({begin}, false);
    }
    for (const Author &author : authors) {
        // The key has the form of the command's id, with sequence 1, and not of the item's, which
        // ends in 900.
        Vpb::CursorLabel *pencil = cursors->penCursor(Vpb::VyoXUuid(5, 0, author.device, 1));
        if (author.itemType == Vpb::ItemTypeRectangle) {
            QVERIFY(!pencil);
            continue;
        }
        QVERIFY(pencil && !pencil->isHidden());
        const QPoint point = board.view().mapFromScene(author.tip);
        // QRect's bottom() is top + height - 1, one pixel short of the real edge, hence the -1:
        // the label's lower left corner sits on the tip.
        QCOMPARE(pencil->geometry().bottomLeft(), point + QPoint(0, -1));
    }
    QVERIFY(cursors->penCursor(Vpb::VyoXUuid(5, 0, 1, 1)) != cursors->penCursor(Vpb::VyoXUuid(5, 0, 2, 1)));
}

// The sweep reads the manager's clock: quiet pencils hide, a clock set back
// hides at once, and the timer runs only while a pencil shows.
void TestBoardItems::pencilsHideOnTheirClock()
{
    auto view = std::make_unique<HostBoardView>(false);
    view->resize(400, 300);
    Vpb::UtilsDrawCursorMngr cursors(view.get());
    quint64 now = 100000;
    // The clock reads the local variable by reference, so changing now moves the manager's time
    // without waiting.
    cursors.setClock([&now]() { return now; });
    const Vpb::VyoXUuid first(5, 0, 1, 1);
    const Vpb::VyoXUuid second(5, 0, 2, 1);
    cursors.updatePenCursor(first, {10, 10});
    now += 600;
    cursors.updatePenCursor(second, {20, 20});
    QVERIFY(cursors.isHideTimerRunning());
    now += 500;
    // It is now 101100. The first pencil was shown at 100000 and has been quiet for 1100, so it
    // hides; the second, shown at 100600, has been quiet for 500 and stays.
    cursors.sweep();
    QVERIFY(cursors.penCursor(first)->isHidden());
    QCOMPARE(cursors.penCursor(first)->lastShownTime(), quint64(0));
    QVERIFY(!cursors.penCursor(second)->isHidden());
    QVERIFY(cursors.isHideTimerRunning());
    // This sets the clock to 96100, before the second pencil's last showing. An unsigned
    // difference would wrap here, so the case needs a check of its own.
    now -= 5000;
    cursors.sweep();
    QVERIFY(cursors.penCursor(second)->isHidden());
    QVERIFY(!cursors.isHideTimerRunning());

    cursors.updatePenCursor(first, {10, 10});
    cursors.updatePenCursor(second, {20, 20});
    QVERIFY(cursors.isHideTimerRunning());
    // Hiding one pencil clears its last shown time, as the sweep does; hiding them all, below,
    // keeps it.
    cursors.hidePenCursor(first);
    QVERIFY(cursors.penCursor(first)->isHidden());
    QCOMPARE(cursors.penCursor(first)->lastShownTime(), quint64(0));
    // An id that has no pencil must be accepted quietly.
    cursors.hidePenCursor(Vpb::VyoXUuid(9, 0, 9, 9));
    cursors.hideAllPenCursors();
    QVERIFY(cursors.penCursor(second)->isHidden());
    QVERIFY(cursors.penCursor(second)->lastShownTime() != 0);
    // The view deleted first takes its labels; the manager keeps no
    // dangling one.
    view.reset();
    // The manager is still alive here, so its lookup must give null, and the two calls below must
    // get by without a view. Nothing is compared after them; the test passes by not crashing.
    QVERIFY(!cursors.penCursor(second));
    cursors.updatePenCursor(first, {1, 1});
    cursors.hideAllPenCursors();
}

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included after it.
OCUVI_TEST_CLASS(TestBoardItems)
#include "tst_boarditems.moc"
