#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QPointer>

#include <memory>

namespace VyoPainterBase {

class PixHelperBase;
class VyoPixmapHelper;
class VyoWebProxy;

// One board's pictures: a holder per picture or skin item, kept here and
// deleted on removal; uploads, downloads and background removal through the
// host's web service, each outcome reported by item id; pictures shared
// between items of one address through the process-wide pool. Holders are
// watched: a deleted one counts as absent. GUI thread.
class UtilsPixmapMngr : public QObject
{
    Q_OBJECT

public:
    explicit UtilsPixmapMngr(VyoWebProxy *webProxy);
    ~UtilsPixmapMngr() override;

    // The id's live holder, else a new one.
    VyoPixmapHelper *getPixmapHelper(const VyoXUuid &id);
    void removePixmapHelper(const VyoXUuid &id);
    // Drops the entry without releasing or deleting the holder.
    void forgetPixmapHelper(const VyoXUuid &id);
    void clear();

    void setPixmapSource(QPointer<VyoPixmapHelper> helper, const QString &url, bool isFullUrl);
    void setPixmapData(QPointer<VyoPixmapHelper> helper, const QByteArray &bytes);
    void setOriginData(QPointer<VyoPixmapHelper> helper, const QByteArray &bytes);
    void setPixmap(QPointer<VyoPixmapHelper> helper, const QPixmap &pixmap);

    void asyncUploadPix2Cos(const VyoXUuid &id);
    void downloadPixmap(const VyoXUuid &id);
    void mattingPixmap(const VyoXUuid &id);

    bool isDownloading() const { return m_downloadCount > 0; }
    int downloadCount() const { return m_downloadCount; }
    // Address prefix -> the download base that replaces the host.
    void setCosDownloadDomain(const QMap<QString, QString> &domains) { m_cosDownloadDomain = domains; }
    // The address a download of the cloud address goes to.
    QString downloadAddress(const QString &cosUrl) const;
    void setLocalPath(const QString &path);

signals:
    void signalFinishUploadPix2Cos(VyoPainterBase::VyoXUuid id, bool isSucceed);
    void signalFinishDownloadPixFromCos(VyoPainterBase::VyoXUuid id, bool isSucceed);
    void signalMattingFinished(VyoPainterBase::VyoXUuid id, bool isSucceed, QString newImageUrl);
    void finishDownload();

public slots:
    void onFinishUploadPix2Cos(const QString &id, bool isSucceed, const QString &cosUrl);
    void onFinishDownloadPixFromCos(const QString &id, bool isSucceed, const QByteArray &pix);
    void onFinishMattingFinished(const QString &id, bool isSucceed, const QString &newImageUrl);

private:
    QPointer<VyoPixmapHelper> liveHelper(const VyoXUuid &id) const;
    void registerSharedData(VyoPixmapHelper *helper);
    void release(VyoPixmapHelper *helper);

    QPointer<VyoWebProxy> m_webProxy;
    QMap<VyoXUuid, QPointer<VyoPixmapHelper>> m_pixmapHelpers;
    QMap<VyoXUuid, std::shared_ptr<PixHelperBase>> m_pendingData;
    QList<VyoXUuid> m_mattingIds;
    QString m_localPath;
    QMap<QString, QString> m_cosDownloadDomain;
    int m_downloadCount = 0;
};

} // namespace VyoPainterBase
