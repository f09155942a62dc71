/*
 * Tests a player of voice samples against a scripted local HTTP service, judging it by the signals
 * it emits and the log lines it writes. One generated MP3 and one service process last for the
 * whole run, while each test function builds its own player. A test attaches a signal log before
 * its first checked play(), then compares the ordered entries, so session numbers and the order of
 * reports are checked together. Where a load must still be open, the test scripts a delayed path.
 * Some tests reach into the player's members to shorten a bound, fake late reports or see that a
 * load was requested.
 */
#include "studiodesk/storyboard/CurrentSceneVoicePreviewPlayer.h"
#include "studiodesk/storyboard/DurationProbePlayerOptions.h"

#include "capture/QtAVBackPlayer.h"

#include "LocalServiceProcess.h"
#include "MessageCapture.h"
#include "TempHome.h"
#include "TestSuite.h"

#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include <limits>
#include <memory>

class TestVoicePreviewPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void durationProbeOptions();
    void sampleIsPlayedToItsEnd();
    void playWhilePlayingStopsTheOldSessionFirst();
    void refusedAddresses_data();
    void refusedAddresses();
    void loadTimeOut();
    void earlierSessionCallbacksAreIgnored();
    void destructionDuringLoadRetiresThePlayer();
    void silentRetiredPlayerIsDeletedAtLast();
    void sessionIdsWrapToOne();
    void logLinesNameOnlyHostAndPathHash();

private:
    // Signals of the player as "name:sessionId".
    QStringList *watch(CurrentSceneVoicePreviewPlayer *player);
    QUrl sampleUrl(const QString &path = QStringLiteral("/samples/v1.mp3")) const;
    bool serveSample(const QString &path, int delayMs = 0);

    // Declared before m_service, so it is destroyed after it: the service works in a directory
    // under m_home.dataDir().
    TempHome m_home;
    std::unique_ptr<LocalServiceProcess> m_service;
    // The encoded sample, read once in initTestCase() and served again under every scripted path.
    QByteArray m_mp3;
    // The signal lambdas keep raw pointers to these lists. Holding each list by unique_ptr keeps
    // its address when the vector grows, and lets a test read a log after its player is gone.
    std::vector<std::unique_ptr<QStringList>> m_logs;
};

// When a check fails here, Qt Test runs none of the test functions, so they can rely on m_mp3 and
// a started service.
void TestVoicePreviewPlayer::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(QDir().mkpath(m_home.dataDir()));
    // The tone made below lasts 0.4 s, which keeps the test that plays it to the end short.
    const QString file = m_home.dataDir() + QStringLiteral("/sample.mp3");
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-loglevel", "error", "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=22050",
                                            "-t", "0.4", "-c:a", "libmp3lame", "-b:a", "32k", "-y", file});
    // waitForFinished() also gives false when ffmpeg could not be started, so a machine without it
    // fails at this check and not later on an empty sample.
    QVERIFY2(ffmpeg.waitForFinished(30000) && ffmpeg.exitCode() == 0, ffmpeg.readAllStandardError().constData());
    QFile mp3(file);
    QVERIFY(mp3.open(QIODevice::ReadOnly));
    m_mp3 = mp3.readAll();
    m_service = std::make_unique<LocalServiceProcess>(m_home.dataDir() + QStringLiteral("/localservice"));
    QVERIFY2(m_service->start(), qPrintable(m_service->output()));
}

// Qt Test calls this before each test function and each data row, so both standard samples are
// scripted anew without a delay every time.
void TestVoicePreviewPlayer::init()
{
    QVERIFY(m_service->reset());
    QVERIFY(serveSample(QStringLiteral("/samples/v1.mp3")));
    QVERIFY(serveSample(QStringLiteral("/samples/v2.mp3")));
}

// Call it before play(): the loading entry is already in the log when play() returns. The list
// returned belongs to m_logs, so callers must not delete it.
QStringList *TestVoicePreviewPlayer::watch(CurrentSceneVoicePreviewPlayer *player)
{
    m_logs.push_back(std::make_unique<QStringList>());
    QStringList *log = m_logs.back().get();
    using P = CurrentSceneVoicePreviewPlayer;
    connect(player, &P::playbackLoading, this, [log](quint64 id) { *log << QStringLiteral("loading:%1").arg(id); });
    connect(player, &P::playbackStarted, this, [log](quint64 id) { *log << QStringLiteral("started:%1").arg(id); });
    connect(player, &P::playbackFinished, this, [log](quint64 id) { *log << QStringLiteral("finished:%1").arg(id); });
    connect(player, &P::playbackStopped, this, [log](quint64 id) { *log << QStringLiteral("stopped:%1").arg(id); });
    // A failure puts its code third and drops the message text, as in
    // "failed:1:voice-preview-load-timeout" for session 1.
    connect(player, &P::playbackFailed, this, [log](quint64 id, const QString &, const QString &code) {
        *log << QStringLiteral("failed:%1:%2").arg(id).arg(code);
    });
    return log;
}

// Keeps the scheme, host and port of the running service and replaces just the path.
QUrl TestVoicePreviewPlayer::sampleUrl(const QString &path) const
{
    QUrl url = m_service->baseUrl();
    url.setPath(path);
    return url;
}

// The MP3 travels as base64 because JSON text cannot carry raw bytes. A test passes delayMs to
// hold the answer back and so keep a load open for a known time.
bool TestVoicePreviewPlayer::serveSample(const QString &path, int delayMs)
{
    return m_service->script(QJsonObject{{QStringLiteral("path"), path},
                                         {QStringLiteral("bodyBase64"), QString::fromLatin1(m_mp3.toBase64())},
                                         {QStringLiteral("contentType"), QStringLiteral("audio/mpeg")},
                                         {QStringLiteral("delayMs"), delayMs},
                                         {QStringLiteral("times"), 0}});
}

void TestVoicePreviewPlayer::durationProbeOptions()
{
    const QVariantHash options = durationProbePlayerOptions();
    // Checking the count as well makes an option added later fail here until it is listed.
    QCOMPARE(options.size(), 3);
    QCOMPARE(options.value(QStringLiteral("stimeout")), QVariant(QStringLiteral("1000")));
    QCOMPARE(options.value(QStringLiteral("multiple_request")), QVariant(1));
    QCOMPARE(options.value(QStringLiteral("read_ahead_limit")), QVariant(65536));
}

void TestVoicePreviewPlayer::sampleIsPlayedToItsEnd()
{
    CurrentSceneVoicePreviewPlayer player(nullptr, 10000);
    QStringList *log = watch(&player);
    const quint64 id = player.play(QStringLiteral("v1"), sampleUrl());
    QVERIFY(id != 0);
    QVERIFY(player.isActive());
    QCOMPARE(player.currentVoiceId(), QStringLiteral("v1"));
    QCOMPARE(player.currentSessionId(), id);
    // Network protocols only; FFmpeg's http reads its time-out from rw_timeout (µs).
    const QVariantHash options = player.m_player->optionsForFormat();
    QCOMPARE(options.value(QStringLiteral("protocol_whitelist")).toString(), QStringLiteral("http,https,tcp,tls"));
    // The 10000 ms given to the constructor is 10000 × 1000 = 10000000 in this option's unit.
    QCOMPARE(options.value(QStringLiteral("rw_timeout")).toString(), QStringLiteral("10000000"));
    QCOMPARE(options.value(QStringLiteral("stimeout")).toString(), QStringLiteral("1000"));
    QCOMPARE(player.m_player->bufferValue(), qint64(250));
    QVERIFY(player.m_player->isInterruptOnTimeout());
    // "stopped" is the last report of a session, so once it is there the whole log can be compared
    // without a race.
    QTRY_VERIFY_WITH_TIMEOUT(log->contains(QStringLiteral("stopped:%1").arg(id)), 15000);
    const QString n = QString::number(id);
    QCOMPARE(*log, (QStringList{"loading:" + n, "started:" + n, "finished:" + n, "stopped:" + n}));
    QVERIFY(!player.isActive());
    // 0 stands for "no session"; play() also returns it when it refuses a request.
    QCOMPARE(player.currentSessionId(), quint64(0));
}

void TestVoicePreviewPlayer::playWhilePlayingStopsTheOldSessionFirst()
{
    CurrentSceneVoicePreviewPlayer player(nullptr, 10000);
    QStringList *log = watch(&player);
    const quint64 first = player.play(QStringLiteral("v1"), sampleUrl());
    // Waits for real playback, so the second play() interrupts a sample that is sounding and not
    // one still loading.
    QTRY_VERIFY_WITH_TIMEOUT(log->contains(QStringLiteral("started:%1").arg(first)), 15000);
    // Created only now, so the log lines of the first load are not among those searched below.
    MessageCapture capture;
    const quint64 second = player.play(QStringLiteral("v2"), sampleUrl(QStringLiteral("/samples/v2.mp3")));
    QCOMPARE(second, first + 1);
    // The old session ends and the new one begins within play() itself: no event loop runs between
    // that call and this check.
    QCOMPARE(log->mid(log->size() - 2),
             (QStringList{QStringLiteral("stopped:%1").arg(first), QStringLiteral("loading:%1").arg(second)}));
    const QStringList lines = capture.messages();
    // QStringList::indexOf() wants a regular expression to match the whole line, hence the .* at
    // the ends, and gives -1 when no line does.
    const int stopRequested = lines.indexOf(QRegularExpression(QStringLiteral(".*event voice-preview-stop-requested.*")));
    const int stoppedLine = lines.indexOf(QRegularExpression(
        QStringLiteral("^CurrentSceneVoicePreviewTrace event=stopped sessionId=%1 .*").arg(first)));
    const int loadingLine = lines.indexOf(QRegularExpression(
        QStringLiteral("^CurrentSceneVoicePreviewTrace event=loading sessionId=%1 .*").arg(second)));
    // Only the first index needs the test against 0. The others must each be larger than the one
    // before, so a missing line, at -1, breaks the chain.
    QVERIFY2(stopRequested >= 0 && stopRequested < stoppedLine && stoppedLine < loadingLine, qPrintable(lines.join('\n')));
    player.stop();
    QCOMPARE(log->last(), QStringLiteral("stopped:%1").arg(second));
    player.stop();
    QCOMPARE(log->last(), QStringLiteral("stopped:%1").arg(second));
}

void TestVoicePreviewPlayer::refusedAddresses_data()
{
    QTest::addColumn<QString>("voiceId");
    QTest::addColumn<QString>("url");   // %1: the local service's port
    QTest::newRow("empty voice id") << "" << "http://127.0.0.1:%1/samples/v1.mp3";
    QTest::newRow("empty url") << "v1" << "";
    // The bracket of the IPv6 host is never closed, so QUrl finds the address invalid even in
    // TolerantMode.
    QTest::newRow("invalid url") << "v1" << "http://[::1";
    QTest::newRow("file") << "v1" << "file:///etc/passwd";
    QTest::newRow("ftp") << "v1" << "ftp://127.0.0.1:%1/v1.mp3";
    QTest::newRow("data") << "v1" << "data:audio/mpeg;base64,SUQz";
    // Plain http is accepted for the local service, as the first play() in refusedAddresses()
    // shows, but not for a remote host.
    QTest::newRow("http to a host afar") << "v1" << "http://cdn.example/v1.mp3";
    // The password in this row also gives the later check for "pw" in the log line something to
    // find.
    QTest::newRow("user info") << "v1" << "http://user:pw@127.0.0.1:%1/samples/v1.mp3";
}

// A refused play() still ends the running session and uses up a session id. If first is 1, the
// refusal is logged as session 2 and the next accepted play() returns 3.
void TestVoicePreviewPlayer::refusedAddresses()
{
    QFETCH(QString, voiceId);
    QFETCH(QString, url);
    CurrentSceneVoicePreviewPlayer player(nullptr, 10000);
    QStringList *log = watch(&player);
    const quint64 first = player.play(QStringLiteral("v1"), sampleUrl());
    QVERIFY(first != 0);
    MessageCapture capture;
    // QString::arg() prints a warning when the text has no marker, so only rows with a port go
    // through it.
    const QUrl refused(url.contains(QLatin1String("%1")) ? url.arg(m_service->port()) : url, QUrl::TolerantMode);
    QCOMPARE(player.play(voiceId, refused), quint64(0));
    QVERIFY(!player.isActive());
    // The refusal shows in the log lines and in the return value 0, but sends no playbackFailed:
    // the signal log holds the first session alone.
    QCOMPARE(*log, (QStringList{QStringLiteral("loading:%1").arg(first), QStringLiteral("stopped:%1").arg(first)}));
    const QStringList failedLines = capture.startingWith(QStringLiteral("CurrentSceneVoicePreviewTrace event=failed"));
    QCOMPARE(failedLines.size(), 1);
    QVERIFY(failedLines.first().startsWith(QStringLiteral("CurrentSceneVoicePreviewTrace event=failed sessionId=%1 ")
                                               .arg(first + 1)));
    QVERIFY(failedLines.first().endsWith(QStringLiteral(" errorCode=voice-preview-invalid-url")));
    QVERIFY(!failedLines.first().contains(QStringLiteral("pw")));
    QCOMPARE(player.play(QStringLiteral("v1"), sampleUrl()), first + 2);
}

void TestVoicePreviewPlayer::loadTimeOut()
{
    // The answer comes after 3000 ms and the player below waits 300 ms, so the time-out is reached
    // well before any data.
    QVERIFY(serveSample(QStringLiteral("/samples/slow.mp3"), 3000));
    CurrentSceneVoicePreviewPlayer player(nullptr, 300);
    QStringList *log = watch(&player);
    MessageCapture capture;
    const quint64 id = player.play(QStringLiteral("v1"), sampleUrl(QStringLiteral("/samples/slow.mp3")));
    QTRY_VERIFY_WITH_TIMEOUT(log->size() == 3, 5000);
    const QString n = QString::number(id);
    QCOMPARE(*log, (QStringList{"loading:" + n, "failed:" + n + ":voice-preview-load-timeout", "stopped:" + n}));
    const QStringList warnings = capture.lines(QtWarningMsg).filter(QStringLiteral("event voice-preview-failed"));
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(QStringLiteral("timeoutMs 300")), qPrintable(warnings.first()));
    QVERIFY(capture.count(QStringLiteral("event voice-preview-retire ")) == 1);
    // The load is still open when the session ends, so the player object is put aside for later
    // deletion instead of being deleted on the spot.
    QVERIFY(capture.count(QStringLiteral("deferred true")) == 1);
}

void TestVoicePreviewPlayer::earlierSessionCallbacksAreIgnored()
{
    QVERIFY(serveSample(QStringLiteral("/samples/slow.mp3"), 2000));
    CurrentSceneVoicePreviewPlayer player(nullptr, 10000);
    QStringList *log = watch(&player);
    const quint64 first = player.play(QStringLiteral("v1"), sampleUrl(QStringLiteral("/samples/slow.mp3")));
    // Taken before the second play(), which gives m_player another object.
    QtAVBackPlayer *old = player.m_player;
    QVERIFY(old);
    // Reports of the old player, queued before its session ends.
    QMetaObject::invokeMethod(old, [old] { emit old->started(); }, Qt::QueuedConnection);
    // With old as the context object, Qt drops a queued call if old is deleted first, so neither
    // lambda can touch a dead player.
    QMetaObject::invokeMethod(old, [old] { emit old->stopped(); }, Qt::QueuedConnection);
    const quint64 second = player.play(QStringLiteral("v2"), sampleUrl(QStringLiteral("/samples/slow.mp3")));
    // Runs the event loop so that both queued reports arrive. The new load is held back for 2000
    // ms, so it cannot add entries of its own within these 50 ms.
    QTest::qWait(50);
    QCOMPARE(*log, (QStringList{QStringLiteral("loading:%1").arg(first), QStringLiteral("stopped:%1").arg(first),
                                QStringLiteral("loading:%1").arg(second)}));
    QCOMPARE(player.currentSessionId(), second);
}

void TestVoicePreviewPlayer::destructionDuringLoadRetiresThePlayer()
{
    QVERIFY(serveSample(QStringLiteral("/samples/slow.mp3"), 1500));
    MessageCapture capture;
    auto player = std::make_unique<CurrentSceneVoicePreviewPlayer>(nullptr, 10000);
    QStringList *log = watch(player.get());
    player->play(QStringLiteral("v1"), sampleUrl(QStringLiteral("/samples/slow.mp3")));
    QTRY_VERIFY(player->m_loadRequested);
    // Players retired by earlier tests may be deleted meanwhile: count this one's.
    const QString destroyed = QStringLiteral("event voice-preview-destroyed sessionId %1:").arg(player->m_instanceId);
    // The instance id had to be read before this, since the owner is gone afterwards. The log
    // stays readable because m_logs owns it.
    player.reset();
    // Only "loading" is there: destroying the owner ends the session without a stopped signal.
    QCOMPARE(log->size(), 1);
    QCOMPARE(capture.count(QStringLiteral("event voice-preview-owner-destroying")), 1);
    QVERIFY(capture.count(QStringLiteral("event voice-preview-retire ")) == 1
            && capture.count(QStringLiteral("deferred true")) == 1);
    QCOMPARE(capture.count(destroyed), 0);
    // Deleted 5 s after its first report.
    QTRY_COMPARE_WITH_TIMEOUT(capture.count(destroyed), 1, 9000);
    // Even if the first report waits for the answer at 1500 ms, deletion falls near 6.5 s, inside
    // the 9 s allowed above.
    QCOMPARE(capture.count(QStringLiteral("event voice-preview-retired-callback")), 1);
    QCOMPARE(capture.count(QStringLiteral("CurrentSceneVoicePreviewTrace")), 1);   // the loading line only
}

void TestVoicePreviewPlayer::silentRetiredPlayerIsDeletedAtLast()
{
    QVERIFY(serveSample(QStringLiteral("/samples/slow.mp3"), 3000));
    CurrentSceneVoicePreviewPlayer player(nullptr, 10000);
    // Shortens the bound on a retired player's life so that the test need not wait for the normal
    // one. It is set before stop() retires the player.
    player.m_retiredPlayerLongestLifeMs = 300;
    player.play(QStringLiteral("v1"), sampleUrl(QStringLiteral("/samples/slow.mp3")));
    QTRY_VERIFY(player.m_loadRequested);
    // A retired player that never reports: only the bound deletes it.
    const QPointer<QtAVBackPlayer> retired = player.m_player.data();
    retired->blockSignals(true);
    player.stop();
    QVERIFY(retired);
    // Without a parent, the retired player does not die with the object that created it.
    QVERIFY(!retired->parent());
    QTRY_VERIFY_WITH_TIMEOUT(!retired, TestSuite::guardMs(5000));
}

void TestVoicePreviewPlayer::sessionIdsWrapToOne()
{
    CurrentSceneVoicePreviewPlayer player(nullptr, 10000);
    // One below the largest value, so the next play() gets the maximum and the one after it has to
    // wrap.
    player.m_lastSessionId = std::numeric_limits<quint64>::max() - 1;
    QCOMPARE(player.play(QStringLiteral("v1"), sampleUrl()), std::numeric_limits<quint64>::max());
    // The wrap goes to 1 and passes over 0, which would read as a refused play().
    QCOMPARE(player.play(QStringLiteral("v1"), sampleUrl()), quint64(1));
    player.stop();
}

void TestVoicePreviewPlayer::logLinesNameOnlyHostAndPathHash()
{
    MessageCapture capture;
    CurrentSceneVoicePreviewPlayer player(nullptr, 10000);
    QUrl noPath = m_service->baseUrl();
    noPath.setPath(QString());
    const quint64 first = player.play(QStringLiteral("v1"), noPath);
    QVERIFY(first != 0);
    player.stop();
    QUrl signed_ = sampleUrl(QStringLiteral("/samples/v1.mp3"));
    signed_.setQuery(QStringLiteral("signature=topsecret"));
    signed_.setFragment(QStringLiteral("frag"));
    // The line break in the voice id would start a second line that looks like a genuine trace
    // line. The checks below want it replaced by "?" so that everything stays on one line.
    player.play(QStringLiteral("v1\nCurrentSceneVoicePreviewTrace event=forged"), signed_);
    player.stop();
    const QStringList lines = capture.startingWith(QStringLiteral("CurrentSceneVoicePreviewTrace"));
    // Two sessions, each with at least a loading and a stopped line.
    QVERIFY(lines.size() >= 4);
    QCOMPARE(lines.first(), QStringLiteral("CurrentSceneVoicePreviewTrace event=loading sessionId=%1 voiceId=v1 "
                                           "host=127.0.0.1 pathHash=e3b0c44298fc")
                                .arg(first));
    // Searches every captured message, not just the trace lines, for the query, the fragment, the
    // port and the plain path.
    const QString all = capture.joined();
    QVERIFY(!all.contains(QStringLiteral("topsecret")));
    QVERIFY(!all.contains(QStringLiteral("frag")));
    QVERIFY(!all.contains(QStringLiteral(":%1").arg(m_service->port())));
    QVERIFY(!all.contains(QStringLiteral("/samples/v1.mp3")));
    QCOMPARE(capture.count(QStringLiteral("\nCurrentSceneVoicePreviewTrace event=forged")), 0);
    QVERIFY(all.contains(QStringLiteral("voiceId=v1?CurrentSceneVoicePreviewTrace event=forged")));
}

OCUVI_TEST_CLASS(TestVoicePreviewPlayer)
#include "tst_voicepreview.moc"
