#include "shareAppHWndManager.h"

#include "msgTransManager.h"

#include <QApplication>
#include <QThread>
#include <QWidget>

#include <unistd.h>

namespace {

const QString kExcludedTitlePrefix = QStringLiteral("Ocuvi-ScreenShare_");

bool isToolWindow(const X11Windows::Facts &facts)
{
    return facts.overrideRedirect || (facts.hasType && !facts.normalOrDialog) || facts.skipTaskbar;
}

// The studio's windows that screen recordings leave out, and on the
// interface thread its top-level widgets that have a native window.
QSet<quint64> ownWindowIds()
{
    const QList<quint64> created = msgTransManager::getInstance()->getCreatedWinIdList();
    QSet<quint64> own(created.cbegin(), created.cend());
    if (!qApp || QThread::currentThread() != qApp->thread())
        return own;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->internalWinId())
            own.insert(quint64(widget->internalWinId()));
    }
    return own;
}

} // namespace

bool enumShareableWindow(quint64 window, const X11Windows::Facts &facts, const ShareableListing &listing,
                         std::vector<quint64> *windows)
{
    if (!facts.exists || !(facts.viewable || facts.iconic))
        return true;
    // A window that takes no keyboard input (a clock, a viewer) is still
    // captured like any other: it is offered too.
    if (isToolWindow(facts))
        return true;
    if (facts.title.isEmpty() || facts.title.startsWith(kExcludedTitlePrefix))
        return true;
    if (facts.hasDesktop && facts.desktop != X11Windows::AllDesktops && facts.desktop != listing.currentDesktop)
        return true;
    if ((facts.processId != 0 && facts.processId == listing.ownProcessId) || listing.ownWindows.contains(window))
        return true;
    if (windows)
        windows->push_back(window);
    return true;
}

bool listShareableWindows(std::vector<quint64> *windows)
{
    const X11Windows &display = X11Windows::shared();
    if (!display.isConnected())
        return false;
    ShareableListing listing;
    listing.currentDesktop = display.currentDesktop();
    listing.ownProcessId = ::getpid();
    listing.ownWindows = ownWindowIds();
    const std::vector<quint64> topLevel = display.topLevelWindows();
    const std::vector<X11Windows::Facts> facts = display.facts(topLevel);
    for (std::size_t i = 0; i < topLevel.size(); ++i)
        enumShareableWindow(topLevel[i], facts[i], listing, windows);
    return true;
}

bool bringWindowToForeground(quint64 window)
{
    return window != 0 && X11Windows::shared().activate(window);
}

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
