/*
 * Checks the rules for subtitle units, the JSON reader and writer for narration timing, and the
 * rules for the asset manifest, mostly as tables of rows run by Qt Test. Small builders make
 * units, timing documents and manifests, so that a row can change just the part it is about. Units
 * and timing documents are passed to the functions directly. Manifests are written to a temporary
 * folder and judged by the error code a store lookup gives, since that is where a refusal shows.
 * The last test takes a version-1 manifest through a rewrite and reads the result with a second
 * store instance.
 */
#include "studiodesk/storyboard/CurrentNarrationAssetFiles.h"
#include "studiodesk/storyboard/CurrentNarrationAssetStore.h"

#include "studiodesk/storyboard/tests/StoryboardSamples.h"
#include "TestSuite.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

using Units = QList<CurrentSceneSubtitleUnit>;
using Words = QList<CurrentSceneSubtitleWord>;
using StoryboardSamples::assetId;
using StoryboardSamples::manifestEntry;
using StoryboardSamples::readBytes;
using StoryboardSamples::writeBytes;

namespace {

CurrentSceneSubtitleUnit unit(const QString &text, qint64 startMs, qint64 endMs, const Words &words = {})
{
    return CurrentSceneSubtitleUnit{text, startMs, endMs, words};
}


// Fills the rows for the count limits and the byte total. QString shares its data, so 64 copies of
// a unit of 4096 characters hold the text once.
template <typename T>
QList<T> repeated(int count, const T &value)
{
    QList<T> list;
    for (int i = 0; i < count; ++i)
        list.append(value);
    return list;
}

// The times are JSON values and not integers, so that a row can also pass text where a number
// belongs.
QJsonObject wordObject(const QJsonValue &startMs, const QJsonValue &endMs)
{
    return QJsonObject{{"text", "w"}, {"startMs", startMs}, {"endMs", endMs}};
}

// Leaves the words key out for Undefined, while the default writes an empty array. The times are
// JSON values so that rows can pass null, text or a fraction.
QJsonObject unitObject(const QJsonValue &startMs, const QJsonValue &endMs, const QJsonValue &words = QJsonArray())
{
    QJsonObject object{{"text", "Hello"}, {"startMs", startMs}, {"endMs", endMs}};
    // QJsonValue() is null, not Undefined, and is therefore inserted. "v3 without words" and "v3
    // words null" are two different documents because of this.
    if (!words.isUndefined())
        object.insert("words", words);
    return object;
}

// Builds a timing document with the field that belongs to its version: a contract name from
// version 2 on, the timestamp text in version 1.
QJsonObject timing(int version, const QJsonArray &units, const QJsonObject &extra = {})
{
    QJsonObject root{{"schemaVersion", version}, {"subtitleUnits", units}};
    if (version > 1)
        root.insert("contractVersion", "company-ai-tts-sentence-v1");
    else
        root.insert("timestampText", "0:00 Hello");
    // The extras go in last and replace what is there already. The "v4" row starts from a version
    // 3 document and changes just its schemaVersion to 4.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        root.insert(it.key(), it.value());
    return root;
}


// Turns a provider entry into an older one by taking out the provider contract and the timing file
// name and switching subtitles off.
QJsonObject legacy(const QString &id, const QJsonObject &patch = {})
{
    QJsonObject entry = manifestEntry(id);
    entry.remove("providerContractVersion");
    entry.insert("subtitleMode", "disabled");
    entry.remove("timingFileName");
    // Applied after the defaults, so a patch of subtitleMode "required" replaces "disabled" while
    // the timing file name stays missing.
    for (auto it = patch.begin(); it != patch.end(); ++it)
        entry.insert(it.key(), it.value());
    return entry;
}

// The assets are any JSON value, so that a row can put an object where the array belongs.
QByteArray manifest(int version, const QJsonValue &assets)
{
    return QJsonDocument(QJsonObject{{"schemaVersion", version}, {"assets", assets}}).toJson();
}

} // namespace

// Qt Test calls each _data slot once and then runs the slot of the same name for every row it
// added.
class TestNarrationAssetFiles : public QObject
{
    Q_OBJECT

private slots:
    void unitRules_data();
    void unitRules();
    void timingReader_data();
    void timingReader();
    void timingWriterIsCompact();
    void manifestRules_data();
    void manifestRules();
    void legacyManifestReadsAgainOnceRewritten();
};

void TestNarrationAssetFiles::unitRules_data()
{
    QTest::addColumn<Units>("units");
    QTest::addColumn<qint64>("durationMs");
    QTest::addColumn<bool>("valid");

    QTest::newRow("none") << Units() << qint64(2000) << false;
    QTest::newRow("no audio") << Units{unit("a", 0, 1)} << qint64(0) << false;
    // The second unit starts at 500, before the first ends at 1000. That is allowed because
    // neither the start nor the end goes back: 0 to 500 and 1000 to 1200.
    QTest::newRow("overlapping, forwards") << Units{unit("a", 0, 1000), unit("b", 500, 1200)} << qint64(2000) << true;
    QTest::newRow("same start") << Units{unit("a", 0, 1000), unit("b", 0, 1200)} << qint64(2000) << true;
    QTest::newRow("back in time") << Units{unit("a", 500, 1200), unit("b", 400, 1300)} << qint64(2000) << false;
    // The start moves on from 0 to 100, but the end falls from 1200 to 1100, so ends are held to
    // the same order as starts.
    QTest::newRow("end goes back") << Units{unit("a", 0, 1200), unit("b", 100, 1100)} << qint64(2000) << false;
    QTest::newRow("zero length") << Units{unit("a", 500, 500)} << qint64(2000) << false;
    QTest::newRow("negative start") << Units{unit("a", -1, 500)} << qint64(2000) << false;
    QTest::newRow("blank") << Units{unit("  \n", 0, 500)} << qint64(2000) << false;
    // The last unit may end up to 250 ms after the audio: with 2000 ms, 2250 still passes and 2251
    // does not.
    QTest::newRow("last end +250") << Units{unit("a", 0, 2250)} << qint64(2000) << true;
    QTest::newRow("last end +251") << Units{unit("a", 0, 2251)} << qint64(2000) << false;
    // Equal times in a row are valid, so copies of one unit are enough and the count alone decides
    // between this row and the next.
    QTest::newRow("4096 units") << repeated(4096, unit("a", 0, 1)) << qint64(2000) << true;
    QTest::newRow("4097 units") << repeated(4097, unit("a", 0, 1)) << qint64(2000) << false;
    QTest::newRow("unit of 4096 bytes") << Units{unit(QString(4096, 'x'), 0, 1)} << qint64(2000) << true;
    QTest::newRow("unit of 4097 bytes") << Units{unit(QString(4097, 'x'), 0, 1)} << qint64(2000) << false;
    // Each within its own limit, together over the running total.
    QTest::newRow("262144 bytes in all") << repeated(64, unit(QString(4096, 'x'), 0, 1)) << qint64(2000) << true;
    // 64 units of 4096 bytes use up the total of 262144 exactly. The word "y" lies within its
    // unit's 0 to 1 ms, so its single byte is what tips the sum: words count towards the same
    // total as unit texts.
    Units over = repeated(64, unit(QString(4096, 'x'), 0, 1));
    over[63].words = {{"y", 0, 1}};
    QTest::newRow("one byte more in a word") << over << qint64(2000) << false;
    // Three bytes a character in UTF-8.
    QTest::newRow("CJK unit of 4098 bytes") << Units{unit(QString(1366, QChar(0x4E2D)), 0, 1)} << qint64(2000)
                                           << false;

    // Puts the words into a unit from 100 to 1000 ms, which are the bounds the following rows
    // touch or cross by one.
    const auto words = [](const Words &list) { return Units{unit("Hello world", 100, 1000, list)}; };
    // Touching is allowed on both sides and in between: the first word starts with the unit at
    // 100, the second starts where the first ends at 500, and it ends with the unit at 1000.
    QTest::newRow("words inside") << words({{"Hello", 100, 500}, {"world", 500, 1000}}) << qint64(2000) << true;
    QTest::newRow("word before its unit") << words({{"Hello", 99, 500}}) << qint64(2000) << false;
    QTest::newRow("word past its unit") << words({{"Hello", 100, 1001}}) << qint64(2000) << false;
    QTest::newRow("word going back") << words({{"Hello", 300, 500}, {"world", 200, 600}}) << qint64(2000) << false;
    QTest::newRow("word of zero length") << words({{"Hello", 300, 300}}) << qint64(2000) << false;
    QTest::newRow("blank word") << words({{" ", 100, 500}}) << qint64(2000) << false;
    // 1025 bytes would be fine for a unit, so a word has a smaller limit of its own.
    QTest::newRow("word of 1025 bytes") << words({{QString(1025, 'w'), 100, 500}}) << qint64(2000) << false;
    // One byte each makes 4097 bytes, far below the total of 262144, so it is the number of words
    // that is refused.
    QTest::newRow("4097 words") << words(repeated(4097, CurrentSceneSubtitleWord{"w", 100, 200})) << qint64(2000) << false;
}

void TestNarrationAssetFiles::unitRules()
{
    QFETCH(Units, units);
    QFETCH(qint64, durationMs);
    QFETCH(bool, valid);
    QCOMPARE(validateNarrationSubtitleUnits(units, durationMs), valid);
}

// The reader is called with 900 ms of audio for each row. The words column is the word count
// expected in the first unit and is looked at just for accepted rows.
void TestNarrationAssetFiles::timingReader_data()
{
    QTest::addColumn<QJsonObject>("root");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("words");

    const QJsonArray twoWords{wordObject(0, 400), wordObject(400, 900)};
    QTest::newRow("v3 with words") << timing(3, {unitObject(0, 900, twoWords)}) << true << 2;
    // Version 3 needs a words array in the unit, even an empty one; a missing key and a null are
    // both refused.
    QTest::newRow("v3 without words") << timing(3, {unitObject(0, 900, QJsonValue::Undefined)}) << false << 0;
    QTest::newRow("v3 words null") << timing(3, {unitObject(0, 900, QJsonValue())}) << false << 0;
    // Each word from 0 to 1 ms fits the unit, so the count of 4097 is the reason for the refusal.
    QJsonArray many;
    for (int i = 0; i < 4097; ++i)
        many.append(wordObject(0, 1));
    QTest::newRow("v3 4097 words") << timing(3, {unitObject(0, 900, many)}) << false << 0;
    QTest::newRow("v3 word start text") << timing(3, {unitObject(0, 900, QJsonArray{wordObject("0", 400)})})
                                        << false << 0;
    QTest::newRow("v3 word outside its unit") << timing(3, {unitObject(100, 900, QJsonArray{wordObject(0, 400)})})
                                              << false << 0;
    // The same two words that version 3 reads are dropped here without an error: the document is
    // accepted and the unit has none.
    QTest::newRow("v2 words ignored") << timing(2, {unitObject(0, 900, twoWords)}) << true << 0;
    QTest::newRow("v1") << timing(1, {unitObject(0, 900)}) << true << 0;
    QTest::newRow("v1 empty timestamp text") << timing(1, {unitObject(0, 900)}, {{"timestampText", ""}}) << false << 0;
    QTest::newRow("v1 timestamp text of 65536 bytes")
        << timing(1, {unitObject(0, 900)}, {{"timestampText", QString(65536, 't')}}) << true << 0;
    QTest::newRow("v1 timestamp text of 65537 bytes")
        << timing(1, {unitObject(0, 900)}, {{"timestampText", QString(65537, 't')}}) << false << 0;
    QTest::newRow("another contract") << timing(3, {unitObject(0, 900)}, {{"contractVersion", "company-ai-tts-v2"}})
                                      << false << 0;
    QTest::newRow("v4") << timing(3, {unitObject(0, 900)}, {{"schemaVersion", 4}}) << false << 0;
    QTest::newRow("units no array") << timing(3, {}, {{"subtitleUnits", QJsonObject()}}) << false << 0;
    QTest::newRow("unit no object") << timing(3, {3}) << false << 0;
    QTest::newRow("start null") << timing(3, {unitObject(QJsonValue(), 900)}) << false << 0;
    QTest::newRow("start text") << timing(3, {unitObject("0", 900)}) << false << 0;
    // A fraction is refused and not cut down to 0, just as the text "0" in the row above is not
    // converted.
    QTest::newRow("start fractional") << timing(3, {unitObject(0.5, 900)}) << false << 0;
    // Written out by hand because unitObject cannot leave out the end.
    QTest::newRow("end missing") << timing(3, {QJsonObject{{"text", "Hi"}, {"startMs", 0}, {"words", QJsonArray()}}})
                                 << false << 0;
    // With 900 ms of audio and 250 ms of tolerance the last end allowed is 1150, so 1151 is one
    // too many.
    QTest::newRow("past the audio") << timing(3, {unitObject(0, 1151)}) << false << 0;
}

void TestNarrationAssetFiles::timingReader()
{
    QFETCH(QJsonObject, root);
    QFETCH(bool, accepted);
    QFETCH(int, words);
    QString timestampText;
    Units units;
    QCOMPARE(narrationTimingFromJson(root, 900, timestampText, units), accepted);
    // Accepted rows hold exactly one unit. A refused document must leave the list empty, so that a
    // caller never sees half of it.
    QCOMPARE(units.size(), accepted ? 1 : 0);
    if (accepted)
        QCOMPARE(units.at(0).words.size(), words);
    // The timestamp text is handed out for version 1 even when the document is refused: the row
    // with 65537 bytes expects false and still the whole text. For other versions it stays empty.
    QCOMPARE(timestampText, root.value("schemaVersion").toInt() == 1 ? root.value("timestampText").toString()
                                                                       : QString());
}

void TestNarrationAssetFiles::timingWriterIsCompact()
{
    const Units units{unit("Hello world", 0, 900, {{"Hello", 0, 400}, {"world", 400, 900}}), unit("Bye", 900, 1200)};
    const QByteArray bytes = narrationTimingToJson("company-ai-tts-sentence-v1", units);
    // An indented document would have a line break after the opening brace.
    QCOMPARE(bytes.left(2), QByteArray("{\""));
    QCOMPARE(bytes.count(' '), 1);   // the only blank is inside "Hello world"
    QVERIFY(!bytes.contains('\n'));
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    QCOMPARE(root.value("schemaVersion").toInt(), 3);
    // "Bye" has no words and is still written with an empty array, because the reader refuses a
    // version 3 unit without that key.
    QCOMPARE(root.value("subtitleUnits").toArray().at(1).toObject().value("words").toArray(), QJsonArray());
    QString timestampText;
    Units read;
    QVERIFY(narrationTimingFromJson(root, 1200, timestampText, read));
    // Writing what was read must give the same bytes again, so a time, text or word lost on the
    // way would show here.
    QCOMPARE(narrationTimingToJson("company-ai-tts-sentence-v1", read), bytes);
}

// Each row names the error code that the lookup of an unlisted id must give. One bad entry refuses
// the manifest as a whole; the other entries are not read on their own.
void TestNarrationAssetFiles::manifestRules_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("code");

    const QString a = assetId("a");
    const QString accepted = "narration-asset-not-found";   // readable, and the id looked for is not listed
    const QString invalid = "narration-manifest-invalid";
    const QString unsupported = "narration-manifest-version-unsupported";
    QTest::newRow("schema 3") << manifest(3, QJsonArray{manifestEntry(a)}) << accepted;
    QTest::newRow("schema 4") << manifest(4, QJsonArray()) << unsupported;
    // A missing version or an assets value of the wrong type counts as an unsupported version,
    // while text that does not parse is invalid.
    QTest::newRow("no schema") << QJsonDocument(QJsonObject{{"assets", QJsonArray()}}).toJson() << unsupported;
    QTest::newRow("assets an object") << manifest(3, QJsonObject()) << unsupported;
    QTest::newRow("not json") << QByteArray("{ manifest") << invalid;
    QTest::newRow("an entry no object") << manifest(3, QJsonArray{1}) << invalid;
    QTest::newRow("id twice") << manifest(3, QJsonArray{manifestEntry(a), manifestEntry(a)}) << invalid;
    QJsonObject pending = manifestEntry(a);
    pending.insert("status", "pending");
    QTest::newRow("not ready") << manifest(3, QJsonArray{pending}) << invalid;
    // The same entry passes under schema 3 in the first row, so a provider entry is refused for
    // the schema number alone.
    QTest::newRow("provider entry in schema 2") << manifest(2, QJsonArray{manifestEntry(a)}) << invalid;
    QJsonObject empty = manifestEntry(a);
    empty.insert("byteSize", 0);
    QTest::newRow("byte size 0") << manifest(3, QJsonArray{empty}) << invalid;
    QJsonObject disabled = manifestEntry(a);
    disabled.insert("subtitleMode", "disabled");
    QTest::newRow("provider entry without subtitles") << manifest(3, QJsonArray{disabled}) << invalid;
    // The audio file name follows the upper-case id, so the two agree and the case of the hex
    // digits is what is wrong.
    QJsonObject upper = manifestEntry(a.toUpper());
    upper.insert("fileName", a.toUpper() + ".mp3");
    QTest::newRow("upper-case id") << manifest(3, QJsonArray{upper}) << invalid;
    QJsonObject otherAudio = manifestEntry(a);
    otherAudio.insert("fileName", assetId("b") + ".mp3");
    QTest::newRow("audio of another id") << manifest(3, QJsonArray{otherAudio}) << invalid;
    // The name begins with the right one and has a letter more, which a check of the beginning
    // alone would let through.
    QJsonObject otherTiming = manifestEntry(a);
    otherTiming.insert("timingFileName", a + ".timing.jsonx");
    QTest::newRow("timing name past the id's") << manifest(3, QJsonArray{otherTiming}) << invalid;
    QTest::newRow("legacy disabled without timing name") << manifest(2, QJsonArray{legacy(a)}) << accepted;
    QTest::newRow("legacy with an unknown key") << manifest(3, QJsonArray{legacy(a, {{"color", "blue"}})}) << accepted;
    QTest::newRow("legacy required without timing name")
        << manifest(3, QJsonArray{legacy(a, {{"subtitleMode", "required"}})}) << invalid;
    QTest::newRow("schema 2 bad mode") << manifest(2, QJsonArray{legacy(a, {{"subtitleMode", "maybe"}})}) << invalid;
    // An entry may lack the subtitle mode under version 1, where it counts as disabled once the
    // manifest is rewritten.
    QJsonObject oldest = legacy(a);
    oldest.remove("subtitleMode");
    QTest::newRow("schema 1 without mode") << manifest(1, QJsonArray{oldest}) << accepted;
}

// Manifests as the lookup reads them; a refused one turns the instance read-only.
void TestNarrationAssetFiles::manifestRules()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, code);
    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.path() + "/narration-assets/manifest.json", bytes));
    CurrentNarrationAssetStore store(dir.path());
    // One instance is asked twice on purpose. The first answer tells what is wrong with the
    // manifest; after a refusal the second is the read-only code, whereas a readable manifest
    // gives not-found both times.
    QCOMPARE(store.findByAssetId(assetId("absent")).errorCode, code);
    const bool refused = code != "narration-asset-not-found";
    QCOMPARE(store.findByAssetId(assetId("absent")).errorCode,
             refused ? QString("narration-asset-store-read-only") : code);
}

// A version-1 entry has no subtitle mode; written back as it was, every
// later read would refuse the manifest and every narration would be lost.
void TestNarrationAssetFiles::legacyManifestReadsAgainOnceRewritten()
{
    QTemporaryDir dir;
    const QString kept = assetId("kept");
    const QString dropped = assetId("dropped");
    // The unknown key must survive the rewrite, which the comparison with the expected entry below
    // checks.
    QJsonObject oldest = legacy(kept, {{"color", "blue"}});
    oldest.remove("subtitleMode");
    QJsonObject older = legacy(dropped);
    older.remove("subtitleMode");
    const QString assets = dir.path() + "/narration-assets";
    QVERIFY(writeBytes(assets + "/manifest.json", manifest(1, QJsonArray{older, oldest})));
    QVERIFY(writeBytes(assets + "/" + kept + ".mp3", "mp3!"));

    // Only the kept id is passed as referenced, so the other entry has to go and the manifest is
    // written anew.
    QVERIFY(CurrentNarrationAssetStore(dir.path()).removeUnreferenced({kept}).success);
    const QJsonObject rewritten = QJsonDocument::fromJson(readBytes(assets + "/manifest.json")).object();
    QCOMPARE(rewritten.value("schemaVersion").toInt(), 3);
    // The rewrite may change one thing in the entry: it gains the mode "disabled", which schema 3
    // needs.
    QJsonObject expected = oldest;
    expected.insert("subtitleMode", "disabled");
    QCOMPARE(rewritten.value("assets").toArray(), QJsonArray{expected});

    // A new instance has to read the manifest from disk, so this shows that the rewritten file
    // passes the reader's own rules.
    const CurrentNarrationAssetStoreResult found = CurrentNarrationAssetStore(dir.path()).findByAssetId(kept);
    QVERIFY2(found.success, qPrintable(found.errorCode));
    QCOMPARE(found.asset.subtitleMode, CurrentSceneSubtitleMode::Disabled);
    QVERIFY(found.asset.subtitleUnits.isEmpty());
}

// The .moc include below is needed because a Q_OBJECT class is declared in a .cpp; without it the
// class's meta-object is missing at link time.
OCUVI_TEST_CLASS(TestNarrationAssetFiles)
#include "tst_narrationassetfiles.moc"
