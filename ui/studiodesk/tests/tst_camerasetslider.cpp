/*
 * Drives one slider row, a slider with a number box, through synthetic mouse, key and focus events
 * and checks what it shows and what it reports. Each test builds its own Row, which creates the
 * widget, looks up the two inner controls and attaches a spy to the row's change signal. Tests
 * that must hit the handle or the groove call exposed() first, because the positions from at()
 * hold only after a paint. A user's change is expected once per new value, while setValue() and
 * refused input report nothing.
 */
#include "studiodesk/cameraset/CameraSetSliderWidget.h"

#include "TestSuite.h"
#include "vyocommonlib/widgets/NewHorizontalSlider.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Matches 0 to 100 without leading zeros. Unlike the two below it has no ^, so whoever applies it
// must tie the match to the start: a free search would accept 101 through its last digit.
const char kP100[] = "(0|[1-9]?\\d|100)$";
// A lone minus is the beginning of a match but not a match, and -0 is refused.
const char kP50[] = "^(?:-(?:[1-4]\\d|50|[1-9])|\\d|[1-4]\\d|50)$";
const char kP1000[] = "^([1-9]|[1-9][0-9]|[1-9][0-9][0-9]|1000)$";

struct Row
{
    Row(int minimum, int maximum, int value, const char *pattern)
    {
        CameraSetSliderInfo info;
        info.type = CameraSetSliderZoom;
        info.iMin = minimum;
        info.iMax = maximum;
        info.iValue = value;
        info.strRegExp = QLatin1String(pattern);
        row = std::make_unique<CameraSetSliderWidget>(info);
        row->show();
        slider = row->findChild<NewHorizontalSlider *>();
        edit = row->findChild<QLineEdit *>();
        spy = std::make_unique<QSignalSpy>(row.get(), &CameraSetSliderWidget::sig_slideValueChangedByType);
    }

    bool exposed()
    {
        if (!QTest::qWaitForWindowExposed(row.get()))
            return false;
        slider->repaint();   // the handle's place is known once painted
        return true;
    }

    // The handle's centre for a value of the 0 to 100 range.
    QPoint at(int value) const { return QPoint(5 + qRound(value * 4.73), 5); }

    void mouse(QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
    {
        // sendEvent delivers before it returns, so the spy can be read right after the call.
        QMouseEvent event(type, pos, slider->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(slider, &event);
    }

    // Owns the widget and, through it, slider and edit. The spy is declared later and so is
    // destroyed first, while its sender still exists.
    std::unique_ptr<CameraSetSliderWidget> row;
    NewHorizontalSlider *slider = nullptr;
    QLineEdit *edit = nullptr;
    std::unique_ptr<QSignalSpy> spy;
};

} // namespace

class TestCameraSetSliderWidget : public QObject
{
    Q_OBJECT

private slots:
    void dragReportsEveryStep();
    void clickOnGrooveAndHandle();
    void setValueIsSilent();
    void typing_data();
    void typing();
    void focusOutThenEnterEmitsOnce();
};

void TestCameraSetSliderWidget::dragReportsEveryStep()
{
    Row row(0, 100, 10, kP100);
    QVERIFY(row.exposed());
    row.mouse(QEvent::MouseButtonPress, row.at(10), Qt::LeftButton);
    // Steps of 2 pixels from x 54 to 100 make 24 moves over ten values, so several moves fall on
    // one value and must not report it again.
    for (int x = row.at(10).x() + 2; x <= row.at(20).x(); x += 2)
        row.mouse(QEvent::MouseMove, QPoint(x, 5), Qt::LeftButton);
    row.mouse(QEvent::MouseButtonRelease, row.at(20), Qt::NoButton);
    QVERIFY(!row.spy->isEmpty());
    QVERIFY(row.spy->count() <= 10);
    int previous = 10;
    for (const QList<QVariant> &emitted : qAsConst(*row.spy)) {
        QCOMPARE(emitted.at(0).value<CameraSetSliderType>(), CameraSetSliderZoom);
        QVERIFY(emitted.at(1).toInt() > previous);
        previous = emitted.at(1).toInt();
    }
    QCOMPARE(previous, 20);
    QCOMPARE(row.edit->text(), QStringLiteral("20"));
}

void TestCameraSetSliderWidget::clickOnGrooveAndHandle()
{
    Row row(0, 100, 10, kP100);
    QVERIFY(row.exposed());
    // The press lands on the handle where it already stands, so the value stays 10 and nothing is
    // reported.
    row.mouse(QEvent::MouseButtonPress, row.at(10), Qt::LeftButton);
    row.mouse(QEvent::MouseButtonRelease, row.at(10), Qt::NoButton);
    QCOMPARE(row.spy->count(), 0);

    row.mouse(QEvent::MouseButtonPress, row.at(60), Qt::LeftButton);
    row.mouse(QEvent::MouseButtonRelease, row.at(60), Qt::NoButton);
    QCOMPARE(row.spy->count(), 1);
    QCOMPARE(row.spy->first().at(1).toInt(), 60);
}

void TestCameraSetSliderWidget::setValueIsSilent()
{
    Row row(0, 100, 10, kP100);
    row.row->setValue(42);
    QCOMPARE(row.spy->count(), 0);
    QCOMPARE(row.row->value(), 42);
    QCOMPARE(row.edit->text(), QStringLiteral("42"));
    // The box now differs from the value. Setting the same 42 must still rewrite the text, so
    // setValue() can't simply return when the value is unchanged.
    row.edit->setText(QStringLiteral("7"));
    row.row->setValue(42);
    QCOMPARE(row.edit->text(), QStringLiteral("42"));

    row.row->setSliderDisabled(true);
    QVERIFY(!row.edit->isEnabled());
    row.mouse(QEvent::MouseButtonPress, row.at(80), Qt::LeftButton);
    row.mouse(QEvent::MouseButtonRelease, row.at(80), Qt::NoButton);
    QCOMPARE(row.row->value(), 42);
    QCOMPARE(row.spy->count(), 0);
}

// Typed text within the row's pattern is applied on Return; the pattern
// refuses the rest as it is typed.
void TestCameraSetSliderWidget::typing_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("leave");   // leave the box instead of pressing Return
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QVariantList>("emitted");

    const QVariantList none;
    QTest::newRow("35 in 0..100") << 0 << 100 << 10 << kP100 << "35" << false << "35" << QVariantList{35};
    // 1 and 10 fit the pattern, the last 1 does not, so Return applies 10. That is the start
    // value, hence no report.
    QTest::newRow("101 refused at the third digit") << 0 << 100 << 10 << kP100 << "101" << false << "10" << none;
    // The rows that leave the box end on unfinished text, for which a QLineEdit with a validator
    // sends no returnPressed. Here the box stays empty and 400 comes back.
    QTest::newRow("0 refused in 1..1000") << 1 << 1000 << 400 << kP1000 << "0" << true << "400" << none;
    QTest::newRow("empty restores") << 0 << 100 << 10 << kP100 << "" << true << "10" << none;
    QTest::newRow("- reads as 0") << -50 << 50 << 20 << kP50 << "-" << true << "0" << QVariantList{0};
    QTest::newRow("-45 in -50..50") << -50 << 50 << 20 << kP50 << "-45" << false << "-45" << QVariantList{-45};
}

void TestCameraSetSliderWidget::typing()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, start);
    QFETCH(QString, pattern);
    QFETCH(QString, typed);
    QFETCH(bool, leave);
    QFETCH(QString, shown);
    QFETCH(QVariantList, emitted);
    // Row takes a plain pointer, so the bytes must outlive the constructor call.
    const QByteArray patternText = pattern.toLatin1();
    Row row(minimum, maximum, start, patternText.constData());
    QVERIFY(row.exposed());
    row.edit->setFocus();
    row.edit->selectAll();
    QTest::keyClick(row.edit, Qt::Key_Backspace);
    QTest::keyClicks(row.edit, typed);
    if (leave) {
        // The event is sent straight to the box, so the result doesn't depend on another widget
        // taking the focus.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(row.edit, &out);
    } else {
        QTest::keyClick(row.edit, Qt::Key_Return);
    }
    QCOMPARE(row.edit->text(), shown);
    QVariantList values;
    for (const QList<QVariant> &signal : qAsConst(*row.spy))
        values << signal.at(1);
    QCOMPARE(values, emitted);
}

void TestCameraSetSliderWidget::focusOutThenEnterEmitsOnce()
{
    Row row(0, 100, 10, kP100);
    QVERIFY(row.exposed());
    row.edit->setFocus();
    row.edit->selectAll();
    QTest::keyClicks(row.edit, QStringLiteral("55"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(row.edit, &out);
    // Leaving the box has already applied 55, so Return finds nothing new to report.
    QTest::keyClick(row.edit, Qt::Key_Return);
    QCOMPARE(row.spy->count(), 1);
    QCOMPARE(row.spy->first().at(1).toInt(), 55);
}

OCUVI_TEST_CLASS(TestCameraSetSliderWidget)
#include "tst_camerasetslider.moc"
