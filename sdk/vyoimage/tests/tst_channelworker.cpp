// The channel's GL worker and its basic picture passes under Mesa, the basic
// picture filter's values, and the chain's document pages.
#include "GlTestContext.h"
#include "TestSuite.h"
#include "beauty/OpenglBasicImageFilter.h"
#include "EngineStopWait.h"
#include "channel/CpuBasicPass.h"
#include "channel/ImageFilters.h"
#include "channel/PassThroughCrop.h"
#include "gl/TextureBuffer.h"
#include "gl/OpenglChannelWorker.h"
#include "gl/ShaderWorker.h"
#include "vyoimage/OpenglImageManager.h"
#include "vyoimage/VyoFilterTypes.h"

#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

using Map = BeautyFilterBase::ParameterMap;

// Each column of its own red, rows of their own green, so a shifted or
// flipped read-back shows.
QImage gradient(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGBA8888);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.setPixelColor(x, y, QColor(x * 255 / std::max(1, width - 1), y * 255 / std::max(1, height - 1), 90));
    }
    return picture;
}

// Smooth but steep waves (up to 10 levels a pixel) across and down, so a
// shift of a pixel shows while resampling changes little.
QImage waves(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGBA8888);
    for (int y = 0; y < height; ++y) {
        uchar *row = picture.scanLine(y);
        for (int x = 0; x < width; ++x) {
            row[4 * x] = uchar(std::lround(128 + 120 * std::sin(x / 12.0)));
            row[4 * x + 1] = uchar(std::lround(128 + 120 * std::sin(y / 12.0)));
            row[4 * x + 2] = uchar(std::lround(128 + 100 * std::sin((x + y) / 20.0)));
            row[4 * x + 3] = 255;
        }
    }
    return picture;
}

// A worker whose basic program can be made to miss its shader file.
class Worker : public OpenglChannelWorker
{
public:
    Worker()
        : OpenglChannelWorker(5, 6)
    {
    }

    bool missingBasicShader = false;

    // Runs the basic pass and reads the newest framebuffer back; null when
    // nothing was read.
    QImage draw(BeautyFilterBase &filter, const QImage &picture, bool inTransition = false)
    {
        runBasicPass({{BASIC_IMAGE_FILTER, &filter}}, picture, inTransition, false);
        bool clipped = false;
        int width = picture.width();
        int height = picture.height();
        getClipInfo(clipped, width, height);
        if (!clipped) {
            width = picture.width();
            height = picture.height();
        }
        QImage read(width, height, QImage::Format_RGBA8888);
        read.fill(Qt::transparent);
        const QImage untouched = read;
        readLastFboByAlpha(read.bits(), width, height, true);
        return read == untouched && !isInitialised() ? QImage() : read;
    }

    // The two work framebuffers and the clip framebuffer.
    QList<const QOpenGLFramebufferObject *> framebuffers() const
    {
        return {m_mainFbo.get(), m_altFbo.get(), m_clipFbo.get()};
    }

protected:
    ShaderFiles shaderFiles(Program program) const override
    {
        ShaderFiles files = OpenglChannelWorker::shaderFiles(program);
        if (program == BasicProgram && missingBasicShader)
            files.fragment = files.fragment + QStringLiteral(".absent");
        return files;
    }
};

OpenglBasicImageFilter *basicFilter(const Map &values)
{
    auto *filter = new OpenglBasicImageFilter;
    filter->setFilterParas(values);
    return filter;
}

// Straight colours of every kind, at opacities from opaque to clear.
QImage detailed(int width, int height)
{
    static const int alphas[] = {255, 255, 200, 128, 40, 1, 0};
    QImage picture(width, height, QImage::Format_RGBA8888);
    for (int y = 0; y < height; ++y) {
        uchar *row = picture.scanLine(y);
        for (int x = 0; x < width; ++x) {
            row[4 * x] = uchar(x * 37 + y * 3);
            row[4 * x + 1] = uchar(y * 29 + x * 11);
            row[4 * x + 2] = uchar((x + y) * 17);
            row[4 * x + 3] = uchar(alphas[(x / 3 + y) % 7]);
        }
    }
    return picture;
}

// The largest difference of one byte of two pictures of four bytes a pixel
// in the same order; -1 for other sizes.
int largestByteDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.depth() != 32 || b.depth() != 32)
        return -1;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar *first = a.constScanLine(y);
        const uchar *second = b.constScanLine(y);
        for (int i = 0; i < 4 * a.width(); ++i)
            largest = std::max(largest, std::abs(int(first[i]) - int(second[i])));
    }
    return largest;
}

// Byte i of the picture at (x, y), pixel centres at whole numbers plus a
// half, from the four nearest pixels (the edge ones repeated).
double sampledByte(const QImage &picture, double x, double y, int i)
{
    const double fx = std::clamp(x - 0.5, 0.0, double(picture.width() - 1));
    const double fy = std::clamp(y - 0.5, 0.0, double(picture.height() - 1));
    const int x0 = int(fx);
    const int y0 = int(fy);
    const int x1 = std::min(x0 + 1, picture.width() - 1);
    const int y1 = std::min(y0 + 1, picture.height() - 1);
    const auto at = [&](int px, int py) { return double(picture.constScanLine(py)[4 * px + i]); };
    const double top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * (fx - x0);
    const double bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * (fx - x0);
    return top + (bottom - top) * (fy - y0);
}

// The picture stretched over that size as a merge draws it, bilinearly.
QImage drawnAt(const QImage &picture, const QSize &size)
{
    const QImage bytes = picture.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    if (bytes.size() == size)
        return bytes;
    QImage drawn(size, QImage::Format_RGBA8888_Premultiplied);
    const double sx = double(bytes.width()) / size.width();
    const double sy = double(bytes.height()) / size.height();
    for (int y = 0; y < size.height(); ++y) {
        uchar *row = drawn.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            for (int i = 0; i < 4; ++i)
                row[4 * x + i] = uchar(std::lround(sampledByte(bytes, (x + 0.5) * sx, (y + 0.5) * sy, i)));
        }
    }
    return drawn;
}

// Each byte of one picture against the other's pixels up to reach pixels
// around it (a part shifted or sampled otherwise: within their range widened
// by tolerance; reach 0: differing by at most tolerance). On an anti-aliased
// rim and on the outermost pixels (the program blends in the pixels beyond
// the part there, a merge repeats the edge) the reach is at least a pixel
// and the range is widened by rimTolerance. An empty text means they agree.
QString shapeDifference(const QImage &actual, const QImage &expected, int reach, int tolerance, int rimTolerance)
{
    if (actual.size() != expected.size())
        return QStringLiteral("sizes differ");
    const auto byteAt = [&expected](int x, int y, int i) { return int(expected.constScanLine(y)[4 * x + i]); };
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const auto range = [&](int around, int i) {
                std::pair<int, int> found{255, 0};
                for (int ny = std::max(0, y - around); ny <= std::min(expected.height() - 1, y + around); ++ny) {
                    for (int nx = std::max(0, x - around); nx <= std::min(expected.width() - 1, x + around); ++nx)
                        found = {std::min(found.first, byteAt(nx, ny, i)), std::max(found.second, byteAt(nx, ny, i))};
                }
                return found;
            };
            const std::pair<int, int> alphas = range(1, 3);
            const bool edge = x == 0 || y == 0 || x == expected.width() - 1 || y == expected.height() - 1;
            const bool rim = edge || !(alphas.first == 255 || alphas.second == 0);
            const int around = rim ? std::max(reach, 1) : reach;
            const int widened = rim ? rimTolerance : tolerance;
            for (int i = 0; i < 4; ++i) {
                const int got = actual.constScanLine(y)[4 * x + i];
                const std::pair<int, int> wanted = range(around, i);
                if (got < wanted.first - widened || got > wanted.second + widened)
                    return QStringLiteral("byte %1 at %2,%3: %4 against %5 to %6")
                        .arg(i).arg(x).arg(y).arg(got).arg(wanted.first).arg(wanted.second);
            }
        }
    }
    return QString();
}

bool withinTolerance(const QColor &a, const QColor &b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

// What a channel in a scene at these basic parameters publishes for the
// picture, with its crop, once its chain has taken them (a picture other
// than the one given); false when none came or the channel did not stop.
bool publishedFor(int channelId, const _filter6_param &look, const QImage &picture, QImage &shown, QRect &crop)
{
    auto *channel = new ImageFilters(5, channelId, true);
    channel->setChannelTexShare(false);
    const std::shared_ptr<TextureBuffer> buffer = channel->textureBuffer();
    channel->setFilterParas(BASIC_IMAGE_FILTER, BASIC_IMAGE_PARAS, &look);
    const bool taken = QTest::qWaitFor(
        [&] {
            channel->setInputFrame(picture, false, true, false);
            return buffer->getPicture(shown, &crop) && !shown.isNull() && shown.cacheKey() != picture.cacheKey();
        },
        TestSuite::guardMs(30000));
    channel->stop();
    return waitStopped(channel) && taken;
}

} // namespace

class TestChannelWorker : public QObject
{
    Q_OBJECT

private slots:
    void uniforms();
    void filterValues();
    void cpuPassThrough_data();
    void cpuPassThrough();
    void colourThroughTheShader();
    void roundCamera_data();
    void roundCamera();
    void cornerRadiusCutsTheCorner();
    void mirrorFlipsColumns();
    void tiltIgnoredInsideATransition();
    void pageEdgeSkip_data();
    void pageEdgeSkip();
    void pageFramebuffersHoldWhatTheAreaShows();
    void missingProgramUntilPauseAndResume();
    void documentPages();
    void scenesShowTheFilteredChannel();
    void neutralClipIsTheMergesCrop_data();
    void neutralClipIsTheMergesCrop();
    void effectsNeedTheirPass_data();
    void effectsNeedTheirPass();
    void channelWithoutEffectHandsPicturesOver();
    void cpuColourMatchesTheShader_data();
    void cpuColourMatchesTheShader();
    void cpuColourTakesEveryFormat_data();
    void cpuColourTakesEveryFormat();
    void colourChannelLeavesTheCropToTheMerge();
    void cpuShapeMatchesTheShader_data();
    void cpuShapeMatchesTheShader();
    void roundChannelPublishesItsDisc();
    void premultipliedPictureDrawnAsStraight();
};

// The filter's values as they reach the program's uniforms.
void TestChannelWorker::uniforms()
{
    GlTestContext gl;
    QVERIFY(gl.makeCurrent());
    ShaderWorker program(":/filters/basic_image_filter_vertex.glsl", ":/filters/basic_image_filter_fragment.glsl");
    QVERIFY(program.isValid());
    program.bind();
    struct Row
    {
        const char *key;
        double value;
        const char *uniform;
        float expected;
    };
    const Row rows[] = {
        {"alpha_strength", 0.0, "alphaValue", 0.0f},        {"alpha_strength", 0.5, "alphaValue", 0.7465f},
        {"alpha_strength", 1.0, "alphaValue", 1.0f},        {"alpha_strength", 1.5, "alphaValue", 0.9501f},
        {"brightness_strength", 100, "brightness", 0.5f},   {"contrast_strength", -100, "contrast", 0.0f},
        {"contrast_strength", 0, "contrast", 1.0f},         {"contrast_strength", 100, "contrast", 2.0f},
        {"saturation_strength", -50, "saturation", 0.0f},   {"saturation_strength", 0, "saturation", 1.0f},
        {"saturation_strength", 50, "saturation", 2.0f},
    };
    OpenglBasicImageFilter filter;
    QOpenGLFunctions *f = gl.context()->functions();
    for (const Row &row : rows) {
        filter.setUniforms(program.program(), {{row.key, row.value}}, 64, 64);
        GLfloat value = -1.0f;
        f->glGetUniformfv(program.program()->programId(), program.program()->uniformLocation(row.uniform), &value);
        QVERIFY2(std::fabs(value - row.expected) < 1e-4f, qPrintable(QStringLiteral("%1 %2 gave %3")
                                                                       .arg(row.key)
                                                                       .arg(row.value)
                                                                       .arg(value)));
    }
    gl.doneCurrent();
}

void TestChannelWorker::filterValues()
{
    OpenglBasicImageFilter filter;
    // An untouched filter does not zoom.
    filter.setUniforms(nullptr, filter.getFilterParas(), 64, 64);
    QCOMPARE(filter.getScale(), 1.0f);
    filter.setUniforms(nullptr, {{"scale_strength", 25}, {"channel_width", 1279.7}}, 64, 64);
    QCOMPARE(filter.getScale(), 2.0f);
    QCOMPARE(filter.getChannelWidth(), 1279.0f);
    // Non-finite values keep the key's value; unknown keys never enter.
    filter.setFilterParas({{"scale_strength", 25}});
    filter.setFilterParas({{"scale_strength", std::nan("")}, {"foo", 1.0}, {"corner_radius", 12}});
    QCOMPARE(filter.getFilterParas().at("scale_strength"), 25.0);
    QCOMPARE(filter.getFilterParas().count("foo"), size_t(0));
    QCOMPARE(filter.getFilterParas().at("corner_radius"), 12.0);
    filter.setUniforms(nullptr, {{"scale_strength", INFINITY}}, 64, 64);
    QCOMPARE(filter.getScale(), 2.0f);

    // Pages are fitted to the channel's shape once both are known.
    const QSize fits[][2] = {{QSize(3000, 2000), QSize(1280, 853)},
                             {QSize(1000, 6000), QSize(212, 1280)},
                             {QSize(8000, 1000), QSize(1920, 240)}};
    const QSize channels[] = {QSize(1280, 720), QSize(720, 1280), QSize(1920, 1080)};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(BeautyFilterBase::fitPageSize(fits[i][0].width(), fits[i][0].height(), channels[i].width(),
                                               channels[i].height()),
                 fits[i][1]);
    }
    filter.setFilterParas({{"first_page_width", 3000}, {"first_page_height", 2000}});
    filter.setFilterParas({{"channel_width", 1280}, {"channel_height", 720}});
    QCOMPARE(filter.getFilterParas().at("first_page_width"), 1280.0);
    QCOMPARE(filter.getFilterParas().at("first_page_height"), 853.0);
    QVERIFY(BeautyFilterBase::fitPageSize(0, 0, 0, 0).isEmpty());
}

void TestChannelWorker::cpuPassThrough_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("expected");
    QTest::newRow("1282 wide") << 1282 << 1280;
    QTest::newRow("1278 wide") << 1278 << 1276;
    QTest::newRow("2 wide") << 2 << 2;
    QTest::newRow("1280 wide") << 1280 << 1280;
}

void TestChannelWorker::cpuPassThrough()
{
    QFETCH(int, width);
    QFETCH(int, expected);
    OpenglBasicImageFilter filter;
    cv::Mat in(8, width, CV_8UC3, cv::Scalar(10, 20, 30));
    cv::Mat out;
    filter.filter(in, out);
    QCOMPARE(out.cols, expected);
    QCOMPARE(out.rows, 8);
    QCOMPARE(out.at<cv::Vec3b>(4, expected - 1), cv::Vec3b(10, 20, 30));
    QImage image;
    filter.filterImage(QImage(width, 8, QImage::Format_RGBA8888), image);
    QCOMPARE(image.width(), expected);
}

void TestChannelWorker::colourThroughTheShader()
{
    QImage picture(32, 16, QImage::Format_RGBA8888);
    picture.fill(QColor(100, 150, 200));
    Worker worker;
    std::unique_ptr<OpenglBasicImageFilter> grey(basicFilter({{"saturation_strength", -50}}));
    const QImage greyed = worker.draw(*grey, picture);
    QVERIFY(!greyed.isNull());
    // Luminance of (100, 150, 200).
    QVERIFY2(withinTolerance(greyed.pixelColor(16, 8), QColor(143, 143, 143)), qPrintable(greyed.pixelColor(16, 8).name()));
    std::unique_ptr<OpenglBasicImageFilter> bright(basicFilter({{"brightness_strength", 100}}));
    QVERIFY(withinTolerance(worker.draw(*bright, picture).pixelColor(3, 3), QColor(228, 255, 255)));
    std::unique_ptr<OpenglBasicImageFilter> plain(basicFilter({}));
    QVERIFY(withinTolerance(worker.draw(*plain, picture).pixelColor(0, 0), QColor(100, 150, 200)));
}

void TestChannelWorker::roundCamera_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("side");
    QTest::newRow("no zoom") << 0.0 << 720;
    QTest::newRow("zoom 2") << 25.0 << 360;
}

// The centre square of the picture, cut to a disc.
void TestChannelWorker::roundCamera()
{
    QFETCH(double, zoom);
    QFETCH(int, side);
    const QImage picture = gradient(1280, 720);
    Worker worker;
    std::unique_ptr<OpenglBasicImageFilter> filter(
        basicFilter({{"is_round_camera", 1}, {"scale_strength", zoom}, {"channel_width", 1280}, {"channel_height", 720}}));
    const QImage disc = worker.draw(*filter, picture);
    QCOMPARE(disc.size(), QSize(side, side));
    bool clipped = false;
    int width = 0;
    int height = 0;
    worker.getClipInfo(clipped, width, height);
    QVERIFY(clipped);
    const int half = side / 2;
    QVERIFY(withinTolerance(disc.pixelColor(half, half), picture.pixelColor(640, 360), 4));
    QCOMPARE(disc.pixelColor(2, 2).alpha(), 0);
    QCOMPARE(disc.pixelColor(side - 3, side - 3).alpha(), 0);
    // Inside the disc near its top and left edges.
    QCOMPARE(disc.pixelColor(half, 4).alpha(), 255);
    QCOMPARE(disc.pixelColor(4, half).alpha(), 255);
    QVERIFY(withinTolerance(disc.pixelColor(4, half), picture.pixelColor(640 - half + 4, 360), 4));
}

void TestChannelWorker::cornerRadiusCutsTheCorner()
{
    const QImage picture = gradient(128, 64);
    Worker worker;
    // Larger than half the shorter side: limited to 32.
    std::unique_ptr<OpenglBasicImageFilter> filter(basicFilter({{"corner_radius", 500}}));
    const QImage rounded = worker.draw(*filter, picture);
    QCOMPARE(rounded.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(rounded.pixelColor(127, 63).alpha(), 0);
    QCOMPARE(rounded.pixelColor(5, 32).alpha(), 255);
    QCOMPARE(rounded.pixelColor(64, 32).alpha(), 255);
}

void TestChannelWorker::mirrorFlipsColumns()
{
    const QImage picture = gradient(64, 32);
    Worker worker;
    std::unique_ptr<OpenglBasicImageFilter> filter(basicFilter({{"is_mirrored", 1}}));
    const QImage mirrored = worker.draw(*filter, picture);
    QVERIFY(withinTolerance(mirrored.pixelColor(2, 10), picture.pixelColor(61, 10)));
    QVERIFY(withinTolerance(mirrored.pixelColor(61, 10), picture.pixelColor(2, 10)));
}

void TestChannelWorker::tiltIgnoredInsideATransition()
{
    const QImage picture = gradient(64, 64);
    Worker worker;
    std::unique_ptr<OpenglBasicImageFilter> filter(basicFilter({{"rotation_x", 40}}));
    const QImage tilted = worker.draw(*filter, picture);
    const QImage flat = worker.draw(*filter, picture, true);
    QVERIFY(withinTolerance(flat.pixelColor(1, 1), picture.pixelColor(1, 1)));
    QVERIFY(withinTolerance(flat.pixelColor(62, 62), picture.pixelColor(62, 62)));
    QVERIFY(tilted != flat);
    // Turned about one edge, the far corners leave the picture.
    const bool topGone = tilted.pixelColor(1, 1).alpha() == 0 && tilted.pixelColor(62, 1).alpha() == 0;
    const bool bottomGone = tilted.pixelColor(1, 62).alpha() == 0 && tilted.pixelColor(62, 62).alpha() == 0;
    QVERIFY(topGone != bottomGone);
}

void TestChannelWorker::pageEdgeSkip_data()
{
    QTest::addColumn<double>("centreY");
    QTest::addColumn<bool>("twoPages");
    QTest::addColumn<bool>("skipped");
    QTest::newRow("past the edge, one page") << 1.5 << false << true;
    QTest::newRow("past the edge, two pages") << 1.5 << true << false;
    QTest::newRow("back inside, still two pages") << 0.3 << true << true;
    QTest::newRow("inside one page") << 0.3 << false << false;
}

void TestChannelWorker::pageEdgeSkip()
{
    QFETCH(double, centreY);
    QFETCH(bool, twoPages);
    QFETCH(bool, skipped);
    Worker worker;
    std::unique_ptr<OpenglBasicImageFilter> filter(basicFilter({{"center_y_offset", centreY}}));
    worker.setPageSeamFlag(twoPages);
    worker.runBasicPass({{BASIC_IMAGE_FILTER, filter.get()}}, gradient(32, 32), false, false);
    QCOMPARE(worker.isFrameSkipped(), skipped);
}

// A long page scrolled in its area: the work framebuffers hold the page as
// it came, the clip framebuffer the area, colour only; a smaller page gives
// the larger buffers back.
void TestChannelWorker::pageFramebuffersHoldWhatTheAreaShows()
{
    const QSize area(532, 300);
    std::unique_ptr<OpenglBasicImageFilter> filter(basicFilter({{"is_clip", 1},
                                                                {"channel_width", area.width()},
                                                                {"channel_height", area.height()},
                                                                {"center_y_offset", 0.5}}));
    Worker worker;
    for (const QSize page : {QSize(532, 689), QSize(400, 518)}) {
        const QImage drawn = worker.draw(*filter, gradient(page.width(), page.height()));
        QVERIFY(!drawn.isNull());
        const QList<const QOpenGLFramebufferObject *> held = worker.framebuffers();
        const QSize clip = area.scaled(page, Qt::KeepAspectRatio);
        const QList<QSize> sizes{page, page, clip};
        for (int i = 0; i < held.size(); ++i) {
            QVERIFY(held[i]);
            QCOMPARE(held[i]->size(), sizes[i]);
            QCOMPARE(held[i]->attachment(), QOpenGLFramebufferObject::NoAttachment);
        }
        QCOMPARE(drawn.size(), clip);
    }
}

void TestChannelWorker::missingProgramUntilPauseAndResume()
{
    const QImage picture = gradient(32, 32);
    Worker worker;
    std::unique_ptr<OpenglBasicImageFilter> filter(basicFilter({}));
    worker.missingBasicShader = true;
    const QRegularExpression missingBasicProgram(
        QStringLiteral("program %1 did not build").arg(int(OpenglChannelWorker::BasicProgram)));
    QTest::ignoreMessage(QtWarningMsg, missingBasicProgram);
    QVERIFY(worker.draw(*filter, picture).isNull());
    worker.missingBasicShader = false;
    QTest::ignoreMessage(QtWarningMsg, missingBasicProgram);
    QVERIFY(worker.draw(*filter, picture).isNull());
    worker.releaseTextures();
    worker.releaseBuffers();
    const QImage drawn = worker.draw(*filter, picture);
    QVERIFY(withinTolerance(drawn.pixelColor(5, 7), picture.pixelColor(5, 7)));
}

void TestChannelWorker::documentPages()
{
    // A 1000-wide page with a 500 high fit into 1280 x 720: 110-pixel bands.
    QImage page(1000, 390, QImage::Format_RGBA8888);
    page.fill(Qt::red);
    ImageFilters::preparePage(page, 2, 1280, 720);
    QCOMPARE(page.size(), QSize(1280, 720));
    QCOMPARE(page.pixelColor(640, 105), QColor(245, 246, 247));
    QCOMPARE(page.pixelColor(640, 115), QColor(Qt::red));
    QCOMPARE(page.pixelColor(640, 605), QColor(Qt::red));
    QCOMPARE(page.pixelColor(640, 615), QColor(245, 246, 247));

    QImage huge(10000, 8000, QImage::Format_RGBA8888);
    ImageFilters::limitSize(huge);
    QCOMPARE(huge.size(), QSize(7680, 6144));

    QImage first(64, 40, QImage::Format_RGBA8888);
    first.fill(Qt::blue);
    QImage next(64, 40, QImage::Format_RGBA8888);
    next.fill(Qt::green);
    ImageFilters::mergeNextPage(1.2f, first, next);
    QCOMPARE(first.size(), QSize(64, 80));
    QCOMPARE(first.pixelColor(10, 10), QColor(Qt::blue));
    QVERIFY(first.pixelColor(10, 40) == QColor(Qt::gray) || first.pixelColor(10, 39) == QColor(Qt::gray));
    QCOMPARE(first.pixelColor(10, 70), QColor(Qt::green));
}

// The same mirrored channel in a scene that takes its texture and in one
// that takes its read-back picture; a channel without kinds goes unchanged.
void TestChannelWorker::scenesShowTheFilteredChannel()
{
    if (!TestSuite::inChild()) {
        const QString output = TestSuite::runInChild("TestChannelWorker", "scenesShowTheFilteredChannel");
        QVERIFY_CHILD(output);
        return;
    }
    OpenglImageManager *engine = OpenglImageManager::instance();
    const QImage picture = gradient(64, 48);
    const QRect area(0, 0, 64, 48);
    struct Scene
    {
        int scene;
        int channel;
    };
    const auto makeScene = [&](bool share, bool mirrored) {
        Scene made{engine->genSceneFilters(), -1};
        engine->initImageParam(made.scene, share, 0, 30, false, false);
        made.channel = engine->genChannelFilters(made.scene, true);
        if (mirrored) {
            _filter6_param look;
            look.isMirrored = 1;
            look.channelWidth = 64;
            look.channelHeight = 48;
            engine->setChannelFilterParas(made.scene, made.channel, BASIC_IMAGE_FILTER, BASIC_IMAGE_PARAS, &look);
        }
        return made;
    };
    const Scene shared = makeScene(true, true);
    const Scene read = makeScene(false, true);
    const Scene plain = makeScene(true, false);
    const auto merged = [&](const Scene &at) {
        engine->sendChannelFrame(at.scene, at.channel, picture, false, true, false);
        engine->mergeImages(at.scene, {{at.channel, area, 0.0}}, 64, 48, Qt::black, QImage(), QImage());
        QImage result;
        engine->getMergeImg(at.scene, result);
        return result;
    };
    const auto mirroredIn = [&](const Scene &at) {
        const QImage result = merged(at);
        return !result.isNull() && withinTolerance(result.pixelColor(3, 20), picture.pixelColor(60, 20), 6)
            && withinTolerance(result.pixelColor(60, 20), picture.pixelColor(3, 20), 6);
    };
    QTRY_VERIFY_WITH_TIMEOUT(mirroredIn(shared), TestSuite::guardMs(30000));
    QTRY_VERIFY_WITH_TIMEOUT(mirroredIn(read), TestSuite::guardMs(30000));
    QTRY_VERIFY_WITH_TIMEOUT(withinTolerance(merged(plain).pixelColor(3, 20), picture.pixelColor(3, 20), 6), TestSuite::guardMs(30000));
    OpenglImageManager::releaseInstance();
}

void TestChannelWorker::neutralClipIsTheMergesCrop_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("channel");
    QTest::addColumn<double>("centerX");
    QTest::addColumn<double>("centerY");
    QTest::addColumn<QRect>("crop");
    QTest::newRow("same shape") << QSize(320, 180) << QSize(640, 360) << 0.5 << 0.5 << QRect();
    QTest::newRow("4:3 into 16:9") << QSize(160, 120) << QSize(320, 180) << 0.5 << 0.5 << QRect(0, 15, 160, 90);
    QTest::newRow("4:3 into 16:9, last rows") << QSize(160, 120) << QSize(320, 180) << 0.0 << 1.0
                                              << QRect(0, 30, 160, 90);
    QTest::newRow("16:9 into a square") << QSize(192, 108) << QSize(50, 50) << 0.5 << 0.5 << QRect(42, 0, 108, 108);
    QTest::newRow("16:9 into a square, first columns") << QSize(192, 108) << QSize(50, 50) << 0.0 << 0.5
                                                       << QRect(0, 0, 108, 108);
    QTest::newRow("no channel shape") << QSize(160, 120) << QSize(0, 0) << 0.5 << 0.5 << QRect();
}

// A clip at parameters of no effect cuts what the channel's clip pass cuts:
// the merge takes that crop of the picture, and the pixels are the pass's.
void TestChannelWorker::neutralClipIsTheMergesCrop()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, channel);
    QFETCH(double, centerX);
    QFETCH(double, centerY);
    QFETCH(QRect, crop);
    std::unique_ptr<OpenglBasicImageFilter> clip(basicFilter({{"is_clip", 1},
                                                              {"channel_width", channel.width()},
                                                              {"channel_height", channel.height()},
                                                              {"center_x_offset", centerX},
                                                              {"center_y_offset", centerY}}));
    const std::optional<PassThroughCrop> pass = PassThroughCrop::fromBasicParameters(clip->getFilterParas());
    QVERIFY(pass);
    QCOMPARE(pass->cropFor(picture), crop);

    const QImage source = gradient(picture.width(), picture.height());
    Worker worker;
    const QImage drawn = worker.draw(*clip, source);
    const QImage cropped = crop.isNull() ? source : source.copy(crop);
    QCOMPARE(drawn.size(), cropped.size());
    for (int y = 0; y < drawn.height(); y += 7) {
        for (int x = 0; x < drawn.width(); x += 7)
            QVERIFY2(withinTolerance(drawn.pixelColor(x, y), cropped.pixelColor(x, y)), qPrintable(QStringLiteral(
                "at %1,%2: %3 against %4").arg(x).arg(y).arg(drawn.pixelColor(x, y).name()).arg(cropped.pixelColor(x, y).name())));
    }
}

void TestChannelWorker::effectsNeedTheirPass_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<bool>("onCpu");
    QTest::newRow("nothing set") << QString() << 0.0 << true << true;
    QTest::newRow("zoom") << "scale_strength" << 5.0 << false << true;
    QTest::newRow("zoom out") << "scale_strength" << -5.0 << false << false;
    QTest::newRow("brightness") << "brightness_strength" << 10.0 << false << true;
    QTest::newRow("contrast") << "contrast_strength" << -10.0 << false << true;
    QTest::newRow("saturation") << "saturation_strength" << 20.0 << false << true;
    QTest::newRow("opacity") << "alpha_strength" << 0.5 << false << true;
    QTest::newRow("tilt") << "rotation_x" << 10.0 << false << false;
    QTest::newRow("turn") << "rotation_z" << 90.0 << false << false;
    QTest::newRow("mirror") << "is_mirrored" << 1.0 << false << true;
    QTest::newRow("round camera") << "is_round_camera" << 1.0 << false << true;
    QTest::newRow("corners") << "corner_radius" << 12.0 << false << false;
    QTest::newRow("document page") << "first_page_width" << 600.0 << false << false;
    QTest::newRow("scrolled past a page") << "center_y_offset" << 1.5 << false << false;
    QTest::newRow("clip") << "is_clip" << 1.0 << true << true;
}

// Only a basic pass that changes no pixel (at most a crop) is left out; one
// that changes only colour, opacity, zoom, mirroring and the round camera
// runs on the CPU.
void TestChannelWorker::effectsNeedTheirPass()
{
    QFETCH(QString, key);
    QFETCH(double, value);
    QFETCH(bool, passes);
    QFETCH(bool, onCpu);
    Map values{{"is_clip", 1}, {"file_type", 2}};
    if (!key.isEmpty())
        values[key.toStdString()] = value;
    std::unique_ptr<OpenglBasicImageFilter> filter(basicFilter(values));
    QCOMPARE(PassThroughCrop::fromBasicParameters(filter->getFilterParas()).has_value(), passes);
    QCOMPARE(CpuBasicPass::fromBasicParameters(filter->getFilterParas()).has_value(), onCpu);
}

// Once the chain has found it draws nothing, a picture given to the channel
// is the one its scene merges before the call returns; an effect takes the
// pictures back into the channel's own pass.
void TestChannelWorker::channelWithoutEffectHandsPicturesOver()
{
    auto *channel = new ImageFilters(5, 900, true);
    channel->setChannelTexShare(false);
    const std::shared_ptr<TextureBuffer> buffer = channel->textureBuffer();
    const auto published = [&buffer] {
        QImage picture;
        buffer->getPicture(picture);
        return picture;
    };
    int number = 0;
    const auto nextPicture = [&number] {
        QImage picture = gradient(64, 36).convertToFormat(QImage::Format_RGB32);
        picture.setPixel(0, 0, qRgb(++number, 0, 0));
        return picture;
    };
    // The first pictures go through the loop; then they are handed over.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QImage picture = nextPicture();
            channel->setInputFrame(picture, false, true, false);
            return published().cacheKey() == picture.cacheKey();
        }(),
        TestSuite::guardMs(30000));
    for (int i = 0; i < 5; ++i) {
        const QImage picture = nextPicture();
        channel->setInputFrame(picture, false, true, false);
        QCOMPARE(published().cacheKey(), picture.cacheKey());
    }

    _filter6_param bright;
    bright.brightness = 40;
    channel->setFilterParas(BASIC_IMAGE_FILTER, BASIC_IMAGE_PARAS, &bright);
    const QImage picture = nextPicture();
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            channel->setInputFrame(picture, false, true, false);
            const QImage shown = published();
            return !shown.isNull() && shown.cacheKey() != picture.cacheKey();
        }(),
        TestSuite::guardMs(30000));
    channel->stop();
    QVERIFY(waitStopped(channel));
}

void TestChannelWorker::cpuColourMatchesTheShader_data()
{
    QTest::addColumn<double>("brightness");
    QTest::addColumn<double>("contrast");
    QTest::addColumn<double>("saturation");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<bool>("clip");
    QTest::newRow("brighter") << 40.0 << 0.0 << 0.0 << 1.0 << false;
    QTest::newRow("darkest") << -100.0 << 0.0 << 0.0 << 1.0 << false;
    QTest::newRow("more contrast") << 0.0 << 60.0 << 0.0 << 1.0 << false;
    QTest::newRow("no contrast") << 0.0 << -100.0 << 0.0 << 1.0 << false;
    QTest::newRow("grey") << 0.0 << 0.0 << -50.0 << 1.0 << false;
    QTest::newRow("vivid") << 0.0 << 0.0 << 50.0 << 1.0 << false;
    QTest::newRow("half opacity") << 0.0 << 0.0 << 0.0 << 0.5 << false;
    QTest::newRow("faint") << 0.0 << 0.0 << 0.0 << 0.05 << false;
    QTest::newRow("all at once") << 25.0 << 30.0 << -20.0 << 0.7 << false;
    QTest::newRow("all at their highest") << 100.0 << 100.0 << 50.0 << 0.9 << false;
    QTest::newRow("clipped, brighter and fainter") << 30.0 << -20.0 << 10.0 << 0.8 << true;
}

// The CPU pass gives what the basic program draws under Mesa, premultiplied,
// and a clip's crop is the one its clip pass cuts.
void TestChannelWorker::cpuColourMatchesTheShader()
{
    QFETCH(double, brightness);
    QFETCH(double, contrast);
    QFETCH(double, saturation);
    QFETCH(double, opacity);
    QFETCH(bool, clip);
    Map values{{"brightness_strength", brightness}, {"contrast_strength", contrast},
               {"saturation_strength", saturation}, {"alpha_strength", opacity}};
    if (clip)
        values.insert({{"is_clip", 1}, {"channel_width", 30}, {"channel_height", 30}, {"center_x_offset", 0.25}});
    std::unique_ptr<OpenglBasicImageFilter> filter(basicFilter(values));
    const QImage picture = detailed(64, 36);
    Worker worker;
    const QImage drawn = worker.draw(*filter, picture);
    QVERIFY(!drawn.isNull());
    const std::optional<CpuBasicPass> pass = CpuBasicPass::fromBasicParameters(filter->getFilterParas());
    QVERIFY(pass.has_value());
    const QImage adjusted = pass->apply(picture);
    QCOMPARE(adjusted.format(), QImage::Format_RGBA8888_Premultiplied);
    const QRect crop = pass->crop().cropFor(adjusted.size());
    QCOMPARE(crop.isNull(), !clip);
    const int difference = largestByteDifference(crop.isNull() ? adjusted : adjusted.copy(crop), drawn);
    QVERIFY2(difference >= 0 && difference <= 2, qPrintable(QString::number(difference)));
    // Premultiplied: no colour above its alpha, however bright.
    for (int y = 0; y < adjusted.height(); ++y) {
        const uchar *pixel = adjusted.constScanLine(y);
        for (int x = 0; x < adjusted.width(); ++x, pixel += 4)
            QVERIFY2(std::max({pixel[0], pixel[1], pixel[2]}) <= pixel[3],
                     qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
    }
}

void TestChannelWorker::cpuColourTakesEveryFormat_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("opaque");
    QTest::addColumn<int>("tolerance");
    // Premultiplied bytes hold less of a faint colour than straight ones.
    QTest::newRow("RGBA8888 premultiplied") << int(QImage::Format_RGBA8888_Premultiplied) << false << 2;
    QTest::newRow("ARGB32") << int(QImage::Format_ARGB32) << false << 0;
    QTest::newRow("ARGB32 premultiplied") << int(QImage::Format_ARGB32_Premultiplied) << false << 2;
    QTest::newRow("RGBA64") << int(QImage::Format_RGBA64) << false << 0;
    QTest::newRow("RGB32") << int(QImage::Format_RGB32) << true << 0;
    QTest::newRow("RGBX8888") << int(QImage::Format_RGBX8888) << true << 0;
    QTest::newRow("RGB888") << int(QImage::Format_RGB888) << true << 0;
}

// A picture in any format gives what it gives as straight RGBA8888; one
// without alpha stays opaque.
void TestChannelWorker::cpuColourTakesEveryFormat()
{
    QFETCH(int, format);
    QFETCH(bool, opaque);
    QFETCH(int, tolerance);
    const BasicColourAdjustment colour = BasicColourAdjustment::fromParameters(
        {{"brightness_strength", 20}, {"contrast_strength", 30}, {"saturation_strength", 20}});
    const CpuBasicPass pass(colour);
    QImage straight = detailed(48, 20);
    if (opaque)
        straight = straight.convertToFormat(QImage::Format_RGBX8888).convertToFormat(QImage::Format_RGBA8888);
    const QImage expected = pass.apply(straight);
    const QImage adjusted = pass.apply(straight.convertToFormat(QImage::Format(format)));
    QCOMPARE(adjusted.format(), opaque ? QImage::Format_RGBX8888 : QImage::Format_RGBA8888_Premultiplied);
    const int difference = largestByteDifference(adjusted, expected);
    QVERIFY2(difference >= 0 && difference <= tolerance, qPrintable(QString::number(difference)));
    // Half-transparent colour goes out premultiplied.
    QImage half(1, 1, QImage::Format_RGBA8888);
    half.setPixelColor(0, 0, QColor(200, 100, 50, opaque ? 255 : 128));
    const QImage plain = CpuBasicPass(BasicColourAdjustment()).apply(half.convertToFormat(QImage::Format(format)));
    const uchar *bytes = plain.constBits();
    QCOMPARE(QColor(bytes[0], bytes[1], bytes[2], bytes[3]), opaque ? QColor(200, 100, 50) : QColor(100, 50, 25, 128));
}

// A channel that only changes colour hands the merge the whole adjusted
// picture with the crop of its clip, as it does without the change.
void TestChannelWorker::colourChannelLeavesTheCropToTheMerge()
{
    _filter6_param colour;
    colour.brightness = 40;
    colour.isClip = 1;
    colour.channelWidth = 36;
    colour.channelHeight = 36;
    const QImage picture = gradient(64, 36).convertToFormat(QImage::Format_RGB32);
    QImage shown;
    QRect crop;
    QVERIFY(publishedFor(901, colour, picture, shown, crop));
    QCOMPARE(shown.size(), picture.size());
    QCOMPARE(crop, QRect(14, 0, 36, 36));
    QCOMPARE(shown.format(), QImage::Format_RGBX8888);
    // Brightness 40 adds a fifth of the range.
    for (const QPoint &at : {QPoint(0, 0), QPoint(20, 10), QPoint(63, 35)}) {
        const QColor before = picture.pixelColor(at);
        const QColor after = shown.pixelColor(at);
        QVERIFY2(withinTolerance(after, QColor(std::min(255, before.red() + 51), std::min(255, before.green() + 51),
                                               std::min(255, before.blue() + 51)), 1),
                 qPrintable(after.name()));
    }
}

void TestChannelWorker::cpuShapeMatchesTheShader_data()
{
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<bool>("cut");
    // How far off the picture may lie: 0 where the zoom's window is on whole
    // pixels and the program does not magnify; the clip pass magnifies by
    // taking the nearest pixel.
    QTest::addColumn<int>("reach");
    const auto clipped = [](QVariantMap values, double width, double height, double x, double y) {
        values.insert({{"is_clip", 1}, {"channel_width", width}, {"channel_height", height},
                       {"center_x_offset", x}, {"center_y_offset", y}});
        return values;
    };
    const QVariantMap zoom{{"scale_strength", 10}};
    const QVariantMap round{{"is_round_camera", 1}};
    const QVariantMap colour{{"brightness_strength", 20}, {"saturation_strength", 15}};
    const auto with = [](QVariantMap values, const QVariantMap &more) {
        values.insert(more);
        return values;
    };
    QTest::newRow("zoom 1.4") << zoom << true << 1;
    QTest::newRow("zoom 2 into a square") << clipped({{"scale_strength", 25}}, 100, 100, 0.5, 0.5) << true << 1;
    QTest::newRow("zoom 2 into a square, first columns, last rows")
        << clipped({{"scale_strength", 25}}, 100, 100, 0.0, 1.0) << true << 1;
    QTest::newRow("zoom 1.4 into 4:3, brighter")
        << clipped(with(zoom, {{"brightness_strength", 30}}), 400, 300, 0.3, 0.5) << true << 2;
    QTest::newRow("round camera") << round << true << 0;
    QTest::newRow("round camera, zoom 1.4, colour") << with(with(round, zoom), colour) << true << 0;
    QTest::newRow("round camera clipped, zoom 3, mirrored, fainter")
        << clipped(with(round, {{"scale_strength", 50}, {"is_mirrored", 1}, {"alpha_strength", 0.6}}), 1280, 720,
                   0.5, 0.5)
        << true << 0;
    QTest::newRow("mirror, colour") << with({{"is_mirrored", 1}}, colour) << false << 0;
    QTest::newRow("mirror into a square, first columns")
        << clipped({{"is_mirrored", 1}, {"contrast_strength", 20}}, 50, 50, 0.0, 0.5) << false << 0;
    QTest::newRow("zoom 1.4 mirrored, half opacity") << with(zoom, {{"is_mirrored", 1}, {"alpha_strength", 0.5}})
                                                     << true << 1;
}

// The CPU pass shows what the basic program draws under Mesa once the merge
// has drawn the part it cut over the same area: the GL pass resamples the
// part (a round camera of zoom 1.4 at 514 / 514.29 of its size), the CPU pass
// cuts whole pixels. Each byte differs by at most 2 where the zoom's window
// lies on whole pixels and nothing is magnified, the picture lies within
// the row's reach of the program's where not, a round camera's rim within
// a pixel.
void TestChannelWorker::cpuShapeMatchesTheShader()
{
    QFETCH(QVariantMap, values);
    QFETCH(bool, cut);
    QFETCH(int, reach);
    Map parameters;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        parameters[it.key().toStdString()] = it.value().toDouble();
    std::unique_ptr<OpenglBasicImageFilter> filter(basicFilter(parameters));
    const QImage picture = waves(1280, 720);
    Worker worker;
    const QImage drawn = worker.draw(*filter, picture);
    QVERIFY(!drawn.isNull());
    const std::optional<CpuBasicPass> pass = CpuBasicPass::fromBasicParameters(filter->getFilterParas());
    QVERIFY(pass.has_value());
    QCOMPARE(pass->cutsItself(), cut);
    const QImage adjusted = pass->apply(picture);
    const QRect crop = pass->crop().cropFor(adjusted.size());
    const QImage shown = crop.isNull() ? adjusted : adjusted.copy(crop);
    if (values.contains("is_round_camera"))
        QCOMPARE(shown.size(), drawn.size());
    const QString difference = shapeDifference(drawnAt(shown, drawn.size()), drawn, reach, 2, 4);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// A round camera in a scene hands the merge just its disc, in the picture's
// own pixels, and fades it out at its rim.
void TestChannelWorker::roundChannelPublishesItsDisc()
{
    _filter6_param round;
    round.isRoundCamera = 1;
    round.scale = 10;
    round.channelWidth = 1280;
    round.channelHeight = 720;
    const QImage picture = gradient(1280, 720).convertToFormat(QImage::Format_RGB32);
    QImage shown;
    QRect crop;
    QVERIFY(publishedFor(902, round, picture, shown, crop));
    // 720 / 1.4, from column 383 and row 103.
    QCOMPARE(shown.size(), QSize(514, 514));
    QVERIFY(crop.isNull());
    QCOMPARE(shown.format(), QImage::Format_RGBA8888_Premultiplied);
    QCOMPARE(shown.pixelColor(257, 257), picture.pixelColor(383 + 257, 103 + 257));
    QCOMPARE(shown.pixelColor(257, 1), picture.pixelColor(383 + 257, 103 + 1));
    QCOMPARE(shown.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(shown.pixelColor(513, 513).alpha(), 0);
    // The rim crosses this pixel on the diagonal; the next one out is clear.
    const int rim = shown.pixelColor(75, 75).alpha();
    QVERIFY2(rim > 0 && rim < 255, qPrintable(QString::number(rim)));
    QCOMPARE(shown.pixelColor(73, 73).alpha(), 0);
}

// The program takes straight colour: a premultiplied picture gives what its
// straight form gives, on the frame that makes the texture and those after.
void TestChannelWorker::premultipliedPictureDrawnAsStraight()
{
    std::unique_ptr<OpenglBasicImageFilter> filter(basicFilter({{"alpha_strength", 0.8}, {"corner_radius", 4}}));
    const QImage picture = detailed(64, 36);
    Worker worker;
    const QImage expected = worker.draw(*filter, picture);
    QVERIFY(!expected.isNull());
    const QImage premultiplied = picture.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    for (int frame = 0; frame < 2; ++frame) {
        const int difference = largestByteDifference(worker.draw(*filter, premultiplied), expected);
        QVERIFY2(difference >= 0 && difference <= 2,
                 qPrintable(QStringLiteral("frame %1: %2").arg(frame).arg(difference)));
    }
}

OCUVI_TEST_CLASS(TestChannelWorker)
#include "tst_channelworker.moc"
