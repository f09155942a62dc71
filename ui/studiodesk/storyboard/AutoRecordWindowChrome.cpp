/*
 * Writes one trace line describing a window: its class, flags, size, scale and the system it runs
 * on.
 */
#include "AutoRecordWindowChrome.h"

#include "studiodesk/storyboard/CurrentSceneAutoRecordTrace.h"

#include <QSysInfo>
#include <QWidget>

// A null window is ignored. The values are a snapshot, so call this once flags and size are final.
// Width and height are in device-independent pixels; with the traced ratio, 412 at 1.5 means 618
// physical pixels. The trace context is left empty, so the line carries no run or scene.
void configureAutoRecordWindowChrome(QWidget *window, int titleBarHeight, const QString &mode)
{
    if (!window)
        return;
    const QMap<QString, QVariant> fields = {
        {QStringLiteral("windowClass"), QString::fromLatin1(window->metaObject()->className())},
        {QStringLiteral("windowFlags"), static_cast<int>(window->windowFlags())},
        {QStringLiteral("mode"), mode},
        {QStringLiteral("width"), window->width()},
        {QStringLiteral("height"), window->height()},
        {QStringLiteral("titleHeight"), titleBarHeight},
        {QStringLiteral("devicePixelRatio"), window->devicePixelRatioF()},
        {QStringLiteral("platform"), QSysInfo::productType()},
        {QStringLiteral("osVersion"), QSysInfo::productVersion()},
        {QStringLiteral("qtVersion"), QString::fromLatin1(qVersion())},
    };
    CurrentSceneAutoRecordTrace::info(QStringLiteral("window-chrome-configured"), CurrentSceneAutoRecordTraceContext(),
                                      fields);
}

void configureAutoRecordCustomWindowChrome(QWidget *window, int titleBarHeight)
{
    configureAutoRecordWindowChrome(window, titleBarHeight, QStringLiteral("custom"));
}
