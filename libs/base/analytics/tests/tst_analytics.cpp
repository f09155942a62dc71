/*
 * Runs AnalyticsClient against a staging file in a temporary home and a collector on the loopback
 * interface, and judges it by the records on disk, the requests received and the flushFinished
 * signal. init() builds a new home and collector for each test function or data row, and cleanup()
 * drops them. Tests that send set up a spy before flush() and then wait with QTRY_COMPARE, which
 * keeps the event loop turning; the collector lives in this same thread and could not answer
 * otherwise.
 */
#include "AnalyticsClient.h"
#include "CollectorStub.h"
#include "TempHome.h"

#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

const QString kDistinctId = QStringLiteral("2f1d0c3e-8d5b-4b8e-9a55-0d6b1e4b7c21");
// Far above what the tests track, so the cap matters just where a test passes its own limit.
constexpr int kMaxStaged = 5000;

// The staged events as written on disk, oldest first.
QList<QJsonObject> stagedRecords(const QString &path)
{
    QList<QJsonObject> records;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return records;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // Skips the empty element after the final newline. A damaged line is not skipped: it
        // becomes an empty object and shows up as an empty name in eventNames().
        if (!line.isEmpty())
            records.append(QJsonDocument::fromJson(line).object());
    }
    return records;
}

QStringList eventNames(const QList<QJsonObject> &records)
{
    QStringList names;
    for (const QJsonObject &record : records)
        names.append(record.value("event").toString());
    return names;
}

QStringList eventNames(const QJsonArray &events)
{
    QStringList names;
    for (const QJsonValue &event : events)
        names.append(event.toObject().value("event").toString());
    return names;
}

// Both ends are included: 1 to 3 tracks Event1, Event2 and Event3, so that names show which events
// survived and in what order.
void trackNumbered(AnalyticsClient &client, int first, int last)
{
    for (int i = first; i <= last; ++i)
        client.track(QStringLiteral("Event%1").arg(i), QJsonObject());
}

} // namespace

class TestAnalytics : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nothingBeforeInitialise();
    void initialiseRefuses_data();
    void initialiseRefuses();
    void stagingSurvivesRestart();
    void capDropsOldest();
    void capAppliesToStagedFile();
    void unreadableLinesKeptAside();
    void invalidEventNameDropped();

    void flushSendsAndRemoves();
    void eventsDuringSendStayStaged();
    void failedSendKeepsEvents_data();
    void failedSendKeepsEvents();
    void unusableCollectorNeverSends_data();
    void unusableCollectorNeverSends();
    void flushFromAnotherThread();
    void stagingOffSendsFromMemory();

    void superPropertiesAndLoginId();
    void loginIdGivenAtInitialise();

private:
    QString stagingPath() const { return m_home->dataDir() + QStringLiteral("/staging"); }
    // The query is there so that flushSendsAndRemoves() can check that it reaches the collector
    // unchanged.
    QString collectorUrl() const { return m_collector->baseUrl() + QStringLiteral("/sa?project=production"); }
    bool initialise(AnalyticsClient &client, int maxStaged = kMaxStaged);

    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<CollectorStub> m_collector;
};

void TestAnalytics::init()
{
    m_home = std::make_unique<TempHome>();
    QVERIFY(m_home->isValid());
    // unreadableLinesKeptAside() writes its file before a client exists, so the folder has to be
    // there already.
    QVERIFY(QDir().mkpath(m_home->dataDir()));
    m_collector = std::make_unique<CollectorStub>();
    QVERIFY(m_collector->listen());
}

void TestAnalytics::cleanup()
{
    m_collector.reset();
    m_home.reset();
}

bool TestAnalytics::initialise(AnalyticsClient &client, int maxStaged)
{
    // The false marks the id as not being a login id; loginIdGivenAtInitialise() passes true
    // instead.
    return client.initialise(stagingPath(), collectorUrl(), kDistinctId, false, maxStaged);
}

// Calls made before initialise() must leave no trace, neither at once nor in the records tracked
// later.
void TestAnalytics::nothingBeforeInitialise()
{
    AnalyticsClient client;
    client.registerSuperProperties({{"early", true}});
    client.login(QStringLiteral("user-1"));
    client.track(QStringLiteral("Early"), QJsonObject());
    QVERIFY(!client.flush());
    QCOMPARE(client.stagedCount(), 0);
    QVERIFY(!QFile::exists(stagingPath()));

    QVERIFY(initialise(client));
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther;
    // Masks out the owner's bits, so the check is just that group and others can neither read nor
    // write the file.
    QCOMPARE(QFile::permissions(stagingPath()) & others, QFileDevice::Permissions());
    client.track(QStringLiteral("Late"), QJsonObject());
    const QList<QJsonObject> records = stagedRecords(stagingPath());
    QCOMPARE(eventNames(records), QStringList{"Late"});
    // The early super property and login must have been dropped, not held back and applied once
    // the client was ready.
    QVERIFY(!records.first().value("properties").toObject().contains("early"));
    QVERIFY(!records.first().contains("login_id"));
}

void TestAnalytics::initialiseRefuses_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("distinctId");
    QTest::addColumn<int>("maxStaged");

    // Each row spoils one argument and keeps the other two valid, so a refusal can be put down to
    // that argument.
    QTest::newRow("no staging path") << QString() << kDistinctId << 10;
    QTest::newRow("empty distinct id") << "staging" << QString() << 10;
    QTest::newRow("distinct id too long") << "staging" << QString(256, 'a') << 10;
    QTest::newRow("no room") << "staging" << kDistinctId << 0;
}

void TestAnalytics::initialiseRefuses()
{
    QFETCH(QString, path);
    QFETCH(QString, distinctId);
    QFETCH(int, maxStaged);
    // An empty path must stay empty; with the folder in front it would no longer be the case under
    // test.
    const QString fullPath = path.isEmpty() ? path : m_home->dataDir() + '/' + path;

    AnalyticsClient client;
    QVERIFY(!client.initialise(fullPath, collectorUrl(), distinctId, false, maxStaged));
    client.track(QStringLiteral("Dropped"), QJsonObject());
    QCOMPARE(client.stagedCount(), 0);
    QVERIFY(!client.flush());
    // The rows' "staging" in the data folder is the same path as stagingPath(), so this shows that
    // a refused initialise() did not create the file.
    QVERIFY(!QFile::exists(stagingPath()));
}

void TestAnalytics::stagingSurvivesRestart()
{
    {
        // The block destroys this client before the next one opens the file, so the three events
        // can reach the second client through the disk alone.
        AnalyticsClient client;
        QVERIFY(initialise(client));
        QVERIFY(!initialise(client));   // a second initialise changes nothing
        trackNumbered(client, 1, 3);
    }
    AnalyticsClient restarted;
    QVERIFY(initialise(restarted));
    QCOMPARE(restarted.stagedCount(), 3);

    QSignalSpy finished(&restarted, &AnalyticsClient::flushFinished);
    QVERIFY(restarted.flush());
    QTRY_COMPARE(finished.count(), 1);
    // value(0) gives an empty request if none arrived, which fails the comparison instead of
    // reading past the list.
    QCOMPARE(eventNames(m_collector->requests().value(0).events()), (QStringList{"Event1", "Event2", "Event3"}));
}

void TestAnalytics::capDropsOldest()
{
    AnalyticsClient client;
    QVERIFY(initialise(client, 3));
    // With room for three, Event4 pushes out Event1 and Event5 pushes out Event2.
    trackNumbered(client, 1, 5);
    QCOMPARE(client.stagedCount(), 3);
    QCOMPARE(eventNames(stagedRecords(stagingPath())), (QStringList{"Event3", "Event4", "Event5"}));
}

void TestAnalytics::capAppliesToStagedFile()
{
    {
        AnalyticsClient client;
        QVERIFY(initialise(client));
        trackNumbered(client, 1, 5);
    }
    AnalyticsClient smaller;
    // The file holds five records written under the larger limit. Opening it with a limit of 2
    // drops the three oldest and must also shorten the file, not just the queue.
    QVERIFY(initialise(smaller, 2));
    QCOMPARE(eventNames(stagedRecords(stagingPath())), (QStringList{"Event4", "Event5"}));
}

void TestAnalytics::unreadableLinesKeptAside()
{
    // The second line is cut off, and the third is valid JSON but not an object; both must count
    // as unreadable without costing the good lines around them.
    const QByteArray content = R"({"event":"Kept1","properties":{}}
{"event":"Trunc
[1,2,3]
{"event":"Kept2","properties":{}}
)";
    QFile file(stagingPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    AnalyticsClient client;
    QVERIFY(initialise(client));
    QCOMPARE(client.stagedCount(), 2);
    QCOMPARE(eventNames(stagedRecords(stagingPath())), (QStringList{"Kept1", "Kept2"}));
    QFile broken(stagingPath() + ".broken");
    QVERIFY(broken.open(QIODevice::ReadOnly));
    // The file kept aside must match the original byte for byte, readable lines included.
    QCOMPARE(broken.readAll(), content);

    // Tracking must carry on in the new file, after the records that were recovered.
    client.track(QStringLiteral("Next"), QJsonObject());
    QCOMPARE(eventNames(stagedRecords(stagingPath())), (QStringList{"Kept1", "Kept2", "Next"}));
}

void TestAnalytics::invalidEventNameDropped()
{
    AnalyticsClient client;
    QVERIFY(initialise(client));
    // Refused are an empty name, a leading digit, a space and a length of 101. The two calls after
    // the loop are the accepted counterparts: a leading $ and a length of exactly 100.
    for (const QString &name : {QString(), QStringLiteral("9lives"), QStringLiteral("has space"), QString(101, 'a')})
        client.track(name, QJsonObject());
    client.track(QStringLiteral("$AppStart"), QJsonObject());
    client.track(QString(100, 'a'), QJsonObject());
    QCOMPARE(eventNames(stagedRecords(stagingPath())), (QStringList{"$AppStart", QString(100, 'a')}));
}

void TestAnalytics::flushSendsAndRemoves()
{
    AnalyticsClient client;
    QVERIFY(initialise(client));
    trackNumbered(client, 1, 2);
    QSignalSpy finished(&client, &AnalyticsClient::flushFinished);

    QVERIFY(client.flush());
    // The event loop has not run since the first flush(), so that send cannot have finished and
    // the second call must be refused.
    QVERIFY(!client.flush());   // one send at a time
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), true);

    QCOMPARE(m_collector->requests().size(), 1);
    const CollectorStub::Request request = m_collector->requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.target, QByteArray("/sa?project=production"));
    QCOMPARE(request.contentType, QByteArray("application/json"));
    QCOMPARE(eventNames(request.events()), (QStringList{"Event1", "Event2"}));
    // The queue in memory and the file must both be empty; a record left in the file would be sent
    // again after a restart.
    QCOMPARE(client.stagedCount(), 0);
    QVERIFY(stagedRecords(stagingPath()).isEmpty());
    QVERIFY(!client.flush());   // nothing left to send
}

// Checks that a finished send removes just what it sent. With a cap of 3, Event4 pushes out Event1
// while Event1 and Event2 are being sent, leaving 2, 3 and 4. Success must then remove Event2
// alone; taking two records off the front by count would lose Event3, which was never sent.
void TestAnalytics::eventsDuringSendStayStaged()
{
    AnalyticsClient client;
    QVERIFY(initialise(client, 3));
    trackNumbered(client, 1, 2);
    QSignalSpy finished(&client, &AnalyticsClient::flushFinished);
    QVERIFY(client.flush());
    // Arrive while the first two are on their way; Event1 is pushed out by the cap.
    trackNumbered(client, 3, 4);
    QTRY_COMPARE(finished.count(), 1);

    QCOMPARE(eventNames(m_collector->requests().first().events()), (QStringList{"Event1", "Event2"}));
    QCOMPARE(eventNames(stagedRecords(stagingPath())), (QStringList{"Event3", "Event4"}));
}

void TestAnalytics::failedSendKeepsEvents_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("collectorGone");

    QTest::newRow("server error") << 500 << false;
    // The stub sends no Location header, so there is nowhere to follow to; the redirect must count
    // as a failed send.
    QTest::newRow("redirect") << 302 << false;
    // The status is not used in this row, since nothing is listening to return it.
    QTest::newRow("refused connection") << 200 << true;
}

void TestAnalytics::failedSendKeepsEvents()
{
    QFETCH(int, status);
    QFETCH(bool, collectorGone);

    AnalyticsClient client;
    QVERIFY(initialise(client));
    trackNumbered(client, 1, 2);
    m_collector->setStatus(status);
    // Has to come after initialise(): a closed server reports port 0, so collectorUrl() would no
    // longer name the port that was in use.
    if (collectorGone)
        m_collector->close();
    QSignalSpy finished(&client, &AnalyticsClient::flushFinished);

    QVERIFY(client.flush());
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(eventNames(stagedRecords(stagingPath())), (QStringList{"Event1", "Event2"}));

    // A closed collector cannot take the second attempt, so this row ends here.
    if (collectorGone)
        return;
    // A second flush() must send the kept events, and 204 must count as success just like the
    // stub's default 200.
    m_collector->setStatus(204);
    QVERIFY(client.flush());
    // The spy still holds the signal of the failed send, so the second one brings the count to 2.
    QTRY_COMPARE(finished.count(), 2);
    QCOMPARE(finished.last().first().toBool(), true);
    QVERIFY(stagedRecords(stagingPath()).isEmpty());
}

void TestAnalytics::unusableCollectorNeverSends_data()
{
    QTest::addColumn<QString>("url");

    QTest::newRow("not configured") << QString();
    // Plain http as such is not the problem: the other tests use it with 127.0.0.1. The host makes
    // the difference here.
    QTest::newRow("plain http to another host") << "http://collector.example/sa";
    QTest::newRow("other scheme") << "ftp://127.0.0.1/sa";
    QTest::newRow("credentials") << "https://user:pw@collector.example/sa";
    QTest::newRow("malformed") << "https://";
}

void TestAnalytics::unusableCollectorNeverSends()
{
    QFETCH(QString, url);

    AnalyticsClient client;
    // An unusable URL stops the sending alone; initialise() must still succeed and events must
    // still be staged.
    QVERIFY(client.initialise(stagingPath(), url, kDistinctId, false, kMaxStaged));
    client.track(QStringLiteral("Staged"), QJsonObject());
    QVERIFY(!client.flush());
    QCOMPARE(eventNames(stagedRecords(stagingPath())), QStringList{"Staged"});
}

void TestAnalytics::flushFromAnotherThread()
{
    AnalyticsClient client;
    QVERIFY(initialise(client));
    QSignalSpy finished(&client, &AnalyticsClient::flushFinished);
    bool started = false;
    // The client belongs to the main thread, while both calls come from a thread that runs no
    // event loop of its own.
    std::unique_ptr<QThread> caller(QThread::create([&client, &started] {
        client.track(QStringLiteral("FromWorker"), QJsonObject());
        started = client.flush();
    }));
    caller->start();
    // wait() blocks this thread's event loop, so flush() must return without needing it. Once the
    // thread has ended, started can be read without a lock.
    QVERIFY(caller->wait(10000));
    QVERIFY(started);

    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(eventNames(m_collector->requests().first().events()), QStringList{"FromWorker"});
}

void TestAnalytics::stagingOffSendsFromMemory()
{
    AnalyticsClient client;
    QVERIFY(initialise(client));
    trackNumbered(client, 1, 1);
    // Must also clear Event1, which is already in the file, while the queue in memory keeps it;
    // hence the empty file and the count of 2 below.
    client.setStaging(false);
    trackNumbered(client, 2, 2);
    QVERIFY(stagedRecords(stagingPath()).isEmpty());
    QCOMPARE(client.stagedCount(), 2);

    // Switching back on must write the whole queue in order, including Event2, which was tracked
    // while the file was not in use.
    client.setStaging(true);
    QCOMPARE(eventNames(stagedRecords(stagingPath())), (QStringList{"Event1", "Event2"}));
}

void TestAnalytics::superPropertiesAndLoginId()
{
    AnalyticsClient client;
    QVERIFY(initialise(client));
    client.registerSuperProperties({{"$app_name", "ocuvi"}, {"shared", "super"}});
    // The second call must add to the first set, not replace it; the comparison below expects
    // properties from both.
    client.registerSuperProperties({{"platform_source", "PC"}});
    // "shared" is also a super property; the event's own value must win, and for this event alone,
    // as the last check shows.
    client.track(QStringLiteral("Anonymous"), {{"shared", "own"}, {"count", 3}});
    client.login(QString());   // ignored
    client.login(QStringLiteral("user-42"));
    client.track(QStringLiteral("SignedIn"), QJsonObject());

    const QList<QJsonObject> records = stagedRecords(stagingPath());
    QCOMPARE(records.size(), 2);
    const QJsonObject anonymous = records.at(0);
    QCOMPARE(anonymous.value("distinct_id").toString(), kDistinctId);
    QVERIFY(!anonymous.contains("login_id"));
    // Compares the whole object, so an unexpected extra property fails as well as a missing one.
    QCOMPARE(anonymous.value("properties").toObject(),
             (QJsonObject{{"$app_name", "ocuvi"}, {"platform_source", "PC"}, {"shared", "own"}, {"count", 3}}));

    const QJsonObject signedIn = records.at(1);
    // After login() the login id takes over distinct_id and the id given at initialise() moves to
    // anonymous_id. The record tracked before the login keeps its old identity.
    QCOMPARE(signedIn.value("distinct_id").toString(), QStringLiteral("user-42"));
    QCOMPARE(signedIn.value("login_id").toString(), QStringLiteral("user-42"));
    QCOMPARE(signedIn.value("anonymous_id").toString(), kDistinctId);
    QCOMPARE(signedIn.value("properties").toObject().value("shared").toString(), QStringLiteral("super"));
}

void TestAnalytics::loginIdGivenAtInitialise()
{
    AnalyticsClient client;
    // The true marks the id as a login id, so the first record must carry login_id without a call
    // to login().
    QVERIFY(client.initialise(stagingPath(), collectorUrl(), QStringLiteral("user-7"), true, kMaxStaged));
    client.track(QStringLiteral("Known"), QJsonObject());
    const QJsonObject record = stagedRecords(stagingPath()).value(0);
    QCOMPARE(record.value("distinct_id").toString(), QStringLiteral("user-7"));
    QCOMPARE(record.value("login_id").toString(), QStringLiteral("user-7"));
}

// Provides a QCoreApplication, whose event loop the sockets and QTRY_COMPARE need, without
// requiring a display. The moc include below is needed because the Q_OBJECT class is defined in a
// source file.
QTEST_GUILESS_MAIN(TestAnalytics)
#include "tst_analytics.moc"
