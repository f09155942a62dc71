/*
 * Checks what is deleted, and above all what is kept, when a scene's storyboard files and
 * narration assets are cleaned up. The tests write drafts, scripts and a manifest by hand as JSON,
 * run the stores or SceneStoryboardCleanup over them, and then look at the folder. The central
 * rule runs from reading to deleting: the referenced asset ids are collected from drafts and
 * scripts, and if one of those files cannot be read whole there is no answer, so no asset may go.
 * damage() produces the unreadable files for that case.
 */
#include "studiodesk/storyboard/CurrentNarrationAssetStore.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardStore.h"
#include "studiodesk/storyboard/SceneStoryboardCleanup.h"

#include "studiodesk/storyboard/tests/StoryboardSamples.h"
#include "TestSuite.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

using StoryboardSamples::assetId;
using StoryboardSamples::manifestEntry;

namespace {

// A missing or unparsable file gives an empty object, so a caller's comparison of its values fails
// rather than the read itself.
QJsonObject readObject(const QString &path)
{
    return QJsonDocument::fromJson(StoryboardSamples::readBytes(path)).object();
}

// A failed QVERIFY marks the test as failed but returns only from this helper; the caller carries
// on with its next line.
void writeStoryboardFile(const QString &path, const QByteArray &bytes)
{
    QVERIFY(StoryboardSamples::writeBytes(path, bytes));
}

// A storyboard of one area and one row. With an empty id the narration has text and voice but no
// asset fields, which is how a draft that refers to no asset is made.
QJsonObject storyboardObject(const QString &narrationAsset)
{
    QJsonObject narration{{"text", "Hello"}, {"voiceId", "v1"}};
    if (!narrationAsset.isEmpty()) {
        narration.insert("assetId", narrationAsset);
        narration.insert("assetDurationMs", 900);
        // The key has the form of an asset id too. The exact set compared in
        // removeSceneDeletesOnlyThatScenesFiles therefore also shows that a generation key is not
        // counted as a reference.
        narration.insert("generationKey", assetId("key"));
    }
    const QJsonObject state{{"channelId", "c1"}, {"channelType", 3}, {"visible", true}, {"sourceId", "s1"}};
    const QJsonObject row{{"rowId", "r1"}, {"durationMs", QJsonValue::Null}, {"channelStates", QJsonArray{state}},
                          {"narrationDraft", narration}};
    const QJsonObject snapshot{{"channels", QJsonArray{QJsonObject{{"channelId", "c1"}, {"channelType", 3}}}}};
    return QJsonObject{{"sceneSnapshot", snapshot}, {"rows", QJsonArray{row}}};
}

// A stored script names its asset twice, in assetRefs and in the segment's narration. The embedded
// storyboard is given none, so the reference has to be found in the script's own parts.
QByteArray scriptBytes(const QString &sceneId, const QString &createdAt, const QString &asset)
{
    const QJsonObject narration{{"assetId", asset}, {"durationMs", 900}, {"subtitleMode", "disabled"},
                                {"subtitleCues", QJsonArray()}};
    const QJsonObject state{{"channelId", "c1"}, {"channelType", 3}, {"visible", false}};
    const QJsonObject segment{{"segmentId", "r1"}, {"index", 0}, {"durationMs", 1000},
                              {"channelStates", QJsonArray{state}}, {"narration", narration}};
    // The version joins scene and time, so scripts of one scene differ in version as long as their
    // createdAt differs.
    const QJsonObject root{{"schemaVersion", 2}, {"scriptVersion", sceneId + "_" + createdAt}, {"sceneId", sceneId},
                           {"createdAt", createdAt}, {"assetRefs", QJsonArray{asset}},
                           {"storyboard", storyboardObject(QString())},
                           {"runtimeScript", QJsonObject{{"segments", QJsonArray{segment}}}}};
    return QJsonDocument(root).toJson();
}

// In a draft the asset id appears in one place, the row's narration, so a reader that loses the
// rows loses the reference.
QByteArray draftBytes(const QString &sceneId, const QString &asset)
{
    return QJsonDocument(QJsonObject{{"schemaVersion", 1}, {"sceneId", sceneId},
                                     {"updatedAt", "2024-05-01T09:30:12.045"},
                                     {"storyboard", storyboardObject(asset)}})
        .toJson();
}

// The hostile forms of one file, built from a good one. Each is what a cut
// write, another program or another user may leave in the file's place.
enum class Damage { CutInHalf, RowsAnObject, ChannelStateANumber, DeepNesting, Oversized, Fifo, LinkToZero,
                    AssetRefsAString };

// Puts a spoiled version of good at path. Cases that work on bytes or on the file's kind write it
// themselves and return. Cases that bend the storyboard's shape break out of the switch and share
// the write at the end.
void damage(const QString &path, const QByteArray &good, Damage how)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Making a FIFO or a link fails when something already stands at the path, so an earlier file
    // is removed first.
    QFile::remove(path);
    QJsonObject root = QJsonDocument::fromJson(good).object();
    QJsonObject storyboard = root.value("storyboard").toObject();
    switch (how) {
    case Damage::CutInHalf:
        // The first half of a JSON object lacks its closing braces and no longer parses.
        writeStoryboardFile(path, good.left(good.size() / 2));
        return;
    case Damage::RowsAnObject:
        // The row itself is unchanged and merely filed under its id, so the container's type is
        // the one thing wrong.
        storyboard.insert("rows", QJsonObject{{"r1", storyboard.value("rows").toArray().first()}});
        break;
    case Damage::ChannelStateANumber: {
        QJsonArray rows = storyboard.value("rows").toArray();
        QJsonObject row = rows.first().toObject();
        // The file is still valid JSON; a number stands where an object is expected. A reader that
        // passes over such entries would miss that the file is not whole.
        row.insert("channelStates", QJsonArray{7});
        rows.replace(0, row);
        storyboard.insert("rows", rows);
        break;
    }
    case Damage::DeepNesting: {
        // The asset id is still in the text; only the depth is too much.
        QByteArray bytes = good;
        // The last brace closes the root object, so the extra key lands at the top level. With
        // 10000 opening and 10000 closing brackets the text stays balanced.
        bytes.insert(bytes.lastIndexOf('}'), ", \"deep\": " + QByteArray(10000, '[') + QByteArray(10000, ']'));
        writeStoryboardFile(path, bytes);
        return;
    }
    case Damage::Oversized: {
        writeStoryboardFile(path, good);
        QFile file(path);
        // Growing the file pads it with zero bytes up to 83,886,080, behind the good JSON, without
        // holding that much in memory.
        QVERIFY(file.resize(80 * 1024 * 1024));
        return;
    }
    case Damage::Fifo:
        // Opening a FIFO for reading normally waits until someone opens it for writing. Nobody
        // does here, so a reader that just opens the path would hang the test.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return;
    case Damage::LinkToZero:
        // The device never reports an end, so reading the link to its end would not finish.
        QVERIFY(QFile::link("/dev/zero", path));
        return;
    case Damage::AssetRefsAString:
        // The same id is kept as a bare string instead of a list of one. The storyboard copy is
        // untouched, so this case writes the root directly.
        root.insert("assetRefs", root.value("assetRefs").toArray().first());
        writeStoryboardFile(path, QJsonDocument(root).toJson());
        return;
    }
    // toObject() returned a copy, so the changed storyboard has to be put back into the root
    // before writing.
    root.insert("storyboard", storyboard);
    writeStoryboardFile(path, QJsonDocument(root).toJson());
}

} // namespace

Q_DECLARE_METATYPE(Damage)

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
    void damagedFileKeepsEveryAsset_data();
    void damagedFileKeepsEveryAsset();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_root;
    QString m_assets;
};

// Only paths are set up here; no folder below m_dir is made. Each test therefore starts without a
// root, which freshFolderGetsAnEmptyManifest relies on.
void TestStoryboardCleanup::init()
{
    m_dir.reset(new QTemporaryDir);
    m_root = m_dir->path() + "/current-scene-auto-record";
    m_assets = m_root + "/narration-assets";
}

// Two scenes with scripts and drafts share the folder. The script names say nothing the store
// could match to a scene id, so the right ones have to be found by their content.
void TestStoryboardCleanup::removeSceneDeletesOnlyThatScenesFiles()
{
    const QString a = "{aaaaaaaa-0000-4000-8000-000000000001}";
    const QString b = "{bbbbbbbb-0000-4000-8000-000000000002}";
    writeStoryboardFile(m_root + "/scripts/a1.json", scriptBytes(a, "2024-05-01T09:30:12.045", assetId("a1")));
    writeStoryboardFile(m_root + "/scripts/a2.json", scriptBytes(a, "2024-05-02T09:30:12.045", assetId("a2")));
    writeStoryboardFile(m_root + "/scripts/b1.json", scriptBytes(b, "2024-05-01T09:30:12.045", assetId("b1")));
    writeStoryboardFile(m_root + "/scripts/a3.json", "{ not json");
    // Drafts, unlike scripts, are found by file name, so the name has to come from the same
    // function that the store uses.
    writeStoryboardFile(m_root + "/drafts/" + sanitizeStoryboardFileName(a) + ".json", draftBytes(a, assetId("da")));
    writeStoryboardFile(m_root + "/drafts/" + sanitizeStoryboardFileName(b) + ".json", draftBytes(b, assetId("db")));

    const CurrentSceneStoryboardStore store(m_root);
    const CurrentSceneStoryboardStoreResult result = store.removeScene(a);
    QVERIFY(result.success);
    QCOMPARE(result.removedScriptFiles, QStringList({"a1.json", "a2.json"}));
    QVERIFY(result.draftRemoved);
    // A file that is no readable script is left alone, whoever it was for.
    QCOMPARE(QDir(m_root + "/scripts").entryList(QDir::Files), QStringList({"a3.json", "b1.json"}));
    // The index is written anew after the removal and lists just the scene that still has files.
    const QJsonArray scenes = readObject(m_root + "/index.json").value("scenes").toArray();
    QCOMPARE(scenes.size(), 1);
    QCOMPARE(scenes.at(0).toObject().value("sceneId").toString(), b);

    // The script that does not read whole may have named any asset.
    QVERIFY(!store.collectReferencedAssetIds());
    QVERIFY(QFile::remove(m_root + "/scripts/a3.json"));
    // The result is optional so that "cannot tell" differs from "none". Once the unreadable script
    // is gone, one id comes from scene b's script and one from its draft; a1, a2 and da went with
    // their files.
    QCOMPARE(store.collectReferencedAssetIds(), std::optional<QSet<QString>>({assetId("b1"), assetId("db")}));
}

// The removal is not all or nothing: the script is already gone and is reported as removed when
// the draft fails.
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
    // The failure ends the removal before the index is written.
    QVERIFY(!QFile::exists(m_root + "/index.json"));
}

// Three entries cover the outcomes: kept is referenced, dropped is not, and legacy is referenced
// although its entry has an older shape and no files on disk.
void TestStoryboardCleanup::unreferencedAssetsAreDeleted()
{
    const QString kept = assetId("kept");
    const QString dropped = assetId("dropped");
    const QString legacy = assetId("legacy");
    QJsonObject legacyEntry = manifestEntry(legacy);
    // One key is taken away and an unknown one added. The entry has to come through the rewrite
    // with that unknown key, so entries are not to be cut down to the fields the store knows.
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
    // The caller supplies the ids in use, and whatever the manifest lists beyond them is deleted:
    // of three entries, one.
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
        // Collecting the ids matters for the check below it: were the legacy entry missing, that
        // check would be skipped without a sound, and the comparison of the whole list catches
        // this.
        listed << entry.toObject().value("assetId").toString();
        if (entry.toObject().value("assetId").toString() == legacy)
            QCOMPARE(entry.toObject().value("unusedKey").toString(), QString("survives"));
    }
    // The entries are expected in order of id, whatever order they were written in, so the
    // expected list is sorted as well.
    QStringList expected{kept, legacy};
    expected.sort();
    QCOMPARE(listed, expected);
}

// Version 4 is above the 3 written elsewhere here. The first call reports the version and leaves
// the store object read-only, so the second gets a different error. Both calls have to go to the
// same object to show this.
void TestStoryboardCleanup::unsupportedManifestIsNeverRewritten()
{
    const QByteArray newer = QJsonDocument(QJsonObject{{"schemaVersion", 4}, {"assets", QJsonArray()}}).toJson();
    writeStoryboardFile(m_assets + "/manifest.json", newer);

    CurrentNarrationAssetStore store(m_root);
    QCOMPARE(store.removeUnreferenced({}).errorCode, QString("narration-manifest-version-unsupported"));
    QCOMPARE(store.removeUnreferenced({}).errorCode, QString("narration-asset-store-read-only"));
    QFile file(m_assets + "/manifest.json");
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Comparing bytes rather than parsed JSON also catches a rewrite with equal content but other
    // formatting.
    QCOMPARE(file.readAll(), newer);
}

// No manifest at all means an empty store, not a damaged one, and the clean-up writes a first
// manifest at version 3.
void TestStoryboardCleanup::freshFolderGetsAnEmptyManifest()
{
    const CurrentNarrationAssetCleanupResult result = CurrentNarrationAssetStore(m_root).removeUnreferenced({});
    QVERIFY(result.success);
    QVERIFY(result.removedAssetIds.isEmpty());
    const QJsonObject manifest = readObject(m_assets + "/manifest.json");
    QCOMPARE(manifest.value("schemaVersion").toInt(), 3);
    QVERIFY(manifest.value("assets").toArray().isEmpty());
}

// The script column picks which kind of file is spoiled. The assetRefs case is given for scripts
// alone, since drafts have no such key.
void TestStoryboardCleanup::damagedFileKeepsEveryAsset_data()
{
    QTest::addColumn<bool>("script");
    QTest::addColumn<Damage>("how");
    QTest::newRow("draft cut in half") << false << Damage::CutInHalf;
    QTest::newRow("draft rows an object") << false << Damage::RowsAnObject;
    QTest::newRow("draft channel state a number") << false << Damage::ChannelStateANumber;
    QTest::newRow("draft nested 10000 deep") << false << Damage::DeepNesting;
    QTest::newRow("draft of 80 MB") << false << Damage::Oversized;
    QTest::newRow("draft a FIFO") << false << Damage::Fifo;
    QTest::newRow("draft a link to /dev/zero") << false << Damage::LinkToZero;
    QTest::newRow("script cut in half") << true << Damage::CutInHalf;
    QTest::newRow("script assetRefs a string") << true << Damage::AssetRefsAString;
    QTest::newRow("script a FIFO") << true << Damage::Fifo;
}

// A scene is deleted while another scene's draft or script does not read:
// every asset stays, and a save over the damaged draft keeps it aside.
void TestStoryboardCleanup::damagedFileKeepsEveryAsset()
{
    QFETCH(bool, script);
    QFETCH(Damage, how);
    const QString damagedScene = "{dddddddd-0000-4000-8000-000000000004}";
    const QString deletedScene = "{eeeeeeee-0000-4000-8000-000000000005}";
    // The damaged file mentions the first asset and nothing mentions the second. Both have to
    // stay, because an unreadable file cannot prove that the second is unused.
    const QString named = assetId("named");
    const QString unnamed = assetId("unnamed");
    writeStoryboardFile(m_assets + "/manifest.json",
                        QJsonDocument(QJsonObject{{"schemaVersion", 3},
                                                  {"assets", QJsonArray{manifestEntry(named), manifestEntry(unnamed)}}})
                            .toJson());
    for (const QString &id : {named, unnamed})
        writeStoryboardFile(m_assets + "/" + id + ".mp3", "mp3!");
    const QString draft = m_root + "/drafts/" + sanitizeStoryboardFileName(damagedScene) + ".json";
    // The draft path is worked out even when a script is damaged; it names the file that the later
    // save writes.
    const QString path = script ? m_root + "/scripts/" + "d1.json" : draft;
    damage(path, script ? scriptBytes(damagedScene, "2024-05-01T09:30:12.045", named) : draftBytes(damagedScene, named),
           how);
    const QFileInfo before(path);
    // For a link, size() would describe the target, so -1 marks "do not compare". A FIFO is not a
    // link and its size is compared like that of a plain file.
    const qint64 sizeBefore = before.isSymLink() ? -1 : before.size();
    // The scene to be deleted has a readable draft without an asset, so nothing about it stands in
    // the way of the clean-up.
    writeStoryboardFile(m_root + "/drafts/" + sanitizeStoryboardFileName(deletedScene) + ".json",
                        draftBytes(deletedScene, QString()));

    const CurrentSceneStoryboardStore store(m_root);
    QVERIFY(!store.collectReferencedAssetIds());
    // The clean-up takes the folder above the storyboard root, so m_dir's path is passed and not
    // m_root. It reports success although it deletes no asset.
    QVERIFY(SceneStoryboardCleanup::run(m_dir->path(), deletedScene));
    for (const QString &id : {named, unnamed})
        QVERIFY2(QFile::exists(m_assets + "/" + id + ".mp3"), qPrintable(id));
    QCOMPARE(readObject(m_assets + "/manifest.json").value("assets").toArray().size(), 2);

    // The scene of the damaged file saves again: nothing is replaced unseen.
    QVERIFY(store.saveDraft(StoryboardSamples::document(damagedScene), QDateTime::currentDateTime()).success);
    QVERIFY(store.loadDraft(damagedScene).success);
    if (script) {
        // Nothing replaces a script: it stays as it was.
        QVERIFY(QFileInfo::exists(path));
        if (sizeBefore >= 0)
            QCOMPARE(QFileInfo(path).size(), sizeBefore);
    } else {
        // A FIFO, and a link to a device, are not plain files to QDir; without QDir::System they
        // would be missing from the list and the count would be 0.
        const QStringList kept = QDir(m_root + "/drafts")
                                     .entryList({QFileInfo(draft).fileName() + ".broken-*"},
                                                QDir::Files | QDir::System | QDir::Hidden);
        QCOMPARE(kept.size(), 1);
        const QFileInfo keptAside(m_root + "/drafts/" + kept.first());
        // A link that is still a link shows that the old entry was renamed rather than read and
        // copied.
        QCOMPARE(keptAside.isSymLink(), how == Damage::LinkToZero);
        if (sizeBefore >= 0)
            QCOMPARE(keptAside.size(), sizeBefore);
    }
    // A good draft is in place now, yet the answer is still "cannot tell": the file kept aside, or
    // the script that was left alone, may name an asset.
    QVERIFY(!store.collectReferencedAssetIds());
    // Even deleting the damaged scene itself does not release the asset that no readable file
    // mentions.
    QVERIFY(SceneStoryboardCleanup::run(m_dir->path(), damagedScene));
    QVERIFY(QFile::exists(m_assets + "/" + unnamed + ".mp3"));
}

OCUVI_TEST_CLASS(TestStoryboardCleanup)
#include "tst_storyboardcleanup.moc"
