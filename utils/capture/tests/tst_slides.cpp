/*
 * Checks slide playback at two depths. RecordingView stands in for the page and notes scripts and
 * addresses, so the logic of source and view is compared by exact text; playPackage instead runs
 * the real view on a package that FolderServer hands out. Both take the content-service address
 * from the file named in OCUVI_SERVICES_FILE, which init writes anew before each test because some
 * tests overwrite or delete it. The address contains m_port, so a change of port must be followed
 * by writeServices before anything is loaded.
 */
#include "CPptType.h"
#include "MessageCapture.h"
#include "PPTWebBridge.h"
#include "PPTWebview.h"
#include "QCefManager.h"
#include "Rc4.h"
#include "TempHome.h"
#include "TestSuite.h"
#include "VyoSettings.h"
#include "VyoUtils.h"
#include "WebEngineTestSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Runs during static initialisation and thus before main; a failure cannot be reported there, so
// initTestCase checks the result.
const bool kEngineReady = prepareWebEngineForTests();

// The service sits below a folder, not at the root, so that bridgeOrigin can tell a page inside it
// from one beside it on the same host.
const QString kCdnPath = QStringLiteral("/cdn");
// The status a view makes up itself when asked for page 3 before the page is ready; the page is
// the first number of progress. It is compared as text, so spacing and field order count.
const char kPageStatus3[] =
    "{\"mouseEvent\":{\"eventType\":\"\",\"targetId\":\"\",\"eventData\":{}},\"isPlay\":true,\"progress\":[3,0,0]}";

// A slide view that records the scripts and addresses instead of running them.
class RecordingView : public PPTWebview
{
public:
    RecordingView()
        : PPTWebview(true)
    {
    }

    void openAddress(const QString &address) override { opened << address; }
    // Found through the QObject tree; null if the view has no bridge child.
    PPTWebBridge *bridge() const { return findChild<PPTWebBridge *>(); }

    // Kept in the order of the calls, which several tests check.
    QStringList scripts;
    QStringList opened;
    // What pageUrl reports. Tests set it to place the page inside or outside the content service
    // without loading anything.
    QUrl page;

protected:
    void runScript(const QString &script) override { scripts << script; }
    QUrl pageUrl() const override { return page; }
};

// Puts a source on top of a recording view. The view must come from new and must not be deleted by
// the test, as the source passes it to deleteLater.
class RecordedSource : public CPptType
{
public:
    explicit RecordedSource(RecordingView *view)
        : CPptType(1, 2, view)
    {
    }
};

// The root is joined to the path given to load: root /deck with path pkg/7 leads to pkg/7/deck. An
// empty playVersion is still written as a key.
QJsonObject packageDescription(const QString &root, int width = 1280, int height = 720, const QString &playVersion = {})
{
    return {{QStringLiteral("HTML5"), QJsonObject{{QStringLiteral("rootPath"), root},
                                                   {QStringLiteral("width"), width},
                                                   {QStringLiteral("height"), height},
                                                   {QStringLiteral("playVersion"), playVersion}}}};
}

// Serves the files of one folder over HTTP/1.0 on 127.0.0.1, one request per
// connection, for the slide package of the end-to-end run.
class FolderServer
{
public:
    explicit FolderServer(const QString &folder)
        : m_folder(folder)
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] { accept(); });
    }

    // No port is named, so the system picks a free one; port() is of use only after this has
    // succeeded.
    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    quint16 port() const { return m_server.serverPort(); }

private:
    void accept()
    {
        // One signal can stand for several waiting connections, so the queue is emptied.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            // Nobody else keeps the socket: it deletes itself once the connection has ended.
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        }
    }

    void answer(QTcpSocket *socket)
    {
        // The request line may arrive in pieces; an incomplete one is left in the buffer until the
        // next readyRead.
        if (!socket->canReadLine())
            return;
        // The header lines that follow can raise readyRead again, which would send a second
        // answer.
        QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
        const QList<QByteArray> request = socket->readLine().split(' ');
        // The target is the second word of the request line. Taking the path of it drops the
        // query, so /cdn/pkg/deck/index.html?video=2 finds the file index.html.
        const QString path = request.size() > 1 ? QUrl(QString::fromLatin1(request.at(1))).path() : QString();
        QFile file(m_folder + QDir::cleanPath(path));
        // Stays the answer unless the file can be opened below.
        QByteArray head = "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n";
        QByteArray body;
        if (!path.contains(QLatin1String("..")) && file.open(QIODevice::ReadOnly)) {
            body = file.readAll();
            // The engine has to be told that a page is HTML, or it would not show it as one.
            const QByteArray type = path.endsWith(QLatin1String(".html")) ? "text/html" : "application/octet-stream";
            head = "HTTP/1.0 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " + QByteArray::number(body.size())
                   + "\r\nConnection: close\r\n\r\n";
        }
        socket->write(head + body);
        // Closes only after the bytes still waiting have been written out.
        socket->disconnectFromHost();
    }

    QString m_folder;
    QTcpServer m_server;
};

// Three slides in red, green and blue; the first has one step.
QByteArray packagePage(const QByteArray &slideTag)
{
    // The tag may carry attributes, and each slide is as high as the view, so a single one can
    // fill the frame.
    const QByteArray open = "<" + slideTag + " style=\"height:100vh;background:";
    // A closing tag takes the name alone: div class="slide" gives /div.
    const QByteArray close = "</" + slideTag.split(' ').first() + ">\n";
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><style>body{margin:0}</style></head><body>\n"
           + open + "#c00\"><h1>One</h1><p class=\"fragment\">a</p>" + close
           + open + "#0c0\"><h1>Two</h1>" + close
           + open + "#00c\"><h1>Three</h1>" + close + "</body></html>\n";
}

} // namespace

// Folder, settings file and engine live for the whole class, the contents of the settings file for
// one test row. Slots that need other services write the file themselves after init has run.
class TestSlides : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void cipher_data();
    void cipher();
    void contentServiceAddress_data();
    void contentServiceAddress();
    void openedAddress_data();
    void openedAddress();
    void loadWithoutPackage();
    void pendingPage_data();
    void pendingPage();
    void resize_data();
    void resize();
    void commandScripts_data();
    void commandScripts();
    void statusCachedUntilReady();
    void pageChannelScripts_data();
    void pageChannelScripts();
    void bridgeOrigin_data();
    void bridgeOrigin();
    void pageReports();
    void snapshotReport_data();
    void snapshotReport();
    void playerKey_data();
    void playerKey();
    void playsPackageOffscreen();
    void playsPackageOffscreenInChild();

private:
    // Built anew on each call from the current port, without a slash at the end.
    QString cdn() const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(kCdnPath); }
    void writeServices(const QString &extra = {});
    void playPackage(const QString &kind, const QByteArray &slideTag);

    std::unique_ptr<TempHome> m_home;
    QString m_servicesFile;
    // Value of the environment variable before this class, put back in cleanupTestCase.
    QByteArray m_previousServicesFile;
    // Only text in addresses for the tests with a recording view, where nothing has to listen on
    // it; playPackage sets the port of its real server.
    quint16 m_port = 8123;
};

void TestSlides::initTestCase()
{
    QVERIFY(kEngineReady);
    // Else the engine's files would go to this class's home, which is gone
    // when the engine writes them at exit.
    QVERIFY(QCefManager::instance()->initCef(webEngineTestFolder() + "/cef", QString()));
    m_home = std::make_unique<TempHome>();
    QVERIFY(m_home->isValid());
    // Saved before the variable is pointed at a file inside the temporary home.
    m_previousServicesFile = qgetenv("OCUVI_SERVICES_FILE");
    m_servicesFile = m_home->path() + QStringLiteral("/services.ini");
    qputenv("OCUVI_SERVICES_FILE", m_servicesFile.toLocal8Bit());
    QVERIFY2(QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/html/js/qwebchannel.js")),
             "the build writes the web-channel script beside the test program");
}

void TestSlides::cleanupTestCase()
{
    // The reverse of the setup: the engine stops while the folder still exists, and the variable
    // stops naming the file before the folder goes.
    QCefManager::instance()->deinitCef();
    qputenv("OCUVI_SERVICES_FILE", m_previousServicesFile);
    m_home.reset();
}

void TestSlides::init()
{
    writeServices();
    // statusCachedUntilReady expects the default volume first and then stores one of its own, so a
    // stored value must not carry over.
    VyoSettings::instance()->removeSettings(QStringLiteral("MediaPlayer/PPT_VOLUME"));
}

void TestSlides::cleanup()
{
    // Sources hand their views to deleteLater.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Replaces the whole file. The extra text lands at the end, so it can add keys to the slides
// section or open a new one. The file is closed on return and can be read by the code under test.
void TestSlides::writeServices(const QString &extra)
{
    QFile file(m_servicesFile);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The address gets a slash at its end here, while the tests expect addresses built on cdn()
    // without one: getCDNUrl drops it.
    file.write(QStringLiteral("[services]\ncdn=%1/\n[slides]\nplayerScriptKey=%2\n%3")
                   .arg(cdn(), QStringLiteral(OCUVI_SLIDE_PLAYER_KEY), extra)
                   .toUtf8());
}

void TestSlides::cipher_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("cipherHex");

    // Known RC4 test vectors, with two hex digits per byte: the 9 bytes of Plaintext give 18
    // digits. Without a key the result is empty, not the plain text.
    QTest::newRow("Key") << QByteArray("Key") << QByteArray("Plaintext") << QByteArray("bbf316e8d940af0ad3");
    QTest::newRow("Wiki") << QByteArray("Wiki") << QByteArray("pedia") << QByteArray("1021bf0420");
    QTest::newRow("Secret") << QByteArray("Secret") << QByteArray("Attack at dawn")
                            << QByteArray("45a01f645fc35b383552544b9bf5");
    QTest::newRow("no key") << QByteArray() << QByteArray("Plaintext") << QByteArray();
}

void TestSlides::cipher()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, cipherHex);

    Rc4 cipher;
    cipher.setKey(key);
    QCOMPARE(cipher.crypt(plain).toHex(), cipherHex);
    // RC4 undoes itself when applied twice, but only if each call starts the key stream afresh. A
    // state carried over between calls on the same object would fail here.
    if (!key.isEmpty())
        QCOMPARE(cipher.crypt(cipher.crypt(plain)), plain);
    // Besides silencing the warning this demands it: Qt Test fails the slot if the message does
    // not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Rc4: cannot read ")));
    QVERIFY(cipher.cryptFile(QDir::tempPath() + QStringLiteral("/no-such-folder/no-such.crypt")).isEmpty());
}

void TestSlides::contentServiceAddress_data()
{
    QTest::addColumn<QString>("services");
    QTest::addColumn<bool>("dynamic");
    QTest::addColumn<QString>("expected");

    QTest::newRow("cdn, slash dropped") << "[services]\ncdn=https://cdn.example/res/\n" << false << "https://cdn.example/res";
    QTest::newRow("dynamic") << "[services]\ncdn=https://a.example\ncdnDynamic=https://b.example\n" << true
                             << "https://b.example";
    // With no cdn entry the web base is used instead, and it loses its final slash in the same
    // way.
    QTest::newRow("unset: web base") << "[web]\nbaseUrl=https://web.example/\n" << false << "https://web.example";
    // Plain http is refused for a remote host but accepted for the loopback address in the next
    // row, which the other tests depend on because cdn() is such an address.
    QTest::newRow("plain http refused") << "[services]\ncdn=http://cdn.example\n" << false << "";
    QTest::newRow("loopback http") << "[services]\ncdn=http://127.0.0.1:9/x\n" << false << "http://127.0.0.1:9/x";
    QTest::newRow("credentials refused") << "[services]\ncdn=https://u:p@cdn.example\n" << false << "";
    QTest::newRow("nothing") << "" << false << "";
}

void TestSlides::contentServiceAddress()
{
    QFETCH(QString, services);
    QFETCH(bool, dynamic);
    QFETCH(QString, expected);

    QFile file(m_servicesFile);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(services.toUtf8());
    // Closed so that the text is on disk before getCDNUrl reads it.
    file.close();
    MessageCapture log;
    QCOMPARE(VyoUtils::getCDNUrl(dynamic), expected);
    // A refused or missing address is logged once, a usable one not at all.
    QCOMPARE(log.count(QStringLiteral("getCDNUrl")), expected.isEmpty() ? 1 : 0);
    // The name and password of the refused address must not be repeated in the log.
    QVERIFY(!log.joined().contains(QLatin1String("u:p")));
}

void TestSlides::openedAddress_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("description");
    QTest::addColumn<bool>("snapshot");
    QTest::addColumn<QString>("expected");   // after the content-service address
    QTest::addColumn<int>("version");

    const QJsonObject deck = packageDescription(QStringLiteral("/deck"), 1280, 720, QStringLiteral("3.1"));
    // The address is built as path, root and index.html. Version 0 is the package's own page, 10
    // adds video=2 and 11 opens the online player with the package as its file parameter.
    QTest::newRow("own page") << "vyo-ppt" << "pkg/7" << deck << false << "/pkg/7/deck/index.html" << 0;
    // The kind is compared with regard to case: in capitals it is not recognised as version 10 and
    // falls to the own page.
    QTest::newRow("v10 in capitals") << "VYO-PPT-I10" << "pkg/7" << deck << false << "/pkg/7/deck/index.html" << 0;
    QTest::newRow("v10") << "vyo-ppt-i10" << "pkg/7" << deck << false << "/pkg/7/deck/index.html?video=2" << 10;
    // The root already brings a video parameter, so video=2 is not added a second time.
    QTest::newRow("v10 keeps video") << "vyo-ppt-i10" << "pkg/7" << packageDescription(QStringLiteral("?video=1&to="))
                                     << false << "/pkg/7?video=1&to=/index.html" << 10;
    // In a path the space must be encoded, but the ampersand may stay.
    QTest::newRow("v10 encoded") << "vyo-ppt-i10" << "my pkg" << packageDescription(QStringLiteral("/a&b")) << false
                                 << "/my%20pkg/a&b/index.html?video=2" << 10;
    // The leading slash of the path is dropped in the file parameter, and playVersion picks the
    // folder of the player.
    QTest::newRow("online") << "vyo-ppt-ippt" << "/pkg/7" << deck << false
                            << "/client/ippt/3.1/?file=pkg/7/deck&video=2&platform=ocuvi" << 11;
    QTest::newRow("online snapshot") << "vyo-ppt-ippt" << "pkg/7" << deck << true
                                     << "/client/ippt/3.1/?file=pkg/7/deck&video=2&platform=ocuvi&snapshot=true" << 11;
    // Inside a query value an ampersand, a plus or a percent sign would change the meaning, so
    // they become %26, %2B and %25; slashes stay readable.
    QTest::newRow("online encoded") << "vyo-ppt-ippt" << "/my pkg/a&b+c%" << deck << false
                                    << "/client/ippt/3.1/?file=my%20pkg/a%26b%2Bc%25/deck&video=2&platform=ocuvi" << 11;
}

void TestSlides::openedAddress()
{
    QFETCH(QString, kind);
    QFETCH(QString, path);
    QFETCH(QJsonObject, description);
    QFETCH(bool, snapshot);
    QFETCH(QString, expected);
    QFETCH(int, version);

    auto *view = new RecordingView;
    RecordedSource source(view);
    // Kind and description have to be set before load, which builds the address from them.
    source.setPptType(kind);
    source.setDataFile(description);
    QVERIFY(source.load(path, snapshot));
    // Compares the whole list, so a second opening would fail as well as a wrong address.
    QCOMPARE(view->opened, QStringList{cdn() + expected});
    QCOMPARE(view->pptVersion(), version);
    // Only the two player versions get a base path; the own page leaves it empty.
    QCOMPARE(view->basePath().isEmpty(), version == 0);
}

void TestSlides::loadWithoutPackage()
{
    auto *view = new RecordingView;
    RecordedSource source(view);
    source.setPptType(QStringLiteral("vyo-ppt-i10"));
    // With no description at all load reports failure. A description without an HTML5 part, as set
    // next, counts as loaded although nothing is opened.
    QVERIFY(!source.load(QStringLiteral("pkg"), false));
    source.setDataFile(QJsonObject{{QStringLiteral("pageNumber"), 4}});
    QVERIFY(source.load(QStringLiteral("pkg"), false));
    QVERIFY(view->opened.isEmpty());

    // Starts with a real picture to show that getImg clears it: before the first frame it returns
    // true with a null picture, the rectangle is a fixed 100 by 100 and the page is -1.
    QImage picture(8, 8, QImage::Format_RGB32);
    QVERIFY(source.getImg(picture));
    QVERIFY(picture.isNull());
    QCOMPARE(source.getImgRect(), QRect(0, 0, 100, 100));
    QCOMPARE(source.currentPage(), -1);

    // A frame handed over by the view. The source gives it out as RGB888 and takes its rectangle
    // from the frame's size.
    view->imgCapture(QImage(64, 48, QImage::Format_ARGB32));
    QVERIFY(source.getImg(picture));
    QCOMPARE(picture.format(), QImage::Format_RGB888);
    QCOMPARE(source.getImgRect(), QRect(0, 0, 64, 48));

    QFile services(m_servicesFile);
    // With the file gone there is no address: load still returns true, but it warns and opens
    // nothing. The init of the next test writes the file again.
    QVERIFY(services.remove());
    source.setDataFile(packageDescription(QStringLiteral("/deck")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^getCDNUrl: ")));
    QTest::ignoreMessage(QtWarningMsg, "CPptType: no content-service address; the slide package is not opened");
    QVERIFY(source.load(QStringLiteral("pkg"), false));
    QVERIFY(view->opened.isEmpty());
}

void TestSlides::pendingPage_data()
{
    QTest::addColumn<QList<int>>("requests");
    QTest::addColumn<int>("firstReport");
    QTest::addColumn<QStringList>("scripts");

    const QString goTo = QStringLiteral("syncClient.apiNode('gotoTargetSlide', %1)");
    // The page asked for is compared with the first reported one. Requests 5 and 7 leave a single
    // script for 7, and a request for 5 with 5 reported leaves none.
    QTest::newRow("applied at first report") << QList<int>{5} << 0 << QStringList{goTo.arg(5)};
    QTest::newRow("last request wins") << QList<int>{5, 7} << 0 << QStringList{goTo.arg(7)};
    QTest::newRow("already there") << QList<int>{5} << 5 << QStringList{};
    QTest::newRow("nothing asked") << QList<int>{} << 2 << QStringList{};
}

void TestSlides::pendingPage()
{
    QFETCH(QList<int>, requests);
    QFETCH(int, firstReport);
    QFETCH(QStringList, scripts);

    auto *view = new RecordingView;
    RecordedSource source(view);
    source.setPptType(QStringLiteral("vyo-ppt-i10"));
    source.setDataFile(packageDescription(QStringLiteral("/deck")));
    QVERIFY(source.load(QStringLiteral("pkg"), false));
    QSignalSpy pages(&source, &CPptType::pageChanged);
    for (int page : requests)
        source.turntoPage(unsigned(page));
    // Until the player has reported a page, requests are only remembered.
    QVERIFY(view->scripts.isEmpty());

    // Acts as the page's own report. It must signal the reported page first and may then send the
    // remembered request.
    view->getDisplayPage(firstReport);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.at(0).at(0).toInt(), firstReport);
    QCOMPARE(source.currentPage(), firstReport);
    QCOMPARE(view->scripts, scripts);

    // Once the player stands somewhere, requests go straight through.
    view->scripts.clear();
    view->getDisplayPage(firstReport + 1);
    source.turntoPage(1);
    QCOMPARE(view->scripts, QStringList{QStringLiteral("syncClient.apiNode('gotoTargetSlide', 1)")});
}

void TestSlides::resize_data()
{
    QTest::addColumn<int>("slideWidth");
    QTest::addColumn<int>("slideHeight");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("expected");

    // The size asked for is a frame to fit the slide into: at height 540 a 1280 by 720 slide is
    // 540 * 1280 / 720 = 960 wide, and a 600 by 800 one is 405.
    QTest::newRow("slide aspect") << 1280 << 720 << QSize(1000, 540) << QSize(960, 540);
    QTest::newRow("portrait slide") << 600 << 800 << QSize(1000, 540) << QSize(405, 540);
    // A width or height of 0 gives no aspect to keep, and would end in a division by zero; the
    // size is then used as asked.
    QTest::newRow("no slide size") << 0 << 0 << QSize(1000, 540) << QSize(1000, 540);
    QTest::newRow("no slide height") << 1280 << 0 << QSize(800, 450) << QSize(800, 450);
}

void TestSlides::resize()
{
    QFETCH(int, slideWidth);
    QFETCH(int, slideHeight);
    QFETCH(QSize, size);
    QFETCH(QSize, expected);

    auto *view = new RecordingView;
    RecordedSource source(view);
    source.setDataFile(packageDescription(QStringLiteral("/deck"), slideWidth, slideHeight));
    QVERIFY(source.load(QStringLiteral("pkg"), false));
    source.resize(size);
    QCOMPARE(view->osrSize(), expected);
}

void TestSlides::commandScripts_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("animating");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("script");

    // Version 0 moves by whole slides whether it is animating or not. From version 10 on, a step
    // forward starts the animation when it stands still and goes to the next step while it runs.
    QTest::newRow("v0 next step") << 0 << false << "nextStep" << "syncClient.apiNode('gotoNextSlide')";
    QTest::newRow("v0 previous step") << 0 << true << "prevStep" << "syncClient.apiNode('gotoPreviousSlide')";
    QTest::newRow("v10 next step, still") << 10 << false << "nextStep" << "syncClient.apiNode('play')";
    QTest::newRow("v10 next step, animating") << 10 << true << "nextStep" << "syncClient.apiNode('gotoNextStep')";
    QTest::newRow("v11 previous step") << 11 << false << "prevStep" << "syncClient.apiNode('gotoPreviousStep')";
    QTest::newRow("v10 page") << 10 << false << "page" << "syncClient.apiNode('gotoTargetSlide', 3)";
    QTest::newRow("animate, still") << 0 << false << "animate" << "syncClient.apiNode('play')";
    QTest::newRow("animate, animating") << 0 << true << "animate" << "syncClient.apiNode('pause')";
    QTest::newRow("animate back") << 10 << false << "animateBack" << "syncClient.apiNode('deepDo','gotoPreviousStep')";
    QTest::newRow("notes") << 10 << false << "notes" << "iSplayer.slidesNotes.visible(true)";
    QTest::newRow("thumbnails") << 10 << false << "thumbs" << "iSplayer.slidesThmbs.visible(false)";
}

void TestSlides::commandScripts()
{
    QFETCH(int, version);
    QFETCH(bool, animating);
    QFETCH(QString, command);
    QFETCH(QString, script);

    RecordingView view;
    view.setPptVersion(version);
    // Sets the state the page would have reported, which the step and animate commands consult.
    view.getAnimationStates(animating);
    // The lambdas hold the view by reference and are called within this slot, so it outlives them.
    const QHash<QString, std::function<void()>> commands{
        {QStringLiteral("nextStep"), [&] { view.turnToNextStep(); }},
        {QStringLiteral("prevStep"), [&] { view.turnToPrevStep(); }},
        {QStringLiteral("page"), [&] { view.turnToPage(3); }},
        {QStringLiteral("animate"), [&] { view.animateSlide(); }},
        {QStringLiteral("animateBack"), [&] { view.animatePrevSlide(); }},
        {QStringLiteral("notes"), [&] { view.setSlidesNotesVisible(true); }},
        {QStringLiteral("thumbs"), [&] { view.setSlidesThmbsVisible(false); }},
    };
    // A command name missing from the table would give an empty function, and calling that throws.
    commands.value(command)();
    QCOMPARE(view.scripts, QStringList{script});
}

void TestSlides::statusCachedUntilReady()
{
    RecordingView view;
    QSignalSpy statuses(&view, &PPTWebview::statusChanged);
    QSignalSpy ready(&view, &PPTWebview::ready);
    const QString status = QString::fromLatin1(kPageStatus3);

    // Kept, not sent, because the page is not ready; it raises no signal. The page request after
    // it replaces it and signals the status made up for page 3.
    view.setStatus(QStringLiteral("{\"progress\":[1,0,0]}"));
    view.turnToPage(3);
    QCOMPARE(statuses.size(), 1);
    QCOMPARE(statuses.at(0).at(0).toString(), status);
    QVERIFY(view.scripts.isEmpty());

    // The page's own status before ready is only logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("send status before ready")));
    view.getHtmlPptStatus(QStringLiteral("early"));
    QCOMPARE(statuses.size(), 1);

    view.edpSlideFinish();
    // The volume goes first, then the one status that was kept last. The extra brackets keep the
    // comma in the braces from splitting the macro's arguments.
    QCOMPARE(view.scripts, (QStringList{QStringLiteral("widgetCtrl.audioVolume(0.5)"),
                                        QStringLiteral("syncClient.setSyncStatus('%1')").arg(status)}));
    QCOMPARE(ready.size(), 1);

    view.scripts.clear();
    // An empty status sends nothing. The apostrophe in the next one is escaped because the script
    // puts the status between single quotes.
    view.setStatus(QString());
    view.setStatus(QStringLiteral("it's"));
    QCOMPARE(view.scripts, QStringList{QStringLiteral("syncClient.setSyncStatus('it\\'s')")});
    view.getHtmlPptStatus(QStringLiteral("late"));
    QCOMPARE(statuses.last().at(0).toString(), QStringLiteral("late"));

    // The setting is read again at each finish, so a new volume takes effect without a new view.
    VyoSettings::instance()->setSettings(QStringLiteral("MediaPlayer/PPT_VOLUME"), 0.25);
    view.scripts.clear();
    view.edpSlideFinish();
    QCOMPARE(view.scripts.value(0), QStringLiteral("widgetCtrl.audioVolume(0.25)"));
}

void TestSlides::pageChannelScripts_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("page");   // after the content-service address; empty: another site
    QTest::addColumn<int>("scriptsAtLoad");
    QTest::addColumn<int>("scriptsAtStart");

    // At load the two scripts are the web-channel library and the connecting code; the start adds
    // the player and, for version 10, a request for the slide list. The online player receives
    // neither. The page on another site gets nothing at load, yet the start is called on the view
    // directly, past the bridge.
    QTest::newRow("own page") << 0 << "/pkg/index.html" << 2 << 1;
    QTest::newRow("v10") << 10 << "/pkg/index.html?video=2" << 2 << 2;
    QTest::newRow("online player") << 11 << "/client/ippt/3/" << 0 << 0;
    QTest::newRow("another site") << 0 << "" << 0 << 1;
}

void TestSlides::pageChannelScripts()
{
    QFETCH(int, version);
    QFETCH(QString, page);
    QFETCH(int, scriptsAtLoad);
    QFETCH(int, scriptsAtStart);

    RecordingView view;
    view.setPptVersion(version);
    view.page = page.isEmpty() ? QUrl(QStringLiteral("https://elsewhere.example/pkg/index.html")) : QUrl(cdn() + page);
    if (page.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("outside the content service")));
    view.onLoadFinished();
    QCOMPARE(view.scripts.size(), scriptsAtLoad);
    if (scriptsAtLoad > 0) {
        // The library has to run first, since the second script creates a QWebChannel.
        QVERIFY(view.scripts.at(0).contains(QLatin1String("QWebChannel = function")));
        // The first connection ends by calling back, which is what starts the player once the
        // channel stands.
        QVERIFY(view.scripts.at(1).endsWith(QLatin1String("window.myHtmlPpt.loadHtmlFinished();});})()")));
    }

    view.scripts.clear();
    view.loadHtmlFinished();
    QCOMPARE(view.scripts.size(), scriptsAtStart);
    if (scriptsAtStart > 0) {
        // This text can be found only if the player script was deciphered properly.
        QVERIFY2(view.scripts.at(0).contains(QLatin1String("window.syncClient")), "the player deciphers");
        QCOMPARE(view.scripts.at(0).contains(QLatin1String("section[data-page]")), version == 10);
    }
    if (scriptsAtStart > 1)
        QCOMPARE(view.scripts.at(1),
                 QStringLiteral("window.myHtmlPpt.previewAndNoteInfoReady(JSON.stringify(iSplayer.slides));"));

    // A reload does not start the player again.
    view.scripts.clear();
    view.onLoadFinished();
    // The same connecting code but without the closing call to loadHtmlFinished, which would start
    // the player a second time.
    if (scriptsAtLoad > 0)
        QCOMPARE(view.scripts.at(1),
                 QStringLiteral("(function(){console.log('start webchannel');new QWebChannel(qt.webChannelTransport, "
                                "function(channel){console.log('new webchannel success');window.myHtmlPpt = "
                                "channel.objects.myHtmlPpt;});})()"));
}

void TestSlides::bridgeOrigin_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("accepted");

    // Each refused address with a page departs from the service in one respect.
    QTest::newRow("package page") << cdn() + "/pkg/deck/index.html" << true;
    QTest::newRow("service root") << cdn() << true;
    QTest::newRow("other host") << "http://localhost:" + QString::number(m_port) + "/cdn/pkg/index.html" << false;
    QTest::newRow("other port") << "http://127.0.0.1:1/cdn/pkg/index.html" << false;
    QTest::newRow("other scheme") << "https://127.0.0.1:" + QString::number(m_port) + "/cdn/pkg/index.html" << false;
    // Begins with the same letters as /cdn but is another folder, so a bare prefix test is not
    // enough.
    QTest::newRow("path beside") << "http://127.0.0.1:" + QString::number(m_port) + "/cdnx/index.html" << false;
    // Resolves to /up/index.html, outside /cdn, so the dots have to be worked out before the
    // comparison.
    QTest::newRow("path climbing out") << cdn() + "/../up/index.html" << false;
    QTest::newRow("no page") << QString() << false;
}

void TestSlides::bridgeOrigin()
{
    QFETCH(QString, page);
    QFETCH(bool, accepted);

    RecordingView view;
    view.page = QUrl(page);
    QSignalSpy pages(&view, &PPTWebview::pageChanged);
    QSignalSpy videos(&view, &PPTWebview::playVideo);
    QSignalSpy ready(&view, &PPTWebview::ready);
    MessageCapture log;
    PPTWebBridge *bridge = view.bridge();
    QVERIFY(bridge);
    // Goes through the bridge, as a page would, and not straight to the view, because the origin
    // is tested on that way.
    bridge->getDisplayPage(QStringLiteral("4"));
    bridge->playVideo(QStringLiteral("{}"));
    bridge->edpSlideFinish();
    QCOMPARE(pages.size(), accepted ? 1 : 0);
    QCOMPARE(videos.size(), accepted ? 1 : 0);
    QCOMPARE(ready.size(), accepted ? 1 : 0);
    // Three calls, three refusals: the page is checked on each call and not once per connection.
    QCOMPARE(log.count(QStringLiteral("refused: the page lies outside the content service")), accepted ? 0 : 3);
}

void TestSlides::pageReports()
{
    RecordingView view;
    view.page = QUrl(cdn() + QStringLiteral("/pkg/index.html"));
    QSignalSpy pages(&view, &PPTWebview::pageChanged);
    QSignalSpy animation(&view, &PPTWebview::animationStateChanged);
    QSignalSpy slides(&view, &PPTWebview::previewAndNoteInfoReady);
    PPTWebBridge *bridge = view.bridge();

    // The second report of page 2 changes nothing and is not signalled. The text that is no number
    // counts as page 0, which is a change, so three calls give two signals.
    bridge->getDisplayPage(QStringLiteral("2"));
    bridge->getDisplayPage(QStringLiteral("2"));
    bridge->getDisplayPage(QStringLiteral("two"));
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pages.at(0).at(0).toInt(), 2);
    QCOMPARE(pages.at(1).at(0).toInt(), 0);
    QCOMPARE(view.currentPage(), 0);

    // Only the exact text true means animating. TRUE reads as false, which is the state already,
    // so no signal comes; true switches it on and 1 switches it off again.
    bridge->getAnimationStates(QStringLiteral("TRUE"));
    QCOMPARE(animation.size(), 0);
    bridge->getAnimationStates(QStringLiteral("true"));
    bridge->getAnimationStates(QStringLiteral("1"));
    QCOMPARE(animation.size(), 2);
    QCOMPARE(animation.at(0).at(0).toBool(), true);
    QCOMPARE(animation.at(1).at(0).toBool(), false);

    bridge->previewAndNoteInfoReady(QStringLiteral("[]"));
    QCOMPARE(slides.size(), 1);
}

void TestSlides::snapshotReport_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("emitted");
    QTest::addColumn<QString>("fileId");
    QTest::addColumn<QString>("index");

    QTest::newRow("texts") << "{\"index\":\"2\",\"fileId\":\"f-9\"}" << true << "f-9" << "2";
    // The index is read as text, so a JSON number gives an empty string while the report itself is
    // still passed on.
    QTest::newRow("numeric index") << "{\"index\":2,\"fileId\":\"f-9\"}" << true << "f-9" << "";
    QTest::newRow("not json") << "index=2" << false << "" << "";
    QTest::newRow("empty") << "" << false << "" << "";
}

void TestSlides::snapshotReport()
{
    QFETCH(QString, report);
    QFETCH(bool, emitted);
    QFETCH(QString, fileId);
    QFETCH(QString, index);

    RecordingView view;
    QImage frame(32, 18, QImage::Format_ARGB32);
    frame.fill(Qt::red);
    // The snapshot signal carries the view's last frame, so one has to be there before the report.
    view.imgCapture(frame);
    QSignalSpy snapshots(&view, &PPTWebview::sigSnapShotFinished);
    // Only the row with broken text warns; the empty report is ignored in silence.
    if (report == QLatin1String("index=2"))
        QTest::ignoreMessage(QtWarningMsg, "PPTWebview: a snapshot report that is not JSON is ignored");
    view.snapShotFinished(report);
    QCOMPARE(snapshots.size(), emitted ? 1 : 0);
    // Without a signal the spy holds no entry to look at, so the slot ends here.
    if (!emitted)
        return;
    QCOMPARE(snapshots.at(0).at(0).toString(), fileId);
    QCOMPARE(snapshots.at(0).at(1).toString(), index);
    const QImage picture = snapshots.at(0).at(2).value<QImage>();
    QCOMPARE(picture.format(), QImage::Format_RGB888);
    QCOMPARE(picture.pixelColor(0, 0), QColor(Qt::red));
}

void TestSlides::playerKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("logged");

    QTest::newRow("none") << QString() << "no slide player key";
    // A key is 64 hex digits: this one is a digit short, and the next has the right length but
    // uses a letter that is no hex digit.
    QTest::newRow("too short") << QString(63, QLatin1Char('a')) << "no slide player key";
    QTest::newRow("not hex") << QString(64, QLatin1Char('g')) << "no slide player key";
    QTest::newRow("another key") << QString(64, QLatin1Char('0')) << "does not decipher with the configured key";
}

void TestSlides::playerKey()
{
    QFETCH(QString, key);
    QFETCH(QString, logged);

    QFile file(m_servicesFile);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Written by hand because writeServices would put in the key from the build.
    file.write(QStringLiteral("[services]\ncdn=%1\n[slides]\nplayerScriptKey=%2\n").arg(cdn(), key).toUtf8());
    file.close();
    RecordingView view;
    view.setPptVersion(10);
    MessageCapture log;
    QVERIFY(view.playerScript().isEmpty());
    QCOMPARE(log.count(logged), 1);
    // The expected message must be the only one, and the configured key must not appear in it.
    QCOMPARE(log.messages().size(), 1);
    if (!key.isEmpty())
        QVERIFY(!log.joined().contains(key));
}

// The real view, the real enciphered player and a slide package served from
// 127.0.0.1, for the own-page player and the version-10 one. Runs in a child
// so the browser engine stays out of the other tests.
void TestSlides::playsPackageOffscreen()
{
    // Qt Test also runs this slot in the parent process, where it steps aside for
    // playsPackageOffscreenInChild.
    if (!TestSuite::inChild())
        QSKIP("runs in its own process (playsPackageOffscreenInChild)");
    playPackage(QStringLiteral("vyo-ppt"), "div class=\"slide\"");
    // A failed check in the helper returns from the helper alone; without this test the second
    // package would run after a failure.
    if (QTest::currentTestFailed())
        return;
    // The version-10 player script looks for section[data-page], so the slides are given that tag.
    playPackage(QStringLiteral("vyo-ppt-i10"), "section data-page");
}

void TestSlides::playPackage(const QString &kind, const QByteArray &slideTag)
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The folders repeat the path of the address: cdn from kCdnPath, pkg from the path given to
    // load and deck from the root.
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("cdn/pkg/deck")));
    QFile page(folder.path() + QStringLiteral("/cdn/pkg/deck/index.html"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write(packagePage(slideTag));
    page.close();
    FolderServer server(folder.path());
    QVERIFY(server.listen());
    // The port is known only now, and the settings must name it before load reads them.
    m_port = server.port();
    writeServices();

    CPptType source(-1, -1);
    source.setPptType(kind);
    source.setDataFile(packageDescription(QStringLiteral("/deck"), 320, 180));
    QSignalSpy pages(&source, &CPptType::pageChanged);
    // Asked for before there is a player, so it has to be kept until the first report and then
    // carried out.
    source.turntoPage(1);
    QVERIFY(source.load(QStringLiteral("pkg"), false));
    // Wider than the slide: at height 180 a 320 by 180 slide is 320 wide, which is the frame size
    // checked at the end.
    source.resize(QSize(400, 180));

    QImage picture;
    // Each try fetches the newest frame before looking at it. The long limit leaves room for the
    // engine to start and load the page.
    QTRY_VERIFY_WITH_TIMEOUT((source.getImg(picture), !picture.isNull()), 30000);
    QCOMPARE(picture.format(), QImage::Format_RGB888);
    QTRY_VERIFY_WITH_TIMEOUT(pages.size() >= 2, 30000);
    // The player's first report, then the page asked for before the player
    // existed (for the own-page player: sent as a status at edpSlideFinish).
    QCOMPARE(pages.at(0).at(0).toInt(), 0);
    QCOMPARE(pages.at(1).at(0).toInt(), 1);

    // From page 1 this leads to page 2, the third slide, as pages count from 0.
    source.turntoNext();
    QTRY_COMPARE_WITH_TIMEOUT(source.currentPage(), 2, 30000);
    // One slide at a time: the third one fills the frame.
    const auto showsThird = [&] {
        source.getImg(picture);
        // The point is centred and near the bottom, well below the heading, so the background
        // shows there; #00c is short for blue 0xcc.
        return picture.size() == QSize(320, 180) && picture.pixelColor(160, 150) == QColor(0, 0, 0xcc);
    };
    QTRY_VERIFY2_WITH_TIMEOUT(showsThird(), qPrintable(QStringLiteral("frame %1x%2, colour %3")
                                                           .arg(picture.width())
                                                           .arg(picture.height())
                                                           .arg(picture.pixelColor(160, 150).name())),
                              30000);
}

void TestSlides::playsPackageOffscreenInChild()
{
    // The child is started for one named slot; should it get here, it must not start a child of
    // its own.
    if (TestSuite::inChild())
        QSKIP("the parent's half");
    // Class and slot are passed as text, so renaming either has to be repeated here by hand.
    const QString output = TestSuite::runInChild("TestSlides", "playsPackageOffscreen");
    QVERIFY_CHILD(output);
}

OCUVI_TEST_CLASS(TestSlides)
#include "tst_slides.moc"
