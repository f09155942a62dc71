#pragma once

#include "studiodesk/contentmanager/ContentReorderDrag.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

class BridgeConnector;
class CommonIconWidget;
class ContentContainerWidget;
class ContentManagerTestAccess;
class EpisodeInfoManager;
class QScrollArea;
class QScrollBar;
class QThread;
class QVBoxLayout;

// The content-area panel: the current scene's areas front-most first under the
// "New Area" button, rebuilt from the scenario on every scene change. It keeps
// no model of its own: order and selection go to the scenario first and are
// then announced through the hub, which the canvas follows. While an
// automatic recording holds the manual controls, every manual change is
// refused with a "manual-action-rejected" trace line.
class ContentManagerWidget : public QWidget
{
    Q_OBJECT

public:
    // Areas a scene holds at most, its background included.
    static constexpr int kMaxAreas = 6;

    ContentManagerWidget(EpisodeInfoManager *store, QWidget *parent);
    // Ends the auto-scroll timer's thread and waits for it.
    ~ContentManagerWidget() override;

    void refreshContentDataBySceneId(QString sceneId);
    void setAutoRecordLocked(bool locked);
    // The top-right corner of the "New Area" button on the screen.
    bool newAreaButtonAnchor(QPoint &out) const;

    QString sceneId() const { return m_strSceneId; }
    QList<ContentContainerWidget *> containers() const { return m_listContainers; }

    // Moves an area one place up (-1) or down (+1); never onto the last place.
    void moveChannelZOrder(const QString &channelId, int step);

    // Area drags: where the picture would be after moving by movePos, held
    // inside the list (null without a drag); a drop from one index to
    // another, false when nothing was pressed.
    QRect calculateRectAfterMove(QPoint movePos) const;
    bool adjustChannelOrder(int from, int to);
    // One tick of the auto-scroll near the list's edges during a drag.
    void onAutoScrollTimeout();

signals:
    void signalBeginDrag();
    void signalEndDrag();
    void signalWheelOccured();

protected slots:
    void slotAddChannel();
    void slotAddChannelById(QString sceneId, QString channelId);
    void slotDeleteChannel(QString sceneId, QString channelId);
    void slotTrackChannelOperation(int sceneIndex, int channelIndex, int channleType, QString operationType);
    void slotBeginDrag(int dragType, QPoint movePos);
    void slotScrollToShowSource(QRect rect);
    void slotSelectChannelByPreview(QString sceneId, QString channelId);
    void slotChannelVisibilityChanged(QString sceneId, QString channelId, bool visible);
    void slotSwitchCurrentChannelVisibility();
    void slotSelectPreviousContentByHotKey();
    void slotSelectNextContentByHotKey();
    void slotMakeChannelTop(QString sceneId, QString chanelId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::ContentManagerTestAccess;

    void initUI();
    void initConnections();
    void forwardKey(const char *action, void (BridgeConnector::*response)(QString));
    bool indexOfChannel(const QString &channelId, int &index) const;
    void selectContainer(const QString &channelId);
    void insertContainer(int index, const QString &channelId);
    void removeContainer(const QString &channelId);
    void clearContainers();
    // Moves the area at from to to when the scenario takes the new order.
    void moveContainer(int from, int to);
    void updateNewAreaButton();
    void placeScrollBar();
    bool rejectIfAutoRecording(const QString &action, const QString &channelId);
    bool hitTestHeaders(const QPoint &globalPos);
    void startAreaDrag(const QPoint &globalPos);
    void dropDraggedArea();
    QList<QWidget *> areaRows() const;
    void startAutoScrollTimer();
    // The dragged picture's top and bottom in the scroll area, and how near
    // an edge it may come before the list scrolls.
    bool autoScrollRange(int &top, int &bottom, int &margin) const;

    QWidget *m_pTopWidget = nullptr;
    CommonIconWidget *m_pNewAreaBtn = nullptr;
    QScrollArea *m_pScrollArea = nullptr;
    QScrollBar *m_pVScrollBar = nullptr;
    QWidget *m_pContentWidget = nullptr;
    QVBoxLayout *m_pContentLayout = nullptr;
    QString m_strSceneId;
    ContentContainerWidget *m_pCurrentContainer = nullptr;
    QList<ContentContainerWidget *> m_listContainers;
    QString m_strResPath;
    ContentContainerWidget *m_pPressedContainer = nullptr;
    // 0 none, 1 a source dragged inside an area, 2 an area dragged here.
    int m_iDragType = 0;
    bool m_bMousePressed = false;
    bool m_bDragReady = false;
    bool m_bDragging = false;
    bool m_bFixedAreaPressed = false;
    QPoint m_ptPressPos;
    QPoint m_ptLastPos;
    int m_iScrollTickCount = 0;
    const int m_iScrollTickLimit = 20;
    ContentReorderDrag m_drag;
    QThread *m_pTimerThread = nullptr;
    bool m_bAutoRecordLocked = false;
    EpisodeInfoManager *m_pStore = nullptr;
};
