#pragma once

#include "ImCloudWebBridge.h"

// The exam variant's page: its sub-widgets, downloads and exports leave as
// signals with the page's texts.
class ImExamCloudWebBride : public ImCloudWebBridge
{
    Q_OBJECT

public:
    ImExamCloudWebBride(VyoWebView *view, QObject *parent);

signals:
    void signalOpenSubWidget(const QString &url, const QString &size);
    void signalSetReloadMainWidgetCbKey(const QString &cbkey);
    void signalDataDownload(const QString &url);
    void signalExportFiles(const QString &jsonStr);

public slots:
    void openSubWidget(const QString &url, const QString &size);
    void setReloadMainWidgetCbKey(const QString &cbkey);
    void dataDownload(const QString &url);
    void exportFiles(const QString &jsonStr);
    bool userIdentityHasTeacher();
};
