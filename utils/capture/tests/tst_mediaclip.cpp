/*
 * Plays real MediaClip objects and checks what they signal and where they land: the single add
 * report, moves too small to seek, a move to the stop while paused, the notice to prepare the next
 * clip, and the play window. The recording is made once, and each case skips when the ffmpeg tool
 * could not make it. The cases after the first get their clip from addedClip(), which waits until
 * the clip has reported itself. The user's playing state is static, thus shared by the clips, and
 * is reset after each case.
 */
#include "MediaClip.h"
#include "QtAVBackPlayer.h"
#include "TestSuite.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// One clip player against a synthetic 3 s recording (H.264 with a frame
// counter, AAC sound).
class TestMediaClip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void newClipAddsOnceAndEndsPaused();
    void movesInsideTheDeadBandDoNotSeek();
    void moveToTheStopWhilePausedLandsBeforeIt();
    void prepareNextOnlyInsideTheLastSecond();
    void timeRangeWithoutPositionOnlySetsTheWindow();

private:
    std::unique_ptr<MediaClip> addedClip();

    QTemporaryDir m_dir;
    QString m_file;
    bool m_haveTool = false;
};

namespace {

constexpr qint64 kLengthMs = 3000;

bool makeRecording(const QString &path)
{
    QProcess process;
    // At 30 frames a second one frame lasts about 33 ms, which sets the tolerance of the landing
    // check below. A key frame comes at least once every 30 frames, so a seek never has more than
    // about a second to decode.
    process.start(QStringLiteral("ffmpeg"),
                  {"-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc=s=320x240:r=30:d=3", "-f", "lavfi",
                   "-i", "sine=f=440:d=3", "-c:v", "libx264", "-pix_fmt", "yuv420p", "-g", "30", "-c:a", "aac",
                   "-shortest", path});
    return process.waitForStarted(5000) && process.waitForFinished(60000) && process.exitCode() == 0;
}

} // namespace

void TestMediaClip::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_file = m_dir.filePath(QStringLiteral("piece.mp4"));
    m_haveTool = makeRecording(m_file);
}

void TestMediaClip::cleanup()
{
    // prepareNextOnlyInsideTheLastSecond() turns this on and may fail before its end; left on, it
    // would reach the clips of the next case.
    MediaClip::updateUserPlayingState(false);
}

std::unique_ptr<MediaClip> TestMediaClip::addedClip()
{
    auto clip = std::make_unique<MediaClip>(m_file, nullptr);
    QSignalSpy added(clip.get(), &MediaClip::signalAddClip);
    // Null tells the caller to fail: its own QVERIFY(clip) ends the case, which a check in this
    // helper could not do.
    if (!added.wait(15000))
        return nullptr;
    return clip;
}

void TestMediaClip::newClipAddsOnceAndEndsPaused()
{
    if (!m_haveTool)
        QSKIP("no ffmpeg tool to make the recording");
    MediaClip clip(m_file, nullptr);
    QSignalSpy added(&clip, &MediaClip::signalAddClip);
    QVERIFY(added.wait(15000));
    QTRY_VERIFY_WITH_TIMEOUT(clip.isPaused(), 5000);

    // Counted only after the clip has paused, so a second add report sent on the way there would
    // show.
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.at(0).at(0).toString(), clip.getId());
    QVERIFY(!clip.getId().contains(QLatin1Char('{')));
    QCOMPARE(added.at(0).at(1).toString(), m_file);
    const qint64 length = added.at(0).at(2).toLongLong();
    // AAC sound comes in whole blocks of 1024 samples, so the length need not be 3000 exactly;
    // 2900 to 3100 passes. The stop is then compared with the measured length, not with the
    // nominal one.
    QVERIFY2(qAbs(length - kLengthMs) <= 100, qPrintable(QString::number(length)));
    QCOMPARE(clip.clipStop(), length);
}

void TestMediaClip::movesInsideTheDeadBandDoNotSeek()
{
    if (!m_haveTool)
        QSKIP("no ffmpeg tool to make the recording");
    std::unique_ptr<MediaClip> clip = addedClip();
    QVERIFY(clip);
    QSignalSpy seeks(clip.get(), &CMediaType::SeekFinished);
    const qint64 cur = clip->getPosition();

    clip->reLocatePosition(cur + 109, false);
    // Near the start the target is held at 0, so a clip standing at 40 moves back by 40 and not by
    // 109.
    clip->reLocatePosition(qMax<qint64>(cur - 109, 0), false);
    // Both checks are needed: a seek still under way shows in isSeeking(), one already finished in
    // the count.
    QVERIFY(!clip->isSeeking());
    QCOMPARE(seeks.count(), 0);

    // A move well outside the band does seek, which proves that the two checks above would have
    // noticed one.
    clip->reLocatePosition(cur + 1000, false);
    QVERIFY(clip->isSeeking());
    QVERIFY(seeks.wait(5000));
    QTRY_VERIFY_WITH_TIMEOUT(!clip->isSeeking(), 5000);
}

void TestMediaClip::moveToTheStopWhilePausedLandsBeforeIt()
{
    if (!m_haveTool)
        QSKIP("no ffmpeg tool to make the recording");
    std::unique_ptr<MediaClip> clip = addedClip();
    QVERIFY(clip);
    QSignalSpy seeks(clip.get(), &CMediaType::SeekFinished);
    const qint64 stop = clip->getPlayer()->stopPosition();

    clip->reLocatePosition(stop, false);
    QVERIFY(seeks.wait(5000));
    // The target is pulled back 110 ms from the stop: with a stop of 3000 it is 2890, and a
    // landing from 2856 to 2924 passes.
    const qint64 landed = seeks.at(0).at(0).toLongLong();
    // Accurate seeking shows the frame next to the target: within a frame at 30 fps.
    QVERIFY2(qAbs(landed - (stop - 110)) <= 34, qPrintable(QString("%1 of %2").arg(landed).arg(stop)));
}

void TestMediaClip::prepareNextOnlyInsideTheLastSecond()
{
    if (!m_haveTool)
        QSKIP("no ffmpeg tool to make the recording");
    std::unique_ptr<MediaClip> clip = addedClip();
    QVERIFY(clip);
    const qint64 stop = clip->clipStop();
    qint64 lastPosition = -1;
    QList<qint64> insideLastSecond;
    QList<qint64> prepared;
    // The prepare notice is recorded without a position of its own, so it is matched to the last
    // one reported. This relies on the clip sending the position before the notice.
    connect(clip.get(), &MediaClip::signalPositionChanged, this, [&](const QString &, qint64 pos) {
        lastPosition = pos;
        // Both ends are left out: with a stop of 3000, positions 2001 to 2999 count, 2000 and 3000
        // do not.
        if (stop - pos > 0 && stop - pos < 1000)
            insideLastSecond.append(pos);
    });
    connect(clip.get(), &MediaClip::signalPrepareNextClip, this, [&] { prepared.append(lastPosition); });
    QSignalSpy over(clip.get(), &MediaClip::signalClipPlayOver);

    MediaClip::updateUserPlayingState(true);
    clip->playClip();
    QVERIFY(over.wait(15000));

    // Two empty lists would be equal, so without this check a run that reported no late position
    // would pass.
    QVERIFY(!insideLastSecond.isEmpty());
    // Equal lists mean one notice for each position in the last second, repeated as playing goes
    // on, and none before it.
    QCOMPARE(prepared, insideLastSecond);
}

void TestMediaClip::timeRangeWithoutPositionOnlySetsTheWindow()
{
    if (!m_haveTool)
        QSKIP("no ffmpeg tool to make the recording");
    std::unique_ptr<MediaClip> clip = addedClip();
    QVERIFY(clip);
    QSignalSpy seeks(clip.get(), &CMediaType::SeekFinished);
    const qint64 position = clip->getPosition();

    clip->synTimeRange(1000, 2000, -1);
    QCOMPARE(clip->clipStart(), qint64(1000));
    QCOMPARE(clip->clipStop(), qint64(2000));
    // The window has to reach the player as well as the clip.
    QCOMPARE(clip->getPlayer()->startPosition(), qint64(1000));
    QCOMPARE(clip->getPlayer()->stopPosition(), qint64(2000));
    QVERIFY(!clip->isSeeking());
    QCOMPARE(seeks.count(), 0);
    // The position stays even where it lies outside the new window of 1000 to 2000.
    QCOMPARE(clip->getPosition(), position);
}

OCUVI_TEST_CLASS(TestMediaClip)
#include "tst_mediaclip.moc"
