/*
 * Shows the pop-up that adds a source to a scene as a new content area. The area's id is drawn in
 * the constructor, but nothing is stored until a source has been picked. An option opens a dialog,
 * a window or a list that belongs to another manager; the answer returns through a slot, most of
 * which compare its scene and channel ids with the guide's own pair. For files, local cameras,
 * shares and mirrors, createArea() then stores the area, hides the guide and announces it on the
 * hub, after which the slot closes the guide. Web cameras and new IP cameras are handed on with
 * the same ids instead. The modal flag is shared by the dialog code, closeWithPopups() and
 * handlePopupEvent(), so that a running dialog is not torn down.
 */
#include "NewChannelUsherWidget.h"
#include "studiodesk/FileDialogFolder.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/ChannelData.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/MoreOperationWindow.h"
#include "studiodesk/scenario/ScenarioIds.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/UsingFileInfoManager.h"
#include "studiodesk/VideoSourceManager.h"
#include "VyoConfirmDialog.h"
#include "studiodesk/channelmanager/SourceOptionWidget2.h"
#include "studiodesk/CaptureSourceRecords.h"
#include "studiodesk/contentmanager/ContentContainerWidget.h"
#include "studiodesk/publish/CloudDiskSington.h"
#include "studiodesk/share/AirPlaySetWidget.h"
#include "studiodesk/share/shareAppHWndManager.h"
#include "studiodesk/share/shareDesktopOrAppWidget.h"
#include "studiodesk/share/shareSourceDataManager.h"
#include "studiodesk/share/WebCamListWidget.h"
#include "studiodesk/share/WebCamSourceManager.h"
#include "vyocommonlib/totalcommon.h"
#include "VyoUtils.h"

#include <QCursor>
#include <QDebug>
#include <QTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const char kUsherBackground[] = ":/res/resources/newui/mainui/s4r6_bg.png";
const int kUsherBackgroundMargin = 10;
const int kUsherTitleHeight = 36;
const int kUsherCloseSize = 18;
// An IP camera list beside its option: 7 px left of the option's right edge,
// 4 px above its top, or ending 4 px below its bottom when opened upwards.
const int kUsherIPListLeftShift = 7;
const int kUsherListOverlap = 4;

QWidget *usherMainWindow()
{
    // May yield null, which centerOnMainWindow() takes as a reason to leave the window where it
    // is.
    return VyoUtils::liveTopLevelWidget(SettingsDataManager::Instance()->getMainWndPtr());
}

// The option's rectangle on the screen.
QRect usherGlobalRect(const QWidget *widget)
{
    // Mapping the origin is needed because an option is a child widget: its geometry() is relative
    // to the parent, while the cursor position it is compared with is in screen coordinates.
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

} // namespace

// The store can be passed in, and a null one falls back to the shared instance. createArea() and
// the web camera path both write to this same store.
NewChannelUsherWidget::NewChannelUsherWidget(QString sceneId, QWidget *parent, EpisodeInfoManager *store)
    : BaseMoveDialogWithBackImage(kUsherBackground, kUsherBackgroundMargin, kUsherBackgroundMargin,
                                  kUsherBackgroundMargin, kUsherBackgroundMargin, false, true, parent)
    , m_strSceneId(std::move(sceneId))
    , m_pStore(store ? store : EpisodeInfoManager::getInstance())
{
    // Closing also deletes the guide, but Qt defers the deletion to the event loop. Slots here
    // rely on that when they still read members after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::Tool);
    setFixedSize(kWidth, kHeight);
    // Drawn once and kept for the guide's whole life, before any list or window is opened. The
    // pickers get this id although no such area exists in the store yet, and isOwnArea()
    // recognises their answers by it.
    m_strChannelId = ScenarioIds::create();
    initUI();
    initConnections();
}

NewChannelUsherWidget::~NewChannelUsherWidget()
{
    // Both lists belong to managers reached through getInstance(), not to the guide, so deleting
    // the guide would not take them down with it.
    VideoSourceManager::getInstance()->closeLocalCameraWindow();
    WebCamSourceManager::getInstance()->hideWebCamListWindow();
}

void NewChannelUsherWidget::initUI()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(1);
    m_pTitleWidget = new QWidget(this);
    m_pTitleWidget->setFixedHeight(kUsherTitleHeight);
    initTitleBar();
    m_pOptionsWidget = new QWidget(this);
    initOptions();
    layout->addWidget(m_pTitleWidget);
    layout->addWidget(m_pOptionsWidget);
}

void NewChannelUsherWidget::initTitleBar()
{
    auto *layout = new QHBoxLayout(m_pTitleWidget);
    layout->setContentsMargins(14, 0, 14, 0);
    layout->setSpacing(0);
    auto *title = new QLabel(tr("Add source"), m_pTitleWidget);
    title->setFixedHeight(20);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title->setStyleSheet(QStringLiteral("QLabel{background:transparent; color:#000000; font-size:13px; "
                                        "font-weight:Medium;}"));
    m_pCloseBtn = new QPushButton(m_pTitleWidget);
    m_pCloseBtn->setObjectName(QStringLiteral("guideCloseButton"));
    m_pCloseBtn->setFixedSize(kUsherCloseSize, kUsherCloseSize);
    m_pCloseBtn->setCursor(Qt::PointingHandCursor);
    m_pCloseBtn->setStyleSheet(QStringLiteral(
        "QPushButton{border:none; background:transparent; image:url(:/res/resources/newui/mainui/close18.svg);}"
        "QPushButton:hover{image:url(:/res/resources/newui/mainui/close18_hover.svg);}"));
    connect(m_pCloseBtn, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(title, 0, Qt::AlignVCenter);
    layout->addStretch();
    layout->addWidget(m_pCloseBtn, 0, Qt::AlignVCenter);
}

void NewChannelUsherWidget::initOptions()
{
    using Slot = void (NewChannelUsherWidget::*)();
    using PosSlot = void (NewChannelUsherWidget::*)(QPoint);
    // One line of the option table. subMenu decides which pointers are used: with it, showList and
    // leave must be set and click stays null; without it, click must be set and the other two stay
    // null. The connect calls below do not test for null.
    struct OptionRow
    {
        SourceOptionWidget2 *NewChannelUsherWidget::*member;
        const char *name;
        const char *title;
        const char *description;
        const char *icon;
        bool subMenu;
        Slot click;       // options without a list
        PosSlot showList;   // options with a list: click and hover
        Slot leave;
    };
    // The order here is the order on screen from top to bottom. QT_TR_NOOP just marks the texts
    // for translation; the lookup happens in the loop through tr(), so the literals must stay
    // inside the macro. The %1 in an icon path is replaced by the resource directory.
    const OptionRow rows[] = {
        {&NewChannelUsherWidget::m_pLocalFileOption, "localFileOption", QT_TR_NOOP("Local files"), QT_TR_NOOP("Image, Video&Doc"),
         "%1/file_flag.svg", false, &NewChannelUsherWidget::slotClickLocalFile, nullptr, nullptr},
        {&NewChannelUsherWidget::m_pShareOption, "shareOption", QT_TR_NOOP("Share screen"), QT_TR_NOOP("Desktop, App"),
         "%1/screen_flag.svg", false, &NewChannelUsherWidget::slotClickShare, nullptr, nullptr},
        {&NewChannelUsherWidget::m_pMirrorOption, "mirrorOption", QT_TR_NOOP("Screen mirroring"), QT_TR_NOOP("Tablet, mobile phone"),
         "%1/air_flag.svg", false, &NewChannelUsherWidget::slotClickAirPlay, nullptr, nullptr},
        {&NewChannelUsherWidget::m_pCloudOption, "cloudOption", QT_TR_NOOP("Cloud files"), QT_TR_NOOP("Select from Lumetra drive"),
         "%1/cloud_flag.svg", false, &NewChannelUsherWidget::slotClickCloud, nullptr, nullptr},
        {&NewChannelUsherWidget::m_pCameraOption, "cameraOption", QT_TR_NOOP("Camera"), QT_TR_NOOP("Touch up, background"),
         "%1/camera_flag.svg", true, nullptr, &NewChannelUsherWidget::slotShowCameraList,
         &NewChannelUsherWidget::slotWillHideCameraList},
        {&NewChannelUsherWidget::m_pIPCameraOption, "ipCameraOption", QT_TR_NOOP("IP Camera"), QT_TR_NOOP("Get remote video stream"),
         "%1/ipcamera_flag.svg", true, nullptr, &NewChannelUsherWidget::slotShowIPCameraList,
         &NewChannelUsherWidget::slotWillHideIPCameraList},
        {&NewChannelUsherWidget::m_pMediaOption, "mediaOption", QT_TR_NOOP("Media"), QT_TR_NOOP("High quality images and videos"),
         "%1/medialib_flag.svg", false, &NewChannelUsherWidget::slotClickMediaLib, nullptr, nullptr},
    };

    auto *layout = new QVBoxLayout(m_pOptionsWidget);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->setSpacing(1);
    for (const OptionRow &row : rows) {
        auto *option = new SourceOptionWidget2(QString::fromLatin1(row.icon).arg(m_strResourceDir), tr(row.title),
                                               tr(row.description), m_pOptionsWidget, row.subMenu);
        option->setObjectName(QString::fromLatin1(row.name));
        // Stores the new option in the member that the row names. The hover slots use the two
        // camera members without a null check, so their rows must stay in the table.
        this->*row.member = option;
        layout->addWidget(option);
        if (row.subMenu) {
            // Click and hover share one slot, so a click on an option whose list was already
            // opened by hovering merely raises that list.
            connect(option, &SourceOptionWidget2::signalClicked, this, row.showList);
            connect(option, &SourceOptionWidget2::signalHoverOnOption, this, row.showList);
            connect(option, &SourceOptionWidget2::signalLeaveOption, this, row.leave);
            continue;
        }
        connect(option, &SourceOptionWidget2::signalClicked, this, row.click);
        // Entering an option without a list has to close a camera list left open by a neighbouring
        // option.
        connect(option, &SourceOptionWidget2::signalHoverOnOption, this,
                &NewChannelUsherWidget::slotHoverOptionWithNoSubMenu);
    }
}

void NewChannelUsherWidget::initConnections()
{
    // The senders below are shared instances that can serve other areas too, so a pick may be
    // meant for someone else and the slots compare ids first. Having the guide as receiver lets Qt
    // drop these connections when it is deleted.
    VideoSourceManager *cameras = VideoSourceManager::getInstance();
    connect(cameras, &VideoSourceManager::signalSelectLocalCamera, this, &NewChannelUsherWidget::slotAddLocalCamera);
    connect(cameras, &VideoSourceManager::signalMouseLeaveWindow, this,
            &NewChannelUsherWidget::slotMouseLeaveLCamWindow);
    connect(CloudDiskSington::getInstance(), &CloudDiskSington::signalCloudFileSelected, this,
            &NewChannelUsherWidget::slotCloudFileSelected);
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalHidePopupDlgWhenStartRecordByHotkey, this,
            &NewChannelUsherWidget::closeWithPopups);
    connect(hub, &BridgeConnector::signalHidePopupDialog, this, &NewChannelUsherWidget::closeWithPopups);
    // This answer comes back over the hub, not from the mirroring window, and joins the normal
    // path in slot_StartMirror().
    connect(hub, &BridgeConnector::signalConfirmedRepaceAppleMirror, this,
            &NewChannelUsherWidget::slot_confirmedReplaceAppleMirror);
    WebCamSourceManager *webCams = WebCamSourceManager::getInstance();
    connect(webCams, &WebCamSourceManager::signalNewIPCamera, this, &NewChannelUsherWidget::slotNewIPCamera);
    connect(webCams, &WebCamSourceManager::signalSelectWebCam, this, &NewChannelUsherWidget::slotSelectWebCamera);
    connect(webCams, &WebCamSourceManager::signalMouseLeaveWindow, this,
            &NewChannelUsherWidget::slotMouseLeaveWebCamWindow);
}

shareDesktopOrAppWidget *NewChannelUsherWidget::shareWindow() const
{
    // Null until the share option is first clicked, and null again after a share or mirror start
    // has closed the window.
    return m_pShareWidget;
}

AirPlaySetWidget *NewChannelUsherWidget::mirrorWindow() const
{
    return m_pMirrorWidget;
}

// ---- Closing and the pop-ups that belong to the guide

// While its file dialog or a notice runs, the guide only hides: closing
// would delete them under the running slot.
void NewChannelUsherWidget::closeWithPopups()
{
    // The windows and lists go first in both cases, so none of them stays on screen when the guide
    // itself is merely hidden.
    if (m_pShareWidget && m_pShareWidget->isVisible())
        m_pShareWidget->close();
    if (m_pMirrorWidget && m_pMirrorWidget->isVisible())
        m_pMirrorWidget->close();
    VideoSourceManager::getInstance()->closeLocalCameraWindow();
    WebCamSourceManager::getInstance()->hideWebCamListWindow();
    if (m_bModalOpen) {
        hide();
        // Remembered for endModal(), which turns the hidden state into a real close.
        m_bCloseAfterModal = true;
        return;
    }
    close();
}

// A close asked for while the dialog ran happens once the pick is handled,
// so a hidden guide never outlives it (the next request would find it with
// its old ids).
void NewChannelUsherWidget::endModal()
{
    m_bModalOpen = false;
    // The zero timer lets the calling slot go on with its members before the close runs from the
    // event loop. Passing the guide as context cancels the call if it has been deleted by then.
    if (m_bCloseAfterModal)
        QTimer::singleShot(0, this, [this] { close(); });
}

// The share and mirroring windows are modal to the user's eye: while one
// shows, every press is the guide's.
bool NewChannelUsherWidget::handlePopupEvent(QPoint globalPos)
{
    // True means that the press belongs to the guide. A running dialog lies outside the guide's
    // rectangle, so without this test a press in it would count as a press elsewhere.
    if (m_bModalOpen)
        return true;
    if (m_pShareWidget && m_pShareWidget->isVisible())
        return true;
    if (m_pMirrorWidget && m_pMirrorWidget->isVisible())
        return true;
    // The managers are asked with both ids, so a list or cloud window opened for another area does
    // not claim the press on this guide's behalf.
    if (VideoSourceManager::getInstance()->containsPointFor(m_strSceneId, m_strChannelId, globalPos))
        return true;
    if (CloudDiskSington::getInstance()->containsPointFor(m_strSceneId, m_strChannelId, globalPos))
        return true;
    if (WebCamSourceManager::getInstance()->containsPointFor(m_strSceneId, m_strChannelId, globalPos))
        return true;
    // The guide is a top-level window, so geometry() is already in screen coordinates and can be
    // compared with the press directly.
    return geometry().contains(globalPos);
}

// Callers show the window first, so that its geometry has its real size. With a main window at
// left 100 and 1200 wide, a window 400 wide goes to 100 + 600 - 200 = 500; the vertical position
// is found the same way. If either window is null, nothing moves.
void NewChannelUsherWidget::centerOnMainWindow(QWidget *w)
{
    QWidget *main = usherMainWindow();
    if (!w || !main)
        return;
    const QRect m = main->geometry();
    const QRect r = w->geometry();
    w->move(m.left() + m.width() / 2 - r.width() / 2, m.top() + m.height() / 2 - r.height() / 2);
}

// ---- Hovering the options and the two camera lists

void NewChannelUsherWidget::slotHoverOptionWithNoSubMenu()
{
    // The highlight is cleared by hand because an option stays highlighted while its list is open,
    // even after the cursor has left the option itself.
    m_pCameraOption->setHoverState(false);
    VideoSourceManager::getInstance()->closeLocalCameraWindow();
    m_pIPCameraOption->setHoverState(false);
    WebCamSourceManager::getInstance()->hideWebCamListWindow();
}

// A list already shown keeps its place and its area.
void NewChannelUsherWidget::slotShowCameraList(QPoint gPos)
{
    // The other camera list is closed before this one opens, so the two never compete for the same
    // place beside the options.
    m_pIPCameraOption->setHoverState(false);
    WebCamSourceManager::getInstance()->hideWebCamListWindow();
    VideoSourceManager *cameras = VideoSourceManager::getInstance();
    MoreOperationWindow *list = cameras->localCameraWindow();
    if (list && list->isVisible()) {
        list->raise();
        return;
    }
    cameras->showLocalCameraWindow(m_strSceneId, m_strChannelId, gPos, false);
}

void NewChannelUsherWidget::slotShowIPCameraList(QPoint gPos)
{
    m_pCameraOption->setHoverState(false);
    VideoSourceManager::getInstance()->closeLocalCameraWindow();
    WebCamSourceManager *webCams = WebCamSourceManager::getInstance();
    WebCamListWidget *list = webCams->webCamListWindow();
    // The position below depends on the list's height, so without a list object there is nothing
    // to place.
    if (!list)
        return;
    if (list->isVisible()) {
        list->raise();
        return;
    }
    // The slot receives the option's top right corner: for (500, 300) the list starts at (493,
    // 296), slightly overlapping the option so the cursor can cross over without a gap.
    QPoint topLeft(gPos.x() - kUsherIPListLeftShift, gPos.y() - kUsherListOverlap);
    const QRect available = totalcommon::getScreen(topLeft)->availableGeometry();
    // Top plus height is used because QRect::bottom() is one pixel less. With an available area
    // ending at 1040, an option at y 800 and a list 300 high, 796 + 300 = 1096 does not fit, so
    // the list moves up and ends at 804 plus the option's height. A list that ends exactly on the
    // limit still opens downwards.
    if (available.top() + available.height() < topLeft.y() + list->height())
        topLeft = QPoint(gPos.x() - kUsherIPListLeftShift,
                         gPos.y() + SourceOptionWidget2::kHeight - list->height() + kUsherListOverlap);
    webCams->showWebCamListWindow(m_strSceneId, m_strChannelId, topLeft);
}

// Decides what a leave event means by looking at where the cursor is now. Leaving the option for
// its list must keep both, while leaving either for somewhere else must end both. The closing call
// is passed in because the two managers close their lists differently.
void NewChannelUsherWidget::keepOrCloseList(SourceOptionWidget2 *option, QWidget *list,
                                            const std::function<void()> &close)
{
    const QPoint cursor = QCursor::pos();
    // With no list there is nothing to close; the highlight just follows whether the cursor is
    // still over the option.
    if (!list) {
        if (!usherGlobalRect(option).contains(cursor))
            option->setHoverState(false);
        return;
    }
    // The list's rectangle alone counts here, not the option's: a cursor outside it closes the
    // list even if it is still over the option.
    if (!list->geometry().contains(cursor)) {
        option->setHoverState(false);
        close();
        return;
    }
    // A hidden list keeps its old rectangle, so the cursor can lie inside it with nothing on
    // screen; the highlight is then left as it is.
    if (list->isVisible())
        option->setHoverState(true);
}

void NewChannelUsherWidget::slotWillHideCameraList()
{
    VideoSourceManager *cameras = VideoSourceManager::getInstance();
    keepOrCloseList(m_pCameraOption, cameras->localCameraWindow(), [cameras] { cameras->closeLocalCameraWindow(); });
}

void NewChannelUsherWidget::slotMouseLeaveLCamWindow()
{
    // Leaving the list asks the same question as leaving the option, so both signals end in the
    // same check.
    slotWillHideCameraList();
}

void NewChannelUsherWidget::slotWillHideIPCameraList()
{
    WebCamSourceManager *webCams = WebCamSourceManager::getInstance();
    keepOrCloseList(m_pIPCameraOption, webCams->webCamListWindow(), [webCams] { webCams->hideWebCamListWindow(); });
}

void NewChannelUsherWidget::slotMouseLeaveWebCamWindow()
{
    slotWillHideIPCameraList();
}

// ---- The options that open another subsystem's picker or window

void NewChannelUsherWidget::slotClickShare()
{
    // Built on the first click and reused while the pointer is set. The connections sit inside
    // this branch so that repeated clicks do not connect them again and deliver one pick several
    // times.
    if (!m_pShareWidget) {
        m_pShareWidget = new shareDesktopOrAppWidget(m_strSceneId, m_strChannelId, this);
        m_pShareWidget->refreshSystemAudioCheckBox();
        connect(m_pShareWidget, &shareDesktopOrAppWidget::signal_AddShareSoure, this,
                &NewChannelUsherWidget::slot_AddShareSource);
        BridgeConnector *hub = BridgeConnector::getInstance();
        // Adding or removing a screen closes the window instead of updating it; the next click on
        // the option shows it again.
        connect(hub, &BridgeConnector::signalAddScreen, m_pShareWidget, &QWidget::close);
        connect(hub, &BridgeConnector::signalRemoveScreen, m_pShareWidget, &QWidget::close);
        connect(m_pShareWidget, &shareDesktopOrAppWidget::signal_StartMirror, this,
                &NewChannelUsherWidget::slot_StartMirror);
    }
    m_pShareWidget->show();
    m_pShareWidget->activateWindow();
    m_pShareWidget->raise();
    centerOnMainWindow(m_pShareWidget);
}

void NewChannelUsherWidget::slotClickAirPlay()
{
    if (!m_pMirrorWidget) {
        m_pMirrorWidget = new AirPlaySetWidget(m_strSceneId, m_strChannelId, this);
        connect(m_pMirrorWidget, &AirPlaySetWidget::signal_StartMirror, this,
                &NewChannelUsherWidget::slot_StartMirror);
    }
    m_pMirrorWidget->show();
    m_pMirrorWidget->activateWindow();
    m_pMirrorWidget->raise();
    centerOnMainWindow(m_pMirrorWidget);
}

void NewChannelUsherWidget::slotClickCloud()
{
    CloudDiskSington *cloudDisk = CloudDiskSington::getInstance();
    // The cloud window gets the target pair before it is shown, and slotCloudFileSelected()
    // accepts a pick only if it carries this same pair.
    cloudDisk->setTargetChannel(m_strSceneId, m_strChannelId);
    cloudDisk->showCloudDiskWindow(true);
}

void NewChannelUsherWidget::slotClickMediaLib()
{
    // No ids travel with this request, unlike those of the other pickers; a library pick reaches
    // slotMediaLibFileSelected() as a bare path.
    emit BridgeConnector::getInstance()->signalShowMediaLibWidget(true, QString());
}

// ---- Creating the area

bool NewChannelUsherWidget::isOwnArea(const QString &sceneId, const QString &channelId) const
{
    // Both ids must match. This is what keeps a guide from creating its area for a pick that was
    // made for another one.
    return sceneId == m_strSceneId && channelId == m_strChannelId;
}

// Storing comes before announcing, because the hub signal carries just the two ids and a receiver
// has to find the area behind them. On failure nothing is announced, the guide stays as it is and
// the caller must stop. On success the guide is hidden but not closed, leaving the close to the
// caller after its remaining steps.
bool NewChannelUsherWidget::createArea(const QList<SourceData> &sources)
{
    if (!m_pStore->addChannel(m_strSceneId, ChannelData::newContentArea(m_strChannelId, tr("Area"), sources))) {
        qInfo() << "add channel to ini failed";
        return false;
    }
    hide();
    emit BridgeConnector::getInstance()->signalAddChannelById(m_strSceneId, m_strChannelId);
    return true;
}

// Blocks until the notice is dismissed. Events keep running meanwhile, so the flag must be set
// before exec(): a hub request to close then just hides the guide, and presses on the notice count
// as its own.
void NewChannelUsherWidget::showNotice(QWidget *parent, const QString &text)
{
    VyoConfirmDialog notice(parent, tr("Notice"), text, 1, true, VyoConfirmDialog::tr("OK"),
                            VyoConfirmDialog::tr("cancel"), true, QSize(420, 210), false);
    m_bModalOpen = true;
    notice.exec();
    endModal();
}

void NewChannelUsherWidget::slotClickLocalFile()
{
    const QString caption = tr("Open local files");
    const QString filter = ContentContainerWidget::fileDialogFilter();
    m_bModalOpen = true;
    // An injected chooser takes the place of the system dialog and has to follow the same
    // convention: it returns the path, or an empty string when the user cancels.
    const QString path = m_fileChooser ? m_fileChooser(this, caption, filter)
                                       : QFileDialog::getOpenFileName(
                                             window(), caption,
                                             FileDialogFolder::start(FileDialogFolder::Kind::Documents), filter);
    FileDialogFolder::remember(path);
    // The flag is cleared before the checks below because showNotice() sets and clears it again
    // for its own dialog.
    endModal();
    if (path.isEmpty())
        return;
    QString name;
    SupportedFileType::Code kind = SupportedFileType::NoFileType;
    qint64 size = 0;
    QString suffix;
    // The check also fills in name, kind, size and suffix, which are used below after a valid
    // result. The other results return before createArea(), so a refused file leaves no empty area
    // behind and the guide stays open for another choice.
    switch (ContentContainerWidget::isLocalFileValid(path, name, kind, size, suffix)) {
    case ContentContainerWidget::FileValid:
        break;
    case ContentContainerWidget::ImageSizeExceeded:
        showNotice(usherMainWindow(), tr("The maximum image size is 20MB."));
        return;
    case ContentContainerWidget::FileSizeExceeded:
        showNotice(this, tr("The maximum file size is 500MB."));
        return;
    default:
        qInfo() << "there must be something wrong";
        return;
    }
    const QString md5 = UsingFileInfoManager::fileKey(path, size);
    // The area is stored and announced first, without sources, since the following signal refers
    // to it by its ids and delivers the file into it.
    if (!createArea())
        return;
    emit BridgeConnector::getInstance()->signalAddLocalFileToNewlyChannel(m_strSceneId, m_strChannelId, kind, path,
                                                                          md5, name, suffix, false);
    close();
}

// Neither existence nor size is checked here: the new area's container does.
void NewChannelUsherWidget::slotMediaLibFileSelected(QString strFilePath)
{
    const QFileInfo info(strFilePath);
    // Lower case makes the type lookup independent of how the file is spelled: "Photo.JPG" gives
    // "jpg". The name passed on below keeps inner dots, so "a.b.png" becomes "a.b".
    const QString suffix = info.suffix().toLower();
    const int kind = ContentContainerWidget::mediaLibraryFileType(suffix);
    const QString md5 = UsingFileInfoManager::fileKey(strFilePath, info.size());
    if (!createArea())
        return;
    emit BridgeConnector::getInstance()->signalAddLocalFileToNewlyChannel(
        m_strSceneId, m_strChannelId, kind, strFilePath, md5, info.completeBaseName(), suffix, true);
    close();
}

void NewChannelUsherWidget::slotCloudFileSelected(QString sceneId, QString channelId, int fileType, QString name,
                                                  QString description, QString suffix, QString uniqueUrl)
{
    // An answer without a target is dropped before the comparison, so empty ids can never count as
    // a match.
    if (sceneId.isEmpty() || channelId.isEmpty() || !isOwnArea(sceneId, channelId))
        return;
    if (!createArea())
        return;
    emit BridgeConnector::getInstance()->signalAddCloudFileToNewlyChannel(sceneId, channelId, fileType, name,
                                                                          description, suffix, uniqueUrl);
    close();
}

void NewChannelUsherWidget::slotAddLocalCamera(QString sceneId, QString channelId, QString text, QVariant var)
{
    if (!isOwnArea(sceneId, channelId))
        return;
    // The display text and the full name are separate: the text may be shown to the user, but
    // without the full name there is no device to record, so the pick is dropped and the guide
    // stays open.
    const QString fullName = var.toString();
    if (fullName.isEmpty()) {
        qInfo() << "the camera full name is empty";
        return;
    }
    VideoSourceManager::getInstance()->closeLocalCameraWindow();
    // A camera goes into the area as its first source in the same store call, so no second signal
    // is needed as with files.
    if (createArea({CaptureSourceRecords::localCamera(text, fullName)}))
        close();
}

// The camera manager creates the area itself; the guide closes either way.
void NewChannelUsherWidget::slotSelectWebCamera(QString sceneId, QString channelId, QString id)
{
    if (!isOwnArea(sceneId, channelId))
        return;
    WebCamSourceManager *webCams = WebCamSourceManager::getInstance();
    webCams->hideWebCamListWindow();
    WebCamInfo camera;
    if (!webCams->getWebCamInfoById(id, camera)) {
        qInfo() << "can not find the web cam";
        close();
        return;
    }
    close();
    // The guide is closed already, but its members are still readable because its deletion waits
    // for the event loop. The store is passed along so that the manager writes where createArea()
    // would have written.
    webCams->addWebCamToChannel(camera, m_strSceneId, m_strChannelId, true, m_pStore);
}

void NewChannelUsherWidget::slotNewIPCamera(QString sceneId, QString channelId)
{
    if (!isOwnArea(sceneId, channelId))
        return;
    WebCamSourceManager::getInstance()->hideWebCamListWindow();
    // Nothing is created here: the request goes out on the hub with the ids reserved for this
    // guide, which are still readable after close() because deletion is deferred.
    close();
    emit BridgeConnector::getInstance()->signalNewIPCamera(m_strSceneId, m_strChannelId, true);
}

// Called at each accepted share pick; the flag limits the call to the manager to the first one.
void NewChannelUsherWidget::registerOwnWindowsOnce()
{
    if (m_bOwnWindowsRegistered)
        return;
    shareSourceDataManager::getInstance()->watchWithStudioWindows();
    m_bOwnWindowsRegistered = true;
}

void NewChannelUsherWidget::slot_AddShareSource(QString strSceneId, QString strChannelId, shareScreenInfo shareInfo)
{
    if (!isOwnArea(strSceneId, strChannelId))
        return;
    registerOwnWindowsOnce();
    if (m_pShareWidget)
        m_pShareWidget->close();
    // Clearing the pointer makes the next click on the option build a new window instead of
    // showing the closed one.
    m_pShareWidget = nullptr;
    // This test follows the closing, so a pick of another type still ends the share window but
    // creates no area and leaves the guide open.
    if (shareInfo.type != SourceType::SharedScreen && shareInfo.type != SourceType::SharedWindow)
        return;
    const SourceData source = CaptureSourceRecords::share(shareInfo);
    // A shared window is also registered by its handle; a shared screen needs nothing beyond its
    // record.
    if (shareInfo.type == SourceType::SharedWindow)
        shareAppHWndManager::getInstance()->addSharedWindow(shareInfo.target.hwnd);
    if (createArea({source}))
        close();
}

// A mirror can be started from the share window as well as from the mirroring window, so both are
// closed whichever one sent the request.
void NewChannelUsherWidget::closeShareAndMirrorWindows()
{
    if (m_pShareWidget)
        m_pShareWidget->close();
    m_pShareWidget = nullptr;
    if (m_pMirrorWidget)
        m_pMirrorWidget->close();
    m_pMirrorWidget = nullptr;
}

// The name gains the digit 1 when the registry lists this area under the
// other kind already.
void NewChannelUsherWidget::slot_StartMirror(QString strSceneId, QString strChannelId,
                                             mirrorDataManager::mirrorType type)
{
    if (!isOwnArea(strSceneId, strChannelId))
        return;
    closeShareAndMirrorWindows();
    if (type != mirrorDataManager::MirrorTypeLumetra && type != mirrorDataManager::MirrorTypeAirPlay)
        return;
    mirrorDataManager *mirrors = mirrorDataManager::getInstance();
    const bool airPlay = type == mirrorDataManager::MirrorTypeAirPlay;
    // Asks for the opposite kind: an AirPlay start looks for an Android entry of this area, and
    // the other way round. This has to happen before the new entry is added further down.
    const bool otherKind = airPlay ? mirrors->hasAndroidMirrorChannel(strSceneId, strChannelId)
                                   : mirrors->hasAirPlayMirrorChannel(strSceneId, strChannelId);
    const SourceData source = CaptureSourceRecords::mirror(type, otherKind);
    // The registry is changed only after the area has been stored, so a failed store leaves no
    // mirror entry for an area that does not exist.
    if (!createArea({source}))
        return;
    if (airPlay)
        mirrors->addAirPlayMirrorChannel(strSceneId, strChannelId);
    else
        mirrors->addAndroidMirrorChannel(strSceneId, strChannelId);
    close();
}

void NewChannelUsherWidget::slot_confirmedReplaceAppleMirror(QString strSceneId, QString strChannelId)
{
    // The ids are compared in the called slot, so a confirmation meant for another area ends there
    // without effect.
    slot_StartMirror(strSceneId, strChannelId, mirrorDataManager::MirrorTypeAirPlay);
}
