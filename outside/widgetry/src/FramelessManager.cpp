/*
 * Creates a widget's native window on request and accepts any non-null handle, writing some of the
 * options to the debug log.
 */
#include "FramelessManager.h"

#include <QDebug>
#include <QWidget>
#include <QWindow>

FramelessManager::WindowHandle FramelessManager::createWindowHandle(QWidget *widget)
{
    if (!widget) {
        qWarning() << "FramelessManager::createWindowHandle: no widget";
        return nullptr;
    }
    // Called for its side effect: windowHandle() would return null for a widget that is not yet
    // native.
    widget->winId();   // makes the native window
    return widget->windowHandle();
}

bool FramelessManager::addWindow(WindowHandle handle, const FramelessOptions &options)
{
    if (!handle) {
        qWarning() << "FramelessManager::addWindow: no window handle";
        return false;
    }
    qDebug() << "FramelessManager::addWindow: the window manager keeps the frame of" << handle
             << "title bar height" << options.titleBarHeight << "resizable" << options.resizable;
    return true;
}
