// The beauty passes of the channel's GL worker under Mesa, fed by filters
// with fixed faces; the lip mesh; and a camera channel whose face kinds
// change its picture through the engine.
#include "BuildPaths.h"
#include "GlTestContext.h"
#include "PaddedFrame.h"
#include "TestSuite.h"
#include "beauty/CpuBeautyPass.h"
#include "beauty/OpenglFaceAreaFilter.h"
#include "beauty/OpenglSlimFaceFilter.h"
#include "beauty/OpenglSmoothAndWhiteningFilter.h"
#include "beauty/OpenglWhiteningFilter.h"
#include "gl/LipMesh.h"
#include "gl/OpenglChannelWorker.h"
#include "vyoimage/OpenglImageManager.h"
#include "vyoimage/VyoFilterTypes.h"

#include <QPainter>
#include <QtTest>

#include <cmath>

namespace {

using PassValues = BeautyFilterBase::ParameterMap;
using Points = std::vector<int>;

// Relative to the source tree; BuildPaths::source() turns it into a full path.
const char *const kAstronautFace = "outside/vyodnnl/tests/data/astronaut-face.png";
// The exact colour a lip pixel must have at strength 800, so the lip checks compare without
// tolerance.
const QColor kLipColour(128, 31, 26);

// A real filter class whose faces the test sets instead of a detector;
// each face's map carries the filter's values, as a parsed face's does.
template <class Filter>
class FixedFaces : public Filter
{
public:
    // The values go through setFilterParas() first, so m_paras is complete when it is merged into
    // the faces. insert() leaves existing keys alone, so a value already in a face's map wins over
    // the filter's. The this-> is needed because the base class depends on the template parameter.
    FixedFaces(const PassValues &values, std::vector<PassValues> faces)
    {
        this->setFilterParas(values);
        for (PassValues &face : faces)
            face.insert(this->m_paras.begin(), this->m_paras.end());
        this->m_faceParas = std::move(faces);
    }
    // One list per face, in the order of the face maps. Mouth points are in picture coordinates,
    // while the landmarks below are relative to their face's area.
    void setMouths(std::vector<Points> mouths) { this->m_mouthPoints = std::move(mouths); }
    void setLandmarks(std::vector<Points> faceLandmarks) { this->m_faceLandmarks = std::move(faceLandmarks); }
};

// The detected box and the enlarged area are the same rectangle here, so a test can work out the
// pixels to check from one set of numbers.
PassValues faceMap(int x, int y, int width, int height)
{
    return {{"detect_face_area_x", x},      {"detect_face_area_y", y},  {"detect_face_area_width", width},
            {"detect_face_area_height", height}, {"face_area_x", x},    {"face_area_y", y},
            {"face_area_width", width},      {"face_area_height", height}};
}

// Colour changing along both axes, with a fine grain for the smoothing.
QImage textured(int width, int height)
{
    // Red is the column, and green gains up to 16 from a pattern that jumps between neighbours: in
    // row 0 it runs 0, 7, 14, 4. Smoothing has to flatten those jumps, so its effect shows in any
    // patch. The picture is opaque.
    QImage picture(width, height, QImage::Format_RGBA8888);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.setPixelColor(x, y, QColor(x % 256, (y * 3 + (x * 7 + y * 13) % 17) % 256, 150));
    }
    return picture;
}

// Runs the beauty passes and reads the result back into a copy of the
// picture; a null picture when the worker drew nothing.
QImage beauty(const OpenglChannelWorker::FilterTable &filters, const QImage &picture, bool firstFaceOnly = false)
{
    // The caller needs a GlTestContext alive. A new worker for each call keeps one run's state out
    // of the next, and the passes write into a copy, so the caller's picture stays usable as the
    // reference.
    OpenglChannelWorker worker(7, 8);
    QImage result = picture.copy();
    worker.runBeautyPasses(filters, result, false, firstFaceOnly, true);
    return worker.isInitialised() ? result : QImage();
}

// The largest difference of a colour channel between the two pictures.
int largestDifferenceInBeautyPasses(const QImage &a, const QImage &b, const QRect &area)
{
    // pixel() converts from each picture's own format, so an RGB888 picture can be compared with
    // an RGBA8888 one; it then reads as alpha 255. QRect's bottom() and right() are the last row
    // and column inside, hence the inclusive loops.
    int largest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

// An exact comparison, alpha included, for areas a pass must not touch at all.
bool sameIn(const QImage &a, const QImage &b, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
        }
    }
    return true;
}

// 20 mouth points around (128, 120): outer lip 0 to 11, inner 12 to 19;
// the inner lower lip's middle (18) at innerLowerY.
Points mouth(int innerLowerY)
{
    // The inner upper lip's middle (14) is at y = 114. An innerLowerY of 126 thus leaves a gap of
    // 12 rows in the centre, and 116 one of only 2.
    return {98,  120, 104, 110, 116, 104, 128, 106, 140, 104, 152, 110, 158, 120, 152, 132, 140, 138, 128, 140,
            116, 138, 104, 132, 106, 120, 116, 114, 128, 114, 140, 114, 150, 120, 140, 126, 128, innerLowerY, 116, 126};
}

// 98 landmarks relative to an 80 x 80 face area: the contour as a curve
// below the eyes, the nose (53) and mouth (90) inside it, eyes 96 and 97.
Points faceLandmarks()
{
    // Points that are not set below stay at (0, 0). The contour runs from (10, 40) through its
    // lowest point, k = 16 at (40, 70), to (70, 40).
    Points flat(196, 0);
    for (int k = 0; k <= 32; ++k) {
        flat[size_t(2 * k)] = 10 + 60 * k / 32;
        flat[size_t(2 * k + 1)] = 40 + int(30 * std::sin(M_PI * k / 32));
    }
    const auto set = [&flat](int index, int x, int y) {
        flat[size_t(2 * index)] = x;
        flat[size_t(2 * index + 1)] = y;
    };
    set(53, 40, 42);
    set(90, 40, 58);
    set(96, 28, 30);
    set(97, 52, 30);
    return flat;
}

// The largest and the mean difference of the colour channels.
struct Difference
{
    // largest catches a single wrong pixel, mean a slight shift over the whole picture;
    // cpuPassMatchesTheShader() limits both.
    int largest = 0;
    double mean = 0.0;
};

// Compares raw bytes without converting, so both pictures must have the same size and the same
// format of four bytes per pixel. Callers convert first. Alpha counts in the mean like a colour.
Difference differenceOf(const QImage &a, const QImage &b)
{
    Difference d;
    qint64 total = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar *p = a.constScanLine(y);
        const uchar *q = b.constScanLine(y);
        for (int i = 0; i < 4 * a.width(); ++i) {
            const int step = std::abs(int(p[i]) - int(q[i]));
            d.largest = std::max(d.largest, step);
            total += step;
        }
    }
    d.mean = double(total) / (4.0 * a.width() * a.height());
    return d;
}

} // namespace

// Tests that run the worker directly hold a GlTestContext for their whole body. The engine test
// runs in a child process instead, and the last two CPU tests need no context.
class TestBeautyPasses : public QObject
{
    Q_OBJECT

private slots:
    void keyPointValues_data();
    void keyPointValues();
    void copiesWithoutBeautyKinds();
    void readBackKeepsEveryRow_data();
    void readBackKeepsEveryRow();
    void readBackIntoASharedCameraFrame_data();
    void readBackIntoASharedCameraFrame();
    void smoothingOnlyInsideEachFace();
    void redLipsInsideTheMesh_data();
    void redLipsInsideTheMesh();
    void lipMeshNeedsTheInnerLip();
    void slimFaceFirstFaceOnly();
    void whiteningWithoutFace();
    void smoothAndWhiteningFromOneStrength();
    void cameraChannelWithFaceKinds();
    void cpuPassMatchesTheShader_data();
    void cpuPassMatchesTheShader();
    void cpuPassDrawsOnly_data();
    void cpuPassDrawsOnly();
    void cpuPassPremultipliesTranslucentPixels_data();
    void cpuPassPremultipliesTranslucentPixels();
};

void TestBeautyPasses::keyPointValues_data()
{
    QTest::addColumn<int>("listLength");
    QTest::addColumn<int>("count");
    QTest::newRow("landmarks") << 196 << 196;
    // The ten given values come first and the other 186 are zero. The next row is the opposite
    // case, where only the first 66 of 196 values are kept.
    QTest::newRow("short landmarks, zero-padded") << 10 << 196;
    QTest::newRow("long contour, cut") << 196 << 66;
    QTest::newRow("contour") << 66 << 66;
}

void TestBeautyPasses::keyPointValues()
{
    QFETCH(int, listLength);
    QFETCH(int, count);
    Points list(static_cast<size_t>(listLength), 0);
    // Values start at 1, so a padded zero can't be mistaken for a copied element.
    for (int i = 0; i < listLength; ++i)
        list[size_t(i)] = i + 1;
    const std::vector<float> values = OpenglChannelWorker::keyPointValues(list, count);
    QCOMPARE(int(values.size()), count);
    for (int i = 0; i < count; ++i)
        QCOMPARE(values[size_t(i)], i < listLength ? float(i + 1) : 0.0f);
}

// An empty table is the premultiplied picture; a table with only kind 14,
// which has no pass, the plain copy.
void TestBeautyPasses::copiesWithoutBeautyKinds()
{
    GlTestContext gl;
    QImage picture(32, 24, QImage::Format_RGBA8888);
    picture.fill(QColor(200, 100, 50, 128));
    // The entry's filter is null, yet the table is not empty, and that is what separates the plain
    // copy from the premultiplied one below.
    const QImage plain = beauty({{SMOOTH_WHITENING_FILTER, nullptr}}, picture);
    QVERIFY(!plain.isNull());
    QCOMPARE(plain.pixelColor(5, 5), QColor(200, 100, 50, 128));
    // Each colour is scaled by 128/255: 200 becomes 100, 100 becomes 50 and 50 becomes 25. The
    // picture keeps its straight format, so pixelColor() shows the scaled bytes as they are.
    const QImage premultiplied = beauty({}, picture);
    QCOMPARE(premultiplied.pixelColor(5, 5), QColor(100, 50, 25, 128));
}

void TestBeautyPasses::readBackKeepsEveryRow_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<int>("width");
    // In RGB888 these widths take 96, 99, 102 and 105 bytes a row, so the padding is 0, 1, 2 and 3
    // bytes. A read-back that assumed tightly packed rows would slant the picture at three of the
    // four. RGBA8888 rows never need padding.
    for (const int width : {32, 33, 34, 35}) {
        QTest::addRow("RGB888, %d wide", width) << QImage::Format_RGB888 << width;
        QTest::addRow("RGBA8888, %d wide", width) << QImage::Format_RGBA8888 << width;
    }
}

// Picture rows are padded to four bytes; the read-back lands in them so.
void TestBeautyPasses::readBackKeepsEveryRow()
{
    QFETCH(QImage::Format, format);
    QFETCH(int, width);
    GlTestContext gl;
    const QImage picture = textured(width, 24).convertToFormat(format);
    // The table leads to the plain copy, so any difference can only come from the upload or the
    // read-back.
    const QImage copied = beauty({{SMOOTH_WHITENING_FILTER, nullptr}}, picture);
    QVERIFY(!copied.isNull());
    QCOMPARE(largestDifferenceInBeautyPasses(copied, picture, picture.rect()), 0);
}

void TestBeautyPasses::readBackIntoASharedCameraFrame_data()
{
    QTest::addColumn<bool>("sticker");
    QTest::newRow("beauty passes") << false;
    QTest::newRow("sticker pass") << true;
}

// The channel's picture shares the camera's padded frame: the read-back
// lands in the picture's own new rows, every row in place, and the
// camera's frame keeps its pixels and padding.
void TestBeautyPasses::readBackIntoASharedCameraFrame()
{
    QFETCH(bool, sticker);
    GlTestContext gl;
    const QImage content = textured(64, 48).convertToFormat(QImage::Format_RGB888);
    const QImage camera = PaddedFrame::of(content);
    // QImage shares its data on assignment, so both names refer to the same bytes until one of
    // them is written.
    QImage picture = camera;
    OpenglChannelWorker worker(7, 8);
    // With an empty table the sticker pass has nothing to add, so its result must equal the input
    // just like the plain copy of the beauty passes.
    if (sticker)
        worker.runStickerPass({}, picture, false, false, true);
    else
        worker.runBeautyPasses({{SMOOTH_WHITENING_FILTER, nullptr}}, picture, false, false, true);
    QVERIFY(worker.isInitialised());
    // constBits() is needed here: bits() would itself detach the picture and make the pointers
    // differ whatever the pass had done.
    QVERIFY(picture.constBits() != camera.constBits());
    QCOMPARE(largestDifferenceInBeautyPasses(picture, content, content.rect()), 0);
    QCOMPARE(largestDifferenceInBeautyPasses(camera, content, content.rect()), 0);
    QVERIFY(PaddedFrame::paddingIntact(camera));
}

void TestBeautyPasses::smoothingOnlyInsideEachFace()
{
    GlTestContext gl;
    const QImage picture = textured(320, 240);
    // The face covers columns and rows 40 to 99. The patch at (60, 60) is well inside it, and the
    // areas expected to stay the same begin at column 180 and row 150.
    FixedFaces<OpenglFaceAreaFilter> one({{"smooth_strength", 100}}, {faceMap(40, 40, 60, 60)});
    const QImage once = beauty({{SKIN_SMOOTHING_FILTER, &one}}, picture);
    QVERIFY(!once.isNull());
    QVERIFY(!sameIn(once, picture, QRect(60, 60, 20, 20)));
    // The window ends a little beyond the face area.
    QVERIFY(sameIn(once, picture, QRect(180, 0, 140, 240)));
    QVERIFY(sameIn(once, picture, QRect(0, 150, 320, 90)));

    FixedFaces<OpenglFaceAreaFilter> two({{"smooth_strength", 100}},
                                         {faceMap(40, 40, 60, 60), faceMap(220, 140, 60, 60)});
    const QImage twice = beauty({{SKIN_SMOOTHING_FILTER, &two}}, picture);
    // A second face must leave the first one's result identical to the last bit, so each face is
    // smoothed once and only in its own window.
    QVERIFY(sameIn(twice, once, QRect(60, 60, 20, 20)));
    QVERIFY(!sameIn(twice, picture, QRect(240, 160, 20, 20)));
    // This area lies right of the first face and above the second, which starts at row 140.
    // Smoothing one box around both faces would change it.
    QVERIFY(sameIn(twice, picture, QRect(150, 0, 170, 80)));

    FixedFaces<OpenglFaceAreaFilter> none({{"smooth_strength", 100}}, {});
    // Without a face there is nowhere to smooth, so even strength 100 must return the identical
    // picture.
    QCOMPARE(beauty({{SKIN_SMOOTHING_FILTER, &none}}, picture), picture);
}

void TestBeautyPasses::redLipsInsideTheMesh_data()
{
    QTest::addColumn<int>("innerLowerY");
    QTest::addColumn<bool>("centreColoured");
    // The centre is probed at y = 118. With the inner lower lip at 126 that lies in the gap below
    // 114; with 116 it is already on the lower lip.
    QTest::newRow("open mouth keeps its inside") << 126 << false;
    QTest::newRow("closed mouth coloured across") << 116 << true;
}

void TestBeautyPasses::redLipsInsideTheMesh()
{
    QFETCH(int, innerLowerY);
    QFETCH(bool, centreColoured);
    GlTestContext gl;
    QImage picture(256, 192, QImage::Format_RGBA8888);
    picture.fill(QColor(90, 90, 90));
    // Strength 800 is the whole way to the lip colour.
    FixedFaces<OpenglFaceAreaFilter> lips({{"redlips_strength", 800}}, {faceMap(80, 60, 96, 96)});
    lips.setMouths({mouth(innerLowerY)});
    // In column 128 the upper lip reaches from y = 106 to 114 and the lower lip from innerLowerY
    // to 140. The probes at 110 and 134 are therefore on the lips, and those at 100 and 145 just
    // outside them.
    const QImage result = beauty({{RED_LIPS_FILTER, &lips}}, picture);
    QVERIFY(!result.isNull());
    QCOMPARE(result.pixelColor(128, 110), kLipColour);   // upper lip
    QCOMPARE(result.pixelColor(128, 134), kLipColour);   // lower lip
    QCOMPARE(result.pixelColor(128, 118), centreColoured ? kLipColour : QColor(90, 90, 90));
    QCOMPARE(result.pixelColor(128, 100), QColor(90, 90, 90));
    QCOMPARE(result.pixelColor(128, 145), QColor(90, 90, 90));
    QCOMPARE(result.pixelColor(20, 20), QColor(90, 90, 90));

    // Two faces side by side both get their lips.
    QImage wide(512, 192, QImage::Format_RGBA8888);
    wide.fill(QColor(90, 90, 90));
    Points second = mouth(innerLowerY);
    // Even indexes hold x, so the second mouth moves 256 to the right and keeps its height,
    // matching the face box moved from 80 to 336.
    for (size_t i = 0; i < second.size(); i += 2)
        second[i] += 256;
    FixedFaces<OpenglFaceAreaFilter> two({{"redlips_strength", 800}},
                                         {faceMap(80, 60, 96, 96), faceMap(336, 60, 96, 96)});
    two.setMouths({mouth(innerLowerY), second});
    const QImage both = beauty({{RED_LIPS_FILTER, &two}}, wide);
    QCOMPARE(both.pixelColor(128, 110), kLipColour);
    QCOMPARE(both.pixelColor(384, 110), kLipColour);
    QCOMPARE(both.pixelColor(384, 134), kLipColour);
    // The first mouth ends at x = 158 and the second begins at 98 + 256 = 354. A mesh built over
    // both point lists together would colour the space between.
    QCOMPARE(both.pixelColor(256, 110), QColor(90, 90, 90));

    // A face whose box starts in the first column gets no lips.
    FixedFaces<OpenglFaceAreaFilter> atEdge({{"redlips_strength", 800}}, {faceMap(0, 60, 96, 96)});
    atEdge.setMouths({mouth(innerLowerY)});
    QCOMPARE(beauty({{RED_LIPS_FILTER, &atEdge}}, picture), picture);
}

void TestBeautyPasses::lipMeshNeedsTheInnerLip()
{
    const Points full = mouth(126);
    QVERIFY(!LipMesh::triangles(full, 96, 256, 192).empty());
    // 36 values are points 0 to 17, so the inner lower lip's middle (18) and point 19 are absent.
    // The answer must then be no triangles at all, not a partial mesh.
    const Points upToPoint17(full.begin(), full.begin() + 36);
    QVERIFY(LipMesh::triangles(upToPoint17, 96, 256, 192).empty());
    // Every corner a whole pixel inside the picture.
    for (const cv::Vec6f &triangle : LipMesh::triangles(full, 300, 256, 192)) {
        // A triangle is three corners stored as x and y in turn, hence the step of two.
        for (int i = 0; i < 6; i += 2) {
            QCOMPARE(triangle[i], std::round(triangle[i]));
            // The bounds are one less than the width of 256 and the height of 192, and coordinate
            // 0 is excluded too.
            QVERIFY(triangle[i] >= 1 && triangle[i] <= 255 && triangle[i + 1] >= 1 && triangle[i + 1] <= 191);
        }
    }
}

void TestBeautyPasses::slimFaceFirstFaceOnly()
{
    GlTestContext gl;
    const QImage picture = textured(320, 240);
    const QRect first(20, 20, 80, 80);
    const QRect second(200, 120, 80, 80);
    FixedFaces<OpenglSlimFaceFilter> slim({{"slim_face_strength", 1000}},
                                          {faceMap(20, 20, 80, 80), faceMap(200, 120, 80, 80)});
    // Landmarks are relative to their own face area, so the same list fits both faces although
    // they lie apart.
    slim.setLandmarks({faceLandmarks(), faceLandmarks()});
    const QImage both = beauty({{SLIM_FACE_FILTER, &slim}}, picture);
    QVERIFY(!both.isNull());
    QVERIFY(!sameIn(both, picture, first));
    QVERIFY(!sameIn(both, picture, second));
    // The last argument limits the passes to the first face. Its pixels must match the two-face
    // run exactly, while the second box must still be the input.
    const QImage onlyFirst = beauty({{SLIM_FACE_FILTER, &slim}}, picture, true);
    QVERIFY(sameIn(onlyFirst, both, first));
    QVERIFY(sameIn(onlyFirst, picture, second));

    FixedFaces<OpenglSlimFaceFilter> still({{"slim_face_strength", 0}}, {faceMap(20, 20, 80, 80)});
    still.setLandmarks({faceLandmarks()});
    // At strength 0 the warp must not resample the picture, so the result is compared for equality
    // and not within a tolerance.
    QCOMPARE(beauty({{SLIM_FACE_FILTER, &still}}, picture), picture);
}

// No face: the whole picture is whitened with the filter's own strength;
// black stays black.
void TestBeautyPasses::whiteningWithoutFace()
{
    GlTestContext gl;
    QImage picture(64, 48, QImage::Format_RGBA8888);
    picture.fill(QColor(100, 120, 140));
    // The eight left columns are black and the rest a mid tone, so one run shows both what
    // whitening lifts and what it must leave.
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 8; ++x)
            picture.setPixelColor(x, y, Qt::black);
    }
    FixedFaces<OpenglWhiteningFilter> whitening({{"whitening_strength", 100}}, {});
    const QImage result = beauty({{WHITENING_FILTER, &whitening}}, picture);
    QVERIFY(!result.isNull());
    QCOMPARE(result.pixelColor(3, 3), QColor(Qt::black));
    // One point is near the black strip, one is the very last pixel and one lies in the middle, to
    // show that the whole picture is covered. Red must rise from 100 past 110 and green from 120
    // past 130.
    for (const QPoint &at : {QPoint(10, 3), QPoint(63, 47), QPoint(30, 20)}) {
        const QColor colour = result.pixelColor(at);
        QVERIFY2(colour.red() > 110 && colour.green() > 130, qPrintable(colour.name()));
    }
    FixedFaces<OpenglWhiteningFilter> off({{"whitening_strength", 0}}, {});
    QCOMPARE(beauty({{WHITENING_FILTER, &off}}, picture), picture);
}

// Kind 14 smooths inside the face and whitens the whole picture from one
// strength; at 0 only the face window's slight brightening is left.
void TestBeautyPasses::smoothAndWhiteningFromOneStrength()
{
    GlTestContext gl;
    const QImage picture = textured(320, 240);
    FixedFaces<OpenglSmoothAndWhiteningFilter> both({{"smooth_whitening_strength", 100}}, {faceMap(40, 40, 60, 60)});
    const QImage result = beauty({{SMOOTH_WHITENING_FILTER, &both}}, picture);
    QVERIFY(!result.isNull());
    // (200, 200) is far from the face, which ends at 99, so only the whitening can have changed
    // it. Red equals the column there, so it has to exceed 205.
    const QColor far = result.pixelColor(200, 200);
    QVERIFY2(far.red() > picture.pixelColor(200, 200).red() + 5, qPrintable(far.name()));
    FixedFaces<OpenglWhiteningFilter> whiteningOnly({{"whitening_strength", 100}}, {faceMap(40, 40, 60, 60)});
    const QImage whitened = beauty({{WHITENING_FILTER, &whiteningOnly}}, picture);
    // The same strength and face with whitening alone give a different result inside the face,
    // which proves that kind 14 smooths there as well.
    QVERIFY(!sameIn(result, whitened, QRect(60, 60, 20, 20)));

    FixedFaces<OpenglSmoothAndWhiteningFilter> off({{"smooth_whitening_strength", 0}}, {faceMap(40, 40, 60, 60)});
    const QImage unchanged = beauty({{SMOOTH_WHITENING_FILTER, &off}}, picture);
    // Outside the face window strength 0 must change nothing, so this part is exact. Inside it, up
    // to 12 levels are allowed.
    QVERIFY(sameIn(unchanged, picture, QRect(180, 0, 140, 240)));
    QVERIFY(largestDifferenceInBeautyPasses(unchanged, picture, QRect(60, 60, 20, 20)) <= 12);
}

// Smoothing set on a camera channel changes the picture inside the face
// and nowhere far from it; a picture without a face goes through as it is.
// In a scene that takes the channel's texture too, and with a mirrored
// channel whose basic pass continues from the beauty result.
void TestBeautyPasses::cameraChannelWithFaceKinds()
{
    // The engine is one instance for the whole process. The parent only starts this same test
    // again in a child and checks its outcome; the code below runs in the child, where the
    // engine's state can't mix with that of other tests.
    if (!TestSuite::inChild()) {
        const QString output = TestSuite::runInChild("TestBeautyPasses", "cameraChannelWithFaceKinds");
        QVERIFY_CHILD(output);
        return;
    }
    const QImage face = QImage(BuildPaths::source(QString::fromUtf8(kAstronautFace))).convertToFormat(QImage::Format_RGBA8888);
    QVERIFY(!face.isNull());
    // The same size as the face picture, so both can go through one channel and one merge layout.
    QImage noFace(face.size(), QImage::Format_RGBA8888);
    noFace.fill(QColor(120, 140, 160));
    const QRect whole(0, 0, face.width(), face.height());
    OpenglImageManager *engine = OpenglImageManager::instance();
    struct Case
    {
        bool share;
        bool mirrored;
    };
    // Each case gets a scene and a channel of its own in the same engine, so the settings of one
    // do not carry over to the next.
    for (const Case &with : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        const int scene = engine->genSceneFilters();
        engine->initImageParam(scene, with.share, 0, 30, false, false);
        const int channel = engine->genChannelFilters(scene, true);
        _filter2_param smoothing;
        smoothing.strength = 100;
        smoothing.isFaceDetect = true;
        engine->setChannelFilterParas(scene, channel, SKIN_SMOOTHING_FILTER, SMOOTH_STRENGTH_PARAS, &smoothing);
        if (with.mirrored) {
            _filter6_param look;
            look.isMirrored = 1;
            look.channelWidth = face.width();
            look.channelHeight = face.height();
            engine->setChannelFilterParas(scene, channel, BASIC_IMAGE_FILTER, BASIC_IMAGE_PARAS, &look);
        }
        // One full round: send a frame, merge it alone over black at its own size, and fetch the
        // result. The conversion gives every comparison the same format.
        const auto merged = [&](const QImage &picture) {
            engine->sendChannelFrame(scene, channel, picture, false, true, false);
            engine->mergeImages(scene, {{channel, whole, 0.0}}, face.width(), face.height(), Qt::black, QImage(),
                                QImage());
            QImage result;
            engine->getMergeImg(scene, result);
            return result.convertToFormat(QImage::Format_RGBA8888);
        };
        // The face lies about (80, 65) to (175, 160), about the same
        // mirrored: its middle changes, the picture's top-left and
        // bottom-right corners only by the merge's rounding.
        const QImage expected = with.mirrored ? face.mirrored(true, false) : face;
        // The size is checked first, because the comparisons would otherwise read outside an empty
        // or smaller result. The middle patch covers columns 118 to 137, which mirror onto
        // themselves in a picture 256 wide, so it serves the mirrored case too.
        const auto faceSmoothed = [&] {
            const QImage result = merged(face);
            return result.size() == face.size() && largestDifferenceInBeautyPasses(result, expected, QRect(118, 100, 20, 20)) > 8
                && largestDifferenceInBeautyPasses(result, expected, QRect(0, 0, 30, 30)) <= 3
                && largestDifferenceInBeautyPasses(result, expected, QRect(226, 226, 30, 30)) <= 3;
        };
        // The macro repeats the call until it holds or time runs out. Each try sends and merges a
        // new frame, so a face found only after the first frames still counts.
        QTRY_VERIFY_WITH_TIMEOUT(faceSmoothed(), TestSuite::guardMs(20000));
        const auto unchanged = [&] {
            const QImage result = merged(noFace);
            return result.size() == noFace.size() && largestDifferenceInBeautyPasses(result, noFace, whole) <= 3;
        };
        // Tried repeatedly as well: a filter can go on taking an earlier face result for several
        // frames, so the first pictures without a face may still be smoothed.
        QTRY_VERIFY_WITH_TIMEOUT(unchanged(), TestSuite::guardMs(20000));
    }
    // Released once, after the last case, since all cases share the instance.
    OpenglImageManager::releaseInstance();
}

OCUVI_TEST_CLASS(TestBeautyPasses)
// The CPU passes against the GL worker's under Mesa, on a face over a
// fine grain: every level within 3 of the shader's (float rounding at a
// tap's edge weight or the sharpening's split at one half), within 6 where
// the whitening's saturation follows the smoothing, on average within 0.01.
void TestBeautyPasses::cpuPassMatchesTheShader_data()
{
    // The first four numbers are strengths, and 0 leaves that filter out of the table altogether.
    // They are followed by the number of faces and the largest difference allowed.
    QTest::addColumn<int>("lips");
    QTest::addColumn<int>("smoothing");
    QTest::addColumn<int>("whitening");
    QTest::addColumn<int>("both");
    QTest::addColumn<int>("faces");
    QTest::addColumn<int>("largest");
    QTest::newRow("smoothing 20") << 0 << 20 << 0 << 0 << 1 << 3;
    QTest::newRow("smoothing 60") << 0 << 60 << 0 << 0 << 1 << 3;
    QTest::newRow("smoothing 100") << 0 << 100 << 0 << 0 << 1 << 3;
    QTest::newRow("smoothing 80, two faces") << 0 << 80 << 0 << 0 << 2 << 3;
    QTest::newRow("whitening 30") << 0 << 0 << 30 << 0 << 1 << 3;
    QTest::newRow("whitening 100, no face") << 0 << 0 << 100 << 0 << 0 << 3;
    QTest::newRow("smoothing 50, whitening 50") << 0 << 50 << 50 << 0 << 1 << 6;
    QTest::newRow("smooth and whitening 40") << 0 << 0 << 0 << 40 << 1 << 3;
    QTest::newRow("smooth and whitening 100, two faces") << 0 << 0 << 0 << 100 << 2 << 3;
    QTest::newRow("lips 60, smoothing 80") << 60 << 80 << 0 << 0 << 1 << 3;
    QTest::newRow("lips 800") << 800 << 0 << 0 << 0 << 1 << 3;
}

void TestBeautyPasses::cpuPassMatchesTheShader()
{
    QFETCH(int, lips);
    QFETCH(int, smoothing);
    QFETCH(int, whitening);
    QFETCH(int, both);
    QFETCH(int, faces);
    QFETCH(int, largest);
    GlTestContext gl;
    QImage picture = textured(640, 360);
    const QImage face = QImage(BuildPaths::source(QString::fromUtf8(kAstronautFace)));
    QVERIFY(!face.isNull());
    // The painter is a temporary that is gone at the end of the statement, so the drawing is
    // finished before the picture is used. The face covers columns 200 to 455 and rows 40 to 295.
    QPainter(&picture).drawImage(QRect(200, 40, 256, 256), face);
    std::vector<PassValues> maps{faceMap(200, 40, 256, 256), faceMap(480, 200, 120, 120)};
    // Keeps none, one or both of the maps. The second box starts at column 480, beyond the drawn
    // face, so it is smoothed over plain texture.
    maps.resize(size_t(faces));
    Points lower = mouth(126);
    // Moves the mouth's centre from (128, 120) to (328, 240), inside the first face box.
    for (size_t i = 0; i < lower.size(); i += 2) {
        lower[i] += 200;
        lower[i + 1] += 120;
    }
    FixedFaces<OpenglFaceAreaFilter> lipFilter({{"redlips_strength", lips}}, maps);
    lipFilter.setMouths(std::vector<Points>(size_t(faces), lower));
    FixedFaces<OpenglFaceAreaFilter> smoothFilter({{"smooth_strength", smoothing}}, maps);
    FixedFaces<OpenglWhiteningFilter> whiteFilter({{"whitening_strength", whitening}}, maps);
    FixedFaces<OpenglSmoothAndWhiteningFilter> bothFilter({{"smooth_whitening_strength", both}}, maps);
    OpenglChannelWorker::FilterTable table;
    if (lips > 0)
        table[RED_LIPS_FILTER] = &lipFilter;
    if (smoothing > 0)
        table[SKIN_SMOOTHING_FILTER] = &smoothFilter;
    if (whitening > 0)
        table[WHITENING_FILTER] = &whiteFilter;
    if (both > 0)
        table[SMOOTH_WHITENING_FILTER] = &bothFilter;
    const QImage shader = beauty(table, picture);
    QVERIFY(!shader.isNull());
    const QImage cpu = CpuBeautyPass::apply(table, picture);
    QCOMPARE(cpu.format(), QImage::Format_RGBA8888_Premultiplied);
    // The shader must have changed something; otherwise two passes that both did nothing would
    // agree and the test would prove little.
    QVERIFY(differenceOf(shader, picture).largest > 0);
    // Both sides need the same byte layout for differenceOf(). The picture is opaque, so
    // premultiplying leaves the shader's colours as they are.
    const Difference d = differenceOf(cpu, shader.convertToFormat(QImage::Format_RGBA8888_Premultiplied));
    // The picture has 640 x 360 x 4 = 921600 bytes, so a mean of 0.01 allows about 9216 levels of
    // difference in total.
    QVERIFY2(d.largest <= largest && d.mean <= 0.01, qPrintable(QStringLiteral("largest %1, mean %2").arg(d.largest).arg(d.mean)));
}

void TestBeautyPasses::cpuPassDrawsOnly_data()
{
    QTest::addColumn<QVector<int>>("kinds");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("smoothing") << QVector<int>{SKIN_SMOOTHING_FILTER} << true;
    QTest::newRow("lips, whitening, smooth and whitening")
        << QVector<int>{RED_LIPS_FILTER, WHITENING_FILTER, SMOOTH_WHITENING_FILTER} << true;
    QTest::newRow("slim face") << QVector<int>{SLIM_FACE_FILTER} << false;
    // One kind the CPU pass can't draw turns down the whole table, even though smoothing alone
    // would be accepted.
    QTest::newRow("smoothing and slim face") << QVector<int>{SKIN_SMOOTHING_FILTER, SLIM_FACE_FILTER} << false;
    QTest::newRow("sticker") << QVector<int>{STICKER_FILTER} << false;
    QTest::newRow("nothing") << QVector<int>{} << false;
}

void TestBeautyPasses::cpuPassDrawsOnly()
{
    QFETCH(QVector<int>, kinds);
    QFETCH(bool, drawn);
    // One object stands in for every kind, with its strengths never set: the answer depends on
    // which kinds are in the table and whether they have a filter.
    OpenglFaceAreaFilter filter;
    OpenglChannelWorker::FilterTable table;
    for (int kind : kinds)
        table[kind] = &filter;
    QCOMPARE(CpuBeautyPass::draws(table), drawn);
    // A kind without a filter object draws nothing.
    if (!kinds.isEmpty())
        QVERIFY(!CpuBeautyPass::draws({{kinds.front(), nullptr}}));
}

// Straight, premultiplied and alpha-less pictures alike: a translucent
// patch inside the face's window gets the opaque picture's smoothed
// colours times its alpha, the rest those colours as they are.
void TestBeautyPasses::cpuPassPremultipliesTranslucentPixels_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<int>("alpha");
    QTest::addColumn<int>("largest");
    QTest::newRow("straight, opaque") << QImage::Format_RGBA8888 << 255 << 0;
    QTest::newRow("straight, translucent") << QImage::Format_RGBA8888 << 128 << 0;
    QTest::newRow("premultiplied, opaque") << QImage::Format_RGBA8888_Premultiplied << 255 << 0;
    // Premultiplying the input rounds its colours off first.
    QTest::newRow("premultiplied, translucent") << QImage::Format_RGBA8888_Premultiplied << 128 << 4;
    // RGB888 has nowhere to keep an alpha, so only 255 makes sense in this row.
    QTest::newRow("no alpha") << QImage::Format_RGB888 << 255 << 0;
}

void TestBeautyPasses::cpuPassPremultipliesTranslucentPixels()
{
    QFETCH(QImage::Format, format);
    QFETCH(int, alpha);
    QFETCH(int, largest);
    const QImage opaque = textured(320, 180);
    FixedFaces<OpenglFaceAreaFilter> smoothFilter({{"smooth_strength", 100}}, {faceMap(100, 40, 120, 120)});
    const OpenglChannelWorker::FilterTable table{{SKIN_SMOOTHING_FILTER, &smoothFilter}};
    QImage expected = CpuBeautyPass::apply(table, opaque);
    // This only relabels the bytes. Every pixel is opaque, so premultiplied and straight colours
    // are the same, and the alpha written below then counts as straight alpha that convertTo()
    // multiplies in.
    expected.reinterpretAsFormat(QImage::Format_RGBA8888);
    // Makes sure the smoothing really changed the picture before its result serves as the
    // reference.
    QVERIFY(differenceOf(expected, opaque).largest > 8);
    QImage picture = opaque.copy();
    // The patch covers columns 130 to 189 and rows 70 to 129, inside the face box of 100 to 219 by
    // 40 to 159. Byte 4x + 3 is a pixel's alpha in RGBA8888.
    for (int y = 70; y < 130; ++y) {
        for (int x = 130; x < 190; ++x) {
            picture.scanLine(y)[4 * x + 3] = uchar(alpha);
            expected.scanLine(y)[4 * x + 3] = uchar(alpha);
        }
    }
    expected.convertTo(QImage::Format_RGBA8888_Premultiplied);
    // In the premultiplied, translucent row a blue of 150 at alpha 128 is stored as 75, which
    // stands for about 149. The pass therefore starts from slightly different colours than the
    // reference, and that row allows 4 levels.
    const QImage cpu = CpuBeautyPass::apply(table, picture.convertToFormat(format));
    QCOMPARE(cpu.format(), QImage::Format_RGBA8888_Premultiplied);
    const Difference d = differenceOf(cpu, expected);
    QVERIFY2(d.largest <= largest, qPrintable(QStringLiteral("largest %1").arg(d.largest)));
}

#include "tst_beautypasses.moc"
