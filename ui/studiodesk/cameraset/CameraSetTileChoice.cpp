/*
 * Records which background and sticker tile is chosen and moves the selection mark in the grids to
 * match. A background is kept as an index, a path and a value for the preview, which
 * selectBackground() and showStored() set together. The blur and transparent tiles are known by
 * fixed positions and stand for words instead of paths. An index of -1 means that no tile is
 * marked, though a background path may still be held.
 */
#include "CameraSetTileChoice.h"

#include "studiodesk/cameraset/CameraSetTilePages.h"
#include "studiodesk/channelmanager/CustomImageNodeWidget.h"

#include <QFileInfo>

namespace {

// A tile image path containing this marks a picture whose effective path gets the application
// folder put in front for the preview.
const char kThumbFolder[] = "/defaultimages/vbthumb";

} // namespace

// The fixed tiles are tested first, so their words win over whatever path is held.
QString CameraSetTileChoice::backgroundValue() const
{
    if (m_iBackgroundIndex == CameraSetTilePages::kBlurTile)
        return QStringLiteral("blur");
    if (m_iBackgroundIndex == CameraSetTilePages::kTransparentTile)
        return QStringLiteral("transparent");
    return m_strBackgroundPath;
}

bool CameraSetTileChoice::selectBackground(CameraSetTileGrid &tiles, int index, const QString &appDir)
{
    CustomImageNodeWidget *tile = tiles.at(index);
    if (!tile)
        return false;
    // The old tile is unmarked by path and by index, as its position may have changed since it was
    // chosen. This must come before the path is overwritten and before the new mark, so that
    // choosing the same tile again leaves it marked.
    tiles.setSelected(tiles.find(m_strBackgroundPath), false);
    tiles.setSelected(m_iBackgroundIndex, false);
    tile->setSelected(true);
    m_strBackgroundPath = tile->effectiveImagePath();
    if (index == CameraSetTilePages::kBlurTile)
        m_strBackgroundPic = QStringLiteral("blur");
    else if (index == CameraSetTilePages::kTransparentTile)
        m_strBackgroundPic = QStringLiteral("transparent");
    else if (tile->imagePath().contains(QLatin1String(kThumbFolder)))
        m_strBackgroundPic = appDir + m_strBackgroundPath;
    else
        m_strBackgroundPic = m_strBackgroundPath;
    m_iBackgroundIndex = index;
    return true;
}

QString CameraSetTileChoice::backgroundNameOf(const CameraSetTileGrid &tiles, int index, const QString &transparent)
{
    if (index == CameraSetTilePages::kBlurTile)
        return QStringLiteral("blur");
    if (index == CameraSetTilePages::kTransparentTile)
        return transparent;
    // A picture at "a/beach.png" gives "beach.png"; a position without a tile gives an empty name.
    CustomImageNodeWidget *tile = tiles.at(index);
    return tile ? QFileInfo(tile->imagePath()).fileName() : QString();
}

bool CameraSetTileChoice::showStored(CameraSetTilePages &tiles, const QString &value, const QString &appDir)
{
    const int index = value == QLatin1String("blur")          ? CameraSetTilePages::kBlurTile
                      : value == QLatin1String("transparent") ? CameraSetTilePages::kTransparentTile
                                                              : tiles.backgroundTiles().find(value);
    if (index >= 0) {
        selectBackground(tiles.backgroundTiles(), index, appDir);
        return true;
    }
    // No tile matches, so the picture list is searched. The entry found goes to the preview, while
    // the path keeps the stored text, which backgroundValue() then returns unchanged.
    QString entry;
    if (!tiles.backgrounds().findEntry(value, entry))
        return false;
    tiles.backgroundTiles().setSelected(m_iBackgroundIndex, false);
    m_iBackgroundIndex = -1;
    m_strBackgroundPath = value;
    m_strBackgroundPic = entry;
    return true;
}

bool CameraSetTileChoice::backgroundGone(const CameraSetTileGrid &tiles) const
{
    // With no path held, nothing can be gone. A picture that showStored() took without a tile does
    // count as gone here.
    return !m_strBackgroundPath.isEmpty() && tiles.find(m_strBackgroundPath) == -1;
}

CustomImageNodeWidget *CameraSetTileChoice::selectSticker(CameraSetTileGrid &tiles, int index, bool restoring)
{
    CustomImageNodeWidget *tile = tiles.at(index);
    if (!tile || index == m_iStickerIndex)
        return nullptr;
    tiles.setSelected(m_iStickerIndex, false);
    tile->setSelected(true);
    m_iStickerIndex = index;
    // Set when restoring too, so a caller that does not want this seen as a change has to call
    // forgetStickerChange().
    m_bStickerChanged = true;
    m_stickerPath = tile->effectiveImagePath();
    if (!restoring)
        m_strStickerName = QFileInfo(tile->imagePath()).fileName();
    return tile;
}
