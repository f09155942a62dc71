/*
 * Feeds small pictures of known colours to convertBgrToNv12 and compares the NV12 bytes it writes.
 * The output holds one luma byte per pixel, then one interleaved U, V pair for each block of two
 * by two pixels, so it takes width * height * 3 / 2 bytes. The data tables supply the cases and
 * filled() the source pixels. A conversion returns the picture's height; a refusal returns 0 and
 * leaves the output as it was.
 */
#include "studiodesk/teleprompter/BgrToNv12.h"

#include "TestSuite.h"

#include <QtTest>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A picture of one colour, bytes per pixel wide, any filler after B, G, R.
Bytes filled(int width, int height, int bytesPerPixel, uint8_t b, uint8_t g, uint8_t r)
{
    // The fourth byte of a four-byte pixel keeps this filler, so a converter that steps by three
    // or reads it as colour gives wrong values.
    Bytes pixels(size_t(width * height * bytesPerPixel), 0x5a);
    for (size_t p = 0; p < pixels.size(); p += size_t(bytesPerPixel)) {
        pixels[p] = b;
        pixels[p + 1] = g;
        pixels[p + 2] = r;
    }
    return pixels;
}

} // namespace

class TestBgrToNv12 : public QObject
{
    Q_OBJECT

private slots:
    void convertsBlocks_data()
    {
        QTest::addColumn<int>("bytesPerPixel");
        QTest::addColumn<int>("width");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("luma");
        QTest::addColumn<int>("u");
        QTest::addColumn<int>("v");
        QTest::newRow("black") << 3 << 2 << QColor(0, 0, 0) << 16 << 128 << 128;
        QTest::newRow("white") << 3 << 2 << QColor(255, 255, 255) << 235 << 128 << 128;
        // Y = 0.257 * 255 + 16 -> 82, U = -0.148 * 255 + 128 -> 90, V = 0.439 * 255 + 128 -> 240.
        // Black and white stop at 16 and 235 because the luma range is limited.
        QTest::newRow("red") << 3 << 2 << QColor(255, 0, 0) << 82 << 90 << 240;
        QTest::newRow("red, four bytes, 4 x 2") << 4 << 4 << QColor(255, 0, 0) << 82 << 90 << 240;
    }
    void convertsBlocks()
    {
        QFETCH(int, bytesPerPixel);
        QFETCH(int, width);
        QFETCH(QColor, colour);
        QFETCH(int, luma);
        QFETCH(int, u);
        QFETCH(int, v);
        // Two rows make one row of blocks, so the chroma loop below covers all the chroma with a
        // single pass over the width.
        const int height = 2;
        const Bytes source = filled(width, height, bytesPerPixel, uint8_t(colour.blue()), uint8_t(colour.green()),
                                    uint8_t(colour.red()));
        // One guard byte past the end shows nothing is written beyond NV12's size.
        const size_t size = size_t(width * height * 3 / 2);
        Bytes out(size + 1, 0xee);
        QCOMPARE(convertBgrToNv12(source.data(), bytesPerPixel, width, height, out.data()), height);
        for (int i = 0; i < width * height; ++i)
            QCOMPARE(int(out[size_t(i)]), luma);
        for (int j = 0; j < width; j += 2) {
            QCOMPARE(int(out[size_t(width * height + j)]), u);
            QCOMPARE(int(out[size_t(width * height + j + 1)]), v);
        }
        QCOMPARE(out[size], uint8_t(0xee));
    }

    // Each block has its own chroma pair: the mean of its four pixels.
    void averagesEachBlock()
    {
        // Pixels 0 to 3 are the top row and 4 to 7 the bottom one, so the left block is 0, 1, 4, 5
        // and the right block 2, 3, 6, 7.
        const int width = 4;
        const int height = 2;
        Bytes source = filled(width, height, 3, 0, 0, 0);
        // Right block: one white pixel among three black ones.
        source[3 * 3 + 0] = source[3 * 3 + 1] = source[3 * 3 + 2] = 255;
        // Left block all blue.
        for (int pixel : {0, 1, 4, 5})
            source[size_t(pixel * 3)] = 255;
        Bytes out(size_t(width * height * 3 / 2), 0);
        QCOMPARE(convertBgrToNv12(source.data(), 3, width, height, out.data()), height);
        const uint8_t *chroma = out.data() + width * height;
        // Luma is not averaged: white pixel 3 keeps 235 beside black pixel 2 at 16.
        QCOMPARE(int(out[3]), 235);
        QCOMPARE(int(out[2]), 16);
        // Blue: U = 0.439 * 255 + 128 -> 240, V = -0.071 * 255 + 128 -> 110.
        QCOMPARE(int(chroma[0]), 240);
        QCOMPARE(int(chroma[1]), 110);
        // White is neutral: the block stays neutral.
        QCOMPARE(int(chroma[2]), 128);
        QCOMPARE(int(chroma[3]), 128);
    }

    void refusesBadInput_data()
    {
        QTest::addColumn<int>("bytesPerPixel");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("nullSource");
        // Each row breaks one condition and keeps the rest valid, so a failure points at the check
        // that is missing.
        QTest::newRow("odd width") << 3 << 3 << 2 << false;
        QTest::newRow("odd height") << 3 << 2 << 3 << false;
        QTest::newRow("zero width") << 3 << 0 << 2 << false;
        QTest::newRow("negative height") << 3 << 2 << -2 << false;
        QTest::newRow("two bytes a pixel") << 2 << 2 << 2 << false;
        QTest::newRow("null source") << 3 << 2 << 2 << true;
    }
    void refusesBadInput()
    {
        QFETCH(int, bytesPerPixel);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, nullSource);
        const Bytes source(64, 0x80);
        Bytes out(64, 0xee);
        QCOMPARE(convertBgrToNv12(nullSource ? nullptr : source.data(), bytesPerPixel, width, height, out.data()), 0);
        // The fill value must survive everywhere: a refusal comes before the first write.
        QCOMPARE(out, Bytes(64, 0xee));
        QCOMPARE(convertBgrToNv12(source.data(), 3, 2, 2, nullptr), 0);
    }
};

OCUVI_TEST_CLASS(TestBgrToNv12)
#include "tst_bgrtonv12.moc"
