#pragma once

#include "studiodesk/StaticStickerInfo.h"

#include <QList>
#include <QString>

namespace OcuviGraphics {
class VyoGraphicsScene;
}

// The static stickers of one scene view kept in the scenario: a placed
// sticker's picture is copied into the user's sticker folder so the scene
// does not hang on the file picked, every change of the canvas's stickers is
// written through the store, and the stored ones come back with the canvas.
// Interface thread.
class SceneStickerKeeper
{
public:
    SceneStickerKeeper(OcuviGraphics::VyoGraphicsScene *canvas, const QString &sceneId);

    // The stored stickers onto the canvas; one whose picture has gone is
    // dropped (logged) and the store told.
    void restore(const QList<StaticStickerInfo> &stored);
    // A picked picture placed at the canvas's default place, selected.
    void place(const QString &picture);
    // The canvas's stickers into the store; nothing while restoring.
    void stickersChanged();

    // "<user cache>/staticstickers"; empty without a user cache folder.
    static QString stickerFolder();

private:
    // Copies of removed stickers that no library tile lists leave the folder.
    void dropUnusedCopies(const QList<StaticStickerInfo> &now) const;

    OcuviGraphics::VyoGraphicsScene *m_pCanvas = nullptr;
    QString m_strSceneId;
    QList<StaticStickerInfo> m_kept;
    bool m_bRestoring = false;
};
