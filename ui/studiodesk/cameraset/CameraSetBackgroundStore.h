#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The virtual-background pictures the camera settings window offers: the
// user's own, kept in the user's background folder and listed in
// "background.ini" (Qt INI, UTF-8, group "userbackground"), and the built-in
// ones of the application folder with their thumbnails, paired by file name
// without the extension. A listed picture outside the user's folder, missing
// or not a picture is left out (and left on disk).
class CameraSetBackgroundStore
{
public:
    // The pictures of a folder and its subfolders, in plain string order.
    static QStringList sortedPictures(const QString &folder);
    // The installed dynamic stickers, sorted the same way.
    static QStringList dynamicStickers(const QString &appDir);
    // The two upload notices, shown modally over window.
    static QString limitNotice();
    static QString sizeNotice();
    static void showNotice(QWidget *window, const QString &notice);

    // userFolder: where the user's pictures are copied; ini: their list.
    void setFolders(const QString &userFolder, const QString &ini, const QString &appDir);

    // A missing list leaves no user pictures; empty entries are skipped.
    void loadUserBackgrounds();
    // Rewrites the list from the pictures held now.
    void saveUserBackgrounds();
    // Both folders listed and sorted by plain string order; a thumbnail
    // without a picture of its name is left out.
    void loadBuiltinBackgrounds();

    static constexpr qint64 kMaxUserPictureBytes = 5242880;
    // Copies a picture into the user's folder under a new name (the time to
    // the millisecond and the picture's place in its selection) and lists
    // it first. Empty when it is too large, not a picture or the copy failed.
    QString copyInUserPicture(const QString &source, int position);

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
    QString m_strUserFolder;
    QString m_strIni;
    QString m_strAppDir;
    QStringList m_userBackgrounds;
    QStringList m_builtinBackgrounds;
    QStringList m_builtinThumbs;
    QStringList m_thumbPictures;
    int m_iUserBackgroundCount = 0;
};
