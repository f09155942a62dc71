/*
 * Runs the web views against the real engine, on screen, off screen and with the private profile.
 * Pages come from a temporary file or from a small local server, and what they do is seen through
 * signal spies, a web channel object, frame pixels, page titles and log messages. The engine works
 * asynchronously, so most results are polled for up to a fixed time. initTestCase must start the
 * engine first, with a cache folder meant for tests.
 */
#include "QCefManager.h"
#include "QCefWebPage.h"
#include "QCefWebView.h"

#include "MessageCapture.h"
#include "TestSuite.h"
#include "WebEngineTestSetup.h"

#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUuid>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtTest>

namespace {
// An upper limit, not a delay: the polling macros go on as soon as their condition holds.
constexpr int kEngineTimeoutMs = 30000;
const QColor kBodyColour(0, 200, 0);
const QColor kClickedColour(0, 0, 220);

// A page whose body is one colour until the button in its top-left corner is
// clicked; it reports to the channel object "probe" once the channel is up.
QString testPage()
{
    // The channel script is a resource of the Qt WebChannel library. It is written into the page
    // itself, so the page has no second file to load. An empty result tells writePage that it was
    // missing.
    QFile script(":/qtwebchannel/qwebchannel.js");
    if (!script.open(QIODevice::ReadOnly))
        return QString();
    // All three values go in through one arg() call, which replaces them in a single pass; a "%2"
    // inside the inserted script is thus left as it is.
    return QStringLiteral(
               "<html><head><script>%1</script><script>"
               "window.onload = function() {"
               "  new QWebChannel(qt.webChannelTransport, function(channel) {"
               "    channel.objects.probe.report('page ' + location.protocol); }); };"
               "</script></head>"
               "<body style='margin:0;background:%2'>"
               "<button style='position:absolute;left:0;top:0;width:100px;height:60px'"
               " onclick=\"document.body.style.background='%3'\">go</button>"
               "</body></html>")
        .arg(QString::fromUtf8(script.readAll()), kBodyColour.name(), kClickedColour.name());
}

// Allows each channel to be off by up to 7, as drawing may shift colours slightly: for the body
// colour, green may be 193 to 207. The two test colours differ by 200 or more in green and blue,
// so a pixel cannot match both.
bool near(QRgb pixel, const QColor &colour)
{
    return qAbs(qRed(pixel) - colour.red()) < 8 && qAbs(qGreen(pixel) - colour.green()) < 8
        && qAbs(qBlue(pixel) - colour.blue()) < 8;
}

// A page that shows the cookies it finds in its title, then sets one of its
// own, and holds a link that downloads a file.
QByteArray cookiePage(const QString &cookie)
{
    // The title is written before the cookie is set, so it shows only what earlier visits left:
    // "seen:" on the first visit, "seen:NAME=1" on the next one with the same profile.
    return QStringLiteral("<html><head><script>document.title = 'seen:' + document.cookie;"
                          "document.cookie = '%1=1; max-age=3600';</script></head>"
                          "<body><a id='d' download='notes.txt' href='data:text/plain;base64,bm90ZXM='>d</a>"
                          "</body></html>")
        .arg(cookie)
        .toUtf8();
}

QWebEngineProfile *profileOf(const QCefWebView &view)
{
    // The cast gives null for an off-screen view, whose renderPage is the view itself.
    auto *engineView = qobject_cast<QWebEngineView *>(view.renderPage());
    return engineView ? engineView->page()->profile() : nullptr;
}

QString titleOf(const QCefWebView &view)
{
    // For on-screen views only: the result of the cast is used unchecked.
    return qobject_cast<QWebEngineView *>(view.renderPage())->title();
}
}

// Whether a view renders its page off screen.
class QCefWebViewTestAccess
{
public:
    // The constructor sets this pointer in its off-screen branch alone, so it tells the two kinds
    // apart.
    static bool isOffscreen(const QCefWebView &view) { return view.m_pQuickEngine != nullptr; }
};

// Serves one HTML page to every request, on 127.0.0.1 only.
class LoopbackPageServer : public QObject
{
public:
    explicit LoopbackPageServer(const QByteArray &page) : m_page(page)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                // Each socket frees itself once its connection has ended.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
            }
        });
    }
    // No port is given, so the system picks a free one and test runs do not collide. url() needs
    // the port and is useful only after this call.
    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/page").arg(m_server.serverPort())); }

private:
    void answer(QTcpSocket *socket)
    {
        // peek leaves the bytes in the buffer, so a request that arrives in pieces is looked at as
        // a whole each time. The blank line marks the end of its headers; until then there is no
        // answer.
        if (!socket->peek(socket->bytesAvailable()).contains("\r\n\r\n"))
            return;
        // Emptied so that later data does not find the same request again and answer it twice.
        socket->readAll();
        // no-store makes each load ask the server again. The length is counted in bytes, as the
        // page is held already encoded.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
                      "Content-Length: " + QByteArray::number(m_page.size()) + "\r\nConnection: close\r\n\r\n"
                      + m_page);
        // Closes only after the written data has gone out.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_page;
};

// Stands for a studio object that pages call through the web channel.
class ChannelProbe : public QObject
{
    Q_OBJECT

public:
    // Polled by the tests, since calls from a page arrive some time after it has loaded.
    QString received;

public slots:
    void report(const QString &text) { received = text; }
};

class TestCefWebView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void onScreenPageLoadsRunsScriptsAndReachesChannel();
    void offScreenFramesFollowSizeAndClicks();
    void badInputIsIgnored_data();
    void badInputIsIgnored();
    void privateViewsShareOneOffTheRecordProfile();
    void privatePageLoadsFromLoopbackAndKeepsItsCookiesApart();

private:
    QString writePage();

    QTemporaryDir m_dir;
};

void TestCefWebView::initTestCase()
{
    // If this fails, Qt Test runs none of the test functions.
    QVERIFY(QCefManager::instance()->initCef(webEngineTestFolder() + "/cefwebview", QString()));
}

QString TestCefWebView::writePage()
{
    const QString html = testPage();
    // An empty path stands for any failure; the tests check it before they make a view.
    if (html.isEmpty())
        return QString();
    QFile file(m_dir.filePath("page.html"));
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(html.toUtf8());
    // The file is flushed and closed when the local object goes, which is before the caller loads
    // it.
    return file.fileName();
}

void TestCefWebView::onScreenPageLoadsRunsScriptsAndReachesChannel()
{
    const QString path = writePage();
    QVERIFY(!path.isEmpty());
    QCefWebView view(false);
    QVERIFY(!QCefWebViewTestAccess::isOffscreen(view));
    QVERIFY(view.renderPage() != &view);
    ChannelProbe probe;
    // Registered before the load, because the page looks up "probe" as soon as its channel is
    // ready.
    view.page()->webChannel()->registerObject("probe", &probe);
    view.page()->setJavaScriptOutputEnabled(true);
    // The spies are in place before the load so that no signal is missed.
    QSignalSpy loaded(view.page(), &QCefWebPage::loadFinished);
    QSignalSpy titles(view.page(), &QCefWebPage::titleChanged);
    QSignalSpy console(view.page(), &QCefWebPage::javaScriptConsoleMessage);
    view.resize(320, 240);
    view.show();

    // A plain path here, a file address in the off-screen test: load takes both.
    view.load(path);
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), kEngineTimeoutMs);
    QCOMPARE(loaded.first().first().toBool(), true);
    QCOMPARE(view.page()->url(), QUrl::fromLocalFile(path));
    // This text needs the page's script to run, the channel to connect and the call to reach the
    // object; "file:" is the protocol the page sees for itself.
    QTRY_COMPARE_WITH_TIMEOUT(probe.received, QString("page file:"), kEngineTimeoutMs);

    view.page()->runJavaScript("document.title = 'changed'; console.log('said ' + document.title);");
    QTRY_VERIFY_WITH_TIMEOUT(!titles.isEmpty() && titles.last().first() == "changed", kEngineTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!console.isEmpty(), kEngineTimeoutMs);
    // Argument 1 is the message, after the level. It holds the new title, so the script ran as a
    // whole and in order.
    QCOMPARE(console.last().at(1).toString(), QString("said changed"));
}

// The slide view's path: frames of the set size, clicks on page points.
void TestCefWebView::offScreenFramesFollowSizeAndClicks()
{
    const QString path = writePage();
    QVERIFY(!path.isEmpty());
    QCefWebView view(true);
    QVERIFY(QCefWebViewTestAccess::isOffscreen(view));
    QCOMPARE(view.renderPage(), &view);
    QCOMPARE(view.osrSize(), QSize(1280, 720));
    ChannelProbe probe;
    view.page()->webChannel()->registerObject("probe", &probe);
    QImage frame;
    connect(&view, &QCefWebView::sigImgReady, this, [&](const QImage &image) { frame = image; });
    QSignalSpy loaded(view.page(), &QCefWebPage::loadFinished);

    // Set before the load, so the page is laid out at this size from the start.
    view.setOsrResize(320, 240);
    view.load(QUrl::fromLocalFile(path).toString());
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), kEngineTimeoutMs);
    QCOMPARE(loaded.first().first().toBool(), true);
    QTRY_COMPARE_WITH_TIMEOUT(probe.received, QString("page file:"), kEngineTimeoutMs);
    // The size is compared first, so pixel() is never asked for a point outside an empty or
    // differently sized frame. The point 300,200 lies clear of the button, which covers 100 x 60
    // in the corner.
    QTRY_VERIFY_WITH_TIMEOUT(frame.size() == QSize(320, 240) && near(frame.pixel(300, 200), kBodyColour),
                             kEngineTimeoutMs);

    // Shrinks a loaded page: 180,90 is inside the new size and still beside the button.
    view.setOsrResize(200, 100);
    QCOMPARE(view.osrSize(), QSize(200, 100));
    QTRY_VERIFY_WITH_TIMEOUT(frame.size() == QSize(200, 100) && near(frame.pixel(180, 90), kBodyColour),
                             kEngineTimeoutMs);

    // 40,30 is on the button. Its handler recolours the body, which shows at 180,90 in a later
    // frame.
    view.setOsrMouseMove(40, 30);
    view.setOsrWidgetClick(40, 30);
    QTRY_VERIFY_WITH_TIMEOUT(near(frame.pixel(180, 90), kClickedColour), kEngineTimeoutMs);
    QCOMPARE(frame.size(), QSize(200, 100));
}

void TestCefWebView::badInputIsIgnored_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("empty address, zero width") << QString() << 0 << 100;
    // Blanks are trimmed while the address is parsed, so this row ends up as an empty address too.
    QTest::newRow("blank address, negative height") << QString("   ") << 320 << -1;
}

void TestCefWebView::badInputIsIgnored()
{
    QFETCH(QString, address);
    QFETCH(int, width);
    QFETCH(int, height);
    QCefWebView view(true);

    // Must be announced before the call that logs it; the test also fails if the warning does not
    // come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not an address"));
    view.load(address);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ignored size"));
    view.setOsrResize(width, height);
    QCOMPARE(view.osrSize(), QSize(1280, 720));
    // A view that has loaded nothing may report either of these, so both are accepted.
    QVERIFY(view.page()->url().isEmpty() || view.page()->url() == QUrl("about:blank"));
}

void TestCefWebView::privateViewsShareOneOffTheRecordProfile()
{
    QCefWebView first(QCefWebView::Profile::Private);
    QCefWebView second(QCefWebView::Profile::Private);
    QCefWebView shared(false);
    QWebEngineProfile *profile = profileOf(first);
    QVERIFY(profile);
    QVERIFY(profile->isOffTheRecord());
    // The manager returns the profile it made for the first view, which shows that the views did
    // not make their own.
    QCOMPARE(profile, QCefManager::instance()->privateProfile());
    QCOMPARE(profileOf(second), profile);
    QCOMPARE(profileOf(shared), QWebEngineProfile::defaultProfile());
    QVERIFY(!profileOf(shared)->isOffTheRecord());
    QVERIFY(!QCefWebViewTestAccess::isOffscreen(first));
}

// A cookie set on a private page is there for the next private page and
// never for a shared one; downloads of private pages still reach the view's
// download check.
void TestCefWebView::privatePageLoadsFromLoopbackAndKeepsItsCookiesApart()
{
    // The shared profile keeps cookies on disk, so a fixed name could be found from an earlier
    // run. The random part is 32 hex digits without braces or dashes, fit for a cookie name.
    const QString cookie = QStringLiteral("mark") + QUuid::createUuid().toString(QUuid::Id128);
    LoopbackPageServer server(cookiePage(cookie));
    QVERIFY(server.listen());
    QCefWebView first(QCefWebView::Profile::Private);
    QSignalSpy loaded(first.page(), &QCefWebPage::loadFinished);
    first.resize(320, 240);
    first.show();
    first.load(server.url().toString());
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), kEngineTimeoutMs);
    QCOMPARE(loaded.first().first().toBool(), true);
    QCOMPARE(first.page()->url(), server.url());
    // The private profile has no cookie for this host yet. The title may arrive after
    // loadFinished, so it is polled.
    QTRY_COMPARE_WITH_TIMEOUT(titleOf(first), QString("seen:"), kEngineTimeoutMs);

    QUrl asked;
    // Set after the page has loaded and still in force, because the page object looks the callback
    // up at each request. Returning false also keeps the file dialog from opening and holding up
    // the test.
    first.page()->setDownloadAllowedCallback([&asked](const QUrl &page) {
        asked = page;
        return false;
    });
    // Capturing starts just before the click, so the count covers this one download.
    MessageCapture log;
    first.page()->runJavaScript("document.getElementById('d').click();");
    QTRY_VERIFY_WITH_TIMEOUT(log.count("download refused from a page of") == 1, kEngineTimeoutMs);
    // The check is given the address of the page, not that of the download link.
    QCOMPARE(asked, server.url());

    QCefWebView second(QCefWebView::Profile::Private);
    QCefWebView shared(false);
    // One view after the other, each loading the page once, so each title shows what its profile
    // held before that visit.
    for (QCefWebView *view : {&second, &shared}) {
        QSignalSpy done(view->page(), &QCefWebPage::loadFinished);
        view->load(server.url().toString());
        QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty(), kEngineTimeoutMs);
        QCOMPARE(done.first().first().toBool(), true);
    }
    QTRY_COMPARE_WITH_TIMEOUT(titleOf(second), QString("seen:%1=1").arg(cookie), kEngineTimeoutMs);
    // Only the beginning is fixed: cookies of one host are shared across ports and last an hour
    // here, so the shared profile may still hold some from earlier runs. What counts is that this
    // run's name is absent.
    QTRY_VERIFY_WITH_TIMEOUT(titleOf(shared).startsWith("seen:"), kEngineTimeoutMs);
    QVERIFY(!titleOf(shared).contains(cookie));
}

OCUVI_TEST_CLASS(TestCefWebView)

#include "tst_cefwebview.moc"
