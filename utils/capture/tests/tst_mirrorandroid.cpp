/*
 * Drives one mirroring source from end to end against a local service process and a fake phone.
 * Direct tests push pictures and errors into the source through its slots and read the result back
 * with getImg; network tests wait for the page address to gain its code, then connect a sender to
 * the control port and follow hello, welcome, pictures and bye. The receiver, the settings and the
 * environment variables are shared by the whole process, so the fixture sets them before any
 * source exists and puts the shared state back after each test. Log capture shows why a sender was
 * dropped.
 */
#include "CMirrorAndroid.h"
#include "LocalServiceProcess.h"
#include "MessageCapture.h"
#include "VYOServerProxy/Common/MessageCipher.h"
#include "MirrorTestKeys.h"
#include "MirrorTestSender.h"
#include "SettingsDataManager.h"
#include "TempHome.h"
#include "TestSuite.h"
#include "VyoAirPlayer.h"
#include "VyoAirPlayerProtocol.h"
#include "VyoMediaProtocol.h"
#include "VyoSettings.h"
#include "VyoUtils.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace P = VyoAirPlayerProtocol;

namespace {

const QString kCodePath = QStringLiteral("/api/v1/mirror/code");
// Ends in "?key=", so the length of base address plus this path is the offset at which the key
// starts; mirrorCode cuts the key out there.
const QString kPagePath = QStringLiteral("/client/lumetrascreen/index.html?key=");
// An upper bound, not a delay: the QTRY macros and the signal spy return as soon as their
// condition holds, so only a failing test waits this long.
const int kMirrorAndroidWaitMs = 15000;

// The source with its error flag in view.
class ProbedMirror : public CMirrorAndroid
{
public:
    using CMirrorAndroid::CMirrorAndroid;
    bool sourceError() const { return m_bSourceError; }
};

// Gives a one-colour picture as file bytes. Green is its strongest channel at 160, which
// castFromAPhone still recognises after JPEG loss and scaling. The format is passed to Qt's image
// writer, so it must be a name Qt can write.
QByteArray encoded(const QSize &size, const char *format)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(40, 160, 90));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

// Calls the slot by name through the meta-object, as a signal from the receiver would. For a
// source living in the test's own thread the call is direct, so the picture has been handled on
// return and callers may read getImg at once.
void deliver(CMirrorAndroid &source, const QImage &picture)
{
    QVERIFY(QMetaObject::invokeMethod(&source, "ImageCapture", Q_ARG(QImage, picture)));
}

// Takes everything after the marker, which is 6 characters long: "...&code=123456" gives "123456".
// This holds only while the code is the last parameter of the address. An address without a code
// gives an empty string.
QString codeOf(const QString &url)
{
    const int at = url.indexOf(QLatin1String("&code="));
    return at < 0 ? QString() : url.mid(at + 6);
}

} // namespace

// Qt Test pairs each slot with the slot of the same name plus "_data" and runs it once per row.
// cleanup also runs after each row, so every row starts with a fresh receiver.
class TestMirrorAndroid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void pageKey_data();
    void pageKey();
    void storedPicture_data();
    void storedPicture();
    void placeholderUntilAPicture();
    void oneReceiverPerProcess();
    void receiverErrors_data();
    void receiverErrors();
    void mirrorCode_data();
    void mirrorCode();
    void castFromAPhone();
    void malformedMessages_data();
    void malformedMessages();
    void wrongCodesWaitAPause();
    void stoppedReceiverTakesNoNewPhone();

private:
    // A source whose page address has its mirror code.
    std::unique_ptr<ProbedMirror> newSourceWithCode();

    // Declared before the service, so it is destroyed after it: the service keeps its data in a
    // directory below this home.
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<LocalServiceProcess> m_service;
    // The variable's value before the tests changed it. Empty stands for both unset and set to
    // nothing; cleanupTestCase unsets the variable in either case.
    QByteArray m_savedServicesFile;
};

// The order matters. The keys file must exist before its variable points to it, the variable must
// be set before the keys are reloaded, and the service must run before its base address is known.
// All of it comes before the first source.
void TestMirrorAndroid::initTestCase()
{
    m_savedServicesFile = qgetenv("OCUVI_SERVICES_FILE");
    m_home = std::make_unique<TempHome>();
    QVERIFY(m_home->isValid());
    const QString services = MirrorTestKeys::writeServices(*m_home, QStringLiteral("config/Ocuvi/mirror-services.ini"),
                                                           "cipherKeys=" + MirrorTestKeys::cipherKeys());
    QVERIFY(!services.isEmpty());
    qputenv("OCUVI_SERVICES_FILE", services.toUtf8());
    MessageCipher::reloadKeys();
    qputenv("OCUVI_MIRROR_LISTEN", "127.0.0.1");
    m_service = std::make_unique<LocalServiceProcess>(m_home->dataDir() + QStringLiteral("/localservice"));
    QVERIFY2(m_service->start(), qPrintable(m_service->output()));
    qputenv("OCUVI_SERVICE_BASE_URL", m_service->baseUrl().toString().toUtf8());
    // placeholderUntilAPicture compares against mirror_en.png, so the language cannot be left to
    // the machine's own setting.
    VyoSettings::instance()->setSettings(QStringLiteral("language"), QStringLiteral("en"));
    // The page key carries this machine's address. A skip here, in initTestCase, skips every test
    // of the class, not just the ones that read the address.
    if (VyoUtils::getAccessLocalAddress().isEmpty())
        QSKIP("no network interface besides loopback: the page address cannot be built");
}

void TestMirrorAndroid::cleanup()
{
    // The receiver outlives the source that started it. Without this release the next test's
    // source would be a second one on the old receiver, with control port 0 and no address, as
    // oneReceiverPerProcess shows.
    CMirrorAndroid::releaseServer();
    // Objects handed to deleteLater are normally freed by the event loop. Sending these events now
    // destroys them before the next test begins.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SettingsDataManager::Instance()->setEnableAirSettings(false);
    // The arrow calls the service's own reset and keeps the process for the next test; the dot in
    // cleanupTestCase destroys the object instead.
    QVERIFY(m_service->reset());
}

// Undoes the setup roughly backwards: the service goes before the home that holds its data, and
// the keys are reloaded last, once the services file variable has its old value again.
void TestMirrorAndroid::cleanupTestCase()
{
    m_service.reset();
    qunsetenv("OCUVI_SERVICE_BASE_URL");
    qunsetenv("OCUVI_MIRROR_LISTEN");
    m_home.reset();
    if (m_savedServicesFile.isEmpty())
        qunsetenv("OCUVI_SERVICES_FILE");
    else
        qputenv("OCUVI_SERVICES_FILE", m_savedServicesFile);
    MessageCipher::reloadKeys();
}

void TestMirrorAndroid::pageKey_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("ctrlPort");
    QTest::addColumn<int>("dataPort");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("LAN address") << "192.168.31.254" << 7000 << 7100
                                 << QByteArray::fromHex("C0A81FFE1B581BBC");
    // A part that is not a number counts as 0, and one above 255 keeps its low byte: 257 is 0x101,
    // which becomes 01. The ports sit at both ends of their range.
    QTest::newRow("octet that is no number") << "10.x.0.257" << 65535 << 1
                                            << QByteArray::fromHex("0A000001FFFF0001");
}

void TestMirrorAndroid::pageKey()
{
    QFETCH(QString, address);
    QFETCH(int, ctrlPort);
    QFETCH(int, dataPort);
    QFETCH(QByteArray, bytes);

    const QString key = CMirrorAndroid::pageKey(address, ushort(ctrlPort), ushort(dataPort));
    QCOMPARE(key, QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding)));
    // Eight bytes make 12 base64 characters, padding included. The fixed length lets mirrorCode
    // cut the key out of the address without looking for its end.
    QCOMPARE(key.size(), 12);
    // The URL alphabet puts "_" where plain base64 has "/", so the key can stand in a query string
    // unescaped.
    if (address == QLatin1String("192.168.31.254"))
        QCOMPARE(key, QStringLiteral("wKgf_htYG7w="));
}

// Fit uses the smaller of the two side ratios, fill the larger, and neither enlarges. For
// 3000x1000 into 1500x800 the ratios are 0.5 and 0.8, so fit stores 1500x500 and fill 2400x800.
// Filling 1815x786 from 1080x2340 would need a ratio of about 1.68, so that picture keeps its
// size.
void TestMirrorAndroid::storedPicture_data()
{
    QTest::addColumn<bool>("fill");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("output");
    QTest::addColumn<QSize>("stored");

    QTest::newRow("fit, upright phone") << false << QSize(1080, 2340) << QSize(1815, 786) << QSize(362, 785);
    QTest::newRow("fill, upright phone") << true << QSize(1080, 2340) << QSize(1815, 786) << QSize(1080, 2340);
    QTest::newRow("fit, wide") << false << QSize(3000, 1000) << QSize(1500, 800) << QSize(1500, 500);
    QTest::newRow("fill, wide") << true << QSize(3000, 1000) << QSize(1500, 800) << QSize(2400, 800);
    // With no output size there is nothing to scale to, so the picture is stored as it came.
    QTest::newRow("no output size") << false << QSize(1080, 2340) << QSize(0, 0) << QSize(1080, 2340);
    QTest::newRow("smaller than output") << false << QSize(160, 120) << QSize(1815, 786) << QSize(160, 120);
    // The ratio is 100/5000, which would make the width 0.02; it is held at 1 so the stored
    // picture is never empty.
    QTest::newRow("sliver") << false << QSize(1, 5000) << QSize(100, 100) << QSize(1, 100);
}

void TestMirrorAndroid::storedPicture()
{
    QFETCH(bool, fill);
    QFETCH(QSize, picture);
    QFETCH(QSize, output);
    QFETCH(QSize, stored);

    // A process-wide setting, made before the picture is delivered; cleanup turns it off again for
    // the following tests.
    SettingsDataManager::Instance()->setEnableAirSettings(fill);
    ProbedMirror source(1, 2);
    source.changeOutput(output.width(), output.height(), QRect());
    QVERIFY(source.startCapture());
    QImage frame(picture, QImage::Format_RGB32);
    frame.fill(Qt::darkCyan);
    deliver(source, frame);

    QImage out;
    QVERIFY(source.getImg(out));
    QCOMPARE(out.size(), stored);
    QVERIFY(!source.sourceError());
    // A copy of its own, never the receiver's buffer.
    QVERIFY(out.constBits() != frame.constBits());
}

// getImg succeeds at every stage, so its return value does not tell a placeholder from a real
// picture; the error flag does. The flag is set while the waiting picture is shown, cleared by the
// first accepted frame and set again by stopCapture.
void TestMirrorAndroid::placeholderUntilAPicture()
{
    ProbedMirror source(1, 2);
    // Converted to the format the source hands out, because QImage's comparison also looks at the
    // format.
    const QImage waiting =
        QImage(QStringLiteral(":/others/images/mirror_en.png")).convertToFormat(QImage::Format_RGBA8888);
    QVERIFY(!waiting.isNull());

    QImage out;
    QVERIFY(source.getImg(out));
    QCOMPARE(out, waiting);
    QVERIFY(source.sourceError());

    deliver(source, QImage(160, 120, QImage::Format_RGB32));
    QVERIFY(source.getImg(out));
    QCOMPARE(out, waiting);   // frames flow only once capture or casting started

    QVERIFY(source.startCapture());
    QImage frame(160, 120, QImage::Format_RGB32);
    frame.fill(Qt::red);
    deliver(source, frame);
    QVERIFY(source.getImg(out));
    QCOMPARE(out, frame);
    QVERIFY(!source.sourceError());

    QVERIFY(source.stopCapture());
    QVERIFY(source.getImg(out));
    QCOMPARE(out, waiting);
    QVERIFY(source.sourceError());
}

// The first source starts the receiver and owns the port, the address and the QR code. A later one
// shares the receiver but reports port 0, an empty address and a null QR image, so callers must
// ask the first.
void TestMirrorAndroid::oneReceiverPerProcess()
{
    ProbedMirror first(1, 1);
    VyoAirPlayer *receiver = CMirrorAndroid::receiver();
    QVERIFY(receiver);
    ProbedMirror second(1, 2);
    QCOMPARE(CMirrorAndroid::receiver(), receiver);

    QTRY_VERIFY_WITH_TIMEOUT(first.controlPort() != 0, kMirrorAndroidWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(first.url().contains(QLatin1String("&code=")), kMirrorAndroidWaitMs);
    QCOMPARE(second.controlPort(), ushort(0));
    QVERIFY(second.url().isEmpty());
    QVERIFY(second.qrCode().isNull());
}

// Losing a sender or getting a bad message concerns one phone and is not announced. A listen
// failure is, and so is a number the source does not know, such as 42.
void TestMirrorAndroid::receiverErrors_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("mirrorErrors");

    QTest::newRow("sender lost") << 9002 << 0;
    QTest::newRow("bad message") << 9003 << 0;
    QTest::newRow("listen failure") << 9001 << 1;
    QTest::newRow("unknown number") << 42 << 1;
}

void TestMirrorAndroid::receiverErrors()
{
    QFETCH(int, error);
    QFETCH(int, mirrorErrors);

    ProbedMirror source(1, 2);
    QTRY_VERIFY_WITH_TIMEOUT(source.url().contains(QLatin1String("&code=")), kMirrorAndroidWaitMs);
    // Attached only after the address has its code, so the count holds just what onError causes
    // and nothing from the code request.
    QSignalSpy errors(&source, &CMirrorAndroid::AndroidMirrorError);
    QVERIFY(source.startCapture());
    deliver(source, QImage(160, 120, QImage::Format_RGB32));
    // Whether or not the error is announced, it turns frames off: the picture delivered before it
    // no longer shows, and the one delivered afterwards is ignored.
    QVERIFY(QMetaObject::invokeMethod(&source, "onError", Q_ARG(_VyoCameraError, _VyoCameraError(error))));

    QCOMPARE(errors.count(), mirrorErrors);
    QImage out;
    // Called for its effect on the flag, so that sourceError is read for the picture just handed
    // out.
    source.getImg(out);
    QVERIFY(source.sourceError());
    // Frames stay off until casting or capture starts again.
    deliver(source, QImage(160, 120, QImage::Format_RGB32));
    source.getImg(out);
    QVERIFY(source.sourceError());
}

void TestMirrorAndroid::mirrorCode_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("coded");

    // Status 0 is this table's mark for "script nothing": the local service then answers by itself
    // with a real code.
    QTest::newRow("code from the service") << 0 << QByteArray() << true;
    QTest::newRow("answer without data") << 200 << QByteArray("{\"code\":0,\"msg\":\"ok\"}") << false;
    QTest::newRow("data without a code") << 200 << QByteArray("{\"code\":0,\"msg\":\"ok\",\"data\":{}}") << false;
    QTest::newRow("service failure") << 500 << QByteArray("{\"code\":1500,\"msg\":\"down\"}") << false;
}

void TestMirrorAndroid::mirrorCode()
{
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(bool, coded);

    // Must come before the source is built, since the source asks for its code without any further
    // call.
    if (status != 0)
        QVERIFY(m_service->script(kCodePath, status, answer));
    ProbedMirror source(1, 2);
    QSignalSpy refreshed(&source, &CMirrorAndroid::AndroidMirrorRefresh);
    QSignalSpy errors(&source, &CMirrorAndroid::AndroidMirrorError);
    // Waits for either outcome, so a row that ends the wrong way fails on the counts below instead
    // of running into the timeout.
    QTRY_VERIFY_WITH_TIMEOUT(refreshed.count() + errors.count() > 0, kMirrorAndroidWaitMs);

    const QString prefix = m_service->baseUrl().toString() + kPagePath;
    QVERIFY2(source.url().startsWith(prefix), qPrintable(source.url()));
    const QString key = source.url().mid(prefix.size(), 12);
    const QByteArray keyBytes = QByteArray::fromBase64(key.toLatin1(), QByteArray::Base64UrlEncoding);
    QCOMPARE(keyBytes.size(), 8);
    // Bytes 4 and 5 of the key hold the control port, high byte first: 1B 58 gives 0x1B * 256 +
    // 0x58 = 7000. The port in the address must be the one the receiver really listens on.
    QCOMPARE((uchar(keyBytes.at(4)) << 8) | uchar(keyBytes.at(5)), int(source.controlPort()));
    if (!coded) {
        QCOMPARE(errors.count(), 1);
        QCOMPARE(refreshed.count(), 0);
        // The address stops right after the key: the page can be named, but no code is appended.
        QCOMPARE(source.url().size(), prefix.size() + 12);
        QVERIFY(source.qrCode().isNull());
        // No code, no mirror: whatever a phone says.
        MessageCapture capture;
        MirrorTestSender phone;
        QVERIFY(phone.connectTo(source.controlPort()));
        // The phone sends an empty code. It must not pass as equal to the code the source does not
        // have.
        phone.sendHello(QStringLiteral("Pixel"), QString());
        QVERIFY(phone.waitForClosed());
        QTRY_COMPARE_WITH_TIMEOUT(capture.count(QStringLiteral("no mirror code yet")), 1, kMirrorAndroidWaitMs);
        return;
    }
    QCOMPARE(errors.count(), 0);
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{6}$")).match(codeOf(source.url())).hasMatch(),
             qPrintable(source.url()));
    const QImage qr = source.qrCode();
    QVERIFY(!qr.isNull());
    QCOMPARE(qr.width(), qr.height());
    QCOMPARE(qr.pixelColor(0, 0), QColor(Qt::white));   // quiet zone
    QVERIFY(qr.convertToFormat(QImage::Format_Grayscale8).allGray());
    // An all-white picture would pass the checks above. Asking for more dark pixels than one row
    // holds shows that something was drawn.
    int dark = 0;
    for (int y = 0; y < qr.height(); ++y)
        for (int x = 0; x < qr.width(); ++x)
            dark += qGray(qr.pixel(x, y)) < 128;
    QVERIFY(dark > qr.width());
    QCOMPARE(m_service->requests().last().toObject().value(QStringLiteral("path")).toString(), kCodePath);
}

// Gives null when no code arrives in time, including when the service reports a failure. QVERIFY
// returns from a void function only, so the check is left to the callers.
std::unique_ptr<ProbedMirror> TestMirrorAndroid::newSourceWithCode()
{
    auto source = std::make_unique<ProbedMirror>(3, 4);
    QSignalSpy refreshed(source.get(), &CMirrorAndroid::AndroidMirrorRefresh);
    // wait reports only signals that arrive while it runs; the second test also accepts one the
    // spy had already recorded.
    if (!refreshed.wait(kMirrorAndroidWaitMs) && refreshed.isEmpty())
        return nullptr;
    return source;
}

void TestMirrorAndroid::castFromAPhone()
{
    const std::unique_ptr<ProbedMirror> source = newSourceWithCode();
    QVERIFY(source);
    // The first call returns the callback, the second runs it. The phone must be told the same
    // delay, which the welcome message is checked for below.
    QCOMPARE(VyoMediaProtocol::getDelayCallback()(), 500);
    source->changeOutput(400, 300, QRect());
    QVERIFY(source->startCapture());   // asks the receiver for 1816 by 787
    QSignalSpy started(source.get(), &CMirrorAndroid::AndroidMirrorStart);

    MirrorTestSender phone;
    QVERIFY(phone.connectTo(source->controlPort()));
    phone.sendHello(QStringLiteral("Pixel"), codeOf(source->url()));
    QByteArray answer;
    QVERIFY(phone.waitForAnswer(P::Welcome, &answer));
    const QJsonObject welcome = QJsonDocument::fromJson(answer).object();
    QCOMPARE(welcome.value(QStringLiteral("delayMs")).toInt(), 500);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, kMirrorAndroidWaitMs);
    QVERIFY(phone.waitForAnswer(P::Project, &answer));

    // The receiver shrinks 2000x1000 into 1816x787 keeping the shape; the
    // source then fits that into its 400x300 output.
    phone.send(P::Picture, encoded(QSize(2000, 1000), "JPG"));
    // 2000x1000 into 1816x787 has the ratios 0.908 and 0.787; the smaller gives 1574x787. The
    // final size, about 400x200, comes from the source's own function so that its rounding need
    // not be repeated here.
    const QSize expected = CMirrorAndroid::storedSize(QSize(1574, 787), QSize(400, 300), false);
    QImage out;
    // getImg stands first so the flag belongs to the picture just fetched. getImg alone is no sign
    // of arrival, as it also succeeds with the placeholder.
    QTRY_VERIFY_WITH_TIMEOUT(source->getImg(out) && !source->sourceError(), kMirrorAndroidWaitMs);
    QCOMPARE(out.size(), expected);
    QCOMPARE(out.pixelColor(out.width() / 2, out.height() / 2).green() > 120, true);

    // After the phone's goodbye the source falls back to the error state, though capture was never
    // stopped.
    phone.send(P::Bye, QByteArray());
    QTRY_VERIFY_WITH_TIMEOUT(source->getImg(out) && source->sourceError(), kMirrorAndroidWaitMs);
}

// Rows with hello set are sent by a phone already let in, so they fail on the message itself; the
// others are the first thing the receiver hears. The reason is a piece of the log line that must
// appear exactly once.
void TestMirrorAndroid::malformedMessages_data()
{
    QTest::addColumn<bool>("hello");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    QByteArray badTail = MirrorTestSender::message(P::Bye, QByteArray());
    // Only the last byte changes, so header and length stay right and the tail alone can be the
    // cause of the refusal.
    badTail[badTail.size() - 1] = 0;
    // Only a header is sent, announcing 17 MB. The receiver has to refuse on the announced length;
    // if it waited for the body, the connection would stay open and the test would time out.
    QTest::newRow("body over 16 MB") << true << MirrorTestSender::header(P::Picture, 17u * 1024 * 1024)
                                     << "over the 16 MB limit";
    QTest::newRow("bad tail") << true << badTail << "bad message tail";
    QTest::newRow("picture before hello") << false << MirrorTestSender::message(P::Picture, encoded({8, 8}, "PNG"))
                                          << "before hello";
    // One pixel over the limit in width while the height is tiny, so the side length is tested and
    // not the amount of data.
    QTest::newRow("picture over 8192 px") << true << MirrorTestSender::message(P::Picture, encoded({8193, 4}, "PNG"))
                                          << "refused";
    QTest::newRow("not a picture") << true << MirrorTestSender::message(P::Picture, QByteArray(64, 'x'))
                                   << "neither JPEG nor PNG";
    QTest::newRow("sound without format") << true << MirrorTestSender::message(P::Sound, QByteArray(3, '\1'))
                                          << "sound without its format";
    QTest::newRow("unknown command") << true << MirrorTestSender::message(0x00A1007F, QByteArray()) << "unknown";
    // The keys are there: a peer that seals nothing is not the phone.
    QTest::newRow("a plain hello") << false
                                   << MirrorTestSender::plainMessage(P::Hello, R"({"name":"Pixel","code":"1"})")
                                   << "plain message refused";
    QTest::newRow("a plain picture after hello") << true
                                                 << MirrorTestSender::plainMessage(P::Picture, encoded({8, 8}, "PNG"))
                                                 << "plain message refused";
}

void TestMirrorAndroid::malformedMessages()
{
    QFETCH(bool, hello);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);

    const std::unique_ptr<ProbedMirror> source = newSourceWithCode();
    QVERIFY(source);
    QSignalSpy errors(source.get(), &CMirrorAndroid::AndroidMirrorError);
    // Starts before the phone connects; a line logged earlier would not be counted.
    MessageCapture capture;
    MirrorTestSender phone;
    QVERIFY(phone.connectTo(source->controlPort()));
    QByteArray answer;
    if (hello) {
        phone.sendHello(QStringLiteral("Pixel"), codeOf(source->url()));
        QVERIFY(phone.waitForAnswer(P::Welcome, &answer));
    }
    phone.sendRaw(bytes);
    QVERIFY(phone.waitForClosed());
    QTRY_COMPARE_WITH_TIMEOUT(capture.count(QStringLiteral("VyoAirPlayer: dropped sender")), 1, kMirrorAndroidWaitMs);
    QVERIFY2(capture.count(reason) == 1, qPrintable(capture.joined()));

    // The receiver goes on serving; a wrong code is refused the same way.
    MirrorTestSender next;
    QVERIFY(next.connectTo(source->controlPort()));
    // Seven characters, one of them a letter, so it can never equal the six digits of a real code.
    next.sendHello(QStringLiteral("Pixel"), QStringLiteral("000000x"));
    QVERIFY(next.waitForClosed());
    // Delivers signals still queued, so that a count of zero means no error was raised rather than
    // not yet seen. A misbehaving phone must not reach the user as a mirror error.
    QCoreApplication::processEvents();
    QCOMPARE(errors.count(), 0);
}

// A few wrong codes from one address, then its hellos wait out a pause,
// the right code too, told once in the log; after the pause the phone is in.
void TestMirrorAndroid::wrongCodesWaitAPause()
{
    const std::unique_ptr<ProbedMirror> source = newSourceWithCode();
    QVERIFY(source);
    const QString code = codeOf(source->url());
    // The code is random to the test and could be 000000 itself; then 000001 is used, so the guess
    // is wrong in every run.
    const QString wrong = code == QLatin1String("000000") ? QStringLiteral("000001") : QStringLiteral("000000");
    MessageCapture capture;
    // Each guess waits for its connection to close before the next one starts, so four refusals
    // are complete before the right code is tried.
    for (int i = 0; i < 4; ++i) {
        MirrorTestSender guess;
        QVERIFY(guess.connectTo(source->controlPort()));
        guess.sendHello(QStringLiteral("Guess"), wrong);
        QVERIFY(guess.waitForClosed());
    }
    QTRY_COMPARE_WITH_TIMEOUT(capture.count(QStringLiteral(": wrong mirror code")), 4, kMirrorAndroidWaitMs);
    QByteArray answer;
    MirrorTestSender early;
    QVERIFY(early.connectTo(source->controlPort()));
    early.sendHello(QStringLiteral("Pixel"), code);
    // The right code gets no welcome here because the pause counts for the address, and all
    // senders of this test share one.
    QVERIFY(!early.waitForAnswer(P::Welcome, &answer, 5000));
    // Builds a new phone on every call, since QTRY_VERIFY repeats it until the pause is over. The
    // comma expression sends the hello inside the condition and yields true, so the wait for the
    // answer decides the result.
    const auto welcomed = [&] {
        MirrorTestSender phone;
        return phone.connectTo(source->controlPort()) && (phone.sendHello(QStringLiteral("Pixel"), code), true)
            && phone.waitForAnswer(P::Welcome, &answer, 2000);
    };
    QTRY_VERIFY_WITH_TIMEOUT(welcomed(), kMirrorAndroidWaitMs);
    // The early phone and any retries during the pause all met it, yet the log tells of it once.
    QCOMPARE(capture.count(QStringLiteral("too many wrong mirror codes")), 1);
}

// The mirroring window closed while a phone casts: no new phone gets in, the
// one casting goes on.
void TestMirrorAndroid::stoppedReceiverTakesNoNewPhone()
{
    const std::unique_ptr<ProbedMirror> source = newSourceWithCode();
    QVERIFY(source);
    QVERIFY(source->startCapture());
    MirrorTestSender phone;
    QVERIFY(phone.connectTo(source->controlPort()));
    phone.sendHello(QStringLiteral("Pixel"), codeOf(source->url()));
    QByteArray answer;
    QVERIFY(phone.waitForAnswer(P::Welcome, &answer));

    CMirrorAndroid::stopListening();
    // A late phone counts as refused when it cannot even connect. It is tried repeatedly because
    // the port may take a moment to close.
    const auto refused = [&] {
        MirrorTestSender late;
        return !late.connectTo(source->controlPort(), 2000);
    };
    QTRY_VERIFY_WITH_TIMEOUT(refused(), kMirrorAndroidWaitMs);
    // This goes over the connection made before listening stopped. No output size was set and the
    // picture is small, so it must come out at its own 64x48.
    phone.send(P::Picture, encoded(QSize(64, 48), "PNG"));
    QImage out;
    QTRY_VERIFY_WITH_TIMEOUT(source->getImg(out) && !source->sourceError(), kMirrorAndroidWaitMs);
    QCOMPARE(out.size(), QSize(64, 48));
}

OCUVI_TEST_CLASS(TestMirrorAndroid)
#include "tst_mirrorandroid.moc"
