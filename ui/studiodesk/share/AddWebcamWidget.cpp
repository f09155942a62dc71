/*
 * Shows a small window that takes a title and a stream address, tests the address and, when the
 * test succeeds, stores the camera and puts it into the given channel. Save checks the fields and
 * hands the address to WebCamSourceManager, whose signals bring the result back to onTestConnected
 * or onTestFailed. The waiting badge is also the state: while it is not hidden a test is running,
 * and closing, destruction and presses on the frame all go by that. Each way out during a test
 * must disconnect from the store and stop the test.
 */
#include "AddWebcamWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "SettingsDataManager.h"
#include "VyoUtils.h"
#include "studiodesk/share/WebCamInputWidget.h"
#include "studiodesk/share/WebCamSourceManager.h"
#include "feedbackTipWidget.h"
#include "platform/ServiceAddress.h"

#include <QDebug>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QUuid>
#include <QVBoxLayout>

namespace {

const QSize kWebCamWindowSize(448, 278);
// Distance in pixels from the window's top edge to the failure tip.
const int kWebCamTipOffset = 32;
const int kTipMilliseconds = 3000;

// Takes any character, line breaks included, up to 48 of them; a plain dot would stop at a line
// break.
const QString kWebCamTitlePattern = QStringLiteral("^[\\s\\S]{0,48}");
// Printable ASCII without the space.
const QString kAddressPattern = QStringLiteral("^[!-~]+$");
const char *const kSchemes[] = {"rtmp://", "rtmps://", "rtsp://", "http://", "https://"};

// The help pages by region: a setting each, by default on the configured help site.
const QString kChineseHelpKey = QStringLiteral("help/ipCameraPageChina");
const QString kOtherHelpKey = QStringLiteral("help/ipCameraPage");
const QString kChineseHelpPath = QStringLiteral("/docs/started/tian-jia-wang-luo-she-xiang-tou-zuo-wei-nei-rong-yuan");
const QString kOtherHelpPath = QStringLiteral("/docs/started/how-to-add-an-ip-camera");

bool hasStreamScheme(const QString &address)
{
    for (const char *scheme : kSchemes) {
        if (address.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool isChineseLanguage(const QString &language)
{
    return language.compare(QLatin1String("zh"), Qt::CaseInsensitive) == 0
           || language.compare(QLatin1String("zh-tw"), Qt::CaseInsensitive) == 0;
}

// Makes a label exactly as wide as its text, so callers can add up button and badge widths from
// it. The font must come in through the font argument: a font size in style would change the drawn
// text but not the measured width.
QLabel *fixedTextLabel(const QString &text, const QFont &font, int height, const QString &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    label->setStyleSheet(style);
    label->setFixedSize(QFontMetrics(font).boundingRect(text).width() + 2, height);
    // Lets clicks fall through to the widget behind, which the help button needs because its label
    // covers most of it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// A 16-pixel picture and a text of pixelSize beside it, into row; the text label.
QLabel *addPictureAndText(QHBoxLayout *row, const QString &picture, const QString &text, int pixelSize, int height,
                          const QString &textStyle)
{
    // The row must already be set on a widget, otherwise this is null and the labels are made
    // without a parent.
    QWidget *parent = row->parentWidget();
    auto *icon = new QLabel(parent);
    icon->setFixedSize(16, 16);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    icon->setStyleSheet(QStringLiteral("QLabel{background:transparent; image:url(%1);}").arg(picture));
    QFont font(QStringLiteral("Microsoft Yahei"));
    font.setPixelSize(pixelSize);
    QLabel *label = fixedTextLabel(text, font, height, textStyle, parent);
    row->addWidget(icon);
    row->addWidget(label);
    return label;
}

} // namespace

// Builds the three parts from top to bottom, then listens to the store and to presses on the
// window frame. The scene, channel and new-channel values are only kept here, for onTestConnected
// to pass on.
AddWebcamWidget::AddWebcamWidget(QString sceneId, QString channelId, QWidget *parent, bool bNewChannel)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/res/resources/newui/mainui/s4r8_bg.png"), 10, 10, 10, 10, true,
                                  true, parent)
    , m_strSceneId(std::move(sceneId))
    , m_strChannelId(std::move(channelId))
    , m_bNewChannel(bNewChannel)
{
    setFixedSize(kWebCamWindowSize);
    setWindowModality(Qt::NonModal);
    // The window deletes itself after closing, so it has to be created with new and its creator
    // must not use a plain pointer to it after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::ClickFocus);
    m_bChineseHelp = isChineseLanguage(SettingsDataManager::Instance()->getLanguage());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 18, 4, 16);
    layout->setSpacing(0);
    layout->addWidget(buildTitleRow());
    layout->addSpacing(24);
    layout->addWidget(buildBody());
    layout->addWidget(buildFooter());

    WebCamSourceManager *store = WebCamSourceManager::getInstance();
    connect(store, &WebCamSourceManager::signalTestWebCamConnected, this, &AddWebcamWidget::onTestConnected);
    connect(store, &WebCamSourceManager::signalTestWebCamConnectedError, this, &AddWebcamWidget::onTestFailed);
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalNonClientAreaPressed, this,
            &AddWebcamWidget::onFramePressed);
}

// A window that goes while its test runs takes the test with it.
AddWebcamWidget::~AddWebcamWidget()
{
    // The child widgets are still alive here, as QWidget's destructor deletes them later, so the
    // badge can be asked. After slotQuitWindow or a finished test it is hidden and nothing is
    // stopped twice.
    if (isConnecting()) {
        // Disconnected before stopping, so that a signal sent by the stop cannot reach an object
        // that is half destroyed.
        disconnect(WebCamSourceManager::getInstance(), nullptr, this, nullptr);
        WebCamSourceManager::getInstance()->stopTryConnectWebCam();
    }
}

QWidget *AddWebcamWidget::buildTitleRow()
{
    auto *row = new QWidget(this);
    row->setFixedHeight(20);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(20, 0, 20, 0);
    auto *title = new QLabel(tr("Add IP Camera"), row);
    title->setStyleSheet(
        QStringLiteral("QLabel{background:transparent; color:#111111; font-size:16px; font-weight:Medium;}"));
    auto *close = new QPushButton(row);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setFixedSize(16, 16);
    close->setCursor(Qt::PointingHandCursor);
    // Both %1 marks are filled by the single arg call, which replaces every occurrence of the
    // lowest number.
    close->setStyleSheet(QStringLiteral("QPushButton{border:none; background:transparent;"
                                        " border-image:url(%1/close16.svg);}"
                                        " QPushButton:hover{border-image:url(%1/close16_hover.svg);}")
                             .arg(m_strResPath));
    // Goes through slotQuitWindow rather than straight to close, so a running test is stopped at
    // once.
    connect(close, &QPushButton::clicked, this, &AddWebcamWidget::slotQuitWindow);
    layout->addWidget(title);
    layout->addStretch();
    layout->addWidget(close);
    return row;
}

QWidget *AddWebcamWidget::buildBody()
{
    m_pContentWidget = new QWidget(this);
    auto *layout = new QVBoxLayout(m_pContentWidget);
    layout->setContentsMargins(20, 0, 20, 4);
    layout->setSpacing(4);
    m_pTitleInput = new WebCamInputWidget(tr("Title"), tr("Enter the title"), kWebCamTitlePattern, m_pContentWidget);
    m_pTitleInput->setObjectName(QStringLiteral("titleInput"));
    m_pUrlInput = new WebCamInputWidget(tr("IP Camera URL"), tr("Enter the address of IP camera"), kAddressPattern,
                                        m_pContentWidget);
    m_pUrlInput->setObjectName(QStringLiteral("urlInput"));
    layout->addWidget(m_pTitleInput);
    layout->addWidget(m_pUrlInput);
    return m_pContentWidget;
}

QWidget *AddWebcamWidget::buildFooter()
{
    m_pBottomWidget = new QWidget(this);
    m_pBottomWidget->setObjectName(QStringLiteral("bottomWidget"));
    // The selector names this one widget; without it the buttons and labels inside would get the
    // top border too.
    m_pBottomWidget->setStyleSheet(QStringLiteral("QWidget#bottomWidget{border-top:1px solid #EBEBEB;}"));
    auto *layout = new QHBoxLayout(m_pBottomWidget);
    layout->setContentsMargins(20, 12, 20, 0);
    layout->setSpacing(12);
    m_pHelpBtn = buildHelpButton(m_pBottomWidget);
    layout->addWidget(m_pHelpBtn);
    layout->addStretch();
    auto *cancel = new QPushButton(tr("Cancel"), m_pBottomWidget);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setFixedSize(80, 32);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setStyleSheet(QStringLiteral("QPushButton{background:#FFFFFF; border:1px solid #DFDFDF;"
                                         " border-radius:4px; color:#111111; font-size:14px;}"));
    connect(cancel, &QPushButton::clicked, this, &AddWebcamWidget::slotQuitWindow);
    m_pSaveBtn = new QPushButton(tr("Save"), m_pBottomWidget);
    m_pSaveBtn->setObjectName(QStringLiteral("saveButton"));
    m_pSaveBtn->setFixedSize(80, 32);
    m_pSaveBtn->setCursor(Qt::PointingHandCursor);
    m_pSaveBtn->setStyleSheet(QStringLiteral(
        "QPushButton{background:#4257FF; border:none; border-radius:4px; color:#FFFFFF; font-size:14px;}"));
    connect(m_pSaveBtn, &QPushButton::clicked, this, &AddWebcamWidget::slotConfirmClicked);
    // Save and the badge stand side by side in the row and take turns: one is hidden while the
    // other shows. The explicit hide matters, because isConnecting would otherwise report a test
    // from the start.
    m_pWaitingWidget = buildWaitingBadge(m_pBottomWidget);
    m_pWaitingWidget->hide();
    layout->addWidget(cancel);
    layout->addWidget(m_pSaveBtn);
    layout->addWidget(m_pWaitingWidget);
    return m_pBottomWidget;
}

QPushButton *AddWebcamWidget::buildHelpButton(QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("helpBtn"));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton{border:none; background:transparent;}"));
    auto *layout = new QHBoxLayout(button);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    QLabel *text = addPictureAndText(layout, m_strResPath + QStringLiteral("/question16.svg"),
                                     tr("How to add an IP camera?"), 12, 17,
                                     QStringLiteral("QLabel{background:transparent; color:#4B66EB;}"));
    // The 19 is the 16-pixel picture plus the spacing of 3, so a text label 140 wide gives a
    // button of 159.
    button->setFixedSize(text->width() + 19, 17);
    // The address is worked out at each click, so a changed setting takes effect without reopening
    // the window. An empty result opens nothing.
    connect(button, &QPushButton::clicked, this, [this] {
        const QString page = helpPageAddress();
        if (!page.isEmpty())
            emit BridgeConnector::getInstance()->signalOpenUrlInBrowser(page);
    });
    return button;
}

// The badge's turning picture is the still one the live windows show too.
QWidget *AddWebcamWidget::buildWaitingBadge(QWidget *parent)
{
    auto *badge = new QWidget(parent);
    badge->setObjectName(QStringLiteral("waitingWidget"));
    badge->setAttribute(Qt::WA_StyledBackground);
    badge->setStyleSheet(QStringLiteral("QWidget#waitingWidget{background:#93A3F3; border-radius:4px;}"));
    auto *layout = new QHBoxLayout(badge);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(4);
    QLabel *text = addPictureAndText(layout, m_strResPath + QStringLiteral("/waiting16.svg"), tr("Connecting"), 14, 18,
                                     QStringLiteral("QLabel{background:transparent; color:#FFFFFF;}"));
    // The 40 is made of two margins of 10, the 16-pixel picture and the spacing of 4; a text label
    // 80 wide gives a badge of 120.
    badge->setFixedSize(text->width() + 40, 32);
    return badge;
}

bool AddWebcamWidget::isConnecting() const
{
    // Asks isHidden, not isVisible: a closed window makes its children invisible but leaves their
    // own hidden flag alone, so the destructor can still see a running test. The null check covers
    // the time before the footer is built.
    return m_pWaitingWidget && !m_pWaitingWidget->isHidden();
}

// Takes the region's setting first and falls back to the help site plus a fixed path. Both go
// through the same address check, and an empty result means there is no page to open.
QString AddWebcamWidget::helpPageAddress() const
{
    QString page =
        SettingsDataManager::Instance()->getConfigValue(m_bChineseHelp ? kChineseHelpKey : kOtherHelpKey, QString());
    if (page.isEmpty()) {
        const QString site = VyoUtils::genLumetraUrl(LUMETRA_URL_HELP);
        // Joined only when there is a site, since the path alone would be no complete address.
        if (!site.isEmpty())
            page = site + (m_bChineseHelp ? kChineseHelpPath : kOtherHelpPath);
    }
    QString why;
    // Strict parsing makes a malformed address invalid instead of repairing it. For an empty page
    // the check is not run, so the warning below then carries no reason.
    if (page.isEmpty() || !ServiceAddress::isAllowed(QUrl(page, QUrl::StrictMode), &why)) {
        qWarning() << "the IP camera help page is not an allowed address:" << why;
        return QString();
    }
    return page;
}

// Checks title, address and scheme in that order and stops at the first that fails, so one error
// is set per click. Only an address that passes starts a test.
void AddWebcamWidget::slotConfirmClicked()
{
    if (m_pTitleInput->text().isEmpty()) {
        m_pTitleInput->setErrorText(tr("This field is required"));
        return;
    }
    const QString address = m_pUrlInput->text();
    if (address.isEmpty()) {
        m_pUrlInput->setErrorText(tr("This field is required"));
        return;
    }
    if (!hasStreamScheme(address)) {
        m_pUrlInput->setErrorText(tr("This URL is invalid"));
        return;
    }
    // Switched before the test starts, so a result that came back during the call would find the
    // badge up and could take it down. Hiding Save also keeps a second click from starting another
    // test.
    m_pSaveBtn->hide();
    m_pWaitingWidget->show();
    WebCamSourceManager::getInstance()->tryConnectWebCam(address);
}

void AddWebcamWidget::onTestConnected()
{
    // The id is a fresh UUID without braces, so the same title and address added twice give two
    // separate cameras.
    WebCamInfo info(QUuid::createUuid().toString(QUuid::WithoutBraces), m_pTitleInput->text(), m_pUrlInput->text());
    WebCamSourceManager *store = WebCamSourceManager::getInstance();
    store->addWebCam(info);
    // Hidden before close, so the destructor does not take the finished test for a running one and
    // stop it.
    m_pWaitingWidget->hide();
    close();
    // The members can still be read after close, because delete-on-close defers the deletion to
    // the event loop. The camera is already in the store when it goes to the channel.
    store->addWebCamToChannel(info, m_strSceneId, m_strChannelId, m_bNewChannel);
}

void AddWebcamWidget::onTestFailed()
{
    // The point lies on the window's middle line: 448 / 2 = 224 across and 32 down, turned into
    // screen coordinates.
    const QPoint tipAt = mapToGlobal(QPoint(width() / 2, kWebCamTipOffset));
    feedbackTipWidget::popupWidget(tipAt, this, feedbackTipWidget::ICON_ERROR,
                                   tr("Connecting failed, please try again later"), kTipMilliseconds);
    feedbackTipWidget *tip = feedbackTipWidget::getInstance();
    // Centres the tip on that line once its width is known: a tip 200 wide at x 600 moves to 500.
    tip->move(tip->x() - tip->width() / 2, tip->y());
    m_pWaitingWidget->hide();
    // The window stays open and the fields are not touched, so the user can correct the address
    // and press Save again.
    m_pSaveBtn->show();
}

// Shared by Cancel and the close button. The disconnect comes before the stop so that no late
// result adds a camera the user gave up, and hiding the badge tells the destructor there is
// nothing left to stop.
void AddWebcamWidget::slotQuitWindow()
{
    if (isConnecting()) {
        disconnect(WebCamSourceManager::getInstance(), nullptr, this, nullptr);
        WebCamSourceManager::getInstance()->stopTryConnectWebCam();
        m_pWaitingWidget->hide();
    }
    close();
}

// A press on the frame closes an idle window but is ignored during a test, which Cancel and the
// close button can still end.
void AddWebcamWidget::onFramePressed()
{
    if (!isConnecting())
        close();
}
