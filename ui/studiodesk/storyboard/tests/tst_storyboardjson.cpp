/*
 * Checks how a scene's storyboard and its runtime script are written to JSON and read back. The
 * helpers take the JSON of a sample, change or remove keys deep inside it and return a new object,
 * so a data row states just its difference from the sample. The rule tests hand these objects to
 * the readers and compare the yes or no answer, while storyboardValues looks at what was read. The
 * last two tests start from the writers: one sends a script through bytes and back, the other
 * stops the writers through their callback. The tests share no state, as the sample is built anew
 * on request.
 */
#include "studiodesk/storyboard/CurrentSceneStoryboardJson.h"

#include "studiodesk/storyboard/tests/StoryboardSamples.h"
#include "TestSuite.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {

// A patch value that removes its key (an object cannot hold an undefined value).
const QJsonValue kGone = QJsonValue(QStringLiteral("<remove>"));

// Overwrites the keys of object with those of patch.
QJsonObject patched(QJsonObject object, const QJsonObject &patch)
{
    // object is a copy, so the caller's JSON stays as it was and one sample can serve several
    // patches.
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        // Removing a key is not the same as setting it to null, and the readers tell the two
        // apart: a row without durationMs reads as 0, a row with null there has no duration. The
        // marker is compared by value, so a patch cannot write the text "<remove>" itself.
        if (it.value() == kGone)
            object.remove(it.key());
        else
            object.insert(it.key(), it.value());
    }
    return object;
}

// The empty second argument is the callback the writers ask whether to go on. Without one they
// write everything; writersStop passes real ones.
QJsonObject storyboardJson()
{
    return storyboardDocumentToJson(StoryboardSamples::document("S1"), {});
}

QJsonObject withSnapshot(const QJsonObject &patch)
{
    QJsonObject storyboard = storyboardJson();
    // toObject() returns a copy, so the patched snapshot has to be inserted again to take effect.
    // The same holds for the nested arrays and objects in the helpers below.
    storyboard.insert("sceneSnapshot", patched(storyboard.value("sceneSnapshot").toObject(), patch));
    return storyboard;
}

QJsonObject withChannels(const QJsonArray &channels)
{
    return withSnapshot({{"channels", channels}});
}

// Patches row 0 alone. Row 1 stays as written, which storyboardValues uses to see a null duration
// beside a missing one.
QJsonObject withRow(const QJsonObject &patch)
{
    QJsonObject storyboard = storyboardJson();
    QJsonArray rows = storyboard.value("rows").toArray();
    rows[0] = patched(rows.at(0).toObject(), patch);
    storyboard.insert("rows", rows);
    return storyboard;
}

// Patches the first channel state of row 0 and lets withRow put the whole array back. The rest of
// the row and its other states are kept.
QJsonObject withState(const QJsonObject &patch)
{
    QJsonArray states = storyboardJson().value("rows").toArray().at(0).toObject().value("channelStates").toArray();
    states[0] = patched(states.at(0).toObject(), patch);
    return withRow({{"channelStates", states}});
}

QJsonObject scriptJson()
{
    return storyboardScriptToJson(StoryboardSamples::script("S1"), {});
}

// Patches segment 0 of root. The default argument is evaluated anew for each call, and passing the
// result of another helper as root stacks several changes in one script.
QJsonObject withSegment(const QJsonObject &patch, QJsonObject root = scriptJson())
{
    QJsonObject runtime = root.value("runtimeScript").toObject();
    QJsonArray segments = runtime.value("segments").toArray();
    segments[0] = patched(segments.at(0).toObject(), patch);
    runtime.insert("segments", segments);
    root.insert("runtimeScript", runtime);
    return root;
}

QJsonObject withNarration(const QJsonObject &patch, const QJsonObject &root = scriptJson())
{
    // The narration is taken from the given root, not from a fresh sample, and goes back into the
    // same root, so changes already made there survive.
    const QJsonObject narration =
        root.value("runtimeScript").toObject().value("segments").toArray().at(0).toObject().value("narration").toObject();
    return withSegment({{"narration", patched(narration, patch)}}, root);
}

// Builds subtitle cues from pairs of start and end in milliseconds. cues({{0, 1000}, {1000,
// 2000}}) gives two cues that touch at 1000. The text is the same in both, since the cases are
// about times.
QJsonArray cues(std::initializer_list<std::pair<int, int>> spans)
{
    QJsonArray array;
    for (const auto &span : spans)
        array.append(QJsonObject{{"text", "c"}, {"startMs", span.first}, {"endMs", span.second}});
    return array;
}

// The script reader takes bytes where the storyboard reader takes an object, so the JSON is
// serialized first. The script is handed out even when reading failed; look at it only after a
// true result.
bool readsScript(const QJsonObject &root, CurrentSceneStoryboardScript *script = nullptr)
{
    CurrentSceneStoryboardScript read;
    const bool ok = storyboardScriptFromJson(QJsonDocument(root).toJson(), read);
    if (script)
        *script = read;
    return ok;
}

} // namespace

class TestStoryboardJson : public QObject
{
    Q_OBJECT

private slots:
    void storyboardRules_data();
    void storyboardRules();
    void storyboardValues();
    void scriptRules_data();
    void scriptRules();
    void roundTripLosesOnlyTheListedPoints();
    void writersStop();
};

void TestStoryboardJson::storyboardRules_data()
{
    QTest::addColumn<QJsonObject>("storyboard");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("as written") << storyboardJson() << true;
    // With 150 and -100 refused below, these cases pin pauses to whole steps of 100 ms from 0 up:
    // 2500 passes as 25 steps, 150 is one and a half.
    for (int pause : {0, 100, 2500})
        QTest::newRow(qPrintable(QString("pause %1").arg(pause))) << withRow({{"postPauseMs", pause}}) << true;
    // A number written as text is accepted if it consists of digits; "soon" below is not.
    // storyboardValues checks that "1500" really arrives as 1500.
    QTest::newRow("pause as digits") << withRow({{"postPauseMs", "1500"}}) << true;
    QTest::newRow("pause 150") << withRow({{"postPauseMs", 150}}) << false;
    QTest::newRow("pause -100") << withRow({{"postPauseMs", -100}}) << false;
    QTest::newRow("pause text") << withRow({{"postPauseMs", "soon"}}) << false;
    QTest::newRow("pause null") << withRow({{"postPauseMs", QJsonValue()}}) << false;
    QTest::newRow("no row id") << withRow({{"rowId", ""}}) << false;
    QTest::newRow("no channel states") << withRow({{"channelStates", QJsonArray()}}) << false;
    // The array is not empty here, so this case gets past a plain size check and fails on the kind
    // of its element.
    QTest::newRow("a state that is no object") << withRow({{"channelStates", QJsonArray{1}}}) << false;
    QTest::newRow("state without id") << withState({{"channelId", ""}}) << false;
    QTest::newRow("state type -1") << withState({{"channelType", -1}}) << false;
    QTest::newRow("no rows") << patched(storyboardJson(), {{"rows", QJsonArray()}}) << false;
    QTest::newRow("a row that is no object") << patched(storyboardJson(), {{"rows", QJsonArray{"r"}}}) << false;
    QTest::newRow("no snapshot") << patched(storyboardJson(), {{"sceneSnapshot", kGone}}) << false;
    // A channel that is valid by itself, so the case below can fail for no reason other than the
    // same id occurring twice.
    const QJsonObject c1{{"channelId", "c1"}, {"channelType", 0}};
    QTest::newRow("repeated channel")
        << withChannels({c1, c1}) << false;
    QTest::newRow("channel without id") << withChannels({QJsonObject{{"channelType", 0}}}) << false;
    QTest::newRow("channel type -1") << withChannels({QJsonObject{{"channelId", "c"}, {"channelType", -1}}}) << false;
    // A type has to be a whole number: 2.5 is refused, not rounded or cut to 2.
    QTest::newRow("channel type 2.5") << withChannels({QJsonObject{{"channelId", "c"}, {"channelType", 2.5}}})
                                      << false;
    QTest::newRow("no channels") << withChannels({}) << false;
    // The order key does not decide whether a snapshot is accepted: 5 on the first of two channels
    // passes, and so does no order at all on the second.
    QTest::newRow("orders missing or shuffled")
        << withChannels({QJsonObject{{"channelId", "a"}, {"channelType", 0}, {"order", 5}},
                         QJsonObject{{"channelId", "b"}, {"channelType", 1}}})
        << true;
    // A missing width falls back to a default, but a width that is present has to be above 0. So
    // leaving the key out passes while 0 fails.
    QTest::newRow("width missing") << withSnapshot({{"outputWidth", kGone}}) << true;
    QTest::newRow("width 0") << withSnapshot({{"outputWidth", 0}}) << false;
    QTest::newRow("height -1") << withSnapshot({{"outputHeight", -1}}) << false;
}

void TestStoryboardJson::storyboardRules()
{
    QFETCH(QJsonObject, storyboard);
    QFETCH(bool, accepted);
    CurrentSceneStoryboardDocument document;
    QCOMPARE(storyboardDocumentFromJson(storyboard, "S1", document), accepted);
}

void TestStoryboardJson::storyboardValues()
{
    CurrentSceneStoryboardDocument document;
    // Row 0 gets two changes at once: a pause given as text and a removed duration. The checks
    // below dereference or index what was read, so they need this to succeed first.
    QVERIFY(storyboardDocumentFromJson(withRow({{"postPauseMs", "1500"}, {"durationMs", kGone}}), "S1", document));
    QCOMPARE(*document.rows.at(0).postPauseMs, qint64(1500));
    QCOMPARE(document.rows.at(0).durationMs, std::optional<qint64>(0));   // a missing key reads as 0
    QVERIFY(!document.rows.at(1).durationMs);                                 // written as null
    QCOMPARE(document.sceneId, QString("S1"));
    QCOMPARE(document.sceneSnapshot.sceneId, QString("S1"));

    QVERIFY(storyboardDocumentFromJson(withSnapshot({{"outputWidth", kGone}}), "S1", document));
    // The two sides fall back separately: 1280 is the default width, while 1080 is the sample's
    // own height and not the default of 720.
    QCOMPARE(document.sceneSnapshot.outputSize, QSize(1280, 1080));

    // Reads the first state of row 0 after a patch. QVERIFY returns without a value and so cannot
    // be used in a lambda that returns a state; a failed read gives a state with the id "failed"
    // instead.
    const auto firstState = [&](const QJsonObject &patch) {
        CurrentSceneStoryboardDocument read;
        if (!storyboardDocumentFromJson(withState(patch), "S1", read))
            return CurrentSceneStoryboardChannelState{"failed"};
        return read.rows.at(0).channelStates.at(0);
    };
    // A hidden state loses its source and page on reading, even though the JSON names "cam" and
    // page 3.
    const CurrentSceneStoryboardChannelState hidden =
        firstState({{"visible", false}, {"sourceId", "cam"}, {"pageNum", 3}});
    QVERIFY(hidden.sourceId.isEmpty() && !hidden.pageNum);
    // An empty source leaves the state visible but drops page 3, because a page has no meaning
    // without a source.
    const CurrentSceneStoryboardChannelState nothingChosen = firstState({{"sourceId", ""}, {"pageNum", 3}});
    QVERIFY(nothingChosen.visible && !nothingChosen.pageNum);
    // Unlike durationMs, where null means no value, a null page reads as page 0 as long as the
    // state keeps its source.
    QCOMPARE(firstState({{"pageNum", QJsonValue()}}).pageNum, std::optional<int>(0));

    // Asset keys beside a blank text and no voice are read...
    const QJsonObject silent{{"text", " "}, {"assetId", "a"}, {"assetDurationMs", 900}, {"generationKey", "k"}};
    QVERIFY(storyboardDocumentFromJson(withRow({{"narrationDraft", silent}}), "S1", document));
    // Asset id "a", 900 ms and key "k" are enough for a generated narration; neither text nor
    // voice is asked for.
    QVERIFY(hasGeneratedNarration(document.rows.at(0).narrationDraft));
    // ...and lost with the whole object when written again.
    QVERIFY(!storyboardDocumentToJson(document, {})
                 .value("rows").toArray().at(0).toObject().contains("narrationDraft"));
}

void TestStoryboardJson::scriptRules_data()
{
    QTest::addColumn<QJsonObject>("root");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("as written") << scriptJson() << true;
    // Versions outside the known ones are refused, and a missing version is not taken as an old
    // file.
    QTest::newRow("schema 3") << patched(scriptJson(), {{"schemaVersion", 3}}) << false;
    QTest::newRow("schema missing") << patched(scriptJson(), {{"schemaVersion", kGone}}) << false;
    QTest::newRow("no script version") << patched(scriptJson(), {{"scriptVersion", ""}}) << false;
    QTest::newRow("no scene id") << patched(scriptJson(), {{"sceneId", ""}}) << false;
    QTest::newRow("created at no date") << patched(scriptJson(), {{"createdAt", "tuesday"}}) << false;
    // Milliseconds are optional on reading, though the writer puts them in, as
    // roundTripLosesOnlyTheListedPoints shows for the draft.
    QTest::newRow("created at UTC without ms") << patched(scriptJson(), {{"createdAt", "2026-03-01T08:15:30Z"}})
                                               << true;
    QTest::newRow("storyboard missing") << patched(scriptJson(), {{"storyboard", kGone}}) << false;
    QTest::newRow("runtime script no object") << patched(scriptJson(), {{"runtimeScript", 1}}) << false;
    // The references may be left out altogether, but once the array is there, one entry that is
    // not a string refuses the script.
    QTest::newRow("no references") << patched(scriptJson(), {{"assetRefs", kGone}}) << true;
    QTest::newRow("a number in the references") << patched(scriptJson(), {{"assetRefs", QJsonArray{"a", 2}}})
                                                << false;
    QTest::newRow("no segments") << patched(scriptJson(), {{"runtimeScript", QJsonObject{{"segments", QJsonArray()}}}})
                                 << false;
    QTest::newRow("index 0 twice") << withSegment({{"index", 1}}, withSegment({{"index", 0}})) << true;
    QTest::newRow("index -1") << withSegment({{"index", -1}}) << false;
    QTest::newRow("segment of 0 ms") << withSegment({{"durationMs", 0}}) << false;
    QTest::newRow("segment without states") << withSegment({{"channelStates", QJsonArray()}}) << false;
    QTest::newRow("segment id empty") << withSegment({{"segmentId", ""}}) << false;
    QTest::newRow("narration of 0 ms") << withNarration({{"durationMs", 0}}) << false;
    QTest::newRow("narration without asset") << withNarration({{"assetId", ""}}) << false;
    // The mode has to match exactly, including case, and has no fallback. durationModeFromString
    // is laxer: it turns unknown text into Auto.
    QTest::newRow("mode Required") << withNarration({{"subtitleMode", "Required"}}) << false;
    QTest::newRow("mode missing") << withNarration({{"subtitleMode", kGone}}) << false;
    // The cue cases together say that neither starts nor ends may go back from one cue to the
    // next. Overlap is allowed: 0-1500 and 1000-2000 rise in both. 1000-2000 and 500-2500 fail on
    // the start, 0-1000 and 0-900 on the end, and 500-500 fails alone because it has no length.
    QTest::newRow("cues 0-1000 1000-2000") << withNarration({{"subtitleCues", cues({{0, 1000}, {1000, 2000}})}})
                                           << true;
    QTest::newRow("cues 0-1500 1000-2000") << withNarration({{"subtitleCues", cues({{0, 1500}, {1000, 2000}})}})
                                           << true;
    QTest::newRow("cues 1000-2000 500-2500") << withNarration({{"subtitleCues", cues({{1000, 2000}, {500, 2500}})}})
                                             << false;
    QTest::newRow("cues 0-1000 0-900") << withNarration({{"subtitleCues", cues({{0, 1000}, {0, 900}})}}) << false;
    QTest::newRow("cue 500-500") << withNarration({{"subtitleCues", cues({{500, 500}})}}) << false;
    // The sample's mode is required, so an empty list is refused here. The next case passes with
    // the same empty list because it also switches the mode to disabled.
    QTest::newRow("required without cues") << withNarration({{"subtitleCues", QJsonArray()}}) << false;
    QTest::newRow("disabled without cues")
        << withNarration({{"subtitleMode", "disabled"}, {"subtitleCues", QJsonArray()}}) << true;
    QTest::newRow("cues no array") << withNarration({{"subtitleCues", QJsonObject()}}) << false;
    // Both subtitle values would be refused under the sample's version. Setting the version to 1
    // on the outer object makes the reader pass over them.
    QTest::newRow("schema 1 ignores subtitles")
        << patched(withNarration({{"subtitleMode", "Required"}, {"subtitleCues", 7}}), {{"schemaVersion", 1}}) << true;
}

void TestStoryboardJson::scriptRules()
{
    QFETCH(QJsonObject, root);
    QFETCH(bool, accepted);
    CurrentSceneStoryboardScript script;
    QCOMPARE(readsScript(root, &script), accepted);
    // For schema 1 the narration has to come out with subtitles off and no cues, whatever the JSON
    // said. The "schema 1" row put "Required" and 7 there.
    if (accepted && root.value("schemaVersion").toInt() == 1) {
        QCOMPARE(script.runtimeScript.segments.at(0).narration->subtitleMode, CurrentSceneSubtitleMode::Disabled);
        QVERIFY(script.runtimeScript.segments.at(0).narration->subtitleCues.isEmpty());
    }
    // These two cannot be data rows, as a QJsonObject holds neither broken text nor a top-level
    // array.
    QVERIFY(!storyboardScriptFromJson("{ not json", script));
    QVERIFY(!storyboardScriptFromJson("[]", script));
}

// Written and read back, a script differs from its value only where the
// file format says: the snapshot keeps ids, types and order only, and a
// visible state without a source loses its page.
void TestStoryboardJson::roundTripLosesOnlyTheListedPoints()
{
    CurrentSceneStoryboardScript written = StoryboardSamples::script("S1");
    // These values are set just to be lost: each differs from what the reader is expected to leave
    // there, so the checks below would notice if one came through.
    written.storyboard.sceneSnapshot.sceneName = "Lesson";
    written.storyboard.sceneSnapshot.channels[0].name = "Camera";
    written.storyboard.sceneSnapshot.channels[0].visible = true;
    written.storyboard.sceneSnapshot.channels[0].sources.append(CurrentSceneSourceOption());
    // A visible state of channel c1, type 0, with no source but page 4. This is the combination
    // whose page is dropped.
    written.storyboard.rows[1].channelStates[0] = {"c1", 0, true, QString(), 4};

    CurrentSceneStoryboardScript read;
    QVERIFY(storyboardScriptFromJson(QJsonDocument(storyboardScriptToJson(written, {})).toJson(), read));
    QCOMPARE(read.storyboard.sceneSnapshot.sceneName, QString());
    QCOMPARE(read.storyboard.sceneSnapshot.channels.at(0).name, QString());
    QVERIFY(!read.storyboard.sceneSnapshot.channels.at(0).visible);
    QVERIFY(read.storyboard.sceneSnapshot.channels.at(0).sources.isEmpty());
    QVERIFY(!read.storyboard.rows.at(1).channelStates.at(0).pageNum);

    // Put back what the format drops: everything else is equal, so written again it is the same file.
    read.storyboard.sceneSnapshot = written.storyboard.sceneSnapshot;
    read.storyboard.rows[1].channelStates[0].pageNum = 4;
    // This compares JSON with JSON, so a field that the writer left out would go unnoticed. The
    // checks below therefore look at some values directly; 0.5 is used as volume because the
    // default is 1.0.
    QCOMPARE(storyboardScriptToJson(read, {}), storyboardScriptToJson(written, {}));
    QCOMPARE(read.createdAt, written.createdAt);
    QCOMPARE(read.runtimeScript.segments.at(0).narration->volume, 0.5);
    QCOMPARE(read.storyboard.rows.at(0).narrationDraft.generationKey, QString(64, 'b'));

    // A schema-1 script is written without the subtitle keys.
    written.schemaVersion = 1;
    // The version in the script value decides what the writer puts out, although the narration
    // still holds its mode and cues.
    const QJsonObject narration = storyboardScriptToJson(written, {})
                                      .value("runtimeScript").toObject().value("segments").toArray()
                                      .at(0).toObject().value("narration").toObject();
    QVERIFY(!narration.contains("subtitleMode") && !narration.contains("subtitleCues"));

    // The draft has a version of its own. The call gets only the storyboard and a time, so the 1
    // cannot come from the script changed above. The time passed in becomes updatedAt, with
    // milliseconds.
    const QJsonObject draft = storyboardDraftToJson(written.storyboard, written.createdAt, {});
    QCOMPARE(draft.value("schemaVersion").toInt(), 1);
    QCOMPARE(draft.value("updatedAt").toString(), QString("2024-05-01T09:30:12.045"));
    QCOMPARE(draft.value("storyboard").toObject(), storyboardDocumentToJson(written.storyboard, {}));
}

void TestStoryboardJson::writersStop()
{
    const CurrentSceneStoryboardScript script = StoryboardSamples::script("S1");
    int asked = 0;
    // Makes a callback that says yes the given number of times and then no. The counter is
    // captured by reference, so it can be read here even if the writer copies the callback. It has
    // to be set back to 0 before each use.
    const auto answersTrue = [&asked](int times) {
        return [&asked, times] { return asked++ < times; };
    };
    // A stopped writer returns an empty object, not the rows finished so far. With one yes, the
    // first question is answered 0 < 1 and the second 1 < 1, which stops it at the second row.
    QVERIFY(storyboardDocumentToJson(script.storyboard, answersTrue(1)).isEmpty());
    QCOMPARE(asked, 2);   // before each row, and the second said no
    asked = 0;
    QVERIFY(storyboardDraftToJson(script.storyboard, script.createdAt, answersTrue(0))
                .value("storyboard").toObject().isEmpty());
    asked = 0;
    QVERIFY(storyboardScriptToJson(script, answersTrue(3)).isEmpty());   // two rows and a segment, then no
    asked = 0;
    // Four answers are enough for two rows and two segments. A fifth question would get a no, so
    // this also shows that none is asked after the last segment.
    QVERIFY(!storyboardScriptToJson(script, answersTrue(4)).isEmpty());
}

OCUVI_TEST_CLASS(TestStoryboardJson)
#include "tst_storyboardjson.moc"
