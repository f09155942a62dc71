/*
 * Feeds small fixtures to the GPU members of gpupost and compares the bytes they return with
 * GpuReference or with the CPU light wraps. Most tests share m_post, which initTestCase creates
 * first; the tests of the gray mask history and of the mini-mask chain use objects of their own.
 * The larger tests rebuild the library's chain on the host one stage after another: binarise,
 * scale up, blur, then wrap. Results that the object supplies stay in its buffers, so they are
 * compared before a later call can overwrite them.
 */
#include "GpuReference.h"
#include "LogLines.h"
#include "TestSuite.h"
#include "gpupost.h"

#include <QtTest>

#include <cmath>
#include <memory>

using namespace GpuReference;
using VYOAICL::gpupost;

// Each GPU member against a direct computation on small fixtures, within a
// tolerance per operation: exact for integer kernels (erosion, dilation, box
// blur, blends, binarisation, the mask chain), 1 where device and host floats
// may round apart (Gaussian weights, mask smoothing, light wrap against the
// CPU path's float factors), 2 for the blending light wrap, whose fixed-point
// alpha differs from the CPU path's float one by up to one step.
class TestGpuOperations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void filters_data();
    void filters();
    void callerBufferAndReuse();
    void blends_data();
    void blends();
    void lightWrap_data();
    void lightWrap();
    void maskBlend();
    void grayToBWSmoothsFromTheThirdFrame();
    void floatMask_data();
    void floatMask();
    void maskUp_data();
    void maskUp();
    void maskUpGray();
    void miniMaskLightWrap_data();
    void miniMaskLightWrap();
    void refusals_data();
    void refusals();
    void channelMessageOnlyThrice();
    void workSizeFollowsEveryBind();
    void completionModels();

private:
    // Shared by the tests and kept in use after refused calls, so a refusal must leave it able to
    // work.
    std::unique_ptr<gpupost> m_post;
};

namespace {

// Unequal sides let a mix-up of width and height show.
constexpr int kW = 13;
constexpr int kH = 9;

// The data columns carry these as int, which needs no metatype declaration.
enum Op { OpErosion, OpDilation, OpBox, OpGauss };

// Runs from 0 at e0 to 1 at e1 with a flat slope at both ends; halfway u is 0.5 and the result
// 0.25 * 2 = 0.5. An x equal to e1 takes the formula and still gives 1. Equal edges never reach
// the division, as x is then at or below e0 or above e1.
float smoothStep(float e0, float e1, float x)
{
    if (x <= e0)
        return 0.0f;
    if (x > e1)
        return 1.0f;
    const float u = (x - e0) / (e1 - e0);
    return u * u * (3.0f - 2.0f * u);
}

// The GPU light wrap writes nothing where its fixed-point alpha is 0, the CPU
// one from an alpha of 0.003 on: those few pixels are left out.
int lightWrapDiff(const uchar *gpu, const uchar *cpu, const Image &mask, int maskChannels, int components)
{
    int worst = 0;
    for (size_t i = 0; i < mask.size() / size_t(maskChannels); ++i) {
        const float a = smoothStep(kCovX, kCovY, mask[i * size_t(maskChannels)] * 0.00392156f);
        // With edges of 0.2 and 0.8 this drops mask value 56 alone: its a is 0.0031, and times 255
        // that is 0.80. Value 55 gives 0.0020 and stays in, as both sides treat it as empty; value
        // 57 gives 0.0045, or 1.15 as a byte, and stays in as well.
        if (a >= 0.003f && a * 255.0f < 1.0f)
            continue;
        for (int c = 0; c < 4; ++c) {
            // Bit c selects channel c, so 0x7 compares the colours and leaves the alpha out.
            if (components & (1 << c))
                worst = std::max(worst, std::abs(int(gpu[i * 4 + size_t(c)]) - int(cpu[i * 4 + size_t(c)])));
        }
    }
    return worst;
}

// Every channel gets the gray value, the fourth included, so the outcome does not depend on which
// channel of the mask is read.
Image replicate(const Image &gray, int n)
{
    Image out(gray.size() * size_t(n));
    for (size_t i = 0; i < gray.size(); ++i)
        for (int c = 0; c < n; ++c)
            out[i * size_t(n) + size_t(c)] = gray[i];
    return out;
}

} // namespace

void TestGpuOperations::initTestCase()
{
    m_post = std::make_unique<gpupost>(nullptr, nullptr);
    // Qt Test skips the rest of the class when this slot fails, so the other tests can use m_post
    // without checking it.
    QCOMPARE(m_post->GetClInitStatusCode(), 0);
    QVERIFY2(gpupost::GetPlatformCount() > 0, "no OpenCL platform: pocl-opencl-icd is missing");
}

void TestGpuOperations::filters_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("size");
    QTest::addColumn<float>("sigma");
    QTest::addColumn<int>("tolerance");
    // Each channel count gives twelve rows: three filters at three sizes, two Gaussian ones and
    // the capped box.
    for (int n : {1, 4}) {
        for (int size : {0, 3, 5}) {
            QTest::addRow("erosion n%d size%d", n, size) << int(OpErosion) << n << size << 0.0f << 0;
            QTest::addRow("dilation n%d size%d", n, size) << int(OpDilation) << n << size << 0.0f << 0;
            QTest::addRow("box n%d size%d", n, size) << int(OpBox) << n << size << 0.0f << 0;
        }
        QTest::addRow("gauss n%d size5 sigma1.5", n) << int(OpGauss) << n << 5 << 1.5f << 1;
        QTest::addRow("gauss n%d size7 sigma0", n) << int(OpGauss) << n << 7 << 0.0f << 1;
        QTest::addRow("box n%d size 99 capped", n) << int(OpBox) << n << 99 << 0.0f << 0;
    }
}

void TestGpuOperations::filters()
{
    QFETCH(int, op);
    QFETCH(int, channels);
    QFETCH(int, size);
    QFETCH(float, sigma);
    QFETCH(int, tolerance);
    Image image = noise(kW, kH, channels, 7);
    uchar *result = nullptr;
    Image expected;
    switch (op) {
    case OpErosion:
        result = m_post->Erosion(image.data(), size, kW, kH, channels);
        expected = separable(image, kW, kH, channels, Filter::Erosion, size);
        break;
    case OpDilation:
        result = m_post->Dilation(image.data(), size, kW, kH, channels);
        expected = separable(image, kW, kH, channels, Filter::Dilation, size);
        break;
    case OpBox:
        result = m_post->BlurBox(image.data(), size, kW, kH, channels);
        // The box blur caps its size at 60, so the row with 99 is compared with a reference of 60,
        // while 0, 3 and 5 pass through unchanged. The other filters get the size as it is.
        expected = separable(image, kW, kH, channels, Filter::Box, std::min(size, 60));
        break;
    default:
        result = m_post->BlurGauss(image.data(), size, kW, kH, channels, sigma);
        expected = gauss(image, kW, kH, channels, size, sigma);
        break;
    }
    // The result is checked for null first, as maxDiff reads through it.
    QVERIFY(result);
    QVERIFY2(maxDiff(result, expected, channels) <= tolerance,
             qPrintable(QStringLiteral("off by %1").arg(maxDiff(result, expected, channels))));
}

void TestGpuOperations::callerBufferAndReuse()
{
    Image image = noise(kW, kH, 4, 11);
    const Image expected = separable(image, kW, kH, 4, Filter::Box, 3);
    uchar *first = m_post->BlurBox(image.data(), 3, kW, kH, 4);
    uchar *second = m_post->BlurBox(image.data(), 3, kW, kH, 4);
    QVERIFY(first);
    // An unchanged size must give the same buffer again, so a caller who needs to keep a result
    // has to copy it.
    QCOMPARE(second, first);
    Image mine(expected.size(), 0);
    QVERIFY(m_post->BlurBox(image.data(), mine.data(), 3, kW, kH, 4));
    QCOMPARE(mine, expected);
    // The call with the caller's own buffer must not have disturbed the object's, which still
    // holds the earlier result.
    QCOMPARE(maxDiff(first, expected, 4), 0);
}

void TestGpuOperations::blends_data()
{
    QTest::addColumn<int>("inputs");
    QTest::addColumn<int>("maskChannels");
    // blend2 has no mask; its test returns before the column is used.
    QTest::newRow("blend2") << 2 << 4;
    QTest::newRow("blend3 gray mask") << 3 << 1;
    QTest::newRow("blend3 four-channel mask") << 3 << 4;
}

void TestGpuOperations::blends()
{
    QFETCH(int, inputs);
    QFETCH(int, maskChannels);
    Image a = noise(kW, kH, 4, 21), background = noise(kW, kH, 4, 22), image = noise(kW, kH, 4, 23);
    // Fully transparent pixels on both sides take the kernels' other branches.
    for (size_t p = 0; p < 8; ++p) {
        // Pixels 0, 5, up to 35 of a and 0, 7, up to 49 of the background become transparent. Both
        // lists contain 0 and 35, so the case of two transparent inputs occurs too. The highest
        // index, 49, is well inside the 117 pixels.
        a[p * 4 * 5 + 3] = 0;
        background[p * 4 * 7 + 3] = 0;
    }
    if (inputs == 2) {
        uchar *result = m_post->Blend2(a.data(), background.data(), kW, kH, 4);
        QVERIFY(result);
        QCOMPARE(maxDiff(result, blend2(a, background, kW, kH), 4), 0);
        return;
    }
    Image mask = noise(kW, kH, maskChannels, 24);
    // Starting as null, the pointer passed by address makes the object supply the buffer and
    // report it here.
    uchar *result = nullptr;
    QVERIFY(m_post->Blend3(mask.data(), &result, background.data(), image.data(), kW, kH, maskChannels));
    QVERIFY(result);
    QCOMPARE(maxDiff(result, blend3(mask, maskChannels, background, image, kW, kH), 4), 0);
}

void TestGpuOperations::lightWrap_data()
{
    QTest::addColumn<bool>("blend");
    QTest::addColumn<int>("maskChannels");
    QTest::newRow("wrap") << false << 1;
    QTest::newRow("wrap four-channel mask") << false << 4;
    QTest::newRow("wrap and blend") << true << 1;
}

void TestGpuOperations::lightWrap()
{
    QFETCH(bool, blend);
    QFETCH(int, maskChannels);
    const Image gray = blob(kW, kH, 31);
    Image mask = replicate(gray, maskChannels);
    Image background = noise(kW, kH, 4, 32), image = noise(kW, kH, 4, 33);
    setAlpha(background, 255);
    uchar *gpu = m_post->LightWrap(mask.data(), background.data(), image.data(), kW, kH, maskChannels, kCovX, kCovY,
                                   kWrap, blend);
    QVERIFY(gpu);
    Image cpu(size_t(kW) * kH * 4);
    const VYOAICL::simple_image m = {mask.data(), maskChannels}, b = {background.data(), 4}, i = {image.data(), 4},
                                o = {cpu.data(), 4};
    if (blend) {
        QVERIFY(m_post->light_wrap_blend_Nc_cpu_fast(m, b, i, o, kW, kH, kCovX, kCovY, kWrap));
        // Only the colours are compared for the blending form, and two steps are allowed; the wrap
        // alone is held to one step with its alpha included.
        QVERIFY(lightWrapDiff(gpu, cpu.data(), mask, maskChannels, 0x7) <= 2);
    } else {
        QVERIFY(m_post->light_wrap_Nc_cpu_fast(m, b, i, o, kW, kH, kCovX, kCovY, kWrap));
        QVERIFY(lightWrapDiff(gpu, cpu.data(), mask, maskChannels, 0xf) <= 1);
    }
    // A transparent background lends no light: the foreground with the mask's alpha.
    setAlpha(background, 0);
    gpu = m_post->LightWrap(mask.data(), background.data(), image.data(), kW, kH, maskChannels, kCovX, kCovY, kWrap,
                            false);
    for (int p = 0; p < kW * kH; ++p) {
        const auto u = uchar(smoothStep(kCovX, kCovY, gray[size_t(p)] * 0.00392156f) * 255.0f);
        // Pixels at the ends of the edge are passed over, where rounding could turn the alpha into
        // 0 or full.
        if (u > 1 && u < 254)
            QCOMPARE(int(gpu[p * 4]), std::min(255, int(image[size_t(p) * 4])));
    }
}

void TestGpuOperations::maskBlend()
{
    const Image current = blob(kW, kH, 41), previous = noise(kW, kH, 1, 42);
    for (float ratio : {0.0f, 0.7f}) {
        uchar *result = nullptr;
        // The casts only satisfy the signature. Both ratios use the same two images and the
        // reference reads them after the call, so the call must leave its inputs unchanged.
        QVERIFY(m_post->MaskBlend(const_cast<uchar *>(current.data()), &result, const_cast<uchar *>(previous.data()),
                                  kW, kH, 1, ratio));
        QVERIFY(result);
        QVERIFY(maxDiff(result, maskSmoothing(current, previous, kW, kH, ratio), 1) <= 1);
    }
}

void TestGpuOperations::grayToBWSmoothsFromTheThirdFrame()
{
    // An object of its own, because the history must start empty just as the reference's does.
    gpupost post(nullptr, nullptr);
    GrayToBW reference(kW, kH);
    int smoothedDiffers = 0;
    for (uint32_t frame = 0; frame < 4; ++frame) {
        Image mask = blob(kW, kH, 50 + frame);
        uchar *result = post.MaskGrayToBW(mask.data(), kW, kH, true);
        QVERIFY(result);
        // The reference keeps a history as well, so it must be stepped exactly once a frame and in
        // the same order as the GPU.
        const Image expected = reference.step(mask, true);
        QCOMPARE(maxDiff(result, expected, 4), 0);
        if (frame >= 2) {
            // A fresh reference without smoothing shows what this frame would give alone. At least
            // one of frames 2 and 3 has to differ from it, or the comparison above would also pass
            // with no smoothing at all.
            GrayToBW plain(kW, kH);
            smoothedDiffers += plain.step(mask, false) != expected ? 1 : 0;
        }
    }
    QVERIFY2(smoothedDiffers > 0, "the fixture never shows the smoothing");
}

void TestGpuOperations::floatMask_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("byte");
    // The expected bytes follow from scaling by 255, cutting the fraction and keeping the low
    // byte: 0.5 gives 127.5 and so 127, 2 gives 510 - 256 = 254, and -0.5 gives -127 + 256 = 129.
    // Values that are not finite have no such byte and are expected as 0.
    QTest::newRow("0") << 0.0f << 0;
    QTest::newRow("0.5") << 0.5f << 127;
    QTest::newRow("1") << 1.0f << 255;
    QTest::newRow("2 wraps") << 2.0f << 254;
    QTest::newRow("-0.5 wraps") << -0.5f << 129;
    QTest::newRow("not a number") << std::nanf("") << 0;
    QTest::newRow("infinite") << INFINITY << 0;
}

void TestGpuOperations::floatMask()
{
    QFETCH(float, value);
    QFETCH(int, byte);
    std::vector<float> values(6, value);
    uchar *gray = m_post->MaskF01ToGray(values.data(), 3, 2);
    QVERIFY(gray);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(int(gray[i]), byte);
}

void TestGpuOperations::maskUp_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("blurSize");
    QTest::addColumn<int>("tolerance");
    QTest::newRow("binary") << 1 << 0 << 0;
    // A blur size of 1 must act like none, which is why this row still asks for an exact match.
    QTest::newRow("binary, blur 1") << 4 << 1 << 0;
    QTest::newRow("blurred") << 1 << 5 << 1;
}

void TestGpuOperations::maskUp()
{
    QFETCH(int, channels);
    QFETCH(int, blurSize);
    QFETCH(int, tolerance);
    const int w0 = 12, h0 = 9, w1 = 48, h1 = 36;
    Image mask = replicate(blob(w0, h0, 61), channels);
    uchar *result = nullptr;
    // The null result is passed by reference and must come back pointing at the 48 x 36 mask.
    QVERIFY(m_post->MaskUpBW(mask.data(), result, blurSize, 1.5f, w0, h0, channels, w1, h1));
    QVERIFY(result);
    Image expected = maskChain(mask, w0, h0, channels, w1, h1);
    // Blurring comes after the scaling, so size and sigma are measured in pixels of the large
    // mask.
    if (blurSize >= 2)
        expected = gauss(expected, w1, h1, 1, blurSize, 1.5f);
    QVERIFY2(maxDiff(result, expected, 1) <= tolerance, qPrintable(QString::number(maxDiff(result, expected, 1))));
    if (blurSize < 2) {
        // Without a blur the enlarged mask must stay strictly two-valued, with no gray left from
        // the scaling.
        for (int i = 0; i < w1 * h1; ++i)
            QVERIFY(result[i] == 0 || result[i] == 255);
    }
}

void TestGpuOperations::maskUpGray()
{
    gpupost post(nullptr, nullptr);
    const int w0 = 12, h0 = 9, w1 = 48, h1 = 36;
    Image gray = blob(w0, h0, 71);
    uchar *result = post.MaskUpGray(gray.data(), 0, 0.0f, false, w0, h0, 1, w1, h1);
    QVERIFY(result);
    GrayToBW binarise(w0, h0);
    // A gray mask is binarised at its small size first. That step yields four channels, hence the
    // 4 here although the input has one.
    const Image expected = maskChain(binarise.step(gray, false), w0, h0, 4, w1, h1);
    QCOMPARE(maxDiff(result, expected, 1), 0);
}

void TestGpuOperations::miniMaskLightWrap_data()
{
    QTest::addColumn<int>("blurSize");
    QTest::addColumn<bool>("gray");
    QTest::newRow("sharp mask") << 0 << false;
    QTest::newRow("blurred mask") << 5 << false;
    QTest::newRow("gray mini mask") << 0 << true;
}

void TestGpuOperations::miniMaskLightWrap()
{
    QFETCH(int, blurSize);
    QFETCH(bool, gray);
    gpupost post(nullptr, nullptr);
    const int w0 = 12, h0 = 9, w1 = 48, h1 = 36;
    Image mini = blob(w0, h0, 81);
    Image background = noise(w1, h1, 4, 82), image = noise(w1, h1, 4, 83);
    setAlpha(background, 255);
    // Only the size is filled in. The call has to supply the pixels and the channel count, which
    // the checks below read back.
    VYOAICL::cl_sdk_image out = {w1, h1, 0, nullptr};
    const VYOAICL::cl_sdk_image miniImage = {w0, h0, 1, mini.data()};
    const VYOAICL::cl_sdk_image b = {w1, h1, 4, background.data()}, i = {w1, h1, 4, image.data()};
    uchar *result = gray ? post.MiniMaskLightWrapGray(miniImage, out, b, i, blurSize, 1.5f, kCovX, kCovY, kWrap,
                                                      false, false)
                         : post.MiniMaskLightWrap(miniImage, out, b, i, blurSize, 1.5f, kCovX, kCovY, kWrap, false);
    QVERIFY(result);
    QCOMPARE(out.pixels, result);
    QCOMPARE(out.pixelSize, 4);
    QCOMPARE(out.width, w1);
    QCOMPARE(out.height, h1);
    // Builds on the host the mask that the GPU derives internally, so that the CPU light wrap
    // starts from the same input. The gray form goes through the binarisation first, the other
    // straight into the chain.
    Image mask = gray ? maskChain(GrayToBW(w0, h0).step(mini, false), w0, h0, 4, w1, h1)
                      : maskChain(mini, w0, h0, 1, w1, h1);
    if (blurSize > 1)
        mask = gauss(mask, w1, h1, 1, blurSize, 1.5f);
    Image cpu(size_t(w1) * h1 * 4);
    QVERIFY(post.light_wrap_Nc_cpu_fast({mask.data(), 1}, {background.data(), 4}, {image.data(), 4}, {cpu.data(), 4},
                                        w1, h1, kCovX, kCovY, kWrap));
    // The blurred mask itself may be one step off the host's (its weights).
    QVERIFY(lightWrapDiff(result, cpu.data(), mask, 1, 0xf) <= (blurSize > 1 ? 3 : 1));
}

void TestGpuOperations::refusals_data()
{
    QTest::addColumn<int>("call");
    QTest::newRow("Blend2 with one channel") << 0;
    QTest::newRow("LightWrap with three channels") << 1;
    QTest::newRow("BlurBox with two channels") << 2;
    QTest::newRow("Erosion of width 0") << 3;
    QTest::newRow("Blend3 of negative height") << 4;
    QTest::newRow("MaskGrayToBW without a mask") << 5;
    QTest::newRow("MaskUpBW without a mask") << 6;
    QTest::newRow("MaskBlend with four channels") << 7;
    QTest::newRow("MaskUpBW to a target of one pixel") << 8;
    QTest::newRow("MiniMaskLightWrap with three channels") << 9;
    QTest::newRow("BlurGauss of a huge size") << 10;
}

void TestGpuOperations::refusals()
{
    QFETCH(int, call);
    Image buffer = noise(8, 8, 4, 1);
    uchar *p = buffer.data();
    uchar *none = nullptr;
    VYOAICL::cl_sdk_image out = {8, 8, 0, nullptr};
    switch (call) {
    // Both overloads are tried, the one returning its own buffer and the one reporting it through
    // a pointer.
    case 0: QVERIFY(!m_post->Blend2(p, p, 8, 8, 1)); QVERIFY(!m_post->Blend2(p, &none, p, 8, 8, 1)); break;
    case 1: QVERIFY(!m_post->LightWrap(p, p, p, 8, 8, 3, kCovX, kCovY, kWrap, false)); break;
    case 2: QVERIFY(!m_post->BlurBox(p, 3, 8, 8, 2)); break;
    case 3: QVERIFY(!m_post->Erosion(p, 3, 0, 8, 1)); break;
    case 4: QVERIFY(!m_post->Blend3(p, p, p, 8, -1, 1)); break;
    case 5: QVERIFY(!m_post->MaskGrayToBW(nullptr, 8, 8, false)); break;
    case 6: QVERIFY(!m_post->MaskUpBW(nullptr, 0, 0.0f, 4, 4, 1, 8, 8)); break;
    case 7: QVERIFY(!m_post->MaskBlend(p, p, 8, 8, 4, 0.5f)); break;
    // One pixel is too small a target for the enlarged mask.
    case 8: QVERIFY(!m_post->MaskUpBW(p, 0, 0.0f, 4, 4, 1, 1, 1)); break;
    case 9: QVERIFY(!m_post->MiniMaskLightWrap({4, 4, 3, p}, out, {8, 8, 4, p}, {8, 8, 4, p}, 0, 0, 0, 1, 0, false)); break;
    // 100000 x 100000 is ten thousand million pixels, more than a 32-bit int can count, and p has
    // 256 bytes, so the size must be refused before any pixel is read.
    default: QVERIFY(!m_post->BlurGauss(p, 3, 100000, 100000, 1, 1.0f)); break;
    }
}

void TestGpuOperations::channelMessageOnlyThrice()
{
    // One slot plays both parts: the child makes the five refused calls and returns, or it would
    // start a child of its own, and the parent counts the messages in its output. No refusals from
    // other tests are mixed in there.
    if (TestSuite::inChild()) {
        gpupost post;
        uchar pixel[16] = {};
        for (int i = 0; i < 5; ++i)
            QVERIFY(!post.LightWrap(pixel, pixel, pixel, 1, 1, 3, kCovX, kCovY, kWrap, false));
        return;
    }
    const QString output = TestSuite::runInChild("TestGpuOperations", "channelMessageOnlyThrice");
    QVERIFY_CHILD(output);
    // Five refused calls leave three messages: the calls go on failing after the message has
    // stopped.
    QCOMPARE(output.count(QStringLiteral("Windows only accepts 1 and 4 channels(input 3).")), 3);
}

void TestGpuOperations::workSizeFollowsEveryBind()
{
    Image a = noise(kW, kH, 4, 91), b = noise(kW, kH, 4, 92), small = noise(5, 4, 1, 93);
    const Image expected = blend2(a, b, kW, kH);
    QVERIFY(m_post->Blend2(a.data(), b.data(), kW, kH, 4));
    // This call needs only 5 x 4 = 20 work items. The blend after it must go back to 13 x 9 = 117,
    // although its kernel and inputs are the same as before.
    QVERIFY(m_post->Erosion(small.data(), 3, 5, 4, 1));
    uchar *again = m_post->Blend2(a.data(), b.data(), kW, kH, 4);
    QVERIFY(again);
    QCOMPARE(maxDiff(again, expected, 4), 0);
}

void TestGpuOperations::completionModels()
{
    Image a = noise(kW, kH, 4, 95), b = noise(kW, kH, 4, 96);
    const Image expected = blend2(a, b, kW, kH);
    // The model may change how completion is awaited but not the pixels. The shared object keeps
    // the last value set, 1, for whatever runs after this.
    for (int model : {0, 2, 1}) {
        m_post->SetModel(model);
        QCOMPARE(m_post->GetModel(), model);
        uchar *result = m_post->Blend2(a.data(), b.data(), kW, kH, 4);
        QVERIFY(result);
        QCOMPARE(maxDiff(result, expected, 4), 0);
    }
}

OCUVI_TEST_CLASS(TestGpuOperations)
#include "tst_gpuoperations.moc"
