#include "cameraset/V3DInfoManager.h"
#include "vyocommonlib/totalcommon.h"

#include "MessageCapture.h"
#include "TempHome.h"
#include "TestSuite.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

namespace {

QJsonObject entry(const QString &id, const QString &model, const QString &md5, bool downloaded)
{
    return {{"virtualID", id}, {"modelName", model}, {"modelMD5", md5}, {"downloadstate", downloaded},
            {"posterName", id + ".png"}, {"order", 1}};
}

} // namespace

class TestV3DInfoManager : public QObject
{
    Q_OBJECT

private slots:
    void brokenListKeptAside();
    void storedListTrustsIntactModelsOnly();
};

void TestV3DInfoManager::brokenListKeptAside()
{
    TempHome home;
    const QString list = home.writeFile(QStringLiteral("data/Ocuvi/vritualavatar/v3ddatainfo.ini"), "{\"v3dlist\": [");
    MessageCapture messages;
    QSignalSpy requested(V3DInfoManager::getInstance(), &V3DInfoManager::signalRequestV3dDataList);

    V3DInfoManager::getInstance()->init();
    QCOMPARE(V3DInfoManager::getInstance()->getCacheDir(), home.dataDir() + QStringLiteral("/vritualavatar"));
    QCOMPARE(messages.count(QStringLiteral("parse json error")), 1);
    QVERIFY(QFileInfo::exists(list + QStringLiteral(".broken")));
    QCOMPARE(requested.count(), 1);
}

// A stored "downloaded" holds only for a model file whose digest matches.
void TestV3DInfoManager::storedListTrustsIntactModelsOnly()
{
    TempHome home;
    const QString folder = home.dataDir() + QStringLiteral("/vritualavatar");
    const QString intact = home.writeFile(QStringLiteral("data/Ocuvi/vritualavatar/intact.bin"), "model one");
    home.writeFile(QStringLiteral("data/Ocuvi/vritualavatar/changed.bin"), "model two");
    const QString intactMd5 = totalcommon::FileMD5(intact, QStringLiteral("a"));
    QVERIFY(!intactMd5.isEmpty());

    const QJsonArray entries{
        entry("a", "intact.bin", intactMd5, true),
        entry("a", "changed.bin", intactMd5, true),        // the first of two ids wins
        entry("b", "intact.bin", QString(), true),         // no digest
        entry("c", "changed.bin", intactMd5, true),        // digest of another file
        entry("d", "missing.bin", intactMd5, true),        // no file
        entry("e", "intact.bin", totalcommon::FileMD5(intact, "e"), false),
        QJsonValue(3),
    };
    home.writeFile(QStringLiteral("data/Ocuvi/vritualavatar/v3ddatainfo.ini"),
                   QJsonDocument(QJsonObject{{"v3dlist", entries}}).toJson());

    V3DInfoManager::getInstance()->init();
    QCOMPARE(V3DInfoManager::getInstance()->getModelFilePath("a"), folder + QStringLiteral("/intact.bin"));
    for (const char *id : {"b", "c", "d", "e", "z"})
        QVERIFY2(V3DInfoManager::getInstance()->getModelFilePath(id).isEmpty(), id);
}

OCUVI_TEST_CLASS(TestV3DInfoManager)
#include "tst_v3dinfomanager.moc"
