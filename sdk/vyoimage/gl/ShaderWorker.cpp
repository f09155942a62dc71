/*
 * Puts a version header before two shader files, links them into one program, and draws indexed
 * geometry with it. initShaders needs a current context and comes first; initVertexBuffers then
 * looks up the attributes and uploads the quad together with the mesh triangles built so far. The
 * select methods and setTriangles touch no GL draw state of their own: they set an index offset
 * and count, which the next draw reads. The matrix methods change one of three stored matrices,
 * and most of them pass the product on to the program at once. Mesh corners come in as pixels and
 * are stored as clip and texture coordinates.
 */
#include "gl/ShaderWorker.h"

#include <QFile>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>
#include <QRegularExpression>
#include <QVector3D>
#include <QtDebug>

#include <opencv2/imgproc.hpp>

#include <cstddef>
#include <iterator>
#include <vector>

namespace {

// Used without a current context or when the version string cannot be parsed. Being below 130, it
// selects the old-dialect header.
constexpr int kFallbackGlslVersion = 110;

// The whole-target quad, drawn as a strip: texture (0, 0) at clip (-1, -1).
const ShaderVertex kQuadVertices[] = {
    {-1.0f, -1.0f, 0.0f, 0.0f, 0.0f},
    {1.0f, -1.0f, 0.0f, 1.0f, 0.0f},
    {-1.0f, 1.0f, 0.0f, 0.0f, 1.0f},
    {1.0f, 1.0f, 0.0f, 1.0f, 1.0f},
};
// As a strip, four indices give two triangles: 0 1 2 and 1 2 3.
const quint16 kQuadIndices[] = {0, 1, 2, 3};
// Counts both the quad's vertices and its indices, so it is also where the mesh begins in either
// buffer.
constexpr int kQuadVertexCount = 4;

// Shred mesh points: this many on each edge of the target, corners included,
// and a jittered grid of this many columns and rows inside.
constexpr int kShredEdgePoints = 5;
constexpr int kShredColumns = 4;
constexpr int kShredRows = 3;
// A fixed seed makes the scattered points, and so the mesh, repeat for the same size.
constexpr quint64 kShredSeed = 0x5eed;

// Gives 28 points: 16 on the border, then one in each of the 4 x 3 cells inside.
std::vector<cv::Point2f> shredPoints(int width, int height)
{
    std::vector<cv::Point2f> points;
    const float w = float(width);
    const float h = float(height);
    // Each round places one point per edge and walks around the target. Stopping one short of the
    // edge's end keeps corners from doubling: i = 0 gives all four corners, and i = 1 to 3 the
    // points at 0.25, 0.5 and 0.75 of each edge.
    for (int i = 0; i < kShredEdgePoints - 1; ++i) {
        const float f = float(i) / float(kShredEdgePoints - 1);
        points.emplace_back(f * w, 0.0f);
        points.emplace_back(w, f * h);
        points.emplace_back(w - f * w, h);
        points.emplace_back(0.0f, h - f * h);
    }
    cv::RNG random(kShredSeed);
    const float cellWidth = w / float(kShredColumns);
    const float cellHeight = h / float(kShredRows);
    for (int row = 0; row < kShredRows; ++row) {
        for (int column = 0; column < kShredColumns; ++column) {
            // Staying between 0.2 and 0.8 of the cell keeps a point off the target's border and at
            // least 0.4 of a cell from those in neighbouring cells. The order of the draws, x
            // before y, is part of what makes the mesh repeat.
            const float x = (float(column) + random.uniform(0.2f, 0.8f)) * cellWidth;
            const float y = (float(row) + random.uniform(0.2f, 0.8f)) * cellHeight;
            points.emplace_back(x, y);
        }
    }
    return points;
}

int parseGlslVersion(QOpenGLContext *context)
{
    // The result 0 makes compatibilityHeader leave out the version line, and addStage refuses such
    // code.
    if (context->isOpenGLES())
        return 0;
    const auto text = reinterpret_cast<const char *>(
        context->functions()->glGetString(GL_SHADING_LANGUAGE_VERSION));
    static const QRegularExpression pattern(QStringLiteral("(\\d+)\\.(\\d+)"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(text));
    if (!match.hasMatch())
        return kFallbackGlslVersion;
    // A string starting with "4.60" gives 4 * 100 + 60 = 460; "1.20" gives 120.
    return match.captured(1).toInt() * 100 + match.captured(2).toInt();
}

// On failure the source is left untouched and the reason is logged.
bool readShaderFile(const QString &path, QByteArray *source)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Can not load shader %s: %s", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    *source = file.readAll();
    return true;
}

} // namespace

ShaderWorker::ShaderWorker()
    : m_quadIndices(std::begin(kQuadIndices), std::end(kQuadIndices))
    , m_quadVertices(std::begin(kQuadVertices), std::end(kQuadVertices))
    , m_vertexArray(std::make_unique<QOpenGLVertexArrayObject>())
{
}

// The result of initShaders is not returned from here; callers find it in isValid().
ShaderWorker::ShaderWorker(const QString &vertexPath, const QString &fragmentPath)
    : ShaderWorker()
{
    initShaders(vertexPath, fragmentPath);
}

ShaderWorker::~ShaderWorker()
{
    // Unbinding is a GL call, so it is done only with a context current. The program and buffers
    // go here, while the owner's context can still be current.
    if (m_program && QOpenGLContext::currentContext())
        m_program->release();
    m_program.reset();
    m_vertexBuffer.destroy();
    m_indexBuffer.destroy();
}

int ShaderWorker::glslVersion()
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    // Returned before the static below is set, so a call made too early does not fix the fallback
    // for the whole process.
    if (!context)
        return kFallbackGlslVersion;
    static const int version = parseGlslVersion(context);
    return version;
}

// The macros let one source compile on both sides of version 130. From 130 on, "varying" and
// "attribute" become in and out, and gl_FragColor becomes a declared output; below it the old
// words are kept and only texture() is mapped to texture2D().
QByteArray ShaderWorker::compatibilityHeader(int glslVersion, QOpenGLShader::ShaderType stage)
{
    QByteArray header;
    // GLSL wants the version directive before everything but comments and blank space, so it has
    // to lead the header.
    if (glslVersion > 0)
        header += "#version " + QByteArray::number(glslVersion) + '\n';
    header += "#define highp\n#define mediump\n#define lowp\n";
    const bool fragment = stage == QOpenGLShader::Fragment;
    if (fragment)
        header += glslVersion < 130 ? "#define texture texture2D\n" : "#define texture2D texture\n";
    if (glslVersion < 130)
        return header;
    if (fragment)
        header += "#define varying in\n#define gl_FragColor out_color\nout vec4 out_color;\n";
    else
        header += "#define attribute in\n#define varying out\n";
    return header;
}

bool ShaderWorker::initShaders(const QString &vertexPath, const QString &fragmentPath)
{
    qInfo().noquote() << "[ShaderWorker::initShaders]:" << vertexPath;
    // Cleared first, so each early return leaves the worker invalid even if an earlier program had
    // linked.
    m_valid = false;
    if (!QOpenGLContext::currentContext()) {
        qWarning("[ShaderWorker::initShaders]no current OpenGL context");
        return false;
    }
    // Must run with the context current and before drawElements, which calls glDrawElements
    // through this object.
    initializeOpenGLFunctions();
    // The program object is reused with its old stages taken out, as they would otherwise be
    // linked in again beside the new ones. Pointers from program() stay good across a reload.
    if (m_program)
        m_program->removeAllShaders();
    else
        m_program = std::make_unique<QOpenGLShaderProgram>();
    // Stops at the first step that fails. On success the program is left bound, so uniforms can be
    // set straight away.
    m_valid = addStage(QOpenGLShader::Vertex, vertexPath) && addStage(QOpenGLShader::Fragment, fragmentPath)
        && linkAndBind();
    return m_valid;
}

bool ShaderWorker::addStage(QOpenGLShader::ShaderType stage, const QString &path)
{
    QByteArray source;
    if (!readShaderFile(path, &source))
        return false;
    const bool vertex = stage == QOpenGLShader::Vertex;
    const QByteArray code = compatibilityHeader(glslVersion(), stage) + source;
    // The header always begins with a define when the version is 0, so this catches exactly the
    // case without a version line.
    if (!code.startsWith("#version")) {
        qInfo().noquote().nospace() << (vertex ? "get glsl version fail,vertexcode:" : "get glsl version fail,fragmentcode:")
                                    << QString::fromUtf8(code);
        return false;
    }
    if (!m_program->addShaderFromSourceCode(stage, code)) {
        qWarning(vertex ? "init vertex shader fail!" : "init fragment shader fail!");
        return false;
    }
    return true;
}

bool ShaderWorker::linkAndBind()
{
    if (!m_program->link()) {
        qWarning("link shader fail!");
        return false;
    }
    if (!m_program->bind()) {
        qDebug("bind shader fail!");
        return false;
    }
    return true;
}

bool ShaderWorker::isValid() const
{
    return m_valid;
}

QOpenGLShaderProgram *ShaderWorker::program() const
{
    return m_program.get();
}

bool ShaderWorker::bind()
{
    return m_program && m_program->bind();
}

// Acts on the program in use, so bind() has to come first when another one was bound in between.
void ShaderWorker::setUniformValue(const char *name, float value)
{
    if (m_program)
        m_program->setUniformValue(name, value);
}

void ShaderWorker::resetMatrices()
{
    m_projection.setToIdentity();
    m_view.setToIdentity();
    m_model.setToIdentity();
    uploadMvp();
}

// At 90 degrees and a distance of 1, half the visible height is tan(45) * 1 = 1, so an unrotated
// quad at z = 0 still fills the target exactly. Both calls multiply onto the present matrices, so
// start from resetMatrices(). Nothing is uploaded here; the next operation that uploads carries
// it.
void ShaderWorker::setSquarePerspective()
{
    m_projection.perspective(90.0f, 1.0f, 0.1f, 100.0f);
    m_view.translate(0.0f, 0.0f, -1.0f);
}

// The newest operation reaches the vertex first: after translateModel(0.5, 0, 0) and scaleModel(2,
// 1), x = 1 becomes 2 and then 2.5.
void ShaderWorker::scaleModel(float sx, float sy)
{
    m_model.scale(sx, sy);
    uploadMvp();
}

void ShaderWorker::translateModel(float x, float y, float z)
{
    m_model.translate(x, y, z);
    uploadMvp();
}

void ShaderWorker::rotateModel(float angle, float x, float y, float z)
{
    m_model.rotate(angle, x, y, z);
    uploadMvp();
}

void ShaderWorker::multiplyModel(const QMatrix4x4 &matrix)
{
    m_model *= matrix;
    uploadMvp();
}

// Turns the quad like a door on a hinge: about its edge x = +1 (vertical axis,
// whose direction is reversed) or y = +1 (horizontal axis) for a non-negative
// angle, about the opposite edge for a negative one.
void ShaderWorker::rotateModelAtEdge(float angle, float x, float y, float z)
{
    // With an angle of 0 or more the hinge is at +1: the last translate takes x = 1 to 0, where
    // rotation leaves it, and the first brings it back to 1. When both x and y are set, y decides
    // the hinge.
    const float side = angle >= 0.0f ? 1.0f : -1.0f;
    if (y != 0.0f) {
        m_model.translate(side, 0.0f, 0.0f);
        m_model.rotate(angle, x, -y, z);
        m_model.translate(-side, 0.0f, 0.0f);
    } else if (x != 0.0f) {
        m_model.translate(0.0f, side, 0.0f);
        m_model.rotate(angle, x, y, z);
        m_model.translate(0.0f, -side, 0.0f);
    } else {
        m_model.rotate(angle, x, y, z);
    }
    uploadMvp();
}

// With identity view and projection, x = 1 lands at -1, so the picture is mirrored left to right.
void ShaderWorker::flipProjection()
{
    m_projection.rotate(180.0f, 0.0f, 1.0f, 0.0f);
    uploadMvp();
}

// Call it after the last matrix change: later operations refresh "mvpMatrix" alone, not the
// matrices set here. "mvp_matrix" gets the product from the last upload.
void ShaderWorker::set3dUniforms()
{
    if (!m_program)
        return;
    m_program->setUniformValue("modelMatrix", m_model);
    m_program->setUniformValue("viewMatrix", m_view);
    m_program->setUniformValue("projMatrix", m_projection);
    m_program->setUniformValue("mvp_matrix", m_mvp);
    m_program->setUniformValue("myMaterial.m_shiness", 32.0f);
    m_program->setUniformValue("myLight.m_pos", QVector3D(3.0f, 3.0f, 3.0f));
    m_program->setUniformValue("myLight.m_ambient", QVector3D(1.0f, 1.0f, 1.0f));
    m_program->setUniformValue("myLight.m_diffuse", QVector3D(0.8f, 0.8f, 0.8f));
    m_program->setUniformValue("myLight.m_specular", QVector3D(0.9f, 0.9f, 0.9f));
    m_program->setUniformValue("myLight.m_c", 1.0f);
    m_program->setUniformValue("myLight.m_l", 0.09f);
    m_program->setUniformValue("myLight.m_q", 0.032f);
}

void ShaderWorker::uploadMvp()
{
    m_mvp = m_projection * m_view * m_model;
    if (m_program)
        m_program->setUniformValue("mvpMatrix", m_mvp);
}

void ShaderWorker::initVertexBuffers()
{
    if (!m_program) {
        qWarning("[ShaderWorker::initVertexBuffers]no shader program");
        return;
    }
    if (!m_vertexBuffer.isCreated())
        m_vertexBuffer.create();
    if (!m_indexBuffer.isCreated())
        m_indexBuffer.create();
    m_vertexBuffer.setUsagePattern(QOpenGLBuffer::StaticDraw);
    m_indexBuffer.setUsagePattern(QOpenGLBuffer::StaticDraw);
    // Locations are looked up only here, so a program linked again needs this call again. An
    // attribute the program does not use gives -1 and is skipped by pointAttributes.
    m_positionLocation = m_program->attributeLocation("a_position");
    m_texcoordLocation = m_program->attributeLocation("a_texcoord");
    selectQuad();
    uploadGeometry();
}

// The quad first, then the shred triangles, in one pair of buffers.
void ShaderWorker::uploadGeometry()
{
    const QVector<ShaderVertex> vertices = m_quadVertices + m_shredVertices;
    const QVector<quint16> indices = m_quadIndices + m_shredIndices;
    m_vertexBuffer.bind();
    m_vertexBuffer.allocate(vertices.constData(), int(vertices.size() * int(sizeof(ShaderVertex))));
    m_indexBuffer.bind();
    m_indexBuffer.allocate(indices.constData(), int(indices.size() * int(sizeof(quint16))));
    // Has to come while the vertex buffer is bound, since an attribute pointer takes the buffer
    // bound at that moment. It keeps that buffer after the release below.
    pointAttributes();
    m_vertexBuffer.release();
    m_indexBuffer.release();
}

// Drops the previous mesh first, so a failure leaves no triangles to select. The selection itself
// is not changed; choose a triangle with selectShredTriangle() afterwards.
int ShaderWorker::buildShredMesh(int width, int height)
{
    m_shredVertices.clear();
    m_shredIndices.clear();
    m_shredTriangleCount = 0;
    if (width < 2 || height < 2) {
        qWarning("[ShaderWorker::buildShredMesh]invalid size %dx%d", width, height);
        return 0;
    }
    std::vector<cv::Vec6f> triangles;
    // OpenCV reports errors by throwing; they are turned into a count of 0 here.
    try {
        // One pixel wider and higher, so points on the far edges lie inside.
        cv::Subdiv2D subdivision(cv::Rect(0, 0, width + 1, height + 1));
        subdivision.insert(shredPoints(width, height));
        subdivision.getTriangleList(triangles);
    } catch (const cv::Exception &error) {
        qWarning("[ShaderWorker::buildShredMesh]triangulation failed: %s", error.what());
        return 0;
    }
    fillTriangles(triangles, width, height);
    return m_shredTriangleCount;
}

int ShaderWorker::setTriangles(const std::vector<cv::Vec6f> &triangles, int width, int height)
{
    // A size that cannot be divided by leaves the old mesh and selection in place.
    if (width <= 0 || height <= 0)
        return 0;
    fillTriangles(triangles, width, height);
    m_indexOffset = kQuadVertexCount;
    // An empty list gives a count of 0, so the next draw shows nothing rather than the quad.
    m_indexCount = m_shredTriangleCount * 3;
    return m_shredTriangleCount;
}

// Corners are not shared: each triangle gets three vertices of its own, so triangle i always
// starts at index 4 + 3 * i. In a target 200 wide, a corner at x = 50 gets s = 0.25 and clip x =
// -0.5.
void ShaderWorker::fillTriangles(const std::vector<cv::Vec6f> &triangles, int width, int height)
{
    m_shredVertices.clear();
    m_shredIndices.clear();
    for (const cv::Vec6f &triangle : triangles) {
        for (int corner = 0; corner < 3; ++corner) {
            const float s = triangle[corner * 2] / float(width);
            const float t = triangle[corner * 2 + 1] / float(height);
            // Mesh vertices follow the quad's four in the buffer. Indices have 16 bits, which
            // reach as far as 21844 triangles: 4 + 3 * 21844 = 65536 vertices.
            m_shredIndices.append(quint16(kQuadVertexCount + m_shredVertices.size()));
            m_shredVertices.append({s * 2.0f - 1.0f, t * 2.0f - 1.0f, 0.0f, s, t});
        }
    }
    m_shredTriangleCount = int(triangles.size());
    // Before initVertexBuffers there are no buffers to fill; the mesh waits in memory and is
    // uploaded there.
    if (m_vertexBuffer.isCreated() && m_indexBuffer.isCreated())
        uploadGeometry();
}

int ShaderWorker::shredTriangleCount() const
{
    return m_shredTriangleCount;
}

// A bad index keeps the former selection, so the next draw repeats it.
void ShaderWorker::selectShredTriangle(int index)
{
    if (index < 0 || index >= m_shredTriangleCount) {
        qWarning("[ShaderWorker::selectShredTriangle]no triangle %d of %d", index, m_shredTriangleCount);
        return;
    }
    m_indexOffset = kQuadVertexCount + index * 3;
    m_indexCount = 3;
}

void ShaderWorker::selectQuad()
{
    m_indexOffset = 0;
    m_indexCount = kQuadVertexCount;
}

// Attribute pointers are context state shared by every program of the
// context; each draw points them at this worker's own buffer again, so
// workers with different geometry can take turns in one context.
void ShaderWorker::pointAttributes()
{
    if (m_positionLocation >= 0) {
        m_program->enableAttributeArray(m_positionLocation);
        m_program->setAttributeBuffer(m_positionLocation, GL_FLOAT, int(offsetof(ShaderVertex, x)), 3,
                                      int(sizeof(ShaderVertex)));
    }
    if (m_texcoordLocation >= 0) {
        m_program->enableAttributeArray(m_texcoordLocation);
        m_program->setAttributeBuffer(m_texcoordLocation, GL_FLOAT, int(offsetof(ShaderVertex, s)), 2,
                                      int(sizeof(ShaderVertex)));
    }
}

// A strip suits the quad and also a single selected triangle, but not the whole set chosen by
// setTriangles(), which needs drawTriangles().
void ShaderWorker::draw()
{
    drawElements(GL_TRIANGLE_STRIP);
}

void ShaderWorker::drawTriangles()
{
    drawElements(GL_TRIANGLES);
}

// The program is not bound here: the caller binds it before drawing.
void ShaderWorker::drawElements(GLenum mode)
{
    if (!m_vertexBuffer.isCreated() || !m_indexBuffer.isCreated()) {
        qWarning("[ShaderWorker::draw]no geometry set up");
        return;
    }
    m_vertexBuffer.bind();
    pointAttributes();
    m_indexBuffer.bind();
    // With an index buffer bound, the last argument is a byte offset into it: triangle 2 starts at
    // index 4 + 2 * 3 = 10, so at byte 20.
    glDrawElements(mode, m_indexCount, GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void *>(size_t(m_indexOffset) * sizeof(quint16)));
    m_vertexBuffer.release();
    m_indexBuffer.release();
}
