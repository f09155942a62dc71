/*
 * Carries a source's pictures to the effects engine along three paths: single frames, document
 * pages and transition steps. Each path pulls its pixels through a virtual getter, so a subclass
 * usually supplies pictures and leaves the hand-over to the base. The setters just store ids, clip
 * values and partners, which the next hand-over reads, so they have to be called first. A picture
 * of width 0 means there is nothing to show on any of the paths.
 */
#include "CFileBase.h"

#include "vyoimage/OpenglImageManager.h"

#include <QDebug>

#include <cstring>

namespace {

constexpr int kEmptyWidth = 1280;
constexpr int kEmptyHeight = 720;
const QColor kPageBand(245, 246, 247, 255);

// What the engine gets in place of a missing picture: it always needs two.
QImage transparentPicture()
{
    QImage picture(kEmptyWidth, kEmptyHeight, QImage::Format_RGBA8888);
    picture.fill(Qt::transparent);
    return picture;
}

QImage orTransparent(const QImage &picture)
{
    return picture.width() == 0 ? transparentPicture() : picture;
}

} // namespace

CFileBase::CFileBase(QObject *parent)
    : QObject(parent)
{
}

CFileBase::~CFileBase() = default;

bool CFileBase::setAnimation(MergeType kind)
{
    m_eMergeType = kind;
    return true;
}

bool CFileBase::processAnimation(uint step, QRect rect)
{
    // A step needs a partner set through to or from; without one nothing reaches the engine.
    if (!m_pToSource && !m_pFromSource)
        return false;
    OpenglImageManager::instance()->merge2Images(m_iSceneId, m_iChannelId, transitionStep(step, rect));
    return true;
}

_merge_img_param CFileBase::transitionStep(uint step, const QRect &rect)
{
    QImage outgoing;
    QImage incoming;
    // With a to partner this source is the one leaving, so its own picture is outgoing and the
    // partner's incoming. With just a from partner the roles swap. If both are set, the to partner
    // wins.
    if (m_pToSource) {
        m_pToSource->getImg(incoming);
        getImg(outgoing);
    } else if (m_pFromSource) {
        m_pFromSource->getImg(outgoing);
        getImg(incoming);
    }
    _merge_img_param param;
    param.first = orTransparent(outgoing);
    param.second = orTransparent(incoming);
    param.type = m_eMergeType;
    param.step = int(step);
    param.rect = rect;
    param.clipType = m_iClipType;
    param.dstWidth = m_iDstWidth;
    param.dstHeight = m_iDstHeight;
    param.moveDirection = m_iMoveDirection;
    return param;
}

bool CFileBase::sendSingleImage()
{
    QImage picture;
    const bool changed = takeImg(picture);
    OpenglImageManager *engine = OpenglImageManager::instance();
    if (picture.width() != 0) {
        engine->sendChannelFrame(m_iSceneId, m_iChannelId, picture, false, changed, m_bSourceError);
        // The canvas's ticks move off a video's frame times when they meet
        // the same frame twice.
        const bool another = picture.cacheKey() != m_sentPictureKey;
        // Copies of one QImage share a cacheKey, so a repeat is found without comparing pixels.
        // Frames A, A, B, each reported as changed, return true, false, true. The engine still
        // gets the source's own changed flag.
        m_sentPictureKey = picture.cacheKey();
        return changed && another;
    }
    // A share with nothing captured yet clears its channel instead of
    // leaving the last picture of another source there.
    if (qstrcmp(metaObject()->className(), "CSSCaptureType") == 0)
        engine->sendChannelFrame(m_iSceneId, m_iChannelId, transparentPicture(), false, true, m_bSourceError);
    return false;
}

bool CFileBase::sendPdfNextPage(int width, int height)
{
    QImage page;
    const bool changed = getPdfNextPage(page);
    page = fitPage(page, width, height);
    // One test covers both a source without a page and a width that fitPage refused.
    if (page.width() != 0)
        OpenglImageManager::instance()->sendNextPage(m_iSceneId, m_iChannelId, page, false, changed);
    return true;
}

QImage CFileBase::fitPage(const QImage &page, int width, int height)
{
    // The empty test has to come first, because pageHeightAtWidth divides by the page's width. A
    // page already at the target width is returned without bands, even if it is lower than height.
    if (page.width() == 0 || width == page.width())
        return page;
    if (width <= 0) {
        qWarning() << "[CFileBase] a document page cannot be fitted to width" << width << "; nothing is sent";
        return QImage();
    }
    return bandPage(page, width, height);
}

int CFileBase::pageHeightAtWidth(const QImage &page, int width)
{
    // The cast drops the fraction: a 1000x1415 page at width 500 gives 707, not 708.
    return int(float(width) / float(page.width()) * float(page.height()));
}

QImage CFileBase::bandPage(const QImage &page, int width, int height)
{
    const int scaledHeight = pageHeightAtWidth(page, width);
    // The conversion gives the scaled page the canvas's pixel format, which the row copy below
    // relies on.
    const QImage scaled = page.scaled(width, scaledHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGBA8888);
    // A page that is too high is not cropped; it keeps its full scaled height.
    if (scaledHeight >= height)
        return scaled;
    // A 1280x720 page fitted to 960x1080 scales to 960x540, leaving a band of 270 rows above and
    // below. With an odd remainder the extra row falls to the lower band.
    const int band = (height - scaledHeight) / 2;
    // Same width and same format as scaled, so the rows are equally long and can be copied whole.
    QImage canvas(width, height, QImage::Format_RGBA8888);
    canvas.fill(kPageBand);
    // The canvas already has the band colour above and below the page.
    for (int row = 0; row < scaled.height(); ++row)
        memcpy(canvas.scanLine(band + row), scaled.constScanLine(row), size_t(scaled.bytesPerLine()));
    return canvas;
}

bool CFileBase::to(CFileBase *next)
{
    // The partner is borrowed, not owned: it must outlive the steps that read it, and a null
    // pointer takes it away.
    m_pToSource = next;
    return true;
}

bool CFileBase::from(CFileBase *previous)
{
    m_pFromSource = previous;
    return true;
}

bool CFileBase::getImg(QImage &out)
{
    // Leaves out untouched, so a source that overrides neither getter counts as having no picture.
    Q_UNUSED(out)
    return true;
}

bool CFileBase::takeImg(QImage &out)
{
    return getImg(out);
}

bool CFileBase::getPdfNextPage(QImage &out)
{
    Q_UNUSED(out)
    return true;
}

QImage CFileBase::statusCard() const
{
    return QImage();
}

QRect CFileBase::getImgRect()
{
    return QRect(0, 0, 100, 100);
}

void CFileBase::setDataFile(QJsonObject data)
{
    m_jsonDataFile = data;
}

void CFileBase::setPptType(QString kind)
{
    m_strPptType = kind;
}

bool CFileBase::load(QString path, bool flag)
{
    Q_UNUSED(path)
    Q_UNUSED(flag)
    return true;
}

void CFileBase::setDstClipType(int clipType, int width, int height)
{
    // These values travel with transition steps only; sendSingleImage does not pass them on.
    m_iClipType = clipType;
    m_iDstWidth = width;
    m_iDstHeight = height;
}

void CFileBase::setMoveDirection(int direction)
{
    m_iMoveDirection = direction;
}

bool CFileBase::startCapture()
{
    return true;
}

bool CFileBase::stopCapture()
{
    return true;
}

bool CFileBase::reopen()
{
    return true;
}

void CFileBase::clearImage()
{
}

bool CFileBase::hideState()
{
    return false;
}

bool CFileBase::resumeCapture()
{
    return true;
}

void CFileBase::hideAppWindow()
{
}

void CFileBase::setSceneId(int id)
{
    m_iSceneId = id;
}

void CFileBase::setChannelId(int id)
{
    m_iChannelId = id;
}

void CFileBase::changeOutput(int width, int height, const QRect &visible)
{
    Q_UNUSED(width)
    Q_UNUSED(height)
    Q_UNUSED(visible)
}
