#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/model/utils/PictureCoding.h"

#include <QByteArray>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <memory>

namespace VyoPainterBase {

class PixHelperBase;

// The picture holder of one picture or skin item: its cloud address and
// the (possibly shared) decoded picture. Also offers the board's picture
// coding (PictureCoding). GUI thread.
class VyoPixmapHelper : public QObject
{
public:
    // The data size previews and thumbnails aim at.
    static constexpr double kThumbnailBytes = PictureCoding::kThumbnailBytes;

    explicit VyoPixmapHelper(const VyoXUuid &id);

    void setPixmap(const QPixmap &pixmap);
    void setPixData(const QByteArray &bytes);
    void setOriginData(const QByteArray &bytes);
    QByteArray getPixData() const;
    QByteArray getOriginData() const;
    QSize getSize() const;
    bool hasPixmap() const;
    // The full picture, else the preview.
    QPixmap getPixmap() const;

    // A full address gets single slashes in its path.
    void setCosUrl(const QString &url, bool isFullUrl);
    QString getUrl() const { return m_cosUrl; }
    bool isFullUrl() const { return m_fullUrl; }
    VyoXUuid getId() const { return m_id; }
    std::shared_ptr<PixHelperBase> getSharedData() const { return m_sharedData; }
    void setSharedData(std::shared_ptr<PixHelperBase> data) { m_sharedData = std::move(data); }
    void setOriginUrl(const QString &url) { m_originUrl = url; }
    QString getOriginUrl() const { return m_originUrl; }
    void setUseCosUrl(bool use) { m_useCosUrl = use; }
    bool isUseCosUrl() const { return m_useCosUrl; }
    void setDownloading() { m_downloading = true; }
    bool isDownloading() const { return m_downloading; }
    // {"bbImage":{"isFullUrl":"1"|"0","url":...}}
    QByteArray toJson() const;

    // The picture coding's operations (PictureCoding tells what each does).
    static QByteArray encodePixmap(const QPixmap &pixmap);
    static QPixmap decodePixmap(const QByteArray &bytes, bool useReader);
    static QByteArray makeThumbnailData(const QPixmap &pixmap);
    static QByteArray compressPixData(const QByteArray &bytes);
    static QPixmap loadPixmap(const QString &path);
    static bool isWithinPixelBound(const QSize &size);

private:
    std::shared_ptr<PixHelperBase> m_sharedData;
    bool m_downloading = false;
    VyoXUuid m_id;
    bool m_fullUrl = false;
    QString m_cosUrl;
    QString m_originUrl;
    bool m_useCosUrl = true;
};

} // namespace VyoPainterBase
