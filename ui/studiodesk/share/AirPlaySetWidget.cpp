/*
 * Builds a two-page dialog for casting a phone's screen and turns the events of a shared
 * MirrorCastingSession into labels, a QR code, error tips and one start signal. Questions about
 * the network leave as signals to a worker thread, and the answers return later to slot_getIP and
 * slot_getWifiName, which look at the page then current to decide what to update. Receiver
 * failures meet in showServerErrorTip, which remembers the failed kind so that tryAgain can
 * restart it. The AirPlay source is made when the window is first shown, the companion source when
 * its tab is first opened.
 */
#include "AirPlaySetWidget.h"

#include "studiodesk/share/MirrorCastingSession.h"
#include "studiodesk/share/MirrorPageParts.h"
#include "capture/CMirrorApple.h"
#include "studiodesk/channelmanager/noNetworkQRWidget.h"
#include "feedbackTipWidget.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QSvgWidget>
#include <QVBoxLayout>

using namespace MirrorPageParts;

namespace {

// The values are the order in which initUI adds the pages to the stacked layout; the network slots
// compare them with its current index, so both must change together.
enum Page { AirplayPage = 0, CompanionPage = 1 };

} // namespace

// The two id parameters are moved from here, so the session is given the members instead. That
// works because the header declares both strings before m_pSession, and members are initialised in
// declaration order.
AirPlaySetWidget::AirPlaySetWidget(QString strSceneId, QString strChannelId, QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/resources/maintitle/app_desktop_background.png"), 27, 20, 29,
                                  36, true, true, parent)
    , m_strSceneId(std::move(strSceneId))
    , m_strChannelId(std::move(strChannelId))
    , m_pSession(new MirrorCastingSession(m_strSceneId, m_strChannelId, this))
{
    // Each close also destroys the window, and with it the session, so no pointer to it may be
    // used after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(730, 496);
    // The drag area depends on width(), so the fixed size has to be set first. With 730 it is 690
    // wide, from x 19 to 708, which matches the left and right layout margins of 19 and 21.
    setRectOfCanDrag(QRect(19, 12, width() - 40, 36));
    initUI();
    // A filter on the application object sees presses on other widgets too, which eventFilter
    // needs to notice a press outside. Qt drops the filter by itself when this object is
    // destroyed.
    QCoreApplication::instance()->installEventFilter(this);
    // The tip is one instance shared by the application, so this connection lasts as long as the
    // window, whichever tip is showing.
    connect(feedbackTipWidget::getInstance(), &feedbackTipWidget::sig_tryAgainClicked, this,
            &AirPlaySetWidget::tryAgain);
    connect(m_pSession, &MirrorCastingSession::companionAddressRenewed, this,
            &AirPlaySetWidget::slot_AndroidMirrorRefresh);
    initThread();
}

void AirPlaySetWidget::initThread()
{
    // The signals are handed over as strings because the session knows its window only as a
    // QWidget. The worker lives on another thread, so emitting them returns at once and a slow
    // lookup does not block the interface.
    m_pSession->startNetwork(SIGNAL(sig_getLocalIP()), SIGNAL(sig_getWifiName()));
}

void AirPlaySetWidget::initMirrorApple()
{
    // Safe to repeat on each show: the session returns early once its source exists.
    m_pSession->ensureAirPlay();
}

void AirPlaySetWidget::initMirrorAndroid()
{
    m_pSession->ensureCompanion();
}

// The sources go first: the teardown releases the receivers no area uses.
AirPlaySetWidget::~AirPlaySetWidget()
{
    // Deleted by hand while this is still a complete AirPlaySetWidget, since the session
    // disconnects its sources from the window and waits for the worker thread. Deleting a child
    // also takes it off the parent's list, so it is not deleted a second time.
    delete m_pSession;
}

// ---- Building

void AirPlaySetWidget::initUI()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(19, 12, 21, 28);
    layout->setSpacing(0);

    auto *titleBar = new QWidget(this);
    titleBar->setFixedHeight(50);
    auto *titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setContentsMargins(0, 0, 16, 0);
    auto *pill = new QWidget(titleBar);
    pill->setObjectName(QStringLiteral("mirrorTabs"));
    pill->setFixedHeight(28);
    // The selector by object name keeps the grey background on the pill itself, while the button
    // rules reach the two tabs inside it. The radius of 14 is half the height of 28, which gives
    // round ends.
    pill->setStyleSheet(QStringLiteral(
        "QWidget#mirrorTabs{background:#EDF0F2; border-radius:14px;}"
        "QPushButton{border:none; border-radius:14px; color:#555555; font-size:14px; background:transparent;}"
        "QPushButton:checked{background:#4257FF; color:#FFFFFF;}"));
    auto *pillLayout = new QHBoxLayout(pill);
    pillLayout->setContentsMargins(0, 0, 0, 0);
    pillLayout->setSpacing(0);
    m_pAirplayBtn = new QPushButton(tr("Airplay"), pill);
    m_pCompanionBtn = new QPushButton(tr("Lumetra Mirror"), pill);
    // The tabs are checkable but belong to no exclusive group, so the click slots have to set both
    // states themselves.
    for (QPushButton *tab : {m_pAirplayBtn, m_pCompanionBtn}) {
        tab->setCheckable(true);
        tab->setFixedSize(156, 28);
        tab->setCursor(Qt::PointingHandCursor);
        pillLayout->addWidget(tab);
    }
    m_pAirplayBtn->setObjectName(QStringLiteral("airplayTab"));
    m_pCompanionBtn->setObjectName(QStringLiteral("companionTab"));
    m_pAirplayBtn->setChecked(true);
    m_pCloseBtn = new QPushButton(titleBar);
    m_pCloseBtn->setObjectName(QStringLiteral("closeButton"));
    m_pCloseBtn->setFixedSize(16, 16);
    m_pCloseBtn->setCursor(Qt::PointingHandCursor);
    m_pCloseBtn->setStyleSheet(
        QStringLiteral("QPushButton{border-image:url(:/res/resources/newui/mainui/close18.svg);}"
        "QPushButton:hover{border-image:url(:/res/resources/newui/mainui/close18_hover.svg);}"));
    titleLayout->addStretch();
    titleLayout->addWidget(pill);
    titleLayout->addStretch();
    titleLayout->addWidget(m_pCloseBtn);
    layout->addWidget(titleBar);

    m_pPageLayout = new QStackedLayout;
    m_pPageLayout->setObjectName(QStringLiteral("pageLayout"));
    // The insertion order gives the pages their indexes and must follow the Page enum.
    m_pPageLayout->addWidget(initAirplayPage());
    m_pPageLayout->addWidget(initCompanionPage());
    m_pPageLayout->setCurrentIndex(AirplayPage);
    layout->addLayout(m_pPageLayout);

    connect(m_pCloseBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(m_pAirplayBtn, &QPushButton::clicked, this, &AirPlaySetWidget::slot_airplayBtnClicked);
    connect(m_pCompanionBtn, &QPushButton::clicked, this, &AirPlaySetWidget::slot_lumetraMirrorClicked);
}

QWidget *AirPlaySetWidget::initAirplayPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("airplayPage"));
    // Limited to the page by its object name; without the selector the child widgets would inherit
    // the rounded corners as well.
    page->setStyleSheet(QStringLiteral("QWidget#airplayPage{background:#FFFFFF; border-bottom-left-radius:8px; "
                                       "border-bottom-right-radius:8px;}"));
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 8);
    m_pAirplayScrollArea = new QScrollArea(page);
    m_pAirplayScrollArea->setWidgetResizable(true);
    m_pAirplayScrollArea->setFrameShape(QFrame::NoFrame);
    m_pAirplayScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pAirplayScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The bar starts hidden and is shown only while the mouse is over the scroll area; eventFilter
    // switches it on Enter and Leave.
    m_pAirplayScrollArea->verticalScrollBar()->hide();
    m_pAirplayScrollArea->installEventFilter(this);
    pageLayout->addWidget(m_pAirplayScrollArea);

    auto *content = new QWidget(m_pAirplayScrollArea);
    content->setStyleSheet(QStringLiteral("background:#FFFFFF;"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(32, 16, 32, 16);
    layout->setSpacing(10);
    layout->addWidget(textLabel(tr("Step 1"), kHeadingStyle, content));
    layout->addWidget(textLabel(tr("Connect your iPhone or iPad to the same Wi-Fi network as your computer."),
                                kTextStyle, content));
    auto *wifiRow = new QHBoxLayout;
    wifiRow->addWidget(dot(content));
    // The text is only the prefix until slot_getWifiName writes the whole line again with the
    // name.
    m_pAirplayWifiLabel = textLabel(tr("Wi-Fi: "), kTextStyle, content);
    m_pAirplayWifiLabel->setObjectName(QStringLiteral("airplayWifiLabel"));
    wifiRow->addWidget(m_pAirplayWifiLabel, 1);
    layout->addLayout(wifiRow);
    layout->addWidget(textLabel(tr("Step 2"), kHeadingStyle, content));
    // The placeholder stays in the text at this point, because the receiver's display name is
    // filled in by showEvent once the AirPlay source exists.
    m_pAirplayStepLabel = textLabel(
        tr("Open Control Center, tap screen mirroring, then select \"%1\"from the list."), kTextStyle, content);
    m_pAirplayStepLabel->setObjectName(QStringLiteral("airplayStepLabel"));
    layout->addWidget(m_pAirplayStepLabel);
    auto *pictures = new QHBoxLayout;
    // The three pictures and two gaps take 180 + 60 + 40 + 60 + 180 = 520 of the 626 pixels
    // between the content margins, and the stretches on both sides share the rest.
    pictures->setSpacing(60);
    pictures->addStretch();
    pictures->addWidget(picture(QStringLiteral(":/resources/mirror/step1_icon.png"), QSize(180, 153), content));
    pictures->addWidget(picture(QStringLiteral(":/resources/mirror/arrow.svg"), QSize(40, 24), content));
    pictures->addWidget(picture(QStringLiteral(":/resources/mirror/step2_icon.png"), QSize(180, 153), content));
    pictures->addStretch();
    layout->addLayout(pictures);
    layout->addStretch();
    m_pAirplayScrollArea->setWidget(content);
    return page;
}

QWidget *AirPlaySetWidget::initCompanionPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("companionPage"));
    page->setStyleSheet(QStringLiteral("QWidget#companionPage{background:#FFFFFF; border-bottom-left-radius:8px; "
                                       "border-bottom-right-radius:8px;}"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(32, 16, 32, 16);
    layout->setSpacing(10);
    layout->addWidget(textLabel(tr("Step 1"), kHeadingStyle, page));
    layout->addWidget(
        textLabel(tr("Connect your device to the same Wi-Fi network as your computer."), kTextStyle, page));
    // Wi-Fi name and address share one row but are filled by separate answers, so either can
    // appear before the other.
    auto *networkRow = new QHBoxLayout;
    networkRow->addWidget(dot(page));
    m_pCompanionWifiLabel = textLabel(tr("Wi-Fi: "), kTextStyle, page);
    m_pCompanionWifiLabel->setObjectName(QStringLiteral("companionWifiLabel"));
    networkRow->addWidget(m_pCompanionWifiLabel);
    networkRow->addSpacing(90);
    networkRow->addWidget(dot(page));
    m_pCompanionIpLabel = textLabel(tr("IP: "), kTextStyle, page);
    m_pCompanionIpLabel->setObjectName(QStringLiteral("companionIpLabel"));
    networkRow->addWidget(m_pCompanionIpLabel);
    networkRow->addStretch();
    layout->addLayout(networkRow);
    layout->addWidget(textLabel(tr("Step 2"), kHeadingStyle, page));

    auto *stepRow = new QHBoxLayout;
    auto *left = new QWidget(page);
    left->setFixedWidth(400);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(
        textLabel(tr("Open \"Lumetra Mirror\" App on your device, scan the QR code to start."), kTextStyle, left));
    auto *tips = new QWidget(left);
    tips->setObjectName(QStringLiteral("mirrorTips"));
    tips->setStyleSheet(QStringLiteral("QWidget#mirrorTips{background:#EDF0F2; border-radius:6px;}"));
    auto *tipsLayout = new QVBoxLayout(tips);
    tipsLayout->addWidget(textLabel(tr("Tips:"), kTextStyle, tips));
    for (const QString &line :
         {tr("You can scan the QR code to download the app if you don\u2019t have it on your device."),
          tr("It does not support transmitting sound on Android devices.")}) {
        QLabel *bullet = textLabel(QStringLiteral("\u2022 ") + line, kTextStyle, tips);
        // 350 keeps the line inside the 400 wide left column and leaves room for the margins of
        // the tips box.
        bullet->setFixedWidth(350);
        tipsLayout->addWidget(bullet);
    }
    leftLayout->addWidget(tips);
    leftLayout->addStretch();
    stepRow->addWidget(left);
    auto *qrColumn = new QVBoxLayout;
    qrColumn->setContentsMargins(0, 50, 0, 0);
    qrColumn->addWidget(initQrArea());
    qrColumn->addStretch();
    stepRow->addLayout(qrColumn);
    layout->addLayout(stepRow);
    layout->addStretch();
    return page;
}

QWidget *AirPlaySetWidget::initQrArea()
{
    // The session has no part in building the area; the stack and the code widget are kept so that
    // slot_getIP and drawQrCode can switch between the failed page and the code.
    const MirrorPageParts::QrArea area = MirrorPageParts::buildQrArea(this, 17, 140);
    m_pQrStack = area.stack;
    m_pQrSvg = area.code;
    // Both refresh controls lead to the same slot, so a retry behaves alike wherever it is
    // pressed.
    connect(area.refresh, &noNetworkQRWidget::sig_refreshButtonClicked, this, &AirPlaySetWidget::slot_refreshLumetraQR);
    connect(area.refreshLink, &QPushButton::clicked, this, &AirPlaySetWidget::slot_refreshLumetraQR);
    return m_pQrStack;
}

// ---- Showing

void AirPlaySetWidget::showEvent(QShowEvent *event)
{
    qInfo() << "--- begin init airplay server resources. ---";
    // The source has to be made before the label below is written, as hasAirPlay is false until
    // then.
    initMirrorApple();
    qInfo() << "--- end init airplay server resources. ---";
    // The text is built from the translated template each time, not from the label, so showing the
    // window again still finds a %1 to replace.
    if (m_pSession->hasAirPlay())
        m_pAirplayStepLabel->setText(
            tr("Open Control Center, tap screen mirroring, then select \"%1\"from the list.")
                .replace(QLatin1String("%1"), CMirrorApple::displayName()));
    qInfo() << "--- begin send get wifi and ip signal. ---";
    // The answers arrive through the event loop after this handler has returned. On the first show
    // the AirPlay page is current, so the name goes to its label and an empty address brings up
    // the AirPlay error tip.
    emit sig_getWifiName();
    emit sig_getLocalIP();
    qInfo() << "--- end send get wifi and ip signal. ---";
    BaseMoveDialog::showEvent(event);
}

void AirPlaySetWidget::slot_airplayBtnClicked()
{
    // A click on a checkable button toggles it, so a click on the tab already active would switch
    // it off; setting both states restores the pair.
    m_pAirplayBtn->setChecked(true);
    m_pCompanionBtn->setChecked(false);
    m_pPageLayout->setCurrentIndex(AirplayPage);
    emit sig_getLocalIP();
}

// Only one companion-app mirror may exist in the whole scenario.
void AirPlaySetWidget::slot_lumetraMirrorClicked()
{
    // Checked before the page changes or a source is made, so a refused click starts no companion
    // receiver.
    if (!m_pSession->companionAllowed()) {
        feedbackTipWidget::popupWidgetNeedManualShow(this, feedbackTipWidget::ICON_ERROR,
                                                     tr("Casting failed. There's already 1 device casting"), 3000);
        MirrorCastingSession::showTipBelowTop(this);
        // The click has already checked this tab, so the refusal has to undo it.
        m_pCompanionBtn->setChecked(false);
        m_pAirplayBtn->setChecked(true);
        return;
    }
    m_pCompanionBtn->setChecked(true);
    m_pAirplayBtn->setChecked(false);
    // The page is switched before the questions are sent, because both answers are sorted by the
    // current page.
    m_pPageLayout->setCurrentIndex(CompanionPage);
    // The source must exist before the address answer arrives, since drawQrCode then reads its
    // url.
    initMirrorAndroid();
    emit sig_getLocalIP();
    emit sig_getWifiName();
}

// ---- Network answers

void AirPlaySetWidget::slot_getIP(QString strIP)
{
    // The AirPlay page shows no address, so here the answer serves only as a test for a network: a
    // filled one changes nothing, an empty one raises the tip.
    if (m_pPageLayout->currentIndex() != CompanionPage) {
        if (strIP.isEmpty()) {
            qInfo() << "apple mirror server init but no network";
            showServerErrorTip(mirrorDataManager::MirrorTypeAirPlay);
        }
        return;
    }
    // Set by tryAgain for the companion receiver. The first answer on this page uses it up: an
    // address removes the error tip, while an empty answer falls through to the code below, which
    // shows the tip again.
    if (m_bRetryPending) {
        m_bRetryPending = false;
        if (!strIP.isEmpty())
            feedbackTipWidget::hideText();
    }
    m_pCompanionIpLabel->setText(tr("IP: ") + strIP);
    if (strIP.isEmpty()) {
        // Also hides a code drawn earlier, which would offer an address that cannot be reached
        // without a network.
        m_pQrStack->setCurrentIndex(QrFailedPage);
        qInfo() << "lumetra mirror server init but no network";
        showServerErrorTip(mirrorDataManager::MirrorTypeLumetra);
        return;
    }
    drawQrCode();
}

void AirPlaySetWidget::slot_getWifiName(QString strWifiName)
{
    // The whole line is rebuilt from the prefix, so repeated answers replace the name instead of
    // adding to it.
    const QString line = tr("Wi-Fi: ") + strWifiName;
    if (m_pPageLayout->currentIndex() == CompanionPage)
        m_pCompanionWifiLabel->setText(line);
    else
        m_pAirplayWifiLabel->setText(line);
}

void AirPlaySetWidget::drawQrCode()
{
    // The code is taken from the session at each call, so a renewed companion address is picked
    // up. Switching the stack afterwards also ends a failed page left by an earlier answer.
    m_pQrSvg->load(m_pSession->companionQrCode());
    m_pQrStack->setCurrentIndex(QrCodePage);
}

// ---- Receivers

void AirPlaySetWidget::tryAgain()
{
    qInfo() << "AAAA ----- feedbackTipWidget::sig_tryAgainClicked---m_mirrorType:" << m_mirrorType;
    // Restarts the kind stored by the last error tip; the session ignores a kind whose source has
    // not been made.
    m_pSession->restart(m_mirrorType);
    // An AirPlay retry needs no address: its tip is removed by slot_onServerStarted. For the
    // companion the next address answer decides.
    if (m_mirrorType != mirrorDataManager::MirrorTypeLumetra)
        return;
    emit sig_getLocalIP();
    // Setting the flag after the emit is early enough, because the worker's answer is queued and
    // cannot reach slot_getIP before this function returns.
    m_bRetryPending = true;
}

void AirPlaySetWidget::slot_refreshLumetraQR()
{
    // Restarted first, then the address is asked for; slot_getIP draws the new code or turns to
    // the failed page.
    m_pSession->restart(mirrorDataManager::MirrorTypeLumetra);
    emit sig_getLocalIP();
}

void AirPlaySetWidget::slot_LumetraMirrorStart()
{
    // A tip from an earlier failure would contradict the device that has just connected.
    feedbackTipWidget::hideText();
    slot_startMirror(mirrorDataManager::MirrorTypeLumetra);
}

void AirPlaySetWidget::slot_AndroidMirrorStop()
{
    // A stop is only logged; the page and its code stay as they are.
    qInfo() << "AAAAA-----AirPlaySetWidget::slot_AndroidMirrorStop()";
}

void AirPlaySetWidget::slot_AndroidMirrorError()
{
    qInfo() << "AAAAA----AirPlaySetWidget::slot_AndroidMirrorError()";
    showServerErrorTip(mirrorDataManager::MirrorTypeLumetra);
}

void AirPlaySetWidget::slot_AndroidMirrorRefresh()
{
    // Needs no address question, because the session reports that the companion url itself has
    // changed. It touches only the stack inside the companion page, so it may also run while the
    // AirPlay page is current.
    drawQrCode();
}

void AirPlaySetWidget::slot_AirplayMirrorStart()
{
    slot_startMirror(mirrorDataManager::MirrorTypeAirPlay);
}

void AirPlaySetWidget::slot_appleConnectError()
{
    qInfo() << "AAAAA---AirPlaySetWidget::slot_appleConnectError()";
    // The three AirPlay failures, connection, process and relay, end in the same tip and the same
    // retry; only the log line tells them apart.
    showServerErrorTip(mirrorDataManager::MirrorTypeAirPlay);
}

void AirPlaySetWidget::slot_appleProcessError()
{
    qInfo() << "AAAAA---AirPlaySetWidget::slot_appleProcessError()";
    showServerErrorTip(mirrorDataManager::MirrorTypeAirPlay);
}

void AirPlaySetWidget::slot_castRelayStartError()
{
    qInfo() << "AAAAA---AirPlaySetWidget::slot_castRelayStartError()";
    showServerErrorTip(mirrorDataManager::MirrorTypeAirPlay);
}

void AirPlaySetWidget::slot_onStopped()
{
    qInfo() << "AAAAA---AirPlaySetWidget::slot_onStopped()";
}

void AirPlaySetWidget::slot_onReconnection()
{
    m_pSession->onReconnection();
}

void AirPlaySetWidget::slot_onServerStarted()
{
    // Removes the error tip after a successful AirPlay restart.
    feedbackTipWidget::hideText();
    qInfo() << "AAAAA---AirPlaySetWidget::slot_onServerStarted()";
}

// The window stays open; its opener closes it.
void AirPlaySetWidget::slot_startMirror(mirrorDataManager::mirrorType type)
{
    qInfo().nospace() << "AAAAA--- AirPlaySetWidget, sceneID=" << m_strSceneId << ",channelID=" << m_strChannelId
                      << ",mirror type =" << int(type);
    // Reports the ids of the area the window was opened for, not those of the session's own
    // source.
    emit signal_StartMirror(m_strSceneId, m_strChannelId, type);
}

// ---- Tips

void AirPlaySetWidget::showServerErrorTip(int mirrorType)
{
    feedbackTipWidget::hideText();
    // The last failure wins: if AirPlay fails and then the companion does, the retry restarts only
    // the companion.
    m_mirrorType = mirrorType;
    feedbackTipWidget::popupWidgetWithCloseAndTryBtn(this, feedbackTipWidget::ICON_ERROR,
                                                     tr("Failed to load casting server, please "), tr("try again"), 0);
    // Placed after the popup call, since the position is worked out from the tip's own width.
    MirrorCastingSession::showTipBelowTop(this);
}

// ---- Events

bool AirPlaySetWidget::eventFilter(QObject *obj, QEvent *event)
{
    // Enter and Leave of the scroll area only toggle its bar; the event is still passed on.
    if (obj == m_pAirplayScrollArea && m_pAirplayScrollArea->verticalScrollBar()) {
        if (event->type() == QEvent::Enter)
            m_pAirplayScrollArea->verticalScrollBar()->show();
        else if (event->type() == QEvent::Leave)
            m_pAirplayScrollArea->verticalScrollBar()->hide();
    }
    // Judged by the cursor's screen position and not by obj, so a press on another window lying
    // over this one counts as inside. At position (100, 100) the inside runs from x 100 to 829 and
    // y 100 to 595.
    if (event->type() == QEvent::MouseButtonPress && isVisible()
        && !QRect(mapToGlobal(QPoint(0, 0)), size()).contains(QCursor::pos()))
        close();
    // The base returns false, so the press that closes the window still reaches the widget under
    // it.
    return QObject::eventFilter(obj, event);
}
