/*
 * Exercises the GL shader worker and the render mesh against a real context and compares the
 * pixels read back, the matrices and the logged warnings with values worked out by hand. The
 * context is made once in initTestCase and shared through m_gl, so the cases run with it current
 * and GL state set by one could reach the next; init() puts blending, depth test and clear colour
 * back before each row. The drawing cases follow one path: bind a framebuffer object, upload a
 * picture as a texture, set matrices and uniforms, draw, read back and compare texel by texel.
 * Private matrices are reached through ShaderWorkerTestAccess.
 */
#include "GlTestContext.h"
#include "MessageCapture.h"
#include "ShaderWorkerTestAccess.h"
#include "TestSuite.h"
#include "gl/RenderMesh.h"
#include "gl/ShaderWorker.h"

#include <QColor>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

const QString kFilterVertex = QStringLiteral(":/filters/image_filter_vertex.glsl");
const QString kFilterFragment = QStringLiteral(":/filters/image_filter_fragment.glsl");
const QString k3dVertex = QStringLiteral(":/filters/3d_render_vertex.glsl");
const QString k3dFragment = QStringLiteral(":/filters/3d_render_fragment.glsl");

// Opaque red, green, blue and a half-transparent orange, first row first.
QImage twoByTwoPicture()
{
    // RGBA8888 keeps straight alpha, so the orange is stored as (200, 100, 50) beside alpha 128. A
    // premultiplied format would already hold the scaled colour, and the "straight" and
    // "premultiplied" rows could not be told apart.
    QImage picture(2, 2, QImage::Format_RGBA8888);
    picture.setPixelColor(0, 0, QColor(255, 0, 0));
    picture.setPixelColor(1, 0, QColor(0, 255, 0));
    picture.setPixelColor(0, 1, QColor(0, 0, 255));
    picture.setPixelColor(1, 1, QColor(200, 100, 50, 128));
    return picture;
}

// Scales each colour channel by alpha / 255 with rounding and leaves alpha alone. The orange (200,
// 100, 50, 128) becomes (100, 50, 25, 128), and opaque colours come back unchanged.
QColor premultiplied(const QColor &colour)
{
    const auto scale = [&](int channel) { return qRound(channel * colour.alpha() / 255.0); };
    return QColor(scale(colour.red()), scale(colour.green()), scale(colour.blue()), colour.alpha());
}

// One step per channel is allowed because the shader multiplies in floating point and the
// framebuffer rounds to 8 bits, which need not agree with qRound in the last digit.
bool closeTo(const QColor &actual, const QColor &expected)
{
    return qAbs(actual.red() - expected.red()) <= 1 && qAbs(actual.green() - expected.green()) <= 1
        && qAbs(actual.blue() - expected.blue()) <= 1 && qAbs(actual.alpha() - expected.alpha()) <= 1;
}

QString colourText(const QColor &colour)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(colour.red()).arg(colour.green()).arg(colour.blue())
        .arg(colour.alpha());
}

// Measures an absolute distance, since many expected coordinates are 0 and a relative comparison
// such as qFuzzyCompare is of no use there.
bool sameVector(const QVector3D &actual, const QVector3D &expected)
{
    return (actual - expected).length() < 1e-4f;
}

} // namespace

// Every case builds its own worker, so matrices and buffers do not carry over; what the cases
// share is the context, its functions and the temporary folder.
class TestShaderWorker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void compatibilityHeader_data();
    void compatibilityHeader();
    void failedBuild_data();
    void failedBuild();
    void drawsPictureUnflipped_data();
    void drawsPictureUnflipped();
    void matricesMultiplyOnTheRight();
    void edgeRotationKeepsPivotEdge_data();
    void edgeRotationKeepsPivotEdge();
    void meshDrawsPictureAtItsRect();
    void shredTrianglesTileTheTarget();

private:
    GLuint createTexture(const QImage &picture);
    // Reads the matrix back from the program itself, so that a case can tell what the shader will
    // use apart from what the worker has stored.
    QMatrix4x4 uploadedMvp(ShaderWorker &worker);

    std::unique_ptr<GlTestContext> m_context;
    // Belongs to the context and is not owned here, so it must not be used once m_context has been
    // reset.
    QOpenGLExtraFunctions *m_gl = nullptr;
    // Holds the broken shader that failedBuild_data() writes; the folder is removed together with
    // the test object.
    QTemporaryDir m_dir;
};

// The context must be current before any GL call goes through m_gl. A failure here makes QtTest
// skip the remaining cases, so they need not check the context again.
void TestShaderWorker::initTestCase()
{
    m_context = std::make_unique<GlTestContext>();
    QVERIFY(m_context->isValid());
    QVERIFY(m_context->makeCurrent());
    m_gl = m_context->context()->extraFunctions();
    QVERIFY(m_dir.isValid());
}

void TestShaderWorker::cleanupTestCase()
{
    m_context.reset();
}

// Blending off, so that colours read back exactly as the shaders wrote them.
void TestShaderWorker::init()
{
    // Runs before each data row. If shredTrianglesTileTheTarget() fails halfway it returns with
    // additive blending still on, and this keeps that from spoiling later cases. The transparent
    // black clear colour is also what meshDrawsPictureAtItsRect() expects outside the picture.
    m_gl->glDisable(GL_BLEND);
    m_gl->glDisable(GL_DEPTH_TEST);
    m_gl->glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

// Uploads the picture with its first row at texture coordinate t = 0 and returns a texture the
// caller has to delete. It stays bound to whichever texture unit is active.
GLuint TestShaderWorker::createTexture(const QImage &picture)
{
    // Four bytes per pixel leave no padding at the end of a row, so the bits can go to
    // glTexImage2D as they are, under the default unpack alignment of 4.
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    GLuint texture = 0;
    m_gl->glGenTextures(1, &texture);
    m_gl->glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter needs mipmaps, and with level 0 alone the texture would be
    // incomplete and sample as black. Nearest filtering also keeps neighbouring texels from
    // mixing, which the exact comparisons depend on.
    m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba.width(), rgba.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                       rgba.constBits());
    return texture;
}

QMatrix4x4 TestShaderWorker::uploadedMvp(ShaderWorker &worker)
{
    QOpenGLShaderProgram *program = worker.program();
    // Zeroed so that a program without an "mvpMatrix" uniform yields a zero matrix, which fails
    // the comparison, instead of stack contents.
    float values[16] = {};
    m_gl->glGetUniformfv(program->programId(), program->uniformLocation("mvpMatrix"), values);
    // GL hands the matrix out column by column while this QMatrix4x4 constructor reads row by row,
    // hence the transpose. Without it a translation would turn up in the bottom row.
    return QMatrix4x4(values).transposed();
}

// Pins the exact text put in front of a shader for a GLSL version and stage. At 120 the old
// keywords stay and just the fragment stage maps texture to texture2D; from 130 the mapping runs
// the other way, and attribute and varying become in and out.
void TestShaderWorker::compatibilityHeader_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("stage");
    QTest::addColumn<QByteArray>("expected");
    // The precision words are defined away to nothing, so sources that use them also compile as
    // desktop GLSL. They come after the #version line because GLSL lets nothing but comments and
    // blanks precede it.
    const QByteArray precision = "#define highp\n#define mediump\n#define lowp\n";
    QTest::newRow("120 vertex") << 120 << int(QOpenGLShader::Vertex) << "#version 120\n" + precision;
    QTest::newRow("120 fragment") << 120 << int(QOpenGLShader::Fragment)
                                  << "#version 120\n" + precision + "#define texture texture2D\n";
    QTest::newRow("130 vertex") << 130 << int(QOpenGLShader::Vertex)
                                << "#version 130\n" + precision + "#define attribute in\n#define varying out\n";
    // The 130 fragment stage needs an output variable of its own: gl_FragColor is redirected to
    // out_color, which the last line declares.
    QTest::newRow("130 fragment") << 130 << int(QOpenGLShader::Fragment)
                                  << "#version 130\n" + precision
                                         + "#define texture2D texture\n#define varying in\n"
                                           "#define gl_FragColor out_color\nout vec4 out_color;\n";
    // Expects the same defines as 130, so a much later version differs in its #version line alone.
    QTest::newRow("450 fragment") << 450 << int(QOpenGLShader::Fragment)
                                  << "#version 450\n" + precision
                                         + "#define texture2D texture\n#define varying in\n"
                                           "#define gl_FragColor out_color\nout vec4 out_color;\n";
}

void TestShaderWorker::compatibilityHeader()
{
    QFETCH(int, version);
    QFETCH(int, stage);
    QFETCH(QByteArray, expected);
    // The stage travels as an int because that needs no metatype registration for the data column,
    // and is turned back into the enum here.
    QCOMPARE(ShaderWorker::compatibilityHeader(version, QOpenGLShader::ShaderType(stage)), expected);
}

// Runs after initTestCase(), so the folder exists. One path is left without a file, the other gets
// a fragment shader that loads but cannot compile because it reads an undeclared name.
void TestShaderWorker::failedBuild_data()
{
    const QString absent = m_dir.filePath(QStringLiteral("absent.glsl"));
    const QString broken = m_dir.filePath(QStringLiteral("broken_fragment.glsl"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("void main() { gl_FragColor = undefinedColour; }\n");
    // Closing flushes the text to disk before a worker opens the file by its path.
    file.close();

    QTest::addColumn<QString>("vertex");
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("warning");
    // True where the named warning has to be the single one logged. A compile error is excepted,
    // since Qt logs the compiler's own message as a warning too.
    QTest::addColumn<bool>("onlyWarning");
    QTest::newRow("missing vertex file") << absent << kFilterFragment << "Can not load shader " + absent << true;
    QTest::newRow("missing fragment file") << kFilterVertex << absent << "Can not load shader " + absent << true;
    QTest::newRow("fragment does not compile") << kFilterVertex << broken << "init fragment shader fail!" << false;
}

// A failed build leaves an invalid worker that a later build with good files
// turns valid.
void TestShaderWorker::failedBuild()
{
    QFETCH(QString, vertex);
    QFETCH(QString, fragment);
    QFETCH(QString, warning);
    QFETCH(bool, onlyWarning);
    // A worker constructed without shader files is invalid until initShaders() succeeds.
    QVERIFY(!ShaderWorker().isValid());

    // Has to exist before the worker, because the build and its warnings happen in the
    // constructor.
    MessageCapture capture;
    ShaderWorker worker(vertex, fragment);
    QVERIFY(!worker.isValid());
    const QStringList warnings = capture.lines(QtWarningMsg);
    QCOMPARE(capture.count(warning), 1);
    if (onlyWarning)
        QCOMPARE(warnings.size(), 1);

    // Uses the same object that just failed, so nothing left from the failed build may stand in
    // the way of the second.
    QVERIFY(worker.initShaders(kFilterVertex, kFilterFragment));
    QVERIFY(worker.isValid());
}

void TestShaderWorker::drawsPictureUnflipped_data()
{
    QTest::addColumn<float>("premulAlpha");
    QTest::newRow("straight") << 0.0f;
    QTest::newRow("premultiplied") << 1.0f;
}

// The whole-target quad puts the picture's first row on the framebuffer's
// first row and, with "premulAlpha" 1, multiplies colours by alpha.
void TestShaderWorker::drawsPictureUnflipped()
{
    QFETCH(float, premulAlpha);
    const QImage picture = twoByTwoPicture();
    // The target has the size of the picture, so each fragment falls on the centre of one texel
    // and can be compared with it directly.
    QOpenGLFramebufferObject target(picture.size());
    QVERIFY(target.bind());
    // Binding a framebuffer object does not change the viewport, so it has to be set to the
    // target's size by hand.
    m_gl->glViewport(0, 0, picture.width(), picture.height());
    m_gl->glClear(GL_COLOR_BUFFER_BIT);
    const GLuint texture = createTexture(picture);

    ShaderWorker worker(kFilterVertex, kFilterFragment);
    QVERIFY(worker.isValid());
    worker.resetMatrices();
    worker.initVertexBuffers();
    // Uniform values set through QOpenGLShaderProgram go to the bound program, so the bind must
    // come before the two calls that follow.
    QVERIFY(worker.bind());
    worker.setUniformValue("premulAlpha", premulAlpha);
    // The sampler holds a texture unit number, not a texture id: 0 matches GL_TEXTURE0, where the
    // texture is bound next.
    worker.program()->setUniformValue("inputImageTexture", 0);
    m_gl->glActiveTexture(GL_TEXTURE0);
    m_gl->glBindTexture(GL_TEXTURE_2D, texture);
    worker.draw();

    const QImage drawn = GlTestContext::readPixels(picture.size());
    m_gl->glDeleteTextures(1, &texture);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor source = picture.pixelColor(x, y);
            // For the half-transparent texel the rows differ visibly: straight expects (200, 100,
            // 50, 128), premultiplied (100, 50, 25, 128). The three opaque texels are the same in
            // both.
            const QColor expected = premulAlpha == 1.0f ? premultiplied(source) : source;
            const QColor actual = drawn.pixelColor(x, y);
            QVERIFY2(closeTo(actual, expected),
                     qPrintable(QStringLiteral("(%1, %2): %3, expected %4")
                                    .arg(x).arg(y).arg(colourText(actual), colourText(expected))));
        }
    }
}

// Each transform multiplies on the right, and what reaches "mvpMatrix" is
// projection * view * model; the camera set-up waits for the next upload.
void TestShaderWorker::matricesMultiplyOnTheRight()
{
    ShaderWorker worker(kFilterVertex, kFilterFragment);
    QVERIFY(worker.isValid());
    worker.resetMatrices();
    // The later call acts on the point first: (1, 1, 0) is scaled to (0.5, 0.5, 0) and then moved
    // to (1, 0.5, 0). Multiplying on the left would give (0.75, 0.5, 0) instead.
    worker.translateModel(0.5f, 0.0f, 0.0f);
    worker.scaleModel(0.5f, 0.5f);
    QVERIFY(sameVector(ShaderWorkerTestAccess::mvp(worker).map(QVector3D(1.0f, 1.0f, 0.0f)), QVector3D(1.0f, 0.5f, 0.0f)));
    QVERIFY(qFuzzyCompare(uploadedMvp(worker), ShaderWorkerTestAccess::mvp(worker)));

    const QMatrix4x4 before = ShaderWorkerTestAccess::mvp(worker);
    // Neither the stored matrix nor the uniform may change yet; the camera is picked up by the
    // next transform that uploads.
    worker.setSquarePerspective();
    QCOMPARE(ShaderWorkerTestAccess::mvp(worker), before);
    QVERIFY(qFuzzyCompare(uploadedMvp(worker), before));

    // Scaling by 1 changes no coordinate and serves just to trigger that upload.
    worker.scaleModel(1.0f, 1.0f);
    QMatrix4x4 camera;
    // With a 90 degree field of view and the eye one unit away, the half-height seen at z = 0 is
    // tan 45° = 1, so the square from -1 to 1 still fills the target.
    camera.perspective(90.0f, 1.0f, 0.1f, 100.0f);
    camera.translate(0.0f, 0.0f, -1.0f);
    QVERIFY(qFuzzyCompare(ShaderWorkerTestAccess::mvp(worker), camera * before));
    QVERIFY(qFuzzyCompare(uploadedMvp(worker), camera * before));

    // The reset must drop the camera as well: with it, a point at z = 0 would come out at a depth
    // of about 0.80 and not at the expected 0.
    worker.resetMatrices();
    worker.flipProjection();
    QVERIFY(sameVector(ShaderWorkerTestAccess::mvp(worker).map(QVector3D(1.0f, 0.5f, 0.0f)), QVector3D(-1.0f, 0.5f, 0.0f)));
}

// The free edge lies 2 away from its pivot, so 30 degrees leave 2 cos 30° = 1.732 across and 2 sin
// 30° = 1 in depth. In the first row x goes from -1 to 1 - 1.732 = -0.732 and z to -1. The sign of
// the angle selects the edge that stays, and in all four edge rows the free edge ends at z = -1.
// About z the pivot is the centre.
void TestShaderWorker::edgeRotationKeepsPivotEdge_data()
{
    QTest::addColumn<float>("angle");
    QTest::addColumn<QVector3D>("axis");
    QTest::addColumn<QVector3D>("pivot");
    QTest::addColumn<QVector3D>("moving");
    QTest::addColumn<QVector3D>("moved");
    const float c = std::sqrt(3.0f);   // 2 * cos 30°
    const QVector3D yAxis(0.0f, 1.0f, 0.0f);
    const QVector3D xAxis(1.0f, 0.0f, 0.0f);
    QTest::newRow("+30 about y: right edge") << 30.0f << yAxis << QVector3D(1.0f, 0.5f, 0.0f)
                                             << QVector3D(-1.0f, 0.5f, 0.0f) << QVector3D(1.0f - c, 0.5f, -1.0f);
    QTest::newRow("-30 about y: left edge") << -30.0f << yAxis << QVector3D(-1.0f, -0.5f, 0.0f)
                                            << QVector3D(1.0f, -0.5f, 0.0f) << QVector3D(c - 1.0f, -0.5f, -1.0f);
    QTest::newRow("+30 about x: last row") << 30.0f << xAxis << QVector3D(0.5f, 1.0f, 0.0f)
                                           << QVector3D(0.5f, -1.0f, 0.0f) << QVector3D(0.5f, 1.0f - c, -1.0f);
    QTest::newRow("-30 about x: first row") << -30.0f << xAxis << QVector3D(0.5f, -1.0f, 0.0f)
                                            << QVector3D(0.5f, 1.0f, 0.0f) << QVector3D(0.5f, c - 1.0f, -1.0f);
    QTest::newRow("+30 about z: centre") << 30.0f << QVector3D(0.0f, 0.0f, 1.0f) << QVector3D(0.0f, 0.0f, 0.0f)
                                         << QVector3D(2.0f, 0.0f, 0.0f) << QVector3D(c, 1.0f, 0.0f);
}

void TestShaderWorker::edgeRotationKeepsPivotEdge()
{
    QFETCH(float, angle);
    QFETCH(QVector3D, axis);
    QFETCH(QVector3D, pivot);
    QFETCH(QVector3D, moving);
    QFETCH(QVector3D, moved);
    ShaderWorker worker(kFilterVertex, kFilterFragment);
    QVERIFY(worker.isValid());
    worker.resetMatrices();
    worker.rotateModelAtEdge(angle, axis.x(), axis.y(), axis.z());
    // The pivot edge has to map onto itself, which a plain rotation about the centre would not do
    // for the x and y axes.
    QVERIFY(sameVector(ShaderWorkerTestAccess::mvp(worker).map(pivot), pivot));
    const QVector3D actual = ShaderWorkerTestAccess::mvp(worker).map(moving);
    QVERIFY2(sameVector(actual, moved), qPrintable(QStringLiteral("moved to (%1, %2, %3)")
                                                       .arg(actual.x()).arg(actual.y()).arg(actual.z())));
    QVERIFY(qFuzzyCompare(uploadedMvp(worker), ShaderWorkerTestAccess::mvp(worker)));
}

// A one-quad picture mesh placed at its rectangle of an 8 x 8 frame through
// the 3D shader's camera: the picture lands unflipped and premultiplied on
// exactly that rectangle. It is drawn through a copy that outlives the
// original, so the copy must own its GL objects.
void TestShaderWorker::meshDrawsPictureAtItsRect()
{
    const QSize frame(8, 8);
    // Red grows by column and green by row, so any flip or shift shows up as a wrong colour. Texel
    // (3, 1) alone is half transparent: (180, 200, 90, 128) is expected as (90, 100, 45, 128).
    QImage picture(4, 2, QImage::Format_RGBA8888);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, QColor(60 * x, 200 * y, 90, x == 3 && y == 1 ? 128 : 255));
    }
    const GLuint texture = createTexture(picture);
    // Texture coordinate v = 0, the picture's first row, sits at y = -1, which is the
    // framebuffer's first row. The index list makes two triangles sharing the diagonal 1-2; they
    // wind in opposite directions, so face culling would drop one of them.
    const QVector<MeshVertex> vertices = {
        {{-1.0f, -1.0f, 0.0f}, {}, {}, {}, {0.0f, 0.0f}},
        {{1.0f, -1.0f, 0.0f}, {}, {}, {}, {1.0f, 0.0f}},
        {{-1.0f, 1.0f, 0.0f}, {}, {}, {}, {0.0f, 1.0f}},
        {{1.0f, 1.0f, 0.0f}, {}, {}, {}, {1.0f, 1.0f}},
    };
    MeshTexture diffuse;
    diffuse.id = texture;
    diffuse.type = QStringLiteral("texture_diffuse");
    diffuse.width = picture.width();
    diffuse.height = picture.height();

    QOpenGLFramebufferObject target(frame);
    QVERIFY(target.bind());
    m_gl->glViewport(0, 0, frame.width(), frame.height());
    ShaderWorker shader(k3dVertex, k3dFragment);
    QVERIFY(shader.isValid());

    auto original = std::make_unique<RenderMesh>(vertices, QVector<GLuint>{0, 1, 2, 3, 1, 2},
                                                 QVector<MeshTexture>{diffuse});
    original->setRect(QRect(QPoint(2, 4), picture.size()));
    original->setSize(picture.width(), picture.height());
    m_gl->glClear(GL_COLOR_BUFFER_BIT);
    // Drawn once before copying, so the copy is taken from a mesh already in use. The second
    // glClear wipes this output, leaving the copy's drawing to be judged alone.
    original->draw(shader.program());
    RenderMesh mesh(*original);
    original.reset();
    QCOMPARE(mesh.size(), picture.size());

    // For the rectangle (2, 4) 4 x 2 in an 8 x 8 frame sx is 0.5 and sy 0.25, and the translations
    // are (0.5, 1) and (-1, -3). The corner (-1, -1) goes to (-2, -4), is scaled to (-1, -1) and
    // moved to (-0.5, 0), which is pixel (2, 4). The corner (1, 1) ends at (0.5, 0.5), pixel (6,
    // 6).
    const QRect rect = mesh.rect();
    const float sx = float(rect.width()) / frame.width();
    const float sy = float(rect.height()) / frame.height();
    shader.resetMatrices();
    shader.translateModel(rect.x() / (frame.width() / 2.0f), rect.y() / (frame.height() / 2.0f), 0.0f);
    shader.scaleModel(sx, sy);
    shader.translateModel(1.0f - 1.0f / sx, 1.0f - 1.0f / sy, 0.0f);
    // Set after the model steps and before the uniforms go out. The camera leaves the z = 0 plane
    // where it is, so the rectangle worked out above still holds.
    shader.setSquarePerspective();
    shader.set3dUniforms();
    shader.setUniformValue("premulAlpha", 1.0f);
    m_gl->glClear(GL_COLOR_BUFFER_BIT);
    mesh.draw(shader.program());

    const QImage drawn = GlTestContext::readPixels(frame);
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QPoint inPicture = QPoint(x, y) - rect.topLeft();
            const QColor expected = rect.contains(x, y)
                ? premultiplied(picture.pixelColor(inPicture)) : QColor(0, 0, 0, 0);
            const QColor actual = drawn.pixelColor(x, y);
            QVERIFY2(closeTo(actual, expected),
                     qPrintable(QStringLiteral("(%1, %2): %3, expected %4")
                                    .arg(x).arg(y).arg(colourText(actual), colourText(expected))));
        }
    }

    // Texture deletion is a separate, explicit step: the original was destroyed earlier, yet the
    // copy still drew with the same texture.
    mesh.deleteTextures();
    QVERIFY(!m_gl->glIsTexture(texture));
}

// Drawn with additive blending, every pixel of the target adds up to its
// own texel exactly once: the triangles neither overlap nor leave gaps, and
// each shows the picture where it lies. The same size gives the same mesh.
void TestShaderWorker::shredTrianglesTileTheTarget()
{
    const QSize frame(64, 36);
    // Red is 16 everywhere, so a gap reads 0 and an overlap 32, even where green and blue are 0.
    // Alpha is no help, as 255 saturates. Green and blue stay at 189 and 175 at most and identify
    // the column and row.
    QImage picture(frame, QImage::Format_RGBA8888);
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x)
            picture.setPixelColor(x, y, QColor(16, x * 3, y * 5, 255));
    }
    QOpenGLFramebufferObject target(frame);
    QVERIFY(target.bind());
    m_gl->glViewport(0, 0, frame.width(), frame.height());
    m_gl->glClear(GL_COLOR_BUFFER_BIT);
    const GLuint texture = createTexture(picture);

    ShaderWorker worker(kFilterVertex, kFilterFragment);
    QVERIFY(worker.isValid());
    worker.resetMatrices();
    worker.initVertexBuffers();
    // A frame one pixel wide is too small to shred and yields no triangles.
    QCOMPARE(worker.buildShredMesh(1, 36), 0);
    const int triangles = worker.buildShredMesh(frame.width(), frame.height());
    QVERIFY(triangles > 1);
    // Builds the mesh a second time; the drawing below uses this one, so the rebuild must replace
    // the first mesh instead of adding to it.
    QCOMPARE(worker.buildShredMesh(frame.width(), frame.height()), triangles);
    QCOMPARE(worker.shredTriangleCount(), triangles);

    QVERIFY(worker.bind());
    worker.setUniformValue("premulAlpha", 0.0f);
    worker.program()->setUniformValue("inputImageTexture", 0);
    m_gl->glActiveTexture(GL_TEXTURE0);
    m_gl->glBindTexture(GL_TEXTURE_2D, texture);
    m_gl->glEnable(GL_BLEND);
    // Source and target are simply added, starting from the cleared zero, and that makes each
    // pixel a count of how often it was covered.
    m_gl->glBlendFunc(GL_ONE, GL_ONE);
    for (int triangle = 0; triangle < triangles; ++triangle) {
        // The selection decides what the next draw() covers and stays in force until it is
        // changed, which is why selectQuad() comes before the whole picture is drawn.
        worker.selectShredTriangle(triangle);
        worker.draw();
    }
    m_gl->glDisable(GL_BLEND);
    const QImage tiled = GlTestContext::readPixels(frame);

    worker.selectQuad();
    m_gl->glClear(GL_COLOR_BUFFER_BIT);
    worker.draw();
    const QImage whole = GlTestContext::readPixels(frame);
    m_gl->glDeleteTextures(1, &texture);
    // Compared without tolerance, image format included: texels are fetched by nearest filtering
    // and written unscaled, so the bytes have to survive unchanged.
    QCOMPARE(tiled, picture);
    QCOMPARE(whole, picture);
}

OCUVI_TEST_CLASS(TestShaderWorker)
#include "tst_shaderworker.moc"
