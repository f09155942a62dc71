/*
 * Opens, places and closes the pop-ups through which a source is added to one channel. The
 * add-content window comes from the shared ContentAreaPopups, the camera list from
 * VideoSourceManager and the cloud picker from its own singleton, so this class holds only the
 * channel's ids and the tip's owner. StripPopupPlacement supplies most positions and decides which
 * presses close the windows. The scene and channel ids go along with each request for the camera
 * list or the picker, to say where a chosen source belongs.
 */
#include "StripAddPopups.h"

#include "studiodesk/MoreOperationWindow.h"
#include "QCustomToolTip.h"
#include "studiodesk/channelmanager/SingleOperationWidget.h"
#include "studiodesk/channelmanager/strip/StripPopupPlacement.h"
#include "studiodesk/contentmanager/AddContentItem.h"
#include "studiodesk/contentmanager/ContentAreaPopups.h"
#include "studiodesk/publish/CloudDiskSington.h"
#include "studiodesk/VideoSourceManager.h"

#include <QCoreApplication>
#include <QCursor>

namespace {

QString stripText(const char *text)
{
    // The texts are looked up in the ChannelSourceWidget context, so their translations must be
    // filed under that name and not under this class.
    return QCoreApplication::translate("ChannelSourceWidget", text);
}

void showStripTip(const QPoint &anchor, const QString &text, QWidget *owner)
{
    QCustomToolTip::showText(anchor, text, owner, 60000, 3, true, 8, 4, 8, 4, QColor(QStringLiteral("#FFFFFF")),
                             QColor(QStringLiteral("#1F1F22")));
}

} // namespace

StripAddPopups::StripAddPopups(QString sceneId, QString channelId, ContentAreaPopups &popups, QWidget *tipOwner)
    : m_strSceneId(std::move(sceneId))
    , m_strChannelId(std::move(channelId))
    , m_popups(popups)
    , m_pTipOwner(tipOwner)
{
}

void StripAddPopups::showAddWindowAtTile(const QGraphicsView *view, const QGraphicsItem *addTile)
{
    MoreOperationWindow *window = m_popups.addWindow();
    StripPopupPlacement::aboveAddTile(window, view, addTile, AddContentItem::addContentWindowOffset());
    window->raise();
}

void StripAddPopups::showAddWindowAtButton(const QWidget *addButton)
{
    MoreOperationWindow *window = m_popups.addWindow();
    StripPopupPlacement::aboveAddButton(window, addButton);
    window->raise();
}

void StripAddPopups::hideAddWindowOffPointer()
{
    MoreOperationWindow *window = m_popups.addWindow();
    // Both the geometry of a top-level window and the cursor position are global, so they compare
    // directly.
    if (window && window->isVisible() && !window->geometry().contains(QCursor::pos()))
        window->hide();
}

void StripAddPopups::showFullTileTip(const QGraphicsView *view, const QGraphicsItem *addTile)
{
    const QPoint global = StripPopupPlacement::fullTipPoint(view, addTile);
    showStripTip(global, stripText("The maximum number of sources that can be added has been reached"), m_pTipOwner);
    QCustomToolTip *tip = QCustomToolTip::instance();
    // Moved only after showing, because the width depends on the text. The right end lands 15 px
    // right of the point: with the point at x = 500 and a tip 200 wide, the tip starts at 315.
    tip->move(global.x() - tip->width() + 15, global.y());
}

void StripAddPopups::showLimitTip(const QWidget *addButton)
{
    // In button coordinates: a button 40 wide gives (34, -45).
    const QPoint anchor = addButton->mapToGlobal(QPoint(addButton->width() - 6, -45));
    showStripTip(anchor, stripText("You can only add up to 100 sources per channel."), m_pTipOwner);
    // The tip's top edge at the point, its right end there too.
    QCustomToolTip *tip = QCustomToolTip::instance();
    tip->move(anchor.x() - tip->width(), anchor.y());
}

void StripAddPopups::hideTip()
{
    QCustomToolTip::hideText();
}

void StripAddPopups::showCameraSubList()
{
    VideoSourceManager::getInstance()->showLocalCameraWindow(
        m_strSceneId, m_strChannelId, StripPopupPlacement::cameraListPoint(m_popups.addWindow(), kCameraListWidth),
        true);
}

// The camera row is marked "hover" while the pointer is over the visible list; otherwise the list
// is closed and the row returns to "normal". Without a list nothing changes.
void StripAddPopups::hideCameraSubList()
{
    MoreOperationWindow *list = VideoSourceManager::getInstance()->localCameraWindow();
    if (!list)
        return;
    QString state;
    if (list->geometry().contains(QCursor::pos())) {
        // A hidden window keeps its last geometry, so the pointer can be inside it with no list on
        // screen; the row is then left alone.
        if (!list->isVisible())
            return;
        state = QStringLiteral("hover");
    } else {
        VideoSourceManager::getInstance()->closeLocalCameraWindow();
        state = QStringLiteral("normal");
    }
    if (m_popups.addWindow())
        m_popups.addWindow()->setOperationBackground(SingleOperationWidget::Camera, state);
}

void StripAddPopups::showCameraList(QPoint globalPos)
{
    // Half the list's width to the left centres it: a point at x = 500 opens it at 385.
    VideoSourceManager::getInstance()->showLocalCameraWindow(m_strSceneId, m_strChannelId,
                                                             globalPos - QPoint(kCameraListWidth / 2, 0), true);
}

void StripAddPopups::openCloudPicker(int fileType)
{
    CloudDiskSington *cloud = CloudDiskSington::getInstance();
    // The picker is shared, so the channel and file type are set on each opening, before the
    // window is shown.
    cloud->setTargetChannel(m_strSceneId, m_strChannelId);
    cloud->setSelectFileType(fileType);
    cloud->showCloudDiskWindow(false);
}

void StripAddPopups::close()
{
    VideoSourceManager *cameras = VideoSourceManager::getInstance();
    // The camera list is shared between channels; one opened for another channel stays open when
    // this strip closes its pop-ups.
    if (cameras->localCameraWindow() && cameras->isLocalCameraWindowShownFor(m_strSceneId, m_strChannelId))
        cameras->closeLocalCameraWindow();
    m_popups.closeAddWindow();
}

void StripAddPopups::closeOnPress(const QPoint &globalPos, bool guideShown)
{
    // The rule looks at both windows together, so a press inside the camera list does not close
    // the add-content window beside it.
    if (StripPopupPlacement::pressClosesAddPopups(globalPos, m_popups.addWindow(),
                                                  VideoSourceManager::getInstance()->localCameraWindow(), guideShown))
        close();
}
