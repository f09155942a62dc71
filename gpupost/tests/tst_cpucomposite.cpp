/*
 * Runs the CPU compositing calls of gpupost on images of one to sixteen pixels and compares the
 * bytes they write with values worked out in the test. Qt Test calls each _data slot first and
 * then its partner once for each row. Each test slot makes its own gpupost, so no buffer is
 * carried from one row to the next. Success is read from the returned pointer and the output
 * bytes, a refusal from a null return and an output left as it was.
 */
#include "GpuReference.h"
#include "TestSuite.h"
#include "gpupost.h"

#include <QtTest>

#include <vector>

using VYOAICL::gpupost;
using VYOAICL::simple_image;
using VYOAICL::uchar;
using GpuReference::kCovX;
using GpuReference::kCovY;
using GpuReference::kWrap;

// The CPU alpha blend and light wraps against the values their formulas give
// by hand: exact, as both sides truncate the same float.
class TestCpuComposite : public QObject
{
    Q_OBJECT

private slots:
    void alphaBlend_data();
    void alphaBlend();
    void lightWrapAtTheMaskEdges_data();
    void lightWrapAtTheMaskEdges();
    void threeChannelBlend();
    void objectBufferFollowsTheSize();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
};

void TestCpuComposite::alphaBlend_data()
{
    QTest::addColumn<int>("alpha");
    QTest::addColumn<int>("expected");   // channel 0 of base 100 under overlay 200
    QTest::newRow("alpha 1 keeps the base") << 1 << 100;
    // Mixing at 254 would give 100 * 0.0039 + 200 * 0.9961 = 199.6, cut to 199, so an expected 200
    // tells a copy from a mix.
    QTest::newRow("alpha 254 copies the overlay") << 254 << 200;
    // 100 * 0.498 + 200 * 0.502 = 150.2, cut to 150.
    QTest::newRow("alpha 128 mixes") << 128 << int(100.0f * (1.0f - 128 * 0.00392156f) + 200.0f * 128 * 0.00392156f);
}

void TestCpuComposite::alphaBlend()
{
    QFETCH(int, alpha);
    QFETCH(int, expected);
    gpupost post;
    uchar base[3] = {100, 50, 0};
    uchar overlay[4] = {200, 150, 250, uchar(alpha)};
    // The 7s mark bytes the call leaves alone. The base has three channels and so no alpha to hand
    // on, and out[3] must still be 7 afterwards.
    uchar out[4] = {7, 7, 7, 7};
    uchar *result = post.AlphaBlend2_cpu({base, 3}, {overlay, 4}, {out, 4}, 1, 1);
    QCOMPARE(result, out);
    QCOMPARE(int(out[0]), expected);
    QCOMPARE(int(out[3]), 7);   // a four-channel out keeps its alpha
}

void TestCpuComposite::lightWrapAtTheMaskEdges_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("background");   // its alpha; 0 means a three-channel background
    QTest::addColumn<int>("wrapOnly");     // expected channel 0 and alpha of light_wrap_Nc
    QTest::addColumn<int>("wrapOnlyAlpha");
    QTest::addColumn<int>("blended");      // expected channel 0 and alpha of light_wrap_blend_Nc
    QTest::addColumn<int>("blendedAlpha");
    // Image 100, background 80. At or below cov_x the mask is background.
    QTest::newRow("mask at cov_x") << 51 << 255 << 0 << 0 << 80 << 255;
    // 51 * 0.00392156 is 0.1999996, just under cov_x, so the wrap alone gives nothing and the
    // blend hands through the background with its own alpha of 128.
    QTest::newRow("mask at cov_x, half-transparent background") << 51 << 128 << 0 << 0 << 80 << 128;
    // Above cov_y alpha is 1 and the wrap factor falls toward 0 at 255.
    QTest::newRow("full mask") << 255 << 255 << 100 << 255 << 100 << 255;
    // v is 0.902 and k is (1 - 0.102 / 0.2) * 0.6 = 0.294, so both light wraps should give 80 *
    // 0.294 + 100 = 123.5, cut to 123.
    const float v = 230 * 0.00392156f;
    const float k = (1.0f - (v - kCovY) / (1.0f - kCovY)) * kWrap;
    QTest::newRow("mask above cov_y") << 230 << 255 << int(80 * k + 100) << 255 << int(80 * k + 100) << 255;
    QTest::newRow("three-channel background counts as opaque") << 230 << 0 << int(80 * k + 100) << 255
                                                                << int(80 * k + 100) << 255;
    // m is 0.502, u 0.503 and a 0.505. The wrap alone keeps the colour 148 and puts a into the
    // alpha as 128. The blend mixes 148 with the background's 80 by a, which gives 114.3, cut to
    // 114, and stays opaque.
    const float m = 128 * 0.00392156f, u = (m - kCovX) / (kCovY - kCovX), a = u * u * (3 - 2 * u);
    const int wrapped = int(80 * kWrap + 100);
    QTest::newRow("mask in the edge") << 128 << 255 << wrapped << int(a * 255) << int((80 * kWrap + 100) * a + (1 - a) * 80)
                                      << int(255.0f - 0.0f * (1.0f - a));
}

void TestCpuComposite::lightWrapAtTheMaskEdges()
{
    QFETCH(int, mask);
    QFETCH(int, background);
    QFETCH(int, wrapOnly);
    QFETCH(int, wrapOnlyAlpha);
    QFETCH(int, blended);
    QFETCH(int, blendedAlpha);
    gpupost post;
    uchar m[1] = {uchar(mask)};
    uchar image[4] = {100, 100, 100, 255};
    uchar bg[4] = {80, 80, 80, uchar(background)};
    // A zero in the column selects three channels. bg[3] is then zero as well, and a call that
    // took it for an alpha would see a transparent background instead of an opaque one.
    const int bgChannels = background ? 4 : 3;
    uchar out[4] = {};
    QVERIFY(post.light_wrap_Nc_cpu_fast({m, 1}, {bg, bgChannels}, {image, 4}, {out, 4}, 1, 1, kCovX, kCovY, kWrap));
    QCOMPARE(int(out[0]), wrapOnly);
    QCOMPARE(int(out[3]), wrapOnlyAlpha);
    // Both calls write to the same out, so the bytes of the first have to be compared before the
    // second runs.
    QVERIFY(post.light_wrap_blend_Nc_cpu_fast({m, 1}, {bg, bgChannels}, {image, 4}, {out, 4}, 1, 1, kCovX, kCovY,
                                              kWrap));
    QCOMPARE(int(out[0]), blended);
    QCOMPARE(int(out[3]), blendedAlpha);
}

void TestCpuComposite::threeChannelBlend()
{
    gpupost post;
    // Two pixels; the mask's step of 2 bytes reads bytes 0 and 2.
    uchar mask[4] = {255, 0, 10, 255};
    uchar bg[6] = {80, 80, 80, 80, 80, 80};
    uchar image[6] = {100, 100, 100, 100, 100, 100};
    // The null output makes the object supply the buffer. It has three channels here, so result[3]
    // is the first channel of the second pixel.
    uchar *result = post.light_wrap_blend_3c_cpu_fast(mask, bg, image, nullptr, 2, 1, 2, kCovX, kCovY, kWrap);
    QVERIFY(result);
    QCOMPARE(int(result[0]), 100);   // full mask: the image (no wrap at 255)
    QCOMPARE(int(result[3]), 80);    // mask 10 is below cov_x: the background
}

void TestCpuComposite::objectBufferFollowsTheSize()
{
    gpupost post;
    std::vector<uchar> a(4 * 4 * 4, 200), b(4 * 4 * 4, 100);
    // A target without pixels stands for the object's own buffer. Two calls of the same size must
    // return the same address.
    uchar *first = post.AlphaBlend2_cpu({a.data(), 4}, {b.data(), 4}, {nullptr, 4}, 4, 4);
    uchar *second = post.AlphaBlend2_cpu({a.data(), 4}, {b.data(), 4}, {nullptr, 4}, 4, 4);
    QVERIFY(first);
    QCOMPARE(second, first);
    // Fewer rows and three channels instead of four change the size needed, 24 bytes after 64, and
    // the result must still be right.
    uchar *smaller = post.AlphaBlend2_cpu({a.data(), 4}, {b.data(), 4}, {nullptr, 3}, 4, 2);
    QVERIFY(smaller);
    // The overlay's alpha is 100 as well, so the mix is 200 * 0.608 + 100 * 0.392 = 160.8, cut to
    // 160.
    QCOMPARE(int(smaller[0]), int(200 * (1 - 100 * 0.00392156f) + 100 * 100 * 0.00392156f));
}

void TestCpuComposite::refusalsWriteNothing_data()
{
    QTest::addColumn<int>("call");
    QTest::newRow("alpha blend of width 0") << 0;
    QTest::newRow("alpha blend with a three-channel overlay") << 1;
    QTest::newRow("light wrap without a mask") << 2;
    QTest::newRow("light wrap with a five-channel mask") << 3;
    QTest::newRow("blend 3c with mask step 0") << 4;
    QTest::newRow("blend Nc with a two-channel out") << 5;
}

void TestCpuComposite::refusalsWriteNothing()
{
    QFETCH(int, call);
    gpupost post;
    std::vector<uchar> in(64, 9), out(64, 0);
    uchar *p = in.data();
    const simple_image image = {p, 4}, target = {out.data(), 4};
    // Starting from a pointer that is not null means that only the refused call itself can make
    // the result null.
    uchar *result = p;
    switch (call) {
    case 0: result = post.AlphaBlend2_cpu(image, image, target, 0, 2); break;
    case 1: result = post.AlphaBlend2_cpu(image, {p, 3}, target, 2, 2); break;
    case 2: result = post.light_wrap_Nc_cpu_fast({nullptr, 1}, image, image, target, 2, 2, kCovX, kCovY, kWrap); break;
    case 3: result = post.light_wrap_Nc_cpu_fast({p, 5}, image, image, target, 2, 2, kCovX, kCovY, kWrap); break;
    case 4: result = post.light_wrap_blend_3c_cpu_fast(p, p, p, out.data(), 2, 2, 0, kCovX, kCovY, kWrap); break;
    default: result = post.light_wrap_blend_Nc_cpu_fast({p, 1}, image, image, {out.data(), 2}, 2, 2, kCovX, kCovY, kWrap); break;
    }
    QVERIFY(!result);
    QCOMPARE(out, std::vector<uchar>(64, 0));
}

OCUVI_TEST_CLASS(TestCpuComposite)
#include "tst_cpucomposite.moc"
