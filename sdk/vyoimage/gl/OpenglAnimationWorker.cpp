#include "gl/OpenglAnimationWorker.h"

#include "gl/ShaderWorker.h"

#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QtDebug>

#include <algorithm>
#include <cmath>

namespace {

const char kVertexPath[] = ":/filters/transition_animation_vertex.glsl";
const char kFragmentPath[] = ":/filters/transition_animation_fragment.glsl";

// A tilted push travels farther, by this much per degree.
constexpr float kPushTravelPerDegree = 0.1f * 0.35f;
// Depth a tilted push moves through, per degree.
constexpr float kPushDepthPerDegree = 0.05f;
// Wipe progress while the edge still runs through the margin beside a
// narrower picture: just outside it, so nothing of the incoming one shows.
constexpr float kWipeBeforePicture = -0.05f;
// The incoming picture of a shred shows from this step on.
constexpr int kShredIncomingStep = 95;

// Height over width; 0 for an empty picture.
float heightRatio(const QSize &size)
{
    return size.isEmpty() ? 0.0f : float(size.height()) / float(size.width());
}

// The fraction of the area's width left free on either side of the picture
// fitted into it; 0 unless the picture is narrower than the area.
float sideMargin(const QRect &area, const QImage &picture)
{
    const float areaRatio = heightRatio(area.size());
    const float pictureRatio = heightRatio(picture.size());
    if (pictureRatio <= 0.0f || areaRatio >= pictureRatio)
        return 0.0f;
    return (1.0f - areaRatio / pictureRatio) / 2.0f;
}

// The wipe edge runs evenly across the whole area, margins included.
float wipeProgress(float step, float margin)
{
    if (margin <= 0.0f)
        return step;
    if (step <= margin)
        return kWipeBeforePicture;
    if (step < 1.0f - margin)
        return (step - margin) / (1.0f - 2.0f * margin);
    return 1.0f;
}

} // namespace

OpenglAnimationWorker::OpenglAnimationWorker() = default;

OpenglAnimationWorker::~OpenglAnimationWorker()
{
    qInfo("~OpenglAnimationWorker()");
}

bool OpenglAnimationWorker::initDefaultShader()
{
    return initDefaultShaderFrom(QString::fromLatin1(kVertexPath), QString::fromLatin1(kFragmentPath));
}

bool OpenglAnimationWorker::renderTransition(const _merge_img_param &param, uchar *output,
                                             const Parameters &parameters)
{
    readAngles(parameters);
    m_outgoing = param.first;
    m_incoming = param.second;
    const int width = param.rect.width();
    const int height = param.rect.height();
    m_outputWidth = width;
    m_outputHeight = height;
    if (!output || !doPreWork(m_outgoing.constBits(), width, height))
        return false;
    m_defaultShader->bind();
    drawStep(param);
    readFboPixels(width, height, output);
    doneCurrent();
    return true;
}

void OpenglAnimationWorker::readAngles(const Parameters &parameters)
{
    const auto x = parameters.find("rotation_x");
    if (x != parameters.end())
        m_xAngle = -float(x->second);
    const auto y = parameters.find("rotation_y");
    if (y != parameters.end())
        m_yAngle = -float(y->second);
}

// The later pass lies on top: the door opens over the incoming picture.
void OpenglAnimationWorker::drawStep(const _merge_img_param &param)
{
    if (param.type == NO_MERGE || param.type == PAUSE_WITH_LAST_FRAME)
        return;
    const bool incomingFirst = param.type == OPEN_DOOR;
    drawPass(param, incomingFirst ? Pass::Incoming : Pass::Outgoing);
    drawPass(param, incomingFirst ? Pass::Outgoing : Pass::Incoming);
}

void OpenglAnimationWorker::drawPass(const _merge_img_param &param, Pass pass)
{
    const QImage &picture = pass == Pass::Outgoing ? m_outgoing : m_incoming;
    if (picture.isNull())
        return;
    m_mainFbo->bind();
    uploadImage(picture);
    setPassUniforms(param.type, pass);
    drawKind(param, pass, fittedRect(picture.size()));
    QOpenGLFramebufferObject::bindDefault();
}

void OpenglAnimationWorker::setPassUniforms(int kind, Pass pass)
{
    const bool tilted = m_xAngle != 0.0f || m_yAngle != 0.0f;
    setUniform("fgImageTexture", 0);
    setUniform("transitionType", kind);
    setUniform("imgIndex", pass == Pass::Outgoing ? 0 : 1);
    setUniform("premulAlpha", 1.0f);
    setUniform("useEdgeAlpha", tilted ? 1 : 0);
    setUniform("xRotation", std::abs(m_xAngle));
    setUniform("yRotation", std::abs(m_yAngle));
}

void OpenglAnimationWorker::drawKind(const _merge_img_param &param, Pass pass, const QRect &fitted)
{
    const float step = float(param.step) / 100.0f;
    switch (param.type) {
    case RIGHT_IN_LEFT_OUT:
        drawPush(param, pass, step, fitted);
        return;
    case APERTURE:
        drawAperture(param, pass, step, fitted);
        return;
    case WIPE:
        drawWipe(param, pass, step, fitted);
        return;
    case OPEN_DOOR:
        drawDoor(param, pass, step, fitted);
        return;
    case SHRED:
        drawShred(param, pass, step, fitted);
        return;
    default:
        drawFade(pass, step, fitted);
        return;
    }
}

// The outgoing picture stays until half-way, the incoming one is whole from
// two thirds on.
void OpenglAnimationWorker::drawFade(Pass pass, float step, const QRect &fitted)
{
    setUniform("imgAlpha", pass == Pass::Outgoing ? 2.0f * (1.0f - step) : 1.5f * step);
    drawAt(fitted);
}

// Runs along the axis the tilt leans on; the tilt's sign decides which way
// the pictures move in depth.
void OpenglAnimationWorker::drawPush(const _merge_img_param &param, Pass pass, float step, const QRect &fitted)
{
    const bool horizontal = std::abs(m_yAngle) >= std::abs(m_xAngle);
    const float angle = horizontal ? m_yAngle : m_xAngle;
    const float extent = float(horizontal ? m_outputWidth : m_outputHeight);
    const float travel = extent * (1.0f + std::abs(angle) * kPushTravelPerDegree);
    const bool outgoing = pass == Pass::Outgoing;
    float offset = outgoing ? -step * travel : (1.0f - step) * travel;
    float depth = outgoing ? -kPushDepthPerDegree * step * angle : kPushDepthPerDegree * (1.0f - step) * angle;
    if (param.moveDirection == 1) {
        offset = -offset;
        depth = -depth;
    }
    QRect moved = fitted;
    if (horizontal)
        moved.moveLeft(int(float(fitted.x()) + offset));
    else
        moved.moveTop(int(float(fitted.y()) + offset));
    if (!place(moved))
        return;
    m_defaultShader->translateModel(0.0f, 0.0f, depth);
    m_defaultShader->draw();
}

// The ratio makes the iris circular on screen.
void OpenglAnimationWorker::drawAperture(const _merge_img_param &param, Pass pass, float step, const QRect &fitted)
{
    const QImage &picture = pass == Pass::Outgoing ? param.first : param.second;
    setUniform("progress", step);
    setUniform("xyRatio", heightRatio(picture.size()));
    drawAt(fitted);
}

void OpenglAnimationWorker::drawWipe(const _merge_img_param &param, Pass pass, float step, const QRect &fitted)
{
    const QImage &picture = pass == Pass::Outgoing ? param.first : param.second;
    setUniform("moveDirection", param.moveDirection);
    setUniform("progress", wipeProgress(step, sideMargin(param.rect, picture)));
    drawAt(fitted);
}

// The incoming picture grows from the centre; the door spans the narrower of
// the two pictures so both panels leave from the pictures' own edges.
void OpenglAnimationWorker::drawDoor(const _merge_img_param &param, Pass pass, float step, const QRect &fitted)
{
    setUniform("progress", step);
    if (pass == Pass::Incoming) {
        const int width = int(float(fitted.width()) * step);
        const int height = int(float(fitted.height()) * step);
        drawAt(QRect(m_outputWidth / 2 - width / 2, m_outputHeight / 2 - height / 2, width, height));
        return;
    }
    const float margin = std::min(sideMargin(param.rect, param.first), sideMargin(param.rect, param.second));
    const int left = int(margin * float(param.rect.width()));
    drawAt(QRect(left, m_outputHeight / 2 - fitted.height() / 2, m_outputWidth - 2 * left, fitted.height()));
}

// The triangles keep their place in the output and grow more opaque along
// the mesh; the last one stays open.
void OpenglAnimationWorker::drawShred(const _merge_img_param &param, Pass pass, float step, const QRect &fitted)
{
    if (pass == Pass::Incoming) {
        if (param.step < kShredIncomingStep)
            return;
        setUniform("imgAlpha", step);
        drawAt(fitted);
        return;
    }
    if (!m_shredMeshBuilt) {
        m_defaultShader->buildShredMesh(m_outputWidth, m_outputHeight);
        m_shredMeshBuilt = true;
    }
    const int triangles = m_defaultShader->shredTriangleCount();
    for (int triangle = 0; triangle + 1 < triangles; ++triangle) {
        m_defaultShader->selectShredTriangle(triangle);
        m_defaultShader->resetMatrices();
        setUniform("imgAlpha", float(triangle + 1) / float(triangles));
        m_defaultShader->draw();
    }
    m_defaultShader->selectQuad();
}

void OpenglAnimationWorker::drawAt(const QRect &rect)
{
    if (place(rect))
        m_defaultShader->draw();
}

// The quad is moved and scaled onto the rectangle in clip space; the square
// perspective camera at distance 1 leaves an untilted picture exactly there,
// and the hinged rotations tilt it about its own edges.
bool OpenglAnimationWorker::place(const QRect &rect)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return false;
    const float halfWidth = float(m_outputWidth) / 2.0f;
    const float halfHeight = float(m_outputHeight) / 2.0f;
    const float scaleX = float(rect.width()) / float(m_outputWidth);
    const float scaleY = float(rect.height()) / float(m_outputHeight);
    ShaderWorker &shader = *m_defaultShader;
    shader.resetMatrices();
    shader.translateModel(float(rect.x()) / halfWidth, float(rect.y()) / halfHeight, 0.0f);
    shader.scaleModel(scaleX, scaleY);
    shader.translateModel(1.0f - 1.0f / scaleX, 1.0f - 1.0f / scaleY, 0.0f);
    shader.setSquarePerspective();
    shader.rotateModelAtEdge(m_xAngle, 1.0f, 0.0f, 0.0f);
    shader.rotateModelAtEdge(m_yAngle, 0.0f, 1.0f, 0.0f);
    return true;
}

// Fitted whole and centred, keeping the picture's aspect.
QRect OpenglAnimationWorker::fittedRect(const QSize &picture) const
{
    const int width = m_outputWidth;
    const int height = m_outputHeight;
    if (double(width) / height <= double(picture.width()) / picture.height()) {
        const int fittedHeight = int(double(width) / picture.width() * picture.height());
        return QRect(0, (height - fittedHeight) / 2, width, fittedHeight);
    }
    const int fittedWidth = int(double(height) / picture.height() * picture.width());
    return QRect((width - fittedWidth) / 2, 0, fittedWidth, height);
}

void OpenglAnimationWorker::setUniform(const char *name, int value)
{
    m_defaultShader->program()->setUniformValue(name, value);
}

void OpenglAnimationWorker::setUniform(const char *name, float value)
{
    m_defaultShader->program()->setUniformValue(name, value);
}
