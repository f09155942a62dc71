#include "studiodesk/channelmanager/customslideritem/CustomSliderItem.h"
#include "studiodesk/channelmanager/customslideritem/TimeTipText.h"
#include "studiodesk/sceneshow/graphicspart/CustomSpeedMenuItem.h"
#include "studiodesk/sceneshow/graphicspart/CustomVolumeBarItem.h"

#include "MessageCapture.h"
#include "TestSuite.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString kChannelPictures = QStringLiteral(":/surface/resources/surface/channel/slideritem3/");

QList<int> values(const QSignalSpy &spy)
{
    QList<int> result;
    for (const QList<QVariant> &arguments : spy)
        result << arguments.at(0).toInt();
    return result;
}

QList<int> expected(int value)
{
    return value < 0 ? QList<int>() : QList<int>{value};
}

// The controls as the channel item sets them up.
void likeChannelItem(CustomRangeItem *item)
{
    item->setRange(0, 100);
    item->setClickSetsValue(false);
    item->setSvgHandle(false);
    item->setHoverCursor(false);
    item->setProgressColor(QColor(QStringLiteral("#353538")));
}

QImage render(QGraphicsScene &scene, const QRectF &area, const QColor &background = Qt::transparent)
{
    QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    scene.render(&painter, QRectF(image.rect()), area);
    return image;
}

bool closeColour(const QColor &actual, const QColor &wanted)
{
    return qAbs(actual.red() - wanted.red()) < 16 && qAbs(actual.green() - wanted.green()) < 16
        && qAbs(actual.blue() - wanted.blue()) < 16;
}

// A channel item stand-in: the controls are its children, off its origin, and
// get points in its coordinates, as the real item routes them.
struct ControlsFixture
{
    QGraphicsScene scene{0, 0, 400, 300};
    QGraphicsRectItem *owner = new QGraphicsRectItem(0, 0, 400, 300);

    ControlsFixture() { scene.addItem(owner); }

    template <typename Control, typename... Args>
    Control *add(Args &&...args)
    {
        auto *control = new Control(std::forward<Args>(args)..., owner);
        control->setPos(10, 20);
        return control;
    }

    template <typename Control>
    void click(Control *control, const QPointF &local)
    {
        control->handleCustomMousePress(control->mapToParent(local));
        control->handleCustomeMouseRelease(control->mapToParent(local));
    }
};

} // namespace

class TestInItemControls : public QObject
{
    Q_OBJECT

private:
    CustomSliderItem *channelSlider(ControlsFixture &fixture)
    {
        auto *slider = fixture.add<CustomSliderItem>(QRectF(0, 0, 70, 12), kChannelPictures, QSize(7, 12), 4);
        likeChannelItem(slider);
        return slider;
    }

    CustomVolumeBarItem *channelVolumeBar(ControlsFixture &fixture)
    {
        auto *bar = fixture.add<CustomVolumeBarItem>(QRectF(0, 0, 12, 113), kChannelPictures, QSize(12, 13), 4);
        likeChannelItem(bar);
        bar->setTopDown(false);
        return bar;
    }

    // A real mouse event on the view's viewport, at a scene point.
    void mouse(QGraphicsView &view, QEvent::Type type, const QPointF &scenePoint, Qt::MouseButtons buttons)
    {
        const QPoint at = view.mapFromScene(scenePoint);
        QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    }

private slots:
    void sliderHandlePosition_data()
    {
        QTest::addColumn<bool>("svgHandle");
        QTest::addColumn<int>("value");
        QTest::addColumn<qreal>("centreX");
        // s = 0.63 and the handle centre starts at 3; the PNG handle leans 2 px inwards near the ends.
        QTest::newRow("png at 0") << false << 0 << 1.0;
        QTest::newRow("png at 9") << false << 9 << 3 + 0.63 * 9 - 2;
        QTest::newRow("png at 50") << false << 50 << 34.5;
        QTest::newRow("png at 90") << false << 90 << 3 + 0.63 * 90;
        QTest::newRow("png at 100") << false << 100 << 68.0;
        QTest::newRow("svg at 0") << true << 0 << 3.0;
        QTest::newRow("svg at 100") << true << 100 << 66.0;
        QTest::newRow("beyond the maximum") << true << 250 << 66.0;
    }

    void sliderHandlePosition()
    {
        QFETCH(bool, svgHandle);
        QFETCH(int, value);
        QFETCH(qreal, centreX);
        ControlsFixture fixture;
        CustomSliderItem *slider = channelSlider(fixture);
        slider->setSvgHandle(svgHandle);
        slider->setValue(value);

        const QRectF handle = slider->handleRect();
        QVERIFY2(qAbs(handle.center().x() - centreX) < 1e-9, qPrintable(QString::number(handle.center().x())));
        QCOMPARE(handle.center().y(), 6.0);
        QCOMPARE(handle.size(), QSizeF(7, 12));
    }

    void sliderPaintsProgressAndHandle()
    {
        QTemporaryDir pictures;
        QVERIFY(pictures.isValid());
        QFile groove(pictures.filePath(QStringLiteral("groove.svg")));
        QVERIFY(groove.open(QIODevice::WriteOnly));
        groove.write("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='4'>"
                     "<rect width='10' height='4' fill='#00ff00'/></svg>");
        groove.close();
        QImage handle(7, 12, QImage::Format_ARGB32);
        handle.fill(Qt::red);
        QVERIFY(handle.save(pictures.filePath(QStringLiteral("handle.png"))));

        QGraphicsScene scene(0, 0, 70, 12);
        auto *slider = new CustomSliderItem(QRectF(0, 0, 70, 12), pictures.path(), QSize(7, 12), 4);
        scene.addItem(slider);
        slider->setSvgHandle(false);
        slider->setProgressColor(Qt::blue);
        slider->setValue(50);

        const QImage image = render(scene, QRectF(0, 0, 70, 12), Qt::white);
        QVERIFY(closeColour(image.pixelColor(10, 6), Qt::blue));    // groove, played span
        QVERIFY(closeColour(image.pixelColor(60, 6), Qt::green));   // groove, the rest
        QVERIFY(closeColour(image.pixelColor(10, 1), Qt::white));   // outside the groove
        for (int x = 31; x < 38; ++x)                        // handle centred on 34.5
            QVERIFY2(closeColour(image.pixelColor(x, 1), Qt::red), qPrintable(QString::number(x)));
        QVERIFY(closeColour(image.pixelColor(39, 1), Qt::white));
    }

    void grooveClick_data()
    {
        QTest::addColumn<bool>("clickSetsValue");
        QTest::addColumn<qreal>("releaseX");
        QTest::addColumn<int>("changed");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<int>("valueAfter");
        QTest::newRow("reports the click") << false << 34.5 << -1 << 50 << 0;
        QTest::newRow("sets the value") << true << 34.5 << 50 << -1 << 50;
        QTest::newRow("release past the drag distance") << true << 60.0 << -1 << -1 << 0;
    }

    void grooveClick()
    {
        QFETCH(bool, clickSetsValue);
        QFETCH(qreal, releaseX);
        QFETCH(int, changed);
        QFETCH(int, clicked);
        QFETCH(int, valueAfter);
        ControlsFixture fixture;
        CustomSliderItem *slider = channelSlider(fixture);
        slider->setClickSetsValue(clickSetsValue);
        QSignalSpy changedSpy(slider, &CustomSliderItem::valueChanged);
        QSignalSpy clickSpy(slider, &CustomSliderItem::signalClickValue);
        QSignalSpy pressedSpy(slider, &CustomSliderItem::sliderPressed);
        QSignalSpy movedSpy(slider, &CustomSliderItem::sliderMoved);

        slider->handleCustomMousePress(slider->mapToParent(QPointF(34.5, 6)));
        slider->handleCustomeMouseRelease(slider->mapToParent(QPointF(releaseX, 6)));

        QCOMPARE(values(changedSpy), expected(changed));
        QCOMPARE(values(clickSpy), expected(clicked));
        QCOMPARE(slider->value(), valueAfter);
        QCOMPARE(pressedSpy.count(), 0);
        QCOMPARE(movedSpy.count(), 0);
    }

    void dragEmitsOnlySliderMoved_data()
    {
        QTest::addColumn<bool>("clickSetsValue");
        QTest::newRow("click reports") << false;
        QTest::newRow("click sets") << true;
    }

    void dragEmitsOnlySliderMoved()
    {
        QFETCH(bool, clickSetsValue);
        ControlsFixture fixture;
        CustomSliderItem *slider = channelSlider(fixture);
        slider->setClickSetsValue(clickSetsValue);
        slider->setSvgHandle(true);
        QSignalSpy changedSpy(slider, &CustomSliderItem::valueChanged);
        QSignalSpy clickSpy(slider, &CustomSliderItem::signalClickValue);
        QSignalSpy pressedSpy(slider, &CustomSliderItem::sliderPressed);
        QSignalSpy movedSpy(slider, &CustomSliderItem::sliderMoved);
        QSignalSpy releasedSpy(slider, &CustomSliderItem::sliderReleased);

        slider->handleCustomMousePress(slider->mapToParent(QPointF(3, 6)));   // on the handle
        QCOMPARE(pressedSpy.count(), 1);
        slider->handleCustomMouseMove(slider->mapToParent(QPointF(23, 6)));
        QCOMPARE(values(movedSpy), QList<int>{32});
        QCOMPARE(slider->handleRect().center().x(), 23.0);   // painting follows the drag
        slider->handleCustomMouseMove(slider->mapToParent(QPointF(43, 6)));
        slider->handleCustomMouseMove(slider->mapToParent(QPointF(90, 6)));   // off the slider: ignored
        slider->handleCustomeMouseRelease(slider->mapToParent(QPointF(43, 6)));

        QCOMPARE(values(movedSpy).last(), 63);
        QCOMPARE(releasedSpy.count(), 1);
        QCOMPARE(changedSpy.count(), 0);
        QCOMPARE(clickSpy.count(), 0);
        QCOMPARE(slider->value(), 0);
        QCOMPARE(slider->handleRect().center().x(), 3.0);   // back on the value until the owner sets it
    }

    void dragReachesBothEnds()
    {
        ControlsFixture fixture;
        CustomSliderItem *slider = channelSlider(fixture);
        slider->setValue(50);
        QSignalSpy movedSpy(slider, &CustomSliderItem::sliderMoved);

        slider->handleCustomMousePress(slider->mapToParent(QPointF(34.5, 6)));
        slider->handleCustomMouseMove(slider->mapToParent(QPointF(0, 6)));
        QCOMPARE(values(movedSpy).last(), 0);
        slider->handleCustomMouseMove(slider->mapToParent(QPointF(70, 6)));
        QCOMPARE(values(movedSpy).last(), 100);
    }

    void setValueEmitsOnlyOnChange()
    {
        ControlsFixture fixture;
        CustomSliderItem *slider = channelSlider(fixture);
        QSignalSpy changedSpy(slider, &CustomSliderItem::valueChanged);

        slider->setValue(0);
        slider->setValue(40);
        slider->setValue(40);

        QCOMPARE(values(changedSpy), QList<int>{40});
        QCOMPARE(slider->value(), 40);
    }

    void volumeBarClick_data()
    {
        QTest::addColumn<bool>("topDown");
        QTest::addColumn<qreal>("y");
        QTest::addColumn<int>("clicked");
        // The groove runs from y 6 to 106, one value per pixel.
        QTest::newRow("2 px above the bottom") << false << 104.0 << 0;
        QTest::newRow("1 px below the top") << false << 7.0 << 100;
        QTest::newRow("middle") << false << 56.0 << 50;
        QTest::newRow("below the groove") << false << 112.0 << 0;
        QTest::newRow("top-down, 1 px below the top") << true << 7.0 << 0;
        QTest::newRow("top-down, 2 px above the bottom") << true << 104.0 << 100;
    }

    void volumeBarClick()
    {
        QFETCH(bool, topDown);
        QFETCH(qreal, y);
        QFETCH(int, clicked);
        ControlsFixture fixture;
        CustomVolumeBarItem *bar = channelVolumeBar(fixture);
        bar->setTopDown(topDown);
        bar->setValue(30);
        QSignalSpy clickSpy(bar, &CustomVolumeBarItem::signalClickValue);
        QSignalSpy changedSpy(bar, &CustomVolumeBarItem::valueChanged);

        fixture.click(bar, QPointF(6, y));

        QCOMPARE(values(clickSpy), QList<int>{clicked});
        QCOMPARE(changedSpy.count(), 0);
        QCOMPARE(bar->value(), 30);
    }

    void ownMouseEvents()
    {
        QGraphicsScene scene(0, 0, 200, 200);
        auto *slider = new CustomSliderItem(QRectF(0, 0, 70, 12), kChannelPictures, QSize(7, 12), 4);
        slider->setPos(20, 20);
        auto *bar = new CustomVolumeBarItem(QRectF(0, 0, 12, 113), kChannelPictures, QSize(12, 13), 4);
        bar->setPos(120, 20);
        bar->setTopDown(false);
        bar->setValue(50);
        scene.addItem(slider);
        scene.addItem(bar);
        QGraphicsView view(&scene);
        view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view.setFixedSize(240, 240);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy sliderChanged(slider, &CustomSliderItem::valueChanged);
        QSignalSpy barMoved(bar, &CustomVolumeBarItem::sliderMoved);
        QSignalSpy barReleased(bar, &CustomVolumeBarItem::sliderReleased);

        const QPointF onGroove = slider->mapToScene(35, 6);   // (35 - 3) / 0.63 = 50.8
        mouse(view, QEvent::MouseButtonPress, onGroove, Qt::LeftButton);
        mouse(view, QEvent::MouseButtonRelease, onGroove, Qt::NoButton);
        QCOMPARE(values(sliderChanged), QList<int>{51});

        const QPointF onHandle = bar->mapToScene(6, 56);
        mouse(view, QEvent::MouseButtonPress, onHandle, Qt::LeftButton);
        mouse(view, QEvent::MouseMove, onHandle - QPointF(0, 20), Qt::LeftButton);
        mouse(view, QEvent::MouseButtonRelease, onHandle - QPointF(0, 20), Qt::NoButton);
        QCOMPARE(values(barMoved).last(), 70);
        QCOMPARE(barReleased.count(), 1);
        QCOMPARE(bar->value(), 50);
    }

    void speedMenu_data()
    {
        QTest::addColumn<QPointF>("press");
        QTest::addColumn<QPointF>("move");
        QTest::addColumn<QPointF>("release");
        QTest::addColumn<int>("emitted");
        const QPointF none(-1, -1);
        QTest::newRow("first row") << QPointF(30, 20) << none << QPointF(30, 20) << 5;
        QTest::newRow("last row") << QPointF(30, 150) << none << QPointF(30, 150) << 20;
        QTest::newRow("outside the rows") << QPointF(5, 3) << none << QPointF(5, 3) << 12;
        QTest::newRow("move within the row") << QPointF(30, 100) << QPointF(40, 105) << QPointF(40, 105) << 15;
        QTest::newRow("move to another row") << QPointF(30, 20) << QPointF(30, 50) << QPointF(30, 50) << -1;
    }

    void speedMenu()
    {
        QFETCH(QPointF, press);
        QFETCH(QPointF, move);
        QFETCH(QPointF, release);
        QFETCH(int, emitted);
        ControlsFixture fixture;
        auto *menu = fixture.add<CustomSpeedMenuItem>(QRectF(0, 0, 66, 166));
        menu->setSpeed(12);
        QSignalSpy changedSpy(menu, &CustomSpeedMenuItem::valueChanged);

        menu->handleCustomMousePress(menu->mapToParent(press));
        if (move.x() >= 0)
            menu->handleCustomMouseMove(menu->mapToParent(move));
        menu->handleCustomeMouseRelease(menu->mapToParent(release));

        QCOMPARE(values(changedSpy), expected(emitted));
        QCOMPARE(menu->speed(), emitted < 0 ? 12 : emitted);
    }

    void timeTipText_data()
    {
        QTest::addColumn<int>("milliseconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("under a second") << 999 << "00:00";
        QTest::newRow("one second") << 1000 << "00:01";
        QTest::newRow("one minute") << 60000 << "01:00";
        QTest::newRow("past the hour") << 61 * 60000 + 1000 << "61:01";
    }

    void timeTipText()
    {
        QFETCH(int, milliseconds);
        QFETCH(QString, text);
        QLabel label(QStringLiteral("--:--"));
        setTimeTipText(&label, milliseconds);
        QCOMPARE(label.text(), text);

        setTimeTipText(&label, -1);
        QCOMPARE(label.text(), text);
        setTimeTipText(nullptr, milliseconds);
    }

    void equalRange_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::newRow("maximum equals minimum") << 5 << 5;
        QTest::newRow("maximum below minimum") << 10 << 0;
    }

    void equalRange()
    {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        ControlsFixture fixture;
        CustomSliderItem *slider = channelSlider(fixture);
        slider->setSvgHandle(true);
        slider->setRange(minimum, maximum);
        CustomVolumeBarItem *bar = channelVolumeBar(fixture);
        bar->setSvgHandle(true);
        bar->setRange(minimum, maximum);
        QSignalSpy sliderMoved(slider, &CustomSliderItem::sliderMoved);
        QSignalSpy sliderClicked(slider, &CustomSliderItem::signalClickValue);
        QSignalSpy barClicked(bar, &CustomVolumeBarItem::signalClickValue);

        render(fixture.scene, fixture.scene.sceneRect());
        QCOMPARE(slider->handleRect().center().x(), 3.0);
        QCOMPARE(bar->handleRect().center().y(), 106.0);

        fixture.click(slider, QPointF(40, 6));
        slider->handleCustomMousePress(slider->mapToParent(QPointF(3, 6)));
        slider->handleCustomMouseMove(slider->mapToParent(QPointF(50, 6)));
        slider->handleCustomeMouseRelease(slider->mapToParent(QPointF(50, 6)));
        fixture.click(bar, QPointF(6, 20));
        render(fixture.scene, fixture.scene.sceneRect());

        for (const QSignalSpy *spy : {&sliderMoved, &sliderClicked, &barClicked})
            QVERIFY(values(*spy).count(minimum) == spy->count());
        QCOMPARE(slider->handleRect().center().x(), 3.0);
    }

    void degenerateControlsAreHarmless()
    {
        MessageCapture capture;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("empty area"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("empty area"));
        for (const char *name : {"groove.svg", "handle.svg"}) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot open file.*%1").arg(name)));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("missing or broken.*%1").arg(name)));
        }
        ControlsFixture fixture;
        auto *slider = fixture.add<CustomSliderItem>(QRectF(), kChannelPictures, QSize(0, 0), 0);
        auto *bar = fixture.add<CustomVolumeBarItem>(QRectF(0, 0, -5, -5), kChannelPictures, QSize(-1, 3), -2);
        auto *unpictured = fixture.add<CustomSliderItem>(QRectF(0, 0, 70, 12), QStringLiteral("/nonexistent"),
                                                         QSize(7, 12), 4);
        QSignalSpy sliderPressed(slider, &CustomSliderItem::sliderPressed);
        QSignalSpy barPressed(bar, &CustomVolumeBarItem::sliderPressed);

        render(fixture.scene, fixture.scene.sceneRect());
        for (CustomRangeItem *control : {static_cast<CustomRangeItem *>(slider), static_cast<CustomRangeItem *>(bar),
                                         static_cast<CustomRangeItem *>(unpictured)}) {
            control->handleCustomMousePress(control->mapToParent(QPointF(0, 0)));
            control->handleCustomMouseMove(control->mapToParent(QPointF(1, 1)));
            control->handleCustomeMouseRelease(control->mapToParent(QPointF(1, 1)));
        }
        unpictured->setValue(60);
        render(fixture.scene, fixture.scene.sceneRect());

        QVERIFY(slider->handleRect().isEmpty());
        QVERIFY(bar->handleRect().isEmpty());
        QCOMPARE(sliderPressed.count() + barPressed.count(), 0);
        // Each missing picture is reported once, not on every paint.
        QCOMPARE(capture.count(QStringLiteral("picture missing or broken")), 2);
    }

    void paintsWithItsOwnPictures()
    {
        const QStringList pictures = {
            kChannelPictures + "groove.svg",
            kChannelPictures + "handle.svg",
            kChannelPictures + "handle.png",
            kChannelPictures + "groove_vertical.svg",
            kChannelPictures + "handle_vertical.svg",
            kChannelPictures + "handle_vertical.png",
            ":/surface/resources/surface/channel/slideritem2/groove.svg",
            ":/surface/resources/surface/channel/slideritem2/handle.svg",
            ":/surface/resources/surface/channel/slideritem2/handle.png",
            ":/surface/resources/surface/scenepreview/speedmenubg.png",
            ":/surface/resources/surface/scenepreview/speedmenuitembg.png",
        };
        for (const QString &picture : pictures)
            QVERIFY2(QFile::exists(picture), qPrintable(picture));

        MessageCapture capture;
        ControlsFixture fixture;
        CustomSliderItem *slider = channelSlider(fixture);
        slider->setValue(40);
        auto *stripSlider = fixture.add<CustomSliderItem>(QRectF(0, 0, 136, 7),
                                                          ":/surface/resources/surface/channel/slideritem2/",
                                                          QSize(3, 7), 3);
        stripSlider->setPos(10, 60);
        CustomVolumeBarItem *bar = channelVolumeBar(fixture);
        bar->setPos(100, 20);
        bar->setValue(70);
        auto *svgBar = fixture.add<CustomVolumeBarItem>(QRectF(0, 0, 12, 113), kChannelPictures, QSize(12, 13), 4);
        svgBar->setPos(130, 20);
        auto *menu = fixture.add<CustomSpeedMenuItem>(QRectF(0, 0, 66, 166));
        menu->setPos(200, 20);
        menu->setSpeed(10);
        menu->handleCustomMouseMove(menu->mapToParent(QPointF(30, 50)));   // highlights a row

        const QImage image = render(fixture.scene, fixture.scene.sceneRect());

        QCOMPARE(capture.count(QStringLiteral("missing or broken")), 0);
        QCOMPARE(bar->type(), int(QGraphicsItem::UserType) + 12);
        QCOMPARE(bar->zValue(), 97.0);
        QCOMPARE(menu->type(), int(QGraphicsItem::UserType) + 13);
        QCOMPARE(menu->zValue(), 96.0);
        QVERIFY(qAlpha(image.pixel(10 + 20, 20 + 6)) > 0);      // slider groove
        QVERIFY(qAlpha(image.pixel(100 + 6, 20 + 100)) > 0);    // volume groove
        QVERIFY(qAlpha(image.pixel(200 + 33, 20 + 150)) > 0);   // menu card below the rows
    }
};

OCUVI_TEST_CLASS(TestInItemControls)
#include "tst_initemcontrols.moc"
