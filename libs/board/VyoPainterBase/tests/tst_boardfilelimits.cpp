#include "BoardFileBytes.h"
#include "BoardFixture.h"
#include "MessageCapture.h"
#include "PeakMemory.h"
#include "TestSuite.h"
#include "VyoPainterBase/VyoDrawingDefaults.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/command/boardfile/VYOEDBDecodeHelp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace VyoPainterBase;
using namespace BoardFileBytes;

namespace {

const int kWaitMs = TestSuite::guardMs(20000);

// What stands in a board file's place.
enum class Place { Fifo, LinkToDevZero, Folder, Oversized, Missing, LinkToBoard };

// "fifo", "link", "folder", "file" or "none": what is at the path itself.
QString kindAt(const QString &path)
{
    struct stat info = {};
    if (lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("none");
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("fifo");
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("link");
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("folder");
    return QStringLiteral("file");
}

bool makePlace(Place place, const QString &path, const QByteArray &board)
{
    switch (place) {
    case Place::Fifo:
        return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case Place::LinkToDevZero:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case Place::Folder:
        return QDir().mkpath(path);
    case Place::Oversized: {
        // Sparse: no block of it is written.
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(VyoDrawingDefaults::kMaxFileBytes + 1);
    }
    case Place::Missing:
        return true;
    case Place::LinkToBoard: {
        QFile file(path + QStringLiteral(".real"));
        return file.open(QIODevice::WriteOnly) && file.write(board) == board.size()
            && QFile::link(file.fileName(), path);
    }
    }
    return false;
}

QByteArray oneStrokeBoard()
{
    TestBoard board;
    board.begin(1, ItemTypeTraceLine, QPointF(100, 100), 0, 0, VyoXUuid(1, 0, 0, 501));
    board.move(1, QPointF(300, 200));
    board.end(1);
    QByteArray bytes;
    board.view().write(bytes, ShapeSaveFile, false);
    return bytes;
}

QByteArray strokes(int count)
{
    const QByteArray one = withLength(ItemTypeTraceLine, strokePayload(1, {{0.5, 0.5}}));
    QByteArray records;
    records.reserve(one.size() * count);
    for (int n = 0; n < count; ++n)
        records += one;
    return fileOfRecords(records, quint16(qMin(count, 0xffff)));
}

QByteArray longStrokes(int count)
{
    QVector<QPointF> points;
    for (int n = 0; n < 65535; ++n)
        points.append(QPointF(0.1 + (n % 1000) * 0.0005, 0.1 + (n / 1000) * 0.005));
    const QByteArray one = withLength(ItemTypeTraceLine, strokePayload(65535, points));
    QByteArray records;
    for (int n = 0; n < count; ++n)
        records += one;
    return fileOfRecords(records, quint16(count));
}

QByteArray pictures(const QSize &size, int count)
{
    const QByteArray one = withLength(ItemTypePixmap, picturePayload(tinyPng(size)));
    QByteArray records;
    for (int n = 0; n < count; ++n)
        records += one;
    return fileOfRecords(records, quint16(count));
}

} // namespace

// What a board file may hold and where it may stand: a board reads only a
// regular file of a bounded size, off the interface thread when asked;
// decodes no picture above its bound nor more pictures than a board shows;
// opens no more records than a board holds; refuses a page layout its view
// refuses; and holds only the shape groups it can write back. Whatever it
// refuses, it keeps the file and sets it aside before a save replaces it.
class TestBoardFileLimits : public QObject
{
    Q_OBJECT

private slots:
    void hostileFilePlaces_data();
    void hostileFilePlaces();
    void hostileContents_data();
    void hostileContents();
    void recordBound_data();
    void recordBound();
    void refusedLayoutIsKeptAside_data();
    void refusedLayoutIsKeptAside();
    void shapeGroupsTheWriterKeeps_data();
    void shapeGroupsTheWriterKeeps();
};

void TestBoardFileLimits::hostileFilePlaces_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<bool>("background");
    QTest::addColumn<bool>("readable");
    // What a save leaves at the path and at "<path>.broken".
    QTest::addColumn<QString>("savedKind");
    QTest::addColumn<QString>("keptKind");
    const struct {
        const char *name;
        Place place;
        bool readable;
        const char *saved;
        const char *kept;
    } rows[] = {
        {"a FIFO", Place::Fifo, false, "file", "fifo"},
        {"a link to /dev/zero", Place::LinkToDevZero, false, "file", "link"},
        {"a folder", Place::Folder, false, "file", "folder"},
        {"a file above the bound", Place::Oversized, false, "file", "file"},
        {"nothing", Place::Missing, false, "file", "none"},
        {"a link to a board file", Place::LinkToBoard, true, "link", "none"},
    };
    for (const auto &row : rows) {
        for (const bool background : {false, true}) {
            QTest::addRow("%s%s", row.name, background ? ", read in the background" : "")
                << int(row.place) << background << row.readable << QString::fromLatin1(row.saved)
                << QString::fromLatin1(row.kept);
        }
    }
}

// Opening never waits on what stands in the file's place, reads no more
// than a board file may hold, changes nothing there and ends with the
// view's finished notice; the next save keeps it aside and writes a
// regular file.
void TestBoardFileLimits::hostileFilePlaces()
{
    QFETCH(int, place);
    QFETCH(bool, background);
    QFETCH(bool, readable);
    QFETCH(QString, savedKind);
    QFETCH(QString, keptKind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("scene.edb"));
    QVERIFY(makePlace(Place(place), path, oneStrokeBoard()));
    const QString before = kindAt(path);

    TestBoard board;
    QSignalSpy refused(&board.view(), &VyoPainter::loadEdbRefused);
    QSignalSpy finished(&board.view(), &VyoPainter::loadEdbFinished);
    if (background) {
        board.view().loadInBackground(path, false, false);
        // Read elsewhere: the board takes no drawing and saves nothing over
        // the file until it is open.
        QVERIFY(board.dataMngr().isReadingFile(path));
        QVERIFY(!board.view().getHasAuthority());
        QVERIFY(!board.view().saveFile(path, ShapeSaveFile, false));
    } else {
        QCOMPARE(board.view().load(path, false, false), readable);
    }
    QTRY_VERIFY_WITH_TIMEOUT(board.view().getHasAuthority(), kWaitMs);
    QVERIFY(!board.dataMngr().isReadingFile(path));
    QCOMPARE(board.dataMngr().getBlackBoardItemCount(), readable ? 1 : 0);
    QCOMPARE(refused.size(), readable || Place(place) == Place::Missing ? 0 : 1);
    // Refused or not, the load ends with its notice.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kWaitMs);
    QCOMPARE(kindAt(path), before);

    QVERIFY(board.view().saveFile(path, ShapeSaveFile, false));
    QCOMPARE(kindAt(path), savedKind);
    QCOMPARE(kindAt(path + QStringLiteral(".broken")), keptKind);
}

void TestBoardFileLimits::hostileContents_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("filePictureBound");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("items");
    QTest::addColumn<double>("riseMib");
    // 7,700 x 7,700 is 237 MB decoded, each.
    QTest::newRow("one 7700 x 7700 PNG") << pictures(QSize(7700, 7700), 1) << qint64(0) << false << 0 << 48.0;
    QTest::newRow("three 7700 x 7700 PNGs") << pictures(QSize(7700, 7700), 3) << qint64(0) << false << 0 << 48.0;
    QTest::newRow("200,000 one-point strokes") << strokes(200000) << qint64(0) << false << 0 << 96.0;
    // About 600 bytes a point as items.
    QTest::newRow("62 strokes of 65,535 points") << longStrokes(62) << qint64(0) << false << 0 << 96.0;
    // 64 MB decoded; its few bytes once asked for a preview 2.5 times as wide.
    QTest::newRow("4096 x 4096 PNG of 2 KB") << pictures(QSize(4096, 4096), 1) << qint64(0) << true << 1 << 200.0;
    QTest::newRow("pictures beyond the file's share")
        << pictures(QSize(100, 100), 3) << qint64(25000) << false << 2 << 48.0;
}

// A board file of a few kilobytes cannot make the board decode pictures or
// build items beyond what a board holds: the memory's high-water mark rises
// by at most the bound, and a file refused in part is not read whole.
void TestBoardFileLimits::hostileContents()
{
    QFETCH(QByteArray, file);
    QFETCH(qint64, filePictureBound);
    QFETCH(bool, whole);
    QFETCH(int, items);
    QFETCH(double, riseMib);
    VyoDrawingDefaults &defaults = VyoDrawingDefaults::instance();
    if (filePictureBound > 0)
        defaults.setMaxFilePicturePixels(filePictureBound);
    TestBoard board;
    MessageCapture log;
    const PeakMemory peak;
    const bool read = board.readInline(file);
    const double rise = peak.riseMib();
    defaults.setMaxFilePicturePixels(VyoDrawingDefaults::kDefaultMaxFilePicturePixels);
    QVERIFY2(rise < riseMib, qPrintable(QStringLiteral("%1 MiB").arg(rise)));
    QCOMPARE(read, whole);
    QTRY_VERIFY_WITH_TIMEOUT(board.view().getHasAuthority(), kWaitMs);
    QCOMPARE(board.dataMngr().getBlackBoardItemCount(), items);
    if (!whole)
        QVERIFY2(log.count(QStringLiteral("refused")) > 0, qPrintable(log.joined()));
}

void TestBoardFileLimits::recordBound_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("whole");
    QTest::newRow("as many as a board opens") << VyoDrawingDefaults::kMaxFileRecords << true;
    QTest::newRow("one more") << VyoDrawingDefaults::kMaxFileRecords + 1 << false;
}

// The records are counted before anything is built: records of a kind the
// board skips cost nothing, so the bound is seen alone.
void TestBoardFileLimits::recordBound()
{
    QFETCH(int, records);
    QFETCH(bool, whole);
    const QByteArray skipped = withLength(99, QByteArray());
    QByteArray body;
    for (int n = 0; n < records; ++n)
        body += skipped;
    TestBoard board;
    const Decoded decoded = decode(board.controller(), fileOfRecords(body, 0xffff));
    QCOMPARE(decoded.whole, whole);
    QCOMPARE(decoded.ids.size(), whole ? records : 0);
}

void TestBoardFileLimits::refusedLayoutIsKeptAside_data()
{
    QTest::addColumn<float>("side");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("pages of 3.0e38 x 3.0e38") << 3.0e38f << false;
    QTest::newRow("pages of 1e-30 x 1e-30") << 1e-30f << false;
    QTest::newRow("pages of half a unit") << 0.5f << false;
    QTest::newRow("pages of 100001 units") << 100001.0f << false;
    QTest::newRow("pages of 1000 x 1000") << 1000.0f << true;
}

// A header the view would refuse fails the load; the file is set aside
// before the next save, which therefore never replaces it with an empty
// board.
void TestBoardFileLimits::refusedLayoutIsKeptAside()
{
    QFETCH(float, side);
    QFETCH(bool, accepted);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scene.edb"));
    const QByteArray file =
        fileOfRecords(withLength(ItemTypeTraceLine, strokePayload(2, {{0.1, 0.1}, {0.2, 0.2}})), 1, side, side);
    QVERIFY(writeBoardFile(path, file));
    TestBoard board;
    QCOMPARE(board.view().load(path, false, false), accepted);
    QTRY_VERIFY_WITH_TIMEOUT(board.view().getHasAuthority(), kWaitMs);
    QCOMPARE(board.dataMngr().getBlackBoardItemCount(), accepted ? 1 : 0);
    if (accepted)
        QCOMPARE(board.view().getPageWidth(), 1000.0);
    else
        QCOMPARE(board.view().getPageWidth(), 1280.0);
    QVERIFY(board.view().saveFile(path, ShapeSaveFile, false));
    QCOMPARE(readBoardFile(path + QStringLiteral(".broken")), accepted ? QByteArray() : file);
}

void TestBoardFileLimits::shapeGroupsTheWriterKeeps_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("items");
    const QByteArray stroke = withLength(ItemTypeTraceLine, strokePayload(2, {{0.1, 0.1}, {0.2, 0.2}}), 0);
    const QByteArray second = withLength(ItemTypeTraceLine, strokePayload(2, {{0.3, 0.1}, {0.4, 0.2}}), 1);
    QByteArray chain = stroke;
    for (quint16 index = 1; index < 20000; ++index)
        chain += withLength(ItemTypeShapeGroup, groupPayload({quint16(index - 1)}), index);
    QTest::newRow("a chain of 19,999 nested groups") << fileOfRecords(chain, 20000) << false << 2;
    QTest::newRow("a group of a group")
        << fileOfRecords(stroke + withLength(ItemTypeShapeGroup, groupPayload({0}), 1)
                             + withLength(ItemTypeShapeGroup, groupPayload({1}), 2),
                         3)
        << false << 2;
    QTest::newRow("a stroke in two groups")
        << fileOfRecords(stroke + second + withLength(ItemTypeShapeGroup, groupPayload({0}), 2)
                             + withLength(ItemTypeShapeGroup, groupPayload({0, 1}), 3),
                         4)
        << false << 4;
    QTest::newRow("a group of two strokes")
        << fileOfRecords(stroke + second + withLength(ItemTypeShapeGroup, groupPayload({0, 1}), 2), 3) << true << 3;
}

// Whatever groups a file names, the board holds only those it can write
// back: what one load shows, a save and a second load show again.
void TestBoardFileLimits::shapeGroupsTheWriterKeeps()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, whole);
    QFETCH(int, items);
    TestBoard first;
    QCOMPARE(first.readInline(file), whole);
    QCOMPARE(first.dataMngr().getBlackBoardItemCount(), items);
    QByteArray saved;
    QVERIFY(first.view().write(saved, ShapeSaveFile, false));
    TestBoard second;
    QVERIFY(second.readInline(saved));
    QCOMPARE(second.dataMngr().getBlackBoardItemCount(), items);
}

OCUVI_TEST_CLASS(TestBoardFileLimits)
#include "tst_boardfilelimits.moc"
