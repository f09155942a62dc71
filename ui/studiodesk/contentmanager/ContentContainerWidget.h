#pragma once

#include "studiodesk/ChannelData.h"

#include <QList>
#include <QString>
#include <QWidget>

class ContentItemWidget;
class ContentTagWidget;
class EpisodeInfoManager;
class QVBoxLayout;
class TransitionNodeWidget;

// One content area of the current scene: its header over a strip of source
// tiles and transfer cards. The strip is folded at first and built from the
// scenario the first time it is needed (unfolded, opened for adding, or found
// with pending transfers); until then next and previous work on the
// scenario alone. Changes go to the scenario first and are then announced
// through the hub, which the canvas follows.
class ContentContainerWidget : public QWidget
{
    Q_OBJECT

public:
    // Sources and transfer cards an area holds at most.
    static constexpr int kMaxSources = 100;

    ContentContainerWidget(const QString &sceneId, const QString &channelId, EpisodeInfoManager *store,
                           QWidget *parent);

    QString channelId() const { return m_strChannelId; }
    ContentTagWidget *tagWidget() const { return m_pTagWidget; }
    bool isSourcesLoaded() const { return m_bSourcesLoaded; }
    bool isSourcesFolded() const;
    ContentItemWidget *selectedItem() const { return m_pSelectedItem; }
    QList<ContentItemWidget *> contentItems() const { return m_listContentItems; }
    QList<TransitionNodeWidget *> transitionNodes() const { return m_listTransitionNodes; }

    void setContainerSelected(bool selected);
    void setSourcesFolded(bool folded) { slotExpandSources(!folded); }
    void selectNextSource();
    void selectPreviousSource();
    void initSourceData();
    void insertSourceToContainer(int index, const SourceData &source);
    void addSourceToContainer(const SourceData &source);
    void insertTransitionNode(int fileType, QString filePath, QString md5, QString name, QString suffix);
    bool hasPendingTransfer(const QString &md5) const;
    int pendingTransferCount() const;
    void removeTransitionNode(TransitionNodeWidget *node);
    void updateAddSourceState();
    void setSourceSelected(const QString &sourceId, int pageNo);
    void abortAllTransfers();
    // The header's visibility button shows what the scenario now says.
    void setChannelVisibleState(bool visible);
    // The visibility hot key for this area.
    void switchChannelVisibility();

signals:
    void signalBeginDrag(int dragType, QPoint movePos);
    void signalEndDrag();
    void signalScrollToShowSource(QRect rect);
    void signalContainerSelected(QString channelId);
    void signalHideMore();
    void signalBringFoward(QString channelId);
    void signalSendBackward(QString channelId);

public slots:
    void slotWheelOccured();
    void slotExpandSources(bool bExpand);
    void slotSourceSelected(QString sourceId);
    void slotSourceSelectedByPage(QString sourceId, int iPageNo);
    QString slotAddFileSourceByMd5(QString md5);
    void slotDeleteSource(QString sourceId);
    void slotDeleteTransitionNode();
    void slotTrackSourceOperation(QString sceneId, QString channelId, QString sourceType, QString operationType,
                                  QString sourceFrom = QString());

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void initUI();
    void initSourceContainer(const ChannelData &channel);
    void buildSources(const ChannelData &channel);
    void restoreTransitionNode(const TransitionData &record);
    TransitionNodeWidget *createTransitionNode(const TransitionData &record);
    void setAddEnabled(bool canAdd);
    void setHovered(bool hovered);
    void scrollToCurrentSource();
    void notifySourceChanged(const QString &sourceId, int direction, int pageNo);
    void selectNextSourceByData();
    void selectPreviousSourceByData();
    void onChannelVisibilityChanged(bool visible);
    int indexOfSource(const QString &sourceId) const;

    ContentTagWidget *m_pTagWidget = nullptr;
    QWidget *m_pSourceWidget = nullptr;
    QVBoxLayout *m_pSourceLayout = nullptr;
    QString m_strSceneId;
    QString m_strChannelId;
    EpisodeInfoManager *m_pStore = nullptr;
    ContentItemWidget *m_pSelectedItem = nullptr;
    QList<ContentItemWidget *> m_listContentItems;
    QList<TransitionNodeWidget *> m_listTransitionNodes;
    bool m_bSelected = false;
    bool m_bHovered = false;
    bool m_bSourcesLoaded = false;
};
