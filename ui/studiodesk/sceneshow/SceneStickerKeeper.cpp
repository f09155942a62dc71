/*
 * Keeps a canvas's static stickers and the stored list of one scene in step. restore fills the
 * canvas from the store, place adds a picked picture, and stickersChanged compares the canvas with
 * m_kept, the list last restored or stored, and writes only a real difference. m_bRestoring keeps
 * the first path from feeding the last one. The canvas pointer is used unchecked, so the canvas
 * must outlive this object's calls.
 */
#include "SceneStickerKeeper.h"

#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/UserCacheManager.h"
#include "studiodesk/scenario/ScenarioIds.h"
#include "studiodesk/sceneshow/graphicspart/CanvasStickers.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/staticsticker/StaticStickerStore.h"
#include "vyocommonlib/UserPictureCopy.h"

#include <QDebug>
#include <QFileInfo>

#include <algorithm>

SceneStickerKeeper::SceneStickerKeeper(OcuviGraphics::VyoGraphicsScene *canvas, const QString &sceneId)
    : m_pCanvas(canvas)
    , m_strSceneId(sceneId)
{
}

QString SceneStickerKeeper::stickerFolder()
{
    const QString cache = UserCacheManager::instance()->currentUserCacheDir();
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/staticstickers");
}

void SceneStickerKeeper::restore(const QList<StaticStickerInfo> &stored)
{
    // Without the flag, a change reported while the loop runs would store a half-filled canvas and
    // lose the stickers still to come.
    m_bRestoring = true;
    m_kept.clear();
    for (const StaticStickerInfo &sticker : stored) {
        if (!QFileInfo(sticker.sticker).isFile()) {
            qInfo() << "the picture of a static sticker is gone, the sticker is dropped:" << sticker.sticker;
            continue;
        }
        // A file written elsewhere may hold more than a canvas takes; no
        // notice while a scene opens.
        if (m_kept.size() >= OcuviGraphics::CanvasStickers::MaxStickers) {
            qInfo() << "a scene holds more static stickers than a canvas takes, dropped:" << sticker.stickerId;
            continue;
        }
        m_pCanvas->addStaticSticker(m_strSceneId, sticker.stickerId, sticker.sticker, true,
                                    sticker.geometry.toRect(), sticker.rotate);
        // The sticker is kept with its stored geometry, not the rounded one given to the canvas: a
        // left edge of 10.4 is shown at 10 but stays 10.4 here.
        m_kept << sticker;
    }
    m_bRestoring = false;
    // The survivors as stored: the canvas's whole pixels would move them.
    if (m_kept.size() != stored.size())
        EpisodeInfoManager::getInstance()->setSceneStaticStickers(m_strSceneId, m_kept);
}

void SceneStickerKeeper::place(const QString &picture)
{
    // The picked file itself is the fallback: without room, a folder or a successful copy, the
    // canvas still gets this path.
    QString shown = picture;
    const QString folder = stickerFolder();
    // A full canvas only gives its notice: no copy is left behind.
    const bool room = m_pCanvas->stickers().count() < OcuviGraphics::CanvasStickers::MaxStickers;
    StaticStickerStore store;
    if (room && !folder.isEmpty() && store.setFolders(folder, folder + QStringLiteral("/stickers.ini"))) {
        QString copy;
        if (store.copyIn(picture, 0, copy) == StaticStickerStore::CopyResult::Copied)
            shown = copy;
        else
            qInfo() << "the static sticker's picture could not be copied into the sticker folder:" << picture;
    }
    // No rectangle: the canvas gives a new sticker its default place.
    m_pCanvas->addStaticSticker(m_strSceneId, ScenarioIds::create(), shown, false, QRect(), QStringLiteral("0"));
}

void SceneStickerKeeper::stickersChanged()
{
    if (m_bRestoring)
        return;
    const QList<StaticStickerInfo> now = m_pCanvas->staticStickerInfos();
    if (now == m_kept)
        return;
    // This must run before m_kept is replaced, because the removed stickers are found by comparing
    // the old list with the new one.
    dropUnusedCopies(now);
    m_kept = now;
    EpisodeInfoManager::getInstance()->setSceneStaticStickers(m_strSceneId, m_kept);
}

void SceneStickerKeeper::dropUnusedCopies(const QList<StaticStickerInfo> &now) const
{
    const QString folder = stickerFolder();
    if (folder.isEmpty())
        return;
    StaticStickerStore store;
    store.setFolders(folder, folder + QStringLiteral("/stickers.ini"));
    const QStringList library = store.loadUserStickers();
    // Removal is judged by sticker id: if a and b were kept and only b is left, just a's picture
    // is considered. It stays when the library lists it or when it lies outside the folder, as a
    // picture placed without a copy may.
    for (const StaticStickerInfo &old : m_kept) {
        const bool stays = std::any_of(now.cbegin(), now.cend(),
                                       [&old](const StaticStickerInfo &s) { return s.stickerId == old.stickerId; });
        if (!stays && !library.contains(old.sticker) && UserPictureCopy::liesInside(old.sticker, folder))
            store.removeCopy(old.sticker);
    }
}
