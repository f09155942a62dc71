/*
 * Plays back the recorded pieces as one video and lets the user seek, delete a piece, record on,
 * start over or save. initVideoVector takes the piece list, and initMultiChunkSlider either opens
 * a single piece directly or has several joined into m_strMergeFile, whose finish signal opens the
 * result. Each opened file is first primed: played and paused at once so that a frame is ready,
 * with m_bPriming, m_bReady, m_bDragging and m_bSeeking deciding which player signals count.
 * Deleting a piece rebuilds the lists and joins again. The three action buttons end the session
 * through resetPreview and a signal carrying the joined file's path.
 */
#include "RecorderPreviewDlg.h"

#include "capture/CMediaType.h"
#include "capture/CSaTrack.h"
#include "studiodesk/DeleteVideoClipsTipDlg.h"
#include "studiodesk/recordmanager/MultiChunkSider.h"
#include "studiodesk/recordmanager/RecordVideoView.h"
#include "SettingsDataManager.h"
#include "VyoConfirmDialog.h"
#include "VyoExternalMediaManager.h"
#include "studiodesk/LocalVideoCopy.h"
#include "studiodesk/recordmanager/VolumeSetPopDlg.h"

#include <QCursor>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMoveEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kPreviewPictures = QStringLiteral(":/surface/resources/surface/recordpreview/");
constexpr int kFrameIntervalMs = 30;
// Used in both directions: player reports this close to the shown position are not displayed, and
// slider values closer than this do not seek.
constexpr int kReportThresholdMs = 100;
constexpr int kHostInset = 5;
constexpr int kJoinRetries = 2;

// True means the path is free afterwards, so an empty path or an absent file also counts as
// success.
bool removeIfExists(const QString &path)
{
    return path.isEmpty() || !QFileInfo::exists(path) || QFile::remove(path);
}

} // namespace

RecorderPreviewDlg::RecorderPreviewDlg(QWidget *owner)
    : BaseMoveDialogWithBackImage(kPreviewPictures + QStringLiteral("recorderpreviewbg.png"), 171, 82, 171, 95,
                                  true, owner != nullptr, nullptr)
    , m_pOwner(owner)
{
    resize(1440, 900);
    setWindowFlags(windowFlags() | Qt::Tool);
    setWindowModality(Qt::ApplicationModal);
    setCanMove(false);

    auto *layout = new QVBoxLayout(this);
    // At 1440 x 900 these margins leave 1118 x 743, which the top and bottom parts share as 559
    // and 184. resizeEvent repeats the sums as 322 (161 + 161) and 341 (72 + 85 + 184), so a
    // change here must be made there too.
    layout->setContentsMargins(161, 72, 161, 85);
    layout->setSpacing(0);
    buildTop(layout);
    layout->addWidget(buildBottom(), 184);

    m_pFrameTimer = new QTimer(this);
    connect(m_pFrameTimer, &QTimer::timeout, this, &RecorderPreviewDlg::slot_updateVideoImg);
    // The media manager is a shared instance, so results of joins asked for elsewhere can arrive
    // here as well; the slots therefore compare the destination and count pending joins.
    VyoExternalMediaManager *media = VyoExternalMediaManager::instance();
    connect(media, &VyoExternalMediaManager::mergeVideoFilesFinish, this,
            &RecorderPreviewDlg::slot_mergeVideoFilesFinish);
    connect(media, &VyoExternalMediaManager::mergeVideoFilesError, this,
            &RecorderPreviewDlg::slot_mergeVideoFilesError);
}

// Closing the player here also disconnects it, so none of its signals can reach this dialog while
// its members are being destroyed.
RecorderPreviewDlg::~RecorderPreviewDlg()
{
    closePlayer();
}

void RecorderPreviewDlg::buildTop(QLayout *dialogLayout)
{
    m_pTopWidget = new QWidget(this);
    m_pTopWidget->resize(1118, 559);
    m_pTopWidget->setObjectName(QStringLiteral("previewtopWid"));
    // The selector names the widget by its object name, which keeps the background and rounded
    // corners from spreading to its children.
    m_pTopWidget->setStyleSheet(QStringLiteral("QWidget#%1{ \n border-top-left-radius: %2px; \n "
                                               "border-top-right-radius: %2px; \n background: #F5F6F7; \n}")
                                    .arg(m_pTopWidget->objectName())
                                    .arg(10));
    m_pTopLayout = new QHBoxLayout(m_pTopWidget);
    m_pTopLayout->setContentsMargins(87, 28, 87, 0);
    m_pVideoView = new RecordVideoView(m_pTopWidget);
    m_pVideoView->resize(944, 531);
    m_pVideoView->setStyleSheet(QStringLiteral("background-color:#333333;"));
    m_pTopLayout->addWidget(m_pVideoView, 132);
    // The unchecked cast requires the caller to pass a QVBoxLayout; it is needed because the
    // stretch argument of addWidget belongs to the box layout, not to QLayout.
    static_cast<QVBoxLayout *>(dialogLayout)->addWidget(m_pTopWidget, 559);
}

QWidget *RecorderPreviewDlg::buildBottom()
{
    auto *bottom = new QWidget(this);
    bottom->setFixedHeight(184);
    bottom->resize(1118, 184);
    bottom->setObjectName(QStringLiteral("previewbottomWid"));
    bottom->setStyleSheet(QStringLiteral("QWidget#%1{ \n border-bottom-left-radius: %2px; \n "
                                         "border-bottom-right-radius: %2px; \n background: #FFFFFF; \n}")
                              .arg(bottom->objectName())
                              .arg(10));
    auto *bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 20);

    auto *playRow = new QHBoxLayout;
    playRow->setContentsMargins(20, 0, 0, 0);
    playRow->setSpacing(0);
    auto *playArea = new QWidget(bottom);
    playArea->setFixedSize(90, 60);
    auto *playLayout = new QVBoxLayout(playArea);
    playLayout->setContentsMargins(0, 20, 0, 0);
    playLayout->setSpacing(0);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(0);
    m_pPlayStateBtn = new QPushButton(playArea);
    m_pPlayStateBtn->setFixedSize(20, 20);
    m_pPlayStateBtn->setCheckable(true);
    m_pPlayStateBtn->setFocusPolicy(Qt::NoFocus);
    m_pPlayStateBtn->setObjectName(QStringLiteral("recordpreview_playstate"));
    connect(m_pPlayStateBtn, &QPushButton::clicked, this, &RecorderPreviewDlg::slot_playStateBtnClicked);
    buttonRow->addStretch();
    buttonRow->addWidget(m_pPlayStateBtn);
    buttonRow->addStretch();
    auto *labelRow = new QHBoxLayout;
    labelRow->setContentsMargins(0, 0, 0, 0);
    labelRow->setSpacing(0);
    m_pCurPosLabel = new QLabel(playArea);
    m_pCurPosLabel->setFixedHeight(20);
    m_pCurPosLabel->setObjectName(QStringLiteral("recordpreview_curplayposlabel"));
    m_pCurPosLabel->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    m_pCurPosLabel->setText(timeText(0) + QLatin1Char('/'));
    m_pDurationLabel = new QLabel(playArea);
    m_pDurationLabel->setFixedHeight(20);
    m_pDurationLabel->setObjectName(QStringLiteral("recordpreview_durationlabel"));
    m_pDurationLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_pDurationLabel->setText(timeText(0));
    labelRow->addWidget(m_pCurPosLabel);
    labelRow->addWidget(m_pDurationLabel);
    playLayout->addLayout(buttonRow);
    playLayout->addLayout(labelRow);
    playRow->addWidget(playArea);

    m_pChunkSlider = new MultiChunkSider(this);
    m_pChunkSlider->setFixedHeight(60);
    m_pChunkSlider->resize(1018, 60);
    m_pChunkSlider->setObjectName(QStringLiteral("multiblockslider"));
    // A negative slider value becomes 0 before the unsigned conversion. Unclamped, -1 would turn
    // into a huge number that slot_seekVideoToPos rejects, instead of a seek to the start.
    connect(m_pChunkSlider, &MultiChunkSider::valueChanged, this,
            [this](qlonglong value) { slot_seekVideoToPos(qulonglong(qMax<qlonglong>(0, value))); });
    connect(m_pChunkSlider, &MultiChunkSider::sig_blockBtnPressed, this, &RecorderPreviewDlg::onBlockPressed);
    connect(m_pChunkSlider, &MultiChunkSider::sig_blockBtnReleased, this, &RecorderPreviewDlg::onBlockReleased);
    connect(m_pChunkSlider, &MultiChunkSider::sig_clickBlockByIndex, this, &RecorderPreviewDlg::slot_showDeleteTipDlg);
    playRow->addWidget(m_pChunkSlider);
    bottomLayout->addLayout(playRow);

    auto *actionRow = new QHBoxLayout;
    actionRow->setContentsMargins(20, 0, 20, 0);
    m_pReRecordBtn = makeActionButton(QStringLiteral("re_record"), QSize(120, 40), false);
    m_pContinueBtn = makeActionButton(QStringLiteral("continue"), QSize(124, 40), true);
    m_pCompleteBtn = makeActionButton(QStringLiteral("complete"), QSize(124, 40), true);
    connect(m_pReRecordBtn, &QPushButton::clicked, this, &RecorderPreviewDlg::slot_abandonBtnClicked);
    connect(m_pContinueBtn, &QPushButton::clicked, this, &RecorderPreviewDlg::slot_continueBtnClicked);
    connect(m_pCompleteBtn, &QPushButton::clicked, this, &RecorderPreviewDlg::slot_finishedBtnClicked);
    actionRow->addWidget(m_pReRecordBtn);
    actionRow->addStretch();
    actionRow->addWidget(m_pContinueBtn);
    actionRow->addSpacing(20);
    actionRow->addWidget(m_pCompleteBtn);
    bottomLayout->addLayout(actionRow);
    return bottom;
}

// The re-record button's pressed picture ends in "_pressed", the others' in "_press".
QPushButton *RecorderPreviewDlg::makeActionButton(const QString &stem, const QSize &size, bool disabledPicture)
{
    const bool english = SettingsDataManager::Instance()->getLanguage() == QLatin1String("en");
    const QString base = kPreviewPictures + stem + (english ? QStringLiteral("_en") : QString());
    auto *button = new QPushButton(this);
    button->setObjectName(QStringLiteral("recordpreview_") + stem);
    button->setFixedSize(size);
    button->setFocusPolicy(Qt::NoFocus);
    QString style = QStringLiteral("QPushButton{background:transparent; border-image:url(%1.png);}"
                                   "QPushButton:hover{background:transparent; border-image:url(%1_hover.png);}"
                                   "QPushButton:pressed{background:transparent; border-image:url(%1_%2.png);}")
                        .arg(base, disabledPicture ? QStringLiteral("press") : QStringLiteral("pressed"));
    if (disabledPicture)
        style += QStringLiteral("QPushButton:disabled{background:transparent; border-image:url(%1_disable.png);}")
                     .arg(base);
    button->setStyleSheet(style);
    return button;
}

// Minutes are not carried into hours and part seconds are cut off: 3725000 ms gives 62:05 and
// 59999 ms gives 00:59.
QString RecorderPreviewDlg::timeText(int ms)
{
    return QStringLiteral("%1:%2").arg(ms / 60000, 2, 10, QLatin1Char('0')).arg((ms / 1000) % 60, 2, 10,
                                                                                QLatin1Char('0'));
}

// The limits are tested from the longest down, so the first match is the right class. Each
// comparison is strict: exactly 300000 ms still counts as less than 5 minutes.
QString RecorderPreviewDlg::lengthClass(int durationMs)
{
    if (durationMs > 3600000)
        return QStringLiteral("more than 1 hour");
    if (durationMs > 1800000)
        return QStringLiteral("more than 30 minutes,but less than 1 hour");
    if (durationMs > 900000)
        return QStringLiteral("more than 15 minutes,but less than 30 minutes");
    if (durationMs > 300000)
        return QStringLiteral("more than 5 minutes,but less than 15 minutes");
    return QStringLiteral("less than 5 minutes");
}

void RecorderPreviewDlg::initVideoVector(const QString &mergeFile)
{
    initVideoVector(mergeFile, recordVideoManager::getInstance()->getVideoFileList());
}

// Begins a preview session for a destination file. An empty destination stops before the piece
// list is touched. More than kMaxPieces pieces are stored but neither joined nor shown on the
// slider. A cover kept from an earlier session is shown at once, before any file is open.
void RecorderPreviewDlg::initVideoVector(const QString &mergeFile,
                                         const QList<recordVideoManager::stuVideoInfo> &pieces)
{
    m_strMergeFile = mergeFile;
    m_bNeedCover = false;
    if (mergeFile.isEmpty())
        return;
    m_listPieces = pieces;
    m_iPieceCount = m_listPieces.size();
    qInfo() << "RecorderPreviewDlg::initVideoVector --- getVideoFileList-size:" << m_iPieceCount;
    if (m_iPieceCount > kMaxPieces)
        qInfo() << "The recorded video clips exceeded the 40 maximum";
    else if (m_iPieceCount > 0)
        initMultiChunkSlider(false);
    if (m_pVideoView && !m_coverImage.isNull())
        m_pVideoView->setImage(m_coverImage);
}

// Fills the piece lists, starts playback or a join, and hands the durations to the slider.
// Durations are appended and the total is added to, so the caller must have emptied both;
// resetPreview and slot_toDeleteVideoClipByIndex do that.
void RecorderPreviewDlg::initMultiChunkSlider(bool afterDelete)
{
    m_bAfterDelete = afterDelete;
    // Recording on can reuse the earlier result: with A and B already joined in J and C new, the
    // merge list becomes J, C while the full list becomes A, B, C. After a deletion J still
    // contains the removed piece, so it is not used.
    if (!afterDelete && !m_strCurrentFile.isEmpty()) {
        m_vecMergeFiles.clear();
        m_vecMergeFiles.push_back(m_strCurrentFile);
    }
    for (const recordVideoManager::stuVideoInfo &piece : qAsConst(m_listPieces)) {
        const bool known = std::find(m_vecAllPieceFiles.begin(), m_vecAllPieceFiles.end(), piece.filePath)
                           != m_vecAllPieceFiles.end();
        if (afterDelete) {
            m_vecAllPieceFiles.push_back(piece.filePath);
        } else if (!known) {
            m_vecAllPieceFiles.push_back(piece.filePath);
            m_vecMergeFiles.push_back(piece.filePath);
        }
        m_vecPieceDurations.append(piece.durationMs);
        m_iTotalDuration += piece.durationMs;
    }
    // Both stay disabled until slot_mediaSourceDurationChanged reports a playable length.
    m_pPlayStateBtn->setEnabled(false);
    m_pContinueBtn->setEnabled(false);
    if (m_vecAllPieceFiles.size() == 1) {
        // A single piece is played as it is.
        m_strMergeFile = m_vecAllPieceFiles.front();
        if (QFileInfo::exists(m_strMergeFile)) {
            m_strCurrentFile = m_strMergeFile;
            openVideoFile(m_strCurrentFile);
        } else {
            qInfo() << "VyoExternalMediaManager::instance()->mergeVideoFiles  failed";
        }
    } else if (m_vecAllPieceFiles.size() > 1) {
        startJoin();
    }
    m_pChunkSlider->initMultiChunk(m_vecPieceDurations, m_iTotalDuration);
}

// An incremental join whose earlier joined file is the destination itself
// would delete its own input, so it joins all pieces instead.
void RecorderPreviewDlg::startJoin()
{
    removeIfExists(m_strMergeFile);
    const bool incremental = !m_bAfterDelete && !m_vecMergeFiles.empty() && m_vecMergeFiles.front() != m_strMergeFile;
    const std::vector<QString> &files = incremental ? m_vecMergeFiles : m_vecAllPieceFiles;
    qInfo() << "AAA--instance()->mergeVideoFiles--video-size:" << files.size() << "--destfile:" << m_strMergeFile
            << "--afterdelete:" << m_bAfterDelete;
    // Counted before the call, so a result signalled from inside it would already find its join in
    // the count.
    ++m_iPendingJoins;
    VyoExternalMediaManager::instance()->mergeVideoFiles(files, m_strMergeFile);
}

// Opens the joined file once the latest join is done. With two joins pending, the first result
// only lowers the count to 1 and is dropped, because the later join writes the destination anew. A
// result for another destination is ignored.
void RecorderPreviewDlg::slot_mergeVideoFilesFinish(QString dst)
{
    qInfo() << "AAAAA--slot_mergeVideoFilesFinish --dstVideoFile:" << dst;
    if (m_iPendingJoins > 0 && --m_iPendingJoins > 0)
        return;
    m_iMergeRetry = 0;
    if (dst.isEmpty() || dst != m_strMergeFile)
        return;
    if (!QFileInfo::exists(dst)) {
        qInfo() << "VyoExternalMediaManager::instance()->mergeVideoFiles  failed";
        return;
    }
    // The previous joined file is now contained in the new one and can go. With only two pieces
    // the previous file may be the first piece itself, which a later full join still needs, hence
    // the size test.
    if (m_listPieces.size() > 2 && m_strCurrentFile != m_strMergeFile)
        removeIfExists(m_strCurrentFile);
    m_strCurrentFile = m_strMergeFile;
    openVideoFile(m_strCurrentFile);
}

void RecorderPreviewDlg::slot_mergeVideoFilesError(int errorNo)
{
    qInfo() << "AAAAA--VyoExternalMediaManager::instance()->mergeVideoFiles  failed--errorcode:" << errorNo
            << "---retry count:" << m_iMergeRetry;
    // Another join's error, or one of a join asked for again since.
    if (m_iPendingJoins == 0 || --m_iPendingJoins > 0)
        return;
    // The comparison includes the limit: counts 0, 1 and 2 each start another join, and the fourth
    // error in a row reaches the question below. A finished join sets the count back to 0.
    if (m_iMergeRetry <= kJoinRetries) {
        ++m_iMergeRetry;
        startJoin();
        return;
    }
    m_iMergeRetry = 0;
    if (!confirm(tr("Notice"), tr("The new clip can not be loaded,please record again"),
                 VyoConfirmDialog::ConfirmAndCancel, tr("OK"), VyoConfirmDialog::tr("cancel")))
        return;
    closePlayer();
    removeIfExists(m_strMergeFile);
    // Agreeing drops the last piece and joins the rest again. If the list is empty the index is
    // -1, which the called slot rejects.
    slot_toDeleteVideoClipByIndex(m_listPieces.size() - 1);
}

// A closing player reports a stop, which is not the end of the file.
void RecorderPreviewDlg::closePlayer()
{
    if (!m_pPlayer)
        return;
    disconnect(m_pPlayer, nullptr, this, nullptr);
    m_pPlayer->close();
    // Deferred deletion keeps the object alive until control is back in the event loop, while
    // clearing m_pPlayer at once makes the other methods treat the player as gone.
    m_pPlayer->deleteLater();
    m_pPlayer = nullptr;
}

// Replaces the player and primes the new one. The connections are made before open so that signals
// sent while opening are received, and the two flags are set before play so that the first Started
// is already taken as priming.
void RecorderPreviewDlg::openVideoFile(const QString &path)
{
    if (path.isEmpty())
        return;
    closePlayer();
    m_pPlayer = new CMediaType(-1, -1, path, this);
    connect(m_pPlayer, &CMediaType::DurationChanged, this, &RecorderPreviewDlg::slot_mediaSourceDurationChanged);
    connect(m_pPlayer, &CMediaType::Started, this, &RecorderPreviewDlg::slot_mediaStarted);
    connect(m_pPlayer, &CMediaType::Paused, this, &RecorderPreviewDlg::slot_mediaPaused);
    connect(m_pPlayer, &CMediaType::PositionChanged, this, &RecorderPreviewDlg::slot_mediaPlayPositionChanged);
    connect(m_pPlayer, &CMediaType::Stopped, this, &RecorderPreviewDlg::slot_mediaStopped);
    connect(m_pPlayer, &CMediaType::ImageExtract, this, &RecorderPreviewDlg::slot_ImageExtract);
    // During a drag further picture requests follow, so seeking stays set until a seek finishes
    // after the handle is released.
    connect(m_pPlayer, &CMediaType::SeekFinished, this, [this] { m_bSeeking = m_bDragging; });
    connect(m_pPlayer, &CMediaType::Error, this,
            [path] { qInfo() << "RecorderPreviewDlg: the player could not play" << path; });
    m_pPlayer->setVolume(m_iPreviewVolume / 100.0);
    m_pPlayer->open();
    m_bReady = false;
    m_bPriming = true;
    m_pPlayer->play();
}

// The point where a file becomes usable: it enables play, sets the slider range and rewinds the
// display. m_iDuration must be set before setPosition, which only writes the label for positions
// within the duration.
void RecorderPreviewDlg::slot_mediaSourceDurationChanged(qint64 d)
{
    if (d <= 0)
        return;
    emit sig_videoDurationChanged(int(d));
    m_pPlayStateBtn->setEnabled(true);
    // The player may only learn its duration after telling it.
    const qint64 known = m_pPlayer ? m_pPlayer->getDuration() : 0;
    const qint64 reported = known > 0 ? known : d;
    qInfo() << "AAAAA--RecorderPreviewDlg::slot_mediaSourceDurationChanged --- iValue:" << d
            << "--getDuration:" << reported;
    m_iDuration = int(reported);
    if (m_iDuration > 0) {
        m_pChunkSlider->setRange(0, m_iDuration);
        m_pChunkSlider->setCurrentValue(0);
    }
    m_pDurationLabel->setText(timeText(m_iDuration));
    setPosition(0);
    updateContinueEnabled();
    // Asks for the picture at 100 ms; slot_ImageExtract keeps the first valid picture it receives
    // while m_bNeedCover is set.
    if (m_bNeedCover && m_pPlayer)
        m_pPlayer->getImageByPosition(100);
}

void RecorderPreviewDlg::updateContinueEnabled()
{
    m_pContinueBtn->setEnabled(m_listPieces.size() != kMaxPieces && m_iDuration < kMaxDurationMs);
}

void RecorderPreviewDlg::slot_mediaStarted()
{
    // Priming pauses as soon as playback begins and leaves the button unchecked, so the user still
    // sees a stopped video.
    if (m_bPriming) {
        if (m_pPlayer)
            m_pPlayer->pause(true);
        return;
    }
    m_pPlayStateBtn->setChecked(true);
}

// Priming ends on the first pause, with the first frame on the view.
void RecorderPreviewDlg::slot_mediaPaused(bool bPaused)
{
    if (m_bPriming) {
        m_bPriming = false;
        m_bReady = true;
        // The position is assigned directly rather than through setPosition, so the next play
        // starts at the beginning without the label being rewritten here.
        m_iCurPos = 0;
        return;
    }
    qInfo() << "AAAAA--RecorderPreviewDlg::slot_mediaPaused--bPaused:" << bPaused;
    if (m_pPlayer)
        m_pPlayer->setPosition(m_iCurPos);
    // The pause made for a drag is temporary and must not flip the button.
    if (!m_bDragging)
        m_pPlayStateBtn->setChecked(!bPaused);
    // Frames are fetched only during playback; stopping first covers both cases and the timer is
    // restarted only on resume.
    m_pFrameTimer->stop();
    if (!bPaused)
        m_pFrameTimer->start(kFrameIntervalMs);
}

void RecorderPreviewDlg::slot_mediaPlayPositionChanged(qint64 p)
{
    if (m_bDragging || m_bPriming || m_bSeeking || p < 0 || p > m_iDuration)
        return;
    // From a shown position of 1000 ms, a report of 1100 is skipped and one of 1101 is displayed.
    if (qAbs(p - m_iCurPos) <= kReportThresholdMs)
        return;
    m_pChunkSlider->setCurrentValue(int(p));
    setPosition(int(p));
}

// Reaching the end moves the slider and label to the full length, then primes the player again:
// m_bPriming is set before play so that slot_mediaStarted pauses it and slot_mediaPaused returns
// the position to 0.
void RecorderPreviewDlg::slot_mediaStopped()
{
    qInfo() << "AAAAA--RecorderPreviewDlg::slot_mediaStopped";
    m_pPlayStateBtn->setChecked(false);
    m_bReady = false;
    m_pFrameTimer->stop();
    m_pChunkSlider->setCurrentValue(m_iDuration);
    setPosition(m_iDuration);
    m_bPriming = true;
    if (m_pPlayer)
        m_pPlayer->play();
    m_pPlayStateBtn->setEnabled(false);
    showCover();
}

void RecorderPreviewDlg::showCover()
{
    if (!m_coverImage.isNull())
        m_pVideoView->setImage(m_coverImage);
}

// Runs on each timer tick and pulls the current frame from the player. When there is none the
// cover is shown instead. During a drag it stays out of the way, as the pictures then come through
// slot_ImageExtract.
void RecorderPreviewDlg::slot_updateVideoImg()
{
    if (m_bDragging || !m_pPlayer)
        return;
    QImage picture;
    if (m_pPlayer->getImg(picture) && picture.width() > 0) {
        m_pVideoView->setImage(picture);
        return;
    }
    qInfo() << "RecorderPreviewDlg::slot_updateVideoImg --m_pPlayer->getImg() is NULL";
    if (!m_coverImage.isNull()) {
        showCover();
        update();
    }
}

void RecorderPreviewDlg::slot_ImageExtract(const QImage &img)
{
    if (!m_pVideoView)
        return;
    if (img.width() == 0) {
        qInfo() << "slot_ImageExtract--img is null";
        return;
    }
    m_pVideoView->setImage(img);
    if (m_bNeedCover) {
        m_bNeedCover = false;
        // A deep copy, so the cover does not depend on the pixel buffer behind the received image.
        m_coverImage = img.copy();
    }
}

void RecorderPreviewDlg::slot_playStateBtnClicked()
{
    if (!m_pPlayer)
        return;
    // The player is moved to the displayed position first, so playback continues from where the
    // slider stands.
    m_pPlayer->setPosition(m_iCurPos);
    if (m_bReady) {
        // The state is read before it is toggled, so a paused player is tracked as play. The timer
        // and the button follow later, in slot_mediaPaused.
        const bool paused = m_pPlayer->isPaused();
        m_pPlayer->pause(!paused);
        track(paused ? QStringLiteral("videopreview play") : QStringLiteral("videopreview pause"));
        return;
    }
    showCover();
    m_pPlayer->play();
    m_bReady = true;
    // On this path no resume is requested that would start the timer in slot_mediaPaused, so it is
    // started here.
    m_pFrameTimer->start(kFrameIntervalMs);
    track(QStringLiteral("videopreview play"));
}

void RecorderPreviewDlg::onBlockPressed()
{
    if (!m_pPlayer)
        return;
    // Must be read before the pause below, otherwise onBlockReleased could not tell whether to
    // resume.
    m_bWasPaused = m_pPlayer->isPaused();
    m_pPlayer->pause(true);
    m_bDragging = true;
    m_bSeeking = true;
}

void RecorderPreviewDlg::onBlockReleased()
{
    m_bDragging = false;
    if (m_pPlayer && m_pPlayer->isPlaying() && !m_bWasPaused)
        m_pPlayer->pause(false);
    // The drag has already moved m_iCurPos to the drop point while the player only delivered
    // pictures. Without this flag the next seek would look too close to the current position and
    // the player would stay where it was.
    m_bJustReleased = true;
}

void RecorderPreviewDlg::slot_seekVideoToPos(qulonglong value)
{
    // Capping at INT_MAX keeps the later conversion to int within range.
    const qint64 v = qint64(qMin<qulonglong>(value, qulonglong(INT_MAX)));
    if (v > m_iDuration)
        return;
    if (m_bJustReleased) {
        // With the position at 5000, values from 4901 to 5099 are ignored while 4900 and 5100
        // seek. The exact end is exempt, so it can be reached from any distance.
        m_bJustReleased = false;
    } else if (v != m_iDuration && v > m_iCurPos - kReportThresholdMs && v < m_iCurPos + kReportThresholdMs) {
        return;
    }
    setPosition(int(v));
    track(QStringLiteral("videopreview seek"));
    if (!m_pPlayer)
        return;
    // A drag only requests still pictures; the player itself is moved once the handle is free.
    if (m_bDragging)
        m_pPlayer->getImageByPosition(v);
    else
        m_pPlayer->setPosition(v);
}

void RecorderPreviewDlg::setPosition(int ms)
{
    if (ms < 0)
        return;
    m_iCurPos = ms;
    if (ms <= m_iDuration)
        m_pCurPosLabel->setText(timeText(ms) + QLatin1Char('/'));
}

void RecorderPreviewDlg::slot_showDeleteTipDlg(int index)
{
    // A sole remaining piece is not offered for deletion, and an index outside the piece list
    // opens no dialog.
    if (m_vecAllPieceFiles.size() == 1 || index < 0 || index >= int(m_vecAllPieceFiles.size()))
        return;
    m_pDeleteTipDlg = new DeleteVideoClipsTipDlg(this);
    m_pDeleteTipDlg->setIndex(index);
    connect(m_pDeleteTipDlg, &DeleteVideoClipsTipDlg::sig_deleteVideoClip, this,
            &RecorderPreviewDlg::slot_toDeleteVideoClipByIndex);
    const int y = m_pChunkSlider->mapToGlobal(m_pChunkSlider->geometry().topLeft()).y() - 60;
    m_pDeleteTipDlg->move(QCursor::pos().x() - 80, y);
    m_pDeleteTipDlg->show();
}

// Removes one piece and rebuilds everything that depended on it. The same index is used for
// m_listPieces and for the manager's list, so both must keep the same order. The player is closed
// first because the new join deletes and rewrites the file it was playing.
void RecorderPreviewDlg::slot_toDeleteVideoClipByIndex(int index)
{
    qInfo() << "DeleteVideoClipsTipDlg::sig_deleteVideoClip--iVideoIndex:" << index;
    if (index < 0 || index >= m_listPieces.size())
        return;
    closePlayer();
    m_pPlayStateBtn->setChecked(false);
    m_listPieces.removeAt(index);
    recordVideoManager::getInstance()->removeVideoClipByIndex(index);
    m_vecAllPieceFiles.clear();
    m_vecPieceDurations.clear();
    m_vecMergeFiles.clear();
    m_strCurrentFile.clear();
    m_iPieceCount = m_listPieces.size();
    m_iTotalDuration = 0;
    m_pChunkSlider->resetMultiChunk();
    initMultiChunkSlider(true);
    if (index == 0)
        m_bNeedCover = true;
}

// Returns the dialog to its state before a session. With keepPieces the full piece list and the
// current joined file survive, which is what lets the next initVideoVector recognise new pieces
// and join only those. m_strMergeFile is kept because callers still send it, and m_iPendingJoins
// because running joins have yet to report.
void RecorderPreviewDlg::resetPreview(bool keepPieces)
{
    m_pFrameTimer->stop();
    closePlayer();
    m_pPlayStateBtn->setChecked(false);
    m_bReady = false;
    if (!keepPieces) {
        m_vecAllPieceFiles.clear();
        m_strCurrentFile.clear();
    }
    m_vecMergeFiles.clear();
    m_listPieces.clear();
    m_vecPieceDurations.clear();
    m_iTotalDuration = 0;
    m_pChunkSlider->resetMultiChunk();
    m_pCurPosLabel->setText(timeText(0) + QLatin1Char('/'));
    m_pDurationLabel->setText(timeText(0));
    m_iDuration = 0;
    m_iMergeRetry = 0;
    m_bDragging = false;
    m_bSeeking = false;
    m_bPriming = false;
}

bool RecorderPreviewDlg::confirm(const QString &title, const QString &text, int buttonType,
                                 const QString &confirmText, const QString &cancelText)
{
    VyoConfirmDialog dialog(this, title, text, buttonType, true, confirmText, cancelText, true, QSize(420, 210),
                            false);
    // Anything other than the confirm button, such as cancelling, counts as a refusal.
    return dialog.exec() == VyoConfirmDialog::ExecConfirm;
}

void RecorderPreviewDlg::slot_abandonBtnClicked()
{
    if (!confirm(tr("Reminder"), tr("By continuing, you will lose all clips."),
                 VyoConfirmDialog::CautiousConfirmAndCancel, tr("OK"), tr("Cancel")))
        return;
    resetPreview(false);
    emit sig_abandonRecord(m_strMergeFile);
    track(QStringLiteral("videopreview discard"));
    close();
}

void RecorderPreviewDlg::slot_continueBtnClicked()
{
    // The reset comes before the signal, so the player is already closed when receivers get the
    // file's path.
    resetPreview(true);
    emit sig_continueRecord(m_strMergeFile);
    track(QStringLiteral("videopreview continue"));
    close();
}

void RecorderPreviewDlg::slot_finishedBtnClicked()
{
    // Tracked before the file dialog, so a cancelled save is counted too, and before resetPreview
    // sets the duration to 0.
    track(QStringLiteral("finished"), lengthClass(m_iDuration));
    if (m_strSaveDir.isEmpty())
        m_strSaveDir = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString proposal =
        m_strSaveDir
        + QStringLiteral("/Ocuvi Video_%1.mp4").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
    const QString target = QFileDialog::getSaveFileName(this, tr("Save File"), proposal, tr("Video (*.mp4)"));
    if (target.isEmpty())
        return;
    // The chosen folder is remembered even if the copy fails, so the next attempt proposes it
    // again.
    m_strSaveDir = QFileInfo(target).path();
    if (!saveJoinedFile(target))
        return;
    emit sig_finishedRecord(m_strMergeFile);
    resetPreview(false);
    close();
}

// The copy replaces the target only once complete, and the joined file goes
// only after that; a failure keeps the recording and the dialog open.
bool RecorderPreviewDlg::saveJoinedFile(const QString &target)
{
    // Equal absolute paths are caught in addition to what isSameFile reports; copying onto itself
    // and then removing the source would lose the recording.
    if (LocalVideoCopy::isSameFile(m_strMergeFile, target)
        || QFileInfo(target).absoluteFilePath() == QFileInfo(m_strMergeFile).absoluteFilePath()) {
        tellSaveFailed(tr("The recording itself can not be chosen as its copy. Please choose another file."));
        return false;
    }
    const bool copied = LocalVideoCopy::copyInBackground(m_strMergeFile, target);
    qInfo() << "slot_finishedBtnClicked--file copy--" << copied;
    if (!copied) {
        tellSaveFailed(tr("The video could not be saved there. Please check the folder and the free space, "
                          "then try again."));
        return false;
    }
    QFile::remove(m_strMergeFile);
    return true;
}

void RecorderPreviewDlg::tellSaveFailed(const QString &text)
{
    confirm(tr("Notice"), text, VyoConfirmDialog::ConfirmOnly, tr("OK"), QString());
}

void RecorderPreviewDlg::slot_volumeSetBtnClicked()
{
    // Created on first use and then reused; as a child of this dialog it is destroyed with it.
    if (!m_pVolumeDlg) {
        m_pVolumeDlg = new VolumeSetPopDlg(this);
        m_pVolumeDlg->setFixedSize(40, 96);
        m_pVolumeDlg->setObjectName(QStringLiteral("volumesetdlg"));
        connect(m_pVolumeDlg, &VolumeSetPopDlg::sig_volumeValueChanged, this, &RecorderPreviewDlg::onVolumeValueChanged);
    }
    m_pVolumeDlg->setValue(m_iPreviewVolume);
    m_pVolumeDlg->show();
    m_pVolumeDlg->move(mapToGlobal(QPoint(1117, 498)));
}

void RecorderPreviewDlg::onVolumeValueChanged(int value)
{
    qInfo() << "VolumeSetPopDlg::sig_volumeValueChanged--iValue" << value;
    if (value >= 0 && value <= 100 && m_pPlayer)
        m_pPlayer->setVolume(value / 100.0);
}

void RecorderPreviewDlg::track(const QString &operation, const QString &length)
{
    EVENTPARAMS properties;
    properties.insert(QStringLiteral("operation_type"), operation);
    properties.insert(QStringLiteral("video_length"), length);
    CSaTrack::CreateInstance()->track(QStringLiteral("VideoPreview"), properties);
}

bool RecorderPreviewDlg::eventFilter(QObject *watched, QEvent *event)
{
    return BaseMoveDialogWithBackImage::eventFilter(watched, event);
}

void RecorderPreviewDlg::showEvent(QShowEvent *event)
{
    BaseMoveDialogWithBackImage::showEvent(event);
    qInfo() << "AAAAA--RecorderPreviewDlg::showEvent---geometry:" << geometry();
}

// The dialog stays on its host.
void RecorderPreviewDlg::moveEvent(QMoveEvent *event)
{
    BaseMoveDialogWithBackImage::moveEvent(event);
    qInfo() << "AAAAA--RecorderPreviewDlg::moveEvent---geometry:" << geometry() << "--pos:" << event->pos()
            << "--oldpos:" << event->oldPos();
    if (!m_pOwner)
        return;
    const int inset = m_bFillHost ? 0 : kHostInset;
    const QRect host(m_pOwner->mapToGlobal(QPoint(0, 0)), m_pOwner->size());
    // setGeometry below causes another move event, and this comparison ends the cycle. For a host
    // of 1450 x 910 and an inset of 5, the dialog at 1440 x 900 grown by 5 on each side equals the
    // host.
    if (geometry().adjusted(-inset, -inset, inset, inset) == host)
        return;
    const QRect wanted = host.adjusted(inset, inset, -inset, -inset);
    setGeometry(wanted);
    qInfo() << "AAAAA--RecorderPreviewDlg::moveEvent---setGeometry:" << wanted;
}

void RecorderPreviewDlg::resizeEvent(QResizeEvent *event)
{
    if (m_pOwner) {
        const int inset = m_bFillHost ? 0 : 2 * kHostInset;
        const QSize wanted = m_pOwner->size() - QSize(inset, inset);
        if (event->size() != wanted) {
            // The corrected size arrives in a resize event of its own, and that one does the
            // layout below, so this event stops here.
            resize(wanted);
            qInfo() << "AAAAA---RecorderPreviewDlg::resizeEvent--return;--widSize:" << event->size()
                    << "--newSize:" << wanted;
            BaseMoveDialogWithBackImage::resizeEvent(event);
            return;
        }
    }
    const QSize size = event->size();
    setRectOfCanDrag(QRect(161, 72, size.width() - 322, 40));
    if (m_pVideoView && m_pTopWidget && m_pTopLayout) {
        const int freeWidth = size.width() - 322;
        const int freeHeight = size.height() - 341;
        // The view is sized in whole 16 x 9 units to keep its proportions exact. At 1440 x 900,
        // 559 - 28 = 531 gives unit 59 and a view of 944 x 531 with side margins of 87.
        int unit = (freeHeight - 28) / 9;
        const bool narrow = 16 * unit > freeWidth;
        if (narrow)
            unit = (freeWidth - 10) / 16;
        const QSize view(16 * unit, 9 * unit);
        m_pVideoView->setFixedSize(view);
        qInfo() << "AAAAA---RecorderPreviewDlg::resizeEvent--set view size:" << view.width() << "," << view.height();
        const int side = (freeWidth - view.width()) / 2;
        if (narrow) {
            const int vertical = (m_pTopWidget->height() - view.height()) / 2;
            m_pTopLayout->setContentsMargins(side, vertical, side, vertical);
        } else {
            m_pTopLayout->setContentsMargins(side, 28, side, 0);
        }
    }
    BaseMoveDialogWithBackImage::resizeEvent(event);
}
