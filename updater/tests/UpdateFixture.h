#pragma once

#include "TestSigningKey.h"
#include "UpdateServer.h"

#include "../../libs/base/installkit/tests/ArchiveFixture.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

// A whole update for the tests: the update host (UpdateServer) with a
// description signed by a key of the test, packages made as zip archives
// below its content folder, and a fake installation of version 1.0 whose
// studio "Ocuvi" (and, when asked, virtual-camera assistant) are fake
// helper programs that record their start. The services file trusts the
// test's authority and key, names the web service's host and installs
// packages with the fake pkexec; the run arguments point at all of it.
class UpdateFixture
{
public:
    static constexpr const char *StudioName = "Ocuvi";

    UpdateFixture();

    bool start();
    QString failure() const { return m_server.failure(); }
    UpdateServer &server() { return m_server; }
    // The services file: the fixture's updater keys, these on top.
    bool writeServices(const QMap<QString, QString> &extra);

    QString installFolder() const { return m_install.path(); }
    QString recordDir() const { return m_records.path(); }
    QString workFolder();
    // Files of the installation, by relative path; the studio is added.
    bool makeInstallation(const QMap<QString, QByteArray> &files, bool withAssistant = false);
    QByteArray installed(const QString &relative) const;

    // content/ocuvi/<name>.zip holding the folder <name> with the entries;
    // the package's address, MD5 and SHA-256 into *member under the keys'
    // prefix ("partialPacket" gives partialPacketUrl, ...Md5, ...Sha256).
    bool putPackage(const QString &name, QList<ArchiveFixture::Entry> entries, const QString &prefix,
                    QJsonObject *member);
    bool putBytes(const QString &name, const QByteArray &bytes, const QString &prefix, QJsonObject *member);
    // The "linux" member, signed, at content/update.json.
    bool putDescription(const QJsonObject &platformMember);
    QString descriptionUrl() const;

    // The run arguments of a second stage of this run.
    void fillRecord(const QString &option);
    // A file entry with the fake helper program under that name.
    static ArchiveFixture::Entry helperEntry(const QByteArray &name);
    static QByteArray md5(const QByteArray &data);

private:
    QMap<QString, QString> settings();

    UpdateServer m_server;
    TestSigningKey m_key;
    QTemporaryDir m_install;
    QTemporaryDir m_records;
    QString m_publicKey;
};
