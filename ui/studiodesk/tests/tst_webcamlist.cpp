// The IP camera list window and its rows, and the QR placeholder of the
// mirroring pages: sizes as the list grows and shrinks, which row a removal
// takes, what each click reports, the rows' elision and click rules.
#include "studiodesk/channelmanager/noNetworkQRWidget.h"
#include "studiodesk/graffiti/DynamicTextWidget.h"
#include "studiodesk/share/WebCamListWidget.h"

#include "TestSuite.h"
#include "WebCamListWidgetTestAccess.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// Reads the ids in the order the list holds its rows, so a comparison with it checks both which
// cameras are left and where they stand.
QStringList rowIds(const WebCamListWidget &list)
{
    QStringList ids;
    for (const DynamicTextWidget *row : WebCamListWidgetTestAccess::rows(list))
        ids << row->data();
    return ids;
}

QLabel *rowLabel(const DynamicTextWidget &row)
{
    return row.findChild<QLabel *>();
}

// Delivers the event directly, so the widget has reacted by the time this returns. The real
// pointer is not moved, and the event carries no position.
void hover(QWidget *widget, bool inside)
{
    QEvent event(inside ? QEvent::Enter : QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

// Qt Test runs the private slots as separate cases, and each builds its own widgets, so none
// depends on what another left behind. Being declared in a .cpp, the class needs the moc include
// at the end.
class TestWebCamList : public QObject
{
    Q_OBJECT

private slots:
    void heightsFollowTheRows();
    void removalTakesTheLowerOfTwo();
    void clicksReportTheirOwnSignal();
    void leaveIsReportedOncePerLeave();
    void rowElidesToItsWidth();
    void rowClickRules();
    void rowButtonShowsUnderThePointer();
    // Run by Qt Test ahead of the slot it shares its name with, which then runs once for each row
    // added here.
    void qrPlaceholderKinds_data();
    void qrPlaceholderKinds();
};

// The empty list is 52 high. The first row adds 45 and each later one 38, so one, two and three
// rows give 97, 135 and 173.
void TestWebCamList::heightsFollowTheRows()
{
    WebCamListWidget list(nullptr);
    list.show();
    QCOMPARE(list.size(), QSize(248, 52));
    // The body has no lookup of its own here and is reached as the parent of the frame named
    // "line"; renaming that frame leaves a null pointer to dereference.
    auto *body = list.findChild<QFrame *>("line")->parentWidget();
    QVERIFY(!body->isVisible());

    list.addWebCam({"a", "Door"});
    QCOMPARE(list.size(), QSize(248, 97));
    QVERIFY(body->isVisible());
    list.addWebCam({"b", "Yard"});
    QCOMPARE(list.size(), QSize(248, 135));
    // An added camera goes in front of the earlier ones.
    QCOMPARE(rowIds(list), QStringList({"b", "a"}));
    list.addWebCam({"c", "Hall"});
    QCOMPARE(list.height(), 173);

    list.removeWebCam("c");
    list.removeWebCam("b");
    list.removeWebCam("a");
    // Removing the last row must also take back the extra 7 that came with the first one: 52, not
    // 59.
    QCOMPARE(list.size(), QSize(248, 52));
    QVERIFY(!body->isVisible());
}

void TestWebCamList::removalTakesTheLowerOfTwo()
{
    WebCamListWidget list(nullptr);
    list.setWebCamList({{"d", "First"}, {"e", "Other"}, {"d", "Second"}});
    QCOMPARE(list.height(), 173);
    // Widgets are compared rather than ids, which shows that the upper "d" and "e" stay the same
    // objects and are not rebuilt. The third pointer must not be followed after the removal.
    const QList<DynamicTextWidget *> before = WebCamListWidgetTestAccess::rows(list);
    list.removeWebCam("d");
    QCOMPARE(WebCamListWidgetTestAccess::rows(list), (QList<DynamicTextWidget *>{before.at(0), before.at(1)}));
    QCOMPARE(list.height(), 135);

    // An unknown id only fits the size again.
    list.setFixedSize(248, 300);
    // The height was forced to 300 first; at 135 the check below would pass even if the call did
    // nothing.
    list.removeWebCam("unknown");
    QCOMPARE(rowIds(list), QStringList({"d", "e"}));
    QCOMPARE(list.height(), 135);
}

void TestWebCamList::clicksReportTheirOwnSignal()
{
    WebCamListWidget list(nullptr);
    list.setWebCamList({{"a", "Door"}, {"b", "Yard"}});
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy removed(&list, &WebCamListWidget::signalRemoveWebCam);
    QSignalSpy selected(&list, &WebCamListWidget::signalSelectWebCam);
    QSignalSpy added(&list, &WebCamListWidget::signalNewIPCamera);

    DynamicTextWidget *yard = WebCamListWidgetTestAccess::rows(list).at(1);
    // The delete button shows only while the pointer is over the row, so the hover has to come
    // before the click.
    hover(yard, true);
    auto *deleteButton = yard->findChild<QPushButton *>();
    QVERIFY(deleteButton->isVisible());
    QTest::mouseClick(deleteButton, Qt::LeftButton);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().first().toString(), QString("b"));
    // The click on the button must not count as a click on the row around it.
    QCOMPARE(selected.count(), 0);

    QTest::mouseClick(WebCamListWidgetTestAccess::rows(list).at(0), Qt::LeftButton, {}, QPoint(20, 18));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().toString(), QString("a"));

    // The first match in child order is expected to be the row for adding a camera. The next two
    // checks confirm it: it is not among the camera rows and has no delete button.
    auto *addRow = list.findChildren<DynamicTextWidget *>().first();
    QVERIFY(!WebCamListWidgetTestAccess::rows(list).contains(addRow));
    QVERIFY(!addRow->findChild<QPushButton *>());
    QTest::mouseClick(addRow, Qt::LeftButton, {}, QPoint(20, 18));
    QCOMPARE(added.count(), 1);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(selected.count(), 1);
}

void TestWebCamList::leaveIsReportedOncePerLeave()
{
    WebCamListWidget list(nullptr);
    QSignalSpy left(&list, &WebCamListWidget::signalMouseLeave);
    hover(&list, true);
    QCOMPARE(left.count(), 0);
    hover(&list, false);
    QCOMPARE(left.count(), 1);
    hover(&list, true);
    hover(&list, false);
    // A second visit reports again, so the signal is not spent after its first use.
    QCOMPARE(left.count(), 2);
}

void TestWebCamList::rowElidesToItsWidth()
{
    const QString title = QStringLiteral("The camera over the back door of the north building, second floor");
    DynamicTextWidget row(title, QString(), nullptr, true);
    row.setFixedSize(232, 36);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QLabel *label = rowLabel(row);
    // Polled, because the text may be shortened only once pending layout and resize events have
    // run.
    QTRY_VERIFY(label->text().endsWith(QChar(0x2026)));
    QVERIFY(label->text().size() < title.size());

    row.setFixedSize(1400, 36);
    // The full title returns on widening, so the row has to keep it apart from the shortened label
    // text.
    QTRY_COMPARE(label->text(), title);
    // Plain text keeps markup in a camera's name from being interpreted.
    QCOMPARE(label->textFormat(), Qt::PlainText);
}

// A click is a left press and a release within the drag distance; every
// release ends the press, so a later lone release is no click.
void TestWebCamList::rowClickRules()
{
    DynamicTextWidget row(QStringLiteral("Door"), QString(), nullptr, true);
    row.setFixedSize(232, 36);
    row.show();
    QSignalSpy clicked(&row, &DynamicTextWidget::signalWidgetClicked);
    const QPoint press(20, 18);
    const int drag = QApplication::startDragDistance();

    QTest::mousePress(&row, Qt::LeftButton, {}, press);
    QTest::mouseRelease(&row, Qt::LeftButton, {}, press + QPoint(1, 0));
    QCOMPARE(clicked.count(), 1);
    // No data has been set yet, so the click carries an empty string.
    QCOMPARE(clicked.first().first().toString(), QString());

    QTest::mouseRelease(&row, Qt::LeftButton, {}, press);
    QCOMPARE(clicked.count(), 1);

    QTest::mousePress(&row, Qt::LeftButton, {}, press);
    // The release is too far from the press to be a click, by distance along x alone.
    QTest::mouseRelease(&row, Qt::LeftButton, {}, press + QPoint(drag + 2, 0));
    QCOMPARE(clicked.count(), 1);
    // This release is back on the press point: were the press still remembered, the distance would
    // be 0 and it would count.
    QTest::mouseRelease(&row, Qt::LeftButton, {}, press);
    QCOMPARE(clicked.count(), 1);

    row.setData(QStringLiteral("cam-7"));
    QTest::mouseClick(&row, Qt::LeftButton, {}, press);
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(clicked.last().first().toString(), QString("cam-7"));
}

void TestWebCamList::rowButtonShowsUnderThePointer()
{
    // An icon path gives the row its button; the row built with an empty path further down has
    // none.
    DynamicTextWidget withButton(QStringLiteral("Door"), QStringLiteral(":/res/resources/newui/mainui/delete16.png"),
                                 nullptr, false);
    withButton.setData(QStringLiteral("cam-1"));
    withButton.show();
    auto *button = withButton.findChild<QPushButton *>();
    QCOMPARE(button->size(), QSize(16, 16));
    QVERIFY(!button->isVisible());
    hover(&withButton, true);
    QVERIFY(button->isVisible());
    QSignalSpy buttonClicks(&withButton, &DynamicTextWidget::signalButtonClicked);
    QSignalSpy rowClicks(&withButton, &DynamicTextWidget::signalWidgetClicked);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(buttonClicks.count(), 1);
    QCOMPARE(buttonClicks.first().first().toString(), QString("cam-1"));
    QCOMPARE(rowClicks.count(), 0);
    hover(&withButton, false);
    QVERIFY(!button->isVisible());

    DynamicTextWidget plain(QStringLiteral("Add"), QString(), nullptr, true);
    plain.show();
    // Entering a row without a button must work too, and must not create one.
    hover(&plain, true);
    QVERIFY(!plain.findChild<QPushButton *>());
}

// An empty rectangle means the child must not exist. The others are centred in the 120 x 120
// placeholder: (120 - 24) / 2 = 48 for the label, (120 - 40) / 2 = 40 for the button. Kind 5
// stands for a value that is neither 0 nor 1.
void TestWebCamList::qrPlaceholderKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QRect>("labelRect");
    QTest::addColumn<QRect>("buttonRect");
    QTest::newRow("waiting") << 0 << QRect(48, 48, 24, 24) << QRect();
    QTest::newRow("refresh") << 1 << QRect() << QRect(40, 40, 40, 40);
    QTest::newRow("background only") << 5 << QRect() << QRect();
}

void TestWebCamList::qrPlaceholderKinds()
{
    QFETCH(int, kind);
    QFETCH(QRect, labelRect);
    QFETCH(QRect, buttonRect);
    QWidget host;
    auto *layout = new QVBoxLayout(&host);
    auto *placeholder = new noNetworkQRWidget(kind, &host);
    layout->addWidget(placeholder);
    host.resize(400, 300);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(placeholder->size(), QSize(120, 120));

    auto *label = placeholder->findChild<QLabel *>();
    auto *button = placeholder->findChild<QPushButton *>();
    // A missing child is turned into an empty rectangle, so one comparison covers both presence
    // and position.
    QCOMPARE(label ? label->geometry() : QRect(), labelRect);
    QCOMPARE(button ? button->geometry() : QRect(), buttonRect);
    QSignalSpy refresh(placeholder, &noNetworkQRWidget::sig_refreshButtonClicked);
    if (button) {
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(refresh.count(), 1);
    }
    host.resize(800, 700);
    // The window system may apply the new size later, so it is awaited before checking that the
    // placeholder did not grow with its host.
    QTRY_COMPARE(host.size(), QSize(800, 700));
    QCOMPARE(placeholder->size(), QSize(120, 120));
    // The background is painted whatever the kind.
    const QImage shot = placeholder->grab().toImage();
    // The point lies near the top edge, above the label (from y 48) and the button (from y 40), so
    // it shows background for all three kinds.
    QCOMPARE(shot.pixelColor(60, 4), QColor("#F4F5F7"));
}

OCUVI_TEST_CLASS(TestWebCamList)
#include "tst_webcamlist.moc"
