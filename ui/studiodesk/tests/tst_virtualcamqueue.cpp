/*
 * Checks the shared-memory queue that carries camera frames from the studio to readers in other
 * processes, and the small record in which a consumer gives its name and format. A writer creates
 * the queue and publishes into three slots in turn; a reader opens it, waits until it is ready,
 * then copies or converts the newest frame. The tests compare the raw object under /dev/shm with
 * what the calls report, and start child processes or switch user where ownership matters. They
 * share two object names, which are unlinked after each test, so none may run beside another under
 * the same prefix.
 */
#include "studiodesk/sceneshow/virtualcam/VirtualCamFormat.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamFrameConverter.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamUsageTracker.h"

#include "HostileObject.h"
#include "MessageCapture.h"
#include "OtherUser.h"
#include "ProgramRunner.h"
#include "TestSuite.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <QtTest>

#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// The layout checks read the objects' raw bytes at the documented offsets and
// share no struct with the code under test, so any drift in it shows here.
namespace {

const char kPrefixVariable[] = "OCUVI_VCAM_SHM_PREFIX";
const char kKilledWriterWord[] = "vcam-killed-writer";
const char kHolderWord[] = "vcam-holder";
// Three slots follow a header of 96 bytes. A slot is 32 bytes of its own header plus 8294400 bytes
// of frame data, 8294432 together, which gives the offsets below and a total of 96 + 3 * 8294432 =
// 24883392.
constexpr qint64 kQueueSize = 24883392;
constexpr quint32 kOffsets[3] = {96, 8294528, 16588960};
// Slots are filled with this byte before a frame is written, so a byte written past the frame's
// end shows up.
constexpr unsigned char kSentinel = 0xa5;

QString shmPath(const QString &objectName)
{
    return QStringLiteral("/dev/shm") + objectName;
}

QByteArray rawBytes(const QString &objectName, qint64 offset, qint64 count)
{
    // Opens the object afresh as a file instead of using the queue's mapping. A missing object or
    // a failed seek gives an empty array, and an object that ends early gives fewer bytes than
    // asked for.
    QFile file(shmPath(objectName));
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
        return {};
    return file.read(count);
}

quint32 rawU32(qint64 offset)
{
    const QByteArray bytes = rawBytes(virtualCamQueueName(), offset, 4);
    // A short read gives a value that no check expects, so a missing object can't pass for a field
    // of 0. The same holds for -1 in rawI64.
    return bytes.size() == 4 ? qFromLittleEndian<quint32>(bytes.constData()) : 0xdeadbeef;
}

qint64 rawI64(qint64 offset)
{
    const QByteArray bytes = rawBytes(virtualCamQueueName(), offset, 8);
    return bytes.size() == 8 ? qFromLittleEndian<qint64>(bytes.constData()) : -1;
}

bool objectExists(const QString &objectName)
{
    return QFile::exists(shmPath(objectName));
}

bool publishUniform(video_queue *queue, int width, int height, unsigned char value,
                    VirtualCamQueueLayout::PixelFormat format = VirtualCamQueueLayout::Nv12)
{
    // The callback fills the slot's data in place and returns true to have the frame published. No
    // time is passed, and the tests then find 1234 as the frame's stamp.
    return virtualCamQueuePublish(queue, width, height, format, [value](unsigned char *data, qint64 bytes) {
        std::memset(data, value, size_t(bytes));
        return true;
    });
}

void fillSlotsWithSentinel(video_queue *queue)
{
    // Covers the frame data alone and leaves each slot's 32-byte header as it was.
    for (unsigned char *data : queue->frameData)
        std::memset(data, kSentinel, VirtualCamQueueLayout::kCapacity);
}

// A writer that dies without closing: its object stays, with nobody holding it.
int runKilledWriter(int, char **)
{
    createVirtualCamQueue(1920, 1080, 333333);
    // _exit skips destructors and exit handlers, so the queue is neither closed nor unlinked, as
    // after a kill.
    _exit(0);
}

// A reader in another process that holds the queue until its input closes.
int runHolder(int, char **)
{
    video_queue *queue = openVirtualCamQueue();
    // The parent waits for this word before it goes on. The flush is needed because output to a
    // pipe is buffered, and the text would otherwise stay here while the loop below blocks.
    printf("%s\n", queue ? "holding" : "no queue");
    fflush(stdout);
    char byte;
    // Blocks until the parent closes the input or stops this process, which keeps the queue mapped
    // for as long as the parent needs.
    while (read(0, &byte, 1) > 0) {
    }
    closeVirtualCamQueue(queue);
    return 0;
}

// The frame of the torn-frame test: sequence number and checksum up front.
void writeCheckedFrame(unsigned char *data, qint64 bytes, quint32 sequence)
{
    quint32 sum = 0;
    for (qint64 i = 8; i < bytes; ++i) {
        // The pattern shifts by 31 from one sequence number to the next: byte 8 is 39 for number 1
        // and 70 for number 2. A mix of two neighbouring frames therefore doesn't add up to the
        // stored sum.
        data[i] = static_cast<unsigned char>(sequence * 31 + i);
        sum += data[i];
    }
    qToLittleEndian(sequence, data);
    qToLittleEndian(sum, data + 4);
}

bool checkedFrameIntact(const QByteArray &frame)
{
    const auto *data = reinterpret_cast<const unsigned char *>(frame.constData());
    quint32 sum = 0;
    for (int i = 8; i < frame.size(); ++i)
        sum += data[i];
    // The sum starts at byte 8, past the sequence number and the stored sum. It wraps in 32 bits
    // just as it does in the writer, so overflow makes no difference.
    return sum == qFromLittleEndian<quint32>(data + 4);
}

} // namespace

// The tests depend on the order create, publish, open and close within themselves but not on one
// another, since each starts with neither object present.
class TestVirtualCamQueue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void creationLayout_data();
    void creationLayout();
    void separateReaderSeesLayout();
    void framePlacement();
    void frameSizes_data();
    void frameSizes();
    void writeNv12PacksPaddedRows();
    void readerProtocol();
    void readerConverts();
    void secondCreatorGetsNull();
    void queueIsTheUsersOwn_data();
    void queueIsTheUsersOwn();
    void otherUsersStudioLeavesTheQueueAlone();
    void staleObjectIsReplaced();
    void orderlyExitUnlinks();
    void counterWrap();
    void consumerRecord_data();
    void consumerRecord();
    void consumerRecordShortOrGone();
    void namesEscapedForLogs();
    void hostileObjects_data();
    void hostileObjects();
    void writersNeverTearFrames();
    void writerSizesBackAResizedQueue_data();
    void writerSizesBackAResizedQueue();
    void frameCutWhileWrittenIsDropped();
};

void TestVirtualCamQueue::initTestCase()
{
    // A prefix of its own keeps the test away from a running studio's objects. It must be set
    // before the first use of a name, and child processes get it through their environment.
    qputenv(kPrefixVariable, TestSuite::sharedMemoryPrefix("tstvcam"));
    QVERIFY(virtualCamQueueName().endsWith(QStringLiteral("_OcuviVirtualCamVideo")));
}

void TestVirtualCamQueue::cleanup()
{
    // Also runs after a check that returned early and left its queue open, so the next row finds
    // the name free. The error for a name that is already gone is ignored on purpose.
    shm_unlink(virtualCamQueueName().toLocal8Bit().constData());
    shm_unlink(virtualCamFormatObjectName().toLocal8Bit().constData());
}

void TestVirtualCamQueue::creationLayout_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("fps");
    QTest::addColumn<qint64>("interval");

    // The interval counts units of 100 ns, rounded down: 10000000 / 30 = 333333. A rate of 0 is
    // taken as 15 instead of dividing by zero.
    QTest::newRow("30 fps") << 1920 << 1080 << 30 << qint64(333333);
    QTest::newRow("15 fps") << 1920 << 1080 << 15 << qint64(666666);
    QTest::newRow("0 fps counts as 15") << 1920 << 1080 << 0 << qint64(666666);
    // The size given at creation goes into the header only. The slots keep their full capacity, so
    // larger frames can follow.
    QTest::newRow("720p keeps full capacity") << 1280 << 720 << 30 << qint64(333333);
}

void TestVirtualCamQueue::creationLayout()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, fps);
    QFETCH(qint64, interval);

    video_queue *queue = createVirtualCamQueue(width, height, virtualCamFrameInterval(fps));
    QVERIFY(queue);
    struct stat info = {};
    QCOMPARE(stat(qPrintable(shmPath(virtualCamQueueName())), &info), 0);
    QCOMPARE(qint64(info.st_size), kQueueSize);
    QCOMPARE(int(info.st_mode & 0777), 0600);

    // A new queue has its write counter at offset 0 and its newest frame number at 4, both 0, and
    // its state at 8, where 1 means created but without a frame.
    QCOMPARE(rawU32(0), 0u);
    QCOMPARE(rawU32(4), 0u);
    QCOMPARE(rawU32(8), 1u);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(rawU32(12 + 4 * i), kOffsets[i]);
        QCOMPARE(kOffsets[i] % 32, 0u);
        // The first 8 bytes of a slot hold the frame's stamp. The 24 after them are reserved and
        // must be zero, as must the header's reserved bytes checked below.
        QCOMPARE(rawBytes(virtualCamQueueName(), kOffsets[i] + 8, 24), QByteArray(24, '\0'));
    }
    QCOMPARE(rawU32(24), 0u);
    QCOMPARE(rawU32(28), quint32(width));
    QCOMPARE(rawU32(32), quint32(height));
    QCOMPARE(rawU32(36), 0u);
    QCOMPARE(rawI64(40), interval);
    QCOMPARE(rawBytes(virtualCamQueueName(), 48, 32), QByteArray(32, '\0'));
    QCOMPARE(kQueueSize % 32, 0);
    closeVirtualCamQueue(queue);
}

void TestVirtualCamQueue::separateReaderSeesLayout()
{
    video_queue *queue = createVirtualCamQueue(1920, 1080, virtualCamFrameInterval(15));
    QVERIFY(queue);
    fillSlotsWithSentinel(queue);
    QVERIFY(publishUniform(queue, 1280, 720, 5));
    QVERIFY(publishUniform(queue, 1280, 720, 6));

    // The reader is a separate program, so the layout is also checked from another process's
    // mapping.
    ProgramRunner reader(ProgramRunner::testProgram(QStringLiteral("vcamqueue_reader")));
    reader.setArguments({virtualCamQueueName()});
    QVERIFY(reader.start());
    QVERIFY(reader.waitForFinished(20000));
    QCOMPARE(reader.exitCode(), 0);
    // After two frames the newest is number 2 in slot 2, filled with 6. The size is that of the
    // frames, not the 1920 x 1080 given at creation, and 165 is the sentinel found just past the
    // frame.
    const QStringList expected = {
        "size=24883392", "mode=600", "counter=2", "newest=2", "state=2",
        "offsets=96,8294528,16588960", "width=1280", "height=720", "interval=666666",
        "capacity=8294400", "aligned=1", "reserved_zero=1", "stamp=1234", "first=6", "last=6",
        "after=165"};
    QCOMPARE(reader.output().split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
    closeVirtualCamQueue(queue);
}

void TestVirtualCamQueue::framePlacement()
{
    video_queue *queue = createVirtualCamQueue(1920, 1080, 333333);
    QVERIFY(queue);
    const int width = 64;
    const int height = 32;
    const int frameBytes = width * height * 3 / 2;
    // A frame goes into the slot given by its number modulo 3, so the first frame uses slot 1 and
    // the fourth comes back to it.
    const int expectedSlots[4] = {1, 2, 0, 1};
    for (quint32 frame = 1; frame <= 4; ++frame) {
        // Refilled each time round, because slot 1 is used twice and would otherwise still hold
        // the first frame.
        fillSlotsWithSentinel(queue);
        QVERIFY(publishUniform(queue, width, height, static_cast<unsigned char>(frame)));
        const quint32 offset = kOffsets[expectedSlots[frame - 1]];
        QCOMPARE(rawU32(0), frame);
        QCOMPARE(rawU32(4), frame);
        QCOMPARE(rawU32(8), 2u);
        QCOMPARE(rawI64(offset), qint64(1234));
        // Reads one byte more than the 3072 of the frame, so the last one must still be the
        // sentinel.
        const QByteArray data = rawBytes(virtualCamQueueName(), offset + 32, frameBytes + 1);
        QCOMPARE(data.left(frameBytes), QByteArray(frameBytes, char(frame)));
        QCOMPARE(static_cast<unsigned char>(data.at(frameBytes)), kSentinel);
    }
    closeVirtualCamQueue(queue);
}

void TestVirtualCamQueue::frameSizes_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("published");

    // A slot takes 8294400 bytes. NV12 needs 1.5 bytes a pixel and BGR 3: 1920 x 1080 in BGR is
    // 6220800 and fits, while 3840 x 2160 in NV12 is 12441600 and 2560 x 1440 in BGR is 11059200.
    // NV12 also needs even sides, because its chroma is shared by blocks of 2 x 2 pixels.
    QTest::newRow("720p nv12") << 1280 << 720 << int(VirtualCamQueueLayout::Nv12) << true;
    QTest::newRow("portrait nv12") << 1080 << 1920 << int(VirtualCamQueueLayout::Nv12) << true;
    QTest::newRow("1080p bgr fits") << 1920 << 1080 << int(VirtualCamQueueLayout::Bgr24) << true;
    QTest::newRow("4k nv12 over capacity") << 3840 << 2160 << int(VirtualCamQueueLayout::Nv12) << false;
    QTest::newRow("bgr over capacity") << 2560 << 1440 << int(VirtualCamQueueLayout::Bgr24) << false;
    QTest::newRow("odd width") << 1281 << 720 << int(VirtualCamQueueLayout::Nv12) << false;
    QTest::newRow("odd height") << 1280 << 721 << int(VirtualCamQueueLayout::Nv12) << false;
    QTest::newRow("empty") << 0 << 0 << int(VirtualCamQueueLayout::Nv12) << false;
    QTest::newRow("negative") << -2 << 720 << int(VirtualCamQueueLayout::Nv12) << false;
}

void TestVirtualCamQueue::frameSizes()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, format);
    QFETCH(bool, published);

    video_queue *queue = createVirtualCamQueue(1920, 1080, 333333);
    QVERIFY(queue);
    // A good frame first, so that a refused one can be shown to leave the newest number and the
    // stored size untouched.
    QVERIFY(publishUniform(queue, 64, 32, 1));
    fillSlotsWithSentinel(queue);

    MessageCapture capture;
    const auto pixelFormat = static_cast<VirtualCamQueueLayout::PixelFormat>(format);
    // Two attempts show that a repeated refusal is logged once.
    for (int attempt = 0; attempt < 2; ++attempt)
        QCOMPARE(publishUniform(queue, width, height, 7, pixelFormat), published);

    const qint64 pixels = qint64(width) * height;
    const qint64 bytes = format == VirtualCamQueueLayout::Bgr24 ? pixels * 3 : pixels * 3 / 2;
    if (!published) {
        QCOMPARE(rawU32(4), 1u);
        QCOMPARE(rawU32(28), 64u);
        QCOMPARE(rawU32(32), 32u);
        QCOMPARE(capture.count(QStringLiteral("[VirtualCamQueue::publish]")), 1);
        // Slot 2 is next in turn after frame 1, so it is the one that a refused frame would have
        // spoiled.
        QVERIFY(std::all_of(queue->frameData[2], queue->frameData[2] + 4096,
                            [](unsigned char b) { return b == kSentinel; }));
        closeVirtualCamQueue(queue);
        return;
    }
    QCOMPARE(rawU32(4), 3u);
    QCOMPARE(rawU32(28), quint32(width));
    QCOMPARE(rawU32(32), quint32(height));
    // The frame size follows the frame, while the interval stays as set at creation.
    QCOMPARE(rawI64(40), qint64(333333));
    // The two attempts were frames 2 and 3, and frame 3 lands in slot 0.
    const unsigned char *data = queue->frameData[0];
    QVERIFY(std::all_of(data, data + bytes, [](unsigned char b) { return b == 7; }));
    QCOMPARE(data[bytes], kSentinel);
    closeVirtualCamQueue(queue);
}

void TestVirtualCamQueue::writeNv12PacksPaddedRows()
{
    video_queue *queue = createVirtualCamQueue(1920, 1080, 333333);
    QVERIFY(queue);
    fillSlotsWithSentinel(queue);
    const int width = 6;
    const int height = 4;
    const int lineSize = 16;
    // Rows are 16 bytes apart but only 6 wide. The filler must not turn up in the queue, where
    // rows follow each other without gaps.
    QByteArray y(lineSize * height, char(0xee));
    QByteArray uv(lineSize * height / 2, char(0xee));
    for (int row = 0; row < height; ++row)
        std::memset(y.data() + row * lineSize, 'a' + row, width);
    for (int row = 0; row < height / 2; ++row)
        std::memset(uv.data() + row * lineSize, 'x' + row, width);
    const unsigned char *planes[2] = {reinterpret_cast<const unsigned char *>(y.constData()),
                                      reinterpret_cast<const unsigned char *>(uv.constData())};
    const int lineSizes[2] = {lineSize, lineSize};

    QVERIFY(virtualCamQueueWriteNv12(queue, planes, lineSizes, width, height, 777));

    QCOMPARE(rawI64(kOffsets[1]), qint64(777));
    // Four luma rows of 6 bytes, then two chroma rows of 6, make 36 bytes with the sentinel after
    // them.
    QCOMPARE(rawBytes(virtualCamQueueName(), kOffsets[1] + 32, width * height * 3 / 2 + 1),
             QByteArray("aaaaaabbbbbbccccccddddddxxxxxxyyyyyy") + char(kSentinel));
    // A row distance of 4 can't hold 6 pixels, so the frame is refused and the newest number stays
    // at 1.
    const int shortLines[2] = {4, 4};
    QVERIFY(!virtualCamQueueWriteNv12(queue, planes, shortLines, width, height, 777));
    QCOMPARE(rawU32(4), 1u);
    closeVirtualCamQueue(queue);
}

void TestVirtualCamQueue::readerProtocol()
{
    QVERIFY(!openVirtualCamQueue());
    video_queue *writer = createVirtualCamQueue(1920, 1080, 333333);
    QVERIFY(writer);
    video_queue *reader = openVirtualCamQueue();
    QVERIFY(reader);
    // The arguments are the output format, the output size and then the source size. Format 0
    // keeps NV12, so with equal sizes this is a plain copy.
    const VirtualCamFrameConverter copy(0, 64, 32, 64, 32);
    QByteArray destination(64 * 32 * 3 / 2, '\0');
    auto *out = reinterpret_cast<unsigned char *>(destination.data());
    qint64 stamp = 0;

    // Before the first frame the state is 1: the reader hasn't looked up the slots yet, and a read
    // fails instead of giving an empty picture.
    QCOMPARE(virtualCamQueueCheckReady(reader), 1u);
    QVERIFY(!reader->slotsResolved);
    QVERIFY(!virtualCamQueueRead(reader, copy, out, &stamp));

    QVERIFY(publishUniform(writer, 64, 32, 9));
    // This check is also what resolves the slot addresses once the state has reached 2.
    QCOMPARE(virtualCamQueueCheckReady(reader), 2u);
    QVERIFY(reader->slotsResolved);
    QVERIFY(virtualCamQueueRead(reader, copy, out, &stamp));
    QCOMPARE(stamp, qint64(1234));
    QCOMPARE(destination, QByteArray(destination.size(), char(9)));
    int width = 0;
    int height = 0;
    qint64 interval = 0;
    QVERIFY(virtualCamQueueGetFormat(reader, &width, &height, &interval));
    QCOMPARE(QList<qint64>({width, height, interval}), QList<qint64>({64, 32, 333333}));

    // The same frame may be read again nine times, and the tenth repeat fails, which tells the
    // reader that the writer has stalled. The count then starts over, so the eleventh repeat
    // succeeds.
    for (int repeat = 1; repeat <= 11; ++repeat)
        QCOMPARE(virtualCamQueueRead(reader, copy, out, &stamp), repeat != 10);
    // A new frame resets the count: its first read and nine repeats succeed.
    QVERIFY(publishUniform(writer, 64, 32, 10));
    for (int repeat = 0; repeat <= 9; ++repeat)
        QVERIFY(virtualCamQueueRead(reader, copy, out, &stamp));
    QCOMPARE(destination, QByteArray(destination.size(), char(10)));

    // A source of this size would need 12441600 bytes, more than a slot holds. The refusal also
    // protects the destination, which has room for only 3072.
    const VirtualCamFrameConverter tooBig(0, 3840, 2160, 3840, 2160);
    QVERIFY(!virtualCamQueueRead(reader, tooBig, out, &stamp));

    // A reader that closes leaves the state alone. The writer's close sets it to 3, which ends
    // reading for those still attached although the object is still there.
    video_queue *second = openVirtualCamQueue();
    closeVirtualCamQueue(second);
    QCOMPARE(rawU32(8), 2u);
    closeVirtualCamQueue(writer);
    QCOMPARE(rawU32(8), 3u);
    QVERIFY(!virtualCamQueueRead(reader, copy, out, &stamp));
    QVERIFY(objectExists(virtualCamQueueName()));
    closeVirtualCamQueue(reader);
    QCOMPARE(virtualCamQueueCheckReady(nullptr), 0u);
}

void TestVirtualCamQueue::readerConverts()
{
    // A 4x2 NV12 frame: both YUY2 rows use the single chroma row.
    const unsigned char nv12[12] = {1, 2, 3, 4, 5, 6, 7, 8, 100, 200, 101, 201};
    unsigned char yuy2[16] = {};
    // YUY2 stores two pixels as Y U Y V. Pixels 1 and 2 share the pair 100, 200, so the first four
    // bytes are 1 100 2 200, and the second row uses the same chroma again.
    VirtualCamFrameConverter(2, 4, 2, 4, 2).convert(yuy2, nv12);
    const unsigned char expectedYuy2[16] = {1, 100, 2, 200, 3, 101, 4, 201, 5, 100, 6, 200, 7, 101, 8, 201};
    QCOMPARE(QByteArray(reinterpret_cast<char *>(yuy2), 16),
             QByteArray(reinterpret_cast<const char *>(expectedYuy2), 16));

    unsigned char i420[12] = {};
    // I420 splits the interleaved chroma into two planes: 100 101, then 200 201.
    VirtualCamFrameConverter(1, 4, 2, 4, 2).convert(i420, nv12);
    const unsigned char expectedI420[12] = {1, 2, 3, 4, 5, 6, 7, 8, 100, 101, 200, 201};
    QCOMPARE(QByteArray(reinterpret_cast<char *>(i420), 12),
             QByteArray(reinterpret_cast<const char *>(expectedI420), 12));

    // Halving takes every second pixel of every second row.
    unsigned char half[6] = {};
    // Only the width is halved here, so both rows remain, as 1 3 and 5 7, and the first chroma
    // pair serves the whole 2 x 2 picture.
    VirtualCamFrameConverter(0, 2, 2, 4, 2).convert(half, nv12);
    const unsigned char expectedHalf[6] = {1, 3, 5, 7, 100, 200};
    QCOMPARE(QByteArray(reinterpret_cast<char *>(half), 6),
             QByteArray(reinterpret_cast<const char *>(expectedHalf), 6));

    // Rows wide enough for the vector paths, with a tail beyond them.
    const int width = 52;
    const int height = 4;
    // Neighbouring bytes differ by 7, so a byte taken from the wrong place or swapped with its
    // neighbour shows.
    QByteArray wide(width * height * 3 / 2, '\0');
    for (int i = 0; i < wide.size(); ++i)
        wide[i] = char(i * 7 + 3);
    const auto *wideSource = reinterpret_cast<const unsigned char *>(wide.constData());
    QByteArray planar(wide.size(), '\0');
    QByteArray packed(width * height * 2, '\0');
    VirtualCamFrameConverter(1, width, height, width, height).convert(reinterpret_cast<unsigned char *>(planar.data()),
                                                                      wideSource);
    VirtualCamFrameConverter(2, width, height, width, height).convert(reinterpret_cast<unsigned char *>(packed.data()),
                                                                      wideSource);
    const int luma = width * height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The expected bytes are looked up one by one. For x = 3, y = 2 the pair starts at 208
            // + 1 * 52 + 1 * 2 = 262, with u there and v at 263.
            const char u = wide[luma + (y / 2) * width + (x / 2) * 2];
            const char v = wide[luma + (y / 2) * width + (x / 2) * 2 + 1];
            QCOMPARE(planar[y * width + x], wide[y * width + x]);
            QCOMPARE(planar[luma + (y / 2) * (width / 2) + x / 2], u);
            // The V plane starts after the 208 luma bytes and the 52 bytes of the U plane.
            QCOMPARE(planar[luma + luma / 4 + (y / 2) * (width / 2) + x / 2], v);
            QCOMPARE(packed[(y * width + x) * 2], wide[y * width + x]);
            QCOMPARE(packed[(y * width + x) * 2 + 1], x % 2 == 0 ? u : v);
        }
    }
}

void TestVirtualCamQueue::secondCreatorGetsNull()
{
    video_queue *first = createVirtualCamQueue(1920, 1080, 333333);
    QVERIFY(first);
    QVERIFY(!createVirtualCamQueue(1920, 1080, 333333));
    // With no reader attached, releasing the queue also removes its name.
    releaseVirtualCamQueue(first);
    QVERIFY(!objectExists(virtualCamQueueName()));

    // A queue left by a studio that ended is still held by a reader elsewhere.
    video_queue *ended = createVirtualCamQueue(1920, 1080, 333333);
    QVERIFY(ended);
    ProgramRunner holder(QCoreApplication::applicationFilePath());
    holder.setArguments({QString::fromLatin1(kHolderWord)});
    // The child must work with the same prefix, or it would look for a queue under another name.
    holder.setEnvironmentValue(QString::fromLatin1(kPrefixVariable), virtualCamObjectPrefix());
    QVERIFY(holder.start());
    // The holder has to be attached before the release. Otherwise the object would be removed, and
    // there would be nothing left for it to hold.
    QVERIFY2(holder.waitForOutput(QStringLiteral("holding"), 20000), qPrintable(holder.output()));
    releaseVirtualCamQueue(ended);
    QVERIFY(objectExists(virtualCamQueueName()));
    // A queue that a reader still has open can't be replaced, even though its writer is gone.
    QVERIFY(!createVirtualCamQueue(1920, 1080, 333333));
    holder.stop();
}

void TestVirtualCamQueue::queueIsTheUsersOwn_data()
{
    QTest::addColumn<QString>("owner");   // who made what is at the name
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("held");       // by a studio of this user
    QTest::addColumn<int>("refusal");     // what the studio's creation meets
    QTest::addColumn<bool>("readable");   // whether this user's reader takes it

    const int foreign = int(VirtualCamQueueRefusal::Foreign);
    // Owner and mode both count. Another user's object is refused with any mode, and this user's
    // own queue is refused while in use if others may open it.
    QTest::newRow("another user's private queue") << "other" << 0600 << false << foreign << false;
    QTest::newRow("another user's queue open to all") << "other" << 0666 << false << foreign << false;
    QTest::newRow("another studio of this user") << "self" << 0600 << true
                                                 << int(VirtualCamQueueRefusal::HeldElsewhere) << true;
    QTest::newRow("this user's queue in use, open to others") << "self" << 0644 << true << foreign << false;
    // A leftover held by nobody is replaced, so the reader then finds the new, private queue.
    QTest::newRow("this user's leftover open to others") << "self" << 0644 << false
                                                         << int(VirtualCamQueueRefusal::None) << true;
}

// Whatever sits at the name, the studio writes only into a queue it made
// itself, private to its user, and the reader reads no other.
void TestVirtualCamQueue::queueIsTheUsersOwn()
{
    QFETCH(QString, owner);
    QFETCH(int, mode);
    QFETCH(bool, held);
    QFETCH(int, refusal);
    QFETCH(bool, readable);
    const QByteArray name = virtualCamQueueName().toLocal8Bit();
    // A recognisable content for the other user's object, compared at the end to show that nothing
    // wrote into it.
    const QByteArray marked(4096, char(0x3c));
    video_queue *first = nullptr;
    if (owner == "other") {
        const OtherUser::Outcome made = OtherUser::run([&] {
            const int fd = shm_open(name.constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
            // fchmod sets the exact mode, because the mode given to shm_open is reduced by the
            // process's umask. 0666 would often come out as 0644.
            return fd >= 0 && fchmod(fd, mode_t(mode)) == 0
                   && write(fd, marked.constData(), size_t(marked.size())) == marked.size();
        });
        if (made == OtherUser::Outcome::Unavailable)
            QSKIP("needs root to make an object as another user");
        QCOMPARE(made, OtherUser::Outcome::Done);
    } else if (held) {
        first = createVirtualCamQueue(1920, 1080, 333333);
        QVERIFY(first);
        // The queue is created private, so the wider mode of some rows has to be set afterwards.
        QCOMPARE(chmod(qPrintable(shmPath(virtualCamQueueName())), mode_t(mode)), 0);
    } else {
        const int fd = shm_open(name.constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(fchmod(fd, mode_t(mode)), 0);
        // Closing at once leaves an empty object that nobody holds.
        close(fd);
    }

    // Starts with a value that no row expects, so a match shows that the creation has set it, also
    // to None on success.
    VirtualCamQueueRefusal met = VirtualCamQueueRefusal::CreateFailed;
    video_queue *second = createVirtualCamQueue(1920, 1080, 333333, &met);
    QCOMPARE(int(met), refusal);
    QCOMPARE(second != nullptr, refusal == int(VirtualCamQueueRefusal::None));
    video_queue *reader = openVirtualCamQueue();
    QCOMPARE(reader != nullptr, readable);
    closeVirtualCamQueue(reader);
    if (second) {
        struct stat info = {};
        QCOMPARE(stat(qPrintable(shmPath(virtualCamQueueName())), &info), 0);
        QCOMPARE(int(info.st_mode & 0777), 0600);
        closeVirtualCamQueue(second);
    }
    // Asks for one byte more than was written. Getting exactly the 4096 back shows that the object
    // was neither changed nor grown.
    if (owner == "other")
        QCOMPARE(rawBytes(virtualCamQueueName(), 0, marked.size() + 1), marked);
    if (first) {
        // The refused second creation must leave the running queue as it was, still without a
        // frame and in its first state.
        QCOMPARE(rawU32(0), 0u);
        QCOMPARE(rawU32(8), quint32(VirtualCamQueueLayout::Created));
        closeVirtualCamQueue(first);
    }
}

// Another user's studio meets this user's queue: it neither writes into it
// nor reads it.
void TestVirtualCamQueue::otherUsersStudioLeavesTheQueueAlone()
{
    video_queue *mine = createVirtualCamQueue(1920, 1080, 333333);
    QVERIFY(mine);
    QVERIFY(publishUniform(mine, 64, 32, 9));
    const OtherUser::Outcome theirs = OtherUser::run([] {
        // Starts at None, so Foreign can only come from the refused creation. The three conditions
        // are reported as one result because they are evaluated as the other user.
        VirtualCamQueueRefusal met = VirtualCamQueueRefusal::None;
        video_queue *made = createVirtualCamQueue(1920, 1080, 333333, &met);
        video_queue *read = openVirtualCamQueue();
        return !made && !read && met == VirtualCamQueueRefusal::Foreign;
    });
    if (theirs == OtherUser::Outcome::Unavailable)
        QSKIP("needs root to run a step as another user");
    QCOMPARE(theirs, OtherUser::Outcome::Done);
    // Counter, newest number and frame data are unchanged, so the visit left no trace.
    QCOMPARE(rawU32(0), 1u);
    QCOMPARE(rawU32(4), 1u);
    QCOMPARE(rawBytes(virtualCamQueueName(), kOffsets[1] + 32, 64 * 32 * 3 / 2),
             QByteArray(64 * 32 * 3 / 2, char(9)));
    closeVirtualCamQueue(mine);
}

void TestVirtualCamQueue::staleObjectIsReplaced()
{
    ProgramRunner writer(QCoreApplication::applicationFilePath());
    writer.setArguments({QString::fromLatin1(kKilledWriterWord)});
    writer.setEnvironmentValue(QString::fromLatin1(kPrefixVariable), virtualCamObjectPrefix());
    QVERIFY(writer.start());
    QVERIFY(writer.waitForFinished(20000));
    // The object outlives its writer, which is what the next creation has to deal with.
    QVERIFY(objectExists(virtualCamQueueName()));

    // Uses another interval than the dead writer's 333333, so reading 666666 shows that the header
    // was written anew and not taken over.
    video_queue *queue = createVirtualCamQueue(1920, 1080, 666666);
    QVERIFY(queue);
    QCOMPARE(rawI64(40), qint64(666666));
    closeVirtualCamQueue(queue);

    // A leftover of the wrong size, held by nobody, goes the same way.
    const QByteArray name = virtualCamQueueName().toLocal8Bit();
    // Without O_EXCL this works whether or not the name is still there from the step above.
    const int fd = shm_open(name.constData(), O_RDWR | O_CREAT, 0600);
    QVERIFY(fd >= 0);
    QCOMPARE(ftruncate(fd, 100), 0);
    close(fd);
    queue = createVirtualCamQueue(1920, 1080, 333333);
    QVERIFY(queue);
    QCOMPARE(QFileInfo(shmPath(virtualCamQueueName())).size(), kQueueSize);
    closeVirtualCamQueue(queue);
}

void TestVirtualCamQueue::orderlyExitUnlinks()
{
    video_queue *queue = createVirtualCamQueue(1920, 1080, 333333);
    QVERIFY(queue);
    QVERIFY(publishUniform(queue, 64, 32, 1));
    video_queue *reader = openVirtualCamQueue();
    QVERIFY(reader);
    // With a reader attached, the release leaves both the object and its ready state in place.
    // This differs from closing the writer, which sets the state to 3.
    releaseVirtualCamQueue(queue);
    QVERIFY(objectExists(virtualCamQueueName()));
    QCOMPARE(rawU32(8), 2u);
    closeVirtualCamQueue(reader);

    // The leftover is free once the reader has closed, so creation succeeds, and this time the
    // release removes the name.
    queue = createVirtualCamQueue(1920, 1080, 333333);
    QVERIFY(queue);
    releaseVirtualCamQueue(queue);
    QVERIFY(!objectExists(virtualCamQueueName()));
}

void TestVirtualCamQueue::counterWrap()
{
    video_queue *queue = createVirtualCamQueue(1920, 1080, 333333);
    QVERIFY(queue);
    // Three below the top of the 32-bit range, so the third frame wraps to 0.
    virtualCamQueueSetWriteCounter(queue, 4294967293u);
    const quint32 expectedNewest[3] = {4294967294u, 4294967295u, 0u};
    // The slot is still the number modulo 3: 4294967294 gives 2, 4294967295 gives 0, and so does 0
    // after the wrap. Two frames in a row then use the same slot.
    const int expectedSlot[3] = {2, 0, 0};
    for (int frame = 0; frame < 3; ++frame) {
        fillSlotsWithSentinel(queue);
        QVERIFY(publishUniform(queue, 64, 32, static_cast<unsigned char>(frame + 1)));
        QCOMPARE(rawU32(4), expectedNewest[frame]);
        QCOMPARE(rawBytes(virtualCamQueueName(), kOffsets[expectedSlot[frame]] + 32, 1),
                 QByteArray(1, char(frame + 1)));
    }
    closeVirtualCamQueue(queue);
}

void TestVirtualCamQueue::consumerRecord_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("readName");

    QTest::newRow("empty bgr") << QByteArray() << 0 << QByteArray();
    QTest::newRow("3 bytes nv12") << QByteArray("zoo") << 1 << QByteArray("zoo");
    QTest::newRow("4 bytes bgr") << QByteArray("C:/a") << 0 << QByteArray("C:/a");
    QTest::newRow("256 bytes nv12") << QByteArray(256, 'n') << 1 << QByteArray(256, 'n');
    // Names are cut at 256 bytes. The format isn't checked against known values, so 7 is stored
    // and read back as it is.
    QTest::newRow("300 bytes cut") << QByteArray(300, 'm') << 7 << QByteArray(256, 'm');
    QTest::newRow("utf-8") << QByteArray("C:/apps/\xc3\xa9t\xc3\xa9.exe") << 1
                           << QByteArray("C:/apps/\xc3\xa9t\xc3\xa9.exe");
}

void TestVirtualCamQueue::consumerRecord()
{
    QFETCH(QByteArray, name);
    QFETCH(int, format);
    QFETCH(QByteArray, readName);

    VirtualCamConsumer consumer;
    // Without a driver's record there is no consumer, and reading must not create one.
    QVERIFY(!readVirtualCamConsumer(&consumer));
    VirtualCamFormatHandle *driver = createVirtualCamFormat();
    QVERIFY(driver);
    writeVirtualCamFormat(driver, format, name.constData());

    const QString objectName = virtualCamFormatObjectName();
    QCOMPARE(QFileInfo(shmPath(objectName)).size(), qint64(288));
    struct stat info = {};
    QCOMPARE(stat(qPrintable(shmPath(objectName)), &info), 0);
    QCOMPARE(int(info.st_mode & 0777), 0600);
    const QByteArray raw = rawBytes(objectName, 0, 288);
    // The length field counts the 4 bytes of the format along with the name, so "zoo" gives 7. The
    // name starts at byte 8 and has no terminator counted in.
    QCOMPARE(qFromLittleEndian<quint32>(raw.constData()), quint32(4 + readName.size()));
    QCOMPARE(qFromLittleEndian<qint32>(raw.constData() + 4), format);
    QCOMPARE(raw.mid(8, readName.size()), readName);
    // The rest of the 288 bytes must be zero, so nothing of an earlier name remains behind the new
    // one.
    QCOMPARE(raw.mid(8 + readName.size()), QByteArray(280 - readName.size(), '\0'));

    QVERIFY(readVirtualCamConsumer(&consumer));
    QCOMPARE(consumer.format, format);
    QCOMPARE(consumer.name, QString::fromUtf8(readName));

    // The driver's create opens an existing record instead of replacing it.
    VirtualCamFormatHandle *again = createVirtualCamFormat();
    QVERIFY(again);
    VirtualCamFormatRecord record;
    QVERIFY(readVirtualCamFormat(again, &record));
    QCOMPARE(virtualCamFormatName(record), QString::fromUtf8(readName));
    closeVirtualCamFormat(again);
    closeVirtualCamFormat(driver);
}

void TestVirtualCamQueue::consumerRecordShortOrGone()
{
    VirtualCamFormatHandle *driver = createVirtualCamFormat();
    QVERIFY(driver);
    writeVirtualCamFormat(driver, 1, "C:/apps/meeting.exe");
    VirtualCamConsumer consumer;
    QVERIFY(readVirtualCamConsumer(&consumer));
    QCOMPARE(consumer.name, QStringLiteral("C:/apps/meeting.exe"));

    // Truncated under a mapping the driver still holds: no consumer, no fault.
    const QByteArray name = virtualCamFormatObjectName().toLocal8Bit();
    const int fd = shm_open(name.constData(), O_RDWR, 0);
    QVERIFY(fd >= 0);
    // 100 bytes are fewer than the 288 of a full record, so the reader must treat it as absent.
    QCOMPARE(ftruncate(fd, 100), 0);
    close(fd);
    MessageCapture capture;
    QVERIFY(!readVirtualCamConsumer(&consumer));
    // Reading is repeated to show that a lasting fault doesn't fill the log: at most one line for
    // two tries.
    QVERIFY(!readVirtualCamConsumer(&consumer));
    QVERIFY(capture.count(QStringLiteral("[VirtualCamFormat::open]")) <= 1);
    closeVirtualCamFormat(driver);

    shm_unlink(name.constData());
    QVERIFY(!readVirtualCamConsumer(&consumer));
    VirtualCamFormatRecord record;
    // The calls on a handle accept null. Reading reports failure, and closing and writing do
    // nothing.
    QVERIFY(!readVirtualCamFormat(nullptr, &record));
    closeVirtualCamFormat(nullptr);
    writeVirtualCamFormat(nullptr, 1, "x");
}

void TestVirtualCamQueue::namesEscapedForLogs()
{
    VirtualCamFormatHandle *driver = createVirtualCamFormat();
    QVERIFY(driver);
    // An escape sequence, a line break and a byte that isn't valid UTF-8. Written raw, the first
    // two could recolour a terminal or forge a log line.
    writeVirtualCamFormat(driver, 1, "bad\x1b[31m\nname\xff");
    VirtualCamConsumer consumer;
    QVERIFY(readVirtualCamConsumer(&consumer));
    const QString escaped = virtualCamEscapedName(consumer.name);
    QVERIFY2(escaped.startsWith(QStringLiteral("bad\\x1b[31m\\x0aname")), qPrintable(escaped));
    // The check above covers only the start, so this one looks for control characters in the whole
    // text, including what became of the last byte.
    QVERIFY(std::none_of(escaped.cbegin(), escaped.cend(), [](QChar c) { return c.unicode() < 0x20; }));
    closeVirtualCamFormat(driver);
}

void TestVirtualCamQueue::hostileObjects_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("input");

    for (const char *object : {"queue", "consumer record"}) {
        // Each object meets a pipe, a link and another user's file, which gives six rows.
        for (const char *input : {"fifo", "link", "foreign"})
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(object, input))) << object << input;
    }
}

// What another user or a stray file puts at the names first neither blocks,
// nor is believed, nor is removed.
void TestVirtualCamQueue::hostileObjects()
{
    QFETCH(QString, object);
    QFETCH(QString, input);
    const bool queue = object == "queue";
    const QString name = queue ? virtualCamQueueName() : virtualCamFormatObjectName();
    QByteArray record(288, '\0');
    // A well-formed record: 4 bytes of format plus 8 of name make a length of 12. It is thus
    // turned down for what holds it and not for its content.
    qToLittleEndian<quint32>(4 + 8, record.data());
    record.replace(8, 8, "intruder");
    const HostileObject::Planted planted = HostileObject::plant(input, shmPath(name), name.toLocal8Bit(), record);
    if (planted == HostileObject::Planted::NeedsRoot)
        QSKIP("needs root to make an object as another user");
    QCOMPARE(planted, HostileObject::Planted::Done);

    MessageCapture capture;
    if (queue) {
        // Starts at None, so that Foreign must come from the call.
        VirtualCamQueueRefusal refusal = VirtualCamQueueRefusal::None;
        QVERIFY(!createVirtualCamQueue(1920, 1080, 333333, &refusal));
        QCOMPARE(int(refusal), int(VirtualCamQueueRefusal::Foreign));
        QVERIFY(!openVirtualCamQueue());
        QCOMPARE(capture.count(QStringLiteral("removed a leftover object")), 0);
    } else {
        VirtualCamConsumer consumer;
        QVERIFY(!readVirtualCamConsumer(&consumer));
        QStringList heard;
        VirtualCamUsageTracker tracker(
            [&heard](const QString &consumer, const QString &duration) { heard << consumer + ':' + duration; }, 4,
            [&heard](const QString &consumer) { heard << consumer; });
        // Counting frames makes the tracker look for a consumer. Neither callback may run, and the
        // planted name may not reach the log.
        tracker.countFrame(30);
        QCOMPARE(heard, QStringList());
        QCOMPARE(capture.count(QStringLiteral("intruder")), 0);
    }
    // exists() follows links and is false for one whose target is missing, so a link is asked for
    // separately.
    QVERIFY(QFileInfo(shmPath(name)).exists() || QFileInfo(shmPath(name)).isSymLink());
    HostileObject::remove(shmPath(name));
}

void TestVirtualCamQueue::writersNeverTearFrames()
{
    video_queue *queue = createVirtualCamQueue(1920, 1080, 333333);
    QVERIFY(queue);
    video_queue *reader = openVirtualCamQueue();
    QVERIFY(reader);
    const int width = 64;
    const int height = 64;
    const int frames = 400;
    std::atomic_int running{2};
    // Both threads publish through the same queue handle. The thread's id fills the top byte of
    // the sequence number, so the two never use the same number.
    const auto writer = [&](quint32 id) {
        for (quint32 i = 0; i < quint32(frames); ++i) {
            virtualCamQueuePublish(queue, width, height, VirtualCamQueueLayout::Nv12,
                                   [&](unsigned char *data, qint64 bytes) {
                                       writeCheckedFrame(data, bytes, (id << 24) | i);
                                       return true;
                                   });
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        --running;
    };
    std::thread first(writer, 1u);
    std::thread second(writer, 2u);

    const VirtualCamFrameConverter copy(0, width, height, width, height);
    QByteArray frame(width * height * 3 / 2, '\0');
    int verified = 0;
    int torn = 0;
    while (running > 0) {
        const quint32 state = virtualCamQueueCheckReady(reader);
        QVERIFY(state >= 1 && state <= 3);
        // The state is 1 until the first frame arrives, so the reader keeps polling.
        if (state != 2)
            continue;
        // The newest number is taken on both sides of the read to learn how far the writers got
        // meanwhile.
        const quint32 before = __atomic_load_n(&reader->header->newest, __ATOMIC_ACQUIRE);
        qint64 stamp = 0;
        if (!virtualCamQueueRead(reader, copy, reinterpret_cast<unsigned char *>(frame.data()), &stamp))
            continue;
        const quint32 after = __atomic_load_n(&reader->header->newest, __ATOMIC_ACQUIRE);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(reader->header->slotOffsets[i], kOffsets[i]);
        // With three slots, frame 8 returns to the slot of frame 5 and can be under way once the
        // newest number reaches 7. A read that began at 5 and ended at 7 or later proves nothing
        // and is skipped. The unsigned difference also holds across a wrap.
        if (after - before >= 2)
            continue;
        checkedFrameIntact(frame) ? ++verified : ++torn;
    }
    first.join();
    second.join();
    QCOMPARE(torn, 0);
    // Without this the test would pass even if each read had been skipped.
    QVERIFY(verified > 0);
    // 400 frames from each thread must give 800: a lost update between the writers would leave the
    // number lower.
    QCOMPARE(rawU32(4), quint32(2 * frames));
    closeVirtualCamQueue(reader);
    closeVirtualCamQueue(queue);
}

void TestVirtualCamQueue::writerSizesBackAResizedQueue_data()
{
    QTest::addColumn<qint64>("size");

    // The cuts hit different parts: the whole object, the header's 96 bytes, and the data of slot
    // 1. The last row grows the object, which must be noticed too.
    QTest::newRow("emptied") << qint64(0);
    QTest::newRow("cut inside the header") << qint64(40);
    QTest::newRow("cut inside slot 1") << qint64(kOffsets[1] + 4096);
    QTest::newRow("grown") << 2 * kQueueSize;
}

// Another process of this user resizes the queue between two frames: the
// writer neither faults nor writes into a layout it did not make.
void TestVirtualCamQueue::writerSizesBackAResizedQueue()
{
    QFETCH(qint64, size);

    video_queue *queue = createVirtualCamQueue(1920, 1080, 333333);
    QVERIFY(queue);
    // Four frames take the counter to 4, so a queue that was laid out anew can be told from one
    // that carried on with 5.
    for (int frame = 1; frame <= 4; ++frame)
        QVERIFY(publishUniform(queue, 64, 32, 1));
    const QByteArray name = virtualCamQueueName().toLocal8Bit();
    const int fd = shm_open(name.constData(), O_RDWR, 0);
    QVERIFY(fd >= 0);
    QCOMPARE(ftruncate(fd, size), 0);
    close(fd);

    MessageCapture capture;
    // The next publish itself finds the wrong size, restores the object and still delivers its
    // frame.
    QVERIFY(publishUniform(queue, 64, 32, 7));
    QCOMPARE(QFileInfo(shmPath(virtualCamQueueName())).size(), kQueueSize);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(rawU32(12 + 4 * i), kOffsets[i]);
    // Numbering starts over: the frame is number 1 in slot 1. The interval must come from the
    // writer's own memory, since the first two rows cut it out of the header.
    QCOMPARE(rawU32(4), 1u);
    QCOMPARE(rawU32(8), 2u);
    QCOMPARE(rawI64(40), qint64(333333));
    QCOMPARE(rawBytes(virtualCamQueueName(), kOffsets[1] + 32, 64 * 32 * 3 / 2), QByteArray(64 * 32 * 3 / 2, char(7)));
    video_queue *reader = openVirtualCamQueue();
    QVERIFY(reader);
    QCOMPARE(virtualCamQueueCheckReady(reader), 2u);
    closeVirtualCamQueue(reader);

    // The restored queue carries on normally, and the event was logged once in total.
    QVERIFY(publishUniform(queue, 64, 32, 8));
    QCOMPARE(rawU32(4), 2u);
    QCOMPARE(capture.count(QStringLiteral("was resized or overwritten by another process")), 1);
    closeVirtualCamQueue(queue);
}

// The object shrinks while a frame is copied in: the frame is dropped with
// one line, and the next one goes into the queue sized back.
void TestVirtualCamQueue::frameCutWhileWrittenIsDropped()
{
    video_queue *queue = createVirtualCamQueue(1920, 1080, 333333);
    QVERIFY(queue);
    QVERIFY(publishUniform(queue, 64, 32, 1));
    // Opened beforehand, because the cut has to happen inside the callback, after publish has made
    // its own checks.
    const int fd = shm_open(virtualCamQueueName().toLocal8Bit().constData(), O_RDWR, 0);
    QVERIFY(fd >= 0);

    MessageCapture capture;
    for (int cut = 0; cut < 2; ++cut) {
        const bool published =
            virtualCamQueuePublish(queue, 64, 32, VirtualCamQueueLayout::Nv12, [fd](unsigned char *data, qint64 bytes) {
                // The slot begins far beyond the 4096 bytes that remain, so the memset touches
                // mapped pages with nothing behind them. On Linux that raises SIGBUS, which the
                // publish has to survive.
                if (ftruncate(fd, 4096) != 0)
                    return false;
                std::memset(data, 3, size_t(bytes));
                // The callback reports success, so the false result below comes from publish
                // noticing the loss itself.
                return true;
            });
        QVERIFY(!published);
    }
    close(fd);
    // The second round works on a queue that was sized back and cut again, and still adds no
    // second line.
    QCOMPARE(capture.count(QStringLiteral("shrank while a frame was written; frame dropped")), 1);

    QVERIFY(publishUniform(queue, 64, 32, 9));
    QCOMPARE(QFileInfo(shmPath(virtualCamQueueName())).size(), kQueueSize);
    // The dropped frames aren't counted: after the new layout this frame is number 1 in slot 1.
    QCOMPARE(rawU32(4), 1u);
    QCOMPARE(rawBytes(virtualCamQueueName(), kOffsets[1] + 32, 16), QByteArray(16, char(9)));
    closeVirtualCamQueue(queue);
}

// The tests start this same program again with one of these words as its argument, which gives
// them a writer or reader in a process of its own.
OCUVI_TEST_CHILD_MODE(kKilledWriterWord, runKilledWriter)
OCUVI_TEST_CHILD_MODE(kHolderWord, runHolder)
OCUVI_TEST_CLASS(TestVirtualCamQueue)
#include "tst_virtualcamqueue.moc"
