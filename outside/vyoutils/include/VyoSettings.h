#pragma once

#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVariant>

class QSettings;

// Named per-user settings stores. The empty name is the process's own store,
// $XDG_CONFIG_HOME/Ocuvi/Ocuvi.ini; any other name is <name>.ini beside it.
// Values are visible to other processes after sync() (QSettings writes the
// file atomically and merges concurrent writers).
class VyoSettings : public QObject
{
    Q_OBJECT
public:
    static VyoSettings *instance(const QString &name = QString());
    // The file of a named store, for programs beside the studio that change
    // it through QSettings themselves (the updater).
    static QString storePath(const QString &name = QString());
    // A file that exists but is no INI text: it is not to be written over.
    static bool isBrokenFile(const QString &filePath);

    QVariant getSettings(const QString &key, const QVariant &defaultValue = QVariant()) const;
    void setSettings(const QString &key, const QVariant &value);
    void removeSettings(const QString &key);
    bool contains(const QString &key) const;
    // Writes pending changes and reloads what other processes wrote.
    bool sync();

    // The interface language as a locale: the stored "language" key
    // ("en", "zh_CN", ...), or defaultLanguage() when none is stored.
    QLocale getLocaleLanguage() const;
    // The language picked in this session: the "tempLanguage" key when set,
    // else the stored "language", else defaultLanguage().
    QString getTempLang() const;
    // The language picked in this session, and the one stored for the next
    // start ("language"). A text that is not a language code is refused with a log line.
    void setTempLang(const QString &language);
    void setUiLang(const QString &language);
    // The language used while none is stored: "zh" (or "zh-tw" for traditional
    // Chinese) on a Chinese system, else "en".
    static QString defaultLanguage();
    // Plain language codes only ("en", "zh", "zh-tw", "zh_CN"): they become parts of file names.
    static bool isLanguageCode(const QString &language);
    // The locale of a language code, "zh-tw" included.
    static QLocale localeOf(const QString &language);
    QString filePath() const;

    // The folder uploads and page downloads start in: the "uploadFilesPath"
    // key, else the user's Documents folder.
    QString getUploadFilesPath() const;
    void setUploadFilesPath(const QString &folder);
    // The folder files from the cloud drive were last saved to: the
    // "saveAsFilesPath" key, else the user's Downloads folder. The setter
    // takes the saved file's path and keeps its folder.
    QString getSaveAsFilesPath() const;
    // Whether deleting a channel of the earlier channel list asks first
    // ("remindDeleteChannel"); true until the user ticks "Don't show again".
    bool isRemindDeleteChannel() const;
    void setRemindDeleteChannel(bool remind);
    void setSaveAsFilesPath(const QString &filePath);
    // A value of the background configuration pages read (group
    // "backgroundConfig"), or the default.
    QVariant getBackgroundConfig(const QString &key, const QVariant &defaultValue) const;

private:
    explicit VyoSettings(const QString &filePath);
    ~VyoSettings() override;

    static QSettings *openStore(const QString &filePath);
    // Writes soon, on this object's thread, so a change reaches the disk even
    // when nobody calls sync().
    void scheduleSync();

    QSettings *m_settings = nullptr;
    bool m_syncQueued = false;
    mutable QMutex m_mutex;
};
