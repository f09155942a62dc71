/*
 * Checks a byte ring's capacity limits, its wrap-around and its behaviour when full or empty,
 * using small exact byte counts. Known byte patterns go in through write, and come back either by
 * read, which consumes them, or through the read pointer, which only looks. The positions matter
 * as much as the bytes: the cases steer the read and write positions to the ring's end to reach
 * the wrap.
 */
#include "TestSuite.h"
#include "VyoPainterBase/view/utils/curveAcceleration/CCycleBuffer.h"

#include <QtTest>

using VyoPainterBase::CCycleBuffer;

namespace {

// Neighbouring bytes differ by 7 modulo 256, so values repeat only after 256 bytes and data
// shifted by a few places does not compare equal.
QByteArray pattern(int length, int seed)
{
    QByteArray bytes(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        bytes[i] = char((seed + i * 7) & 0xFF);
    return bytes;
}

// Copies the unread bytes without consuming them, so the result stays valid after later writes. A
// null view gives an empty array.
QByteArray unread(const CCycleBuffer &ring)
{
    int length = -1;
    const unsigned char *view = ring.getReadPointer(&length);
    return view ? QByteArray(reinterpret_cast<const char *>(view), length) : QByteArray();
}

} // namespace

// The byte ring serial sessions gather received bytes in.
class TestCycleBuffer : public QObject
{
    Q_OBJECT

private slots:
    void capacityIsKeptInRange_data();
    void capacityIsKeptInRange();
    void wrappedBytesStayContiguous();
    void refusesWhatDoesNotFit();
    void readsAndEmptyRing();
};

// Sizes outside 4096 to 65536 are moved to the nearer limit; 4095 tests the edge just below the
// least.
void TestCycleBuffer::capacityIsKeptInRange_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("capacity");
    QTest::newRow("zero") << 0 << 4096;
    QTest::newRow("below the least") << 4095 << 4096;
    QTest::newRow("within") << 5000 << 5000;
    QTest::newRow("above the most") << 100000 << 65536;
}

void TestCycleBuffer::capacityIsKeptInRange()
{
    QFETCH(int, asked);
    QFETCH(int, capacity);
    CCycleBuffer ring(asked);
    QCOMPARE(ring.capacity(), capacity);
    QCOMPARE(ring.getFreeSize(), capacity);
    QVERIFY(ring.isEmpty());
    QVERIFY(!ring.isFull());
}

// Bytes that run past the end of the ring are still seen in one piece, and
// so are those written in front of the read position afterwards.
void TestCycleBuffer::wrappedBytesStayContiguous()
{
    CCycleBuffer ring(4096);
    const QByteArray first = pattern(4000, 1);
    QCOMPARE(ring.write(first.constData(), first.size()), 4000);
    QByteArray out(3980, 0);
    // Leaves 20 unread bytes at positions 3980 to 3999, with 96 free places before the end.
    QCOMPARE(ring.read(out.data(), out.size()), 3980);
    QCOMPARE(out, first.left(3980));

    const QByteArray second = pattern(100, 50);
    QCOMPARE(ring.write(second.constData(), second.size()), 100);
    // Of the 100 bytes, 96 fill the ring to its end and the other 4 go to its start.
    QCOMPARE(ring.getWritePos(), 4);
    QCOMPARE(unread(ring), first.right(20) + second);

    const QByteArray third = pattern(20, 90);
    QCOMPARE(ring.write(third.constData(), third.size()), 20);
    QCOMPARE(ring.getLength(), 140);
    QCOMPARE(unread(ring), first.right(20) + second + third);

    // The request exceeds the 140 bytes held, so read returns what there is.
    QByteArray all(200, 0);
    QCOMPARE(ring.read(all.data(), all.size()), 140);
    QCOMPARE(all.left(140), first.right(20) + second + third);
    QVERIFY(ring.isEmpty());
}

void TestCycleBuffer::refusesWhatDoesNotFit()
{
    CCycleBuffer ring(0);
    const QByteArray burst = pattern(5000, 3);
    QCOMPARE(ring.write(burst.constData(), burst.size()), 4096);
    QVERIFY(ring.isFull());
    QCOMPARE(ring.getLength(), 4096);
    QCOMPARE(ring.write(burst.constData(), 1), 0);
    QCOMPARE(ring.write(burst.constData(), 0), 0);
    QCOMPARE(ring.write(burst.constData(), -5), 0);
    // Both positions are 0 here, just as in a new ring, so only the length tells full from empty.
    QCOMPARE(ring.getWritePos(), 0);
    QCOMPARE(unread(ring), burst.left(4096));

    char one = 0;
    QCOMPARE(ring.read(&one, 1), 1);
    QCOMPARE(one, burst.at(0));
    QVERIFY(!ring.isFull());
    QCOMPARE(ring.getFreeSize(), 1);

    // With the free space in front of the read position, a write stops there.
    QCOMPARE(ring.write(burst.constData(), 10), 1);
    QVERIFY(ring.isFull());
}

void TestCycleBuffer::readsAndEmptyRing()
{
    CCycleBuffer ring(4096);
    // Starts at -1 to show that the call sets the length to 0 even when it returns null.
    int length = -1;
    QVERIFY(!ring.getReadPointer(&length));
    QCOMPARE(length, 0);
    char out[8];
    QCOMPARE(ring.read(out, 8), 0);

    // A write reaching exactly the ring's end leaves the write position at 0.
    const QByteArray fill = pattern(4096 - 10, 5);
    // 4086 bytes leave exactly ten places before the end, which the later write of ten fills.
    ring.write(fill.constData(), fill.size());
    ring.read(out, 8);
    QCOMPARE(ring.write("0123456789", 10), 10);
    QCOMPARE(ring.getWritePos(), 0);
    QCOMPARE(ring.getLength(), 4096 - 8);
    ring.clear();
    QVERIFY(ring.isEmpty());
    // Eight bytes were read before, so clear has to move the read position back as well as drop
    // the data.
    QCOMPARE(ring.getReadPos(), 0);
    QCOMPARE(ring.read(out, 8), 0);
}

OCUVI_TEST_CLASS(TestCycleBuffer)
#include "tst_cyclebuffer.moc"
