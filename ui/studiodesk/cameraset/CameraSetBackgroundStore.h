#pragma once

#include <QString>
#include <QStringList>

// The virtual-background pictures the camera settings window offers: the
// user's own, kept in the user's background folder and listed in
// "background.ini" (Qt INI, UTF-8, group "userbackground"), and the built-in
// ones of the application folder with their thumbnails, paired by their
// place in the two sorted lists.
class CameraSetBackgroundStore
{
public:
    // userFolder: where the user's pictures are copied; ini: their list.
    void setFolders(const QString &userFolder, const QString &ini, const QString &appDir);

    // A missing list leaves no user pictures; empty entries are skipped.
    void loadUserBackgrounds();
    // Rewrites the list from the pictures held now.
    void saveUserBackgrounds();
    // Both folders listed and sorted by plain string order.
    void loadBuiltinBackgrounds();

    const QStringList &userBackgrounds() const { return m_userBackgrounds; }
    const QStringList &builtinBackgrounds() const { return m_builtinBackgrounds; }
    const QStringList &builtinThumbs() const { return m_builtinThumbs; }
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
    int m_iUserBackgroundCount = 0;
};
