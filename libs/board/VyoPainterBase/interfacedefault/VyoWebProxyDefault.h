#pragma once

#include "VyoPainterBase/interface/VyoWebProxy.h"

#include <QMap>
#include <QPointer>

namespace VyoPainterBase {

class VyoAssistFileDownloader;

// The board's web service when the host supplies none: fetches pictures by
// address, one download per item id at a time, each answered once; the
// other services keep VyoWebProxy's failure answers. GUI thread.
class VyoWebProxyDefault : public VyoWebProxy
{
public:
    VyoWebProxyDefault();
    // Downloads still running are stopped without answering.
    ~VyoWebProxyDefault() override;

    void downloadPixFromCos(const QString &id, const QString &url, bool isFullUrl) override;

private:
    void onfinished(QString id);
    void onerror(QString id, int errorCode, const QString &errorString);
    // Takes the id's downloader out; released at the next turn of the loop,
    // as its own signal is still on the stack.
    QPointer<VyoAssistFileDownloader> release(const QString &id);

    QMap<QString, QPointer<VyoAssistFileDownloader>> m_downloaders;
};

} // namespace VyoPainterBase
