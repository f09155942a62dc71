// The face sticker: the sticker a file names, the faces it is put on, its
// placement on a face, the sticker pass of the channel's GL worker under
// Mesa, and a camera channel of the engine whose sticker follows the face.
#include "BuildPaths.h"
#include "TestSuite.h"
#include "beauty/CommonEnum.h"
#include "beauty/OpenglStickerFilter.h"
#include "gl/OpenglChannelWorker.h"
#include "gl/StickerQuadPlacement.h"
#include "vyoimage/OpenglImageManager.h"
#include "vyoimage/VyoFilterTypes.h"

#include <QTemporaryDir>
#include <QDir>
#include <QtTest>

#include <cmath>

namespace {

// Relative to the source tree; BuildPaths::source() turns it into a full path.
const char *const kStickerFacePicture = "outside/vyodnnl/tests/data/astronaut-face.png";
// Far from the plain picture's blue and the camera frame's grey, so isSticker() cannot mistake
// either background for a sticker.
const QColor kStickerColour(230, 20, 40);

// An opaque sticker picture under that file name in the folder.
QString writeSticker(const QTemporaryDir &folder, const QString &name)
{
    // PNG data is written whatever the extension says, so names such as "a_b_bear.svg" still hold
    // a picture that can be read. The file lives as long as the folder object.
    QImage picture(64, 64, QImage::Format_RGBA8888);
    picture.fill(kStickerColour);
    const QString path = folder.filePath(name);
    picture.save(path, "PNG");
    return path;
}

// 98 landmarks of a face whose eyes (96, 97) lie eyeDistance apart around
// (cx, cy); every other point, the anchors among them, at the middle.
std::vector<int> faceLandmarksAround(int cx, int cy, int eyeDistance)
{
    // Each landmark takes two entries, x then y, so point 96 starts at entry 192. For a distance
    // of 100 around (640, 360) the eyes lie at (590, 350) and (690, 350). Halving is integer
    // division, so an odd distance comes out one pixel short.
    std::vector<int> points(196, 0);
    for (size_t i = 0; i < 98; ++i) {
        points[2 * i] = cx;
        points[2 * i + 1] = cy;
    }
    points[192] = cx - eyeDistance / 2;
    points[193] = cy - 10;
    points[194] = cx + eyeDistance / 2;
    points[195] = cy - 10;
    return points;
}

// Fills rects, landmarks and angles in step, since one index stands for the same face in all
// three. The eyes lie half a box width apart: the box (100, 60, 80, 80) has its middle at (140,
// 100) and its eyes at x 120 and 160. The pose is straight ahead.
FaceDetectResult facesAt(const std::vector<cv::Rect> &boxes)
{
    FaceDetectResult faces;
    for (const cv::Rect &box : boxes) {
        faces.rects.push_back(box);
        faces.landmarks.push_back(faceLandmarksAround(box.x + box.width / 2, box.y + box.height / 2, box.width / 2));
        faces.angles.push_back({0.0f, 0.0f, 0.0f});
    }
    return faces;
}

// A sticker filter with a sticker loaded and the faces of one frame parsed.
struct StickerRig
{
    StickerRig(const QString &stickerName, const FaceDetectResult &faces, QSize frame = QSize(320, 240))
    {
        // The sticker is loaded before the faces are parsed, so that the frame size arrives when
        // there is already a picture to stretch to it.
        sticker.setResourcePath(writeSticker(folder, stickerName).toStdString());
        sticker.parseFaceDetectResult(faces, frame.width(), frame.height());
    }

    // Declared before the filter and therefore destroyed after it, so the sticker file is there
    // for the filter's whole life.
    QTemporaryDir folder;
    OpenglStickerFilter sticker;
};

QImage plainPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGBA8888);
    picture.fill(QColor(40, 120, 200));
    return picture;
}

// Allows a difference of up to 11 per channel, for rounding and filtering on the way through GL.
// Alpha is not looked at.
bool isSticker(QRgb pixel)
{
    return std::abs(qRed(pixel) - kStickerColour.red()) < 12 && std::abs(qGreen(pixel) - kStickerColour.green()) < 12
        && std::abs(qBlue(pixel) - kStickerColour.blue()) < 12;
}

// The sticker pass read back into a copy of the picture; null when the
// worker drew nothing.
QImage stickered(OpenglStickerFilter &sticker, const QImage &picture)
{
    OpenglChannelWorker worker(5, 6);
    // A deep copy, because the pass writes its result into the image it is given and the callers
    // still compare against the untouched picture.
    QImage result = picture.copy();
    worker.runStickerPass({{STICKER_FILTER, &sticker}}, result, false, false, true);
    return worker.isInitialised() ? result : QImage();
}

// The mean column of the sticker's pixels; -1 without any.
double stickerColumn(const QImage &picture)
{
    // Averaging over all matching pixels gives a position that a few blurred edge pixels hardly
    // move, which is what the mirror check needs.
    double sum = 0.0;
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (isSticker(picture.pixel(x, y))) {
                sum += x;
                ++count;
            }
        }
    }
    return count ? sum / count : -1.0;
}

} // namespace

// The cases go from the inside out: name lookup, face acceptance and layout on the filter alone,
// then the placement arithmetic, then the GL pass on a still picture and last the whole engine.
// StickerRig carries the middle ones; the placement case calls StickerQuadPlacement directly with
// made-up landmarks.
class TestStickerFilter : public QObject
{
    Q_OBJECT

private slots:
    void stickerNames_data();
    void stickerNames();
    void shippedStickersArePlaced();
    void acceptedFaces_data();
    void acceptedFaces();
    void layoutOfTheSticker_data();
    void layoutOfTheSticker();
    void placement_data();
    void placement();
    void rescaledOncePerFrameSize();
    void stickerOnEachFace_data();
    void stickerOnEachFace();
    void cameraChannelStickerFollowsTheFace();
};

// The name that counts follows the last underscore and ignores case, so "a_b_bear.svg" is a bear.
// Two names map to a type called otherwise: heart gives STAR and bubble gives IDEA. In "bear.jpeg"
// the longer extension leaves "bear." with its dot, which matches nothing, so the result is -1.
void TestStickerFilter::stickerNames_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("type");
    QTest::newRow("sticker_bear.png") << "sticker_bear.png" << int(CommonEnum::BEAR);
    QTest::newRow("bear.png") << "bear.png" << int(CommonEnum::BEAR);
    QTest::newRow("a_b_bear.svg") << "a_b_bear.svg" << int(CommonEnum::BEAR);
    QTest::newRow("upper and lower case") << "Pikaqiu.png" << int(CommonEnum::PIKAQIU);
    QTest::newRow("last value") << "sticker_bowknot.png" << int(CommonEnum::BOWKNOT);
    QTest::newRow("stored look naming heart.png") << "heart.png" << int(CommonEnum::STAR);
    QTest::newRow("stored look naming bubble.png") << "sticker_bubble.png" << int(CommonEnum::IDEA);
    QTest::newRow("bear.jpeg: a dot is left") << "bear.jpeg" << -1;
    QTest::newRow("no sticker of that name") << "sticker_dragon.png" << -1;
}

// The type goes into the parameters only for a known name; the picture is
// loaded either way.
void TestStickerFilter::stickerNames()
{
    QFETCH(QString, file);
    QFETCH(int, type);
    // The folder here does not exist, which does not matter: the type comes from the text of the
    // path alone.
    QCOMPARE(OpenglStickerFilter::stickerTypeOf(("/opt/studio/" + file).toStdString()), type);
    QTemporaryDir folder;
    OpenglStickerFilter sticker;
    sticker.setResourcePath(writeSticker(folder, file).toStdString());
    // An unknown name gives -1 but must leave the parameter at its starting value 0, hence
    // qMax(type, 0).
    QCOMPARE(sticker.getFilterParas().at(FilterKey::kStickerType), double(qMax(type, 0)));
    // The frame size comes in with the faces. The 64 x 64 picture therefore has to be handed back
    // stretched to 320 x 240, even under a name without a type.
    sticker.parseFaceDetectResult(facesAt({cv::Rect(100, 60, 80, 80)}), 320, 240);
    QImage picture;
    sticker.getStickerImage(picture);
    QCOMPARE(picture.size(), QSize(320, 240));
    QCOMPARE(picture.format(), QImage::Format_RGBA8888_Premultiplied);
    // Only forward slashes split a path.
    QCOMPARE(OpenglStickerFilter::stickerTypeOf("C:\\stickers\\bear.png"), -1);
}

// Each sticker installed with the program names a layout, so it lands on a
// face: one without would be drawn on none.
void TestStickerFilter::shippedStickersArePlaced()
{
    // Just the file names are taken from here. StickerRig writes its own plain picture under each
    // name, so what is checked is the lookup by name and the layout, not the artwork.
    const QDir folder(BuildPaths::source(QStringLiteral("app/appdir/defaultimages/stickers/dynamicstickers")));
    const QStringList files = folder.entryList({QStringLiteral("*.png")}, QDir::Files);
    // Without this an empty or wrong folder would let the loop pass with nothing checked.
    QVERIFY(!files.isEmpty());
    for (const QString &file : files) {
        const int type = OpenglStickerFilter::stickerTypeOf(folder.filePath(file).toStdString());
        QVERIFY2(type > CommonEnum::NOSTICKER, qPrintable(file));
        StickerRig rig(file, facesAt({cv::Rect(100, 60, 80, 80)}));
        // This call loads the layout for the sticker type, so it has to come before stickerFits()
        // is asked. The null program is enough for that.
        rig.sticker.setUniforms(nullptr, rig.sticker.getFaceParas().at(0), 320, 240);
        QVERIFY2(rig.sticker.stickerFits(rig.sticker.getFaceLandmarks().at(0)), qPrintable(file));
    }
}

// Boxes are judged in a 320 x 240 frame. A second face is kept with its top on the first one's row
// and dropped five rows lower. The box at x 260 would end at 340, past the right edge. The box at
// y 180 ends at 260, within a tenth of the height (24 rows) below the frame, so it is kept and cut
// to a height of 60.
void TestStickerFilter::acceptedFaces_data()
{
    QTest::addColumn<QList<QRect>>("boxes");
    QTest::addColumn<QList<QRect>>("accepted");
    const QRect first(40, 60, 80, 80);
    QTest::newRow("tops on one row") << QList<QRect>{first, QRect(200, 60, 80, 80)}
                                     << QList<QRect>{first, QRect(200, 60, 80, 80)};
    QTest::newRow("second top a few rows lower") << QList<QRect>{first, QRect(200, 65, 80, 80)}
                                                 << QList<QRect>{first};
    QTest::newRow("second inside the first's columns") << QList<QRect>{first, QRect(60, 160, 40, 40)}
                                                       << QList<QRect>{first};
    QTest::newRow("past the right edge") << QList<QRect>{QRect(260, 60, 80, 80)} << QList<QRect>{};
    QTest::newRow("at the very top") << QList<QRect>{QRect(100, 1, 80, 80)} << QList<QRect>{};
    QTest::newRow("up to a tenth below, clamped") << QList<QRect>{QRect(100, 180, 80, 80)}
                                                  << QList<QRect>{QRect(100, 180, 80, 60)};
}

void TestStickerFilter::acceptedFaces()
{
    QFETCH(QList<QRect>, boxes);
    QFETCH(QList<QRect>, accepted);
    std::vector<cv::Rect> rects;
    for (const QRect &box : boxes)
        rects.emplace_back(box.x(), box.y(), box.width(), box.height());
    StickerRig rig(QStringLiteral("sticker_bear.png"), facesAt(rects));
    const std::vector<cv::Rect> kept = rig.sticker.getFaceRects();
    QList<QRect> got;
    for (const cv::Rect &box : kept)
        got << QRect(box.x, box.y, box.width, box.height);
    QCOMPARE(got, accepted);
    // Landmarks and angles must lose the same faces as the rectangles, or an index would join one
    // face's box to another's points.
    QCOMPARE(rig.sticker.getFaceLandmarks().size(), size_t(accepted.size()));
    QCOMPARE(rig.sticker.getFaceAngles().size(), size_t(accepted.size()));
}

// The layout is loaded on the first draw of a sticker type; a type without
// an entry, or a face of too few landmarks, gets no sticker.
void TestStickerFilter::layoutOfTheSticker_data()
{
    // The nine numbers of a layout are in the order in which layoutOfTheSticker() lists the
    // fields; an empty list marks a row where no sticker fits.
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<QVector<float>>("layout");
    QTest::newRow("bear") << "sticker_bear.png" << 98 << true
                          << QVector<float>{1.3f, 1.5f, 52.0f, 0.0f, 0.0f, 0.5f, 0.7f, 0.0f, 0.0f};
    // Keys that the medal's entry does not have are expected as 0, and the sticker still fits.
    QTest::newRow("medal lacks the anchor keys") << "sticker_medal.png" << 98 << true
                                                 << QVector<float>{0.7f, 0.7f, 54.0f, 0.5f, 0.25f, 0, 0, 0, 0};
    QTest::newRow("beard has no entry") << "sticker_beard.png" << 98 << false << QVector<float>{};
    // The entry for the bear exists, but 68 points end before the eyes at 96 and 97, so the
    // sticker has no size to go by.
    QTest::newRow("68 landmarks") << "sticker_bear.png" << 68 << false << QVector<float>{};
}

void TestStickerFilter::layoutOfTheSticker()
{
    QFETCH(QString, file);
    QFETCH(int, points);
    QFETCH(bool, fits);
    QFETCH(QVector<float>, layout);
    StickerRig rig(file, facesAt({cv::Rect(100, 60, 80, 80)}));
    rig.sticker.setUniforms(nullptr, rig.sticker.getFaceParas().at(0), 320, 240);
    std::vector<int> face = rig.sticker.getFaceLandmarks().at(0);
    // Works on a copy and cuts it short: 68 points leave 136 numbers, 98 points leave the list as
    // it was.
    face.resize(size_t(points * 2));
    QCOMPARE(rig.sticker.stickerFits(face), fits);
    if (layout.isEmpty())
        return;
    const StickerLayout got = rig.sticker.getStickerLayout();
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    QCOMPARE((QVector<float>{got.baseXScale, got.baseYScale, got.centerIndex, got.offsetXScaleFactor,
                             got.offsetYScaleFactor, got.stickerAnchorX, got.stickerAnchorY, got.stickerScaled,
                             got.angleLimit}),
             layout);
}

// The limit acts when it is switched on and the first angle is negative. Turned right, 30 becomes
// 20 and the third angle is halved from 4 to 2; turned left, -30 becomes -20 and the first angle
// is halved from -5 to -2.5. A first angle of 0 leaves the pose alone. With the scaled flag at 0,
// aspectY is 720 / 1280 = 0.5625, otherwise 1.
void TestStickerFilter::placement_data()
{
    QTest::addColumn<float>("angleLimit");
    QTest::addColumn<float>("scaled");
    QTest::addColumn<QVector<float>>("pose");
    QTest::addColumn<int>("lastEyeDistance");   // 0: no face drawn before
    QTest::addColumn<QVector<float>>("angles");
    QTest::addColumn<float>("aspectY");
    QTest::addColumn<double>("eyeDistance");
    const QVector<float> straight{0.0f, 0.0f, 0.0f};
    QTest::newRow("turned right and down, limited") << 1.0f << 1.0f << QVector<float>{-5, 30, 4} << 0
                                                    << QVector<float>{-5, 20, 2} << 1.0f << 100.0;
    QTest::newRow("turned left and down, limited") << 1.0f << 1.0f << QVector<float>{-5, -30, 4} << 0
                                                   << QVector<float>{-2.5f, -20, 4} << 1.0f << 100.0;
    QTest::newRow("not tilted down") << 1.0f << 1.0f << QVector<float>{0, 30, 4} << 0 << QVector<float>{0, 30, 4}
                                     << 1.0f << 100.0;
    QTest::newRow("no limit") << 0.0f << 1.0f << QVector<float>{-5, 30, 4} << 0 << QVector<float>{-5, 30, 4} << 1.0f
                              << 100.0;
    QTest::newRow("aspect corrected") << 0.0f << 0.0f << straight << 0 << straight << 0.5625f << 100.0;
    QTest::newRow("same eye distance as the last face") << 0.0f << 1.0f << straight << 100 << straight << 1.0f
                                                        << 100.0;
    // A jump of 10 pixels moves 1 - exp(-2) of the way at once.
    QTest::newRow("ten pixels more") << 0.0f << 1.0f << straight << 90 << straight << 1.0f
                                     << 100.0 - 10.0 * std::exp(-2.0);
}

void TestStickerFilter::placement()
{
    QFETCH(float, angleLimit);
    QFETCH(float, scaled);
    QFETCH(QVector<float>, pose);
    QFETCH(int, lastEyeDistance);
    QFETCH(QVector<float>, angles);
    QFETCH(float, aspectY);
    QFETCH(double, eyeDistance);
    StickerLayout layout;
    layout.baseXScale = 1.0f;
    layout.baseYScale = 1.0f;
    layout.centerIndex = 52.0f;
    layout.stickerScaled = scaled;
    layout.angleLimit = angleLimit;
    // An empty list stands for no earlier face; the measured eye distance of 100 is then expected
    // without smoothing.
    const std::vector<int> previous = lastEyeDistance ? faceLandmarksAround(640, 360, lastEyeDistance) : std::vector<int>();
    const std::vector<float> angleList(pose.begin(), pose.end());
    StickerQuadPlacement::Steps steps;
    QVERIFY(StickerQuadPlacement::place(layout, faceLandmarksAround(640, 360, 100), angleList, 1280, 720, previous,
                                        steps));
    QCOMPARE((QVector<float>{steps.angleX, steps.angleY, steps.angleZ}), angles);
    QCOMPARE(steps.aspectY, aspectY);
    // Compared by difference because the smoothed value passes through exp() and need not match to
    // the last bit.
    QVERIFY(std::fabs(steps.eyeDistance - eyeDistance) < 1e-9);
    // The anchor landmark in the middle of the picture is the origin.
    QCOMPARE(steps.anchorX, 0.0f);
    QCOMPARE(steps.anchorY, 0.0f);
    // A list too short for the eyes gives no placement.
    QVERIFY(!StickerQuadPlacement::place(layout, std::vector<int>(136, 0), angleList, 1280, 720, previous,
                                         steps));
}

// The picture is stretched to the frame once per sticker and frame size.
void TestStickerFilter::rescaledOncePerFrameSize()
{
    // The box lies well inside both frame sizes used below, so the same faces can be parsed for
    // each.
    const FaceDetectResult faces = facesAt({cv::Rect(300, 200, 200, 200)});
    StickerRig rig(QStringLiteral("sticker_bear.png"), faces, QSize(1280, 720));
    QImage first;
    rig.sticker.getStickerImage(first);
    rig.sticker.parseFaceDetectResult(faces, 1280, 720);
    QImage again;
    rig.sticker.getStickerImage(again);
    // Equal cache keys mean both images share the same pixel data. A second stretch to the same
    // size would give equal pixels under a new key, which comparing the contents would not reveal.
    QCOMPARE(again.cacheKey(), first.cacheKey());
    rig.sticker.parseFaceDetectResult(faces, 1920, 1080);
    QImage larger;
    rig.sticker.getStickerImage(larger);
    QCOMPARE(larger.size(), QSize(1920, 1080));
    // Repeats the check after the size has changed, to show that the new size is remembered and
    // not just the first one.
    rig.sticker.parseFaceDetectResult(faces, 1920, 1080);
    QImage kept;
    rig.sticker.getStickerImage(kept);
    QCOMPARE(kept.cacheKey(), larger.cacheKey());
}

// Each accepted face gets its sticker near its anchor; the rest of the
// picture stays as it was. No sticker on a face too short of landmarks.
void TestStickerFilter::stickerOnEachFace_data()
{
    // A negative top stands for no second face. The row with the top at 66 has the second face
    // dropped while parsing, as in acceptedFaces().
    QTest::addColumn<int>("secondTop");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("stickers");
    QTest::newRow("one face") << -1 << 98 << 1;
    QTest::newRow("two faces, tops on one row") << 60 << 98 << 2;
    QTest::newRow("two faces, the second lower") << 66 << 98 << 1;
    QTest::newRow("68 landmarks") << -1 << 68 << 0;
}

void TestStickerFilter::stickerOnEachFace()
{
    QFETCH(int, secondTop);
    QFETCH(int, points);
    QFETCH(int, stickers);
    // The middle of this face is (70, 110), and that of the second, with its top at 60, is (240,
    // 110). Those are the two pixels probed below.
    std::vector<cv::Rect> boxes{cv::Rect(20, 60, 100, 100)};
    if (secondTop >= 0)
        boxes.emplace_back(190, secondTop, 100, 100);
    FaceDetectResult faces = facesAt(boxes);
    // Shortened before the rig parses the faces, so the filter sees the reduced list from the
    // start.
    for (std::vector<int> &face : faces.landmarks)
        face.resize(size_t(points * 2));
    StickerRig rig(QStringLiteral("sticker_bear.png"), faces);
    const QImage picture = plainPicture(320, 240);
    const QImage result = stickered(rig.sticker, picture);
    // Also holds for the row with 68 landmarks: the pass runs and returns a picture, there is just
    // no sticker in it.
    QVERIFY(!result.isNull());
    // One probe per face. Counting both means that a missing sticker, or one on a face that was
    // turned down, changes the total.
    const int drawn = int(isSticker(result.pixel(70, 110))) + int(isSticker(result.pixel(240, 110)));
    QCOMPARE(drawn, stickers);
    // Far from every face nothing changed.
    for (const QPoint &far : {QPoint(2, 2), QPoint(160, 236), QPoint(317, 2)})
        QCOMPARE(result.pixel(far), picture.pixel(far));
}

// A sticker set on a camera channel lies on the face the detector finds and
// moves with it when the channel is mirrored.
void TestStickerFilter::cameraChannelStickerFollowsTheFace()
{
    // The engine is a process-wide singleton, so the body runs in a child process and leaves the
    // other cases untouched. The parent just starts the child, checks its output and returns.
    if (!TestSuite::inChild()) {
        const QString output = TestSuite::runInChild("TestStickerFilter", "cameraChannelStickerFollowsTheFace");
        QVERIFY_CHILD(output);
        return;
    }
    QImage face = QImage(BuildPaths::source(QString::fromUtf8(kStickerFacePicture))).convertToFormat(QImage::Format_RGBA8888);
    QVERIFY(!face.isNull());
    // The face off the middle, so its mirror lies elsewhere.
    QImage frame(400, 256, QImage::Format_RGBA8888);
    frame.fill(QColor(90, 90, 90));
    {
        // The inner scope ends the painter before the frame is passed on, so that nothing is still
        // painting on the image when the engine gets it.
        QPainter painter(&frame);
        painter.drawImage(0, 0, face);
    }
    QTemporaryDir folder;
    const QString path = writeSticker(folder, QStringLiteral("sticker_glasses01.png"));
    const QRect whole(0, 0, frame.width(), frame.height());
    OpenglImageManager *engine = OpenglImageManager::instance();
    double columns[2] = {-1.0, -1.0};
    // The second round uses a new scene and channel, so no face or sticker position from the
    // unmirrored round can carry over.
    for (int mirrored = 0; mirrored < 2; ++mirrored) {
        const int scene = engine->genSceneFilters();
        engine->initImageParam(scene, false, 0, 30, false, false);
        const int channel = engine->genChannelFilters(scene, true);
        _filter5_param sticker;
        sticker.path = path.toStdString();
        engine->setChannelFilterParas(scene, channel, STICKER_FILTER, STICKER_PATH_PARAS, &sticker);
        // The frame size goes in with the mirror flag, matching the frames sent below.
        _filter6_param look;
        look.isMirrored = mirrored;
        look.channelWidth = frame.width();
        look.channelHeight = frame.height();
        engine->setChannelFilterParas(scene, channel, BASIC_IMAGE_FILTER, BASIC_IMAGE_PARAS, &look);
        // One full trip through the engine: send the frame, merge the channel over the whole
        // canvas, fetch the merged picture. The conversion gives stickerColumn() a known pixel
        // format.
        const auto merged = [&] {
            engine->sendChannelFrame(scene, channel, frame, false, true, false);
            engine->mergeImages(scene, {{channel, whole, 0.0}}, frame.width(), frame.height(), Qt::black, QImage(),
                                QImage());
            QImage result;
            engine->getMergeImg(scene, result);
            return result.convertToFormat(QImage::Format_RGBA8888);
        };
        QImage result;
        // The comma expression stores a new picture and then tests it, so each retry sends and
        // merges the frame again. The sticker may thus appear some frames late, and the last
        // picture is still at hand for the checks below.
        QTRY_VERIFY_WITH_TIMEOUT((result = merged(), stickerColumn(result) >= 0.0), TestSuite::guardMs(20000));
        columns[mirrored] = stickerColumn(result);
        // The sticker stays on the face: the grey strip beside it is untouched.
        const int strip = mirrored ? 10 : frame.width() - 40;
        // Unmirrored, column 360 lies in the grey to the right of the face; mirrored, the grey
        // moves to the left and column 10 lies in it. The sticker's red of 230 would stand out
        // clearly against 90.
        for (int y = 0; y < frame.height(); y += 16)
            QVERIFY(std::abs(qRed(result.pixel(strip, y)) - 90) <= 3);
    }
    QVERIFY2(columns[0] < 256.0, qPrintable(QString::number(columns[0])));
    // Mirroring sends column c to 399 - c, so a mean of 128 should turn into 271. Four columns of
    // slack allow for the detector placing the mirrored face slightly differently.
    QVERIFY2(std::fabs(columns[1] - (frame.width() - 1 - columns[0])) < 4.0,
             qPrintable(QStringLiteral("%1 %2").arg(columns[0]).arg(columns[1])));
    // Released after both rounds, when no scene is used any more; instance() must not be kept
    // beyond this.
    OpenglImageManager::releaseInstance();
}

OCUVI_TEST_CLASS(TestStickerFilter)
#include "tst_stickerfilter.moc"
