// The cloud-drive picker window, its owner and the picks it turns into
// sources: notices are answered by finding the modal dialog; the file
// information comes from the local service.
#include "studiodesk/BridgeConnector.h"
#include "MyCloudDiskWindowTestAccess.h"
#include "CommonWebProxy.h"
#include "LocalServiceProcess.h"
#include "MessageCapture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "VyoConfirmDialog.h"
#include "CoreEngine.h"
#include "capture/nativeBridge/CloudDiskWebView.h"
#include "studiodesk/channelmanager/MyCloudDiskWindow.h"
#include "studiodesk/publish/CloudDiskSington.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Drives the picker window through its slots and buttons and reads back its geometry, its notices
// and the picks it emits, with a real local service process answering its requests. The service is
// started and signed in to once; each test then gets a fresh window and a handler that answers the
// request for the main window's rectangle. Information and download replies are either passed
// straight to the window's slots or scripted at the service and awaited. The owner tests work on a
// process-wide singleton instead of the fresh window, so each of them destroys its picker before
// it ends.
const QRect kMainWindow(100, 80, 1600, 900);
const QString kPickerEmail = QStringLiteral("picker@localhost");
const QString kPickerPassword = QStringLiteral("picker-password-1");

// Notes the message of every notice shown while it lives and closes it.
class NoticeAnswerer : public QObject
{
public:
    QStringList messages;

    // The timer can only fire while an event loop runs. Tests compare messages directly after the
    // slot returns, which works because a notice keeps its own loop running inside that call, and
    // this handler closes it from there.
    NoticeAnswerer()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *dialog = qobject_cast<VyoConfirmDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Only these two exact texts are noted. A confirm dialog with other wording is still
            // closed but leaves messages empty, so a changed text shows up as a failed comparison
            // and not as a hang.
            for (QLabel *label : dialog->findChildren<QLabel *>()) {
                if (label->text() == QLatin1String("The image size should not exceed 20M")
                    || label->text() == QLatin1String("File format not supported."))
                    messages << label->text();
            }
            // Without this the modal loop would go on and the slot under test would not return.
            dialog->reject();
        });
        m_timer.start(10);
    }

private:
    QTimer m_timer;
};

// Builds a service reply in which "file" is itself a JSON document stored as a string, so the
// reader has to parse twice: once for the envelope and once for the file description.
QString answer(const QJsonObject &file, const QString &path = QStringLiteral("content/disk/9/"),
               const QJsonObject &extra = QJsonObject())
{
    QJsonObject data{{"file", QString::fromUtf8(QJsonDocument(file).toJson(QJsonDocument::Compact))},
                     {"fileName", "Lesson"},
                     {"path", path}};
    QJsonObject whole{{"code", 0}, {"data", data}};
    // Inserting replaces a key that is already there, so extra can add a top-level member such as
    // error_info or override "code" or "data".
    for (auto it = extra.begin(); it != extra.end(); ++it)
        whole.insert(it.key(), it.value());
    return QString::fromUtf8(QJsonDocument(whole).toJson(QJsonDocument::Compact));
}

// Wraps one output form under its key: form("PDF", {{"path", "b.pdf"}}) gives {"PDF": {"path":
// "b.pdf"}}.
QJsonObject form(const char *key, const QJsonObject &value)
{
    return QJsonObject{{QString::fromLatin1(key), value}};
}

} // namespace

class TestCloudDiskPicker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void windowFrame();
    void firstShowIsCentredLaterShowsStay();
    void maximiseCloseOpenGivesTheNormalWindow();
    void minimiseReportsBeforeAndHidesPopupsAfter();
    void noMainWindowAnswerLeavesThePlace();
    void containsPoint_data();
    void containsPoint();
    void sizeLimitOfPictures_data();
    void sizeLimitOfPictures();
    void informationAnswers_data();
    void informationAnswers();
    void emptySceneEmitsNothing();
    void animatedPictureTakesTheDownloadRoad_data();
    void animatedPictureTakesTheDownloadRoad();
    void pickThroughTheService();
    void ownerKeepsOnePicker();
    void ownerModalityFollowsTheCloseButton();
    void ownerReplacesThePickerOnAnotherScreen();
    void ownerFollowsThePickerState();
    void ownerRebuildsAPickerDeletedElsewhere();

private:
    // The picker's calls to the service's interface, without the drive page
    // the window's view loads whenever it gets to it, nor the listing that
    // page asks for once loaded (before or after the picker's call).
    QJsonArray apiRequests();

    std::unique_ptr<LocalServiceProcess> m_service;
    std::unique_ptr<MyCloudDiskWindow> m_window;
    // Kept so that a test can take the rectangle's handler away and put it back; cleanup()
    // disconnects whichever connection is stored here last.
    QMetaObject::Connection m_mainWindowAnswer;
    QString m_accessToken;
};

void TestCloudDiskPicker::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
    m_service = std::make_unique<LocalServiceProcess>(studioTestHome().dataDir() + QStringLiteral("/picker-service"));
    QVERIFY2(m_service->addAccount(kPickerEmail, kPickerPassword), qPrintable(m_service->output()));
    QVERIFY2(m_service->start(), qPrintable(m_service->output()));
    // The address is read once the service has started and is set before the first window is
    // built, since init() runs after this function.
    qputenv("OCUVI_SERVICE_BASE_URL", m_service->baseUrl().toString().toUtf8());
    const QByteArray login =
        QJsonDocument(QJsonObject{{"account", kPickerEmail}, {"password", kPickerPassword}}).toJson();
    const QJsonObject data = m_service->post("/api/v1/account/login", login).json().value("data").toObject();
    m_accessToken = data.value("accessToken").toString();
    QVERIFY(!m_accessToken.isEmpty());
    // The tokens go into the engine's shared login object, which the tests have in common until
    // cleanupTestCase() clears it. The expiry lies an hour ahead in UTC, so they do not start out
    // expired.
    VyoEngine::CoreEngine::instance()->getLoginObject()->setLoginTokens(
        m_accessToken, data.value("refreshToken").toString(), QString(), QDateTime::currentDateTimeUtc().addSecs(3600));
    QVERIFY(m_service->reset());   // the sign-in is no call of the picker's
}

// Reads the service's request list anew on each call, so a result is a snapshot. Callers wait
// until it is non-empty before they take first().
QJsonArray TestCloudDiskPicker::apiRequests()
{
    QJsonArray calls;
    for (const QJsonValue &request : m_service->requests()) {
        const QString path = request.toObject().value("path").toString();
        if (path.startsWith("/api/") && path != QLatin1String("/api/v1/disk/file/list"))
            calls.append(request);
    }
    return calls;
}

// The singleton's picker goes first, while the login and the service it may still use are there.
void TestCloudDiskPicker::cleanupTestCase()
{
    CloudDiskSington::getInstance()->destroyCloudDiskWindow();
    VyoEngine::CoreEngine::instance()->getLoginObject()->clearLoginInfo();
    m_service.reset();
    qunsetenv("OCUVI_SERVICE_BASE_URL");
}

void TestCloudDiskPicker::init()
{
    // The handler answers by writing into the emitter's QRect, so it has to run inside the emit.
    // The direct connection guarantees that; a queued one could not fill in the reference in time.
    m_mainWindowAnswer = connect(BridgeConnector::getInstance(), &BridgeConnector::signalGetMainWindowRect, this,
                                 [](QRect &rect) { rect = kMainWindow; }, Qt::DirectConnection);
    m_window = std::make_unique<MyCloudDiskWindow>();
}

// The window goes before the service's record is reset, so that a late request of this test's
// window is not counted for the next one.
void TestCloudDiskPicker::cleanup()
{
    disconnect(m_mainWindowAnswer);
    m_window.reset();
    QVERIFY(m_service->reset());
    // Objects released with deleteLater() normally wait for an event loop. Sending the deferred
    // deletes here keeps them from living on into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestCloudDiskPicker::windowFrame()
{
    QCOMPARE(m_window->objectName(), QString("MyCloudDiskWindow"));
    QCOMPARE(m_window->size(), QSize(1077, 778));
    // Left and right take 94 and top and bottom take 100, which leaves 983 x 678 of the 1077 x 778
    // window for its content.
    QCOMPARE(m_window->layout()->contentsMargins(), QMargins(47, 37, 47, 63));
    auto *view = m_window->findChild<CloudDiskWebView *>(QStringLiteral("cloudDiskView"));
    QCOMPARE(view->fromType(), CloudDiskBridge::FromStudio);
    QCOMPARE(view->parentWidget(), m_window.get());
    for (QPushButton *button : {m_window->findChild<QPushButton *>(QStringLiteral("cloud_min")), m_window->findChild<QPushButton *>(QStringLiteral("cloud_max")), m_window->findChild<QPushButton *>(QStringLiteral("cloud_close"))})
        QCOMPARE(button->size(), QSize(30, 30));
    QVERIFY(m_window->findChild<QPushButton *>(QStringLiteral("cloud_max"))->isCheckable());
    QVERIFY(m_window->sceneId().isEmpty() && m_window->channelId().isEmpty());
}

// The window is placed in the middle on its first show and again on the first show after the close
// button. A plain hide() keeps the place the user moved it to.
void TestCloudDiskPicker::firstShowIsCentredLaterShowsStay()
{
    // QRect::center() rounds down: (100 + 1699) / 2 = 899 and (80 + 979) / 2 = 529. Taking off
    // half the window, 538 and 389, gives (361, 140).
    const QPoint centred(kMainWindow.center().x() - 1077 / 2, kMainWindow.center().y() - 778 / 2);
    m_window->show();
    QCOMPARE(m_window->pos(), centred);
    m_window->move(300, 200);
    m_window->hide();
    m_window->show();
    QCOMPARE(m_window->pos(), QPoint(300, 200));
    // The close button, unlike hide() above, makes the window forget its place, so the next show
    // centres it again.
    m_window->findChild<QPushButton *>(QStringLiteral("cloud_close"))->click();
    QVERIFY(!m_window->isVisible());
    m_window->show();
    QCOMPARE(m_window->pos(), centred);
}

void TestCloudDiskPicker::maximiseCloseOpenGivesTheNormalWindow()
{
    m_window->updateMaximizedLayout();
    m_window->findChild<QPushButton *>(QStringLiteral("cloud_max"))->click();
    // Maximising is tracked by a flag of the window's own, read through the test access class; the
    // button's checked state has to agree with it.
    QVERIFY(MyCloudDiskWindowTestAccess::isOwnMaximized(*m_window)
            && m_window->findChild<QPushButton *>(QStringLiteral("cloud_max"))->isChecked());
    // When maximised, the window gives up its margins and its translucent background together;
    // both have to come back below.
    QCOMPARE(m_window->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    QVERIFY(!m_window->testAttribute(Qt::WA_TranslucentBackground));
    QSignalSpy closed(m_window.get(), &MyCloudDiskWindow::signalCloseButtonClicked);
    m_window->findChild<QPushButton *>(QStringLiteral("cloud_close"))->click();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!m_window->isVisible());
    // After a close, this call has to undo the maximised state in full: own flag, button, window
    // state, margins, translucency and the centred position.
    m_window->updateMaximizedLayout();
    QVERIFY(!MyCloudDiskWindowTestAccess::isOwnMaximized(*m_window)
            && !m_window->findChild<QPushButton *>(QStringLiteral("cloud_max"))->isChecked());
    // The window state is a set of flags, so the maximised bit is masked out instead of comparing
    // the whole value.
    QVERIFY(!(m_window->windowState() & Qt::WindowMaximized));
    QCOMPARE(m_window->layout()->contentsMargins(), QMargins(47, 37, 47, 63));
    QVERIFY(m_window->testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(m_window->pos(), QPoint(kMainWindow.center().x() - 1077 / 2, kMainWindow.center().y() - 778 / 2));
}

void TestCloudDiskPicker::minimiseReportsBeforeAndHidesPopupsAfter()
{
    m_window->show();
    QStringList order;
    // Each handler records the window state at the moment of its signal. That shows the order: the
    // minimise report comes while the window is still normal, the request to hide popups once it
    // is minimised.
    connect(m_window.get(), &MyCloudDiskWindow::signalMinButtonClicked, this, [&] {
        order << QString("min minimised=%1").arg(m_window->windowState() & Qt::WindowMinimized ? "true" : "false");
    });
    connect(m_window.get(), &MyCloudDiskWindow::signalNotifyHidePopup, this, [&] {
        order << QString("hide minimised=%1").arg(m_window->windowState() & Qt::WindowMinimized ? "true" : "false");
    });
    QSignalSpy state(m_window.get(), &MyCloudDiskWindow::signalWindowStateChanged);
    m_window->findChild<QPushButton *>(QStringLiteral("cloud_min"))->click();
    // Only the first and last entries are compared, so a signal that comes more than once in
    // between does not fail the test.
    QCOMPARE(order.first(), QString("min minimised=false"));
    QCOMPARE(order.last(), QString("hide minimised=true"));
    QVERIFY(!state.isEmpty());
    QCOMPARE(state.last().first().toBool(), false);
}

// If nobody fills in the main window's rectangle, show() has nothing to centre on and the window
// stays where it was moved. That show still counts as the first one, so a later answer does not
// move it either.
void TestCloudDiskPicker::noMainWindowAnswerLeavesThePlace()
{
    disconnect(m_mainWindowAnswer);
    m_window->move(250, 150);
    m_window->show();
    QCOMPARE(m_window->pos(), QPoint(250, 150));
    m_window->hide();
    m_mainWindowAnswer = connect(BridgeConnector::getInstance(), &BridgeConnector::signalGetMainWindowRect, this,
                                 [](QRect &rect) { rect = kMainWindow; }, Qt::DirectConnection);
    m_window->show();
    QCOMPARE(m_window->pos(), QPoint(250, 150));
}

void TestCloudDiskPicker::containsPoint_data()
{
    QTest::addColumn<QString>("channelId");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<bool>("inside");
    QTest::newRow("inside") << "c1" << QPoint(500, 400) << true;
    // The window is 1077 x 778, so offsets run from 0 to 1076 and from 0 to 777; this is the last
    // pixel inside, and 1077 in the next row is the first one outside.
    QTest::newRow("on the border") << "c1" << QPoint(1076, 777) << true;
    QTest::newRow("just outside") << "c1" << QPoint(1077, 100) << false;
    QTest::newRow("other channel") << "c2" << QPoint(500, 400) << false;
    QTest::newRow("other case") << "C1" << QPoint(500, 400) << false;
}

void TestCloudDiskPicker::containsPoint()
{
    QFETCH(QString, channelId);
    QFETCH(QPoint, offset);
    m_window->setTargetChannel("s1", "c1");
    m_window->move(40, 30);
    // The point is in screen coordinates, built from the window's own corner. The window is not
    // shown here: its own check looks at ids and geometry, while the owner's check also wants a
    // visible picker.
    QTEST(m_window->containsPointFor("s1", channelId, m_window->geometry().topLeft() + offset), "inside");
}

void TestCloudDiskPicker::sizeLimitOfPictures_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<bool>("refused");
    // Sizes are in KiB: 20 x 1024 = 20480 is the limit itself and still passes.
    QTest::newRow("png of 20 MiB") << 20480.0 << "png" << false;
    // 0.0005 KiB is about half a byte, so the limit has to be compared as a fraction, with no
    // rounding to whole KiB first.
    QTest::newRow("png over 20 MiB") << 20480.0005 << "png" << true;
    QTest::newRow("JPG over 20 MiB") << 30000.0 << "JPG" << true;
    QTest::newRow("Jpeg over 20 MiB") << 30000.0 << "Jpeg" << true;
    QTest::newRow("webp over 20 MiB") << 30000.0 << "webp" << true;
    // "p" is a part of "png", and "webp.exe" below begins with a picture extension. Both must
    // pass, so the extension has to match as a whole and not as a fragment.
    QTest::newRow("fragment p is no picture") << 30000.0 << "p" << false;
    QTest::newRow("webp.exe is no picture") << 30000.0 << "webp.exe" << false;
    QTest::newRow("pdf of any size") << 900000.0 << "pdf" << false;
    // Comparisons with NaN are false, so a "greater than the limit" check does not refuse it.
    QTest::newRow("size not a number") << qQNaN() << "png" << false;
}

// A refused picture gets its notice and no request; anything else is asked
// for at the service (the download path for webp, else the information).
void TestCloudDiskPicker::sizeLimitOfPictures()
{
    QFETCH(double, size);
    QFETCH(QString, ext);
    QFETCH(bool, refused);
    NoticeAnswerer notices;
    m_window->slotCloudFileProfile("4242", "photo." + ext, size, ext);
    if (refused) {
        QCOMPARE(notices.messages, QStringList{"The image size should not exceed 20M"});
        QVERIFY(apiRequests().isEmpty());
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!apiRequests().isEmpty(), 15000);
    const QJsonObject request = apiRequests().first().toObject();
    // None of the rows that get here has the plain extension webp, so they all ask for the
    // information; "webp.exe" does not take the download path.
    QCOMPARE(request.value("path").toString(), QString("/api/v1/disk/file/info"));
    QCOMPARE(request.value("query").toString(), QString("fileId=4242"));
}

void TestCloudDiskPicker::informationAnswers_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("onlyImage");
    // A filled list holds the last five arguments of the pick signal: kind number, name, content,
    // extension and address.
    QTest::addColumn<QVariantList>("picked");   // empty: "File format not supported."
    // QtTest calls data functions after initTestCase(), so the service is already running and has
    // its address.
    const QString base = m_service->baseUrl().toString() + "/";
    // This form has no path, so nothing is appended and the address ends at the folder,
    // content/disk/9/.
    const QString slide = answer({{"vyoFileType", "vyo-ppt"},
                                  {"output", form("HTML5", {{"sourceType", "pptx"}})}});
    QTest::newRow("slides without rootPath: the folder")
        << slide << false << QVariantList{8, "Lesson", slide, "pptx", base + "content/disk/9/"};
    // A form that is present but empty counts as missing, so the next one is tried: NOOP gives
    // "a.docx" and the address ends in content/disk/9/a.docx.
    const QString noop = answer({{"vyoFileType", "vyo-doc"},
                                 {"output", QJsonObject{{"PDF", QJsonObject()},
                                                        {"NOOP", QJsonObject{{"path", "a.docx"}, {"sourceType", "docx"}}}}}});
    QTest::newRow("empty PDF takes NOOP") << noop << false
                                          << QVariantList{9, "Lesson", noop, "docx", base + "content/disk/9/a.docx"};
    // The address comes from the PDF form, but the extension handed on is "epub" and not the "pdf"
    // of the path.
    const QString epub = answer({{"vyoFileType", "vyo-epub"}, {"output", form("PDF", {{"path", "b.pdf"}})}});
    QTest::newRow("e-book") << epub << false << QVariantList{10, "Lesson", epub, "epub", base + "content/disk/9/b.pdf"};
    // There is no sourceType here, so the extension is the suffix of the path "big/p.JPG", with
    // its capitals kept.
    const QString image = answer({{"vyoFileType", "vyo-image"}, {"output", form("IMAGE", {{"large", "big/p.JPG"}})}});
    QTest::newRow("picture") << image << true
                             << QVariantList{12, "Lesson", image, "JPG", base + "content/disk/9/big/p.JPG"};
    // For a video the content argument is the address itself, where the rows above hand on the
    // whole reply.
    const QString video = answer({{"vyoFileType", "vyo-video"},
                                  {"output", form("V360P", {{"path", "v.mp4"}, {"sourceType", "mp4"}})}});
    QTest::newRow("video") << video << false
                           << QVariantList{14, "Lesson", base + "content/disk/9/v.mp4", "mp4", base + "content/disk/9/v.mp4"};
    QTest::newRow("picture-only mode refuses video") << video << true << QVariantList();
    // The audio kind looks for its own form; a usable video form does not stand in for it.
    QTest::newRow("audio without MP396K")
        << answer({{"vyoFileType", "vyo-audio"}, {"output", form("V360P", {{"path", "v.mp4"}})}}) << false
        << QVariantList();
    // The presence of error_info is enough to refuse the file, even though its errno is 0 and the
    // rest of the reply is usable.
    QTest::newRow("errno 0") << answer({{"vyoFileType", "vyo-pdf"}, {"output", form("PDF", {{"path", "c.pdf"}})}},
                                       "content/disk/9/", {{"error_info", QJsonObject{{"errno", 0}}}})
                             << false << QVariantList();
    // Kinds are compared with case: "vyo-pdf" is known, "VYO-PDF" is not.
    QTest::newRow("unknown kind") << answer({{"vyoFileType", "VYO-PDF"}}) << false << QVariantList();
    QTest::newRow("not json") << "<html>" << false << QVariantList();
    QTest::newRow("data empty") << R"({"data":{}})" << false << QVariantList();
    QTest::newRow("both forms empty")
        << answer({{"vyoFileType", "vyo-pdf"}, {"output", QJsonObject{{"PDF", QJsonObject()}, {"NOOP", QJsonObject()}}}})
        << false << QVariantList();
    // The form's path is a good one in each of these rows, so the refusal comes from the folder
    // alone: a step up, an empty segment, an "@", a full address, or dots written as %2e.
    for (const char *path : {"../../etc/", "x//y/", "x@evil.example/", "https://evil.example/", "x/%2e%2e/"}) {
        QTest::addRow("path %s", path)
            << answer({{"vyoFileType", "vyo-pdf"}, {"output", form("PDF", {{"path", "c.pdf"}})}}, path) << false
            << QVariantList();
    }
    // The reverse case: the folder is good, but a form path starting with "//" would be resolved
    // as a host name.
    QTest::newRow("form path names a host")
        << answer({{"vyoFileType", "vyo-pdf"}, {"output", form("PDF", {{"path", "//evil.example/c.pdf"}})}}) << false
        << QVariantList();
}

void TestCloudDiskPicker::informationAnswers()
{
    QFETCH(QString, json);
    QFETCH(bool, onlyImage);
    QFETCH(QVariantList, picked);
    NoticeAnswerer notices;
    m_window->setTargetChannel("scene", "area");
    m_window->setSelectFileType(onlyImage);
    // Shown first, so that visibility tells the outcomes apart: a pick hides the window, a refusal
    // leaves it open for another choice.
    m_window->show();
    QSignalSpy selected(m_window.get(), &MyCloudDiskWindow::signalCloudFileSelected);
    m_window->slotCloudFileInfo(json);
    if (picked.isEmpty()) {
        QCOMPARE(notices.messages, QStringList{"File format not supported."});
        QVERIFY(selected.isEmpty());
        QVERIFY(m_window->isVisible());
        return;
    }
    QVERIFY(notices.messages.isEmpty());
    QCOMPARE(selected.count(), 1);
    // The target set above leads the arguments, followed by the five from the row.
    QCOMPARE(selected.first(), (QVariantList{"scene", "area"} + picked));
    QVERIFY(!m_window->isVisible());
}

// With no scene set, an information reply still closes the window but emits no pick. A download
// reply does emit one, with the empty scene id passed on.
void TestCloudDiskPicker::emptySceneEmitsNothing()
{
    m_window->setTargetChannel(QString(), "area");
    m_window->show();
    QSignalSpy selected(m_window.get(), &MyCloudDiskWindow::signalCloudFileSelected);
    m_window->slotCloudFileInfo(answer({{"vyoFileType", "vyo-pdf"}, {"output", form("PDF", {{"path", "c.pdf"}})}}));
    QVERIFY(!m_window->isVisible());
    QVERIFY(selected.isEmpty());
    m_window->slotGetDownloadUrlFinished(R"({"data":{"filePath":"content/x.webp"}})");
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().at(0).toString(), QString());
}

void TestCloudDiskPicker::animatedPictureTakesTheDownloadRoad_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("handedOn");   // empty: nothing picked
    QTest::newRow("last extension dropped") << "clip.final.webp" << QByteArray(R"({"code":0,"data":{"filePath":"content/a%20b.webp"}})")
                                            << "clip.final";
    QTest::newRow("name without a dot") << "clip" << QByteArray(R"({"code":0,"data":{"filePath":"content/c.webp"}})") << "clip";
    QTest::newRow("no data") << "x.webp" << QByteArray(R"({"code":0})") << "";
    QTest::newRow("no filePath") << "x.webp" << QByteArray(R"({"code":0,"data":{"path":"a"}})") << "";
    QTest::newRow("path leaves the host") << "x.webp" << QByteArray(R"({"code":0,"data":{"filePath":"//evil.example/a.webp"}})")
                                          << "";
}

void TestCloudDiskPicker::animatedPictureTakesTheDownloadRoad()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, body);
    QFETCH(QString, handedOn);
    MessageCapture log;
    NoticeAnswerer notices;
    m_window->setTargetChannel("scene", "area");
    m_window->show();
    // The reply has to be scripted before the slot sends its request.
    QVERIFY(m_service->script("/api/v1/disk/file/download", 200, body));
    QSignalSpy selected(m_window.get(), &MyCloudDiskWindow::signalCloudFileSelected);
    // The extension is given in capitals and still takes the download path; the pick carries it as
    // "webp".
    m_window->slotCloudFileProfile("77", name, 10.0, "WEBP");
    QTRY_VERIFY_WITH_TIMEOUT(!apiRequests().isEmpty(), 15000);
    const QJsonObject request = apiRequests().first().toObject();
    QCOMPARE(request.value("path").toString(), QString("/api/v1/disk/file/download"));
    QCOMPARE(request.value("query").toString(), QString("fileId=77"));
    if (handedOn.isEmpty()) {
        // The two failures report differently: a path that is refused brings up the notice, while
        // a reply without data or filePath only writes a log line.
        if (body.contains("evil"))
            QTRY_COMPARE_WITH_TIMEOUT(notices.messages, QStringList{"File format not supported."}, 15000);
        else
            QTRY_COMPARE_WITH_TIMEOUT(log.count("the json has"), 1, 15000);
        QVERIFY(selected.isEmpty());
        QVERIFY(m_window->isVisible());
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(selected.count() == 1, 15000);
    // The fully encoded form keeps "%20" as it is, so "content/a%20b.webp" is expected unchanged
    // behind the service's address.
    const QString address = m_service->baseUrl().toString() + "/" +
                            QJsonDocument::fromJson(body).object().value("data").toObject().value("filePath").toString();
    QCOMPARE(selected.first(), (QVariantList{"scene", "area", 16, handedOn, QUrl(address).toString(QUrl::FullyEncoded),
                                             "webp", QUrl(address).toString(QUrl::FullyEncoded)}));
    QVERIFY(!m_window->isVisible());
    // The download reply is enough for the pick; no information request follows it.
    QCOMPARE(apiRequests().size(), 1);
}

// A file put on the cloud disk: its information comes from the service; a
// failed request changes nothing.
void TestCloudDiskPicker::pickThroughTheService()
{
    m_window->setTargetChannel("scene", "area");
    m_window->show();
    QSignalSpy selected(m_window.get(), &MyCloudDiskWindow::signalCloudFileSelected);
    // The window's requests end in one of these; it listens only to answers.
    int failures = 0;
    // The two signals share one counter, so the value 1 awaited below stands for one failed
    // request, whichever way it is reported.
    for (CommonWebProxy *proxy : m_window->findChildren<CommonWebProxy *>()) {
        connect(proxy, &CommonWebProxy::signalServerReturnError, m_window.get(), [&failures] { ++failures; });
        connect(proxy, &CommonWebProxy::signalCommonRequestFailed, m_window.get(), [&failures] { ++failures; });
    }
    QVERIFY(m_service->script("/api/v1/disk/file/info", 500, R"({"code":1500,"msg":"down"})"));
    m_window->slotCloudFileProfile("5", "talk.mp3", 100.0, "mp3");
    QTRY_COMPARE_WITH_TIMEOUT(failures, 1, 15000);
    // Counts the information requests by path to show that the failed one had not been repeated by
    // then.
    int asked = 0;
    for (const QJsonValue &request : apiRequests())
        asked += request.toObject().value("path").toString() == QLatin1String("/api/v1/disk/file/info") ? 1 : 0;
    QCOMPARE(asked, 1);
    QCOMPARE(selected.count(), 0);
    QVERIFY(m_window->isVisible());
    const QString info = answer({{"vyoFileType", "vyo-audio"},
                                 {"output", form("MP396K", {{"path", "t.mp3"}, {"sourceType", "mp3"}})}});
    QVERIFY(m_service->script("/api/v1/disk/file/info", 200, info.toUtf8()));
    m_window->slotCloudFileProfile("5", "talk.mp3", 100.0, "mp3");
    QTRY_VERIFY_WITH_TIMEOUT(selected.count() == 1, 15000);
    // Counted from the scene at 0 and the channel at 1, index 2 is the kind and index 6 the
    // address.
    QCOMPARE(selected.first().at(2).toInt(), 13);
    QCOMPARE(selected.first().at(6).toString(), m_service->baseUrl().toString() + "/content/disk/9/t.mp3");
    QVERIFY(!m_window->isVisible());
}

void TestCloudDiskPicker::ownerKeepsOnePicker()
{
    CloudDiskSington *owner = CloudDiskSington::getInstance();
    QCOMPARE(CloudDiskSington::getInstance(), owner);
    owner->createCloudDiskWindow();
    QWidget *picker = owner->cloudDiskWindow();
    owner->createCloudDiskWindow();
    QCOMPARE(owner->cloudDiskWindow(), picker);
    owner->setTargetChannel("s", "c");
    QCOMPARE(owner->picker()->channelId(), QString("c"));
    // The ids and the point both match, but the picker has not been shown, so the owner answers
    // no.
    QVERIFY(!owner->containsPointFor("s", "c", picker->geometry().center()));
    owner->destroyCloudDiskWindow();
    QVERIFY(!owner->cloudDiskWindow());
    owner->setTargetChannel("s", "c");   // no picker: nothing
    QVERIFY(!owner->containsPointFor("s", "c", QPoint()));
}

// Showing with true makes the picker modal, and a later show with false does not take that back.
// Only after the close button does false give a non-modal window.
void TestCloudDiskPicker::ownerModalityFollowsTheCloseButton()
{
    CloudDiskSington *owner = CloudDiskSington::getInstance();
    owner->createCloudDiskWindow();
    owner->showCloudDiskWindow(true);
    QCOMPARE(owner->cloudDiskWindow()->windowModality(), Qt::ApplicationModal);
    owner->showCloudDiskWindow(false);
    QCOMPARE(owner->cloudDiskWindow()->windowModality(), Qt::ApplicationModal);
    owner->picker()->findChild<QPushButton *>(QStringLiteral("cloud_close"))->click();
    owner->showCloudDiskWindow(false);
    QCOMPARE(owner->cloudDiskWindow()->windowModality(), Qt::NonModal);
    owner->hideCloudDiskWindow();
    owner->destroyCloudDiskWindow();
}

void TestCloudDiskPicker::ownerReplacesThePickerOnAnotherScreen()
{
    CloudDiskSington *owner = CloudDiskSington::getInstance();
    owner->createCloudDiskWindow();
    owner->setTargetChannel("s", "c");
    // A QPointer turns null when its object is deleted. Checking it right after the emit, with no
    // event loop in between, proves that a hidden picker is replaced at once.
    QPointer<QWidget> hidden = owner->cloudDiskWindow();
    emit BridgeConnector::getInstance()->signalMainWindowScreenChanged();
    QVERIFY(hidden.isNull());
    QVERIFY(owner->cloudDiskWindow());
    // The replacement starts without a target, so the owner's user has to set the channel again.
    QVERIFY(owner->picker()->channelId().isEmpty());

    owner->setTargetChannel("s", "c");
    owner->showCloudDiskWindow(false);
    QPointer<QWidget> visible = owner->cloudDiskWindow();
    emit BridgeConnector::getInstance()->signalMainWindowScreenChanged();
    // A visible picker is not pulled away on a screen change; its replacement waits until it is
    // closed.
    QCOMPARE(owner->cloudDiskWindow(), visible.data());
    QVERIFY(visible->isVisible());
    owner->picker()->findChild<QPushButton *>(QStringLiteral("cloud_close"))->click();
    QVERIFY(!visible.isNull());   // its close handling still runs
    QVERIFY(owner->cloudDiskWindow() && owner->cloudDiskWindow() != visible.data());
    QVERIFY(!owner->cloudDiskWindow()->isVisible());
    // The old picker's deletion is deferred past its own click handler, so this check has to let
    // the event loop run.
    QTRY_VERIFY(visible.isNull());
    owner->destroyCloudDiskWindow();
}

void TestCloudDiskPicker::ownerFollowsThePickerState()
{
    CloudDiskSington *owner = CloudDiskSington::getInstance();
    owner->createCloudDiskWindow();
    QSignalSpy states(owner, &CloudDiskSington::signalCloudDiskStateChanged);
    owner->showCloudDiskWindow(false);
    QCOMPARE(states.first(), (QVariantList{true, QVariant::fromValue<QWidget *>(owner->cloudDiskWindow())}));
    // The signal is emitted by hand, so the result does not depend on whether the desktop really
    // activates the window.
    emit owner->picker()->signalWindowStateChanged(true);
    QVERIFY(owner->isCloudDiskTop());
    owner->picker()->findChild<QPushButton *>(QStringLiteral("cloud_min"))->click();
    QVERIFY(!owner->isCloudDiskTop());
    QCOMPARE(states.last().first().toBool(), false);
    owner->picker()->showNormal();
    owner->hideCloudDiskWindow();
    QCOMPARE(states.last().first().toBool(), false);
    // No target was set, so the empty ids match the picker's own; being hidden is what makes the
    // answer no.
    QVERIFY(!owner->containsPointFor(QString(), QString(), owner->cloudDiskWindow()->geometry().center()));
    owner->destroyCloudDiskWindow();
}

void TestCloudDiskPicker::ownerRebuildsAPickerDeletedElsewhere()
{
    CloudDiskSington *owner = CloudDiskSington::getInstance();
    owner->createCloudDiskWindow();
    // Deleted behind the owner's back: the owner has to notice on the next show, log it once and
    // build a new picker.
    delete owner->cloudDiskWindow();
    MessageCapture log;
    owner->showCloudDiskWindow(true);
    QCOMPARE(log.count("cloud disk window is destroyed by something wrong"), 1);
    QVERIFY(owner->cloudDiskWindow() && owner->cloudDiskWindow()->isVisible());
    // The rebuilt picker comes up non-modal although true was passed; the request for modality is
    // not carried over to it.
    QCOMPARE(owner->cloudDiskWindow()->windowModality(), Qt::NonModal);
    owner->hideCloudDiskWindow();
    owner->destroyCloudDiskWindow();
}

OCUVI_TEST_CLASS(TestCloudDiskPicker)

#include "tst_clouddiskpicker.moc"
