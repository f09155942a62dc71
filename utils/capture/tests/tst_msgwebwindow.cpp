// The message centre's browser window: the page's two requests through its
// own bridge, and closing (with deletion) when its window loses activation.
#include "QCefManager.h"
#include "TestSuite.h"
#include "VyoWidgets/MsgWebWindow.h"
#include "VyoWidgets/MsgWebWindowBridge.h"
#include "WebEngineTestSetup.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Runs during static initialization, before main and thus ahead of an application object created
// there. No test can fail that early, so the result is kept for initTestCase to check.
const bool kMsgWindowEngineReady = prepareWebEngineForTests();
} // namespace

class TestMsgWebWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void openUrlOnlyWithText();
    void closedByPageOrDeactivation_data();
    void closedByPageOrDeactivation();
    void lastAddressKept();
};

void TestMsgWebWindow::initTestCase()
{
    QVERIFY(kMsgWindowEngineReady);
    QVERIFY(QCefManager::instance()->initCef(webEngineTestFolder() + "/cef", QString()));
}

void TestMsgWebWindow::openUrlOnlyWithText()
{
    MsgWebWindow window;
    QSignalSpy opened(&window, &MsgWebWindow::sig_openUrl);
    // Called by name, as the page's channel does: the bridge's own slot.
    QVERIFY(QMetaObject::invokeMethod(window.findChild<MsgWebWindowBridge *>(QStringLiteral("messageCentreBridge")), "jsNotifyToOpenUrl", Q_ARG(QString, QString())));
    // An empty address emits nothing, so a receiver of sig_openUrl is not asked to open a blank
    // page.
    QCOMPARE(opened.count(), 0);
    const QString link = QStringLiteral("https://svc.example.org/notice/7?from=centre");
    QVERIFY(QMetaObject::invokeMethod(window.findChild<MsgWebWindowBridge *>(QStringLiteral("messageCentreBridge")), "jsNotifyToOpenUrl", Q_ARG(QString, link)));
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.first().first().toString(), link);
}

void TestMsgWebWindow::closedByPageOrDeactivation_data()
{
    QTest::addColumn<bool>("byPage");
    QTest::newRow("page asks") << true;
    QTest::newRow("window deactivated") << false;
}

void TestMsgWebWindow::closedByPageOrDeactivation()
{
    QFETCH(bool, byPage);
    // Allocated with new because closing deletes the window; one on the stack would be destroyed
    // twice. The QPointer turns null on deletion, which is what the test waits for.
    QPointer<MsgWebWindow> window = new MsgWebWindow;
    window->resize(360, 420);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    if (byPage) {
        QVERIFY(QMetaObject::invokeMethod(window->findChild<MsgWebWindowBridge *>(QStringLiteral("messageCentreBridge")), "closeWindow"));
    } else {
        // The event is sent directly, so the case does not depend on a window manager moving the
        // focus.
        QEvent deactivate(QEvent::WindowDeactivate);
        QVERIFY(QCoreApplication::sendEvent(window, &deactivate));
    }
    // Deletion may wait for the event loop, so the check keeps events running until the pointer is
    // null or the time is up.
    QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), TestSuite::guardMs(5000));
}

void TestMsgWebWindow::lastAddressKept()
{
    MsgWebWindow window;
    window.loadUrl(QStringLiteral("about:blank"));
    window.loadUrl(QStringLiteral("data:text/html,<p>second</p>"));
    // Read straight after the calls, without waiting for a page to load: the address last
    // requested counts.
    QCOMPARE(window.lastUrl(), QStringLiteral("data:text/html,<p>second</p>"));
}

OCUVI_TEST_CLASS(TestMsgWebWindow)
#include "tst_msgwebwindow.moc"
