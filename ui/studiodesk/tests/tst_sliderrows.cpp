// The slider rows: the row with its number field (range kinds, typed values,
// silent setValue, the icon lit by hovering), the self-painted slider with
// text (fill, drag and click, value rounding, empty ranges) and the two-half
// switch pill.
#include "studiodesk/SliderWidget.h"
#include "studiodesk/channelmanager/CustomSliderWithText.h"
#include "studiodesk/channelmanager/CustomSwitchButtonGroup.h"
#include "CustomSliderWithTextTestAccess.h"

#include "TestSuite.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QValidator>
#include <QtTest>

#include <memory>

namespace {

// The checks compare this colour exactly, so it must match the enabled slider's bare track; the
// hover test expects the second colour on the slider's border as well.
const QColor kTrackColour(QStringLiteral("#DEE6FF"));
const QColor kHandleColour(QStringLiteral("#4257FF"));

// Between the fill's two gradient stops, #BDBBFF and #AFBBFF.
bool isFill(const QColor &colour)
{
    // Two units of slack around the stops: red runs from 0xAF to 0xBD there, so 0xAD to 0xBF
    // passes. Blue alone would not do, since the bare track #DEE6FF also has 255; its green 0xE6
    // and red 0xDE rule it out.
    return colour.blue() == 255 && qAbs(colour.green() - 0xBB) <= 2 && colour.red() >= 0xAD
        && colour.red() <= 0xBF;
}

// Delivers the event synchronously, so the slider has handled it and sent its signals when the
// call returns. held is the button state after the event, which is why it is passed apart from the
// left button.
void sliderMouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButtons held)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void pressSlider(QWidget *widget, const QPoint &pos)
{
    sliderMouse(widget, QEvent::MouseButtonPress, pos, Qt::LeftButton);
}

void moveTo(QWidget *widget, const QPoint &pos)
{
    sliderMouse(widget, QEvent::MouseMove, pos, Qt::LeftButton);
}

void releaseSlider(QWidget *widget, const QPoint &pos)
{
    // Qt's buttons() leaves out the button that has just been released, hence NoButton here
    // against LeftButton for the press and the moves.
    sliderMouse(widget, QEvent::MouseButtonRelease, pos, Qt::NoButton);
}

void sendPlain(QWidget *widget, QEvent::Type type)
{
    QEvent event(type);
    QApplication::sendEvent(widget, &event);
}

// The slider's signals, in order.
struct SliderSignals
{
    // The lambdas capture this without a context object, so the connections last as long as the
    // slider. The recorder must not be copied or moved, and the slider must send nothing once it
    // is gone; the tests declare it after the slider.
    explicit SliderSignals(CustomSliderWithText *slider)
    {
        QObject::connect(slider, &CustomSliderWithText::valueChanged,
                         [this](int v) { seen << QStringLiteral("changed %1").arg(v); });
        QObject::connect(slider, &CustomSliderWithText::sliderMoved,
                         [this](int v) { seen << QStringLiteral("moved %1").arg(v); });
        QObject::connect(slider, &CustomSliderWithText::sliderReleased, [this] { seen << QStringLiteral("released"); });
    }
    // One list for the three signals, so that a comparison checks their order relative to each
    // other as well as their values.
    QStringList seen;
};

// A row in a window beside a second field that takes the focus away.
struct RowBench
{
    // Builds the row for one range kind and finds its parts by type, as the row creates them
    // itself. The row's last argument is true for kind 1 alone, the range from -50 to 50.
    explicit RowBench(int rangeKind)
    {
        auto *layout = new QVBoxLayout(&window);
        row = new SliderWidget(&window, QStringLiteral("ContrastSlider"), QStringLiteral("Contrast"),
                               CameraSetSliderContrast, rangeKind, rangeKind == 1);
        other = new QLineEdit(&window);
        layout->addWidget(row);
        layout->addWidget(other);
        edit = row->findChild<QLineEdit *>();
        slider = row->findChild<CustomSliderWithText *>();
        icon = row->findChild<QPushButton *>();
        // Attached before the window is shown, so a report sent while showing would be counted
        // too; rowRanges relies on this when it expects none.
        spy = std::make_unique<QSignalSpy>(row, &SliderWidget::sig_slideValueChangedByType);
        window.show();
    }

    // Needed before typeAndLeave: Qt sends focus events to the fields only while their window is
    // active, and activateWindow is just a request, so the result has to be waited for and
    // checked.
    bool active()
    {
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    // Types into the number field and leaves it.
    void typeAndLeave(const QString &text)
    {
        // Clearing first makes the typed text replace the old number instead of extending it. An
        // empty text types nothing and leaves an empty field. Moving the focus to the other field
        // is what makes the row read the number or put it back.
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, text);
        other->setFocus();
    }

    // Declared first and so destroyed last: the spy goes before it, then the window deletes the
    // row and the second field as its children.
    QWidget window;
    SliderWidget *row = nullptr;
    QLineEdit *other = nullptr;
    QLineEdit *edit = nullptr;
    CustomSliderWithText *slider = nullptr;
    QPushButton *icon = nullptr;
    std::unique_ptr<QSignalSpy> spy;
};

} // namespace

// Qt Test runs a slot with a _data partner once for each row of that table. Every run builds its
// own widgets, so no slider or pill state passes between runs. The row tests work through
// RowBench, while the slider and pill tests drive the bare widgets with mouse events and check
// signals or grabbed pixels.
class TestSliderRows : public QObject
{
    Q_OBJECT

private slots:
    void rowRanges_data();
    void rowRanges();
    void rowTyping_data();
    void rowTyping();
    void rowLeavingTheField();
    void rowHoverLightsTheIcon();
    void sliderFill_data();
    void sliderFill();
    void sliderDrag();
    void sliderClicks_data();
    void sliderClicks();
    void sliderSettersAndHover();
    void switchClicks_data();
    void switchClicks();
    void switchHoverShading();
};

void TestSliderRows::rowRanges_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    // The number shown at the start is 0 where the range holds it; the range from 1 to 1000 starts
    // at its minimum instead.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("validated");
    QTest::newRow("0 to 100") << 0 << 0 << 100 << "0" << true;
    QTest::newRow("-50 to 50") << 1 << -50 << 50 << "0" << true;
    QTest::newRow("1 to 1000") << 2 << 1 << 1000 << "1" << true;
    QTest::newRow("any other: the slider's own") << 7 << 0 << 100 << "0" << false;
}

void TestSliderRows::rowRanges()
{
    QFETCH(int, kind);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QString, shown);
    QFETCH(bool, validated);
    RowBench bench(kind);
    QCOMPARE(bench.slider->minimum(), minimum);
    QCOMPARE(bench.slider->maximum(), maximum);
    QCOMPARE(bench.edit->text(), shown);
    QCOMPARE(bench.edit->validator() != nullptr, validated);
    // The width is the same for all range kinds. The pixel columns in sliderFill_data and
    // sliderClicks_data are worked out from these 442 pixels.
    QCOMPARE(bench.slider->width(), 442);
    QCOMPARE(bench.spy->count(), 0);
}

void TestSliderRows::rowTyping_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");   // what the validator let through
    QTest::newRow("-50") << 1 << "-50" << "-50";
    QTest::newRow("-9") << 1 << "-9" << "-9";
    QTest::newRow("0") << 1 << "0" << "0";
    QTest::newRow("50") << 1 << "50" << "50";
    // A refused key is dropped and the earlier ones stay: "5" is within range, the "1" would make
    // 51, so the field keeps "5".
    QTest::newRow("51 refused") << 1 << "51" << "5";
    QTest::newRow("-51 refused") << 1 << "-51" << "-5";
    QTest::newRow("-0 refused") << 1 << "-0" << "-";
    QTest::newRow("101 refused") << 0 << "101" << "10";
    // Here the first key is already refused, so the field stays empty.
    QTest::newRow("0 refused from 1") << 2 << "0" << "";
    QTest::newRow("1000") << 2 << "1000" << "1000";
}

void TestSliderRows::rowTyping()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    RowBench bench(kind);
    // Without this the keys would be added to the number the row starts with.
    bench.edit->clear();
    QTest::keyClicks(bench.edit, typed);
    QCOMPARE(bench.edit->text(), field);
}

void TestSliderRows::rowLeavingTheField()
{
    RowBench bench(1);
    QVERIFY(bench.active());
    // Sets the value that the next steps compare with. The spy is never cleared, so the counts
    // below are running totals.
    bench.row->setValue(20);
    QCOMPARE(bench.edit->text(), QStringLiteral("20"));
    QCOMPARE(bench.spy->count(), 0);

    // An empty field gets the value back, silently.
    bench.typeAndLeave(QString());
    QCOMPARE(bench.edit->text(), QStringLiteral("20"));
    QCOMPARE(bench.spy->count(), 0);
    // The same value: nothing to report.
    bench.typeAndLeave(QStringLiteral("20"));
    QCOMPARE(bench.spy->count(), 0);
    // Another value: reported once, with the row's kind.
    bench.typeAndLeave(QStringLiteral("-35"));
    QCOMPARE(bench.row->value(), -35);
    QCOMPARE(bench.spy->count(), 1);
    QCOMPARE(bench.spy->at(0).at(0).value<CameraSetSliderType>(), CameraSetSliderContrast);
    QCOMPARE(bench.spy->at(0).at(1).toInt(), -35);
    // A lone "-" reads 0.
    bench.typeAndLeave(QStringLiteral("-"));
    QCOMPARE(bench.row->value(), 0);
    QCOMPARE(bench.edit->text(), QStringLiteral("0"));
    // 0 differs from the -35 before it, so this is the second report.
    QCOMPARE(bench.spy->count(), 2);
}

void TestSliderRows::rowHoverLightsTheIcon()
{
    RowBench bench(0);
    QVERIFY(bench.icon->isCheckable());
    // The event goes to the slider, not the icon: hovering the slider is what checks the icon, and
    // checked stands for lit.
    sendPlain(bench.slider, QEvent::Enter);
    QVERIFY(bench.icon->isChecked());
    sendPlain(bench.slider, QEvent::Leave);
    QVERIFY(!bench.icon->isChecked());
    // A click on the icon does not leave it lit.
    QTest::mouseClick(bench.icon, Qt::LeftButton);
    QVERIFY(!bench.icon->isChecked());

    bench.row->setDisabled(true);
    QVERIFY(!bench.icon->isEnabled());
    QVERIFY(!bench.edit->isEnabled());
    // The slider is asked for its own disabled flag, the one set by setSliderDisabled, which
    // governs its hover, mouse and grey track.
    QVERIFY(CustomSliderWithTextTestAccess::isSliderDisabled(*bench.slider));
}

void TestSliderRows::sliderFill_data()
{
    QTest::addColumn<bool>("fromCentre");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<QList<int>>("filled");   // columns inside the fill
    QTest::addColumn<QList<int>>("empty");    // columns of bare track
    // 442 wide, a 12 px handle: the track runs from 6 to 436.
    QTest::newRow("0 to 100 at 0") << false << 0 << 100 << 0 << QList<int>{} << QList<int>{100, 300};
    // The handle's centre is 6 + 430 * 50 / 100 = 221 and it covers about 215 to 227, so 200 is
    // still fill and 240 already bare track.
    QTest::newRow("0 to 100 at 50") << false << 0 << 100 << 50 << QList<int>{20, 200} << QList<int>{240, 300};
    QTest::newRow("1 to 1000 at 500") << false << 1 << 1000 << 500 << QList<int>{20, 200} << QList<int>{240};
    // The handle stands on the middle, so the fill has no length; 180 and 260 lie clear of the
    // handle on both sides.
    QTest::newRow("centre, 0") << true << -50 << 50 << 0 << QList<int>{} << QList<int>{100, 180, 260};
    // The handle at 135, the middle at 221.
    QTest::newRow("centre, -20") << true << -50 << 50 << -20 << QList<int>{150, 210} << QList<int>{100, 260};
    // The handle is at 6 + 430 * 70 / 100 = 307, so the fill goes right from 221 and 295 ends just
    // short of the handle.
    QTest::newRow("centre, 20") << true << -50 << 50 << 20 << QList<int>{230, 295} << QList<int>{180, 320};
    // Maximum minus minimum is 0 here, so a position cannot be had by dividing by the range; the
    // slider must still paint, with a bare track.
    QTest::newRow("empty range") << false << 5 << 5 << 5 << QList<int>{} << QList<int>{100, 300};
    // No fill may show even at 221, where a fill from the centre would begin.
    QTest::newRow("reversed range") << true << 10 << -10 << 3 << QList<int>{} << QList<int>{100, 221, 300};
}

void TestSliderRows::sliderFill()
{
    QFETCH(bool, fromCentre);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(QList<int>, filled);
    QFETCH(QList<int>, empty);
    CustomSliderWithText slider(nullptr, fromCentre, false, 3, QSize(4, 4));
    // The range comes before the value: 500 lies outside the slider's initial 0 to 100 and fits
    // only once 1 to 1000 is set.
    slider.setRange(minimum, maximum);
    slider.setValue(value);
    // grab() paints the slider without showing it. The columns are read as image pixels, which
    // equal widget pixels at a device pixel ratio of 1.
    const QImage picture = slider.grab().toImage();
    const int row = 30;   // below the caption
    for (int x : filled)
        QVERIFY2(isFill(picture.pixelColor(x, row)), qPrintable(QString::number(x)));
    for (int x : empty)
        QVERIFY2(picture.pixelColor(x, row) == kTrackColour, qPrintable(QString::number(x)));
}

void TestSliderRows::sliderDrag()
{
    CustomSliderWithText slider(nullptr, false, false, 3, QSize(4, 4));
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    SliderSignals seen(&slider);
    // Pressing and releasing the handle without a move says nothing.
    pressSlider(&slider, QPoint(6, 18));
    releaseSlider(&slider, QPoint(6, 18));
    QVERIFY(seen.seen.isEmpty());

    // 4.3 px a step: dragging 43 px runs through 1 to 10.
    pressSlider(&slider, QPoint(6, 18));
    // Moving one pixel at a time passes through every value; a single jump to 49 could skip those
    // between. The end is 43 px from the start, and 43 / 4.3 = 10.
    for (int x = 7; x <= 49; ++x)
        moveTo(&slider, QPoint(x, 18));
    releaseSlider(&slider, QPoint(49, 18));
    QStringList expected;
    // The 43 moves give just ten pairs, so a move that leaves the value unchanged is silent, and
    // changed comes before moved.
    for (int v = 1; v <= 10; ++v)
        expected << QStringLiteral("changed %1").arg(v) << QStringLiteral("moved %1").arg(v);
    expected << QStringLiteral("released");
    QCOMPARE(seen.seen, expected);
    QCOMPARE(slider.value(), 10);
}

void TestSliderRows::sliderClicks_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("value");
    // 0 to 5: 86 px a step; halfway from 0 to 1 lies at 49.
    QTest::newRow("just before halfway") << 5 << 48 << 0;
    QTest::newRow("halfway goes up") << 5 << 49 << 1;
    QTest::newRow("middle") << 100 << 221 << 50;
    // The track ends at 436, so a click at 441 is held to the maximum.
    QTest::newRow("past the track's end") << 100 << 441 << 100;
    QTest::newRow("no range") << 0 << 221 << 0;
}

void TestSliderRows::sliderClicks()
{
    QFETCH(int, maximum);
    QFETCH(int, x);
    QFETCH(int, value);
    CustomSliderWithText slider(nullptr, false, false, 3, QSize(4, 4));
    slider.setRange(0, maximum);
    // 3 differs from every value expected in the rows with a range, so each of those clicks must
    // report a change. It is set before the recorder exists and so is not recorded.
    slider.setValue(maximum > 0 ? 3 : 0);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    SliderSignals seen(&slider);
    const int before = slider.value();
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(x, 18));
    QCOMPARE(slider.value(), value);
    // A click that jumps to a value reports the change alone, with no moved or released as in a
    // drag.
    QCOMPARE(seen.seen, value == before ? QStringList() : QStringList{QStringLiteral("changed %1").arg(value)});
}

void TestSliderRows::sliderSettersAndHover()
{
    CustomSliderWithText slider(nullptr, false, false, 3, QSize(4, 4));
    SliderSignals seen(&slider);
    slider.setValue(0);
    // The range change is silent even though the value 0 set before lies outside 10 to 20.
    slider.setRange(10, 20);
    QVERIFY(seen.seen.isEmpty());
    slider.setValue(15);
    QCOMPARE(seen.seen, QStringList{QStringLiteral("changed 15")});

    // A point on the slider's top edge, where the hover border is drawn.
    const QPoint onBorder(100, 0);
    QVERIFY(slider.grab().toImage().pixelColor(onBorder) != kHandleColour);
    slider.setHovered(true);
    QCOMPARE(slider.grab().toImage().pixelColor(onBorder), kHandleColour);
    // Disabling keeps a border already drawn; a disabled slider takes no hover.
    slider.setSliderDisabled(true);
    QCOMPARE(slider.grab().toImage().pixelColor(onBorder), kHandleColour);
    slider.setHovered(false);
    QCOMPARE(slider.grab().toImage().pixelColor(onBorder), kHandleColour);
    // Disabled: grey track, no fill, no mouse.
    QCOMPARE(slider.grab().toImage().pixelColor(100, 30), QColor(QStringLiteral("#F5F6F7")));
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(400, 18));
    // In the range 10 to 20 a step is 43 px, so the click at 400 would have given 10 + 394 / 43,
    // about 19, had it been taken.
    QCOMPARE(slider.value(), 15);
}

void TestSliderRows::switchClicks_data()
{
    QTest::addColumn<bool>("leftEnabled");
    QTest::addColumn<bool>("rightEnabled");
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<int>("moveBy");
    QTest::addColumn<QString>("clicked");
    QTest::newRow("left half") << true << true << QPoint(20, 20) << 0 << "left";
    QTest::newRow("right half") << true << true << QPoint(70, 20) << 0 << "right";
    QTest::newRow("left half disabled") << false << true << QPoint(20, 20) << 0 << "";
    QTest::newRow("right half disabled") << true << false << QPoint(70, 20) << 0 << "";
    // 47 is half of the pill's 94 pixels and belongs to neither half.
    QTest::newRow("on the divider") << true << true << QPoint(47, 20) << 0 << "";
    // With a start distance of 10, for example, the release lands at x 20, still inside the left
    // half, so it is the distance moved that cancels the click and not the place.
    QTest::newRow("a drag") << true << true << QPoint(10, 20) << QApplication::startDragDistance() << "";
}

void TestSliderRows::switchClicks()
{
    QFETCH(bool, leftEnabled);
    QFETCH(bool, rightEnabled);
    QFETCH(QPoint, pressAt);
    QFETCH(int, moveBy);
    QFETCH(QString, clicked);
    CustomSwitchButtonGroup pill;
    QCOMPARE(pill.size(), QSize(94, 40));
    pill.setLeftButtonEnabled(leftEnabled);
    pill.setRightButtonEnabled(rightEnabled);
    QStringList seen;
    connect(&pill, &CustomSwitchButtonGroup::signalClickedLeftButton, [&seen] { seen << QStringLiteral("left"); });
    connect(&pill, &CustomSwitchButtonGroup::signalClickedRightButton, [&seen] { seen << QStringLiteral("right"); });
    // Press and release are sent apart because the drag row lets go at another place than it
    // pressed.
    QTest::mousePress(&pill, Qt::LeftButton, Qt::NoModifier, pressAt);
    QTest::mouseRelease(&pill, Qt::LeftButton, Qt::NoModifier, pressAt + QPoint(moveBy, 0));
    QCOMPARE(seen, clicked.isEmpty() ? QStringList() : QStringList{clicked});
}

void TestSliderRows::switchHoverShading()
{
    const QColor shade(QStringLiteral("#EBEBEB"));
    // Both spots lie 7 px from the divider at 47 and away from the hover points, so they show
    // whether the whole half is shaded.
    const QPoint leftShadeSpot(40, 36);
    const QPoint rightShadeSpot(54, 36);
    CustomSwitchButtonGroup pill;
    pill.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pill));
    // Brings the real cursor and the sent move event to the same point, so the event and
    // QCursor::pos() agree when the pill paints. A failed wait leaves just this lambda, and the
    // checks after the call still run.
    const auto hoverAt = [&pill](const QPoint &pos) {
        QCursor::setPos(pill.mapToGlobal(pos));
        QTRY_COMPARE(pill.mapFromGlobal(QCursor::pos()), pos);
        QMouseEvent move(QEvent::MouseMove, pos, pill.mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&pill, &move);
    };
    hoverAt(QPoint(20, 20));
    QImage picture = pill.grab().toImage();
    QCOMPARE(picture.pixelColor(leftShadeSpot), shade);
    QVERIFY(picture.pixelColor(rightShadeSpot) != shade);
    hoverAt(QPoint(70, 20));
    picture = pill.grab().toImage();
    // Moving to the other half must also clear the shade from the one left behind.
    QVERIFY(picture.pixelColor(leftShadeSpot) != shade);
    QCOMPARE(picture.pixelColor(rightShadeSpot), shade);
    // A disabled half is not shaded.
    pill.setRightButtonEnabled(false);
    // The cursor still rests on the right half and no new move is sent, so disabling alone has to
    // remove the shade at the next paint.
    QVERIFY(pill.grab().toImage().pixelColor(rightShadeSpot) != shade);
}

OCUVI_TEST_CLASS(TestSliderRows)
#include "tst_sliderrows.moc"
