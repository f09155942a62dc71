#pragma once

#include "vyocommonlib/UserPictureCopy.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The virtual-background pictures the camera windows offer: the user's own,
// kept in the user's background folder and listed in "background.ini" (Qt
// INI, UTF-8, group "userbackground"), and the built-in ones of the
// application folder with their thumbnails, paired by file name without the
// extension. The list may have been written by another program: only the
// first twenty entries are read, and one outside the user's folder, missing
// or not a picture is left out (and left on disk). A list that cannot be
// read is kept aside before a new one is written. Main thread.
class CameraSetBackgroundStore
{
public:
    static constexpr int kMaxUserPictures = 20;
    static constexpr qint64 kMaxUserPictureBytes = 5242880;
    // Far more than twenty paths: a longer list is not one of ours.
    static constexpr qint64 kMaxListBytes = 1 << 20;

    // The pictures of a folder and its subfolders, in plain string order.
    static QStringList sortedPictures(const QString &folder);
    // The installed dynamic stickers, sorted the same way.
    static QStringList dynamicStickers(const QString &appDir);
    // The upload notices, shown modally over window.
    static QString limitNotice();
    static QString sizeNotice();
    static QString notPictureNotice();
    static void showNotice(QWidget *window, const QString &notice);

    // userFolder: where the user's pictures are copied; ini: their list.
    void setFolders(const QString &userFolder, const QString &ini, const QString &appDir);
    // The folders below a user cache folder: "virtualbackground", made when
    // missing, and its "background.ini". No cache folder, no user pictures.
    void openUserFolder(const QString &cacheDir, const QString &appDir);

    // A missing list leaves no user pictures; empty entries are skipped.
    void loadUserBackgrounds();
    // Rewrites the list from the pictures held now.
    void saveUserBackgrounds();
    // Both folders listed and sorted by plain string order; a thumbnail
    // without a picture of its name is left out.
    void loadBuiltinBackgrounds();

    // Copies a picture into the user's folder (UserPictureCopy, named by its
    // place in its selection) and lists it first.
    UserPictureCopy::Result copyInUserPicture(const QString &source, int position, QString *copy = nullptr);
    // One upload run: the files in order, each copied in and listed first
    // while fewer than kMaxUserPictures are listed. notify gets the notices
    // to show: the limit once (the rest of the selection is left), one per
    // file too large or not a picture. The copies made, in selection order.
    QStringList copyInSelection(const QStringList &files, const std::function<void(const QString &)> &notify);
    bool canAddUserPicture() const { return m_iUserBackgroundCount < kMaxUserPictures; }

    const QStringList &userBackgrounds() const { return m_userBackgrounds; }
    const QStringList &builtinBackgrounds() const { return m_builtinBackgrounds; }
    // The thumbnails that have a picture, and their pictures in the same order.
    const QStringList &builtinThumbs() const { return m_builtinThumbs; }
    const QStringList &thumbPictures() const { return m_thumbPictures; }
    int userBackgroundCount() const { return m_iUserBackgroundCount; }

    // The first user picture, then built-in one, whose path contains value
    // (case-sensitive); false when none does.
    bool findEntry(const QString &value, QString &entry) const;
    // Forgets the user picture at that list position and deletes its file,
    // but only a file inside the user's background folder. False for a
    // position outside the list.
    bool removeUserBackground(int position);

private:
    // False when an unreadable list is still where a write would replace it.
    bool keepUnreadableListAside();

    QString m_strVirtualBackgroundDir;
    QString m_strBackgroundIni;
    QString m_strAppDir;
    QStringList m_userBackgrounds;
    QStringList m_builtinBackgrounds;
    QStringList m_builtinThumbs;
    QStringList m_thumbPictures;
    int m_iUserBackgroundCount = 0;
    bool m_bListWritable = true;
};
