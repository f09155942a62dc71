#pragma once

#include "vyocommonlib/UserPictureCopy.h"

#include <QString>
#include <QStringList>

class StaticStickerStoreTestAccess;

// The files behind the static sticker library: the user's copies in the
// sticker folder, listed in "stickers.ini" (Qt INI, UTF-8, group
// "userstickers", keys "usercount" and "image0"..., newest first), and the
// default stickers installed beside the program. Only pictures that decode
// enter the folder, and only files inside it are listed or removed; the list
// may have been written by another program. Main thread.
class StaticStickerStore
{
public:
    static constexpr int kMaxUserStickers = 50;
    static constexpr qint64 kMaxStickerBytes = 2097152;
    // Pictures larger than this are refused as too large before decoding.
    static constexpr qint64 kMaxStickerPixels = UserPictureCopy::kMaxPixels;

    using CopyResult = UserPictureCopy::Result;

    // folder: the sticker folder, created when missing; ini: its list.
    // False when the folder can be neither found nor created.
    bool setFolders(const QString &folder, const QString &ini);

    // The listed copies that are files inside the folder, in list order;
    // other entries are logged and left out, so the next save drops them.
    QStringList loadUserStickers() const;
    // Rewrites the list with these copies, in this order.
    void saveUserStickers(const QStringList &stickers) const;
    // The pictures of the default folder and its sub-folders in plain string
    // order; a link leading out of the folder is left out.
    static QStringList defaultStickers(const QString &folder);

    // Copies a chosen picture into the folder (UserPictureCopy); a picture
    // over kMaxStickerPixels counts as too large.
    CopyResult copyIn(const QString &source, int position, QString &copy) const;
    // Deletes a copy, but only a file inside the folder.
    void removeCopy(const QString &path) const;

    QString folder() const { return m_strFolder; }

private:
    friend class ::StaticStickerStoreTestAccess;

    QString m_strFolder;
    QString m_strIni;
};
