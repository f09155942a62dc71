#include "PPTWebBridge.h"

#include "PPTWebview.h"

PPTWebBridge::PPTWebBridge(VyoWebView *view, QObject *parent)
    : VyoWebBridge(view, parent)
{
}

void PPTWebBridge::loadHtmlFinished()
{
    if (PPTWebview *view = acceptingView("loadHtmlFinished"))
        view->loadHtmlFinished();
}

void PPTWebBridge::edpSlideFinish()
{
    if (PPTWebview *view = acceptingView("edpSlideFinish"))
        view->edpSlideFinish();
}

void PPTWebBridge::getAnimationStates(const QString &running)
{
    if (PPTWebview *view = acceptingView("getAnimationStates"))
        view->getAnimationStates(running == QLatin1String("true"));
}

void PPTWebBridge::getDisplayPage(const QString &page)
{
    if (PPTWebview *view = acceptingView("getDisplayPage"))
        view->getDisplayPage(page.toInt());
}

void PPTWebBridge::getHtmlPptStatus(const QString &statusMsg)
{
    if (PPTWebview *view = acceptingView("getHtmlPptStatus"))
        view->getHtmlPptStatus(statusMsg);
}

void PPTWebBridge::previewAndNoteInfoReady(const QString &infoJson)
{
    if (PPTWebview *view = acceptingView("previewAndNoteInfoReady"))
        emit view->previewAndNoteInfoReady(infoJson);
}

void PPTWebBridge::playVideo(const QString &videoJson)
{
    if (PPTWebview *view = acceptingView("playVideo"))
        emit view->playVideo(videoJson);
}

void PPTWebBridge::snapshotFinished(const QString &strJson)
{
    if (PPTWebview *view = acceptingView("snapshotFinished"))
        view->snapShotFinished(strJson);
}

PPTWebview *PPTWebBridge::acceptingView(const char *method) const
{
    auto *view = qobject_cast<PPTWebview *>(parent());
    if (!view) {
        qWarning("myHtmlPpt.%s: the bridge belongs to no slide view", method);
        return nullptr;
    }
    if (!view->isContentPage()) {
        qWarning("myHtmlPpt.%s refused: the page lies outside the content service", method);
        return nullptr;
    }
    return view;
}
