/*
 * Draws a 3D figure through a library whose state is shared by the whole process. A render takes a
 * snapshot of the settings under the lock, prepares the pictures without it, then locks again to
 * draw, so whatever may have changed in between has to be checked again. Initialising the library
 * is left to the first render that needs it: init only records paths and pictures, and deInit only
 * resets what ensureLibrary tests. Failed loads are remembered by model path, so a different model
 * is tried at once.
 */
#include "Image3DBgOperator.h"

#include "CVyoFilaAni.h"
#include "channel/EngineClock.h"

#include <QDebug>
#include <QMutexLocker>

namespace {

const QSize kPictureSize(1920, 1080);
// A model the library refused is not asked for again sooner.
const qint64 kRetryMs = 1000;

// Gives a null picture if the file cannot be read. The result has 4 bytes per pixel, the count the
// drawing call is told.
QImage readAtPictureSize(const std::string &path)
{
    QImage picture(QString::fromStdString(path));
    if (picture.width() == 0 || picture.height() == 0)
        return QImage();
    return picture.scaled(kPictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGBA8888);
}

} // namespace

Image3DBgOperator *Image3DBgOperator::instance()
{
    return shared().get();
}

// Destroyed with the last channel that holds a share, which may be after
// the process's own share.
std::shared_ptr<Image3DBgOperator> Image3DBgOperator::shared()
{
    static const std::shared_ptr<Image3DBgOperator> operatorForProcess(new Image3DBgOperator);
    return operatorForProcess;
}

Image3DBgOperator::Image3DBgOperator()
{
    qInfo() << "Image3DBgOperator::Image3DBgOperator";
}

Image3DBgOperator::~Image3DBgOperator()
{
    qInfo() << "Image3DBgOperator::~Image3DBgOperator()";
}

void Image3DBgOperator::setClock(EngineClock *clock)
{
    QMutexLocker lock(&m_renderMutex);
    m_clock = clock;
}

QSize Image3DBgOperator::outputSize() const
{
    QMutexLocker lock(&m_renderMutex);
    return QSize(m_outputWidth, m_outputHeight);
}

int Image3DBgOperator::initCount() const
{
    QMutexLocker lock(&m_renderMutex);
    return m_initCount;
}

void Image3DBgOperator::init(const std::string &modelPath, const std::string &bgImagePath,
                             const std::string &loadingImagePath, bool, bool, bool isBgTransparent)
{
    // Pictures are read before the lock: a render goes on meanwhile.
    QImage background;
    // Transparency wins over a background path; with neither, the present background stays.
    const bool newBackground = isBgTransparent || !bgImagePath.empty();
    if (isBgTransparent) {
        background = QImage(kPictureSize, QImage::Format_RGBA8888);
        background.fill(Qt::transparent);
    } else if (!bgImagePath.empty()) {
        background = readAtPictureSize(bgImagePath);
    }
    QMutexLocker lock(&m_renderMutex);
    m_modelPath = modelPath;
    if (newBackground) {
        m_backgroundImage = background;
        // The fit was made from the old background, so the next render has to make it anew.
        m_fittedBackground = QImage();
    }
    if (loadingImagePath != m_loadingImagePath) {
        m_loadingImagePath = loadingImagePath;
        // The path is already recorded, and renders go on with the old loading picture while the
        // file is read.
        lock.unlock();
        const QImage loading = readAtPictureSize(loadingImagePath);
        lock.relock();
        // Another init may have set a different path during the read; its picture must not be
        // replaced by this one.
        if (m_loadingImagePath == loadingImagePath)
            m_loadingImage = loading;
    }
}

void Image3DBgOperator::deInit()
{
    qInfo() << "Image3DBgOperator::deInit";
    QMutexLocker lock(&m_renderMutex);
    // A zero size makes ensureLibrary initialise again, and a render that is between its two locks
    // sees the size differ and gives up. The record of a failed model stays, so its waiting time
    // still holds.
    m_outputWidth = 0;
    m_outputHeight = 0;
    m_initialisedModelPath.clear();
    m_fittedBackground = QImage();
}

// The mutex is not recursive, so the caller must hold it already. The width and height count only
// when the library is initialised: later frames of another size keep the output size of the first.
bool Image3DBgOperator::ensureLibrary(int width, int height)
{
    if (m_outputWidth != 0 && m_outputHeight != 0 && m_modelPath == m_initialisedModelPath && m_libraryReady)
        return true;
    const qint64 now = (m_clock ? m_clock : EngineClock::system())->nowMs();
    const bool failedBefore = m_failedModelPath == m_modelPath;
    // After a failure at 5000 ms the model is refused until 5999 and tried at 6000. A clock that
    // has gone back, say to 4000, allows a try at once instead of blocking until it catches up.
    if (failedBefore && now - m_lastFailureMs < kRetryMs && now >= m_lastFailureMs)
        return false;
    if (!failedBefore)
        qInfo() << "initEncryptedFile:<<" << QString::fromStdString(m_modelPath);
    // Counted before the call, so failed attempts are included.
    ++m_initCount;
    if (!CVyoFilaAni::initEncryptedFile(m_modelPath.c_str(), width, height, 1)) {
        if (!failedBefore)
            qWarning() << "Image3DBgOperator: the figure cannot be loaded; tried again each second:"
                       << QString::fromStdString(m_modelPath);
        m_failedModelPath = m_modelPath;
        m_lastFailureMs = now;
        return false;
    }
    m_failedModelPath.clear();
    m_libraryReady = true;
    const QSize output = CVyoFilaAni::outputSize(width, height);
    m_outputWidth = output.width();
    m_outputHeight = output.height();
    m_initialisedModelPath = m_modelPath;
    m_fittedBackground = QImage();
    return true;
}

void Image3DBgOperator::renderBackground(int width, int height, QImage &picture, bool withBody,
                                         const std::vector<float> &face)
{
    if (face.empty())
        return;
    QSize output;
    QImage background;
    QImage ready;
    {
        QMutexLocker lock(&m_renderMutex);
        if (m_modelPath.empty() || m_backgroundImage.isNull())
            return;
        if (!ensureLibrary(width, height))
            return;
        output = QSize(m_outputWidth, m_outputHeight);
        // QImage shares its pixels, so these copies are cheap and stay valid if init replaces the
        // members meanwhile.
        background = m_backgroundImage;
        ready = m_fittedBackground;
    }
    // Preparation outside the lock.
    if (withBody && picture.format() != QImage::Format_RGBA8888) {
        qInfo() << "@@@before convert, bgImg.format():" << int(picture.format());
        picture = picture.convertToFormat(QImage::Format_RGBA8888);
    }
    // The stored fit serves as long as the output size is the same, so scaling is not repeated for
    // each frame.
    if (!withBody && ready.size() != output) {
        ready = fitted(background, output);
        QMutexLocker lock(&m_renderMutex);
        // Stored only if neither the background nor the output size has changed since the
        // snapshot; otherwise an outdated fit would be kept for later frames.
        if (m_backgroundImage.cacheKey() == background.cacheKey() && output == QSize(m_outputWidth, m_outputHeight))
            m_fittedBackground = ready;
    }
    const QImage &drawn = withBody ? picture : ready;
    if (drawn.isNull())
        return;
    QMutexLocker lock(&m_renderMutex);
    // A deInit or another model since the preparation: the next frame starts afresh.
    if (output != QSize(m_outputWidth, m_outputHeight))
        return;
    // The library gets a copy, so the caller's coefficients cannot be changed by the call.
    std::vector<float> coefficients = face;
    const auto call = withBody ? &CVyoFilaAni::getImgRGBA8withBody : &CVyoFilaAni::getImgRGBA8withBackImg;
    unsigned char *pixels = call(coefficients.data(), int(coefficients.size()),
                                 const_cast<uchar *>(drawn.constBits()), 4, drawn.width(), drawn.height(), nullptr,
                                 nullptr, nullptr);
    if (pixels) {
        // Copied: the library's buffer is the next channel's as soon as the lock goes.
        picture = QImage(pixels, m_outputWidth, m_outputHeight, m_outputWidth * 4, QImage::Format_RGBA8888).copy();
        return;
    }
    // The loading picture comes at 1920 x 1080, whatever the output size is.
    if (!m_loadingImage.isNull())
        picture = m_loadingImage.copy();
}

QImage Image3DBgOperator::fitted(const QImage &background, const QSize &output)
{
    // Also keeps the division by the height below from meeting a zero.
    if (background.isNull())
        return QImage();
    QImage fit;
    if (output.width() > output.height()) {
        fit = background.scaled(output, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        // The height is matched, the proportions are kept and the middle is cut out. For a 1080 x
        // 1920 output, a 1920 x 1080 background becomes 3413 wide and the cut starts at 1706 - 540
        // = 1166.
        const int width = output.height() * background.width() / background.height();
        fit = background.scaled(width, output.height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .copy(width / 2 - output.width() / 2, 0, output.width(), output.height());
    }
    if (fit.format() != QImage::Format_RGBA8888) {
        qInfo() << "@@@before convert, bgImg.format():" << int(fit.format());
        fit = fit.convertToFormat(QImage::Format_RGBA8888);
    }
    return fit;
}
