/*
 * Draws one channel as a row of 400 by 40 pixels and stores clicks on its switch on the web
 * service. The row works on its own copy of the channel record, which the update methods keep in
 * step with the labels and the badge. The widgets are built first; the pictures follow from the
 * event loop, the platform logo from a local file and the account picture by download. A click
 * changes the row and signals it at once, then the service's answer either leaves it so or turns
 * it back with a second signal.
 */
#include "LiveChannelItemWidget.h"

#include "studiodesk/livestream/LiveChannelThumbButton.h"
#include "studiodesk/livestream/LiveManager.h"
#include "studiodesk/livestream/LiveWebRequest.h"
#include "vyocommonlib/totalcommon.h"

#include "CommonWebProxy.h"
#include "FileDownloader.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtDebug>

namespace {

// The badge of each live status, by status value.
struct StatusLook
{
    // Base name of an svg under m_strLiveResPath: "living" gives living.svg.
    const char *icon;
    const char *text;
    const char *color;
};
// The position in the table is the LiveStatus value, so LiveLiving (2) picks the third entry and a
// new status needs its entry at the matching place. The context in QT_TRANSLATE_NOOP has to be the
// class name, because tr() in createStatusWidget() looks the text up under it.
const StatusLook kStatusLooks[] = {
    {"unstarted", QT_TRANSLATE_NOOP("LiveChannelItemWidget", "Not started"), "#666666"},
    {"connecting", QT_TRANSLATE_NOOP("LiveChannelItemWidget", "connecting"), "#4B66EB"},
    {"living", QT_TRANSLATE_NOOP("LiveChannelItemWidget", "Streaming"), "#33EC30"},
    {"error", QT_TRANSLATE_NOOP("LiveChannelItemWidget", "Failed"), "#FF4D4F"},
};
const int kStatusCount = int(sizeof(kStatusLooks) / sizeof(kStatusLooks[0]));

const char kSwitchStyle[] =
    "QCheckBox::indicator{width:32px; height:16px;}"
    "QCheckBox::indicator:checked{border-image:url(:/res/resources/newui/cameraset/gsswitch_check.png);}"
    "QCheckBox::indicator:checked:disabled{border-image:url(:/res/resources/newui/cameraset/gss_check_disabled.png);}"
    "QCheckBox::indicator:unchecked{border-image:url(:/res/resources/newui/cameraset/gsswitch.png);}"
    "QCheckBox::indicator:unchecked:disabled{border-image:url(:/res/resources/newui/cameraset/gss_uncheck_disabled.png);}";


} // namespace

LiveChannelItemWidget::LiveChannelItemWidget(const LiveChannelInfo &info, QWidget *parent)
    : QWidget(parent), m_channelInfo(info), m_strLiveResPath(QStringLiteral(":/res/resources/newui/live"))
{
    setFixedSize(400, 40);
    // A queued slot runs once control is back in the event loop, although the signal is emitted
    // inside the constructor. The row is fully built by then, and making a long list of rows does
    // not wait for picture files.
    connect(this, &LiveChannelItemWidget::signalLoadAvatar, this, &LiveChannelItemWidget::slotLoadAvatar,
            Qt::QueuedConnection);
    initUI();
    emit signalLoadAvatar();
}

void LiveChannelItemWidget::initUI()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    layout->addWidget(initInfoWidget());
    layout->addStretch();
    initStatusWidget();
    layout->addWidget(m_pStatusWidget, 0, Qt::AlignVCenter);
    initEditBtn();
    layout->addWidget(m_pEditBtn, 0, Qt::AlignVCenter);
    initSwitchBtn();
    layout->addWidget(m_pSwitchBtn);
}

QWidget *LiveChannelItemWidget::initInfoWidget()
{
    auto *info = new QWidget(this);
    auto *layout = new QHBoxLayout(info);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_pThumbBtn = new LiveChannelThumbButton(info, m_channelInfo.platform.style == LivePlatAuthorised);
    m_pThumbBtn->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    layout->addWidget(m_pThumbBtn);

    auto *text = new QWidget(info);
    text->setFixedSize(182, 38);
    auto *textLayout = new QVBoxLayout(text);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->setSpacing(1);
    textLayout->addWidget(initTitleWidget());
    m_pSubTitleLabel = new QLabel(text);
    m_pSubTitleLabel->setFixedHeight(17);
    m_pSubTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont font(QStringLiteral("Microsoft Yahei"));
    font.setPixelSize(12);
    // The font goes on before setSubTitle(), which measures the text with the label's own font
    // metrics.
    m_pSubTitleLabel->setFont(font);
    m_pSubTitleLabel->setStyleSheet(QStringLiteral("QLabel{ background:transparent; color:#666666;}"));
    // An authorised channel shows the account's nickname above the channel name; the other styles
    // show the channel name above the stream address. updateTitle() follows the first layout,
    // updateChannelInfo() the second.
    setSubTitle(m_channelInfo.platform.style == LivePlatAuthorised ? m_channelInfo.name : m_channelInfo.rtmp);
    textLayout->addWidget(m_pSubTitleLabel);
    layout->addWidget(text, 0, Qt::AlignVCenter);
    return info;
}

QWidget *LiveChannelItemWidget::initTitleWidget()
{
    auto *title = new QWidget(this);
    title->setFixedHeight(20);
    auto *layout = new QHBoxLayout(title);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    m_pTitleLabel = new QLabel(title);
    m_pTitleLabel->setFixedHeight(17);
    m_pTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pTitleLabel->setStyleSheet(QStringLiteral("QLabel{ background:transparent; font-size:14px; color:#1F2025;}"));
    m_pTitleLabel->setText(m_channelInfo.platform.style == LivePlatAuthorised ? m_channelInfo.auth.nickname
                                                                              : m_channelInfo.name);
    layout->addWidget(m_pTitleLabel, 0, Qt::AlignVCenter);
    // Without a tag no label is made and m_pTagLabel stays null. Later updates of the row leave
    // the tag as it is.
    if (!m_channelInfo.tag.isEmpty()) {
        m_pTagLabel = new QLabel(title);
        QFont font;
        const int width = totalcommon::getFontWidth(10, m_channelInfo.tag, font, 57) - 2;
        m_pTagLabel->setFont(font);
        m_pTagLabel->setFixedSize(width + 18, 17);
        m_pTagLabel->setAlignment(Qt::AlignCenter);
        m_pTagLabel->setStyleSheet(
            QStringLiteral("QLabel{background:#DDE3FF; border:none; border-radius:8px; color:#4B66EB;}"));
        m_pTagLabel->setText(m_channelInfo.tag);
        layout->addWidget(m_pTagLabel, 0, Qt::AlignVCenter);
    }
    layout->addStretch();
    return title;
}

void LiveChannelItemWidget::initStatusWidget()
{
    m_pStatusWidget = new QWidget(this);
    auto *layout = new QHBoxLayout(m_pStatusWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Badges are appended in status order, so the index in m_statusBadges is the status value.
    // They are made once and afterwards just shown or hidden.
    for (int status = 0; status < kStatusCount; ++status) {
        QWidget *badge = createStatusWidget(status);
        badge->hide();
        layout->addWidget(badge);
        m_statusBadges.append(badge);
    }
    updateLiveStatus(m_channelInfo.liveStatus);
}

QWidget *LiveChannelItemWidget::createStatusWidget(int status)
{
    const StatusLook &look = kStatusLooks[status];
    auto *badge = new QWidget(m_pStatusWidget);
    auto *layout = new QHBoxLayout(badge);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    auto *icon = new QLabel(badge);
    icon->setFixedSize(16, 16);
    icon->setStyleSheet(QStringLiteral("QLabel{background:transparent; image:url(%1/%2.svg)}")
                            .arg(m_strLiveResPath, QLatin1String(look.icon)));
    layout->addWidget(icon, 0, Qt::AlignVCenter);
    auto *text = new QLabel(badge);
    const QString caption = tr(look.text);
    QFont font;
    const int width = totalcommon::getFontWidth(12, caption, font, 50);
    text->setFont(font);
    text->setFixedSize(width, 17);
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("QLabel{background:transparent; color:%1;}").arg(QLatin1String(look.color)));
    text->setText(caption);
    layout->addWidget(text, 0, Qt::AlignVCenter);
    badge->setFixedSize(16 + 3 + width, 17);
    return badge;
}

void LiveChannelItemWidget::initEditBtn()
{
    m_pEditBtn = new QPushButton(this);
    m_pEditBtn->setObjectName(QStringLiteral("editBtn"));
    m_pEditBtn->setCursor(Qt::PointingHandCursor);
    m_pEditBtn->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    const QString caption = tr("Edit");
    QFont font;
    const int width = totalcommon::getFontWidth(12, caption, font, 50);
    m_pEditBtn->setFont(font);
    m_pEditBtn->setText(caption);
    m_pEditBtn->setFixedSize(width, 17);
    m_pEditBtn->setStyleSheet(QStringLiteral("QPushButton{background:transparent; border:none; color:#666666;}"));
    connect(m_pEditBtn, &QPushButton::clicked, this, &LiveChannelItemWidget::slotEditChannel);
}

void LiveChannelItemWidget::initSwitchBtn()
{
    m_pSwitchBtn = new QCheckBox(this);
    m_pSwitchBtn->setCursor(Qt::PointingHandCursor);
    m_pSwitchBtn->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    m_pSwitchBtn->setFixedSize(32, 16);
    m_pSwitchBtn->setStyleSheet(QLatin1String(kSwitchStyle));
    m_pSwitchBtn->setChecked(m_channelInfo.switchOn);
    // clicked() comes from the user's action and not from setChecked(), so turning the switch back
    // in code sends no new request.
    connect(m_pSwitchBtn, &QCheckBox::clicked, this, &LiveChannelItemWidget::slotSwitchStatusChanged);
}

// Shortens the text to SubTitleWidth, 180 pixels, which fits the 182 of the text block. The label
// holds the shortened text; the full one stays in m_channelInfo.
void LiveChannelItemWidget::setSubTitle(const QString &text)
{
    m_pSubTitleLabel->setText(m_pSubTitleLabel->fontMetrics().elidedText(text, Qt::ElideRight, SubTitleWidth));
}

// The value is stored before the range check. Outside 0 to 3 it is logged and the badges stay as
// they were, while liveStatus() returns the new value.
void LiveChannelItemWidget::updateLiveStatus(int status)
{
    m_channelInfo.liveStatus = status;
    if (status < 0 || status >= kStatusCount) {
        qInfo() << "the live status is error :" << status;
        return;
    }
    for (int i = 0; i < m_statusBadges.size(); ++i)
        m_statusBadges.at(i)->setVisible(i == status);
    m_pStatusWidget->setFixedSize(m_statusBadges.at(status)->size());
}

void LiveChannelItemWidget::setSwitchEnabled(bool enabled)
{
    m_pSwitchBtn->setEnabled(enabled);
}

// For authorised channels, where the channel name is the second line; the nickname above it stays.
void LiveChannelItemWidget::updateTitle(const QString &title)
{
    m_channelInfo.name = title;
    setSubTitle(title);
}

// For channels with a stream address. The four fields are copied one by one because
// modifyChannel() passes a record with just these and the id filled in: assigning it whole would
// turn switchOn off, reset the live status and lose the platform.
void LiveChannelItemWidget::updateChannelInfo(const LiveChannelInfo &info)
{
    m_channelInfo.name = info.name;
    m_channelInfo.roomLink = info.roomLink;
    m_channelInfo.rtmp = info.rtmp;
    m_channelInfo.rtmpKey = info.rtmpKey;
    m_pTitleLabel->setText(info.name);
    setSubTitle(info.rtmp);
}

QString LiveChannelItemWidget::channelId() const
{
    return m_channelInfo.channelId;
}

const LiveChannelInfo &LiveChannelItemWidget::channelInfo() const
{
    return m_channelInfo;
}

bool LiveChannelItemWidget::isSwitchOn() const
{
    return m_channelInfo.switchOn;
}

int LiveChannelItemWidget::liveStatus() const
{
    return m_channelInfo.liveStatus;
}

// The logo is null when its file cannot be read. With an account picture the logo becomes the
// badge and the download supplies the avatar; without one, or with another style, the logo itself
// is the avatar. A failed download leaves the badge in place.
void LiveChannelItemWidget::slotLoadAvatar()
{
    const QPixmap logo(LiveManager::logoFilePath(LiveManager::getInstance()->resourceFolder(),
                                                 m_channelInfo.platform.platformId));
    if (m_channelInfo.platform.style != LivePlatAuthorised || m_channelInfo.auth.avatar.isEmpty()) {
        if (!logo.isNull())
            m_pThumbBtn->setAvatar(logo);
        return;
    }
    if (!logo.isNull())
        m_pThumbBtn->setBadge(logo);
    loadAccountPicture();
}

void LiveChannelItemWidget::loadAccountPicture()
{
    if (!LiveWebRequest::isWebAddress(m_channelInfo.auth.avatar)) {
        qInfo() << "an account picture address that is not http(s) is refused";
        return;
    }
    auto *downloader = new FileDownloader(QUrl(m_channelInfo.auth.avatar), this);
    // The row is the context of this connection, so the callback does not run once the row is
    // gone.
    connect(downloader, &FileDownloader::finished, this, [this, downloader] {
        QPixmap picture;
        if (picture.loadFromData(downloader->downloadedData()))
            m_pThumbBtn->setAvatar(picture);
        else
            qInfo() << "an account picture that is not a picture is left out";
        downloader->deleteLater();
    });
    connect(downloader, &FileDownloader::error, downloader, &QObject::deleteLater);
    downloader->download(QNetworkRequest::PreferNetwork);
}

// Changes button, record and listeners together. The signal moves the list's count by one, so call
// this just when the state really changes.
void LiveChannelItemWidget::setSwitchState(bool on)
{
    m_pSwitchBtn->setChecked(on);
    m_channelInfo.switchOn = on;
    emit signalSwitchStateChanged(on);
}

// The service did not store the click: unless a later click changed the
// switch again, it shows what the service holds.
void LiveChannelItemWidget::onSwitchRefused(bool requested)
{
    // Click on, refused: switchOn is still true and goes back to false. Click on, then off before
    // the first refusal arrives: switchOn is false, differs from the refused true, and is left
    // alone.
    if (m_channelInfo.switchOn == requested)
        setSwitchState(!requested);
}

// The new state is recorded and signalled before the service has answered, so the list's buttons
// react at once. The handlers below cover a failed request, an error code and a reply that still
// has to be checked; each keeps the clicked value and frees the proxy with deleteLater(), because
// the proxy is still emitting at that moment.
void LiveChannelItemWidget::slotSwitchStatusChanged(bool bChecked)
{
    m_channelInfo.switchOn = bChecked;
    emit signalSwitchStateChanged(bChecked);
    CommonWebProxy *proxy = LiveWebRequest::create(this);
    connect(proxy, &CommonWebProxy::signalCommonRequestFailed, this, [this, proxy, bChecked](bool bNetError) {
        qInfo() << "change switch failed, bNetError :" << bNetError;
        onSwitchRefused(bChecked);
        proxy->deleteLater();
    });
    connect(proxy, &CommonWebProxy::signalServerReturnError, this, [this, proxy, bChecked](int code) {
        proxy->deleteLater();
        // Code 14066 is the one reported as an expired authorisation, and the switch ends up off
        // whichever way it was clicked.
        if (code != 14066) {
            qInfo() << "change switch failed, code :" << code;
            onSwitchRefused(bChecked);
            return;
        }
        // Clicked on, the list's count went up by one and comes down again here. Clicked off, it
        // went down already; the test keeps it from being lowered twice.
        if (m_pSwitchBtn->isChecked())
            setSwitchState(false);
        emit signalAuthHasExpired(m_channelInfo.channelId, m_channelInfo.platform.platformId);
    });
    connect(proxy, &CommonWebProxy::signalCommonRequestSucced, this, [this, proxy, bChecked](const QByteArray &reply) {
        proxy->deleteLater();
        if (LiveWebRequest::isRequestSucceeded(reply))
            return;
        qInfo() << "change switch failed";
        onSwitchRefused(bChecked);
    });
    const QString path = QStringLiteral("/api/v1/live/channel/modify/%1?teamId=%2")
                             .arg(LiveWebRequest::segment(m_channelInfo.channelId), LiveWebRequest::teamId());
    const QJsonObject body{{QStringLiteral("status"), bChecked ? 1 : 0}};
    proxy->sendRequest(LiveWebRequest::address(path), QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact)));
}

void LiveChannelItemWidget::slotEditChannel()
{
    emit signalEditChannel(m_channelInfo.channelId, m_channelInfo.liveStatus, m_channelInfo.platform.platformId,
                           m_channelInfo.platform.key, m_channelInfo.platform.style);
}
