/*
 * Hosts the cloud-drive page in a frameless window and turns a file opened there into one
 * announced source description. The page's profile signal starts a pick: slotCloudFileProfile
 * filters it and asks the web service through one of two proxies, then the matching reply slot
 * reads the answer, hides the window and emits signalCloudFileSelected with the ids last set.
 * Painting and button placement depend on m_bMaximized, so it has to change before the window
 * takes its new size. The close button merely hides the window, so the page and the target survive
 * until the next show.
 */
#include "MyCloudDiskWindow.h"

#include "CommonWebProxy.h"
#include "VyoConfirmDialog.h"
#include "VyoUtils.h"
#include "capture/nativeBridge/CloudDiskWebView.h"
#include "studiodesk/BridgeConnector.h"
#include "studiodesk/contentmanager/FileFilterTable.h"
#include "studiodesk/SupportedFileType.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The constructor hands the base class the same four numbers, so change them together. At the
// picker size they leave the page 1077 - 94 = 983 by 778 - 100 = 678 pixels.
const QMargins kNormalMargins(47, 37, 47, 63);
const QSize kPickerSize(1077, 778);
const int kTitleButtonSize = 30;

// The normal and hover images follow the name: cloud_min gives cloud_min.png and
// cloud_min_hover.png. The checked images are cloud_restore whatever the name is, so a second
// checkable button would show the restore icon too.
QString buttonStyle(const QString &name, bool checkable)
{
    const QString base = QStringLiteral(":/resources/common_icons/");
    QString style = QStringLiteral("QPushButton{border:none;border-image:url(%1%2.png);}"
                                   "QPushButton:hover{border-image:url(%1%2_hover.png);}")
                        .arg(base, name);
    if (checkable)
        style += QStringLiteral("QPushButton:checked{border-image:url(%1cloud_restore.png);}"
                                "QPushButton:checked:hover{border-image:url(%1cloud_restore_hover.png);}")
                     .arg(base);
    return style;
}

bool isPicture(const QString &ext)
{
    const SupportedFileType::Code kind = FileFilterTable::localKindOf(ext);
    return kind == SupportedFileType::Picture || kind == SupportedFileType::WebpPicture;
}

} // namespace

MyCloudDiskWindow::MyCloudDiskWindow(QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/resources/channels/cloud_bg.png"), 47, 37, 47, 63, true, true,
                                  parent)
    , m_parser(QUrl(VyoUtils::getCDNUrl(false), QUrl::StrictMode))
{
    setObjectName(QStringLiteral("MyCloudDiskWindow"));
    // Both kinds of request answer through the same proxy signal, so each has its own proxy; that
    // is how a reply reaches the slot that understands it.
    m_pFileInfoProxy = new CommonWebProxy(this);
    m_pDownloadUrlProxy = new CommonWebProxy(this);
    connect(m_pFileInfoProxy, &CommonWebProxy::signalCommonRequestSucced, this,
            &MyCloudDiskWindow::slotGetFileInfoFinished);
    connect(m_pDownloadUrlProxy, &CommonWebProxy::signalCommonRequestSucced, this,
            &MyCloudDiskWindow::slotGetDownloadUrlFinished);
    resize(kPickerSize);
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setSpacing(0);
    m_pLayout->setContentsMargins(kNormalMargins);
    m_pWebView = new CloudDiskWebView(CloudDiskBridge::FromStudio, nullptr);
    m_pWebView->setObjectName(QStringLiteral("cloudDiskView"));
    connect(this, &MyCloudDiskWindow::signalNotifyHidePopup, m_pWebView,
            &CloudDiskWebView::signalNotifyWebviewHidePopup);
    connect(m_pWebView, &CloudDiskWebView::signalFileProfile, this, &MyCloudDiskWindow::slotCloudFileProfile);
    m_pWebView->show();
    // The view was made without a parent; adding it to this window's layout makes the window its
    // parent and owner.
    m_pLayout->addWidget(m_pWebView);
    buildTitleButtons();
}

MyCloudDiskWindow::~MyCloudDiskWindow() = default;

void MyCloudDiskWindow::buildTitleButtons()
{
    m_pTitleBtnWidget = new QWidget(this);
    auto *layout = new QHBoxLayout(m_pTitleBtnWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const auto makeButton = [this, layout](const char *name, const QString &tip, bool checkable) {
        auto *button = new QPushButton(m_pTitleBtnWidget);
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedSize(kTitleButtonSize, kTitleButtonSize);
        button->setFlat(true);
        button->setCheckable(checkable);
        button->setToolTip(tip);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(buttonStyle(QString::fromLatin1(name), checkable));
        layout->addWidget(button);
        return button;
    };
    m_pMinBtn = makeButton("cloud_min", tr("Minimize"), false);
    m_pMaxBtn = makeButton("cloud_max", tr("Maximize"), true);
    m_pCloseBtn = makeButton("cloud_close", tr("Close"), false);
    // Three 30 pixel buttons without spacing make a strip of 90 by 30. resizeEvent subtracts this
    // width, so it must be settled before the first placement.
    m_pTitleBtnWidget->adjustSize();
    connect(m_pMinBtn, &QPushButton::clicked, this, [this] {
        emit signalMinButtonClicked();
        // Adding the flag instead of replacing the state keeps the maximised bit, so a maximised
        // picker comes back maximised.
        setWindowState(windowState() | Qt::WindowMinimized);
        emit signalNotifyHidePopup();
    });
    connect(m_pMaxBtn, &QPushButton::clicked, this, &MyCloudDiskWindow::onMaxClicked);
    connect(m_pCloseBtn, &QPushButton::clicked, this, &MyCloudDiskWindow::onCloseClicked);
}

// The ids are read when a pick is announced, not when the request is sent, so a reply still on its
// way goes to the target set by then.
void MyCloudDiskWindow::setTargetChannel(QString sceneId, QString channelId)
{
    m_strSceneId = sceneId;
    m_strChannelId = channelId;
}

// The restriction lives in the parser; slotCloudFileProfile does not consult it before asking the
// web service.
void MyCloudDiskWindow::setSelectFileType(bool onlyImage)
{
    m_parser.setOnlyImage(onlyImage);
}

// Qt applies a changed modality only when the window is next shown, so set it while the picker is
// hidden.
void MyCloudDiskWindow::setModal(bool modal)
{
    setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
}

// Also shows the window, because showNormal makes it visible as well as clearing the maximised and
// minimised states. It leaves m_bMaximized alone; callers set that first.
void MyCloudDiskWindow::applyNormalLayout()
{
    m_pMaxBtn->setChecked(false);
    m_pLayout->setContentsMargins(kNormalMargins);
    showNormal();
    setAttribute(Qt::WA_TranslucentBackground, true);
}

void MyCloudDiskWindow::applyMaximizedLayout()
{
    m_pMaxBtn->setChecked(true);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    setAttribute(Qt::WA_TranslucentBackground, false);
}

void MyCloudDiskWindow::updateMaximizedLayout()
{
    if (!m_bMaximized) {
        applyNormalLayout();
        return;
    }
    applyMaximizedLayout();
    showMaximized();
}

void MyCloudDiskWindow::onMaxClicked()
{
    // Popups of the page are dismissed before the geometry changes under them.
    emit signalNotifyHidePopup();
    if (m_bMaximized) {
        m_bMaximized = false;
        applyNormalLayout();
        return;
    }
    m_bMaximized = true;
    applyMaximizedLayout();
    setWindowState(windowState() | Qt::WindowMaximized);
}

void MyCloudDiskWindow::onCloseClicked()
{
    emit signalNotifyHidePopup();
    // Resets the window to its normal form while still visible, so the next show starts
    // unmaximised and centred again.
    m_bMaximized = false;
    applyNormalLayout();
    m_bCenterOnShow = true;
    hide();
    emit signalCloseButtonClicked();
    setModal(false);
}

// The position is in global coordinates, as is the geometry of a top-level window. The transparent
// margins around the page count as inside, and visibility is not tested.
bool MyCloudDiskWindow::containsPointFor(QString sceneId, QString channelId, QPoint pos) const
{
    return sceneId == m_strSceneId && channelId == m_strChannelId && geometry().contains(pos);
}

void MyCloudDiskWindow::paintEvent(QPaintEvent *event)
{
    if (!m_bMaximized) {
        BaseMoveDialogWithBackImage::paintEvent(event);
        return;
    }
    // The maximised window has no translucent background and no margins, so a plain white fill
    // replaces the background image of the base class.
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), Qt::white);
}

void MyCloudDiskWindow::resizeEvent(QResizeEvent *event)
{
    // The strip does not exist until buildTitleButtons has run, hence the test. In the normal
    // state its right edge meets the 47 pixel margin: at width 1077 it starts at 1077 - 90 - 47 =
    // 940.
    if (m_pTitleBtnWidget) {
        if (m_bMaximized)
            m_pTitleBtnWidget->move(width() - m_pTitleBtnWidget->width() - 14, 9);
        else
            m_pTitleBtnWidget->move(width() - m_pTitleBtnWidget->width() - 47, 45);
        // The page fills the same area, so the strip is kept on top of it to stay visible and
        // clickable.
        m_pTitleBtnWidget->raise();
    }
    BaseMoveDialogWithBackImage::resizeEvent(event);
}

// Centred over the main window at the first show and after the close button;
// a main window that does not answer leaves the picker where it is. A page
// that has loaded is loaded again, so it lists the files added since.
void MyCloudDiskWindow::showEvent(QShowEvent *event)
{
    qInfo() << "";
    if (m_bCenterOnShow) {
        QRect mainWindow;
        // The receiver fills the rectangle through the signal's argument, so it has to answer
        // before emit returns. For a main window of 1920 by 1080 at the origin the centre is (959,
        // 539), which puts a 1077 by 778 picker at (421, 150).
        emit BridgeConnector::getInstance()->signalGetMainWindowRect(mainWindow);
        if (mainWindow.isValid())
            move(mainWindow.center().x() - width() / 2, mainWindow.center().y() - height() / 2);
        m_bCenterOnShow = false;
    }
    if (m_pWebView->isLoadedFinished())
        m_pWebView->refreshWebpage();
    BaseMoveDialogWithBackImage::showEvent(event);
}

void MyCloudDiskWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange) {
        const bool active = isActiveWindow();
        emit signalWindowStateChanged(active);
        if (!active)
            emit signalNotifyHidePopup();
    } else if (event->type() == QEvent::WindowStateChange) {
        // Here the flag means not minimised, so it is true for a restored or maximised window even
        // if that window is not active.
        emit signalWindowStateChanged(!(windowState() & Qt::WindowMinimized));
    }
    BaseMoveDialogWithBackImage::changeEvent(event);
}

void MyCloudDiskWindow::slotCloudFileProfile(QString fileId, QString fileName, double size, QString ext)
{
    // The size is taken in units of 1024 bytes and rounded up: 20480 gives 20971520 bytes and
    // passes, 20480.5 gives 20972032 and is refused if the file is a picture. Other kinds have no
    // size limit here.
    const double bytes = std::ceil(size * 1024.0);
    if (isPicture(ext) && bytes > double(MaxPictureBytes)) {
        showNotice(tr("The image size should not exceed 20M"));
        return;
    }
    if (fileId.isEmpty()) {
        qInfo() << "the cloud file has no id; nothing is asked";
        return;
    }
    if (ext.compare(QLatin1String("webp"), Qt::CaseInsensitive) == 0) {
        // slotGetDownloadUrlFinished takes only the path from its reply, so the name has to wait
        // here.
        m_strPendingFileName = fileName;
        m_pDownloadUrlProxy->getCloudFileDownloadUrl(fileId);
        return;
    }
    m_pFileInfoProxy->getCloudFileInfoFromOcuviHost(fileId);
}

void MyCloudDiskWindow::slotGetFileInfoFinished(QByteArray resData)
{
    slotCloudFileInfo(QString::fromUtf8(resData));
}

void MyCloudDiskWindow::slotCloudFileInfo(QString strJson)
{
    CloudFileInfoParser::Pick pick;
    // On failure the picker stays open, so the user can choose another file.
    if (!m_parser.parseCloudFileInfo(strJson, &pick)) {
        qInfo().noquote() << QStringLiteral("file format not supported, file json is (%1)").arg(strJson.left(2000));
        showNotice(tr("File format not supported."));
        return;
    }
    hide();
    // Without a complete target the pick is dropped, although the window has already been hidden.
    if (!m_strSceneId.isEmpty() && !m_strChannelId.isEmpty())
        emit signalCloudFileSelected(m_strSceneId, m_strChannelId, pick.type, pick.fileName, pick.description,
                                     pick.suffix, pick.uniqueUrl);
}

void MyCloudDiskWindow::slotGetDownloadUrlFinished(QByteArray resData)
{
    // Malformed JSON yields an empty object and so ends at the missing data field; a data field
    // that is no object ends at the next test.
    const QJsonObject answer = QJsonDocument::fromJson(resData).object();
    if (!answer.contains(QStringLiteral("data"))) {
        qInfo() << "the json has no data field";
        return;
    }
    const QJsonObject data = answer.value(QStringLiteral("data")).toObject();
    if (data.isEmpty() || !data.contains(QStringLiteral("filePath"))) {
        qInfo().noquote() << "the json has error : " + QString::fromUtf8(resData.left(2000));
        return;
    }
    const QUrl address = m_parser.contentAddress(data.value(QStringLiteral("filePath")).toString());
    if (address.isEmpty()) {
        showNotice(tr("File format not supported."));
        return;
    }
    // Only the last extension is cut: "a.b.webp" becomes "a.b", and a name without a dot stays
    // whole.
    const int dot = m_strPendingFileName.lastIndexOf(QLatin1Char('.'));
    const QString name = dot < 0 ? m_strPendingFileName : m_strPendingFileName.left(dot);
    const QString text = address.toString(QUrl::FullyEncoded);
    hide();
    emit signalCloudFileSelected(m_strSceneId, m_strChannelId, SupportedFileType::AnimatedPicture, name, text,
                                 QStringLiteral("webp"), text);
    m_strPendingFileName.clear();
}

void MyCloudDiskWindow::showNotice(const QString &message)
{
    // exec blocks the calling slot until the notice is closed; which button was pressed makes no
    // difference.
    VyoConfirmDialog dialog(this, tr("Notice"), message, VyoConfirmDialog::ConfirmAndCancel, true,
                            VyoConfirmDialog::tr("OK"), VyoConfirmDialog::tr("cancel"), true, QSize(420, 210), false);
    dialog.exec();
}
