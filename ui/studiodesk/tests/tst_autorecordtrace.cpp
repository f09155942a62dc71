/*
 * Checks the single-line text that the auto-record trace builds from an event name, a scene
 * context and a map of extra fields. A table of rows feeds one comparison against formatLine,
 * which pins down what is written, left out or replaced by [redacted]. A separate test sends one
 * event through info and warning and compares the captured log output, so the two levels can
 * differ only in severity.
 */
#include "studiodesk/storyboard/CurrentSceneAutoRecordTrace.h"

#include "MessageCapture.h"
#include "TestSuite.h"

#include <QtTest>

using Fields = QMap<QString, QVariant>;
// Lets QVariant hold the context, which the test table needs for its typed column.
Q_DECLARE_METATYPE(CurrentSceneAutoRecordTraceContext)

class TestAutoRecordTrace : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with line() by the _data suffix and runs line() once per row, so the two
    // names must change together.
    void line_data();
    void line();
    void infoAndWarningWriteTheSameText();
};

void TestAutoRecordTrace::line_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<CurrentSceneAutoRecordTraceContext>("context");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QString>("expected");

    const QString head = QStringLiteral("CurrentSceneAutoRecordTrace event ");
    CurrentSceneAutoRecordTraceContext empty;
    // A default context adds nothing after the event name.
    QTest::newRow("defaults") << "run-started" << empty << Fields() << head + "run-started";

    CurrentSceneAutoRecordTraceContext example;
    example.runId = "R1";
    example.generation = 3;
    example.sceneId = "S1";
    example.segmentIndex = 0;
    example.channelId = "C2";
    example.sourceId = "SRC7";
    // Context values come first, then fields in key order. The index 0 is still written, path is
    // dropped with its key, and a value containing spaces keeps its key but loses its text.
    QTest::newRow("example")
        << "media-play-start" << example
        << Fields{{"reason", "has a space"}, {"elapsedMs", 120}, {"path", "/tmp/x"}}
        << head + "media-play-start runId R1 generation 3 sceneId S1 segmentIndex 0 channelId C2 sourceId SRC7 "
                  "elapsedMs 120 reason [redacted]";

    CurrentSceneAutoRecordTraceContext negative;
    negative.generation = -2;
    negative.sceneId = "a/b";
    // A negative generation is printed, so only an unset one may be omitted.
    QTest::newRow("negative generation, slash redacted")
        << "e" << negative << Fields() << head + "e generation -2 sceneId [redacted]";

    // Null and invalid values vanish along with their keys, and so does activeCount although it
    // holds 4. The number 1.5 and the string "1.5" print alike.
    QTest::newRow("values") << "e" << empty
                            << Fields{{"durationMs", 1.5}, {"width", "1.5"}, {"visible", true},
                                      {"voiceId", QString()}, {"height", QVariant()}, {"activeCount", 4}}
                            << head + "e durationMs 1.5 visible true width 1.5";

    // This row and the next fix the length limit: 256 characters pass, 257 are redacted.
    QTest::newRow("256 characters kept") << "e" << empty << Fields{{"rowId", QString(256, 'a')}}
                                         << head + "e rowId " + QString(256, 'a');
    QTest::newRow("257 characters redacted")
        << "e" << empty << Fields{{"rowId", QString(257, 'a')}} << head + "e rowId [redacted]";
    // The event name is subject to redaction too, not just the values.
    QTest::newRow("event with a space") << "two words" << empty << Fields() << head + "[redacted]";
    QTest::newRow("non-ASCII redacted") << "e" << empty << Fields{{"teamId", QString::fromUtf8("t\xc3\xa9")}}
                                        << head + "e teamId [redacted]";
}

void TestAutoRecordTrace::line()
{
    QFETCH(QString, event);
    QFETCH(CurrentSceneAutoRecordTraceContext, context);
    // The Fields alias is needed here because the comma in QMap<QString, QVariant> would split the
    // macro's arguments.
    QFETCH(Fields, fields);
    QFETCH(QString, expected);
    QCOMPARE(CurrentSceneAutoRecordTrace::formatLine(event, context, fields), expected);
}

void TestAutoRecordTrace::infoAndWarningWriteTheSameText()
{
    CurrentSceneAutoRecordTraceContext context;
    context.sceneId = "S1";
    const Fields fields{{"action", "scene-copy"}, {"reason", "auto-record-active"}};
    // Must exist before the two trace calls so that it can record them.
    MessageCapture log;
    CurrentSceneAutoRecordTrace::info("manual-action-rejected", context, fields);
    CurrentSceneAutoRecordTrace::warning("manual-action-rejected", context, fields);
    const QString expected = QStringLiteral("CurrentSceneAutoRecordTrace event manual-action-rejected sceneId S1 "
                                            "action scene-copy reason auto-record-active");
    // Comparing whole lists also fails on a duplicate or extra line at that level.
    QCOMPARE(log.lines(QtInfoMsg), QStringList{expected});
    QCOMPARE(log.lines(QtWarningMsg), QStringList{expected});
}

// Q_OBJECT in a .cpp file requires the moc include that follows.
OCUVI_TEST_CLASS(TestAutoRecordTrace)

#include "tst_autorecordtrace.moc"
