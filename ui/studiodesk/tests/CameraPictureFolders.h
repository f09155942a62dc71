#pragma once

// Pictures and notices of the camera windows' background and sticker tests.
#include "PlacedFiles.h"
#include "SettingsDataManager.h"
#include "studiodesk/UserCacheManager.h"
#include "VyoConfirmDialog.h"
#include "vyocommonlib/widgets/TipsDlgWithCheckbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStringList>
#include <QTimer>

// The interface language and the avatar switch while the holder lives.
struct WindowSettings
{
    WindowSettings(const QString &language, bool avatars)
        : previousLanguage(SettingsDataManager::Instance()->getLanguage())
        , previousAvatars(SettingsDataManager::Instance()->getV3DSupportState())
    {
        SettingsDataManager::Instance()->setLanguage(language);
        SettingsDataManager::Instance()->setV3DSupportState(avatars);
    }
    ~WindowSettings()
    {
        SettingsDataManager::Instance()->setLanguage(previousLanguage);
        SettingsDataManager::Instance()->setV3DSupportState(previousAvatars);
    }
    const QString previousLanguage;
    const bool previousAvatars;
};

// Pictures the window lists while the holder lives: the user's own in their
// background folder with their list, built-in ones and stickers below the
// application folder. The programs that write there take turns (their tests
// share a lock in CTest); only what the holder wrote and made goes.
struct PictureFolders
{
    PictureFolders()
        : user(UserCacheManager::instance()->currentUserCacheDir() + QStringLiteral("/virtualbackground"))
        , app(QCoreApplication::applicationDirPath() + QStringLiteral("/defaultimages"))
    {
    }
    ~PictureFolders() { QFile::remove(user + QStringLiteral("/background.ini")); }

    QString picture(const QString &path)
    {
        QImage image(16, 9, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.save(files.take(path), "PNG");
        return path;
    }

    QStringList userPictures(int count)
    {
        QStringList paths;
        QSettings list(user + QStringLiteral("/background.ini"), QSettings::IniFormat);
        for (int i = 0; i < count; ++i) {
            paths << picture(user + QStringLiteral("/userImage%1.png").arg(i));
            list.setValue(QStringLiteral("userbackground/image%1").arg(i), paths.last());
        }
        list.setValue(QStringLiteral("userbackground/usercount"), count);
        return paths;
    }

    void builtins(int count)
    {
        for (int i = 0; i < count; ++i) {
            picture(app + QStringLiteral("/virtualbackground/vb%1.png").arg(i));
            picture(app + QStringLiteral("/vbthumb/vb%1.png").arg(i));
        }
    }

    void stickers(const QStringList &names)
    {
        for (const QString &name : names)
            picture(app + QStringLiteral("/stickers/dynamicstickers/") + name);
    }

    QString user;
    QString app;
    PlacedFiles files;
};

// Answers every modal dialog while it lives: confirmations are confirmed and
// their messages kept; the background tips are closed with "GOT IT", their
// "Don't show again" ticked first when asked for.
class ModalAnswerer
{
public:
    explicit ModalAnswerer(bool tickTips = false)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, tickTips] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *dialog = qobject_cast<VyoConfirmDialog *>(modal)) {
                for (const QLabel *label : dialog->findChildren<QLabel *>())
                    notices << label->text();
                dialog->accept();
            } else if (auto *tips = qobject_cast<TipsDlgWithCheckbox *>(modal)) {
                ++tipsShown;
                QCheckBox *box = tips->findChild<QCheckBox *>();
                if (box && tickTips && !box->isChecked())
                    box->click();
                for (QPushButton *button : tips->findChildren<QPushButton *>()) {
                    if (button->text() == QLatin1String("GOT IT"))
                        button->click();
                }
            }
        });
        m_timer.start(10);
    }
    int noticesWith(const QString &text) const { return notices.filter(text).size(); }

    QStringList notices;
    int tipsShown = 0;

private:
    QTimer m_timer;
};

// A picture file of the given size: a small PNG with trailing bytes.
inline QString sizedPicture(const QString &path, qint64 size)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkYellow);
    QDir().mkpath(QFileInfo(path).path());
    if (!image.save(path, "PNG") || !QFile::resize(path, size))
        return QString();
    return path;
}

