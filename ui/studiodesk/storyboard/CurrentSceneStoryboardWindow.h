/*
 * Holds the current scene's storyboard as a snapshot of the scene, an editable document and a list
 * of content-area columns, and declares the editing operations over them. Work that needs the
 * outside, such as voice previews, narration generation or choosing a source, leaves as a request
 * signal, and outcomes come back through public setters. Those setters find their target by row,
 * channel, source, voice or asset id, while the editing commands on the table take a row number.
 * The two are not interchangeable: a number means something only for the present row order.
 */
#pragma once

#include "studiodesk/storyboard/CurrentNarrationAssetRecord.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardDocument.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardSnapshot.h"
#include "studiodesk/storyboard/CurrentSceneTtsVoice.h"
#include "studiodesk/storyboard/StoryboardInputLock.h"
#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QHash>
#include <QImage>
#include <QUrl>

// Forward declarations are enough because these classes appear here only as pointers and
// references. StoryboardInputLock is a member held by value, so its full header has to be included
// above.
class StoryboardNarrationPopup;
class StoryboardRowBuilder;
class StoryboardRowDialogs;
class StoryboardSourcePreview;
class StoryboardTableLayout;
class StoryboardVoiceList;
class StoryboardWindowTestAccess;
class StoryboardWindowFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// The storyboard editor of the current scene: one table row per segment, one
// column per content area, narration and post-pause columns, and a footer that
// syncs the areas and starts the automatic recording. It never touches files:
// every edit ends in documentChanged, which the owner saves. Interface thread.
class CurrentSceneStoryboardWindow : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    explicit CurrentSceneStoryboardWindow(QWidget *parent = nullptr);

    void loadStoryboard(const CurrentSceneStoryboardSnapshot &snapshot, const CurrentSceneStoryboardDocument &document);
    void setStoryboard(const CurrentSceneStoryboardSnapshot &snapshot, const CurrentSceneStoryboardDocument &document);
    // Not const, unlike sceneId(), so a call may change the window's state. The result is returned
    // by value: editing it does not alter the document held here.
    CurrentSceneStoryboardDocument document();
    QString sceneId() const { return m_document.sceneId; }
    // The content-area columns in table order.
    QList<CurrentSceneStoryboardChannel> contentAreaColumns() const { return m_columnChannels; }
    // Reading with value() gives an empty string for a row without a recorded status and adds no
    // entry to the hash.
    QString rowNarrationStatus(const QString &rowId) const { return m_rowNarrationStatus.value(rowId); }
    void refreshSourceOptions(const CurrentSceneStoryboardSnapshot &snapshot);
    void applyContentAreas(const CurrentSceneStoryboardSnapshot &snapshot);
    void setSourceDuration(const QString &sourceId, qint64 durationMs);
    void setRowChannelSource(const QString &rowId, const QString &channelId, const QString &sourceId);
    void setRowChannelPage(const QString &rowId, const QString &channelId, int page);
    // The row is named by id because generation ends some time after it was asked for, and the row
    // may have another number by then.
    bool applyGeneratedNarration(const QString &rowId, const CurrentNarrationAssetRecord &asset);
    bool setRowVoiceById(const QString &rowId, const QString &voiceId);
    bool setRowNarrationText(const QString &rowId, const QString &text);
    void markNarrationGenerating(const QString &rowId);
    void showRowNarrationMessage(const QString &rowId, const QString &text);
    void setPreviewingNarration(const QString &assetId, bool playing);
    void setVoices(const QList<CurrentSceneTtsVoice> &voices);
    void setVoiceListFailed(const QString &errorCode);
    void reloadVoiceList();
    void setVoicePreviewIdle();
    void setVoicePreviewLoading(const QString &voiceId);
    void setVoicePreviewPlaying(const QString &voiceId);
    void setVoicePreviewError(const QString &voiceId);
    void setValidationMessage(const QString &text, bool isError, bool visible);
    void setContentAreaChangePending(bool pending, const QString &message);
    void setPreparationLocked(bool locked);
    void updateSourceThumbnail(const QString &sourceId, const QImage &picture);
    void updateStartButtonEnabled();
    void focusRow(int row);
    void showNarrationTooLong(const QString &rowId);
    void showNoAvailableSourceNotice();

    // Row numbers count from 0 in m_document.rows and go stale with each insertion, deletion or
    // move. After row 1 is deleted, the former row 2 is row 1, so look a number up again before
    // using it for a second operation.
    void insertRowAbove(int row);
    void insertRowBelow(int row);
    void deleteRow(int row);
    void moveRow(int from, int to);
    void showRowMenu(int row, const QPoint &globalPosition);
    void openVoiceSelector(int row);
    void setRowVoice(int row, const QString &voiceId);
    void openPageChooser(const QString &rowId, const QString &channelId, const QString &sourceId, int currentPage);
    void closeSourcePreview();
    void openNarrationPopupEditor(QPlainTextEdit *editor);
    // Every segment row, the content-area cells and the narration tools built
    // again from the document.
    void rebuildTable();

signals:
    void closeRequested();
    void requestChannelSettings(const QString &sceneId, const QString &channelId, const QRect &anchorGlobalRect);
    void requestContentAreaSync();
    void requestSourceSelection(const QString &rowId, const QString &channelId);
    void requestVoiceReload();
    // Only a request: progress is reported back by voice id through setVoicePreviewLoading,
    // setVoicePreviewPlaying, setVoicePreviewError or setVoicePreviewIdle.
    void requestVoicePreview(const QString &voiceId, const QUrl &previewUrl);
    void requestVoicePreviewStop();
    void requestNarrationGenerate(const QString &rowId, const QString &text, const QString &voiceId);
    void requestNarrationPreview(const QString &rowId, const QString &assetId);
    void requestNarrationStopPreview();
    // With a direct connection the reference is good only during the call, so a slot that keeps
    // the document must copy it.
    void documentChanged(const CurrentSceneStoryboardDocument &document);
    void startRecordingRequested(const CurrentSceneStoryboardDocument &document);

protected:
    // Installed on the application only while the window is shown, so a hidden
    // editor costs the studio's other events nothing.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // The friend class can reach the private members, so renaming or retyping one of them can
    // break it too.
    friend class ::StoryboardWindowTestAccess;

    void connectRowBuilder();
    void connectVoiceList();
    void refreshRowNarrationTools(int r);
    void refreshAllNarrationTools();
    void requestGeneration(int r);
    void previewNarration(int r);
    void toggleVisibility(const QString &rowId, const CurrentSceneStoryboardChannel &channel);
    void commitRowEditors();
    void closeNarrationPopup();
    void relayoutTable();
    void placeAddRowButtonAndFrame();
    void updateSceneTitle();
    void clearTransientStatusError();
    void changeDocument();
    // Returns the row by value and, being const, cannot add it to m_document; inserting it is left
    // to the caller.
    CurrentSceneStoryboardRow makeNewRow(int templateRow) const;
    // The pointer is borrowed: use it at once and do not keep it across a change of the source
    // options.
    const CurrentSceneSourceOption *findSourceOption(const QString &channelId, const QString &sourceId) const;
    int sourceOptionPageCount(const QString &channelId, const QString &sourceId) const;
    int rowIndexOf(const QString &rowId) const;
    // Checks against the document, not the table widget. With three rows, 0 to 2 pass while -1 and
    // 3 fail; with no rows every number fails.
    bool isValidRow(int r) const { return r >= 0 && r < m_document.rows.size(); }
    bool hasRowWithUnavailableVoice() const;

    // The snapshot and the document are the window's own copies, so later changes made by the
    // owner are not seen until they are passed in again.
    CurrentSceneStoryboardSnapshot m_sceneSnapshot;
    CurrentSceneStoryboardDocument m_document;
    QList<CurrentSceneStoryboardChannel> m_columnChannels;
    // The pointers start as null, so a part that has not been built yet can be told from one that
    // has.
    StoryboardWindowFrame *m_frame = nullptr;
    StoryboardVoiceList *m_voiceList = nullptr;
    StoryboardRowDialogs *m_rowDialogs = nullptr;
    QLabel *m_validationLabel = nullptr;
    StoryboardTableLayout *m_tableLayout = nullptr;
    QWidget *m_tableArea = nullptr;
    QTableWidget *m_table = nullptr;
    QPushButton *m_addRowButton = nullptr;
    StoryboardRowBuilder *m_rowBuilder = nullptr;
    StoryboardSourcePreview *m_sourcePreview = nullptr;
    StoryboardNarrationPopup *m_narrationPopup = nullptr;
    bool m_validationError = false;
    bool m_contentAreaChangePending = false;
    // Like the other members, destroyed before the base class destructor deletes the remaining
    // child widgets, so nothing triggered by their destruction may use it.
    StoryboardInputLock m_inputLock;
    // Keyed by row id, not number, so a status stays with its row when rows are moved.
    QHash<QString, QString> m_rowNarrationStatus;
    QString m_previewingAssetId;
};

// Fits a storyboard window into the available area of its screen: at most
// 1342 x 734 with its native frame, moved inside the area.
void fitWindowToScreen(QWidget *window);
