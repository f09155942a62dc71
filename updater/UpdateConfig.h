#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QMap>
#include <QObject>
#include <QString>

class QJsonObject;

// One installed file a patch package changes.
struct PatchFileInfo
{
    QByteArray oldFileMd5;
    QByteArray newFileMd5;
    QString filePatch;
    bool exec = false;
};

// The update description and the values read from it. loadFile accepts a
// description only with a valid detached signature ("<file>.sig") by the
// release key; nothing of a refused one is kept. The parses read the member
// of the platform ("linux" on this system); digests are kept in lower case
// (a value that is not hex of the right length reads as empty), every
// relative path is checked (RelativePath) and settings keys are bounded.
// One process-wide instance; loading, parsing and reading happen on the
// update state machine's worker thread.
class UpdateConfig : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxSettingKeyLength = 256;
    static constexpr int MaxSettingValueLength = 4096;

    static UpdateConfig *instance();

    void loadFile(const QString &path);
    bool parseInstaller(const QString &platform);
    // True without a "fixUpdatePacket" member (no new updater is offered);
    // false when the member lacks its address or MD5.
    bool parseFixUpdatePacket(const QString &platform);
    bool parseSettings(const QString &platform);
    bool parsePartialPacket(const QString &platform, const QString &version);

    QByteArray jsonData;
    // Why loadFile or the last failed parse refused the description, in
    // plain words; empty when nothing was refused.
    QString refusal;
    QString newestVersion;
    QByteArray installerMd5;
    QString installerUrl;
    bool hasPartialPacket = false;
    QByteArray replacePacketMd5;
    QString replacePacketUrl;
    QByteArray partialPacketMd5;
    QString partialPacketUrl;
    QString fixUpdatePacketUrl;
    QByteArray fixUpdatePacketMd5;
    QJsonArray fixUpdateUesedVersion;
    QMap<QString, PatchFileInfo> patchFiles;
    QJsonArray modifyDelete;
    QMap<QString, QString> settingsAdd;
    QJsonArray settingsDelete;
    // Optional SHA-256 digests beside the MD5s; empty when not given.
    QByteArray installerSha256;
    QByteArray fixUpdatePacketSha256;
    QByteArray partialPacketSha256;
    QByteArray replacePacketSha256;

private:
    UpdateConfig() = default;
    // The platform's object; false when the document is not a JSON object.
    bool platformObject(const QString &platform, QJsonObject *object) const;
    bool readPatchEntries(const QJsonObject &modify);
    void clearPartialPacket();
};
