/*
 * Drives the row of one channel, the form of a custom channel and the editor of an authorised
 * channel, and checks them by their signals, their state and the requests that reach a local
 * service. The row and form classes build one service fixture per class and reset its service
 * before each test and data row, so scripted replies and recorded requests stay within one run.
 * Replies arrive later, so tests poll or wait, up to 20 seconds. The editor class uses no fixture:
 * it sets a loopback service address, announces a page address and calls the message slot
 * directly.
 */
#include "LiveServiceFixture.h"
#include "TestSuite.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/livestream/LiveAuthEditWidget.h"
#include "LiveAuthEditWidgetTestAccess.h"
#include "studiodesk/livestream/LiveChannelItemWidget.h"
#include "studiodesk/livestream/LiveChannelThumbButton.h"
#include "studiodesk/livestream/LiveConfigInputWidget.h"
#include "studiodesk/livestream/LiveConfigWidget.h"
#include "studiodesk/livestream/LiveManager.h"

#include "capture/nativeBridge/VyoWebView.h"
#include "feedbackTipWidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The channel id follows this prefix, so the switch of row r1 is watched at
// /api/v1/live/channel/modify/r1. The same prefix serves for scripting a reply and for counting
// requests.
const QString kModifyPath = QStringLiteral("/api/v1/live/channel/modify/");

// Builds the channel as the client holds it, without asking the service. Name, nickname and key
// derive from the id, so id "a" gives "Channel a" and "Nick a", the words the tests look for.
LiveChannelInfo channel(const QString &id, int style, bool on = false)
{
    LiveChannelInfo info;
    info.channelId = id;
    info.name = QStringLiteral("Channel ") + id;
    info.rtmp = QStringLiteral("rtmp://push.example/live");
    info.rtmpKey = QStringLiteral("key-") + id;
    // 4294967308 is 4294967296 + 12: an id squeezed into 32 bits on its way through the row would
    // come out as 12, and expiredAuthorisation() compares the full number.
    info.platform.platformId = 4294967308LL;
    info.platform.key = QStringLiteral("rtmp");
    info.platform.style = style;
    info.auth.nickname = QStringLiteral("Nick ") + id;
    info.switchOn = on;
    return info;
}

// Builds a channel as the service keeps it, with name, address and key formed as in channel(). The
// switch is a number here, status 1 for on and 0 for off, while the client holds a bool.
QJsonObject storedChannel(const QString &id, bool on, bool expired = false)
{
    QJsonObject object{{QStringLiteral("channelId"), id}, {QStringLiteral("name"), QStringLiteral("Channel ") + id},
                       {QStringLiteral("roomLink"), QString()}, {QStringLiteral("rtmp"), QStringLiteral("rtmp://push.example/live")},
                       {QStringLiteral("rtmpKey"), QStringLiteral("key-") + id}, {QStringLiteral("status"), on ? 1 : 0},
                       {QStringLiteral("platformId"), 1}};
    if (expired)
        object.insert(QStringLiteral("authExpired"), true);
    return object;
}

// Gives the first argument of each recorded signal in order of emission. Comparing the whole list
// catches a missing, an extra and a swapped signal at once.
QList<bool> switchSignals(const QSignalSpy &spy)
{
    QList<bool> values;
    for (const QList<QVariant> &arguments : spy)
        values << arguments.at(0).toBool();
    return values;
}

} // namespace

// One channel row: what it shows, and what its switch does on the service.
class TestLiveChannelRow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QVERIFY leaves the function when it fails, and Qt Test then runs none of this class's
        // tests. So the isolation of the settings store is checked first, before a fixture or a
        // widget exists.
        QVERIFY(settingsStoreIsIsolated());
        m_fixture = std::make_unique<LiveServiceFixture>(studioTestHome().path() + QStringLiteral("/row-service"));
        QVERIFY(m_fixture->isReady());
    }
    void cleanupTestCase() { m_fixture.reset(); }
    // Qt Test calls this before every test function and every data row. Counts such as exactly two
    // requests for r1 rely on it.
    void init() { QVERIFY(m_fixture->service().reset()); }

    void showsItsKind()
    {
        LiveChannelInfo custom = channel(QStringLiteral("c"), LivePlatRtmp);
        custom.rtmp = QStringLiteral("rtmp://a-very-long-push-server-name.example.com/live/application/with/a/deep/path");
        LiveChannelItemWidget customRow(custom);
        LiveChannelItemWidget authorisedRow(channel(QStringLiteral("a"), LivePlatAuthorised));

        const QList<QLabel *> customLabels = customRow.findChildren<QLabel *>();
        auto texts = [](const QList<QLabel *> &labels) {
            QStringList all;
            for (QLabel *label : labels)
                all << label->text();
            return all;
        };
        QVERIFY(texts(customLabels).contains(QStringLiteral("Channel c")));
        QVERIFY(texts(authorisedRow.findChildren<QLabel *>()).contains(QStringLiteral("Nick a")));
        QVERIFY(texts(authorisedRow.findChildren<QLabel *>()).contains(QStringLiteral("Channel a")));
        // The second line ends in an ellipsis within 180 pixels.
        QLabel *second = nullptr;
        for (QLabel *label : customLabels) {
            if (label->text().startsWith(QStringLiteral("rtmp://")))
                second = label;
        }
        QVERIFY(second);
        QVERIFY(second->text().endsWith(QChar(0x2026)));
        // Measured with the label's own font, because the cut depends on it. The ellipsis counts
        // too: text and ellipsis together must fit the width.
        QVERIFY(second->fontMetrics().horizontalAdvance(second->text()) <= LiveChannelItemWidget::SubTitleWidth);
    }

    void liveStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shown");
        QTest::newRow("not started") << 0 << QStringLiteral("Not started");
        QTest::newRow("connecting") << 1 << QStringLiteral("connecting");
        QTest::newRow("failed") << 3 << QStringLiteral("Failed");
        // A status without words of its own: the number is taken over, the words on screen stay.
        QTest::newRow("unknown keeps the display") << 7 << QStringLiteral("Failed");
    }

    void liveStatus()
    {
        QFETCH(int, status);
        QFETCH(QString, shown);
        LiveChannelItemWidget row(channel(QStringLiteral("s"), LivePlatRtmp));
        // isVisible() is false for the labels of a row that was never shown, and the search below
        // would find nothing.
        row.show();
        // Every data row starts from 3, which shows Failed. For 7 the text must then still be
        // Failed while liveStatus() already returns 7. Without this step the test could not tell a
        // kept display from the one a new row starts with.
        row.updateLiveStatus(3);
        row.updateLiveStatus(status);
        QCOMPARE(row.liveStatus(), status);
        QStringList visible;
        for (QLabel *label : row.findChildren<QLabel *>()) {
            if (label->isVisible() && label->text() != QStringLiteral("Channel s") && !label->text().startsWith(QStringLiteral("rtmp")))
                visible << label->text();
        }
        // Name and address are sorted out above, and the \S filter drops labels that are visible
        // but blank. One text must be left, so two status labels showing at once fail here.
        QCOMPARE(visible.filter(QRegularExpression(QStringLiteral("\\S"))), QStringList{shown});
    }

    void switchStoresItsState()
    {
        QVERIFY(m_fixture->writeChannels({storedChannel(QStringLiteral("r1"), false)}));
        LiveChannelItemWidget row(channel(QStringLiteral("r1"), LivePlatRtmp));
        auto *box = row.findChild<QCheckBox *>();
        QSignalSpy changed(&row, &LiveChannelItemWidget::signalSwitchStateChanged);
        box->click();
        // The second click waits until the first one is stored. Two requests under way together
        // could arrive in either order and leave the final state open.
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->storedChannels().at(0).toObject().value(QStringLiteral("status")).toInt(), 1, 20000);
        box->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->storedChannels().at(0).toObject().value(QStringLiteral("status")).toInt(), 0, 20000);
        const QJsonArray requests = m_fixture->requestsTo(kModifyPath + QStringLiteral("r1"));
        QCOMPARE(requests.size(), 2);
        // Compared as text, so the form of the value counts: true in place of 1, or one more key,
        // would fail.
        QCOMPARE(requests.at(0).toObject().value(QStringLiteral("body")).toString(), QStringLiteral("{\"status\":1}"));
        QCOMPARE(requests.at(1).toObject().value(QStringLiteral("body")).toString(), QStringLiteral("{\"status\":0}"));
        QCOMPARE(switchSignals(changed), (QList<bool>{true, false}));
    }

    void expiredAuthorisation_data()
    {
        QTest::addColumn<bool>("startsOn");
        QTest::addColumn<QList<bool>>("switchOrder");
        // From off: the click reports on at once, then the refusal takes it back with off, and the
        // expiry is reported last.
        QTest::newRow("after on") << false << QList<bool>{true, false};
        // From on: the click already reports off, so the refusal has nothing to turn back and no
        // second switch signal comes.
        QTest::newRow("after off") << true << QList<bool>{false};
    }

    void expiredAuthorisation()
    {
        QFETCH(bool, startsOn);
        QFETCH(QList<bool>, switchOrder);
        QVERIFY(m_fixture->service().script(kModifyPath + QStringLiteral("x1"), 200, "{\"code\":14066,\"msg\":\"expired\"}"));
        LiveChannelItemWidget row(channel(QStringLiteral("x1"), LivePlatAuthorised, startsOn));
        // Both signals write into one list, since two separate spies could not tell which signal
        // came first.
        QStringList order;
        connect(&row, &LiveChannelItemWidget::signalSwitchStateChanged, this,
                [&order](bool on) { order << (on ? QStringLiteral("on") : QStringLiteral("off")); });
        QSignalSpy expired(&row, &LiveChannelItemWidget::signalAuthHasExpired);
        connect(&row, &LiveChannelItemWidget::signalAuthHasExpired, this, [&order] { order << QStringLiteral("expired"); });
        row.findChild<QCheckBox *>()->click();
        // The spy is connected before the lambda that notes "expired", yet the note is there when
        // wait() returns: the event loop ends only after the emission has run through its
        // receivers.
        QVERIFY(expired.wait(20000));
        QStringList expectedOrder;
        for (bool on : switchOrder)
            expectedOrder << (on ? QStringLiteral("on") : QStringLiteral("off"));
        expectedOrder << QStringLiteral("expired");
        QCOMPARE(order, expectedOrder);
        QCOMPARE(expired.at(0).at(1).toLongLong(), 4294967308LL);
        QVERIFY(!row.isSwitchOn());
        QVERIFY(!row.findChild<QCheckBox *>()->isChecked());
    }

    // The switch shows what the service holds when it did not store a click.
    void refusedClickReverts_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("drop");
        // Three ways in which a click is not stored: the connection drops, a well-formed reply
        // denies success, or the service reports an error code other than the one for expiry.
        QTest::newRow("network failure") << 200 << QByteArray() << true;
        QTest::newRow("not successful") << 200 << QByteArray("{\"code\":0,\"msg\":\"ok\",\"data\":{\"isSuccess\":false}}") << false;
        QTest::newRow("other code") << 500 << QByteArray("{\"code\":1500,\"msg\":\"store\"}") << false;
    }

    void refusedClickReverts()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(bool, drop);
        QVERIFY(m_fixture->service().script(kModifyPath + QStringLiteral("f1"), status, reply, 0, 0, drop));
        LiveChannelItemWidget row(channel(QStringLiteral("f1"), LivePlatRtmp));
        QSignalSpy changed(&row, &LiveChannelItemWidget::signalSwitchStateChanged);
        row.findChild<QCheckBox *>()->click();
        // The click causes the first signal and the revert the second. A row that ignored the
        // refusal would stay at one and time out here.
        QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 2, 20000);
        QCOMPARE(switchSignals(changed), (QList<bool>{true, false}));
        QVERIFY(!row.isSwitchOn());
        QVERIFY(!row.findChild<QCheckBox *>()->isChecked());
    }

    void thumbBadgeSizes_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("drawn");
        // A wider picture shrinks to a width of 13 with its proportions kept and the height
        // rounded: 26 x 13 gives 6.5, so 7, and 100 x 40 gives 5.2, so 5. Smaller pictures such as
        // 8 x 6 are not enlarged.
        QTest::newRow("wide") << QSize(26, 13) << QSize(13, 7);
        QTest::newRow("fits") << QSize(13, 13) << QSize(13, 13);
        QTest::newRow("small") << QSize(8, 6) << QSize(8, 6);
        QTest::newRow("large") << QSize(100, 40) << QSize(13, 5);
    }

    void thumbBadgeSizes()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, drawn);
        QCOMPARE(LiveChannelThumbButton::badgeSize(picture), drawn);
    }

private:
    std::unique_ptr<LiveServiceFixture> m_fixture;
};

// The form of a custom channel: its checks, its create request and its edit mode.
class TestLiveChannelForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(settingsStoreIsIsolated());
        m_fixture = std::make_unique<LiveServiceFixture>(studioTestHome().path() + QStringLiteral("/form-service"));
        QVERIFY(m_fixture->isReady());
        // The catalogue knows the service's two custom platforms.
        LiveManager::getInstance()->requestAllLivePlats();
        LivePlatInfo info;
        // The catalogue arrives later, so the test polls until platform 2, which the last
        // validation row opens, is known.
        QTRY_VERIFY_WITH_TIMEOUT(LiveManager::getInstance()->getPlatInfo(2, info), 20000);
    }
    void cleanupTestCase() { m_fixture.reset(); }
    void init() { QVERIFY(m_fixture->service().reset()); }

    void validation_data()
    {
        QTest::addColumn<qlonglong>("platId");
        QTest::addColumn<QString>("roomLink");
        QTest::addColumn<QString>("rtmp");
        // Title of the one row that must carry the message; an empty title means that no row
        // complains and the form saves.
        QTest::addColumn<QString>("failingRow");
        QTest::addColumn<QString>("message");
        QTest::newRow("rtmps passes") << 1LL << QString() << QStringLiteral("rtmps://a/b") << QString() << QString();
        QTest::newRow("capitals fail") << 1LL << QString() << QStringLiteral("RTMP://a/b") << QStringLiteral("RTMP URL")
                                       << QStringLiteral("Invalid RTMP URL");
        // Just the start of the address is tested: rtmpx passes though no "://" follows, while the
        // capitals above fail.
        QTest::newRow("prefix rule") << 1LL << QString() << QStringLiteral("rtmpx") << QString() << QString();
        QTest::newRow("empty address") << 1LL << QString() << QString() << QStringLiteral("RTMP URL")
                                       << QStringLiteral("This field is required");
        // Both fields are empty here, but the message stands at Channel URL alone: the check stops
        // at the first field that fails.
        QTest::newRow("channel URL reports first") << 2LL << QString() << QString() << QStringLiteral("Channel URL")
                                                   << QStringLiteral("This field is required");
    }

    void validation()
    {
        QFETCH(qlonglong, platId);
        QFETCH(QString, roomLink);
        QFETCH(QString, rtmp);
        QFETCH(QString, failingRow);
        QFETCH(QString, message);
        // A channel id as first argument opens the form for editing, so its main button reports
        // through signalUpdateChannelInfo and creates nothing. Live status 0 leaves the fields
        // unlocked.
        auto *form = new LiveConfigWidget(QStringLiteral("e1"), 0, platId);
        QSignalSpy saved(form, &LiveConfigWidget::signalUpdateChannelInfo);
        fill(form, QStringLiteral("Channel URL"), roomLink);
        fill(form, QStringLiteral("RTMP URL"), rtmp);
        form->findChild<QPushButton *>(QStringLiteral("mainBtn"))->click();
        QCOMPARE(saved.count(), failingRow.isEmpty() ? 1 : 0);
        // Looks at every row of the form, so a message at the wrong field, or at a second one,
        // fails too.
        for (LiveConfigInputWidget *row : form->findChildren<LiveConfigInputWidget *>())
            QCOMPARE(row->errorText(), titleOf(row) == failingRow ? message : QString());
        delete form;
    }

    void createSendsFiveKeys()
    {
        auto *form = new LiveConfigWidget(1, LivePlatRtmp, true);
        QSignalSpy refresh(BridgeConnector::getInstance(), &BridgeConnector::signalRefreshLiveChannelList);
        fill(form, QStringLiteral("Username"), QStringLiteral("  My show "));
        fill(form, QStringLiteral("RTMP URL"), QStringLiteral("rtmp://push.example/live"));
        fill(form, QStringLiteral("Stream Key"), QStringLiteral("sk-create-123"));
        QPushButton *add = form->findChild<QPushButton *>(QStringLiteral("mainBtn"));
        add->click();
        // The first click disables the button, and QAbstractButton::click() does nothing on a
        // disabled button. The second click therefore sends no request, and the count below stays
        // at 1.
        QVERIFY(!add->isEnabled());
        add->click();
        QVERIFY(refresh.wait(20000));
        const QJsonArray creates = m_fixture->requestsTo(QStringLiteral("/api/v1/live/channel/create"));
        QCOMPARE(creates.size(), 1);
        // QJsonObject keeps its keys sorted, which makes a comparison as text dependable. The room
        // link is sent as an empty string though nobody filled it in, and the spaces around the
        // name arrive as typed.
        QCOMPARE(creates.at(0).toObject().value(QStringLiteral("body")).toString(),
                 QStringLiteral("{\"name\":\"  My show \",\"platformKey\":\"rtmp\",\"roomLink\":\"\",\"rtmp\":\"rtmp://push.example/live\",\"rtmpKey\":\"sk-create-123\"}"));
    }

    void createRefused_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QString>("tip");
        // Code 14051 has words of its own; another code, a lost connection and an answer that is
        // not JSON share the general text.
        QTest::newRow("added already") << 409 << QByteArray("{\"code\":14051,\"msg\":\"dup\"}") << false
                                       << QStringLiteral("This platform's been added already.");
        QTest::newRow("other code") << 500 << QByteArray("{\"code\":1500,\"msg\":\"x\"}") << false
                                    << QStringLiteral("Failed to add, please try again.");
        QTest::newRow("network") << 200 << QByteArray() << true << QStringLiteral("Failed to add, please try again.");
        QTest::newRow("unreadable answer") << 200 << QByteArray("<html>") << false
                                           << QStringLiteral("Failed to add, please try again.");
    }

    void createRefused()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(bool, drop);
        QFETCH(QString, tip);
        // Until reset: the client sends a dropped request again.
        QVERIFY(m_fixture->service().script(QStringLiteral("/api/v1/live/channel/create"), status, reply, 0, 0, drop));
        auto *form = new LiveConfigWidget(1, LivePlatRtmp, true);
        fill(form, QStringLiteral("RTMP URL"), QStringLiteral("rtmp://push.example/live"));
        // An empty tip goes up first. Three of the four data rows expect the same words, so a tip
        // left by the row before could pass for the new one.
        feedbackTipWidget::popupWidgetNeedManualShow(nullptr, feedbackTipWidget::ICON_SUCCESS, QString(), 0);
        QPushButton *add = form->findChild<QPushButton *>(QStringLiteral("mainBtn"));
        add->click();
        // The button stays disabled while the request runs. Its return shows that the refusal was
        // handled and the user can try again.
        QTRY_VERIFY_WITH_TIMEOUT(add->isEnabled(), 20000);
        QCOMPARE(feedbackTipWidget::getInstance()->text(), tip);
        delete form;
    }

    void editModeLoadsAndLocks_data()
    {
        QTest::addColumn<int>("liveStatus");
        QTest::addColumn<bool>("locked");
        QTest::newRow("not started") << 0 << false;
        QTest::newRow("connecting") << 1 << true;
        QTest::newRow("streaming") << 2 << true;
        QTest::newRow("failed") << 3 << false;
    }

    void editModeLoadsAndLocks()
    {
        QFETCH(int, liveStatus);
        QFETCH(bool, locked);
        QVERIFY(m_fixture->writeChannels({storedChannel(QStringLiteral("d1"), true)}));
        auto *form = new LiveConfigWidget(QStringLiteral("d1"), liveStatus, 1);
        LiveConfigInputWidget *key = rowTitled(form, QStringLiteral("Stream Key"));
        // The form is given only the id and fetches the rest, so the stored key appears once
        // loading is done. The checks below need the loaded form.
        QTRY_COMPARE_WITH_TIMEOUT(key->lineEdit()->text(), QStringLiteral("key-d1"), 20000);
        QCOMPARE(key->lineEdit()->echoMode(), QLineEdit::Password);
        // A disabled row disables its child buttons as well, and the eye would not react to a
        // click. So it is tried on an unlocked form only.
        if (!locked) {
            auto *eye = key->findChild<QPushButton *>(QStringLiteral("eyeBtn"));
            eye->click();
            QCOMPARE(key->lineEdit()->echoMode(), QLineEdit::Normal);
            eye->click();
            QCOMPARE(key->lineEdit()->echoMode(), QLineEdit::Password);
        }
        QCOMPARE(rowTitled(form, QStringLiteral("RTMP URL"))->isEnabled(), !locked);
        QCOMPARE(key->isEnabled(), !locked);
        QCOMPARE(form->findChild<QPushButton *>(QStringLiteral("deleteBtn"))->isEnabled(), !locked);
        // The name stays editable in all four states, which is why saving has to work while the
        // other fields are locked.
        QVERIFY(rowTitled(form, QStringLiteral("Username"))->isEnabled());
        QSignalSpy saved(form, &LiveConfigWidget::signalUpdateChannelInfo);
        form->findChild<QPushButton *>(QStringLiteral("mainBtn"))->click();
        QCOMPARE(saved.count(), 1);
        // The fifth argument is the key. A locked field still hands over its loaded text, so
        // renaming a channel during a stream does not empty its key.
        QCOMPARE(saved.at(0).at(4).toString(), QStringLiteral("key-d1"));
        delete form;
    }

    void fieldsRefuseSpaces()
    {
        // The pattern allows the characters 0x21 to 0x7e. Space is 0x20 and tab 0x09, so both are
        // dropped while typing, and a, b and c close up.
        LiveConfigInputWidget row(QStringLiteral("RTMP URL"), QString(), QStringLiteral("^[\\x21-\\x7e]+$"));
        QTest::keyClicks(row.lineEdit(), QStringLiteral("rtmp://a b\tc"));
        QCOMPARE(row.lineEdit()->text(), QStringLiteral("rtmp://abc"));
    }

    void tutorialOnlyOverHttp()
    {
        auto *form = new LiveConfigWidget(1, LivePlatRtmp, true);
        QSignalSpy opened(BridgeConnector::getInstance(), &BridgeConnector::signalOpenUrlInBrowser);
        form->findChild<QPushButton *>(QStringLiteral("helpBtn"))->click();
        // The service's built-in platforms have no tutorial address.
        QCOMPARE(opened.count(), 0);
        delete form;
    }

private:
    static QString titleOf(LiveConfigInputWidget *row)
    {
        // Takes the first label found in the row for its title; a label placed ahead of it would
        // break the search by title.
        return row->findChild<QLabel *>()->text();
    }
    static LiveConfigInputWidget *rowTitled(QWidget *form, const QString &title)
    {
        for (LiveConfigInputWidget *row : form->findChildren<LiveConfigInputWidget *>()) {
            if (titleOf(row) == title)
                return row;
        }
        return nullptr;
    }
    // A title the form lacks is passed over, so validation() can name Channel URL for both
    // platforms. A misspelled title goes unnoticed here too and shows up in a later check.
    static void fill(QWidget *form, const QString &title, const QString &text)
    {
        if (LiveConfigInputWidget *row = rowTitled(form, title))
            row->setText(text);
    }

    std::unique_ptr<LiveServiceFixture> m_fixture;
};

// The editor of an authorised channel acts only on its own service page's
// messages about its own channel.
class TestLiveAuthEditor : public QObject
{
    Q_OBJECT

private slots:
    void addresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("loadable");
        // In these rows https passes for a distant host, plain http for the loopback address
        // alone, and a local file is refused.
        QTest::newRow("https") << QStringLiteral("https://service.example/ocuvi/clientlive?atoken=t") << true;
        QTest::newRow("http loopback") << QStringLiteral("http://127.0.0.1:8080/ocuvi/clientlive") << true;
        QTest::newRow("http elsewhere") << QStringLiteral("http://service.example/ocuvi/clientlive") << false;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
    }

    void addresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, loadable);
        QCOMPARE(LiveAuthEditWidget::isLoadableAddress(QUrl(address)), loadable);
    }

    void messages_data()
    {
        QTest::addColumn<QString>("pageUrl");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("saves");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("removals");
        // Has the origin that messages() sets as the service, but not the query of the editor's
        // own address: the whole address need not match.
        const QString own = QStringLiteral("http://127.0.0.1:9/ocuvi/clientlive");
        QTest::newRow("save") << own << QStringLiteral("{\"type\":\"save\",\"value\":{\"channelId\":\"a1\",\"title\":\"New\"}}")
                              << 1 << QStringLiteral("New") << 0;
        // The type is read without regard to case, and a missing title still saves, with an empty
        // string.
        QTest::newRow("SAVE without title") << own << QStringLiteral("{\"type\":\"SAVE\",\"value\":{\"channelId\":\"a1\"}}") << 1
                                            << QString() << 0;
        QTest::newRow("delete") << own << QStringLiteral("{\"type\":\"Delete\",\"value\":{\"channelId\":\"a1\"}}") << 0 << QString()
                                << 1;
        QTest::newRow("not json") << own << QStringLiteral("save a1") << 0 << QString() << 0;
        QTest::newRow("missing fields") << own << QStringLiteral("{\"type\":\"delete\"}") << 0 << QString() << 0;
        // This row and the next each differ from a valid delete in one point, the channel id and
        // then the page's origin, so each proves a check of its own.
        QTest::newRow("another channel") << own << QStringLiteral("{\"type\":\"delete\",\"value\":{\"channelId\":\"b2\"}}") << 0
                                         << QString() << 0;
        QTest::newRow("foreign origin") << QStringLiteral("https://elsewhere.example/page")
                                        << QStringLiteral("{\"type\":\"delete\",\"value\":{\"channelId\":\"a1\"}}") << 0 << QString()
                                        << 0;
    }

    void messages()
    {
        QFETCH(QString, pageUrl);
        QFETCH(QString, message);
        QFETCH(int, saves);
        QFETCH(QString, title);
        QFETCH(int, removals);
        const QByteArray savedBase = qgetenv("OCUVI_SERVICE_BASE_URL");
        // Set before the editor is made, so that the editor finds its address under its own
        // service when it decides whether to load it.
        qputenv("OCUVI_SERVICE_BASE_URL", "http://127.0.0.1:9");
        auto *editor = new LiveAuthEditWidget(QStringLiteral("http://127.0.0.1:9/ocuvi/clientlive?atoken=secret&channelId=a1"),
                                              QStringLiteral("a1"));
        // Makes sure the page was accepted; otherwise the rows that expect no reaction could pass
        // for the wrong reason.
        QVERIFY(LiveAuthEditWidgetTestAccess::isPageLoaded(*editor));
        QSignalSpy titles(editor, &LiveAuthEditWidget::signalUpdateAuthChannelTitle);
        QSignalSpy deleted(editor, &LiveAuthEditWidget::signalLiveChannelDeleted);
        // The page the view shows now.
        emit editor->findChild<VyoWebView *>()->urlChanged(QUrl(pageUrl));
        // Takes the place of a message sent by the page. In the foreign row the editor was opened
        // on the right page, and the view has since announced another.
        editor->slotOnMessage(message);
        QCOMPARE(titles.count(), saves);
        if (saves == 1)
            QCOMPARE(titles.at(0).at(1).toString(), title);
        QCOMPARE(deleted.count(), removals);
        delete editor;
        // qgetenv() gives an empty array for a variable that is not set, so an empty value is put
        // back by removing the variable.
        if (savedBase.isEmpty())
            qunsetenv("OCUVI_SERVICE_BASE_URL");
        else
            qputenv("OCUVI_SERVICE_BASE_URL", savedBase);
    }

    void foreignAddressNotLoaded()
    {
        const QByteArray savedBase = qgetenv("OCUVI_SERVICE_BASE_URL");
        qputenv("OCUVI_SERVICE_BASE_URL", "http://127.0.0.1:9");
        // The channel id is the usual one, so the address alone, plain http to a host that is not
        // loopback, keeps the page from loading.
        LiveAuthEditWidget editor(QStringLiteral("http://service.example/ocuvi/clientlive?atoken=secret"), QStringLiteral("a1"));
        QVERIFY(!LiveAuthEditWidgetTestAccess::isPageLoaded(editor));
        if (savedBase.isEmpty())
            qunsetenv("OCUVI_SERVICE_BASE_URL");
        else
            qputenv("OCUVI_SERVICE_BASE_URL", savedBase);
    }
};

// A further test class needs a line here. The .moc include has to follow the class definitions,
// since Q_OBJECT is used in a .cpp file.
OCUVI_TEST_CLASS(TestLiveChannelRow)
OCUVI_TEST_CLASS(TestLiveChannelForm)
OCUVI_TEST_CLASS(TestLiveAuthEditor)
#include "tst_livechannelrow.moc"
