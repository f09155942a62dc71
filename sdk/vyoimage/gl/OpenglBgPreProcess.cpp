/*
 * Runs two GPU jobs on a QImage: a separable blur, and a keying chain that lays a foreground over
 * a background. Both turn the picture into rows GL can take, call prepare() to get a current
 * context and buffers of the right size, draw framebuffer to framebuffer, read the main
 * framebuffer back and release the context. Framebuffers A (the base's m_mainFbo), B and C are
 * shared by both jobs, so nothing in them outlives a call. A caller's picture is assigned only
 * after the read-back, which is why a failed prepare() leaves it as it was.
 */
#include "gl/OpenglBgPreProcess.h"

#include "background/BgOperatorBase.h"
#include "gl/ShaderWorker.h"
#include "vyoimage/VyoFilterTypes.h"
#include "vyoimage/VyoImageRenderLog.h"

#include <QDebug>
#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>

#include <algorithm>

namespace {

struct ProgramFiles
{
    const char *vertex;
    const char *fragment;
};

// The programs' files, in the order of OpenglBgPreProcess::Program.
const ProgramFiles kProgramFiles[OpenglBgPreProcess::ProgramCount] = {
    {":/filters/gaussian_filter_vertex.glsl", ":/filters/gaussian_filter_fragment.glsl"},
    {":/filters/chroma_key_filter_vertex.glsl", ":/filters/chroma_key_filter_fragment.glsl"},
    {":/filters/chroma_key_filter_vertex.glsl", ":/filters/green_filter_z0.glsl"},
    {":/filters/chroma_key_filter_vertex.glsl", ":/filters/green_filter_z1.glsl"},
    {":/filters/chroma_key_filter_vertex.glsl", ":/filters/green_filter_z2.glsl"},
    {":/filters/chroma_key_filter_vertex.glsl", ":/filters/green_filter_z3.glsl"},
};

// The formats whose rows the GL takes as QImage lays them out (4-byte
// aligned): RGBA, and RGB whose rows need no padding. A read-back writes
// each row at the picture's own stride.
bool isGlFormat(const QImage &picture)
{
    // An RGB row of 6 pixels holds 18 bytes but QImage strides 20, so it is refused here and goes
    // up as RGBA; a row of 8 pixels is 24 bytes with no padding and passes.
    return picture.format() == QImage::Format_RGBA8888
        || (picture.format() == QImage::Format_RGB888 && picture.width() % 4 == 0);
}

// The picture as it is uploaded: itself when the GL takes its rows, else a
// copy of packed rows (also of a picture made over a buffer of wider rows,
// as a camera's: converting to its own format would keep them).
QImage uploadable(const QImage &picture)
{
    if (!isGlFormat(picture))
        return picture.convertToFormat(QImage::Format_RGBA8888);
    // Compares the real stride with the packed one: a 640-pixel RGBA row must be 2560 bytes, and a
    // buffer striding 2688 is copied, since the upload passes GL no row length.
    if (picture.bytesPerLine() != qsizetype(picture.width()) * picture.depth() / 8)
        return picture.copy();
    return picture;
}

std::unique_ptr<QOpenGLFramebufferObject> makeBgFramebuffer(int width, int height)
{
    auto fbo = std::make_unique<QOpenGLFramebufferObject>(width, height,
                                                          QOpenGLFramebufferObject::CombinedDepthStencil);
    // An incomplete framebuffer is only logged; the object is returned all the same, so callers
    // get a non-null pointer and not a failure.
    if (!fbo->isValid())
        qWarning("[OpenglBgPreProcess::createFramebuffer]framebuffer %dx%d is not complete", width, height);
    return fbo;
}

// A stored 400 becomes 0.4; a key the operator does not hold reads as 0, which keyValues() then
// raises for the two divisors.
float thousandths(const BgOperatorBase::ParameterMap &paras, const char *key)
{
    const auto it = paras.find(key);
    return it == paras.end() ? 0.0f : float(it->second / 1000.0);
}

} // namespace

OpenglBgPreProcess::OpenglBgPreProcess()
{
    qInfo("OpenglBgPreProcess::OpenglBgPreProcess()");
}

// The programs, B and C belong to this class and are gone before the base's destructor runs, so
// they are deleted here under the worker's own context. The resets run even when the context
// cannot be made current; only doneCurrent() depends on it.
OpenglBgPreProcess::~OpenglBgPreProcess()
{
    qInfo("~OpenglBgPreProcess()");
    const bool current = makeCurrentOnOwnThread();
    for (auto &shader : m_programs)
        shader.reset();
    m_fboB.reset();
    m_fboC.reset();
    if (current)
        doneCurrent();
}

// B and C are dropped only under a current context; if that fails they stay until
// createFramebuffer() or the destructor replaces them. The base's release runs in both cases.
void OpenglBgPreProcess::releaseBuffers()
{
    if (makeCurrentOnOwnThread()) {
        m_fboB.reset();
        m_fboC.reset();
        doneCurrent();
    }
    OpenglWorkerBase::releaseBuffers();
}

bool OpenglBgPreProcess::initDefaultShader()
{
    // ShaderWorker objects are made once and kept, so a later call only asks readyShader() about
    // them. The first failure ends the loop: a worker with some of its programs could not finish a
    // chain.
    for (int index = 0; index < ProgramCount; ++index) {
        std::unique_ptr<ShaderWorker> &shader = m_programs[size_t(index)];
        if (!shader)
            shader = std::make_unique<ShaderWorker>(QString::fromLatin1(kProgramFiles[index].vertex),
                                                    QString::fromLatin1(kProgramFiles[index].fragment));
        if (!readyShader(shader.get())) {
            qWarning() << "[OpenglBgPreProcess::initDefaultShader] program" << index << "did not build";
            return false;
        }
    }
    return true;
}

void OpenglBgPreProcess::createFramebuffer(int width, int height)
{
    // The old three go before the first new one is made, so at a size change the GPU does not have
    // to hold both sets at once.
    m_mainFbo.reset();
    m_fboB.reset();
    m_fboC.reset();
    m_mainFbo = makeBgFramebuffer(width, height);
    m_fboB = makeBgFramebuffer(width, height);
    m_fboC = makeBgFramebuffer(width, height);
}

void OpenglBgPreProcess::clearFramebuffer(int width, int height)
{
    clearFramebuffers({m_mainFbo.get(), m_fboB.get(), m_fboC.get()}, width, height);
}

// The input texture and, beside it, the background's.
void OpenglBgPreProcess::createInputTexture()
{
    remakeTexture(m_inputTexture);
    remakeTexture(m_workTexture2);
}

void OpenglBgPreProcess::blurImage(QImage &picture)
{
    VyoImageRenderLog::Scope scope("blur", this, -1, -1);
    scope.image("input", picture);
    if (picture.isNull())
        return;
    // The work copy is what gets uploaded and later read into; picture itself is assigned on the
    // last line only, so the early return below cannot leave it half done.
    QImage work = uploadable(picture);
    scope.mark("prepare.begin", 0);
    if (!prepare(work)) {
        scope.mark("prepare.failed", 0);
        return;
    }
    scope.mark("prepare.end", 0);
    scope.mark("draw.begin", 0);
    uploadInto(m_inputTexture, work);
    // Across into B, then down into A: 34 taps a pixel instead of 289.
    glDisable(GL_BLEND);
    ShaderWorker *shader = program(GaussianProgram);
    shader->bind();
    shader->program()->setUniformValue("inputTexture", 0);
    // A step with a zero y makes the taps run along a row; the second pass swaps the zero to run
    // them down a column. The order of the two does not change a Gaussian's result.
    shader->program()->setUniformValue("pixel_size", QVector2D(m_texelSize.x(), 0.0f));
    bindTexture(0, m_inputTexture);
    drawPass(GaussianProgram, m_fboB.get());
    // Uniforms go to the program that is bound, so it is bound again before pixel_size changes.
    // inputTexture needs no second setting, because a program keeps its uniform values between
    // draws.
    shader->bind();
    shader->program()->setUniformValue("pixel_size", QVector2D(0.0f, m_texelSize.y()));
    bindTexture(0, m_fboB->texture());
    drawPass(GaussianProgram, m_mainFbo.get());
    bindTexture(0, 0);
    // Blending goes back on with the function for premultiplied colour, the state keyPasses() also
    // leaves behind.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    scope.mark("draw.end", 0);
    scope.mark("readback.begin", 0);
    // Needs the context still current, hence before doneCurrent().
    readInto(work);
    scope.mark("readback.end", 0);
    doneCurrent();
    // Uploading may have changed the format, so an RGB32 picture, drawn as RGBA8888, is turned
    // back into RGB32 here.
    picture = work.format() == picture.format() ? work : work.convertToFormat(picture.format());
}

// Scaling and converting happen on the CPU before prepare(), so the context is held only for the
// drawing and the read-back. Each early return comes before destination is touched.
void OpenglBgPreProcess::composeWithMask(const BgOperatorBase &op, const QImage &source, QImage &destination,
                                         const QImage &background)
{
    if (source.isNull() || background.isNull())
        return;
    const QImage work = uploadable(source);
    QImage fitted = background;
    if (background.size() != source.size()) {
        if (!m_backgroundSizeLogged)
            qInfo() << "[OpenglBgPreProcess::composeWithMask] background of" << background.size()
                    << "scaled to the picture's" << source.size();
        m_backgroundSizeLogged = true;
        // The background is stretched to the source's exact size without keeping its proportions:
        // the last pass draws both over the same quad.
        fitted = background.scaled(source.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    fitted = fitted.convertToFormat(QImage::Format_RGBA8888);
    if (!prepare(work))
        return;
    keyPasses(work, fitted, keyValues(op));
    // An existing destination is reused only when its size matches and GL can write its rows
    // directly. An RGB888 destination 642 pixels wide fails that test, as 642 is no multiple of 4,
    // and is replaced by an RGBA8888 picture.
    QImage result = destination.size() == work.size() && isGlFormat(destination)
        ? destination
        : QImage(work.size(), QImage::Format_RGBA8888);
    readInto(result);
    doneCurrent();
    destination = result;
}

// Smoothness and spill divide in the shaders: never below kMinKeyDivisor,
// whatever the operator holds.
OpenglBgPreProcess::KeyValues OpenglBgPreProcess::keyValues(const BgOperatorBase &op)
{
    const BgOperatorBase::ParameterMap paras = op.getFilterParas();
    // Similarity may be 0 and is passed on as it is. A smoothness of 80 gives 0.08, while 0 or a
    // missing key gives 0.001.
    return {thousandths(paras, FilterKey::kSimilarity),
            std::max(thousandths(paras, FilterKey::kSmoothness), kMinKeyDivisor),
            std::max(thousandths(paras, FilterKey::kSpill), kMinKeyDivisor)};
}

// After true the caller owes a doneCurrent(); after false the callers here return without one. The
// picture must already come from uploadable(), as its raw bytes are handed on.
bool OpenglBgPreProcess::prepare(const QImage &picture)
{
    return doPreWork(picture.constBits(), picture.width(), picture.height());
}

// C: the source; B: its chroma distance; A: mask and spill; B: despilled
// foreground; A: over the background.
void OpenglBgPreProcess::keyPasses(const QImage &source, const QImage &background, const KeyValues &key)
{
    // With blending on, each pass would mix with what its target held before. It is switched back
    // on at the end.
    glDisable(GL_BLEND);
    uploadInto(m_inputTexture, source);
    ShaderWorker *z0 = program(GreenZ0Program);
    z0->bind();
    z0->setUniformValue("drawType", 1.0f);
    z0->program()->setUniformValue("srcImage", 0);
    bindTexture(0, m_inputTexture);
    drawPass(GreenZ0Program, m_fboC.get());

    z0->bind();
    // The same program runs twice, told apart by drawType: 1 fills C from the input texture, 0
    // turns C into B. It is a float uniform, so it is set with float values.
    z0->setUniformValue("drawType", 0.0f);
    bindTexture(0, m_fboC->texture());
    drawPass(GreenZ0Program, m_fboB.get());

    ShaderWorker *z1 = program(GreenZ1Program);
    z1->bind();
    z1->program()->setUniformValue("srcImage", 0);
    z1->setUniformValue("similarity", key.similarity);
    z1->setUniformValue("smoothness", key.smoothness);
    z1->setUniformValue("spill", key.spill);
    // Reads B and writes A. A texture must not be sampled while its own framebuffer is the target,
    // so the passes alternate between the two, and C is left alone because the next pass still
    // needs the source.
    bindTexture(0, m_fboB->texture());
    drawPass(GreenZ1Program, m_mainFbo.get());

    ShaderWorker *z2 = program(GreenZ2Program);
    z2->bind();
    z2->program()->setUniformValue("srcImage", 0);
    z2->program()->setUniformValue("image2", 1);
    // The mask from A is on unit 0 and the untouched source from C on unit 1, matching srcImage
    // and image2. B can be overwritten now, since its distance values were used up by the pass
    // before.
    bindTexture(0, m_mainFbo->texture());
    bindTexture(1, m_fboC->texture());
    drawPass(GreenZ2Program, m_fboB.get());

    ShaderWorker *z3 = program(GreenZ3Program);
    z3->bind();
    z3->program()->setUniformValue("srcImage", 0);
    z3->program()->setUniformValue("image2", 1);
    // Must come before the two binds below: uploadInto() works on unit 0 and leaves nothing bound
    // there, so a later upload would drop B's texture.
    uploadInto(m_workTexture2, background);
    bindTexture(0, m_fboB->texture());
    bindTexture(1, m_workTexture2);
    // The chain has to end in the main framebuffer, the one readInto() reads.
    drawPass(GreenZ3Program, m_mainFbo.get());

    bindTexture(1, 0);
    bindTexture(0, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// The bound program's quad over the whole target, with fresh matrices.
void OpenglBgPreProcess::drawPass(Program which, QOpenGLFramebufferObject *target)
{
    // The caller has bound the program and set its uniforms and textures already. The viewport is
    // set on each pass to the size the framebuffers were made with, and the default framebuffer is
    // bound again afterwards.
    ShaderWorker *shader = program(which);
    target->bind();
    glViewport(0, 0, m_width, m_height);
    shader->resetMatrices();
    shader->draw();
    QOpenGLFramebufferObject::bindDefault();
}

// Leaves unit 0 active whichever unit was bound, so code that binds without choosing a unit keeps
// acting on unit 0.
void OpenglBgPreProcess::bindTexture(int unit, GLuint texture)
{
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture);
    glActiveTexture(GL_TEXTURE0);
}

// QImage rows are 4-byte aligned, as GL's default unpack alignment.
void OpenglBgPreProcess::uploadInto(GLuint texture, const QImage &picture)
{
    // Pictures that passed uploadable() are RGBA8888 or RGB888, so the alpha test is enough to
    // choose the GL format.
    const GLenum format = picture.hasAlphaChannel() ? GL_RGBA : GL_RGB;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The alignment is context state that other uploads can change, so it is set here and not
    // assumed. The call below gives the texture new storage each time, so pictures of different
    // sizes can share one texture name.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), picture.width(), picture.height(), 0, format, GL_UNSIGNED_BYTE,
                 picture.constBits());
    glBindTexture(GL_TEXTURE_2D, 0);
}

void OpenglBgPreProcess::readInto(QImage &picture)
{
    readIntoPicture(m_mainFbo.get(), picture);
}
