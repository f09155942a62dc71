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

namespace {

constexpr int kFallbackGlslVersion = 110;

// The whole-target quad, drawn as a strip: texture (0, 0) at clip (-1, -1).
const ShaderVertex kQuadVertices[] = {
    {-1.0f, -1.0f, 0.0f, 0.0f, 0.0f},
    {1.0f, -1.0f, 0.0f, 1.0f, 0.0f},
    {-1.0f, 1.0f, 0.0f, 0.0f, 1.0f},
    {1.0f, 1.0f, 0.0f, 1.0f, 1.0f},
};
const quint16 kQuadIndices[] = {0, 1, 2, 3};

int parseGlslVersion(QOpenGLContext *context)
{
    if (context->isOpenGLES())
        return 0;
    const auto text = reinterpret_cast<const char *>(
        context->functions()->glGetString(GL_SHADING_LANGUAGE_VERSION));
    static const QRegularExpression pattern(QStringLiteral("(\\d+)\\.(\\d+)"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(text));
    if (!match.hasMatch())
        return kFallbackGlslVersion;
    return match.captured(1).toInt() * 100 + match.captured(2).toInt();
}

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
    : m_vertexArray(std::make_unique<QOpenGLVertexArrayObject>())
{
}

ShaderWorker::ShaderWorker(const QString &vertexPath, const QString &fragmentPath)
    : ShaderWorker()
{
    initShaders(vertexPath, fragmentPath);
}

ShaderWorker::~ShaderWorker()
{
    if (m_program && QOpenGLContext::currentContext())
        m_program->release();
    m_program.reset();
    m_vertexBuffer.destroy();
    m_indexBuffer.destroy();
}

int ShaderWorker::glslVersion()
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context)
        return kFallbackGlslVersion;
    static const int version = parseGlslVersion(context);
    return version;
}

QByteArray ShaderWorker::compatibilityHeader(int glslVersion, QOpenGLShader::ShaderType stage)
{
    QByteArray header;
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
    m_valid = false;
    if (!QOpenGLContext::currentContext()) {
        qWarning("[ShaderWorker::initShaders]no current OpenGL context");
        return false;
    }
    initializeOpenGLFunctions();
    if (m_program)
        m_program->removeAllShaders();
    else
        m_program = std::make_unique<QOpenGLShaderProgram>();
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

void ShaderWorker::setSquarePerspective()
{
    m_projection.perspective(90.0f, 1.0f, 0.1f, 100.0f);
    m_view.translate(0.0f, 0.0f, -1.0f);
}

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

// Turns the quad like a door on a hinge: about its edge x = +1 (vertical axis,
// whose direction is reversed) or y = +1 (horizontal axis) for a non-negative
// angle, about the opposite edge for a negative one.
void ShaderWorker::rotateModelAtEdge(float angle, float x, float y, float z)
{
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

void ShaderWorker::flipProjection()
{
    m_projection.rotate(180.0f, 0.0f, 1.0f, 0.0f);
    uploadMvp();
}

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

const QMatrix4x4 &ShaderWorker::mvp() const
{
    return m_mvp;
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
    m_vertexBuffer.bind();
    m_vertexBuffer.allocate(kQuadVertices, int(sizeof(kQuadVertices)));
    m_indexBuffer.bind();
    m_indexBuffer.allocate(kQuadIndices, int(sizeof(kQuadIndices)));
    m_positionLocation = m_program->attributeLocation("a_position");
    m_texcoordLocation = m_program->attributeLocation("a_texcoord");
    pointAttributes();
    m_vertexBuffer.release();
    m_indexBuffer.release();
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

void ShaderWorker::draw()
{
    drawElements(GL_TRIANGLE_STRIP);
}

void ShaderWorker::drawTriangles()
{
    drawElements(GL_TRIANGLES);
}

void ShaderWorker::drawElements(GLenum mode)
{
    if (!m_vertexBuffer.isCreated() || !m_indexBuffer.isCreated()) {
        qWarning("[ShaderWorker::draw]no geometry set up");
        return;
    }
    m_vertexBuffer.bind();
    pointAttributes();
    m_indexBuffer.bind();
    glDrawElements(mode, m_indexCount, GL_UNSIGNED_SHORT, nullptr);
    m_vertexBuffer.release();
    m_indexBuffer.release();
}
