#pragma once

#include "MoreOperationWindow.h"
#include "SourceData.h"
#include "share/AirPlaySetWidget.h"
#include "share/shareDesktopOrAppWidget.h"

#include <QLineEdit>
#include <QList>
#include <QMutex>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>


class AddContentItem;
class QGraphicsScene;
class QGraphicsView;
class QHBoxLayout;
class QPushButton;
class QScrollBar;
class QThread;
class QVBoxLayout;
class SourceItem;
class SourceUsherWidget;
class TransitionNodeItem;

// The source strip of one channel: its sources as tiles in stored order, the
// cards of files still being copied or converted after them, and the add tile
// at the end; the add-source guide in the view's place while the channel is
// empty. It selects, renames and follows reordered tiles and speaks for the
// channel through the store and the hub. At most 100 sources: adding is
// disabled at the limit. Main thread, except the auto-scroll timer, which
// ticks on a thread of its own and reaches the strip queued.
class ChannelSourceWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxSources = 100;
    static constexpr int kStripHeight = 192;
    static constexpr int kSceneBottom = 136;
    static constexpr int kVisibleMargin = 196;
    static constexpr int kAutoScrollZone = 293;

    ChannelSourceWidget(QString sceneId, QString channelId, QWidget *parent);
    ~ChannelSourceWidget() override;

    QString sceneId() const { return m_strSceneId; }
    QString channelId() const { return m_strChannelId; }

    void addSourceItem(const SourceData &source);
    void addTransitionNode(int fileType, QString filePath, QString md5, QString name, QString suffix);
    bool isTransitionPending(const QString &md5) const;
    int pendingTransitionCount() const;
    bool hasPendingTransition() const;
    void removeTransitionNode(TransitionNodeItem *node);
    // index is left untouched when no tile has the id (compared with case).
    bool findSourceItemIndex(const QString &sourceId, int &index) const;
    void ensureItemVisible(SourceItem *item);
    QPoint mapItemToGlobal(SourceItem *item, QPointF pos) const;
    void closeAddPopups();

    // Selection and the content panel's requests.
    void setSourceSelected(const QString &sourceId);
    void notifyTargetSource();
    void responseToEnterKey();
    void responseToUpKey();
    void responseToDownKey();
    void selectNextPage();
    void selectPreviousPage();
    void saveSourceStatus();
    void deleteSelectedSource();
    // Rebuilds the tiles when the store's sources of the channel differ from
    // them (added, removed or moved elsewhere, as in the left pane), then
    // follows the store's selection.
    void syncWithStore();
    // The selected tile shows the page number (from 1) when it is that source.
    void updateSelectedSourcePage(const QString &sourceId, int page);

    // The guide's and the add-content window's ways of adding.
    void selectCloudFile(int fileType);
    void openShareWindow();
    void openMirrorWindow();
    void showCameraList(QPoint gPos);
    void showUsherWidget();
    void removeUsherWidget();

    const QList<SourceItem *> &sourceItems() const { return m_sourceItems; }
    const QList<TransitionNodeItem *> &transitionNodes() const { return m_transitionNodes; }
    SourceItem *selectedItem() const { return m_pSelectedItem; }
    AddContentItem *addItem() const { return m_pAddItem; }
    QPushButton *addButton() const { return m_pAddButton; }
    SourceUsherWidget *usherWidget() const { return m_pUsherWidget; }
    MoreOperationWindow *addContentWindow() const { return m_pAddContentWindow; }
    QGraphicsView *view() const { return m_pView; }
    QScrollBar *scrollBar() const { return m_pScrollBar; }
    QLineEdit *nameEditor() const { return m_pNameEditor; }
    QThread *autoScrollThread() const { return m_pAutoScrollThread; }
    int contentWidth() const { return m_iContentWidth; }

signals:
    void signalBeginDrag();
    void signalEndDrag();

protected slots:
    void slotMapItemToGlobal(QPointF pos, QPoint &gPos);
    void slotSceneRectChanged(QRectF rect);
    void slotShowAddContentWindow();
    void slotHideAddContentWindow();
    void slotSourceSelected(QString sourceId);
    void slotAddFileSource(int operateType);
    void slotDeleteSource(QString sourceId);
    void slotDeleteTransitionNode();
    void slotScrollChanged();
    void slotBeginEditingItemName(QRectF textRect, QString name);
    void slotEndEditItemName();
    void slotAdjustSourceOrder(int oldIndex, int newIndex);
    void slotDragMoving(QPointF pos);
    void slotAutoScroll();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void initUI();
    void createAddContentWindow();
    void loadSources();
    void createAutoScrollTimer();
    void createSourceItem(const QString &sourceId, QPointF &pos);
    void layoutSourceItems();
    void layoutTransitionNodes();
    void placeAddItem();
    void placeAddButton();
    void updateAddState();
    void updateSceneRect();
    void updateEmptyState();
    void createUsherWidget();
    QPointF firstItemPos();
    QRectF visibleSceneRect() const;
    void storeSelectedSource(const QString &sourceId, int direction);
    void scrollTowards(int viewX);
    bool filterAddButton(QEvent *event);
    bool filterNameEditor(QEvent *event);
    void closePopupsOnPress(const QPoint &globalPos);

    QHBoxLayout *m_pMainLayout = nullptr;
    QVBoxLayout *m_pViewLayout = nullptr;
    QGraphicsView *m_pView = nullptr;
    QGraphicsScene *m_pScene = nullptr;
    QScrollBar *m_pScrollBar = nullptr;
    AddContentItem *m_pAddItem = nullptr;
    QPushButton *m_pAddButton = nullptr;
    QPointer<MoreOperationWindow> m_pAddContentWindow;
    SourceUsherWidget *m_pUsherWidget = nullptr;
    QString m_strSceneId;
    QString m_strChannelId;
    int m_iChannelType = 3;
    int m_iSourcesWidth = 0;
    int m_iCardsWidth = 0;
    int m_iContentWidth = 0;
    QList<SourceItem *> m_sourceItems;
    SourceItem *m_pSelectedItem = nullptr;
    QList<TransitionNodeItem *> m_transitionNodes;
    QPointer<shareDesktopOrAppWidget> m_pShareWindow;
    QPointer<AirPlaySetWidget> m_pMirrorWindow;
    QMutex m_itemMutex;
    QPointF m_firstItemPos;
    bool m_bFirstItemPosReady = false;
    QPointer<QLineEdit> m_pNameEditor;
    SourceItem *m_pEditedItem = nullptr;
    QThread *m_pAutoScrollThread = nullptr;
};
