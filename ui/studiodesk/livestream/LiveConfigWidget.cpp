/*
 * Shows the form for a channel's name, addresses and stream key, in one of two modes fixed at
 * construction. Add mode starts empty, posts the new channel itself and, on success, closes and
 * asks for a list refresh through BridgeConnector. Edit mode fetches the channel's details to fill
 * the fields, then only emits signals for saving or deleting and leaves the request to the
 * receiver. Both modes pass their entries through readEntries() first. The catalogue entry in
 * m_platInfo decides which rows exist, so it is loaded before any widget is built.
 */
#include "LiveConfigWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/livestream/DeleteLiveChannelConfirmDialog.h"
#include "studiodesk/livestream/LiveConfigInputWidget.h"
#include "studiodesk/livestream/LiveManager.h"
#include "studiodesk/livestream/LiveWebRequest.h"
#include "studiodesk/livestream/LiveWidgetLook.h"

#include "CommonWebProxy.h"
#include "feedbackTipWidget.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QtDebug>

namespace {

// Names take any printable text; addresses and keys printable ASCII without spaces.
const QString kNamePattern = QStringLiteral("^[^\\x00-\\x1f\\x7f]+$");
const QString kAsciiPattern = QStringLiteral("^[\\x21-\\x7e]+$");
const int kCodeAddedAlready = 14051;

const char kMainButtonStyle[] =
    "QPushButton{background:#4B66EB; border:none; border-radius:4px; color:#FFFFFF; font-size:14px; "
    "padding-left:10px; padding-right:10px;}"
    "QPushButton:hover{background:#7685FF;} QPushButton:pressed{background:#3E4FD3;}"
    "QPushButton:disabled{background:#F4F4F4; color:#999999;}";

} // namespace

// Edit mode. The size style of -1 means "take it from the catalogue". The details are requested
// last, when the delegated constructor has already created the inputs that the reply fills.
LiveConfigWidget::LiveConfigWidget(const QString &channelId, int liveStatus, qlonglong platId, QWidget *parent)
    : LiveConfigWidget(true, channelId, liveStatus, true, platId, -1, parent)
{
    requestChannelInfo();
}

// Add mode has no channel id yet and requests nothing until the main button is clicked.
LiveConfigWidget::LiveConfigWidget(qlonglong platId, int platType, bool bPreStepCanBackward, QWidget *parent)
    : LiveConfigWidget(false, QString(), LiveNotStarted, bPreStepCanBackward, platId, platType, parent)
{
}

LiveConfigWidget::LiveConfigWidget(bool edit, const QString &channelId, int liveStatus, bool backFlag,
                                   qlonglong platId, int sizeStyle, QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/res/resources/newui/mainui/s4r8_bg.png"), 12, 12, 12, 12, true, true,
                                  parent),
      m_bEdit(edit),
      m_strChannelId(channelId),
      m_iLiveStatus(liveStatus),
      m_bPreStepCanBackward(backFlag),
      m_strMainResPath(QStringLiteral(":/res/resources/newui/mainui"))
{
    // Closing destroys the window, so a holder must not keep a plain pointer to it beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    initData(platId);
    // Edit mode sizes by the catalogue's kind, add mode by the picker's.
    const int style = sizeStyle < 0 ? m_platInfo.style : sizeStyle;
    // For example, a sizeStyle of -1 with a catalogue style of LivePlatRtmp gives a height of 370;
    // any other resulting style gives 448.
    setFixedSize(448, style == LivePlatRtmp ? 370 : 448);
    initUI();
}

void LiveConfigWidget::initData(qlonglong platId)
{
    // An unknown id is only logged, and the form is still built.
    if (!LiveManager::getInstance()->getPlatInfo(platId, m_platInfo))
        qInfo() << "can not find the plat info by id : " << platId;
}

void LiveConfigWidget::initUI()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);
    layout->addWidget(initTitleWidget());
    // The content must be built before the bottom bar, which disables some of these inputs during
    // a push.
    layout->addWidget(initContentWidget());
    layout->addStretch();
    layout->addWidget(initBottomWidget());
}

QWidget *LiveConfigWidget::initTitleWidget()
{
    QHBoxLayout *layout = nullptr;
    QWidget *title = LiveWidgetLook::titleBar(this, &layout);
    QPushButton *back = LiveWidgetLook::backButton(title);
    connect(back, &QPushButton::clicked, this, &LiveConfigWidget::leave);
    layout->addWidget(back);
    // In edit mode the title stays empty until the details bring the channel's name.
    m_pTitleLabel = LiveWidgetLook::titleLabel(m_bEdit ? QString() : tr("Stream to"), title);
    m_pTitleLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_pTitleLabel, 1);
    QPushButton *closeBtn = LiveWidgetLook::closeButton(18, title);
    // Closing takes the same path as going back, so signalBackFoward is emitted in both cases.
    connect(closeBtn, &QPushButton::clicked, this, &LiveConfigWidget::leave);
    layout->addWidget(closeBtn);
    return title;
}

QWidget *LiveConfigWidget::initContentWidget()
{
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 16, 20, 4);
    layout->setSpacing(4);
    m_pNameInput = new LiveConfigInputWidget(tr("Username"), tr("Enter channel's username"), kNamePattern, content);
    layout->addWidget(m_pNameInput);
    // Only this kind of platform has a channel URL row. Elsewhere the pointer stays null, and code
    // that uses the row tests for that.
    if (m_platInfo.style == LivePlatRtmpWithRoom) {
        m_pRoomLinkInput = new LiveConfigInputWidget(tr("Channel URL"), tr("Please enter channel url"), kAsciiPattern, content);
        layout->addWidget(m_pRoomLinkInput);
    }
    m_pRtmpInput = new LiveConfigInputWidget(tr("RTMP URL"), tr("Please enter rtmp url"), kAsciiPattern, content);
    layout->addWidget(m_pRtmpInput);
    // The last argument makes this a secret row, masked until the eye button is pressed.
    m_pKeyInput = new LiveConfigInputWidget(tr("Stream Key"), tr("Please enter stream key"), kAsciiPattern, content, true);
    layout->addWidget(m_pKeyInput);
    return content;
}

QWidget *LiveConfigWidget::initBottomWidget()
{
    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("bottomWidget"));
    bottom->setStyleSheet(
        QStringLiteral("QWidget#bottomWidget{background:transparent; border:none; border-top:1px solid #F4F4F4;}"));
    auto *layout = new QHBoxLayout(bottom);
    layout->setContentsMargins(20, 12, 20, 0);
    layout->setSpacing(12);
    // m_pLinkBtn and m_pMainBtn change roles with the mode: remove and save when editing, help and
    // add otherwise.
    if (m_bEdit) {
        m_pLinkBtn = LiveWidgetLook::linkButton(
            QStringLiteral("QLabel{background:transparent; image:url(%1/delete18_blue.svg);}"
                           "QLabel:disabled{image:url(%1/delete18_greyblue.svg);}")
                .arg(m_strMainResPath),
            18, tr("Remove this platform"), 14, 4, bottom);
        m_pLinkBtn->setObjectName(QStringLiteral("deleteBtn"));
        m_pLinkBtn->setFixedHeight(20);
        m_pLinkBtn->setStyleSheet(QStringLiteral("QPushButton#deleteBtn{background:transparent; border:none;}"
                                                 "QLabel{color:#4B66EB;} QLabel:disabled{color:#B5C7FF;}"));
        connect(m_pLinkBtn, &QPushButton::clicked, this, &LiveConfigWidget::slotWillDeleteChannel);
        m_pMainBtn = new QPushButton(tr("Save"), bottom);
        m_pMainBtn->setFixedSize(88, 32);
        connect(m_pMainBtn, &QPushButton::clicked, this, &LiveConfigWidget::slotUpdateChannelInfo);
        // A channel in a push keeps its address and key.
        const bool pushing = m_iLiveStatus == LiveConnecting || m_iLiveStatus == LiveLiving;
        // The name and the Save button stay enabled, so a channel can be renamed during a push.
        // The casts give the list one element type, and the room link entry may be null.
        for (QWidget *locked : {static_cast<QWidget *>(m_pRoomLinkInput), static_cast<QWidget *>(m_pRtmpInput),
                                static_cast<QWidget *>(m_pKeyInput), static_cast<QWidget *>(m_pLinkBtn)}) {
            if (locked)
                locked->setEnabled(!pushing);
        }
    } else {
        // The generic platform gets its own wording; with a name such as "Example" the other
        // branch asks "How to stream to Example?".
        const QString text = m_platInfo.key.compare(QLatin1String("rtmp"), Qt::CaseInsensitive) == 0
                                 ? tr("How to go live using RTMP?")
                                 : tr("How to stream to %1?").arg(m_platInfo.name);
        m_pLinkBtn = LiveWidgetLook::linkButton(
            QStringLiteral("QLabel{background:transparent; image:url(%1/question16.svg);}").arg(m_strMainResPath), 16,
            text, 12, 3, bottom);
        m_pLinkBtn->setObjectName(QStringLiteral("helpBtn"));
        m_pLinkBtn->setFixedHeight(17);
        m_pLinkBtn->setStyleSheet(
            QStringLiteral("QPushButton#helpBtn{background:transparent; border:none;} QLabel{color:#4B66EB;}"));
        connect(m_pLinkBtn, &QPushButton::clicked, this,
                [this] { LiveWebRequest::openInBrowser(m_platInfo.tutorial, this); });
        m_pMainBtn = new QPushButton(tr("Add Platform"), bottom);
        m_pMainBtn->setFixedSize(116, 32);
        connect(m_pMainBtn, &QPushButton::clicked, this, &LiveConfigWidget::slotAddChannel);
    }
    m_pMainBtn->setObjectName(QStringLiteral("mainBtn"));
    m_pMainBtn->setCursor(Qt::PointingHandCursor);
    m_pMainBtn->setStyleSheet(QLatin1String(kMainButtonStyle));
    layout->addWidget(m_pLinkBtn, 0, Qt::AlignVCenter);
    layout->addStretch();
    layout->addWidget(m_pMainBtn);
    return bottom;
}

// Checks from top to bottom and stops at the first bad row, so one message is set per attempt. On
// false the entries are only partly filled and callers drop them. The name and the key are passed
// on unchecked, even when empty.
bool LiveConfigWidget::readEntries(Entries *entries)
{
    entries->name = m_pNameInput->text();
    if (m_pRoomLinkInput) {
        // Without this row roomLink keeps its initial value and isn't checked.
        entries->roomLink = m_pRoomLinkInput->text();
        if (entries->roomLink.isEmpty()) {
            m_pRoomLinkInput->setErrorText(tr("This field is required"));
            return false;
        }
    }
    entries->rtmp = m_pRtmpInput->text();
    if (entries->rtmp.isEmpty()) {
        m_pRtmpInput->setErrorText(tr("This field is required"));
        return false;
    }
    // "rtmps" begins with "rtmp": one prefix test covers both.
    if (!entries->rtmp.startsWith(QLatin1String("rtmp"))) {
        m_pRtmpInput->setErrorText(tr("Invalid RTMP URL"));
        return false;
    }
    entries->rtmpKey = m_pKeyInput->text();
    return true;
}

void LiveConfigWidget::slotAddChannel()
{
    Entries entries;
    if (!readEntries(&entries))
        return;
    // One create at a time: the button waits for the answer.
    m_pMainBtn->setEnabled(false);
    CommonWebProxy *proxy = LiveWebRequest::create(this);
    // Each failure handler has to enable the button again, or the user could not retry without
    // reopening the form. The entries stay in their fields.
    connect(proxy, &CommonWebProxy::signalCommonRequestFailed, this, [this, proxy](bool bNetError) {
        qInfo() << "add channel failed, bNetError : " << bNetError;
        proxy->deleteLater();
        m_pMainBtn->setEnabled(true);
        showTip(tr("Failed to add, please try again."));
    });
    connect(proxy, &CommonWebProxy::signalServerReturnError, this, [this, proxy](int code) {
        qInfo() << "add channel failed, return code : " << code;
        proxy->deleteLater();
        m_pMainBtn->setEnabled(true);
        // This code gets its own message because trying again would not help.
        showTip(code == kCodeAddedAlready ? tr("This platform's been added already.")
                                          : tr("Failed to add, please try again."));
    });
    // Closes directly instead of through leave(), so no signalBackFoward follows a successful add.
    // The refresh is emitted by the shared connector, so listeners need no connection to this
    // short-lived window.
    connect(proxy, &CommonWebProxy::signalCommonRequestSucced, this, [this](const QByteArray &) {
        close();
        emit BridgeConnector::getInstance()->signalRefreshLiveChannelList();
    });
    // The roomLink key is sent for every kind of platform, also for those without that row.
    const QJsonObject body{{QStringLiteral("name"), entries.name},
                           {QStringLiteral("platformKey"), m_platInfo.key},
                           {QStringLiteral("roomLink"), entries.roomLink},
                           {QStringLiteral("rtmp"), entries.rtmp},
                           {QStringLiteral("rtmpKey"), entries.rtmpKey}};
    const QString path = QStringLiteral("/api/v1/live/channel/create?teamId=%1").arg(LiveWebRequest::teamId());
    proxy->sendRequest(LiveWebRequest::address(path), QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact)));
}

// Sends no request and doesn't close the window; both are left to the receiver of the signal.
// Before the details have arrived the RTMP field is empty, so an untouched form stops in
// readEntries() with a "required" message.
void LiveConfigWidget::slotUpdateChannelInfo()
{
    Entries entries;
    if (!readEntries(&entries))
        return;
    emit signalUpdateChannelInfo(m_strChannelId, entries.name, entries.roomLink, entries.rtmp, entries.rtmpKey);
}

// Nothing is deleted here: signalDeleteChannel goes out only after the confirm dialog reports
// consent.
void LiveConfigWidget::slotWillDeleteChannel()
{
    if (!m_bEdit)
        return;
    // The dialog opens above the link and overlaps it a little. With the anchor at (500, 600) and
    // a dialog 120 high it moves to (469, 490), so its lower edge lies at 610, 10 below the
    // anchor.
    const QPoint anchor = m_pLinkBtn->mapToGlobal(QPoint(9, 0));
    auto *confirm = new DeleteLiveChannelConfirmDialog(this);
    connect(confirm, &DeleteLiveChannelConfirmDialog::signalWillDeleteLiveChannel, this,
            [this] { emit signalDeleteChannel(m_strChannelId); });
    confirm->move(anchor.x() - 31, anchor.y() - confirm->height() + 10);
    confirm->show();
    confirm->raise();
}

// The reply arrives later, so the window can already be visible with empty fields. A failed
// request is only logged and leaves them empty.
void LiveConfigWidget::requestChannelInfo()
{
    CommonWebProxy *proxy = LiveWebRequest::create(this);
    connect(proxy, &CommonWebProxy::signalCommonRequestFailed, this, [proxy](bool bNetError) {
        qInfo() << "request live channel detail failed, bNetError :" << bNetError;
        proxy->deleteLater();
    });
    connect(proxy, &CommonWebProxy::signalCommonRequestSucced, this, &LiveConfigWidget::onDetailReply);
    proxy->sendGetRequest(LiveWebRequest::address(
        QStringLiteral("/api/v1/live/channel/detail/%1").arg(LiveWebRequest::segment(m_strChannelId))));
}

void LiveConfigWidget::onDetailReply(const QByteArray &reply)
{
    // Malformed JSON or a missing "data" turns into empty objects along this chain, so the single
    // isObject() test below catches these cases too.
    const QJsonObject data = QJsonDocument::fromJson(reply).object().value(QStringLiteral("data")).toObject();
    const QJsonValue channel = data.value(QStringLiteral("channel"));
    if (!channel.isObject()) {
        qInfo() << "the live channel detail has no channel";
        return;
    }
    // Overwrites whatever was typed before the reply came. The locks set during construction are
    // not revisited, as they follow the status given by the caller.
    m_channelInfo = LiveChannelInfo::fromJson(channel.toObject());
    m_pTitleLabel->setText(m_channelInfo.name);
    m_pNameInput->setText(m_channelInfo.name);
    if (m_pRoomLinkInput)
        m_pRoomLinkInput->setText(m_channelInfo.roomLink);
    m_pRtmpInput->setText(m_channelInfo.rtmp);
    m_pKeyInput->setText(m_channelInfo.rtmpKey);
}

void LiveConfigWidget::showTip(const QString &text)
{
    // The tip is one shared instance that this call prepares without showing, so it can be placed
    // first. Its width is needed for centring: over a window 448 wide, a tip of 200 starts 124
    // from the left edge and 32 below the top.
    feedbackTipWidget::popupWidgetNeedManualShow(this, feedbackTipWidget::ICON_ERROR, text, 3000);
    feedbackTipWidget *tip = feedbackTipWidget::getInstance();
    const QPoint top = mapToGlobal(QPoint(width() / 2, 32));
    tip->move(top.x() - tip->width() / 2, top.y());
    tip->show();
    tip->raise();
}

// Tells the listener whether an earlier step can be returned to, after the window has closed. The
// flag is copied first; close() only schedules the deletion, so the object still exists when the
// signal is emitted.
void LiveConfigWidget::leave()
{
    const bool back = m_bPreStepCanBackward;
    close();
    emit signalBackFoward(back);
}
