/*
 * Extends the messaging bridge with two slots, each paired with a signal of the same arguments;
 * downloads, sharing and sub-windows come from the base class.
 */
#pragma once

#include "ImCloudWebBridge.h"

// The homework variant's page: its sub-widgets leave as signals.
class ImHomeworkCloudWebBride : public ImCloudWebBridge
{
    Q_OBJECT

public:
    ImHomeworkCloudWebBride(VyoWebView *view, QObject *parent);

signals:
    void signalOpenSubWidget(const QString &url, const QString &size);
    void signalSetReloadMainWidgetCbKey(const QString &cbkey);

public slots:
    void openSubWidget(const QString &url, const QString &size);
    void setReloadMainWidgetCbKey(const QString &cbkey);
};
