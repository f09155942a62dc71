/*
 * Checks the value types the board passes around: ids, line and text parameters, packed colours,
 * paint parameters and tool descriptions. Each slot ending in _data fills a table, and QtTest runs
 * the slot of the same name once per row, which takes its columns with QFETCH and compares the
 * results. The cases pin byte and text layouts as literal numbers, so a change of format shows up
 * even when writer and reader change together. The tests share no state and can run in any order.
 */
#include "TestSuite.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardToolEraser.h"
#include "VyoPainterBase/interface/BoardToolHomework.h"
#include "VyoPainterBase/interface/BoardToolPen.h"
#include "VyoPainterBase/interface/BoardToolText.h"
#include "VyoPainterBase/interface/LineParam.h"
#include "VyoPainterBase/interface/PaintParam.h"
#include "VyoPainterBase/interface/RgbaColor.h"
#include "VyoPainterBase/interface/TextParam.h"
#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/shapekit/SKData.h"

#include <QDataStream>
#include <QDateTime>
#include <QtTest>

#include <limits>
#include <memory>

using VyoPainterBase::LineParam;
using VyoPainterBase::TextParam;
using VyoPainterBase::VyoXUuid;

// QtTest keeps column values as variants, so the shared pointer type must be declared as a
// metatype before it can be named in addColumn or QFETCH.
Q_DECLARE_METATYPE(std::shared_ptr<BoardToolBase>)

namespace {

// The low 48 bits set, 281474976710655, which is the largest sequence an id can hold.
const quint64 kAllSequenceBits = (quint64(1) << 48) - 1;

// Returns the bytes that operator<< writes for an id. The stream stays at its default big-endian
// order, which the comparison with toData() relies on.
QByteArray streamed(const VyoXUuid &id)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << id;
    return bytes;
}

} // namespace

// The ids, tool parameters and tool descriptions the board exchanges by value.
class TestBoardValues : public QObject
{
    Q_OBJECT

private slots:
    void idFields_data();
    void idFields();
    void idTextForms_data();
    void idTextForms();
    void idStreamAndBytes();
    void idOrdering_data();
    void idOrdering();
    void idNull();
    void randomAndTimedIds();
    void shortStreamsReadZero();
    void lineParamStreamsLowByte();
    void textParamRoundTrip();
    void packedColour();
    void paintParamIndexes_data();
    void paintParamIndexes();
    void toolEquality_data();
    void toolEquality();
    void toolCopies_data();
    void toolCopies();
};

// The second word of an id packs three fields: the group in the top 8 bits, the device in the next
// 8 and the sequence in the low 48. So 0x0102 shifted left by 48 with 77 in the low bits reads as
// group 1, device 2, sequence 77.
void TestBoardValues::idFields_data()
{
    QTest::addColumn<VyoXUuid>("id");
    QTest::addColumn<quint64>("uid");
    QTest::addColumn<uint>("group");
    QTest::addColumn<uint>("device");
    QTest::addColumn<quint64>("sequence");

    QTest::newRow("packed word all set") << VyoXUuid(9, ~quint64(0)) << quint64(9) << 255u << 255u << kAllSequenceBits;
    QTest::newRow("packed group 1 device 2") << VyoXUuid(1, quint64(0x0102) << 48 | 77) << quint64(1) << 1u << 2u
                                             << quint64(77);
    // Bit 48 would land in the device field if it were let through. The constructor drops it, so
    // 2^48 + 1 is kept as sequence 1 and the device stays 2.
    QTest::newRow("sequence cut to 48 bits") << VyoXUuid(3, 1, 2, (quint64(1) << 48) | 1) << quint64(3) << 1u << 2u
                                             << quint64(1);
}

void TestBoardValues::idFields()
{
    QFETCH(VyoXUuid, id);
    QFETCH(quint64, uid);
    QCOMPARE(id.getUid(), uid);
    QFETCH(uint, group);
    QCOMPARE(uint(id.getGroupId()), group);
    QFETCH(uint, device);
    QCOMPARE(uint(id.getDeviceCode()), device);
    QFETCH(quint64, sequence);
    QCOMPARE(id.getSequence(), sequence);
    // The uid and the packed word together hold the whole id, so rebuilding from them must lose
    // nothing.
    QCOMPARE(VyoXUuid(id.getUid(), id.packed()), id);
}

// The text order differs from the constructor's. Text is uid-sequence-group-device, while the
// constructor takes uid, group, device, sequence, so "7-123-0-3" is sequence 123, group 0, device
// 3.
void TestBoardValues::idTextForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<VyoXUuid>("expected");

    QTest::newRow("plain") << "7-123-0-3" << VyoXUuid(7, 0, 3, 123);
    // Three or five parts are not read as far as they go; the result is the null id.
    QTest::newRow("three parts") << "1-2-3" << VyoXUuid();
    QTest::newRow("five parts") << "1-2-3-4-5" << VyoXUuid();
    // An empty part counts as 0 but keeps its place: uid 1, sequence 0, group 2, device 3.
    QTest::newRow("empty part") << "1--2-3" << VyoXUuid(1, 2, 3, 0);
    // 281474976710657 is 2^48 + 1, and the text form cuts it to 1 just as the constructor does.
    QTest::newRow("sequence above 48 bits") << "1-281474976710657-0-0" << VyoXUuid(1, 0, 0, 1);
    // 300 - 256 = 44: the group wraps into its 8 bits and does not spill into a neighbouring field
    // or void the id.
    QTest::newRow("group kept in 8 bits") << "1-2-300-4" << VyoXUuid(1, 44, 4, 2);
    QTest::newRow("largest") << "18446744073709551615-281474976710655-255-255"
                             << VyoXUuid(std::numeric_limits<quint64>::max(), 255, 255, (quint64(1) << 48) - 1);
    QTest::newRow("no digits") << "a-b-c-d" << VyoXUuid();
    QTest::newRow("empty") << "" << VyoXUuid();
}

void TestBoardValues::idTextForms()
{
    QFETCH(QString, text);
    QFETCH(VyoXUuid, expected);
    const VyoXUuid parsed(text);
    QCOMPARE(parsed, expected);
    // This holds for the refused texts as well, because the null id's own text must parse back to
    // the null id.
    QCOMPARE(VyoXUuid(parsed.toString()), parsed);
}

void TestBoardValues::idStreamAndBytes()
{
    const VyoXUuid id(QStringLiteral("7-123-0-3"));
    QCOMPARE(id.toString(), QStringLiteral("7-123-0-3"));
    // Both words are big-endian. The first is uid 7; the second is group 00, device 03 and then
    // six bytes of sequence ending in 7B, which is 123.
    QCOMPARE(id.toData(), QByteArray::fromHex("0000000000000007" "000300000000007B"));
    QCOMPARE(streamed(id), id.toData());

    VyoXUuid back;
    QDataStream in(id.toData());
    in >> back;
    QCOMPARE(back, id);
    QCOMPARE(in.status(), QDataStream::Ok);

    // The caller takes ownership of the returned object, so it goes straight into a unique_ptr and
    // is freed even when a later check leaves the function early.
    std::unique_ptr<SKData> kitBytes(id.toSKData());
    QVERIFY(kitBytes);
    QCOMPARE(kitBytes->length(), 16);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(kitBytes->data()), 16), id.toData());
}

// Each row gives the smaller id the largest values in the fields that rank below the deciding one,
// so a comparison that looked at the fields in another order would fail.
void TestBoardValues::idOrdering_data()
{
    QTest::addColumn<VyoXUuid>("smaller");
    QTest::addColumn<VyoXUuid>("larger");

    QTest::newRow("uid first") << VyoXUuid(1, 255, 255, kAllSequenceBits) << VyoXUuid(2, 0, 0, 0);
    QTest::newRow("group before device and sequence") << VyoXUuid(1, 1, 255, kAllSequenceBits)
                                                      << VyoXUuid(1, 2, 0, 0);
    QTest::newRow("device before sequence") << VyoXUuid(1, 1, 1, kAllSequenceBits) << VyoXUuid(1, 1, 2, 0);
    QTest::newRow("sequence last") << VyoXUuid(1, 1, 1, 5) << VyoXUuid(1, 1, 1, 6);
    // Compared as signed, a uid of all ones would be -1 and sort below 1.
    QTest::newRow("unsigned uid") << VyoXUuid(1, 0, 0, 0) << VyoXUuid(~quint64(0), 0, 0, 0);
}

void TestBoardValues::idOrdering()
{
    QFETCH(VyoXUuid, smaller);
    QFETCH(VyoXUuid, larger);
    QVERIFY(smaller < larger);
    QVERIFY(larger > smaller);
    QVERIFY(!(larger < smaller));
    // An id must not be less than itself, since ordered containers and sorting need a strict
    // order.
    QVERIFY(!(smaller < smaller) && !(smaller > smaller));
    QVERIFY(smaller != larger);
}

// An id is null only when all four fields are zero; one field set to 1 is enough to make it a real
// id.
void TestBoardValues::idNull()
{
    QVERIFY(VyoXUuid().isNull());
    QVERIFY(!VyoXUuid(1, 0, 0, 0).isNull());
    QVERIFY(!VyoXUuid(0, 1, 0, 0).isNull());
    QVERIFY(!VyoXUuid(0, 0, 1, 0).isNull());
    QVERIFY(!VyoXUuid(0, 0, 0, 1).isNull());
}

void TestBoardValues::randomAndTimedIds()
{
    // Unlike the stream form, both halves are read with the lowest byte first. Bytes 11 to 18
    // become 0x1817161514131211, which gives group 0x18, device 0x17 and sequence 0x161514131211.
    const QByteArray rfc = QByteArray::fromHex("0102030405060708" "1112131415161718");
    const VyoXUuid fromRfc = VyoXUuid::fromRfc4122(rfc);
    QCOMPARE(fromRfc.getUid(), quint64(0x0807060504030201));
    QCOMPARE(uint(fromRfc.getGroupId()), 0x18u);
    QCOMPARE(uint(fromRfc.getDeviceCode()), 0x17u);
    QCOMPARE(fromRfc.getSequence(), quint64(0x161514131211));
    // One byte short of 16 yields the null id, not a partly filled one.
    QVERIFY(VyoXUuid::fromRfc4122(rfc.left(15)).isNull());

    VyoPainterBase::VyoController controller;
    const VyoXUuid first = controller.createItemId();
    QVERIFY(!first.isNull());
    QVERIFY(first != controller.createItemId());

    // A timed id holds the current milliseconds since the epoch in its sequence and zero
    // elsewhere. The clock is read before and after, so the check allows for time passing during
    // the call.
    const quint64 before = quint64(QDateTime::currentMSecsSinceEpoch());
    const VyoXUuid timed = VyoXUuid::createUuid();
    QCOMPARE(timed.getUid(), quint64(0));
    QCOMPARE(uint(timed.getGroupId()) + uint(timed.getDeviceCode()), 0u);
    QVERIFY(timed.getSequence() >= before);
    QVERIFY(timed.getSequence() <= quint64(QDateTime::currentMSecsSinceEpoch()));
}

// The operators leave the stream's status to their callers, who refuse what
// ran short: the value read is the zero value and the status says so.
void TestBoardValues::shortStreamsReadZero()
{
    // The targets start with non-zero values, so a zero afterwards shows that the operator
    // overwrote them.
    VyoXUuid id(1, 2, 3, 4);
    QDataStream shortId(QByteArray(7, '\x01'));
    shortId >> id;
    QVERIFY(id.isNull());
    QCOMPARE(shortId.status(), QDataStream::ReadPastEnd);
    // Ten bytes cover the first 8-byte word but only two of the second. Just the status is checked
    // here, not the value left behind.
    QDataStream halfId(QByteArray(10, '\x01'));
    halfId >> id;
    QCOMPARE(halfId.status(), QDataStream::ReadPastEnd);

    LineParam line(VyoPainterBase::ItemTypeChalk, Qt::blue, 8, VyoPainterBase::LineStyleDashed);
    // The braces matter: with empty parentheses around the temporary this line would declare a
    // function.
    QDataStream emptyLine(QByteArray{});
    emptyLine >> line;
    QCOMPARE(int(line.lineType()), 0);
    QCOMPARE(line.lineWidth(), 0);
    QVERIFY(!line.lineColor().isValid());
    QCOMPARE(emptyLine.status(), QDataStream::ReadPastEnd);

    TextParam text(Qt::blue, 30);
    QDataStream shortText(QByteArray(3, '\x02'));
    shortText >> text;
    QCOMPARE(text.textSize(), 0);
    QCOMPARE(shortText.status(), QDataStream::ReadPastEnd);
}

void TestBoardValues::lineParamStreamsLowByte()
{
    // The type travels as a single byte: 300 - 256 = 44, so 44 is what the other side receives.
    const LineParam sent(VyoPainterBase::ItemType(300), QColor(10, 20, 30), 5, VyoPainterBase::LineStyleDashed);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << sent;
    }
    QCOMPARE(quint8(bytes.at(0)), quint8(44));
    QCOMPARE(quint8(bytes.at(1)), quint8(1));

    LineParam received;
    QDataStream in(bytes);
    in >> received;
    QCOMPARE(in.status(), QDataStream::Ok);
    // The reader must consume exactly what the writer produced, or values that follow in the same
    // stream would be misread.
    QVERIFY(in.atEnd());
    QCOMPARE(int(received.lineType()), 44);
    QCOMPARE(received.lineStyle(), VyoPainterBase::LineStyleDashed);
    QCOMPARE(received.lineColor(), QColor(10, 20, 30));
    QCOMPARE(received.lineWidth(), 5);
    // The type is the only field that changed on the way, which the next two lines prove: with it
    // set back to 300 the two are equal again.
    QVERIFY(received != sent);
    received.setLineType(VyoPainterBase::ItemType(300));
    QVERIFY(received == sent);
}

void TestBoardValues::textParamRoundTrip()
{
    const TextParam sent(QColor(1, 2, 3, 4), 33);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << sent;
    }
    TextParam received;
    // A fresh parameter is red at size 18 and so differs from the sent one in both fields; the
    // equality below can come only from the stream.
    QCOMPARE(received, TextParam(Qt::red, 18));
    QDataStream in(bytes);
    in >> received;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(received, sent);
}

void TestBoardValues::packedColour()
{
    // Red sits in the lowest byte and alpha in the highest, so 11 22 33 44 packs to 0x44332211,
    // and unpacking keeps the alpha.
    const VyoPainterBase::RgbaColor color(QColor(0x11, 0x22, 0x33, 0x44));
    QCOMPARE(color.packed(), quint32(0x44332211));
    QCOMPARE(VyoPainterBase::RgbaColor::fromPacked(0x44332211).toQColor(), QColor(0x11, 0x22, 0x33, 0x44));
}

// Widths 2, 6 and 10 map to indexes 0, 1 and 2, while 7, 4 and 1 fall to 3. A colour without a
// match gives 11.
void TestBoardValues::paintParamIndexes_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("widthIndex");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("colorIndex");

    QColor halfRed(0xff, 0x00, 0x00, 128);
    QColor halfBlue(0x00, 0x97, 0xf0, 128);
    QTest::newRow("thin, yellow") << 2 << 0 << QColor("#ffd400") << 6;
    QTest::newRow("middle, half-transparent red") << 6 << 1 << halfRed << 4;
    QTest::newRow("thick, half-transparent blue") << 10 << 2 << halfBlue << 9;
    QTest::newRow("other width, white") << 7 << 3 << QColor(Qt::white) << 0;
    QTest::newRow("width 4, other colour") << 4 << 3 << QColor("#123456") << 11;
    QTest::newRow("pink is no tool colour") << 1 << 3 << QColor("#ff9b9e") << 11;
}

void TestBoardValues::paintParamIndexes()
{
    PaintParam param;
    // These are the indexes of an untouched parameter, checked in each row before the setters run.
    QCOMPARE(param.getLineWidthIndex(), 1);
    QCOMPARE(param.getLineColorIndex(), 1);
    QCOMPARE(param.getEraserType(), EraserTypeSecond);
    QFETCH(int, width);
    param.setLineWidth(width);
    QFETCH(int, widthIndex);
    QCOMPARE(param.getLineWidthIndex(), widthIndex);
    QFETCH(QColor, color);
    param.setLineColor(color);
    QFETCH(int, colorIndex);
    QCOMPARE(param.getLineColorIndex(), colorIndex);
}

void TestBoardValues::toolEquality_data()
{
    QTest::addColumn<std::shared_ptr<BoardToolBase>>("first");
    QTest::addColumn<std::shared_ptr<BoardToolBase>>("second");
    QTest::addColumn<bool>("equal");

    auto pen = [](LineStyle style) {
        // The cast to the base pointer is needed because QtTest compares the type of a streamed
        // value with the column's and does not convert.
        return std::shared_ptr<BoardToolBase>(std::make_shared<BoardToolPen>(ShapeTypeNone, 4, Qt::red, style));
    };
    auto plain = [](int mode) { return std::make_shared<BoardToolBase>(Board::PaintMode(mode)); };
    QTest::newRow("same pens") << pen(ToolLineSolid) << pen(ToolLineSolid) << true;
    QTest::newRow("pens differing in style") << pen(ToolLineSolid) << pen(ToolLineDashed) << false;
    QTest::newRow("pen and text") << pen(ToolLineSolid)
                                  << std::shared_ptr<BoardToolBase>(std::make_shared<BoardToolText>(4, Qt::red))
                                  << false;
    QTest::newRow("texts of another size")
        << std::shared_ptr<BoardToolBase>(std::make_shared<BoardToolText>(4, Qt::red))
        << std::shared_ptr<BoardToolBase>(std::make_shared<BoardToolText>(5, Qt::red)) << false;
    QTest::newRow("erasers") << std::shared_ptr<BoardToolBase>(std::make_shared<BoardToolEraser>(EraserTypeSecond))
                             << std::shared_ptr<BoardToolBase>(std::make_shared<BoardToolEraser>(EraserTypeSecond))
                             << true;
    // A homework tool made without a grade differs from one made with HomeworkGradeNone, so the
    // two constructors are not interchangeable.
    QTest::newRow("homework grades")
        << std::shared_ptr<BoardToolBase>(std::make_shared<BoardToolHomework>())
        << std::shared_ptr<BoardToolBase>(std::make_shared<BoardToolHomework>(HomeworkGradeNone)) << false;
    QTest::newRow("plain tools of mode 1") << plain(1) << plain(1) << true;
    QTest::newRow("plain tools of modes 0 and 1") << plain(0) << plain(1) << false;
    QTest::newRow("plain tools of the pen's mode") << plain(2) << plain(2) << true;
    // Equality needs the same class as well as the same mode. The pair is tried both ways round
    // because each side answers through its own equal().
    QTest::newRow("plain tool and pen of one mode") << plain(2) << pen(ToolLineSolid) << false;
    QTest::newRow("pen and plain tool of one mode") << pen(ToolLineSolid) << plain(2) << false;
    QTest::newRow("plain tool of the homework mode") << plain(6)
                                                     << std::shared_ptr<BoardToolBase>(
                                                            std::make_shared<BoardToolHomework>())
                                                     << false;
    // Only the second column may be null: toolEquality calls through the first pointer and hands
    // the second one over raw.
    QTest::newRow("null") << plain(0) << std::shared_ptr<BoardToolBase>() << false;
}

void TestBoardValues::toolEquality()
{
    QFETCH(std::shared_ptr<BoardToolBase>, first);
    QFETCH(std::shared_ptr<BoardToolBase>, second);
    QFETCH(bool, equal);
    QCOMPARE(first->equal(second.get()), equal);
}

void TestBoardValues::toolCopies_data()
{
    QTest::addColumn<std::shared_ptr<BoardToolBase>>("tool");
    QTest::addColumn<bool>("isPen");

    QTest::newRow("pen") << std::shared_ptr<BoardToolBase>(
        std::make_shared<BoardToolPen>(ShapeTypeNone, 6, Qt::green, ToolLineDashed)) << true;
    QTest::newRow("text") << std::shared_ptr<BoardToolBase>(std::make_shared<BoardToolText>(24, Qt::blue)) << false;
    QTest::newRow("eraser") << std::shared_ptr<BoardToolBase>(std::make_shared<BoardToolEraser>()) << false;
    QTest::newRow("homework") << std::shared_ptr<BoardToolBase>(std::make_shared<BoardToolHomework>()) << false;
    // The modes include those of the subclasses, 2 for the pen and 6 for homework, to show that
    // the class of a copy does not follow from its mode.
    for (int mode : {0, 1, 2, 3, 4, 6, 9}) {
        QTest::addRow("plain tool of mode %d", mode)
            << std::make_shared<BoardToolBase>(Board::PaintMode(mode)) << false;
    }
}

// A copy is of the original's class, holds its settings and equals it; a
// plain tool with a subclass's mode copies as a plain tool.
void TestBoardValues::toolCopies()
{
    QFETCH(std::shared_ptr<BoardToolBase>, tool);
    const std::shared_ptr<BoardToolBase> copy = tool->make_copy();
    QVERIFY(copy);
    // This compares the pointers: the copy must be an object of its own.
    QVERIFY(copy != tool);
    QCOMPARE(copy->getPaintMode(), tool->getPaintMode());
    QVERIFY(copy->equal(tool.get()));
    QVERIFY(tool->equal(copy.get()));
    QFETCH(bool, isPen);
    // Checked against the table, not against the original, so a plain tool of mode 2 that passed
    // itself off as a pen would fail.
    QCOMPARE(bool(copy->toBoardToolPen()), isPen);
    QCOMPARE(bool(copy->toBoardToolText()), bool(tool->toBoardToolText()));
    QCOMPARE(bool(copy->toBoardToolEraser()), bool(tool->toBoardToolEraser()));
    QCOMPARE(bool(copy->toBoardToolTask()), bool(tool->toBoardToolTask()));
    // Only the pen row gets here. The literals repeat the settings given in toolCopies_data and
    // must change with them.
    if (const BoardToolPen *pen = copy->toBoardToolPen()) {
        QCOMPARE(pen->getToolSize(), 6);
        QCOMPARE(pen->getToolColor(), QColor(Qt::green));
        QCOMPARE(pen->getLineStyle(), ToolLineDashed);
    }
}

OCUVI_TEST_CLASS(TestBoardValues)

#include "tst_boardvalues.moc"
