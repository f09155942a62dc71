/*
 * Checks what starting and stopping QCefManager does to the default web engine profile and its
 * folders, and that a plain web engine page gets the channel transport. Each test starts the
 * manager itself and cleanup() stops it afterwards, so the tests do not inherit each other's cache
 * folder. main() sets up the environment and hands over to TestSuite::run.
 */
#include "QCefManager.h"

#include "TempHome.h"
#include "TestSuite.h"
#include "WebEngineTestSetup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtTest>

class TestWebViewHost : public QObject
{
    Q_OBJECT

private slots:
    void initPointsProfileAtCacheFolder();
    void secondInitChangesNothing();
    void deinitAllowsInitAgain();
    void uncreatableFolderIsLoggedAndEngineRuns();
    void pageSeesWebChannelTransport();
    void cleanup();

private:
    // Shared by the tests, which each start the manager on subfolders of their own.
    const QString m_root = webEngineTestFolder() + QStringLiteral("/webviewhost");
};

// Runs after a failed test too, so one that returned early from a QVERIFY does not leave the
// manager started for the next.
void TestWebViewHost::cleanup()
{
    QCefManager::instance()->deinitCef();
}

void TestWebViewHost::initPointsProfileAtCacheFolder()
{
    const QString cacheDir = m_root + "/data/cefcache";
    QVERIFY(QCefManager::instance()->initCef(cacheDir, QString()));

    QVERIFY(QCefManager::instance()->isInitialized());
    QCOMPARE(QCefManager::instance()->cacheDir(), cacheDir);
    QVERIFY(QDir(cacheDir + "/cache").exists());
    QVERIFY(QDir(cacheDir + "/storage").exists());
    QCOMPARE(QWebEngineProfile::defaultProfile()->cachePath(), cacheDir + "/cache");
    QCOMPARE(QWebEngineProfile::defaultProfile()->persistentStoragePath(), cacheDir + "/storage");
}

void TestWebViewHost::secondInitChangesNothing()
{
    const QString first = m_root + "/first";
    const QString second = m_root + "/second";
    QVERIFY(QCefManager::instance()->initCef(first, QString()));
    // The second call still answers true, but the first folder stays in use and the second is not
    // even created.
    QVERIFY(QCefManager::instance()->initCef(second, QString()));

    QCOMPARE(QCefManager::instance()->cacheDir(), first);
    QCOMPARE(QWebEngineProfile::defaultProfile()->cachePath(), first + "/cache");
    QVERIFY(!QDir(second).exists());
}

void TestWebViewHost::deinitAllowsInitAgain()
{
    const QString first = m_root + "/before";
    const QString again = m_root + "/again";
    QVERIFY(QCefManager::instance()->initCef(first, QString()));
    QCefManager::instance()->deinitCef();
    QVERIFY(!QCefManager::instance()->isInitialized());
    QVERIFY(QCefManager::instance()->cacheDir().isEmpty());
    QCefManager::instance()->deinitCef();   // stopping twice is harmless

    QVERIFY(QCefManager::instance()->initCef(again, QString()));
    QVERIFY(QCefManager::instance()->isInitialized());
    QCOMPARE(QWebEngineProfile::defaultProfile()->persistentStoragePath(), again + "/storage");
}

void TestWebViewHost::uncreatableFolderIsLoggedAndEngineRuns()
{
    // A plain file stands where a parent folder is needed, so creating cefcache below it must
    // fail. m_root has to exist by now, since open() creates the file but no folders.
    const QString blocker = m_root + "/blocker";
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    // Has to be set before the call that logs; Qt Test also fails the test if the warning does not
    // come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cache folder create failed"));
    QVERIFY(QCefManager::instance()->initCef(blocker + "/cefcache", QString()));
    QVERIFY(QCefManager::instance()->isInitialized());
}

// Pages reach the studio's objects through qt.webChannelTransport.
void TestWebViewHost::pageSeesWebChannelTransport()
{
    QVERIFY(QCefManager::instance()->initCef(m_root + "/page", QString()));

    QWebEngineView view;
    QWebChannel channel;
    view.page()->setWebChannel(&channel);
    bool loaded = false;
    // Keeps the result of the load, so a failed load runs into the timeout instead of passing.
    connect(view.page(), &QWebEnginePage::loadFinished, this, [&](bool ok) { loaded = ok; });
    view.setHtml("<html><body>channel</body></html>");
    view.resize(320, 240);
    view.show();
    QTRY_VERIFY_WITH_TIMEOUT(loaded, 30000);

    // The answer arrives later through the event loop. Until then the string is empty, which
    // cannot match "object".
    QString transportType;
    view.page()->runJavaScript("typeof qt === 'undefined' ? 'no qt' : typeof qt.webChannelTransport",
                               [&](const QVariant &result) { transportType = result.toString(); });
    QTRY_COMPARE_WITH_TIMEOUT(transportType, QString("object"), 30000);
}

OCUVI_TEST_CLASS(TestWebViewHost)

int main(int argc, char **argv)
{
    // Both of these come before QApplication, so what they set up is in place when Qt starts; the
    // temporary home also outlives the application object.
    prepareWebEngineForTests();
    TempHome home;
    QApplication app(argc, argv);
    return TestSuite::run(argc, argv);
}

#include "tst_webviewhost.moc"
