/*
 * Uploads packed RGB pixels, draws them into the main framebuffer with the base's default program
 * and reads packed RGB back into a new array for the caller. transcode() checks its input, has
 * doPreWork() make the context and framebuffer ready, draws, reads and releases the context in
 * that order. The key values are plain members, turned into shader units when they are set and
 * handed to the program as uniforms on each draw. The background picture is only stored and
 * resized here.
 */
#include "gl/OpenglBgTranscoder.h"

#include "gl/ShaderWorker.h"

#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QtDebug>

#include <new>

namespace {

// The scene merger's program: the texels as they are.
const char kTranscoderVertex[] = ":/filters/image_filter_vertex.glsl";
const char kTranscoderFragment[] = ":/filters/image_sample_fragment.glsl";

// Limited-range BT.709 of a colour with channels in 0..1.
QVector2D chromaOf(float r, float g, float b)
{
    // The weights of each row add up to 0, so black, white and any grey give 0.501961, which is
    // 128/255. Pure green gives 0.501961 - 0.338572 = 0.163389 and 0.501961 - 0.398942 = 0.103019,
    // the header's starting value of m_keyChroma.
    const float cb = -0.100644f * r - 0.338572f * g + 0.439216f * b + 0.501961f;
    const float cr = 0.439216f * r - 0.398942f * g - 0.040274f * b + 0.501961f;
    return QVector2D(cb, cr);
}

} // namespace

OpenglBgTranscoder::OpenglBgTranscoder()
{
    qInfo("OpenglBgTranscoder::OpenglBgTranscoder()");
}

OpenglBgTranscoder::~OpenglBgTranscoder()
{
    qInfo("~OpenglBgTranscoder()");
}

void OpenglBgTranscoder::setChromaKeyParameters(int red, int green, int blue, int similarity, int smoothness,
                                                int spill)
{
    red = qBound(0, red, 255);
    green = qBound(0, green, 255);
    blue = qBound(0, blue, 255);
    // Red takes the lowest byte: (0, 255, 0) is stored as 65280. The clamps above keep one channel
    // from spilling into the next.
    m_keyColour = red + 256 * green + 65536 * blue;
    m_keyChroma = chromaOf(float(red) / 255.0f, float(green) / 255.0f, float(blue) / 255.0f);
    // These three are not clamped: 400 becomes 0.4, and a negative or large value goes through as
    // it is.
    m_similarity = float(similarity) / 1000.0f;
    m_smoothness = float(smoothness) / 1000.0f;
    m_spill = float(spill) / 1000.0f;
}

bool OpenglBgTranscoder::setBackgroundImage(const QImage &picture)
{
    if (picture.isNull())
        return false;
    QImage background = picture.convertToFormat(QImage::Format_RGBA8888);
    // Before the first draw the size is still 0 and the picture keeps its own; it is not resized
    // later unless it is set again.
    if (m_width > 0 && m_height > 0 && background.size() != QSize(m_width, m_height))
        background = background.scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    m_background = background;
    return true;
}

bool OpenglBgTranscoder::initDefaultShader()
{
    return initDefaultShaderFrom(QString::fromLatin1(kTranscoderVertex), QString::fromLatin1(kTranscoderFragment));
}

void OpenglBgTranscoder::transcode(const uchar *pixels, uchar **out, int width, int height)
{
    if (!pixels || !out || rgbaBytes(width, height) == 0)
        return;
    if (!doPreWork(pixels, width, height))
        return;
    draw(pixels);
    // The array starts as zeros and passes to the caller through *out. The size is worked out in
    // size_t so that the product does not overflow an int.
    auto *result = new (std::nothrow) uchar[size_t(width) * size_t(height) * 3]();
    if (!result) {
        qWarning("[OpenglBgTranscoder::transcode]cannot allocate a %dx%d result", width, height);
        // The context became current in doPreWork(), so this early return has to release it too.
        doneCurrent();
        return;
    }
    // Tight RGB rows of any width: the upload and the copy out keep to them.
    readFramebuffer(m_mainFbo.get(), result, width, height, false);
    doneCurrent();
    *out = result;
}

void OpenglBgTranscoder::draw(const uchar *pixels)
{
    // Expects the context current and the framebuffer at the picture's size. The program is bound
    // before its uniforms are set, and setUniformValue() ignores a name the program does not use.
    QOpenGLShaderProgram *program = m_defaultShader->program();
    m_defaultShader->bind();
    program->setUniformValue("pixel_size", m_texelSize);
    program->setUniformValue("chroma_key", m_keyChroma);
    program->setUniformValue("similarity", m_similarity);
    program->setUniformValue("smoothness", m_smoothness);
    program->setUniformValue("spill", m_spill);
    m_mainFbo->bind();
    glViewport(0, 0, m_width, m_height);
    // The upload comes after the framebuffer is bound and before the draw, which samples unit 0.
    uploadTexture(pixels, false);
    program->setUniformValue("inputImageTexture", 0);
    m_defaultShader->resetMatrices();
    m_defaultShader->draw();
    glBindTexture(GL_TEXTURE_2D, 0);
    QOpenGLFramebufferObject::bindDefault();
}
