// The face filters' keys and the uniforms they set on their programs, and
// the CPU smoothing.
#include "GlTestContext.h"
#include "TestSuite.h"
#include "beauty/OpenglFaceAreaFilter.h"
#include "beauty/OpenglSlimFaceFilter.h"
#include "beauty/OpenglSmoothAndWhiteningFilter.h"
#include "beauty/OpenglWhiteningFilter.h"
#include "beauty/SmoothFilter.h"
#include "gl/ShaderWorker.h"

#include <QOpenGLShaderProgram>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

using FilterValues = BeautyFilterBase::ParameterMap;

// The names are those in the "filter" column of the data rows. Any name not matched falls through
// to SmoothFilter, which is how the "smooth" row gets its filter, so a misspelt name is not
// reported here.
std::unique_ptr<BeautyFilterBase> makeFilter(const QString &name)
{
    if (name == "faceArea")
        return std::make_unique<OpenglFaceAreaFilter>();
    if (name == "whitening")
        return std::make_unique<OpenglWhiteningFilter>();
    if (name == "smoothWhitening")
        return std::make_unique<OpenglSmoothAndWhiteningFilter>();
    if (name == "slimFace")
        return std::make_unique<OpenglSlimFaceFilter>();
    return std::make_unique<SmoothFilter>();
}

// A face area of (64, 36, 128, 72) in a 256 x 144 picture.
FilterValues faceArea()
{
    // As fractions of the picture this is 64/256, 36/144, 128/256 and 72/144, the 0.25, 0.25, 0.5,
    // 0.5 window that uniforms_data() expects. Change both together.
    return {{"face_area_x", 64}, {"face_area_y", 36}, {"face_area_width", 128}, {"face_area_height", 72}};
}

} // namespace

class TestFaceFilters : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
    // each row it added.
    void registeredKeys_data();
    void registeredKeys();
    void uniforms_data();
    void uniforms();
    void cpuSmoothingInsideFaces();
};

void TestFaceFilters::registeredKeys_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<double>("strength");
    const QStringList area{"face_area_x", "face_area_y", "face_area_width", "face_area_height"};
    QTest::newRow("smoothing and lips") << "faceArea" << (QStringList{"smooth_strength", "redlips_strength"} + area)
                                        << 0.0;
    QTest::newRow("whitening") << "whitening" << (QStringList{"whitening_strength"} + area) << 0.0;
    QTest::newRow("one strength") << "smoothWhitening" << (QStringList{"smooth_whitening_strength"} + area) << 0.0;
    QTest::newRow("slim face") << "slimFace" << (QStringList{"slim_face_strength"} + area) << 0.0;
    // The CPU filter registers no area keys, since it takes its boxes from the detection result,
    // and its strength starts at 5 where the others start at 0.
    QTest::newRow("cpu smoothing") << "smooth" << QStringList{"smooth_strength"} << 5.0;
}

void TestFaceFilters::registeredKeys()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, keys);
    QFETCH(double, strength);
    // The filter is a temporary that is gone after this statement, so the map is kept as a copy.
    const FilterValues paras = makeFilter(filter)->getFilterParas();
    QStringList held;
    for (const auto &entry : paras) {
        held << QString::fromStdString(entry.first);
        // Keys with "strength" in their name must hold the row's default, and the area keys must
        // start at 0.
        QCOMPARE(entry.second, entry.first.find("strength") != std::string::npos ? strength : 0.0);
    }
    // The rows list the strength first, but held follows the map's order, where "face_area_x"
    // comes before "smooth_strength". Sorting makes the two lists comparable.
    keys.sort();
    QCOMPARE(held, keys);
}

void TestFaceFilters::uniforms_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("uniform");
    QTest::addColumn<QVector<float>>("expected");
    const QVector<float> window{0.25f, 0.25f, 0.5f, 0.5f};
    // The three smoothing rows pin a linear scale that ends at 1.5: 50 gives 50 / 100 * 1.5 =
    // 0.75.
    QTest::newRow("smoothing 0") << "faceArea" << "face_area" << "smooth_strength" << 0.0 << "smoothStrength"
                                 << QVector<float>{0.0f};
    QTest::newRow("smoothing 50") << "faceArea" << "face_area" << "smooth_strength" << 50.0 << "smoothStrength"
                                  << QVector<float>{0.75f};
    QTest::newRow("smoothing 100") << "faceArea" << "face_area" << "smooth_strength" << 100.0 << "smoothStrength"
                                   << QVector<float>{1.5f};
    QTest::newRow("lips 100") << "faceArea" << "face_area" << "redlips_strength" << 100.0 << "redLipsStrength"
                              << QVector<float>{0.125f};
    QTest::newRow("smoothing window") << "faceArea" << "face_area" << "smooth_strength" << 50.0
                                      << "smooth_face_area" << window;
    QTest::newRow("whitening 100: redden") << "whitening" << "whitening" << "whitening_strength" << 100.0
                                           << "redden" << QVector<float>{0.5f};
    QTest::newRow("whitening 100: whitening") << "whitening" << "whitening" << "whitening_strength" << 100.0
                                              << "whitening" << QVector<float>{1.0f};
    QTest::newRow("whitening 50: pinking") << "whitening" << "whitening" << "whitening_strength" << 50.0
                                           << "pinking" << QVector<float>{0.5f};
    // This runs the same face_area program as the rows above, but the combined filter scales
    // differently: 50 gives 0.5 here and 0.75 there.
    QTest::newRow("one strength: smoothing") << "smoothWhitening" << "face_area" << "smooth_whitening_strength"
                                             << 50.0 << "smoothStrength" << QVector<float>{0.5f};
    QTest::newRow("one strength: window") << "smoothWhitening" << "face_area" << "smooth_whitening_strength"
                                          << 50.0 << "smooth_face_area" << window;
    QTest::newRow("one strength: whitening") << "smoothWhitening" << "whitening" << "smooth_whitening_strength"
                                             << 50.0 << "whitening" << QVector<float>{0.5f};
    // The combined filter keeps redden at 0, while the plain whitening filter sets it to 0.5 at
    // full strength.
    QTest::newRow("one strength: no redden") << "smoothWhitening" << "whitening" << "smooth_whitening_strength"
                                             << 50.0 << "redden" << QVector<float>{0.0f};
    QTest::newRow("slim 100") << "slimFace" << "slimface" << "slim_face_strength" << 100.0 << "slimStrength"
                              << QVector<float>{1.0f};
    // Unlike the smoothing window, the slim face area reaches its shader in pixels, not as
    // fractions of the picture.
    QTest::newRow("slim area in pixels") << "slimFace" << "slimface" << "slim_face_strength" << 100.0
                                         << "slim_face_area" << QVector<float>{64.0f, 36.0f, 128.0f, 72.0f};
}

// Each uniform as the filter sets it from a face's map, read back from the
// linked program.
void TestFaceFilters::uniforms()
{
    QFETCH(QString, filter);
    QFETCH(QString, program);
    QFETCH(QString, key);
    QFETCH(double, value);
    QFETCH(QString, uniform);
    QFETCH(QVector<float>, expected);
    GlTestContext gl;
    // Compiling the shaders, setting uniforms and reading them back all need a current context, so
    // this comes first.
    QVERIFY(gl.makeCurrent());
    // The program column picks the shader pair: "face_area" gives
    // :/filters/face_area_filter_vertex.glsl and its fragment partner.
    ShaderWorker shader(QStringLiteral(":/filters/%1_filter_vertex.glsl").arg(program),
                        QStringLiteral(":/filters/%1_filter_fragment.glsl").arg(program));
    QVERIFY(shader.isValid());
    // Qt's uniform setters write to the program that is bound, so binding must come before
    // setUniforms().
    shader.bind();
    FilterValues face = faceArea();
    // The map holds the area and this one strength only; the filter's other strengths are absent
    // from it.
    face[key.toStdString()] = value;
    makeFilter(filter)->setUniforms(shader.program(), face, 256, 144);
    QOpenGLShaderProgram *linked = shader.program();
    const int location = linked->uniformLocation(uniform);
    // The location is -1 for an unknown name and also for a uniform the linker dropped as unused,
    // so a shader that stops using it fails here.
    QVERIFY2(location >= 0, qPrintable(uniform));
    // Four floats hold the largest uniform read, a four-part area. No row expects a negative
    // value, so a part that was not written shows up as -1.
    GLfloat values[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
    gl.context()->functions()->glGetUniformfv(linked->programId(), location, values);
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(std::fabs(values[i] - expected[i]) < 1e-5f,
                 qPrintable(QStringLiteral("%1[%2] = %3").arg(uniform).arg(i).arg(values[i])));
    gl.doneCurrent();
}

// Inside the face box the grain is smoothed and the box outlined; outside
// it and without faces the picture stays.
void TestFaceFilters::cpuSmoothingInsideFaces()
{
    QImage picture(64, 64, QImage::Format_RGB888);
    for (int y = 0; y < 64; ++y) {
        // A checkerboard of 120 and 126 is the finest grain possible, and averaging neighbours
        // pulls both values towards 123.
        for (int x = 0; x < 64; ++x)
            picture.setPixelColor(x, y, (x + y) % 2 ? QColor(120, 120, 120) : QColor(126, 126, 126));
    }
    SmoothFilter filter;
    FaceDetectResult faces;
    QImage out;
    filter.filterImage(picture, out, faces);
    QCOMPARE(out, picture);
    // The second box runs to 80 in a picture of 64, so it reaches past the right and bottom edges.
    faces.rects = {cv::Rect(16, 16, 32, 32), cv::Rect(40, 40, 40, 40)};
    filter.filterImage(picture, out, faces);
    QCOMPARE(out.size(), picture.size());
    // x = 16 is the left edge of the first box, where the red outline is drawn.
    QCOMPARE(out.pixelColor(16, 30), QColor(255, 0, 0));
    const QColor inside = out.pixelColor(31, 31);
    // (31, 31) was 126 and lies well away from the outline. A value strictly between the two
    // grains shows that it was mixed with its neighbours.
    QVERIFY(inside.red() > 120 && inside.red() < 126);
    QCOMPARE(out.pixelColor(5, 5), picture.pixelColor(5, 5));
    // (60, 60) lies inside the second box, yet stays as it was: a box that reaches past the
    // picture is not smoothed there.
    QCOMPARE(out.pixelColor(60, 60), picture.pixelColor(60, 60));
}

OCUVI_TEST_CLASS(TestFaceFilters)
#include "tst_facefilters.moc"
