#include "StaticStickerWindow.h"
#include "studiodesk/FileDialogFolder.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/channelmanager/CustomImageNodeWidget.h"
#include "studiodesk/channelmanager/CustomOperationNodeWidget.h"
#include "studiodesk/UserCacheManager.h"

#include "VyoConfirmDialog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPen>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <mutex>

namespace {

const QSize kStickerTileSize(76, 46);
const int kColumns = 3;

const char kScrollSheet[] =
    "QScrollArea{border:none; background:#ffffff;}"
    "QScrollBar:vertical{width:9px; background:#ffffff; margin:0px; border:none;}"
    "QScrollBar::handle:vertical{background:#C2C3CE; min-height:31px; border-radius:4px;}"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical{height:0px; border:none;}"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical{background:transparent;}";

} // namespace

StaticStickerWindow *StaticStickerWindow::instance()
{
    static StaticStickerWindow *window = nullptr;
    static std::once_flag once;
    std::call_once(once, [] { window = new StaticStickerWindow; });
    return window;
}

StaticStickerWindow::StaticStickerWindow()
    : BaseMoveDialogWithBackImage(QStringLiteral(":/resources/common_icons/staticsticker_mask.png"), 26, 23, 30, 33,
                                  true, true, nullptr)
{
    setFixedSize(316, 252);
    initDependBaseInfo();
    buildWindow();
    fillGrid();
    installEventFilter(this);
}

void StaticStickerWindow::initDependBaseInfo()
{
    const QString cache = UserCacheManager::instance()->currentUserCacheDir();
    m_store.setFolders(cache.isEmpty() ? QString() : cache + QStringLiteral("/staticstickers"),
                       cache.isEmpty() ? QString() : cache + QStringLiteral("/staticstickers/stickers.ini"));
}

void StaticStickerWindow::buildWindow()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 11, 18, 33);
    layout->setSpacing(0);

    auto *title = new QHBoxLayout;
    title->setContentsMargins(16, 10, 10, 8);
    title->setSpacing(16);
    auto *label = new QLabel(tr("Static Stickers"), this);
    label->setObjectName(QStringLiteral("labelTitle"));
    label->setStyleSheet(
        QStringLiteral("QLabel#%1{ \ncolor:#1F1F22;  \nfont-size:14px; \nfont-weight:bold; \n}").arg(label->objectName()));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title->addWidget(label);
    auto *close = new QPushButton(this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setFixedSize(30, 30);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(
        QStringLiteral("QPushButton { border-image:url(:/resources/common_icons/close.png); }\n"
                       "QPushButton:hover { border-image:url(:/resources/common_icons/close_hover.png); }"));
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    title->addWidget(close);
    layout->addLayout(title);

    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setWidgetResizable(true);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pScrollArea->setStyleSheet(QLatin1String(kScrollSheet));
    m_pScrollArea->verticalScrollBar()->hide();
    m_pContent = new QWidget(m_pScrollArea);
    m_pContent->setStyleSheet(QStringLiteral("border:0px; background-color: #ffffff;"));
    m_pGrid = new QGridLayout(m_pContent);
    m_pGrid->setContentsMargins(0, 0, 0, 0);
    m_pGrid->setSpacing(0);
    m_pScrollArea->setWidget(m_pContent);
    layout->addWidget(m_pScrollArea);
}

void StaticStickerWindow::fillGrid()
{
    auto *upload = new CustomOperationNodeWidget(QLatin1String(CustomOperationNodeWidget::kUploadIcon), kStickerTileSize, QColor(QStringLiteral("#ffffff")),
                                                 5, 8, 12, 1, tr("Upload"), m_pContent);
    upload->setBorderPen(QPen(QColor(QStringLiteral("#ABADBF")), 1, Qt::DashLine));
    upload->setHoverFrameImage(QStringLiteral(":/resources/channels/virtualbg_hoverborder.png"));
    upload->setIndex(0);
    connect(upload, &CustomImageNodeWidget::signalItemClicked, this, &StaticStickerWindow::slotUploadUserSticker);
    m_tiles.append(upload);
    m_pGrid->addWidget(upload, 0, 0, Qt::AlignCenter);

    const QStringList user = m_store.loadUserStickers();
    for (const QString &path : user)
        insertStickerTile(m_tiles.size(), path, CustomImageNodeWidget::UserStaticSticker);
    m_iUserStickerCount = user.size();
    const QString defaults =
        QCoreApplication::applicationDirPath() + QStringLiteral("/defaultimages/stickers/staticstickers");
    for (const QString &path : StaticStickerStore::defaultStickers(defaults))
        insertStickerTile(m_tiles.size(), path, CustomImageNodeWidget::StaticSticker);
    layoutFrom(1);
    updateUploadState();
}

CustomImageNodeWidget *StaticStickerWindow::insertStickerTile(int position, const QString &path, int kind)
{
    auto *tile = new CustomImageNodeWidget(path, kStickerTileSize, kind, 4, 8, 12, m_pContent);
    tile->setIndex(position);
    connect(tile, &CustomImageNodeWidget::signalItemClicked, this, &StaticStickerWindow::slotItemClicked);
    connect(tile, &CustomImageNodeWidget::signalDeleteItem, this, &StaticStickerWindow::slotDeleteSticker);
    m_tiles.insert(position, tile);
    return tile;
}

void StaticStickerWindow::layoutFrom(int position)
{
    for (int p = position; p < m_tiles.size(); ++p) {
        m_tiles.at(p)->setIndex(p);
        m_pGrid->addWidget(m_tiles.at(p), p / kColumns, p % kColumns, Qt::AlignCenter);
    }
}

void StaticStickerWindow::takeOutOfGridFrom(int position)
{
    for (int p = position; p < m_tiles.size(); ++p)
        m_pGrid->removeWidget(m_tiles.at(p));
}

bool StaticStickerWindow::updateUploadState()
{
    auto *upload = m_tiles.isEmpty() ? nullptr : qobject_cast<CustomOperationNodeWidget *>(m_tiles.first());
    if (!upload)
        return false;
    const bool room = m_iUserStickerCount < StaticStickerStore::kMaxUserStickers;
    upload->setIcon(!room, QLatin1String(room ? CustomOperationNodeWidget::kUploadIcon : CustomOperationNodeWidget::kUploadDisabledIcon));
    return room;
}

void StaticStickerWindow::slotUploadUserSticker()
{
    m_bFileDialogOpen = true;
    const QStringList files =
        QFileDialog::getOpenFileNames(this, tr("Open local image files"),
                                      FileDialogFolder::start(FileDialogFolder::Kind::Pictures),
                                      tr("Image Files(*.jpg *.jpeg *.bmp *.png *.svg);"));
    FileDialogFolder::remember(files);
    if (!files.isEmpty())
        uploadFiles(files);
    m_bFileDialogOpen = false;
}

void StaticStickerWindow::uploadFiles(const QStringList &files)
{
    takeOutOfGridFrom(1);
    for (int i = 0; i < files.size(); ++i) {
        if (!updateUploadState()) {
            showNotice(tr("Loading stickers has reached the maximum limit, please delete some stickers before loading."));
            break;
        }
        QString copy;
        switch (m_store.copyIn(files.at(i), i, copy)) {
        case StaticStickerStore::CopyResult::Copied:
            insertStickerTile(1, copy, CustomImageNodeWidget::UserStaticSticker);
            ++m_iUserStickerCount;
            break;
        case StaticStickerStore::CopyResult::TooLarge:
            showNotice(tr("The upload sticker is not allowed to be larger than 2M."));
            break;
        case StaticStickerStore::CopyResult::NotPicture:
            showNotice(tr("The file is not a picture that can be used as a sticker."));
            break;
        case StaticStickerStore::CopyResult::CopyFailed:
            break;
        }
    }
    layoutFrom(1);
    saveUserStickers();
    updateUploadState();
}

// The copy goes with its tile: nothing else refers to it.
void StaticStickerWindow::slotDeleteSticker(int index)
{
    if (index < 0 || index >= m_tiles.size())
        return;
    takeOutOfGridFrom(index);
    CustomImageNodeWidget *tile = m_tiles.takeAt(index);
    if (tile->nodeKind() == CustomImageNodeWidget::UserStaticSticker)
        m_store.removeCopy(tile->imagePath());
    tile->hide();
    tile->deleteLater();
    layoutFrom(index);
    saveUserStickers();
    updateUploadState();
}

void StaticStickerWindow::slotItemClicked(int index)
{
    if (index <= 0 || index >= m_tiles.size())
        return;
    emit BridgeConnector::getInstance()->signalAddStaticStickerToCurrentScene(m_tiles.at(index)->imagePath());
    hide();
}

void StaticStickerWindow::saveUserStickers()
{
    QStringList stickers;
    for (int p = 1; p < m_tiles.size(); ++p) {
        if (m_tiles.at(p)->nodeKind() == CustomImageNodeWidget::UserStaticSticker)
            stickers << m_tiles.at(p)->imagePath();
    }
    m_iUserStickerCount = stickers.size();
    m_store.saveUserStickers(stickers);
}

void StaticStickerWindow::showNotice(const QString &message)
{
    VyoConfirmDialog notice(this, tr("Notice"), message, VyoConfirmDialog::ConfirmAndCancel, true,
                            VyoConfirmDialog::tr("OK"), VyoConfirmDialog::tr("cancel"), true, QSize(420, 210));
    notice.exec();
}

bool StaticStickerWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        if (event->type() == QEvent::WindowDeactivate && !m_bFileDialogOpen) {
            hide();
            return true;
        }
        if (event->type() == QEvent::Enter)
            m_pScrollArea->verticalScrollBar()->show();
        else if (event->type() == QEvent::Leave)
            m_pScrollArea->verticalScrollBar()->hide();
    }
    return BaseMoveDialogWithBackImage::eventFilter(watched, event);
}
