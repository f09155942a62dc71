/*
 * Holds what background operators share: the keying values, the background as a picture and as a
 * matrix, and the conversions around a keying step. The filters here are empty for subclasses to
 * override, while keyPicture and keyFrame give them the round trip of converting to a matrix,
 * running their step and converting back. Files for either form of background go through one
 * bounded reader. The mutex guards the output picture alone; other state is used without a lock.
 */
#include "BgOperatorBase.h"

#include "convert/ImageConverter.h"
#include "vyoimage/VyoFilterTypes.h"

#include <QDebug>
#include <QImageReader>
#include <QMutexLocker>

#include <opencv2/imgproc.hpp>

extern "C" {
#include <libavutil/frame.h>
}

#include <cmath>

namespace {

// Stated sizes past these are refused before anything is decoded.
constexpr int kMaxStatedSide = 30000;
// Both limits are inclusive: 30000 x 2000 is exactly 60000000 pixels and passes, 30000 x 2001 is
// refused.
constexpr qint64 kMaxStatedPixels = 60000000;

} // namespace

// The keys seeded here decide what setFilterParas accepts, since it updates entries and does not
// insert; a subclass needing another key must add it to m_paras itself.
BgOperatorBase::BgOperatorBase(QObject *parent)
    : QObject(parent)
    , m_paras{{FilterKey::kSimilarity, 400.0}, {FilterKey::kSmoothness, 80.0}, {FilterKey::kSpill, 100.0}}
{
}

BgOperatorBase::~BgOperatorBase() = default;

void BgOperatorBase::filterWithParas(const cv::Mat &in, cv::Mat &out, const ParameterMap &paras)
{
    // Both calls are virtual, so a subclass's overrides run; the values stay in force for later
    // filter calls.
    setFilterParas(paras);
    filter(in, out);
}

void BgOperatorBase::filter(const cv::Mat &, cv::Mat &)
{
}

void BgOperatorBase::filter(const QImage &, QImage &)
{
}

void BgOperatorBase::filter(AVFrame *, AVFrame **)
{
}

void BgOperatorBase::reservedHook(void *)
{
}

void BgOperatorBase::setFilterParas(const ParameterMap &paras)
{
    for (const auto &entry : paras) {
        const auto held = m_paras.find(entry.first);
        if (held == m_paras.end()) {
            qInfo().noquote().nospace() << "para: " << QString::fromStdString(entry.first) << " is not support!";
            continue;
        }
        if (!std::isfinite(entry.second)) {
            qInfo().noquote().nospace() << "para: " << QString::fromStdString(entry.first)
                                        << " is not a finite number; kept at " << held->second;
            continue;
        }
        held->second = entry.second;
    }
}

void BgOperatorBase::setBgImage(const QImage &picture)
{
    m_bgImage = picture;
}

void BgOperatorBase::updateBgImg(const std::string &path, bool isBgBlured, bool isBgTransparent, bool isGreenScreen)
{
    m_isBgBlured = isBgBlured;
    m_isBgTransparent = isBgTransparent;
    m_isGreenScreen = isGreenScreen;
    m_bgChanged = true;
    // Tested before blur and path, so transparent wins when several are requested at once.
    if (isBgTransparent) {
        m_bgImage = QImage(kTransparentWidth, kTransparentHeight, QImage::Format_RGBA8888);
        m_bgImage.fill(Qt::transparent);
        return;
    }
    if (path.empty() || isBgBlured)
        return;
    loadBgImage(path);
}

void BgOperatorBase::genScoreMap(const QImage &)
{
}

bool BgOperatorBase::loadBgMat(const std::string &path)
{
    // Released before the read, so a failed load cannot leave the previous background in use.
    m_bgMat.release();
    const QImage picture = readBoundedPicture(path, "[BgOperatorBase::loadBgMat]");
    if (picture.isNull())
        return false;
    // A matrix of its own: the picture goes with this call.
    m_bgMat = ImageConverter::instance().qImageToMat(picture.convertToFormat(QImage::Format_RGB888));
    return !m_bgMat.empty();
}

bool BgOperatorBase::takeOutputImage(QImage &out) const
{
    QMutexLocker lock(&m_mutex);
    if (m_outputImage.isNull())
        return false;
    // A deep copy made under the lock: the caller's pixels stay independent of any later change to
    // the held picture.
    out = m_outputImage.copy();
    return true;
}

void BgOperatorBase::setOutputImage(const QImage &picture)
{
    QMutexLocker lock(&m_mutex);
    m_outputImage = picture;
}

bool BgOperatorBase::isKeyable(const cv::Mat &frame)
{
    return !frame.empty() && frame.dims == 2 && frame.depth() == CV_8U
        && (frame.channels() == 3 || frame.channels() == 4);
}

cv::Size BgOperatorBase::keyingSize(int width, int height)
{
    // A width of exactly 960 passes unchanged; 1920 x 1080 gives factor 2 and so 960 x 540.
    if (width <= kMaxKeyingWidth)
        return cv::Size(width, height);
    const double factor = double(width) / kMaxKeyingWidth;
    return cv::Size(int(width / factor), int(height / factor));
}

bool BgOperatorBase::pasteBgMat(cv::Mat &frame, const cv::Mat &mask)
{
    if (m_bgMat.empty() || frame.size() != mask.size())
        return false;
    // The scaled matrix replaces m_bgMat, so following frames of the same size skip this step. As
    // the size differs, resize allocates a new buffer, and a matrix shared through setBgMat keeps
    // its pixels.
    if (m_bgMat.size() != frame.size())
        cv::resize(m_bgMat, m_bgMat, frame.size(), 0, 0, cv::INTER_LINEAR);
    // Starts as a second header on the same data; a conversion changes the channel count, so
    // cvtColor gives it a buffer of its own and m_bgMat keeps its format.
    cv::Mat background = m_bgMat;
    if (frame.channels() == 4 && background.channels() == 3)
        cv::cvtColor(m_bgMat, background, cv::COLOR_BGR2BGRA);
    else if (frame.channels() == 3 && background.channels() == 4)
        cv::cvtColor(m_bgMat, background, cv::COLOR_BGRA2BGR);
    // Catches what the conversions leave unmatched, such as another depth. With a differing type,
    // copyTo would reallocate the frame and lose the pixels outside the mask.
    if (background.type() != frame.type())
        return false;
    background.copyTo(frame, mask);
    return true;
}

void BgOperatorBase::keyPicture(const QImage &in, QImage &out, const KeyStep &key)
{
    if (in.width() <= 0 || in.height() <= 0)
        return;
    cv::Mat frame = ImageConverter::instance().qImageToMat(in);
    // The one format the converter only views: keyed in a copy.
    if (in.format() == QImage::Format_BGR888)
        frame = frame.clone();
    if (frame.empty())
        return;
    key(frame);
    // The result is assigned only if the conversion back yields a picture; otherwise out keeps its
    // earlier content.
    const QImage keyed = ImageConverter::instance().matToQImage(frame);
    if (!keyed.isNull())
        out = keyed.convertToFormat(in.format());
}

void BgOperatorBase::keyFrame(AVFrame *in, AVFrame **out, const KeyStep &key, bool atKeyingSize)
{
    if (!in || !out || in->width <= 0 || in->height <= 0)
        return;
    // With atKeyingSize, a 1920 x 1080 frame reaches the key step as 960 x 540, and the original
    // size is passed to the conversion back.
    const cv::Size size = atKeyingSize ? keyingSize(in->width, in->height) : cv::Size(in->width, in->height);
    cv::Mat frame;
    ImageConverter::instance().avFrameToMat(in, frame, false, size.width, size.height);
    if (frame.empty())
        return;
    key(frame);
    ImageConverter::instance().matToAvFrame(frame, *out, in->width, in->height);
}

void BgOperatorBase::loadBgImage(const std::string &path)
{
    // A failed load assigns a null picture, whose width and height are 0, so the recorded size
    // follows.
    m_bgImage = readBoundedPicture(path, "[BgOperatorBase::updateBgImg]");
    m_bgWidth = m_bgImage.width();
    m_bgHeight = m_bgImage.height();
}

// The file's stated size is read first; the picture is decoded to fit the
// largest output, never at a size the file merely claims. RGBA8888, or null.
QImage BgOperatorBase::readBoundedPicture(const std::string &path, const char *caller)
{
    const QString file = QString::fromUtf8(path.c_str());
    QImageReader reader(file);
    const QSize stated = reader.size();
    // A format whose reader cannot report a size is refused as well, because the limits below need
    // one.
    if (!stated.isValid() || stated.isEmpty()) {
        qInfo().noquote() << caller << "background" << file << "cannot be read:" << reader.errorString();
        return QImage();
    }
    if (stated.width() > kMaxStatedSide || stated.height() > kMaxStatedSide
        || qint64(stated.width()) * stated.height() > kMaxStatedPixels) {
        qInfo().noquote() << caller << "background" << file << "states" << stated << "; too large, not loaded";
        return QImage();
    }
    // Only larger pictures are scaled: 4000 x 3000 becomes 1440 x 1080. A 30000 x 1 strip would
    // scale to height 0, which expandedTo raises to 1.
    const QSize bound(kMaxBackgroundWidth, kMaxBackgroundHeight);
    const QSize fitted = stated.boundedTo(bound) == stated
        ? stated
        : stated.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    if (fitted != stated)
        reader.setScaledSize(fitted);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        qInfo().noquote() << caller << "background" << file << "cannot be read:" << reader.errorString();
        return QImage();
    }
    return picture.convertToFormat(QImage::Format_RGBA8888);
}
