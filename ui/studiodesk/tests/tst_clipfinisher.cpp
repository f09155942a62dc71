/*
 * Checks how ClipFinisher turns a list of segments into split and join requests and ends in either
 * handOff or failed. ManagerDouble stores the requests instead of cutting video, and the tests
 * feed the answers back through the finisher's slots, so they decide when a step succeeds or
 * fails. A run goes from start through the splits, one source file at a time, then a join if
 * several pieces remain, and then the hand-off. Steps that are not needed are skipped. Tests about
 * leftover files or disk space write small real files into a temporary directory.
 */
#include "studiodesk/recordmanager/ClipFinisher.h"
#include "ClipFinisherTestAccess.h"

#include "TestSuite.h"
#include "studiodesk/recordmanager/RecordErrorTexts.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <vector>

namespace {

// A plain path prefix for tests that compare names only. They create no files here, so start must
// send its requests even for recordings that are not on disk.
const QString kDir = QStringLiteral("/work/rec");

// Builds a segment whose kept range is start..end within a recording of the given duration, in
// milliseconds. The range and state are written after recorded() has built the piece, so they
// override what it set. A segment that keeps its whole file should pass Whole, because the default
// is Trimmed.
SegmentData segment(const QString &file, qint64 duration, qint64 start, qint64 end, int state = SegmentData::Trimmed)
{
    SegmentData piece = SegmentData::recorded(file, file, duration, QString());
    piece.normalStart = start;
    piece.normalEnd = end;
    piece.state = state;
    return piece;
}

QString d(const QString &name)
{
    return kDir + QLatin1Char('/') + name;
}

// One cutting request. The points divide the source into consecutive ranges, and outputs names
// them in order, so there is one more output than there are points: cuts at 10000 and 20000 need
// three names.
struct Split
{
    QString source;
    std::vector<double> points;
    std::vector<QString> outputs;
};

struct Merge
{
    std::vector<QString> files;
    QString dest;
};

// The media manager's place: it records the requests; the test answers.
struct ManagerDouble
{
    QList<Split> splits;
    QList<Merge> merges;

    // The callbacks capture this, so requests land in the double that made the finisher. The
    // finisher belongs to the given parent and can outlive a double that is local to a test, so it
    // must not be driven after that test function returns.
    ClipFinisher *make(QObject *parent)
    {
        return new ClipFinisher(
            [this](const QString &source, const std::vector<double> &points, const std::vector<QString> &outputs) {
                splits.append({source, points, outputs});
            },
            [this](const std::vector<QString> &files, const QString &dest) { merges.append({files, dest}); },
            parent);
    }
};

} // namespace

// Lets a SegmentList be stored in a QVariant, which the data table's addColumn and QFETCH rely on.
Q_DECLARE_METATYPE(SegmentList)

// The cutting plans and the request road of finishing a clip.
class TestClipFinisher : public QObject
{
    Q_OBJECT

private slots:
    void plans_data();
    void plans();
    void threeSplitErrorsThenFailure();
    void splitRetriesAreSharedByTheFilesOfARun();
    void joinErrorCodeThreeAgainstOthers_data();
    void joinErrorCodeThreeAgainstOthers();
    void staleAnswersAreIgnored();
    void joinRemovesEveryCutPieceOfTheRun();
    void fullDiskIsSaidWithWhatIsNeeded_data();
    void fullDiskIsSaidWithWhatIsNeeded();
    void singlePieceLeavesNoCutBehind();
};

// Each row gives the segments and the requests they should lead to. A kept range is named final
// plus its position in the segment list. In these rows a cut-off range is named removed plus the
// position of the file's last kept segment, then the number of kept ranges before it in the file.
void TestClipFinisher::plans_data()
{
    QTest::addColumn<SegmentList>("segments");
    QTest::addColumn<QStringList>("splitSources");
    QTest::addColumn<QList<QList<double>>>("splitPoints");
    QTest::addColumn<QList<QStringList>>("splitOutputs");
    QTest::addColumn<QStringList>("joined");   // empty: no join
    QTest::addColumn<QString>("handedOff");    // after the last answer

    const QString a = QStringLiteral("/work/rec/a.mp4");
    const QString b = QStringLiteral("/work/rec/b.mp4");

    // The kept ranges of a end at 10000 and run from 20000 to 30000, so three cuts give four
    // outputs, and the tail 30000..60000 is removed2-2. The whole file b needs no cut and goes
    // into the join under its own path, between final0 and final2, because the join follows the
    // list order.
    QTest::newRow("worked example")
        << SegmentList{segment(a, 60000, 0, 10000), segment(b, 5000, 0, 5000, SegmentData::Whole),
                       segment(a, 60000, 20000, 30000)}
        << QStringList{a} << QList<QList<double>>{{10000, 20000, 30000}}
        << QList<QStringList>{{d("final0.mp4"), d("removed2-1.mp4"), d("final2.mp4"), d("removed2-2.mp4")}}
        << QStringList{d("final0.mp4"), b, d("final2.mp4")} << d("clipfinal.mp4");
    // Nothing to cut and nothing to join, so the recording itself is handed over.
    QTest::newRow("untouched single recording")
        << SegmentList{segment(a, 60000, 0, 60000, SegmentData::Whole)} << QStringList() << QList<QList<double>>()
        << QList<QStringList>() << QStringList() << a;
    // Only 2000 is a cut point; the kept end 60000 is the end of the file and needs none. One
    // piece remains, so there is no join and final0 is the result.
    QTest::newRow("head trimmed")
        << SegmentList{segment(a, 60000, 2000, 60000)} << QStringList{a} << QList<QList<double>>{{2000}}
        << QList<QStringList>{{d("removed0-0.mp4"), d("final0.mp4")}} << QStringList() << d("final0.mp4");
    QTest::newRow("middle removed")
        << SegmentList{segment(a, 60000, 0, 10000), segment(a, 60000, 20000, 60000)} << QStringList{a}
        << QList<QList<double>>{{10000, 20000}}
        << QList<QStringList>{{d("final0.mp4"), d("removed1-1.mp4"), d("final1.mp4")}}
        << QStringList{d("final0.mp4"), d("final1.mp4")} << d("clipfinal.mp4");
    // The two ranges meet at 30000 and together cover the file, so no cut is made there and the
    // recording is handed over as it is.
    QTest::newRow("two kept neighbours of one file")
        << SegmentList{segment(a, 60000, 0, 30000), segment(a, 60000, 30000, 60000)} << QStringList()
        << QList<QList<double>>() << QList<QStringList>() << QStringList() << a;
    QTest::newRow("two whole files swapped")
        << SegmentList{segment(b, 5000, 0, 5000, SegmentData::Whole), segment(a, 60000, 0, 60000, SegmentData::Whole)}
        << QStringList() << QList<QList<double>>() << QList<QStringList>() << QStringList{b, a}
        << d("clipfinal.mp4");
    // The deleted segment takes no part in the output, but it still holds position 1 in the list.
    // That is why the last piece is final2 here, while the row without the deleted segment has
    // final1.
    SegmentList deletedMiddle{segment(a, 60000, 0, 10000), segment(a, 60000, 10000, 20000, SegmentData::Deleted),
                              segment(a, 60000, 20000, 60000)};
    QTest::newRow("deleted segment keeps nothing")
        << deletedMiddle << QStringList{a} << QList<QList<double>>{{10000, 20000}}
        << QList<QStringList>{{d("final0.mp4"), d("removed2-1.mp4"), d("final2.mp4")}}
        << QStringList{d("final0.mp4"), d("final2.mp4")} << d("clipfinal.mp4");
}

void TestClipFinisher::plans()
{
    QFETCH(SegmentList, segments);
    QFETCH(QStringList, splitSources);
    QFETCH(QList<QList<double>>, splitPoints);
    QFETCH(QList<QStringList>, splitOutputs);
    QFETCH(QStringList, joined);
    QFETCH(QString, handedOff);

    ManagerDouble manager;
    ClipFinisher *finisher = manager.make(this);
    QSignalSpy handed(finisher, &ClipFinisher::handOff);
    finisher->start(segments, kDir);
    // Each split waits for its answer; the double answers with the outputs.
    for (int i = 0; i < splitSources.size(); ++i) {
        // Exactly i + 1 requests at this point means that the next split is not sent before the
        // previous one has been answered.
        QCOMPARE(manager.splits.size(), i + 1);
        const Split &split = manager.splits.at(i);
        QCOMPARE(split.source, splitSources.at(i));
        QCOMPARE(QList<double>(split.points.begin(), split.points.end()), splitPoints.at(i));
        QCOMPARE(QStringList(split.outputs.begin(), split.outputs.end()), splitOutputs.at(i));
        // Checked before the answer goes in: nothing may be handed over while a split is still
        // open.
        QVERIFY(handed.isEmpty());
        finisher->slot_newSplitVideoFilesFinish(split.outputs);
    }
    QCOMPARE(manager.splits.size(), splitSources.size());
    if (joined.isEmpty()) {
        QVERIFY(manager.merges.isEmpty());
    } else {
        QCOMPARE(manager.merges.size(), 1);
        QCOMPARE(QStringList(manager.merges.first().files.begin(), manager.merges.first().files.end()), joined);
        QCOMPARE(manager.merges.first().dest, d("clipfinal.mp4"));
        finisher->slot_newMergeVideoFilesFinish(d("clipfinal.mp4"));
    }
    QCOMPARE(handed.size(), 1);
    QCOMPARE(handed.first().first().toString(), handedOff);
    QVERIFY(!ClipFinisherTestAccess::isOutstanding(*finisher));
}

void TestClipFinisher::threeSplitErrorsThenFailure()
{
    ManagerDouble manager;
    ClipFinisher *finisher = manager.make(this);
    QSignalSpy failed(finisher, &ClipFinisher::failed);
    finisher->start({segment(QStringLiteral("/work/rec/a.mp4"), 60000, 2000, 60000)}, kDir);

    // The first request plus three retries makes four. Each retry asks for the same output names
    // as the first request, so the later steps do not depend on which attempt succeeded.
    for (int retry = 1; retry <= 3; ++retry) {
        finisher->slot_newSplitVideoFilesError(1);
        QCOMPARE(manager.splits.size(), 1 + retry);
        QCOMPARE(manager.splits.last().outputs, manager.splits.first().outputs);
    }
    QVERIFY(failed.isEmpty());
    // The fourth error finds no retry left: no fifth request goes out, failed is emitted once, and
    // the counter returns to 0 for the next run.
    finisher->slot_newSplitVideoFilesError(1);
    QCOMPARE(manager.splits.size(), 4);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().first().value<ClipFinisher::Failure>(), ClipFinisher::Failure::SystemError);
    QCOMPARE(ClipFinisherTestAccess::splitRetries(*finisher), 0);
    QVERIFY(!ClipFinisherTestAccess::isOutstanding(*finisher));
}

void TestClipFinisher::splitRetriesAreSharedByTheFilesOfARun()
{
    ManagerDouble manager;
    ClipFinisher *finisher = manager.make(this);
    QSignalSpy failed(finisher, &ClipFinisher::failed);
    finisher->start({segment(QStringLiteral("/work/rec/a.mp4"), 60000, 2000, 60000),
                     segment(QStringLiteral("/work/rec/b.mp4"), 60000, 2000, 60000)},
                    kDir);
    // Two of the three retries are spent on a. Its success moves on to b but does not give them
    // back.
    finisher->slot_newSplitVideoFilesError(1);
    finisher->slot_newSplitVideoFilesError(1);
    finisher->slot_newSplitVideoFilesFinish(manager.splits.last().outputs);
    QCOMPARE(manager.splits.last().source, QStringLiteral("/work/rec/b.mp4"));

    // This takes the third and last retry, so the next error ends the run. The requests add up to
    // 5: one for a, two retries, one for b, one retry.
    finisher->slot_newSplitVideoFilesError(1);
    QVERIFY(failed.isEmpty());
    finisher->slot_newSplitVideoFilesError(1);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(manager.splits.size(), 5);

    // A new finish has its own three retries, whatever the last one used.
    finisher->start({segment(QStringLiteral("/work/rec/a.mp4"), 60000, 2000, 60000)}, kDir);
    finisher->slot_newSplitVideoFilesError(1);
    finisher->slot_newSplitVideoFilesError(1);
    QCOMPARE(ClipFinisherTestAccess::splitRetries(*finisher), 2);
    // Starting again while a split is still outstanding also resets the count, here from 2 to 0.
    finisher->start({segment(QStringLiteral("/work/rec/a.mp4"), 60000, 2000, 60000)}, kDir);
    QCOMPARE(ClipFinisherTestAccess::splitRetries(*finisher), 0);
}

void TestClipFinisher::joinErrorCodeThreeAgainstOthers_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<ClipFinisher::Failure>("failure");
    // Code 3 is reported as a first clip that is too short; 7 stands for the codes that end as the
    // general system error.
    QTest::newRow("3") << 3 << ClipFinisher::Failure::FirstClipTooShort;
    QTest::newRow("other") << 7 << ClipFinisher::Failure::SystemError;
}

void TestClipFinisher::joinErrorCodeThreeAgainstOthers()
{
    QFETCH(int, code);
    QFETCH(ClipFinisher::Failure, failure);
    ManagerDouble manager;
    ClipFinisher *finisher = manager.make(this);
    QSignalSpy failed(finisher, &ClipFinisher::failed);
    // Two whole files need no cutting, so the join is requested straight from start and its errors
    // can be sent at once.
    finisher->start({segment(QStringLiteral("/work/rec/b.mp4"), 5000, 0, 5000, SegmentData::Whole),
                     segment(QStringLiteral("/work/rec/a.mp4"), 5000, 0, 5000, SegmentData::Whole)},
                    kDir);
    // The code does not shorten the retries: 3 is asked again three times like the others, giving
    // four requests, and it only decides which failure is reported in the end.
    for (int i = 0; i < 3; ++i)
        finisher->slot_newMergeVideoFilesError(code);
    QCOMPARE(manager.merges.size(), 4);
    QVERIFY(failed.isEmpty());
    finisher->slot_newMergeVideoFilesError(code);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().first().value<ClipFinisher::Failure>(), failure);
    QCOMPARE(ClipFinisherTestAccess::mergeRetries(*finisher), 0);
}

void TestClipFinisher::staleAnswersAreIgnored()
{
    ManagerDouble manager;
    ClipFinisher *finisher = manager.make(this);
    QSignalSpy handed(finisher, &ClipFinisher::handOff);
    QSignalSpy failed(finisher, &ClipFinisher::failed);

    // Nothing outstanding: no answer starts anything.
    finisher->slot_newSplitVideoFilesError(1);
    finisher->slot_newMergeVideoFilesError(1);
    finisher->slot_newMergeVideoFilesFinish(d("clipfinal.mp4"));
    QVERIFY(manager.splits.isEmpty() && manager.merges.isEmpty() && handed.isEmpty() && failed.isEmpty());

    finisher->start({segment(QStringLiteral("/work/rec/a.mp4"), 60000, 0, 10000),
                     segment(QStringLiteral("/work/rec/a.mp4"), 60000, 20000, 60000)},
                    kDir);
    // A split answer of another request (another number of paths), and join
    // answers while a split is outstanding.
    finisher->slot_newSplitVideoFilesFinish({QStringLiteral("/x/1.mp4")});
    finisher->slot_newMergeVideoFilesFinish(d("clipfinal.mp4"));
    finisher->slot_newMergeVideoFilesError(3);
    QVERIFY(manager.merges.isEmpty());
    // The expected answer has three paths, for 0..10000, the gap and 20000..60000. Only now is the
    // join requested, which shows that the earlier answers neither advanced nor ended the run.
    finisher->slot_newSplitVideoFilesFinish(manager.splits.first().outputs);
    QCOMPARE(manager.merges.size(), 1);
    // A join answer for another destination.
    finisher->slot_newMergeVideoFilesFinish(QStringLiteral("/elsewhere/clipfinal.mp4"));
    QVERIFY(handed.isEmpty());
    // The path matches the requested destination, so this answer completes the join.
    finisher->slot_newMergeVideoFilesFinish(d("clipfinal.mp4"));
    QCOMPARE(handed.size(), 1);
    // The run is over: a late error does not ask again.
    finisher->slot_newMergeVideoFilesError(1);
    finisher->slot_newSplitVideoFilesError(1);
    QCOMPARE(manager.merges.size(), 1);
    QCOMPARE(manager.splits.size(), 1);
}

void TestClipFinisher::joinRemovesEveryCutPieceOfTheRun()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString a = dir.filePath(QStringLiteral("a.mp4"));
    const QString b = dir.filePath(QStringLiteral("b.mp4"));
    const auto touch = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
    };
    QVERIFY(touch(a) && touch(b));
    ManagerDouble manager;
    ClipFinisher *finisher = manager.make(this);
    // Cutting a gives three outputs and cutting b gives two, in separate requests. Cleaning up
    // only after the last request would leave pieces of the other file behind.
    finisher->start({segment(a, 60000, 0, 10000), segment(b, 60000, 2000, 60000), segment(a, 60000, 20000, 60000)},
                    dir.path());
    for (int i = 0; i < 2; ++i) {
        // The double writes nothing, so the test creates the outputs itself; otherwise the final
        // listing could not show that they were deleted.
        for (const QString &output : manager.splits.at(i).outputs)
            QVERIFY(touch(output));
        finisher->slot_newSplitVideoFilesFinish(manager.splits.at(i).outputs);
    }
    const QString result = dir.filePath(QStringLiteral("clipfinal.mp4"));
    QVERIFY(touch(result));
    finisher->slot_newMergeVideoFilesFinish(result);

    // The five cut pieces are gone once the join has finished, while both recordings and the
    // joined file remain.
    QStringList left = QDir(dir.path()).entryList(QDir::Files);
    left.sort();
    QCOMPARE(left, (QStringList{QStringLiteral("a.mp4"), QStringLiteral("b.mp4"), QStringLiteral("clipfinal.mp4")}));
}

void TestClipFinisher::fullDiskIsSaidWithWhatIsNeeded_data()
{
    // free is the room reported when the run starts, freeWhenWritten the room when the errors
    // arrive. The value 1 << 20 is 1048576 bytes, far more than the 4000 byte recording needs.
    QTest::addColumn<qint64>("free");
    QTest::addColumn<qint64>("freeWhenWritten");
    QTest::addColumn<bool>("writeFails");
    QTest::addColumn<bool>("full");
    QTest::newRow("0 bytes free at the start") << qint64(0) << qint64(0) << false << true;
    QTest::newRow("room for it") << qint64(1 << 20) << qint64(1 << 20) << false << false;
    QTest::newRow("a cut not written, room left") << qint64(1 << 20) << qint64(1 << 20) << true << false;
    QTest::newRow("a cut not written, the disk filled") << qint64(1 << 20) << qint64(0) << true << true;
}

// A disk with less room than the recording takes is named as full, with how
// much more the clip needs; other failures stay the system error.
void TestClipFinisher::fullDiskIsSaidWithWhatIsNeeded()
{
    QFETCH(qint64, free);
    QFETCH(qint64, freeWhenWritten);
    QFETCH(bool, writeFails);
    QFETCH(bool, full);
    QTemporaryDir work;
    const QString recorded = work.filePath(QStringLiteral("a.mp4"));
    QFile file(recorded);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray(4000, 'v')) == 4000);
    // Closing flushes the buffered bytes, so the file has its full 4000 bytes on disk before start
    // is called.
    file.close();
    ManagerDouble manager;
    ClipFinisher *finisher = manager.make(this);
    ClipFinisherTestAccess::setFreeBytes(*finisher, free);
    QSignalSpy failed(finisher, &ClipFinisher::failed);
    finisher->start({segment(recorded, 60000, 2000, 60000)}, work.path());
    // Changed after start, so that the disk can fill up between the request and the failed write.
    ClipFinisherTestAccess::setFreeBytes(*finisher, freeWhenWritten);
    if (writeFails) {
        for (int i = 0; i < 4; ++i)
            finisher->slot_newSplitVideoFilesError(5);
    }
    // The condition groups as (full || writeFails) ? 1 : 0.
    QCOMPARE(failed.count(), full || writeFails ? 1 : 0);
    // With nothing free at the start, no split is even requested. Otherwise four errors use up the
    // first request and three retries, also in the row where the disk has filled, so a full disk
    // does not cut the retries short.
    QCOMPARE(manager.splits.size(), free == 0 ? 0 : (writeFails ? 4 : 1));
    if (failed.isEmpty())
        return;
    const auto failure = failed.at(0).at(0).value<ClipFinisher::Failure>();
    QCOMPARE(failure, full ? ClipFinisher::Failure::DiskFull : ClipFinisher::Failure::SystemError);
    const QString words = RecordErrorTexts::clipSaveFailure(int(failure), finisher->shortOfBytes());
    QCOMPARE(words.startsWith(QLatin1String("The disk is full")), full);
    // In both full rows 0 bytes are free at the end, so the shortage is the whole recording, 4000
    // - 0 = 4000. The size is formatted with the default locale, as the message must be too.
    if (full)
        QVERIFY2(words.contains(QLocale().formattedDataSize(4000)), qPrintable(words));
}

// A trimmed head leaves one kept piece, handed over as it is: the range cut
// off goes, the recording stays.
void TestClipFinisher::singlePieceLeavesNoCutBehind()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString a = dir.filePath(QStringLiteral("a.mp4"));
    const auto touch = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
    };
    QVERIFY(touch(a));
    ManagerDouble manager;
    ClipFinisher *finisher = manager.make(this);
    QSignalSpy handed(finisher, &ClipFinisher::handOff);
    finisher->start({segment(a, 60000, 2000, 60000)}, dir.path());
    QCOMPARE(manager.splits.size(), 1);
    // Creates both outputs, the cut-off head removed0-0 and the kept final0, so the listing below
    // can tell which one was deleted.
    for (const QString &output : manager.splits.first().outputs)
        QVERIFY(touch(output));
    // No join follows for a single piece, so the cut-off range has to be removed on this answer
    // instead of after a join, and final0 must survive because it is the result.
    finisher->slot_newSplitVideoFilesFinish(manager.splits.first().outputs);

    QCOMPARE(handed.size(), 1);
    QCOMPARE(handed.first().first().toString(), dir.filePath(QStringLiteral("final0.mp4")));
    QStringList left = QDir(dir.path()).entryList(QDir::Files);
    left.sort();
    QCOMPARE(left, (QStringList{QStringLiteral("a.mp4"), QStringLiteral("final0.mp4")}));
}

OCUVI_TEST_CLASS(TestClipFinisher)
#include "tst_clipfinisher.moc"
