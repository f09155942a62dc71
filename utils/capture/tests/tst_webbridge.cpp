#include "CoreEngine.h"
#include "nativeBridge/GlobalWebBridge.h"
#include "QCefManager.h"
#include "QCefWebPage.h"
#include "nativeBridge/VyoWebBridge.h"
#include "nativeBridge/VyoWebView.h"
#include "WebEngineTestSetup.h"
#include "msgTransManager.h"

#include "TestSuite.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebChannel>
#include <QtTest>

namespace {
constexpr int kEngineTimeoutMs = 30000;

const bool kWebEngineReady = prepareWebEngineForTests();

// Logs every call of the page-side client API as "key|data".
const char kClientPage[] = "<html><head><script>"
                           "window.vyoClientAPI = { callback: function(key, data) {"
                           " console.log(key + '|' + data); } };"
                           "</script></head><body>client</body></html>";
}

class TestWebBridge : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void newViewOffersOnlyTheGlobalBridge();
    void registeredBridgesRelayCallJsOnce();
    void pageRequestsBecomeViewSignals_data();
    void pageRequestsBecomeViewSignals();
    void closeWindowHidesThenCloses();
    void pageLoadFinishedSetsFlagEachTime();
    void tokenRefreshCallsPageOncePerBridge_data();
    void tokenRefreshCallsPageOncePerBridge();

private:
    QTemporaryDir m_dir;
    QString m_pagePath;
};

void TestWebBridge::initTestCase()
{
    QVERIFY(kWebEngineReady);
    QVERIFY(m_dir.isValid());
    QVERIFY(QCefManager::instance()->initCef(webEngineTestFolder() + "/cef", QString()));
    m_pagePath = m_dir.filePath("client.html");
    QFile page(m_pagePath);
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write(kClientPage);
}

void TestWebBridge::cleanupTestCase()
{
    QCefManager::instance()->deinitCef();
}

void TestWebBridge::newViewOffersOnlyTheGlobalBridge()
{
    VyoWebView view(false);
    const QHash<QString, QObject *> objects = view.webPage()->webChannel()->registeredObjects();
    QCOMPARE(objects.keys(), QStringList{"widget"});
    QCOMPARE(objects.value("widget"), view.globalBridge());
    QCOMPARE(view.globalBridge()->view(), &view);
    QCOMPARE(view.theme(), VyoWebView::Dark);
}

// A page listening on "widget" hears every bridge's callJs exactly once.
void TestWebBridge::registeredBridgesRelayCallJsOnce()
{
    VyoWebView view(false);
    auto *other = new VyoWebBridge(&view, &view);
    view.registerObject(other, "other");
    view.registerObject(view.globalBridge(), "again");
    QSignalSpy relayed(view.globalBridge(), &VyoWebBridge::callJs);

    emit other->callJs("show", "{\"a\":1}");
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(relayed.takeFirst(), (QVariantList{"show", "{\"a\":1}"}));

    emit view.globalBridge()->callJs("own", "{}");
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(view.webPage()->webChannel()->registeredObjects().size(), 3);
}

void TestWebBridge::pageRequestsBecomeViewSignals_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("viewSignal");
    QTest::addColumn<bool>("carriesText");
    QTest::newRow("link") << QByteArray("linkView") << QByteArray(SIGNAL(signalOpenUrl(QString))) << true;
    QTest::newRow("link with token") << QByteArray("linkViewWithCtoken")
                                     << QByteArray(SIGNAL(signalOpenUrlWithCToken(QString))) << true;
    QTest::newRow("message") << QByteArray("postMessage") << QByteArray(SIGNAL(signalReceiveMessage(QString)))
                             << true;
    QTest::newRow("refresh") << QByteArray("ocuviRefreshInfo") << QByteArray(SIGNAL(signalRefresh())) << false;
}

// The page calls the global bridge by name, as the web channel does.
void TestWebBridge::pageRequestsBecomeViewSignals()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, viewSignal);
    QFETCH(bool, carriesText);
    VyoWebView view(false);
    QSignalSpy spy(&view, viewSignal.constData());
    QVERIFY(spy.isValid());
    const QString text = "https://example.invalid/page?x=1";

    const bool called = carriesText
        ? QMetaObject::invokeMethod(view.globalBridge(), method.constData(), Q_ARG(QString, text))
        : QMetaObject::invokeMethod(view.globalBridge(), method.constData());
    QVERIFY(called);
    QCOMPARE(spy.count(), 1);
    if (carriesText)
        QCOMPARE(spy.first().first().toString(), text);
}

void TestWebBridge::closeWindowHidesThenCloses()
{
    VyoWebView view(false);
    QStringList order;
    connect(&view, &VyoWebView::signalHide, this, [&] { order << "hide"; });
    connect(&view, &VyoWebView::signalCloseWindow, this, [&] { order << "close"; });

    view.globalBridge()->closeWindow();
    QCOMPARE(order, (QStringList{"hide", "close"}));
}

void TestWebBridge::pageLoadFinishedSetsFlagEachTime()
{
    VyoWebView view(false);
    QSignalSpy finished(&view, &VyoWebView::signalPageLoadFinished);
    QVERIFY(!view.isLoadedFinished());

    view.globalBridge()->pageLoadFinished();
    view.globalBridge()->pageLoadFinished();
    QVERIFY(view.isLoadedFinished());
    QCOMPARE(finished.count(), 2);

    view.resetLoadedFinishedFlag();
    QVERIFY(!view.isLoadedFinished());
    VyoWebBridge orphan(nullptr, nullptr);
    orphan.pageLoadFinished();   // a bridge without a view ignores the page
    orphan.slotRefreshTokenFinished(true);
    QCOMPARE(finished.count(), 2);
}

void TestWebBridge::tokenRefreshCallsPageOncePerBridge_data()
{
    QTest::addColumn<bool>("refreshed");
    QTest::addColumn<int>("calls");
    QTest::newRow("refreshed") << true << 3;
    QTest::newRow("refresh failed") << false << 0;
}

void TestWebBridge::tokenRefreshCallsPageOncePerBridge()
{
    QFETCH(bool, refreshed);
    QFETCH(int, calls);
    VyoEngine::CoreEngine::instance()->getLoginObject()->setLoginTokens("fresh-token", "refresh", "secret",
                                                                       QDateTime::currentDateTimeUtc().addSecs(600));
    VyoWebView view(false);
    view.registerObject(new VyoWebBridge(&view, &view), "second");
    view.registerObject(new GlobalWebBridge(&view), "third");
    QStringList console;
    connect(view.webPage(), &QCefWebPage::javaScriptConsoleMessage, this,
            [&](int, const QString &message) { console << message; });
    QSignalSpy loaded(view.webPage(), &QCefWebPage::loadFinished);
    view.load(QUrl::fromLocalFile(m_pagePath).toString());
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), kEngineTimeoutMs);

    emit msgTransManager::getInstance()->signal_refreshTokenFinished(refreshed);
    // Scripts run in order: the marker comes after every token call.
    view.globalBridge()->runJavaScript("console.log('marker')");
    QTRY_VERIFY_WITH_TIMEOUT(console.contains("marker"), kEngineTimeoutMs);
    QCOMPARE(console.count("updateAToken|fresh-token"), calls);
    VyoEngine::CoreEngine::instance()->getLoginObject()->clearLoginInfo();
}

OCUVI_TEST_CLASS(TestWebBridge)

#include "tst_webbridge.moc"
