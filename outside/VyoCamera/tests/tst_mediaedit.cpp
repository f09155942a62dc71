/*
 * Cuts and joins video files through the media manager and measures what comes out. initTestCase
 * records the source once and writes a corrupt and an empty file beside it; the tests then send
 * their requests through awaitAnswer, which turns the manager's four signals into one Answer.
 * Results are checked by counted frames, by the numbers drawn in the frames and by ffprobe's
 * entries. The tests share m_source, so a request that changed it would spoil those after it.
 */
#include "PlayerAVRecorder.h"
#include "RecorderTestKit.h"
#include "TestSuite.h"
#include "VyoExternalMediaManager.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <vector>

using namespace RecorderTestKit;

namespace {

// The length of a frame in the hd720_30 recording; videoSeconds is right for files of that rate
// alone.
constexpr double kFrameSeconds = 1.0 / 30;

double videoSeconds(const QString &file)
{
    // Counts decoded frames instead of trusting the container's duration: 90 frames read as 3 s.
    // ffprobe writes the count as a string, hence toString before toInt; a missing entry gives 0.
    return probe(file).video.value(QStringLiteral("nb_read_frames")).toString().toInt() * kFrameSeconds;
}

QByteArray fileHash(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty array, which differs from the 32 byte hash of a file
    // without content.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The one answer of a request: the error code, or 0 for success, with the
// paths of a split; after it, a while without a second answer.
struct Answer
{
    // Stays -1 when no answer came in time; -2 marks one that came before the request returned.
    int error = -1;
    std::vector<QString> paths;
    QString dest;
    int count = 0;
};

// Connects to the finish and error signals of both kinds, so an answer of the wrong kind is
// counted too. The lambdas write to locals: context is declared after answer and destroyed before
// it, which cuts the connections before those locals go.
Answer awaitAnswer(const std::function<void()> &request)
{
    VyoExternalMediaManager *manager = VyoExternalMediaManager::instance();
    Answer answer;
    QObject context;
    QObject::connect(manager, &VyoExternalMediaManager::splitVideoFilesFinish, &context,
                     [&](const std::vector<QString> &paths) {
                         answer.error = 0;
                         answer.paths = paths;
                         ++answer.count;
                     });
    QObject::connect(manager, &VyoExternalMediaManager::mergeVideoFilesFinish, &context, [&](const QString &dest) {
        answer.error = 0;
        answer.dest = dest;
        ++answer.count;
    });
    const auto error = [&](int code) {
        answer.error = code;
        ++answer.count;
    };
    QObject::connect(manager, &VyoExternalMediaManager::splitVideoFilesError, &context, error);
    QObject::connect(manager, &VyoExternalMediaManager::mergeVideoFilesError, &context, error);
    request();
    // Never in the caller's stack.
    if (answer.count != 0) {
        // No test expects -2, so its comparison of the code fails.
        answer.error = -2;
        return answer;
    }
    QElapsedTimer waited;
    waited.start();
    // qWait runs the event loop, without which answers queued to this thread would not arrive.
    while (answer.count == 0 && waited.elapsed() < kWaitMs)
        QTest::qWait(20);
    // A second answer within this time raises count to 2, which the checks for exactly 1 catch.
    QTest::qWait(200);
    return answer;
}

} // namespace

// Cutting and joining a recorded 3 s piece.
class TestMediaEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void splitPieces_data();
    void splitPieces();
    void joinRestoresTheFrames();
    void firstFileUnderOneFrame();
    void badRequests_data();
    void badRequests();
    void outputEqualToInputIsRefused();

private:
    QString file(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QString m_source;
};

// Qt Test runs this before the other tests and skips them when it fails, so they can count on the
// source being there.
void TestMediaEdit::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_source = file(QStringLiteral("source_video.mp4"));
    PlayerAVRecorder recorder;
    const Recording made = record(recorder, m_source, QStringLiteral("hd720_30"), 3000);
    QCOMPARE(made.closedCount, 1);
    QCOMPARE(made.failedCount, 0);
    QFile corrupt(file(QStringLiteral("corrupt.mp4")));
    QVERIFY(corrupt.open(QIODevice::WriteOnly));
    corrupt.write(QByteArray(4096, 'x'));
    corrupt.close();
    QFile empty(file(QStringLiteral("empty.mp4")));
    // Opening for writing creates the file; nothing is written, so it stays at zero bytes.
    QVERIFY(empty.open(QIODevice::WriteOnly));
}

void TestMediaEdit::splitPieces_data()
{
    QTest::addColumn<std::vector<double>>("points");
    // The points are milliseconds. These two cut the piece into three, and 1500 below cuts it into
    // two.
    QTest::newRow("on key frames") << std::vector<double>{1000, 2000};
    QTest::newRow("between key frames") << std::vector<double>{1500};
}

void TestMediaEdit::splitPieces()
{
    QFETCH(std::vector<double>, points);
    std::vector<QString> outputs;
    // One output more than there are points: 1000 and 2000 give pieces 0, 1 and 2. The row's name
    // in the file name keeps the rows from meeting each other's files.
    for (size_t i = 0; i <= points.size(); ++i)
        outputs.push_back(file(QStringLiteral("%1-piece%2.mp4").arg(QTest::currentDataTag()).arg(i)));
    const Answer answer = awaitAnswer([&] { VyoExternalMediaManager::instance()->splitVideoFiles(m_source, points, outputs); });
    QCOMPARE(answer.count, 1);
    QCOMPARE(answer.error, 0);
    QCOMPARE(answer.paths, outputs);
    for (const QString &piece : outputs)
        QCOMPARE(probe(piece).audio.value(QStringLiteral("codec_name")).toString(), QStringLiteral("aac"));
    // The source, recorded in real time, holds every frame only at full pace.
    OCUVI_SKIP_PACING_CHECKS();
    const double total = videoSeconds(m_source);
    for (size_t i = 0; i < outputs.size(); ++i) {
        const double start = i == 0 ? 0 : points[i - 1] / 1000;
        // The last piece ends at the counted length of the source, not at 3 s, as the recording
        // may hold a few frames more or less. With points 1000 and 2000, piece 1 runs from 1 to 2
        // s and should hold 30 frames.
        const double end = i == points.size() ? total : points[i] / 1000;
        const double length = videoSeconds(outputs[i]);
        // A cut may fall one frame to either side; the 1e-6 takes up the rounding of the doubles.
        QVERIFY2(std::abs(length - (end - start)) <= kFrameSeconds + 1e-6,
                 qPrintable(QStringLiteral("piece %1: %2 s, wanted %3 s").arg(i).arg(length).arg(end - start)));
    }
}

void TestMediaEdit::joinRestoresTheFrames()
{
    const std::vector<QString> pieces = {file(QStringLiteral("join0.mp4")), file(QStringLiteral("join1.mp4")),
                                         file(QStringLiteral("join2.mp4"))};
    const Answer split = awaitAnswer(
        [&] { VyoExternalMediaManager::instance()->splitVideoFiles(m_source, {1000, 2000}, pieces); });
    QCOMPARE(split.error, 0);
    const QString joined = file(QStringLiteral("joined.mp4"));
    const Answer answer = awaitAnswer([&] { VyoExternalMediaManager::instance()->mergeVideoFiles(pieces, joined); });
    QCOMPARE(answer.count, 1);
    QCOMPARE(answer.error, 0);
    QCOMPARE(answer.dest, joined);
    QVERIFY(std::abs(videoSeconds(joined) - videoSeconds(m_source)) <= kFrameSeconds + 1e-6);
    // Equal lengths could hide a frame lost at one seam and doubled at another; the list of
    // numbers shows both, and any change of order.
    QCOMPARE(frameNumbers(joined), frameNumbers(m_source));

    // Pieces of another size are re-encoded into the first one's.
    const QString other = file(QStringLiteral("other_video.mp4"));
    PlayerAVRecorder recorder;
    QCOMPARE(record(recorder, other, QStringLiteral("hd720pv_15"), 600).closedCount, 1);
    const QString mixed = file(QStringLiteral("mixed.mp4"));
    QCOMPARE(awaitAnswer([&] { VyoExternalMediaManager::instance()->mergeVideoFiles({pieces[0], other}, mixed); }).error, 0);
    const Probe found = probe(mixed);
    QCOMPARE(found.video.value(QStringLiteral("width")).toInt(), 1280);
    // Uses the containers' durations: videoSeconds assumes 30 frames a second, and the second file
    // is recorded with another profile.
    const double expected = probe(pieces[0]).duration + probe(other).duration;
    QVERIFY2(std::abs(found.duration - expected) < 0.2,
             qPrintable(QStringLiteral("%1 s, wanted %2 s").arg(found.duration).arg(expected)));
}

// The first file is 0.02 s of silence, shorter than a frame (0.033 s) and without a picture. The
// second is the good source, so the refusal with code 3 is down to the first.
void TestMediaEdit::firstFileUnderOneFrame()
{
    const QString sound = file(QStringLiteral("sound-only.mp4"));
    const Run made = run(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"),
                                                    QStringLiteral("lavfi"), QStringLiteral("-i"),
                                                    QStringLiteral("anullsrc=r=48000:cl=stereo"), QStringLiteral("-t"),
                                                    QStringLiteral("0.02"), QStringLiteral("-c:a"), QStringLiteral("aac"),
                                                    QStringLiteral("-y"), sound});
    QCOMPARE(made.exitCode, 0);
    const Answer answer = awaitAnswer(
        [&] { VyoExternalMediaManager::instance()->mergeVideoFiles({sound, m_source}, file(QStringLiteral("short.mp4"))); });
    QCOMPARE(answer.count, 1);
    QCOMPARE(answer.error, 3);
    QVERIFY(!QFile::exists(file(QStringLiteral("short.mp4"))));
}

// An empty source stands for the recorded one. The codes expected here are 1 for a request wrong
// in itself (order, sign, number of outputs, nothing to join), 2 for an input that is missing or
// is no video, and 4 for a point past the end, as 9000 ms in a 3 s piece.
void TestMediaEdit::badRequests_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<std::vector<double>>("points");
    QTest::addColumn<int>("outputs");   // -1: a join of `source` alone
    QTest::addColumn<int>("code");
    QTest::newRow("unsorted") << "" << std::vector<double>{2000, 1000} << 3 << 1;
    QTest::newRow("negative") << "" << std::vector<double>{-5} << 2 << 1;
    QTest::newRow("repeated") << "" << std::vector<double>{1000, 1000} << 3 << 1;
    QTest::newRow("beyond the file") << "" << std::vector<double>{9000} << 2 << 4;
    QTest::newRow("too few outputs") << "" << std::vector<double>{1000} << 1 << 1;
    QTest::newRow("too many outputs") << "" << std::vector<double>{1000} << 3 << 1;
    QTest::newRow("missing input") << "missing.mp4" << std::vector<double>{1000} << 2 << 2;
    QTest::newRow("corrupt input") << "corrupt.mp4" << std::vector<double>{1000} << 2 << 2;
    QTest::newRow("empty input") << "empty.mp4" << std::vector<double>{1000} << 2 << 2;
    QTest::newRow("join of a missing file") << "missing.mp4" << std::vector<double>{} << -1 << 2;
    QTest::newRow("join of a corrupt file") << "corrupt.mp4" << std::vector<double>{} << -1 << 2;
    // "@none" is a mark for badRequests, not a file name: the join gets an empty list.
    QTest::newRow("join of nothing") << "@none" << std::vector<double>{} << -1 << 1;
}

void TestMediaEdit::badRequests()
{
    QFETCH(QString, source);
    QFETCH(std::vector<double>, points);
    QFETCH(int, outputs);
    QFETCH(int, code);
    const QString input = source.isEmpty() ? m_source : file(source);
    VyoExternalMediaManager *manager = VyoExternalMediaManager::instance();
    const QString dest = file(QStringLiteral("refused-join.mp4"));
    std::vector<QString> pieces;
    // A join row has -1 here, so the loop adds no piece.
    for (int i = 0; i < outputs; ++i)
        pieces.push_back(file(QStringLiteral("refused%1.mp4").arg(i)));
    const Answer answer = awaitAnswer([&] {
        if (outputs >= 0)
            manager->splitVideoFiles(input, points, pieces);
        else if (source == QLatin1String("@none"))
            manager->mergeVideoFiles({}, dest);
        else
            manager->mergeVideoFiles({input}, dest);
    });
    QCOMPARE(answer.count, 1);
    QCOMPARE(answer.error, code);
    // A refused request must leave no output behind, not even a part of one.
    for (const QString &piece : pieces)
        QVERIFY(!QFile::exists(piece));
    QVERIFY(!QFile::exists(dest));
}

void TestMediaEdit::outputEqualToInputIsRefused()
{
    const QByteArray before = fileHash(m_source);
    const Answer split = awaitAnswer([&] {
        // The source is the second output, so x.mp4 would be written first if the outputs were not
        // compared with the input beforehand; the last check looks for it.
        VyoExternalMediaManager::instance()->splitVideoFiles(m_source, {1000}, {file(QStringLiteral("x.mp4")), m_source});
    });
    QCOMPARE(split.error, 1);
    const Answer join = awaitAnswer([&] { VyoExternalMediaManager::instance()->mergeVideoFiles({m_source}, m_source); });
    QCOMPARE(join.error, 1);
    QCOMPARE(fileHash(m_source), before);
    QVERIFY(!QFile::exists(file(QStringLiteral("x.mp4"))));
}

OCUVI_TEST_CLASS(TestMediaEdit)

#include "tst_mediaedit.moc"
