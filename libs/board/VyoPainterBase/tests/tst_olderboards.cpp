/*
 * Builds the bytes of old board files, damages some of them, and checks what the readers and
 * converters make of them. Most tests pass such bytes to decode() and compare the commands, ids,
 * header and logged messages it gives back; others load them into a board and look at the items.
 * Version 15 and legacy JSON first go through upgradeLegacy(), whose output readConverted() takes
 * apart field by field. Expected coordinates come from fractions of the board: a width of 1280 and
 * a height of 29500 for versions 20 and 30, or of the pages stated in the header for version 40.
 */
#include "BoardFileBytes.h"
#include "BoardFixture.h"
#include "FileSizeLimit.h"
#include "MessageCapture.h"
#include "PeakMemory.h"
#include "TestSuite.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/command/CommandSkinImage.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataText.h"
#include "VyoPainterBase/model/transedb/edbconvert/EdbConverter.h"
#include "VyoPainterBase/command/boardfile/VYOEDBDecodeHelp.h"

#include <QDataStream>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace VyoPainterBase;
using namespace BoardFileBytes;

namespace {

// The first of these is (0.5, 0.25), which the mapping test below relies on.
const QVector<QPointF> kTwoPoints = olderTwoPoints();

// The draw commands' samples, in order.
QVector<QPointF> drawnPoints(const Decoded &decoded)
{
    QVector<QPointF> points;
    for (const auto &command : decoded.commands) {
        // Skin and other commands fail the cast and add nothing. Texts do count: the row with an
        // empty text expects one point.
        if (const auto draw = std::dynamic_pointer_cast<CommandDraw>(command)) {
            for (const VyoXTabletPoint &point : draw->getPoints())
                points.append(point.pos());
        }
    }
    return points;
}

QList<int> itemTypesOf(TestBoard &board)
{
    QList<int> types;
    QPainterPath everything;
    // The rectangle reaches a million units each way from the origin, far beyond the board, so
    // nothing is missed for lying outside it.
    everything.addRect(QRectF(-1e6, -1e6, 2e6, 2e6));
    for (const QPointer<BaseItemData> &item : board.dataMngr().getItemsForPdf(everything))
        types.append(item->getItemType());
    // Sorting makes the lists of two boards comparable whatever order their items come in.
    std::sort(types.begin(), types.end());
    return types;
}

// The first record a converter wrote: its head's type and the fields of its
// kind record (a text's position and font size, a picture's position, scales
// and display size).
struct Converted
{
    quint16 version = 0;
    quint32 items = 0;
    quint16 type = 0;
    // A text gives three values: x, y and font size. A picture gives six.
    QVector<double> fields;
};

Converted readConverted(const QByteArray &board)
{
    Converted seen;
    QDataStream in(board);
    char *bytes = nullptr;
    uint length = 0;
    // The board opens with a length-prefixed block that is not needed here. readBytes allocates
    // its buffer with new[], so it has to be freed with delete[] each time.
    in.readBytes(bytes, length);
    delete[] bytes;
    quint16 pages = 0;
    in >> seen.version >> pages >> seen.items;
    // An empty board ends after its count. Reading on would take missing bytes for a record.
    if (seen.items == 0)
        return seen;
    qint32 z = 0;
    quint32 lock = 0;
    double rotation = 0, second = 0;
    in >> seen.type >> z >> lock >> rotation >> second;
    // A second length-prefixed block stands between the record's head and its fields, and has to
    // be read past to reach them.
    in.readBytes(bytes, length);
    delete[] bytes;
    // Any type but a picture is read as two doubles, so fields is meaningful for texts and
    // pictures only.
    const int doubles = seen.type == ItemTypePixmap ? 6 : 2;
    for (int field = 0; field < doubles; ++field) {
        double value = 0;
        in >> value;
        seen.fields.append(value);
    }
    if (seen.type == ItemTypeText) {
        quint32 fontSize = 0;
        in >> fontSize;
        seen.fields.append(fontSize);
    }
    return seen;
}

// The first picture item of a board: its display size.
QSizeF firstPictureSize(TestBoard &board)
{
    QPainterPath everything;
    everything.addRect(QRectF(-1e6, -1e6, 2e6, 2e6));
    for (const QPointer<BaseItemData> &item : board.dataMngr().getItemsForPdf(everything)) {
        if (item->getItemType() == ItemTypePixmap)
            return QSizeF(item->getBoundWidth(), item->getBoundHeight());
    }
    // The default size is invalid, so a board without a picture cannot match an expected size.
    return QSizeF();
}

} // namespace

// Boards saved by earlier releases: versions 40, 30 and 20 read by their own
// readers, version 15 and legacy JSON upgraded in memory to version 30, all
// through the builders and under the bounds of current boards. A damaged
// old file is refused and never written.
class TestOlderBoards : public QObject
{
    Q_OBJECT

private slots:
    void version40Mapping_data();
    void version40Mapping();
    void version40Records_data();
    void version40Records();
    void version40Skin();
    void version30Records_data();
    void version30Records();
    void version30Items_data();
    void version30Items();
    void legacyJson_data();
    void legacyJson();
    void version15_data();
    void version15();
    void fileUpgrade();
    void damagedOldFilesAreRefusedUntouched();
    void oldBoardsReachTheSameBoardAsVersion50_data();
    void oldBoardsReachTheSameBoardAsVersion50();
};

void TestOlderBoards::version40Mapping_data()
{
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<QPointF>("first");
    QTest::newRow("no offset") << 0.0 << 0.0 << QPointF(640, 295);
    // Two pages of 590 make an extent of 1180, so (0.5, 0.25) lands on (640, 295). The offsets are
    // added after scaling, which gives (650, 315).
    QTest::newRow("offsets (10, 20)") << 10.0 << 20.0 << QPointF(650, 315);
}

// Two pages of 1280 x 590: a point maps by the width and the extent plus the
// offsets; a picture's display size by the two alone.
void TestOlderBoards::version40Mapping()
{
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(QPointF, first);
    TestBoard board;
    TransMatrix transform;
    transform.dx = dx;
    transform.dy = dy;
    const QByteArray file = version40File(record40(ItemTypeTraceLine, points40(kTwoPoints)), 1);
    const Decoded decoded = decode(board.controller(), file, transform);
    QVERIFY(decoded.whole);
    QCOMPARE(decoded.header.getPageCount(), quint16(2));
    QCOMPARE(decoded.header.getPageWidth(), 1280.0);
    QCOMPARE(drawnPoints(decoded).value(0), first);

    // Sizes take no offsets.
    TestBoard shown;
    // The stored fractions 0.1 and 0.1 give 128 by 118, whatever the pixels: the image itself is
    // only 8 by 8.
    const QByteArray picture = version40File(record40(ItemTypePixmap, picture40(0.5, 0.25, 0.1, 0.1, tinyPng(QSize(8, 8)))), 1);
    QVERIFY(shown.readInline(picture));
    QCOMPARE(firstPictureSize(shown), QSizeF(128, 118));
}

void TestOlderBoards::version40Records_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("whole");
    // This counts the ids decoded, and a record may be counted here although it draws nothing. An
    // empty message means that the log is not checked.
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("drawn");
    QTest::addColumn<QString>("message");
    QVector<QPointF> many;
    // The points lie in rows of 100, from 0.1 up to about 0.2 across and 0.45 down. All stay on
    // the board and no two neighbours are equal, so neither of those rules can thin the stroke
    // out.
    for (int n = 0; n < 70000; ++n)
        many.append(QPointF(0.1 + (n % 100) * 0.001, 0.1 + (n / 100) * 0.0005));
    const QByteArray stroke = record40(ItemTypeTraceLine, points40(kTwoPoints));
    // The skipped record still counts as an item, hence two ids with the points of one stroke.
    QTest::newRow("a type-13 record skipped by its length")
        << version40File(record40(13, QByteArray(40, '\x55')) + stroke, 2) << true << 2 << 2 << QString();
    QTest::newRow("an empty text") << version40File(record40(ItemTypeText, text40(0.1, 0.1, "")), 1) << true << 1 << 1
                                   << QString();
    // The same 70,000 points are too many for a plain stroke, which draws none of them, and fine
    // for a pressure stroke, which draws all. The limit belongs to the kind of record.
    QTest::newRow("a stroke of 70,000 points") << version40File(record40(ItemTypeTraceLine, points40(many)), 1)
                                               << false << 1 << 0 << QString();
    QTest::newRow("a pressure stroke of 70,000 points")
        << version40File(record40(ItemTypePressureLine, pressure40(many, 0.5)), 1) << true << 1 << 70000 << QString();
    // A page size that is zero or not a number refuses the file before any record is read, so
    // there are no ids either.
    QTest::newRow("width 0") << version40File(stroke, 1, 2, 590, 0) << false << 0 << 0
                             << QStringLiteral("unsuppored edb,version error");
    QTest::newRow("height 0") << version40File(stroke, 1, 2, 0, 1280) << false << 0 << 0
                              << QStringLiteral("unsuppored edb,version error");
    QTest::newRow("height NaN") << version40File(stroke, 1, 2, std::nan(""), 1280) << false << 0 << 0
                                << QStringLiteral("unsuppored edb,version error");
    // The stroke before the bad record is kept, but the board no longer counts as whole.
    QTest::newRow("a record longer than the rest")
        << version40File(stroke + record40(ItemTypeTraceLine, points40(kTwoPoints), 62 + 200), 2) << false << 1 << 2
        << QStringLiteral("unsupported ebd item,abort loading");
    QTest::newRow("a record length of 4") << version40File(record40(ItemTypeTraceLine, points40(kTwoPoints), 4), 1)
                                          << false << 0 << 0 << QStringLiteral("unsupported ebd item,abort loading");
    // The largest possible count draws nothing, while the count of 1000 further down still gives
    // the two points that are there. Both leave the id in place and the board not whole.
    QTest::newRow("a count of 0xFFFFFFFF")
        << version40File(record40(ItemTypeTraceLine, points40(kTwoPoints, 0xFFFFFFFFu)), 1) << false << 1 << 0
        << QStringLiteral("could not be read whole");
    // A point equal to the one before it is no damage: it is dropped and the board stays whole.
    QTest::newRow("a repeated point dropped")
        << version40File(record40(ItemTypeTraceLine, points40({{0.5, 0.25}, {0.5, 0.25}, {0.6, 0.3}})), 1) << true << 1
        << 2 << QString();
    // Leaving out a bad point does count as damage, even though the other two are drawn.
    QTest::newRow("a point off the board left out")
        << version40File(record40(ItemTypeTraceLine, points40({{0.5, 0.25}, {5.0, 0.3}, {0.6, 0.3}})), 1) << false << 1
        << 2 << QStringLiteral("could not be read whole");
    QTest::newRow("a pressure point of no pressure left out")
        << version40File(record40(ItemTypePressureLine, pressure40(kTwoPoints, std::nan(""))), 1) << false << 1 << 0
        << QStringLiteral("could not be read whole");
    QTest::newRow("a count beyond the record")
        << version40File(record40(ItemTypeTraceLine, points40(kTwoPoints, 1000)), 1) << false << 1 << 2
        << QStringLiteral("holds counts beyond its record");
    QTest::newRow("an item count of 0xFFFFFFFF") << version40File(stroke, 0xFFFFFFFFu) << false << 1 << 2
                                                 << QStringLiteral("unsupported ebd item,abort loading");
}

void TestOlderBoards::version40Records()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, whole);
    QFETCH(int, items);
    QFETCH(int, drawn);
    QFETCH(QString, message);
    TestBoard board;
    MessageCapture log;
    const Decoded decoded = decode(board.controller(), file);
    QCOMPARE(decoded.whole, whole);
    QCOMPARE(decoded.ids.size(), items);
    QCOMPARE(drawnPoints(decoded).size(), drawn);
    // Exactly one message is expected, so a reader that logs per point or per record would fail
    // here.
    if (!message.isEmpty())
        QVERIFY2(log.count(message) == 1, qPrintable(log.joined()));
    // After a partial read the header holds the default page width, so it must not be taken for
    // the file's own.
    if (!whole)
        QCOMPARE(decoded.header.getPageWidth(), VYOEdbFileHeader().getPageWidth());
}

// The application version's null marker takes no bytes: the skin length
// stands at offset 49, and the skin command comes first.
void TestOlderBoards::version40Skin()
{
    // The last argument asks for the null marker. The skin's length is read straight from the
    // bytes first, so a change in the header's layout shows up here and not as a puzzling decode
    // failure.
    QByteArray file = version40File(record40(ItemTypeTraceLine, points40(kTwoPoints)), 1, 2, 590, 1280, skinBlock(180), true);
    QCOMPARE(qFromBigEndian<quint32>(file.constData() + 49), quint32(skinBlock(180).size()));
    TestBoard board;
    const Decoded decoded = decode(board.controller(), file);
    QVERIFY(decoded.whole);
    QVERIFY(std::dynamic_pointer_cast<CommandSkinImage>(decoded.commands.value(0)));
    // The angle is read from the file bytes by a separate call that does not use the decoded
    // commands.
    QCOMPARE(VYOEDBDecodeHelp(&board.controller()).getSkinImageAngle(file), 180);
}

void TestOlderBoards::version30Records_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<QString>("message");
    // The rim point lies 10 units below the centre once multiplied by 29500. With the centre at
    // (640, 14750), the box corners are (630, 14740) and (650, 14760).
    const double rim = 0.5 + 10 / 29500.0;
    // With no pages stated the height falls back to 29500, so 0.1 and 0.2 become 2950 and 5900.
    QTest::newRow("page count 0 maps y with 29500")
        << version30File(30, 0, 1, head30(ItemTypeTraceLine, true) + points30({{0.5, 0.1}, {0.5, 0.2}})) << true
        << QVector<QPointF>{{640, 2950}, {640, 5900}} << QString();
    QTest::newRow("a circle from its centre and rim")
        << version30File(30, 0, 1, head30(ItemTypeCircle, true) + points30({{0.5, 0.5}, {0.5, rim}})) << true
        << QVector<QPointF>{{630, 14740}, {650, 14760}} << QString();
    QTest::newRow("a circle of three points builds nothing")
        << version30File(30, 0, 1, head30(ItemTypeCircle, true) + points30({{0.5, 0.5}, {0.5, rim}, {0.4, 0.4}}))
        << true << QVector<QPointF>{} << QString();
    // The second argument of head30 is false because a version-20 head stores no rotation. A
    // reader that expected one would take the point block from the wrong place.
    QTest::newRow("a version-20 stroke")
        << version30File(20, 50, 1, head30(ItemTypeTraceLine, false) + points30({{0.5, 0.1}, {0.6, 0.1}})) << true
        << QVector<QPointF>{{640, 2950}, {768, 2950}} << QString();
    // A type-8 record cannot be skipped, unlike the type-13 record of version 40, so the good
    // stroke after it is lost and only the first one is kept.
    QTest::newRow("a type-8 record stops the reading")
        << version30File(30, 50, 2,
                         head30(ItemTypeTraceLine, true) + points30({{0.5, 0.1}, {0.6, 0.1}}) + head30(8, true)
                             + head30(ItemTypeTraceLine, true) + points30({{0.1, 0.1}, {0.2, 0.1}}))
        << false << QVector<QPointF>{{640, 2950}, {768, 2950}} << QStringLiteral("cannot be read");
    QTest::newRow("a point block shorter than its count")
        << version30File(30, 50, 1, head30(ItemTypeTraceLine, true) + points30({{0.5, 0.1}, {0.6, 0.1}}, 3)) << false
        << QVector<QPointF>{} << QStringLiteral("point block shorter");
    QTest::newRow("a count of 0xFFFFFFFF")
        << version30File(30, 50, 1, head30(ItemTypeTraceLine, true) + points30({{0.5, 0.1}}, 0xFFFFFFFFu)) << false
        << QVector<QPointF>{} << QStringLiteral("point block shorter");
    // The missing second item is noticed only after the first is read, so its points survive. The
    // huge count in the next row is refused with a message of its own.
    QTest::newRow("an item count past the end")
        << version30File(30, 50, 2, head30(ItemTypeTraceLine, true) + points30({{0.5, 0.1}, {0.6, 0.1}})) << false
        << QVector<QPointF>{{640, 2950}, {768, 2950}} << QStringLiteral("unsupported ebd item,abort loading");
    QTest::newRow("an item count of 0xFFFFFFFF")
        << version30File(30, 50, 0xFFFFFFFFu, head30(ItemTypeTraceLine, true) + points30({{0.5, 0.1}})) << false
        << QVector<QPointF>{} << QStringLiteral("more than a board opens");
    // 25 lies between two versions that can be read; versions are matched exactly and not as a
    // range.
    QTest::newRow("version 25") << version30File(25, 50, 0, QByteArray()) << false << QVector<QPointF>{}
                                << QStringLiteral("unsupported edb, version error!");
}

void TestOlderBoards::version30Records()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, whole);
    QFETCH(QVector<QPointF>, points);
    QFETCH(QString, message);
    TestBoard board;
    MessageCapture log;
    const Decoded decoded = decode(board.controller(), file);
    QCOMPARE(decoded.whole, whole);
    QCOMPARE(drawnPoints(decoded).mid(0, points.size()), points);
    if (!message.isEmpty())
        QVERIFY2(log.count(message) == 1, qPrintable(log.joined()));
}

void TestOlderBoards::version30Items_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<QSizeF>("pictureSize");
    // The pictures are 16 by 16, unrelated to the expected sizes, so a size taken from the pixels
    // would show.
    const QByteArray png = tinyPng(QSize(16, 16));
    QTest::newRow("a version-30 record turned by 30")
        << version30File(30, 50, 1, head30(ItemTypeTraceLine, true, 30) + points30(kTwoPoints)) << 30.0 << QSizeF();
    QTest::newRow("a version-20 record has no rotation")
        << version30File(20, 50, 1, head30(ItemTypeTraceLine, false) + points30(kTwoPoints)) << 0.0 << QSizeF();
    // 0.1 of 1280 is 128, and dividing by the x scale of 2 gives 64. The height is 0.1 of 29500,
    // divided by 1.
    QTest::newRow("a picture of x scale 2 shows half as wide")
        << version30File(30, 50, 1, head30(ItemTypePixmap, true) + picture30(0.1, 0.1, 2, 1, 0.1, 0.1, png)) << 0.0
        << QSizeF(64, 2950);
    QTest::newRow("a picture of scale 1")
        << version30File(30, 50, 1, head30(ItemTypePixmap, true) + picture30(0.1, 0.1, 1, 1, 0.1, 0.1, png)) << 0.0
        << QSizeF(128, 2950);
}

// Records become items as version 50's do: turned by their stored rotation
// (none in version 20), pictures at their display size over their scale.
void TestOlderBoards::version30Items()
{
    QFETCH(QByteArray, file);
    QFETCH(double, rotation);
    QFETCH(QSizeF, pictureSize);
    TestBoard board;
    QVERIFY(board.readInline(file));
    // The items are looked at only after the view has gained its authority, since loading may
    // still be going on when readInline returns.
    QTRY_VERIFY_WITH_TIMEOUT(board.view().getHasAuthority(), TestSuite::guardMs(10000));
    QCOMPARE(board.dataMngr().getBlackBoardItemCount(), 1);
    // An invalid size marks the stroke rows, where the rotation is checked instead.
    if (pictureSize.isValid()) {
        QCOMPARE(firstPictureSize(board), pictureSize);
        return;
    }
    QPainterPath everything;
    everything.addRect(QRectF(-1e6, -1e6, 2e6, 2e6));
    QCOMPARE(board.dataMngr().getItemsForPdf(everything).value(0)->getRotation(), rotation);
}

void TestOlderBoards::legacyJson_data()
{
    QTest::addColumn<QByteArray>("file");
    // A count of -1 stands for a file that gives no board at all. 0 is a good board whose items
    // were all dropped.
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVector<double>>("fields");
    const QByteArray png = tinyPng(QSize(256, 128));
    // A text at (10, -50) is expected at x 0.6 and y 28760 / 29500, about 0.975. The -640 is -50
    // times 12.8, and the same factor takes x to 128 / 1280, plus the half that puts x 0 in the
    // middle.
    const double y = (-640 + 29400) / 29500.0;
    const QVector<double> text{0.6, y, 25};
    QTest::newRow("the version-13 text") << legacyJsonBoard({legacyJsonText(10, -50)}) << 1 << int(ItemTypeText) << text;
    QTest::newRow("version 14") << legacyJsonBoard({legacyJsonText(10, -50)}, 14) << 1 << int(ItemTypeText) << text;
    // Legacy y runs negative down to the top line at 0. This text at y 1 and the next row's stroke
    // ending at 700 lie past it and are dropped, but the board still converts.
    QTest::newRow("a text at pointY 1 is dropped") << legacyJsonBoard({legacyJsonText(10, 1)}) << 0 << 0 << QVector<double>{};
    QTest::newRow("a stroke whose last point lies below the top")
        << legacyJsonBoard({legacyJsonStroke({{0, -700}, {0, 0}, {0, 700}})}) << 0 << 0 << QVector<double>{};
    QTest::newRow("shapeType 1 skipped, the rest converted")
        << legacyJsonBoard({QVariantMap{{QStringLiteral("shapeType"), 1}}, legacyJsonText(10, -50)}) << 1
        << int(ItemTypeText) << text;
    QVariantMap farText = legacyJsonText(10, -50);
    // These numbers fit no integer type. The shapes have to be passed over and the text kept, with
    // no conversion of such a value along the way.
    farText.insert(QStringLiteral("zValue"), 1e300);
    QTest::newRow("shapeType and zValue beyond any integer")
        << legacyJsonBoard({QVariantMap{{QStringLiteral("shapeType"), -5.3e303}},
                            QVariantMap{{QStringLiteral("shapeType"), 1e300}}, farText})
        << 1 << int(ItemTypeText) << text;
    // Position, the scales again, and the display size as fractions.
    QTest::newRow("a picture without vscale")
        << legacyJsonBoard({legacyJsonPicture(png, QVariant())}) << 1 << int(ItemTypePixmap)
        << QVector<double>{0.5, y, 1, 1, 256 * 0.078125 / 1280, 128 * 0.078125 / 29500};
    QTest::newRow("a picture of vscale 1") << legacyJsonBoard({legacyJsonPicture(png, 1)}) << 1 << int(ItemTypePixmap)
                                           << QVector<double>{0.5, y, 1, 1, 256 / 1280.0, 128 / 29500.0};
    // A character above 255 cannot stand for one byte of image data, so the picture is left out
    // and the text before it stays.
    QTest::newRow("a pixmap character above 255")
        << legacyJsonBoard({legacyJsonText(10, -50),
                            QVariantMap{{QStringLiteral("shapeType"), 4}, {QStringLiteral("data"), legacyJsonPoint(0, -50)},
                                        {QStringLiteral("pixmap"), QStringLiteral("\u0100png")}}})
        << 1 << int(ItemTypeText) << text;
    QTest::newRow("pagenum 99") << legacyJsonBoard({legacyJsonText(10, -50)}, 13, 99) << -1 << 0 << QVector<double>{};
    QTest::newRow("version 12") << legacyJsonBoard({legacyJsonText(10, -50)}, 12) << -1 << 0 << QVector<double>{};
    QTest::newRow("not binary JSON") << QByteArray("{\"docid\":\"vazevuverudod\"}") << -1 << 0 << QVector<double>{};
    QByteArray damaged = legacyJsonBoard({legacyJsonText(10, -50)});
    // Two bytes in the middle are overwritten and the length is kept, so it is the validation that
    // must notice, and not a check for missing data.
    damaged[damaged.size() / 2] = char(0xFF);
    damaged[damaged.size() / 2 + 1] = char(0xFF);
    QTest::newRow("binary JSON failing validation") << damaged << -1 << 0 << QVector<double>{};
}

// What a legacy JSON board becomes: a version-30 board of the items kept,
// their positions shifted and scaled into stored fractions; anything that is
// no such board becomes nothing.
void TestOlderBoards::legacyJson()
{
    QFETCH(QByteArray, file);
    QFETCH(int, items);
    QFETCH(int, type);
    QFETCH(QVector<double>, fields);
    MessageCapture log;
    const QByteArray board = VYOEDBDecodeHelp::upgradeLegacy(file);
    if (items < 0) {
        QVERIFY(board.isEmpty());
        TestBoard reader;
        QVERIFY(!decode(reader.controller(), file).whole);
        // The log covers both the upgrade and the decoding of the same file, yet the message may
        // appear only once in all.
        QCOMPARE(log.count(QStringLiteral("unsupported edb, version error!")), 1);
        return;
    }
    const Converted converted = readConverted(board);
    QCOMPARE(converted.version, quint16(30));
    QCOMPARE(int(converted.items), items);
    // Without a record, type and fields hold just their defaults.
    if (items == 0)
        return;
    QCOMPARE(int(converted.type), type);
    QCOMPARE(converted.fields.size(), fields.size());
    // qFuzzyCompare is relative and poorly suited to values near zero, such as the picture height
    // of 10 / 29500. Adding 1 to both sides turns it into a check on absolute difference.
    for (int field = 0; field < fields.size(); ++field)
        QVERIFY2(qFuzzyCompare(1 + converted.fields.at(field), 1 + fields.at(field)), qPrintable(QString::number(field)));
}

void TestOlderBoards::version15_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("items");
    QTest::addColumn<QString>("message");
    const QByteArray id = QUuid::createUuid().toRfc4122();
    const QByteArray stroke = head15(ItemTypeTraceLine, id) + stroke15({{-100, -200}, {50, 60}});
    QTest::newRow("a stroke") << version15File(50, 1, stroke) << 1 << QString();
    // Every other row has 50 pages. One page less refuses the whole file, although its stroke is
    // good.
    QTest::newRow("page count 49") << version15File(49, 1, stroke) << -1
                                   << QStringLiteral("unsupported edb, version error or page num error!");
    // An empty stroke is dropped without harm: one of two items remains and the conversion still
    // counts as whole.
    QTest::newRow("a stroke of no points left out")
        << version15File(50, 2, head15(ItemTypeTraceLine, id) + stroke15({}) + stroke) << 1 << QString();
    // A null id is logged but does not cost the stroke, which is still converted.
    QTest::newRow("a null id") << version15File(50, 1, head15(ItemTypeTraceLine, QByteArray(16, '\0'))
                                                           + stroke15({{1, 2}}))
                               << 1 << QStringLiteral("read UUID error");
    // A short block leaves no board at all, and so does the missing item in the next row. Version
    // 30 keeps the strokes read before such a fault.
    QTest::newRow("a block shorter than its count")
        << version15File(50, 1, head15(ItemTypeTraceLine, id) + stroke15({{1, 2}}, 2)) << -1
        << QStringLiteral("point block shorter");
    QTest::newRow("an item count past the end") << version15File(50, 2, stroke) << -1
                                                << QStringLiteral("cannot be read whole");
}

void TestOlderBoards::version15()
{
    QFETCH(QByteArray, file);
    QFETCH(int, items);
    QFETCH(QString, message);
    MessageCapture log;
    const QByteArray board = VYOEDBDecodeHelp::upgradeLegacy(file);
    QCOMPARE(board.isEmpty(), items < 0);
    if (items >= 0)
        QCOMPARE(int(readConverted(board).items), items);
    if (!message.isEmpty())
        QVERIFY2(log.count(message) >= 1, qPrintable(log.joined()));
    TestBoard reader;
    // Decoding the original bytes must agree with the upgrade: whole exactly when a board came
    // out.
    QCOMPARE(decode(reader.controller(), file).whole, items >= 0);
}

// The file-level upgrade writes only a whole conversion, and never over the
// source when there is none.
void TestOlderBoards::fileUpgrade()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.edb"));
    const QByteArray v40 = version40File(record40(ItemTypeTraceLine, points40(kTwoPoints)), 1);
    QVERIFY(writeBoardFile(path, v40));
    // Version 40 has its own reader and is not converted. The answer is false and the file keeps
    // its bytes.
    QVERIFY(!EdbConverter::versionUpgrade(path));
    QCOMPARE(readBoardFile(path), v40);

    const QByteArray v15 = version15File(50, 1, head15(ItemTypeTraceLine, QUuid::createUuid().toRfc4122())
                                                     + stroke15({{1, 2}, {3, 4}}));
    QVERIFY(writeBoardFile(path, v15));
    {
        // The limit of 16 bytes makes the write fail halfway through a conversion that is itself
        // good. It ends with this block, so the upgrade into the second file can succeed.
        const FileSizeLimit full(16);
        QVERIFY(full.isActive());
        QVERIFY(!EdbConverter::versionUpgrade(path));
    }
    QCOMPARE(readBoardFile(path), v15);
    const QString target = dir.filePath(QStringLiteral("new.edb"));
    // With a target given, the result goes there and the source is left as it was.
    QVERIFY(EdbConverter::versionUpgrade(path, target));
    QCOMPARE(readBoardFile(path), v15);
    QCOMPARE(readConverted(readBoardFile(target)).version, quint16(30));
    // A version-30 file needs no conversion and answers true, whereas version 40 above answers
    // false.
    QVERIFY(EdbConverter::versionUpgrade(target));
}

// Every seed cut at every offset and with its counts and lengths bent: the
// readers answer the same each time, hold no more memory than the input
// could fill, and loading never touches the file.
void TestOlderBoards::damagedOldFilesAreRefusedUntouched()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.edb"));
    // The counts sit at the edges: none, one, the last two values that fit 16 bits, and the
    // largest that fits 32.
    const quint32 counts[] = {0, 1, 0xFFFFu - 1, 0xFFFFu, 0xFFFFFFFFu};
    const double floats[] = {std::nan(""), std::numeric_limits<double>::infinity()};
    TestBoard board;
    // Measuring starts once the board exists, so the rise covers the decoding and loading and not
    // the fixture.
    const PeakMemory peak;
    for (const auto &seed : olderBoardSeeds()) {
        QList<QByteArray> bent;
        // The cuts go in first, and each one's index equals its length. The check on cut files
        // below depends on that order, so no other change may be added ahead of them.
        for (int cut = 0; cut < seed.second.size(); ++cut)
            bent.append(seed.second.left(cut));
        // Every 32-bit field that could be a count or length, and every
        // double, replaced in turn.
        for (int at = 8; at + 4 <= seed.second.size(); at += 2) {
            // Stepping by 2 also reaches counts that are not aligned to 4 bytes. Most hits fall on
            // other data, which is wanted too.
            for (const quint32 count : counts) {
                QByteArray changed = seed.second;
                qToBigEndian(count, changed.data() + at);
                bent.append(changed);
            }
        }
        for (int at = 10; at + 8 <= seed.second.size(); at += 4) {
            for (const double value : floats) {
                QByteArray changed = seed.second;
                // ReadWrite leaves the existing bytes alone, so after the seek the 8 bytes are
                // overwritten in place and the length does not change.
                QDataStream out(&changed, QIODevice::ReadWrite);
                out.device()->seek(at);
                out << value;
                bent.append(changed);
            }
        }
        for (int index = 0; index < bent.size(); ++index) {
            const QByteArray &file = bent.at(index);
            // The same controller decodes both times, so anything left behind by the first pass
            // would show up as a different second answer.
            const Decoded once = decode(board.controller(), file);
            const Decoded again = decode(board.controller(), file);
            QVERIFY2(once.whole == again.whole && once.commands.size() == again.commands.size(),
                     qPrintable(seed.first));
            // A file cut short is refused.
            if (index < seed.second.size())
                QVERIFY2(!once.whole, qPrintable(QStringLiteral("%1 cut at %2").arg(seed.first).arg(index)));
        }
        // A few as files on the board: none is ever written by loading.
        for (int index = 0; index < bent.size(); index += qMax(1, bent.size() / 12)) {
            QVERIFY(writeBoardFile(path, bent.at(index)));
            board.view().load(path, false, false);
            QTRY_VERIFY_WITH_TIMEOUT(board.view().getHasAuthority(), TestSuite::guardMs(10000));
            QCOMPARE(readBoardFile(path), bent.at(index));
        }
    }
    // The bound of 64 MiB holds for all the seeds together, since one measurement runs through the
    // whole loop.
    QVERIFY2(peak.riseMib() < 64, qPrintable(QStringLiteral("%1 MiB").arg(peak.riseMib())));
}

void TestOlderBoards::oldBoardsReachTheSameBoardAsVersion50_data()
{
    QTest::addColumn<QByteArray>("file");
    // Each seed is a pair of name and bytes, and the name becomes the row's label.
    for (const auto &seed : olderBoardSeeds())
        QTest::newRow(qPrintable(seed.first)) << seed.second;
}

// An old board, loaded, saved as version 50 and loaded again, is the board
// its first load showed.
void TestOlderBoards::oldBoardsReachTheSameBoardAsVersion50()
{
    QFETCH(QByteArray, file);
    TestBoard first;
    QVERIFY(first.readInline(file));
    QTRY_VERIFY_WITH_TIMEOUT(first.view().getHasAuthority(), TestSuite::guardMs(10000));
    // Without this, two empty boards would compare equal and prove nothing.
    QVERIFY(first.dataMngr().getBlackBoardItemCount() > 0);
    QByteArray saved;
    QVERIFY(first.view().write(saved, ShapeSaveFile, false));
    TestBoard second;
    QVERIFY(second.readInline(saved));
    QTRY_VERIFY_WITH_TIMEOUT(second.view().getHasAuthority(), TestSuite::guardMs(10000));
    // The first board is compared as shown after its own load and not against the old file, so
    // this checks the save and the second load, whatever the first one dropped.
    QCOMPARE(itemTypesOf(second), itemTypesOf(first));
    // The bounds are compared as integer rectangles, so small rounding differences from saving do
    // not normally matter.
    QCOMPARE(second.dataMngr().itemsBoundingRect().toAlignedRect(), first.dataMngr().itemsBoundingRect().toAlignedRect());
}

OCUVI_TEST_CLASS(TestOlderBoards)
#include "tst_olderboards.moc"
