/*
 * Keeps a filter's parameters and turns face detections into the per-face data that drawing code
 * reads. Detections are delivered by updateFaceDetectResult and fetched by takeFaceDetectResult
 * under one lock; parseFaceDetectResult then rebuilds the face lists, which share one index for
 * each face. Parameter updates pass through setFilterParas, which also fits a document page to its
 * channel. The parameter map doubles as scratch space while faces are parsed, so it ends up
 * holding the values of the last face kept.
 */
#include "BeautyFilterBase.h"

#include "vyoimage/VyoFilterTypes.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {

// Page sizes above these are shown smaller: the channel's texture limits.
constexpr int kMaxPageWidth = 5760;
constexpr int kMaxPageHeight = 5400;
// Landmarks read by index: the contour 0 to 32, the mouth 76 to 95, up to
// the pupils at 96 and 97.
constexpr int kContourPoints = 33;
constexpr int kMouthFirst = 76;
constexpr int kMouthLast = 95;
constexpr int kLandmarkPoints = 98;

QSize pageBound(int channelWidth, int channelHeight)
{
    // A square channel takes the portrait branch: 720 by 720 is bounded by 720 by 1280.
    if (channelWidth > channelHeight)
        return channelWidth <= 1280 && channelHeight <= 720 ? QSize(1280, 720) : QSize(1920, 1080);
    return channelWidth <= 720 && channelHeight <= 1280 ? QSize(720, 1280) : QSize(1080, 1920);
}

} // namespace

BeautyFilterBase::BeautyFilterBase(QObject *parent)
    : QObject(parent)
{
    // Queued slot calls between threads copy their arguments through the meta-type system, which
    // has to know the type by this name.
    qRegisterMetaType<FaceDetectResult>("FaceDetectResult");
}

BeautyFilterBase::~BeautyFilterBase() = default;

void BeautyFilterBase::setFilterParas(const ParameterMap &paras)
{
    // The channel sides are local, so fitting needs both in the same call, whereas the page size
    // may come from an earlier one.
    int channelWidth = 0;
    int channelHeight = 0;
    for (const auto &entry : paras) {
        const auto held = m_paras.find(entry.first);
        // The map itself is the list of accepted keys; what registerKeys has not entered is
        // ignored here.
        if (held == m_paras.end() || !std::isfinite(entry.second))
            continue;
        held->second = entry.second;
        const std::string &key = entry.first;
        if (key == FilterKey::kFirstPageWidth)
            m_firstPageWidth = float(entry.second);
        else if (key == FilterKey::kFirstPageHeight)
            m_firstPageHeight = float(entry.second);
        else if (key == FilterKey::kChannelWidth)
            channelWidth = int(entry.second);
        else if (key == FilterKey::kChannelHeight)
            channelHeight = int(entry.second);
    }
    if (m_firstPageWidth == 0.0f || m_firstPageHeight == 0.0f || channelWidth == 0 || channelHeight == 0)
        return;
    const QSize fitted = fitPageSize(m_firstPageWidth, m_firstPageHeight, channelWidth, channelHeight);
    // The fitted size replaces the given one in both the members and the map, so the two stay in
    // step and a later fit starts from it.
    m_firstPageWidth = float(fitted.width());
    m_firstPageHeight = float(fitted.height());
    m_paras[FilterKey::kFirstPageWidth] = fitted.width();
    m_paras[FilterKey::kFirstPageHeight] = fitted.height();
}

void BeautyFilterBase::parseFaceDetectResult(const FaceDetectResult &result, int width, int height)
{
    // Every list is emptied first, so a picture without faces leaves nothing of the previous
    // picture behind.
    m_faceParas.clear();
    m_mouthPoints.clear();
    m_contourPoints.clear();
    m_faceLandmarks.clear();
    m_faceAngles.clear();
    m_faceRects.clear();
    for (size_t i = 0; i < result.rects.size(); ++i) {
        cv::Rect box = result.rects[i];
        const cv::Rect &first = result.rects[0];
        // A later face is dropped when its top left corner lies strictly inside the first box,
        // whether or not that first box was itself kept.
        if (i > 0 && first.x < box.x && box.x < first.x + first.width && first.y < box.y
            && box.y < first.y + first.height)
            continue;
        // A box may reach beyond an edge by up to a fifth of the picture: at a width of 1000, an x
        // of -150 is kept and one of -201 is dropped.
        if (box.y < -0.2 * height || box.x < -0.2 * width || box.x + box.width > 1.2 * width
            || box.y + box.height > 1.2 * height)
            continue;
        // The detected box is stored before it is clipped, so these values can be negative or
        // reach past the picture, unlike the box handed to expandFaceRect.
        m_paras[FilterKey::kDetectFaceAreaX] = box.x;
        m_paras[FilterKey::kDetectFaceAreaY] = box.y;
        m_paras[FilterKey::kDetectFaceAreaWidth] = box.width;
        m_paras[FilterKey::kDetectFaceAreaHeight] = box.height;
        box.x = std::max(0, box.x);
        box.y = std::max(0, box.y);
        box.width = std::min(box.width, width - box.x);
        box.height = std::min(box.height, height - box.y);
        const cv::Rect area = expandFaceRect(box, width, height);
        m_paras[FilterKey::kFaceAreaX] = area.x;
        m_paras[FilterKey::kFaceAreaY] = area.y;
        m_paras[FilterKey::kFaceAreaWidth] = area.width;
        m_paras[FilterKey::kFaceAreaHeight] = area.height;

        std::vector<int> mouth;
        std::vector<int> contour;
        std::vector<int> landmarks;
        if (i < result.landmarks.size()) {
            landmarks = result.landmarks[i];
            // A shorter list than the model's gives no points at all.
            if (landmarks.size() < size_t(kLandmarkPoints * 2)) {
                if (!m_shortLandmarksLogged)
                    qInfo() << "[BeautyFilterBase::parseFaceDetectResult] a face has" << landmarks.size() / 2
                            << "landmarks, not" << kLandmarkPoints << "; its points are left out";
                m_shortLandmarksLogged = true;
                landmarks.clear();
            }
        }
        if (!landmarks.empty()) {
            // Landmarks are flat x, y pairs, so point 76 starts at index 152 and the mouth takes
            // 40 numbers. Mouth and contour are copied before the shift below and stay in picture
            // coordinates, while the full landmark list becomes relative to the face area.
            mouth.assign(landmarks.begin() + kMouthFirst * 2, landmarks.begin() + (kMouthLast + 1) * 2);
            contour.assign(landmarks.begin(), landmarks.begin() + kContourPoints * 2);
            for (size_t j = 0; j + 1 < landmarks.size(); j += 2) {
                landmarks[j] -= area.x;
                landmarks[j + 1] -= area.y;
            }
        }
        // One entry goes to each list even when the points are empty; readers pair the lists by
        // index, and a skipped entry would give a face its neighbour's points.
        m_faceParas.push_back(m_paras);
        m_mouthPoints.push_back(mouth);
        m_contourPoints.push_back(contour);
        m_faceLandmarks.push_back(landmarks);
    }
}

cv::Rect BeautyFilterBase::expandFaceRect(const cv::Rect &face, int width, int height) const
{
    // A box reaching more than a tenth of the picture beyond an edge is returned unchanged.
    if (face.x < -0.1 * width || face.y < -0.1 * height || face.x + face.width > 1.1 * width
        || face.y + face.height > 1.1 * height)
        return face;
    // A 200 by 200 face at (100, 200) in a 1280 by 720 picture has dx 20 and dy 40, and its area
    // is 240 by 320 at (90, 120). More is added above than below.
    const int dx = int(face.width * 0.1);
    const int dy = int(face.height * 0.2);
    const int left = std::max(0, face.x - dx / 2);
    const int top = std::max(0, face.y - 2 * dy);
    // When the left edge is cut at 0, the width is counted from the picture's edge, so the area
    // still ends 2 * dx past the face. The height below follows the same idea.
    int areaWidth = left > 0 ? face.width + 2 * dx : face.x + face.width + 2 * dx;
    if (left + areaWidth > width)
        areaWidth = width - left;
    int areaHeight = top > 0 ? face.height + 3 * dy : face.y + face.height + 2 * dy;
    if (top + areaHeight > height)
        areaHeight = height - top;
    // The width is rounded down to a multiple of 4, for example 243 to 240.
    return cv::Rect(left, top, areaWidth & ~3, areaHeight);
}

cv::Rect BeautyFilterBase::growFaceRect(const cv::Rect &face, int width, int height, const FaceGrowth &growth)
{
    const double outside = 1.0 + growth.sideLimit;
    // topLimit is compared with its sign, so a limit above the picture has to be negative, while
    // sideLimit is given as a positive share.
    if (face.x < -growth.sideLimit * width || face.y < growth.topLimit * height
        || face.x + face.width > outside * width || face.y + face.height > outside * height)
        return face;
    // With kFaceAreaGrowth, a 200 by 200 face at (100, 200) in a 1280 by 720 picture has dx 100
    // and dy 40, which gives 400 by 280 at (0, 160).
    const int dx = int(face.width * growth.dxFactor);
    const int dy = int(face.height * growth.dyFactor);
    const int left = std::max(0, face.x - dx);
    const int top = std::max(0, face.y - dy);
    const int areaWidth = std::min(face.width + 2 * dx, width - left);
    const int areaHeight = std::min(face.height + 2 * dy, height - top);
    return cv::Rect(left, top, areaWidth & ~3, areaHeight);
}

double BeautyFilterBase::valueOf(const ParameterMap &paras, const char *key)
{
    const auto found = paras.find(key);
    return found == paras.end() || !std::isfinite(found->second) ? 0.0 : found->second;
}

QVector4D BeautyFilterBase::normalisedFaceArea(const ParameterMap &paras, int width, int height)
{
    if (width <= 0 || height <= 0)
        return QVector4D();
    const float w = float(width);
    const float h = float(height);
    return QVector4D(float(valueOf(paras, FilterKey::kFaceAreaX)) / w, float(valueOf(paras, FilterKey::kFaceAreaY)) / h,
                     float(valueOf(paras, FilterKey::kFaceAreaWidth)) / w,
                     float(valueOf(paras, FilterKey::kFaceAreaHeight)) / h);
}

// Decides which keys setFilterParas will accept. A key already held goes back to 0, so starting
// values must be set afterwards.
void BeautyFilterBase::registerKeys(std::initializer_list<const char *> keys)
{
    for (const char *key : keys)
        m_paras[key] = 0.0;
}

bool BeautyFilterBase::takeFaceDetectResult(FaceDetectResult &out)
{
    // Taking changes the use count and may empty the list, so a read lock would not do.
    QWriteLocker lock(&m_faceLock);
    if (m_faceResults.isEmpty())
        return false;
    out = m_faceResults.first();
    // The count is tested after the result is copied: with a limit of 10 the eleventh take still
    // succeeds and empties the list, and the twelfth returns false with out untouched. A new
    // delivery starts the count again.
    if (++m_faceUseCount > m_faceMaxUses) {
        m_faceResults.clear();
        m_faceUseCount = 0;
    }
    return true;
}

void BeautyFilterBase::updateFaceDetectResult(FaceDetectResult faceDetectResult)
{
    QWriteLocker lock(&m_faceLock);
    m_faceResults.append(faceDetectResult);
    if (m_faceResults.size() > 1)
        m_faceResults.removeFirst();
    m_faceUseCount = 0;
}

void BeautyFilterBase::setUniforms(QOpenGLShaderProgram *, ParameterMap, int, int)
{
}

// True also guarantees that the anchor's x and y can be read from landmarks: the highest anchor,
// 97, needs indices 194 and 195 of at least 196 numbers.
bool BeautyFilterBase::stickerFits(const std::vector<int> &landmarks)
{
    const int anchor = int(m_stickerLayout.centerIndex);
    const char *reason = nullptr;
    if (!m_stickerLayoutLoaded)
        reason = "the sticker has no layout";
    else if (landmarks.size() < size_t(kLandmarkPoints * 2))
        reason = "the face has too few landmarks";
    else if (anchor < 0 || anchor >= kLandmarkPoints)
        reason = "the layout's anchor is no landmark";
    if (!reason)
        return true;
    if (!m_stickerMisfitLogged)
        qInfo() << "[BeautyFilterBase::stickerFits] no sticker drawn on a face:" << reason << "("
                << landmarks.size() / 2 << "landmarks, anchor" << anchor << ")";
    m_stickerMisfitLogged = true;
    return false;
}

QSize BeautyFilterBase::fitPageSize(double pageWidth, double pageHeight, int channelWidth, int channelHeight)
{
    const QSize bound = pageBound(channelWidth, channelHeight);
    const bool landscape = bound.width() > bound.height();
    int width = int(pageWidth);
    int height = int(pageHeight);
    // Sizes that truncate to zero or less leave here, before they could act as a divisor.
    if (width <= 0 || height <= 0)
        return QSize(width, height);
    const double ratio = pageHeight / pageWidth;
    // Only the channel's longer direction limits the page. A 2000 by 3000 page in a 1920 by 1080
    // channel becomes 1920 by 2880, taller than the channel.
    if (pageWidth > bound.width() && landscape) {
        width = bound.width();
        height = int(width * ratio);
    } else if (pageHeight > bound.height() && !landscape) {
        height = bound.height();
        width = int(height / ratio);
    }
    // The second limit still uses the original ratio. A 1000 by 8000 page in a landscape channel
    // becomes 675 by 5400 here, and the width is then cut to 672.
    if (width > height && width > kMaxPageWidth) {
        width = kMaxPageWidth;
        height = int(kMaxPageWidth * ratio);
    } else if (height > width && height > kMaxPageHeight) {
        height = kMaxPageHeight;
        width = int(kMaxPageHeight / ratio);
    }
    return QSize(width & ~3, height);
}
