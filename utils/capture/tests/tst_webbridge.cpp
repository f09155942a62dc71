/*
 * Drives the bridge between web pages and the native application through real browser views, a
 * locally started service and synthetic input. initTestCase brings up the engine, a temporary home
 * and the service once, and the tests share them until cleanupTestCase. Tests that need a page go
 * through loadPage, whose client page logs the calls it receives, so native-to-page traffic is
 * checked by reading the console. A recurring axis is where the page came from: the same request
 * is made from the service's page and from a local file, and the answers must differ. The
 * remaining tests call static helpers, menus and message widgets directly and need no page.
 */
#include "CoreEngine.h"
#include "nativeBridge/GlobalWebBridge.h"
#include "QCefManager.h"
#include "QCefWebPage.h"
#include "nativeBridge/VyoWebBridge.h"
#include "nativeBridge/VyoWebView.h"
#include "CSaTrack.h"
#include "LocalServiceProcess.h"
#include "MessageCapture.h"
#include "TempHome.h"
#include "VyoSettings.h"
#include "SimpleMessagePopup.h"
#include "VyoMessageBox.h"
#include "VyoWidgets/VyoMenuEx.h"
#include "WebEngineTestSetup.h"
#include "msgTransManager.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QStandardPaths>
#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMessageAuthenticationCode>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidgetAction>

#include "TestSuite.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebChannel>
#include <QtTest>

namespace {
// An upper bound and not a delay: the QTRY macros return as soon as their condition holds, so a
// passing run does not spend this time.
constexpr int kEngineTimeoutMs = 30000;

// Initialised together with the file's globals, so the preparation has already run when the first
// test function starts. initTestCase checks the result, since a global initialiser cannot fail a
// test.
const bool kWebEngineReady = prepareWebEngineForTests();

// Logs every call of the page-side client API as "key|data".
const char kClientPage[] = "<html><head><script>"
                           "window.vyoClientAPI = { callback: function(key, data) {"
                           " console.log(key + '|' + (typeof data === 'string' ? data : JSON.stringify(data))); } };"
                           "</script></head><body>client</body></html>";
// The leading slash matters: these paths are appended directly to a base address, in one place
// straight after a port number.
const QString kServicePage = QStringLiteral("/page/client");
const QString kDownloadPage = QStringLiteral("/page/download");
// A page that saves a file the moment it is asked to.
const char kDownloadingPage[] = "<html><body><a id='d' download='invoice.desktop'"
                                " href='data:application/octet-stream;base64,W0Rlc2t0b3AgRW50cnld'>x</a></body></html>";

// Answers the next "Save File" dialog with target (empty: closes it).
void answerSaveDialog(const QString &target, bool *asked)
{
    // The timer has to be armed before the dialog opens, because it fires inside the dialog's own
    // event loop while the caller is blocked. The captures are copies, as this function has
    // returned by then; the bool behind asked must stay alive until a dialog has been answered.
    QTimer::singleShot(20, [=] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // The cast gives null both when nothing modal is open and when the modal widget is of
        // another type. Either way the function arms itself again and looks 20 ms later.
        if (!dialog) {
            answerSaveDialog(target, asked);
            return;
        }
        *asked = true;
        if (target.isEmpty()) {
            dialog->reject();
            return;
        }
        // selectFile leaves the name alone while the name field has the
        // focus, so the page's own proposal would be saved: type it instead.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // Without the field the dialog is still closed, otherwise its event loop would keep the
        // test waiting for a user.
        if (!name) {
            qWarning("the save dialog has no name field");
            dialog->reject();
            return;
        }
        name->setText(target);
        // accept() is protected in QFileDialog, so it is reached by name through the meta-object.
        // The direct connection runs it at once, after the text has been set.
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    });
}
// Written to the services file in initTestCase and used again to compute the expected signatures,
// so both sides sign alike. The expected texts in parameterSignature_data spell it out and have to
// change with it.
const QString kSignWord = QStringLiteral("testkey");

// Counts the mouse events that reach a widget.
class MouseCounter : public QObject
{
public:
    // Kept in order of arrival, so a test can check the sequence as well as the number.
    QList<QEvent::Type> seen;

protected:
    // Works as an event filter installed on the watched widget. Returning false lets the event
    // continue to the widget, so counting does not change what is being observed.
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Paint, hover, focus and other events pass uncounted, so the size of the list is exactly
        // the number of these four mouse events.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
            || event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonDblClick)
            seen << event->type();
        return false;
    }
};
}

// Qt Test runs the private slots in the order of declaration and feeds each one from the slot of
// the same name ending in _data, if there is one. The helpers are kept out of the slots section so
// that they are not run as tests.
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
    void parameterSignature_data();
    void parameterSignature();
    void callbackKeys_data();
    void callbackKeys();
    void signaturesForAServicePage();
    void originGate_data();
    void originGate();
    void downloadsOnlyFromTheService_data();
    void downloadsOnlyFromTheService();
    void pageConfirmButtons_data();
    void pageConfirmButtons();
    void pageConfirmAnswers_data();
    void pageConfirmAnswers();
    void contextMenuKeepsThePageActions();
    void stripForwarding_data();
    void stripForwarding();
    void menuPlacement_data();
    void menuPlacement();
    void menuWidgetItemsShareOneWidth();
    void pageMessageDuration_data();
    void pageMessageDuration();

private:
    // A view showing the client page, from the service or from a file.
    void loadPage(VyoWebView *view, bool fromService, QStringList *console);
    void signIn(quint64 userId);

    QTemporaryDir m_dir;
    // The client page as a local file, the counterpart of the same page served at kServicePage.
    QString m_pagePath;
    std::unique_ptr<TempHome> m_home;
    // Members are destroyed in reverse order, so the service goes before the home that contains
    // its data folder, even if cleanupTestCase did not reset them.
    std::unique_ptr<LocalServiceProcess> m_service;
};

// The steps depend on each other: the home must exist before the services file and the service's
// data folder can be placed in it, and the service must have started before its base address is
// read and pages are handed to it.
void TestWebBridge::initTestCase()
{
    QVERIFY(kWebEngineReady);
    QVERIFY(m_dir.isValid());
    QVERIFY(QCefManager::instance()->initCef(webEngineTestFolder() + "/cef", QString()));
    m_pagePath = m_dir.filePath("client.html");
    QFile page(m_pagePath);
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write(kClientPage);
    page.close();
    m_home = std::make_unique<TempHome>();
    QVERIFY(m_home->isValid());
    const QString services = m_home->writeFile(QStringLiteral("config/Ocuvi/bridge-services.ini"),
                                               "[web]\nsignWord=" + kSignWord.toUtf8() + "\n");
    // The settings reach the code under test through environment variables, so they are set here,
    // before any test creates a view.
    qputenv("OCUVI_SERVICES_FILE", services.toUtf8());
    m_service = std::make_unique<LocalServiceProcess>(m_home->dataDir() + QStringLiteral("/localservice"));
    // The service's own output becomes the failure message, which shows why it did not start.
    QVERIFY2(m_service->start(), qPrintable(m_service->output()));
    qputenv("OCUVI_SERVICE_BASE_URL", m_service->baseUrl().toString().toUtf8());
    QVERIFY(m_service->servePage(kServicePage, kClientPage));
    QVERIFY(m_service->servePage(kDownloadPage, kDownloadingPage));
}

// Undoes the setup with the engine first, so no page is still running when the service stops. The
// home goes last because the service keeps its data below it.
void TestWebBridge::cleanupTestCase()
{
    QCefManager::instance()->deinitCef();
    m_service.reset();
    // The variables belong to the process, and would otherwise go on pointing to a stopped service
    // and a deleted file.
    qunsetenv("OCUVI_SERVICE_BASE_URL");
    qunsetenv("OCUVI_SERVICES_FILE");
    VyoEngine::CoreEngine::instance()->clearSignedInUser();
    m_home.reset();
}

// Returns once the view has reported a finished load, with console collecting every message the
// page logs from the start of loading. Pages from the two sources have the same content, so any
// difference in behaviour comes from the address.
void TestWebBridge::loadPage(VyoWebView *view, bool fromService, QStringList *console)
{
    connect(view->webPage(), &QCefWebPage::javaScriptConsoleMessage, this,
            [console](int, const QString &message) { *console << message; });
    // The spy records only what is emitted after its construction, so it has to exist before
    // load() is called.
    QSignalSpy loaded(view->webPage(), &QCefWebPage::loadFinished);
    view->load(fromService ? m_service->baseUrl().toString() + kServicePage : QUrl::fromLocalFile(m_pagePath).toString());
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), kEngineTimeoutMs);
}

// Gives the engine a user and tokens that stay valid for ten minutes. Other tests look for these
// exact values: the access token in the bridge's answers, and the login secret as the key of the
// header signature. An id of 0 stands for a session without a user id.
void TestWebBridge::signIn(quint64 userId)
{
    VyoEngine::SessionUser user;
    user.userId = userId;
    user.telephone = QStringLiteral("555-0100");
    user.nickName = QStringLiteral("Presenter");
    VyoEngine::CoreEngine::instance()->setSignedInUser(user);
    VyoEngine::CoreEngine::instance()->getLoginObject()->setLoginTokens(
        "fresh-token", "refresh", "login-secret", QDateTime::currentDateTimeUtc().addSecs(600));
}

void TestWebBridge::newViewOffersOnlyTheGlobalBridge()
{
    VyoWebView view(false);
    const QHash<QString, QObject *> objects = view.webPage()->webChannel()->registeredObjects();
    // Compares the whole list of names, so an additional object registered by default fails the
    // test just as a missing one does.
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
    // Registers the global bridge a second time under another name. The relay must not connect it
    // to itself, or its own callJs would be heard twice or go round in a loop.
    view.registerObject(view.globalBridge(), "again");
    QSignalSpy relayed(view.globalBridge(), &VyoWebBridge::callJs);

    emit other->callJs("show", "{\"a\":1}");
    QCOMPARE(relayed.count(), 1);
    // takeFirst also empties the spy, so the count of 1 below belongs to the second emission
    // alone.
    QCOMPARE(relayed.takeFirst(), (QVariantList{"show", "{\"a\":1}"}));

    emit view.globalBridge()->callJs("own", "{}");
    QCOMPARE(relayed.count(), 1);
    // The three are "widget", which the view registers itself, plus "other" and "again".
    QCOMPARE(view.webPage()->webChannel()->registeredObjects().size(), 3);
}

void TestWebBridge::pageRequestsBecomeViewSignals_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("viewSignal");
    QTest::addColumn<bool>("carriesText");
    // SIGNAL() yields the signature as text, which lets a table row name the signal. QSignalSpy
    // accepts this form in its string constructor.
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
    // A signature that matches no signal gives an invalid spy that would merely count nothing, so
    // a misspelt row is caught here.
    QVERIFY(spy.isValid());
    const QString text = "https://example.invalid/page?x=1";

    // invokeMethod returns false if no invokable method has this name and these arguments.
    // Renaming a bridge method or changing its parameter therefore fails the test, as it would
    // break the pages that call it.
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
    // Both handlers append to one list, which records the order between two signals; two separate
    // spies could only show that each was emitted.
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
    // The second call shows that the signal follows each report from the page and not just the
    // change of the flag from false to true.
    view.globalBridge()->pageLoadFinished();
    QVERIFY(view.isLoadedFinished());
    QCOMPARE(finished.count(), 2);

    // Resetting clears the flag silently: the count is still 2 at the end.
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
    QTest::addColumn<bool>("servicePage");
    QTest::addColumn<int>("calls");
    // Three bridges are registered on the view: the built-in "widget", "second" and "third". Each
    // one passes the token on once, hence 3.
    QTest::newRow("refreshed") << true << true << 3;
    QTest::newRow("refresh failed") << false << true << 0;
    QTest::newRow("refreshed, page of a file") << true << false << 0;
}

void TestWebBridge::tokenRefreshCallsPageOncePerBridge()
{
    QFETCH(bool, refreshed);
    QFETCH(bool, servicePage);
    QFETCH(int, calls);
    VyoEngine::CoreEngine::instance()->getLoginObject()->setLoginTokens("fresh-token", "refresh", "secret",
                                                                       QDateTime::currentDateTimeUtc().addSecs(600));
    VyoWebView view(false);
    view.registerObject(new VyoWebBridge(&view, &view), "second");
    view.registerObject(new GlobalWebBridge(&view), "third");
    QStringList console;
    loadPage(&view, servicePage, &console);

    emit msgTransManager::getInstance()->signal_refreshTokenFinished(refreshed);
    // Scripts run in order: the marker comes after every token call.
    view.globalBridge()->runJavaScript("console.log('marker')");
    QTRY_VERIFY_WITH_TIMEOUT(console.contains("marker"), kEngineTimeoutMs);
    // The rows expecting 0 have no event to wait for. Once the marker has arrived, earlier calls
    // would be in the console too, so their absence can be checked without a fixed delay.
    QCOMPARE(console.count("updateAToken|fresh-token"), calls);
    // The login object is shared by the whole process, so the tokens are taken away again before
    // the next row.
    VyoEngine::CoreEngine::instance()->getLoginObject()->clearLoginInfo();
}

void TestWebBridge::parameterSignature_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("signedText");

    // Traced: "key" is dropped and "c" skipped as empty, which leaves b=2 and a=1. The time stamp
    // 77 joins them, the names are sorted to a, b, timeStamp, and the sign word is appended last
    // as "key", outside the sorting.
    QTest::newRow("example: key dropped, empty skipped, ordered")
        << QByteArray(R"({"b":2,"a":1,"key":"x","c":""})") << "a=1&b=2&timeStamp=77&key=testkey";
    // The page cannot choose the time: its "1" gives way to 77. Booleans are written as true and
    // numbers in their plain form, 1.5.
    QTest::newRow("page time stamp replaced") << QByteArray(R"({"timeStamp":"1","z":true,"y":1.5})")
                                              << "timeStamp=77&y=1.5&z=true&key=testkey";
    QTest::newRow("null, arrays and objects skipped") << QByteArray(R"({"n":null,"l":[1],"o":{"a":1},"s":"v"})")
                                                      << "s=v&timeStamp=77&key=testkey";
}

void TestWebBridge::parameterSignature()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, signedText);
    // The signature is the MD5 of the signed text in lower-case hex, calculated here independently
    // of the bridge.
    const QString expected =
        QString::fromLatin1(QCryptographicHash::hash(signedText.toUtf8(), QCryptographicHash::Md5).toHex());
    QCOMPARE(GlobalWebBridge::parameterSignature(QJsonDocument::fromJson(json).object(), "77", kSignWord), expected);
    // Without a sign word there is no signature: the result is empty and not a hash of the text
    // alone.
    QCOMPARE(GlobalWebBridge::parameterSignature(QJsonDocument::fromJson(json).object(), "77", QString()), QString());
}

void TestWebBridge::callbackKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("accepted");

    // Accepted keys are a quoted text, a dotted identifier path or a number: forms that name a
    // callback without running anything.
    QTest::newRow("quoted key") << "'confirm-1'" << true;
    QTest::newRow("double-quoted key") << "\"confirm\"" << true;
    QTest::newRow("identifier path") << "app.dialogs.onConfirm" << true;
    QTest::newRow("number") << "42" << true;
    QTest::newRow("script") << "a');alert(1)//" << false;
    QTest::newRow("call") << "alert(1)" << false;
    // It begins and ends with a quote, so looking at the two ends is not enough; a quote in
    // between has to be refused too.
    QTest::newRow("quote inside a quoted key") << "'a'+alert(1)+'b'" << false;
    QTest::newRow("empty") << "" << false;
}

void TestWebBridge::callbackKeys()
{
    QFETCH(QString, key);
    QFETCH(bool, accepted);
    QCOMPARE(GlobalWebBridge::isSafeCallbackKey(key), accepted);
}

// A page of the service gets signatures, the token and its storage.
void TestWebBridge::signaturesForAServicePage()
{
    signIn(7);
    VyoWebView view(false);
    QStringList console;
    loadPage(&view, true, &console);
    GlobalWebBridge *bridge = view.globalBridge();
    // Taken before any signature is requested, so the time stamp in the answer can be equal or
    // later but not earlier.
    const QString time = QString::number(VyoEngine::CoreEngine::instance()->getServerTime());

    // An empty object, an array and text that is not JSON all give an empty answer, not a
    // signature over nothing.
    for (const char *refused : {"{}", "[1,2]", "not json"})
        QCOMPARE(bridge->generateSignKey(QString::fromLatin1(refused)), QString());
    const QJsonObject signKey = QJsonDocument::fromJson(bridge->generateSignKey(R"({"b":2,"a":1})").toUtf8()).object();
    QVERIFY(signKey.value("timeStamp").toString().toULongLong() >= time.toULongLong());
    // The time stamp is not known beforehand, so the expected signature is recomputed from the one
    // in the answer.
    QCOMPARE(signKey.value("signKey").toString(),
             GlobalWebBridge::parameterSignature(QJsonObject{{"a", 1}, {"b", 2}}, signKey.value("timeStamp").toString(),
                                                 kSignWord));

    QCOMPARE(bridge->generateHeaders("not json"), QStringLiteral("{}"));
    // Header signatures follow other rules than parameterSignature: the empty "e" stays in as
    // "e=", while "key" is dropped here too. The signed text is a=1&e=&timeStamp=<ts>, under
    // HMAC-SHA256 with the login secret as key.
    const QJsonObject headers = QJsonDocument::fromJson(bridge->generateHeaders(R"({"e":"","a":1,"key":"k"})").toUtf8()).object();
    const QString ts = headers.value("X-VYO-TS").toString();
    const QByteArray signedText = "a=1&e=&timeStamp=" + ts.toUtf8();
    QCOMPARE(headers.value("X-VYO-SIGN").toString(),
             QString::fromLatin1(QMessageAuthenticationCode::hash(signedText, "login-secret", QCryptographicHash::Sha256).toHex()));
    QCOMPARE(headers.value("X-APP-ID").toString(), QStringLiteral("ocuvi"));
    QCOMPARE(headers.value("X-VYO-UID").toString(), QStringLiteral("7"));
    QVERIFY(!headers.value("X-VYO-DEVICE-MAP").toString().isEmpty());
    // An array has no named parameters, so the time stamp is the only thing signed; the request is
    // still answered.
    const QJsonObject arrayHeaders = QJsonDocument::fromJson(bridge->generateHeaders("[3]").toUtf8()).object();
    QCOMPARE(arrayHeaders.value("X-VYO-SIGN").toString(),
             QString::fromLatin1(QMessageAuthenticationCode::hash("timeStamp=" + arrayHeaders.value("X-VYO-TS").toString().toUtf8(),
                                                                  "login-secret", QCryptographicHash::Sha256).toHex()));

    QCOMPARE(bridge->generateToken(), QStringLiteral(R"({"x-ocuvi-access-token":"fresh-token"})"));
    bridge->storageSet("k", "v");
    bridge->cookieSet("c", "w");
    QCOMPARE(bridge->storageGet("k"), QStringLiteral("v"));
    QCOMPARE(bridge->cookieGet("c"), QStringLiteral("w"));
    QVERIFY(bridge->storageRemove("k"));
    QCOMPARE(bridge->storageGet("k"), QString());
    // A name of 300 characters is not stored, and reading it back gives an empty string just like
    // a name never set.
    bridge->storageSet(QString(300, 'k'), "v");
    QCOMPARE(bridge->storageGet(QString(300, 'k')), QString());

    // Changes the session under a page that is already loaded. The headers follow the current
    // user, and without a user id X-VYO-UID is left out entirely, not sent as 0.
    signIn(0);
    const QJsonObject anonymous = QJsonDocument::fromJson(bridge->generateHeaders("{}").toUtf8()).object();
    QVERIFY(!anonymous.contains("X-VYO-UID"));
    const QJsonObject client = QJsonDocument::fromJson(bridge->clientInfo().toUtf8()).object();
    QCOMPARE(client.value("OSType").toString(), QStringLiteral("Linux"));
    QCOMPARE(client.value("versions").toObject().value("cloudDisk").toInt(), 3);
    // The analytics report the same identifier.
    QCOMPARE(client.value("deviceId").toString(), CSaTrack::getMachineUniqueFlag());
    QCOMPARE(client.value("deviceId").toString().size(), 36);
}

void TestWebBridge::originGate_data()
{
    QTest::addColumn<bool>("servicePage");
    QTest::newRow("page of the service") << true;
    QTest::newRow("page of a file") << false;
}

// servicePage is both the input and the expected result: what the service's page obtains, the page
// of a file must not. A new bridge method that hands out session data belongs in this list.
void TestWebBridge::originGate()
{
    QFETCH(bool, servicePage);
    signIn(9);
    VyoWebView view(false);
    QStringList console;
    loadPage(&view, servicePage, &console);
    GlobalWebBridge *bridge = view.globalBridge();
    QCOMPARE(bridge->generateToken().contains("fresh-token"), servicePage);
    QCOMPARE(bridge->userInfo().contains("safeKey"), servicePage);
    QCOMPARE(bridge->getSignKey(3).contains("signKey"), servicePage);
    QCOMPARE(bridge->generateHeaders("{}").contains("X-VYO-SIGN"), servicePage);
    // The sense is reversed because this line asks for emptiness.
    QCOMPARE(bridge->generateSignKey(R"({"a":1})").isEmpty(), !servicePage);
    bridge->storageSet("gate", "open");
    QCOMPARE(bridge->storageGet("gate") == QLatin1String("open"), servicePage);
    bridge->pageConfirm(R"({"doneLabel":"OK"})", "'k'");
    // The service's page gets one message box; for the other page none may even be created.
    QCOMPARE(view.findChildren<VyoMessageBox *>().size(), servicePage ? 1 : 0);
    QSignalSpy renewals(msgTransManager::getInstance(), &msgTransManager::signal_jsNotifyTokenInvalid);
    bridge->jsNotifyATokenInvalid();
    bridge->jsNotifyATokenInvalid(QStringLiteral("expired"));
    // One renewal for each of the two calls, with and without a reason, so repeated reports are
    // not merged.
    QCOMPARE(renewals.size(), servicePage ? 2 : 0);
    // Not gated: both pages receive the same answer.
    QCOMPARE(bridge->schoolInfo(), QStringLiteral(R"({"schoolId":""})"));
}

// A page in a studio browser view saves nothing by itself: a page that is not
// the service's offers no download at all, and the service's own downloads
// go only where the user says in the "Save File" dialog.
void TestWebBridge::downloadsOnlyFromTheService_data()
{
    QTest::addColumn<QString>("page");     // "file", "other host" (the same server by name), "service"
    QTest::addColumn<bool>("saved");       // the dialog answered with a target
    QTest::newRow("a page of a file") << "file" << false;
    QTest::newRow("a page of another host") << "other host" << false;
    QTest::newRow("the service, dialog closed") << "service" << false;
    QTest::newRow("the service, saved") << "service" << true;
}

void TestWebBridge::downloadsOnlyFromTheService()
{
    QFETCH(QString, page);
    QFETCH(bool, saved);
    const bool servicePage = page == QLatin1String("service");
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    const QString remembered = m_dir.filePath("remembered");
    QVERIFY(QDir().mkpath(remembered));
    // The folder remembered from earlier saves is set to an empty one. Its being empty at the end
    // shows that it never serves as a target without the user choosing it.
    VyoSettings::instance()->setUploadFilesPath(remembered);
    QString address = m_service->baseUrl().toString() + kDownloadPage;
    // The same server and port under a different host name, so only the host separates this page
    // from the service's.
    if (page == QLatin1String("other host"))
        address = QStringLiteral("http://localhost:%1%2").arg(m_service->baseUrl().port()).arg(kDownloadPage);
    if (page == QLatin1String("file")) {
        address = QUrl::fromLocalFile(m_dir.filePath("download.html")).toString();
        QFile file(m_dir.filePath("download.html"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(kDownloadingPage) > 0);
    }
    VyoWebView view(false);
    view.resize(320, 240);
    view.show();
    QSignalSpy loaded(view.webPage(), &QCefWebPage::loadFinished);
    view.load(address);
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), kEngineTimeoutMs);

    // Created before the click, so that messages caused by the download are captured.
    MessageCapture log;
    bool asked = false;
    const QString target = m_dir.filePath("chosen/kept.bin");
    QVERIFY(QDir().mkpath(QFileInfo(target).path()));
    // Armed before the click, because the dialog may already be blocking when control would next
    // come back here.
    if (servicePage)
        answerSaveDialog(saved ? target : QString(), &asked);
    view.webPage()->runJavaScript("document.getElementById('d').click();");
    if (!servicePage) {
        QTRY_VERIFY_WITH_TIMEOUT(log.count(QStringLiteral("download refused")) == 1, kEngineTimeoutMs);
        // The refusal may be logged, but without the path of the service's page.
        QVERIFY(!log.joined().contains(kDownloadPage));
    } else if (saved) {
        // The link carries 20 base64 characters without padding, which is 20 / 4 * 3 = 15 bytes.
        // Waiting for the full size avoids reading a file that is still being written; a missing
        // file counts as 0.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(target).size() == 15, kEngineTimeoutMs);
        // The folder the user picked becomes the remembered one.
        QCOMPARE(VyoSettings::instance()->getUploadFilesPath(), QFileInfo(target).path());
    } else {
        // Two waits in sequence: the dialog has to be answered before the line about the unsaved
        // download can appear.
        QTRY_VERIFY_WITH_TIMEOUT(asked, kEngineTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(log.count(QStringLiteral("download not saved")) == 1, kEngineTimeoutMs);
    }
    QCOMPARE(asked, servicePage);
    QVERIFY(QDir(remembered).isEmpty());
    // The name proposed by the page must not turn up in the default download folder either,
    // whatever the dialog's answer was.
    QVERIFY(!QFileInfo::exists(downloads + QStringLiteral("/invoice.desktop")));
    QDir(m_dir.filePath("chosen")).removeRecursively();
}

void TestWebBridge::pageConfirmButtons_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("cancel");

    QTest::newRow("only cancel") << QByteArray(R"({"title":"T","content":"c","cancelLabel":"No"})") << false << true;
    QTest::newRow("only done") << QByteArray(R"({"content":"c","doneLabel":"Yes"})") << true << false;
    QTest::newRow("both") << QByteArray(R"({"content":"c","doneLabel":"Yes","cancelLabel":"No"})") << true << true;
    QTest::newRow("neither") << QByteArray(R"({"content":"c"})") << false << false;
    QTest::newRow("not json") << QByteArray("{oops") << false << false;
}

void TestWebBridge::pageConfirmButtons()
{
    QFETCH(QByteArray, request);
    QFETCH(bool, confirm);
    QFETCH(bool, cancel);
    VyoWebView view(false);
    QStringList console;
    loadPage(&view, true, &console);
    // Must precede the call. Qt Test fails the test if an announced message does not come, so the
    // warning is required here; the pattern has an alternative for each of the two ways to end up
    // without buttons.
    if (!confirm && !cancel)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no button provided!|pageConfirm:"));
    view.globalBridge()->pageConfirm(QString::fromUtf8(request), "'key'");
    const QList<VyoMessageBox *> boxes = view.findChildren<VyoMessageBox *>();
    QCOMPARE(boxes.size(), confirm || cancel ? 1 : 0);
    if (boxes.isEmpty())
        return;
    VyoMessageBox *box = boxes.first();
    QCOMPARE(box->button(VyoMessageBox::Confirm) != nullptr, confirm);
    QCOMPARE(box->button(VyoMessageBox::Cancel) != nullptr, cancel);
    // Confirm is the default button whenever it exists, otherwise Cancel. In the row "both" the
    // default is therefore "Yes".
    QPushButton *defaultButton = box->button(confirm ? VyoMessageBox::Confirm : VyoMessageBox::Cancel);
    QVERIFY(defaultButton->isDefault());
    QCOMPARE(defaultButton->text(), QString::fromLatin1(confirm ? "Yes" : "No"));
    QCOMPARE(box->theme(), 0);
    QVERIFY(box->isVisible());
}

void TestWebBridge::pageConfirmAnswers_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("answer");
    // The format is that of the client page's log: the key without its quotes, a bar, then the
    // object as JSON. JSON.stringify keeps the order of insertion, so "confirm" has to be set
    // before "isClose".
    QTest::newRow("confirm") << int(VyoMessageBox::Confirm) << R"(key|{"confirm":true,"isClose":false})";
    QTest::newRow("cancel") << int(VyoMessageBox::Cancel) << R"(key|{"confirm":false,"isClose":false})";
    QTest::newRow("close") << int(VyoMessageBox::Close) << R"(key|{"confirm":false,"isClose":true})";
}

void TestWebBridge::pageConfirmAnswers()
{
    QFETCH(int, button);
    QFETCH(QString, answer);
    VyoWebView view(false);
    QStringList console;
    loadPage(&view, true, &console);
    view.globalBridge()->pageConfirm(R"({"doneLabel":"Yes","cancelLabel":"No"})", "'key'");
    // A guarded pointer, because the box is expected to delete itself after the answer; it turns
    // null then, which the last check waits for.
    QPointer<VyoMessageBox> box = view.findChild<VyoMessageBox *>();
    QVERIFY(box);
    // Closing without an answer is produced with the Escape key. It reports confirm as false like
    // Cancel does, and isClose tells the two apart.
    if (button == VyoMessageBox::Close)
        QTest::keyClick(box.data(), Qt::Key_Escape);
    else
        box->button(button)->click();
    QTRY_VERIFY_WITH_TIMEOUT(console.contains(answer), kEngineTimeoutMs);
    QTRY_VERIFY(box.isNull());
}

void TestWebBridge::contextMenuKeepsThePageActions()
{
    VyoWebView view(false);
    view.show();
    QPointer<QMenu> pageMenu = new QMenu(&view);
    const QStringList texts{"Back", "Reload", "Copy"};
    for (const QString &text : texts)
        pageMenu->addAction(text);
    QStringList shown;
    bool styled = false;
    // Scheduled before the emit, which returns only after the menu has closed: the lambda runs in
    // the menu's event loop, reads the entries and closes it. Without it the emit would block.
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(QApplication::activePopupWidget());
        // The popup has to be the styled menu with the entries taken over, not the page's own
        // QMenu.
        auto *menu = qobject_cast<VyoMenuEx *>(QApplication::activePopupWidget());
        styled = menu != nullptr;
        if (menu) {
            for (QAction *action : menu->actions())
                shown << action->text();
        }
        QApplication::activePopupWidget()->close();
    });
    emit view.webPage()->popupContextMenu(pageMenu);
    QCOMPARE(shown, texts);
    QVERIFY(styled);
    // The page's menu is disposed of once its actions have been shown, even though it has a parent
    // that is still alive.
    QTRY_VERIFY(pageMenu.isNull());
}

void TestWebBridge::stripForwarding_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<bool>("renderShown");
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<int>("forwarded");

    const QPoint inside(50, 20);
    const QPoint outside(50, 200);
    // The strip is 60 pixels high: y = 20 lies in it and y = 200 below. A release belongs to the
    // press before it, so both are forwarded although the release comes outside; otherwise the
    // page would think the button is still down.
    QTest::newRow("press inside, release outside") << "MainWindowWindow" << true << inside << outside << 2;
    // The point (-1, -1) means that no press is sent at all. A release without a forwarded press
    // stays with the window.
    QTest::newRow("lone release outside") << "MainWindowWindow" << true << QPoint(-1, -1) << outside << 0;
    QTest::newRow("other object") << "SomeWindow" << true << inside << inside << 0;
    QTest::newRow("render widget hidden") << "MainWindowWindow" << false << inside << inside << 0;
}

void TestWebBridge::stripForwarding()
{
    QFETCH(QString, objectName);
    QFETCH(bool, renderShown);
    QFETCH(QPoint, pressAt);
    QFETCH(QPoint, releaseAt);
    QFETCH(int, forwarded);
    QWidget window;
    window.setObjectName(objectName);
    window.resize(400, 300);
    auto *view = new VyoWebView(false, &window);
    // The view fills the window from its origin, so a position has the same coordinates in both.
    view->setGeometry(0, 0, 400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    view->renderPage()->setVisible(renderShown);
    view->captureNonClientArea(60);
    MouseCounter counter;
    view->renderPage()->installEventFilter(&counter);
    const auto send = [&](QEvent::Type type, const QPoint &at) {
        QMouseEvent event(type, at, view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
    };
    if (pressAt.x() >= 0)
        send(QEvent::NonClientAreaMouseButtonPress, pressAt);
    send(QEvent::NonClientAreaMouseButtonRelease, releaseAt);
    // Delivers what was queued for the render widget, so forwarded events count whether they were
    // sent directly or posted.
    QCoreApplication::sendPostedEvents(view->renderPage());
    QCOMPARE(counter.seen.size(), forwarded);
    if (forwarded == 2)
        QCOMPARE(counter.seen, (QList<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease}));
    // Takes the view off the application-wide event filters before the window and its child view
    // are destroyed.
    QCoreApplication::instance()->removeEventFilter(view);
}

void TestWebBridge::menuPlacement_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QPoint>("placed");

    const QRect screen(0, 0, 1000, 800);
    // The menu opens slightly up and left of the point, by 15 and 13 pixels: 100 - 15 = 85 and 100
    // - 13 = 87.
    QTest::newRow("inside") << screen << QPoint(100, 100) << QPoint(85, 87);
    // The menu would end at 780 + 200 = 980, near the edge of 1000 but inside it, so the ordinary
    // offset stays.
    QTest::newRow("within 30 px of the right edge") << screen << QPoint(780, 100) << QPoint(765, 87);
    QTest::newRow("within 30 px of the bottom edge") << screen << QPoint(100, 480) << QPoint(85, 467);
    // 900 + 200 = 1100 passes 1000, so the menu flips to the left with the offset mirrored: 900 -
    // 200 + 15 = 715.
    QTest::newRow("past the right edge, room on the left") << screen << QPoint(900, 100) << QPoint(715, 87);
    // 150 + 200 = 350 passes 300, but flipping would start at a negative x. The ordinary offset is
    // kept: 150 - 15 = 135.
    QTest::newRow("past the right edge, no room on the left") << QRect(0, 0, 300, 800) << QPoint(150, 100)
                                                              << QPoint(135, 87);
    // The same flip upwards: 700 + 300 = 1000 passes 800, so y becomes 700 - 300 + 13 = 413.
    QTest::newRow("past the bottom, room above") << screen << QPoint(100, 700) << QPoint(85, 413);
    // Neither direction has room for 300 pixels at y = 200 in a height of 400. The menu moves up
    // to 63 and ends at 363, inside the area.
    QTest::newRow("past the bottom, no room above") << QRect(0, 0, 1000, 400) << QPoint(100, 200) << QPoint(85, 63);
}

// A menu of 200 by 300.
void TestWebBridge::menuPlacement()
{
    QFETCH(QRect, area);
    QFETCH(QPoint, point);
    QFETCH(QPoint, placed);
    QCOMPARE(VyoMenuEx::placeInArea(point, QSize(200, 300), area), placed);
    // No screen under the point: the primary one decides.
    QCOMPARE(VyoMenuEx::availableAreaAt(QPoint(-100000, -100000)), QGuiApplication::primaryScreen()->availableGeometry());
}

void TestWebBridge::menuWidgetItemsShareOneWidth()
{
    VyoMenuEx menu(QStringLiteral("Titled"), false);
    QVERIFY(!menu.styleSheet().isEmpty());
    QVERIFY(!menu.testAttribute(Qt::WA_DeleteOnClose));
    auto *first = qobject_cast<QWidgetAction *>(menu.addTextAction(QString(), "Short", nullptr, nullptr));
    const int narrow = menu.itemWidth();
    auto *second = qobject_cast<QWidgetAction *>(
        menu.addIconAction(QString(), QSize(16, 16), "A much longer entry of the menu", nullptr, nullptr, true));
    QVERIFY(menu.itemWidth() > narrow);
    // The first entry must have grown as well: a longer entry widens the ones added before it, so
    // the menu keeps one column width.
    for (QWidgetAction *action : {first, second})
        QCOMPARE(action->defaultWidget()->size(), QSize(menu.itemWidth(), VyoMenuEx::ItemHeight));
    menu.addTextAction(QString(), "S", nullptr, nullptr);
    QCOMPARE(first->defaultWidget()->width(), menu.itemWidth());
    QVERIFY(!menu.property("haschild").toBool());
    menu.addMenu(QStringLiteral("More"));
    QVERIFY(menu.property("haschild").toBool());

    // The in-room sheet is not among the resources: the plain look.
    VyoMenuEx inRoom(true);
    QVERIFY(inRoom.styleSheet().isEmpty());
    // With this attribute Qt deletes the menu when it is closed. This one lives on the stack, so
    // the test must not show and close it.
    QVERIFY(inRoom.testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(inRoom.testAttribute(Qt::WA_TranslucentBackground));
}

void TestWebBridge::pageMessageDuration_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("lastsMs");

    QTest::newRow("number") << QByteArray(R"({"content":"Saved","duration":300})") << true << 300;
    // Pages may send the duration as text; "300" counts like 300, while text that is no number
    // falls back to the default.
    QTest::newRow("text holding a number") << QByteArray(R"({"content":"Saved","duration":"300"})") << true << 300;
    QTest::newRow("negative") << QByteArray(R"({"content":"Saved","duration":-5})") << true
                              << SimpleMessagePopup::DefaultDurationMs;
    QTest::newRow("text") << QByteArray(R"({"content":"Saved","duration":"soon"})") << true
                          << SimpleMessagePopup::DefaultDurationMs;
    QTest::newRow("missing") << QByteArray(R"({"content":"Saved"})") << true << SimpleMessagePopup::DefaultDurationMs;
    // Without a valid request no popup is created, and the test returns before it uses the
    // duration of 0.
    QTest::newRow("not json") << QByteArray("{") << false << 0;
}

void TestWebBridge::pageMessageDuration()
{
    QFETCH(QByteArray, request);
    QFETCH(bool, shown);
    QFETCH(int, lastsMs);
    VyoWebView view(false);
    QStringList console;
    loadPage(&view, true, &console);
    view.globalBridge()->pageMessage(QString::fromUtf8(request));
    QPointer<SimpleMessagePopup> popup = view.findChild<SimpleMessagePopup *>();
    QCOMPARE(!popup.isNull(), shown);
    if (!popup)
        return;
    QCOMPARE(popup->size(), QSize(200, 36));
    QCOMPARE(popup->text(), QStringLiteral("Saved"));
    // The popup deletes itself when its time is over. The wait allows its duration plus the
    // general timeout, so it is an upper bound on how long it may stay.
    QTRY_VERIFY_WITH_TIMEOUT(popup.isNull(), lastsMs + kEngineTimeoutMs);
}

OCUVI_TEST_CLASS(TestWebBridge)

#include "tst_webbridge.moc"
