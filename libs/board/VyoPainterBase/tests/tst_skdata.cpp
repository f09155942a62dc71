/*
 * Tests that the byte buffer owns a copy of what it is given, how it compares, and how it prints
 * as hex, with bad lengths and empty buffers included.
 */
#include "MessageCapture.h"
#include "TestSuite.h"
#include "VyoPainterBase/shapekit/SKData.h"

#include <QtTest>

#include <memory>

// The shape kit's byte buffer.
class TestSKData : public QObject
{
    Q_OBJECT

private slots:
    void buffersHoldCopies();
    void equality();
    void colours();
    void hexForm();
};

void TestSKData::buffersHoldCopies()
{
    unsigned char bytes[3] = {1, 2, 3};
    SKData buffer(bytes, 3);
    // Changing the source afterwards must not reach the buffer.
    bytes[0] = 9;
    QCOMPARE(buffer.length(), 3);
    QCOMPARE(int(buffer.data()[0]), 1);

    // A null pointer with a length, or a negative length, gives an empty buffer.
    QCOMPARE(SKData(nullptr, 5).length(), 0);
    QCOMPARE(SKData(bytes, -1).data(), nullptr);

    SKData copy(buffer);
    buffer.setData(bytes, 0);
    QCOMPARE(buffer.length(), 0);
    QCOMPARE(copy.length(), 3);
    buffer.setFrom(&copy);
    QVERIFY(buffer.equals(&copy));
    buffer.setFrom(nullptr);
    QCOMPARE(buffer.length(), 0);
}

void TestSKData::equality()
{
    const unsigned char bytes[2] = {7, 8};
    const SKData first(bytes, 2);
    const SKData same(bytes, 2);
    const SKData shorter(bytes, 1);
    const SKData empty;
    QVERIFY(first.equals(&same));
    QVERIFY(!first.equals(&shorter));
    QVERIFY(!first.equals(nullptr));
    // An empty buffer equals nothing, not even itself.
    QVERIFY(!empty.equals(&empty));
}

void TestSKData::colours()
{
    // The factories return new objects that the caller must delete.
    std::unique_ptr<SKData> zero(SKData::zeroColor());
    QCOMPARE(zero->hexText(), std::string("0x00000000"));
    // The last argument is stored first, so the text reads 44 to 11.
    std::unique_ptr<SKData> fromBytes(SKData::fromBytes(0x11, 0x22, 0x33, 0x44));
    QCOMPARE(fromBytes->hexText(), std::string("0x44332211"));
}

void TestSKData::hexForm()
{
    const unsigned char bytes[3] = {0x00, 0xab, 0x0f};
    QCOMPARE(SKData(bytes, 3).hexText(), std::string("0x00ab0f"));
    QCOMPARE(SKData().hexText(), std::string("data length is 0"));

    MessageCapture capture;
    // The capture must exist before the dump, which writes to the debug log.
    SKData(bytes, 3).dumpHex();
    QCOMPARE(capture.lines(QtDebugMsg), QStringList{QStringLiteral("0x00ab0f")});
}

OCUVI_TEST_CLASS(TestSKData)

#include "tst_skdata.moc"
