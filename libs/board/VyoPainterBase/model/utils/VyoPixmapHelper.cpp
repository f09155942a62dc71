/*
 * Keeps a picture's address and passes picture access on to a shared data object that several
 * helpers may hold. Until setSharedData supplies that object, setters drop their input and getters
 * return empty values. The address lives in the helper itself, so it works without shared data.
 * The static functions hand their arguments unchanged to PictureCoding and touch no helper state.
 */
#include "VyoPixmapHelper.h"

#include "VyoPainterBase/model/utils/PictureCoding.h"
#include "VyoPainterBase/model/utils/PixHelperBase.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

namespace VyoPainterBase {

VyoPixmapHelper::VyoPixmapHelper(const VyoXUuid &id)
    : m_id(id)
{
}

void VyoPixmapHelper::setPixmap(const QPixmap &pixmap)
{
    // Without shared data the picture is dropped, not kept for later, so setSharedData has to come
    // first. With it, the change shows in every helper holding the same object.
    if (m_sharedData)
        m_sharedData->setPixmap(pixmap);
}

void VyoPixmapHelper::setPixData(const QByteArray &bytes)
{
    if (m_sharedData)
        m_sharedData->setPixData(bytes);
}

void VyoPixmapHelper::setOriginData(const QByteArray &bytes)
{
    if (m_sharedData)
        m_sharedData->setOriginData(bytes);
}

QByteArray VyoPixmapHelper::getPixData() const
{
    return m_sharedData ? m_sharedData->getPixData() : QByteArray();
}

QByteArray VyoPixmapHelper::getOriginData() const
{
    return m_sharedData ? m_sharedData->getOriginData() : QByteArray();
}

QSize VyoPixmapHelper::getSize() const
{
    // The fallback QSize is invalid (-1 by -1), which tells "no data" from a real size.
    return m_sharedData ? m_sharedData->getSize() : QSize();
}

bool VyoPixmapHelper::hasPixmap() const
{
    return m_sharedData && m_sharedData->hasPixmap();
}

QPixmap VyoPixmapHelper::getPixmap() const
{
    if (!m_sharedData)
        return QPixmap();
    // May return the preview, so a caller that needs full resolution asks hasPixmap first.
    return m_sharedData->hasPixmap() ? m_sharedData->getFullPixmap() : m_sharedData->getPreviewPixmap();
}

void VyoPixmapHelper::setCosUrl(const QString &url, bool isFullUrl)
{
    QString text = url;
    if (isFullUrl) {
        static const QRegularExpression slashes(QStringLiteral("/+"));
        QUrl address(url, QUrl::TolerantMode);
        // Only the path is cleaned, so the double slash after the scheme and the query stay:
        // "/a//b///c.png" becomes "/a/b/c.png". Reading it decoded and setting it in DecodedMode
        // belong together; otherwise a literal percent sign would be taken for the start of an
        // escape.
        QString path = address.path(QUrl::FullyDecoded);
        path.replace(slashes, QStringLiteral("/"));
        address.setPath(path, QUrl::DecodedMode);
        text = address.toString();
    }
    // A partial address is stored exactly as given, and the flag is stored with it so that toJson
    // describes the same address.
    m_cosUrl = text;
    m_fullUrl = isFullUrl;
}

QByteArray VyoPixmapHelper::toJson() const
{
    // The flag is written as text, not as a JSON boolean, so a reader has to compare strings.
    const QJsonObject image{{QStringLiteral("isFullUrl"), m_fullUrl ? QStringLiteral("1") : QStringLiteral("0")},
                            {QStringLiteral("url"), m_cosUrl}};
    return QJsonDocument(QJsonObject{{QStringLiteral("bbImage"), image}}).toJson(QJsonDocument::Compact);
}

QByteArray VyoPixmapHelper::encodePixmap(const QPixmap &pixmap)
{
    return PictureCoding::encodePixmap(pixmap);
}

QPixmap VyoPixmapHelper::decodePixmap(const QByteArray &bytes, bool useReader)
{
    return PictureCoding::decodePixmap(bytes, useReader);
}

QByteArray VyoPixmapHelper::makeThumbnailData(const QPixmap &pixmap)
{
    return PictureCoding::makeThumbnailData(pixmap);
}

QByteArray VyoPixmapHelper::compressPixData(const QByteArray &bytes)
{
    return PictureCoding::compressPixData(bytes);
}

QPixmap VyoPixmapHelper::loadPixmap(const QString &path)
{
    return PictureCoding::loadPixmap(path);
}

bool VyoPixmapHelper::isWithinPixelBound(const QSize &size)
{
    return PictureCoding::isWithinPixelBound(size);
}

} // namespace VyoPainterBase
