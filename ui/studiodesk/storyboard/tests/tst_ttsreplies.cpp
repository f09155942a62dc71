/*
 * Feeds small JSON texts to the parsers in CurrentSceneTtsServiceReplies and checks which they
 * accept, what they write through their output pointers and, for voices, what they log. Most tests
 * are tables of raw JSON bytes, which the helpers below build and turn into values. For refused
 * input only the return value is checked. The limits are tested from both sides where it matters,
 * so a changed bound in a parser should show up as one named row.
 */
#include "studiodesk/storyboard/CurrentSceneTtsServiceReplies.h"

#include "MessageCapture.h"
#include "TestSuite.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <limits>

namespace Replies = CurrentSceneTtsServiceReplies;

namespace {

// Wraps the text in an object and reads it back, because a bare value such as 2.0 or null is not
// accepted as a document by every Qt version. Text that does not parse gives an undefined value.
QJsonValue json(const QByteArray &text)
{
    return QJsonDocument::fromJson("{\"v\":" + text + "}").object().value(QStringLiteral("v"));
}

// Seventeen significant digits bring a double back unchanged, so rows close to a limit reach the
// parser exactly. A non-empty extra goes in before the closing brace and must begin with a comma.
QByteArray subtitleLine(double start, double end, const QByteArray &extra = QByteArray())
{
    return "{\"text\":\"Hi\",\"startTime\":" + QByteArray::number(start, 'g', 17) + ",\"endTime\":"
           + QByteArray::number(end, 'g', 17) + extra + "}";
}

// Each line starts where the one before ends, for example 0 to 1 and then 1 to 2, so the times are
// in order and only the count can cause a refusal.
QByteArray lines(int count)
{
    QByteArrayList items;
    for (int i = 0; i < count; ++i)
        items << subtitleLine(i, i + 1);
    return '[' + items.join(',') + ']';
}

} // namespace

class TestTtsReplies : public QObject
{
    Q_OBJECT

private slots:
    void mediaType_data();
    void mediaType();
    void envelope_data();
    void envelope();
    void taskStatus_data();
    void taskStatus();
    void voiceGroupsSkipBadItemsAndLaterDuplicates();
    void subtitles_data();
    void subtitles();
    void subtitleTimesRoundHalfUp();
};

void TestTtsReplies::mediaType_data()
{
    QTest::addColumn<QVariant>("header");
    QTest::addColumn<QString>("expected");
    QTest::newRow("absent") << QVariant() << QString();
    QTest::newRow("parameters and case") << QVariant(QStringLiteral("Application/Json ; charset=utf-8"))
                                         << QStringLiteral("application/json");
    QTest::newRow("text type") << QVariant(QStringLiteral("text/json")) << QStringLiteral("text/json");
}

void TestTtsReplies::mediaType()
{
    QFETCH(QVariant, header);
    QFETCH(QString, expected);
    QCOMPARE(Replies::normalizedMediaType(header), expected);
}

void TestTtsReplies::envelope_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("dataDefined");
    QTest::newRow("ok") << QByteArray("{\"code\":0,\"data\":{}}") << true << 0 << true;
    QTest::newRow("code 0.0") << QByteArray("{\"code\":0.0,\"data\":{}}") << true << 0 << true;
    QTest::newRow("no data") << QByteArray("{\"code\":7}") << true << 7 << false;
    // The literal needs LL because 2147483648 does not fit an int before the minus is applied. The
    // row further down with 2147483648 is one above the largest int.
    QTest::newRow("lowest code") << QByteArray("{\"code\":-2147483648}") << true << int(-2147483648LL) << false;
    // In refused rows the last two columns are fillers, since envelope() returns before it fetches
    // them.
    QTest::newRow("code as text") << QByteArray("{\"code\":\"0\",\"data\":{}}") << false << 0 << false;
    QTest::newRow("code too large") << QByteArray("{\"code\":2147483648}") << false << 0 << false;
    QTest::newRow("fractional code") << QByteArray("{\"code\":1.5}") << false << 0 << false;
    QTest::newRow("no code") << QByteArray("{\"data\":{}}") << false << 0 << false;
    QTest::newRow("array") << QByteArray("[{\"code\":0}]") << false << 0 << false;
    QTest::newRow("not json") << QByteArray("<html>") << false << 0 << false;
}

void TestTtsReplies::envelope()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, accepted);
    QJsonValue data;
    // No row expects -99, so a parser that reports success without writing the code fails the
    // comparison.
    int read = -99;
    QCOMPARE(Replies::parseServiceEnvelope(body, &data, &read), accepted);
    if (!accepted)
        return;
    QFETCH(int, code);
    QFETCH(bool, dataDefined);
    QCOMPARE(read, code);
    // A default QJsonValue is null, not undefined. The "no data" row therefore passes only if the
    // parser overwrites data with an undefined value, while an empty object counts as defined.
    QCOMPARE(!data.isUndefined(), dataDefined);
}

void TestTtsReplies::taskStatus_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("status");
    // These four are the whole accepted range; 3 is refused below, and 2.0 passes because its
    // value is whole.
    for (const int status : {-1, 0, 1, 2})
        QTest::addRow("%d", status) << QByteArray::number(status) << true << status;
    QTest::newRow("2.0") << QByteArray("2.0") << true << 2;
    QTest::newRow("1.5") << QByteArray("1.5") << false << 0;
    QTest::newRow("3") << QByteArray("3") << false << 0;
    QTest::newRow("text 2") << QByteArray("\"2\"") << false << 0;
    QTest::newRow("true") << QByteArray("true") << false << 0;
    QTest::newRow("null") << QByteArray("null") << false << 0;
}

void TestTtsReplies::taskStatus()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, accepted);
    QFETCH(int, status);
    int read = -99;
    QCOMPARE(Replies::parseTaskStatus(json(value), &read), accepted);
    if (accepted)
        QCOMPARE(read, status);
}

void TestTtsReplies::voiceGroupsSkipBadItemsAndLaterDuplicates()
{
    // Must exist before the parse calls, so that their messages are counted at the end.
    MessageCapture capture;
    // Four items are invalid here: the number 7, the blank id, the name of spaces and the URL with
    // an unclosed bracket. The last item stays, although its isDefault is text.
    const QJsonArray female = json(R"([
        {"voiceId":" f1 ","name":" Fiona ","isDefault":true,"cosUrl":"https://cdn.example/f1.mp3"},
        7,
        {"voiceId":"","name":"Blank","cosUrl":"https://cdn.example/b.mp3"},
        {"voiceId":"f2","name":"  ","cosUrl":"https://cdn.example/f2.mp3"},
        {"voiceId":"f3","name":"No sample","cosUrl":"http://[::1"},
        {"voiceId":"f4","name":"Text default","isDefault":"true","cosUrl":"https://cdn.example/f4.mp3"}
    ])").toArray();
    const QJsonArray male = json(R"([
        {"voiceId":"f1","name":"Again","cosUrl":"https://cdn.example/again.mp3"},
        {"voiceId":"m1","name":"Martin","cosUrl":"https://cdn.example/m1.mp3"}
    ])").toArray();
    // Both calls share this set, so an id is unique across the groups and the first group parsed
    // wins. The female " f1 " is stored trimmed, which makes the male "f1" a duplicate.
    QSet<QString> seen;
    QList<CurrentSceneTtsVoice> voices;
    QVERIFY(Replies::parseVoiceGroup(female, CurrentSceneTtsVoiceCategory::Female, &seen, &voices));
    QVERIFY(Replies::parseVoiceGroup(male, CurrentSceneTtsVoiceCategory::Male, &seen, &voices));

    QCOMPARE(voices.size(), 3);
    QCOMPARE(voices.at(0).voiceId, QStringLiteral("f1"));
    QCOMPARE(voices.at(0).name, QStringLiteral("Fiona"));
    QVERIFY(voices.at(0).isDefault);
    QCOMPARE(voices.at(0).category, CurrentSceneTtsVoiceCategory::Female);
    QCOMPARE(voices.at(0).previewUrl, QUrl(QStringLiteral("https://cdn.example/f1.mp3")));
    QCOMPARE(voices.at(1).voiceId, QStringLiteral("f4"));
    // The text "true" is not taken as a boolean, so the voice is kept as a non-default one.
    QVERIFY(!voices.at(1).isDefault);
    QCOMPARE(voices.at(2).voiceId, QStringLiteral("m1"));
    QCOMPARE(voices.at(2).category, CurrentSceneTtsVoiceCategory::Male);

    QCOMPARE(capture.count(QStringLiteral("company-tts voices invalid-item")), 4);
    QCOMPARE(capture.count(QStringLiteral("company-tts voices duplicate voiceId \"f1\"")), 1);
}

void TestTtsReplies::subtitles_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("expectedLines");   // -1: refused

    QTest::newRow("one line") << '[' + subtitleLine(0, 1.5) + ']' << 1;
    QTest::newRow("empty") << QByteArray("[]") << -1;
    QTest::newRow("not an array") << QByteArray("{}") << -1;
    QTest::newRow("4096 lines") << lines(4096) << 4096;
    QTest::newRow("4097 lines") << lines(4097) << -1;
    // The times are compared in whole milliseconds: 1000.1 and 1000.4 both become 1000, which
    // leaves a line of no length.
    QTest::newRow("ends round equal") << '[' + subtitleLine(1.0001, 1.0004) + ']' << -1;
    // Starts may repeat but not go back. The row below that starts at 0.999 gives 999 after 1000
    // and is refused.
    QTest::newRow("same start as previous") << '[' + subtitleLine(1, 2) + ',' + subtitleLine(1, 2.5) + ']' << 2;
    QTest::newRow("overlap allowed") << '[' + subtitleLine(1, 3) + ',' + subtitleLine(2, 4) + ']' << 2;
    QTest::newRow("start goes back 1 ms") << '[' + subtitleLine(1, 2) + ',' + subtitleLine(0.999, 2.5) + ']' << -1;
    // Ends are checked apart from starts: the start moves on from 1000 to 1500, but the end falls
    // from 3000 to 2500.
    QTest::newRow("end goes back") << '[' + subtitleLine(1, 3) + ',' + subtitleLine(1.5, 2.5) + ']' << -1;
    QTest::newRow("negative start") << '[' + subtitleLine(-0.5, 1) + ']' << -1;
    QTest::newRow("end too large") << '[' + subtitleLine(0, 1e17) + ']' << -1;
    // Doubles of this size are 2 apart, so the literal becomes 9223372036854776 seconds, and that
    // must still be accepted.
    QTest::newRow("end at the 64-bit limit") << '[' + subtitleLine(0, 9223372036854775.807) + ']' << 1;
    QTest::newRow("blank text") << QByteArray(R"([{"text":"  ","startTime":0,"endTime":1}])") << -1;
    QTest::newRow("time as text") << QByteArray(R"([{"text":"a","startTime":"0","endTime":1}])") << -1;
    QTest::newRow("line text 4096 bytes")
        << "[{\"text\":\"" + QByteArray(4096, 'a') + "\",\"startTime\":0,\"endTime\":1}]" << 1;
    QTest::newRow("line text 4097 bytes")
        << "[{\"text\":\"" + QByteArray(4097, 'a') + "\",\"startTime\":0,\"endTime\":1}]" << -1;
    // Each line is within its own limit of 4096 bytes, so only the sum can be at fault: 65 * 4096
    // = 266240. Without the last line it is 64 * 4096 = 262144, which is just allowed.
    QByteArrayList big;
    for (int i = 0; i < 65; ++i)
        big << "{\"text\":\"" + QByteArray(4096, 'a') + "\",\"startTime\":" + QByteArray::number(i) + ",\"endTime\":"
                   + QByteArray::number(i + 1) + "}";
    QTest::newRow("text over 262144 bytes in all") << '[' + big.join(',') + ']' << -1;
    big.removeLast();
    QTest::newRow("text 262144 bytes in all") << '[' + big.join(',') + ']' << 64;
    // Leaving words out is fine, as in the "one line" row, and so is an empty array, but an
    // explicit null is refused.
    QTest::newRow("words null") << '[' + subtitleLine(0, 1, ",\"words\":null") + ']' << -1;
    QTest::newRow("words empty") << '[' + subtitleLine(0, 1, ",\"words\":[]") + ']' << 1;
    QTest::newRow("word inside")
        << '[' + subtitleLine(1, 2, R"(,"words":[{"word":"Hi","startTime":1,"endTime":1.5}])") + ']' << 1;
    // A word must lie within its line: 900 is before the line start at 1000, and in the next row
    // 2100 is past the end at 2000.
    QTest::newRow("word begins before its line")
        << '[' + subtitleLine(1, 2, R"(,"words":[{"word":"Hi","startTime":0.9,"endTime":1.5}])") + ']' << -1;
    QTest::newRow("word ends after its line")
        << '[' + subtitleLine(1, 2, R"(,"words":[{"word":"Hi","startTime":1.5,"endTime":2.1}])") + ']' << -1;
    QTest::newRow("words go back")
        << '[' + subtitleLine(1, 2, R"(,"words":[{"word":"a","startTime":1.2,"endTime":1.5},{"word":"b","startTime":1.1,"endTime":1.6}])") + ']'
        << -1;
    QTest::newRow("blank word")
        << '[' + subtitleLine(1, 2, R"(,"words":[{"word":" ","startTime":1,"endTime":1.5}])") + ']' << -1;
    QTest::newRow("word of 1025 bytes")
        << '[' + subtitleLine(1, 2, ",\"words\":[{\"word\":\"" + QByteArray(1025, 'w') + "\",\"startTime\":1,\"endTime\":1.5}]")
               + ']'
        << -1;
}

void TestTtsReplies::subtitles()
{
    QFETCH(QByteArray, value);
    QFETCH(int, expectedLines);
    QList<CurrentSceneTtsSubtitle> parsed;
    const bool accepted = Replies::parseTtsSubtitles(json(value), &parsed);
    // The -1 in a row stands for refusal, so zero or more means the parser must return true.
    QCOMPARE(accepted, expectedLines >= 0);
    if (accepted)
        QCOMPARE(parsed.size(), expectedLines);
}

// 0.0625 is a sixteenth and exact in binary, so the products are exactly 62.5 and 1062.5 ms.
// Rounding halves to even would give 62 and 1062, not the 63 and 1063 expected here.
void TestTtsReplies::subtitleTimesRoundHalfUp()
{
    QList<CurrentSceneTtsSubtitle> parsed;
    QVERIFY(Replies::parseTtsSubtitles(
        json(R"([{"text":" Hello there ","startTime":0.0625,"endTime":1.0625,
                  "words":[{"word":"Hello","startTime":0.0625,"endTime":0.5}]}])"),
        &parsed));
    QCOMPARE(parsed.size(), 1);
    // The outer spaces of a subtitle text are kept, unlike those of voice ids and names.
    QCOMPARE(parsed.at(0).text, QStringLiteral(" Hello there "));
    QCOMPARE(Replies::secondsToMilliseconds(parsed.at(0).startTime), 63);
    QCOMPARE(Replies::secondsToMilliseconds(parsed.at(0).endTime), 1063);
    QCOMPARE(parsed.at(0).words.size(), 1);
    QCOMPARE(parsed.at(0).words.at(0).word, QStringLiteral("Hello"));
    // The largest time allowed rounds to 2^63 ms in a double.
    QCOMPARE(Replies::secondsToMilliseconds(9223372036854775.807), std::numeric_limits<qint64>::max());
}

OCUVI_TEST_CLASS(TestTtsReplies)
#include "tst_ttsreplies.moc"
