/*
 * Exercises the tray icon, its flashing and the tip bubble through their Qt children and signals,
 * without waiting for real time to pass. The tests find the inner icon and timer with findChild,
 * fire the timer by hand and compare what the icon paints with the application's icon or with full
 * transparency. The bubble's position is checked as plain arithmetic from a table, then once more
 * with a real widget on the primary screen. An X helper acts as the desktop's tray where one is
 * needed.
 */
#include "studiodesk/SystemTray.h"
#include "XWindowHelper.h"
#include "studiodesk/tipMessageWidget.h"

#include "TestSuite.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QtTest>

namespace {

// Renders at one fixed size and pixel format, so that icons from different sources can be compared
// with == or pixel by pixel.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// One pixel with any opacity is enough to answer false. An icon that yields no image has no rows
// to scan and counts as blank.
bool isBlank(const QIcon &icon)
{
    const QImage image = iconImage(icon);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

// Two null images compare equal, so a missing resource would let an icon without a picture pass;
// initTestCase rules that out first.
bool isAppIcon(const QIcon &icon)
{
    return iconImage(icon) == iconImage(QIcon(QStringLiteral(":/resources/titleicon.png")));
}

// The signal is private to QTimer, so it is invoked by name. The timer itself does not take part:
// it stays active and keeps its interval.
void tick(QTimer *timer)
{
    QMetaObject::invokeMethod(timer, "timeout");
}

} // namespace

class TestSystemTray : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!iconImage(QIcon(QStringLiteral(":/resources/titleicon.png"))).isNull());
    }

    void trayIconShowsAppIconAndForwardsActivation()
    {
        SystemTray tray;
        auto *icon = tray.findChild<QSystemTrayIcon *>();
        QVERIFY(icon);
        QVERIFY(isAppIcon(icon->icon()));
        // Available while the desktop shows a tray: the test display has none of its own.
        QVERIFY(!tray.isAvailable());
        XWindowHelper desktop;
        QVERIFY(desktop.start());
        QVERIFY(desktop.actAsSystemTray(true));
        QTRY_VERIFY(tray.isAvailable());
        // Qt asks the X server about the tray's end in a request it sends
        // with its next output, such as a window's.
        QWidget output;
        output.show();
        QVERIFY(QTest::qWaitForWindowExposed(&output));
        QVERIFY(desktop.actAsSystemTray(false));
        QTRY_VERIFY(!tray.isAvailable());

        QList<QSystemTrayIcon::ActivationReason> reasons;
        connect(&tray, &SystemTray::activated, this,
                [&reasons](QSystemTrayIcon::ActivationReason reason) { reasons << reason; });
        // Emitted on the inner icon directly, since no user can click it here; both reasons must
        // come out of the tray unchanged and in order.
        emit icon->activated(QSystemTrayIcon::DoubleClick);
        emit icon->activated(QSystemTrayIcon::Context);
        QCOMPARE(reasons, (QList<QSystemTrayIcon::ActivationReason>{QSystemTrayIcon::DoubleClick,
                                                                     QSystemTrayIcon::Context}));
    }

    void flashBlinksAndStopEndsOnAppIcon()
    {
        SystemTray tray;
        auto *icon = tray.findChild<QSystemTrayIcon *>();
        auto *timer = tray.findChild<QTimer *>();
        QVERIFY(icon && timer);
        QCOMPARE(timer->interval(), 750);
        QVERIFY(!timer->isSingleShot());
        QVERIFY(!timer->isActive());

        // Starting does not change the icon yet; the ticks do. Odd ticks blank it and even ticks
        // bring the application icon back.
        tray.startFlash();
        QVERIFY(timer->isActive());
        tick(timer);
        QVERIFY(isBlank(icon->icon()));
        tick(timer);
        QVERIFY(isAppIcon(icon->icon()));
        tick(timer);
        QVERIFY(isBlank(icon->icon()));

        // Three ticks have left the icon blank, so this stop has to restore the picture as well as
        // end the timer.
        tray.stopFlash();
        QVERIFY(!timer->isActive());
        QVERIFY(isAppIcon(icon->icon()));

        // The count starts again: the first step of a new flash is blank.
        tray.startFlash();
        tick(timer);
        QVERIFY(isBlank(icon->icon()));
        tray.stopFlash();
        QVERIFY(isAppIcon(icon->icon()));
    }

    // Uses a plain red icon, because with the application icon in place an unwanted restore by
    // stopFlash would go unnoticed.
    void stopWithoutFlashLeavesIcon()
    {
        SystemTray tray;
        auto *icon = tray.findChild<QSystemTrayIcon *>();
        QPixmap other(16, 16);
        other.fill(Qt::red);
        tray.setIcon(QIcon(other));
        tray.stopFlash();
        QCOMPARE(iconImage(icon->icon()).pixel(8, 8), QColor(Qt::red).rgb());
    }

    void bubblePosition_data()
    {
        QTest::addColumn<QRect>("tray");
        QTest::addColumn<QSize>("bubble");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("expected");

        const QRect screen(0, 0, 1920, 1040);
        // The bubble is centred on the icon and reaches 6 pixels below its top: x = 1800 + 12 -
        // 100 = 1712, y = 1050 - 60 + 6 = 996.
        QTest::newRow("tail over the icon") << QRect(1800, 1050, 24, 24) << QSize(200, 60) << 1.0 << screen
                                            << QPoint(1712, 996);
        QTest::newRow("odd sizes halve downwards") << QRect(1800, 1050, 25, 27) << QSize(201, 61) << 1.0 << screen
                                                   << QPoint(1712, 995);
        // The scale applies to the tray's position and not to the sizes: x = 900 + 12 - 100 = 812,
        // y = 525 - 60 + 6 = 471.
        QTest::newRow("scaled tray position") << QRect(1800, 1050, 24, 24) << QSize(200, 60) << 0.5 << screen
                                              << QPoint(812, 471);
        // Here x = 7.5 + 12 - 100 = -80.5 and y = 4.5 - 60 + 6 = -49.5; rounding down would give
        // -81 and -50.
        QTest::newRow("negative results truncate towards zero")
            << QRect(10, 6, 24, 24) << QSize(200, 60) << 0.75 << screen << QPoint(-80, -49);
        QTest::newRow("no tray: bottom-right of the area")
            << QRect() << QSize(200, 60) << 1.0 << screen << QPoint(1720, 980);
        // The area's origin counts and the scale does not: x = 100 + 800 - 200 = 700, y = 50 + 600
        // - 60 = 590.
        QTest::newRow("no tray: area with an offset")
            << QRect() << QSize(200, 60) << 0.5 << QRect(100, 50, 800, 600) << QPoint(700, 590);
        QTest::newRow("empty tray geometry counts as no tray")
            << QRect(1800, 1050, 0, 0) << QSize(200, 60) << 1.0 << screen << QPoint(1720, 980);
    }

    void bubblePosition()
    {
        QFETCH(QRect, tray);
        QFETCH(QSize, bubble);
        QFETCH(qreal, scale);
        QFETCH(QRect, available);
        QFETCH(QPoint, expected);
        QCOMPARE(tipMessageWidget::trayBubblePos(tray, bubble, scale, available), expected);
    }

    void bubbleWithoutTrayGoesToPrimaryScreenCorner()
    {
        QScreen *primary = QGuiApplication::primaryScreen();
        QVERIFY(primary);
        QCOMPARE(tipMessageWidget::desktopScale(), 1.0 / primary->devicePixelRatio());

        SystemTray tray;
        if (!tray.geometry().isEmpty())
            QSKIP("a system tray is present");
        tipMessageWidget bubble(nullptr);
        bubble.setFixedWidth(200);
        bubble.setMinimumHeight(60);
        bubble.setMaximumHeight(80);
        bubble.adjustSize();
        bubble.placeOverTray(tray.geometry());
        const QRect area = primary->availableGeometry();
        // The height may settle anywhere from 60 to 80, so the test compares the corner that has
        // to touch the area and not the top-left position.
        QCOMPARE(bubble.geometry().bottomRight(), area.bottomRight());
    }

    void bubbleClosesAndDeletesItself()
    {
        // The QPointer turns null when the widget is deleted, which is how the test sees the end
        // of a bubble that has no parent to delete it.
        QPointer<tipMessageWidget> bubble = new tipMessageWidget(nullptr);
        const Qt::WindowFlags flags = bubble->windowFlags();
        QVERIFY(flags & Qt::FramelessWindowHint);
        QVERIFY(flags & Qt::WindowStaysOnTopHint);
        QCOMPARE(bubble->windowType(), Qt::Tool);
        auto *timer = bubble->findChild<QTimer *>();
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QVERIFY(timer->isSingleShot());
        QCOMPARE(timer->interval(), 3000);

        bubble->setText(QStringLiteral("Ocuvi is still running, right click here to quit."));
        bubble->show();
        tick(timer);
        QTRY_VERIFY(bubble.isNull());
    }
};

OCUVI_TEST_CLASS(TestSystemTray)
#include "tst_systemtray.moc"
