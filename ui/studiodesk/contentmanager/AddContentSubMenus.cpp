/*
 * Opens and closes the local camera list and the web camera list that belong to two rows of the
 * add-content window, and sets the look of those rows to match. No state is kept here: each call
 * asks the two managers for their windows. show closes the other list before it opens one, while
 * hide leaves a list open when the pointer has moved into it. pressKeepsWindow tells the caller
 * whether a mouse press should leave the add-content window open.
 */
#include "AddContentSubMenus.h"

#include "studiodesk/channelmanager/SingleOperationWidget.h"
#include "studiodesk/MoreOperationWindow.h"
#include "studiodesk/share/WebCamListWidget.h"
#include "studiodesk/share/WebCamSourceManager.h"
#include "studiodesk/VideoSourceManager.h"
#include "vyocommonlib/totalcommon.h"

#include <QCursor>
#include <QList>
#include <QRect>
#include <QScreen>

void AddContentSubMenus::show(int operateType, const QPoint &gPos, const QString &sceneId, const QString &channelId,
                              MoreOperationWindow *addWindow)
{
    if (operateType == SingleOperationWidget::Camera) {
        WebCamSourceManager::getInstance()->hideWebCamListWindow();
        setRowLook(addWindow, SingleOperationWidget::IpCamera, QStringLiteral("normal"));
        VideoSourceManager::getInstance()->showLocalCameraWindow(sceneId, channelId, gPos, false);
        return;
    }
    if (operateType != SingleOperationWidget::IpCamera)
        return;
    VideoSourceManager::getInstance()->closeLocalCameraWindow();
    setRowLook(addWindow, SingleOperationWidget::Camera, QStringLiteral("normal"));
    WebCamListWidget *list = WebCamSourceManager::getInstance()->webCamListWindow();
    if (!list)
        return;
    // An open list is only raised; its place is not worked out again.
    if (list->isVisible()) {
        list->raise();
        return;
    }
    // Normally the list starts 4 px left of and above gPos.
    QPoint position(gPos.x() - 4, gPos.y() - 4);
    const QRect available = totalcommon::getScreen(gPos)->availableGeometry();
    // When the list would run past the bottom of the screen it opens upwards, its lower edge 4 px
    // below gPos.y() + kRowHeight. The top is added because a screen's available area need not
    // start at 0.
    if (gPos.y() + list->height() > available.top() + available.height())
        position = QPoint(gPos.x() - 4, gPos.y() + SingleOperationWidget::kRowHeight - list->height() + 4);
    WebCamSourceManager::getInstance()->showWebCamListWindow(sceneId, channelId, position);
}

void AddContentSubMenus::hide(int operateType, MoreOperationWindow *addWindow)
{
    VideoSourceManager *cameras = VideoSourceManager::getInstance();
    MoreOperationWindow *list = cameras->localCameraWindow();
    if (operateType == SingleOperationWidget::Camera) {
        if (!list)
            return;
        // The pointer went from the row into its list, so the list stays and the row remains
        // highlighted. A hidden window still has a geometry, hence the separate test for
        // visibility.
        if (list->geometry().contains(QCursor::pos())) {
            if (list->isVisible())
                setRowLook(addWindow, SingleOperationWidget::Camera, QStringLiteral("hover"));
            return;
        }
        cameras->closeLocalCameraWindow();
        setRowLook(addWindow, SingleOperationWidget::Camera, QStringLiteral("normal"));
        return;
    }
    WebCamSourceManager *webCams = WebCamSourceManager::getInstance();
    WebCamListWidget *webCamList = webCams->webCamListWindow();
    if (operateType == SingleOperationWidget::IpCamera) {
        if (webCamList && webCamList->geometry().contains(QCursor::pos())) {
            if (webCamList->isVisible())
                setRowLook(addWindow, SingleOperationWidget::IpCamera, QStringLiteral("hover"));
            return;
        }
        // Also reached when there is no list; the camera branch returns early in that case.
        webCams->hideWebCamListWindow();
        setRowLook(addWindow, SingleOperationWidget::IpCamera, QStringLiteral("normal"));
        return;
    }
    // A row without a list of its own closes both lists, wherever the pointer is.
    cameras->closeLocalCameraWindow();
    setRowLook(addWindow, SingleOperationWidget::Camera, QStringLiteral("normal"));
    webCams->hideWebCamListWindow();
    setRowLook(addWindow, SingleOperationWidget::IpCamera, QStringLiteral("normal"));
}

void AddContentSubMenus::closeLists(const QString &sceneId, const QString &channelId)
{
    VideoSourceManager *cameras = VideoSourceManager::getInstance();
    // The camera list stays if it was opened for another scene or channel; the web camera list
    // below is hidden in either case.
    if (cameras->isLocalCameraWindowShownFor(sceneId, channelId))
        cameras->closeLocalCameraWindow();
    WebCamSourceManager::getInstance()->hideWebCamListWindow();
}

bool AddContentSubMenus::pressKeepsWindow(const QPoint &gPos, const MoreOperationWindow *addWindow)
{
    // True also when there is no visible window that the press could close.
    if (!addWindow || !addWindow->isVisible() || addWindow->geometry().contains(gPos))
        return true;
    QList<QRect> lists;
    MoreOperationWindow *cameraList = VideoSourceManager::getInstance()->localCameraWindow();
    if (cameraList && cameraList->isVisible())
        lists.append(cameraList->geometry());
    WebCamListWidget *webCamList = WebCamSourceManager::getInstance()->webCamListWindow();
    if (webCamList && webCamList->isVisible())
        lists.append(webCamList->geometry());
    // Starts false when no list is visible, since the loop would otherwise leave true and a press
    // beside the window would keep it.
    bool insideEveryList = !lists.isEmpty();
    for (const QRect &list : qAsConst(lists))
        insideEveryList = insideEveryList && list.contains(gPos);
    return insideEveryList;
}

void AddContentSubMenus::setRowLook(MoreOperationWindow *addWindow, int operationType, const QString &state)
{
    // Callers may pass a null window; the lists then open and close without a row to update.
    if (addWindow)
        addWindow->setOperationText(operationType, state);
}
