#include "gl/OpenglAnimationWorker.h"

#include "gl/ShaderWorker.h"

#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QtDebug>

#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const char kTransitionVertexPath[] = ":/filters/transition_animation_vertex.glsl";
const char kTransitionFragmentPath[] = ":/filters/transition_animation_fragment.glsl";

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

// A snapshot layer flies this many times its distance to the nearest border
// over the whole step range.
constexpr double kSnapshotTravel = 10.0;
// A layer this close to the frame's size and centre is the scene's backdrop.
constexpr int kFullFrameSlack = 9;
constexpr double kCentreSlack = 0.1;

bool isFullFrame(const QRect &rect, const QPointF &centre, const QSize &frame)
{
    return std::abs(centre.x() - frame.width() / 2) < kCentreSlack
        && std::abs(centre.y() - frame.height() / 2) < kCentreSlack
        && std::abs(rect.width() - frame.width()) <= kFullFrameSlack
        && std::abs(rect.height() - frame.height()) <= kFullFrameSlack;
}

// The point of the frame's border nearest to point, which is kept inside.
QPointF nearestBorderPoint(const QPoint &point, const QSize &frame)
{
    const int x = std::clamp(point.x(), 0, frame.width());
    const int y = std::clamp(point.y(), 0, frame.height());
    const int toLeft = x;
    const int toRight = frame.width() - x;
    const int toTop = y;
    const int toBottom = frame.height() - y;
    const int nearest = std::min({toLeft, toRight, toTop, toBottom});
    if (nearest == toLeft)
        return QPointF(0, y);
    if (nearest == toRight)
        return QPointF(frame.width(), y);
    if (nearest == toTop)
        return QPointF(x, 0);
    return QPointF(x, frame.height());
}

// The layer's offset in the units of its own quad, which spans -1..1.
QPointF flyOffset(const QRect &rect, const QSize &frame, int step)
{
    const QPointF centre(rect.x() + rect.width() / 2.0, rect.y() + rect.height() / 2.0);
    if (isFullFrame(rect, centre, frame))
        return QPointF();
    const QPointF border = nearestBorderPoint(QPoint(int(centre.x()), int(centre.y())), frame);
    const double travel = std::clamp(step, 0, 100) / 100.0 * kSnapshotTravel;
    return QPointF((border.x() - centre.x()) / frame.width() * travel,
                   (border.y() - centre.y()) / frame.height() * travel);
}

// Fitted whole into rect and centred there, keeping the picture's aspect.
QRectF fitInto(const QSize &picture, const QRect &rect)
{
    QSizeF fitted(picture);
    fitted.scale(rect.size(), Qt::KeepAspectRatio);
    QRectF placed(QPointF(), fitted);
    placed.moveCenter(QRectF(rect).center());
    return placed;
}

} // namespace

OpenglAnimationWorker::OpenglAnimationWorker() = default;

OpenglAnimationWorker::~OpenglAnimationWorker()
{
    qInfo("~OpenglAnimationWorker()");
}

bool OpenglAnimationWorker::initDefaultShader()
{
    return initDefaultShaderFrom(QString::fromLatin1(kTransitionVertexPath), QString::fromLatin1(kTransitionFragmentPath));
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

bool OpenglAnimationWorker::warmUp()
{
    const QSize size(16, 16);
    QImage picture(size, QImage::Format_RGBA8888);
    picture.fill(Qt::black);
    _merge_img_param fade;
    fade.first = picture;
    fade.second = picture;
    fade.type = FADE_IN_FADE_OUT;
    fade.step = 50;
    fade.rect = QRect(QPoint(0, 0), size);
    QImage output(size, QImage::Format_RGBA8888);
    return renderTransition(fade, output.bits(), {});
}

bool OpenglAnimationWorker::renderSourceSnapshot(QImage &outgoing, const QList<_channel_ani_param> &layers, int step)
{
    if (outgoing.isNull() || (outgoing.format() != QImage::Format_RGB888 && !outgoing.hasAlphaChannel())) {
        qWarning() << "[OpenglAnimationWorker::renderSourceSnapshot]refused picture" << outgoing.size()
                   << outgoing.format();
        return false;
    }
    const QSize frame = outgoing.size();
    if (!doPreWork(frame.width(), frame.height(), QString(), QString()))
        return false;
    std::vector<RenderMesh> meshes;
    meshes.reserve(size_t(layers.size()));
    for (const _channel_ani_param &layer : layers) {
        if (layer.picture.isNull())
            continue;
        meshes.push_back(buildImageMesh(layer.picture));
        meshes.back().setRect(layer.area);
        meshes.back().setSize(layer.picture.width(), layer.picture.height());
    }
    m_mainFbo->bind();
    glViewport(0, 0, frame.width(), frame.height());
    m_shader3d->bind();
    for (RenderMesh &mesh : meshes)
        drawSnapshotLayer(mesh, frame, step);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    QOpenGLFramebufferObject::bindDefault();
    readSnapshot(outgoing);
    for (RenderMesh &mesh : meshes)
        mesh.deleteTextures();
    meshes.clear();
    doneCurrent();
    return true;
}

// Rows of the frame are rows of the picture: the quad's clip y grows with
// the picture's row.
void OpenglAnimationWorker::drawSnapshotLayer(RenderMesh &mesh, const QSize &frame, int step)
{
    const QRect rect = mesh.rect();
    if (rect.isEmpty() || mesh.size().isEmpty())
        return;
    const QRectF fitted = fitInto(mesh.size(), rect);
    const QPointF offset = flyOffset(rect, frame, step);
    const float width = float(frame.width());
    const float height = float(frame.height());
    ShaderWorker &shader = *m_shader3d;
    shader.resetMatrices();
    shader.translateModel(float(2.0 * fitted.center().x()) / width - 1.0f,
                          float(2.0 * fitted.center().y()) / height - 1.0f, 0.0f);
    shader.scaleModel(float(fitted.width()) / width, float(fitted.height()) / height);
    shader.translateModel(float(offset.x()), float(offset.y()), 0.0f);
    shader.set3dUniforms();
    shader.setUniformValue("premulAlpha", 1.0f);
    mesh.draw(shader.program());
}

// The framebuffer holds premultiplied colour, so dropping the alpha leaves
// transparent parts black.
void OpenglAnimationWorker::readSnapshot(QImage &outgoing)
{
    QImage read(outgoing.size(), QImage::Format_RGBA8888_Premultiplied);
    readFboPixels(read.width(), read.height(), read.bits());
    if (!outgoing.hasAlphaChannel()) {
        outgoing = read.convertToFormat(QImage::Format_RGB888);
        return;
    }
    if (outgoing.format() == QImage::Format_RGBA8888) {
        read.reinterpretAsFormat(QImage::Format_RGBA8888);
        outgoing = read;
        return;
    }
    outgoing = read.convertToFormat(outgoing.format());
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
