#pragma once

#include <QPoint>
#include <QString>

class ContentAreaPopups;
class QGraphicsItem;
class QGraphicsView;
class QWidget;

// The pop-ups of a channel strip's adding road: the add-content window over
// the add tile or the floating button, the local camera list beside it or
// under the guide, the cloud drive's picker, and the tips of a full channel.
// It opens and closes them; what is chosen reaches the strip through the
// windows' own signals. GUI thread.
class StripAddPopups
{
public:
    static constexpr int kCameraListWidth = 230;

    // tipOwner: the strip, which the tips belong to.
    StripAddPopups(QString sceneId, QString channelId, ContentAreaPopups &popups, QWidget *tipOwner);

    void showAddWindowAtTile(const QGraphicsView *view, const QGraphicsItem *addTile);
    void showAddWindowAtButton(const QWidget *addButton);
    // Hides the shown add-content window unless the pointer is over it.
    void hideAddWindowOffPointer();
    // "The maximum number ..." over the full add tile.
    void showFullTileTip(const QGraphicsView *view, const QGraphicsItem *addTile);
    // The 100-sources tip: its top right corner 6 px left of the button's
    // right edge and 45 px above its top.
    void showLimitTip(const QWidget *addButton);
    static void hideTip();
    // The camera list beside the shown add-content window.
    void showCameraSubList();
    // Closed unless the pointer is over it; the window's camera row follows.
    void hideCameraSubList();
    // The camera list centred under a point of the guide.
    void showCameraList(QPoint globalPos);
    void openCloudPicker(int fileType);
    // The add-content window and this channel's camera list.
    void close();
    // A press outside the shown pop-ups closes them.
    void closeOnPress(const QPoint &globalPos, bool guideShown);

private:
    QString m_strSceneId;
    QString m_strChannelId;
    ContentAreaPopups &m_popups;
    QWidget *m_pTipOwner = nullptr;
};
