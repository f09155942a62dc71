// The pop-up operation menu and its rows: the codes' captions and icons, the
// click rule, hover and disabled looks, sub-menu rows, content rows with
// their elision, and what the menu adds: its height rule, the item index its
// clicks carry, the sub-menu anchor and its life with close-on-outside-click
// off.
#include "studiodesk/BridgeConnector.h"
#include "studiodesk/MoreOperationWindow.h"
#include "studiodesk/channelmanager/SingleOperationWidget.h"

#include "SingleOperationWidgetTestAccess.h"
#include "TestSuite.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// The row's labels are told apart only by their order among its direct children: the first is the
// icon, the second the caption. A label added ahead of them would shift both helpers. If there is
// no such child, value() returns null, and the tests use the result without a check.
QLabel *iconLabel(SingleOperationWidget *row)
{
    return row->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly).value(0);
}

QLabel *captionLabel(SingleOperationWidget *row)
{
    return row->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly).value(1);
}

// The event is delivered synchronously and does not depend on where the real pointer is, so a test
// can check the row's look and signals on the very next line.
void enter(QWidget *widget)
{
    QEvent event(QEvent::Enter);
    QApplication::sendEvent(widget, &event);
}

void leave(QWidget *widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

// Presses at (10, 10) and releases `distance` pixels to the right, with no move event in between;
// 0 gives a plain click in place.
void clickInOperationMenus(QWidget *widget, int distance = 0)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(10 + distance, 10));
}

} // namespace

class TestOperationMenus : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and after each data row, also when a check has
    // failed and returned early.
    void cleanup();

    void codesGiveCaptionAndIcon_data();
    void codesGiveCaptionAndIcon();
    void clickNeedsLessThanTheDragDistance_data();
    void clickNeedsLessThanTheDragDistance();
    void disabledRowsStayWhiteAndSilent();
    void subMenuRowsAskForTheirMenu();
    void hoverLooksAndDuplicateDisabling();
    void contentRowsElideFromTheFullText();

    void heightFollowsTheRows();
    void operationCarriesTheItemIndex();
    void subMenuAnchorIsTheRowsTopRight();
    void keptMenuOnlyHides();

private:
    // Kept as a member rather than a local pointer so that cleanup() destroys the window even when
    // keptMenuOnlyHides() leaves early on a failed check.
    std::unique_ptr<QWidget> m_host;
};

void TestOperationMenus::cleanup()
{
    m_host.reset();
    // Deletions asked for with deleteLater() wait for an event loop that may not run between
    // tests. Flushing them here keeps a closed menu from living on into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestOperationMenus::codesGiveCaptionAndIcon_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("imageSheet");
    // Codes 11 and 27 must give the same caption and the same icon, so both rows share this path.
    const QString camera = ":/surface/resources/surface/common/icon_camera.png";
    QTest::newRow("0: none") << 0 << "" << "" << false;
    QTest::newRow("1") << 1 << "Document Channel" << ":/resources/common_icons/file.png" << false;
    QTest::newRow("11 settings") << 11 << "Settings" << camera << false;
    QTest::newRow("27 settings") << 27 << "Settings" << camera << false;
    QTest::newRow("25 operation row") << 25 << "" << "" << false;
    // This is the row whose icon is set through `image` on a transparent label; the other rows
    // expect `border-image`, including those with an empty path.
    QTest::newRow("29 svg") << 29 << "IP Camera" << ":/res/resources/newui/mainui/icon_ipcamera.svg" << true;
    QTest::newRow("31") << 31 << "Send Backward" << ":/res/resources/newui/channel/backward.png" << false;
    QTest::newRow("32: none") << 32 << "" << "" << false;
    QTest::newRow("-3: none") << -3 << "" << "" << false;
}

void TestOperationMenus::codesGiveCaptionAndIcon()
{
    QFETCH(int, code);
    QFETCH(QString, caption);
    QFETCH(QString, icon);
    QFETCH(bool, imageSheet);
    // The last argument is the row's width. With -1 none is forced and the minimum of 134 applies,
    // while the click test passes 300 and gets a row exactly 300 wide.
    SingleOperationWidget row(code, nullptr, false, -1);
    QCOMPARE(row.text(), caption);
    QCOMPARE(row.iconPath(), icon);
    const QString sheet = imageSheet ? QStringLiteral("QLabel{background:transparent; image:url(%1)}")
                                     : QStringLiteral("QLabel{ border-image:url(%1)}");
    // The whole sheet is compared, so codes without an icon must still carry the `border-image`
    // rule, with nothing between the brackets of url().
    QCOMPARE(iconLabel(&row)->styleSheet(), sheet.arg(icon));
    QCOMPARE(row.minimumWidth(), 134);
    QCOMPARE(row.height(), 36);
}

void TestOperationMenus::clickNeedsLessThanTheDragDistance_data()
{
    QTest::addColumn<int>("distance");
    QTest::addColumn<int>("clicks");
    // The limit is read from the application instead of being written as a number. With a drag
    // distance of 10, a release 9 px away is one click and a release 10 px away is none.
    QTest::newRow("one less") << QApplication::startDragDistance() - 1 << 1;
    QTest::newRow("exactly") << QApplication::startDragDistance() << 0;
}

void TestOperationMenus::clickNeedsLessThanTheDragDistance()
{
    QFETCH(int, distance);
    QFETCH(int, clicks);
    SingleOperationWidget row(13, nullptr, false, 300);
    row.show();
    QCOMPARE(row.width(), 300);
    QSignalSpy clicked(&row, &SingleOperationWidget::signalClickOperation);
    clickInOperationMenus(&row, distance);
    QCOMPARE(clicked.count(), clicks);
    // first() on an empty spy would fail an assertion, so the code is read only in the row that
    // expects a click.
    if (clicks)
        QCOMPARE(clicked.first().first().toInt(), 13);
}

void TestOperationMenus::disabledRowsStayWhiteAndSilent()
{
    SingleOperationWidget plain(6, nullptr, false, -1);
    // The third argument makes this a row that opens a sub-menu. The row after it is built from a
    // text and a value instead of a code, so the three kinds of row are covered together.
    SingleOperationWidget withMenu(10, nullptr, true, -1);
    SingleOperationWidget content(QStringLiteral("No Camera"), QVariant(), nullptr);
    for (SingleOperationWidget *row : {&plain, &withMenu, &content})
        row->setItemDisabled(true);
    // The spies are created after the rows were disabled, so they count only what the enter, click
    // and leave events below bring about.
    QSignalSpy plainHide(&plain, &SingleOperationWidget::signalHideSubMenus);
    QSignalSpy plainClick(&plain, &SingleOperationWidget::signalClickOperation);
    QSignalSpy menuShow(&withMenu, &SingleOperationWidget::signalShowSubMenus);
    QSignalSpy menuHide(&withMenu, &SingleOperationWidget::signalHideSubMenus);
    QSignalSpy selected(&content, &SingleOperationWidget::signalSelectContent);

    for (SingleOperationWidget *row : {&plain, &withMenu, &content}) {
        // On an enabled row, entering alone would change the colour, and would ask a sub-menu row
        // to show its menu and a plain row to close one. All of that must stay away here.
        enter(row);
        QVERIFY(row->styleSheet().contains("#FFFFFF"));
        clickInOperationMenus(row);
    }
    // Counts cannot be negative, so a sum of 0 proves each of the four is 0. `menuHide` is left
    // out because it is expected once, further down.
    QCOMPARE(plainHide.count() + plainClick.count() + menuShow.count() + selected.count(), 0);
    QCOMPARE(captionLabel(&content)->styleSheet(), QString("color:#808080; font-size:14px;"));

    // Disabling does not silence leaving: the sub-menu row still reports the hide with its own
    // code, 10. The count of 1 also covers the enter and click above, so these may not add a
    // second one.
    leave(&withMenu);
    QCOMPARE(menuHide.count(), 1);
    QCOMPARE(menuHide.first().first().toInt(), 10);
}

void TestOperationMenus::subMenuRowsAskForTheirMenu()
{
    SingleOperationWidget withMenu(29, nullptr, true, -1);
    SingleOperationWidget plain(13, nullptr, false, -1);
    QSignalSpy show(&withMenu, &SingleOperationWidget::signalShowSubMenus);
    QSignalSpy clicked(&withMenu, &SingleOperationWidget::signalClickOperation);
    QSignalSpy plainHide(&plain, &SingleOperationWidget::signalHideSubMenus);

    enter(&withMenu);
    clickInOperationMenus(&withMenu);
    // Entering the row gives the first request and clicking it the second. The click opens the
    // menu again instead of counting as an operation, which is why `clicked` stays at 0.
    QCOMPARE(show.count(), 2);
    QCOMPARE(clicked.count(), 0);
    // Entering a plain row closes an open sub-menu with that row's own code.
    enter(&plain);
    QCOMPARE(plainHide.count(), 1);
    QCOMPARE(plainHide.first().first().toInt(), 13);
}

void TestOperationMenus::hoverLooksAndDuplicateDisabling()
{
    SingleOperationWidget row(5, nullptr, false, -1);
    // One style name is given in capitals and the next in small letters, so the row has to accept
    // both spellings.
    row.setBackgroundStyle(QStringLiteral("HOVER"));
    QVERIFY(row.styleSheet().contains("background-color:#F4F4F4;"));
    row.setBackgroundStyle(QStringLiteral("normal"));
    QVERIFY(row.styleSheet().contains("background-color:#FFFFFF;"));
    enter(&row);
    QVERIFY(row.styleSheet().contains("#F4F4F4"));
    leave(&row);
    QVERIFY(row.styleSheet().contains("#FFFFFF"));

    row.setItemDisabled(true);
    QVERIFY(SingleOperationWidgetTestAccess::isItemDisabled(row));
    QCOMPARE(captionLabel(&row)->styleSheet(), QString("color:#C5C6C6; font-size:14px;"));
    // Enabling must bring back the normal caption colour as well as clear the flag; otherwise a
    // usable row would go on looking disabled.
    row.setItemDisabled(false);
    QVERIFY(!SingleOperationWidgetTestAccess::isItemDisabled(row));
    QCOMPARE(captionLabel(&row)->styleSheet(), QString("color:#191B1A; font-size:14px;"));
}

void TestOperationMenus::contentRowsElideFromTheFullText()
{
    // Each part of the name has a use: the tags would vanish if the label read the text as rich
    // text, the 80 letters overflow a row of 206 px, and the ending can show only when nothing is
    // cut.
    const QString name = QStringLiteral("<b>USB Camera</b> ") + QString(80, QLatin1Char('x')) + QStringLiteral(" END");
    SingleOperationWidget row(name, QVariant(42), nullptr);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QCOMPARE(row.width(), 206);
    // A child of a window that was never shown counts as not visible anyway, so this check means
    // something only after the row has been exposed.
    QVERIFY(!iconLabel(&row)->isVisible());
    QLabel *caption = captionLabel(&row);
    QCOMPARE(caption->textFormat(), Qt::PlainText);
    QVERIFY(caption->text().startsWith("<b>USB"));
    QVERIFY(caption->text().endsWith(QChar(0x2026)));

    // Widening the row must bring the whole name back, which works only if each elision starts
    // from the stored full text. Cutting the already shortened caption again could never restore
    // the ending.
    row.setFixedWidth(2000);
    QTRY_COMPARE(caption->text(), name);
    row.setFixedWidth(206);
    QTRY_VERIFY(caption->text().endsWith(QChar(0x2026)));

    QSignalSpy selected(&row, &SingleOperationWidget::signalSelectContent);
    clickInOperationMenus(&row);
    QCOMPARE(selected.count(), 1);
    // The caption is elided at the moment of the click, yet the signal has to carry the full name
    // and the value 42 given to the constructor.
    QCOMPARE(selected.first().at(0).toString(), name);
    QCOMPARE(selected.first().at(1).toInt(), 42);
}

void TestOperationMenus::heightFollowsTheRows()
{
    // The menu is created on the heap without a parent because it can delete itself, as the end of
    // keptMenuOnlyHides() shows. A menu on the stack would then be destroyed twice.
    auto *menu = new MoreOperationWindow(nullptr);
    QPointer<MoreOperationWindow> guard(menu);
    menu->addOperationWithData(QStringLiteral("Camera A"), QVariant(1), true);
    menu->addOperationWithData(QStringLiteral("Camera B"), QVariant(2), false);
    menu->addOperation(13, false, -1);
    // Three rows of 36 px plus a fixed 16 px make 124, already before the menu is shown. With no
    // rows left, only the 16 px remain.
    QCOMPARE(menu->height(), 3 * 36 + 16);
    // The last argument of addOperationWithData() says whether the row is usable: `true` for the
    // first camera leaves it enabled, `false` for the second disables it.
    QVERIFY(!SingleOperationWidgetTestAccess::isItemDisabled(*menu->operations().at(0)));
    QVERIFY(SingleOperationWidgetTestAccess::isItemDisabled(*menu->operations().at(1)));

    QSignalSpy selected(menu, &MoreOperationWindow::signalSelectContent);
    clickInOperationMenus(menu->operations().at(0));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().at(1).toInt(), 1);

    menu->clearOperations();
    QCOMPARE(menu->height(), 16);
    QVERIFY(menu->operations().isEmpty());
    menu->close();
}

void TestOperationMenus::operationCarriesTheItemIndex()
{
    auto *menu = new MoreOperationWindow(nullptr);
    menu->addOperation(19, false, -1);
    QSignalSpy operation(menu, &MoreOperationWindow::signalOperation);
    clickInOperationMenus(menu->operation(19));
    // The index is set after the row was added, and the next click must already carry it. Until
    // then the menu reports -1: the two clicks give 19 with -1, then 19 with 4.
    menu->setItemIndex(4);
    clickInOperationMenus(menu->operation(19));
    QCOMPARE(operation.count(), 2);
    QCOMPARE(operation.at(0), (QList<QVariant>{19, -1}));
    QCOMPARE(operation.at(1), (QList<QVariant>{19, 4}));
    menu->close();
}

void TestOperationMenus::subMenuAnchorIsTheRowsTopRight()
{
    auto *menu = new MoreOperationWindow(nullptr);
    // A plain row comes first so that row 10 is not at the top of the menu. An anchor taken from
    // the menu's own corner would then have the wrong height.
    menu->addOperation(13, false, -1);
    menu->addOperation(10, true, -1);
    // Away from the screen's origin, global and local coordinates differ, so an anchor that was
    // never mapped to the screen would be noticed.
    menu->move(200, 150);
    menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    SingleOperationWidget *row = menu->operation(10);
    QSignalSpy shown(menu, &MoreOperationWindow::signalShowSubMenus);
    QSignalSpy hidden(menu, &MoreOperationWindow::signalHideSubMenus);
    enter(row);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.first().at(0).toInt(), 10);
    QCOMPARE(shown.first().at(1).toPoint(), row->mapToGlobal(QPoint(row->width(), 0)));
    enter(menu->operation(13));
    QCOMPARE(hidden.count(), 1);
    menu->close();
}

void TestOperationMenus::keptMenuOnlyHides()
{
    m_host = std::make_unique<QWidget>();
    // The host covers x from 600 and y from 400, while the menu is put at (100, 100). The press at
    // (50, 50) in the host lands at about (650, 450), outside the menu.
    m_host->setGeometry(600, 400, 200, 200);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));

    auto *menu = new MoreOperationWindow(nullptr);
    QPointer<MoreOperationWindow> guard(menu);
    menu->setCloseOnOutsideClick(false);
    menu->addOperationWithData(QStringLiteral("Camera A"), QVariant(), true);
    menu->move(100, 100);
    menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(menu));

    QTest::mousePress(m_host.get(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QTest::mouseRelease(m_host.get(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    // A menu that had asked for its own deletion would still exist until this flush, and the check
    // of `guard` below would pass wrongly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard && menu->isVisible());

    emit BridgeConnector::getInstance()->signalMainWindowMinisized();
    QVERIFY(menu->isVisible());
    // The hide request takes the menu off the screen but must leave the object and its one row in
    // place, so that it can be shown again without being filled anew.
    emit BridgeConnector::getInstance()->signalHidePopupDialog();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard);
    QVERIFY(!menu->isVisible());
    QCOMPARE(menu->operations().size(), 1);

    // The default menu goes on the same request.
    menu->setCloseOnOutsideClick(true);
    menu->show();
    emit BridgeConnector::getInstance()->signalHidePopupDialog();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
}

OCUVI_TEST_CLASS(TestOperationMenus)
#include "tst_operationmenus.moc"
