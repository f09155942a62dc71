/*
 * Lists the team's live channels and starts, follows and ends a push to those switched on. The
 * constructor asks the web service for the list and the answer becomes rows. From then on
 * m_bPushing and three counters (rows switched on, connecting, living) decide which buttons show:
 * row signals move the first, going live and the recorder's signals move the other two, and
 * updateButtonState() applies the result. Starting and stopping go out as signals of
 * BridgeConnector. Changes made in the config dialog go to the service first and reach the row
 * when it agrees.
 */
#include "LiveChannelListWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/livestream/LiveAuthEditWidget.h"
#include "studiodesk/livestream/LiveChannelItemWidget.h"
#include "studiodesk/livestream/LiveConfigWidget.h"
#include "studiodesk/livestream/LiveWebRequest.h"
#include "studiodesk/livestream/LiveWidgetLook.h"
#include "studiodesk/livestream/OverlayScrollBar.h"
#include "studiodesk/livestream/ReAuthorizationTipWidget.h"
#include "studiodesk/recordmanager/recordVideoManager.h"
#include "vyocommonlib/totalcommon.h"

#include "CommonWebProxy.h"
#include "CoreEngine.h"
#include "LoginObject.h"
#include "SettingsDataManager.h"
#include "VyoUtils.h"

#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtDebug>

namespace {

// Has to match the fixed height that LiveChannelItemWidget gives itself, or adjustListSize() gets
// the list height wrong.
const int kLiveChannelListWidgetRowHeight = 40;
const int kRowSpacing = 26;
const int kContentBottom = 20;
const int kWindowChrome = 112;   // margins 4 + title 48 + buttons 56 + margins 4

const char kLiveChannelListWidgetScrollBarStyle[] =
    "QScrollBar:vertical{width:5px; background:transparent; border:none; margin:0px;}"
    "QScrollBar::handle:vertical{border-radius:2px; background:rgba(0, 0, 0, 0.1);}"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical{height:0px; background:none;}"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical{background:none;}";

// The push address: the stream key follows the server address after one "/".
QString pushUrl(const LiveChannelInfo &channel)
{
    // Without a key the address goes out unchanged, with no "/" added. Address "server/live" or
    // "server/live/" with key "abc" gives "server/live/abc" both times.
    if (channel.rtmpKey.isEmpty())
        return channel.rtmp;
    if (channel.rtmp.endsWith(QLatin1Char('/')))
        return channel.rtmp + channel.rtmpKey;
    return channel.rtmp + QLatin1Char('/') + channel.rtmpKey;
}

} // namespace

LiveChannelListWidget::LiveChannelListWidget(QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/res/resources/newui/mainui/s4r8_bg.png"), 12, 12, 12, 12, true, true,
                                  parent),
      m_strResPath(QStringLiteral(":/res/resources/newui/mainui"))
{
    recordVideoManager *recorder = recordVideoManager::getInstance();
    connect(recorder, &recordVideoManager::signalLiveStarted, this, &LiveChannelListWidget::slotLiveStarted);
    connect(recorder, &recordVideoManager::signalLiveFailed, this, &LiveChannelListWidget::slotLiveFailed);
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalStartMultiLineStreamingFailed, this,
            &LiveChannelListWidget::slotStartPushFailed);
    connect(hub, &BridgeConnector::signalCurrentTeamInfoChanged, this, &LiveChannelListWidget::slotCurrentTeamChanged);
    // close() destroys the window, but later and from the event loop, so handlers here can call
    // close() and still emit a signal afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    initUI();
    requestChannleList();
}

void LiveChannelListWidget::moveCenterTo(const QPoint &globalCenter)
{
    if (!isVisible())
        return;
    move(globalCenter - QPoint(width() / 2, height() / 2));
}

bool LiveChannelListWidget::isPushing() const
{
    return m_bPushing;
}

// Builds a compact JSON array with one object per channel in the order given; no channels give
// "[]". The url carries the stream key, so the result must stay out of the log.
QString LiveChannelListWidget::livePushList(const QList<LiveChannelInfo> &channels)
{
    QJsonArray lines;
    for (const LiveChannelInfo &channel : channels) {
        lines.append(QJsonObject{{QStringLiteral("channelid"), channel.channelId},
                                 {QStringLiteral("password"), QString()},
                                 {QStringLiteral("url"), pushUrl(channel)},
                                 {QStringLiteral("username"), channel.auth.nickname}});
    }
    return QString::fromUtf8(QJsonDocument(lines).toJson(QJsonDocument::Compact));
}

void LiveChannelListWidget::initUI()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);
    layout->addWidget(initTitleWidget());

    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setStyleSheet(QStringLiteral("QScrollArea{ border:none; background:transparent;}"));
    m_pScrollArea->setWidgetResizable(true);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->horizontalScrollBar()->setEnabled(false);
    // Lies over the right edge in place of the built-in bars switched off above, so it takes no
    // width from the rows. The function places it: an area at x 10 and 300 wide gives a bar 5 wide
    // at x 305.
    m_pScrollBar = new OverlayScrollBar(m_pScrollArea, this, QLatin1String(kLiveChannelListWidgetScrollBarStyle),
                                        [](const QRect &area) {
                                            return QRect(area.x() + area.width() - 5, area.y(), 5, area.height());
                                        });
    initCenterWidget();
    m_pScrollArea->setWidget(m_pContentWidget);
    layout->addWidget(m_pScrollArea);

    initBottomWidget();
    layout->addWidget(m_pBottomWidget);
    adjustListSize();
}

QWidget *LiveChannelListWidget::initTitleWidget()
{
    QHBoxLayout *layout = nullptr;
    QWidget *title = LiveWidgetLook::titleBar(this, &layout);
    QLabel *label = LiveWidgetLook::titleLabel(tr("Stream to"), title);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    QPushButton *closeBtn = LiveWidgetLook::closeButton(18, title);
    // During a push the window only hides: the push and its rows live on.
    connect(closeBtn, &QPushButton::clicked, this, [this] {
        if (m_bPushing)
            hide();
        else
            this->close();
    });
    layout->addWidget(closeBtn, 0, Qt::AlignVCenter);
    return title;
}

void LiveChannelListWidget::initCenterWidget()
{
    m_pContentWidget = new QWidget;
    m_pContentWidget->setStyleSheet(QStringLiteral("border:none; background: transparent;"));
    m_pCenterLayout = new QVBoxLayout(m_pContentWidget);
    m_pCenterLayout->setContentsMargins(20, 0, 20, kContentBottom);
    m_pCenterLayout->setSpacing(20);
    m_pListWidget = new QWidget(m_pContentWidget);
    m_pListLayout = new QVBoxLayout(m_pListWidget);
    m_pListLayout->setContentsMargins(0, 0, 0, 0);
    m_pListLayout->setSpacing(kRowSpacing);
    m_pCenterLayout->addWidget(m_pListWidget);
}

void LiveChannelListWidget::initBottomWidget()
{
    m_pBottomWidget = new QWidget(this);
    m_pBottomWidget->setObjectName(QStringLiteral("bottomWidget"));
    m_pBottomWidget->setFixedHeight(56);
    // The object name in the selector keeps the top border off the child widgets, so it has to be
    // set before this line.
    m_pBottomWidget->setStyleSheet(
        QStringLiteral("QWidget#%1{ background:transparent; border:none; border-top: 1px solid #F4F4F4;}")
            .arg(m_pBottomWidget->objectName()));
    auto *layout = new QHBoxLayout(m_pBottomWidget);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->setSpacing(0);
    m_pAddPlatformBtn = LiveWidgetLook::textButton(tr("Add Platform"), LiveWidgetLook::lightButtonStyle(), m_pBottomWidget);
    m_pGoLiveBtn = LiveWidgetLook::textButton(tr("Go Live"), LiveWidgetLook::blueButtonStyle(), m_pBottomWidget);
    // Go Live, End Stream and the waiting box share the right-hand place; updateButtonState()
    // shows one of them at a time.
    m_pEndStreamBtn = LiveWidgetLook::textButton(tr("End Stream"), LiveWidgetLook::blueButtonStyle(), m_pBottomWidget);
    m_pEndStreamBtn->hide();
    initWaitingWidget();
    m_pWaitingWidget->hide();
    m_pSoundLabel = new QLabel(m_pBottomWidget);
    m_pSoundLabel->setObjectName(QStringLiteral("liveSoundLabel"));
    m_pSoundLabel->setAlignment(Qt::AlignCenter);
    m_pSoundLabel->setStyleSheet(QStringLiteral("QLabel{background:transparent; color:#8A8F99;}"));
    showRecordedSound();
    layout->addWidget(m_pAddPlatformBtn);
    layout->addWidget(m_pSoundLabel, 1);
    layout->addWidget(m_pGoLiveBtn);
    layout->addWidget(m_pEndStreamBtn);
    layout->addWidget(m_pWaitingWidget);
    connect(m_pAddPlatformBtn, &QPushButton::clicked, this, [this] {
        close();
        emit BridgeConnector::getInstance()->signalDirectSkipToSelectLivePlat();
    });
    connect(m_pGoLiveBtn, &QPushButton::clicked, this, &LiveChannelListWidget::slotStartPushStream);
    connect(m_pEndStreamBtn, &QPushButton::clicked, this, &LiveChannelListWidget::slotStopPushStream);
}

void LiveChannelListWidget::showRecordedSound()
{
    const bool systemAudio = SettingsDataManager::Instance()->isRecordBySystemAudio();
    m_pSoundLabel->setText(
        SettingsDataManager::recordedSoundText(systemAudio, SettingsDataManager::SoundTextForm::Brief));
    m_pSoundLabel->setToolTip(SettingsDataManager::recordedSoundText(systemAudio));
}

void LiveChannelListWidget::showEvent(QShowEvent *event)
{
    // The setting may have changed since the window was made.
    showRecordedSound();
    BaseMoveDialogWithBackImage::showEvent(event);
}

void LiveChannelListWidget::initWaitingWidget()
{
    m_pWaitingWidget = new QWidget(m_pBottomWidget);
    m_pWaitingWidget->setObjectName(QStringLiteral("waitingWidget"));
    m_pWaitingWidget->setStyleSheet(QStringLiteral("QWidget#%1{ background:#93A3F3; border:none; border-radius:4px;}")
                                        .arg(m_pWaitingWidget->objectName()));
    auto *layout = new QHBoxLayout(m_pWaitingWidget);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(4);
    auto *icon = new QLabel(m_pWaitingWidget);
    icon->setFixedSize(16, 16);
    icon->setStyleSheet(QStringLiteral("QLabel{background:transparent; image:url(%1/waiting16.svg);}").arg(m_strResPath));
    layout->addWidget(icon, 0, Qt::AlignVCenter);
    auto *text = new QLabel(m_pWaitingWidget);
    const QString caption = tr("Connecting...");
    QFont font;
    const int width = totalcommon::getFontWidth(14, caption, font, 50);
    text->setFont(font);
    text->setText(caption);
    text->setStyleSheet(QStringLiteral("QLabel{background:transparent; color:#FFFFFF;}"));
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    text->setFixedSize(width, 18);
    layout->addWidget(text, 0, Qt::AlignVCenter);
    m_pWaitingWidget->setFixedSize(width + 52, 32);
}

// The channels belong to a team: another team's list replaces the rows,
// and an answer still on its way for the team before is dropped.
void LiveChannelListWidget::slotCurrentTeamChanged()
{
    // The rows carry the badges and counts of the running push, so they must outlive the change of
    // team.
    if (m_bPushing) {
        qInfo() << "the current team changed during a push; the channel list stays";
        return;
    }
    // A copy, because removeChannelItem() takes rows out of m_channelItems while the loop runs.
    const QList<LiveChannelItemWidget *> rows = m_channelItems;
    for (LiveChannelItemWidget *row : rows)
        removeChannelItem(row->channelId());
    requestChannleList();
}

void LiveChannelListWidget::requestChannleList()
{
    // Deleting a proxy cuts its connections; deleting null, as on the first call, does nothing.
    // The proxy stays after its answer, until the next list request deletes it here.
    delete m_pListRequest.data();
    CommonWebProxy *proxy = LiveWebRequest::create(this);
    m_pListRequest = proxy;
    connect(proxy, &CommonWebProxy::signalCommonRequestFailed, this,
            [](bool bNetError) { qInfo() << "request live channel list failed, bNetError :" << bNetError; });
    connect(proxy, &CommonWebProxy::signalServerReturnError, this,
            [](int code) { qInfo() << "request live channel list failed, code :" << code; });
    connect(proxy, &CommonWebProxy::signalCommonRequestSucced, this, &LiveChannelListWidget::onChannelListReply);
    const QString path = QStringLiteral("/api/v1/live/channel/list?page=1&pagesize=100&teamId=%1").arg(LiveWebRequest::teamId());
    proxy->sendRequest(LiveWebRequest::address(path), QString());
}

// Expects a window without rows, which holds for both callers of requestChannleList(), and so
// counts the switches from 0. Broken JSON, or an answer without "data", reads as an empty object
// and ends at the missing list. An empty list is a different case: the team has no channel, so the
// window closes and signalWillAddLivePlat is sent.
void LiveChannelListWidget::onChannelListReply(const QByteArray &reply)
{
    m_iSwitchOnCount = 0;
    const QJsonObject data = QJsonDocument::fromJson(reply).object().value(QStringLiteral("data")).toObject();
    const QJsonValue list = data.value(QStringLiteral("list"));
    if (!list.isArray()) {
        qInfo() << "the live channel list answer has no list";
        updateButtonState();
        return;
    }
    const QJsonArray channels = list.toArray();
    if (channels.isEmpty()) {
        close();
        emit BridgeConnector::getInstance()->signalWillAddLivePlat();
        return;
    }
    for (const QJsonValue &value : channels) {
        const LiveChannelInfo info = LiveChannelInfo::fromJson(value.toObject());
        // Rows are looked up by id and the first match wins, so ids have to be unique and not
        // empty. Entries a, a, b, each switched on, give two rows and a count of 2.
        if (info.channelId.isEmpty() || findChannelItem(info.channelId)) {
            qInfo() << "a live channel without an id, or listed twice, is left out";
            continue;
        }
        insertChannelItem(m_channelItems.size(), info);
        // Counted by hand, since the row takes its starting state without emitting
        // signalSwitchStateChanged.
        if (info.switchOn)
            ++m_iSwitchOnCount;
    }
    adjustListSize();
    updateButtonState();
    emit signalNeedAdjustSize();
}

void LiveChannelListWidget::insertChannelItem(int index, const LiveChannelInfo &info)
{
    auto *row = new LiveChannelItemWidget(info, m_pListWidget);
    connect(row, &LiveChannelItemWidget::signalEditChannel, this, &LiveChannelListWidget::slotEditChannel);
    // The row signals real changes of its switch, so adding or taking one keeps the count right: a
    // refused click to on brings +1 and then -1.
    connect(row, &LiveChannelItemWidget::signalSwitchStateChanged, this, [this](bool bOn) {
        m_iSwitchOnCount += bOn ? 1 : -1;
        updateButtonState();
    });
    connect(row, &LiveChannelItemWidget::signalAuthHasExpired, this, &LiveChannelListWidget::slotAuthExpired);
    m_pListLayout->insertWidget(index, row);
    m_channelItems.insert(index, row);
}

// Takes the row out of the layout, the list and the counters before sizes and buttons are worked
// out from them. If it was the last line of a push, updateButtonState() then finds nothing
// connecting or living and stops the push. An unknown id does nothing.
void LiveChannelListWidget::removeChannelItem(const QString &channelId)
{
    LiveChannelItemWidget *row = findChannelItem(channelId);
    if (!row)
        return;
    m_pListLayout->removeWidget(row);
    m_channelItems.removeOne(row);
    if (row->isSwitchOn())
        --m_iSwitchOnCount;
    if (row->liveStatus() == LiveConnecting)
        --m_iConnectingCount;
    else if (row->liveStatus() == LiveLiving)
        --m_iLivingCount;
    // Deletion is put off because the call can come from a signal handler; hiding takes the row
    // off the screen until then.
    row->hide();
    row->deleteLater();
    adjustListSize();
    updateButtonState();
}

// Returns the first row with the id, or null: an answer or signal may concern a row already
// removed.
LiveChannelItemWidget *LiveChannelListWidget::findChannelItem(const QString &channelId) const
{
    for (LiveChannelItemWidget *row : m_channelItems) {
        if (row->channelId() == channelId)
            return row;
    }
    return nullptr;
}

void LiveChannelListWidget::updateChannelItem(const LiveChannelInfo &info)
{
    if (LiveChannelItemWidget *row = findChannelItem(info.channelId))
        row->updateChannelInfo(info);
}

void LiveChannelListWidget::adjustListSize()
{
    const int rows = m_pListLayout->count();
    // Three rows give 3 * 40 + 2 * 26 = 172, the content 192 and the window 192 + 112 = 304, as
    // long as 192 is within MaxScrollHeight; beyond that the list scrolls. Without rows the
    // formula would give -26, so 0 is used: content 20, window 132.
    const int listHeight = rows == 0 ? 0 : rows * kLiveChannelListWidgetRowHeight + kRowSpacing * (rows - 1);
    m_pListWidget->setFixedHeight(listHeight);
    const int contentHeight = kContentBottom + listHeight;
    m_pScrollArea->setFixedHeight(qMin(contentHeight, MaxScrollHeight));
    setFixedSize(WindowWidth, m_pScrollArea->height() + kWindowChrome);
}

void LiveChannelListWidget::slotStartPushStream()
{
    // Locked first, so the choice of channels cannot be clicked differently during the push.
    // returnToIdle() unlocks the switches again.
    setChannelSwitchesEnabled(false);
    QList<LiveChannelInfo> lines;
    QStringList ids;
    for (LiveChannelItemWidget *row : qAsConst(m_channelItems)) {
        if (!row->isSwitchOn())
            continue;
        lines.append(row->channelInfo());
        ids.append(row->channelId());
        // m_bPushing turns true with the first chosen row, and the connecting count is complete
        // before updateButtonState() runs. With a push marked but nothing connecting, that method
        // would stop it.
        ++m_iConnectingCount;
        m_bPushing = true;
        row->updateLiveStatus(LiveConnecting);
    }
    updateButtonState();
    // The push addresses hold the stream keys: only the ids are logged.
    qInfo().noquote() << "live params is :" << ids.join(QLatin1Char(','));
    // Sent last, so the rows and counters are ready if an answer arrives while the signal is still
    // being handled.
    emit BridgeConnector::getInstance()->signalStartMultiLineStreaming(livePushList(lines));
}

// An answer for a removed row, or one that comes after the push has ended, is ignored. The old
// status decides the counters, so it is read before the new one is set. With two lines connecting,
// the first start moves connecting from 2 to 1 and living from 0 to 1; a repeated start for that
// line changes neither.
void LiveChannelListWidget::slotLiveStarted(const QString &channelId)
{
    LiveChannelItemWidget *row = findChannelItem(channelId);
    if (!row || !m_bPushing)
        return;
    if (row->liveStatus() == LiveConnecting)
        --m_iConnectingCount;
    if (row->liveStatus() != LiveLiving)
        ++m_iLivingCount;
    row->updateLiveStatus(LiveLiving);
    updateButtonState();
    emit signalStartLiving();
}

void LiveChannelListWidget::slotLiveFailed(const QString &channelId)
{
    LiveChannelItemWidget *row = findChannelItem(channelId);
    if (!row)
        return;
    // Read before LiveError replaces it. With two lines connecting, the first failure leaves 1,
    // the second leaves 0, and updateButtonState() then ends the push. A line that has already
    // failed changes no counter.
    const int previous = row->liveStatus();
    row->updateLiveStatus(LiveError);
    if (previous == LiveConnecting)
        --m_iConnectingCount;
    else if (previous == LiveLiving)
        --m_iLivingCount;
    updateButtonState();
}

// Runs on the End Stream button and also from updateButtonState() when a push has no line left.
void LiveChannelListWidget::slotStopPushStream()
{
    m_pEndStreamBtn->setEnabled(false);
    emit BridgeConnector::getInstance()->signalStopMultiLineStreaming();
    m_pEndStreamBtn->setEnabled(true);
    returnToIdle();
}

// The push never started: nothing to stop, the rows go back to idle.
void LiveChannelListWidget::slotStartPushFailed()
{
    if (m_bPushing)
        returnToIdle();
}

void LiveChannelListWidget::returnToIdle()
{
    // Must be cleared before updateButtonState(): with both counters at 0 and m_bPushing still
    // true, that method would call slotStopPushStream() and come back here.
    m_bPushing = false;
    m_iConnectingCount = 0;
    m_iLivingCount = 0;
    updateButtonState();
    // Turns the badges back to not started, except those of failed lines, which keep showing the
    // failure after the push.
    setChannelSwitchesEnabled(true);
}

// Brings the buttons in line with m_bPushing and the counters; call it after changing them. During
// a push one living line is enough for End Stream, even with others still connecting. With none
// living, connecting lines show the waiting box; with neither, the push is ended here, so this is
// more than a display update.
void LiveChannelListWidget::updateButtonState()
{
    if (!m_bPushing) {
        m_pWaitingWidget->hide();
        m_pEndStreamBtn->hide();
        m_pGoLiveBtn->show();
        m_pGoLiveBtn->setEnabled(m_iSwitchOnCount > 0);
        m_pAddPlatformBtn->setEnabled(true);
        return;
    }
    m_pAddPlatformBtn->setEnabled(false);
    if (m_iLivingCount > 0) {
        m_pGoLiveBtn->hide();
        m_pWaitingWidget->hide();
        m_pEndStreamBtn->show();
    } else if (m_iConnectingCount < 1) {
        slotStopPushStream();
    } else {
        m_pGoLiveBtn->hide();
        m_pEndStreamBtn->hide();
        m_pWaitingWidget->show();
    }
}

// Enabling also marks the end of a push, so the live badges are reset; disabling leaves them
// alone. LiveError is kept, so the user can see which line failed.
void LiveChannelListWidget::setChannelSwitchesEnabled(bool enabled)
{
    for (LiveChannelItemWidget *row : qAsConst(m_channelItems)) {
        row->setSwitchEnabled(enabled);
        if (enabled && row->liveStatus() != LiveError)
            row->updateLiveStatus(LiveNotStarted);
    }
}

void LiveChannelListWidget::centreOverWindow(QWidget *widget)
{
    widget->move(mapToGlobal(QPoint(0, 0)) + QPoint((width() - widget->width()) / 2, (height() - widget->height()) / 2));
}

// The result contains the login token, so it must not be logged. live is 1 for connecting and
// living, 0 for not started and failed. A single arg() call fills the six markers in one pass, so
// percent signs in the values are not read as markers.
QString LiveChannelListWidget::authEditAddress(const QString &channelId, int liveStatus, const QString &platKey) const
{
    const bool live = liveStatus == LiveConnecting || liveStatus == LiveLiving;
    const QString token = VyoEngine::CoreEngine::instance()->getLoginObject()->getLoginAccessToken();
    return QStringLiteral("%1/ocuvi/clientlive?atoken=%2&channelId=%3&live=%4&key=%5&teamId=%6")
        .arg(VyoUtils::getOcuviOfficialDomain(), LiveWebRequest::segment(token), LiveWebRequest::segment(channelId),
             live ? QStringLiteral("1") : QStringLiteral("0"), LiveWebRequest::segment(platKey),
             LiveWebRequest::teamId());
}

void LiveChannelListWidget::slotEditChannel(const QString &channelId, int liveStatus, qlonglong platId,
                                            const QString &platKey, int platType)
{
    if (platType != LivePlatAuthorised) {
        // One config dialog at a time: a further edit request is ignored while it exists.
        if (m_pConfigWidget)
            return;
        m_pConfigWidget = new LiveConfigWidget(channelId, liveStatus, platId, this);
        connect(m_pConfigWidget, &LiveConfigWidget::signalUpdateChannelInfo, this, &LiveChannelListWidget::modifyChannel);
        connect(m_pConfigWidget, &LiveConfigWidget::signalDeleteChannel, this, &LiveChannelListWidget::deleteChannel);
        centreOverWindow(m_pConfigWidget);
        m_pConfigWidget->show();
        m_pConfigWidget->raise();
        return;
    }
    // Authorised channels are edited at the address built by authEditAddress(). The editor reports
    // a deletion or a new title by signal, so the row is changed here without a request of its
    // own.
    auto *editor = new LiveAuthEditWidget(authEditAddress(channelId, liveStatus, platKey), channelId, this);
    connect(editor, &LiveAuthEditWidget::signalLiveChannelDeleted, this, [this, editor](const QString &deletedId) {
        editor->close();
        removeChannelItem(deletedId);
    });
    connect(editor, &LiveAuthEditWidget::signalUpdateAuthChannelTitle, this,
            &LiveChannelListWidget::slotUpdateAuthChannelInfo);
    editor->show();
    editor->raise();
    centreOverWindow(editor);
}

void LiveChannelListWidget::modifyChannel(const QString &channelId, const QString &name, const QString &roomLink,
                                          const QString &rtmp, const QString &rtmpKey)
{
    // Holds the id and the four fields that updateChannelInfo() copies; the rest keeps its
    // defaults. The lambda keeps its own copy until the answer comes.
    LiveChannelInfo changed;
    changed.channelId = channelId;
    changed.name = name;
    changed.roomLink = roomLink;
    changed.rtmp = rtmp;
    changed.rtmpKey = rtmpKey;
    QJsonObject body{{QStringLiteral("name"), name}, {QStringLiteral("rtmp"), rtmp}, {QStringLiteral("rtmpKey"), rtmpKey}};
    if (!roomLink.isEmpty())
        body.insert(QStringLiteral("roomLink"), roomLink);
    // Each answer acts on the channel of its own request.
    sendChannelChange(channelId, body, [this, changed] { updateChannelItem(changed); });
}

// Uses the same address as an edit, with "deleted" in the body. The row stays until the service
// has agreed.
void LiveChannelListWidget::deleteChannel(const QString &channelId)
{
    sendChannelChange(channelId, QJsonObject{{QStringLiteral("deleted"), true}},
                      [this, channelId] { removeChannelItem(channelId); });
}

// Sends one change and runs onDone after a confirmed success, not after a failure, an error code
// or a reply that isRequestSucceeded() turns down. onDone is copied into the handler, as the
// caller's object is gone by the time of the answer.
void LiveChannelListWidget::sendChannelChange(const QString &channelId, const QJsonObject &body,
                                              const std::function<void()> &onDone)
{
    CommonWebProxy *proxy = LiveWebRequest::create(this);
    connect(proxy, &CommonWebProxy::signalCommonRequestFailed, this, [proxy](bool bNetError) {
        qInfo() << "change live channel failed, bNetError :" << bNetError;
        proxy->deleteLater();
    });
    connect(proxy, &CommonWebProxy::signalServerReturnError, this, [proxy](int code) {
        qInfo() << "change live channel failed, code :" << code;
        proxy->deleteLater();
    });
    connect(proxy, &CommonWebProxy::signalCommonRequestSucced, this, [this, proxy, onDone](const QByteArray &reply) {
        proxy->deleteLater();
        if (!LiveWebRequest::isRequestSucceeded(reply))
            return;
        // Closed on success alone, so a failed change leaves the dialog open.
        if (m_pConfigWidget)
            m_pConfigWidget->close();
        onDone();
    });
    const QString path = QStringLiteral("/api/v1/live/channel/modify/%1?teamId=%2")
                             .arg(LiveWebRequest::segment(channelId), LiveWebRequest::teamId());
    proxy->sendRequest(LiveWebRequest::address(path), QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact)));
}

// The title goes into the row's second line, under the nickname; nothing is sent to the service.
void LiveChannelListWidget::slotUpdateAuthChannelInfo(const QString &channelId, const QString &title)
{
    if (LiveChannelItemWidget *row = findChannelItem(channelId))
        row->updateTitle(title);
}

// The row's switch is already off when this runs. The tip's signal is passed on with just the
// platform id, so the channel id goes no further than the tip.
void LiveChannelListWidget::slotAuthExpired(const QString &channelId, qlonglong platId)
{
    auto *tip = new ReAuthorizationTipWidget(channelId, platId, this);
    connect(tip, &ReAuthorizationTipWidget::signalWillReauthorization, this,
            [](const QString &, qlonglong id) { emit BridgeConnector::getInstance()->signalReAuthorize(id); });
    centreOverWindow(tip);
    tip->show();
    tip->raise();
}
