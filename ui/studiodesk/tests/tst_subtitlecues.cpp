/*
 * Checks the subtitle code from its smallest parts up to whole cue lists: metrics and line layout,
 * break penalties, the ruler, sentence ends, splitting of units, and last buildSubtitleCues, which
 * takes timed units and an output size and returns the captions. Small helpers build the units in
 * memory, with times in milliseconds. Wherever a text must just fit or just not fit, the test
 * grows it against the layout's own font or its own fit check, so those cases do not hang on one
 * font's exact widths. The tests share no state beyond constants and can run in any order.
 */
#include "studiodesk/storyboard/CurrentSceneSubtitleBreaks.h"
#include "studiodesk/storyboard/CurrentSceneSubtitleCues.h"
#include "studiodesk/storyboard/CurrentSceneSubtitleLayout.h"
#include "studiodesk/storyboard/CurrentSceneSubtitleRuler.h"

#include "TestSuite.h"

#include <QtTest>

using Units = QList<CurrentSceneSubtitleUnit>;
// Lets a test-data column hold a list of units, as addColumn and QFETCH need a registered
// metatype. The macro specialises a Qt template, so it has to stay outside the unnamed namespace
// below.
Q_DECLARE_METATYPE(Units)

namespace {

// The timed word type of a unit, whatever it is named.
using Word = std::decay_t<decltype(CurrentSceneSubtitleUnit().words.first())>;

Word word(const QString &text, qint64 startMs, qint64 endMs)
{
    Word w;
    w.text = text;
    w.startMs = startMs;
    w.endMs = endMs;
    return w;
}

// Without words the unit is untimed. The words are not checked against the text here, which lets
// tests pass in word lists that contradict it.
CurrentSceneSubtitleUnit unit(const QString &text, qint64 startMs, qint64 endMs,
                              const QList<std::tuple<QString, qint64, qint64>> &words = {})
{
    CurrentSceneSubtitleUnit u;
    u.text = text;
    u.startMs = startMs;
    u.endMs = endMs;
    for (const auto &[wordText, wordStart, wordEnd] : words)
        u.words.append(word(wordText, wordStart, wordEnd));
    return u;
}

// One unit of timed words, each `stepMs` long, ending with a full stop;
// `pauseMs` of silence before word `pauseAt`.
CurrentSceneSubtitleUnit timedSentence(const QStringList &words, qint64 stepMs, int pauseAt = -1,
                                       qint64 pauseMs = 0)
{
    CurrentSceneSubtitleUnit sentence;
    // The full stop goes into the text only, not into the last timed word, so the code under test
    // has to attach it to that word itself. startMs keeps its default, which the tests expect to
    // be 0.
    sentence.text = words.join(' ') + ".";
    qint64 at = 0;
    for (int i = 0; i < words.size(); ++i) {
        // Three words with stepMs 300, pauseAt 1 and pauseMs 500 run 0-300, 800-1100 and
        // 1100-1400, so the sentence ends at 1400. The default pauseAt of -1 matches no index and
        // leaves the words back to back.
        if (i == pauseAt)
            at += pauseMs;
        sentence.words.append(word(words.at(i), at, at + stepMs));
        at += stepMs;
    }
    sentence.endMs = at;
    return sentence;
}

QStringList pieceTexts(const QList<CurrentSceneSubtitlePiece> &pieces)
{
    QStringList texts;
    for (const CurrentSceneSubtitlePiece &piece : pieces)
        texts << piece.text;
    return texts;
}

const QSize k720p(1280, 720);

} // namespace

// QtTest finds the private slots through the meta-object. A slot named like a test plus _data runs
// first, and the test then runs once for each row it added. Because the class is declared in a
// .cpp file, its moc output has to be included at the end.
class TestSubtitleCues : public QObject
{
    Q_OBJECT

private slots:
    void metricsFollowTheOutputSize_data();
    void metricsFollowTheOutputSize();
    void breakPenalties_data();
    void breakPenalties();
    void captionLayout();
    void rulerMeasuresAsTheStretchItself();
    void sentenceEnds_data();
    void sentenceEnds();
    void unitsSplitAtTrustedWords();
    void durationPenalty();
    void invalidUnitsGiveNoCues_data();
    void invalidUnitsGiveNoCues();
    void cuesFollowSentencesAndTime();
    void longSentenceBecomesSeveralCues();
    void pauseMakesABreakCheaper_data();
    void pauseMakesABreakCheaper();
    void onePieceWiderThanTwoLines_data();
    void onePieceWiderThanTwoLines();
};

void TestSubtitleCues::metricsFollowTheOutputSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("lineWidth");
    QTest::addColumn<int>("fontPixels");

    // The rows agree with a scale that is the smaller of width/1280 and height/720, with the two
    // bases swapped for portrait. The square takes the landscape rule: min(720/1280, 720/720) =
    // 0.5625, and 36 * 0.5625 = 20.25 gives a 20 pixel font. The usable line is a little narrower
    // than the text area: 1082 against 0.85 * 1280 = 1088.
    QTest::newRow("1280x720") << QSize(1280, 720) << 1.0 << 1082.0 << 36;
    QTest::newRow("1920x1080") << QSize(1920, 1080) << 1.5 << 1623.5 << 54;
    QTest::newRow("portrait 1080x1920") << QSize(1080, 1920) << 1.5 << 909.5 << 54;
    QTest::newRow("square 720x720 is not portrait") << QSize(720, 720) << 0.5625 << 608.0 << 20;
}

void TestSubtitleCues::metricsFollowTheOutputSize()
{
    // QFETCH looks the column up at run time by the variable's name, so these names and types must
    // match the addColumn calls exactly.
    QFETCH(QSize, size);
    QFETCH(double, scale);
    QFETCH(double, lineWidth);
    QFETCH(int, fontPixels);

    const CurrentSceneSubtitleLayout layout(size);
    // QCOMPARE on doubles allows a tiny relative difference, so products such as 0.85 * width need
    // not match to the last bit.
    QCOMPARE(layout.subtitleScale(), scale);
    QCOMPARE(layout.subtitleLineWidth(), lineWidth);
    QCOMPARE(layout.subtitleTextAreaWidth(), 0.85 * size.width());
    QCOMPARE(layout.subtitleFont().pixelSize(), fontPixels);
    QCOMPARE(layout.subtitleFont().weight(), 63);
}

void TestSubtitleCues::breakPenalties_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("penalty");

    // Taken as an int first because QtTest checks the type of each streamed value against its
    // column.
    const int forbidden = CurrentSceneSubtitleBreaks::ForbiddenBreak;
    // Lower is better. In these rows a break after a comma is free, one before a conjunction costs
    // 40, an ordinary one 80, and one that tears a closely bound pair apart 260. A closing mark
    // does not hide the mark before it, as the second row shows.
    QTest::newRow("after an ideographic comma") << "苹果、" << "香蕉" << forbidden;
    QTest::newRow("ideographic comma, then a closing mark") << "苹果、」" << "香蕉" << forbidden;
    QTest::newRow("a line starting with 。") << "你好" << "。再见" << forbidden;
    QTest::newRow("a line ending with 《") << "书名《" << "西游记》" << forbidden;
    QTest::newRow("an empty side") << "  " << "word" << forbidden;
    QTest::newRow("after a full-width comma") << "你好，" << "世界" << 0;
    QTest::newRow("after a comma") << "Hello," << "world" << 0;
    QTest::newRow("number and unit word") << "9" << "kg" << 260;
    QTest::newRow("number and percent") << "3" << "%" << 260;
    QTest::newRow("after a function word") << "the" << "end" << 260;
    QTest::newRow("after a particle") << "我的" << "书" << 260;
    QTest::newRow("before a particle") << "走" << "了" << 260;
    QTest::newRow("before a conjunction") << "I stayed" << "because it rained" << 40;
    // A sentence end gets no bonus here: it costs the same 80 as a gap between ordinary words.
    QTest::newRow("between sentences") << "你好。" << "再见" << 80;
    QTest::newRow("ordinary words") << "quick" << "brown" << 80;
}

void TestSubtitleCues::breakPenalties()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, penalty);
    QCOMPARE(CurrentSceneSubtitleBreaks::subtitleBreakPenalty(left, right), penalty);
}

void TestSubtitleCues::captionLayout()
{
    const CurrentSceneSubtitleLayout layout(QSize(640, 360));
    const double line = layout.subtitleLineWidth();
    const QFontMetricsF metrics(layout.subtitleFont());
    // Outer blanks go and the inner newline becomes a space before the text is laid out, so a
    // short caption comes back on one line.
    QCOMPARE(layout.layoutSubtitleCaption(" short\ncaption ", {}, false), QString("short caption"));

    // Two words each a little under a line: one break, between them.
    QString word = "w";
    // Stops when one more letter would reach 0.9 of a line, so one word fits on a line but two
    // together do not.
    while (metrics.horizontalAdvance(word + "w") < line * 0.9)
        word += "w";
    const QString twoWords = word + " " + word;
    // The newline is inserted after the space, which stays at the end of the first line. Removing
    // the newline therefore gives the original text back.
    QCOMPARE(layout.formatSubtitleCueText(twoWords, {}), word + " \n" + word);
    QVERIFY(layout.subtitleCaptionFits(twoWords));

    // Three such words fit in no two lines: strict gives up, relaxed still breaks.
    const QString threeWords = twoWords + " " + word;
    QVERIFY(!layout.subtitleCaptionFits(threeWords));
    // With false as the last argument, an empty string is the answer when no layout of two lines
    // fits.
    QCOMPARE(layout.layoutSubtitleCaption(threeWords, {}, false), QString());
    QCOMPARE(layout.formatSubtitleCueText(threeWords, {}).count('\n'), 1);

    // A preferred break wins over a better balanced one.
    QString half = "aa";
    // Each half takes up to about 0.7 of a line, so the text needs a break, and the first line
    // still has room for one more short word.
    while (metrics.horizontalAdvance(half + " aa") < line * 0.7)
        half += " aa";
    const QString text = half + " " + half;   // balanced at the middle
    // Counts characters: the half, the space after it, then "aa ". With a half of "aa aa" the
    // balanced break is at 6 and the preferred one at 9. The newline goes in at that offset, so
    // indexOf gives the break position directly.
    const int preferred = half.size() + 1 + 3;   // one short word later
    QCOMPARE(layout.formatSubtitleCueText(text, {preferred}).indexOf('\n'), preferred);
    QCOMPARE(layout.formatSubtitleCueText(text, {}).indexOf('\n'), half.size() + 1);
}

void TestSubtitleCues::rulerMeasuresAsTheStretchItself()
{
    // The search measures stretches of one shaped text and looks break
    // penalties up; every stretch and break must come out as measured alone.
    const CurrentSceneSubtitleLayout layout(k720p);
    const QFontMetricsF metrics(layout.subtitleFont());
    const QString chinese = "我们开始吧，今天的天气很好。苹果、香蕉」和3%的人";
    // Three times as long: measured in several pieces and lines.
    const QString longer = chinese.repeated(3);
    // Mixes quotes, brackets, a number with its unit and a double space. U+212A is the Kelvin
    // sign, whose lower case is a plain k, so looking at letters before and after case folding can
    // give different answers.
    const QString latin = "He said \u201CHello\u201D to the 9 kg box) because of (it) \u212Aelvin and an  end.";
    for (const QString &text : {chinese, longer, latin}) {
        const CurrentSceneSubtitleRuler ruler(layout.subtitleFont(), text);
        const QVector<int> &breaks = ruler.breaks();
        // breakPenalty takes an index into this list, not a text position, so the order and
        // content of the list matter as well as the penalties.
        QCOMPARE(breaks, CurrentSceneSubtitleBreaks::lineBreakOpportunities(text).toVector());
        // Tries each non-empty stretch. The longer text has 75 characters and so 75 * 76 / 2 =
        // 2850 stretches, each checked against all breaks.
        for (int from = 0; from < text.size(); ++from) {
            for (int to = from + 1; to <= text.size(); ++to) {
                const QString alone = text.mid(from, to - from);
                // Width is that of the stretch without its outer blanks. The Latin text is checked
                // for penalties only.
                if (text != latin)
                    QCOMPARE(ruler.width(from, to), metrics.horizontalAdvance(alone.trimmed()));
                for (int index = 0; index < breaks.size(); ++index) {
                    const int p = breaks[index];
                    // The penalty is judged on the stretch without outer blanks, so both sides are
                    // cut from s to e. A break at or beyond either edge would leave one side empty
                    // and is skipped.
                    const int s = ruler.trimmedFrom(from, to);
                    const int e = ruler.trimmedTo(from, to);
                    if (p <= s || p >= e)
                        continue;
                    QCOMPARE(ruler.breakPenalty(from, index, to),
                             CurrentSceneSubtitleBreaks::subtitleBreakPenalty(text.mid(s, p - s), text.mid(p, e - p)));
                }
            }
        }
    }
}

void TestSubtitleCues::sentenceEnds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("next");
    QTest::addColumn<bool>("moreInUnit");
    QTest::addColumn<bool>("ends");

    // moreInUnit says whether further text of the same unit follows. It decides the abbreviation
    // rows: "Dr. " does not end a sentence while its unit goes on, but does at the unit's end.
    QTest::newRow("Chinese full stop") << "你好。" << "我们" << true << true;
    QTest::newRow("question mark in quotes") << "Really?\" " << "Yes" << true << true;
    QTest::newRow("no mark") << "Hello " << "there" << true << false;
    QTest::newRow("abbreviation inside a unit") << "Dr. " << "Smith " << true << false;
    QTest::newRow("abbreviation at a unit's end") << "Dr. " << "Smith " << false << true;
    QTest::newRow("an initial") << "J. " << "Smith" << true << false;
    QTest::newRow("dotted initials") << "the U.S. " << "team" << true << false;
    // A digit on both sides of the dot makes it a decimal point even when the number is spread
    // over two units, hence moreInUnit is false here.
    QTest::newRow("decimal point") << "3." << "5 seconds" << false << false;
    QTest::newRow("dot in a file name") << "report." << "pdf" << true << false;
    QTest::newRow("full stop before a space") << "done. " << "Next" << true << true;
    // A closing mark may follow a sentence mark but does not end a sentence by itself.
    QTest::newRow("closing marks only") << "」" << "x" << true << false;
}

void TestSubtitleCues::sentenceEnds()
{
    QFETCH(QString, text);
    QFETCH(QString, next);
    QFETCH(bool, moreInUnit);
    QFETCH(bool, ends);
    QCOMPARE(isSubtitleSentenceEnd(text, next, moreInUnit), ends);
}

void TestSubtitleCues::unitsSplitAtTrustedWords()
{
    const auto quoted = unit("He said “Hello” to me.", 0, 2500,
                             {{"He", 0, 300}, {"said", 300, 700}, {"Hello", 800, 1400}, {"to", 1500, 1800},
                              {"me", 1800, 2400}});
    const QList<CurrentSceneSubtitlePiece> pieces = splitSubtitleUnit(quoted);
    // Together the pieces give the unit's text back unchanged. The opening quote goes with the
    // word after it, while closing marks and spaces stay with the word before.
    QCOMPARE(pieceTexts(pieces), (QStringList{"He ", "said ", "“Hello” ", "to ", "me."}));
    QCOMPARE(pieces.first().startMs, qint64(0));
    // An inner piece starts with its own word, at 800, although the word before ended at 700. The
    // last piece runs to the unit's end at 2500, not to its word's end at 2400.
    QCOMPARE(pieces[2].startMs, qint64(800));
    QCOMPARE(pieces.last().endMs, qint64(2500));

    // "four" does not occur in the text, so the word timings are dropped as a whole and the unit
    // stays one piece, even though the other two words match.
    const auto lost = unit("One two three", 0, 900, {{"One", 0, 300}, {"four", 300, 600}, {"three", 600, 900}});
    QCOMPARE(pieceTexts(splitSubtitleUnit(lost)), QStringList{"One two three"});
    // Both words are found in the text, but the second starts at 100, before the first at 400.
    // Times running backwards also lead to a single piece.
    const auto backwards = unit("One two", 0, 900, {{"One", 400, 600}, {"two", 100, 300}});
    QCOMPARE(pieceTexts(splitSubtitleUnit(backwards)), QStringList{"One two"});
    // Two timed words lie inside one written word. They are joined into one piece, as a caption
    // must not break within "Helloworld".
    const auto splitWord = unit("Helloworld ok", 0, 900, {{"Hello", 0, 200}, {"world", 200, 400}, {"ok", 500, 900}});
    QCOMPARE(pieceTexts(splitSubtitleUnit(splitWord)), (QStringList{"Helloworld ", "ok"}));
}

void TestSubtitleCues::durationPenalty()
{
    const QString tenHan = "一二三四五六七八九十";
    // The values fit a sum of two parts, one for a short display time and one for reading speed.
    // Ten Han characters in a second cost 3 and in half a second, at 20 per second, 33: that is 3
    // for each character per second above 9. The other 75 is for lasting only 500 ms.
    QCOMPARE(subtitleDurationPenalty(tenHan, 1000), 3.0);
    QCOMPARE(subtitleDurationPenalty(tenHan, 500), 75.0 + 33.0);
    QCOMPARE(subtitleDurationPenalty("twenty letters here!", 1000), 0.0);   // 17 letters, limit 20
    // At 1000 letters a second the speed part is only 175, so it does not keep growing with the
    // speed. The part for the short time is 150 at 100 ms.
    QCOMPARE(subtitleDurationPenalty(QString(100, 'x'), 100), 150.0 + 175.0);
}

void TestSubtitleCues::invalidUnitsGiveNoCues_data()
{
    QTest::addColumn<Units>("units");
    QTest::addColumn<QSize>("size");

    // A valid unit, so the rows that use it fail only for the size or for the unit beside it. One
    // bad unit empties the whole result rather than being left out.
    const auto good = unit("Hello.", 0, 1000);
    QTest::newRow("no units") << Units() << k720p;
    QTest::newRow("output without width") << Units{good} << QSize(0, 720);
    QTest::newRow("output without height") << Units{good} << QSize(1280, 0);
    QTest::newRow("blank text") << Units{good, unit(" \n", 1000, 2000)} << k720p;
    QTest::newRow("negative start") << Units{unit("Hi.", -1, 500)} << k720p;
    QTest::newRow("no duration") << Units{unit("Hi.", 500, 500)} << k720p;
    // Neither starts nor ends may go back from one unit to the next: here 400 follows 500, and in
    // the next row 2000 follows 3000. Overlap alone is allowed, and so are equal starts.
    QTest::newRow("starts before the one before") << Units{unit("Hi.", 500, 1000), unit("Yo.", 400, 1000)} << k720p;
    QTest::newRow("ends before the one before") << Units{unit("Hi.", 0, 3000), unit("Yo.", 1000, 2000)} << k720p;
}

void TestSubtitleCues::invalidUnitsGiveNoCues()
{
    QFETCH(Units, units);
    QFETCH(QSize, size);
    QVERIFY(buildSubtitleCues(units, size).isEmpty());
}

void TestSubtitleCues::cuesFollowSentencesAndTime()
{
    // One cue per sentence, the first ending where the next begins.
    const QList<CurrentSceneSubtitleCue> chinese =
        buildSubtitleCues({unit("你好。", 0, 1000), unit("我们开始吧。", 1000, 2500)}, k720p);
    // A failed QCOMPARE leaves the test at once, so checking the size first also guards the
    // indexing below it.
    QCOMPARE(chinese.size(), 2);
    QCOMPARE(chinese[0].text, QString("你好。"));
    QCOMPARE(chinese[0].endMs, qint64(1000));
    QCOMPARE(chinese[1].text, QString("我们开始吧。"));
    QCOMPARE(chinese[1].startMs, qint64(1000));
    QCOMPARE(chinese[1].endMs, qint64(2500));

    // "Dr." inside a timed unit does not end the caption.
    const auto doctor = unit("Dr. Smith is here.", 0, 2000,
                             {{"Dr.", 0, 400}, {"Smith", 400, 900}, {"is", 900, 1200}, {"here", 1200, 2000}});
    const QList<CurrentSceneSubtitleCue> one = buildSubtitleCues({doctor}, k720p);
    QCOMPARE(one.size(), 1);
    QCOMPARE(one[0].text, QString("Dr. Smith is here."));

    // Units starting together become one piece, so one caption.
    const QList<CurrentSceneSubtitleCue> merged = buildSubtitleCues({unit("A.", 0, 800), unit("B.", 0, 1000)}, k720p);
    QCOMPARE(merged.size(), 1);
    // The texts are joined without a space, and the caption lasts until the later of the two ends,
    // 1000 rather than 800.
    QCOMPARE(merged[0].text, QString("A.B."));
    QCOMPARE(merged[0].endMs, qint64(1000));
}

void TestSubtitleCues::longSentenceBecomesSeveralCues()
{
    // A sentence far longer than two caption lines, word by word.
    QStringList words;
    for (int i = 0; i < 60; ++i)
        words << QString("word%1").arg(i);
    const CurrentSceneSubtitleUnit sentence = timedSentence(words, 300);
    // 60 words of 300 ms without a pause, so 18000.
    const qint64 at = sentence.endMs;

    const QSize small(640, 360);
    const CurrentSceneSubtitleLayout layout(small);
    const QList<CurrentSceneSubtitleCue> cues = buildSubtitleCues({sentence}, small);
    QVERIFY(cues.size() > 1);
    QStringList lines;
    for (int c = 0; c < cues.size(); ++c) {
        QVERIFY(cues[c].text.count('\n') <= 1);
        // Works on a copy because remove() changes the string in place. The space before the
        // newline stays, so the words do not run together.
        const QString unbroken = QString(cues[c].text).remove('\n');
        QVERIFY(layout.subtitleCaptionFits(unbroken));
        QVERIFY(cues[c].startMs < cues[c].endMs);
        // Captions may leave a gap but must not overlap.
        if (c + 1 < cues.size())
            QVERIFY(cues[c].endMs <= cues[c + 1].startMs);
        lines << unbroken;
    }
    QCOMPARE(cues.first().startMs, qint64(0));
    QCOMPARE(cues.last().endMs, at);
    // Shows that no word is lost, repeated or moved. Only the space between two captions is
    // dropped, and the join puts it back.
    QCOMPARE(lines.join(' '), sentence.text);
}

void TestSubtitleCues::pauseMakesABreakCheaper_data()
{
    QTest::addColumn<qint64>("pauseMs");
    QTest::addColumn<bool>("breaksAtPause");

    QTest::newRow("no pause") << qint64(0) << false;
    // The limit is inclusive: 499 ms changes nothing, 500 ms already draws the break to the pause.
    QTest::newRow("499 ms") << qint64(499) << false;
    QTest::newRow("500 ms") << qint64(500) << true;
    QTest::newRow("two seconds") << qint64(2000) << true;
}

void TestSubtitleCues::pauseMakesABreakCheaper()
{
    QFETCH(qint64, pauseMs);
    QFETCH(bool, breaksAtPause);

    // Just too long for one caption, so every ordinary break that leaves two
    // fitting halves costs the same: the earliest wins unless a pause relieves one.
    const QSize small(640, 360);
    const CurrentSceneSubtitleLayout layout(small);
    QStringList words;
    // Adds words of three letters ("waa", "wba", ..., then "wab" after 26) until the sentence no
    // longer fits, so the list is exactly one word too long. The full stop is counted in the check
    // because timedSentence adds it.
    while (layout.subtitleCaptionFits(words.join(' ') + "."))
        words << QString("w") + QChar('a' + words.size() % 26) + QChar('a' + words.size() / 26);
    const int middle = words.size() / 2;
    // Both halves must fit by themselves, otherwise a break in the middle would not be possible
    // and the pause could not win.
    QVERIFY(layout.subtitleCaptionFits(QStringList(words.mid(0, middle)).join(' ')));
    QVERIFY(layout.subtitleCaptionFits(QStringList(words.mid(middle)).join(' ') + "."));

    const CurrentSceneSubtitleUnit sentence = timedSentence(words, 1000, middle, pauseMs);
    const QList<CurrentSceneSubtitleCue> cues = buildSubtitleCues({sentence}, small);
    QCOMPARE(cues.size(), 2);
    // The start time tells which word opens the second caption. Comparing with the flag tests both
    // directions: without a long enough pause the break must fall elsewhere.
    QCOMPARE(cues[1].startMs == sentence.words.at(middle).startMs, breaksAtPause);
    // The first caption ends with its last word and is not stretched over the silence. With 500 ms
    // of pause the second begins 500 ms later.
    if (breaksAtPause)
        QCOMPARE(cues[0].endMs, sentence.words.at(middle - 1).endMs);
}

void TestSubtitleCues::onePieceWiderThanTwoLines_data()
{
    QTest::addColumn<Units>("units");
    QTest::addColumn<int>("cueCount");

    QStringList words;
    for (int i = 0; i < 60; ++i)
        words << QString("word%1").arg(i);
    const CurrentSceneSubtitleUnit timed = timedSentence(words, 300);
    // Keeps the text and the unit's start and end. Without words there is nothing to split at, so
    // the long text stays one piece.
    CurrentSceneSubtitleUnit untimed = timed;
    untimed.words.clear();
    // The next unit starts before this one ends: its word timings are not trusted.
    const auto overlapping = unit("Next.", timed.endMs - 100, timed.endMs + 900);

    QTest::newRow("a unit without words") << Units{untimed} << 1;
    QTest::newRow("a timed unit overlapped by the next") << Units{timed, overlapping} << 2;
}

void TestSubtitleCues::onePieceWiderThanTwoLines()
{
    QFETCH(Units, units);
    QFETCH(int, cueCount);

    // The piece is a caption of its own, broken by the relaxed layout.
    const QSize small(640, 360);
    const CurrentSceneSubtitleLayout layout(small);
    const QString text = units.first().text;
    // Makes sure the text really is too long for the strict layout, since otherwise the relaxed
    // one would not be put to the test.
    QVERIFY(!layout.subtitleCaptionFits(text));
    const QList<CurrentSceneSubtitleCue> cues = buildSubtitleCues(units, small);
    QCOMPARE(cues.size(), cueCount);
    QCOMPARE(cues[0].text, layout.formatSubtitleCueText(text, {}));
    QCOMPARE(cues[0].text.count('\n'), 1);
    QCOMPARE(cues[0].startMs, units.first().startMs);
    // With a following unit the first caption is cut at that unit's start, 17900 instead of 18000,
    // so the two are not shown together.
    QCOMPARE(cues[0].endMs, cueCount > 1 ? units.at(1).startMs : units.first().endMs);
}

OCUVI_TEST_CLASS(TestSubtitleCues)

#include "tst_subtitlecues.moc"
