#pragma once

#include <QList>
#include <QObject>

// The window handles that window-share sources use, one entry per source (a
// window shared twice is listed twice), in the order they were added.
class shareAppHWndManager : public QObject
{
    Q_OBJECT

public:
    static shareAppHWndManager *getInstance();

    void addSharedWindow(quint64 hwnd);
    // Removes the last equal entry; nothing when the handle is not listed.
    void removeSharedWindow(quint64 hwnd);
    QList<quint64> getSharedWindows() const;

private:
    explicit shareAppHWndManager(QObject *parent = nullptr);

    QList<quint64> m_listHwnd;
};
