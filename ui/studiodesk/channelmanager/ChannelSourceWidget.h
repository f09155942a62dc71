#pragma once

#include "studiodesk/channelmanager/dragging/ListAutoScrollThread.h"
#include "studiodesk/channelmanager/mirrorDataManager.h"
#include "studiodesk/channelmanager/strip/SourceNameEditor.h"
#include "studiodesk/channelmanager/strip/StripAddPopups.h"
#include "studiodesk/channelmanager/strip/StripSelection.h"
#include "studiodesk/channelmanager/strip/StripTileRow.h"
#include "studiodesk/channelmanager/strip/StripViewport.h"
#include "studiodesk/contentmanager/ContentAreaPopups.h"
#include "studiodesk/contentmanager/ContentFileSources.h"
#include "studiodesk/contentmanager/ContentLiveSources.h"
#include "studiodesk/contentmanager/ContentTransferRecords.h"
#include "studiodesk/MoreOperationWindow.h"
#include "studiodesk/shareScreenInfo.h"
#include "studiodesk/SourceData.h"

#include <QLineEdit>
#include <QList>
#include <QMutex>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class AddContentItem;
class AirPlaySetWidget;
class ChannelSourceWidgetTestAccess;
class shareDesktopOrAppWidget;
class QGraphicsScene;
class QGraphicsView;
class QPushButton;
class QScrollBar;
class QThread;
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
class ChannelSourceWidget : public QWidget,
                            private ContentFileSources::Area,
                            private ContentTransferRecords::Cards,
                            private ContentLiveSources::Area,
                            private ContentAreaPopups::Area
{
    Q_OBJECT

public:
    // Asks the user for one file: (parent, caption, filter) -> path, empty
    // when cancelled. Qt's file dialog unless replaced.
    using FileChooser = std::function<QString(QWidget *, const QString &, const QString &)>;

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
    // Records the transfer in the scenario, where the left pane shows it too, and starts its card.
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
    void responseToEnterKey() { m_selection.enterKey(); }
    void responseToUpKey() { m_selection.upKey(); }
    void responseToDownKey() { m_selection.downKey(); }
    void selectNextPage() { m_selection.nextPage(); }
    void selectPreviousPage() { m_selection.previousPage(); }
    void saveSourceStatus() { m_selection.saveStatus(); }
    void deleteSelectedSource();
    // Rebuilds the tiles when the store's sources of the channel differ from
    // them (added, removed or moved elsewhere, as in the left pane), then
    // follows the store's selection.
    void syncWithStore();
    // The area's panel is the page its scene's list shows.
    bool isAreaOnShow() const;
    // The selected tile shows the page number (from 1) when it is that source.
    void updateSelectedSourcePage(const QString &sourceId, int page) { m_selection.showPage(sourceId, page); }

    // The guide's and the add-content window's ways of adding.
    void setFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }
    // The open-file dialog; a picture above 20 MB or a slide show, Word
    // document or e-book above 500 MB is refused with a notice.
    void selectLocalFile(bool imagesOnly);
    // By the file kind (a SupportedFileType code); other kinds add nothing.
    void addLocalFile(int fileType, QString filePath, QString md5, QString name, QString suffix);
    void addImageSource(int fileType, QString filePath, QString md5, QString suffix);
    void addAvFileSource(int fileType, QString description, QString md5, QString name, QString suffix);
    void addDocFileSource(int fileType, QString filePath, QString md5, QString name, QString suffix);
    // Ctrl+N: the open-file dialog while the channel has room.
    void addLocalFileIfRoom();
    void selectCloudFile(int fileType);
    void openShareWindow();
    void openMirrorWindow();
    void showCameraList(QPoint gPos);
    void showUsherWidget();
    void removeUsherWidget();

    const QList<SourceItem *> &sourceItems() const { return m_row.tiles(); }
    const QList<TransitionNodeItem *> &transitionNodes() const { return m_row.cards(); }
    SourceItem *selectedItem() const { return m_selection.current(); }
    AddContentItem *addItem() const { return m_pAddItem; }
    QPushButton *addButton() const { return m_view.addButton(); }
    MoreOperationWindow *addContentWindow() const { return m_popups.addWindow(); }
    shareDesktopOrAppWidget *shareWindow() const { return m_popups.shareWindow(); }
    AirPlaySetWidget *mirrorWindow() const { return m_popups.mirrorWindow(); }
    QGraphicsView *view() const { return m_view.view(); }
    int contentWidth() const { return m_row.contentWidth(); }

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
    void slotHoverOnAddItem();
    void slotShowSubMenus(int operateType);
    void slotHideSubMenus(int operateType);
    void slotMouseLeaveLCamWindow();
    void slotAddLocalCamera(QString sceneId, QString channelId, QString text, QVariant var);
    void slotCloudFileSelected(QString sceneId, QString channelId, int fileType, QString name, QString description,
                               QString suffix, QString uniqueUrl);
    void slot_addLocalFileForNewlyChannel(QString sceneId, QString channelId, int type, QString filePath, QString md5,
                                          QString name, QString suffix);
    // The new source's id, empty when none was made.
    QString slotAddFileSourceByMd5(QString md5);
    void slotTrackSourceOperation(QString sceneId, QString channelId, QString sourceType, QString operationType);
    void slot_AddShareSource(QString strSceneId, QString strChannelId, shareScreenInfo shareInfo);
    void slot_StartMirror(QString strSceneId, QString strChannelId, mirrorDataManager::mirrorType type);
    void slot_confirmedReplaceAppleMirror(QString strSceneId, QString strChannelId);
    void slot_anotherAppleMirrorConnected(QString strSceneId, QString strChannelId);
    void slotPauseOrPlay(QString sceneId, QString channelId, QString sourceId, bool bPlay);
    void slotShowCameraSettingWindowByClickItem(QString channelId, QString sourceId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class ::ChannelSourceWidgetTestAccess;

    // What the shared adding roads ask of the strip.
    bool selectSourceByKey(const QString &key) override;
    bool storeAndSelectSource(const SourceData &source) override;
    void showExistingSource(const QString &sourceId) override { slotSourceSelected(sourceId); }
    bool isTransferPending(const QString &md5) const override { return isTransitionPending(md5); }
    QString addPreparedFile(const QString &md5) override { return slotAddFileSourceByMd5(md5); }
    void startTransfer(int fileType, const QString &path, const QString &md5, const QString &name,
                       const QString &suffix) override
    {
        addTransitionNode(fileType, path, md5, name, suffix);
    }
    bool isSelectedSourceLost() const override { return false; }
    void showTransferCard(const TransitionData &record) override;
    void dropTransferCard(const QString &md5) override;
    QStringList transferCardKeys() const override;
    void addOperationChosen(int operationType) override { slotAddFileSource(operationType); }
    void subMenuEntered(int operationType, QPoint) override { slotShowSubMenus(operationType); }
    void subMenuLeft(int operationType) override { slotHideSubMenus(operationType); }
    void shareChosen(QString sceneId, QString channelId, shareScreenInfo share) override
    {
        slot_AddShareSource(sceneId, channelId, share);
    }
    void mirrorChosen(QString sceneId, QString channelId, mirrorDataManager::mirrorType type) override
    {
        slot_StartMirror(sceneId, channelId, type);
    }
    bool isOwnChannel(const QString &sceneId, const QString &channelId) const
    {
        return sceneId == m_strSceneId && channelId == m_strChannelId;
    }
    bool hasRoom() const { return m_row.tiles().size() + pendingTransitionCount() < kMaxSources; }
    void connectAddingRoads();
    void announceSourcesChanged();
    void initUI();
    void createAddContentWindow();
    void loadSources();
    void createAutoScrollTimer();
    void createSourceItem(const QString &sourceId);
    void placeAddItem();
    void updateAddState();
    void updateEmptyState();
    void createUsherWidget();
    bool filterAddButton(QEvent *event);
    void closePopupsOnPress(const QPoint &globalPos);

    StripViewport m_view;
    AddContentItem *m_pAddItem = nullptr;
    SourceUsherWidget *m_pUsherWidget = nullptr;
    QString m_strSceneId;
    QString m_strChannelId;
    int m_iChannelType = 3;
    StripTileRow m_row;
    QMutex m_itemMutex;
    SourceNameEditor m_nameEditor;
    SourceItem *m_pEditedItem = nullptr;
    std::unique_ptr<ListAutoScrollThread> m_autoScroll;
    FileChooser m_fileChooser;
    ContentFileSources m_fileSources;
    ContentTransferRecords m_transfers;
    ContentLiveSources m_liveSources;
    ContentAreaPopups m_popups;
    StripAddPopups m_addPopups;
    StripSelection m_selection;
};
