#include "shareAppHWndManager.h"

shareAppHWndManager *shareAppHWndManager::getInstance()
{
    static shareAppHWndManager *const manager = new shareAppHWndManager;
    return manager;
}

shareAppHWndManager::shareAppHWndManager(QObject *parent) : QObject(parent)
{
}

void shareAppHWndManager::addSharedWindow(quint64 hwnd)
{
    m_listHwnd.append(hwnd);
}

void shareAppHWndManager::removeSharedWindow(quint64 hwnd)
{
    const int index = m_listHwnd.lastIndexOf(hwnd);
    if (index >= 0)
        m_listHwnd.removeAt(index);
}

QList<quint64> shareAppHWndManager::getSharedWindows() const
{
    return m_listHwnd;
}
