#pragma once

#include "studiodesk/ChannelData.h"
#include "studiodesk/channelmanager/mirrorDataManager.h"
#include "studiodesk/contentmanager/ContentAreaOperations.h"
#include "studiodesk/contentmanager/ContentAreaPopups.h"
#include "studiodesk/contentmanager/ContentFileSources.h"
#include "studiodesk/contentmanager/ContentLiveSources.h"
#include "studiodesk/contentmanager/ContentSourceDrag.h"
#include "studiodesk/contentmanager/ContentTagWidget.h"
#include "studiodesk/contentmanager/ContentTileSelection.h"
#include "studiodesk/contentmanager/ContentTransferCards.h"
#include "studiodesk/contentmanager/ContentTransferRecords.h"
#include "studiodesk/contentmanager/FileFilterTable.h"
#include "studiodesk/contentmanager/contentarea/ContentFilePickers.h"
#include "studiodesk/contentmanager/contentarea/ContentTileColumn.h"
#include "studiodesk/contentmanager/LocalFileCheck.h"
#include "studiodesk/shareScreenInfo.h"
#include "studiodesk/SupportedFileType.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class AddSourceUsherWidget;
class AirPlaySetWidget;
class ContentContainerTestAccess;
class ContentItemWidget;
class MoreOperationWindow;
class EpisodeInfoManager;
class shareDesktopOrAppWidget;
class TransitionNodeWidget;

// One content area of the current scene: its header over a strip of source
// tiles and transfer cards. The strip is folded at first and built from the
// scenario the first time it is needed (unfolded, opened for adding, or found
// with pending transfers); until then next and previous work on the
// scenario alone. Changes go to the scenario first and are then announced
// through the hub, which the canvas follows.
class ContentContainerWidget : public QWidget,
                               private ContentLiveSources::Area,
                               private ContentFileSources::Area,
                               private ContentTransferRecords::Cards,
                               private ContentAreaPopups::Area
{
    Q_OBJECT

public:
    // Sources and transfer cards an area holds at most.
    static constexpr int kMaxSources = 100;

    // The result of isLocalFileValid.
    using FileErrorCode = LocalFileCheck::Result;
    static constexpr FileErrorCode FileValid = LocalFileCheck::FileValid;
    static constexpr FileErrorCode FileNotExist = LocalFileCheck::FileNotExist;
    static constexpr FileErrorCode FileTypeNotSupported = LocalFileCheck::FileTypeNotSupported;
    static constexpr FileErrorCode ImageSizeExceeded = LocalFileCheck::ImageSizeExceeded;
    static constexpr FileErrorCode FileSizeExceeded = LocalFileCheck::FileSizeExceeded;
    static constexpr qint64 maxImageSize = LocalFileCheck::maxImageSize;
    static constexpr qint64 maxFileSize = LocalFileCheck::maxFileSize;

    // Whether a file from the computer may become a source, and of which kind.
    static FileErrorCode isLocalFileValid(QString path, QString &baseName, SupportedFileType::Code &fileType,
                                          qint64 &size, QString &suffix)
    {
        return LocalFileCheck::check(path, baseName, fileType, size, suffix);
    }
    // The kind of a media-library file by its lower-case suffix: pictures,
    // audio and video only.
    static SupportedFileType::Code mediaLibraryFileType(QString suffix)
    {
        return FileFilterTable::mediaLibraryKindOf(suffix);
    }
    // The key of a local file: its path as given and its size.
    static QString allFilesFilter() { return FileFilterTable::filterText(FileFilterTable::AllFiles); }
    static QString pptFilesFilter() { return FileFilterTable::filterText(FileFilterTable::Ppt); }
    static QString wordFilesFilter() { return FileFilterTable::filterText(FileFilterTable::Word); }
    static QString epubFilesFilter() { return FileFilterTable::filterText(FileFilterTable::Epub); }
    static QString pdfFilesFilter() { return FileFilterTable::filterText(FileFilterTable::Pdf); }
    static QString imageFilesFilter() { return FileFilterTable::filterText(FileFilterTable::Image); }
    static QString audioFilesFilter() { return FileFilterTable::filterText(FileFilterTable::Audio); }
    static QString videoFilesFilter() { return FileFilterTable::filterText(FileFilterTable::Video); }
    // The eight entries of a file dialog, "All Files" first.
    static QString fileDialogFilter() { return FileFilterTable::dialogFilter(); }

    // Asks the user for one file: (parent, caption, filter) -> path, empty
    // when cancelled. Qt's file dialog unless replaced.
    using FileChooser = ContentFilePickers::FileChooser;

    ContentContainerWidget(const QString &sceneId, const QString &channelId, EpisodeInfoManager *store,
                           QWidget *parent);
    ~ContentContainerWidget() override;

    QString channelId() const { return m_strChannelId; }
    ContentTagWidget *tagWidget() const { return m_pTagWidget; }
    bool isSourcesLoaded() const { return m_bSourcesLoaded; }
    ContentItemWidget *selectedItem() const { return m_selection.current(); }
    MoreOperationWindow *addContentWindow() const { return m_popups.addWindow(); }
    shareDesktopOrAppWidget *shareWindow() const { return m_popups.shareWindow(); }
    AirPlaySetWidget *mirrorWindow() const { return m_popups.mirrorWindow(); }
    void setFileChooser(FileChooser chooser) { m_pickers.setChooser(std::move(chooser)); }
    QList<ContentItemWidget *> contentItems() const { return m_tiles.tiles(); }
    QList<TransitionNodeWidget *> transitionNodes() const { return m_cards.cards(); }

    void setContainerSelected(bool selected);
    void setSourcesFolded(bool folded) { slotExpandSources(!folded); }
    void selectNextSource();
    void selectPreviousSource();
    void initSourceData();
    void insertSourceToContainer(int index, const SourceData &source);
    void addSourceToContainer(const SourceData &source);
    void insertTransitionNode(int fileType, QString filePath, QString md5, QString name, QString suffix);
    bool hasPendingTransfer(const QString &md5) const { return m_cards.hasPending(md5); }
    int pendingTransferCount() const { return m_cards.pendingCount(); }
    void removeTransitionNode(TransitionNodeWidget *node);
    void updateAddSourceState();
    void setSourceSelected(const QString &sourceId, int pageNo);
    // Another view changed the area's sources or selection in the scenario:
    // a built strip takes the scenario's tiles and current one again.
    void followStore();
    void abortAllTransfers() { m_cards.abortAll(); }
    // The header's visibility button shows what the scenario now says.
    void setChannelVisibleState(bool visible)
    {
        if (m_pTagWidget)
            m_pTagWidget->setChannelVisible(visible);
    }
    // The visibility hot key for this area.
    void switchChannelVisibility()
    {
        if (m_pTagWidget)
            m_pTagWidget->switchChannelVisibility();
    }
    // Closes the add-content window and the camera lists beside it.
    void closePopups();
    void createAddContentWindow() { m_popups.createAddWindow(); }
    void openLocalFileDialog();
    void openCloudDiskPicker();
    void openMediaLibraryPicker();
    // The file roads: the area's dialog, the media library, the new-area guide.
    void addLocalFile(int fileType, QString path, QString md5, QString name, QString ext, bool onlineMedia);
    void openShareWindow() { m_popups.openShareWindow(); }
    void openMirrorWindow() { m_popups.openMirrorWindow(); }

    // Source drags: the picture's top and bottom on the screen (false
    // without a running drag), the dragged tile's height (0 for none), where
    // the picture would be after moving by movePos (null without one), and
    // the drop of the tile at from before the tile at to, which the scenario
    // stores; false without that tile or a strip.
    bool dragWindowVerticalRange(int &top, int &bottom) const
    {
        return m_pSourceDrag && m_pSourceDrag->dragItem() && m_pSourceDrag->picture().verticalRange(top, bottom);
    }
    int dragItemHeight() const { return m_pSourceDrag ? m_pSourceDrag->dragItemHeight() : 0; }
    QRect calculateRectAfterMove(QPoint movePos) const
    {
        return m_pSourceDrag ? m_pSourceDrag->picture().rectAfterMove(movePos) : QRect();
    }
    bool adjustSourceOrder(int from, int to);
    // What the list's drag of whole areas asks.
    bool isBackgroundArea() const { return m_pTagWidget && m_pTagWidget->channelType() == 0; }
    bool headerContainsGlobalPoint(const QPoint &globalPos) const
    {
        return m_pTagWidget && m_pTagWidget->containsGlobalPos(globalPos);
    }
    bool containsGlobalPoint(const QPoint &globalPos) const
    {
        return QRect(mapToGlobal(QPoint(0, 0)), size()).contains(globalPos);
    }
    void showCannotMoveTip()
    {
        if (m_pTagWidget)
            m_pTagWidget->showCannotMoveTip();
    }

signals:
    void signalBeginDrag(int dragType, QPoint movePos);
    void signalEndDrag();
    void signalScrollToShowSource(QRect rect);
    void signalContainerSelected(QString channelId);
    void signalHideMore();
    void signalBringFoward(QString channelId);
    void signalSendBackward(QString channelId);

public slots:
    void slotShowMoreOperations();
    void slotClickOperation(int operationType);
    void slotDeleteChannel();
    void slotChannelRenameOver(QString channelId, QString name);
    void slotShowSubMenus(int operateType, QPoint gPos);
    void slotHideSubMenus(int operateType);
    void slotAppMousePressed(QPoint gPos);
    void slotShowAddContentWindow();
    void slotAddFileSource(int operateType);
    void slotCloudFileSelected(QString sceneId, QString channelId, int fileType, QString name, QString description,
                               QString suffix, QString uniqueUrl);
    void slotMediaLibFileSelected(QString strChannelID, QString strFilePath);
    void slot_addLocalFileForNewlyChannel(QString sceneId, QString channelId, int type, QString filePath, QString md5,
                                          QString name, QString suffix, bool bOnlineMedia = false);
    void slotAddLocalCamera(QString sceneId, QString channelId, QString text, QVariant var);
    void slotNewIPCamera(QString sceneId, QString channelId);
    void slotSelectWebCamera(QString sceneId, QString channelId, QString id);
    void slot_AddShareSource(QString strSceneId, QString strChannelId, shareScreenInfo shareInfo);
    void slot_StartMirror(QString strSceneId, QString strChannelId, mirrorDataManager::mirrorType type);
    void slot_confirmedReplaceAppleMirror(QString strSceneId, QString strChannelId);
    void slot_anotherAppleMirrorConnected(QString strSceneId, QString strChannelId);
    void slotWheelOccured();
    void slotExpandSources(bool bExpand);
    void slotSourceSelected(QString sourceId) { setSourceSelected(sourceId, -1); }
    void slotSourceSelectedByPage(QString sourceId, int iPageNo) { setSourceSelected(sourceId, iPageNo); }
    QString slotAddFileSourceByMd5(QString md5);
    void slotDeleteSource(QString sourceId);
    void slotDeleteTransitionNode();
    void slotTrackSourceOperation(QString sceneId, QString channelId, QString sourceType, QString operationType,
                                  QString sourceFrom = QString());

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::ContentContainerTestAccess;

    bool loadChannel(ChannelData &channel) const;
    void initUI();
    void initSourceContainer(const ChannelData &channel);
    void buildSources(const ChannelData &channel);
    TransitionNodeWidget *createTransitionNode(const TransitionData &record);
    // While loading: a pending transfer's card, or its source when ready.
    void restoreTransitionNode(const TransitionData &record);
    void setAddEnabled(bool canAdd);
    void setHovered(bool hovered);
    void scrollToCurrentSource();
    void notifySourceChanged(const QString &sourceId, int direction, int pageNo);
    void selectNextSourceByData();
    void selectPreviousSourceByData();
    void onChannelVisibilityChanged(bool visible);
    void connectHub();
    // Tiles or transfers changed: the channel's other view follows.
    void announceSourcesChanged();
    // A finished file that makes no source: its card shows the failure.
    void failTransfer(const QString &md5, TransitionNodeWidget *node);
    void selectExistingSource(const QString &sourceId);
    void placeAddContentWindowUnderTile();
    void placeAddContentWindowAtHeader();
    bool storeAndSelectSource(const SourceData &source) override;
    bool isOwnArea(const QString &sceneId, const QString &channelId) const
    {
        return sceneId == m_strSceneId && channelId == m_strChannelId;
    }
    bool selectSourceByKey(const QString &key) override;
    bool isTransferPending(const QString &md5) const override { return hasPendingTransfer(md5); }
    QString addPreparedFile(const QString &md5) override { return slotAddFileSourceByMd5(md5); }
    void showExistingSource(const QString &sourceId) override { selectExistingSource(sourceId); }
    bool isSelectedSourceLost() const override;
    void addOperationChosen(int operationType) override { slotAddFileSource(operationType); }
    void subMenuEntered(int operationType, QPoint gPos) override { slotShowSubMenus(operationType, gPos); }
    void subMenuLeft(int operationType) override { slotHideSubMenus(operationType); }
    void shareChosen(QString sceneId, QString channelId, shareScreenInfo share) override
    {
        slot_AddShareSource(sceneId, channelId, share);
    }
    void mirrorChosen(QString sceneId, QString channelId, mirrorDataManager::mirrorType type) override
    {
        slot_StartMirror(sceneId, channelId, type);
    }
    void startTransfer(int fileType, const QString &path, const QString &md5, const QString &name,
                       const QString &suffix) override
    {
        insertTransitionNode(fileType, path, md5, name, suffix);
    }
    void showTransferCard(const TransitionData &record) override;
    void dropTransferCard(const QString &md5) override;
    QStringList transferCardKeys() const override;
    void closeShareAndMirrorWindows() { m_popups.closeShareAndMirrorWindows(); }
    int indexOfSource(const QString &sourceId) const;
    void finishSourceDrag();

    ContentTagWidget *m_pTagWidget = nullptr;
    AddSourceUsherWidget *m_pAddSourceTile = nullptr;
    QWidget *m_pSourceWidget = nullptr;
    QString m_strSceneId;
    QString m_strChannelId;
    EpisodeInfoManager *m_pStore = nullptr;
    ContentTileColumn m_tiles;
    ContentTileSelection m_selection;
    ContentTransferCards m_cards;
    ContentTransferRecords m_transfers;
    ContentLiveSources m_liveSources;
    ContentFileSources m_fileSources;
    ContentAreaPopups m_popups;
    ContentAreaOperations m_operations;
    ContentFilePickers m_pickers;
    bool m_bSelected = false;
    bool m_bHovered = false;
    bool m_bSourcesLoaded = false;
    std::unique_ptr<ContentSourceDrag> m_pSourceDrag;
};
