/*
 * Runs the narration asset store on real audio and real folders: storing, looking up, refusing bad
 * input, failing at chosen steps, recovering and storing from two threads. The audio is made once
 * for the whole class, and each test or row gets a new temporary folder, so that a check can
 * compare the complete list of files left behind. A stored asset consists of an audio file, a
 * timing file and a manifest entry, and the tests read all three from disk besides asking the
 * store. A second store instance on the same root is used where an answer must come from the files
 * and not from the instance that wrote them.
 */
#include "studiodesk/storyboard/CurrentNarrationAssetFiles.h"
#include "studiodesk/storyboard/CurrentNarrationAssetStore.h"

#include "MessageCapture.h"
#include "studiodesk/storyboard/tests/NarrationAudio.h"
#include "studiodesk/storyboard/tests/StoryboardSamples.h"
#include "TestSuite.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

using Units = QList<CurrentSceneSubtitleUnit>;
using StoryboardSamples::readBytes;
using StoryboardSamples::writeBytes;

namespace {

// Sets just the voice. The other fields keep their defaults, which the digest in storesAndFinds
// pins down.
CurrentNarrationGenerationParameters voice(const QString &voiceId = "v1")
{
    CurrentNarrationGenerationParameters parameters;
    parameters.voiceId = voiceId;
    return parameters;
}

// Two sentences inside a second of audio, the first with its words.
Units sentences()
{
    return {{"Hello world.", 0, 600, {{"Hello", 0, 300}, {"world.", 300, 600}}}, {"Bye.", 600, 1000, {}}};
}

// Lists files and folders with paths relative to the given folder. Hidden names are included,
// since a forgotten .staging would otherwise go unseen. A missing folder gives an empty list, the
// same as an empty one.
QStringList filesBelow(const QString &folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    // One more than the folder's length also skips the slash: "/a/b.mp3" below "/a" becomes
    // "b.mp3".
    while (it.hasNext())
        names << it.next().mid(folder.size() + 1);
    // The iterator promises no order. Sorted, the hex ids come before "manifest.json" and ".mp3"
    // before ".timing.json", which is how the expected lists are written.
    names.sort();
    return names;
}

} // namespace

class TestNarrationAssetStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void storesAndFinds();
    void namesAndDigests();
    void argumentsRefused_data();
    void argumentsRefused();
    void audioRefused_data();
    void audioRefused();
    void failurePoints_data();
    void failurePoints();
    void otherStagingStays();
    void lookupTracesAndCodes();
    void findAssetsSkipsAndStops();
    void recoverRepairs();
    void newerManifestIsNeverWritten();
    void twoThreadsStoreAtOnce();

private:
    QString assetPath(const QString &name) const { return m_assets + "/" + name; }

    QByteArray m_mp3;
    QByteArray m_wav;
    // A pointer, so that init can swap in another folder; the old one is deleted together with its
    // files.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The root handed to the store. init sets the path without creating the folder, and
    // argumentsRefused relies on that.
    QString m_root;
    QString m_assets;
};

void TestNarrationAssetStore::initTestCase()
{
    // Deleted at the end of this function; the tests work on the bytes kept in the members.
    QTemporaryDir scratch;
    m_mp3 = NarrationAudio::make(scratch.path(), "mp3");
    m_wav = NarrationAudio::make(scratch.path(), "wav");
    QVERIFY(!m_mp3.isEmpty() && !m_wav.isEmpty());
}

void TestNarrationAssetStore::init()
{
    // Qt Test calls init before each row too, so no row sees files of the one before it.
    m_dir.reset(new QTemporaryDir);
    m_root = m_dir->path() + "/current-scene-auto-record";
    m_assets = m_root + "/narration-assets";
}

void TestNarrationAssetStore::storesAndFinds()
{
    // The text has Windows line breaks and blanks around it. The key below is computed from the
    // trimmed text with plain line breaks, so both must lead to the same asset.
    CurrentNarrationAssetStore store(m_root);
    const CurrentNarrationAssetStoreResult stored = store.store("req-1", "\r\n Hello world.\r\nBye. \n", voice(),
                                                                m_mp3, sentences());
    QVERIFY2(stored.success, qPrintable(stored.errorCode));
    const CurrentNarrationAssetRecord &asset = stored.asset;
    QCOMPARE(asset.generationKey, narrationGenerationKey("Hello world.\nBye.", voice()));
    // The id is computed here a second time from the key, a separator byte and the request id.
    // Changing that formula would give the same request another id than the one it was stored
    // under.
    QCOMPARE(asset.assetId, sha256Hex(asset.generationKey.toUtf8() + '\x1f' + "req-1"));
    // The literal is split after the last \x1f because the "c" that follows is a hex digit and
    // would be read as part of the escape.
    QCOMPARE(asset.parametersDigest, sha256Hex("company-ai-tts-v1\x1fv1\x1fmp3\x1f" "company-ai-tts-sentence-v1"));
    // MP3 holds whole frames, so a second of sound does not come out at exactly 1000 ms.
    QVERIFY2(asset.durationMs > 900 && asset.durationMs < 1200, qPrintable(QString::number(asset.durationMs)));
    QVERIFY(asset.bitRate > 0);
    QCOMPARE(asset.byteSize, qint64(m_mp3.size()));
    QCOMPARE(asset.subtitleMode, CurrentSceneSubtitleMode::Required);
    QCOMPARE(asset.createdAt.timeSpec(), Qt::UTC);
    QVERIFY(asset.ready);

    // The complete list, so a leftover staging folder would fail here too.
    QCOMPARE(filesBelow(m_assets),
             QStringList({asset.assetId + ".mp3", asset.assetId + ".timing.json", "manifest.json"}));
    QCOMPARE(readBytes(store.audioFilePath(asset.assetId)), m_mp3);
    QCOMPARE(readBytes(store.timingFilePath(asset.assetId)),
             narrationTimingToJson("company-ai-tts-sentence-v1", sentences()));
    const QJsonObject entry =
        QJsonDocument::fromJson(readBytes(assetPath("manifest.json"))).object().value("assets").toArray().at(0).toObject();
    // Pins the number of keys in an entry, so a field added to the manifest must be counted here.
    QCOMPARE(entry.size(), 14);
    QCOMPARE(entry.value("createdAt").toString(), asset.createdAt.toString(Qt::ISODateWithMs));
    QVERIFY(entry.value("createdAt").toString().endsWith("Z"));
    QCOMPARE(entry.value("durationMs").toInt(), int(asset.durationMs));

    const CurrentNarrationAssetStoreResult found = CurrentNarrationAssetStore(m_root).findByAssetId(asset.assetId);
    QVERIFY2(found.success, qPrintable(found.errorCode));
    QCOMPARE(found.asset.subtitleUnits.size(), 2);
    QCOMPARE(found.asset.subtitleUnits.at(0).words.at(1).text, QString("world."));
    QCOMPARE(found.asset.durationMs, asset.durationMs);

    // The text differs from the first call in line breaks and outer blanks only. It leads to the
    // same key and, with the same request id, to the same asset id.
    QCOMPARE(store.store("req-1", "Hello world.\nBye.", voice(), m_mp3, sentences()).errorCode,
             QString("narration-asset-already-exists"));
    // The same narration under another request is another asset.
    QVERIFY(store.store("req-2", "Hello world.\nBye.", voice(), m_mp3, sentences()).success);
}

void TestNarrationAssetStore::namesAndDigests()
{
    // "\r\n" becomes one line break and not two, a lone "\r" becomes one as well, and blanks and
    // breaks at either end are dropped.
    QCOMPARE(normalizeNarrationLineBreaks("\r\n a\r\nb\rc\nd \n"), QString("a\nb\nc\nd"));
    const QString key = narrationGenerationKey("a\nb", voice());
    QCOMPARE(narrationGenerationKey("a\r\nb", voice()), key);
    QCOMPARE(narrationGenerationKey("a\rb", voice()), key);
    QVERIFY(narrationGenerationKey("a\nb", voice("v2")) != key);
    // The well-known SHA-256 value for "abc", which also fixes the output as lower-case hex.
    QCOMPARE(sha256Hex("abc"), QString("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    QVERIFY(isSha256FileStem(key));
    // Too short, too long, upper case and a path are refused. The last value ends in a line break,
    // which a pattern closed with $ would still match.
    for (const QString &notAnId : {key.toUpper(), key.left(63), QString("../x"), key + "0", key + "\n"})
        QVERIFY2(!isSha256FileStem(notAnId), qPrintable(notAnId));
    CurrentNarrationAssetStore store(m_root);
    // Something that is no id gives an empty path and not one that leads out of the assets folder.
    QVERIFY(store.audioFilePath("../x").isEmpty());
    QCOMPARE(store.audioFilePath(key), m_assets + "/" + key + ".mp3");
    QCOMPARE(store.timingFilePath(key), m_assets + "/" + key + ".timing.json");
}

// Limits are tested in pairs, with the last value that passes next to the first that is refused.
void TestNarrationAssetStore::argumentsRefused_data()
{
    QTest::addColumn<QString>("requestId");
    QTest::addColumn<QString>("text");
    QTest::addColumn<CurrentNarrationGenerationParameters>("parameters");
    QTest::addColumn<int>("audioBytes");   // -1: the tone
    QTest::addColumn<bool>("refused");

    const QString blankLines = "\n\r\n ";
    QTest::newRow("request id of 128") << QString(128, 'r') << "Hi" << voice() << -1 << false;
    QTest::newRow("request id of 129") << QString(129, 'r') << "Hi" << voice() << -1 << true;
    QTest::newRow("request id with a leading -") << "-r" << "Hi" << voice() << -1 << true;
    QTest::newRow("request id with /") << "a/b" << "Hi" << voice() << -1 << true;
    QTest::newRow("request id ..") << ".." << "Hi" << voice() << -1 << true;
    // The blanks and line breaks on both sides are not counted, so the 300 letters are just within
    // the limit.
    QTest::newRow("300 after trimming") << "r" << blankLines + QString(300, 't') + blankLines << voice() << -1 << false;
    QTest::newRow("301 after trimming") << "r" << QString(301, 't') << voice() << -1 << true;
    QTest::newRow("blank text") << "r" << " \r\n " << voice() << -1 << true;
    QTest::newRow("no voice") << "r" << "Hi" << voice(QString()) << -1 << true;
    CurrentNarrationGenerationParameters wav = voice();
    wav.audioFormat = "wav";
    QTest::newRow("not mp3") << "r" << "Hi" << wav << -1 << true;
    CurrentNarrationGenerationParameters noProvider = voice();
    noProvider.providerContractVersion.clear();
    QTest::newRow("no provider contract") << "r" << "Hi" << noProvider << -1 << true;
    CurrentNarrationGenerationParameters noTiming = voice();
    noTiming.timingContractVersion.clear();
    QTest::newRow("no timing contract") << "r" << "Hi" << noTiming << -1 << true;
    QTest::newRow("no audio") << "r" << "Hi" << voice() << 0 << true;
    // 20 * 1024 * 1024 = 20971520 bytes pass the check of the arguments; the store then fails at a
    // later step, as these bytes are no audio.
    QTest::newRow("20 MiB") << "r" << "Hi" << voice() << 20971520 << false;
    QTest::newRow("20 MiB and a byte") << "r" << "Hi" << voice() << 20971521 << true;
}

void TestNarrationAssetStore::argumentsRefused()
{
    QFETCH(QString, requestId);
    QFETCH(QString, text);
    QFETCH(CurrentNarrationGenerationParameters, parameters);
    QFETCH(int, audioBytes);
    QFETCH(bool, refused);
    // A size of 0 gives an empty array, which is the "no audio" row.
    const QByteArray audio = audioBytes < 0 ? m_mp3 : QByteArray(audioBytes, '\0');
    const CurrentNarrationAssetStoreResult result =
        CurrentNarrationAssetStore(m_root).store(requestId, text, parameters, audio, sentences());
    if (refused) {
        QCOMPARE(result.errorCode, QString("narration-asset-arguments-invalid"));
        QVERIFY(!QFileInfo::exists(m_root));   // refused before any file is touched
        return;
    }
    // Rows that are not refused here need not succeed. What counts is that a failure has another
    // cause than the arguments.
    QVERIFY(result.errorCode != "narration-asset-arguments-invalid");
    QCOMPARE(result.success, audioBytes < 0);   // 20 MiB of silence is no MP3
    // Holds for success and failure alike: the staging folder is gone once the call returns.
    QVERIFY(!QFileInfo::exists(m_assets + "/.staging"));
}

void TestNarrationAssetStore::audioRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("code");
    // The WAV is a complete sound file, so it gets the format code, while the others fail earlier,
    // when the bytes are taken apart.
    QTest::newRow("wav named mp3") << "wav" << "narration-audio-format-invalid";
    QTest::newRow("text named mp3") << "text" << "narration-audio-demux-failed";
    QTest::newRow("cut inside its first frames") << "truncated" << "narration-audio-demux-failed";
    QTest::newRow("playlist") << "playlist" << "narration-audio-demux-failed";
    QTest::newRow("concat list") << "concat" << "narration-audio-demux-failed";
}

// Bytes from the network that are no MP3 are refused, nothing stays behind,
// and a playlist among them never reaches another address.
void TestNarrationAssetStore::audioRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, code);
    QTcpServer listener;
    // Listens before the bytes are built, because the port the system picks goes into the address
    // inside the playlist and the concat list.
    QVERIFY(listener.listen(QHostAddress::LocalHost));
    const QString address = QString("http://127.0.0.1:%1/next.mp3").arg(listener.serverPort());
    QByteArray audio;
    if (kind == "wav")
        audio = m_wav;
    else if (kind == "text")
        audio = "These words are no sound at all.\n";
    else if (kind == "truncated")
        audio = m_mp3.left(300);
    else if (kind == "playlist")
        audio = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n" + address.toUtf8() + "\n#EXT-X-ENDLIST\n";
    else
        audio = "ffconcat version 1.0\nfile " + address.toUtf8() + "\n";
    const CurrentNarrationAssetStoreResult result =
        CurrentNarrationAssetStore(m_root).store("r1", "Hello", voice(), audio, sentences());
    QCOMPARE(result.errorCode, code);
    QCOMPARE(filesBelow(m_assets), QStringList());
    // Waits 100 ms for a connection. Following the address in the bytes would show up here even
    // though the store call itself had failed with the right code.
    QVERIFY(!listener.waitForNewConnection(100));
}

void TestNarrationAssetStore::failurePoints_data()
{
    QTest::addColumn<int>("point");
    QTest::addColumn<QString>("code");
    QTest::newRow("0 staged audio") << 0 << "narration-staging-audio-write-failed";
    QTest::newRow("1 staged timing") << 1 << "narration-staging-timing-write-failed";
    QTest::newRow("2 audio commit") << 2 << "narration-audio-commit-failed";
    QTest::newRow("3 timing commit") << 3 << "narration-timing-commit-failed";
    QTest::newRow("4 manifest commit") << 4 << "narration-manifest-commit-failed";
    QTest::newRow("5 every packet ignored") << 5 << "narration-audio-packet-missing";
    // The one point that is no failure: a bit rate that cannot be told is stored as 0 and the call
    // succeeds, hence the empty code.
    QTest::newRow("6 bit rate read as 0") << 6 << "";
}

void TestNarrationAssetStore::failurePoints()
{
    QFETCH(int, point);
    QFETCH(QString, code);
    // The store asks this function with the number of a step, and true makes that step fail. Only
    // the row's own step is hit; the others run as usual.
    CurrentNarrationAssetStore store(m_root, [point](int asked) { return asked == point; });
    const CurrentNarrationAssetStoreResult result = store.store("r1", "Hello", voice(), m_mp3, sentences());
    QCOMPARE(result.errorCode, code);
    if (code.isEmpty()) {
        QCOMPARE(result.asset.bitRate, 0);
        // Read by a new instance, so a bit rate of 0 is also accepted when it comes from the
        // manifest.
        QCOMPARE(CurrentNarrationAssetStore(m_root).findByAssetId(result.asset.assetId).asset.bitRate, 0);
        return;
    }
    // Nothing but the assets folder: no final file, no manifest, no staging.
    QCOMPARE(filesBelow(m_assets), QStringList());
}

void TestNarrationAssetStore::otherStagingStays()
{
    // Stands for another request's work in progress. Staging folders are named after the request
    // id, here "other".
    QVERIFY(writeBytes(m_assets + "/.staging/other/audio.mp3", "half"));
    CurrentNarrationAssetStore store(m_root);
    const CurrentNarrationAssetStoreResult first = store.store("r1", "Hello", voice(), m_mp3, sentences());
    QVERIFY(first.success);
    QVERIFY(QFileInfo::exists(m_assets + "/.staging/other/audio.mp3"));
    QVERIFY(!QFileInfo::exists(m_assets + "/.staging/r1"));
    // Its own staging folder left over from a killed run stops the request.
    QVERIFY(QDir().mkpath(m_assets + "/.staging/r2"));
    QCOMPARE(store.store("r2", "Hello", voice(), m_mp3, sentences()).errorCode,
             QString("narration-staging-create-failed"));
    // Takes away the folders "other" and "r2", so that the next request finds no .staging and the
    // test can see it disappear again.
    QVERIFY(QDir(m_assets + "/.staging").removeRecursively());

    // The last unit 300 ms past the audio: refused, and .staging goes once empty.
    Units late = sentences();
    // Counted from the measured duration, as that is not exactly a second. 300 ms is past the
    // tolerance of 250 ms.
    late.last().endMs = first.asset.durationMs + 300;
    QCOMPARE(store.store("r3", "Hello", voice(), m_mp3, late).errorCode, QString("narration-subtitle-invalid"));
    QVERIFY(!QFileInfo::exists(m_assets + "/.staging"));
    QCOMPARE(filesBelow(m_assets).size(), 3);   // the first asset and the manifest

    removeStagingDirectory(m_assets);   // not a request's staging folder: left alone
    QVERIFY(QFileInfo::exists(m_assets + "/manifest.json"));
}

// Follows one asset through a good lookup, an unknown id and damaged files, checking the log lines
// as well as the codes.
void TestNarrationAssetStore::lookupTracesAndCodes()
{
    CurrentNarrationAssetStore store(m_root);
    const QString id = store.store("r1", "Hello", voice(), m_mp3, sentences()).asset.assetId;
    QVERIFY(!id.isEmpty());
    const QString head = "CurrentSceneAutoRecordTrace event ";
    {
        // Each block has its own capture, so the line counts belong to a single lookup.
        MessageCapture log;
        const CurrentNarrationAssetStoreResult found = store.findByAssetId(id);
        QVERIFY(found.success);
        QCOMPARE(log.lines(QtInfoMsg).size(), 2);
        QCOMPARE(log.lines(QtInfoMsg).at(0), head + "asset-lookup-start assetId " + id);
        // The elapsed time differs from run to run, so it is matched as digits; the id and the
        // duration must be exact.
        QVERIFY2(QRegularExpression("^" + head + "asset-lookup-succeeded assetId " + id
                                    + QString(" durationMs %1 elapsedMs \\d+$").arg(found.asset.durationMs))
                     .match(log.lines(QtInfoMsg).at(1)).hasMatch(),
                 qPrintable(log.joined()));
    }
    {
        MessageCapture log;
        QCOMPARE(store.findByAssetId(QString(64, 'c')).errorCode, QString("narration-asset-not-found"));
        QCOMPARE(log.lines(QtWarningMsg).size(), 1);
        // With no record found there is no duration to report, so the line carries 0 and keeps the
        // same layout.
        QVERIFY2(log.lines(QtWarningMsg).at(0).startsWith(head + "asset-lookup-failed assetId " + QString(64, 'c')
                                                          + " durationMs 0 elapsedMs "),
                 qPrintable(log.joined()));
        QVERIFY(log.lines(QtWarningMsg).at(0).endsWith(" reason narration-asset-not-found"));
    }
    // A timing file that cannot be read has a code of its own. A missing timing or audio file
    // answers not-found, although the manifest still lists the asset.
    QVERIFY(writeBytes(store.timingFilePath(id), "{ corrupt"));
    QCOMPARE(store.findByAssetId(id).errorCode, QString("narration-timing-invalid"));
    QVERIFY(QFile::remove(store.timingFilePath(id)));
    QCOMPARE(store.findByAssetId(id).errorCode, QString("narration-asset-not-found"));
    // Puts the timing file back, so that the missing audio is the only reason for the last
    // failure.
    QVERIFY(writeBytes(store.timingFilePath(id), narrationTimingToJson("company-ai-tts-sentence-v1", sentences())));
    QVERIFY(QFile::remove(store.audioFilePath(id)));
    QCOMPARE(store.findByAssetId(id).errorCode, QString("narration-asset-not-found"));
}

void TestNarrationAssetStore::findAssetsSkipsAndStops()
{
    CurrentNarrationAssetStore store(m_root);
    const QString first = store.store("r1", "Hello", voice(), m_mp3, sentences()).asset.assetId;
    const QString second = store.store("r2", "Hello", voice(), m_mp3, sentences()).asset.assetId;
    // Valid JSON without the timing fields. The asset is skipped, as is the unknown id, and the
    // good one is still returned.
    QVERIFY(writeBytes(store.timingFilePath(second), "{}"));
    const QHash<QString, CurrentNarrationAssetRecord> found = store.findAssets({first, second, QString(64, 'c')});
    QCOMPARE(found.keys(), QStringList{first});
    QCOMPARE(found.value(first).subtitleUnits.size(), 2);
    int asked = 0;
    // The callback tells whether to go on. The first time asked is 1, so 1 > 1 is false and the
    // lookup ends with nothing, having asked once.
    QVERIFY(store.findAssets({first}, [&asked] { return ++asked > 1; }).isEmpty());
    QCOMPARE(asked, 1);
    QVERIFY(store.findAssets({}, [] { return true; }).isEmpty());
}

// Damages the folder in several ways at once, then checks what recover reports, what it deletes
// and what it must leave alone.
void TestNarrationAssetStore::recoverRepairs()
{
    CurrentNarrationAssetStore store(m_root);
    const QString whole = store.store("r1", "Hello", voice(), m_mp3, sentences()).asset.assetId;
    const QString lost = store.store("r2", "Hello", voice(), m_mp3, sentences()).asset.assetId;
    QVERIFY(!whole.isEmpty() && !lost.isEmpty());
    // The entry of this asset loses its audio. recover drops it from the manifest, which in turn
    // makes its timing file an orphan.
    QVERIFY(QFile::remove(store.audioFilePath(lost)));
    const QString orphan = QString(64, 'd');
    // Has a file and no manifest entry, like the orphan, but is passed to recover as referenced;
    // that alone keeps its file.
    const QString referenced = QString(64, 'e');
    QVERIFY(writeBytes(store.audioFilePath(orphan), "mp3"));
    QVERIFY(writeBytes(store.timingFilePath(referenced), "{}"));
    QVERIFY(writeBytes(assetPath(QString(64, 'F') + ".mp3"), "upper-case hex is no asset"));
    QVERIFY(writeBytes(assetPath("notes.txt"), "mine"));
    QVERIFY(writeBytes(assetPath(".staging/r9/audio.mp3"), "half"));

    const CurrentNarrationAssetRecoveryResult recovered = store.recover({referenced});
    QVERIFY2(recovered.success, qPrintable(recovered.errorCode));
    QCOMPARE(recovered.repairedAssetIds, QStringList{lost});
    QStringList orphans{lost + ".timing.json", orphan + ".mp3"};
    // Which name comes first depends on the hash in the lost id, so both lists need the same
    // order.
    orphans.sort();
    QCOMPARE(recovered.removedOrphanFiles, orphans);
    // The .staging folder is missing from this list and from the reported orphans: it is removed
    // without being named. The upper-case name and the notes do not have the form of an asset file
    // and stay.
    QStringList left{whole + ".mp3", whole + ".timing.json", referenced + ".timing.json",
                     QString(64, 'F') + ".mp3", "notes.txt", "manifest.json"};
    left.sort();
    QCOMPARE(filesBelow(m_assets), left);
    QVERIFY(store.findByAssetId(whole).success);
    QCOMPARE(CurrentNarrationAssetStore(m_root).findAssets({whole, lost}).keys(), QStringList{whole});

    // Nothing to repair: the manifest is not rewritten.
    const QDateTime written = QFileInfo(assetPath("manifest.json")).lastModified();
    QFile manifest(assetPath("manifest.json"));
    QVERIFY(manifest.open(QIODevice::ReadOnly));
    // Sets the time back a minute, since a rewrite right after the first one might leave no
    // visible difference. Any write would now move it forward again.
    QVERIFY(manifest.setFileTime(written.addSecs(-60), QFileDevice::FileModificationTime));
    manifest.close();
    // The asset "whole" is not passed as referenced, and the manifest stays untouched all the
    // same: recover does not drop a complete asset for want of a reference.
    QVERIFY(store.recover({}).success);
    QCOMPARE(QFileInfo(assetPath("manifest.json")).lastModified(), written.addSecs(-60));
}

// A manifest of a later version is refused and never replaced: the instance
// answers read-only from then on.
void TestNarrationAssetStore::newerManifestIsNeverWritten()
{
    const QByteArray newer = QJsonDocument(QJsonObject{{"schemaVersion", 4}, {"assets", QJsonArray()}}).toJson();
    QVERIFY(writeBytes(assetPath("manifest.json"), newer));
    const QString unsupported = "narration-manifest-version-unsupported";
    const QString readOnly = "narration-asset-store-read-only";
    // The calls that report an error code, in one list so that each can be the first to meet the
    // manifest.
    const std::vector<std::function<QString(CurrentNarrationAssetStore &)>> operations{
        [this](CurrentNarrationAssetStore &s) { return s.store("r1", "Hello", voice(), m_mp3, sentences()).errorCode; },
        [](CurrentNarrationAssetStore &s) { return s.recover({}).errorCode; },
        [](CurrentNarrationAssetStore &s) { return s.removeUnreferenced({}).errorCode; },
        [](CurrentNarrationAssetStore &s) { return s.findByAssetId(QString(64, 'a')).errorCode; },
    };
    for (const auto &operation : operations) {
        // A new instance for each round, because the refusal is remembered in the instance. The
        // first call names the version, and after it all four, the same one included, answer
        // read-only.
        CurrentNarrationAssetStore store(m_root);
        QCOMPARE(operation(store), unsupported);
        for (const auto &later : operations)
            QCOMPARE(later(store), readOnly);
        // findAssets has no error code to give, so a refused manifest looks like nothing found.
        QVERIFY(store.findAssets({QString(64, 'a')}).isEmpty());
    }
    QCOMPARE(readBytes(assetPath("manifest.json")), newer);
    // Neither a refused store nor recover leaves a file or a staging folder next to the manifest.
    QCOMPARE(filesBelow(m_assets), QStringList{"manifest.json"});
}

void TestNarrationAssetStore::twoThreadsStoreAtOnce()
{
    // Both places exist before the threads start. Each thread writes to its own one, and the list
    // is not resized meanwhile.
    QList<CurrentNarrationAssetStoreResult> results{{}, {}};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < 2; ++i) {
        threads.emplace_back(QThread::create([this, i, &results] {
            // Each thread has its own instance, so what keeps the two apart has to work between
            // instances and not inside one.
            CurrentNarrationAssetStore store(m_root);
            results[i] = store.store(QString("thread-%1").arg(i), "Hello", voice(), m_mp3, sentences());
        }));
    }
    // Started after both are created, so that the two calls overlap as far as possible.
    for (auto &thread : threads)
        thread->start();
    // The results are read only after both threads have ended; the limit keeps a deadlock from
    // hanging the run.
    for (auto &thread : threads)
        QVERIFY(thread->wait(TestSuite::guardMs(60000)));
    QVERIFY2(results[0].success && results[1].success, qPrintable(results[0].errorCode + results[1].errorCode));
    const QJsonArray assets =
        QJsonDocument::fromJson(readBytes(assetPath("manifest.json"))).object().value("assets").toArray();
    // Each store call adds its entry to the same manifest. If both read it before either wrote,
    // the later write would drop the other's entry and one would be left.
    QCOMPARE(assets.size(), 2);
    QCOMPARE(CurrentNarrationAssetStore(m_root)
                 .findAssets({results[0].asset.assetId, results[1].asset.assetId})
                 .size(),
             2);
}

OCUVI_TEST_CLASS(TestNarrationAssetStore)
#include "tst_narrationassetstore.moc"
