/*
 * Adds the exam page's requests to those of ImCloudWebBridge and forwards them as signals, without
 * reading the texts.
 */
#include "ImExamCloudWebBride.h"

ImExamCloudWebBride::ImExamCloudWebBride(VyoWebView *view, QObject *parent)
    : ImCloudWebBridge(view, parent)
{
}

void ImExamCloudWebBride::openSubWidget(const QString &url, const QString &size)
{
    emit signalOpenSubWidget(url, size);
}

void ImExamCloudWebBride::setReloadMainWidgetCbKey(const QString &cbkey)
{
    emit signalSetReloadMainWidgetCbKey(cbkey);
}

void ImExamCloudWebBride::dataDownload(const QString &url)
{
    emit signalDataDownload(url);
}

void ImExamCloudWebBride::exportFiles(const QString &jsonStr)
{
    emit signalExportFiles(jsonStr);
}

// The answer is fixed and does not depend on the signed-in user.
bool ImExamCloudWebBride::userIdentityHasTeacher()
{
    return false;
}
