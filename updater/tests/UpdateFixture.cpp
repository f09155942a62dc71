/*
 * Sets up a complete update run on the local machine: a services file, a signed description, zip
 * packages and a fake installation. start() has to succeed first, because the addresses come from
 * the running server. A test then fills a JSON member through putPackage() or putBytes(), hands it
 * to putDescription() to be signed, and calls fillRecord() to point the process-wide run arguments
 * at the result. The key file, services file and work folder come from the server's home, while
 * the installation and the helpers' records have temporary folders of their own.
 */
#include "UpdateFixture.h"

#include "ExtractArguments.h"

#include "FakeHelperRecord.h"
#include "ProgramRunner.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace {

// An unreadable file gives the same empty result as an empty one.
QByteArray readFixtureFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeInstalledFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

} // namespace

UpdateFixture::UpdateFixture()
    : m_publicKey(m_server.home().path() + QStringLiteral("/update-key.pem"))
{
}

QMap<QString, QString> UpdateFixture::settings()
{
    return {{QStringLiteral("publicKeyFile"), m_publicKey},
            {QStringLiteral("trustedAuthorityFile"), m_server.certificates().certificateFile(QStringLiteral("ca"))},
            {QStringLiteral("installerCommand"),
             ProgramRunner::testProgram(QStringLiteral("pkexec")) + QStringLiteral(" apt-get install -y")}};
}

bool UpdateFixture::start()
{
    // The server comes last in the chain, and writeServices() after it, since the services file
    // names the server's address.
    if (!m_key.isValid() || !m_key.writePublicKey(m_publicKey) || !m_install.isValid() || !m_records.isValid()
        || !m_server.start())
        return false;
    if (!writeServices({}))
        return false;
    // The fake helpers are separate processes and inherit this folder through the environment.
    qputenv("OCUVI_FAKE_RECORD_DIR", QFile::encodeName(m_records.path()));
    return true;
}

bool UpdateFixture::writeServices(const QMap<QString, QString> &extra)
{
    QMap<QString, QString> all = settings();
    // insert() replaces an existing key, so a test can override one default, such as
    // installerCommand, and keep the rest.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        all.insert(it.key(), it.value());
    // setSettings() rewrites the whole file, so the [web] section is appended after it; the other
    // order would lose it.
    m_server.setSettings(all);
    // The web service's host is the update host the first stage checks.
    QFile services(qEnvironmentVariable("OCUVI_SERVICES_FILE"));
    if (!services.open(QIODevice::Append))
        return false;
    services.write("[web]\nbaseUrl=" + m_server.service().baseUrl().toString().toUtf8() + '\n');
    return true;
}

QString UpdateFixture::workFolder()
{
    return m_server.home().dataDir() + QStringLiteral("/VyoUpdater");
}

ArchiveFixture::Entry UpdateFixture::helperEntry(const QByteArray &name)
{
    ArchiveFixture::Entry entry = ArchiveFixture::file(name, readFixtureFile(ProgramRunner::testProgram(QStringLiteral("VyoUpdater"))));
    entry.executable = true;
    return entry;
}

bool UpdateFixture::makeInstallation(const QMap<QString, QByteArray> &files, bool withAssistant)
{
    const QString helper = ProgramRunner::testProgram(QStringLiteral("VyoUpdater"));
    const QString studio = m_install.filePath(QLatin1String(StudioName));
    // QFile::copy() refuses to overwrite, so a studio from an earlier call has to go first.
    QFile::remove(studio);
    if (!QFile::copy(helper, studio))
        return false;
    if (withAssistant) {
        const QString assistant = m_install.filePath(QStringLiteral("virtualcam/LumetraCamAssistant"));
        QDir().mkpath(QFileInfo(assistant).absolutePath());
        if (!QFile::copy(helper, assistant))
            return false;
    }
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        if (!writeInstalledFile(m_install.filePath(it.key()), it.value()))
            return false;
    }
    return true;
}

QByteArray UpdateFixture::installed(const QString &relative) const
{
    return readFixtureFile(m_install.filePath(relative));
}

QByteArray UpdateFixture::md5(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex();
}

bool UpdateFixture::putBytes(const QString &name, const QByteArray &bytes, const QString &prefix, QJsonObject *member)
{
    const QString path = QStringLiteral("ocuvi/") + name;
    // The member is filled only once the content is stored, so a failure here leaves it as it was.
    if (!m_server.putContent(path, bytes))
        return false;
    member->insert(prefix + QStringLiteral("Url"), QStringLiteral("/content/") + path);
    member->insert(prefix + QStringLiteral("Md5"), QString::fromLatin1(md5(bytes)));
    member->insert(prefix + QStringLiteral("Sha256"),
                   QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
    return true;
}

bool UpdateFixture::putPackage(const QString &name, QList<ArchiveFixture::Entry> entries, const QString &prefix,
                               QJsonObject *member)
{
    // The entries are a copy, so the caller's list keeps its names: for a package v2 the entry
    // bin/tool becomes v2/bin/tool.
    for (ArchiveFixture::Entry &entry : entries)
        entry.name = name.toUtf8() + '/' + entry.name;
    const QString zip = m_server.home().path() + QStringLiteral("/package.zip");
    if (!ArchiveFixture::write(zip, ArchiveFixture::Format::Zip, entries))
        return false;
    const QByteArray bytes = readFixtureFile(zip);
    QFile::remove(zip);
    return putBytes(name + QStringLiteral(".zip"), bytes, prefix, member);
}

bool UpdateFixture::putDescription(const QJsonObject &platformMember)
{
    const QByteArray json = QJsonDocument(QJsonObject{{QStringLiteral("linux"), platformMember}}).toJson();
    // The signature covers exactly the bytes that are stored, so the JSON is serialised once and
    // used for both.
    return m_server.putContent(QStringLiteral("update.json"), json)
           && m_server.putContent(QStringLiteral("update.json.sig"), m_key.sign(json));
}

QString UpdateFixture::descriptionUrl() const
{
    return m_server.url(QStringLiteral("update.json"));
}

void UpdateFixture::fillRecord(const QString &option)
{
    // The record is one shared instance, so this also replaces the version 4.2.0 that the server's
    // start() put there.
    ExtractArguments *record = ExtractArguments::instance();
    record->option = option;
    record->mainAppVersion = QStringLiteral("1.0");
    record->updateJsonUrl = descriptionUrl();
    record->installPath = m_install.path();
    record->mainAppName = QLatin1String(StudioName);
    record->userName = QStringLiteral("presenter");
    record->appDataDir = m_server.home().dataDir();
    record->updaterDataDir = workFolder() + QLatin1Char('/');
    record->platform = QStringLiteral("linux");
    record->lang = QStringLiteral("en");
    record->virtualCamAgreed = false;
}
