#include "FakeXdgOpen.h"
#include "LiveDialogFlowTestAccess.h"
#include "LiveServiceFixture.h"
#include "TestSuite.h"

#include "studiodesk/MainHandleUI.h"
#include "MainHandleUITestAccess.h"
#include "studiodesk/NewMainWindowHandler.h"
#include "studiodesk/livestream/LiveAuthorizeWidget.h"
#include "studiodesk/livestream/LiveChannelItemWidget.h"
#include "studiodesk/livestream/LiveChannelListWidget.h"
#include "studiodesk/livestream/LiveManager.h"
#include "studiodesk/studiopage/LiveDialogFlow.h"

#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {

const qlonglong kAuthorisedPlatform = 3;   // the local service's platform of style 1

// The system browser the desktop's xdg-open starts: the test answers the
// page the studio opened as the presenter would.
class FakeBrowser
{
public:
    // The page's form answered with decision; the "ocuvi://" address the
    // service sends the browser to, or an empty text.
    QString answer(const QUrl &page, const QByteArray &decision)
    {
        const QByteArray html = fetch(QNetworkRequest(page), QByteArray(), nullptr);
        // The name and value attributes must stand side by side in this order: name="ticket"
        // value="ab12" gives ab12. A page that failed to load is empty text and ends in the same
        // empty result as one without a ticket.
        const QRegularExpressionMatch ticket =
            QRegularExpression(QStringLiteral("name=\"ticket\" value=\"([^\"]+)\"")).match(QString::fromUtf8(html));
        if (!ticket.hasMatch())
            return QString();
        // Resolving the bare path against the page keeps host and port but drops the query, so
        // /a/b?x=1 is posted to /a/b.
        QNetworkRequest post(page.resolved(QUrl(page.path())));
        post.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
        QString location;
        // The ticket is percent-encoded because a "&" or "+" in it would break the form; decision
        // goes in as it is and must be a plain word.
        fetch(post, "ticket=" + QUrl::toPercentEncoding(ticket.captured(1)) + "&decision=" + decision, &location);
        return location;
    }

private:
    QByteArray fetch(QNetworkRequest request, const QByteArray &form, QString *location)
    {
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        // A non-null location both selects POST and receives the header; the page itself is read
        // with a plain GET.
        QNetworkReply *reply = location ? m_network.post(request, form) : m_network.get(request);
        // The wait keeps the event loop running, which the reply needs to finish. On a timeout
        // location stays unwritten, so answer() returns an empty text.
        if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 20000))
            return QByteArray();
        if (location)
            *location = QString::fromUtf8(reply->rawHeader("Location"));
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        return body;
    }

    QNetworkAccessManager m_network;
};

} // namespace

// The road of a platform's authorisation through the system browser: the
// studio opens the service's page, the presenter answers it, and the
// browser's "ocuvi://" address comes back to the running studio as a second
// start hands it over.
class TestLiveAuthRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Comes first, so that a failure ends the run before the service is started or the
        // settings are used.
        QVERIFY(settingsStoreIsIsolated());
        m_fixture = std::make_unique<LiveServiceFixture>(studioTestHome().path() + QStringLiteral("/auth-road-service"));
        QVERIFY(m_fixture->isReady());
        LiveManager::getInstance()->requestAllLivePlats();
        LivePlatInfo platform;
        // The platforms arrive some time after the request, so this polls until the one under test
        // is known.
        QTRY_VERIFY_WITH_TIMEOUT(LiveManager::getInstance()->getPlatInfo(kAuthorisedPlatform, platform), 20000);
        QCOMPARE(platform.name, QStringLiteral("Beamline"));
    }
    void cleanupTestCase() { m_fixture.reset(); }

    void init()
    {
        // Channels stored by an earlier test would upset the counts, such as the single row
        // expected after a first authorisation.
        QVERIFY(m_fixture->service().reset());
        QVERIFY(m_fixture->writeChannels({}));
        m_xdgOpen = std::make_unique<FakeXdgOpen>(0);
        QVERIFY(m_xdgOpen->isReady());
        // This indexes the opened pages of the current m_xdgOpen, so it goes back to 0 together
        // with a new one.
        m_answered = 0;
        m_window = std::make_unique<NewMainWindowHandler>();
        m_page = m_window->findChild<MainHandleUI *>();
        QVERIFY(m_page);
    }

    void cleanup()
    {
        m_xdgOpen.reset();
        m_window.reset();
        // Widgets that were given to deleteLater go now rather than during the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A first authorisation ends with the list showing the new channel.
    void firstAuthorisationOpensTheListWithTheChannel()
    {
        LiveAuthorizeWidget *dialog = openDialog(false);
        const QString address = connectAndAnswer(dialog, "authorise");
        QCOMPARE(address, QStringLiteral("ocuvi://live?t=live&isSuccess=1&openId=") + dialog->openId());
        // Closing may delete the dialog, so the raw pointer must not be used after the address is
        // handed over; gone and hidden both count as closed.
        QPointer<LiveAuthorizeWidget> watched(dialog);
        m_window->slotWebSchemeLogin(address);
        QTRY_VERIFY(watched.isNull() || !watched->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(LiveDialogFlowTestAccess::channelList(*MainHandleUITestAccess::liveDialogs(*m_page)), 20000);
        LiveChannelListWidget *list = LiveDialogFlowTestAccess::channelList(*MainHandleUITestAccess::liveDialogs(*m_page));
        // The list can appear before its rows are loaded, hence a second wait.
        QTRY_COMPARE_WITH_TIMEOUT(list->findChildren<LiveChannelItemWidget *>().size(), 1, 20000);
        QCOMPARE(list->findChildren<LiveChannelItemWidget *>().first()->channelInfo().name, QStringLiteral("Beamline"));
        // The same address again changes nothing.
        m_window->slotWebSchemeLogin(address);
        // Comparing pointers shows that the very same list is still up, not a new one in its
        // place.
        QCOMPARE(LiveDialogFlowTestAccess::channelList(*MainHandleUITestAccess::liveDialogs(*m_page)), list);
    }

    // A renewal closes the dialog and the service clears the expiry.
    void renewalClearsTheExpiry()
    {
        QJsonObject expired = LiveServiceFixture::storedChannel(QStringLiteral("b1"), QString(), QString(), false);
        // Ties the stored channel to the platform that openDialog(true) renews.
        expired.insert(QStringLiteral("platformId"), double(kAuthorisedPlatform));
        expired.insert(QStringLiteral("authExpired"), true);
        QVERIFY(m_fixture->writeChannels({expired}));
        LiveAuthorizeWidget *dialog = openDialog(true);
        QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("backBtn"))->isVisible());
        QPointer<LiveAuthorizeWidget> watched(dialog);
        m_window->slotWebSchemeLogin(connectAndAnswer(dialog, "authorise"));
        QTRY_VERIFY(watched.isNull() || !watched->isVisible());
        QVERIFY(!LiveDialogFlowTestAccess::channelList(*MainHandleUITestAccess::liveDialogs(*m_page)));
        const QJsonArray stored = m_fixture->storedChannels();
        // Still one channel: the renewal changed the stored one and added none.
        QCOMPARE(stored.size(), 1);
        QVERIFY(!stored.at(0).toObject().contains(QStringLiteral("authExpired")));
    }

    // "Deny" offers "Connect" again; the next "Connect" has an id of its own
    // and the first operation's late result is ignored.
    void denyThenANewOperation()
    {
        LiveAuthorizeWidget *dialog = openDialog(false);
        const QString denied = connectAndAnswer(dialog, "deny");
        const QString firstId = dialog->openId();
        QCOMPARE(denied, QStringLiteral("ocuvi://live?t=live&isSuccess=0&openId=") + firstId);
        m_window->slotWebSchemeLogin(denied);
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->isWaiting());
        QVERIFY(dialog->findChild<QPushButton *>(QStringLiteral("connectBtn"))->isVisible());
        // Pressed directly instead of through connectAndAnswer, so the second page stays
        // unanswered and the dialog is still waiting when the outdated result comes.
        dialog->findChild<QPushButton *>(QStringLiteral("connectBtn"))->click();
        QVERIFY(dialog->openId() != firstId);
        // Reports success but carries the first id; were the id not compared, this would end the
        // second operation.
        m_window->slotWebSchemeLogin(QStringLiteral("ocuvi://live?t=live&isSuccess=1&openId=") + firstId);
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->isWaiting());
        QVERIFY(m_fixture->storedChannels().isEmpty());
    }

    // Closed first: the late result opens nothing.
    void resultAfterTheDialogClosed()
    {
        LiveAuthorizeWidget *dialog = openDialog(false);
        const QString address = connectAndAnswer(dialog, "authorise");
        dialog->close();
        // Carries out the deletion that closing may have put off, so the address meets a page
        // without the dialog.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_window->slotWebSchemeLogin(address);
        QVERIFY(!LiveDialogFlowTestAccess::channelList(*MainHandleUITestAccess::liveDialogs(*m_page)));
        QVERIFY(m_page->findChildren<LiveAuthorizeWidget *>().isEmpty());
    }

    // Without a browser the dialog stops waiting and shows the page's address.
    void noBrowserShowsTheAddress()
    {
        // Emptied first because assignment alone would build the new object before destroying the
        // old one, whose teardown would then run last.
        m_xdgOpen.reset();
        m_xdgOpen = std::make_unique<FakeXdgOpen>(3);
        QVERIFY(m_xdgOpen->isReady());
        LiveAuthorizeWidget *dialog = openDialog(false);
        QVERIFY(dialog);
        auto *address = dialog->findChild<QLineEdit *>(QStringLiteral("authAddress"));
        QVERIFY(address);
        QVERIFY(!address->isVisible());
        dialog->findChild<QPushButton *>(QStringLiteral("connectBtn"))->click();
        // Right after the click the dialog is waiting; the failure to open a browser is only
        // noticed later, so the address is polled for.
        QVERIFY(dialog->isWaiting());
        QTRY_VERIFY_WITH_TIMEOUT(address->isVisible(), 20000);
        QVERIFY(!dialog->isWaiting());
        QVERIFY(dialog->findChild<QPushButton *>(QStringLiteral("connectBtn"))->isVisible());
        QCOMPARE(m_xdgOpen->opened().size(), 1);
        // Compared as QUrl, so the outcome does not hang on how the text is written.
        QCOMPARE(QUrl(address->text()), QUrl(m_xdgOpen->opened().first()));
        QCOMPARE(QUrl(address->text()).host(), QStringLiteral("127.0.0.1"));
    }

private:
    LiveAuthorizeWidget *openDialog(bool renewal)
    {
        MainHandleUITestAccess::liveDialogs(*m_page)->slot_showApiAuthWidget(kAuthorisedPlatform, renewal, true);
        const QList<LiveAuthorizeWidget *> dialogs = m_page->findChildren<LiveAuthorizeWidget *>();
        // A closed dialog may still be among the children until its deletion, so the last one
        // found is taken.
        return dialogs.isEmpty() ? nullptr : dialogs.last();
    }

    // "Connect" pressed, the page the studio opened answered in the browser.
    QString connectAndAnswer(LiveAuthorizeWidget *dialog, const QByteArray &decision)
    {
        if (!dialog)
            return QString();
        dialog->findChild<QPushButton *>(QStringLiteral("connectBtn"))->click();
        // The waiting state is checked first, so a press that started nothing fails at once and
        // not after 20 seconds. With one page already answered, the wait is for a second.
        if (!dialog->isWaiting()
            || !QTest::qWaitFor([this] { return m_xdgOpen->opened().size() > m_answered; }, 20000))
            return QString();
        const QUrl page(m_xdgOpen->opened().at(m_answered++));
        // Only a page of the local service is answered; for another host nothing is fetched.
        if (page.host() != QLatin1String("127.0.0.1"))
            return QString();
        return m_browser.answer(page, decision);
    }

    // Members are destroyed in reverse order, so the service outlives the window declared below
    // it.
    std::unique_ptr<LiveServiceFixture> m_fixture;
    FakeBrowser m_browser;
    std::unique_ptr<FakeXdgOpen> m_xdgOpen;
    int m_answered = 0;   // the pages of m_xdgOpen answered so far
    std::unique_ptr<NewMainWindowHandler> m_window;
    // Owned by m_window, so it is valid only from init() to cleanup().
    MainHandleUI *m_page = nullptr;
};

OCUVI_TEST_CLASS(TestLiveAuthRoad)
#include "tst_liveauthroad.moc"
