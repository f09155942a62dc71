// The stream settings window for a server the user names: its services in
// "liveoptionsinfo.ini" with the stream keys in the secret store, the
// address checks and the push address, and the start button's looks.
#include "MessageCapture.h"
#include "RefusingSecretStore.h"
#include "TestSuite.h"

#include "platform/MemorySecretStore.h"
#include "studiodesk/livestream/CustomComboxItemForLive.h"
#include "CustomComboxItemForLiveTestAccess.h"
#include "studiodesk/livestream/CustomLiveSetCombox.h"
#include "studiodesk/livestream/LiveEmbeddedBtn.h"
#include "studiodesk/livestream/LiveSetComboxPopupWidget.h"
#include "studiodesk/livestream/livesetwidget/LiveSetWidget.h"
#include "vyocommonlib/widgets/CustomComboxHeader.h"

#include "feedbackTipWidget.h"
#include "feedbackTipWidgetTestAccess.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The live button's shown text and whether its connecting animation runs.
class LiveEmbeddedBtnTestAccess
{
public:
    static QString shownText(const LiveEmbeddedBtn &button) { return button.m_pTextLabel->text(); }
    static bool isConnectingAnimationRunning(const LiveEmbeddedBtn &button)
    {
        // A paused movie counts as not running, so the animation has to be really playing.
        return button.m_pConnecting->state() == QMovie::Running;
    }
};

namespace {

// Distinctive enough that finding it in the file's bytes or in the log can only mean the key
// itself was written there.
const QString kKey = QStringLiteral("sk-9f8e7d6c5b4a");

// One entry in the shape the file stores. Address and key default to empty for cases that only
// look at names or order.
QJsonObject service(const QString &name, const QString &address = QString(), const QString &key = QString())
{
    return QJsonObject{{"name", name}, {"serverAddr", address}, {"key", key}, {"bAddBtn", false}};
}

QJsonObject addEntry()
{
    // The add row is stored as an entry like the services and told apart by bAddBtn.
    return QJsonObject{{"name", "New service"}, {"serverAddr", ""}, {"key", ""}, {"bAddBtn", true}};
}

// Reads the rows the popup really holds rather than options(), so a list and a popup that disagree
// are noticed. The add row becomes "+", which keeps comparisons free of its label.
QStringList rowTexts(LiveSetWidget &window)
{
    LiveSetComboxPopupWidget *popup = window.findChild<CustomLiveSetCombox *>()->findChild<LiveSetComboxPopupWidget *>(QStringLiteral("livePopup"));
    QStringList texts;
    for (int i = 0; i < popup->count(); ++i)
        texts << (CustomComboxItemForLiveTestAccess::isAddItem(*popup->row(i)) ? QStringLiteral("+") : popup->row(i)->text());
    return texts;
}

// Gives null for an unknown name, and callers use the result at once, so the name must match the
// widget's object name.
QLineEdit *field(LiveSetWidget &window, const char *name)
{
    return window.findChild<QLineEdit *>(QLatin1String(name));
}

} // namespace

class TestLiveSetWidget : public QObject
{
    Q_OBJECT

private:
    QString cacheDir() const { return m_dir->path(); }
    // The window is given only the directory and forms the file name itself, so this name must
    // stay the same as the one it uses.
    QString filePath() const { return m_dir->filePath(QStringLiteral("liveoptionsinfo.ini")); }

    // The index is stored as a string, hence the default "0" and not a number.
    void writeFile(const QJsonArray &entries, const QJsonValue &current = QStringLiteral("0"))
    {
        QFile file(filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The local QFile flushes and closes when the function returns, so a window opened
        // afterwards reads the whole text.
        file.write(QJsonDocument(QJsonObject{{"currentindex", current}, {"liveoptionarray", entries}}).toJson());
    }

    // A missing or unreadable file also gives empty bytes. A check that something is absent from
    // them therefore needs a check that they are not empty.
    QByteArray fileBytes() const
    {
        QFile file(filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Without a store of its own, each window shares the directory and m_store with the others of
    // the test, so a second open() shows what the first one saved.
    std::unique_ptr<LiveSetWidget> open(SecretStore *store = nullptr)
    {
        return std::make_unique<LiveSetWidget>(cacheDir(), store ? store : &m_store);
    }

private slots:
    void init()
    {
        // A new directory for every case, data rows included, so each one starts without a file.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void cleanup() { m_dir.reset(); }

    // No file: "default" and the add row, both fields empty and nothing
    // written; five additions give six services, each opening its name
    // editor without changing the choice, and the last leaves no add row.
    void firstOpeningAndAdditions()
    {
        auto window = open();
        QCOMPARE(rowTexts(*window), QStringList({"default", "+"}));
        QCOMPARE(window->currentIndex(), 0);
        QVERIFY(field(*window, "pushaddressedit")->text().isEmpty());
        // Checked before the first addition, since additions do write the file.
        QVERIFY(!QFile::exists(filePath()));
        auto *combo = window->findChild<CustomLiveSetCombox *>();
        // A new service takes the place of the add row, so addition i lands at index i: "default"
        // at 0 and the new ones at 1 to 5.
        for (int i = 1; i <= 5; ++i) {
            // Emitted on the combo directly, in place of a click on the add row.
            emit combo->signalAddOneLiveOption();
            auto *popup = combo->findChild<LiveSetComboxPopupWidget *>(QStringLiteral("livePopup"));
            // Names need not be unique: all five additions get the same one.
            QCOMPARE(popup->row(i)->text(), QStringLiteral("Service"));
            QVERIFY(popup->row(i)->isEditing());
            QCOMPARE(combo->currentIndex(), 0);
        }
        QCOMPARE(rowTexts(*window),
                 QStringList({"default", "Service", "Service", "Service", "Service", "Service"}));
        // The list is already full, so one more request must not push options() past the limit.
        emit combo->signalAddOneLiveOption();
        QCOMPARE(window->options().size(), LiveOptionFile::MaxServices);
        QVERIFY(QFile::exists(filePath()));
    }

    // Deleting around the chosen service: the choice follows it, the add
    // row comes back, and a window built anew chooses the same service.
    void deletion_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<QString>("chosenAfter");
        // With "c" chosen and deleted, the choice goes back to the first service, not to the
        // neighbour that moves up into index 2.
        QTest::newRow("the chosen one") << 2 << 2 << "a";
        // Removing "b" shifts "d" from index 3 to 2, and the choice has to move with it.
        QTest::newRow("above the chosen one") << 3 << 1 << "d";
        // A deletion further down leaves index 1 and its service "b" as they were.
        QTest::newRow("below the chosen one") << 1 << 4 << "b";
    }
    void deletion()
    {
        QFETCH(int, chosen);
        QFETCH(int, deleted);
        QFETCH(QString, chosenAfter);
        // Each address repeats its service's name, so the address field can later be checked
        // against the expected name alone.
        writeFile({service("a", "rtmp://a/"), service("b", "rtmp://b/"), service("c", "rtmp://c/"),
                   service("d", "rtmp://d/"), service("e", "rtmp://e/"), service("f", "rtmp://f/")},
                  QString::number(chosen));
        {
            // This window is gone at the end of the block, so the one built after it can know the
            // choice only from the file.
            auto window = open();
            QCOMPARE(rowTexts(*window).size(), 6);   // six services, no add row
            emit window->findChild<CustomLiveSetCombox *>()->signalDeleteOneLiveOption(deleted);
            QCOMPARE(rowTexts(*window).last(), QStringLiteral("+"));
            // Compared by name, as the index itself may rightly change: "d" is found at 2 after
            // "b" is deleted.
            QCOMPARE(window->options().at(window->currentIndex()).name, chosenAfter);
            QCOMPARE(field(*window, "pushaddressedit")->text(), QStringLiteral("rtmp://%1/").arg(chosenAfter));
        }
        auto again = open();
        QCOMPARE(again->options().at(again->currentIndex()).name, chosenAfter);
    }

    // The last service beside the add row cannot be deleted.
    void lastServiceStays()
    {
        auto window = open();
        LiveSetComboxPopupWidget *popup = window->findChild<CustomLiveSetCombox *>()->findChild<LiveSetComboxPopupWidget *>(QStringLiteral("livePopup"));
        // Watches the popup's own signal, the step between a row's delete button and the combo.
        QSignalSpy deletes(popup, &LiveSetComboxPopupWidget::signal_deleteOneLiveOption);
        // Emitting the row's signal goes past the disabled button, so the popup has to refuse the
        // deletion by itself.
        emit popup->row(0)->sig_deleteBtnClicked(0);
        QCOMPARE(deletes.count(), 0);
        QCOMPARE(rowTexts(*window), QStringList({"default", "+"}));
    }

    void goLive_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("pushed");    // empty: nothing is pushed
        QTest::addColumn<QString>("message");
        QTest::newRow("slash added") << "rtmp://push.example/live" << kKey << "rtmp://push.example/live/" + kKey << "";
        QTest::newRow("slash kept") << "rtmp://push.example/live/" << kKey << "rtmp://push.example/live/" + kKey << "";
        QTest::newRow("empty key") << "rtmp://x" << "" << "rtmp://x/" << "";
        // The scheme is recognised in any case and passed on as typed, not lowered.
        QTest::newRow("capital scheme") << "RTMP://X/app" << "k" << "RTMP://X/app/k" << "";
        // The scheme needs something after it to count as an address.
        QTest::newRow("scheme alone") << "rtmp://" << "k" << "" << "Invalid RTMP URL";
        // Shares its first four letters with the accepted scheme, so a check for "rtmp" without
        // "://" would let it through.
        QTest::newRow("rtmps") << "rtmps://x/app" << "k" << "" << "Invalid RTMP URL";
        QTest::newRow("no scheme") << "push.example/live" << "k" << "" << "Invalid RTMP URL";
        // An empty address has its own message, apart from the one for a malformed address.
        QTest::newRow("no server") << "" << "k" << "" << "Server is required";
    }
    void goLive()
    {
        QFETCH(QString, address);
        QFETCH(QString, key);
        QFETCH(QString, pushed);
        QFETCH(QString, message);
        auto window = open();
        QSignalSpy starts(window.get(), &LiveSetWidget::sig_toStartStream);
        field(*window, "pushaddressedit")->setText(address);
        field(*window, "secretkeyedit")->setText(key);
        window->findChild<LiveEmbeddedBtn *>()->click();
        auto *label = window->findChild<QLabel *>(QStringLiteral("addressMessage"));
        // The window is not shown in this test, so isVisible() would be false for every child.
        // isVisibleTo() tells whether the label would appear together with the window.
        QCOMPARE(label->isVisibleTo(window.get()), !message.isEmpty());
        if (!message.isEmpty()) {
            QCOMPARE(label->text(), message);
            // A refused address must show its message and also start nothing.
            QCOMPARE(starts.count(), 0);
            return;
        }
        QCOMPARE(starts.count(), 1);
        QCOMPARE(starts.first().first().toString(), pushed);
        // Once a start has been asked for, the address can no longer be edited.
        QVERIFY(!field(*window, "pushaddressedit")->isEnabled());
        // The saved service keeps the address with its slash.
        QVERIFY(window->options().first().serverAddr.endsWith(QLatin1Char('/')));
        // The first window is still open here, so the click itself must have saved the address,
        // not the closing of the window.
        QCOMPARE(open()->options().first().serverAddr, window->options().first().serverAddr);
    }

    // Stored values with spaces around them are shown as stored and used
    // without them; spaces cannot be typed.
    void storedSpaces()
    {
        writeFile({service("a", "  rtmp://a/app  ", "  " + kKey + " "), addEntry()});
        auto window = open();
        // The field shows the stored text untouched; trimming happens only when the push address
        // is put together.
        QCOMPARE(field(*window, "pushaddressedit")->text(), QStringLiteral("  rtmp://a/app  "));
        QSignalSpy starts(window.get(), &LiveSetWidget::sig_toStartStream);
        window->findChild<LiveEmbeddedBtn *>()->click();
        QCOMPARE(starts.first().first().toString(), "rtmp://a/app/" + kKey);
        QLineEdit *address = field(*window, "pushaddressedit");
        address->clear();
        // The start above has locked the field, and a disabled widget takes no typed keys.
        address->setEnabled(true);
        QTest::keyClicks(address, QStringLiteral("rtmp://a b"));
        // Only the blank is dropped and the typing after it goes on, so "a b" becomes "ab".
        QCOMPARE(address->text(), QStringLiteral("rtmp://ab"));
    }

    // The looks the owner drives, and Stop from the live look.
    void streamingStates()
    {
        auto window = open();
        window->show();
        auto *button = window->findChild<LiveEmbeddedBtn *>();
        // A picture missing from the resources would merely leave an empty place on the button, so
        // their presence is checked by path.
        for (const char *picture : {"start.png", "pause.svg", "connecting_blue.gif", "help.png"})
            QVERIFY(QFile::exists(QStringLiteral(":/surface/resources/surface/live/") + QLatin1String(picture)));
        QLineEdit *address = field(*window, "pushaddressedit");
        // The first argument stands for connecting and the second for live; both false is the idle
        // look.
        window->setStreamingState(true, false);
        QCOMPARE(LiveEmbeddedBtnTestAccess::shownText(*button), QStringLiteral("connecting"));
        QVERIFY(!button->isEnabled() && !address->isEnabled());
        QVERIFY(LiveEmbeddedBtnTestAccess::isConnectingAnimationRunning(*button));
        window->setStreamingState(false, false);
        QCOMPARE(LiveEmbeddedBtnTestAccess::shownText(*button), QStringLiteral("Start streaming"));
        // Going back to idle must also unlock what connecting had locked.
        QVERIFY(button->isEnabled() && address->isEnabled() && !button->isLiving());
        window->setStreamingState(false, true);
        QCOMPARE(LiveEmbeddedBtnTestAccess::shownText(*button), QStringLiteral("Stop streaming"));
        // Going live hides the window by itself.
        QVERIFY(button->isLiving() && !window->isVisible());

        // Shown again, since the check after the click is that Stop hides the window too.
        window->show();
        // Changed while live and not saved by anything else here, so finding it in a new window
        // shows that Stop saves the fields.
        address->setText(QStringLiteral("rtmp://a/"));
        QSignalSpy stops(window.get(), &LiveSetWidget::sig_toStopStream);
        // The same button as for starting; its living state decides that this click asks for a
        // stop.
        button->click();
        QCOMPARE(stops.count(), 1);
        QVERIFY(!window->isVisible());
        QCOMPARE(open()->options().first().serverAddr, QStringLiteral("rtmp://a/"));

        // Another type only clears the living flag.
        button->setBtnType(3);
        QVERIFY(!button->isLiving());
        // Text and "btntype" property still belong to type 2, the live look, although isLiving()
        // is already false.
        QCOMPARE(LiveEmbeddedBtnTestAccess::shownText(*button), QStringLiteral("Stop streaming"));
        QCOMPARE(button->property("btntype").toString(), QStringLiteral("2"));
    }

    void toolTip()
    {
        auto window = open();
        window->show();
        window->showToolTip(QStringLiteral("stop stream error"), true);
        feedbackTipWidget *tip = feedbackTipWidget::getInstance();
        QTRY_VERIFY(tip->isVisible());
        QCOMPARE(tip->text(), QStringLiteral("stop stream error"));
        QCOMPARE(feedbackTipWidgetTestAccess::iconType(*tip), feedbackTipWidget::ICON_ERROR);
        // The tip's place is centred across the window and 32 pixels below its top.
        const QPoint topCentre = window->mapToGlobal(QPoint(window->width() / 2, 32));
        // Both widths are halved as integers, rounding down. A window 601 wide and a tip 201 wide
        // give an offset of 300 - 100 = 200.
        QCOMPARE(tip->pos(), QPoint(topCentre.x() - tip->width() / 2, topCentre.y()));
        // The tip is a single shared instance that outlives this window, so it is hidden before
        // the next test.
        feedbackTipWidget::hideText();
    }

    // The key never reaches the log or the file; it comes back from the
    // secret store, a clear key moves there at the next save, and a key the
    // store cannot keep is written empty, naming the service.
    void streamKeyIsSecret()
    {
        // Created before any window, so messages logged while opening and closing are caught as
        // well.
        MessageCapture log;
        {
            auto window = open();
            field(*window, "pushaddressedit")->setText(QStringLiteral("rtmp://a/"));
            field(*window, "secretkeyedit")->setText(kKey);
            window->findChild<LiveEmbeddedBtn *>()->click();
        }
        // An empty file would pass the next check without proving anything, so the save is
        // confirmed first.
        QVERIFY(!fileBytes().isEmpty());
        QVERIFY(!fileBytes().contains(kKey.toUtf8()));
        QVERIFY(!log.joined().contains(kKey));
        // The file holds no key, so the new window must have fetched it from m_store, which both
        // windows share.
        QCOMPARE(open()->options().first().key, kKey);

        // A file of another account: its marker gives no key.
        MemorySecretStore otherAccount;
        QVERIFY(open(&otherAccount)->options().first().key.isEmpty());

        writeFile({service("a", "rtmp://a/", kKey), addEntry()});
        {
            auto window = open();
            QCOMPARE(window->options().first().key, kKey);
            // Any save will do to move the key; a rename causes one without touching the key
            // field.
            emit window->findChild<CustomLiveSetCombox *>()->signalCurrentItemTextChanged(0, QStringLiteral("renamed"));
        }
        QVERIFY(!fileBytes().contains(kKey.toUtf8()));
        // Still readable after the move, now by way of the store.
        QCOMPARE(open()->options().first().key, kKey);

        RefusingSecretStore refusing;
        writeFile({service("a", "rtmp://a/", kKey), addEntry()});
        // Drops the messages of the earlier windows, so the count below belongs to the refusing
        // store alone.
        log.clear();
        {
            auto window = open(&refusing);
            // The new name equals the old one, yet the save still has to happen and take the clear
            // key out of the file.
            emit window->findChild<CustomLiveSetCombox *>()->signalCurrentItemTextChanged(0, QStringLiteral("a"));
            QCOMPARE(window->options().first().key, kKey);   // kept in memory
        }
        QVERIFY(!fileBytes().contains(kKey.toUtf8()));
        // The service is named by its index, so the message can say which key was lost without
        // repeating the key or the name.
        QCOMPARE(log.count(QStringLiteral("liveoptions secret not kept, written empty: service \"0\"")), 1);
        QVERIFY(!log.joined().contains(kKey));
    }

    // Hand-edited and damaged files.
    void hostileFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("current");
        // The same layout as writeFile() produces, but as bytes, so that broken text can stand in
        // the same table as well-formed files.
        const auto doc = [](const QJsonArray &entries, const QJsonValue &current) {
            return QJsonDocument(QJsonObject{{"currentindex", current}, {"liveoptionarray", entries}}).toJson();
        };
        // The seventh service is dropped, and with six kept the list is full, so the stored add
        // entry gets no row either.
        QTest::newRow("seven services")
            << doc({service("1"), service("2"), service("3"), service("4"), service("5"), service("6"), service("7"),
                    addEntry()},
                   "1")
            << QStringList{"1", "2", "3", "4", "5", "6"} << 1;
        // Dropping unnamed services and entries that are not objects leaves "b" and "c". The
        // expected choice 1 is then "c", counted among the rows that are left.
        QTest::newRow("empty names and non-objects")
            << doc({service(""), 5, service("b"), "text", service(""), service("c"), addEntry()}, "1")
            << QStringList{"b", "c", "+"} << 1;
        // Wherever the file has the add entry, its row comes last.
        QTest::newRow("add entry in the middle")
            << doc({service("a"), addEntry(), service("b")}, "0") << QStringList{"a", "b", "+"} << 0;
        // A number beyond the list leaves nothing chosen, unlike text that is no number, which
        // falls back to the first service.
        QTest::newRow("index out of range") << doc({service("a"), addEntry()}, "99") << QStringList{"a", "+"} << -1;
        QTest::newRow("index not a number") << doc({service("a"), service("b"), addEntry()}, "x")
                                            << QStringList{"a", "b", "+"} << 0;
        QTest::newRow("index 2") << doc({service("a"), service("b"), service("c"), addEntry()}, "2")
                                 << QStringList{"a", "b", "c", "+"} << 2;
        // Text that cannot be parsed gives the same list as having no file at all, as does an
        // object without the array in the next row.
        QTest::newRow("not JSON") << QByteArray("{not json") << QStringList{"default", "+"} << 0;
        QTest::newRow("no array") << QByteArray("{\"currentindex\":\"0\"}") << QStringList{"default", "+"} << 0;
    }
    void hostileFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, rows);
        QFETCH(int, current);
        QFile file(filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closed by hand because the QFile lives until the end of the test, and its buffer must
        // reach the disk before the window reads it.
        file.close();
        auto window = open();
        QCOMPARE(rowTexts(*window), rows);
        QCOMPARE(window->currentIndex(), current);
        // Nothing chosen: leaving a field saves nothing.
        if (current < 0) {
            field(*window, "pushaddressedit")->setText(QStringLiteral("rtmp://z/"));
            // The window is never shown and so has no real focus to lose; the event is sent
            // straight to the field.
            QFocusEvent out(QEvent::FocusOut);
            QCoreApplication::sendEvent(field(*window, "pushaddressedit"), &out);
            // Byte for byte the same: with no service chosen there is nowhere to put the typed
            // address, so the file must not be rewritten.
            QCOMPARE(fileBytes(), bytes);
        }
    }

private:
    // Lives as long as the test object and is not emptied between cases, so a test that needs a
    // store without keys brings its own.
    MemorySecretStore m_store;
    // Held by pointer so that each case can replace it; destroying it removes the directory and
    // the file in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

OCUVI_TEST_CLASS(TestLiveSetWidget)
#include "tst_livesetwidget.moc"
