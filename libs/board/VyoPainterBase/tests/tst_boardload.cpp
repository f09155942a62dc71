#include "BoardFixture.h"
#include "MessageCapture.h"
#include "TestSuite.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/command/CommandShapeInfo.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/utils/VYOEDBDecodeHelp.h"

#include <QDataStream>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace VyoPainterBase;

namespace {

QByteArray loadTestFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool storeTestFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// One item drawn through the board's drawing operation.
void drawItem(TestBoard &board, int number, int type, const QVector<QPointF> &points)
{
    board.begin(number, type, points.first(), 0, 0, VyoXUuid(1, 0, 0, quint64(900 + number)));
    for (int p = 1; p < points.size(); ++p)
        board.move(number, points.at(p));
    board.end(number);
}

// A text item made by the commands a host's text box sends.
void placeHostText(TestBoard &board, const QPointF &at, const QString &text)
{
    VyoController &controller = board.controller();
    const VyoXUuid commandId = controller.createCommandId();
    const VyoXUuid itemId = controller.createItemId();
    const QString name = board.view().getName();
    auto begin = std::static_pointer_cast<CommandDraw>(CommandBase::createCommand(name, CommandTypeDraw, commandId));
    begin->initBegin(ItemTypeText, TestBoard::sample(at), itemId, controller.nextTopZValue(), 24, Qt::darkGreen, {},
                     true);
    auto content = std::static_pointer_cast<CommandDraw>(CommandBase::createCommand(name, CommandTypeDraw, commandId));
    content->initText(itemId, text);
    auto end = std::static_pointer_cast<CommandDraw>(CommandBase::createCommand(name, CommandTypeDraw, commandId));
    end->initEnd(itemId, ItemTypeText, QString());
    for (const auto &command : {std::shared_ptr<CommandBase>(begin), std::shared_ptr<CommandBase>(content),
                                std::shared_ptr<CommandBase>(end)})
        controller.handleLocalCommand(command);
}

// A board with one item of most kinds the board draws.
void drawMixedBoard(TestBoard &board)
{
    drawItem(board, 1, ItemTypeTraceLine, {{10, 10}, {40, 30}, {80, 20}});
    drawItem(board, 2, ItemTypeRectangle, {{100, 100}, {200, 160}});
    drawItem(board, 3, ItemTypeEllipse, {{300, 100}, {380, 150}});
    drawItem(board, 4, ItemTypeCircle, {{400, 300}, {460, 360}});
    drawItem(board, 5, ItemTypeSimpleLine, {{500, 50}, {600, 90}});
    drawItem(board, 6, ItemTypeChalk, {{50, 400}, {90, 420}, {130, 400}});
    placeHostText(board, {700, 200}, QStringLiteral("Grüße \U0001F600 שלום"));
}

// The version-50 body of the board's own file, its save time blanked.
QByteArray comparableBody(TestBoard &board)
{
    QByteArray file;
    board.dataMngr().write(file, ShapeSaveFile, false);
    QByteArray body;
    if (!VYOEDBDecodeHelp(&board.controller()).checkHeader(file, body))
        return {};
    QDataStream in(body);
    in.skipRawData(17);
    quint32 versionLength = 0;
    in >> versionLength;
    body.replace(21 + int(versionLength), 8, QByteArray(8, '\0'));
    return body;
}

// Bytes onto a board with the replay inline, and the posted end run.
bool readInline(TestBoard &board, QByteArray bytes)
{
    const bool read = board.view().read(bytes, false, false, false);
    QCoreApplication::processEvents();
    return read;
}

QMap<int, int> countsByType(TestBoard &board)
{
    QMap<int, int> counts;
    const QList<QPointer<BaseItemData>> items = board.dataMngr().getItemsInRect(QRectF(-1e5, -1e5, 2e5, 2e5), false,
                                                                               false);
    for (const QPointer<BaseItemData> &item : items)
        ++counts[item->getItemType()];
    return counts;
}

// A version-50 file of the default page layout around the record bytes.
QByteArray fileOfRecords(const QByteArray &records, quint16 itemCount = 1)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << quint16(1) << itemCount << 720.0f << 1280.0f << quint8(0) << quint32(0) << qint64(5) << quint32(0)
        << quint32(0);
    body += records;
    QByteArray file;
    QDataStream head(&file, QIODevice::WriteOnly);
    head.writeBytes("edb", 4);
    head << quint16(50) << quint8(0);
    return file + body;
}

// One record: the prefix with the given length field and the payload.
QByteArray record(quint8 type, quint32 length, const QByteArray &payload, quint16 index = 0)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << type << length << quint8(40) << index << qint32(0) << quint32(0) << 0.0f << 1.0f << 1.0f;
    return bytes + payload;
}

QByteArray strokePayload(quint16 claimedPoints, const QVector<QPointF> &points)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << quint8(3) << quint32(0xFF0000FF) << quint8(0) << claimedPoints;
    for (const QPointF &point : points)
        out << float(point.x()) << float(point.y());
    return bytes;
}

QByteArray textPayload(float x, float y, const QByteArray &text)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << x << y << quint8(20) << quint32(0xFF000000) << 0.1f;
    out.writeBytes(text.constData(), uint(text.size()));
    return bytes;
}

QByteArray withLength(quint8 type, const QByteArray &payload, quint16 index = 0)
{
    return record(type, quint32(28 + payload.size()), payload, index);
}

} // namespace

// Board files opened on a board: the records decoded into commands, the
// replay, and what a failed load leaves.
class TestBoardLoad : public QObject
{
    Q_OBJECT

private slots:
    void savedBoardsReachAFixedPoint();
    void standardShapesBecomeRecognisedShapes();
    void hostileRecords_data();
    void hostileRecords();
    void failedLoadIsKeptAsideBeforeTheNextSave();
    void threadedLoadAnnouncesItsEnd();
    void boardDestroyedDuringALoad();
};

// Save, load, save: the second file equals the first but for the save time,
// and recognised shapes do not gain a group per cycle.
void TestBoardLoad::savedBoardsReachAFixedPoint()
{
    TestBoard first;
    drawMixedBoard(first);
    QByteArray bytes;
    QVERIFY(first.view().write(bytes, ShapeSaveFile, false));

    TestBoard second;
    QVERIFY(readInline(second, bytes));
    QVERIFY(!second.view().isContentChanged());
    const QMap<int, int> loaded = countsByType(second);
    QCOMPARE(loaded.value(ItemTypeTraceLine), 1);
    QCOMPARE(loaded.value(ItemTypeChalk), 1);
    QCOMPARE(loaded.value(ItemTypeText), 1);
    // Rectangle and line as polylines, circle and ellipse as themselves, each
    // in a group of its own.
    QCOMPARE(loaded.value(ItemTypePolyline), 2);
    QCOMPARE(loaded.value(ItemTypeShapeGroup), 4);
    QCOMPARE(second.dataMngr().getBlackBoardItemCount(), 11);

    QByteArray again;
    QVERIFY(second.view().write(again, ShapeSaveFile, false));
    TestBoard third;
    QVERIFY(readInline(third, again));
    QCOMPARE(countsByType(third), loaded);
    const QByteArray expected = comparableBody(second);
    const QByteArray actual = comparableBody(third);
    int differs = 0;
    while (differs < qMin(actual.size(), expected.size()) && actual.at(differs) == expected.at(differs))
        ++differs;
    QVERIFY2(actual == expected, qPrintable(QStringLiteral("first difference at %1 of %2/%3: %4 | %5")
                                                .arg(differs)
                                                .arg(actual.size())
                                                .arg(expected.size())
                                                .arg(QString::fromLatin1(actual.mid(differs - 8, 24).toHex()))
                                                .arg(QString::fromLatin1(expected.mid(differs - 8, 24).toHex()))));
}

// A rectangle (10,10)-(110,60) becomes a five-sample polyline and a shape
// of type 2307 at (10,10), 100 x 50; turned by 90 its corners turn about
// the centre while the polyline carries no rotation of its own.
void TestBoardLoad::standardShapesBecomeRecognisedShapes()
{
    TestBoard board;
    QByteArray points;
    QDataStream out(&points, QIODevice::WriteOnly);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << quint8(2) << quint32(0xFF0000FF) << quint32(0) << quint8(0) << quint16(2) << float(10 / 1280.0)
        << float(10 / 720.0) << float(110 / 1280.0) << float(60 / 720.0);
    for (const float rotation : {0.0f, 90.0f}) {
        QByteArray rectangle = withLength(ItemTypeRectangle, points);
        QDataStream turn(&rectangle, QIODevice::ReadWrite);
        turn.setFloatingPointPrecision(QDataStream::SinglePrecision);
        turn.device()->seek(16);
        turn << rotation;
        EdbCommands commands;
        QList<VyoXUuid> ids;
        QMap<VyoXUuid, VyoXUuid> pending;
        VYOEdbFileHeader header;
        EdbPictures pictures;
        QVERIFY(VYOEDBDecodeHelp(&board.controller())
                    .decode(commands, fileOfRecords(rectangle), {}, ids, pending, header, pictures));
        QCOMPARE(commands.size(), 4);
        const auto begin = std::dynamic_pointer_cast<CommandDraw>(commands.at(0));
        const auto rest = std::dynamic_pointer_cast<CommandDraw>(commands.at(1));
        const auto shape = std::dynamic_pointer_cast<CommandShapeInfo>(commands.at(3));
        QVERIFY(begin && rest && shape);
        QCOMPARE(begin->getItemType(), int(ItemTypePolyline));
        QVector<QPointF> outline{begin->getPoints().first().pos()};
        for (const VyoXTabletPoint &point : rest->getPoints())
            outline.append(point.pos());
        const ShapeInfoParam info = shape->getShapeInfo();
        QCOMPARE(info.shapeType, quint16(2307));
        QCOMPARE(info.memberIds, QList<VyoXUuid>{ids.first()});
        QCOMPARE(info.rotationAngle, rotation);
        QCOMPARE(info.keyPoints.size(), 4);
        const QVector<QPointF> expected = rotation == 0.0f
                                              ? QVector<QPointF>{{10, 10}, {110, 10}, {110, 60}, {10, 60}, {10, 10}}
                                              : QVector<QPointF>{{85, -15}, {85, 85}, {35, 85}, {35, -15}, {85, -15}};
        QCOMPARE(outline.size(), 5);
        for (int i = 0; i < 5; ++i)
            QVERIFY2(QLineF(outline.at(i), expected.at(i)).length() < 0.01, qPrintable(QString::number(i)));
        const QPointF topLeft = rotation == 0.0f ? QPointF(10, 10) : QPointF(35, -15);
        QVERIFY(QLineF(QPointF(info.offsetX, info.offsetY), topLeft).length() < 0.01);
        QCOMPARE(qRound(info.width), rotation == 0.0f ? 100 : 50);
    }
}

void TestBoardLoad::hostileRecords_data()
{
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("commands");
    QTest::addColumn<int>("samples");
    const QByteArray stroke = strokePayload(2, {{0.1, 0.1}, {0.2, 0.2}});
    QTest::newRow("one stroke") << withLength(ItemTypeTraceLine, stroke) << true << 3 << 2;
    QTest::newRow("length 0") << record(ItemTypeTraceLine, 0, stroke) << false << 0 << 0;
    QTest::newRow("length 27") << record(ItemTypeTraceLine, 27, stroke) << false << 0 << 0;
    QTest::newRow("length past the body") << record(ItemTypeTraceLine, 28 + stroke.size() + 1, stroke) << false << 0 << 0;
    QTest::newRow("length 0xFFFFFFFF") << record(ItemTypeTraceLine, 0xFFFFFFFFu, stroke) << false << 0 << 0;
    QTest::newRow("point count beyond the record")
        << withLength(ItemTypeTraceLine, strokePayload(65535, {{0.1, 0.1}, {0.3, 0.3}})) << false << 3 << 2;
    QTest::newRow("unknown type skipped")
        << withLength(5, QByteArray(9, 'x')) + withLength(ItemTypeTraceLine, stroke, 1) << true << 3 << 2;
    QTest::newRow("first point at the origin and repeats dropped")
        << withLength(ItemTypeTraceLine, strokePayload(3, {{0, 0}, {0.2, 0.2}, {0.2, 0.2}})) << true << 3 << 1;
    QTest::newRow("NaN and Inf points")
        << withLength(ItemTypeTraceLine,
                      strokePayload(3, {{std::nan(""), 0.1}, {std::numeric_limits<float>::infinity(), 0.1}, {1e30, 0.2}}))
        << true << 0 << 0;
    QTest::newRow("NaN text position")
        << withLength(ItemTypeText, textPayload(std::nanf(""), 0.1f, "a")) << true << 0 << 0;
    QTest::newRow("text") << withLength(ItemTypeText, textPayload(0.1f, 0.1f, "a")) << true << 3 << 1;
    QTest::newRow("invalid UTF-8 text")
        << withLength(ItemTypeText, textPayload(0.1f, 0.1f, QByteArray("\xff\xfe\xc3", 3))) << true << 3 << 1;
    QTest::newRow("marker kind not built") << withLength(ItemTypeMarkpen, stroke) << false << 0 << 0;
    QTest::newRow("trailing bytes shorter than a prefix")
        << withLength(ItemTypeTraceLine, stroke) + QByteArray(5, '\0') << false << 3 << 2;
}

// Damaged records never reach past their bytes: too short or too long ends
// the reading with false, counts are held to the record, bad points and
// positions draw nothing, unknown kinds are skipped.
void TestBoardLoad::hostileRecords()
{
    QFETCH(QByteArray, records);
    QFETCH(bool, whole);
    QFETCH(int, commands);
    QFETCH(int, samples);
    TestBoard board;
    EdbCommands built;
    QList<VyoXUuid> ids;
    QMap<VyoXUuid, VyoXUuid> pending;
    VYOEdbFileHeader header;
    EdbPictures pictures;
    const QByteArray file = fileOfRecords(records);
    QCOMPARE(VYOEDBDecodeHelp(&board.controller()).decode(built, file, {}, ids, pending, header, pictures), whole);
    QCOMPARE(built.size(), commands);
    int drawn = 0;
    for (const std::shared_ptr<CommandBase> &command : built) {
        if (const auto draw = std::dynamic_pointer_cast<CommandDraw>(command))
            drawn += draw->getPointCount();
    }
    QCOMPARE(drawn, samples);
    // The same bytes on a live board: the same answer, and the board still
    // draws.
    QCOMPARE(readInline(board, file), whole);
    drawItem(board, 50, ItemTypeTraceLine, {{5, 5}, {50, 50}});
    QVERIFY(board.dataMngr().getItemData(VyoXUuid(1, 0, 0, 950)));
}

// A missing file: false, board unchanged. A file the board cannot read is
// left untouched, its header not applied, and the next save keeps it aside
// as "<path>.broken" before writing. The default cipher is an ordinary file.
void TestBoardLoad::failedLoadIsKeptAsideBeforeTheNextSave()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TestBoard board;
    {
        MessageCapture log;
        QVERIFY(!board.view().load(dir.filePath(QStringLiteral("none.edb")), false, false));
        QVERIFY(log.count(QStringLiteral("fail to open file: ")) > 0);
    }
    QVERIFY(board.view().isEmptyData());

    const QString path = dir.filePath(QStringLiteral("scene.edb"));
    QByteArray older;
    QDataStream out(&older, QIODevice::WriteOnly);
    out.writeBytes("edb", 4);
    out << quint16(40) << quint8(0) << quint16(3) << quint16(0) << 200.0 << 300.0;
    QVERIFY(storeTestFileBytes(path, older));
    QVERIFY(!board.view().load(path, false, false));
    QCOMPARE(loadTestFileBytes(path), older);
    QCOMPARE(board.view().getPageNum(), 1);
    QCOMPARE(board.view().getPageHeight(), 720);

    drawItem(board, 1, ItemTypeTraceLine, {{10, 10}, {60, 60}});
    QVERIFY(board.view().saveFile(path, ShapeSaveFile, false));
    QCOMPARE(loadTestFileBytes(path + QStringLiteral(".broken")), older);
    // Saved once, the path is the board's own again.
    QVERIFY(board.view().saveFile(path, ShapeSaveFile, false));
    QCOMPARE(loadTestFileBytes(path + QStringLiteral(".broken")), older);

    TestBoard reader;
    const QString ciphered = dir.filePath(QStringLiteral("ciphered.edb"));
    QVERIFY(board.view().saveFile(ciphered, ShapeSaveFile, true));
    QVERIFY(reader.view().load(ciphered, true, false));
    QTRY_COMPARE_WITH_TIMEOUT(reader.dataMngr().getBlackBoardItemCount(), 1, TestSuite::guardMs(5000));
}

// A file load replays on a thread: the items appear after load returns, the
// view is restored, loadEdbFinished comes once, and the usage event 3007
// carries the load's duration in seconds.
void TestBoardLoad::threadedLoadAnnouncesItsEnd()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TestBoard source;
    drawMixedBoard(source);
    for (int n = 10; n < 160; ++n)
        drawItem(source, n, ItemTypeTraceLine, {{10.0 + n, 500}, {20.0 + n, 520}});
    const QString path = dir.filePath(QStringLiteral("scene.edb"));
    QVERIFY(source.view().saveFile(path, ShapeSaveFile, false));

    TestBoard board;
    QSignalSpy finished(&board.view(), &VyoPainter::loadEdbFinished);
    QVERIFY(board.view().load(path, false, true));
    QVERIFY(finished.wait(TestSuite::guardMs(10000)));
    QCOMPARE(board.dataMngr().getBlackBoardItemCount(), source.dataMngr().getBlackBoardItemCount() + 4);
    QVERIFY(board.view().getHasAuthority());
    QCOMPARE(board.view().viewportUpdateMode(), QGraphicsView::MinimalViewportUpdate);
    QTRY_VERIFY_WITH_TIMEOUT(!board.view().getProgressBar(), TestSuite::guardMs(5000));
    QCoreApplication::processEvents();
    QCOMPARE(finished.size(), 1);
    int loads = 0;
    for (const auto &event : board.events()) {
        if (event.first != 3007)
            continue;
        ++loads;
        QVERIFY(event.second.value(QStringLiteral("$event_duration")).type() == QVariant::Double);
        QVERIFY(event.second.value(QStringLiteral("$event_duration")).toDouble() >= 0.0);
    }
    QCOMPARE(loads, 1);
}

// Destroying the board while its load replays neither crashes nor hangs.
void TestBoardLoad::boardDestroyedDuringALoad()
{
    TestBoard source;
    for (int n = 1; n < 400; ++n)
        drawItem(source, n, ItemTypeTraceLine, {{1.0 + n, 10}, {2.0 + n, 600}});
    QByteArray bytes;
    QVERIFY(source.view().write(bytes, ShapeSaveFile, false));
    for (int round = 0; round < 3; ++round) {
        auto board = std::make_unique<TestBoard>();
        QVERIFY(board->view().read(bytes, true, false, true));
        for (int spin = 0; spin < round; ++spin)
            QCoreApplication::processEvents();
        board.reset();
    }
    // The worker threads end and delete themselves.
    QTest::qWait(50);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

OCUVI_TEST_CLASS(TestBoardLoad)
#include "tst_boardload.moc"
