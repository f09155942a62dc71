/*
 * Checks how OpenglFileMerger composes layers over a background into two results, one merged and
 * one with a drawing layer on top, and reads both back. A test typically puts a QImage into a
 * TextureBuffer, hands the buffers to a merger by channel, calls mergeImages with rectangles in
 * drawing order, then reads a result into a QImage. That picture is compared with known colours,
 * with a QPainter rendering, or with the same scene composed another way. Buffers stay shared
 * between test and merger, so a new picture set on one shows in the next merge. Texture sharing
 * further needs one merge first, which offers the merger's context to the channel.
 */
#include "GlTestContext.h"
#include "TestSuite.h"
#include "vyoimage/VyoImageTypes.h"
#include "gl/OpenglFileMerger.h"
#include "gl/ShaderWorker.h"
#include "vyoimage/PictureReducer.h"
#include "gl/TextureBuffer.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>

#include <map>
#include <memory>

namespace {

// The merger, the share state of a TextureBuffer and the channel worker have to use the same scene
// id: the tests ask a buffer for the context offered under this id.
const int kMergeSceneId = 4;
// 16:9, so the 64 x 36 pictures used below fill it twenty times enlarged (64 * 20 = 1280, 36 * 20
// = 720) and leave no bars of background.
const QSize kOutput(1280, 720);
const QColor kBackground(20, 40, 60);
// Red and blue differ by 210 here, so a read that swapped the two could not pass for the right
// colour, even with a tolerance.
const QColor kRed(220, 30, 10);
const QColor kGreen(20, 200, 40);
const QColor kBlue(30, 60, 230);

QImage solid(const QSize &size, const QColor &colour, QImage::Format format = QImage::Format_RGBA8888)
{
    // A new QImage holds undefined pixels until it is filled. A colour with alpha keeps it only in
    // a format that has an alpha channel.
    QImage picture(size, format);
    picture.fill(colour);
    return picture;
}

std::shared_ptr<TextureBuffer> publishing(const QImage &picture)
{
    // Ownership is shared: a test may keep its pointer and set another picture between merges. A
    // null picture is allowed and makes a channel with nothing to draw.
    auto buffer = std::make_shared<TextureBuffer>();
    buffer->setPicture(picture);
    return buffer;
}

// A merger that draws channel pictures, sharing off.
std::unique_ptr<OpenglFileMerger> pictureMerger(const OpenglFileMerger::ChannelBuffers &buffers)
{
    // Sharing has to be off before the first merge. With it on, a channel that is not share-ready
    // holds the whole merge back, and a test that only publishes pictures would read nothing new.
    auto merger = std::make_unique<OpenglFileMerger>(kMergeSceneId);
    merger->setUseChannelTexShare(false);
    merger->setChannelBuffers(buffers);
    return merger;
}

QImage readBack(OpenglFileMerger &merger, bool top, const QSize &size = kOutput)
{
    // Starts transparent, so pixels the merger does not write keep alpha 0 and fail against any
    // opaque colour. The merger is told the QImage's own stride, as its rows may be padded.
    QImage picture = solid(size, Qt::transparent);
    const auto rgba = OpenglFileMerger::ReadLayout::RgbaBytes;
    if (top)
        merger.readTopFramebuffer(picture.bits(), size.width(), size.height(), rgba, false, picture.bytesPerLine());
    else
        merger.readMergedFramebuffer(picture.bits(), size.width(), size.height(), rgba, false, picture.bytesPerLine());
    return picture;
}

bool roughly(const QColor &actual, const QColor &expected, int tolerance = 2)
{
    // Each colour may be off by the tolerance, but alpha has to be exactly 255: with the default
    // of 2, a red of 218 passes for 220 and 217 does not. A pixel never written fails through its
    // alpha.
    return qAbs(actual.red() - expected.red()) <= tolerance && qAbs(actual.green() - expected.green()) <= tolerance
        && qAbs(actual.blue() - expected.blue()) <= tolerance && actual.alpha() == 255;
}

// An opaque picture with a red first row and a quadrant pattern below it, so
// a flip, a mirror or swapped channels show.
QImage patterned(const QSize &size)
{
    // Blue is the ground, green the upper left quarter and yellow the lower right one. The red row
    // goes on last, or the green quarter would cover its left half.
    QImage picture = solid(size, kBlue);
    QPainter painter(&picture);
    painter.fillRect(0, 0, size.width() / 2, size.height() / 2, kGreen);
    // Width and height are those of the whole picture, so this rectangle runs past the right and
    // lower edges. The painter clips it, which covers the last column and row for odd sizes too.
    painter.fillRect(size.width() / 2, size.height() / 2, size.width(), size.height(), Qt::yellow);
    painter.fillRect(0, 0, size.width(), 1, kRed);
    return picture;
}

// A channel's GPU worker: renders a picture in its own context, shared with
// the merger's, and publishes it as the channel's texture.
class ChannelProducer : public OpenglWorkerBase
{
public:
    using OpenglWorkerBase::OpenglWorkerBase;

    // Draws the picture in the worker's own context and returns false without drawing if the
    // preparation fails. It has to succeed before the worker's texture is announced and published,
    // as the sharing test does in that order.
    bool render(const QImage &picture)
    {
        // These four zero bytes are not the picture. Only its size goes into the preparation; its
        // pixels come in with drawImage.
        const uchar pixel[4] = {};
        if (!doPreWork(pixel, picture.width(), picture.height()))
            return false;
        drawImage(picture);
        // The context is let go after each drawing, so it does not stay current on the thread
        // between calls.
        doneCurrent();
        return true;
    }

protected:
    bool initDefaultShader() override
    {
        // The shaders come from Qt resources, so the test program has to be linked with them; the
        // result of loading them is passed on to the base class.
        return initDefaultShaderFrom(QStringLiteral(":/filters/image_filter_vertex.glsl"),
                                     QStringLiteral(":/filters/image_filter_fragment.glsl"));
    }
};

// A smooth picture (neighbours differ by well under a level, so sampling
// differences between the merger and QPainter stay small): red across,
// green down, blue and alpha from a corner, alpha ranging over alphaFloor..255.
QImage smoothPicture(const QSize &size, QImage::Format format, int alphaFloor)
{
    // Built with straight alpha, as setPixelColor takes it, and converted at the end. A
    // premultiplied format then gets its colours multiplied by the conversion, and a format
    // without alpha drops it.
    QImage picture(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Runs from 0 in the first column to exactly 255 in the last. Width and height have to
            // be at least 2, as a size of 1 would divide by zero.
            const int across = x * 255 / (size.width() - 1);
            const int down = y * 255 / (size.height() - 1);
            // With a floor of 40, the first corner gets 40, the middle (across and down 127) gets
            // 40 + 215 * 254 / 510 = 147, and the last corner 40 + 215 = 255. A floor of 255 makes
            // the picture opaque everywhere.
            const int alpha = alphaFloor + (255 - alphaFloor) * (across + down) / 510;
            picture.setPixelColor(x, y, QColor(across, down, (across + down) / 2, alpha));
        }
    }
    return picture.convertToFormat(format);
}

// The largest difference of any colour between the two pictures inside the
// rectangle, its border left out (edge coverage differs between the two).
int largestDifference(const QImage &actual, const QImage &expected, const QRect &area)
{
    int largest = 0;
    // Two pixels are left out on each side: an area of 180 rows from 200 ends at row 379 and is
    // compared from 202 to 377. An area of 4 pixels or fewer either way compares nothing and gives
    // 0. The area has to lie inside both pictures.
    for (int y = area.top() + 2; y <= area.bottom() - 2; ++y) {
        for (int x = area.left() + 2; x <= area.right() - 2; ++x) {
            const QColor a = actual.pixelColor(x, y);
            const QColor b = expected.pixelColor(x, y);
            largest = qMax(largest, qMax(qAbs(a.red() - b.red()),
                                         qMax(qAbs(a.green() - b.green()), qAbs(a.blue() - b.blue()))));
        }
    }
    return largest;
}

// A layer of a merge: its channel, its rectangle and the rectangle its
// picture is fitted into there.
struct FittedLayer
{
    int channel;
    QRect area;
    // Worked out by hand in the data rows and used only for the expected picture. The merger is
    // given the area alone and has to arrive at the same rectangle itself, which may begin at half
    // a pixel.
    QRectF drawn;
};

// The picture as a layer draws it at that size: reduced like the merger's
// copy when drawn below half size.
QImage atDrawnSize(const QImage &picture, const QSizeF &drawn)
{
    // Level 0 means the picture is used as it is; each level above halves both sides once. For
    // 1280 x 720 drawn at 560 x 315 the level is 1, and the copy returned is 640 x 360.
    const int level = PictureReducer::levelFor(picture.size(), drawn);
    if (level == 0)
        return picture;
    QImage reduced;
    PictureReducer::reduce(picture, picture.rect(), level, reduced);
    return reduced;
}

// Where two pictures of one size first differ, or empty when they do not.
QString firstDifference(const QImage &actual, const QImage &expected)
{
    // Both pictures need 32 bits a pixel, and the expected one at least the size of the actual.
    // Whole words are compared, so alpha, or the unused byte of RGB32, counts too. Going row by
    // row lets their strides differ.
    for (int y = 0; y < actual.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(actual.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(expected.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            if (a[x] != b[x])
                return QStringLiteral("%1,%2: %3 for %4").arg(x).arg(y).arg(a[x], 8, 16).arg(b[x], 8, 16);
        }
    }
    return QString();
}

} // namespace

// Qt needs this to carry the vector through addColumn and QFETCH. It has to stand at global scope,
// after the type is complete and before its first use in a data table.
Q_DECLARE_METATYPE(QVector<FittedLayer>)

class TestFileMerger : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these slots by name: one ending in _data runs first and fills the rows, and
    // the slot without the ending then runs once for each row. Renaming one of a pair leaves the
    // other without its data.
    void emptyListShowsBackground();
    void layerIsFittedAndCentred_data();
    void layerIsFittedAndCentred();
    void laterLayersLieOnTop();
    void drawingLayerOnlyOnTop();
    void readBackKeepsRowOrder_data();
    void readBackKeepsRowOrder();
    void readPictureStaysAsRead_data();
    void readPictureStaysAsRead();
    void unknownAndHiddenChannelsAreSkipped();
    void snapshotKeepsLayerOrder();
    void unreadySharingKeepsResults();
    void sharedTextureDrawsLikePicture_data();
    void sharedTextureDrawsLikePicture();
    void mergesAgainAfterRelease_data();
    void mergesAgainAfterRelease();
    void mergePicturesStretches();
    void mergeMatchesPainter_data();
    void mergeMatchesPainter();
    void smallDrawsFollowThePicture();
    void reductionIsTheBlockMean_data();
    void reductionIsTheBlockMean();
    void cropIsWhatTheLayerShows();
    void cpuCompositionMatchesGpu_data();
    void cpuCompositionMatchesGpu();
    void cpuMergeMatchesBackgroundFilledFirst_data();
    void cpuMergeMatchesBackgroundFilledFirst();
};

void TestFileMerger::emptyListShowsBackground()
{
    OpenglFileMerger merger(kMergeSceneId);
    const QImage untouched = solid(kOutput, Qt::transparent);
    // A read before the first merge has to be harmless: the picture stays transparent throughout.
    QCOMPARE(readBack(merger, false), untouched);   // nothing merged yet

    const QPoint probes[] = {{0, 0}, {1279, 719}, {640, 360}};
    // The second colour shows that a merge without layers still clears to the background it is
    // given and does not keep the one before. The probes are the first pixel, the last and the
    // middle.
    for (const QColor &background : {kBackground, kGreen}) {
        merger.mergeImages({}, kOutput.width(), kOutput.height(), background, QImage());
        const QImage merged = readBack(merger, false);
        const QImage top = readBack(merger, true);
        for (const QPoint &probe : probes) {
            QCOMPARE(merged.pixelColor(probe), background);
            QCOMPARE(top.pixelColor(probe), background);
        }
    }
}

void TestFileMerger::layerIsFittedAndCentred_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::newRow("RGBA8888") << QImage::Format_RGBA8888;
    QTest::newRow("RGB32") << QImage::Format_RGB32;
    QTest::newRow("RGB888") << QImage::Format_RGB888;
    // One row for each way the picture's bytes may be laid out. All must give the same geometry
    // and colour.
    QTest::newRow("ARGB32 converted") << QImage::Format_ARGB32;
}

// 1920 x 1080 into 640 x 640 at (100, 100): 640 x 360, centred vertically.
void TestFileMerger::layerIsFittedAndCentred()
{
    QFETCH(QImage::Format, format);
    // The smaller scale wins: 640 / 1920 is a third, 640 / 1080 is more, so the height becomes
    // 360. The 280 rows left over are split in two, which puts the picture's first row at 100 +
    // 140 = 240 and its last at 599.
    auto merger = pictureMerger({{1, publishing(solid(QSize(1920, 1080), kRed, format))}});
    merger->mergeImages({{1, QRect(100, 100, 640, 640), 0.0}}, kOutput.width(), kOutput.height(), kBackground,
                        QImage());
    const QImage merged = readBack(*merger, false);
    const QPoint inside[] = {{100, 240}, {739, 240}, {100, 599}, {739, 599}, {420, 420}};
    // The first four probes lie one pixel beyond each edge of the drawn picture. The last is
    // inside the layer's rectangle but above its picture, where the background has to show
    // through.
    const QPoint outside[] = {{99, 400}, {740, 400}, {420, 239}, {420, 600}, {420, 120}};
    const auto where = [](const char *side, const QPoint &probe) {
        return QStringLiteral("%1 %2,%3").arg(QLatin1String(side)).arg(probe.x()).arg(probe.y());
    };
    for (const QPoint &probe : inside)
        QVERIFY2(roughly(merged.pixelColor(probe), kRed), qPrintable(where("inside", probe)));
    // Compared exactly, unlike the probes inside: an edge that spread a little red into the next
    // pixel would fail here.
    for (const QPoint &probe : outside)
        QVERIFY2(merged.pixelColor(probe) == kBackground, qPrintable(where("outside", probe)));
}

void TestFileMerger::laterLayersLieOnTop()
{
    auto merger = pictureMerger({{1, publishing(solid(QSize(64, 36), kRed))},
                                 {2, publishing(solid(QSize(64, 36), kGreen))}});
    const _channel_merge_param full{1, QRect(QPoint(0, 0), kOutput), 0.0};
    const _channel_merge_param inset{2, QRect(640, 360, 320, 180), 0.0};

    // The same two layers are merged in both orders. Only the order of the list decides: the probe
    // at 800, 450 is the middle of the inset and turns from green to red when the full layer comes
    // last.
    merger->mergeImages({full, inset}, kOutput.width(), kOutput.height(), kBackground, QImage());
    QImage merged = readBack(*merger, false);
    QCOMPARE(merged.pixelColor(QPoint(800, 450)), kGreen);
    QCOMPARE(merged.pixelColor(QPoint(100, 100)), kRed);

    merger->mergeImages({inset, full}, kOutput.width(), kOutput.height(), kBackground, QImage());
    merged = readBack(*merger, false);
    QCOMPARE(merged.pixelColor(QPoint(800, 450)), kRed);
}

// The drawing layer has straight alpha: a half-transparent white pixel gives
// half the layer below.
void TestFileMerger::drawingLayerOnlyOnTop()
{
    auto merger = pictureMerger({{1, publishing(solid(QSize(64, 36), kRed))}});
    QImage drawing = solid(kOutput, Qt::transparent, QImage::Format_ARGB32);
    // The temporary painter ends with this statement, so the single pixel below is set with no
    // painter active on the image.
    QPainter(&drawing).fillRect(100, 50, 200, 100, kBlue);
    drawing.setPixelColor(600, 400, QColor(255, 255, 255, 128));

    merger->mergeImages({{1, QRect(QPoint(0, 0), kOutput), 0.0}}, kOutput.width(), kOutput.height(), kBackground,
                        drawing);
    const QImage merged = readBack(*merger, false);
    const QImage top = readBack(*merger, true);
    QCOMPARE(top.pixelColor(QPoint(150, 100)), kBlue);
    QCOMPARE(top.pixelColor(QPoint(50, 100)), kRed);
    // White at alpha 128 covers 128 / 255, about 0.502, of the red below: 128 + 220 * 0.498 gives
    // 238, 128 + 30 * 0.498 gives 143 and 128 + 10 * 0.498 gives 133. Taken as premultiplied, the
    // same pixel would come out brighter.
    QVERIFY(roughly(top.pixelColor(QPoint(600, 400)), QColor(238, 143, 133)));
    // The same places in the merged result show the plain layer: the drawing must not leak into
    // it, though both results come from one mergeImages call.
    QCOMPARE(merged.pixelColor(QPoint(150, 100)), kRed);
    QCOMPARE(merged.pixelColor(QPoint(600, 400)), kRed);

    // Without layers the drawing lies straight on the background, and again only in the top
    // result.
    merger->mergeImages({}, kOutput.width(), kOutput.height(), kBackground, drawing);
    QCOMPARE(readBack(*merger, true).pixelColor(QPoint(150, 100)), kBlue);
    QCOMPARE(readBack(*merger, false).pixelColor(QPoint(150, 100)), kBackground);
}

void TestFileMerger::readBackKeepsRowOrder_data()
{
    using Layout = OpenglFileMerger::ReadLayout;
    // Layout and format travel as plain integers and are cast back in the test. Each row pairs a
    // layout with the QImage format that stores its bytes in the same order.
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("width");
    QTest::newRow("RGBA") << int(Layout::RgbaBytes) << int(QImage::Format_RGBA8888) << 64;
    QTest::newRow("BGRA words, odd width") << int(Layout::BgraBytes) << int(QImage::Format_RGB32) << 33;
    // 50 pixels of 3 bytes make 150, which QImage pads to 152; 33 make 99, padded to 100; 64 make
    // 192, which needs no padding. A read that mixed up tight and padded rows would shear the
    // first two.
    QTest::newRow("BGR, rows padded") << int(Layout::BgrBytes) << int(QImage::Format_BGR888) << 50;
    QTest::newRow("BGR, odd width") << int(Layout::BgrBytes) << int(QImage::Format_BGR888) << 33;
    QTest::newRow("BGR, aligned") << int(Layout::BgrBytes) << int(QImage::Format_BGR888) << 64;
}

// The first row of a layer is the first row read back, in the scene's picture
// (its own stride) and in a tight buffer, for both results, for consecutive
// merges and across a resize.
void TestFileMerger::readBackKeepsRowOrder()
{
    QFETCH(int, layout);
    QFETCH(int, format);
    QFETCH(int, width);
    const auto readLayout = OpenglFileMerger::ReadLayout(layout);
    // The depth of a one-pixel image gives the bytes of a row without padding, such as 50 * 24 / 8
    // = 150 for BGR.
    const int rowBytes = width * QImage(1, 1, QImage::Format(format)).depth() / 8;
    // These bytes lie right behind the tight buffer. They are compared after each read, so a read
    // that wrote past its last row shows.
    const QByteArray guard(16, '\x5a');
    const struct
    {
        QColor below;
        // The first two frames have one size and differ in colour, so a result left from the merge
        // before would show; the third is 13 rows high and makes the merger change its size.
        int height;
    } frames[] = {{kBlue, 20}, {kGreen, 20}, {Qt::yellow, 13}};
    auto buffer = std::make_shared<TextureBuffer>();
    auto merger = pictureMerger({{1, buffer}});
    for (const auto &frame : frames) {
        const QSize size(width, frame.height);
        QImage layer = solid(size, frame.below);
        QPainter(&layer).fillRect(0, 0, width, 1, kRed);
        buffer->setPicture(layer);
        // The layer's rectangle has exactly the picture's size, so it is drawn pixel for pixel and
        // the red line stays one row high.
        merger->mergeImages({{1, QRect(QPoint(0, 0), size), 0.0}}, width, size.height(), kBackground, QImage());
        for (const bool top : {false, true}) {
            QImage picture = solid(size, Qt::black, QImage::Format(format));
            QByteArray tight = QByteArray(rowBytes * size.height(), '\0') + guard;
            auto *bytes = reinterpret_cast<uchar *>(tight.data());
            if (top) {
                merger->readTopFramebuffer(picture.bits(), width, size.height(), readLayout, false,
                                           picture.bytesPerLine());
                merger->readTopFramebuffer(bytes, width, size.height(), readLayout, true);
            } else {
                merger->readMergedFramebuffer(picture.bits(), width, size.height(), readLayout, false,
                                              picture.bytesPerLine());
                merger->readMergedFramebuffer(bytes, width, size.height(), readLayout, true);
            }
            // Red at both ends of the first row and the other colour from the second row on: a
            // result read upside down would have its red row at the bottom and fail.
            QCOMPARE(picture.pixelColor(0, 0), kRed);
            QCOMPARE(picture.pixelColor(width - 1, 0), kRed);
            QCOMPARE(picture.pixelColor(0, 1), frame.below);
            QCOMPARE(picture.pixelColor(width - 1, size.height() - 1), frame.below);
            // Row for row, the tight buffer has to hold the same bytes as the picture, just
            // without the padding between rows.
            for (int row = 0; row < size.height(); ++row)
                QCOMPARE(tight.mid(row * rowBytes, rowBytes),
                         QByteArray(reinterpret_cast<const char *>(picture.constScanLine(row)), rowBytes));
            QCOMPARE(tight.right(guard.size()), guard);
        }
    }
}

void TestFileMerger::readPictureStaysAsRead_data()
{
    using Path = OpenglFileMerger::CompositionPath;
    QTest::addColumn<int>("path");
    QTest::addColumn<bool>("top");
    QTest::addColumn<bool>("withDrawing");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("overBuffer");
    const QSize whole(320, 180);
    QTest::newRow("CPU, merged") << int(Path::Cpu) << false << false << whole << false;
    QTest::newRow("CPU, top without a drawing layer") << int(Path::Cpu) << true << false << whole << false;
    QTest::newRow("CPU, top with a drawing layer") << int(Path::Cpu) << true << true << whole << false;
    QTest::newRow("CPU, merged beside a drawing layer") << int(Path::Cpu) << false << true << whole << false;
    // The picture asked for is smaller than the 320 x 180 result, so the read has to keep to the
    // picture's size rather than the merge's.
    QTest::newRow("CPU, merged, a smaller picture") << int(Path::Cpu) << false << false << QSize(200, 100) << false;
    QTest::newRow("GPU, merged") << int(Path::Gpu) << false << false << whole << false;
    QTest::newRow("GPU, merged, first over a read-only padded buffer") << int(Path::Gpu) << false << false << whole
                                                                       << true;
}

// Each picture read holds the pixels a read into a buffer gives, and keeps
// them while later merges go on: with the last two pictures held, and with
// an older one let go for the merger to compose into again.
void TestFileMerger::readPictureStaysAsRead()
{
    QFETCH(int, path);
    QFETCH(bool, top);
    QFETCH(bool, withDrawing);
    QFETCH(QSize, size);
    QFETCH(bool, overBuffer);
    const QSize output(320, 180);
    const auto layout = OpenglFileMerger::ReadLayout::BgraBytes;
    // Rows wider than the picture's, as a camera's; never to be written.
    const int paddedStride = size.width() * 4 + 64;
    const QByteArray rows(paddedStride * size.height(), '\x5a');
    const auto first = [&] {
        if (!overBuffer)
            return solid(size, Qt::black, QImage::Format_RGB32);
        // A QImage over const data does not own it and detaches to its own memory when written
        // through bits(). The bytes have to outlive the image, which they do as a local of the
        // test.
        return QImage(reinterpret_cast<const uchar *>(rows.constData()), size.width(), size.height(), paddedStride,
                      QImage::Format_RGB32);
    };
    QImage drawing;
    if (withDrawing) {
        drawing = solid(output, Qt::transparent, QImage::Format_ARGB32);
        QPainter(&drawing).fillRect(0, 0, 20, 20, Qt::white);
    }
    auto buffer = std::make_shared<TextureBuffer>();
    auto merger = pictureMerger({{1, buffer}});
    merger->forceCompositionPath(OpenglFileMerger::CompositionPath(path));
    QList<QPair<QColor, QImage>> held;
    // Five colours, each different from the one before, so a read that gave the previous result
    // fails at once.
    for (const QColor &colour : {kRed, kGreen, kBlue, QColor(Qt::yellow), kRed}) {
        buffer->setPicture(solid(output, colour, QImage::Format_RGB32));
        merger->mergeImages({{1, QRect(QPoint(0, 0), output), 0.0}}, output.width(), output.height(), kBackground,
                            drawing);
        // After the first round the picture passed in shares its pixels with the newest one held.
        // A read that composed into them in place would change the held picture too, and the loop
        // over the held ones would find the wrong colour.
        QImage picture = held.isEmpty() ? first() : held.last().second;
        QImage copied = solid(size, Qt::black, QImage::Format_RGB32);
        if (top) {
            merger->readTopPicture(picture, layout);
            merger->readTopFramebuffer(copied.bits(), size.width(), size.height(), layout, false,
                                       copied.bytesPerLine());
        } else {
            merger->readMergedPicture(picture, layout);
            merger->readMergedFramebuffer(copied.bits(), size.width(), size.height(), layout, false,
                                          copied.bytesPerLine());
        }
        QCOMPARE(picture.size(), size);
        QCOMPARE(picture.format(), QImage::Format_RGB32);
        const QString difference = firstDifference(picture, copied);
        // The read into a buffer of the test's own is the reference for the picture handed out,
        // compared bit for bit.
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // At most two pictures stay held: red, then red and green, then green and blue. Red's
        // memory is let go only when blue is added, so the merger meets both pixels in use and
        // pixels that are free again.
        if (held.size() == 2)
            held.removeFirst();
        held.append({colour, picture});
        QCOMPARE(rows, QByteArray(paddedStride * size.height(), '\x5a'));
        // The probe is the middle of the picture, well away from the 20 x 20 white square of the
        // drawing, so the layer's colour shows with or without it.
        for (const auto &entry : held)
            QVERIFY2(roughly(entry.second.pixelColor(size.width() / 2, size.height() / 2), entry.first),
                     qPrintable(entry.second.pixelColor(size.width() / 2, size.height() / 2).name()));
    }
}

// Around an unknown channel and a hidden one (no picture), the others draw.
void TestFileMerger::unknownAndHiddenChannelsAreSkipped()
{
    auto merger = pictureMerger({{1, publishing(solid(QSize(64, 36), kRed))},
                                 {2, publishing(QImage())},
                                 {3, publishing(solid(QSize(64, 36), kGreen))}});
    // Channel 99 has no buffer and channel 2 has a buffer with a null picture. Both lie over the
    // full red layer and before the green one, so red must show in their rectangles, and green
    // shows that the merge goes on after them.
    merger->mergeImages({{1, QRect(QPoint(0, 0), kOutput), 0.0},
                         {99, QRect(0, 0, 320, 180), 0.0},
                         {2, QRect(320, 0, 320, 180), 0.0},
                         {3, QRect(640, 0, 320, 180), 0.0}},
                        kOutput.width(), kOutput.height(), kBackground, QImage());
    const QImage merged = readBack(*merger, false);
    QCOMPARE(merged.pixelColor(QPoint(100, 100)), kRed);
    QCOMPARE(merged.pixelColor(QPoint(400, 100)), kRed);
    QCOMPARE(merged.pixelColor(QPoint(800, 100)), kGreen);
}

void TestFileMerger::snapshotKeepsLayerOrder()
{
    const QList<QColor> colours{kRed, kGreen, kBlue};
    OpenglFileMerger::ChannelBuffers buffers;
    QList<_channel_merge_param> layers;
    for (int i = 0; i < colours.size(); ++i) {
        // The ids run 10, 9, 8 against the order of the layers, so a snapshot sorted by channel id
        // would come out reversed. The widths 32, 33 and 34 differ to tell the pictures apart.
        buffers[10 - i] = publishing(solid(QSize(32 + i, 18), colours[i]));
        layers.append({10 - i, QRect(i * 100, i * 50, 200, 100), i * 15.0});
    }
    auto merger = pictureMerger(buffers);
    QList<_channel_ani_param> snapshot;
    QVERIFY(!merger->takeSourceSnapshot(snapshot));   // requests one
    // A merge without layers comes between the request and the real one. It must not use the
    // request up, as the snapshot taken below has to hold the three layers of the next merge.
    merger->mergeImages({}, kOutput.width(), kOutput.height(), kBackground, QImage());
    merger->mergeImages(layers, kOutput.width(), kOutput.height(), kBackground, QImage());
    QVERIFY(merger->takeSourceSnapshot(snapshot));
    QCOMPARE(snapshot.size(), 3);
    for (int i = 0; i < colours.size(); ++i) {
        QCOMPARE(snapshot[i].channelId, layers[i].channelId);
        QCOMPARE(snapshot[i].area, layers[i].area);
        QCOMPARE(snapshot[i].rotation, layers[i].rotation);
        // The pictures come at their own size, not at the 200 x 100 they are drawn into, and
        // rotations and rectangles come as they were given.
        QCOMPARE(snapshot[i].picture.size(), QSize(32 + i, 18));
        QCOMPARE(snapshot[i].picture.pixelColor(0, 0), colours[i]);
    }
    // A second call without a new merge returns false and leaves the caller's list as it was,
    // still with three entries.
    QVERIFY(!merger->takeSourceSnapshot(snapshot));   // handed over once
    QCOMPARE(snapshot.size(), 3);
}

// A channel not yet share-ready holds the whole merge back and gets the
// merger's context offered.
void TestFileMerger::unreadySharingKeepsResults()
{
    auto buffer = publishing(solid(QSize(64, 36), kRed));
    auto merger = pictureMerger({{1, buffer}});
    const QList<_channel_merge_param> layers{{1, QRect(QPoint(0, 0), kOutput), 0.0}};
    QImage drawing = solid(kOutput, Qt::transparent, QImage::Format_ARGB32);
    merger->mergeImages(layers, kOutput.width(), kOutput.height(), kBackground, drawing);
    // With sharing off a merge offers no context, so the offer found further down can only come
    // from the merge with sharing on.
    QVERIFY(!buffer->isContextOffered(kMergeSceneId));

    merger->setUseChannelTexShare(true);
    // Both the channel's picture and the drawing change before the merge that is held back. Red in
    // both results then shows that neither of them was composed again, not even the top one, whose
    // drawing does not depend on a channel.
    buffer->setPicture(solid(QSize(64, 36), kGreen));
    drawing.fill(kBlue);
    merger->mergeImages(layers, kOutput.width(), kOutput.height(), kBackground, drawing);
    QCOMPARE(readBack(*merger, false).pixelColor(QPoint(10, 10)), kRed);
    QCOMPARE(readBack(*merger, true).pixelColor(QPoint(10, 10)), kRed);
    QVERIFY(buffer->isContextOffered(kMergeSceneId));
    QCOMPARE(buffer->context(kMergeSceneId), merger->context());
    // Offering the context does not make the channel ready by itself; the buffer stays unready
    // until its own side says otherwise.
    QVERIFY(!buffer->isShareReady(kMergeSceneId));
}

// A channel worker on its own thread renders into a context shared with the
// merger's and publishes its texture; the merger draws it exactly as it draws
// the same picture handed over in memory.
void TestFileMerger::sharedTextureDrawsLikePicture_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<bool>("opaque");
    const QRect inside(40, 30, 320, 180);
    const QRect whole(QPoint(0, 0), kOutput);
    QTest::newRow("inside, blended") << inside << false;
    QTest::newRow("inside, published opaque") << inside << true;
    QTest::newRow("filling the result, blended") << whole << false;
    QTest::newRow("filling the result, published opaque") << whole << true;
}

// Shared over a picture layer that fills the result, at its own size: the
// same to the bit as the picture drawn, whether the texture is blended or
// said to be opaque, and whether it hides the layer below or not.
void TestFileMerger::sharedTextureDrawsLikePicture()
{
    QFETCH(QRect, area);
    QFETCH(bool, opaque);
    const int channel = 6;
    const int below = 7;
    // The picture has the size of the area, so neither way of drawing scales it and the results
    // can be compared to the bit.
    const QImage picture = patterned(area.size());
    const QList<_channel_merge_param> layers{{below, QRect(QPoint(0, 0), kOutput), 0.0}, {channel, area, 0.0}};
    auto buffer = std::make_shared<TextureBuffer>();
    // The layer below shares too, but publishes a picture this frame.
    auto belowBuffer = publishing(smoothPicture(kOutput, QImage::Format_RGB32, 255));
    // Without this the layer below would hold the merge back just as a channel not ready does, and
    // the shared texture would never be drawn.
    belowBuffer->setShareReady(kMergeSceneId, true);
    // Sharing is left at its default here, which the offered context below shows to be on.
    OpenglFileMerger merger(kMergeSceneId);
    merger.setChannelBuffers({{below, belowBuffer}, {channel, buffer}});
    // This merge is there for the offer: the channel is not ready yet, and the producer needs the
    // merger's context before it can create its own.
    merger.mergeImages(layers, kOutput.width(), kOutput.height(), kBackground, QImage());
    QVERIFY(buffer->isContextOffered(kMergeSceneId));

    GlTestContext thread(GlTestContext::Home::OwnThread);   // the channel's thread
    std::unique_ptr<ChannelProducer> producer;
    bool published = false;
    QVERIFY(thread.run([&] {
        // The producer is created, used and destroyed in functions run on the channel's thread, so
        // its context stays with one thread throughout.
        producer = std::make_unique<ChannelProducer>(kMergeSceneId, channel);
        producer->setShareContext(buffer->context(kMergeSceneId));
        // The order matters: the picture is rendered first, the buffer is then marked ready for
        // sharing and switched away from pictures, and the texture is published last. A failed
        // step keeps the later calls of the worker from running and leaves published false.
        published = producer->render(picture) && producer->setChannelShareReady(buffer.get());
        buffer->setPublishesPicture(false);
        published = published && producer->publishTexture(buffer.get(), opaque);
    }));
    QVERIFY(published);
    merger.mergeImages(layers, kOutput.width(), kOutput.height(), kBackground, QImage());
    const QImage shared = readBack(merger, false);

    // The same merger now draws the same pixels from memory, with sharing off and the picture set
    // on the buffer. This gives the reference for the result read from the shared texture.
    merger.setUseChannelTexShare(false);
    buffer->setPicture(picture);
    merger.mergeImages(layers, kOutput.width(), kOutput.height(), kBackground, QImage());
    const QImage drawn = readBack(merger, false);
    QCOMPARE(buffer->isSecondTextureOpaque(), opaque);
    // The reference is checked by itself as well: red at the first corner and yellow at the last.
    // Otherwise two results that were both flipped would still agree.
    QCOMPARE(drawn.pixelColor(area.topLeft()), kRed);
    QCOMPARE(drawn.pixelColor(area.bottomRight()), QColor(Qt::yellow));
    const QString difference = firstDifference(shared, drawn);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    // The worker lets its shared textures go while the buffer is still alive, and is destroyed on
    // its own thread. Left to the end of the test, its destructor would run on the test's thread
    // instead.
    QVERIFY(thread.run([&] {
        producer->setTextureBuffer(buffer.get());
        producer->releaseShareBuffers();
        producer.reset();
    }));
}

void TestFileMerger::mergesAgainAfterRelease_data()
{
    QTest::addColumn<bool>("releaseBuffers");
    QTest::newRow("textures") << false;
    QTest::newRow("textures and buffers") << true;
}

// The scene releases on pause; its next merge sets everything up again.
void TestFileMerger::mergesAgainAfterRelease()
{
    QFETCH(bool, releaseBuffers);
    auto buffer = publishing(solid(QSize(64, 36), kRed));
    auto merger = pictureMerger({{1, buffer}});
    const QList<_channel_merge_param> layers{{1, QRect(QPoint(0, 0), kOutput), 0.0}};
    merger->mergeImages(layers, kOutput.width(), kOutput.height(), kBackground, QImage());
    merger->releaseTextures();
    if (releaseBuffers)
        merger->releaseBuffers();
    // The picture changes after the release, so green can only come from a merge that worked
    // again; a result kept from before would still be red.
    buffer->setPicture(solid(QSize(64, 36), kGreen));
    merger->mergeImages(layers, kOutput.width(), kOutput.height(), kBackground, QImage());
    QCOMPARE(readBack(*merger, false).pixelColor(QPoint(10, 10)), kGreen);
}

// Pictures instead of channels fill their rectangles, aspect or not.
void TestFileMerger::mergePicturesStretches()
{
    OpenglFileMerger merger(kMergeSceneId);
    // No channel buffers are set on this merger, as the pictures come with the entries. An empty
    // list still gives a full picture of the size asked for, in the background colour.
    const QImage plain = merger.mergePictures({}, 64, 36, kGreen);
    QCOMPARE(plain.format(), QImage::Format_BGR888);
    QCOMPARE(plain.pixelColor(63, 35), kGreen);

    // Drawn over the whole 640 x 640 rectangle, the picture reaches 100, 100 and 739, 719. Fitted
    // to its shape it would cover rows 240 to 599 only, and both probes would be background. The
    // entry with a null picture must not disturb the other.
    const QList<_channel_ani_param> pictures{{-1, QRect(100, 100, 640, 640), 0.0, solid(QSize(1920, 1080), kRed)},
                                             {-1, QRect(0, 0, 50, 50), 0.0, QImage()}};
    const QImage merged = merger.mergePictures(pictures, kOutput.width(), kOutput.height(), kBackground);
    QCOMPARE(merged.size(), kOutput);
    QCOMPARE(merged.pixelColor(100, 100), kRed);
    QCOMPARE(merged.pixelColor(739, 719), kRed);
    QCOMPARE(merged.pixelColor(99, 400), kBackground);
    QCOMPARE(merged.pixelColor(740, 400), kBackground);
    QCOMPARE(merged.pixelColor(400, 99), kBackground);
}

void TestFileMerger::mergeMatchesPainter_data()
{
    QTest::addColumn<QImage::Format>("format");
    // True for the rows whose pictures have straight alpha, false for the opaque ones and for
    // those premultiplied already.
    QTest::addColumn<bool>("premultiplyHere");
    QTest::addColumn<int>("alphaFloor");
    QTest::addColumn<QRect>("area");
    // The pictures are 1280 x 720, so the four areas draw them at full size, a half, a quarter and
    // an eighth, each with the same shape and so without bars.
    const QRect sameSize(100, 0, 1280, 720);
    const QRect half(200, 100, 640, 360);
    const QRect quarter(300, 200, 320, 180);
    const QRect eighth(40, 500, 160, 90);
    QTest::newRow("opaque, same size") << QImage::Format_RGB32 << false << 255 << sameSize;
    QTest::newRow("opaque RGB888, half") << QImage::Format_RGB888 << false << 255 << half;
    QTest::newRow("opaque, a quarter (mipmaps)") << QImage::Format_RGB32 << false << 255 << quarter;
    QTest::newRow("opaque, an eighth (mipmaps)") << QImage::Format_RGB32 << false << 255 << eighth;
    QTest::newRow("straight, premultiplied here") << QImage::Format_ARGB32 << true << 40 << half;
    QTest::newRow("straight RGBA8888, premultiplied here, a quarter")
        << QImage::Format_RGBA8888 << true << 40 << quarter;
    QTest::newRow("premultiplied") << QImage::Format_ARGB32_Premultiplied << false << 40 << sameSize;
    QTest::newRow("premultiplied RGBA8888, a quarter")
        << QImage::Format_RGBA8888_Premultiplied << false << 40 << quarter;
}

// One layer over another, against QPainter composing the same: within 3
// levels everywhere inside the layer, also on the next tick, which draws the
// pictures kept from the first.
void TestFileMerger::mergeMatchesPainter()
{
    QFETCH(QImage::Format, format);
    QFETCH(bool, premultiplyHere);
    QFETCH(int, alphaFloor);
    QFETCH(QRect, area);
    const QSize output(1600, 900);
    // Enlarged ten times to 1600 x 900 and mirrored, so its red runs against the red of the layer
    // above. Opaque, it hides the background entirely.
    const QImage below = smoothPicture(QSize(160, 90), QImage::Format_RGB32, 255).mirrored(true, false);
    const QImage layer = smoothPicture(QSize(1280, 720), format, alphaFloor);
    auto buffer = publishing(layer);
    // Set before the first merge, so the kept picture is made with it from the start.
    buffer->setPremultiplied(premultiplyHere);
    auto merger = pictureMerger({{1, publishing(below)}, {2, buffer}});
    merger->mergeImages({{1, QRect(QPoint(0, 0), output), 0.0}, {2, area, 0.0}}, output.width(), output.height(),
                        kBackground, QImage());
    const QImage merged = readBack(*merger, false, output);

    QImage expected(output, QImage::Format_ARGB32_Premultiplied);
    expected.fill(kBackground);
    QPainter painter(&expected);
    // The lower picture is enlarged tenfold; without smooth scaling QPainter would draw it in
    // blocks and miss the merger's result by more than the tolerance.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), output), below);
    painter.drawImage(area, layer.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    // The painter has to finish before the image is read for the comparison.
    painter.end();

    const int largest = largestDifference(merged, expected, area);
    QVERIFY2(largest <= 3, qPrintable(QString::number(largest)));
    merger->mergeImages({{1, QRect(QPoint(0, 0), output), 0.0}, {2, area, 0.0}}, output.width(), output.height(),
                        kBackground, QImage());
    const QImage again = readBack(*merger, false, output);
    // The second comparison takes in the whole result, the lower layer and the upper layer's edges
    // included, while the first stays inside the upper layer.
    const QRect whole(QPoint(0, 0), output);
    const int largestAgain = largestDifference(again, expected, whole);
    QVERIFY2(largestAgain <= 3, qPrintable(QString::number(largestAgain)));
}

// A layer drawn small comes from a reduced copy of its picture: the copy
// follows a new picture, and a change of size in either direction.
void TestFileMerger::smallDrawsFollowThePicture()
{
    const QSize output(1600, 900);
    const QRect quarter(300, 200, 320, 180);
    const QRect eighth(40, 500, 160, 90);
    const QRect whole(QPoint(0, 0), output);
    auto buffer = publishing(solid(QSize(1280, 720), kRed));
    auto merger = pictureMerger({{1, buffer}});
    // Every call merges with the same buffer and the same merger, so what one step keeps is there
    // for the next. The solid colours tell which picture a draw came from.
    const auto centreAfterMerge = [&](const QRect &area) {
        merger->mergeImages({{1, area, 0.0}}, output.width(), output.height(), kBackground, QImage());
        return readBack(*merger, false, output).pixelColor(area.center());
    };
    QVERIFY(roughly(centreAfterMerge(quarter), kRed));
    // Same size and same rectangle, only a new picture: a copy kept because its size still fits
    // would show red.
    buffer->setPicture(solid(QSize(1280, 720), kBlue));
    QVERIFY(roughly(centreAfterMerge(quarter), kBlue));
    // Drawn larger than the picture now, after a small draw of the same picture.
    QVERIFY(roughly(centreAfterMerge(whole), kBlue));
    buffer->setPicture(solid(QSize(1280, 720), kGreen));
    QVERIFY(roughly(centreAfterMerge(eighth), kGreen));
    // No new picture this time: the copy made for 160 x 90 has to give way to one for 320 x 180,
    // the opposite direction from the step before.
    QVERIFY(roughly(centreAfterMerge(quarter), kGreen));
    // The picture itself changes size, so the same 160 x 90 rectangle is now a quarter of it and
    // no longer an eighth.
    buffer->setPicture(solid(QSize(640, 360), kRed));
    QVERIFY(roughly(centreAfterMerge(eighth), kRed));
}

void TestFileMerger::reductionIsTheBlockMean_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("region");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("tolerance");
    // One halving rounds once: exact; every further one may round again.
    QTest::newRow("half") << QSize(64, 40) << QRect(0, 0, 64, 40) << 1 << 0;
    // 67 x 41 gives 33 x 20: the last column and row have no partner and do not enter any mean.
    QTest::newRow("half, odd edges dropped") << QSize(67, 41) << QRect(0, 0, 67, 41) << 1 << 0;
    QTest::newRow("half of a region") << QSize(64, 40) << QRect(5, 3, 33, 21) << 1 << 0;
    // Two roundings can miss by one: four halves with means 0.5, 0.5, 0 and 0 round to 1, 1, 0 and
    // 0, whose mean 0.5 rounds to 1, while the true mean 0.25 rounds to 0.
    QTest::newRow("a quarter") << QSize(96, 64) << QRect(0, 0, 96, 64) << 2 << 1;
    QTest::newRow("an eighth of a region") << QSize(200, 120) << QRect(8, 4, 160, 96) << 3 << 1;
}

// Each output byte is the mean of its block of 2^level x 2^level source
// bytes, channel by channel; the level is chosen by the drawn size.
void TestFileMerger::reductionIsTheBlockMean()
{
    QFETCH(QSize, size);
    QFETCH(QRect, region);
    QFETCH(int, level);
    QFETCH(int, tolerance);
    QImage picture = smoothPicture(size, QImage::Format_ARGB32_Premultiplied, 30);
    // One strong pixel in every third row, at column y, breaks the smooth gradient. A reduction
    // that picked pixels instead of averaging them would miss the mean there. At alpha 255 its
    // value is the same premultiplied or not.
    for (int y = 0; y < size.height(); y += 3)
        picture.setPixel(y % size.width(), y, qRgba(250, 10, 200, 255));
    QImage reduced;
    PictureReducer::reduce(picture, region, level, reduced);
    const int block = 1 << level;
    // Sizes round down: a region of 33 x 21 halved gives 16 x 10.
    QCOMPARE(reduced.size(), QSize(region.width() >> level, region.height() >> level));
    QCOMPARE(reduced.format(), picture.format());
    for (int y = 0; y < reduced.height(); ++y) {
        for (int x = 0; x < reduced.width(); ++x) {
            for (int c = 0; c < 4; ++c) {
                double sum = 0;
                for (int dy = 0; dy < block; ++dy) {
                    // For the region at 8, 4 with blocks of 8, output pixel 2, 1 averages columns
                    // 24 to 31 and rows 12 to 19. The offset of the region counts in source
                    // pixels, not in reduced ones.
                    const uchar *row = picture.constScanLine(region.y() + y * block + dy);
                    for (int dx = 0; dx < block; ++dx)
                        sum += row[4 * (region.x() + x * block + dx) + c];
                }
                // Halves round up: four bytes with the sum 6 have the mean 1.5 and give 2. At
                // level 1 the reducer has to round the same way, as its tolerance is 0.
                const int exact = int(std::floor(sum / (block * block) + 0.5));
                const int got = reduced.constScanLine(y)[4 * x + c];
                QVERIFY2(std::abs(got - exact) <= tolerance,
                         qPrintable(QStringLiteral("%1,%2 byte %3: %4 for %5").arg(x).arg(y).arg(c).arg(got).arg(exact)));
            }
        }
    }
    // Exactly half size still draws from the full picture. At 560 x 315 one halving gives 640 x
    // 360, still larger than drawn. At 284 x 160 two give 320 x 180; a third would give 160 x 90,
    // too small for it.
    QCOMPARE(PictureReducer::levelFor(QSize(1280, 720), QSizeF(640, 360)), 0);
    QCOMPARE(PictureReducer::levelFor(QSize(1280, 720), QSizeF(560, 315)), 1);
    QCOMPARE(PictureReducer::levelFor(QSize(1280, 720), QSizeF(284, 160)), 2);
}

// A layer with a crop shows only that part of its picture, fitted to the
// layer's rectangle by the crop's shape, at full size and reduced.
void TestFileMerger::cropIsWhatTheLayerShows()
{
    QImage picture = solid(QSize(400, 200), kRed);
    // Only columns 100 to 299 are green, which is exactly the crop; red on either side shows if
    // the layer reaches beyond it.
    QPainter(&picture).fillRect(QRect(100, 0, 200, 200), kGreen);
    auto buffer = std::make_shared<TextureBuffer>();
    buffer->setPicture(picture, QRect(100, 0, 200, 200));
    auto merger = pictureMerger({{1, buffer}});
    // The crop of 200 x 200 is enlarged twice in the first area and drawn at 0.3 of its size in
    // the second, which takes the reduced copy. Were the crop ignored, the 400 x 200 picture would
    // leave bars above and below, and the corner probes would be background.
    for (const QRect &area : {QRect(0, 0, 400, 400), QRect(50, 50, 60, 60)}) {
        merger->mergeImages({{1, area, 0.0}}, 400, 400, kBackground, QImage());
        const QImage merged = readBack(*merger, false, QSize(400, 400));
        // Square crop into a square area: it fills it, green to its edges.
        for (const QPoint &point : {area.topLeft() + QPoint(2, 2), area.bottomRight() - QPoint(2, 2), area.center()})
            QVERIFY2(roughly(merged.pixelColor(point), kGreen), qPrintable(merged.pixelColor(point).name()));
    }
}

void TestFileMerger::cpuCompositionMatchesGpu_data()
{
    using Layout = OpenglFileMerger::ReadLayout;
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("format");
    // BGRA bytes are Format_RGB32's words on a little-endian machine.
    QTest::newRow("RGBA") << int(Layout::RgbaBytes) << int(QImage::Format_RGBA8888);
    QTest::newRow("BGRA") << int(Layout::BgraBytes) << int(QImage::Format_RGB32);
    QTest::newRow("BGR") << int(Layout::BgrBytes) << int(QImage::Format_BGR888);
}

// The same scene composed on either path reads back alike in every layout,
// merged and with the drawing layer on top: an opaque picture stretched
// over all, one with alpha reduced to a quarter, and a crop at its own size.
void TestFileMerger::cpuCompositionMatchesGpu()
{
    QFETCH(int, layout);
    QFETCH(int, format);
    const auto readLayout = OpenglFileMerger::ReadLayout(layout);
    const QSize output(1600, 900);
    const QRect whole(QPoint(0, 0), output);
    const QRect quarter(300, 200, 320, 180);
    const QRect crop(100, 50, 400, 300);
    const QRect cropArea(900, 400, 400, 300);
    auto straight = publishing(smoothPicture(QSize(1280, 720), QImage::Format_ARGB32, 40));
    // Its picture has straight alpha, so it is published with this set, like the straight ones
    // compared with QPainter.
    straight->setPremultiplied(true);
    auto cropped = std::make_shared<TextureBuffer>();
    // Crop and area are both 400 x 300, so this layer is drawn without scaling, from an offset
    // inside its picture.
    cropped->setPicture(smoothPicture(QSize(640, 360), QImage::Format_RGB32, 255).mirrored(true, true), crop);
    const OpenglFileMerger::ChannelBuffers buffers{
        {1, publishing(smoothPicture(QSize(160, 90), QImage::Format_RGB32, 255))}, {2, straight}, {3, cropped}};
    const QList<_channel_merge_param> layers{{1, whole, 0.0}, {2, quarter, 0.0}, {3, cropArea, 0.0}};
    // Mirrored, its alpha rises from 0 in the upper right corner to 255 in the lower left, so the
    // top result runs from the bare layers to the drawing alone.
    const QImage drawing = smoothPicture(output, QImage::Format_ARGB32, 0).mirrored(true, false);

    const auto compose = [&](OpenglFileMerger::CompositionPath path, bool top) {
        // A new merger for each call: nothing kept by one path can help the other. The buffers are
        // shared by all of them, and the path is forced before the merge that uses it.
        auto merger = pictureMerger(buffers);
        merger->forceCompositionPath(path);
        merger->mergeImages(layers, output.width(), output.height(), kBackground, top ? drawing : QImage());
        QImage picture(output, QImage::Format(format));
        picture.fill(Qt::black);
        if (top)
            merger->readTopFramebuffer(picture.bits(), output.width(), output.height(), readLayout, false,
                                       picture.bytesPerLine());
        else
            merger->readMergedFramebuffer(picture.bits(), output.width(), output.height(), readLayout, false,
                                          picture.bytesPerLine());
        return picture;
    };
    for (const bool top : {false, true}) {
        const QImage gpu = compose(OpenglFileMerger::CompositionPath::Gpu, top);
        const QImage cpu = compose(OpenglFileMerger::CompositionPath::Cpu, top);
        // A first look at one pixel that also asks for alpha 255, which largestDifference leaves
        // out.
        QVERIFY(roughly(gpu.pixelColor(quarter.center()), cpu.pixelColor(quarter.center())));
        for (const QRect &area : {whole, quarter, cropArea}) {
            const int largest = largestDifference(cpu, gpu, area);
            QVERIFY2(largest <= 2, qPrintable(QStringLiteral("top %1, %2: %3").arg(top).arg(area.x()).arg(largest)));
        }
    }
}

void TestFileMerger::cpuMergeMatchesBackgroundFilledFirst_data()
{
    QTest::addColumn<QVector<FittedLayer>>("previous");
    QTest::addColumn<QVector<FittedLayer>>("layers");
    // Channels: 1 opaque 1280x720, 2 translucent 1280x720, 3 opaque 640x360,
    // 4 an RGBA picture without alpha (read as RGBX).
    const QRect whole(0, 0, 1600, 900);
    // Half of 1280 x 720, so it is drawn from the full picture and not from a reduced copy.
    const QRect part(100, 50, 640, 360);
    const FittedLayer opaqueWhole{1, whole, QRectF(whole)};
    const FittedLayer opaquePart{1, part, QRectF(part)};
    // The scale is 560 / 1280 = 0.4375, so the picture is 315 rows high in an area of 400. Half of
    // the 85 rows left over is 42.5, which puts the upper edge at 82.5, between two rows.
    const FittedLayer edgesBetweenRows{1, QRect(40, 40, 560, 400), QRectF(40, 82.5, 560, 315)};
    // Here the height decides: 225 / 360 = 0.625 makes the picture 400 wide in an area of 401, and
    // the spare column puts the left edge at 1011.5. Above half size, it is not reduced.
    const FittedLayer edgesBetweenColumns{3, QRect(1011, 10, 401, 225), QRectF(1011.5, 10, 400, 225)};
    const FittedLayer translucentWhole{2, whole, QRectF(whole)};
    const FittedLayer translucentPart{2, QRect(300, 200, 640, 360), QRectF(300, 200, 640, 360)};
    QTest::newRow("opaque, whole picture") << QVector<FittedLayer>{} << QVector<FittedLayer>{opaqueWhole};
    QTest::newRow("opaque, part") << QVector<FittedLayer>{} << QVector<FittedLayer>{opaquePart};
    QTest::newRow("opaque, reduced, edges between rows")
        << QVector<FittedLayer>{} << QVector<FittedLayer>{edgesBetweenRows};
    QTest::newRow("opaque, edges between columns")
        << QVector<FittedLayer>{} << QVector<FittedLayer>{edgesBetweenColumns};
    QTest::newRow("translucent, whole picture") << QVector<FittedLayer>{} << QVector<FittedLayer>{translucentWhole};
    // The translucent layer overlaps the first opaque part and also reaches over bare background,
    // so both kinds of ground lie under its blending.
    QTest::newRow("translucent over opaque parts")
        << QVector<FittedLayer>{} << QVector<FittedLayer>{opaquePart, edgesBetweenColumns, translucentPart};
    QTest::newRow("RGBA without alpha, whole picture")
        << QVector<FittedLayer>{} << QVector<FittedLayer>{{4, whole, QRectF(whole)}};
    // The merge before covered everything, and the parts now leave gaps. The gaps have to show the
    // background, not the picture left there.
    QTest::newRow("opaque parts after a whole-picture layer")
        << QVector<FittedLayer>{opaqueWhole} << QVector<FittedLayer>{opaquePart, edgesBetweenRows};
    QTest::newRow("translucent after a whole-picture layer")
        << QVector<FittedLayer>{opaqueWhole} << QVector<FittedLayer>{translucentWhole};
    // With no layers at all, every pixel of the earlier picture has to be replaced by the
    // background.
    QTest::newRow("nothing after a whole-picture layer") << QVector<FittedLayer>{opaqueWhole} << QVector<FittedLayer>{};
}

// Composed on the CPU, a merge is the same to the bit as its layers drawn
// over the background filled first, whatever an earlier merge left.
void TestFileMerger::cpuMergeMatchesBackgroundFilledFirst()
{
    QFETCH(QVector<FittedLayer>, previous);
    QFETCH(QVector<FittedLayer>, layers);
    const QSize output(1600, 900);
    const QImage rgbaWithoutAlpha = smoothPicture(QSize(1280, 720), QImage::Format_RGBA8888, 255);
    // The pictures as the reference draws them. The merger gets the same ones, apart from channel
    // 4.
    const std::map<int, QImage> pictures{
        {1, smoothPicture(QSize(1280, 720), QImage::Format_RGB32, 255)},
        {2, smoothPicture(QSize(1280, 720), QImage::Format_ARGB32_Premultiplied, 40).mirrored(true, false)},
        {3, smoothPicture(QSize(640, 360), QImage::Format_RGB32, 255).mirrored(true, true)},
        {4, rgbaWithoutAlpha.convertToFormat(QImage::Format_RGBX8888)}};
    OpenglFileMerger::ChannelBuffers buffers;
    // Channel 4 publishes RGBA8888 with alpha 255 everywhere, while the reference draws the same
    // pixels as RGBX8888, which has no alpha. The two have to come out identical.
    for (const auto &channel : pictures)
        buffers[channel.first] = publishing(channel.first == 4 ? rgbaWithoutAlpha : channel.second);
    buffers[4]->setPremultiplied(true);
    auto merger = pictureMerger(buffers);
    merger->forceCompositionPath(OpenglFileMerger::CompositionPath::Cpu);
    // Only the channel and the area go to the merger. The drawn rectangle stays behind for the
    // reference, so the test also checks the fitting, down to half pixels.
    const auto merge = [&](const QVector<FittedLayer> &fitted) {
        QList<_channel_merge_param> params;
        for (const FittedLayer &layer : fitted)
            params.append({layer.channel, layer.area, 0.0});
        merger->mergeImages(params, output.width(), output.height(), kBackground, QImage());
    };
    if (!previous.isEmpty())
        merge(previous);
    merge(layers);
    // Premultiplied 32-bit words like the reference, so the two can be compared word for word.
    // Filled transparent first, an unwritten pixel fails by its alpha.
    QImage merged(output, QImage::Format_ARGB32_Premultiplied);
    merged.fill(Qt::transparent);
    merger->readMergedFramebuffer(merged.bits(), output.width(), output.height(),
                                  OpenglFileMerger::ReadLayout::BgraBytes, false, merged.bytesPerLine());

    QImage expected(output, QImage::Format_ARGB32_Premultiplied);
    expected.fill(kBackground);
    QPainter painter(&expected);
    // Needed for the match to the bit: QPainter would otherwise pick the nearest pixel in scaled
    // layers and at the half-pixel edges.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Background first, then the layers in list order, each from the copy its drawn size calls
    // for. Only the layers of the last merge are drawn, as nothing of the earlier one may remain.
    for (const FittedLayer &layer : layers)
        painter.drawImage(layer.drawn, atDrawnSize(pictures.at(layer.channel), layer.drawn.size()));
    painter.end();
    const QString difference = firstDifference(merged, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// Q_OBJECT stands in a .cpp here, so the moc output has to be included at the end, after the class
// is defined.
OCUVI_TEST_CLASS(TestFileMerger)
#include "tst_filemerger.moc"
