#pragma once

#include "nativeBridge/VyoWebBridge.h"

#include <QString>

class PPTWebview;

// The "myHtmlPpt" object of a slide page: the player's calls back into the
// program, each passed on to the slide view that is this object's Qt parent.
// Calls from a page outside the content service are refused.
class PPTWebBridge : public VyoWebBridge
{
    Q_OBJECT

public:
    PPTWebBridge(VyoWebView *view, QObject *parent);

signals:
    void edpLoad(const QString &fileId);

public slots:
    void loadHtmlFinished();
    void edpSlideFinish();
    void getAnimationStates(const QString &running);
    void getDisplayPage(const QString &page);
    void getHtmlPptStatus(const QString &statusMsg);
    void previewAndNoteInfoReady(const QString &infoJson);
    void playVideo(const QString &videoJson);
    void snapshotFinished(const QString &strJson);

private:
    PPTWebview *acceptingView(const char *method) const;
};
