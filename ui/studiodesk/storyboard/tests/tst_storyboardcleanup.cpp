#include "storyboard/CurrentNarrationAssetStore.h"
#include "storyboard/CurrentSceneStoryboardStore.h"

#include "StoryboardSamples.h"
#include "TestSuite.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using StoryboardSamples::assetId;
using StoryboardSamples::manifestEntry;

namespace {

QJsonObject readObject(const QString &path)
{
    return QJsonDocument::fromJson(StoryboardSamples::readBytes(path)).object();
}

void writeStoryboardFile(const QString &path, const QByteArray &bytes)
{
    QVERIFY(StoryboardSamples::writeBytes(path, bytes));
}

QJsonObject storyboardObject(const QString &narrationAsset)
{
    QJsonObject narration{{"text", "Hello"}, {"voiceId", "v1"}};
    if (!narrationAsset.isEmpty()) {
        narration.insert("assetId", narrationAsset);
        narration.insert("assetDurationMs", 900);
        narration.insert("generationKey", assetId("key"));
    }
    const QJsonObject state{{"channelId", "c1"}, {"channelType", 3}, {"visible", true}, {"sourceId", "s1"}};
    const QJsonObject row{{"rowId", "r1"}, {"durationMs", QJsonValue::Null}, {"channelStates", QJsonArray{state}},
                          {"narrationDraft", narration}};
    const QJsonObject snapshot{{"channels", QJsonArray{QJsonObject{{"channelId", "c1"}, {"channelType", 3}}}}};
    return QJsonObject{{"sceneSnapshot", snapshot}, {"rows", QJsonArray{row}}};
}

QByteArray scriptBytes(const QString &sceneId, const QString &createdAt, const QString &asset)
{
    const QJsonObject narration{{"assetId", asset}, {"durationMs", 900}, {"subtitleMode", "disabled"},
                                {"subtitleCues", QJsonArray()}};
    const QJsonObject state{{"channelId", "c1"}, {"channelType", 3}, {"visible", false}};
    const QJsonObject segment{{"segmentId", "r1"}, {"index", 0}, {"durationMs", 1000},
                              {"channelStates", QJsonArray{state}}, {"narration", narration}};
    const QJsonObject root{{"schemaVersion", 2}, {"scriptVersion", sceneId + "_" + createdAt}, {"sceneId", sceneId},
                           {"createdAt", createdAt}, {"assetRefs", QJsonArray{asset}},
                           {"storyboard", storyboardObject(QString())},
                           {"runtimeScript", QJsonObject{{"segments", QJsonArray{segment}}}}};
    return QJsonDocument(root).toJson();
}

QByteArray draftBytes(const QString &sceneId, const QString &asset)
{
    return QJsonDocument(QJsonObject{{"schemaVersion", 1}, {"sceneId", sceneId},
                                     {"updatedAt", "2024-05-01T09:30:12.045"},
                                     {"storyboard", storyboardObject(asset)}})
        .toJson();
}

} // namespace

class TestStoryboardCleanup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void removeSceneDeletesOnlyThatScenesFiles();
    void removeSceneFailsWhenTheDraftStays();
    void unreferencedAssetsAreDeleted();
    void unsupportedManifestIsNeverRewritten();
    void freshFolderGetsAnEmptyManifest();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_root;
    QString m_assets;
};

void TestStoryboardCleanup::init()
{
    m_dir.reset(new QTemporaryDir);
    m_root = m_dir->path() + "/current-scene-auto-record";
    m_assets = m_root + "/narration-assets";
}

void TestStoryboardCleanup::removeSceneDeletesOnlyThatScenesFiles()
{
    const QString a = "{aaaaaaaa-0000-4000-8000-000000000001}";
    const QString b = "{bbbbbbbb-0000-4000-8000-000000000002}";
    writeStoryboardFile(m_root + "/scripts/a1.json", scriptBytes(a, "2024-05-01T09:30:12.045", assetId("a1")));
    writeStoryboardFile(m_root + "/scripts/a2.json", scriptBytes(a, "2024-05-02T09:30:12.045", assetId("a2")));
    writeStoryboardFile(m_root + "/scripts/b1.json", scriptBytes(b, "2024-05-01T09:30:12.045", assetId("b1")));
    writeStoryboardFile(m_root + "/scripts/a3.json", "{ not json");
    writeStoryboardFile(m_root + "/drafts/" + sanitizeStoryboardFileName(a) + ".json", draftBytes(a, assetId("da")));
    writeStoryboardFile(m_root + "/drafts/" + sanitizeStoryboardFileName(b) + ".json", draftBytes(b, assetId("db")));

    const CurrentSceneStoryboardStore store(m_root);
    const CurrentSceneStoryboardStoreResult result = store.removeScene(a);
    QVERIFY(result.success);
    QCOMPARE(result.removedScriptFiles, QStringList({"a1.json", "a2.json"}));
    QVERIFY(result.draftRemoved);
    // A file that is no readable script is left alone, whoever it was for.
    QCOMPARE(QDir(m_root + "/scripts").entryList(QDir::Files), QStringList({"a3.json", "b1.json"}));
    const QJsonArray scenes = readObject(m_root + "/index.json").value("scenes").toArray();
    QCOMPARE(scenes.size(), 1);
    QCOMPARE(scenes.at(0).toObject().value("sceneId").toString(), b);

    QCOMPARE(store.collectReferencedAssetIds(), QSet<QString>({assetId("b1"), assetId("db")}));
}

void TestStoryboardCleanup::removeSceneFailsWhenTheDraftStays()
{
    const QString a = "{aaaaaaaa-0000-4000-8000-000000000001}";
    writeStoryboardFile(m_root + "/scripts/a1.json", scriptBytes(a, "2024-05-01T09:30:12.045", assetId("a1")));
    // A folder in the draft's place cannot be removed as a file.
    writeStoryboardFile(m_root + "/drafts/" + sanitizeStoryboardFileName(a) + ".json/keep", "x");

    const CurrentSceneStoryboardStoreResult result = CurrentSceneStoryboardStore(m_root).removeScene(a);
    QVERIFY(!result.success);
    QCOMPARE(result.errorCode, QString("scene-draft-remove-failed"));
    QCOMPARE(result.removedScriptFiles, QStringList({"a1.json"}));
    QVERIFY(!QFile::exists(m_root + "/index.json"));
}

void TestStoryboardCleanup::unreferencedAssetsAreDeleted()
{
    const QString kept = assetId("kept");
    const QString dropped = assetId("dropped");
    const QString legacy = assetId("legacy");
    QJsonObject legacyEntry = manifestEntry(legacy);
    legacyEntry.remove("providerContractVersion");
    legacyEntry.insert("subtitleMode", "disabled");
    legacyEntry.insert("unusedKey", "survives");
    const QJsonArray entries{manifestEntry(kept), manifestEntry(dropped), legacyEntry};
    writeStoryboardFile(m_assets + "/manifest.json",
              QJsonDocument(QJsonObject{{"schemaVersion", 3}, {"assets", entries}}).toJson());
    for (const QString &id : {kept, dropped}) {
        writeStoryboardFile(m_assets + "/" + id + ".mp3", "mp3!");
        writeStoryboardFile(m_assets + "/" + id + ".timing.json", "{}");
    }

    CurrentNarrationAssetStore store(m_root);
    const CurrentNarrationAssetCleanupResult result = store.removeUnreferenced({kept, legacy});
    QVERIFY2(result.success, qPrintable(result.errorCode));
    QCOMPARE(result.removedAssetIds, QStringList({dropped}));
    QVERIFY(!QFile::exists(m_assets + "/" + dropped + ".mp3"));
    QVERIFY(!QFile::exists(m_assets + "/" + dropped + ".timing.json"));
    QVERIFY(QFile::exists(m_assets + "/" + kept + ".mp3"));

    const QJsonObject manifest = readObject(m_assets + "/manifest.json");
    QCOMPARE(manifest.value("schemaVersion").toInt(), 3);
    QStringList listed;
    for (const QJsonValue &entry : manifest.value("assets").toArray()) {
        listed << entry.toObject().value("assetId").toString();
        if (entry.toObject().value("assetId").toString() == legacy)
            QCOMPARE(entry.toObject().value("unusedKey").toString(), QString("survives"));
    }
    QStringList expected{kept, legacy};
    expected.sort();
    QCOMPARE(listed, expected);
}

void TestStoryboardCleanup::unsupportedManifestIsNeverRewritten()
{
    const QByteArray newer = QJsonDocument(QJsonObject{{"schemaVersion", 4}, {"assets", QJsonArray()}}).toJson();
    writeStoryboardFile(m_assets + "/manifest.json", newer);

    CurrentNarrationAssetStore store(m_root);
    QCOMPARE(store.removeUnreferenced({}).errorCode, QString("narration-manifest-version-unsupported"));
    QCOMPARE(store.removeUnreferenced({}).errorCode, QString("narration-asset-store-read-only"));
    QFile file(m_assets + "/manifest.json");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), newer);
}

void TestStoryboardCleanup::freshFolderGetsAnEmptyManifest()
{
    const CurrentNarrationAssetCleanupResult result = CurrentNarrationAssetStore(m_root).removeUnreferenced({});
    QVERIFY(result.success);
    QVERIFY(result.removedAssetIds.isEmpty());
    const QJsonObject manifest = readObject(m_assets + "/manifest.json");
    QCOMPARE(manifest.value("schemaVersion").toInt(), 3);
    QVERIFY(manifest.value("assets").toArray().isEmpty());
}

OCUVI_TEST_CLASS(TestStoryboardCleanup)
#include "tst_storyboardcleanup.moc"
