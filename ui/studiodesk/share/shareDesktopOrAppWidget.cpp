#include "shareDesktopOrAppWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "capture/CSSCaptureType.h"
#include "studiodesk/channelmanager/desktopOrAppSourceItemWidget.h"
#include "feedbackTipWidget.h"
#include "platform/X11Windows.h"
#include "studiodesk/recordmanager/recordVideoManager.h"
#include "studiodesk/share/MirrorCastingSession.h"
#include "studiodesk/share/MirrorPageParts.h"
#include "capture/CMirrorApple.h"
#include "studiodesk/channelmanager/noNetworkQRWidget.h"
#include "vyocommonlib/widgets/CustomPictureBtn.h"
#include "studiodesk/share/shareAppHWndManager.h"

#include <QCheckBox>
#include <QCursor>
#include <QDebug>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QSvgWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include <utility>

namespace {

const QSize kShareWindowSize(730, 496);
const int kAudioTipTextWidth = 320;
const int kAudioTipRightMargin = 8;
const int kAudioTipOffset = 37;

// Fillers by entry count: the first row keeps four columns of a tile's width
// and the page keeps the height of two rows (or three) when few tiles show.
const int kFirstRowFillerHeight = 187;
const int kThirdRowFillerHeight = 51;

const char kScrollAreaStyle[] =
    "QScrollArea{border:none;background:#FFFFFF;}"
    "QScrollBar:vertical{width:6px;background:transparent;margin:0px;}"
    "QScrollBar::handle:vertical{background:#C9CACC;border-radius:3px;min-height:30px;}"
    "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}"
    "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:transparent;}";
const char kCancelStyle[] = "QPushButton{background:#FFFFFF;border:1px solid #D5D6D8;border-radius:4px;"
                            "color:#1F1F22;font-size:14px;}QPushButton:hover{border-color:#A8A9AC;}";
const char kShareStyle[] = "QPushButton{background:#4257FF;border:none;border-radius:4px;color:#FFFFFF;"
                           "font-size:14px;}QPushButton:hover{background:#5B6DFF;}";
const char kCloseStyle[] = "QPushButton{border:none;color:#8A8B8F;font-size:14px;}"
                           "QPushButton:hover{color:#1F1F22;}QPushButton:pressed{color:#4257FF;}";
const char kTipIconStyle[] = "QPushButton{border:1px solid #8A8B8F;border-radius:8px;color:#8A8B8F;"
                             "font-size:11px;font-weight:bold;}";

} // namespace

shareDesktopOrAppWidget::shareDesktopOrAppWidget(QString strSceneId, QString strChannelId, QWidget *parent)
    : shareDesktopOrAppWidget(strSceneId, strChannelId, machineShareEntries(), parent)
{
}

shareDesktopOrAppWidget::shareDesktopOrAppWidget(QString strSceneId, QString strChannelId,
                                                 QList<shareScreenInfo> entries, QWidget *parent)
    : BaseMoveDialogWithBackImage(QString(), 8, true, true, parent)
    , m_strSceneId(strSceneId)
    , m_strChannelId(strChannelId)
    , m_listShareInfo(std::move(entries))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kShareWindowSize);
    setRectOfCanDrag(QRect(19, 12, width() - 40, 36));
    setWindowTitle(tr("Select Desktop or App"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(19, 28, 21, 28);
    layout->setSpacing(0);
    layout->addWidget(buildTitleRow());
    layout->addWidget(buildPage());
    connect(BridgeConnector::getInstance(), &BridgeConnector::signal_notifyRecordingStart, this, [this]() {
        if (m_pShareCheckBox)
            refreshSystemAudioCheckBox();
    });
    installEventFilter(this);
    m_pSession = new MirrorCastingSession(m_strSceneId, m_strChannelId, this);
    m_pWindowWatch = new QTimer(this);
    m_pWindowWatch->setInterval(1000);
    connect(m_pWindowWatch, &QTimer::timeout, this, &shareDesktopOrAppWidget::addNewWindows);
    m_pWindowWatch->start();
}

// The mirroring sources go first: the teardown releases the receivers no
// area uses and ends the network thread.
shareDesktopOrAppWidget::~shareDesktopOrAppWidget()
{
    delete m_pSession;
    m_listShareInfo.clear();
    m_listItemWidget.clear();
    feedbackTipWidget::hideText();
    delete m_pAudioToolTip;
}

QList<shareScreenInfo> shareDesktopOrAppWidget::buildShareEntries(const QStringList &screenNames,
                                                                  const QList<QPair<quint64, QString>> &windows)
{
    QList<shareScreenInfo> entries;
    const bool single = screenNames.size() == 1;
    for (int i = 0; i < screenNames.size(); ++i) {
        shareScreenInfo entry;
        entry.name = single ? screenNames.at(i) : screenNames.at(i) + QString::number(i);
        entry.type = int(SourceType::SharedScreen);
        entry.target.monitorIndex = quint8(single ? 0 : i);
        entry.target.title = tr("Desktop") + QString::number(i + 1);
        entries.append(entry);
    }
    for (const QPair<quint64, QString> &window : windows) {
        shareScreenInfo entry;
        entry.type = int(SourceType::SharedWindow);
        entry.target.hwnd = window.first;
        entry.target.title = window.second;
        entries.append(entry);
    }
    return entries;
}

QList<shareScreenInfo> shareDesktopOrAppWidget::machineShareEntries()
{
    QStringList screenNames;
    for (QScreen *screen : QGuiApplication::screens())
        screenNames.append(screen->name());
    std::vector<quint64> handles;
    listShareableWindows(&handles);
    const std::vector<X11Windows::Facts> facts = X11Windows::shared().facts(handles);
    QList<QPair<quint64, QString>> windows;
    for (std::size_t i = 0; i < handles.size(); ++i)
        windows.append({handles[i], facts[i].title});
    return buildShareEntries(screenNames, windows);
}

QWidget *shareDesktopOrAppWidget::buildTitleRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(24, 0, 24, 0);
    layout->setSpacing(0);
    auto *title = new QLabel(tr("Select Desktop or App"), row);
    title->setStyleSheet(QStringLiteral("color:#000000;font-size:16px;font-weight:600;"));
    layout->addWidget(title);
    layout->addStretch();
    auto *closeBox = new QVBoxLayout;
    closeBox->setContentsMargins(0, 0, 0, 4);
    m_pCloseBtn = new QPushButton(QStringLiteral("\u2715"), row);
    m_pCloseBtn->setObjectName(QStringLiteral("closeButton"));
    m_pCloseBtn->setFixedSize(16, 16);
    m_pCloseBtn->setCursor(Qt::PointingHandCursor);
    m_pCloseBtn->setStyleSheet(QLatin1String(kCloseStyle));
    closeBox->addWidget(m_pCloseBtn);
    layout->addLayout(closeBox);
    connect(m_pCloseBtn, &QPushButton::clicked, this, &QWidget::close);
    return row;
}

QWidget *shareDesktopOrAppWidget::buildPage()
{
    m_pDesktopOrAppPage = new QWidget(this);
    m_pDesktopOrAppPage->setFixedSize(690, 412);
    auto *page = new QVBoxLayout(m_pDesktopOrAppPage);
    page->setContentsMargins(0, 0, 0, 24);
    page->setSpacing(0);

    auto *listArea = new QWidget(m_pDesktopOrAppPage);
    listArea->setFixedHeight(328);
    auto *listLayout = new QVBoxLayout(listArea);
    listLayout->setContentsMargins(4, 29, 4, 0);
    listLayout->setSpacing(0);
    m_pScrollArea = new QScrollArea(listArea);
    m_pScrollArea->setObjectName(QStringLiteral("shareScrollArea"));
    m_pScrollArea->setFrameShape(QFrame::NoFrame);
    m_pScrollArea->setWidgetResizable(true);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pScrollArea->setStyleSheet(QLatin1String(kScrollAreaStyle));
    m_pScrollArea->verticalScrollBar()->hide();
    m_pScrollArea->installEventFilter(this);
    m_pScrollContentWidget = new QWidget;
    m_pScrollContentWidget->setStyleSheet(QStringLiteral("background:#FFFFFF;"));
    m_pGridLayout = new QGridLayout(m_pScrollContentWidget);
    m_pGridLayout->setContentsMargins(17, 0, 20, 0);
    m_pGridLayout->setHorizontalSpacing(11);
    m_pGridLayout->setVerticalSpacing(24);
    fillGrid();
    m_pScrollArea->setWidget(m_pScrollContentWidget);
    listLayout->addWidget(m_pScrollArea);

    page->addWidget(listArea);
    page->addWidget(buildFooter());
    return m_pDesktopOrAppPage;
}

QWidget *shareDesktopOrAppWidget::buildFooter()
{
    auto *footer = new QWidget(m_pDesktopOrAppPage);
    footer->setFixedHeight(60);
    auto *layout = new QVBoxLayout(footer);
    layout->setContentsMargins(24, 0, 24, 0);
    auto *line = new QWidget(footer);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:#EBECED;"));
    layout->addWidget(line);
    layout->addStretch();
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_pShareCheckBox = new QCheckBox(tr("Share computer audio"), footer);
    m_pShareCheckBox->setObjectName(QStringLiteral("shareCheckBox"));
    m_pShareCheckBox->setChecked(false);
    row->addWidget(m_pShareCheckBox);
    row->addSpacing(4);
    m_pAudioTipBtn = new QPushButton(QStringLiteral("i"), footer);
    m_pAudioTipBtn->setObjectName(QStringLiteral("audioTipButton"));
    m_pAudioTipBtn->setFixedSize(16, 16);
    m_pAudioTipBtn->setStyleSheet(QLatin1String(kTipIconStyle));
    m_pAudioTipBtn->setAttribute(Qt::WA_Hover);
    m_pAudioTipBtn->installEventFilter(this);
    row->addWidget(m_pAudioTipBtn);
    row->addStretch();
    m_pCancelBtn = new QPushButton(tr("Cancel"), footer);
    m_pCancelBtn->setObjectName(QStringLiteral("cancelButton"));
    m_pCancelBtn->setFixedSize(116, 36);
    m_pCancelBtn->setStyleSheet(QLatin1String(kCancelStyle));
    row->addWidget(m_pCancelBtn);
    row->addSpacing(12);
    m_pShareBtn = new QPushButton(tr("Share"), footer);
    m_pShareBtn->setObjectName(QStringLiteral("shareButton"));
    m_pShareBtn->setFixedSize(116, 36);
    m_pShareBtn->setStyleSheet(QLatin1String(kShareStyle));
    row->addWidget(m_pShareBtn);
    layout->addLayout(row);
    connect(m_pCancelBtn, &QPushButton::clicked, this, &shareDesktopOrAppWidget::slot_CancelBtnClicked);
    connect(m_pShareBtn, &QPushButton::clicked, this, &shareDesktopOrAppWidget::slot_ShareBtnClicked);
    return footer;
}

// A window's live picture is placed in window coordinates, so it follows its
// tile only when told.
void shareDesktopOrAppWidget::fillGrid()
{
    connect(m_pScrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &shareDesktopOrAppWidget::updateWindowThumbnails);
    fillTiles();
    addGridFillers(m_pGridLayout, m_listShareInfo.size());
    m_pGridLayout->update();
    m_pScrollContentWidget->adjustSize();
    m_pScrollContentWidget->update();
}

void shareDesktopOrAppWidget::fillTiles()
{
    for (int i = 0; i < m_listShareInfo.size(); ++i)
        addTile(i);
}

void shareDesktopOrAppWidget::addTile(int i)
{
    const shareScreenInfo &entry = m_listShareInfo.at(i);
    if (entry.type != int(SourceType::SharedScreen) && entry.type != int(SourceType::SharedWindow))
        return;
    auto *tile = new desktopOrAppSourceItemWidget(m_strSceneId, m_strChannelId, i, entry, this,
                                                  m_pScrollContentWidget);
    connect(tile, &desktopOrAppSourceItemWidget::signalClickedItem, this,
            [this](int index, bool) { slotClickedItem(index); });
    m_pGridLayout->addWidget(tile, i / kColumns, i % kColumns, Qt::AlignLeft | Qt::AlignTop);
    if (entry.type == int(SourceType::SharedScreen) && i == 0) {
        tile->setSelected(true);
        m_iCurrentIndex = 0;
    }
    m_listItemWidget.append(tile);
}

// Windows are only added: one that closed keeps its tile, whose share then
// reports the window gone.
void shareDesktopOrAppWidget::addNewWindows()
{
    if (!isVisible() || !m_pGridLayout)
        return;
    bool added = false;
    for (const shareScreenInfo &entry : machineShareEntries()) {
        const auto known = std::find_if(m_listShareInfo.cbegin(), m_listShareInfo.cend(), [&entry](const shareScreenInfo &held) {
            return held.type == entry.type && held.target.hwnd == entry.target.hwnd;
        });
        if (entry.type != int(SourceType::SharedWindow) || known != m_listShareInfo.cend())
            continue;
        m_listShareInfo.append(entry);
        addTile(m_listShareInfo.size() - 1);
        added = true;
    }
    if (added)
        m_pScrollContentWidget->adjustSize();
}

void shareDesktopOrAppWidget::addGridFillers(QGridLayout *grid, int entryCount)
{
    if (entryCount <= kColumns) {
        for (int column = entryCount; column < kColumns; ++column) {
            auto *filler = new QHBoxLayout;
            filler->setContentsMargins(kTileWidth, 0, 0, 0);
            grid->addLayout(filler, 0, column, Qt::AlignTop);
        }
        auto *rows = new QVBoxLayout;
        rows->setContentsMargins(0, kFirstRowFillerHeight, 0, 0);
        grid->addLayout(rows, 1, 0, Qt::AlignTop);
        return;
    }
    if (entryCount <= 2 * kColumns) {
        auto *rows = new QVBoxLayout;
        rows->setContentsMargins(0, kThirdRowFillerHeight, 0, 0);
        grid->addLayout(rows, 2, 0, Qt::AlignTop);
    }
}

void shareDesktopOrAppWidget::updateWindowThumbnails()
{
    for (desktopOrAppSourceItemWidget *tile : qAsConst(m_listItemWidget)) {
        if (tile->nodeKind() == 12)
            tile->updateThumbnail();
    }
}

void shareDesktopOrAppWidget::refreshSystemAudioCheckBox()
{
    m_pShareCheckBox->setChecked(SettingsDataManager::Instance()->isRecordBySystemAudio());
    const recordVideoManager *recorder = recordVideoManager::getInstance();
    m_pShareCheckBox->setEnabled(!recorder->getRecordingState() && !recorder->getIsInPushStreamingLogic());
}

void shareDesktopOrAppWidget::slot_CancelBtnClicked()
{
    close();
}

void shareDesktopOrAppWidget::slot_ShareBtnClicked()
{
    if (m_iCurrentIndex < 0 || m_iCurrentIndex >= m_listShareInfo.size()) {
        qInfo() << "HHHHH ----- no monitor or window to share";
        return;
    }
    SettingsDataManager *settings = SettingsDataManager::Instance();
    settings->setRecordBySystemAudio(m_pShareCheckBox->isChecked());
    settings->saveSettingsConfig();
    CSSCaptureType::setDrawCursorForScreenShare(false);
    shareScreenInfo entry = m_listShareInfo.at(m_iCurrentIndex);
    if (entry.target.title.isEmpty())
        entry.target.title = tr("Share Screen");
    emit signal_AddShareSoure(m_strSceneId, m_strChannelId, entry);
}

// The tile's own selection flag is not used: exactly one tile stays selected.
void shareDesktopOrAppWidget::slotClickedItem(int iItemIndex)
{
    if (iItemIndex < 0 || iItemIndex >= m_listItemWidget.size())
        return;
    if (m_iCurrentIndex >= 0 && m_iCurrentIndex < m_listItemWidget.size())
        m_listItemWidget.at(m_iCurrentIndex)->setSelected(false);
    m_listItemWidget.at(iItemIndex)->setSelected(true);
    m_iCurrentIndex = iItemIndex;
}

// The tool tip deletes itself when it loses activation; a new one replaces it.
void shareDesktopOrAppWidget::showAudioToolTip()
{
    if (!m_pAudioToolTip) {
        m_pAudioToolTip = new customWrapTextToolTip(customWrapTextToolTip::ArrowBottom, kAudioTipTextWidth, nullptr,
                                                    kAudioTipRightMargin);
        m_pAudioToolTip->setText(tr("Ocuvi will be able to capture the audio running on your computer.You can only "
                                    "change this before recording or live streaming."));
    }
    const QPoint anchor = m_pAudioTipBtn->mapToGlobal(QPoint(m_pAudioTipBtn->width(), 0));
    m_pAudioToolTip->move(anchor.x() - m_pAudioToolTip->width() + kAudioTipOffset,
                          anchor.y() - m_pAudioToolTip->height());
    m_pAudioToolTip->show();
}

bool shareDesktopOrAppWidget::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == this && type == QEvent::WindowDeactivate) {
        const QRect onScreen(mapToGlobal(QPoint(0, 0)), size());
        if (!onScreen.contains(QCursor::pos()))
            close();
    } else if ((watched == m_pScrollArea || (m_pAirplayScrollArea && watched == m_pAirplayScrollArea))
               && (type == QEvent::Enter || type == QEvent::Leave)) {
        if (QScrollBar *bar = static_cast<QScrollArea *>(watched)->verticalScrollBar())
            bar->setVisible(type == QEvent::Enter);
    } else if (watched == m_pAudioTipBtn) {
        if (type == QEvent::HoverEnter || type == QEvent::Enter)
            showAudioToolTip();
        else if ((type == QEvent::HoverLeave || type == QEvent::Leave) && m_pAudioToolTip)
            m_pAudioToolTip->hide();
    }
    return QObject::eventFilter(watched, event);
}

// ---- Tab row and screen-mirroring page

namespace {

enum MirrorKindPage { AirplayKindPage = 0, CompanionKindPage = 1 };

const char kTabStyle[] = "QPushButton{background:#EEF1FF;border:none;color:#5A5B60;font-size:14px;}"
                         "QPushButton:checked{background:#D9DFFF;color:#4257FF;}";

CustomPictureBtn *kindButton(const QString &icon, const QString &checkedIcon, const QString &text, QWidget *parent)
{
    auto *button = new CustomPictureBtn(QImage(icon), text, 8, parent, false);
    button->setFixedSize(144, 36);
    button->adjustIconRect(QRect(16, 10, 16, 16));
    button->setCustomText(text, QRect(40, 8, 90, 20));
    button->setCheckedIcon(QImage(checkedIcon));
    button->setFontColor(QColor(0x1F, 0x1F, 0x22), QColor(0x1F, 0x1F, 0x22), QColor(0x42, 0x57, 0xFF),
                         QColor(0xB9, 0xBA, 0xC4));
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton{border:none;border-radius:4px;background:transparent;}"
                                         "QPushButton:checked{background:#FFFFFF;}"));
    return button;
}

QHBoxLayout *networkRow(QLabel *line, int gap)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(MirrorPageParts::dot(line->parentWidget()), 0, Qt::AlignVCenter);
    row->addSpacing(gap);
    row->addWidget(line);
    return row;
}

} // namespace

void shareDesktopOrAppWidget::initTabBar(QWidget *parent)
{
    QWidget *row = parent;
    if (parent == this) {
        row = new QWidget(this);
        static_cast<QVBoxLayout *>(layout())->insertWidget(1, row);
    }
    auto *tabs = new QHBoxLayout(row);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(0);
    m_pDesktopOrAppTabBtn = new QPushButton(tr("Desktop && App"), row);
    m_pDesktopOrAppTabBtn->setObjectName(QStringLiteral("desktopOrAppTab"));
    m_pMirrorTabBtn = new QPushButton(tr("Screen mirroring"), row);
    m_pMirrorTabBtn->setObjectName(QStringLiteral("mirrorTab"));
    tabs->addStretch();
    for (QPushButton *tab : {m_pDesktopOrAppTabBtn, m_pMirrorTabBtn}) {
        tab->setFixedSize(156, 28);
        tab->setCheckable(true);
        tab->setCursor(Qt::PointingHandCursor);
        tab->setStyleSheet(QLatin1String(kTabStyle));
        tabs->addWidget(tab);
    }
    tabs->addStretch();
    // The window grows by the row, so the pages keep their height.
    if (parent == this)
        setFixedSize(width(), height() + m_pMirrorTabBtn->height());
    m_pDesktopOrAppTabBtn->setChecked(true);
    connect(m_pDesktopOrAppTabBtn, &QPushButton::clicked, this,
            &shareDesktopOrAppWidget::slot_desktopOrAppShareBtnClicked);
    connect(m_pMirrorTabBtn, &QPushButton::clicked, this, &shareDesktopOrAppWidget::slot_mirrorBtnClicked);
}

void shareDesktopOrAppWidget::slot_desktopOrAppShareBtnClicked()
{
    m_pDesktopOrAppTabBtn->setChecked(true);
    if (m_pDesktopOrAppPage->isVisible())
        return;
    qInfo() << "HHHHH ----- slot_desktopOrAppShareBtnClicked";
    if (m_pMirrorTabBtn)
        m_pMirrorTabBtn->setChecked(false);
    reloadShareItems();
    if (m_pMirrorPage)
        m_pMirrorPage->hide();
    m_pDesktopOrAppPage->show();
}

void shareDesktopOrAppWidget::reloadShareItems()
{
    if (m_pDesktopOrAppPage->isVisible())
        return;
    fillTiles();
    m_pScrollContentWidget->adjustSize();
}

void shareDesktopOrAppWidget::initMirrorPage()
{
    if (m_pMirrorPage)
        return;
    m_pMirrorPage = new QWidget(this);
    m_pMirrorPage->setObjectName(QStringLiteral("mirrorPage"));
    m_pMirrorPage->setFixedSize(690, 412);
    m_pMirrorPage->setAttribute(Qt::WA_TranslucentBackground);
    auto *page = new QHBoxLayout(m_pMirrorPage);
    page->setContentsMargins(0, 32, 0, 0);
    page->setSpacing(0);
    initMirrorMenu();
    initMirrorKindArea();
    page->addWidget(m_pMirrorMenu);
    page->addSpacing(1);
    page->addWidget(m_pMirrorKindArea);
    auto *windowLayout = static_cast<QVBoxLayout *>(layout());
    windowLayout->insertWidget(windowLayout->indexOf(m_pDesktopOrAppPage) + 1, m_pMirrorPage);
    m_pMirrorPage->hide();
    connect(feedbackTipWidget::getInstance(), &feedbackTipWidget::sig_tryAgainClicked, this,
            &shareDesktopOrAppWidget::tryAgain);
    connect(m_pSession, &MirrorCastingSession::companionAddressRenewed, this, [this] {
        if (m_pMirrorKindStack->currentIndex() == CompanionKindPage)
            drawQrCode();
    });
}

void shareDesktopOrAppWidget::initMirrorMenu()
{
    m_pMirrorMenu = new QWidget(m_pMirrorPage);
    m_pMirrorMenu->setObjectName(QStringLiteral("mirrorMenu"));
    m_pMirrorMenu->setFixedWidth(160);
    m_pMirrorMenu->setStyleSheet(QStringLiteral("QWidget#mirrorMenu{background:#F5F6F7;border-bottom-left-radius:8px;}"));
    auto *menu = new QVBoxLayout(m_pMirrorMenu);
    menu->setContentsMargins(8, 8, 8, 0);
    m_pAirplayBtn = kindButton(QStringLiteral(":/resources/mirror/apple_icon.svg"),
                               QStringLiteral(":/resources/mirror/apple_checked_icon.svg"), tr("Airplay"), m_pMirrorMenu);
    m_pAirplayBtn->setObjectName(QStringLiteral("airplayKind"));
    m_pCompanionBtn = kindButton(QStringLiteral(":/resources/mirror/lumetra_icon.svg"),
                                 QStringLiteral(":/resources/mirror/lumetra_checked_icon.svg"), tr("Lumetra mirror"),
                                 m_pMirrorMenu);
    m_pCompanionBtn->setObjectName(QStringLiteral("companionKind"));
    m_pAirplayBtn->setChecked(true);
    menu->addWidget(m_pAirplayBtn);
    menu->addWidget(m_pCompanionBtn);
    menu->addStretch();
    connect(m_pAirplayBtn, &QPushButton::clicked, this, &shareDesktopOrAppWidget::onAirplayBtnClicked);
    connect(m_pCompanionBtn, &QPushButton::clicked, this, &shareDesktopOrAppWidget::onCompanionBtnClicked);
}

void shareDesktopOrAppWidget::initMirrorKindArea()
{
    m_pMirrorKindArea = new QWidget(m_pMirrorPage);
    m_pMirrorKindArea->setObjectName(QStringLiteral("mirrorKindArea"));
    m_pMirrorKindArea->setFixedWidth(529);
    m_pMirrorKindArea->setStyleSheet(
        QStringLiteral("QWidget#mirrorKindArea{background:#F5F6F7;border-bottom-right-radius:8px;}"));
    auto *area = new QVBoxLayout(m_pMirrorKindArea);
    area->setContentsMargins(0, 0, 4, 0);
    m_pMirrorKindStack = new QStackedWidget(m_pMirrorKindArea);
    m_pMirrorKindStack->setObjectName(QStringLiteral("mirrorKindStack"));
    initAirplayPage();
    initCompanionPage();
    m_pMirrorKindStack->addWidget(m_pAirplayPage);
    m_pMirrorKindStack->addWidget(m_pCompanionPage);
    m_pMirrorKindStack->setCurrentIndex(AirplayKindPage);
    area->addWidget(m_pMirrorKindStack);
}

void shareDesktopOrAppWidget::initAirplayPage()
{
    m_pAirplayPage = new QWidget(m_pMirrorKindArea);
    auto *page = new QVBoxLayout(m_pAirplayPage);
    page->setContentsMargins(0, 0, 0, 0);
    m_pAirplayScrollArea = new QScrollArea(m_pAirplayPage);
    m_pAirplayScrollArea->setFrameShape(QFrame::NoFrame);
    m_pAirplayScrollArea->setWidgetResizable(true);
    m_pAirplayScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pAirplayScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pAirplayScrollArea->setStyleSheet(QLatin1String(kScrollAreaStyle));
    m_pAirplayScrollArea->verticalScrollBar()->hide();
    m_pAirplayScrollArea->installEventFilter(this);
    initAirplayContent();
    m_pAirplayScrollArea->setWidget(m_pAirplayContent);
    page->addWidget(m_pAirplayScrollArea);
}

void shareDesktopOrAppWidget::initAirplayContent()
{
    using namespace MirrorPageParts;
    m_pAirplayContent = new QWidget(m_pAirplayScrollArea);
    m_pAirplayContent->setStyleSheet(QStringLiteral("background:#F5F6F7;"));
    auto *content = new QVBoxLayout(m_pAirplayContent);
    content->setContentsMargins(16, 16, 16, 0);
    content->setSpacing(0);
    content->addWidget(textLabel(tr("Step 1"), kHeadingStyle, m_pAirplayContent));
    content->addSpacing(16);
    content->addWidget(textLabel(tr("Connect your iPhone or iPad to the same Wi-Fi network as your computer."),
                                 kTextStyle, m_pAirplayContent));
    content->addSpacing(10);
    m_pAirplayWifiLabel = textLabel(tr("Wi-Fi: "), kTextStyle, m_pAirplayContent);
    m_pAirplayWifiLabel->setObjectName(QStringLiteral("airplayWifiLabel"));
    content->addLayout(networkRow(m_pAirplayWifiLabel, 6));
    content->addSpacing(32);
    content->addWidget(textLabel(tr("Step 2"), kHeadingStyle, m_pAirplayContent));
    content->addSpacing(12);
    m_pAirplayStepLabel = textLabel(tr("Open Control Center, tap screen mirroring, then select \"%1\"from the list."),
                                    kTextStyle, m_pAirplayContent);
    m_pAirplayStepLabel->setObjectName(QStringLiteral("airplayStepLabel"));
    content->addWidget(m_pAirplayStepLabel);
    content->addSpacing(16);
    auto *pictures = new QHBoxLayout;
    pictures->setSpacing(4);
    pictures->addWidget(picture(QStringLiteral(":/resources/mirror/step1_icon.png"), QSize(180, 153), m_pAirplayContent));
    pictures->addWidget(picture(QStringLiteral(":/resources/mirror/arrow.svg"), QSize(40, 24), m_pAirplayContent), 0,
                        Qt::AlignVCenter);
    pictures->addWidget(picture(QStringLiteral(":/resources/mirror/step2_icon.png"), QSize(180, 153), m_pAirplayContent));
    pictures->addStretch();
    content->addLayout(pictures);
    content->addStretch();
}

void shareDesktopOrAppWidget::initCompanionPage()
{
    using namespace MirrorPageParts;
    m_pCompanionPage = new QWidget(m_pMirrorKindArea);
    auto *page = new QVBoxLayout(m_pCompanionPage);
    page->setContentsMargins(16, 16, 16, 0);
    page->setSpacing(0);
    page->addWidget(textLabel(tr("Step 1"), kHeadingStyle, m_pCompanionPage));
    page->addSpacing(16);
    page->addWidget(
        textLabel(tr("Connect your device to the same Wi-Fi network as your computer."), kTextStyle, m_pCompanionPage));
    page->addSpacing(10);
    m_pCompanionWifiLabel = textLabel(tr("Wi-Fi: "), kTextStyle, m_pCompanionPage);
    m_pCompanionWifiLabel->setObjectName(QStringLiteral("companionWifiLabel"));
    m_pCompanionIpLabel = textLabel(tr("IP: "), kTextStyle, m_pCompanionPage);
    m_pCompanionIpLabel->setObjectName(QStringLiteral("companionIpLabel"));
    QHBoxLayout *network = networkRow(m_pCompanionWifiLabel, 7);
    network->addSpacing(40);
    network->addLayout(networkRow(m_pCompanionIpLabel, 7));
    network->addStretch();
    page->addLayout(network);
    page->addSpacing(32);
    page->addWidget(textLabel(tr("Step 2"), kHeadingStyle, m_pCompanionPage));
    page->addSpacing(12);
    auto *step = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    QLabel *open = textLabel(tr("Open \"Lumetra Mirror\" App on your device, scan the QR code to start."), kTextStyle,
                             m_pCompanionPage);
    open->setFixedWidth(321);
    left->addWidget(open);
    left->addSpacing(16);
    auto *tips = new QWidget(m_pCompanionPage);
    tips->setObjectName(QStringLiteral("mirrorTips"));
    tips->setFixedWidth(321);
    tips->setStyleSheet(QStringLiteral("QWidget#mirrorTips{background:#EDF0F2;border-radius:6px;}"));
    auto *tipsLayout = new QVBoxLayout(tips);
    tipsLayout->setContentsMargins(16, 16, 16, 24);
    tipsLayout->setSpacing(0);
    tipsLayout->addWidget(textLabel(tr("Tips:"), kTextStyle, tips));
    tipsLayout->addSpacing(12);
    const QStringList lines{tr("You can scan the QR code to download the app if you don\u2019t have it on your device."),
                            tr("It does not support transmitting sound on Android devices.")};
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            tipsLayout->addSpacing(8);
        auto *row = new QHBoxLayout;
        row->setSpacing(4);
        auto *bullet = new QLabel(tips);
        bullet->setFixedSize(6, 6);
        bullet->setStyleSheet(QStringLiteral("QLabel{background:#5A5B60;border-radius:3px;}"));
        row->addWidget(bullet, 0, Qt::AlignTop);
        QLabel *tip = textLabel(lines.at(i), kTextStyle, tips);
        tip->setFixedWidth(266);
        tip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        row->addWidget(tip);
        tipsLayout->addLayout(row);
    }
    left->addWidget(tips);
    left->addStretch();
    step->addLayout(left);
    const QrArea qr = buildQrArea(m_pCompanionPage, 28, 90);
    m_pQrStack = qr.stack;
    m_pQrSvg = qr.code;
    m_pQrRefreshWidget = qr.refresh;
    m_pQrRefreshLink = qr.refreshLink;
    m_pQrWaitingWidget = qr.waiting;
    connect(m_pQrRefreshWidget, &noNetworkQRWidget::sig_refreshButtonClicked, this,
            &shareDesktopOrAppWidget::slot_refreshLumetraQR);
    connect(m_pQrRefreshLink, &QPushButton::clicked, this, &shareDesktopOrAppWidget::slot_refreshLumetraQR);
    auto *right = new QVBoxLayout;
    right->addWidget(m_pQrStack);
    right->addStretch();
    step->addLayout(right);
    step->addStretch();
    page->addLayout(step);
    page->addStretch();
}

void shareDesktopOrAppWidget::initNetworkThread()
{
    m_pSession->startNetwork(SIGNAL(sig_getLocalIP()), SIGNAL(sig_getWifiName()));
}

void shareDesktopOrAppWidget::slot_mirrorBtnClicked()
{
    m_pMirrorTabBtn->setChecked(true);
    if (!m_pMirrorPage || m_pMirrorPage->isVisible())
        return;
    qInfo() << "HHHHH ----- slot_mirrorBtnClicked";
    m_pDesktopOrAppTabBtn->setChecked(false);
    qInfo() << "--- begin release share resources. ---";
    releaseShareResources();
    qInfo() << "--- end release share resources. ---";
    m_pDesktopOrAppPage->hide();
    qInfo() << "--- begin init airplay server resources. ---";
    m_pSession->ensureAirPlay();
    qInfo() << "--- end init airplay server resources. ---";
    if (m_pSession->hasAirPlay())
        m_pAirplayStepLabel->setText(
            tr("Open Control Center, tap screen mirroring, then select \"%1\"from the list.")
                .arg(CMirrorApple::displayName()));
    qInfo() << "--- begin show mirror widget. ---";
    m_pMirrorPage->show();
    adjustSize();
    qInfo() << "--- end show mirror widget. ---";
    qInfo() << "--- begin send get wifi and ip signal. ---";
    emit sig_getWifiName();
    emit sig_getLocalIP();
    qInfo() << "--- end send get wifi and ip signal. ---";
}

// Each tile leaves the grid by itself, so fillers laid out behind the
// first tiles never take a tile's place.
void shareDesktopOrAppWidget::releaseShareResources()
{
    if ((m_pMirrorPage && m_pMirrorPage->isVisible()) || m_listItemWidget.isEmpty())
        return;
    while (!m_listItemWidget.isEmpty()) {
        desktopOrAppSourceItemWidget *tile = m_listItemWidget.takeFirst();
        m_pGridLayout->removeWidget(tile);
        delete tile;
    }
}

void shareDesktopOrAppWidget::onAirplayBtnClicked()
{
    m_pCompanionBtn->setChecked(false);
    m_pAirplayBtn->setChecked(true);
    if (m_pMirrorKindStack->currentIndex() == AirplayKindPage)
        return;
    m_pMirrorKindStack->setCurrentIndex(AirplayKindPage);
    emit sig_getLocalIP();
}

void shareDesktopOrAppWidget::onCompanionBtnClicked()
{
    if (!m_pSession->companionAllowed()) {
        feedbackTipWidget::popupWidgetNeedManualShow(this, feedbackTipWidget::ICON_ERROR,
                                                     tr("Casting failed. There's already 1 device casting"), 3000);
        MirrorCastingSession::showTipBelowTop(this);
        m_pCompanionBtn->setChecked(false);
        m_pAirplayBtn->setChecked(true);
        return;
    }
    m_pAirplayBtn->setChecked(false);
    m_pCompanionBtn->setChecked(true);
    if (m_pMirrorKindStack->currentIndex() == CompanionKindPage)
        return;
    m_pMirrorKindStack->setCurrentIndex(CompanionKindPage);
    m_pSession->ensureCompanion();
    emit sig_getLocalIP();
    emit sig_getWifiName();
}

void shareDesktopOrAppWidget::showServerErrorTip(int kind)
{
    feedbackTipWidget::hideText();
    m_mirrorType = kind;
    feedbackTipWidget::popupWidgetWithCloseAndTryBtn(this, feedbackTipWidget::ICON_ERROR,
                                                     tr("Failed to load casting server, please "), tr("try again"), 0);
    MirrorCastingSession::showTipBelowTop(this);
}

void shareDesktopOrAppWidget::tryAgain()
{
    m_pSession->restart(m_mirrorType);
    if (m_mirrorType == mirrorDataManager::MirrorTypeLumetra)
        emit sig_getLocalIP();
}

// A late reply goes to the kind shown when it arrives.
void shareDesktopOrAppWidget::slot_getIP(QString strIP)
{
    if (m_pMirrorKindStack->currentIndex() == CompanionKindPage) {
        m_pCompanionIpLabel->setText(tr("IP: ") + strIP);
        if (strIP.isEmpty()) {
            m_pQrStack->setCurrentIndex(MirrorPageParts::QrFailedPage);
            qInfo() << "lumetra mirror server init but no network";
            showServerErrorTip(mirrorDataManager::MirrorTypeLumetra);
            return;
        }
        drawQrCode();
    } else if (strIP.isEmpty()) {
        qInfo() << "apple mirror server init but no network";
        showServerErrorTip(mirrorDataManager::MirrorTypeAirPlay);
        return;
    }
    adjustSize();
}

void shareDesktopOrAppWidget::slot_getWifiName(QString strWifiName)
{
    QLabel *line =
        m_pMirrorKindStack->currentIndex() == CompanionKindPage ? m_pCompanionWifiLabel : m_pAirplayWifiLabel;
    line->setText(tr("Wi-Fi: ") + strWifiName);
    adjustSize();
}

// The code carries only the companion source's own address.
void shareDesktopOrAppWidget::drawQrCode()
{
    m_pQrSvg->load(m_pSession->companionQrCode());
    m_pQrStack->setCurrentIndex(MirrorPageParts::QrCodePage);
}

void shareDesktopOrAppWidget::slot_refreshLumetraQR()
{
    m_pSession->restart(mirrorDataManager::MirrorTypeLumetra);
    emit sig_getLocalIP();
}

void shareDesktopOrAppWidget::slot_startMirror(mirrorDataManager::mirrorType type)
{
    qInfo().nospace() << "HHHHH ----- slot_startMirror, sceneID=" << m_strSceneId << ",channelID=" << m_strChannelId
                      << ",mirror type =" << int(type);
    emit signal_StartMirror(m_strSceneId, m_strChannelId, type);
}

void shareDesktopOrAppWidget::slot_LumetraMirrorStart()
{
    feedbackTipWidget::hideText();
    slot_startMirror(mirrorDataManager::MirrorTypeLumetra);
}

void shareDesktopOrAppWidget::slot_AirplayMirrorStart()
{
    slot_startMirror(mirrorDataManager::MirrorTypeAirPlay);
}

void shareDesktopOrAppWidget::slot_AndroidMirrorStop()
{
    qInfo() << "HHHHH ----- shareDesktopOrAppWidget::slot_AndroidMirrorStop()";
}

void shareDesktopOrAppWidget::slot_AndroidMirrorError()
{
    qInfo() << "HHHHH ----- shareDesktopOrAppWidget::slot_AndroidMirrorError()";
    showServerErrorTip(mirrorDataManager::MirrorTypeLumetra);
}

void shareDesktopOrAppWidget::slot_appleConnectError()
{
    qInfo() << "HHHHH ----- shareDesktopOrAppWidget::slot_appleConnectError()";
    showServerErrorTip(mirrorDataManager::MirrorTypeAirPlay);
}

void shareDesktopOrAppWidget::slot_appleProcessError()
{
    qInfo() << "HHHHH ----- shareDesktopOrAppWidget::slot_appleProcessError()";
    showServerErrorTip(mirrorDataManager::MirrorTypeAirPlay);
}

void shareDesktopOrAppWidget::slot_castRelayStartError()
{
    qInfo() << "HHHHH ----- shareDesktopOrAppWidget::slot_castRelayStartError()";
    showServerErrorTip(mirrorDataManager::MirrorTypeAirPlay);
}

void shareDesktopOrAppWidget::slot_onStopped()
{
    qInfo() << "HHHHH ----- shareDesktopOrAppWidget::slot_onStopped()";
}

void shareDesktopOrAppWidget::slot_onReconnection()
{
    m_pSession->onReconnection();
}

void shareDesktopOrAppWidget::slot_onServerStarted()
{
    feedbackTipWidget::hideText();
    qInfo() << "HHHHH ----- shareDesktopOrAppWidget::slot_onServerStarted()";
}
