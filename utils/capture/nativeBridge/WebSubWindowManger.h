#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class WebSubWindow;

// The open web sub-windows by page address (exact text), so an opener
// raises a window that shows the address already instead of opening a
// second one. Does not own the windows; each removes itself when it goes.
// Interface thread only.
class WebSubWindowManger : public QObject
{
    Q_OBJECT

public:
    static WebSubWindowManger *getInstance();

    WebSubWindow *getWindow(const QString &url) const;
    // Replaces an earlier entry under the same address.
    void addWindow(const QString &url, WebSubWindow *window);
    void removeWindow(const QString &url);
    void closeDarkWindows();

private:
    WebSubWindowManger() = default;

    QHash<QString, WebSubWindow *> m_windows;
};
