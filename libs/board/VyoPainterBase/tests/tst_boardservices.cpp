/*
 * Pins down what the service manager, the base web proxy, the base painter and the board do by
 * default, so that a host overriding one part knows what the rest guarantee. Each test builds its
 * own objects and shares no state with the others. Lifetimes are the main subject: QPointer shows
 * when a service or manager has died, and unique_ptr takes the players, which belong to the
 * caller. The proxy and painter tests need no host, network or event loop, because the defaults
 * answer inside the call.
 */
#include "TestSuite.h"
#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/interface/VyoBoardAudioPlayer.h"
#include "VyoPainterBase/interfacedefault/VyoInterfaceMngr.h"
#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/interface/VyoPainter.h"
#include "VyoPainterBase/interface/VyoStrokeAccelerate.h"
#include "VyoPainterBase/interface/VyoWebProxy.h"
#include "VyoPainterBase/interfacedefault/VyoWebProxyDefault.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

namespace Vpb = VyoPainterBase;

namespace {

// Every override is empty and the position stays 0, so a test can learn nothing from a player
// except which object it is.
class SilentPlayer : public Vpb::VyoBoardAudioPlayer
{
public:
    void stopPlay() override {}
    void startPlay() override {}
    void pausePlay() override {}
    void setAudioUrl(const QString &) override {}
    qint64 playedPosition() const override { return 0; }
};

// A host's manager that hands out players.
class HostManager : public Vpb::VyoInterfaceMngr
{
protected:
    // A fresh object without a parent on each call; whoever asks the manager for a player has to
    // delete it.
    Vpb::VyoBoardAudioPlayer *creatBoardAudioPlayer() override { return new SilentPlayer; }
};

} // namespace

// The board's service manager, the web proxy's defaults and the painter's
// defaults.
class TestBoardServices : public QObject
{
    Q_OBJECT

private slots:
    void servicesMadeOnceAndAgainWhenGone();
    void managerReleasesItsServices();
    void audioPlayersAreTheHosts();
    void webDefaultsFailAtOnce();
    void addressWithoutCdn_data();
    void addressWithoutCdn();
    void painterDefaults();
    void boardKeepsTheManagerItHolds();
};

// The mix service is created on first request and then kept, but the manager must notice when
// somebody else deletes it and make another instead of returning a dangling pointer.
void TestBoardServices::servicesMadeOnceAndAgainWhenGone()
{
    Vpb::VyoInterfaceMngr manager;
    Vpb::VyoMix *mix = manager.getMixMngr();
    QVERIFY(mix);
    QCOMPARE(manager.getMixMngr(), mix);
    // The name marks the first object. Its successor may be allocated at the same address, so
    // comparing pointers after the delete would prove nothing, while an empty name can only belong
    // to a new object.
    mix->setObjectName(QStringLiteral("first"));
    delete mix;
    QVERIFY(manager.getMixMngr());
    QVERIFY(manager.getMixMngr()->objectName().isEmpty());
    // The cast also fails on null, so this checks both that a proxy exists and that it is the
    // default implementation.
    QVERIFY(dynamic_cast<Vpb::VyoWebProxyDefault *>(manager.getWebProxy()));
    QCOMPARE(manager.getWebProxy(), manager.getWebProxy());
    // No accelerator is made by default. Asking twice shows that the null answer is stable, so
    // callers must be ready for null every time.
    QVERIFY(!manager.getStrokeAccelerate());
    QVERIFY(!manager.getStrokeAccelerate());
}

// The hooks go with the manager; the web proxy at the next turn of the event
// loop.
void TestBoardServices::managerReleasesItsServices()
{
    auto *manager = new Vpb::VyoInterfaceMngr;
    // QPointer turns null when its object is destroyed, which lets the test look at both services
    // after the manager is gone.
    QPointer<Vpb::VyoMix> mix = manager->getMixMngr();
    QPointer<Vpb::VyoWebProxy> proxy = manager->getWebProxy();
    delete manager;
    QVERIFY(!mix);
    QVERIFY(proxy);
    // Delivers the pending deferred deletions by hand, since no event loop runs inside the test.
    // Without it the proxy would still be alive at the last check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!proxy);
}

void TestBoardServices::audioPlayersAreTheHosts()
{
    Vpb::VyoInterfaceMngr plain;
    // The plain manager has no player to offer and returns null; only an override of the creating
    // hook supplies one.
    QVERIFY(!plain.getBoardAudioPlayer());
    HostManager host;
    // Unlike the shared services, players are not cached: two requests give two objects, each
    // owned here by its own unique_ptr.
    std::unique_ptr<Vpb::VyoBoardAudioPlayer> first(host.getBoardAudioPlayer());
    std::unique_ptr<Vpb::VyoBoardAudioPlayer> second(host.getBoardAudioPlayer());
    QVERIFY(first && second && first != second);
}

void TestBoardServices::webDefaultsFailAtOnce()
{
    Vpb::VyoWebProxy proxy;
    // The spies must be attached before the calls, because the base proxy emits its failure during
    // the call itself. The counts are therefore checked straight away, with no waiting.
    QSignalSpy matting(&proxy, &Vpb::VyoWebProxy::signalFinishMattingFinished);
    QSignalSpy upload(&proxy, &Vpb::VyoWebProxy::signalFinishUploadPix2Cos);
    QSignalSpy download(&proxy, &Vpb::VyoWebProxy::signalFinishDownloadPixFromCos);
    proxy.mattingPixmap(QStringLiteral("1-2-0-3"), QStringLiteral("https://host/a.png"));
    proxy.asyncUploadPix2Cos(QStringLiteral("1-2-0-4"), QPixmap(4, 4));
    proxy.downloadPixFromCos(QStringLiteral("1-2-0-5"), QStringLiteral("https://host/b.png"), true);
    QCOMPARE(matting.size(), 1);
    // A failure carries the caller's id, false and an empty result, so a caller waiting on that id
    // is still answered.
    QCOMPARE(matting.first(), QVariantList({QStringLiteral("1-2-0-3"), false, QString()}));
    QCOMPARE(upload.size(), 1);
    QCOMPARE(upload.first(), QVariantList({QStringLiteral("1-2-0-4"), false, QString()}));
    QCOMPARE(download.size(), 1);
    QCOMPARE(download.first(), QVariantList({QStringLiteral("1-2-0-5"), false, QByteArray()}));
}

void TestBoardServices::addressWithoutCdn_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("made");
    QTest::newRow("no scheme gets https") << "host/a.png" << "https://host/a.png";
    QTest::newRow("no scheme, leading slashes") << "//host/a.png" << "https://host/a.png";
    QTest::newRow("https kept") << "https://host/a.png" << "https://host/a.png";
    QTest::newRow("http kept") << "http://127.0.0.1/a.png" << "http://127.0.0.1/a.png";
    QTest::newRow("a scheme is kept, not hidden") << "file:///etc/passwd" << "file:///etc/passwd";
    QTest::newRow("empty") << "" << "";
}

// A secure address is never turned into "http://https://...".
void TestBoardServices::addressWithoutCdn()
{
    QFETCH(QString, url);
    QFETCH(QString, made);
    Vpb::VyoWebProxy proxy;
    QCOMPARE(proxy.getUrlByWithoutCdn(url), made);
}

void TestBoardServices::painterDefaults()
{
    Vpb::VyoPainter painter;
    // A key that was never set yields the caller's fallback, here 7.
    QCOMPARE(painter.getSetting(QStringLiteral("never"), 7), QVariant(7));
    painter.setSetting(QStringLiteral("key"), QStringLiteral("one"));
    painter.setSetting(QStringLiteral("key"), QStringLiteral("two"));
    QCOMPARE(painter.getSetting(QStringLiteral("key"), 7), QVariant(QStringLiteral("two")));
    QCOMPARE(painter.getMinTurnPage(), 0.0);
    QCOMPARE(painter.getMaxTurnPage(), 1.0);
    QVERIFY(painter.canTurnPage());
    QCOMPARE(painter.getBusinessType(), 0);
    // The upper end may lie above the default of 1.0: 3.0 is stored as given, not clamped.
    painter.setTurnPageRange(0.5, 3.0);
    painter.setCanTurnPage(false);
    QCOMPARE(painter.getMaxTurnPage(), 3.0);
    QVERIFY(!painter.canTurnPage());
}

// Handing a board the manager it holds changes nothing; a new one replaces
// (and deletes) the old; null is ignored.
void TestBoardServices::boardKeepsTheManagerItHolds()
{
    Vpb::VyoGraphicsViewBase board(nullptr, 1280.0, 720.0, 1, 0, true, 0);
    // The board takes ownership of a manager it accepts, so nothing here deletes one; the
    // QPointers show when the board does.
    QPointer<Vpb::VyoInterfaceMngr> first = new Vpb::VyoInterfaceMngr;
    board.setInterfaceMngr(first);
    board.setInterfaceMngr(first);
    QVERIFY(first);
    QCOMPARE(board.getInterfaceMngr(), first);
    board.setInterfaceMngr(nullptr);
    QCOMPARE(board.getInterfaceMngr(), first);
    QPointer<Vpb::VyoInterfaceMngr> second = new Vpb::VyoInterfaceMngr;
    board.setInterfaceMngr(second);
    // The old manager is already gone when the setter returns, so pointers taken from the board
    // earlier must not be used after a replacement.
    QVERIFY(!first);
    QCOMPARE(board.getInterfaceMngr(), second);
}

OCUVI_TEST_CLASS(TestBoardServices)
#include "tst_boardservices.moc"
