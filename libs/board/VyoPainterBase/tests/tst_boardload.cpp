#include "BoardFileBytes.h"
#include "BoardFixture.h"
#include "MessageCapture.h"
#include "TestSuite.h"
#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/command/CommandShapeInfo.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/controller/operate/AsyncHandleEdb.h"
#include "VyoPainterBase/model/operate/OperateDataDraw.h"
#include "VyoPainterBase/model/operate/OperateDataMove.h"
#include "VyoPainterBase/command/boardfile/VYOEDBDecodeHelp.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace VyoPainterBase;
using namespace BoardFileBytes;

namespace {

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
    auto content =
        std::static_pointer_cast<CommandDraw>(CommandBase::createCommand(name, CommandTypeDraw, commandId));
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

// Where two bodies first differ, with the bytes around it.
QString firstDifference(const QByteArray &actual, const QByteArray &expected)
{
    int differs = 0;
    while (differs < qMin(actual.size(), expected.size()) && actual.at(differs) == expected.at(differs))
        ++differs;
    return QStringLiteral("first difference at %1 of %2/%3: %4 | %5")
        .arg(differs)
        .arg(actual.size())
        .arg(expected.size())
        .arg(QString::fromLatin1(actual.mid(differs - 8, 24).toHex()))
        .arg(QString::fromLatin1(expected.mid(differs - 8, 24).toHex()));
}

QPainterPath wholeBoard()
{
    QPainterPath path;
    path.addRect(QRectF(-1e5, -1e5, 2e5, 2e5));
    return path;
}

// The rotations and lock bits of a board, sorted. A loaded standard shape
// is a group whose member keeps the lock while the group takes the turn.
QStringList turnsAndLocks(TestBoard &board)
{
    const quint32 lockBits = BaseItemData::LockAll | BaseItemData::LockSize;
    QStringList seen;
    for (const QPointer<BaseItemData> &item : board.dataMngr().getItemsForPdf(wholeBoard())) {
        if (!item->isInShapeGroup())
            seen.append(QStringLiteral("turn %1").arg(item->getRotation()));
        if (item->getItemType() != ItemTypeShapeGroup)
            seen.append(QStringLiteral("lock %1").arg(item->getElementStatus() & lockBits));
    }
    seen.sort();
    return seen;
}

QMap<int, int> countsByType(TestBoard &board)
{
    QMap<int, int> counts;
    // Every item, groups and their members alike.
    const QVector<QPointer<BaseItemData>> items = board.dataMngr().getItemsForPdf(wholeBoard());
    for (const QPointer<BaseItemData> &item : items)
        ++counts[item->getItemType()];
    return counts;
}

// The counts a drawn board loads with: rectangles and straight lines become
// polylines, circles and ellipses stay, each of them in a group of its own.
QMap<int, int> countsAfterConversions(QMap<int, int> counts)
{
    for (const int shape : {ItemTypeRectangle, ItemTypeSimpleLine, ItemTypeCircle, ItemTypeEllipse}) {
        const int drawn = counts.value(shape);
        if (drawn == 0)
            continue;
        counts[ItemTypeShapeGroup] += drawn;
        if (shape == ItemTypeRectangle || shape == ItemTypeSimpleLine) {
            counts.remove(shape);
            counts[ItemTypePolyline] += drawn;
        }
    }
    return counts;
}

// Commands of one id each; pictures take the ids given.
EdbCommands plainCommands(int count)
{
    EdbCommands commands;
    for (int n = 0; n < count; ++n)
        commands.append(CommandBase::createCommand(QStringLiteral("board"), CommandTypeDraw,
                                                   VyoXUuid(1, 0, 0, quint64(1000 + n))));
    return commands;
}

struct Replay
{
    QList<QPair<int, int>> batches;   // index, size
    bool exceeded = false;
    QMap<VyoXUuid, VyoXUuid> pending;
    QList<VyoXUuid> ids;
};

Replay replay(AsyncHandleEdb &worker, bool progress, bool package = false)
{
    Replay seen;
    QObject::connect(&worker, &AsyncHandleEdb::updateDraw, [&](EdbCommands cmds, int index, int, bool) {
        seen.batches.append({index, cmds.size()});
        for (const auto &command : cmds)
            seen.ids.append(command->getId());
    });
    QObject::connect(&worker, &AsyncHandleEdb::endDraw,
                     [&](bool, qint64, bool, bool exceeded, bool, QMap<VyoXUuid, VyoXUuid> pending) {
                         seen.exceeded = exceeded;
                         seen.pending = pending;
                     });
    worker.startHandleData(0, progress, package, false, false);
    return seen;
}

QByteArray pictureBytesOf(const QSize &size, bool noise)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    quint32 seed = 7;
    for (int y = 0; noise && y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            seed = seed * 1103515245u + 12345u;
            image.setPixel(x, y, 0xFF000000u | (seed >> 8));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A picture item of embedded bytes, made as a host's insertion makes it.
void placeHostPicture(TestBoard &board, const QPointF &at, const QByteArray &png, const QSize &size)
{
    VyoController &controller = board.controller();
    const VyoXUuid commandId = controller.createCommandId();
    const VyoXUuid itemId = controller.createItemId();
    auto begin = std::static_pointer_cast<CommandDraw>(
        CommandBase::createCommand(board.view().getName(), CommandTypeDraw, commandId));
    begin->initPixmapBegin(TestBoard::sample(at), itemId, controller.nextTopZValue(), size.width(), size.height(), 0,
                           png, QByteArray());
    controller.handleLocalCommand(begin);
}


// A random board of the kinds the board draws and saves: strokes with and
// without pressure, shapes, chalk, texts in several scripts and pictures of
// embedded bytes, in random colours, widths and dash patterns, some turned
// and some locked.
class RandomBoard
{
public:
    RandomBoard(TestBoard &board, quint32 seed)
        : m_board(board)
        , m_random(seed)
    {
    }

    void draw(int items)
    {
        for (int n = 0; n < items; ++n)
            drawOne(n + 1);
    }

private:
    template <class Value>
    Value pick(const QList<Value> &values)
    {
        return values.at(int(m_random.bounded(quint32(values.size()))));
    }

    QPointF anyPoint() { return QPointF(20 + m_random.bounded(1240), 20 + m_random.bounded(680)); }

    QColor anyColor() { return QColor::fromRgb(m_random.generate() | 0xFF000000u); }

    QVector<qreal> anyDashes() { return pick<QVector<qreal>>({{}, {4, 2}, {1, 3, 5, 3}}); }

    void stroke(int number, int type, const VyoXUuid &id, int points, bool pressure)
    {
        VyoController &controller = m_board.controller();
        OperateDataDraw begin(&m_board.view(), OperateParams(number), 0);
        begin.setSample(TestBoard::sample(anyPoint()));
        begin.setItem(type, id, controller.nextTopZValue(), 1 + int(m_random.bounded(20)), anyColor(), anyDashes());
        controller.executeOperate(begin);
        for (int p = 1; p < points; ++p)
            m_board.move(number, anyPoint(), 0, 0, pressure ? 0.05 + 0.9 * m_random.generateDouble() : 1.0);
        m_board.end(number);
    }

    void drawOne(int number)
    {
        const VyoXUuid id(1, 0, 0, quint64(2000 + number));
        const QList<QString> texts{QStringLiteral("Grüße"), QStringLiteral("مرحبا بالعالم"),
                                   QStringLiteral("\U0001F600 \U0001F4A9 \U00020000"), QStringLiteral("שלום, world")};
        switch (m_random.bounded(6)) {
        case 0:
            stroke(number, ItemTypeTraceLine, id, 2 + int(m_random.bounded(40)), false);
            break;
        case 1:
            stroke(number, ItemTypePressureLine, id, 2 + int(m_random.bounded(40)), true);
            break;
        case 2:
            stroke(number, pick<int>({ItemTypeRectangle, ItemTypeEllipse, ItemTypeCircle, ItemTypeSimpleLine}), id, 2, false);
            break;
        case 3:
            stroke(number, ItemTypeChalk, id, 2 + int(m_random.bounded(10)), false);
            break;
        case 4:
            placeHostText(m_board, anyPoint(), pick(texts));
            break;
        default:
            placeHostPicture(m_board, anyPoint(), pictureBytesOf(QSize(16, 12), true), QSize(64, 48));
            break;
        }
        turnOrLockTheTopItem();
    }

    void turnOrLockTheTopItem()
    {
        BaseItemData *top = nullptr;
        for (const QPointer<BaseItemData> &item : m_board.dataMngr().getItemsForPdf(wholeBoard()))
            if (item && !item->isShapeMember() && (!top || item->getZValue() > top->getZValue()))
                top = item;
        if (!top)
            return;
        top->setRotation(pick<double>({0.0, 0.0, 90.0, 45.0, 180.0}));
        const quint32 lockBits = BaseItemData::LockAll | BaseItemData::LockSize;
        const quint32 lock = pick<quint32>({0, 0, BaseItemData::LockAll, BaseItemData::LockSize});
        top->setElementStatus((top->getElementStatus() & ~lockBits) | lock);
    }

    TestBoard &m_board;
    QRandomGenerator m_random;
};

} // namespace

// Board files opened on a board: the records decoded into commands, the
// replay, and what a failed load leaves.
class TestBoardLoad : public QObject
{
    Q_OBJECT

private slots:
    void savedBoardsReachAFixedPoint();
    void randomBoardsReachAFixedPoint_data();
    void randomBoardsReachAFixedPoint();
    void standardShapesBecomeRecognisedShapes();
    void hostileRecords_data();
    void hostileRecords();
    void failedLoadIsKeptAsideBeforeTheNextSave();
    void threadedLoadAnnouncesItsEnd();
    void boardDestroyedDuringALoad();
    void replayBatches();
    void pictureLimits_data();
    void pictureLimits();
    void viewFileCommands();
    void modifiedCount_data();
    void modifiedCount();
    void picturesLoadOnce();
    void unansweredUploadWaitsForTheBoardsClock();
    void progressBarFollowsTheBatches();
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
    QVERIFY(second.readInline(bytes));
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
    QVERIFY(third.readInline(again));
    QCOMPARE(countsByType(third), loaded);
    const QByteArray expected = comparableBody(second);
    const QByteArray actual = comparableBody(third);
    QVERIFY2(actual == expected, qPrintable(firstDifference(actual, expected)));
}

void TestBoardLoad::randomBoardsReachAFixedPoint_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("items");
    for (const quint32 seed : {11u, 23u, 37u, 51u, 64u})
        QTest::addRow("seed %u", seed) << seed << int(8 + seed % 9);
}

// Over random boards: every load keeps the turns, the locks and the counts
// per kind after the shape conversions, and after one cycle save, load, save
// gives the same bytes but for the save time.
void TestBoardLoad::randomBoardsReachAFixedPoint()
{
    QFETCH(quint32, seed);
    QFETCH(int, items);
    TestBoard first;
    RandomBoard(first, seed).draw(items);
    QByteArray bytes;
    QVERIFY(first.view().write(bytes, ShapeSaveFile, false));

    const QStringList drawn = turnsAndLocks(first);
    QCOMPARE(drawn.size(), 2 * items);
    QMap<int, int> previousCounts = countsAfterConversions(countsByType(first));
    QByteArray previousBody;
    for (int cycle = 0; cycle < 3; ++cycle) {
        TestBoard board;
        QVERIFY2(board.readInline(bytes), qPrintable(QStringLiteral("cycle %1").arg(cycle)));
        QCOMPARE(turnsAndLocks(board), drawn);
        const QMap<int, int> counts = countsByType(board);
        QCOMPARE(counts, previousCounts);
        const QByteArray body = comparableBody(board);
        QVERIFY(!body.isEmpty());
        if (cycle > 0)
            QVERIFY2(body == previousBody, qPrintable(QStringLiteral("cycle %1: ").arg(cycle)
                                                      + firstDifference(body, previousBody)));
        previousBody = body;
        previousCounts = counts;
        bytes.clear();
        QVERIFY(board.view().write(bytes, ShapeSaveFile, false));
    }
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
        const Decoded decoded = decode(board.controller(), fileOfRecords(rectangle));
        QVERIFY(decoded.whole);
        const EdbCommands &commands = decoded.commands;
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
        QCOMPARE(info.memberIds, QList<VyoXUuid>{decoded.ids.first()});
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
        << false << 0 << 0;
    QTest::newRow("points boards away dropped") << withLength(ItemTypeTraceLine, strokePayload(2, {{-3, 0.1}, {0.2, 40}}))
                                                << false << 0 << 0;
    QTest::newRow("pressure beyond 1") << withLength(ItemTypePressureLine, pressurePayload(5e28f)) << true << 3 << 2;
    QTest::newRow("NaN text position")
        << withLength(ItemTypeText, textPayload(std::nanf(""), 0.1f, "a")) << false << 0 << 0;
    QTest::newRow("text") << withLength(ItemTypeText, textPayload(0.1f, 0.1f, "a")) << true << 3 << 1;
    QTest::newRow("invalid UTF-8 text")
        << withLength(ItemTypeText, textPayload(0.1f, 0.1f, QByteArray("\xff\xfe\xc3", 3))) << true << 3 << 1;
    QTest::newRow("marker") << withLength(ItemTypeMarkpen, stroke) << true << 3 << 2;
    QTest::newRow("trailing bytes shorter than a prefix")
        << withLength(ItemTypeTraceLine, stroke) + QByteArray(5, '\0') << false << 3 << 2;
}

// Damaged records never reach past their bytes: too short or too long ends
// the reading with false, counts are held to the record, bad points and
// positions draw nothing and leave the file read in part, unknown kinds are
// skipped.
void TestBoardLoad::hostileRecords()
{
    QFETCH(QByteArray, records);
    QFETCH(bool, whole);
    QFETCH(int, commands);
    QFETCH(int, samples);
    TestBoard board;
    const QByteArray file = fileOfRecords(records);
    const Decoded decoded = decode(board.controller(), file);
    QCOMPARE(decoded.whole, whole);
    const EdbCommands &built = decoded.commands;
    QCOMPARE(built.size(), commands);
    int drawn = 0;
    for (const std::shared_ptr<CommandBase> &command : built) {
        const auto draw = std::dynamic_pointer_cast<CommandDraw>(command);
        if (!draw)
            continue;
        drawn += draw->getPointCount();
        for (const VyoXTabletPoint &point : draw->getPoints())
            QVERIFY(point.pressure() >= 0.0 && point.pressure() <= 1.0);
    }
    QCOMPARE(drawn, samples);
    // The same bytes on a live board: the same answer, and the board still
    // draws.
    QCOMPARE(board.readInline(file), whole);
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
    QVERIFY(writeBoardFile(path, older));
    QVERIFY(!board.view().load(path, false, false));
    QCOMPARE(readBoardFile(path), older);
    QCOMPARE(board.view().getPageNum(), 1);
    QCOMPARE(board.view().getPageHeight(), 720);

    drawItem(board, 1, ItemTypeTraceLine, {{10, 10}, {60, 60}});
    QVERIFY(board.view().saveFile(path, ShapeSaveFile, false));
    QCOMPARE(readBoardFile(path + QStringLiteral(".broken")), older);
    // Saved once, the path is the board's own again.
    QVERIFY(board.view().saveFile(path, ShapeSaveFile, false));
    QCOMPARE(readBoardFile(path + QStringLiteral(".broken")), older);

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
    // The load's duration goes by the board's clock.
    qint64 now = 1000;
    board.controller().clock().setNow([&now] { return now; });
    QObject::connect(&board.view(), &VyoPainter::loadEdbFinished, [&now] { now = 3500; });
    QSignalSpy finished(&board.view(), &VyoPainter::loadEdbFinished);
    // The event loop gets its turns between the batches.
    int turns = 0;
    QTimer beat;
    beat.setInterval(0);
    QObject::connect(&beat, &QTimer::timeout, [&turns, &finished] { turns += finished.isEmpty() ? 1 : 0; });
    beat.start();
    QVERIFY(board.view().load(path, false, true));
    QVERIFY(finished.wait(TestSuite::guardMs(10000)));
    beat.stop();
    QVERIFY(turns >= 2);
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
        QCOMPARE(event.second.value(QStringLiteral("$event_duration")).toDouble(), 2.5);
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

// 450 commands with a progress bar: batches end at 200 and 401 with 201
// commands each, then 48 at 450; without one a single batch; a paste marks
// every command and ends with the package of their ids; nothing to replay
// is still one empty batch.
void TestBoardLoad::replayBatches()
{
    AsyncHandleEdb shown(QStringLiteral("board"));
    shown.setData(plainCommands(450), {}, {}, VyoXUuid(1, 0, 0, 1));
    const Replay withBar = replay(shown, true);
    QCOMPARE(withBar.batches, (QList<QPair<int, int>>{{200, 201}, {401, 201}, {450, 48}}));

    AsyncHandleEdb plain(QStringLiteral("board"));
    plain.setData(plainCommands(450), {}, {}, VyoXUuid(1, 0, 0, 1));
    QCOMPARE(replay(plain, false).batches, (QList<QPair<int, int>>{{450, 450}}));

    AsyncHandleEdb paste(QStringLiteral("board"));
    const EdbCommands commands = plainCommands(3);
    paste.setData(commands, {}, {}, VyoXUuid(1, 0, 0, 2));
    const Replay pasted = replay(paste, false, true);
    QCOMPARE(pasted.ids.size(), 4);
    QCOMPARE(pasted.ids.last(), VyoXUuid(1, 0, 0, 2));
    for (const auto &command : commands)
        QVERIFY(command->hasBatchFlag());

    AsyncHandleEdb empty(QStringLiteral("board"));
    QCOMPARE(replay(empty, true).batches, (QList<QPair<int, int>>{{0, 0}}));
}

void TestBoardLoad::pictureLimits_data()
{
    QTest::addColumn<bool>("homework");
    QTest::addColumn<double>("already");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("skip");
    QTest::addColumn<int>("replayed");   // of three pictures, two stages each
    QTest::newRow("homework board with 4 pictures") << true << 4.0 << QSize(10, 10) << false << 2;
    QTest::newRow("area reaching exactly the limit") << false << 9000000.0 << QSize(1000, 1000) << false << 0;
    QTest::newRow("area below the limit") << false << 0.0 << QSize(1000, 1000) << false << 6;
    QTest::newRow("50000 x 50000 does not wrap") << false << 0.0 << QSize(50000, 50000) << false << 0;
    QTest::newRow("skip flag") << true << 5.0 << QSize(10, 10) << true << 6;
}

// The first stage of a picture decides for all of its stages; once one is
// dropped the rest are, and the end says so. Areas add up in 64 bits.
void TestBoardLoad::pictureLimits()
{
    QFETCH(bool, homework);
    QFETCH(double, already);
    QFETCH(QSize, size);
    QFETCH(bool, skip);
    QFETCH(int, replayed);
    EdbCommands commands;
    QMap<VyoXUuid, VyoXUuid> pending;
    QMap<VyoXUuid, QSize> sizes;
    for (quint64 n = 1; n <= 3; ++n) {
        const VyoXUuid commandId(2, 0, 0, n);
        const VyoXUuid itemId(3, 0, 0, n);
        for (int stage = 0; stage < 2; ++stage)
            commands.append(CommandBase::createCommand(QStringLiteral("board"), CommandTypeDraw, commandId));
        pending.insert(commandId, itemId);
        sizes.insert(itemId, size);
    }
    AsyncHandleEdb worker(QStringLiteral("board"));
    if (homework)
        worker.setCountLimit(5, int(already), skip);
    else
        worker.setSizeLimit(10000000.0, already, skip);
    worker.setData(commands, pending, sizes, VyoXUuid());
    const Replay seen = replay(worker, false);
    QCOMPARE(seen.ids.size(), replayed);
    QCOMPARE(seen.exceeded, replayed < 6);
    QCOMPARE(seen.pending.size(), skip ? 3 : 3 - replayed / 2);
}

// The view's file commands reach its store: the autosave copy loads back,
// the differently spelled loader does nothing, and with the notice asked for a change is announced with the count.
void TestBoardLoad::viewFileCommands()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TestBoard board;
    board.view().setAutoSavePath(dir.path(), QStringLiteral("auto.edb"), false);
    {
        MessageCapture log;
        board.view().loadAutosavedEdb();
        QVERIFY(log.count(QStringLiteral("no autosaved board at")) > 0);
    }
    board.view().setDataModifiedNotice(true);
    QSignalSpy modified(&board.view(), &VyoPainter::dataModified);
    drawItem(board, 1, ItemTypeTraceLine, {{10, 10}, {60, 60}});
    QVERIFY(!modified.isEmpty());
    QCOMPARE(modified.last().first().toInt(), 1);
    board.view().autosaveEdb(false);

    TestBoard other;
    other.view().setAutoSavePath(dir.path(), QStringLiteral("auto.edb"), false);
    other.view().loadAutoSavedEdb();
    QCoreApplication::processEvents();
    QVERIFY(other.view().isEmptyData());
    QSignalSpy finished(&other.view(), &VyoPainter::loadEdbFinished);
    other.view().loadAutosavedEdb();
    QVERIFY(finished.wait(TestSuite::guardMs(5000)));
    QCOMPARE(other.dataMngr().getBlackBoardItemCount(), 1);
    QVERIFY(!other.view().isContentChanged());
}

void TestBoardLoad::modifiedCount_data()
{
    QTest::addColumn<bool>("homework");
    QTest::addColumn<QList<int>>("counts");   // after each move below
    QTest::newRow("homework board") << true << QList<int>{1, 1, 2, 2};
    QTest::newRow("plain board") << false << QList<int>{0, 0, 0, 0};
}

// On a homework board the host learns how many of the opened file's items
// were changed: each once, and never an item drawn after the opening.
void TestBoardLoad::modifiedCount()
{
    QFETCH(bool, homework);
    QFETCH(QList<int>, counts);
    TestBoard source;
    drawItem(source, 1, ItemTypeTraceLine, {{10, 10}, {60, 60}});
    drawItem(source, 2, ItemTypeTraceLine, {{100, 10}, {160, 60}});
    QByteArray bytes;
    QVERIFY(source.view().write(bytes, ShapeSaveFile, false));
    TestBoard board;
    board.view().homework = homework;
    QVERIFY(board.readInline(bytes));
    // The opened items come with ids of the board's own.
    QList<VyoXUuid> ids;
    for (const QPointer<BaseItemData> &item : board.dataMngr().getItemsForPdf(wholeBoard()))
        ids << item->getId();
    QCOMPARE(ids.size(), 2);
    drawItem(board, 3, ItemTypeTraceLine, {{300, 10}, {360, 60}});
    ids << VyoXUuid(1, 0, 0, 903);
    const VyoPainter &host = board.view();
    QCOMPARE(host.getModifiedCount(), 0);
    int number = 40;
    QList<int> seen;
    for (const int n : {0, 0, 1, 2}) {
        const VyoXUuid id = ids.at(n);
        BaseItemData *item = board.item(id);
        QVERIFY(item);
        OperateDataMove press(++number, 0);
        press.setItems({{id, item->pos()}});
        board.controller().executeOperate(press);
        OperateDataMove release(number, 2);
        release.setOffset(5, 5);
        board.controller().executeOperate(release);
        seen << host.getModifiedCount();
    }
    QCOMPARE(seen, counts);
}

// Local pictures decode with their later stages left to the operation: a
// small one is finished at once, a large one after its upload, which the
// default service refuses at once, so it goes by its bytes. Both show.
void TestBoardLoad::picturesLoadOnce()
{
    TestBoard source;
    const QByteArray small = pictureBytesOf(QSize(10, 10), false);
    const QByteArray large = pictureBytesOf(QSize(120, 120), true);
    QVERIFY(large.size() > 20480);
    placeHostPicture(source, {100, 100}, small, QSize(10, 10));
    placeHostPicture(source, {300, 100}, large, QSize(120, 120));
    QCOMPARE(source.dataMngr().getBlackBoardPictureNum(), quint64(2));
    QCOMPARE(source.dataMngr().getBlackBoardPixMapAllSize(), qint64(100 + 14400));
    QByteArray bytes;
    QVERIFY(source.view().write(bytes, ShapeSaveFile, false));

    TestBoard board;
    QVERIFY(board.readInline(bytes));
    QTRY_VERIFY_WITH_TIMEOUT(board.view().getHasAuthority(), TestSuite::guardMs(5000));
    QCOMPARE(board.dataMngr().getBlackBoardPictureNum(), quint64(2));
    QCOMPARE(board.dataMngr().getBlackBoardPixMapAllSize(), qint64(100 + 14400));
    QVERIFY(!board.view().isContentChanged());
    QByteArray again;
    QVERIFY(board.view().write(again, ShapeSaveFile, false));
    // The bytes as they came, not encoded again: no loss per cycle.
    QCOMPARE(again.size(), bytes.size());
}

// In a class a large picture the homework board's limit leaves out is
// uploaded before the load ends; when no answer comes, the board's wait of
// 10 s ends the load. The test runs the wait itself.
void TestBoardLoad::unansweredUploadWaitsForTheBoardsClock()
{
    TestBoard source;
    const QByteArray large = pictureBytesOf(QSize(120, 120), true);
    for (int n = 0; n < 6; ++n)
        placeHostPicture(source, {100.0 + 130 * n, 100}, large, QSize(120, 120));
    QByteArray bytes;
    QVERIFY(source.view().write(bytes, ShapeSaveFile, false));

    TestBoard board;
    board.view().homework = true;
    board.view().setInClassroom(true);
    board.webProxy().holdUploads = true;
    QList<QPair<int, std::function<void()>>> waits;
    board.controller().clock().setWait(
        [&waits](int ms, QObject *, std::function<void()> done) { waits.append({ms, std::move(done)}); });
    int ended = 0;
    board.controller().setRecordObserver([&ended](const OperateDataBase &record) {
        ended += record.getOperateType() == OperateTypeOpenEdb && record.getOption() == 2 ? 1 : 0;
    });
    QVERIFY(board.readInline(bytes));
    QCOMPARE(board.webProxy().uploads.size(), 1);
    QCOMPARE(waits.size(), 1);
    QCOMPARE(waits.first().first, 10000);
    QCoreApplication::processEvents();
    QCOMPARE(ended, 0);
    waits.first().second();
    QTRY_COMPARE_WITH_TIMEOUT(ended, 1, TestSuite::guardMs(5000));
    QCOMPARE(board.dataMngr().getBlackBoardPictureNum(), quint64(5));
}

// 450 commands shown with a bar: 0 at the start, 44 and 89 after the
// batches, 100 at the end, and then the bar is gone.
void TestBoardLoad::progressBarFollowsTheBatches()
{
    TestBoard source;
    for (int n = 1; n <= 150; ++n)
        drawItem(source, n, ItemTypeTraceLine, {{1.0 + n, 10}, {2.0 + n, 300}});
    QByteArray bytes;
    QVERIFY(source.view().write(bytes, ShapeSaveFile, false));
    TestBoard board;
    board.view().createProgressBar();
    QSignalSpy shown(board.view().getProgressBar(), &QProgressBar::valueChanged);
    QVERIFY(board.readInline(bytes, true));
    QList<int> values;
    for (const QList<QVariant> &value : qAsConst(shown))
        values.append(value.first().toInt());
    QCOMPARE(values, (QList<int>{0, 44, 89, 100}));
    QTRY_VERIFY_WITH_TIMEOUT(!board.view().getProgressBar(), TestSuite::guardMs(5000));
}

OCUVI_TEST_CLASS(TestBoardLoad)
#include "tst_boardload.moc"
