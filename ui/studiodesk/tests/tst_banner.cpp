// The rotating banner of the navigation column: posters from the service's
// banner list (failures and refused pictures dropped, a bounded number
// taken), the slide, and clicks that count and open through the browser
// handler, with a client token only for a page of the web site.
#include "BannerWidgetTestAccess.h"
#include "LiveServiceFixture.h"
#include "MessageCapture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/NavigateWidget.h"
#include "studiodesk/publish/PublishNavigateWidget.h"
#include "studiodesk/startertask/BannerWidget.h"

#include "studiodesk/EpisodeInfoManager.h"
#include "SettingsDataManager.h"
#include "capture/CSaTrack.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Longest time one wait may take; it is passed through TestSuite::guardMs at each use. A wait ends
// as soon as its condition holds, so a large value costs time only when a test fails.
const int kBannerWaitMs = 15000;

// Encodes a plain one-colour picture in memory. The default size is the widget's own 186 x 40, and
// the flat colour lets the rotation test tell which poster is on show from a single pixel.
QByteArray png(const QColor &color, QSize size = QSize(186, 40))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage::save needs a device that is already open for writing; the buffer puts its data
    // straight into bytes.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QJsonObject bannerEntry(const QString &id, const QString &poster, const QString &link = QString(),
                        const QString &params = QString())
{
    return {{QStringLiteral("bannerId"), id}, {QStringLiteral("poster"), poster},
            {QStringLiteral("link"), link.isEmpty() ? QStringLiteral("https://example.org/") + id : link},
            {QStringLiteral("params"), params}};
}

// Returns the ids in the order the widget holds them, so one comparison checks both which banners
// were kept and that their order was kept.
QStringList bannerIds(const BannerWidget &banner)
{
    QStringList ids;
    for (int i = 0; i < BannerWidgetTestAccess::bannerCount(banner); ++i)
        ids << banner.banner(i).bannerId;
    return ids;
}

// Picks the banner clicks out of everything the shared tracker sent: argument 0 is the event name,
// argument 1 its parameters. Repeated ids stay in the list, since two clicks on one banner have to
// show up as two entries.
QStringList bannerClicks(const QSignalSpy &tracked)
{
    QStringList ids;
    for (const QList<QVariant> &call : tracked) {
        const EVENTPARAMS params = call.at(1).value<EVENTPARAMS>();
        if (call.at(0).toString() == QLatin1String("Ocuvi_Banner")
            && params.value(QStringLiteral("operation_type")).toString() == QLatin1String("click_banner"))
            ids << params.value(QStringLiteral("banner_id")).toString();
    }
    return ids;
}

} // namespace

// The tests share one local service and the poster files that initTestCase writes once. What
// differs from row to row is the banner list or a scripted answer, and that has to be in place
// before a BannerWidget is built, because the tests do nothing further to start the request.
class TestBannerWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void postersThatLoadAreShown_data();
    void postersThatLoadAreShown();
    void brokenListsStayHidden_data();
    void brokenListsStayHidden();
    void rotationSlidesToTheNext();
    void clicksCountAndOpen();
    void clientTokenOnlyForTheSite_data();
    void clientTokenOnlyForTheSite();
    void navigationColumnHoldsTheBanner();

private:
    void writeBanners(const QJsonArray &banners);
    void writePoster(const QString &name, const QByteArray &bytes);

    // Created in initTestCase and released in cleanupTestCase, so the service ends with the last
    // test and not with the test object.
    std::unique_ptr<LiveServiceFixture> m_service;
};

void TestBannerWidget::initTestCase()
{
    // init changes a setting before every test, so nothing may run unless the settings store is an
    // isolated one. A failure in initTestCase makes Qt Test skip the test functions.
    QVERIFY(settingsStoreIsIsolated());
    m_service = std::make_unique<LiveServiceFixture>(studioTestHome().path() + QStringLiteral("/banner-service"));
    QVERIFY(m_service->isReady());
    writePoster(QStringLiteral("red.png"), png(Qt::red));
    writePoster(QStringLiteral("green.png"), png(Qt::green));
    writePoster(QStringLiteral("blue.png"), png(Qt::blue));
    // Two files for the refused row: one that can be fetched but is not a picture, and one that is
    // a valid PNG but measures 5000 x 5000 pixels.
    writePoster(QStringLiteral("text.png"), "not a picture");
    writePoster(QStringLiteral("huge.png"), png(Qt::red, QSize(5000, 5000)));
}

void TestBannerWidget::cleanupTestCase()
{
    m_service.reset();
}

void TestBannerWidget::init()
{
    // Runs before each data row as well as each plain test, so neither the service's state nor a
    // banner limit carries over. With the limit set to an empty string, the row of twelve entries
    // below expects ten.
    QVERIFY(m_service->service().reset());
    SettingsDataManager::Instance()->setConfigValue(BannerWidget::MaxBannersKey, QString());
}

void TestBannerWidget::writeBanners(const QJsonArray &banners)
{
    // Truncating drops an older, longer list, whose tail would otherwise spoil the JSON. The data
    // is flushed and the file closed when it goes out of scope, so the list is complete once this
    // returns.
    QFile file(m_service->service().dataDir() + QStringLiteral("/banners.json"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(banners).toJson());
}

void TestBannerWidget::writePoster(const QString &name, const QByteArray &bytes)
{
    // An entry's relative poster "posters/red.png" is served from this folder below content.
    // mkpath also succeeds when the folder exists, so each poster can call it.
    const QString folder = m_service->service().dataDir() + QStringLiteral("/content/posters");
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void TestBannerWidget::postersThatLoadAreShown_data()
{
    QTest::addColumn<QJsonArray>("banners");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("rotating");
    // A plain http address on another host. The same path written relative to the service is
    // accepted in the first row, so the address alone makes the difference.
    const QString other = QStringLiteral("http://example.org/posters/red.png");
    QTest::newRow("one poster: no rotation") << QJsonArray{bannerEntry("a", "posters/red.png")} << QStringList{"a"}
                                             << false;
    // The failing poster sits in the middle: the gap has to close, leaving "c" at index 1 behind
    // "a". Two banners are left, which is enough to rotate.
    QTest::newRow("second of three fails") << QJsonArray{bannerEntry("a", "posters/red.png"),
                                                         bannerEntry("b", "posters/missing.png"),
                                                         bannerEntry("c", "posters/blue.png")}
                                           << QStringList{"a", "c"} << true;
    // Seven entries, six of them dropped: an address on another host, a local file, bytes that are
    // no picture, an oversized picture, a bare number in place of an object, and an empty poster.
    // One good banner is left, so there is no rotation.
    QTest::newRow("refused posters dropped")
        << QJsonArray{bannerEntry("http", other), bannerEntry("file", "file:///etc/hosts"),
                      bannerEntry("text", "posters/text.png"), bannerEntry("huge", "posters/huge.png"),
                      bannerEntry("ok", "posters/green.png"), QJsonValue(7), bannerEntry("empty", QString())}
        << QStringList{"ok"} << false;
    // The limit cuts in list order: ids 0 to 9 are expected, while 10 and 11 are left out although
    // their poster is good.
    QJsonArray many;
    for (int i = 0; i < 12; ++i)
        many.append(bannerEntry(QString::number(i), "posters/green.png"));
    QStringList firstTen;
    for (int i = 0; i < 10; ++i)
        firstTen << QString::number(i);
    QTest::newRow("twelve: the first ten taken") << many << firstTen << true;
}

void TestBannerWidget::postersThatLoadAreShown()
{
    QFETCH(QJsonArray, banners);
    QFETCH(QStringList, shown);
    QFETCH(bool, rotating);
    writeBanners(banners);
    auto banner = std::make_unique<BannerWidget>();
    // Connecting after construction is early enough, because the answer needs the event loop,
    // which first runs in the wait below. Until then the widget must be hidden at its full size.
    QSignalSpy visibility(banner.get(), &BannerWidget::signalVisibilityChanged);
    QCOMPARE(banner->size(), QSize(186, 40));
    QVERIFY(banner->isHidden());
    // One announcement stands for the whole list, not for a single poster: when it arrives, the
    // complete set of ids must already be in place.
    QTRY_COMPARE_WITH_TIMEOUT(visibility.count(), 1, TestSuite::guardMs(kBannerWaitMs));
    QCOMPARE(visibility.first().at(0).toBool(), true);
    QVERIFY(!banner->isHidden());
    QCOMPARE(bannerIds(*banner), shown);
    QCOMPARE(banner->currentIndex(), 0);
    QCOMPARE(banner->isRotating(), rotating);
}

void TestBannerWidget::brokenListsStayHidden_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("told"); // signalVisibilityChanged(false)
    // An answer that parses but holds no usable list is announced as "not visible". One that
    // cannot be parsed, or an error status, gives a log message and no signal, so the test needs
    // two ways to notice the end.
    QTest::newRow("no banners") << 200 << QByteArray(R"({"code":0,"data":{"banners":[]}})") << true;
    QTest::newRow("banners not a list") << 200 << QByteArray(R"({"code":0,"data":{"banners":"x"}})") << true;
    QTest::newRow("not JSON") << 200 << QByteArray("<html>") << false;
    QTest::newRow("service error") << 500 << QByteArray() << false;
}

void TestBannerWidget::brokenListsStayHidden()
{
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(bool, told);
    // The scripted answer takes the place of the list for this row and must be set before the
    // widget exists.
    QVERIFY(m_service->service().script(QStringLiteral("/api/v1/banner/list"), status, answer));
    // Capturing starts before the widget is built, so that the failure message cannot be missed.
    MessageCapture log;
    auto banner = std::make_unique<BannerWidget>();
    QSignalSpy visibility(banner.get(), &BannerWidget::signalVisibilityChanged);
    if (told) {
        QTRY_COMPARE_WITH_TIMEOUT(visibility.count(), 1, TestSuite::guardMs(kBannerWaitMs));
        QCOMPARE(visibility.first().at(0).toBool(), false);
    } else {
        // There is no signal to wait for in this case, so the log message marks the end of the
        // request; the absence of a signal means something only after that.
        QTRY_VERIFY_WITH_TIMEOUT(log.count(QStringLiteral("request banner info failed")) == 1,
                                 TestSuite::guardMs(kBannerWaitMs));
        QVERIFY(visibility.isEmpty());
    }
    QVERIFY(banner->isHidden());
    QCOMPARE(BannerWidgetTestAccess::bannerCount(*banner), 0);
}

// The slide's end makes the next banner current and waits again; the
// picture on show is the current poster.
void TestBannerWidget::rotationSlidesToTheNext()
{
    writeBanners({bannerEntry("a", "posters/red.png"), bannerEntry("b", "posters/blue.png")});
    auto banner = std::make_unique<BannerWidget>();
    QSignalSpy visibility(banner.get(), &BannerWidget::signalVisibilityChanged);
    QTRY_COMPARE_WITH_TIMEOUT(visibility.count(), 1, TestSuite::guardMs(kBannerWaitMs));
    // Pixel (93, 20) is the middle of the 186 x 40 widget. Red there means that "a" is on show.
    QCOMPARE(banner->grab().toImage().pixelColor(93, 20), QColor(Qt::red));
    // The timeout slot is called directly, so the slide starts at once and the test need not know
    // the waiting time between two slides.
    banner->slotTimeOut();
    QVERIFY(banner->isAnimating());
    QTRY_VERIFY_WITH_TIMEOUT(!banner->isAnimating(), TestSuite::guardMs(kBannerWaitMs));
    QCOMPARE(banner->currentIndex(), 1);
    QCOMPARE(banner->grab().toImage().pixelColor(93, 20), QColor(Qt::blue));
    QVERIFY(banner->isRotating());
    // The second slide starts at the last banner, index 1, and must wrap round to index 0.
    banner->slotTimeOut();
    QTRY_VERIFY_WITH_TIMEOUT(!banner->isAnimating(), TestSuite::guardMs(kBannerWaitMs));
    QCOMPARE(banner->currentIndex(), 0);
}

// A click opens the banner on show, past half of a slide the incoming one;
// each click is counted; a drag opens nothing.
void TestBannerWidget::clicksCountAndOpen()
{
    writeBanners({bannerEntry("a", "posters/red.png"), bannerEntry("b", "posters/blue.png")});
    auto banner = std::make_unique<BannerWidget>();
    QSignalSpy visibility(banner.get(), &BannerWidget::signalVisibilityChanged);
    QTRY_COMPARE_WITH_TIMEOUT(visibility.count(), 1, TestSuite::guardMs(kBannerWaitMs));
    // The hub and the tracker are shared by the whole process, so the spies are attached just
    // before the clicks and see nothing from earlier tests.
    QSignalSpy browser(BridgeConnector::getInstance(), &BridgeConnector::signalOpenUrlInBrowser);
    QSignalSpy tracked(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);

    QTest::mouseClick(banner.get(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
    banner->slotTimeOut();
    // The slide is paused so that the widths set below stay put; a running animation would
    // overwrite them on its next step.
    banner->findChild<QPropertyAnimation *>(QStringLiteral("bannerSlide"))->pause();
    // 93 is exactly half of 186 and still counts as the old banner "a"; 94 is past half and
    // selects the incoming "b". With the click at rest before them, the three clicks give a, a, b.
    banner->setTargetWidth(93);
    QTest::mouseClick(banner.get(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
    banner->setTargetWidth(94);
    QTest::mouseClick(banner.get(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
    // The release lies two pixels plus the drag distance away from the press; with a distance of
    // 10 that is from x 20 to x 32. This must add neither an opened address nor a counted click.
    QTest::mousePress(banner.get(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseRelease(banner.get(), Qt::LeftButton, Qt::NoModifier,
                        QPoint(22 + QApplication::startDragDistance(), 20));
    QStringList opened;
    // The addresses are read without waiting, as these banners have no parameters and so need no
    // token from the service.
    for (const QList<QVariant> &call : browser)
        opened << call.at(0).toString();
    QCOMPARE(opened, (QStringList{"https://example.org/a", "https://example.org/a", "https://example.org/b"}));
    QCOMPARE(bannerClicks(tracked), (QStringList{"a", "a", "b"}));
}

void TestBannerWidget::clientTokenOnlyForTheSite_data()
{
    QTest::addColumn<QString>("link");   // "@" stands for the site address
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("opened"); // "#" stands for the encoded token; empty: nothing
    // "ctoken" is the second item of the parameters here, so it must be found anywhere in the
    // list, and both placeholders must be filled. In the next two rows one condition is missing
    // each time, the host or the parameter, and then nothing opens at all.
    QTest::newRow("placeholder twice") << "@/promo?a={{ctoken}}&b={{ctoken}}" << "x,ctoken" << "@/promo?a=#&b=#";
    QTest::newRow("other host") << "http://example.org/promo?a={{ctoken}}" << "ctoken" << "";
    QTest::newRow("params without ctoken") << "@/promo?a={{ctoken}}" << "uid" << "";
}

void TestBannerWidget::clientTokenOnlyForTheSite()
{
    QFETCH(QString, link);
    QFETCH(QString, params);
    QFETCH(QString, opened);
    const QString site = m_service->service().baseUrl().toString();
    // The slash, plus and equals signs change when encoded, to %2F, %2B and %3D, so a token put
    // into the address unencoded would fail the comparison.
    const QString token = QStringLiteral("b4n/ner+=");
    QVERIFY(m_service->service().script(
        QStringLiteral("/api/v1/account/ctoken"), 200,
        QJsonDocument(QJsonObject{{QStringLiteral("code"), 0},
                                  {QStringLiteral("data"), QJsonObject{{QStringLiteral("ctoken"), token}}}})
            .toJson(QJsonDocument::Compact)));
    // The service's address is known only at run time, so the "@" of the row is filled in here and
    // again in the expected address.
    writeBanners({bannerEntry("t", "posters/green.png", QString(link).replace(QLatin1Char('@'), site), params)});
    auto banner = std::make_unique<BannerWidget>();
    QSignalSpy visibility(banner.get(), &BannerWidget::signalVisibilityChanged);
    QTRY_COMPARE_WITH_TIMEOUT(visibility.count(), 1, TestSuite::guardMs(kBannerWaitMs));
    QSignalSpy browser(BridgeConnector::getInstance(), &BridgeConnector::signalOpenUrlInBrowser);
    // Starts before the click, so it covers the token request and the opening; the token itself
    // must not turn up in any captured message.
    MessageCapture log;
    QTest::mouseClick(banner.get(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
    if (opened.isEmpty()) {
        // That nothing happens cannot be waited for, so a wrong opening gets 300 ms to arrive
        // before the count is checked.
        QTest::qWait(300);
        QCOMPARE(browser.count(), 0);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(browser.count(), 1, TestSuite::guardMs(kBannerWaitMs));
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(token));
    QCOMPARE(browser.first().at(0).toString(), QString(opened).replace(QLatin1Char('@'), site).replace(QLatin1Char('#'), encoded));
    QVERIFY(!log.joined().contains(token));
}

// The navigation column's publishing block: a divider above the banner,
// between the content areas and the user menu.
void TestBannerWidget::navigationColumnHoldsTheBanner()
{
    writeBanners({bannerEntry("a", "posters/red.png")});
    NavigateWidget navigate(EpisodeInfoManager::getInstance(), nullptr);
    navigate.resize(navigate.width(), 700);
    // A child widget is visible only when its window is shown, so the wait for the banner below
    // depends on this.
    navigate.show();
    QVERIFY(QTest::qWaitForWindowExposed(&navigate));
    PublishNavigateWidget *block = navigate.findChild<PublishNavigateWidget *>(QStringLiteral("publishNavigate"));
    QVERIFY(block);
    BannerWidget *banner = block->findChild<BannerWidget *>(QStringLiteral("publishBanner"));
    QTRY_VERIFY_WITH_TIMEOUT(banner->isVisible(), TestSuite::guardMs(kBannerWaitMs));
    QWidget *menu = navigate.findChild<QWidget *>(QStringLiteral("userinfoandsetwidget"));
    QVERIFY(menu);
    // The banner sits inside the block, so its corner is mapped to the column's coordinates before
    // it is compared with the menu. The menu's and the block's geometry are relative to their own
    // parents, so the comparison counts on both lying directly in the column.
    const QRect bannerRect(banner->mapTo(&navigate, QPoint(0, 0)), banner->size());
    QVERIFY(bannerRect.bottom() < menu->geometry().top());
    QCOMPARE(bannerRect.center().x(), block->geometry().center().x());
    auto *line = block->findChild<QFrame *>(QStringLiteral("dynamicLine"));
    QVERIFY(line && line->isVisible());
    QVERIFY(line->mapTo(&navigate, QPoint(0, 0)).y() < bannerRect.top());
}

OCUVI_TEST_CLASS(TestBannerWidget)
#include "tst_banner.moc"
