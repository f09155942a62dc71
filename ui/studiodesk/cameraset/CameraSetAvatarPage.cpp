#include "CameraSetAvatarPage.h"

#include "studiodesk/cameraset/CameraSetAvatarChoice.h"
#include "studiodesk/cameraset/CameraSetTilePages.h"
#include "studiodesk/cameraset/CameraSetTipBar.h"
#include "studiodesk/cameraset/V3DInfoManager.h"
#include "studiodesk/channelmanager/CustomImageNodeWidget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutexLocker>
#include <QWidget>

CameraSetAvatarPage::CameraSetAvatarPage(const Parts &parts)
    : m_parts(parts)
{
}

void CameraSetAvatarPage::build(QWidget *content)
{
    connect(m_parts.tiles->buildAvatarPage(content), &CustomImageNodeWidget::signalItemClicked, this,
            &CameraSetAvatarPage::onTileClicked);
    m_content = content;
    addCatalogueTiles(content);
    V3DInfoManager *catalogue = V3DInfoManager::getInstance();
    connect(catalogue, &V3DInfoManager::signalDownloadProgressByID, this, &CameraSetAvatarPage::onDownloadProgress);
    connect(catalogue, &V3DInfoManager::signalDownloadFinishedByID, this, &CameraSetAvatarPage::onDownloadFinished);
    connect(catalogue, &V3DInfoManager::signalDownloadFailedByID, this, &CameraSetAvatarPage::onDownloadFailed);
    connect(catalogue, &V3DInfoManager::signalUpdateV3DAvatarListShow, this, &CameraSetAvatarPage::onCatalogueChanged);
}

void CameraSetAvatarPage::addCatalogueTiles(QWidget *page)
{
    CameraSetAvatarChoice *choice = m_parts.choice;
    choice->refreshList();
    qInfo() << "AAAAA--loadVavatarDatas--size:" << choice->list().size();
    const QList<CustomImageNodeWidget *> tiles =
        m_parts.tiles->addAvatarTiles(page, choice->list(), V3DInfoManager::getInstance()->getCacheDir());
    for (CustomImageNodeWidget *tile : tiles) {
        connect(tile, &CustomImageNodeWidget::signalItemClicked, this, &CameraSetAvatarPage::onTileClicked);
        // A tile that still needs its model asks for it instead of selecting.
        connect(tile, &CustomImageNodeWidget::signalToDownload, this, [choice](int index) {
            qInfo() << "AAAAA--slotToDownloadVAvatar:" << index;
            choice->requestDownload(index);
        });
    }
}

bool CameraSetAvatarPage::select(int index, bool restoring)
{
    if (!m_parts.choice->select(m_parts.tiles->avatarTiles(), index, restoring))
        return false;
    m_parts.tipBar->hide();
    return !restoring;
}

void CameraSetAvatarPage::onTileClicked(int index)
{
    if (m_parts.choice->clicked(m_parts.tiles->avatarTiles(), index) && select(index, false))
        emit avatarChosen();
}

void CameraSetAvatarPage::onDownloadProgress(const QString &virtualId, int percent)
{
    qInfo() << "AAAAA---slotDownloadProgressByID:" << virtualId << "--iProgress:" << percent;
    m_parts.choice->showProgress(m_parts.tiles->avatarTiles(), virtualId, percent);
}

void CameraSetAvatarPage::onDownloadFinished(const QString &virtualId)
{
    qInfo() << "AAAAA---slotDownloadFinishedByID:" << virtualId;
    const int apply = m_parts.choice->downloaded(m_parts.tiles->avatarTiles(), virtualId, m_parts.window->isVisible());
    if (apply > 0 && select(apply, false))
        emit avatarChosen();
}

void CameraSetAvatarPage::onDownloadFailed(const QString &virtualId)
{
    qInfo() << "AAAAA---slotDownloadFailedByID:" << virtualId;
    if (!m_parts.window->isVisible())
        return;
    m_parts.tipBar->show(QCoreApplication::translate("CameraSetWindow", "Loading failed"), false, 160,
                         CameraSetTipBar::Warning);
    m_parts.choice->downloadFailed(m_parts.tiles->avatarTiles(), virtualId);
}

// The avatar in the preview stays as it is.
void CameraSetAvatarPage::onCatalogueChanged()
{
    if (!m_content)
        return;
    QMutexLocker lock(m_parts.tileMutex);
    m_parts.tiles->removeAvatarTiles();
    addCatalogueTiles(m_content);
    m_parts.choice->reselect(m_parts.tiles->avatarTiles());
}
