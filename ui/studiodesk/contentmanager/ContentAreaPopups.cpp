/*
 * Creates, shows and closes the windows through which an area gains sources, and forwards their
 * signals to the Area interface. The windows are held in guarded pointers, which turn null when a
 * window is destroyed, so the next open request builds a fresh one. Connections use the area's
 * widget as context while their lambdas capture this object, so this object must live as long as
 * that widget can receive signals. The operations menu is separate: the caller gets it and makes
 * its connections.
 */
#include "ContentAreaPopups.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/channelmanager/SingleOperationWidget.h"
#include "studiodesk/MoreOperationWindow.h"
#include "studiodesk/share/AirPlaySetWidget.h"
#include "studiodesk/share/shareDesktopOrAppWidget.h"

#include <iterator>

namespace {

const int kOperationsMenuWidth = 168;
const int kOperationsRowWidth = 152;

} // namespace

ContentAreaPopups::ContentAreaPopups(const QString &sceneId, const QString &channelId, QWidget *widget, Area &area)
    : m_strSceneId(sceneId)
    , m_strChannelId(channelId)
    , m_pWidget(widget)
    , m_area(area)
{
}

MoreOperationWindow *ContentAreaPopups::addWindow() const
{
    return m_pAddContentWindow;
}

shareDesktopOrAppWidget *ContentAreaPopups::shareWindow() const
{
    return m_pShareWindow;
}

AirPlaySetWidget *ContentAreaPopups::mirrorWindow() const
{
    return m_pMirrorWindow;
}

// The menu has no parent and is not remembered here, so two calls give two menus. Connecting,
// showing and closing it is up to the caller.
MoreOperationWindow *ContentAreaPopups::createOperationsMenu(bool settingsOnly)
{
    auto *menu = new MoreOperationWindow(nullptr);
    menu->setFixedWidth(kOperationsMenuWidth);
    menu->addOperation(SingleOperationWidget::Settings, false, kOperationsRowWidth);
    if (settingsOnly)
        return menu;
    menu->addOperation(SingleOperationWidget::BringForward, false, kOperationsRowWidth);
    menu->addOperation(SingleOperationWidget::SendBackward, false, kOperationsRowWidth);
    menu->addOperation(SingleOperationWidget::Delete, false, kOperationsRowWidth);
    return menu;
}

// Replaces the stored pointer without closing an earlier window, so callers check addWindow()
// first or call closeAddWindow().
void ContentAreaPopups::createAddWindow(AddRows rows)
{
    m_pAddContentWindow = new MoreOperationWindow(m_pWidget);
    // The window leaves outside clicks alone because the camera lists beside it count as outside;
    // the area decides which presses close it.
    m_pAddContentWindow->setCloseOnOutsideClick(false);
    QObject::connect(m_pAddContentWindow, &MoreOperationWindow::signalOperation, m_pWidget,
                     [this](int operationType) { m_area.addOperationChosen(operationType); });
    QObject::connect(m_pAddContentWindow, &MoreOperationWindow::signalShowSubMenus, m_pWidget,
                     [this](int operationType, QPoint gPos) { m_area.subMenuEntered(operationType, gPos); });
    QObject::connect(m_pAddContentWindow, &MoreOperationWindow::signalHideSubMenus, m_pWidget,
                     [this](int operationType) { m_area.subMenuLeft(operationType); });
    const struct
    {
        int code;
        bool subMenu;
    } entries[] = {{SingleOperationWidget::FromComputer, false}, {SingleOperationWidget::ShareScreen, false},
                   {SingleOperationWidget::ScreenMirroring, false}, {SingleOperationWidget::FromDrive, false},
                   {SingleOperationWidget::Camera, true},        {SingleOperationWidget::IpCamera, true},
                   {SingleOperationWidget::Media, false}};
    // The strip's rows come first.
    const int count = rows == AllRows ? int(std::size(entries)) : rows == StripRows ? 5 : 0;
    for (int i = 0; i < count; ++i)
        m_pAddContentWindow->addOperation(entries[i].code, entries[i].subMenu, -1);
    m_pAddContentWindow->hide();
}

void ContentAreaPopups::closeAddWindow()
{
    if (!m_pAddContentWindow)
        return;
    // Clearing the pointer at once makes addWindow() report no window even if the closed one is
    // destroyed later, so the next opening builds a new window.
    m_pAddContentWindow->close();
    m_pAddContentWindow = nullptr;
}

// Both the share window and the mirror window can start a mirror, so they share this one handler.
std::function<void(QString, QString, mirrorDataManager::mirrorType)> ContentAreaPopups::mirrorChoice()
{
    return [this](QString sceneId, QString channelId, mirrorDataManager::mirrorType type) {
        m_area.mirrorChosen(sceneId, channelId, type);
    };
}

// Showing alone does not lift a window that is already open behind others, hence the activation
// and the raise.
void ContentAreaPopups::bringUp(QWidget *window)
{
    window->show();
    window->activateWindow();
    window->raise();
}

void ContentAreaPopups::openShareWindow()
{
    // An open window is reused with the choices it holds; connecting again here would deliver each
    // choice more than once.
    if (!m_pShareWindow) {
        m_pShareWindow = new shareDesktopOrAppWidget(m_strSceneId, m_strChannelId, m_pWidget);
        m_pShareWindow->refreshSystemAudioCheckBox();
        QObject::connect(m_pShareWindow, &shareDesktopOrAppWidget::signal_AddShareSoure, m_pWidget,
                         [this](QString sceneId, QString channelId, shareScreenInfo share) {
                             m_area.shareChosen(sceneId, channelId, share);
                         });
        QObject::connect(m_pShareWindow, &shareDesktopOrAppWidget::signal_StartMirror, m_pWidget,
                         mirrorChoice());
        // A screen plugged in or removed makes the window's list of screens outdated, so it
        // closes. The window is the receiver, which ends these connections with it.
        BridgeConnector *hub = BridgeConnector::getInstance();
        QObject::connect(hub, &BridgeConnector::signalAddScreen, m_pShareWindow, &QWidget::close);
        QObject::connect(hub, &BridgeConnector::signalRemoveScreen, m_pShareWindow, &QWidget::close);
        // Centred on the studio's window, where no window manager places it.
        m_pShareWindow->move(m_pWidget->window()->geometry().center() - m_pShareWindow->rect().center());
    }
    bringUp(m_pShareWindow);
}

void ContentAreaPopups::openMirrorWindow()
{
    if (!m_pMirrorWindow) {
        m_pMirrorWindow = new AirPlaySetWidget(m_strSceneId, m_strChannelId, m_pWidget);
        QObject::connect(m_pMirrorWindow, &AirPlaySetWidget::signal_StartMirror, m_pWidget, mirrorChoice());
    }
    bringUp(m_pMirrorWindow);
}

void ContentAreaPopups::closeShareWindow()
{
    if (!m_pShareWindow)
        return;
    m_pShareWindow->close();
    m_pShareWindow = nullptr;
}

// Each window is checked on its own because either may be open without the other; calling this
// with neither open is harmless.
void ContentAreaPopups::closeShareAndMirrorWindows()
{
    if (m_pShareWindow)
        m_pShareWindow->close();
    m_pShareWindow = nullptr;
    if (m_pMirrorWindow)
        m_pMirrorWindow->close();
    m_pMirrorWindow = nullptr;
}
