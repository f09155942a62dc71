#pragma once

#include <QString>

class CameraSetTilePages;
class CameraSetTileGrid;
class CustomImageNodeWidget;

// What the camera settings window's background and sticker pages have
// chosen: the tile, its path, the value the preview takes and the name the
// usage event gives. The window hands the choice to the preview and to the
// usage event itself.
class CameraSetTileChoice
{
public:
    int backgroundIndex() const { return m_iBackgroundIndex; }
    QString backgroundPath() const { return m_strBackgroundPath; }
    // "blur", "transparent", a picture path or empty.
    QString backgroundPic() const { return m_strBackgroundPic; }
    QString backgroundName() const { return m_strBackgroundName; }
    void setBackgroundName(const QString &name) { m_strBackgroundName = name; }
    // The look's background: "blur", "transparent" or the chosen path.
    QString backgroundValue() const;

    // Marks the tile and takes its value; false when there is no such tile.
    bool selectBackground(CameraSetTileGrid &tiles, int index, const QString &appDir);
    // The name the usage event gives a background tile; transparent in the
    // interface's language.
    static QString backgroundNameOf(const CameraSetTileGrid &tiles, int index, const QString &transparent);
    // A stored look's background: its tile, or a picture known by part of its
    // path, shown without a tile. False when the picture is gone.
    bool showStored(CameraSetTilePages &tiles, const QString &value, const QString &appDir);
    // The chosen picture no longer has a tile.
    bool backgroundGone(const CameraSetTileGrid &tiles) const;

    int stickerIndex() const { return m_iStickerIndex; }
    QString stickerPath() const { return m_stickerPath; }
    QString stickerName() const { return m_strStickerName; }
    bool stickerChanged() const { return m_bStickerChanged; }
    void forgetStickerChange() { m_bStickerChanged = false; }
    // Marks the tile and takes its path (and, unless restoring a stored
    // look, its name); null when there is no such tile or it is chosen
    // already.
    CustomImageNodeWidget *selectSticker(CameraSetTileGrid &tiles, int index, bool restoring);

private:
    int m_iBackgroundIndex = -1;   // 2 the transparent tile, 3 the blur tile
    QString m_strBackgroundPath;
    QString m_strBackgroundPic;
    QString m_strBackgroundName;
    int m_iStickerIndex = -1;
    QString m_stickerPath;
    QString m_strStickerName;
    bool m_bStickerChanged = false;
};
