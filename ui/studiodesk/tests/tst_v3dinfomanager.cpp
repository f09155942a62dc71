/*
 * Checks how the avatar catalogue reads, verifies and writes its stored list in the cache folder;
 * no test here feeds it a service answer. Each test creates a temporary home, writes a list or
 * model files below it, and only then calls init() on the one shared V3DInfoManager, which reads
 * whatever that home holds. The home has to stay in scope until the last call, since the manager's
 * paths lead into it. Results are read back through the manager's getters, one of its signals and
 * the files it leaves on disk.
 */
#include "studiodesk/cameraset/V3DInfoManager.h"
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
    // The poster name follows from the id ("a" gives "a.png") and the order is 1 unless a test
    // replaces it, so two entries may share an order.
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
    void catalogueSavedAndReadBack();
};

void TestV3DInfoManager::brokenListKeptAside()
{
    TempHome home;
    // The text stops inside the array, so it cannot be parsed as JSON.
    const QString list = home.writeFile(QStringLiteral("data/Ocuvi/vritualavatar/v3ddatainfo.ini"), "{\"v3dlist\": [");
    MessageCapture messages;
    // The spy must exist before init(), because the request is counted right after that call,
    // without waiting.
    QSignalSpy requested(V3DInfoManager::getInstance(), &V3DInfoManager::signalRequestV3dDataList);

    V3DInfoManager::getInstance()->init();
    QCOMPARE(V3DInfoManager::getInstance()->getCacheDir(), home.dataDir() + QStringLiteral("/vritualavatar"));
    QCOMPARE(messages.count(QStringLiteral("parse json error")), 1);
    QVERIFY(QFileInfo::exists(list + QStringLiteral(".broken")));
    // A broken list does not end the start: the service is still asked for a new one.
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

    // Entry "e" has an existing file and that file's digest, so its false flag alone keeps the
    // path empty. The closing number is not an object and must not stop the others from being
    // read.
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
    // "z" is in no entry: an unknown id also gives an empty path.
    for (const char *id : {"b", "c", "d", "e", "z"})
        QVERIFY2(V3DInfoManager::getInstance()->getModelFilePath(id).isEmpty(), id);
}

// Saving writes what the next start reads; an empty catalogue an empty file.
void TestV3DInfoManager::catalogueSavedAndReadBack()
{
    TempHome home;
    const QString model = home.writeFile(QStringLiteral("data/Ocuvi/vritualavatar/m.bin"), "model");
    const QString md5 = totalcommon::FileMD5(model, QStringLiteral("k"));
    QJsonObject kept = entry("k", "m.bin", md5, true);
    kept.insert(QStringLiteral("modelLink"), QStringLiteral("https://cdn.example.test/m.bin"));
    // "k" is stored first but has order 2, while "j" has order 1, so the saved list must come out
    // as j, k.
    kept.insert(QStringLiteral("order"), 2);
    const QJsonArray stored{kept, entry("j", "x.bin", md5, false)};
    const QString list = home.writeFile(QStringLiteral("data/Ocuvi/vritualavatar/v3ddatainfo.ini"),
                                        QJsonDocument(QJsonObject{{"v3dlist", stored}}).toJson());
    V3DInfoManager *manager = V3DInfoManager::getInstance();
    manager->init();
    // With the old file gone, whatever is read below can only come from the write.
    QVERIFY(QFile::remove(list));
    manager->writeV3dDataConfig();
    QFile saved(list);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QJsonArray entries = QJsonDocument::fromJson(saved.readAll()).object().value("v3dlist").toArray();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0).toObject().value("virtualID").toString(), QStringLiteral("j"));
    // Comparing the whole object shows that no field is lost, added or changed on the way through
    // the manager.
    QCOMPARE(entries.at(1).toObject(), kept);
    manager->init();
    QCOMPARE(manager->getModelFilePath("k"), model);

    QVERIFY(QFile::remove(list));
    // Without a list file init() must also drop the avatars held from the round before, or the
    // next save would write them again.
    manager->init();
    manager->writeV3dDataConfig();
    QCOMPARE(QFileInfo(list).size(), 0);
    QVERIFY(QFileInfo::exists(list));
    manager->init();
    QVERIFY(manager->getV3dAvatarList().isEmpty());
}

OCUVI_TEST_CLASS(TestV3DInfoManager)
#include "tst_v3dinfomanager.moc"
