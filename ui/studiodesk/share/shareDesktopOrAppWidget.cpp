#include "shareDesktopOrAppWidget.h"

#include "BridgeConnector.h"
#include "SettingsDataManager.h"
#include "SourceType.h"
#include "capture/CSSCaptureType.h"
#include "channelmanager/desktopOrAppSourceItemWidget.h"
#include "feedbackTipWidget.h"
#include "platform/X11Windows.h"
#include "recordmanager/recordVideoManager.h"
#include "shareAppHWndManager.h"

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
#include <QVBoxLayout>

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
}

shareDesktopOrAppWidget::~shareDesktopOrAppWidget()
{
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
    for (int i = 0; i < m_listShareInfo.size(); ++i) {
        const shareScreenInfo &entry = m_listShareInfo.at(i);
        if (entry.type != int(SourceType::SharedScreen) && entry.type != int(SourceType::SharedWindow))
            continue;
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
    addGridFillers(m_pGridLayout, m_listShareInfo.size());
    m_pGridLayout->update();
    m_pScrollContentWidget->adjustSize();
    m_pScrollContentWidget->update();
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
    } else if (watched == m_pScrollArea && (type == QEvent::Enter || type == QEvent::Leave)) {
        if (QScrollBar *bar = m_pScrollArea->verticalScrollBar())
            bar->setVisible(type == QEvent::Enter);
    } else if (watched == m_pAudioTipBtn) {
        if (type == QEvent::HoverEnter || type == QEvent::Enter)
            showAudioToolTip();
        else if ((type == QEvent::HoverLeave || type == QEvent::Leave) && m_pAudioToolTip)
            m_pAudioToolTip->hide();
    }
    return QObject::eventFilter(watched, event);
}
