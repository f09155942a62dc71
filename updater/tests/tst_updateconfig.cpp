// The update description: accepted only with the release key's signature,
// read for this platform with the parses' log lines, digests in either case,
// every relative path checked, and no change carried over from an earlier
// description.
#include "ExtractArguments.h"
#include "UpdateConfig.h"

#include "MessageCapture.h"
#include "TempHome.h"
#include "TestSigningKey.h"
#include "TestSuite.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

class TestUpdateConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void signedExampleParsed();
    void refusedBeforeAnyValueIsUsed_data();
    void refusedBeforeAnyValueIsUsed();
    void unsafePathsRefused_data();
    void unsafePathsRefused();
    void staleSettingsAndDeletionsCleared();

private:
    // Writes the description and its signature (by the given key, or none)
    // into the work folder and loads it.
    void load(const QByteArray &json, const TestSigningKey *signer);
    void load(const QJsonObject &json) { load(QJsonDocument(json).toJson(), &m_key); }

    TempHome m_home;
    TestSigningKey m_key;
    UpdateConfig *m_config = UpdateConfig::instance();
    QString m_work;
    QByteArray m_savedServices;
};

namespace {

// The example of the local service's documentation: one platform member,
// "linux", with the four parts the updater reads.
const char kExample[] = R"({
  "linux": {
    "newestVersion": "1.1",
    "installerUrl": "/ocuvi/ocuvi_1.1_amd64.deb",
    "installerMd5": "0CC175B9C0F1B6A831C399E269772661",
    "installerSha256": "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb",
    "fixUpdatePacket": {
      "fixUpdatePacketUrl": "/ocuvi/updater_1.1.zip",
      "fixUpdatePacketMd5": "92eb5ffee6ae2fec3ad71c777531578f",
      "fixUpdateUesedVersion": ["0.9"]
    },
    "partialPacket": {
      "1.0": {
        "partialPacketUrl": "/ocuvi/patch_1.0_1.1.zip",
        "partialPacketMd5": "4a8a08f09d37b73795649038408b5f33",
        "replacePacketUrl": "/ocuvi/files_1.0_1.1.zip",
        "replacePacketMd5": "8277e0910d750195b448797616e091ad",
        "modify": {
          "patch": {
            "bin/ocuvi": {"filePatch": "bin/ocuvi.patch", "oldFileMd5": "e1671797c52e15f763380b45e841ec32",
                          "newFileMd5": "8fa14cdd754f91cc6554c9e71929cce7", "exec": true},
            "share/a.txt": {"filePatch": "share/a.txt.patch", "oldFileMd5": "8fa14cdd754f91cc6554c9e71929cce7",
                            "newFileMd5": "e1671797c52e15f763380b45e841ec32"}
          },
          "delete": ["share/old.txt"],
          "add": []
        }
      }
    },
    "settings": {"delete": ["oldKey"], "add": {"newKey": "on", "count": 1}}
  },
  "win7": {"newestVersion": "9.9"}
})";

} // namespace

void TestUpdateConfig::initTestCase()
{
    QVERIFY(m_home.isValid() && m_key.isValid());
    m_work = m_home.dataDir() + QStringLiteral("/VyoUpdater");
    QVERIFY(QDir().mkpath(m_work));
    const QString keyFile = m_home.path() + QStringLiteral("/install/updater-public-key.pem");
    QVERIFY(QDir().mkpath(QFileInfo(keyFile).absolutePath()));
    QVERIFY(m_key.writePublicKey(keyFile));
    ExtractArguments::instance()->installPath = QFileInfo(keyFile).absolutePath();
    m_savedServices = qgetenv("OCUVI_SERVICES_FILE");
    qputenv("OCUVI_SERVICES_FILE", m_home.writeFile(QStringLiteral("services.ini"),
                                                    "[updater]\nmaxDescriptionBytes=65536\n").toUtf8());
}

void TestUpdateConfig::cleanupTestCase()
{
    ExtractArguments::instance()->installPath.clear();
    qputenv("OCUVI_SERVICES_FILE", m_savedServices);
    if (m_savedServices.isEmpty())
        qunsetenv("OCUVI_SERVICES_FILE");
}

void TestUpdateConfig::load(const QByteArray &json, const TestSigningKey *signer)
{
    const QString path = m_work + QStringLiteral("/update.json");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(json);
    file.close();
    if (signer) {
        QFile signature(path + QStringLiteral(".sig"));
        QVERIFY(signature.open(QIODevice::WriteOnly));
        signature.write(signer->sign(json) + '\n');
    }
    m_config->loadFile(path);
    QVERIFY(!QFile::exists(path));
    QVERIFY(!QFile::exists(path + QStringLiteral(".sig")));
}

void TestUpdateConfig::signedExampleParsed()
{
    MessageCapture capture;
    load(kExample, &m_key);
    QVERIFY(m_config->parseInstaller(QStringLiteral("linux")));
    QCOMPARE(m_config->newestVersion, QStringLiteral("1.1"));
    QCOMPARE(m_config->installerMd5, QByteArray("0cc175b9c0f1b6a831c399e269772661"));
    QCOMPARE(m_config->installerSha256.size(), 64);
    QVERIFY(m_config->parseFixUpdatePacket(QStringLiteral("linux")));
    QCOMPARE(m_config->fixUpdateUesedVersion, QJsonArray{QStringLiteral("0.9")});
    QVERIFY(m_config->parseSettings(QStringLiteral("linux")));
    QCOMPARE(m_config->settingsAdd, (QMap<QString, QString>{{QStringLiteral("count"), QString()},
                                                            {QStringLiteral("newKey"), QStringLiteral("on")}}));
    QCOMPARE(m_config->settingsDelete, QJsonArray{QStringLiteral("oldKey")});
    QVERIFY(!m_config->parsePartialPacket(QStringLiteral("linux"), QStringLiteral("1.0.0")));
    QVERIFY(m_config->parsePartialPacket(QStringLiteral("linux"), QStringLiteral("1.0")));
    QCOMPARE(m_config->patchFiles.keys(), (QStringList{QStringLiteral("bin/ocuvi"), QStringLiteral("share/a.txt")}));
    QVERIFY(m_config->patchFiles.value(QStringLiteral("bin/ocuvi")).exec);
    QVERIFY(!m_config->patchFiles.value(QStringLiteral("share/a.txt")).exec);
    QCOMPARE(m_config->modifyDelete, QJsonArray{QStringLiteral("share/old.txt")});
    const QStringList lines = capture.messages();
    for (const char *line : {"installerMd5: \"0cc175b9c0f1b6a831c399e269772661\"",
                             "installerUrl: \"/ocuvi/ocuvi_1.1_amd64.deb\"", "newestVersion: \"1.1\"",
                             "fixUpdatePacketMd5 \"92eb5ffee6ae2fec3ad71c777531578f\"",
                             "fixUpdatePacketUrl \"/ocuvi/updater_1.1.zip\"",
                             "partialPacketMd5: \"4a8a08f09d37b73795649038408b5f33\"",
                             "replacePacketUrl: \"/ocuvi/files_1.0_1.1.zip\""})
        QVERIFY2(lines.contains(QLatin1String(line)), line);
    // The other platform's member is never read here.
    QVERIFY(!m_config->parseInstaller(QStringLiteral("win7")));
}

void TestUpdateConfig::refusedBeforeAnyValueIsUsed_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("signature");
    const QByteArray example(kExample);
    TestSigningKey stranger;
    QTest::newRow("unsigned") << example << QByteArray();
    QTest::newRow("signed by another key") << example << stranger.sign(example);
    QTest::newRow("changed after signing") << QByteArray(example).replace("1.1", "1.2") << m_key.sign(example);
    QTest::newRow("signature not base64") << example << QByteArray("*not base64*");
    QTest::newRow("signature cut short") << example << m_key.sign(example).left(40);
    QByteArray huge = example;
    huge.append(QByteArray(70000, ' '));
    QTest::newRow("larger than allowed") << huge << m_key.sign(huge);
}

void TestUpdateConfig::refusedBeforeAnyValueIsUsed()
{
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, signature);
    load(kExample, &m_key);
    QVERIFY(m_config->parseInstaller(QStringLiteral("linux")));
    const QString path = m_work + QStringLiteral("/update.json");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(json);
    file.close();
    if (!signature.isEmpty()) {
        QFile sig(path + QStringLiteral(".sig"));
        QVERIFY(sig.open(QIODevice::WriteOnly));
        sig.write(signature);
    }
    MessageCapture capture;
    m_config->loadFile(path);
    QVERIFY(m_config->jsonData.isEmpty());
    QCOMPARE(capture.startingWith(QStringLiteral("update config refused:")).size(), 1);
    QVERIFY(!m_config->parseInstaller(QStringLiteral("linux")));
    QVERIFY(m_config->installerUrl.isEmpty());
    QVERIFY(!m_config->parsePartialPacket(QStringLiteral("linux"), QStringLiteral("1.0")));
    QVERIFY(!QFile::exists(path));
}

void TestUpdateConfig::unsafePathsRefused_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("path");
    for (const char *where : {"patch key", "filePatch", "delete"}) {
        for (const char *path : {"a/../../x", "/etc/x", "C:\\x", "a\\b", "..", "./.", "", "c:x"})
            QTest::addRow("%s %s", where, path) << where << path;
    }
}

void TestUpdateConfig::unsafePathsRefused()
{
    QFETCH(QString, where);
    QFETCH(QString, path);
    const QString key = where == QLatin1String("patch key") ? path : QStringLiteral("bin/ocuvi");
    const QString patchFile = where == QLatin1String("filePatch") ? path : QStringLiteral("bin/ocuvi.patch");
    const QString deleted = where == QLatin1String("delete") ? path : QStringLiteral("share/old.txt");
    const QJsonObject entry{{QStringLiteral("filePatch"), patchFile},
                            {QStringLiteral("oldFileMd5"), QStringLiteral("e1671797c52e15f763380b45e841ec32")},
                            {QStringLiteral("newFileMd5"), QStringLiteral("8fa14cdd754f91cc6554c9e71929cce7")}};
    const QJsonObject version{{QStringLiteral("partialPacketUrl"), QStringLiteral("/p.zip")},
                              {QStringLiteral("partialPacketMd5"), QStringLiteral("4a8a08f09d37b73795649038408b5f33")},
                              {QStringLiteral("replacePacketUrl"), QStringLiteral("/r.zip")},
                              {QStringLiteral("replacePacketMd5"), QStringLiteral("8277e0910d750195b448797616e091ad")},
                              {QStringLiteral("modify"), QJsonObject{{QStringLiteral("patch"), QJsonObject{{key, entry}}},
                                                                     {QStringLiteral("delete"), QJsonArray{deleted}}}}};
    load(QJsonObject{{QStringLiteral("linux"),
                      QJsonObject{{QStringLiteral("partialPacket"), QJsonObject{{QStringLiteral("1.0"), version}}}}}});
    QVERIFY(!m_config->jsonData.isEmpty());
    QVERIFY(!m_config->parsePartialPacket(QStringLiteral("linux"), QStringLiteral("1.0")));
    QVERIFY(m_config->patchFiles.isEmpty());
    QVERIFY(m_config->modifyDelete.isEmpty());
    QVERIFY(!m_config->hasPartialPacket);
}

// A second description in the same run: keys and deletions of the first are
// gone, also when it has no entry for the installed version.
void TestUpdateConfig::staleSettingsAndDeletionsCleared()
{
    load(kExample, &m_key);
    QVERIFY(m_config->parseSettings(QStringLiteral("linux")));
    QVERIFY(m_config->parsePartialPacket(QStringLiteral("linux"), QStringLiteral("1.0")));
    QVERIFY(!m_config->modifyDelete.isEmpty());
    const QString longKey(UpdateConfig::MaxSettingKeyLength + 1, QLatin1Char('k'));
    load(QJsonObject{{QStringLiteral("linux"),
                      QJsonObject{{QStringLiteral("settings"),
                                   QJsonObject{{QStringLiteral("add"),
                                                QJsonObject{{QStringLiteral("newKey"), QStringLiteral("off")},
                                                            {QString(), QStringLiteral("x")},
                                                            {QStringLiteral("bad\nkey"), QStringLiteral("x")},
                                                            {longKey, QStringLiteral("x")}}}}}}}});
    QVERIFY(m_config->parseSettings(QStringLiteral("linux")));
    QCOMPARE(m_config->settingsAdd, (QMap<QString, QString>{{QStringLiteral("newKey"), QStringLiteral("off")}}));
    QVERIFY(m_config->settingsDelete.isEmpty());
    QVERIFY(!m_config->parsePartialPacket(QStringLiteral("linux"), QStringLiteral("1.0")));
    QVERIFY(m_config->modifyDelete.isEmpty());
    QVERIFY(m_config->patchFiles.isEmpty());
}

OCUVI_TEST_CLASS(TestUpdateConfig)
#include "tst_updateconfig.moc"
