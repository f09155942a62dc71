#include "BoardFileBytes.h"
#include "BoardFixture.h"
#include "BoardRecordReader.h"
#include "FileSizeLimit.h"
#include "MessageCapture.h"
#include "TestSuite.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataChalk.h"
#include "VyoPainterBase/command/boardfile/VYOEDBDecodeHelp.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>

using namespace VyoPainterBase;
using namespace BoardFileBytes;

namespace {

const QByteArray kVersion = QByteArrayLiteral("7.1");
// Offsets in a version-50 body of the written application version.
const int kSaveTimeAt = 17 + kVersion.size();
const int kColourAt = 25 + kVersion.size();
const int kSkinLengthAt = 29 + kVersion.size();

QByteArray writeBoard(const VYOEdbFileHeader &header, const QList<QPointer<BaseItemData>> &items = {},
                      VyoMix *mix = nullptr, QRectF *boundsOut = nullptr)
{
    QRectF bounds;
    const std::atomic<bool> abort{false};
    const QByteArray file = writeEdb(header, items, ShapeSaveFile, bounds, QPointer<VyoMix>(mix), abort);
    if (boundsOut)
        *boundsOut = bounds;
    return file;
}

// A container around the body, with the magic, version and flag given.
QByteArray container(const QByteArray &magic, quint16 version, quint8 compressed, const QByteArray &body)
{
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.writeBytes(magic.constData(), uint(magic.size()));
    out << version << compressed;
    file += body;
    return file;
}

// A version-50 body header of these fields, no records.
QByteArray bodyHeader(quint16 pages, float height, float width, quint32 skinLength = 0, const QByteArray &skin = {})
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << pages << quint16(0) << height << width << quint8(0) << quint32(0) << qint64(5) << quint32(0)
        << skinLength;
    body += skin;
    return body;
}

std::unique_ptr<ItemDataChalk> chalk(const QPointF &from, const QPointF &to)
{
    auto item = std::make_unique<ItemDataChalk>(ItemTypeChalk, VyoXUuid(1, 0, 0, 9), 1, 4, QColor(Qt::red),
                                                QVector<qreal>());
    item->startPoint(VyoXTabletPoint(from, 0, QPointF()));
    item->addPoints({VyoXTabletPoint(to, 0, QPointF())});
    item->updateGeometry();
    return item;
}

// Pen strokes across the board, each its own item.
void drawBoardStrokes(TestBoard &board, int count, int points = 2)
{
    for (int n = 1; n <= count; ++n) {
        const double y = 20.0 + 5.0 * n;
        board.begin(n, ItemTypeTraceLine, QPointF(10, y), 0, 0, VyoXUuid(1, 0, 0, quint64(500 + n)));
        for (int p = 1; p < points; ++p)
            board.move(n, QPointF(10 + 3.0 * p, y + (p % 2)));
        board.end(n);
    }
}

// The records of board file bytes, read through the board's hook.
QVector<BoardRecord> recordsOf(TestBoard &board, const QByteArray &file, VYOEdbFileHeader &header)
{
    QByteArray body;
    if (!VYOEDBDecodeHelp(&board.controller()).checkHeader(file, body))
        return {};
    const VYOEDBDecodeHelp::BodyHeader parsed = VYOEDBDecodeHelp::readBodyHeader(body, header);
    return parsed.valid ? BoardRecordReader::records(body.mid(parsed.recordsOffset)) : QVector<BoardRecord>();
}

QVector<BoardRecord> savedRecords(TestBoard &board, const QString &path, VYOEdbFileHeader &header)
{
    return recordsOf(board, readBoardFile(path), header);
}

} // namespace

// The board file's container and its version-50 body header: what is
// written, what is read back, and what is refused.
class TestBoardFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void emptyBoardWritesTheDefaultHeader();
    void itemsWriteTheirRecordsAndBounds();
    void containerVersions_data();
    void containerVersions();
    void compressedBodies();
    void hostileBodyHeaders_data();
    void hostileBodyHeaders();
    void truncatedFilesNeverReadPastTheirEnd();
    void skinAngleOfAFile();
    void savedBoardReadsBack();
    void viewSavesThroughItsStore();
    void failedSaveKeepsThePreviousFile();

private:
    QString m_previousVersion;
};

void TestBoardFile::initTestCase()
{
    m_previousVersion = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QString::fromUtf8(kVersion));
}

void TestBoardFile::cleanupTestCase()
{
    QCoreApplication::setApplicationVersion(m_previousVersion);
}

// Byte for byte: the container, then page count 50, item count 0, 590.0
// before 1280.0, header byte 0, the version text, the save time, the colour
// word (bytes alpha, blue, green, red) and skin length 0; no records.
void TestBoardFile::emptyBoardWritesTheDefaultHeader()
{
    VYOEdbFileHeader header;
    header.setHeaderColor(RgbaColor::fromPacked(0x01020304u));
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const QByteArray file = writeBoard(header);
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    QCOMPARE(file.left(11).toHex(), QByteArray("00000004656462000032" "00"));
    const QByteArray body = file.mid(11);
    QCOMPARE(body.left(13).toHex(), QByteArray("0032" "0000" "44138000" "44a00000" "00"));
    QCOMPARE(body.mid(13, 4 + kVersion.size()), QByteArray::fromHex("00000003") + kVersion);
    QDataStream time(body.mid(kSaveTimeAt, 8));
    qint64 saved = 0;
    time >> saved;
    QVERIFY(saved >= before && saved <= after);
    QCOMPARE(body.mid(kColourAt, 4).toHex(), QByteArray("01020304"));
    QCOMPARE(body.mid(kSkinLengthAt).toHex(), QByteArray("00000000"));

    // A block too short for a skin is written as none.
    VYOEdbFileHeader shortSkin;
    shortSkin.decodeSkinInfo(QByteArray(41, '\x01'));
    QCOMPARE(writeBoard(shortSkin).mid(11 + kSkinLengthAt).toHex(), QByteArray("00000000"));

    VYOEdbFileHeader read;
    const VYOEDBDecodeHelp::BodyHeader parsed = VYOEDBDecodeHelp::readBodyHeader(body, read);
    QVERIFY(parsed.valid);
    QCOMPARE(parsed.recordsOffset, body.size());
    QCOMPARE(read.getPageCount(), quint16(50));
    QCOMPARE(read.getPageHeight(), 590.0);
    QCOMPARE(read.getPageWidth(), 1280.0);
    QCOMPARE(read.getAppVersion(), kVersion);
    QCOMPARE(read.getSaveTime(), saved);
    QCOMPARE(read.getHeaderColor().packed(), 0x01020304u);
    QVERIFY(!read.hasSkin());
}

// Every entry is counted, a dead one writes no record and no bounds; the
// records follow the header in list order with running indexes; a set
// abort flag gives nothing at all.
void TestBoardFile::itemsWriteTheirRecordsAndBounds()
{
    auto first = chalk(QPointF(100, 100), QPointF(300, 200));
    auto second = chalk(QPointF(700, 400), QPointF(900, 500));
    QPointer<BaseItemData> gone;
    {
        auto dead = chalk(QPointF(0, 0), QPointF(1200, 700));
        gone = dead.get();
    }
    QRectF bounds;
    const QByteArray file = writeBoard(VYOEdbFileHeader(), {first.get(), gone, second.get()}, nullptr, &bounds);
    QCOMPARE(bounds, first->boundingRect() | second->boundingRect());
    const QByteArray body = file.mid(11);
    QCOMPARE(body.mid(2, 2).toHex(), QByteArray("0003"));
    VYOEdbFileHeader read;
    const VYOEDBDecodeHelp::BodyHeader parsed = VYOEDBDecodeHelp::readBodyHeader(body, read);
    QVERIFY(parsed.valid);
    const QVector<BoardRecord> records = BoardRecordReader::records(body.mid(parsed.recordsOffset));
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.at(0).type, quint8(ItemTypeChalk));
    QCOMPARE(records.at(0).index, quint16(0));
    QCOMPARE(records.at(1).index, quint16(1));
    // Stored as fractions of the page width and of 50 pages of 590.
    const PointListBody points = BoardRecordReader::pointList(records.at(1).body, false);
    QVERIFY(!points.points.isEmpty());
    QCOMPARE(float(points.points.first().x()), float(700.0 / 1280.0));
    QCOMPARE(float(points.points.first().y()), float(400.0 / 29500.0));

    QRectF untouched(1, 2, 3, 4);
    const std::atomic<bool> abort{true};
    QVERIFY(writeEdb(VYOEdbFileHeader(), {first.get()}, ShapeSaveFile, untouched, nullptr, abort).isEmpty());
}

void TestBoardFile::containerVersions_data()
{
    QTest::addColumn<QByteArray>("magic");
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("version50");
    const QByteArray edb("edb\0", 4);
    QTest::newRow("50") << edb << 50 << true;
    QTest::newRow("51 reads as 50") << edb << 51 << true;
    QTest::newRow("60 reads as 50") << edb << 60 << true;
    QTest::newRow("magic in capitals") << QByteArray("EDB\0", 4) << 50 << false;
    QTest::newRow("40") << edb << 40 << false;
    QTest::newRow("30") << edb << 30 << false;
    QTest::newRow("20") << edb << 20 << false;
    QTest::newRow("magic without its zero") << QByteArray("edb") << 50 << true;
}

// Version 50 and later are read as 50; an older version or another magic
// goes to the readers of older boards, whatever the body.
void TestBoardFile::containerVersions()
{
    QFETCH(QByteArray, magic);
    QFETCH(int, version);
    QFETCH(bool, version50);
    const QByteArray body = bodyHeader(50, 590, 1280);
    const VYOEDBDecodeHelp decoder(nullptr);
    QByteArray read;
    const auto kind = decoder.examineContainer(container(magic, quint16(version), 0, body), read);
    QCOMPARE(kind, version50 ? VYOEDBDecodeHelp::Container::Version50 : VYOEDBDecodeHelp::Container::Older);
    QCOMPARE(read, version50 ? body : QByteArray());
}

// A compressed body goes through the board's host hook both ways; without
// a hook, over garbage or past the inflate bound it is refused, never read
// as an empty board.
void TestBoardFile::compressedBodies()
{
    TestBoard board;
    VyoMix *mix = board.view().getInterfaceMngr()->getMixMngr();
    QVERIFY(mix);
    auto item = chalk(QPointF(10, 10), QPointF(20, 20));
    const QByteArray plain = writeBoard(VYOEdbFileHeader(), {item.get()});
    const QByteArray packed = writeBoard(VYOEdbFileHeader(), {item.get()}, mix);
    QCOMPARE(quint8(packed.at(10)), quint8(1));
    QCOMPARE(packed.mid(11, 2).toHex(), QByteArray("1f8b"));

    const VYOEDBDecodeHelp withHook(&board.controller());
    QByteArray body;
    QCOMPARE(withHook.examineContainer(packed, body), VYOEDBDecodeHelp::Container::Version50);
    // The save times may differ by a second.
    QCOMPARE(body.size(), plain.size() - 11);
    QCOMPARE(body.mid(kColourAt), plain.mid(11 + kColourAt));

    QString refusal;
    {
        MessageCapture log;
        QCOMPARE(VYOEDBDecodeHelp(nullptr).examineContainer(packed, body, &refusal),
                 VYOEDBDecodeHelp::Container::Refused);
        QVERIFY(log.count(QStringLiteral("VyoMix interface is null")) > 0);
    }
    QVERIFY(body.isEmpty());
    QVERIFY(!VYOEDBDecodeHelp(nullptr).checkHeader(packed, body));

    QByteArray garbage = packed;
    for (int at = 21; at < garbage.size() - 8; ++at)
        garbage[at] = char(at * 7);
    QCOMPARE(withHook.examineContainer(garbage, body, &refusal), VYOEDBDecodeHelp::Container::Refused);
    QCOMPARE(refusal, QStringLiteral("the compressed body does not inflate"));

    QByteArray zeros(4 << 20, '\0');
    const QByteArray bomb = container(QByteArray("edb\0", 4), 50, 1, mix->GZipCompress(zeros));
    mix->setMaxInflatedBytes(1 << 20);
    QCOMPARE(withHook.examineContainer(bomb, body), VYOEDBDecodeHelp::Container::Refused);
    mix->setMaxInflatedBytes(VyoMix::kDefaultMaxInflatedBytes);
}

void TestBoardFile::hostileBodyHeaders_data()
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("valid");
    QTest::newRow("one page of 1 x 1") << bodyHeader(1, 1, 1) << true;
    QTest::newRow("page count 0") << bodyHeader(0, 590, 1280) << false;
    QTest::newRow("page height 0") << bodyHeader(50, 0, 1280) << false;
    QTest::newRow("page width -0") << bodyHeader(50, 590, -0.0f) << false;
    QTest::newRow("negative width") << bodyHeader(50, 590, -1280) << false;
    QTest::newRow("NaN height") << bodyHeader(50, nan, 1280) << false;
    QTest::newRow("infinite width") << bodyHeader(50, 590, inf) << false;
    QTest::newRow("1e30 pages") << bodyHeader(50, 1e30f, 1e30f) << false;
    QTest::newRow("pages below one unit") << bodyHeader(50, 0.5f, 1280) << false;
    QTest::newRow("the widest page") << bodyHeader(50, 590, float(VYOEdbFileHeader::kMaxPageSide)) << true;
    QTest::newRow("skin block of its length") << bodyHeader(50, 590, 1280, 50, skinBlock(90).left(50)) << true;
    QTest::newRow("skin length past the body") << bodyHeader(50, 590, 1280, 51, skinBlock(90).left(50)) << false;
    QTest::newRow("skin length 0xFFFFFFFF") << bodyHeader(50, 590, 1280, 0xFFFFFFFFu) << false;
    QByteArray longVersion = bodyHeader(50, 590, 1280);
    longVersion.replace(13, 4, QByteArray::fromHex("7fffffff"));
    QTest::newRow("version text past the body") << longVersion << false;
}

// A refused header leaves the header it was to fill as it was.
void TestBoardFile::hostileBodyHeaders()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, valid);
    VYOEdbFileHeader header;
    header.setPageCount(7);
    const VYOEDBDecodeHelp::BodyHeader parsed = VYOEDBDecodeHelp::readBodyHeader(body, header);
    QCOMPARE(parsed.valid, valid);
    QCOMPARE(parsed.refusal.isEmpty(), valid);
    if (valid) {
        QVERIFY(parsed.recordsOffset <= body.size());
        QVERIFY(std::isfinite(header.getPageWidth() * header.getPageHeight()));
    } else {
        QCOMPARE(header.getPageCount(), quint16(7));
        QCOMPARE(header.getPageWidth(), 1280.0);
    }
}

// Cut at every offset, a board file with a skin is either read as a
// container and refused in its header, or not a version-50 file.
void TestBoardFile::truncatedFilesNeverReadPastTheirEnd()
{
    VYOEdbFileHeader skinned;
    skinned.decodeSkinInfo(skinBlock(180));
    auto item = chalk(QPointF(10, 10), QPointF(20, 20));
    const QByteArray file = writeBoard(skinned, {item.get()});
    const VYOEDBDecodeHelp decoder(nullptr);
    QByteArray body;
    QVERIFY(decoder.checkHeader(file, body));
    VYOEdbFileHeader whole;
    const int recordsAt = VYOEDBDecodeHelp::readBodyHeader(body, whole).recordsOffset;
    QCOMPARE(whole.getSkinRotateAngle(), quint16(180));
    for (int length = 0; length < 11 + recordsAt; ++length) {
        const QByteArray cut = file.left(length);
        VYOEdbFileHeader header;
        const auto kind = decoder.examineContainer(cut, body);
        if (kind == VYOEDBDecodeHelp::Container::Version50)
            QVERIFY2(!VYOEDBDecodeHelp::readBodyHeader(body, header).valid, qPrintable(QString::number(length)));
        QCOMPARE(header.getPageCount(), quint16(50));
    }
}

// The angle of a file's skin, 0 without a skin, with a block too short for
// one, with a block past the body, and for older files.
void TestBoardFile::skinAngleOfAFile()
{
    const VYOEDBDecodeHelp decoder(nullptr);
    const QByteArray edb("edb\0", 4);
    const QByteArray block = skinBlock(270);
    QByteArray file = container(edb, 50, 0, bodyHeader(50, 590, 1280, quint32(block.size()), block));
    QCOMPARE(decoder.getSkinImageAngle(file), 270);
    file = container(edb, 50, 0, bodyHeader(50, 590, 1280));
    QCOMPARE(decoder.getSkinImageAngle(file), 0);
    file = container(edb, 50, 0, bodyHeader(50, 590, 1280, 10, QByteArray(10, '\x05')));
    QCOMPARE(decoder.getSkinImageAngle(file), 0);
    {
        MessageCapture log;
        file = container(edb, 50, 0, bodyHeader(50, 590, 1280, quint32(block.size() + 1), block));
        QCOMPARE(decoder.getSkinImageAngle(file), 0);
        QVERIFY(log.count(QStringLiteral("unsupported ebd item,abort loading")) > 0);
    }
    file = container(edb, 40, 0, bodyHeader(50, 590, 1280, quint32(block.size()), block));
    QCOMPARE(decoder.getSkinImageAngle(file), 0);
}

// The board view's file operations are its store's: the studio saves each
// scene's layer through saveFile.
void TestBoardFile::viewSavesThroughItsStore()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TestBoard board;
    drawBoardStrokes(board, 2);
    QVERIFY(board.view().isContentChanged());
    QByteArray bytes;
    QVERIFY(board.view().write(bytes, ShapeSaveFile, false));
    QVERIFY(!board.view().isContentChanged());
    board.view().setContextChanged(true);
    QVERIFY(board.dataMngr().isContextChanged());

    const QString path = dir.filePath(QStringLiteral("scene.edb"));
    QVERIFY(board.view().saveFile(path, ShapeSaveFile, false));
    QVERIFY(!board.view().isContentChanged());
    // The bodies are compressed with their save time, which may differ by a
    // second, and with it the compressed size: the records are compared.
    VYOEdbFileHeader header;
    const QVector<BoardRecord> saved = savedRecords(board, path, header);
    const QVector<BoardRecord> written = recordsOf(board, bytes, header);
    QCOMPARE(saved.size(), 2);
    QCOMPARE(written.size(), saved.size());
    for (int i = 0; i < saved.size(); ++i) {
        QCOMPARE(saved.at(i).type, written.at(i).type);
        QCOMPARE(saved.at(i).body, written.at(i).body);
    }
    QCOMPARE(board.view().getSkinImageAngle(bytes), quint16(0));
    board.view().setContextChanged(true);
    QVERIFY(!board.view().saveFile(dir.filePath(QStringLiteral("missing/scene.edb")), ShapeSaveFile, false));
    QVERIFY(board.view().isContentChanged());
}

// A save writes the board's items in z order, compressed through the
// board's hook, and clears the content-changed flag; an empty board saves as
// a valid empty file; enciphering with the default hook is an ordinary file.
void TestBoardFile::savedBoardReadsBack()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TestBoard board;
    const QString empty = dir.filePath(QStringLiteral("empty.edb"));
    QVERIFY(board.dataMngr().isEmptyData());
    QVERIFY(board.dataMngr().save(empty, ShapeSaveFile, false));
    VYOEdbFileHeader header;
    QVERIFY(savedRecords(board, empty, header).isEmpty());
    QCOMPARE(header.getPageCount(), quint16(board.view().getPageNum()));
    QVERIFY(board.dataMngr().isEmptyData());

    drawBoardStrokes(board, 3);
    QVERIFY(board.dataMngr().isContextChanged());
    const QString path = dir.filePath(QStringLiteral("scene.edb"));
    {
        MessageCapture log;
        QVERIFY(board.dataMngr().save(path, ShapeSaveFile, false));
        QVERIFY(log.count(QStringLiteral("save edb :file path")) > 0);
    }
    QVERIFY(!board.dataMngr().isContextChanged());
    QCOMPARE(quint8(readBoardFile(path).at(10)), quint8(1));
    const QVector<BoardRecord> records = savedRecords(board, path, header);
    QCOMPARE(records.size(), 3);
    QCOMPARE(header.getItemCount(), 3);
    for (int i = 1; i < records.size(); ++i)
        QVERIFY(records.at(i - 1).order < records.at(i).order);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);

    const QString ciphered = dir.filePath(QStringLiteral("ciphered.edb"));
    QVERIFY(board.dataMngr().save(ciphered, ShapeSaveFile, true));
    QCOMPARE(savedRecords(board, ciphered, header).size(), 3);
    QByteArray written;
    QVERIFY(board.dataMngr().write(written, ShapeSaveFile, false));
    QCOMPARE(written.size(), readBoardFile(path).size());
}

// A folder that is not there, or a disk that fills up mid-file: false, the
// previous file whole, no temporary file left, the board still unsaved.
void TestBoardFile::failedSaveKeepsThePreviousFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TestBoard board;
    drawBoardStrokes(board, 1);
    {
        MessageCapture log;
        QVERIFY(!board.dataMngr().save(dir.filePath(QStringLiteral("missing/scene.edb")), ShapeSaveFile, false));
        QVERIFY(log.count(QStringLiteral("fail to open file: ")) > 0);
    }
    QVERIFY(board.dataMngr().isContextChanged());

    const QString path = dir.filePath(QStringLiteral("scene.edb"));
    QVERIFY(board.dataMngr().save(path, ShapeSaveFile, false));
    const QByteArray previous = readBoardFile(path);
    // Long strokes of scattered points: the compressed file grows well past
    // the first one.
    drawBoardStrokes(board, 40, 400);
    QByteArray larger;
    QVERIFY(board.dataMngr().write(larger, ShapeSaveFile, false));
    QVERIFY(larger.size() > 4 * previous.size());
    board.dataMngr().setContextChanged(true);
    bool saved = true;
    {
        FileSizeLimit limit(previous.size() + (larger.size() - previous.size()) / 2);
        QVERIFY(limit.isActive());
        saved = board.dataMngr().save(path, ShapeSaveFile, false);
    }
    QVERIFY(!saved);
    QCOMPARE(readBoardFile(path), previous);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("scene.edb")});
    QVERIFY(board.dataMngr().isContextChanged());
}

OCUVI_TEST_CLASS(TestBoardFile)
#include "tst_boardfile.moc"
