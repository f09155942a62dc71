/*
 * Keeps one shared table from page address to open sub-window, and can close all dark windows in
 * it at once.
 */
#include "WebSubWindowManger.h"

#include "WebSubWindow.h"

WebSubWindowManger *WebSubWindowManger::getInstance()
{
    static WebSubWindowManger *const instance = new WebSubWindowManger;
    return instance;
}

WebSubWindow *WebSubWindowManger::getWindow(const QString &url) const
{
    return m_windows.value(url, nullptr);
}

void WebSubWindowManger::addWindow(const QString &url, WebSubWindow *window)
{
    m_windows.insert(url, window);
}

void WebSubWindowManger::removeWindow(const QString &url)
{
    m_windows.remove(url);
}

void WebSubWindowManger::closeDarkWindows()
{
    // The loop runs over a copy, so a window that leaves the table while closing does not upset
    // it.
    const QList<WebSubWindow *> windows = m_windows.values();
    for (WebSubWindow *window : windows) {
        if (window->theme() == 1)
            window->close();
    }
}
