/*
 * Forwards the homework page's two extra requests as signals, leaving address, size and key unread
 * for the receiver.
 */
#include "ImHomeworkCloudWebBride.h"

ImHomeworkCloudWebBride::ImHomeworkCloudWebBride(VyoWebView *view, QObject *parent)
    : ImCloudWebBridge(view, parent)
{
}

void ImHomeworkCloudWebBride::openSubWidget(const QString &url, const QString &size)
{
    emit signalOpenSubWidget(url, size);
}

void ImHomeworkCloudWebBride::setReloadMainWidgetCbKey(const QString &cbkey)
{
    emit signalSetReloadMainWidgetCbKey(cbkey);
}
