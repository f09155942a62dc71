/*
 * Answers each picture request with a failure signal emitted before the call returns, so a caller
 * must connect and note its pending id first. The three file-detail requests emit nothing, so no
 * caller may wait on them. Address completion is independent and keeps no state.
 */
#include "VyoWebProxy.h"

#include <QRegularExpression>

namespace VyoPainterBase {

VyoWebProxy::VyoWebProxy(QObject *parent)
    : QObject(parent)
{
}

void VyoWebProxy::mattingPixmap(const QString &id, const QString &url)
{
    Q_UNUSED(url)
    emit signalFinishMattingFinished(id, false, QString());
}

void VyoWebProxy::asyncUploadPix2Cos(const QString &id, const QPixmap &pixmap)
{
    Q_UNUSED(pixmap)
    emit signalFinishUploadPix2Cos(id, false, QString());
}

void VyoWebProxy::downloadPixFromCos(const QString &id, const QString &url, bool complete)
{
    Q_UNUSED(url)
    Q_UNUSED(complete)
    emit signalFinishDownloadPixFromCos(id, false, QByteArray());
}

void VyoWebProxy::requestGetClouddiskFilesInfoByHomeworkFileId(QString fileId)
{
    Q_UNUSED(fileId)
}

void VyoWebProxy::requestTransFileDetail(quint64 first, quint64 second)
{
    Q_UNUSED(first)
    Q_UNUSED(second)
}

void VyoWebProxy::requestSharedFileDetail(quint64 first, quint64 second)
{
    Q_UNUSED(first)
    Q_UNUSED(second)
}

QString VyoWebProxy::getUrlByWithoutCdn(const QString &url)
{
    // A scheme is letters, digits, "+", "-" or "." before "://".
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    if (url.isEmpty() || scheme.match(url).hasMatch())
        return url;
    if (url.startsWith(QLatin1String("//")))
        return QStringLiteral("https:") + url;
    return QStringLiteral("https://") + url;
}

} // namespace VyoPainterBase
