#include "CameraSetTileChoice.h"

#include "studiodesk/cameraset/CameraSetTilePages.h"
#include "studiodesk/channelmanager/CustomImageNodeWidget.h"

#include <QFileInfo>

namespace {

const char kThumbFolder[] = "/defaultimages/vbthumb";

} // namespace

QString CameraSetTileChoice::backgroundValue() const
{
    if (m_backgroundIndex == CameraSetTilePages::kBlurTile)
        return QStringLiteral("blur");
    if (m_backgroundIndex == CameraSetTilePages::kTransparentTile)
        return QStringLiteral("transparent");
    return m_backgroundPath;
}

bool CameraSetTileChoice::selectBackground(CameraSetTileGrid &tiles, int index, const QString &appDir)
{
    CustomImageNodeWidget *tile = tiles.at(index);
    if (!tile)
        return false;
    tiles.setSelected(tiles.find(m_backgroundPath), false);
    tiles.setSelected(m_backgroundIndex, false);
    tile->setSelected(true);
    m_backgroundPath = tile->effectiveImagePath();
    if (index == CameraSetTilePages::kBlurTile)
        m_backgroundPic = QStringLiteral("blur");
    else if (index == CameraSetTilePages::kTransparentTile)
        m_backgroundPic = QStringLiteral("transparent");
    else if (tile->imagePath().contains(QLatin1String(kThumbFolder)))
        m_backgroundPic = appDir + m_backgroundPath;
    else
        m_backgroundPic = m_backgroundPath;
    m_backgroundIndex = index;
    return true;
}

QString CameraSetTileChoice::backgroundNameOf(const CameraSetTileGrid &tiles, int index, const QString &transparent)
{
    if (index == CameraSetTilePages::kBlurTile)
        return QStringLiteral("blur");
    if (index == CameraSetTilePages::kTransparentTile)
        return transparent;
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
    QString entry;
    if (!tiles.backgrounds().findEntry(value, entry))
        return false;
    tiles.backgroundTiles().setSelected(m_backgroundIndex, false);
    m_backgroundIndex = -1;
    m_backgroundPath = value;
    m_backgroundPic = entry;
    return true;
}

bool CameraSetTileChoice::backgroundGone(const CameraSetTileGrid &tiles) const
{
    return !m_backgroundPath.isEmpty() && tiles.find(m_backgroundPath) == -1;
}

CustomImageNodeWidget *CameraSetTileChoice::selectSticker(CameraSetTileGrid &tiles, int index, bool restoring)
{
    CustomImageNodeWidget *tile = tiles.at(index);
    if (!tile || index == m_stickerIndex)
        return nullptr;
    tiles.setSelected(m_stickerIndex, false);
    tile->setSelected(true);
    m_stickerIndex = index;
    m_stickerChanged = true;
    m_stickerPath = tile->effectiveImagePath();
    if (!restoring)
        m_stickerName = QFileInfo(tile->imagePath()).fileName();
    return tile;
}
