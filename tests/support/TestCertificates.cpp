/*
 * Drives the openssl command line tool to build a small certificate chain in a temporary folder,
 * then loads the results into Qt's SSL classes. The constructor makes the authority first and the
 * default server certificate second, since signing needs the authority's files. Every tool run
 * adds its output to m_output, which explains a failure when made() is false. A separate scope
 * object swaps the process's default SSL configuration and puts it back.
 */
#include "TestCertificates.h"

#include "TestSuite.h"

#include <QFile>
#include <QProcess>
#include <QSslKey>

namespace {

// Shared by the authority and the servers. "-nodes" leaves the key files unencrypted, so no run
// stops to ask for a passphrase and server() can load the key without one.
const QStringList kEcKey{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                         QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};

} // namespace

TestCertificates::TestCertificates()
{
    // The && chain stops at the first failure, so no server is attempted without an authority.
    m_made = m_dir.isValid()
             && openssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + kEcKey
                        + QStringList{QStringLiteral("-keyout"), path(QStringLiteral("ca.key")), QStringLiteral("-out"),
                                      path(QStringLiteral("ca.pem")), QStringLiteral("-days"), QStringLiteral("2"),
                                      QStringLiteral("-subj"), QStringLiteral("/CN=Ocuvi Test CA"),
                                      QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                                      QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")})
             && addServer(QStringLiteral("server"), QStringLiteral("IP:127.0.0.1"));
}

// Makes a key and a signing request, then has the authority sign it. For "other" this leaves
// other.ext, other.key, other.csr and other.pem; the name "ca" would overwrite the authority's own
// files.
bool TestCertificates::addServer(const QString &name, const QString &subjectAltName)
{
    const QString ext = path(name + QStringLiteral(".ext"));
    QFile extFile(ext);
    if (!extFile.open(QIODevice::WriteOnly))
        return false;
    // The extensions go in a file for the signing step, as "x509 -req" does not by default copy
    // them from the request.
    extFile.write("basicConstraints=CA:FALSE\nkeyUsage=digitalSignature\nextendedKeyUsage=serverAuth\n"
                  "subjectAltName=" + subjectAltName.toLatin1() + "\n");
    // Closing flushes the text to disk before openssl reads it.
    extFile.close();
    return openssl(QStringList{QStringLiteral("req")} + kEcKey
                   + QStringList{QStringLiteral("-keyout"), keyFile(name), QStringLiteral("-out"),
                                 path(name + QStringLiteral(".csr")), QStringLiteral("-subj"),
                                 QStringLiteral("/CN=") + name})
           && openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                       path(name + QStringLiteral(".csr")), QStringLiteral("-CA"), path(QStringLiteral("ca.pem")),
                       QStringLiteral("-CAkey"), path(QStringLiteral("ca.key")), QStringLiteral("-CAcreateserial"),
                       QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), ext,
                       QStringLiteral("-out"), certificateFile(name)});
}

QString TestCertificates::certificateFile(const QString &name) const
{
    return path(name + QStringLiteral(".pem"));
}

QString TestCertificates::keyFile(const QString &name) const
{
    return path(name + QStringLiteral(".key"));
}

// Returns a null certificate when ca.pem cannot be read.
QSslCertificate TestCertificates::authority() const
{
    const QList<QSslCertificate> all = QSslCertificate::fromPath(path(QStringLiteral("ca.pem")));
    return all.isEmpty() ? QSslCertificate() : all.first();
}

QSslConfiguration TestCertificates::server() const
{
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(certificateFile());
    if (!certificates.isEmpty())
        ssl.setLocalCertificate(certificates.first());
    QFile key(keyFile());
    // The algorithm named here must match the key type in kEcKey.
    if (key.open(QIODevice::ReadOnly))
        ssl.setPrivateKey(QSslKey(key.readAll(), QSsl::Ec, QSsl::Pem));
    ssl.setPeerVerifyMode(QSslSocket::VerifyNone);
    return ssl;
}

QString TestCertificates::path(const QString &name) const
{
    return m_dir.filePath(name);
}

bool TestCertificates::openssl(const QStringList &arguments)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral("openssl"), arguments);
    // A missing tool also ends up here as false, since a process that never started cannot finish.
    const bool ended = tool.waitForFinished(TestSuite::guardMs(30000));
    m_output += QString::fromLocal8Bit(tool.readAll());
    if (!ended)
        tool.kill();
    return ended && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// Saves and later restores the whole configuration, so nested objects must end in reverse order,
// and other changes to the default made meanwhile are lost.
TrustedAuthority::TrustedAuthority(const QSslCertificate &authority)
    : m_saved(QSslConfiguration::defaultConfiguration())
{
    QSslConfiguration trusting = m_saved;
    trusting.addCaCertificate(authority);
    QSslConfiguration::setDefaultConfiguration(trusting);
}

TrustedAuthority::~TrustedAuthority()
{
    QSslConfiguration::setDefaultConfiguration(m_saved);
}
