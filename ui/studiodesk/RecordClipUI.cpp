/*
 * Runs the page where recorded pieces are cut, reordered, previewed and finished. Pieces wait in
 * m_pieceQueue and are opened one at a time: each gets a MediaClip, whose signalAddClip leads
 * through a timer to a new segment on m_pVideoClipBar, and then the next one opens. After that the
 * timeline leads: its signals name a segment by id, and the page passes them to the single player
 * in m_pCurrentClip or replaces it. setBusy guards loading and finishing, and resetVideoInfo must
 * run before the page is left for more recording, a discard or a finished video.
 */
#include "RecordClipUI.h"

#include "studiodesk/DesktopOpener.h"
#include "studiodesk/FinishRecordBtn.h"
#include "capture/MediaClip.h"
#include "QCustomToolTip.h"
#include "SettingsDataManager.h"
#include "VyoConfirmDialog.h"
#include "feedbackTipWidget.h"
#include "studiodesk/publish/PublishVideoDlg.h"
#include "studiodesk/recordmanager/ClipCoverGrabber.h"
#include "studiodesk/recordmanager/ClipFinisher.h"
#include "studiodesk/recordmanager/RecordErrorTexts.h"
#include "studiodesk/recordmanager/ClipPageExit.h"
#include "studiodesk/recordmanager/ClipPageLayout.h"
#include "studiodesk/recordmanager/ClipPageTracker.h"
#include "studiodesk/RecordingFormat.h"
#include "studiodesk/recordmanager/ClipVolumeControl.h"
#include "studiodesk/recordmanager/RecordVideoView.h"
#include "studiodesk/recordmanager/VideoClipBar.h"
#include "studiodesk/startertask/StarterTaskManager.h"
#include "vyocommonlib/widgets/CustomPictureBtn.h"

#include <QDebug>
#include <QEvent>
#include <QFileInfo>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The two page numbers must match the order in which initStackedPages adds the pages to the stack.
constexpr int kLoadingPage = 0;
constexpr int kEditingPage = 1;
// How long the newest piece waits before it goes on the timeline, which gives its waveform picture
// time to arrive. Older pieces wait 0 ms.
constexpr int kAddClipDelayMs = 3000;
// For this long after the last segment has played out, m_bPlayToggleAllowed is false and Finish
// does not press pause on the user's behalf.
constexpr int kPlayOverLockMs = 1000;
// 180 minutes: the longest recording that may still grow.
constexpr quint64 kContinueLimitMs = 10800000;
constexpr int kTipShowMsLong = 3000;
constexpr int kTipDropPx = 32;

const char kLoadingGif[] = ":/surface/resources/surface/recordpreview/loading.gif";

} // namespace

// Builds the widgets first and the helpers after them. Within the bottom panel the order matters
// too: the editing buttons must exist before the timeline, because connectClipBar ties the two
// together.
RecordClipUI::RecordClipUI(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RecordClipUI"));
    // The object name in the selector keeps the background on this widget alone; a bare QWidget
    // rule would colour the children as well. The name must therefore be set first.
    setStyleSheet(QStringLiteral("QWidget#%1{background:#F5F6F7;}").arg(objectName()));
    m_pMainLayout = new QVBoxLayout(this);
    m_pMainLayout->setContentsMargins(20, 0, 20, 20);
    m_pMainLayout->setSpacing(0);
    m_bEnglish = SettingsDataManager::Instance()->getLanguage() == QLatin1String("en");

    const ClipPageLayout::Preview preview = ClipPageLayout::previewPane(this);
    m_pTopWid = preview.pane;
    m_pTopLayout = preview.layout;
    m_pVideoView = new RecordVideoView(m_pTopWid);
    m_pVideoView->setObjectName(QStringLiteral("clipVideoView"));
    m_pVideoView->setStyleSheet(QStringLiteral("background-color:#333333;"));
    m_pTopLayout->addWidget(m_pVideoView);

    m_pBottomWid = ClipPageLayout::bottomPanel(this);
    initBottomWid(m_pBottomWid);
    // The stretches share the height 600 to 280. With 880 px to divide and no size limits in the
    // way, the preview gets 600 and the panel 280.
    m_pMainLayout->addWidget(m_pTopWid, 600);
    m_pMainLayout->addWidget(m_pBottomWid, 280);

    // A waveform is kept twice: under its piece in the queue, and as the latest one in
    // m_strWavePic, which slot_timeoutToAddClip falls back on for the newest piece.
    connect(recordVideoManager::getInstance(), &recordVideoManager::signal_sendWavePic, this,
            [this](QString path, QString piece) {
                qInfo() << "AAAAA--recordVideoManager::signal_sendWavePic:" << path << "for" << piece;
                m_strWavePic = path;
                m_pieceQueue.setWave(piece, path);
            });
    m_strWavePic.clear();

    m_pAddClipTimer = new QTimer(this);
    m_pAddClipTimer->setTimerType(Qt::PreciseTimer);
    m_pAddClipTimer->setInterval(kAddClipDelayMs);
    connect(m_pAddClipTimer, &QTimer::timeout, this, &RecordClipUI::slot_timeoutToAddClip);

    m_pFinisher = new ClipFinisher(this);
    connect(m_pFinisher, &ClipFinisher::handOff, this, &RecordClipUI::handOffFile);
    connect(m_pFinisher, &ClipFinisher::failed, this,
            [this](ClipFinisher::Failure failure) { showFinishError(int(failure)); });
    m_pCoverGrabber = new ClipCoverGrabber(this);
    // The cover can be ready before or after the publish dialog exists. This handles the later
    // case; showPublishDialog picks up a cover that came earlier.
    connect(m_pCoverGrabber, &ClipCoverGrabber::coverSaved, this, [this](const QString &path) {
        if (m_pPublishVideoDlg)
            m_pPublishVideoDlg->setCoverImg(path);
    });
}

RecordClipUI::~RecordClipUI()
{
    // The player is paused and the timer stopped while the page's members are still whole; both
    // are children of the page and go with it.
    if (m_pCurrentClip)
        m_pCurrentClip->pause(true);
    if (m_pAddClipTimer->isActive())
        m_pAddClipTimer->stop();
}

void RecordClipUI::initBottomWid(QWidget *bottomPanel)
{
    auto *layout = new QVBoxLayout(bottomPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pStackedWid = new QStackedWidget(bottomPanel);
    initStackedPages(m_pStackedWid);
    layout->addWidget(m_pStackedWid);
    auto *actionBar = new QWidget(bottomPanel);
    initActionBar(actionBar);
    layout->addWidget(actionBar);
    auto *pickupBar = new QWidget(bottomPanel);
    initPickupBar(pickupBar);
    layout->addWidget(pickupBar);
}

// Builds the loading page and the editing page. The three bars of the editing page are made from
// top to bottom, and initPlayBar relies on initEditToolBar having run.
void RecordClipUI::initStackedPages(QStackedWidget *stack)
{
    QWidget *loadingPage = ClipPageLayout::loadingPage(stack, &m_pLoadingLabel);
    m_pLoadingMovie = new QMovie(QString::fromLatin1(kLoadingGif), QByteArray(), this);
    // The label does not play the movie itself: each frame is scaled to the label's size with its
    // proportions kept, so the label needs a size before the movie starts.
    connect(m_pLoadingMovie, &QMovie::frameChanged, this, [this] {
        m_pLoadingLabel->setPixmap(
            m_pLoadingMovie->currentPixmap().scaled(m_pLoadingLabel->size(), Qt::KeepAspectRatio,
                                                    Qt::SmoothTransformation));
    });

    auto *editingPage = new QWidget(stack);
    auto *editingLayout = new QVBoxLayout(editingPage);
    editingLayout->setContentsMargins(0, 0, 0, 0);
    auto *editBar = new QWidget(editingPage);
    initEditToolBar(editBar);
    editingLayout->addWidget(editBar);
    auto *playBar = new QWidget(editingPage);
    initPlayBar(playBar);
    editingLayout->addWidget(playBar);
    auto *timeBar = new QWidget(editingPage);
    initTimeBar(timeBar);
    editingLayout->addWidget(timeBar);
    editingLayout->addStretch();

    stack->addWidget(loadingPage);
    stack->addWidget(editingPage);
    stack->setCurrentIndex(kEditingPage);
}

// The buttons call the same methods as the hot keys, so the busy check and the can-do checks in
// those methods hold for both ways in.
void RecordClipUI::initEditToolBar(QWidget *bar)
{
    m_pEditButtons = new ClipEditButtons(bar, this, m_bEnglish);
    connect(m_pEditButtons, &ClipEditButtons::splitClicked, this, &RecordClipUI::responseClipHotKey);
    connect(m_pEditButtons, &ClipEditButtons::moveForwardClicked, this, &RecordClipUI::responseLeftMoveHotKey);
    connect(m_pEditButtons, &ClipEditButtons::moveBackwardClicked, this, &RecordClipUI::responseRightMoveHotKey);
    connect(m_pEditButtons, &ClipEditButtons::deleteClicked, this, &RecordClipUI::responseDeleteHotKey);
    connect(m_pEditButtons, &ClipEditButtons::undoClicked, this, &RecordClipUI::responseUndoHotKey);
    connect(m_pEditButtons, &ClipEditButtons::redoClicked, this, &RecordClipUI::responseRedoHotKey);
}

void RecordClipUI::initPlayBar(QWidget *bar)
{
    bar->setFixedHeight(85);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(87, 10, 87, 0);
    layout->setSpacing(23);
    m_pPlayStateBtn = new QPushButton(bar);
    m_pPlayStateBtn->setFixedSize(38, 38);
    // A checkable button switches its state before it emits clicked, so slot_playStateBtnClicked
    // reads the state the user has just asked for.
    m_pPlayStateBtn->setCheckable(true);
    // With the keyboard focus the button would take the space key itself and count it as a click,
    // beside the page's own space handling in responseSpaceHotkey.
    m_pPlayStateBtn->setFocusPolicy(Qt::NoFocus);
    m_pPlayStateBtn->setObjectName(QStringLiteral("recordpreview_playstate"));
    layout->addWidget(m_pPlayStateBtn, 0, Qt::AlignVCenter);

    m_pVideoClipBar = new VideoClipBar(this);
    m_pVideoClipBar->setFixedHeight(70);
    m_pVideoClipBar->resize(629, 70);
    m_pVideoClipBar->setObjectName(QStringLiteral("multiblockslider"));
    layout->addWidget(m_pVideoClipBar, 1);

    m_pVolumeBtn = new QPushButton(bar);
    m_pVolumeBtn->setFixedSize(38, 38);
    m_pVolumeBtn->setCheckable(true);
    m_pVolumeBtn->setProperty("isMute", false);
    m_pVolumeBtn->setObjectName(QStringLiteral("recordpreview_volume"));
    // Hovering is what opens the volume popup, and a button has no signal for Enter and Leave, so
    // eventFilter watches for them.
    m_pVolumeBtn->installEventFilter(this);
    layout->addWidget(m_pVolumeBtn, 0, Qt::AlignVCenter);

    m_pVolume = new ClipVolumeControl(m_pVolumeBtn, this, this);
    m_pVolume->setObjectName(QStringLiteral("clipVolumeControl"));
    connect(m_pVolume, &ClipVolumeControl::volumeChanged, this, [this](double gain) {
        if (m_pCurrentClip)
            m_pCurrentClip->setVolume(gain);
    });
    connect(m_pPlayStateBtn, &QPushButton::clicked, this, &RecordClipUI::slot_playStateBtnClicked);
    connect(m_pVolumeBtn, &QPushButton::clicked, this, &RecordClipUI::slot_volumeSetBtnClicked);
    connectClipBar();
}

// Connects what the timeline says about its own state: which edits are possible, how long the kept
// video is, where the user is in it. The requests meant for the player are connected in
// connectClipBarToPlayer.
void RecordClipUI::connectClipBar()
{
    VideoClipBar *bar = m_pVideoClipBar;
    m_pEditButtons->followTimeline(bar);
    connect(bar, &VideoClipBar::signalEnableUndo, this, &RecordClipUI::slot_enbleUndoBtn);
    connect(bar, &VideoClipBar::signalEnableRedo, this, &RecordClipUI::slot_enbaleRedoBtn);
    connect(bar, &VideoClipBar::signalShowDelete, this, &RecordClipUI::slot_showDeleteBtn);
    connect(bar, &VideoClipBar::signalShowRestore, this, &RecordClipUI::slot_showRestoreBtn);
    connect(bar, &VideoClipBar::signalEnableClip, this, &RecordClipUI::slot_enableClipBtn);
    connect(bar, &VideoClipBar::signalReachMaxSegmentCount, this, &RecordClipUI::slot_reachMaxSegmentCount);
    // A negative length is raised to 0 before the cast. Cast directly, -1 would become the largest
    // quint64, far above kContinueLimitMs, and Continue would go off.
    connect(bar, &VideoClipBar::signalNormalDurationChanged, this,
            [this](qint64 duration) { slot_normalDurationChanged(quint64(qMax<qint64>(duration, 0))); });
    connect(bar, &VideoClipBar::signalTrackOperation, this, &RecordClipUI::slot_trackOperation);
    connect(bar, &VideoClipBar::signalUpdateUserTimeTip, this, &RecordClipUI::slot_updateUserTimeTip);
    connect(bar, &VideoClipBar::signalAllPlayOver, this, &RecordClipUI::onAllPlayOver);
    connectClipBarToPlayer();
}

// These signals carry a segment id. The slots behind them compare it with the current player's id,
// so a request for another segment does not disturb the one playing.
void RecordClipUI::connectClipBarToPlayer()
{
    VideoClipBar *bar = m_pVideoClipBar;
    connect(bar, &VideoClipBar::signalRelocatePosition, this, &RecordClipUI::slot_relocatePosition);
    connect(bar, &VideoClipBar::signalPauseClip, this, &RecordClipUI::slot_pauseClip);
    connect(bar, &VideoClipBar::signalAdjustClipHead, this, &RecordClipUI::slot_adjustClipHead);
    connect(bar, &VideoClipBar::signalAdjustClipTail, this, &RecordClipUI::slot_adjustClipTail);
    connect(bar, &VideoClipBar::signalSynTimeRange, this, &RecordClipUI::slot_synTimeRange);
    connect(bar, &VideoClipBar::signalCurrentClipChanged, this, &RecordClipUI::slot_currentClipChanged);
    connect(bar, &VideoClipBar::signalReInitClip, this, &RecordClipUI::slot_reInitClip);
    connect(bar, &VideoClipBar::signalReAdjustClipInfo, this, &RecordClipUI::slot_reAdjustClipInfo);
}

void RecordClipUI::initTimeBar(QWidget *bar)
{
    const ClipPageLayout::TimePill pill = ClipPageLayout::timePill(bar);
    m_pCurTimeLabel = pill.current;
    m_pDurationLabel = pill.duration;
    setCurrentTimeText(0);
}

void RecordClipUI::initActionBar(QWidget *bar)
{
    const ClipPageLayout::Exits exits = ClipPageLayout::exits(bar);
    m_pAbandonBtn = exits.discard;
    m_pContinueBtn = exits.proceed;
    m_pFinishBtn = exits.finish;
    connect(m_pAbandonBtn, &QPushButton::clicked, this, &RecordClipUI::slot_abandonBtnClicked);
    connect(m_pContinueBtn, &QPushButton::clicked, this, &RecordClipUI::slot_continueBtnClicked);
    connect(m_pFinishBtn, &QPushButton::clicked, this, &RecordClipUI::slot_finishedBtnClicked);
}

void RecordClipUI::initPickupBar(QWidget *bar)
{
    m_pPickupBtn = ClipPageLayout::pickupButton(bar);
    connect(m_pPickupBtn, &QPushButton::clicked, this, &RecordClipUI::onPickupClicked);
}

// Goes back to the studio page without a reset: the player is paused, but the timeline, the queue
// and the lengths stay as they are. It passes true, where continuing, discarding and finishing
// pass false.
void RecordClipUI::onPickupClicked()
{
    if (m_pCurrentClip)
        m_pCurrentClip->pauseClip();
    // Called directly so that the button, the timeline and the shared playing flag all show a
    // pause even when there is no current clip to report one.
    slot_clipNotifyPaused(true);
    emit sig_switchToMainHandlePage(true);
}

// The timeline has played its last segment. The button, the timeline and the flag shared by all
// MediaClip objects are set to paused together; one left behind would make the next press act the
// wrong way round.
void RecordClipUI::onAllPlayOver()
{
    m_bPlayToggleAllowed = false;
    // The page is the timer's context, so the call is dropped if the page is destroyed within that
    // second.
    QTimer::singleShot(kPlayOverLockMs, this, [this] { m_bPlayToggleAllowed = true; });
    m_pPlayStateBtn->setChecked(false);
    m_pVideoClipBar->updatePlayerState(false);
    MediaClip::updateUserPlayingState(false);
}

void RecordClipUI::initVideoVector(const QString &fileName)
{
    Q_UNUSED(fileName)
    loadRecordedPieces(recordVideoManager::getInstance()->getVideoFileList());
}

// Takes over the list of recorded pieces and starts the loading chain. The list itself is kept as
// well, because showFinishError opens the folder of its first file.
void RecordClipUI::loadRecordedPieces(const QList<recordVideoManager::stuVideoInfo> &pieces)
{
    m_listVideoInfo = pieces;
    m_iPieceCount = m_listVideoInfo.size();
    QStringList files;
    for (const recordVideoManager::stuVideoInfo &piece : pieces)
        files << piece.filePath;
    m_pieceQueue.offer(files);
    m_strMiddleDir = m_pieceQueue.sessionFolder();
    qInfo() << "RecordClipUI::initVideoVector --- getVideoFileList-size:" << m_iPieceCount;
    // While a piece is loading, the new files are only offered to the queue. The running chain
    // goes on until the queue is empty, and a second start would replace the player that is still
    // opening.
    if (m_pieceQueue.isEmpty() || m_pieceQueue.isLoading())
        return;
    m_pStackedWid->setCurrentIndex(kLoadingPage);
    m_pLoadingMovie->start();
    openNextRecordedPiece();
}

// Opens the piece at the head of the queue in a new player. The answer comes later through
// signalAddClip, to slot_addClip.
void RecordClipUI::openNextRecordedPiece()
{
    // Drops the picture left from an earlier piece. Otherwise slot_timeoutToAddClip could draw
    // that waveform on the newest piece if its own had not arrived.
    if (m_pieceQueue.nextIsNewest())
        m_strWavePic.clear();
    replaceCurrentClip(new MediaClip(m_pieceQueue.startNext(), this));
}

// The player is often replaced from a slot that one of its own signals called, so it must outlive
// that call; deleteLater waits for the event loop. The pointer is cleared at once, so clipFor no
// longer finds the old player.
void RecordClipUI::releaseCurrentClip()
{
    if (m_pCurrentClip)
        m_pCurrentClip->deleteLater();
    m_pCurrentClip.clear();
}

// The page has one player at a time, and this is where it is swapped. The volume control counts in
// percent and the player in a factor, so 80 becomes 0.8.
void RecordClipUI::replaceCurrentClip(MediaClip *clip)
{
    releaseCurrentClip();
    m_pCurrentClip = clip;
    // A new player keeps the volume the user chose.
    clip->setVolume(m_pVolume->volume() / 100.0);
    // The signals are connected only after the constructor has returned, so whatever a player
    // reports has to be emitted later than that.
    connectCurrentClip();
}

void RecordClipUI::connectCurrentClip()
{
    MediaClip *clip = m_pCurrentClip;
    if (!clip)
        return;
    connect(clip, &MediaClip::signalAddClip, this, &RecordClipUI::slot_addClip);
    connect(clip, &MediaClip::signalPositionChanged, this, &RecordClipUI::slot_positionChanged);
    connect(clip, &MediaClip::signalClipPlayOver, this, &RecordClipUI::slot_clipPlayOver);
    connect(clip, &MediaClip::signalFrameReady, this, &RecordClipUI::slot_renderFrame);
    connect(clip, &MediaClip::signalToStarted, this, &RecordClipUI::slot_clipNotifyStarted);
    connect(clip, &MediaClip::signalToPause, this, &RecordClipUI::slot_clipNotifyPaused);
    connect(clip, &MediaClip::signalReInitOver, this, &RecordClipUI::slot_reInitOver);
    connect(clip, &MediaClip::signalInitOver, this, &RecordClipUI::slot_initOver);
    connect(clip, &MediaClip::signalPrepareNextClip, this, &RecordClipUI::slot_prepareNextClip);
}

// The gate for requests by id: null when there is no player or it belongs to another segment.
// Callers must check the result.
MediaClip *RecordClipUI::clipFor(const QString &id) const
{
    if (!m_pCurrentClip || m_pCurrentClip->getId() != id)
        return nullptr;
    return m_pCurrentClip;
}

// The player has opened a recorded piece, or failed to. A playable piece is counted and remembered
// here, but goes on the timeline only when the timer fires; one without a length is taken off the
// queue and the chain moves on.
void RecordClipUI::slot_addClip(QString id, QString file, qint64 duration)
{
    if (duration <= 0) {
        // A piece that does not play stays off the timeline; the others come on.
        qWarning() << "AAAAA--RecordClipUI::slot_addClip--no length:" << file;
        m_pieceQueue.takeNext();
        if (!m_pieceQueue.isEmpty())
            openNextRecordedPiece();
        return;
    }
    if (!m_pCurrentClip) {
        qInfo() << "AAAAA--RecordClipUI::slot_addClip--m_pCurrentClip == nullptr";
        return;
    }
    qInfo() << "AAAAA--RecordClipUI::slot_addClip--id=" << id << "--file:" << file << "--duration:" << duration;
    setPlayButtonEnabled(true);
    const int length = int(m_pCurrentClip->getDuration());
    // Only the first piece sets the kept length here, so that the check against the limit has a
    // figure before the timeline reports one. For later pieces the value comes from
    // slot_normalDurationChanged.
    if (m_iNormalDuration == 0)
        m_iNormalDuration = quint64(qMax(length, 0));
    // The total of everything recorded, whatever is cut later. Pieces of 60000 and 30000 ms bring
    // it from 0 to 90000.
    m_iRecordedDuration += length;
    setContinueEnabled(!(m_iNormalDuration >= kContinueLimitMs || m_bAutoStop));
    // The three pending values carry the piece over to slot_timeoutToAddClip. There is one set of
    // them, which is enough because the next piece is opened only after this one has been added.
    m_strPendingClipId = id;
    m_strPendingClipFile = file;
    m_iPendingClipDuration = duration;
    // The newest piece's waveform is drawn while it loads; older ones have theirs.
    m_pAddClipTimer->start(m_pieceQueue.nextIsNewest() ? kAddClipDelayMs : 0);
    // Even with a wait of 0 the timer fires from the event loop, so the page is already busy when
    // the segment is added.
    setBusy(true);
}

// Puts the pending piece on the timeline and opens the next one, until the queue is empty.
void RecordClipUI::slot_timeoutToAddClip()
{
    qInfo() << "AAAAA---slot_timeoutToAddClip";
    setBusy(false);
    // The waveform stored for this very file comes first. The latest picture is used only for the
    // newest piece and only if the file exists; otherwise the segment is added without one.
    QString wavePic = m_pieceQueue.waveOf(m_strPendingClipFile);
    if (wavePic.isEmpty() && m_pieceQueue.nextIsNewest() && QFile::exists(m_strWavePic))
        wavePic = m_strWavePic;
    // Must follow the waveform lookup: nextIsNewest asks about the head of the queue, which until
    // here is the piece being added.
    m_pieceQueue.takeNext();
    m_pVideoClipBar->addSegment(
        SegmentData::recorded(m_strPendingClipId, m_strPendingClipFile, m_iPendingClipDuration, wavePic));
    slot_updateUserTimeTip();
    emit sig_videoDurationChanged(int(m_iNormalDuration));
    ClipPageTracker::trackWaveform(!wavePic.isEmpty());
    // The timer is not single-shot, so without this stop the same piece would be added again. It
    // has to come before the next piece is opened, since that one starts the timer anew.
    if (m_pAddClipTimer->isActive())
        m_pAddClipTimer->stop();
    if (!m_pieceQueue.isEmpty()) {
        setBusy(true);
        openNextRecordedPiece();
    }
}

// Gives the timeline's new current segment its own player, limited to its range of the file and
// starting at initPos. If the player already has this id it is kept, and changes to its range come
// through the adjusting slots.
void RecordClipUI::slot_currentClipChanged(QString id, QString mediaFile, qint64 normalStart, qint64 normalEnd,
                                           bool bNeedPause, qint64 initPos)
{
    qInfo() << "AAAAA---slot_currentClipChanged--ID:" << id << "--mediaFile:" << mediaFile
            << "--normalStart:" << normalStart << "--normalEnd:" << normalEnd << "--bNeedPause:" << bNeedPause
            << "--initPos:" << initPos;
    if (clipFor(id)) {
        qInfo() << "AAAAA---slot_currentClipChanged--m_pCurrentClip->getId():" << id;
        return;
    }
    replaceCurrentClip(new MediaClip(mediaFile, id, normalStart, normalEnd, this, bNeedPause, initPos));
}

void RecordClipUI::slot_adjustClipHead(QString id, qint64 normalStart, bool bNeedAdjustHead)
{
    if (MediaClip *clip = clipFor(id))
        clip->adjustStart(normalStart, bNeedAdjustHead);
}

void RecordClipUI::slot_adjustClipTail(QString id, qint64 normalEnd, bool bNeedAdjustTail)
{
    if (MediaClip *clip = clipFor(id))
        clip->adjustStop(normalEnd, bNeedAdjustTail);
}

void RecordClipUI::slot_synTimeRange(QString id, qint64 normalStart, qint64 normalEnd, qint64 curTime)
{
    if (MediaClip *clip = clipFor(id))
        clip->synTimeRange(normalStart, normalEnd, curTime);
}

void RecordClipUI::slot_reInitClip(QString id)
{
    if (MediaClip *clip = clipFor(id))
        clip->reInit();
}

// Seeks first and refreshes the time labels afterwards. A request for a segment that is not in the
// player changes neither.
void RecordClipUI::slot_relocatePosition(QString id, qint64 iTime, bool bPlay)
{
    MediaClip *clip = clipFor(id);
    if (!clip)
        return;
    clip->reLocatePosition(iTime, bPlay);
    slot_updateUserTimeTip();
}

// The shared flag and the timeline go to paused whatever the id; only the call to the player
// depends on it.
void RecordClipUI::slot_pauseClip(QString id)
{
    MediaClip::updateUserPlayingState(false);
    m_pVideoClipBar->updatePlayerState(false);
    if (MediaClip *clip = clipFor(id))
        clip->pauseClip();
}

// The test is the reverse of clipFor: the player is told only about a segment other than its own,
// whose start has changed.
void RecordClipUI::slot_reAdjustClipInfo(QString id, qint64 newStart)
{
    if (m_pCurrentClip && m_pCurrentClip->getId() != id)
        m_pCurrentClip->adjustClipInfo(id, newStart);
}

// When the timeline has a following segment joined to this one, the player's stop is moved to that
// segment's end, so the same player runs on across the border. If there is none, the stop stays
// where it is.
void RecordClipUI::slot_prepareNextClip()
{
    qint64 end = 0;
    if (m_pCurrentClip && m_pVideoClipBar->getJoinedNextEnd(end))
        m_pCurrentClip->adjustStop(end, false);
}

// The pointer has to move first, because the time shown is then read back from the timeline.
void RecordClipUI::slot_positionChanged(QString id, qint64 position)
{
    m_pVideoClipBar->updatePointerByPositionChanged(id, position);
    slot_updateUserTimeTip();
}

void RecordClipUI::slot_clipPlayOver(QString id)
{
    qInfo() << "AAAAA--slot_clipPlayOver: ID-" << id;
    m_pVideoClipBar->clipPlayOver(id);
}

void RecordClipUI::slot_renderFrame(QString id, const QImage &img)
{
    // While a cover is being made the frames go to the grabber and are not shown, so its frames do
    // not flicker through the preview.
    if (m_pCoverGrabber->wantsFrame()) {
        qInfo() << "AAAAA---slot_renderFrame:--ID:" << id << img.width() << true;
        m_pCoverGrabber->takeFrame(img);
        return;
    }
    // Frames from a segment that is no longer the timeline's current one are dropped; they would
    // otherwise replace the new segment's picture for a moment.
    if (m_pVideoClipBar->getCurrentClipId() == id)
        setPreviewImage(img);
}

void RecordClipUI::slot_clipNotifyStarted()
{
    // setChecked does not emit clicked, so showing the player's state does not send it another
    // play or pause.
    m_pPlayStateBtn->setChecked(true);
}

// Brings the button, the timeline and the shared flag in line with the player. The argument says
// paused while all three hold playing, hence the negations.
void RecordClipUI::slot_clipNotifyPaused(bool bPaused)
{
    qInfo() << "LLLLL--slot_clipNotifyPaused---bPaused:" << bPaused;
    m_pPlayStateBtn->setChecked(!bPaused);
    m_pVideoClipBar->updatePlayerState(!bPaused);
    MediaClip::updateUserPlayingState(!bPaused);
}

void RecordClipUI::slot_initOver(QString id)
{
    qInfo() << "init clip over : " << id;
    m_pVideoClipBar->initClipOver(id);
}

void RecordClipUI::slot_reInitOver(QString id)
{
    m_pVideoClipBar->reInitClipOver(id);
}

// Fits the video view into the preview pane, using the page's width and the pane's own height.
// Nothing is laid out when takeNew turns the size and orientation down, so it can be called on
// every resize and every show.
void RecordClipUI::modifyVideoPreviewSize(QSize size, bool bPortrait)
{
    if (!m_previewFit.takeNew(size, bPortrait))
        return;
    const ClipPreviewFit::Layout fit = ClipPreviewFit::compute(size, bPortrait, m_pTopWid->height());
    m_pVideoView->resize(fit.view);
    qInfo() << "AAAAA---RecordClipUI::resizeEvent--set view size:" << fit.view.width() << "," << fit.view.height();
    m_pTopLayout->setContentsMargins(fit.margins);
}

void RecordClipUI::resizeEvent(QResizeEvent *event)
{
    modifyVideoPreviewSize(event->size(), SettingsDataManager::Instance()->isViewPortrait());
    QWidget::resizeEvent(event);
}

// The way into the page after a recording. The thumbnail fills the preview until the player
// delivers frames; without one the view keeps its last image.
void RecordClipUI::slot_showRecordClipWidget(bool bAutoStop, QString &fileName)
{
    qInfo() << "AAAAAA---Enter--RecordClipUI::slot_showRecordClipWidget:autostop:" << bAutoStop
            << "--filename:" << fileName;
    modifyVideoPreviewSize(size(), SettingsDataManager::Instance()->isViewPortrait());
    const QImage thumbnail = recordVideoManager::getInstance()->getVideoThumbnail();
    if (!thumbnail.isNull())
        setPreviewImage(thumbnail);
    // Must be set before the pieces are loaded, since slot_addClip reads it to decide whether
    // Continue may be offered.
    m_bAutoStop = bAutoStop;
    initVideoVector(fileName);
}

// The dialog is made on first use and then kept. The early return also keeps its signals from
// being connected twice, which would run finishAndLeave twice. Cancelling only writes a log line
// and leaves the clips on the page; publishing and saving both end the session.
void RecordClipUI::createPublishVideoDlg()
{
    if (m_pPublishVideoDlg)
        return;
    m_pPublishVideoDlg = new PublishVideoDlg(this);
    connect(m_pPublishVideoDlg, &PublishVideoDlg::sig_clickCancel, this,
            [] { qInfo() << "AAAAA--PublishVideoDlg::sig_clickCancel"; });
    connect(m_pPublishVideoDlg, &PublishVideoDlg::sig_clickPublished, this, [this] {
        qInfo() << "AAAAA--PublishVideoDlg::sig_clickPublished";
        finishAndLeave();
    });
    connect(m_pPublishVideoDlg, &PublishVideoDlg::sig_clickSaveBtnFinished, this, [this] {
        qInfo() << "AAAAA--PublishVideoDlg::sig_clickSaveBtnFinished";
        finishAndLeave();
    });
}

void RecordClipUI::createVolumesetDlg()
{
    m_pVolume->createPopup();
}

void RecordClipUI::slot_volumeSetBtnClicked()
{
    m_pVolume->toggleMute();
}

// Returning true ends the event here, so the buttons do not get the Enter and Leave events handled
// below. Events that match none of the cases go on to the base class.
bool RecordClipUI::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pVolumeBtn && event->type() == QEvent::Enter) {
        m_pVolume->showPopup();
        return true;
    }
    if (watched == m_pVolumeBtn && event->type() == QEvent::Leave) {
        m_pVolume->pointerLeft();
        return true;
    }
    if (event->type() == QEvent::Enter && m_pEditButtons->showTip(watched))
        return true;
    // Only the editing buttons and the volume button carry this filter.
    if (event->type() == QEvent::Leave) {
        QCustomToolTip::hideText();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Does what a click on the play button does, for the space key and for slot_finishedBtnClicked,
// and is ignored while the page is busy or the button is disabled.
void RecordClipUI::responseSpaceHotkey()
{
    qInfo() << "AAAAA---responseSpaceHotkey";
    if (m_bProcessing || !m_pPlayStateBtn->isEnabled())
        return;
    // toggle changes the state without emitting clicked, so the slot is called by hand, after the
    // change it reads.
    m_pPlayStateBtn->toggle();
    slot_playStateBtnClicked();
}

// A key press does not pass through the button, so its enabled state would not hold it back. This
// method and the three after it therefore ask m_pEditButtons whether the edit is possible now.
void RecordClipUI::responseClipHotKey()
{
    if (m_bProcessing || !m_pEditButtons->canSplit())
        return;
    m_pVideoClipBar->clipCurrentClip();
}

void RecordClipUI::responseDeleteHotKey()
{
    if (m_bProcessing || !m_pEditButtons->canDelete())
        return;
    trackOperation(QStringLiteral("delete"));
    m_pVideoClipBar->deleteCurrentClip();
}

void RecordClipUI::responseUndoHotKey()
{
    if (m_bProcessing || !m_pEditButtons->canUndo())
        return;
    m_pVideoClipBar->undo();
}

void RecordClipUI::responseRedoHotKey()
{
    if (m_bProcessing || !m_pEditButtons->canRedo())
        return;
    m_pVideoClipBar->redo();
}

void RecordClipUI::responseLeftArrowKey()
{
    if (m_bProcessing)
        return;
    m_pVideoClipBar->moveBackward();
}

void RecordClipUI::responseRightArrowKey()
{
    if (m_bProcessing)
        return;
    m_pVideoClipBar->moveForward();
}

// The moves mark the recording as edited themselves. Elsewhere the mark is set in
// slot_trackOperation, when the timeline reports an operation as an edit.
void RecordClipUI::responseLeftMoveHotKey()
{
    if (m_bProcessing)
        return;
    qInfo() << "AAAAA---responseLeftMoveHotKey";
    // The reports name the order of segments, so left is "move_forward" and right is
    // "move_backward", the opposite of the arrow keys, where left calls moveBackward.
    trackOperation(QStringLiteral("move_forward"));
    m_bEdited = true;
    m_pVideoClipBar->switchToLeft();
}

void RecordClipUI::responseRightMoveHotKey()
{
    if (m_bProcessing)
        return;
    qInfo() << "AAAAA---responseRightMoveHotKey";
    trackOperation(QStringLiteral("move_backward"));
    m_bEdited = true;
    m_pVideoClipBar->switchToRight();
}

// Expects the button to have its new state already: checked means play. Callers other than the
// button must toggle it first.
void RecordClipUI::slot_playStateBtnClicked()
{
    const bool playing = m_pPlayStateBtn->isChecked();
    MediaClip::updateUserPlayingState(playing);
    if (m_pCurrentClip)
        m_pCurrentClip->playPause();
    m_pVideoClipBar->updatePlayerState(playing);
    trackOperation(playing ? QStringLiteral("play") : QStringLiteral("pause"));
}

void RecordClipUI::setPlayButtonEnabled(bool enabled)
{
    m_pPlayStateBtn->setEnabled(enabled);
}

void RecordClipUI::setPreviewImage(const QImage &image)
{
    m_pVideoView->setImage(image);
}

void RecordClipUI::slot_reachMaxSegmentCount(bool bHasReached)
{
    qInfo() << "AAAAAA---VideoEditingBarWidget::signalReachMaxSegmentCount:" << bHasReached;
    // The length limit outranks the segment count. At 10800000 ms or more Continue stays off even
    // if the timeline has room for further segments.
    setContinueEnabled(m_iNormalDuration < kContinueLimitMs ? !bHasReached : false);
}

// Takes the kept length from the timeline after each change there, so cutting a recording below
// the limit makes Continue available again.
void RecordClipUI::slot_normalDurationChanged(quint64 iNormalDuration)
{
    qInfo() << "AAAAA--RecordClipUI::slot_normalDurationChanged:" << iNormalDuration;
    m_iNormalDuration = iNormalDuration;
    emit sig_videoDurationChanged(int(iNormalDuration));
    setContinueEnabled(iNormalDuration < kContinueLimitMs);
}

void RecordClipUI::slot_trackOperation(QString operateType, bool bEditingOperation)
{
    trackOperation(operateType);
    if (bEditingOperation)
        m_bEdited = true;
}

void RecordClipUI::trackOperation(const QString &operationType)
{
    ClipPageTracker::trackOperation(operationType);
}

// Also tells listeners outside the page. setBusy sets the button directly and sends no signal, so
// a short busy spell is not passed on to them.
void RecordClipUI::setContinueEnabled(bool enabled)
{
    m_pContinueBtn->setEnabled(enabled);
    emit sig_enableContinueRecordBtn(enabled);
}

void RecordClipUI::slot_updateUserTimeTip()
{
    setCurrentTimeText(int(m_pVideoClipBar->getUserPlayTime()));
    setDurationText(int(m_iNormalDuration));
}

// A negative time changes nothing. A time beyond the kept length is stored, but the label stays:
// with 5000 ms kept, 5000 is shown and 5001 is not.
void RecordClipUI::setCurrentTimeText(int ms)
{
    if (ms < 0)
        return;
    m_iUserPlayTime = ms;
    if (quint64(ms) <= m_iNormalDuration)
        m_pCurTimeLabel->setText(formatTime(ms) + QStringLiteral(" /"));
}

void RecordClipUI::setDurationText(int ms)
{
    m_pDurationLabel->setText(formatTime(ms));
}

// Gives hours, minutes and seconds and drops the rest of a second: 3725999 ms becomes 01:02:05.
// Minutes and seconds wrap at 60, hours do not.
QString RecordClipUI::formatTime(qint64 ms)
{
    const auto field = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("%1:%2:%3")
        .arg(field(ms / 3600000), field((ms / 60000) % 60), field((ms / 1000) % 60));
}

// One switch for the flag that blocks the hot keys, the exits and the page on show. It does not
// count: slot_timeoutToAddClip and slot_addClip may both set it for one piece, and a single false
// ends it.
void RecordClipUI::setBusy(bool busy)
{
    m_bProcessing = busy;
    m_pFinishBtn->setBtnEnabled(busy);
    // Discarding removes the folder the cut and join are working in.
    m_pAbandonBtn->setEnabled(!busy);
    if (busy) {
        m_pStackedWid->setCurrentIndex(kLoadingPage);
        m_pLoadingMovie->start();
        m_pContinueBtn->setEnabled(false);
        return;
    }
    m_pStackedWid->setCurrentIndex(kEditingPage);
    m_pLoadingMovie->stop();
    // Worked out from the kept length at this moment, so m_iNormalDuration must be up to date
    // before busy ends.
    m_pContinueBtn->setEnabled(m_iNormalDuration < kContinueLimitMs);
}

// Keeps the timeline and records on. resetVideoInfo(true) comes before sig_continueRecord, so the
// player is paused and the old list of pieces is dropped before the recording resumes.
void RecordClipUI::slot_continueBtnClicked()
{
    qInfo() << "AAAAA--slot_continueBtnClicked";
    emit sig_switchToMainHandlePage(false);
    resetVideoInfo(true);
    emit sig_continueRecord();
    trackOperation(QStringLiteral("continue"));
}

// Throws the recording away once the user confirms; any other answer leaves the page as it was.
void RecordClipUI::slot_abandonBtnClicked()
{
    qInfo() << "AAAAA--slot_abandonBtnClicked";
    VyoConfirmDialog dialog(this, tr("Reminder"), tr("By continuing, you will lose all clips."),
                            VyoConfirmDialog::CautiousConfirmAndCancel, true, tr("OK"), tr("Cancel"), true,
                            QSize(420, 210), false);
    if (dialog.exec() != VyoConfirmDialog::ExecConfirm)
        return;
    // Copied because resetVideoInfo clears the member, while the file is deleted only at the end.
    const QString wavePic = m_strWavePic;
    resetVideoInfo(false);
    // resetVideoInfo closes the player but keeps the object. Releasing it leaves the page without
    // a current clip until the next piece is opened.
    if (m_pCurrentClip) {
        m_pCurrentClip->close();
        releaseCurrentClip();
    }
    MediaClip::updateUserPlayingState(false);
    // The folder name is still there because resetVideoInfo does not touch it. It is handed out
    // only after the player has been closed.
    emit sig_abandonRecord(m_strMiddleDir);
    if (m_pPublishVideoDlg)
        m_pPublishVideoDlg->resetInputs();
    trackOperation(QStringLiteral("discard"));
    ClipPageExit::deleteWavePicture(wavePic, "AAAAA--slot_abandonBtnClicked--delete file:");
    emit sig_switchToMainHandlePage(false);
}

// The end of a published or saved recording. Listeners hear of it before the reset, while the
// timeline and lengths still hold the finished video. Unlike a discard it sends no
// sig_abandonRecord.
void RecordClipUI::finishAndLeave()
{
    emit sig_finishedRecord();
    const QString wavePic = m_strWavePic;
    resetVideoInfo(false);
    if (m_pCurrentClip) {
        m_pCurrentClip->close();
        releaseCurrentClip();
    }
    emit sig_switchToMainHandlePage(false);
    ClipPageExit::deleteWavePicture(wavePic, "AAAAA--finishAndLeave--delete file:");
}

// Stops playback in both cases. With true the timeline, the queue and the kept length survive for
// the next piece; with false the page goes back to empty.
void RecordClipUI::resetVideoInfo(bool bContinue)
{
    qInfo() << "AAAAA--resetVideoInfo--Continue:" << bContinue;
    MediaClip::updateUserPlayingState(false);
    m_pPlayStateBtn->setChecked(false);
    m_pVideoClipBar->updatePlayerState(false);
    if (bContinue) {
        if (m_pCurrentClip)
            m_pCurrentClip->pause(true);
        // Counting goes on from what the user kept. If 90000 ms were recorded and cut to 60000, a
        // further piece of 30000 makes 90000, not 120000.
        m_iRecordedDuration = int(m_iNormalDuration);
    } else {
        if (m_pCurrentClip)
            m_pCurrentClip->close();
        m_iRecordedDuration = 0;
        m_bEdited = false;
        // Stopped before the timeline is cleared, so that a piece still waiting is not added to
        // the empty timeline afterwards.
        m_pAddClipTimer->stop();
        m_pVideoClipBar->clearAll();
        m_pieceQueue.clear();
        setDurationText(0);
        setCurrentTimeText(0);
        m_strWavePic.clear();
        m_pCoverGrabber->clear();
        // Zero is also the sign by which slot_addClip knows the first piece of a new recording, so
        // it must be restored here.
        m_iNormalDuration = 0;
    }
    m_listVideoInfo.clear();
    m_bAutoStop = false;
    m_pEditButtons->allowDelete();
    setBusy(false);
    m_pFinisher->reset();
}

void RecordClipUI::slot_finishedBtnClicked()
{
    qInfo() << "AAAAA--slot_finishedBtnClicked";
    // Playback is stopped the way the space key stops it, so the button, the timeline and the flag
    // change together. It is skipped in the second after the last segment has played out.
    if (m_pCurrentClip && MediaClip::getUserPlayingState() && m_bPlayToggleAllowed)
        responseSpaceHotkey();
    if (!m_pFinishBtn->isReady()) {
        qInfo() << "AAAAAA---RecordClipUI::slot_finishedBtnClicked--handling";
        return;
    }
    StarterTaskManager *tasks = StarterTaskManager::instance();
    if (!tasks->isRecordVideoDone())
        tasks->reportRecordVideoDone();
    // The refusal depends on the kept length and doubles as the text for the user; an empty text
    // means the recording may be finished.
    const QString refusal = ClipPageExit::finishRefusal(m_iNormalDuration);
    if (!refusal.isEmpty()) {
        showTip(refusal);
        return;
    }
    // Busy lasts until showPublishDialog or showFinishError ends it, so the timeline cannot be
    // edited by key while its segments are being processed.
    setBusy(true);
    SettingsDataManager *settings = SettingsDataManager::Instance();
    ClipPageTracker::Finished finished;
    // Recorded and kept lengths are reported separately: 90000 ms recorded and cut to 60000 gives
    // recordedMs 90000 and keptMs 60000.
    finished.recordedMs = m_iRecordedDuration;
    finished.edited = m_bEdited;
    finished.pieceCount = m_iPieceCount;
    finished.keptSegmentCount = m_pVideoClipBar->getValidSegmentCount();
    finished.keptMs = m_iNormalDuration;
    const RecordingFormat format = RecordingFormat::fromSettings(*settings);
    finished.quality = format.qualityText();
    finished.portrait = format.isPortrait();
    ClipPageTracker::trackFinished(finished);
    handleFinishBtnClicked();
}

// Hands one copy of the segment list to both the cover grabber and the finisher, so the cover and
// the video come from the same cut.
void RecordClipUI::handleFinishBtnClicked()
{
    m_listFinishSegments = m_pVideoClipBar->getSegmentList();
    m_pCoverGrabber->start(m_listFinishSegments, m_pCurrentClip, m_pVideoClipBar->getFirstValidStart(),
                           m_strMiddleDir);
    // The leftovers go before the finisher starts, because it works in the same folder.
    ClipPageExit::removePreviewLeftovers(m_strMiddleDir);
    m_pFinisher->start(m_listFinishSegments, m_strMiddleDir);
}

// An empty path is refused with false and opens no dialog; busy is not ended then. Otherwise
// showPublishDialog takes over and the answer is true.
bool RecordClipUI::handOffFile(const QString &file)
{
    if (file.isEmpty())
        return false;
    showPublishDialog(file);
    return true;
}

void RecordClipUI::showPublishDialog(const QString &file)
{
    createPublishVideoDlg();
    setBusy(false);
    if (!m_pCoverGrabber->coverPath().isEmpty())
        m_pPublishVideoDlg->setCoverImg(m_pCoverGrabber->coverPath());
    // A piece waiting for the timer is counted as recorded but is not on the timeline yet. With
    // 60000 ms there and 30000 waiting, the dialog gets 90000; with nothing waiting it gets the
    // kept length.
    const int length = m_pAddClipTimer->isActive() ? m_iRecordedDuration : int(m_iNormalDuration);
    m_pPublishVideoDlg->setFileNameAndDuratonInfo(file, length,
                                                  RecordingFormat::fromSettings(*SettingsDataManager::Instance()));
    m_pPublishVideoDlg->show();
    // Worked out after show, because a widget may not have its final size before that. A dialog of
    // 600 by 400 on a page of 1000 by 800 lands 200 px in from the left and 200 px down.
    const QPoint centre((width() - m_pPublishVideoDlg->width()) / 2, (height() - m_pPublishVideoDlg->height()) / 2);
    m_pPublishVideoDlg->move(mapToGlobal(QPoint(0, 0)) + centre);
}

// Explains why finishing failed and offers the folder of the first recorded piece. The timeline is
// not reset, so the user can press Finish again.
void RecordClipUI::showFinishError(int failure)
{
    const QString message = RecordErrorTexts::clipSaveFailure(failure, m_pFinisher->shortOfBytes());
    VyoConfirmDialog dialog(this, tr("Notice"), message, VyoConfirmDialog::CautiousConfirmAndCancel, true,
                            tr("Open folder"), VyoConfirmDialog::tr("cancel"), true, QSize(420, 210), false);
    if (dialog.exec() == VyoConfirmDialog::ExecConfirm && !m_listVideoInfo.isEmpty())
        DesktopOpener::showInFolder(m_listVideoInfo.first().filePath, this);
    // Comes after the dialog has closed, so the page stays locked while the message is open.
    setBusy(false);
}

// The tip hangs 32 px below the page's top edge. It is shown first and centred afterwards, since
// its width depends on the text: a tip 300 px wide moves 150 px to the left of the anchor.
void RecordClipUI::showTip(const QString &text)
{
    const QPoint anchor = mapToGlobal(QPoint(width() / 2, kTipDropPx));
    feedbackTipWidget::popupWidget(anchor, this, feedbackTipWidget::ICON_ERROR, text, kTipShowMsLong);
    feedbackTipWidget *tip = feedbackTipWidget::getInstance();
    tip->move(anchor - QPoint(tip->width() / 2, 0));
}

// Null before the first piece is opened and after a discard or a finished recording. The page may
// replace the player at any change of segment, so callers should not hold on to the pointer.
MediaClip *RecordClipUI::currentClip() const
{
    return m_pCurrentClip;
}
