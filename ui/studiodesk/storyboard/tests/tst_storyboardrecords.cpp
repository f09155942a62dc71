/*
 * Checks the storyboard's value types by themselves, without files or windows. The tests cover
 * default values, the text form of the modes, the rule for when a narration counts as generated,
 * the type names Qt knows and the delivery of whole values to another thread. initTestCase runs
 * before the others and registers the types, which registeredNames depends on. Two small QObject
 * classes serve as sender and receiver for the thread test.
 */
#include "studiodesk/CurrentSceneAutoRecordToken.h"
#include "studiodesk/storyboard/CurrentNarrationGenerationParameters.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardMetaTypes.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardScriptSaveResult.h"
#include "studiodesk/storyboard/CurrentSceneTtsSynthesisResponse.h"
#include "studiodesk/storyboard/CurrentSceneTtsVoice.h"

#include "studiodesk/storyboard/tests/StoryboardSamples.h"
#include "TestSuite.h"

#include <QThread>
#include <QtTest>

using Draft = CurrentSceneNarrationDraft;
// A test data column can hold only types known to QMetaType, so the draft is declared for
// addColumn and QFETCH. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(CurrentSceneNarrationDraft)

namespace {

// Sends storyboard values through its signals.
class ValueSender : public QObject
{
    Q_OBJECT

signals:
    void documentSent(const CurrentSceneStoryboardDocument &document);
    void scriptSent(const CurrentSceneStoryboardScript &script);
};

// Takes the values on its own thread. A class of its own, as every receiver
// of the studio is: a plain QObject's event handling is bound inside Qt,
// where the thread sanitizer's lock helper cannot show the hand-over.
class ValueReceiver : public QObject
{
    Q_OBJECT
};

} // namespace

class TestStoryboardRecords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaults();
    void durationModes();
    void generatedNarration_data();
    void generatedNarration();
    void registeredNames();
    void documentAndScriptCrossThreads();
};

void TestStoryboardRecords::initTestCase()
{
    registerCurrentSceneStoryboardMetaTypes();
}

void TestStoryboardRecords::defaults()
{
    const CurrentSceneStoryboardDocument document;
    QVERIFY(document.sceneId.isEmpty() && document.rows.isEmpty());
    // The width of 1280 is also what the JSON reader gives a snapshot without outputWidth.
    QCOMPARE(document.sceneSnapshot.outputSize, QSize(1280, 720));
    QVERIFY(document.sceneSnapshot.channels.isEmpty());
    const CurrentSceneStoryboardScript script;
    QCOMPARE(script.schemaVersion, 1);
    QVERIFY(!script.createdAt.isValid());
    const CurrentSceneStoryboardScriptSaveResult saved;
    QVERIFY(!saved.success && !saved.indexUpdated && saved.fileName.isEmpty());
    const CurrentSceneRuntimeNarration narration;
    QCOMPARE(narration.volume, 1.0);
    // Subtitles are off by default, in line with a schema 1 script, which is read with this mode
    // too.
    QCOMPARE(narration.subtitleMode, CurrentSceneSubtitleMode::Disabled);
    const CurrentNarrationGenerationParameters parameters;
    // The narration test sets only the voice and relies on these defaults for its expected
    // generation key.
    QCOMPARE(parameters.providerContractVersion, QString("company-ai-tts-v1"));
    QCOMPARE(parameters.audioFormat, QString("mp3"));
    QCOMPARE(parameters.timingContractVersion, QString("company-ai-tts-sentence-v1"));
    QVERIFY(parameters.voiceId.isEmpty());

    CurrentSceneAutoRecordToken run{"R1", 2, 0};
    // The tokens differ only in the last value, segmentIndex, which shows that it takes part in
    // the comparison: -1 is unequal to 0, and equal once it is set to 0.
    CurrentSceneAutoRecordToken unassigned{"R1", 2, -1};
    QVERIFY(run != unassigned);
    unassigned.segmentIndex = 0;
    QVERIFY(run == unassigned);

    // Copies of a channel own their source options, thumbnails included.
    CurrentSceneStoryboardChannel channel;
    channel.sources.append(CurrentSceneSourceOption());
    channel.sources[0].thumbnail = QImage(4, 4, QImage::Format_ARGB32);
    channel.sources[0].thumbnail.fill(Qt::red);
    CurrentSceneStoryboardChannel copy = channel;
    // QImage shares its pixels between copies until one is changed. Filling the copy with blue has
    // to detach it, so the original stays red.
    copy.sources[0].thumbnail.fill(Qt::blue);
    QCOMPARE(channel.sources[0].thumbnail.pixelColor(0, 0), QColor(Qt::red));
}

void TestStoryboardRecords::durationModes()
{
    QCOMPARE(durationModeFromString("manual"), CurrentSceneStoryboardDurationMode::Manual);
    // The match is exact: with a capital letter the text is unknown and falls back to Auto, as an
    // empty one does.
    QCOMPARE(durationModeFromString("Manual"), CurrentSceneStoryboardDurationMode::Auto);
    QCOMPARE(durationModeFromString(QString()), CurrentSceneStoryboardDurationMode::Auto);
    QCOMPARE(durationModeToString(CurrentSceneStoryboardDurationMode::Manual), QString("manual"));
    // 7 is no named mode. Writing it still gives a valid text, "auto", and an unknown subtitle
    // mode gives "disabled".
    QCOMPARE(durationModeToString(CurrentSceneStoryboardDurationMode(7)), QString("auto"));
    QCOMPARE(subtitleModeToString(CurrentSceneSubtitleMode::Required), QString("required"));
    QCOMPARE(subtitleModeToString(CurrentSceneSubtitleMode(5)), QString("disabled"));
}

void TestStoryboardRecords::generatedNarration_data()
{
    QTest::addColumn<Draft>("draft");
    QTest::addColumn<bool>("generated");
    // The values are text, voice id, voice name, asset id, duration and key. The rows below each
    // spoil one of the last three, so a failing row names the condition at fault.
    const Draft full{"Hi", "v1", "Voice", "asset", 1200, "key"};
    QTest::newRow("all three") << full << true;
    Draft zero = full;
    zero.assetDurationMs = 0;
    QTest::newRow("duration 0") << zero << false;
    // Apart from a duration of 0, a duration that is not set at all has to be refused as well.
    Draft none = full;
    none.assetDurationMs.reset();
    QTest::newRow("no duration") << none << false;
    Draft noAsset = full;
    noAsset.assetId.clear();
    QTest::newRow("no asset id") << noAsset << false;
    Draft noKey = full;
    noKey.generationKey.clear();
    QTest::newRow("no key") << noKey << false;
}

void TestStoryboardRecords::generatedNarration()
{
    QFETCH(Draft, draft);
    QFETCH(bool, generated);
    QCOMPARE(hasGeneratedNarration(draft), generated);
    // The draft is this row's own copy, so it can be changed. Clearing is checked for incomplete
    // drafts too, where some of the fields were empty from the start.
    clearGeneratedNarration(draft);
    QVERIFY(!hasGeneratedNarration(draft));
    QVERIFY(draft.assetId.isEmpty() && draft.generationKey.isEmpty() && !draft.assetDurationMs);
    // Clearing takes away the result only. What the user entered and chose stays, so the narration
    // can be generated again.
    QCOMPARE(draft.text, QString("Hi"));
    QCOMPARE(draft.voiceId, QString("v1"));
    QCOMPARE(draft.lastKnownVoiceDisplayName, QString("Voice"));
    QVERIFY(isNonBlank(" x "));
    QVERIFY(!isNonBlank(" \n\t "));
}

void TestStoryboardRecords::registeredNames()
{
    // The lookup goes by text at run time, so a list needs a registration under its own name
    // besides that of its element. An unregistered name gives UnknownType and is printed as the
    // failure message.
    for (const char *name :
         {"CurrentSceneAutoRecordToken", "CurrentSceneRuntimeChannelState", "QList<CurrentSceneRuntimeChannelState>",
          "CurrentSceneRuntimeNarration", "CurrentSceneSubtitleUnit", "QList<CurrentSceneSubtitleUnit>",
          "CurrentSceneStoryboardDocument", "CurrentSceneStoryboardScript", "CurrentSceneTtsVoice",
          "QList<CurrentSceneTtsVoice>", "CurrentSceneTtsSynthesisResponse", "CurrentSceneTtsSynthesisStage"})
        QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
}

// Values are copied into the receiving thread whole.
void TestStoryboardRecords::documentAndScriptCrossThreads()
{
    QThread thread;
    ValueReceiver receiver;
    // The receiver has to live in the running thread before anything is sent. A blocking
    // connection within one thread would deadlock, and one to a thread without an event loop would
    // wait forever.
    receiver.moveToThread(&thread);
    thread.start();
    ValueSender sender;
    CurrentSceneStoryboardDocument receivedDocument;
    CurrentSceneStoryboardScript receivedScript;
    // The lambda runs in the receiver's thread but writes to locals of this function. That works
    // because emit returns only after the lambda has finished, so both threads never use them at
    // once.
    connect(&sender, &ValueSender::documentSent, &receiver,
            [&](const CurrentSceneStoryboardDocument &document) { receivedDocument = document; },
            Qt::BlockingQueuedConnection);
    connect(&sender, &ValueSender::scriptSent, &receiver,
            [&](const CurrentSceneStoryboardScript &script) { receivedScript = script; },
            Qt::BlockingQueuedConnection);
    const CurrentSceneStoryboardScript script = StoryboardSamples::script("S1");
    emit sender.documentSent(script.storyboard);
    emit sender.scriptSent(script);
    // The thread has to be finished before its object is destroyed at the end of the function, as
    // Qt aborts on a QThread that is still running.
    thread.quit();
    thread.wait();
    QCOMPARE(receivedDocument.rows.size(), 2);
    // These values lie deep in nested lists and optionals, so a copy that stopped at the top level
    // would show here.
    QCOMPARE(*receivedDocument.rows.at(0).narrationDraft.assetDurationMs, qint64(1800));
    QCOMPARE(receivedScript.runtimeScript.segments.at(0).narration->subtitleCues.at(1).text, QString("there"));
}

OCUVI_TEST_CLASS(TestStoryboardRecords)
#include "tst_storyboardrecords.moc"
