#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

class BridgeConnector;
class CommonIconWidget;
class ContentContainerWidget;
class EpisodeInfoManager;
class QScrollArea;
class QScrollBar;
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

    void refreshContentDataBySceneId(QString sceneId);
    void setAutoRecordLocked(bool locked);
    bool isAutoRecordLocked() const { return m_bAutoRecordLocked; }
    // The top-right corner of the "New Area" button on the screen.
    bool newAreaButtonAnchor(QPoint &out) const;

    QString sceneId() const { return m_strSceneId; }
    QList<ContentContainerWidget *> containers() const { return m_listContainers; }
    ContentContainerWidget *currentContainer() const { return m_pCurrentContainer; }
    CommonIconWidget *newAreaButton() const { return m_pNewAreaBtn; }
    QScrollBar *ownScrollBar() const { return m_pVScrollBar; }
    QScrollArea *scrollArea() const { return m_pScrollArea; }

    // Moves an area one place up (-1) or down (+1); never onto the last place.
    void moveChannelZOrder(const QString &channelId, int step);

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
    void paintEvent(QPaintEvent *event) override;

private:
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
    int m_iDragType = 0;
    bool m_bAutoRecordLocked = false;
    EpisodeInfoManager *m_pStore = nullptr;
};
