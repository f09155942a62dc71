#pragma once

#include <QByteArray>
#include <QObject>
#include <QPixmap>
#include <QString>

namespace VyoPainterBase {

// The board's web services as its host supplies them. Ids are the text form
// of an item's VyoXUuid. Every default answers failure inside the call (no
// cloud here) or does nothing; a host's subclass overrides an operation and
// emits its signal when the work ends. GUI thread.
class VyoWebProxy : public QObject
{
    Q_OBJECT

public:
    explicit VyoWebProxy(QObject *parent = nullptr);

    // Background removal of the item's uploaded picture.
    virtual void mattingPixmap(const QString &id, const QString &url);
    virtual void asyncUploadPix2Cos(const QString &id, const QPixmap &pixmap);
    // complete: whether url is already a whole address.
    virtual void downloadPixFromCos(const QString &id, const QString &url, bool complete);
    virtual void requestGetClouddiskFilesInfoByHomeworkFileId(QString fileId);
    virtual void requestTransFileDetail(quint64 first, quint64 second);
    virtual void requestSharedFileDetail(quint64 first, quint64 second);
    // An address with a scheme unchanged; a bare one gets "https://" (never
    // a downgrade to plain http).
    virtual QString getUrlByWithoutCdn(const QString &url);

signals:
    void responseFileUrl(QString url);
    void responseFileUrlByFileId(const QString &fileId, const QString &url);
    void signalFinishUploadPix2Cos(const QString &id, bool isSucceed, const QString &cosUrl);
    void signalFinishDownloadPixFromCos(const QString &id, bool isSucceed, const QByteArray &pix);
    void signalFinishMattingFinished(const QString &id, bool isSucceed, const QString &newImageUrl);
};

} // namespace VyoPainterBase
