/*
 * Tests the storyboard store against real files in a temporary folder, checking both the returned
 * error codes and the bytes left on disk. Each test gets its own root, builds sample documents or
 * scripts, and sends them through the store. It then reads drafts, scripts and the index back,
 * through the store or straight from disk. Stops are simulated with a continue check, and failed
 * writes with a folder in the target's place or a file size limit. The last test gives both stores
 * an empty root and checks that nothing appears at the top of the file system.
 */
#include "studiodesk/storyboard/CurrentNarrationAssetStore.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardJson.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardStore.h"

#include "FileSizeLimit.h"
#include "studiodesk/storyboard/tests/StoryboardSamples.h"
#include "TestSuite.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using StoryboardSamples::readBytes;
using StoryboardSamples::writeBytes;

namespace {

// A fixed time makes script names predictable. The 45 milliseconds show that the name pads them to
// three digits, as in "_045".
const QDateTime kSavedAt(QDate(2024, 5, 1), QTime(9, 30, 12, 45));

// A file that is absent or holds no JSON object gives an empty object, so a test fails at its
// comparison and needs no check of its own here.
QJsonObject readJson(const QString &path)
{
    return QJsonDocument::fromJson(readBytes(path)).object();
}

// Says yes so many times, then no for good.
CurrentSceneStoryboardStore::ContinueCheck yesTimes(int times)
{
    // The count sits behind a shared pointer so that copies of the check go on counting together.
    // With times = 2 the answers are yes, yes, then no at each later question.
    auto asked = std::make_shared<int>(0);
    return [asked, times] { return (*asked)++ < times; };
}

// What an empty root must never touch.
QStringList rootLevelEntries()
{
    // These are the paths that an empty root followed by the stores' own suffixes would give, such
    // as "" + "/scripts".
    QStringList present;
    for (const char *path : {"/scripts", "/drafts", "/index.json", "/narration-assets"}) {
        if (QFileInfo::exists(path))
            present << path;
    }
    return present;
}

} // namespace

class TestStoryboardStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void draftSavedAndLoaded();
    void draftLoadCodes_data();
    void draftLoadCodes();
    void saveArgumentsInvalid();
    void scriptSavedStampedAndIndexed();
    void loadScriptTakesTheNewest();
    void stops_data();
    void stops();
    void failedWritesKeepTheOldFile_data();
    void failedWritesKeepTheOldFile();
    void removeSceneWithoutFiles();
    void emptyRootIsNoStore();

private:
    QString draftPath(const QString &sceneId) const;

    // Owns the folder on disk: replacing or destroying the object deletes the folder with all that
    // the test wrote.
    std::unique_ptr<QTemporaryDir> m_dir;
    // A path below the temporary folder that init() does not create, so a test can tell whether
    // the store made it.
    QString m_root;
};

void TestStoryboardStore::init()
{
    // Runs before each test function and each data row, so no row sees the files of another.
    m_dir.reset(new QTemporaryDir);
    m_root = m_dir->path() + "/current-scene-auto-record";
}

QString TestStoryboardStore::draftPath(const QString &sceneId) const
{
    // Goes through the store's own name rule, so ids with refused characters lead to the same file
    // that the store uses.
    return m_root + "/drafts/" + sanitizeStoryboardFileName(sceneId) + ".json";
}

void TestStoryboardStore::draftSavedAndLoaded()
{
    const CurrentSceneStoryboardStore store(m_root);
    const CurrentSceneStoryboardDocument document = StoryboardSamples::document("S1");
    const CurrentSceneStoryboardDraftSaveResult saved = store.saveDraft(document, kSavedAt);
    QVERIFY2(saved.success, qPrintable(saved.errorCode));
    QCOMPARE(saved.updatedAt, kSavedAt);
    QVERIFY(readBytes(draftPath("S1")).contains("\n    \"schemaVersion\": 1"));   // indented

    const CurrentSceneStoryboardDraftLoadResult loaded = store.loadDraft("S1");
    QVERIFY2(loaded.success, qPrintable(loaded.errorCode));
    QCOMPARE(loaded.updatedAt, kSavedAt);
    // Comparing the JSON forms covers each field that is written, without needing a comparison
    // operator on the document.
    QCOMPARE(storyboardDocumentToJson(loaded.document, {}), storyboardDocumentToJson(document, {}));

    // Every character here is refused, so nothing is left of the name and the fallback "scene"
    // steps in. The next check drops nine refused characters but keeps the blanks at both ends.
    QCOMPARE(sanitizeStoryboardFileName("//::"), QString("scene"));
    QCOMPARE(sanitizeStoryboardFileName(" a<b>c:d\"e/f\\g|h?i*j "), QString(" abcdefghij "));
    CurrentSceneStoryboardDocument slashes = document;
    // The file is named scene.json while the document inside keeps the id "//::", which is why
    // loading by the raw id still succeeds.
    slashes.sceneId = "//::";
    QVERIFY(store.saveDraft(slashes, kSavedAt).success);
    QVERIFY(QFileInfo::exists(m_root + "/drafts/scene.json"));
    QVERIFY(store.loadDraft("//::").success);
}

void TestStoryboardStore::draftLoadCodes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("code");

    const QJsonObject good = storyboardDraftToJson(StoryboardSamples::document("S1"), kSavedAt, {});
    // Makes a draft that differs from a good one in a single key, so each row tests one rule. An
    // undefined value removes the key instead of setting it. The copy keeps the good draft
    // unchanged for the next row.
    const auto with = [&good](const char *key, const QJsonValue &value) {
        QJsonObject draft = good;
        if (value.isUndefined())
            draft.remove(key);
        else
            draft.insert(key, value);
        return QJsonDocument(draft).toJson();
    };
    // Empty bytes tell the test to write no file at all; they do not stand for an empty file.
    QTest::newRow("no file") << QByteArray() << "draft-not-found";
    QTest::newRow("not json") << QByteArray("{ draft") << "draft-corrupted";
    QTest::newRow("an array") << QByteArray("[]") << "draft-corrupted";
    QTest::newRow("schema 2") << with("schemaVersion", 2) << "draft-corrupted";
    QTest::newRow("no updatedAt") << with("updatedAt", QJsonValue::Undefined) << "draft-corrupted";
    QTest::newRow("updatedAt no date") << with("updatedAt", "soon") << "draft-corrupted";
    // An empty code means that the load succeeds: a time in UTC and without milliseconds is
    // accepted too.
    QTest::newRow("updatedAt UTC without ms") << with("updatedAt", "2026-03-01T08:15:30Z") << "";
    // The file is S1.json but its content names "ab". The content has to match the requested
    // scene, or two ids sharing a file name would be mixed up.
    QTest::newRow("another scene") << with("sceneId", "ab") << "draft-corrupted";
    QTest::newRow("storyboard no object") << with("storyboard", 3) << "draft-corrupted";
    QTest::newRow("storyboard without rows") << with("storyboard", QJsonObject{{"rows", QJsonArray()}})
                                             << "draft-corrupted";
}

void TestStoryboardStore::draftLoadCodes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, code);
    // The bytes go straight to the draft's path, past the store, since the store would not write
    // such content itself.
    if (!bytes.isEmpty())
        QVERIFY(writeBytes(draftPath("S1"), bytes));
    const CurrentSceneStoryboardDraftLoadResult loaded = CurrentSceneStoryboardStore(m_root).loadDraft("S1");
    QCOMPARE(loaded.errorCode, code);
    QCOMPARE(loaded.success, code.isEmpty());
}

void TestStoryboardStore::saveArgumentsInvalid()
{
    const CurrentSceneStoryboardStore store(m_root);
    CurrentSceneStoryboardDocument document = StoryboardSamples::document("S1");
    QCOMPARE(store.saveDraft(document, QDateTime()).errorCode, QString("draft-save-arguments-invalid"));
    // A document without rows is refused when saving, just as the load refuses a stored one.
    document.rows.clear();
    QCOMPARE(store.saveDraft(document, kSavedAt).errorCode, QString("draft-save-arguments-invalid"));
    document = StoryboardSamples::document(QString());
    QCOMPARE(store.saveDraft(document, kSavedAt).errorCode, QString("draft-save-arguments-invalid"));
    QCOMPARE(store.saveScript(StoryboardSamples::script("S1"), QDateTime()).errorCode,
             QString("script-save-arguments-invalid"));
    QCOMPARE(store.saveScript(StoryboardSamples::script(QString()), kSavedAt).errorCode,
             QString("script-save-arguments-invalid"));
    QCOMPARE(store.loadDraft(QString()).errorCode, QString("scene-id-empty"));
    QCOMPARE(store.loadScript(QString()).errorCode, QString("scene-id-empty"));
    QCOMPARE(store.removeScene(QString()).errorCode, QString("scene-id-empty"));
    // None of the refused calls above may create even the root folder, so the arguments have to be
    // checked before any folder is made.
    QVERIFY(!QFileInfo::exists(m_root));

    // Ids that differ only in refused characters share a draft: the later save wins.
    QVERIFY(store.saveDraft(StoryboardSamples::document("a:b"), kSavedAt).success);
    QVERIFY(store.saveDraft(StoryboardSamples::document("ab"), kSavedAt).success);
    // Both ids lose their refused characters and become ab.json. The second save left sceneId "ab"
    // inside, which does not match the requested "a:b".
    QCOMPARE(store.loadDraft("a:b").errorCode, QString("draft-corrupted"));
}

void TestStoryboardStore::scriptSavedStampedAndIndexed()
{
    const CurrentSceneStoryboardStore store(m_root);
    CurrentSceneStoryboardScript script = StoryboardSamples::script("S:1");
    // Stale values that the save has to overwrite: the schema becomes 2, the version is built anew
    // from scene and time, and the storyboard takes over the script's own scene id.
    script.schemaVersion = 1;
    script.scriptVersion = "left over";
    script.storyboard.sceneId = "other";
    const CurrentSceneStoryboardScriptSaveResult saved = store.saveScript(script, kSavedAt);
    QVERIFY2(saved.success && saved.indexUpdated, qPrintable(saved.errorCode));
    QVERIFY(saved.errorCode.isEmpty());
    // "S:1" loses its colon, then date, time and milliseconds follow: 2024-05-01 09:30:12.045
    // becomes 20240501_093012_045.
    QCOMPARE(saved.fileName, QString("S1_20240501_093012_045.json"));
    QCOMPARE(saved.script.schemaVersion, 2);
    QCOMPARE(saved.script.scriptVersion, QString("S1_20240501_093012_045"));
    QCOMPARE(saved.script.createdAt, kSavedAt);
    QCOMPARE(saved.script.storyboard.sceneId, QString("S:1"));
    QCOMPARE(readJson(m_root + "/scripts/" + saved.fileName), storyboardScriptToJson(saved.script, {}));

    // A store that was given a continue check adds a UUID to the version, even if the check says
    // yes each time. The plain store above does not, so two of its saves at the same time share
    // one file name.
    const CurrentSceneStoryboardStore cancellable(m_root, [] { return true; });
    CurrentSceneStoryboardScript older = StoryboardSamples::script("A");
    const CurrentSceneStoryboardScriptSaveResult later = cancellable.saveScript(older, kSavedAt.addSecs(60));
    // Saved second but stamped 60 seconds earlier, so the index order checked below can only come
    // from the creation time, not from the order of saving.
    const CurrentSceneStoryboardScriptSaveResult earlier = cancellable.saveScript(older, kSavedAt);
    QVERIFY(later.success && earlier.success);
    QVERIFY(QRegularExpression("^A_20240501_093012_045_[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}$")
                .match(earlier.script.scriptVersion).hasMatch());

    const QJsonObject index = readJson(m_root + "/index.json");
    QCOMPARE(index.value("schemaVersion").toInt(), 1);
    QVERIFY(QDateTime::fromString(index.value("updatedAt").toString(), Qt::ISODateWithMs).isValid());
    const QJsonArray scenes = index.value("scenes").toArray();
    QCOMPARE(scenes.size(), 2);
    // "A" comes first although "S:1" was saved before it: the scenes are sorted by id.
    QCOMPARE(scenes.at(0).toObject().value("sceneId").toString(), QString("A"));
    QCOMPARE(scenes.at(1).toObject().value("sceneId").toString(), QString("S:1"));
    const QJsonArray versions = scenes.at(0).toObject().value("versions").toArray();
    QCOMPARE(versions.size(), 2);
    const QJsonObject first = versions.at(0).toObject();
    // QJsonObject returns its keys in sorted order, so the expected list has to be alphabetical.
    // Comparing the whole list also catches an extra key.
    QCOMPARE(first.keys(), QStringList({"assetIds", "createdAt", "fileName", "scriptVersion"}));
    QCOMPARE(first.value("fileName").toString(), earlier.fileName);
    QCOMPARE(first.value("scriptVersion").toString(), earlier.script.scriptVersion);
    // The time is written as local time with milliseconds and no zone suffix.
    QCOMPARE(first.value("createdAt").toString(), QString("2024-05-01T09:30:12.045"));
    QCOMPARE(first.value("assetIds").toArray(), QJsonArray{QString(64, 'a')});
    QCOMPARE(versions.at(1).toObject().value("fileName").toString(), later.fileName);
}

void TestStoryboardStore::loadScriptTakesTheNewest()
{
    // Writes a script past the store, so that file name, scene, version and time can be combined
    // freely, even where they contradict each other.
    const auto place = [this](const QString &file, const QString &sceneId, const QString &version,
                              const QDateTime &createdAt) {
        CurrentSceneStoryboardScript script = StoryboardSamples::script(sceneId);
        script.scriptVersion = version;
        script.createdAt = createdAt;
        return writeBytes(m_root + "/scripts/" + file, QJsonDocument(storyboardScriptToJson(script, {})).toJson());
    };
    // The file name says nothing: the content names the scene and the time.
    QVERIFY(place("z.json", "S1", "v-b", kSavedAt));
    // Ties with z.json on the time, so the greater version decides: "v-c" beats "v-b". The next
    // file has the greater version "v-d" but is one second older and loses, so time comes before
    // version.
    QVERIFY(place("y.json", "S1", "v-c", kSavedAt));
    QVERIFY(place("x.json", "S1", "v-d", kSavedAt.addSecs(-1)));
    // Its name suggests S1 and its time is the latest of all, but the content belongs to S2, so it
    // must not be picked.
    QVERIFY(place("S1_newest.json", "S2", "v-z", kSavedAt.addSecs(5)));
    // An unreadable file among the scripts is passed over and does not make the whole load fail.
    QVERIFY(writeBytes(m_root + "/scripts/w.json", "{ broken"));

    const CurrentSceneStoryboardScriptLoadResult loaded = CurrentSceneStoryboardStore(m_root).loadScript("S1");
    QVERIFY(loaded.success);
    QCOMPARE(loaded.fileName, QString("y.json"));
    QCOMPARE(loaded.script.scriptVersion, QString("v-c"));
    QCOMPARE(CurrentSceneStoryboardStore(m_root).loadScript("S3").errorCode, QString("script-not-found"));
    // A check that says no from the start lists nothing.
    QCOMPARE(CurrentSceneStoryboardStore(m_root, [] { return false; }).loadScript("S1").errorCode,
             QString("script-not-found"));
}

void TestStoryboardStore::stops_data()
{
    // The part before the dash selects the save to run and the rest selects the moment at which
    // the check starts to say no.
    QTest::addColumn<QString>("what");
    QTest::newRow("draft, before the write") << "draft-before";
    QTest::newRow("draft, after the write") << "draft-after";
    QTest::newRow("script, before the write") << "script-before";
    QTest::newRow("script, after the write") << "script-after";
    QTest::newRow("script, after the index") << "script-index";
}

// A stop is "preparation-cancelled" and never replaces a file: the old draft
// stays byte for byte and a stopped script leaves no file.
void TestStoryboardStore::stops()
{
    QFETCH(QString, what);
    // Without a continue check this store runs to the end, which provides the old files that the
    // stopped saves must leave alone.
    const CurrentSceneStoryboardStore plain(m_root);
    QVERIFY(plain.saveDraft(StoryboardSamples::document("S1"), kSavedAt).success);
    QVERIFY(plain.saveScript(StoryboardSamples::script("S1"), kSavedAt).success);
    const QByteArray oldDraft = readBytes(draftPath("S1"));
    // Hidden files are listed as well, so that a leftover temporary file would show up in the
    // comparison.
    const QStringList oldScripts = QDir(m_root + "/scripts").entryList(QDir::Files | QDir::Hidden);
    // With the index gone, its return shows that the stopped save got as far as writing it. The
    // "script-index" check relies on that.
    QFile::remove(m_root + "/index.json");

    // The writers ask before each of the rows (one here) and segments (two), the
    // write asks before the bytes go out and again before the commit.
    CurrentSceneStoryboardStore::ContinueCheck check = [] { return false; };
    // One yes for the row and one before the bytes go out; the third question, before the commit,
    // gets the no. For a script it is 1 row + 2 segments + 1 = 4 times yes, and the fifth question
    // is refused.
    if (what == "draft-after")
        check = yesTimes(1 + 1);
    else if (what == "script-after")
        check = yesTimes(1 + 2 + 1);
    else if (what == "script-index")
        check = [this] { return !QFileInfo::exists(m_root + "/index.json"); };
    const CurrentSceneStoryboardStore store(m_root, check);
    CurrentSceneStoryboardDocument document = StoryboardSamples::document("S1");
    // Leaves the one row that the counts above assume, and makes the new content differ from the
    // old, so a replaced draft would show in its bytes.
    document.rows.removeLast();
    CurrentSceneStoryboardScript script = StoryboardSamples::script("S1");
    script.storyboard = document;
    // The script uses the same time as the first one, but this store has a check and so adds a
    // UUID to the name. A stopped script left on disk would therefore be an extra entry in the
    // folder.
    const QString code = what.startsWith("draft") ? store.saveDraft(document, kSavedAt.addDays(1)).errorCode
                                                  : store.saveScript(script, kSavedAt).errorCode;
    QCOMPARE(code, QString("preparation-cancelled"));
    QCOMPARE(readBytes(draftPath("S1")), oldDraft);
    QCOMPARE(QDir(m_root + "/scripts").entryList(QDir::Files | QDir::Hidden), oldScripts);
    QCOMPARE(QDir(m_root + "/drafts").entryList(QDir::Files | QDir::Hidden), QStringList{"S1.json"});
    // The index was rewritten before the last stop and lists the deleted script until its next rewrite.
    if (what == "script-index")
        QCOMPARE(readJson(m_root + "/index.json").value("scenes").toArray().at(0).toObject()
                     .value("versions").toArray().size(), 2);
}

void TestStoryboardStore::failedWritesKeepTheOldFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("code");
    QTest::newRow("draft open") << "draft" << "open" << "draft-file-open-failed";
    QTest::newRow("draft commit") << "draft" << "commit" << "draft-file-commit-failed";
    QTest::newRow("script open") << "script" << "open" << "script-file-open-failed";
    QTest::newRow("script commit") << "script" << "commit" << "script-file-commit-failed";
    QTest::newRow("index open") << "index" << "open" << "script-index-open-failed";
    QTest::newRow("index commit") << "index" << "commit" << "script-index-commit-failed";
}

void TestStoryboardStore::failedWritesKeepTheOldFile()
{
    QFETCH(QString, file);
    QFETCH(QString, failure);
    QFETCH(QString, code);
    // This store has no continue check, so its file names depend on scene and time alone and can
    // be made to collide below.
    const CurrentSceneStoryboardStore store(m_root);
    QVERIFY(store.saveDraft(StoryboardSamples::document("S1"), kSavedAt).success);
    const CurrentSceneStoryboardScriptSaveResult first = store.saveScript(StoryboardSamples::script("S1"), kSavedAt);
    QVERIFY(first.success);
    const QString path = file == "draft" ? draftPath("S1")
        : file == "script"               ? m_root + "/scripts/" + first.fileName
                                         : m_root + "/index.json";
    const QByteArray old = readBytes(path);
    if (failure == "open") {
        // A folder in the file's place cannot be replaced.
        QVERIFY(QFile::remove(path));
        // The inner folder "keep" makes the outer one non-empty, so it cannot simply be removed to
        // make way for the file.
        QVERIFY(QDir().mkpath(path + "/keep"));
    }
    CurrentSceneStoryboardDocument document = StoryboardSamples::document("S1");
    document.rows.removeLast();
    CurrentSceneStoryboardScript script = StoryboardSamples::script("S1");
    // Changes the content of the second script, so the byte comparison at the end would notice if
    // the old file had been replaced.
    script.assetRefs.clear();
    // 16 bytes are too few for any JSON written here, while 1 << 30 (1 GiB) is far more than these
    // files need and so does not interfere with the "open" rows.
    qint64 limitBytes = failure == "commit" ? 16 : 1 << 30;
    if (file == "index" && failure == "commit") {
        // An index of many scripts outgrows the one script written: a disk
        // that fills up between the two.
        for (int i = 0; i < 40; ++i) {
            CurrentSceneStoryboardScript other = StoryboardSamples::script("Z");
            other.scriptVersion = QString("Z_%1").arg(i);
            QVERIFY(writeBytes(m_root + "/scripts/" + other.scriptVersion + ".json",
                               QJsonDocument(storyboardScriptToJson(other, {})).toJson()));
        }
        // The script has to fit and the index must not. The 512 extra bytes leave room for the
        // fields that the save stamps. With the limit below 8000 bytes, the 41 listed scripts
        // exceed it at about 195 bytes each.
        limitBytes = QJsonDocument(storyboardScriptToJson(script, {})).toJson().size() + 512;
        QVERIFY(limitBytes < 8000);
    }
    {
        // A file that may not grow past a few bytes: a full disk.
        FileSizeLimit limit(limitBytes);
        QVERIFY(limit.isActive());
        if (file == "draft") {
            QCOMPARE(store.saveDraft(document, kSavedAt.addDays(1)).errorCode, code);
        } else {
            // The same time gives the same file name: the second save replaces the first.
            const CurrentSceneStoryboardScriptSaveResult saved = store.saveScript(script, kSavedAt);
            QCOMPARE(saved.errorCode, code);
            // A written script counts as saved when only the index failed.
            QCOMPARE(saved.success, file == "index");
            QVERIFY(!saved.indexUpdated);
        }
    }
    // In the "open" rows the test itself replaced the old file with a folder, so there are no old
    // bytes to compare.
    if (failure == "commit")
        QCOMPARE(readBytes(path), old);
    // The pattern matches names that go on after ".json", as a temporary file beside its target
    // would. Neither kind of failure may leave one behind.
    QCOMPARE(QDir(QFileInfo(path).path()).entryList({"*.json.*"}, QDir::Files | QDir::Hidden), QStringList());
}

void TestStoryboardStore::removeSceneWithoutFiles()
{
    // Removing a scene that has no files is a success, not an error. The call still creates both
    // folders and writes an index with an empty scene list.
    const CurrentSceneStoryboardStoreResult removed = CurrentSceneStoryboardStore(m_root).removeScene("S1");
    QVERIFY(removed.success);
    QVERIFY(!removed.draftRemoved && removed.removedScriptFiles.isEmpty());
    QVERIFY(QFileInfo(m_root + "/drafts").isDir() && QFileInfo(m_root + "/scripts").isDir());
    QCOMPARE(readJson(m_root + "/index.json").value("scenes").toArray(), QJsonArray());
}

// No user cache folder: nothing is read from or made at the file system's root.
void TestStoryboardStore::emptyRootIsNoStore()
{
    // Compared before and after instead of expected to be empty, since the machine may already
    // have entries with these names.
    const QStringList before = rootLevelEntries();
    // The braces matter: with round brackets this line would declare a function instead of a
    // store.
    const CurrentSceneStoryboardStore store{QString()};
    QCOMPARE(store.saveDraft(StoryboardSamples::document("S1"), kSavedAt).errorCode,
             QString("script-directory-create-failed"));
    QCOMPARE(store.saveScript(StoryboardSamples::script("S1"), kSavedAt).errorCode,
             QString("script-directory-create-failed"));
    QCOMPARE(store.removeScene("S1").errorCode, QString("script-directory-create-failed"));
    // Reading reports the ordinary "not found" codes, while the writing calls above report that
    // the folder could not be made.
    QCOMPARE(store.loadDraft("S1").errorCode, QString("draft-not-found"));
    QCOMPARE(store.loadScript("S1").errorCode, QString("script-not-found"));
    // The result has to be an empty set, not an empty optional: no scripts means no references,
    // which differs from having no answer.
    QCOMPARE(store.collectReferencedAssetIds(), std::optional<QSet<QString>>(QSet<QString>()));

    // The narration store follows the same rule: lookups come back empty or "not found", and the
    // calls that need a folder fail at creating it.
    CurrentNarrationAssetStore assets{QString()};
    QVERIFY(assets.audioFilePath(QString(64, 'a')).isEmpty());
    QVERIFY(assets.timingFilePath(QString(64, 'a')).isEmpty());
    QCOMPARE(assets.findByAssetId(QString(64, 'a')).errorCode, QString("narration-asset-not-found"));
    QVERIFY(assets.findAssets({QString(64, 'a')}).isEmpty());
    CurrentNarrationGenerationParameters parameters;
    parameters.voiceId = "v1";
    QCOMPARE(assets.store("r1", "Hello", parameters, "mp3", {}).errorCode,
             QString("narration-directory-create-failed"));
    QCOMPARE(assets.recover({}).errorCode, QString("narration-directory-create-failed"));
    QCOMPARE(assets.removeUnreferenced({}).errorCode, QString("narration-directory-create-failed"));
    QCOMPARE(rootLevelEntries(), before);
}

OCUVI_TEST_CLASS(TestStoryboardStore)
#include "tst_storyboardstore.moc"
