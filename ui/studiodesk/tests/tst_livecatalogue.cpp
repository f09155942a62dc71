/*
 * Checks how the live platform list is fetched, merged with its cache file and given its logos,
 * against a scripted local service. A test makes a temporary folder, builds a LiveManager on it,
 * sends one request through runRequest and then compares the manager's list and the files left in
 * the folder. One service fixture lives for the whole class, so a script set by one test stays in
 * force until the service is reset. Scripts and cache files must be in place before runRequest,
 * because that call sends the request and waits for its outcome.
 */
#include "LiveServiceFixture.h"
#include "TestSuite.h"

#include "studiodesk/livestream/LiveManager.h"

#include "CommonWebProxy.h"
#include "FileDownloader.h"

#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QString kPlatformsPath = QStringLiteral("/api/v1/live/platform/all");
// A picture in a text format, so the scripted service can serve it.
const QByteArray kLogoPicture = "/* XPM */\nstatic char *logo[] = {\"2 2 1 1\", \"a c #4B66EB\", \"aa\", \"aa\"};\n";

// The id is a raw JSON value so that a row can send it as a number (7) or as text ("12"). The name
// also feeds the key, so "Seven" gets "kSeven".
QJsonObject platform(const QJsonValue &id, const QString &name, const QString &logo = QString())
{
    return {{QStringLiteral("platformId"), id},
            {QStringLiteral("key"), QStringLiteral("k") + name},
            {QStringLiteral("name"), name},
            {QStringLiteral("logo"), logo},
            {QStringLiteral("nameLogo"), QString()},
            {QStringLiteral("rtmp"), QStringLiteral("rtmp://x")},
            {QStringLiteral("follow"), QString()},
            {QStringLiteral("config"), QJsonObject{{QStringLiteral("tutorial"), QStringLiteral("https://help")}}},
            {QStringLiteral("style"), 2}};
}

// Wraps the list in the service's envelope, with code, msg and the platforms under data. The cache
// file has no such envelope: there the platforms sit at the root.
QByteArray answer(const QJsonArray &platforms)
{
    const QJsonObject root{{QStringLiteral("code"), 0},
                           {QStringLiteral("msg"), QStringLiteral("ok")},
                           {QStringLiteral("data"), QJsonObject{{QStringLiteral("platforms"), platforms}}}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Keeps the order of the list, so comparing the result checks positions as well as ids and names.
// A platform 7 called Seven becomes "7:Seven".
QStringList namesOf(const QList<LivePlatInfo> &platforms)
{
    QStringList names;
    for (const LivePlatInfo &platform : platforms)
        names << QStringLiteral("%1:%2").arg(platform.platformId).arg(platform.name);
    return names;
}

} // namespace

class TestLiveCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // This check comes first because a failure in initTestCase makes Qt Test skip the test
        // functions, so none of them runs against a settings store that is not isolated.
        QVERIFY(settingsStoreIsIsolated());
        m_fixture = std::make_unique<LiveServiceFixture>(studioTestHome().path() + QStringLiteral("/catalogue-service"));
        QVERIFY(m_fixture->isReady());
    }
    void cleanupTestCase() { m_fixture.reset(); }

    void merge_data()
    {
        QTest::addColumn<QByteArray>("cache");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("fileWritten");

        // Both platforms are cached with every field the helper makes, more than the four that a
        // rewritten file may hold.
        const QByteArray cache = QJsonDocument(QJsonObject{{QStringLiteral("platforms"),
            QJsonArray{platform(7, QStringLiteral("Seven")), platform(12, QStringLiteral("Twelve"))}}}).toJson();
        // An answer that cannot be parsed must leave both the cached list and its file as they
        // were.
        QTest::newRow("cache only") << cache << QByteArray("not json")
                                    << QStringList{"7:Seven", "12:Twelve"} << false;
        QTest::newRow("new appended") << cache << answer({platform(30, QStringLiteral("Thirty"))})
                                      << QStringList{"7:Seven", "12:Twelve", "30:Thirty"} << true;
        // Platform 7 takes its new name but stays first, and 12 stays although the answer leaves
        // it out: the answer updates the list and does not replace it.
        QTest::newRow("known renamed in place, missing kept")
            << cache << answer({platform(7, QStringLiteral("Sieben"))}) << QStringList{"7:Sieben", "12:Twelve"} << true;
        QTest::newRow("empty answer changes nothing") << cache << answer({}) << QStringList{"7:Seven", "12:Twelve"} << false;
        // The text "12" must match the cached number 12. If it were taken as another id, the list
        // would end up with three entries instead of two.
        QTest::newRow("numeric text id") << cache << answer({platform(QStringLiteral("12"), QStringLiteral("Dozen"))})
                                         << QStringList{"7:Seven", "12:Dozen"} << true;
        // 4294967308 is 2^32 + 12, so an id cut to 32 bits would come out as 12. The empty cache
        // means that no file exists before the request.
        QTest::newRow("id above 2^31 whole") << QByteArray() << answer({platform(QStringLiteral("4294967308"), QStringLiteral("Big"))})
                                             << QStringList{"4294967308:Big"} << true;
        QTest::newRow("no data") << cache << QByteArray("{\"code\":0,\"msg\":\"ok\"}")
                                 << QStringList{"7:Seven", "12:Twelve"} << false;
    }

    void merge()
    {
        QFETCH(QByteArray, cache);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, expected);
        QFETCH(bool, fileWritten);

        QTemporaryDir folder;
        const QString cachePath = folder.path() + QStringLiteral("/liveplat.ini");
        // For an empty cache no file is made. Its time is then an invalid QDateTime, which differs
        // from the time of a file written later, so the same comparison covers a newly created
        // file.
        if (!cache.isEmpty())
            QVERIFY(writeFile(cachePath, cache));
        const QDateTime before = QFileInfo(cachePath).lastModified();
        QTest::qWait(20);   // a rewrite must show in the file's time

        // The manager is built after the cache file is in place and works on liveplat.ini in the
        // folder it is given.
        LiveManager manager(folder.path());
        QVERIFY(m_fixture->service().script(kPlatformsPath, 200, reply));
        runRequest(manager);

        QCOMPARE(namesOf(manager.getAllPlats()), expected);
        QCOMPARE(QFileInfo(cachePath).lastModified() != before, fileWritten);
        // Rows that expect no rewrite end here, since the file is either untouched or was never
        // made.
        if (!fileWritten)
            return;
        QFile file(cachePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray stored = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("platforms")).toArray();
        // The file must hold the merged list, not just the answer: in the "new appended" row the
        // answer has one platform and the file three.
        QCOMPARE(stored.size(), expected.size());
        for (const QJsonValue &entry : stored) {
            QStringList keys = entry.toObject().keys();
            keys.sort();
            // Address, key, tutorial and style come with the answer but must not reach the file.
            // The extra parentheses keep the commas of the braced list from splitting the macro's
            // arguments.
            QCOMPARE(keys, (QStringList{"logo", "name", "nameLogo", "platformId"}));
        }
    }

    void lookupKeepsTheWholeId()
    {
        QTemporaryDir folder;
        LiveManager manager(folder.path());
        QVERIFY(m_fixture->service().script(kPlatformsPath, 200,
                                            answer({platform(QStringLiteral("4294967308"), QStringLiteral("Big"))})));
        runRequest(manager);
        LivePlatInfo info;
        // 12 is what remains of 4294967308 in its low 32 bits, so a lookup that shortened ids
        // would wrongly find the platform here.
        QVERIFY(!manager.getPlatInfo(12, info));
        QVERIFY(manager.getPlatInfo(4294967308LL, info));
        QCOMPARE(info.name, QStringLiteral("Big"));
        // The tutorial address sits in the nested config object of the answer, so this also covers
        // reading one level down.
        QCOMPARE(info.tutorial, QStringLiteral("https://help"));
        QCOMPARE(info.style, 2);
    }

    // Logos come only over http(s), only while missing, and only as pictures.
    void logos()
    {
        QTemporaryDir folder;
        const QString base = m_fixture->service().baseUrl().toString();
        QVERIFY(m_fixture->service().script(QStringLiteral("/logo/a"), 200, kLogoPicture, 0, 0));
        QVERIFY(m_fixture->service().script(QStringLiteral("/logo/text"), 200, "no picture", 0, 0));
        // Platform 1 has a real picture as its logo and plain text as its name logo, platform 2
        // points to a local file, and platform 3 shares the logo address of platform 1 but already
        // has a file.
        QJsonObject pictureAndText = platform(1, QStringLiteral("One"), base + QStringLiteral("/logo/a"));
        pictureAndText.insert(QStringLiteral("nameLogo"), base + QStringLiteral("/logo/text"));
        const QJsonArray platforms{pictureAndText, platform(2, QStringLiteral("Two"), QStringLiteral("file:///etc/hostname")),
                                   platform(3, QStringLiteral("Three"), base + QStringLiteral("/logo/a"))};
        const QString folderPath = folder.path() + QStringLiteral("/liveplat");
        // The folder has to be made by hand, as writeFile creates the file but no missing
        // directories.
        QVERIFY(QDir().mkpath(folderPath));
        QVERIFY(writeFile(LiveManager::logoFilePath(folderPath, 3), "kept"));

        LiveManager manager(folder.path());
        QVERIFY(m_fixture->service().script(kPlatformsPath, 200, answer(platforms)));
        runRequest(manager);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(LiveManager::logoFilePath(folderPath, 1)), 20000);
        // The checks for absent files mean something only once no downloader is left; before that,
        // a file could simply be late.
        QTRY_VERIFY_WITH_TIMEOUT(manager.findChildren<FileDownloader *>().isEmpty(), 20000);
        QVERIFY(!QFile::exists(LiveManager::nameLogoFilePath(folderPath, 1)));
        QVERIFY(!QFile::exists(LiveManager::logoFilePath(folderPath, 2)));
        QFile kept(LiveManager::logoFilePath(folderPath, 3));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("kept"));
        // Two platforms name this address, yet one request is expected, because the logo file of
        // platform 3 was there beforehand.
        QCOMPARE(m_fixture->requestsTo(QStringLiteral("/logo/a")).size(), 1);
        QVERIFY(m_fixture->service().reset());
    }

    // The service's newest platform comes with a drawn logo and card mark,
    // which the studio keeps for its channel and its card.
    void builtInPlatformBringsItsDrawnLogo()
    {
        // Resets at the start too, because a failed check in an earlier test returns before that
        // test's own reset and would leave its scripts in force.
        QVERIFY(m_fixture->service().reset());
        QTemporaryDir folder;
        LiveManager manager(folder.path());
        runRequest(manager);
        LivePlatInfo beamline;
        QVERIFY(manager.getPlatInfo(3, beamline));
        QCOMPARE(beamline.name, QStringLiteral("Beamline"));
        const QString folderPath = folder.path() + QStringLiteral("/liveplat");
        // Waits for both conditions, since having no downloader could also mean that none has
        // started yet.
        QTRY_VERIFY_WITH_TIMEOUT(manager.findChildren<FileDownloader *>().isEmpty()
                                     && QFile::exists(LiveManager::nameLogoFilePath(folderPath, 3)),
                                 20000);
        for (const QString &path : {LiveManager::logoFilePath(folderPath, 3), LiveManager::nameLogoFilePath(folderPath, 3)}) {
            const QImage logo(path);
            QVERIFY2(!logo.isNull(), qPrintable(path));
            QVERIFY(logo.width() >= 48 && logo.width() == logo.height());
            // Drawn: an opaque mark in the middle, the corners left clear.
            QCOMPARE(qAlpha(logo.pixel(logo.width() / 2, logo.height() / 2)), 255);
            QCOMPARE(qAlpha(logo.pixel(0, 0)), 0);
        }
        QVERIFY(!QFile::exists(LiveManager::logoFilePath(folderPath, 1)));
    }

private:
    // WriteOnly replaces earlier content, and a short write counts as failure. The file closes
    // when the function returns, so a caller can read its size and time at once.
    static bool writeFile(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }

    // One request; its answer has been merged when the spy returns.
    static void runRequest(LiveManager &manager)
    {
        manager.requestAllLivePlats();
        // The proxy is looked up after the request, as a child of the manager. The spies still
        // catch the outcome, because the network answer needs the event loop, which first runs in
        // the wait below.
        auto *proxy = manager.findChild<CommonWebProxy *>();
        QVERIFY(proxy);
        QSignalSpy succeeded(proxy, &CommonWebProxy::signalCommonRequestSucced);
        QSignalSpy failed(proxy, &CommonWebProxy::signalCommonRequestFailed);
        // Either signal ends the wait, because some rows send answers that the manager cannot use
        // and check the list afterwards.
        QTRY_VERIFY_WITH_TIMEOUT(succeeded.count() + failed.count() == 1, 20000);
    }

    std::unique_ptr<LiveServiceFixture> m_fixture;
};

// The .moc file included below is needed because this Q_OBJECT class is defined in a .cpp file and
// not in a header.
OCUVI_TEST_CLASS(TestLiveCatalogue)
#include "tst_livecatalogue.moc"
