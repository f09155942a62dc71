#include "GlobalWebBridge.h"

#include "VyoWebView.h"

#include <QDebug>

GlobalWebBridge::GlobalWebBridge(VyoWebView *view)
    : VyoWebBridge(view, view)
{
}

void GlobalWebBridge::setCourseId(const QString &id)
{
    m_strCourseId = id;
}

QString GlobalWebBridge::schoolInfo()
{
    return QStringLiteral("{\"schoolId\":\"\"}");
}

QVariant GlobalWebBridge::decodeWebData(const QString &key, const QVariant &defaultValue)
{
    Q_UNUSED(key)
    return defaultValue;
}

void GlobalWebBridge::linkView(const QString &link)
{
    emit signalOpenUrl(link);
}

void GlobalWebBridge::linkViewWithCtoken(const QString &link)
{
    emit signalOpenUrlWithCToken(link);
}

void GlobalWebBridge::closeWindow()
{
    qInfo() << "-------------------hiddenNoviceTaskPage----------------";
    emit signalHiddenNovicePage();
    emit signalCloseWindow();
}

void GlobalWebBridge::ocuviRefreshInfo()
{
    qInfo() << "-------------------refreshInfo----------------";
    emit signalRefreshInfo();
}

void GlobalWebBridge::postMessage(const QString &params)
{
    qInfo() << "-------------------postMessage----------------";
    emit signalReceiveMessage(params);
}
