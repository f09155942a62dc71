/*
 * Passes the avatar page's events on to the choice, the tile pages and the tip bar, and keeps no
 * state besides the pointers to them. A click and a finished download both end in select, and
 * avatarChosen is emitted only when that reports a new avatar. The parts are used without null
 * checks, so all four must be set and must outlive the page.
 */
#include "CameraSetAvatarPage.h"

#include "studiodesk/cameraset/CameraSetAvatarChoice.h"
#include "studiodesk/cameraset/CameraSetTilePages.h"
#include "studiodesk/cameraset/CameraSetTipBar.h"
#include "studiodesk/cameraset/V3DInfoManager.h"
#include "studiodesk/channelmanager/CustomImageNodeWidget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QWidget>

CameraSetAvatarPage::CameraSetAvatarPage(const Parts &parts)
    : m_parts(parts)
{
}

CustomImageNodeWidget *CameraSetAvatarPage::buildNoAvatarTile(QWidget *content)
{
    return m_parts.tiles->buildAvatarPage(content);
}

QList<CustomImageNodeWidget *> CameraSetAvatarPage::addCatalogueTiles(QWidget *page)
{
    CameraSetAvatarChoice *choice = m_parts.choice;
    // The list is refreshed before the tiles are built from it, because a tile's number is later
    // turned back into a position in that same list.
    choice->refreshList();
    qInfo() << "AAAAA--loadVavatarDatas--size:" << choice->list().size();
    return m_parts.tiles->addAvatarTiles(page, choice->list(), V3DInfoManager::getInstance()->getCacheDir());
}

void CameraSetAvatarPage::removeCatalogueTiles()
{
    m_parts.tiles->removeAvatarTiles();
}

void CameraSetAvatarPage::reselect()
{
    m_parts.choice->reselect(m_parts.tiles->avatarTiles());
}

bool CameraSetAvatarPage::select(int index, bool restoring)
{
    if (!m_parts.choice->select(m_parts.tiles->avatarTiles(), index, restoring))
        return false;
    m_parts.tipBar->hide();
    // When restoring, false does not mean refused: the tile is marked and the tip bar hidden, but
    // there is no new avatar to preview.
    return !restoring;
}

void CameraSetAvatarPage::tileClicked(int index)
{
    // clicked records the tile even when it returns false, which lets a later download of that
    // tile be applied; select must therefore come second.
    if (m_parts.choice->clicked(m_parts.tiles->avatarTiles(), index) && select(index, false))
        emit avatarChosen();
}

// A tile that still needs its model asks for it instead of selecting.
void CameraSetAvatarPage::requestDownload(int index)
{
    qInfo() << "AAAAA--slotToDownloadVAvatar:" << index;
    m_parts.choice->requestDownload(index);
}

void CameraSetAvatarPage::downloadProgress(const QString &virtualId, int percent)
{
    qInfo() << "AAAAA---slotDownloadProgressByID:" << virtualId << "--iProgress:" << percent;
    m_parts.choice->showProgress(m_parts.tiles->avatarTiles(), virtualId, percent);
}

void CameraSetAvatarPage::downloadFinished(const QString &virtualId)
{
    qInfo() << "AAAAA---slotDownloadFinishedByID:" << virtualId;
    const int apply = m_parts.choice->downloaded(m_parts.tiles->avatarTiles(), virtualId, m_parts.window->isVisible());
    if (apply > 0 && select(apply, false))
        emit avatarChosen();
}

void CameraSetAvatarPage::downloadFailed(const QString &virtualId)
{
    qInfo() << "AAAAA---slotDownloadFailedByID:" << virtualId;
    if (!m_parts.window->isVisible())
        return;
    m_parts.tipBar->show(QCoreApplication::translate("CameraSetWindow", "Loading failed"), false, 160,
                         CameraSetTipBar::Warning);
    m_parts.choice->downloadFailed(m_parts.tiles->avatarTiles(), virtualId);
}
