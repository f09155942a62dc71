/*
 * Draws one channel's picture through shader passes and leaves the result in a framebuffer, a
 * shared texture or the picture itself. Each entry point calls begin(), which makes the context
 * current and the buffers fit, runs its passes and calls doneCurrent(). Beauty passes alternate
 * between the main and the alternate framebuffer, with m_useAltFbo naming the one that holds the
 * newest picture. The basic pass draws into the main framebuffer and, as clipping and tilt ask for
 * it, goes on to the clip and then the perspective framebuffer. Colour must be multiplied by alpha
 * in one place along that second path, so each of its passes checks whether another follows.
 */
#include "OpenglChannelWorker.h"

#include "beauty/BeautyFilterBase.h"
#include "gl/LipMesh.h"
#include "gl/ShaderWorker.h"
#include "gl/StickerQuadPlacement.h"
#include "gl/TextureBuffer.h"
#include "vyoimage/VyoFilterTypes.h"

#include <QDebug>
#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>

#include <algorithm>
#include <cmath>

namespace {

// Vertex and fragment shader of each program, in the order of Program.
const char *const kShaderFiles[OpenglChannelWorker::ProgramCount][2] = {
    {":/filters/face_area_filter_vertex.glsl", ":/filters/face_area_filter_fragment.glsl"},
    {":/filters/face_area_filter_vertex.glsl", ":/filters/face_area_filter_fragment.glsl"},
    {":/filters/whitening_filter_vertex.glsl", ":/filters/whitening_filter_fragment.glsl"},
    {":/filters/slimface_filter_vertex.glsl", ":/filters/slimface_filter_fragment.glsl"},
    {":/filters/sticker_filter_vertex.glsl", ":/filters/sticker_filter_fragment.glsl"},
    {":/filters/image_filter_vertex.glsl", ":/filters/image_filter_fragment.glsl"},
    {":/filters/basic_image_filter_vertex.glsl", ":/filters/basic_image_filter_fragment.glsl"},
};

// "filterType" of the face-area program.
constexpr float kSmoothing = 1.0f;
// Smoothing and lips are built from the same two shader files, so this value alone tells the
// shader which job it has.
constexpr float kRedLips = 2.0f;

// Colour only: no pass of a channel tests depth or stencil, and a depth and
// stencil buffer would double what each framebuffer of a page-sized picture holds.
std::unique_ptr<QOpenGLFramebufferObject> makeFramebuffer(int width, int height)
{
    return std::make_unique<QOpenGLFramebufferObject>(width, height, QOpenGLFramebufferObject::NoAttachment);
}

} // namespace

OpenglChannelWorker::OpenglChannelWorker(int sceneId, int channelId)
    : OpenglWorkerBase(sceneId, channelId)
{
}

// The base's clean-up runs after this class is gone; the programs go first,
// with the context current where it can be.
OpenglChannelWorker::~OpenglChannelWorker()
{
    // The programs and the sticker texture are GL objects, so their deletion needs the context
    // they were made in.
    const bool current = makeCurrentOnOwnThread();
    m_stickerTex.reset();
    for (auto &shader : m_programs)
        shader.reset();
    if (current)
        doneCurrent();
}

OpenglChannelWorker::ShaderFiles OpenglChannelWorker::shaderFiles(Program program) const
{
    return {QString::fromLatin1(kShaderFiles[program][0]), QString::fromLatin1(kShaderFiles[program][1])};
}

// Returns exactly count values whatever the detector gave: 3 points for a count of 5 end in two
// zeros, and extra points are cut. setUniformValueArray() reads count floats from the pointer, so
// a shorter vector would be read past its end.
std::vector<float> OpenglChannelWorker::keyPointValues(const std::vector<int> &points, int count)
{
    std::vector<float> values(size_t(std::max(count, 0)), 0.0f);
    const size_t taken = std::min(values.size(), points.size());
    for (size_t i = 0; i < taken; ++i)
        values[i] = float(points[i]);
    return values;
}

bool OpenglChannelWorker::initWorker(int width, int height)
{
    // clipPass() makes the clip framebuffers only when their size changes, so a worker set up
    // again with a remembered size has to get them here.
    if (m_clipWidth != 0 && m_clipHeight != 0)
        setClipSize(m_clipWidth, m_clipHeight);
    return OpenglWorkerBase::initWorker(width, height);
}

// A program that failed stays as it is: the worker draws nothing until a
// release deletes it and the next frame builds it anew.
bool OpenglChannelWorker::initDefaultShader()
{
    for (int index = 0; index < ProgramCount; ++index) {
        const auto which = Program(index);
        std::unique_ptr<ShaderWorker> &shader = m_programs[which];
        if (!shader) {
            const ShaderFiles files = shaderFiles(which);
            shader = std::make_unique<ShaderWorker>(files.vertex, files.fragment);
        }
        if (!readyShader(shader.get())) {
            qWarning() << "[OpenglChannelWorker::initDefaultShader] channel" << m_channelId << "program" << which
                       << "did not build; no output until the channel pauses and resumes";
            return false;
        }
    }
    return true;
}

void OpenglChannelWorker::createFramebuffer(int width, int height)
{
    // Only these two follow the picture's size; the clip and perspective framebuffers are made by
    // setClipSize().
    m_mainFbo = makeFramebuffer(width, height);
    m_altFbo = makeFramebuffer(width, height);
    if (!m_mainFbo->isValid() || !m_altFbo->isValid())
        qWarning("[OpenglChannelWorker::createFramebuffer]framebuffer %dx%d is not complete", width, height);
}

void OpenglChannelWorker::clearFramebuffer(int width, int height)
{
    clearFramebuffers({m_mainFbo.get(), m_altFbo.get()}, width, height);
}

void OpenglChannelWorker::createInputTexture()
{
    // Each texture is remade with its own unit active, and unit 0 is active again at the end.
    glActiveTexture(GL_TEXTURE0);
    remakeTexture(m_inputTexture);
    glActiveTexture(GL_TEXTURE1);
    remakeTexture(m_workTexture2);
    glActiveTexture(GL_TEXTURE0);
}

void OpenglChannelWorker::resetOutputSize()
{
    m_width = 0;
    m_height = 0;
    m_firstTransfer = true;
}

void OpenglChannelWorker::releaseTextures()
{
    if (!m_context)
        return;
    // If the context cannot be made current everything stays as it is, names included, so that a
    // later call can still delete it.
    if (!makeCurrent("[OpenglChannelWorker::releaseTextures]This fails in makeCurrent"))
        return;
    m_pictureTexture.reset();
    m_stickerTex.reset();
    // Size and key are zeroed with the texture so that uploadSticker() makes and fills a new one.
    m_stickerTexWidth = 0;
    m_stickerTexHeight = 0;
    m_stickerTexKey = 0;
    for (GLuint *texture : {&m_inputTexture, &m_workTexture1, &m_workTexture2}) {
        if (*texture != 0)
            glDeleteTextures(1, texture);
        *texture = 0;
    }
    // This is the release that lets a failed program be built again: initDefaultShader() makes a
    // new object for each empty slot.
    for (auto &shader : m_programs)
        shader.reset();
    doneCurrent();
}

void OpenglChannelWorker::setClipState(bool clipped)
{
    // Both flags move together here, but imageAdjustPass() sets them afresh for each picture it
    // draws.
    m_hasClip = clipped;
    m_hasPerspect = clipped;
}

// Needs the context current, as it makes framebuffers and buffers. Width and height must not be 0
// because of the division below; clipPass() and initWorker() check that before they call.
void OpenglChannelWorker::setClipSize(int width, int height)
{
    m_clipWidth = width;
    m_clipHeight = height;
    m_texelSize = QVector2D(1.0f / float(width), 1.0f / float(height));
    const int bytes = rgbaBytes(width, height);
    for (QOpenGLBuffer &buffer : m_clipReadBuffers) {
        if (bytes > 0)
            allocateReadBuffer(buffer, bytes);
    }
    m_clipFbo = makeFramebuffer(width, height);
    m_perspectFbo = makeFramebuffer(width, height);
    // The read buffers hold nothing of the new size yet, so the next transfer counts as the first.
    m_firstTransfer = true;
}

// After true the context is current and the caller must end with doneCurrent(). A null picture is
// refused before any GL call.
bool OpenglChannelWorker::begin(const QImage &picture)
{
    if (picture.isNull())
        return false;
    return doPreWork(picture.constBits(), picture.width(), picture.height());
}

void OpenglChannelWorker::drawSource(const QImage &picture, bool gpuInput)
{
    if (!begin(picture))
        return;
    // The result stays in the main framebuffer, premultiplied, and is neither read back nor
    // published.
    copyPass(m_mainFbo.get(), picture, gpuInput, true);
    doneCurrent();
}

void OpenglChannelWorker::drawAndPublish(const QImage &picture)
{
    if (!begin(picture))
        return;
    copyPass(m_mainFbo.get(), picture, false, false);
    doneCurrent();
    // Publishing comes after the context is released, unlike publishResult(), which needs it
    // current. The flag tells whether the picture lacks an alpha channel.
    publishTexture(m_textureBuffer, !picture.hasAlphaChannel());
}

// picture is the source and, with readBack, also where the result goes; otherwise its pixels stay
// as they were and the result goes to the texture buffer.
void OpenglChannelWorker::runBeautyPasses(const FilterTable &filters, QImage &picture, bool gpuInput,
                                          bool firstFaceOnly, bool readBack)
{
    if (!begin(picture))
        return;
    beautyChain(filters, picture, gpuInput, firstFaceOnly);
    if (readBack)
        readIntoPicture(m_mainFbo.get(), picture);
    else
        publishResult();
    doneCurrent();
}

void OpenglChannelWorker::runStickerPass(const FilterTable &filters, QImage &picture, bool gpuInput, bool,
                                         bool readBack)
{
    if (!begin(picture))
        return;
    // Premultiplied at once: the stickers are blended straight over it.
    copyPass(m_mainFbo.get(), picture, gpuInput, true);
    // Stickers are drawn straight into the main framebuffer, so the flag must not still point at
    // the other one from an earlier beauty run.
    m_useAltFbo = false;
    const auto sticker = filters.find(STICKER_FILTER);
    if (sticker != filters.end() && sticker->second)
        stickerPass(sticker->second);
    if (readBack)
        readIntoPicture(m_mainFbo.get(), picture);
    else
        publishResult();
    doneCurrent();
}

void OpenglChannelWorker::runBasicPass(const FilterTable &filters, const QImage &picture, bool inTransition,
                                       bool gpuInput)
{
    if (!begin(picture))
        return;
    // Other kinds of filter in the table are passed over, and a null entry is skipped. Without a
    // basic filter nothing is drawn.
    for (const auto &entry : filters) {
        if (entry.first == BASIC_IMAGE_FILTER && entry.second)
            imageAdjustPass(entry.second, picture, inTransition, gpuInput);
    }
    doneCurrent();
}

// Draws the source picture over the whole target, from the shared texture or from the QImage. It
// runs before the beauty and sticker passes and gives them their starting picture.
void OpenglChannelWorker::copyPass(QOpenGLFramebufferObject *target, const QImage &picture, bool gpuInput,
                                   bool premultiply)
{
    ShaderWorker *shader = program(CopyProgram);
    if (!shader || !target)
        return;
    shader->bind();
    target->bind();
    setPremulAlpha(shader, premultiply);
    bindInput(picture, gpuInput);
    shader->program()->setUniformValue("inputImageTexture", 0);
    shader->resetMatrices();
    shader->initVertexBuffers();
    shader->draw();
    unbindInput(gpuInput);
    // A uniform keeps its value in the program, so the flag goes back to 0 for later users of the
    // copy program.
    setPremulAlpha(shader, false);
    QOpenGLFramebufferObject::bindDefault();
}

void OpenglChannelWorker::bindInput(const QImage &picture, bool gpuInput)
{
    // A caller that asks for GPU input while there is no texture buffer falls back to uploading
    // the picture.
    if (gpuInput && m_textureBuffer) {
        m_textureBuffer->bindFirstTexture(m_context.get());
        return;
    }
    bindQtTexture(picture);
}

// Takes the same gpuInput as the bindInput() before it, since the two sources are let go in
// different ways.
void OpenglChannelWorker::unbindInput(bool gpuInput)
{
    if (gpuInput && m_textureBuffer) {
        m_textureBuffer->unbindTexture(m_context.get());
        return;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Needs the context current and the finished picture in the main framebuffer. Without a texture
// buffer it does nothing.
void OpenglChannelWorker::publishResult()
{
    if (!m_textureBuffer || !m_mainFbo)
        return;
    m_mainFbo->bind();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_mainFbo->texture());
    m_textureBuffer->copyToFirstTexture(m_context.get(), m_mainFbo->width(), m_mainFbo->height());
    glBindTexture(GL_TEXTURE_2D, 0);
    QOpenGLFramebufferObject::bindDefault();
}

// Slim face, red lips, smoothing, whitening, whatever the table's order;
// the result ends in the main framebuffer.
void OpenglChannelWorker::beautyChain(const FilterTable &filters, const QImage &picture, bool gpuInput,
                                      bool firstFaceOnly)
{
    // Gives null both for a kind that is not in the table and for an entry that holds null, so one
    // test covers both.
    const auto filterOf = [&filters](int kind) {
        const auto found = filters.find(kind);
        return found == filters.end() ? nullptr : found->second;
    };
    // An empty table is the picture premultiplied; with filters the
    // premultiplying is left to the last copy.
    copyPass(m_mainFbo.get(), picture, gpuInput, filters.empty());
    m_useAltFbo = false;
    if (filters.empty())
        return;
    // Runs only with face data. Reshaping comes first, so the later passes work on the face as it
    // will be seen.
    if (BeautyFilterBase *slim = filterOf(SLIM_FACE_FILTER); slim && !slim->getFaceParas().empty()) {
        slimFacePass(slim, firstFaceOnly);
        copyNewest(true);
    }
    if (BeautyFilterBase *lips = filterOf(RED_LIPS_FILTER); lips && !lips->getMouthPoints().empty()) {
        redLipsPass(lips);
        copyNewest(true);
    }
    if (BeautyFilterBase *smooth = filterOf(SKIN_SMOOTHING_FILTER))
        smoothingPass(smooth);
    if (BeautyFilterBase *whitening = filterOf(WHITENING_FILTER))
        whiteningPass(whitening, filterOf(SKIN_SMOOTHING_FILTER) != nullptr);
    // One strength: smoothing over each face, then whitening over the whole.
    if (BeautyFilterBase *both = filterOf(SMOOTH_WHITENING_FILTER)) {
        // Both calls use the one filter; each reads from it the values its own shader needs.
        smoothingPass(both);
        whiteningPass(both, true);
    }
    // The callers read the main framebuffer only. Smoothing alone on one face draws main to
    // alternate and leaves the flag set, so one copy brings the picture back; with two faces the
    // second pass has already ended in the main one.
    if (m_useAltFbo)
        copyNewest(true);
}

void OpenglChannelWorker::slimFacePass(BeautyFilterBase *filter, bool firstFaceOnly)
{
    ShaderWorker *shader = program(SlimFaceProgram);
    if (!shader)
        return;
    shader->bind();
    const std::vector<BeautyFilterBase::ParameterMap> faces = filter->getFaceParas();
    const std::vector<std::vector<int>> landmarks = filter->getFaceLandmarks();
    for (size_t i = 0; i < faces.size(); ++i) {
        // Stops after the first entry even when that one has no landmarks, so a second face is not
        // taken in its place.
        if (firstFaceOnly && i == 1)
            break;
        // A face without landmarks is not slimmed.
        if (i >= landmarks.size() || landmarks[i].empty())
            continue;
        filter->setUniforms(shader->program(), faces[i], m_width, m_height);
        // The shader's array has a fixed length, so the landmarks are padded or cut to
        // kLandmarkValues.
        const std::vector<float> points = keyPointValues(landmarks[i], kLandmarkValues);
        shader->program()->setUniformValueArray("keyPoints", points.data(), kLandmarkValues, 1);
        // The roles swap after each face, so the next one is slimmed on a picture that already
        // holds this change.
        pingPong(shader, false);
    }
}

// Only the lips are drawn, each face's over a fresh copy of the newest
// picture in the other framebuffer, so every face keeps the lips of those
// before it.
void OpenglChannelWorker::redLipsPass(BeautyFilterBase *filter)
{
    ShaderWorker *shader = program(LipsProgram);
    ShaderWorker *copy = program(CopyProgram);
    if (!shader || !copy)
        return;
    const std::vector<BeautyFilterBase::ParameterMap> faces = filter->getFaceParas();
    const std::vector<std::vector<int>> mouths = filter->getMouthPoints();
    for (size_t i = 0; i < faces.size(); ++i) {
        if (i >= mouths.size())
            continue;
        const BeautyFilterBase::ParameterMap &face = faces[i];
        const std::vector<cv::Vec6f> mesh = LipMesh::forFace(face, mouths[i], m_width, m_height);
        // Nothing has been drawn or swapped yet, so skipping a face here leaves the newest picture
        // in place.
        if (mesh.empty())
            continue;
        otherWork()->bind();
        glClear(GL_COLOR_BUFFER_BIT);
        copy->bind();
        // Draws the copy without swapping, so otherWork() below is still the framebuffer that has
        // just received it.
        drawNewestOver(copy, false);
        shader->bind();
        shader->setUniformValue("filterType", kRedLips);
        filter->setUniforms(shader->program(), face, m_width, m_height);
        shader->setTriangles(mesh, m_width, m_height);
        // drawNewestOver() ended by binding the default framebuffer, so the target has to be bound
        // again before the lips are drawn.
        otherWork()->bind();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, newestWork()->texture());
        shader->program()->setUniformValue("inputImageTexture", 0);
        setPremulAlpha(shader, i > 0);
        shader->drawTriangles();
        glBindTexture(GL_TEXTURE_2D, 0);
        setPremulAlpha(shader, false);
        QOpenGLFramebufferObject::bindDefault();
        // The lips do not go through pingPong(), so the swap is made by hand, and only after the
        // triangles are in.
        m_useAltFbo = !m_useAltFbo;
    }
    // setTriangles() gave the shader lip geometry; the full quad is selected again for whatever
    // draws with it next.
    shader->selectQuad();
}

// One pass over the picture for each face, each reading the result of the one before. Without
// faces nothing is drawn and the newest picture stays where it is.
void OpenglChannelWorker::smoothingPass(BeautyFilterBase *filter)
{
    ShaderWorker *shader = program(SmoothProgram);
    if (!shader)
        return;
    shader->bind();
    shader->setUniformValue("filterType", kSmoothing);
    const std::vector<BeautyFilterBase::ParameterMap> faces = filter->getFaceParas();
    for (size_t i = 0; i < faces.size(); ++i) {
        filter->setUniforms(shader->program(), faces[i], m_width, m_height);
        pingPong(shader, i > 0);
    }
}

// Once over the whole picture, with the first face's values when there is
// a face and the filter's own otherwise.
void OpenglChannelWorker::whiteningPass(BeautyFilterBase *filter, bool premultiply)
{
    ShaderWorker *shader = program(WhiteningProgram);
    if (!shader)
        return;
    shader->bind();
    const std::vector<BeautyFilterBase::ParameterMap> faces = filter->getFaceParas();
    const std::vector<std::vector<int>> contours = filter->getContourPoints();
    const bool hasFace = !faces.empty();
    shader->setUniformValue("hasFace", hasFace ? 1.0f : 0.0f);
    // The shader learns from hasFace which kind of values it gets: those of face 0, or the
    // filter's general ones.
    filter->setUniforms(shader->program(), hasFace ? faces[0] : filter->getFilterParas(), m_width, m_height);
    if (hasFace && !contours.empty()) {
        const std::vector<float> points = keyPointValues(contours[0], kContourValues);
        shader->program()->setUniformValueArray("keyPoints", points.data(), kContourValues, 1);
    }
    // One pass, so one swap: the result lies in the framebuffer that was not the newest before.
    pingPong(shader, premultiply);
}

// Each face's sticker is blended over the picture in place, so every face
// keeps the stickers of those before it.
void OpenglChannelWorker::stickerPass(BeautyFilterBase *filter)
{
    ShaderWorker *shader = program(StickerProgram);
    if (!shader)
        return;
    shader->bind();
    const std::vector<BeautyFilterBase::ParameterMap> maps = filter->getFaceParas();
    for (size_t i = 0; i < maps.size(); ++i) {
        // The filter loads the layout of a new sticker here.
        filter->setUniforms(shader->program(), maps[i], m_width, m_height);
        FaceDetectResult faces;
        faces.rects = filter->getFaceRects();
        faces.landmarks = filter->getFaceLandmarks();
        faces.angles = filter->getFaceAngles();
        QImage sticker;
        filter->getStickerImage(sticker);
        // drawSticker() indexes all three lists with i and does not check them, so each must be
        // long enough here. Detectors may return lists of different lengths.
        if (sticker.isNull() || faces.rects.empty() || faces.landmarks.empty() || i >= faces.rects.size()
            || i >= faces.landmarks.size() || i >= faces.angles.size())
            continue;
        if (!filter->stickerFits(faces.landmarks[i]))
            continue;
        drawSticker(shader, sticker, filter->getStickerLayout(), i, faces);
    }
}

void OpenglChannelWorker::drawSticker(ShaderWorker *shader, const QImage &sticker, const StickerLayout &layout,
                                      size_t face, const FaceDetectResult &faces)
{
    StickerQuadPlacement::Steps steps;
    // The landmarks of the last sticker drawn go to place() beside the new ones; before the first
    // sticker the list is empty.
    const std::vector<int> previous =
        m_lastStickerFace.landmarks.empty() ? std::vector<int>() : m_lastStickerFace.landmarks.front();
    if (!StickerQuadPlacement::place(layout, faces.landmarks[face], faces.angles[face], m_width, m_height, previous,
                                     steps))
        return;
    if (!m_mainFbo)
        return;
    m_mainFbo->bind();
    uploadSticker(sticker);
    // The sticker's colours were premultiplied at upload, so the shader must not multiply them
    // again.
    setPremulAlpha(shader, false);
    shader->resetMatrices();
    shader->multiplyModel(StickerQuadPlacement::modelMatrix(steps));
    // Unit 1 is where uploadSticker() binds the texture.
    shader->program()->setUniformValue("stickerTexture", 1);
    shader->draw();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    QOpenGLFramebufferObject::bindDefault();
    // Remembered only after a sticker was really drawn; a face that could not be placed leaves the
    // earlier one in force.
    m_lastStickerFace.rects = {faces.rects[face]};
    m_lastStickerFace.landmarks = {faces.landmarks[face]};
    m_lastStickerFace.angles = {faces.angles[face]};
}

// The picture is stored premultiplied in RGBA bytes; its mipmaps are made
// again only when a new picture arrives.
void OpenglChannelWorker::uploadSticker(const QImage &sticker)
{
    glActiveTexture(GL_TEXTURE1);
    // Storage is made anew only for another size. Its mip chain runs down to one pixel: a 256 x
    // 128 sticker gets 9 levels.
    if (!m_stickerTex || sticker.width() != m_stickerTexWidth || sticker.height() != m_stickerTexHeight) {
        m_stickerTex = std::make_unique<QOpenGLTexture>(QOpenGLTexture::Target2D);
        m_stickerTex->setFormat(QOpenGLTexture::RGBA8_UNorm);
        m_stickerTex->setSize(sticker.width(), sticker.height());
        m_stickerTex->setMipLevels(m_stickerTex->maximumMipLevels());
        m_stickerTex->allocateStorage(QOpenGLTexture::RGBA, QOpenGLTexture::UInt8);
        m_stickerTex->setWrapMode(QOpenGLTexture::ClampToEdge);
        m_stickerTex->setMinificationFilter(QOpenGLTexture::LinearMipMapNearest);
        m_stickerTex->setMagnificationFilter(QOpenGLTexture::Linear);
        m_stickerTexWidth = sticker.width();
        m_stickerTexHeight = sticker.height();
        // Makes the comparison below fail, so the new, still empty storage gets its pixels.
        m_stickerTexKey = 0;
    }
    // cacheKey() changes with the picture's content, so a sticker shown again on the next frame
    // costs no upload. The key kept is that of the picture passed in, not of the converted copy,
    // whose key would be new each time.
    if (sticker.cacheKey() != m_stickerTexKey) {
        const QImage rgba = sticker.format() == QImage::Format_RGBA8888_Premultiplied
            ? sticker
            : sticker.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
        m_stickerTex->setData(0, QOpenGLTexture::RGBA, QOpenGLTexture::UInt8, rgba.constBits());
        m_stickerTex->generateMipMaps();
        m_stickerTexKey = sticker.cacheKey();
    }
    m_stickerTex->bind(1);
}

// One step of the chain: read the newest, write the other, then call the other the newest. The
// shader must be bound and have its own uniforms set before this.
void OpenglChannelWorker::pingPong(ShaderWorker *shader, bool premultiply)
{
    drawNewestOver(shader, premultiply);
    m_useAltFbo = !m_useAltFbo;
}

// Source and target are always the two different work framebuffers, since a pass must not sample
// the texture it draws into. m_useAltFbo is left alone, which redLipsPass() relies on.
void OpenglChannelWorker::drawNewestOver(ShaderWorker *shader, bool premultiply)
{
    QOpenGLFramebufferObject *source = newestWork();
    QOpenGLFramebufferObject *target = otherWork();
    if (!source || !target)
        return;
    target->bind();
    setPremulAlpha(shader, premultiply);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source->texture());
    shader->program()->setUniformValue("inputImageTexture", 0);
    shader->resetMatrices();
    shader->draw();
    glBindTexture(GL_TEXTURE_2D, 0);
    setPremulAlpha(shader, false);
    QOpenGLFramebufferObject::bindDefault();
}

// The newest picture drawn over the other framebuffer, so both hold it.
void OpenglChannelWorker::copyNewest(bool premultiply)
{
    ShaderWorker *copy = program(CopyProgram);
    if (!copy)
        return;
    copy->bind();
    // The swap makes the copy the newest picture, so a copy also changes which framebuffer is
    // written next.
    pingPong(copy, premultiply);
}

void OpenglChannelWorker::setPremulAlpha(ShaderWorker *shader, bool premultiply)
{
    if (shader)
        shader->setUniformValue("premulAlpha", premultiply ? 1.0f : 0.0f);
}

// Colour, opacity and corners always; zoom, mirror and tilt here unless the
// picture is clipped, when the clip and tilt passes shape it.
void OpenglChannelWorker::imageAdjustPass(BeautyFilterBase *filter, const QImage &picture, bool inTransition,
                                          bool gpuInput)
{
    ShaderWorker *shader = program(BasicProgram);
    if (!shader)
        return;
    shader->bind();
    QOpenGLShaderProgram *gl = shader->program();
    // Comes before the uniforms set further down, so those win where both write the same name.
    filter->setUniforms(gl, filter->getFilterParas(), m_width, m_height);

    const float s = filter->getScale();
    const bool round = filter->getIsRoundCamera() != 0;
    const bool mirrored = filter->getIsMirrored() != 0;
    m_hasClip = filter->getIsClip() != 0;
    m_hasPerspect = false;
    m_outputWidth = 0;
    m_outputHeight = 0;
    // A transition draws the picture flat, whatever tilt the filter holds.
    float txAngle = inTransition ? 0.0f : -filter->getRotationX();
    float tyAngle = inTransition ? 0.0f : -filter->getRotationY();
    const float ratio = float(m_height) / float(m_width);
    int radius = filter->getCornerRadius();
    if (round) {
        m_hasClip = true;
        // The circle takes half the shorter side: a 1280 x 720 picture has ratio 0.5625 and radius
        // 360.
        radius = ratio < 1.0f ? int(m_height / 2.0) : int(m_width / 2.0);
    } else {
        // A radius above half a side would make opposite corners overlap.
        radius = std::min({radius, m_width / 2, m_height / 2});
    }
    // The share hidden at each edge by zooming: scale 2 shows the middle half and gives 0.25,
    // scale 1 gives 0. The scale must not be 0.
    const float bias = ((s - 1.0f) / s) / 2.0f;
    // The picture is enlarged by s afterwards, so a radius of 40 at scale 2 is cut as 20 and
    // appears as 40.
    radius = int(radius / s);

    // A document scrolled past a page edge is drawn only with both pages.
    m_frameSkipped = false;
    const float cy = filter->getCenterYOffset();
    const bool pastEdge = cy > 1.0f || cy < 0.0f;
    // Skips the frame when offset and flag disagree in either direction: past an edge with the
    // flag off, or inside 0..1 with it on. No framebuffer has been bound yet, and m_frameSkipped
    // tells the owner.
    if (pastEdge != m_pageSeamFlag) {
        m_frameSkipped = true;
        return;
    }

    m_mainFbo->bind();
    // Premultiplying belongs to the last pass that draws: here without a clip, in clipPass() with
    // one, in tiltPass() with a tilt. Done twice, a full colour at alpha 0.5 would end at 0.25
    // instead of 0.5.
    if (!m_hasClip)
        setPremulAlpha(shader, true);
    bindInput(picture, gpuInput);
    gl->setUniformValue("inXbias", bias);
    gl->setUniformValue("inYbias", bias);
    gl->setUniformValue("xRadius", float(radius) / float(m_width));
    gl->setUniformValue("yRadius", float(radius) / float(m_height));
    gl->setUniformValue("xyRatio", ratio);
    gl->setUniformValue("isClip", 0.0f);
    gl->setUniformValue("isClipPerspect", 0.0f);
    gl->setUniformValue("isRoundCamera", round ? 1.0f : 0.0f);
    gl->setUniformValue("isRotate", txAngle != 0.0f || tyAngle != 0.0f ? 1.0f : 0.0f);
    gl->setUniformValue("inputImageTexture", 0);
    shader->resetMatrices();
    // Mirroring happens here for clipped pictures as well; the later passes do not flip again.
    if (mirrored)
        shader->flipProjection();
    if (!m_hasClip) {
        shader->scaleModel(s, s);
        shader->setSquarePerspective();
        // Under the flipped projection the turn about the vertical axis would lean the other way,
        // so its sign is changed. clipPass() gets the original sign only when clipping, where this
        // branch is not taken.
        if (mirrored && tyAngle != 0.0f)
            tyAngle = -tyAngle;
        shader->rotateModelAtEdge(txAngle, 1.0f, 0.0f, 0.0f);
        shader->rotateModelAtEdge(tyAngle, 0.0f, 1.0f, 0.0f);
    }
    shader->draw();
    unbindInput(gpuInput);
    // The clipped path does not set the flag in this pass and counts on finding it at 0, so it has
    // to be put back.
    if (!m_hasClip)
        setPremulAlpha(shader, false);
    QOpenGLFramebufferObject::bindDefault();
    // Runs after the main framebuffer is unbound, because clipPass() samples its texture.
    if (m_hasClip || round)
        clipPass(filter, txAngle, tyAngle, round);
}

// Crops the main framebuffer to the channel's shape (or the round camera's
// square) into the clip framebuffer.
void OpenglChannelWorker::clipPass(BeautyFilterBase *filter, float txAngle, float tyAngle, bool round)
{
    // imageAdjustPass() cleared this flag for the frame; set, it puts off the premultiplying and
    // sends the result on to tiltPass().
    if (txAngle != 0.0f || tyAngle != 0.0f)
        m_hasPerspect = true;
    const float s = filter->getScale();
    const float W = float(m_width);
    const float H = float(m_height);
    float cw = filter->getChannelWidth();
    float ch = filter->getChannelHeight();
    // A channel without a shape is cut to the picture's own.
    if (!(cw > 0.0f) || !(ch > 0.0f)) {
        cw = W;
        ch = H;
    }
    // Fits the channel's shape into the picture and keeps its proportions. In a 1000 x 800
    // picture, 2000 x 800 is divided by 2 to 1000 x 400, and 400 x 200 is multiplied by min(2.5,
    // 4) to 1000 x 500. A shape that already touches one side is kept.
    if (cw > W || ch > H) {
        const float k = std::max(cw / W, ch / H);
        cw /= k;
        ch /= k;
    } else if (W > cw && H > ch) {
        const float k = std::min(W / cw, H / ch);
        cw *= k;
        ch *= k;
    }
    float xR = 0.0f;
    float yR = 0.0f;
    float inX = 0.0f;
    float inY = 0.0f;
    const float ratio = H / W;
    if (round) {
        m_hasClip = true;
        int radius = ratio < 1.0f ? int(H / 2.0f) : int(W / 2.0f);
        // The round camera's crop is a square of the shorter side over s. For 1280 x 720 at scale
        // 2 it is 360 x 360, the radius drops from 360 to 180, xR is 180/1280 and yR 180/720, and
        // the insets are 0.359375 and 0.25. Below scale 1 the square can exceed the picture, and
        // the insets stop at 0.
        cw = W / s;
        ch = H / s;
        if (ratio < 1.0f)
            cw = ch;
        else
            ch = cw;
        if (radius > cw / 2.0f)
            radius = int(cw / 2.0f);
        if (radius > ch / 2.0f)
            radius = int(ch / 2.0f);
        xR = float(radius) / W;
        yR = float(radius) / H;
        inX = std::max(0.0f, ((W - cw) / W) / 2.0f);
        inY = std::max(0.0f, ((H - ch) / H) / 2.0f);
    }
    // A side that rounds down to 0 pixels allows no framebuffer and would divide by zero in
    // setClipSize().
    if (int(cw) <= 0 || int(ch) <= 0)
        return;
    // The size is compared as whole pixels, so the framebuffers and read buffers are not remade on
    // each frame.
    if (int(cw) != m_clipWidth || int(ch) != m_clipHeight)
        setClipSize(int(cw), int(ch));

    m_clipFbo->bind();
    // The viewport keeps the full picture's size although the target may be smaller; what falls
    // outside the target is cut off, and that is the crop. placeCrop() chooses the part that stays
    // inside.
    glViewport(0, 0, m_width, m_height);
    // The quad may be shifted so that it does not cover the whole target, which would leave the
    // previous frame showing there.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    ShaderWorker *shader = program(BasicProgram);
    QOpenGLShaderProgram *gl = shader->program();
    shader->bind();
    if (!m_hasPerspect)
        setPremulAlpha(shader, true);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_mainFbo->texture());
    gl->setUniformValue("inputImageTexture", 0);
    // Both passes share one program, so the values left by imageAdjustPass() still hold, and those
    // that differ for the crop are set here.
    gl->setUniformValue("isClip", 1.0f);
    gl->setUniformValue("isClipPerspect", 0.0f);
    gl->setUniformValue("xRadius", xR);
    gl->setUniformValue("yRadius", yR);
    gl->setUniformValue("inXbias", inX);
    gl->setUniformValue("inYbias", inY);
    placeCrop(shader, filter->getCenterXOffset(), filter->getCenterYOffset(), s);
    shader->draw();
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!m_hasPerspect)
        setPremulAlpha(shader, false);
    QOpenGLFramebufferObject::bindDefault();
    if (m_hasPerspect)
        tiltPass(txAngle, tyAngle);
}

// Moves the wanted part of the picture into the lower-left clip-sized part
// of the viewport: 0 puts the picture's first row or column at the crop's,
// 1 its last; values past 0..1 are a document scrolled past a page edge.
void OpenglChannelWorker::placeCrop(ShaderWorker *shader, float cx, float cy, float s)
{
    const float W = float(m_width);
    const float H = float(m_height);
    const float CW = float(m_clipWidth);
    const float CH = float(m_clipHeight);
    // Takes the larger of CW/W and CH/H, so at scale 1 the picture fills the crop in both
    // directions. For 1600 x 900 cut to 800 x 900 it is 1, not 0.5.
    const float k = s * (W / H > CW / CH ? CH / H : CW / W);
    // The viewport is 2 units wide. With W 1600 and CW 800, cx 1 gives -1, a shift of 800 pixels
    // to the left, and cx 0.5 gives 400.
    float tx = (CW - W) / W * cx * 2.0f;
    float ty = 0.0f;
    if (cy > 1.0f) {
        // Past the lower edge the shift starts at H/2 - CH and grows in steps taken from a tenth
        // of that, in whole pixels. With H 2000 and CH 500, n is 50, and cy 1.2 gives 100 + 500
        // pixels, about -0.6. Travel beyond half the picture is held at -1.0005.
        const int m = int(H / 2.0f - CH);
        const int n = m / 10;
        if ((cy - 1.0f) * 10.0f * float(n) + (H / 2.0f - CH) > H / 2.0f)
            ty = -1.0005f;
        else
            ty = -(cy - 1.0f) * 10.0f * float(n) / H * 2.0f - (H / 2.0f - CH) / H * 2.0f;
    } else if (cy < 0.0f) {
        // Just below 0 the shift is nearly half the picture and shrinks as cy goes on: -0.25 gives
        // -0.75.
        ty = -(cy + 1.0f);
    } else {
        // Inside the page cy spreads over the H - CH pixels that can be scrolled. With H 2000 and
        // CH 500, cy 0.5 gives -0.75, which is 750 pixels.
        const float u = float(int(H - CH)) / 10.0f;
        ty = -cy * 10.0f * u / H * 2.0f;
    }
    // Cut to four decimals, downwards: -0.33333 becomes -0.3334. A shift of exactly 0 is left out.
    if (ty != 0.0f)
        ty = std::floor(ty * 10000.0f) / 10000.0f;
    // Sideways past an edge replaces the tx from above. With W 2000 and CW 500, cx 1.2 gives -0.5
    // - 0.1 = -0.6.
    if (cx < 0.0f)
        tx = -(cx + 1.0f);
    else if (cx > 1.0f)
        tx = (CW - float(m_width / 2)) / W * 2.0f - CW / W * (cx - 1.0f) * 2.0f;
    shader->resetMatrices();
    shader->translateModel(tx, ty, 0.0f);
    shader->scaleModel(k, k);
}

void OpenglChannelWorker::tiltPass(float txAngle, float tyAngle)
{
    m_perspectFbo->bind();
    // This target is clip-sized and so is the viewport: the whole crop is tilted, and nothing more
    // is cut off by position.
    glViewport(0, 0, m_clipWidth, m_clipHeight);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    ShaderWorker *shader = program(BasicProgram);
    QOpenGLShaderProgram *gl = shader->program();
    shader->bind();
    // The last pass of the path, so premultiplying falls to it; clipPass() held back because
    // m_hasPerspect was set.
    setPremulAlpha(shader, true);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_clipFbo->texture());
    gl->setUniformValue("inputImageTexture", 0);
    // Corners, insets and the circle were dealt with before the tilt, so they are switched off
    // here to keep them from being cut a second time. imageAdjustPass() sets all of these again
    // for the next picture.
    gl->setUniformValue("isClip", 0.0f);
    gl->setUniformValue("isClipPerspect", 1.0f);
    gl->setUniformValue("isRoundCamera", 0.0f);
    gl->setUniformValue("isRotate", 1.0f);
    for (const char *name : {"xRadius", "yRadius", "inXbias", "inYbias"})
        gl->setUniformValue(name, 0.0f);
    shader->resetMatrices();
    // The same projection and edge rotations as in an unclipped picture, applied to the cropped
    // one.
    shader->setSquarePerspective();
    shader->rotateModelAtEdge(txAngle, 1.0f, 0.0f, 0.0f);
    shader->rotateModelAtEdge(tyAngle, 0.0f, 1.0f, 0.0f);
    shader->draw();
    glBindTexture(GL_TEXTURE_2D, 0);
    setPremulAlpha(shader, false);
    QOpenGLFramebufferObject::bindDefault();
}
