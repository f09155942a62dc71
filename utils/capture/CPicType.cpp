/*
 * Reads picture and page files, shrinks them to the size worth keeping and hands them on with a
 * changed flag. Both load calls go through readFitted, which checks the declared size, decodes,
 * and asks getLoadSize for the target. That target rests on the area and reference size set by
 * changeOutput, which loads the file again when the target moves. Decoding and scaling happen
 * outside m_mutex; only the finished picture is swapped in under it.
 */
#include "CPicType.h"

#include "vyoimage/OpenglImageManager.h"
#include "SettingsDataManager.h"

#include <QDebug>
#include <QImageReader>
#include <QMutexLocker>

#include <algorithm>

namespace {

// Bounds checked on the header before decoding, so a broken or hostile file
// cannot make us allocate gigabytes.
constexpr int kMaxSide = 16384;
// For squarish pictures this bound is met before kMaxSide: 10000 x 10000 just passes, while 16384
// x 16384 would be over 268 million pixels.
constexpr qint64 kMaxPixels = 100LL * 1000 * 1000;
constexpr int kCapWidth = 5760;
constexpr int kCapHeight = 5400;

bool tooLarge(const QSize &size)
{
    return size.width() > kMaxSide || size.height() > kMaxSide
        || qint64(size.width()) * size.height() > kMaxPixels;
}

} // namespace

CPicType::CPicType(int sceneId, int channelId, QObject *parent)
    : CFileBase(nullptr)
{
    // The base gets nullptr, so deleting the given parent does not delete this source.
    Q_UNUSED(parent)
    m_iSceneId = sceneId;
    m_iChannelId = channelId;
    m_eMergeType = NO_MERGE;
}

QImage CPicType::readFitted(const QString &path)
{
    QImageReader reader(path);
    // The content decides, not the file's suffix: a PNG named .jpg still loads.
    reader.setDecideFormatFromContent(true);
    const QSize declared = reader.size();
    if (declared.isValid() && tooLarge(declared)) {
        qWarning() << "[CPicType] picture" << path << "is" << declared << ", beyond the bound; not loaded";
        return QImage();
    }
    QImage picture = reader.read();
    if (picture.isNull()) {
        qWarning() << "[CPicType] cannot read picture" << path << ":" << reader.errorString();
        return picture;
    }
    // The size before scaling, from which changeOutput can work out a new target without opening
    // the file.
    m_fileSize = picture.size();
    const QSize fitted = getLoadSize(picture.size());
    if (fitted != picture.size())
        picture = picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (picture.format() != QImage::Format_RGBA8888)
        picture = picture.convertToFormat(QImage::Format_RGBA8888);
    return picture;
}

bool CPicType::load(QString path, bool flag)
{
    Q_UNUSED(flag)
    const QImage picture = readFitted(path);
    // Taken only after decoding, so a slow file does not hold up the threads reading the old
    // picture.
    QMutexLocker lock(&m_mutex);
    m_image = picture;
    m_strFilePath = path;
    // A new picture must reach the engine flagged as changed.
    m_bChanged = true;
    // True even after a failed read. m_image is then null, sendSingleImage sends nothing and
    // getImgRect falls back to 100 x 100.
    return true;
}

bool CPicType::loadPdfNextPage(QString path)
{
    const QImage page = readFitted(path);
    QMutexLocker lock(&m_mutex);
    m_imgNextPage = page;
    return true;
}

bool CPicType::setImg(QImage &picture)
{
    if (picture.width() == 0)
        return true;
    // A deep copy, so the caller may reuse its pixels afterwards.
    const QImage copy = picture.copy();
    QMutexLocker lock(&m_mutex);
    m_image = copy;
    m_bChanged = true;
    return true;
}

bool CPicType::sendSingleImage()
{
    QImage picture;
    bool changed = false;
    {
        QMutexLocker lock(&m_mutex);
        if (m_image.width() == 0)
            return true;   // nothing to show yet; the flag waits for the picture
        // Picture and flag are taken in one step. A load that comes later sets the flag anew for
        // the next frame, and the send below runs without the lock.
        picture = m_image;
        changed = m_bChanged;
        m_bChanged = false;
    }
    OpenglImageManager::instance()->sendChannelFrame(m_iSceneId, m_iChannelId, picture, false, changed,
                                                     m_bSourceError);
    return true;
}

bool CPicType::getImg(QImage &out)
{
    QMutexLocker lock(&m_mutex);
    out = m_image;
    return m_bChanged;
}

bool CPicType::getPdfNextPage(QImage &out)
{
    QMutexLocker lock(&m_mutex);
    out = m_imgNextPage;
    const bool changed = m_bChanged;
    m_bChanged = false;
    return changed;
}

QRect CPicType::getImgRect()
{
    QMutexLocker lock(&m_mutex);
    if (m_image.width() == 0)
        return QRect(0, 0, 100, 100);
    return m_image.rect();
}

void CPicType::changeOutput(int width, int height, const QRect &visible)
{
    Q_UNUSED(visible)
    if (height < width) {
        // 1280 x 720 stays with the small reference, and 1281 x 720 already gets 1920 x 1080. A
        // square area takes the portrait branch.
        const bool large = width > 1280 || height > 720;
        m_iRefWidth = large ? 1920 : 1280;
        m_iRefHeight = large ? 1080 : 720;
    } else {
        const bool large = width > 720 || height > 1280;
        m_iRefWidth = large ? 1080 : 720;
        m_iRefHeight = large ? 1920 : 1280;
    }
    // Must be set before getLoadSize is called below, which reads it along with the reference
    // size.
    m_areaSize = QSize(width, height);
    // A new area size decodes the file again only when the picture's size changes.
    if (!m_strFilePath.isEmpty() && getLoadSize(m_fileSize) != getImgRect().size())
        load(m_strFilePath, false);
    // Locked only now, because load and getImgRect take the same non-recursive mutex. The flag is
    // set even without a reload, so the picture is sent again for the new area.
    QMutexLocker lock(&m_mutex);
    m_bChanged = true;
}

QSize CPicType::shownSize(const QSize &picture, const QSize &area)
{
    if (picture.isEmpty() || area.isEmpty())
        return picture;
    const double w = picture.width();
    const double h = picture.height();
    // A 4000 x 3000 picture in a 1000 x 500 area needs 0.25 upright and 0.333 turned. The larger
    // wins and gives 1333 x 1000, whose shorter side still covers the 1000 after a quarter turn.
    const double upright = std::max(area.width() / w, area.height() / h);
    const double turned = std::max(area.height() / w, area.width() / h);
    const double scale = std::max(upright, turned);
    if (scale >= 1.0)
        return picture;
    // Down to a whole pixel, past the rounding noise of a side that meets the area's exactly.
    const auto side = [scale](double length) { return std::max(1, int(length * scale + 1e-6)); };
    return QSize(side(w), side(h));
}

QSize CPicType::getLoadSize(const QSize &size)
{
    // No changeOutput yet: the reference comes from the settings and is kept until changeOutput
    // replaces it.
    if (m_iRefWidth == 0 || m_iRefHeight == 0) {
        const SettingsDataManager *settings = SettingsDataManager::Instance();
        const bool large = settings->getUserResolutionType() != 0;
        const int longSide = large ? 1920 : 1280;
        const int shortSide = large ? 1080 : 720;
        const bool portrait = settings->isViewPortrait();
        m_iRefWidth = portrait ? shortSide : longSide;
        m_iRefHeight = portrait ? longSide : shortSide;
    }
    const QSize shown = shownSize(size, m_areaSize);
    const int w = shown.width();
    const int h = shown.height();
    if (w <= 0 || h <= 0)
        return size;
    // The file's own proportions: the shown size is rounded.
    const double ratio = double(size.height()) / double(size.width());
    int outW = w;
    int outH = h;
    // Only the reference's longer direction limits the picture. With a 1920 x 1080 reference and
    // no area set, a 3000 x 6000 page becomes 1920 x 3840, its height left free for scrolling.
    if (w > m_iRefWidth && m_iRefWidth > m_iRefHeight) {
        outW = m_iRefWidth;
        outH = int(m_iRefWidth * ratio);
    } else if (h > m_iRefHeight && m_iRefWidth < m_iRefHeight) {
        outH = m_iRefHeight;
        outW = int(m_iRefHeight / ratio);
    }
    // The last cap is on the longer side: a 1000 x 15000 page that passed the step above becomes
    // 360 x 5400.
    if (outW > outH && outW > kCapWidth) {
        outW = kCapWidth;
        outH = int(kCapWidth * ratio);
    } else if (outH > outW && outH > kCapHeight) {
        outH = kCapHeight;
        outW = int(kCapHeight / ratio);
    }
    // The width goes down to a multiple of four, so 1333 becomes 1332; the height is not adjusted
    // to match.
    return QSize(outW & ~3, outH);
}

QImage CPicType::changePdfSrcImgSize(int width, int height, const QImage &page)
{
    if (page.width() == 0 || width <= 0) {
        qWarning() << "[CPicType] cannot letterbox a page of" << page.size() << "to width" << width;
        return QImage();
    }
    // A very flat page can come out with no height at this width, so it is refused before bandPage
    // gets it.
    if (pageHeightAtWidth(page, width) <= 0) {
        qWarning() << "[CPicType] page of" << page.size() << "is too flat for width" << width;
        return QImage();
    }
    return bandPage(page, width, height);
}
