#include "QCefManager.h"
#include "QCefWebPage.h"
#include "QCefWebView.h"

#include "TestSuite.h"
#include "WebEngineTestSetup.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebChannel>
#include <QtTest>

namespace {
constexpr int kChannelTimeoutMs = 30000;

// Reports on the console what the transport is and does; "call" connects
// through qwebchannel.js and asks the object "echo".
const char kTransportPage[] = R"HTML(<html><head><script>%1</script><script>
function say(text) { console.info('page: ' + text); }
function transportKind() {
  return (typeof qt === 'object' && qt.webChannelTransport
          && typeof qt.webChannelTransport.send === 'function') ? 'transport' : 'none';
}
function call(text) {
  new QWebChannel(qt.webChannelTransport, function(channel) {
    channel.objects.echo.answer(text, function(reply) { say('answer ' + reply); });
  });
}
function trySend(label, args) {
  try { qt.webChannelTransport.send.apply(qt.webChannelTransport, args); say(label + ' sent'); }
  catch (e) { say(label + ' threw'); }
}
</script></head><body>
<iframe id="inner" srcdoc="<script>parent.say('frame ' + (typeof qt === 'object' ? 'has qt' : 'no qt'))</script>">
</iframe></body></html>)HTML";
}

// Stands for a studio object pages call.
class EchoObject : public QObject
{
    Q_OBJECT

public:
    int calls = 0;

public slots:
    QString answer(const QString &text)
    {
        ++calls;
        return text;
    }
};

class TestChannelTransport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void callsPassTextUnchangedAndEveryLoadGetsATransport();
    void malformedSendsReachNoObject_data();
    void malformedSendsReachNoObject();
    void subFramesGetNoTransport();

private:
    void load();
    void expectSaid(const QString &text);

    QTemporaryDir m_dir;
    EchoObject m_echo;
    std::unique_ptr<QCefWebView> m_view;
    std::unique_ptr<QSignalSpy> m_console;
};

void TestChannelTransport::initTestCase()
{
    QVERIFY(QCefManager::instance()->initCef(webEngineTestFolder() + "/channeltransport", QString()));
    QFile script(":/qtwebchannel/qwebchannel.js");
    QVERIFY(script.open(QIODevice::ReadOnly));
    QFile file(m_dir.filePath("transport.html"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QString::fromLatin1(kTransportPage).arg(QString::fromUtf8(script.readAll())).toUtf8());
}

void TestChannelTransport::init()
{
    m_echo.calls = 0;
    m_view.reset(new QCefWebView(false));
    m_view->page()->webChannel()->registerObject("echo", &m_echo);
    m_console.reset(new QSignalSpy(m_view->page(), &QCefWebPage::javaScriptConsoleMessage));
    m_view->resize(320, 240);
    m_view->show();
    load();
}

void TestChannelTransport::cleanup()
{
    m_console.reset();
    m_view.reset();
}

void TestChannelTransport::load()
{
    QSignalSpy loaded(m_view->page(), &QCefWebPage::loadFinished);
    m_view->load(m_dir.filePath("transport.html"));
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), kChannelTimeoutMs);
}

void TestChannelTransport::expectSaid(const QString &text)
{
    const auto said = [this, &text] {
        for (const QList<QVariant> &message : qAsConst(*m_console))
            if (message.at(1).toString() == QStringLiteral("page: ") + text)
                return true;
        return false;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(said(), qPrintable(text), kChannelTimeoutMs);
}

void TestChannelTransport::callsPassTextUnchangedAndEveryLoadGetsATransport()
{
    const QString text = QStringLiteral("quote \\\" brace } unicode \\u00e9 \\u4e2d");
    m_view->page()->runJavaScript(QStringLiteral("call('%1')").arg(text));
    expectSaid(QStringLiteral("answer quote \" brace } unicode \u00e9 \u4e2d"));
    QCOMPARE(m_echo.calls, 1);

    // A page that removed the transport finds a fresh one after loading again.
    m_view->page()->runJavaScript("delete window.qt; say('removed ' + transportKind())");
    expectSaid("removed none");
    m_console->clear();
    load();
    m_view->page()->runJavaScript("say('reloaded ' + transportKind()); call('again')");
    expectSaid("reloaded transport");
    expectSaid("answer again");
    QCOMPARE(m_echo.calls, 2);
}

// What Qt 5.15's transport does with each: it throws on anything but one
// JSON text, and drops texts that are no channel message. None reaches an
// object and the page goes on running.
void TestChannelTransport::malformedSendsReachNoObject_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("no argument") << "[]" << "threw";
    QTest::newRow("a number") << "[42]" << "threw";
    QTest::newRow("text that is not JSON") << "['{not json']" << "threw";
    // The second is ignored; the first, no channel message, is dropped by Qt.
    QTest::newRow("two arguments") << "['{}', '{}']" << "sent";
    QTest::newRow("a call without a channel") << "[JSON.stringify({type: 6, object: 'echo', method: 0, args: ['x']})]"
                                             << "sent";
}

void TestChannelTransport::malformedSendsReachNoObject()
{
    QFETCH(QString, arguments);
    QFETCH(QString, outcome);
    m_view->page()->runJavaScript(QStringLiteral("trySend('bad', %1); setTimeout(function() { say('alive'); }, 100)")
                                      .arg(arguments));
    expectSaid("bad " + outcome);
    expectSaid("alive");
    QCOMPARE(m_echo.calls, 0);
}

// Qt 5.15 gives the transport to main frames only, so a frame of another
// origin inside a studio page never reaches the channel.
void TestChannelTransport::subFramesGetNoTransport()
{
    expectSaid("frame no qt");
}

OCUVI_TEST_CLASS(TestChannelTransport)

#include "tst_channeltransport.moc"
