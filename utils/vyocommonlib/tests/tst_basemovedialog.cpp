/*
 * Drives BaseMoveDialog and BaseMoveDialogWithBackImage with synthetic mouse input and grabbed
 * pictures, checking moves, limits, resizes, double clicks and painted backgrounds. QtTest calls
 * init() before and cleanup() after each test row, so a row starts with a fresh m_dialog and the
 * same helper values. The mouse tests set areas and limits first, then show the dialog, attach
 * signal spies and send the drag. The background tests build their own dialogs and read pixels
 * without showing a window.
 */
#include "widgets/BaseMoveDialog.h"
#include "widgets/BaseMoveDialogWithBackImage.h"
#include "widgets/FramelessHelper.h"

#include "TestSuite.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Position and size are both used: a press at (100, 20) in the dialog is (400, 220) on the screen,
// and a drag by (30, 24) aims the top left corner at (330, 224).
const QRect kDialogStartGeometry(300, 200, 300, 200);

// Takes a global target because the dialog may move under the pointer between two steps. The local
// position is worked out anew on each call, so a moved window does not shift the target.
void moveDialogTo(QWidget *widget, const QPoint &global)
{
    QTest::mouseMove(widget, widget->mapFromGlobal(global));
}

// The rows below are laid out for these numbers: y 45 is still in the title band of 50, x 1 and y
// 198 lie in the border of 5, and 15 px from the corner is the border plus the 10 extra.
void resetDialogValues()
{
    FramelessHelper helper;
    helper.setBorderWidth(5);
    helper.setTitleHeight(50);
    helper.setRightBottomAreaExtraPix(10);
    helper.setEnabelRightBottomAreaResize(false);
}

// One flat colour makes a sampled pixel tell which picture was drawn, however it was stretched.
// QImage picks the file format from the suffix of path; the result is false when writing fails.
bool savePicture(const QString &path, const QColor &colour)
{
    QImage image(30, 30, QImage::Format_ARGB32);
    image.fill(colour);
    return image.save(path);
}

// grab() paints the widget at once into a pixmap, even when it is hidden, and delivers a pending
// resize first. Each call is therefore a new paint at the current size.
QColor pixelAt(QWidget &widget, const QPoint &at)
{
    return widget.grab().toImage().pixelColor(at);
}

} // namespace

// QtTest runs the private slots as tests; one whose name ends in _data supplies the rows for the
// test of the same name.
class TestBaseMoveDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowFlags();
    void dragArea_data();
    void dragArea();
    void moveLimit_data();
    void moveLimit();
    void resizeFinished_data();
    void resizeFinished();
    void rightReleaseAfterBandPressIsNoResize();
    void doubleClickInDragArea_data();
    void doubleClickInDragArea();
    void whiteFallback_data();
    void whiteFallback();
    void backgroundRebuiltOnlyOnResize();
    void missingBackgroundIsTransparent();

private:
    void showDialog(BaseMoveDialog *dialog);
    // Left drag from press (widget coordinates) by delta (global pixels).
    void drag(BaseMoveDialog *dialog, const QPoint &press, const QPoint &delta);

    // Replaced in init() and emptied in cleanup(), so no window or half-finished press carries
    // over to the next row.
    std::unique_ptr<BaseMoveDialog> m_dialog;
};

void TestBaseMoveDialog::init()
{
    resetDialogValues();
    // These three flags give an opaque Qt::Window; windowFlags() checks that, and that the
    // opposite three give a translucent Qt::Dialog.
    m_dialog = std::make_unique<BaseMoveDialog>(nullptr, true, false, false);
}

void TestBaseMoveDialog::cleanup()
{
    // QtTest calls cleanup() after a failed row too, so the dialog goes and the values are
    // restored in either case.
    m_dialog.reset();
    resetDialogValues();
}

void TestBaseMoveDialog::showDialog(BaseMoveDialog *dialog)
{
    dialog->setGeometry(kDialogStartGeometry);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // The window system may place the window some time after show(), so the geometry is polled.
    // The expected positions in the tests count from this exact start.
    QTRY_COMPARE(dialog->geometry(), kDialogStartGeometry);
}

void TestBaseMoveDialog::drag(BaseMoveDialog *dialog, const QPoint &press, const QPoint &delta)
{
    // Taken before the press, while the dialog is still at its start; both move targets and the
    // release are measured from this fixed point.
    const QPoint start = dialog->mapToGlobal(press);
    QTest::mousePress(dialog, Qt::LeftButton, Qt::NoModifier, press);
    moveDialogTo(dialog, start + delta / 2);
    moveDialogTo(dialog, start + delta);
    // Mapped after the moves: if the window has followed the pointer this is the press point
    // again, if it has stayed it is press + delta.
    QTest::mouseRelease(dialog, Qt::LeftButton, Qt::NoModifier, dialog->mapFromGlobal(start + delta));
}

void TestBaseMoveDialog::windowFlags()
{
    QVERIFY(m_dialog->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(!m_dialog->testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(m_dialog->windowType(), Qt::Window);

    BaseMoveDialog dialog(nullptr, false, true, true);
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(dialog.windowType(), Qt::Dialog);
    QVERIFY(dialog.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(!dialog.isMoving());
    dialog.show();
    // The attribute is set as soon as show() has mapped the widget, so there is no need to wait
    // for exposure.
    QVERIFY(dialog.testAttribute(Qt::WA_Mapped));
}

void TestBaseMoveDialog::dragArea_data()
{
    QTest::addColumn<bool>("withArea");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<bool>("windowMoves");

    // Only a press in the title band moves the window; the dialog reports
    // every drag its area allows.
    QTest::newRow("no area, title band") << false << QPoint(100, 20) << true << true;
    QTest::newRow("no area, body") << false << QPoint(100, 120) << true << false;
    QTest::newRow("inside the area") << true << QPoint(100, 20) << true << true;
    // The area used by dragArea() covers y 0 to 39 and the title band reaches 49, so y 45 falls
    // between them: the window moves but no signal tells of it.
    QTest::newRow("outside the area, title band") << true << QPoint(100, 45) << false << true;
    QTest::newRow("outside the area, body") << true << QPoint(100, 120) << false << false;
}

void TestBaseMoveDialog::dragArea()
{
    QFETCH(bool, withArea);
    QFETCH(QPoint, press);
    QFETCH(bool, reported);
    QFETCH(bool, windowMoves);

    if (withArea)
        m_dialog->setRectOfCanDrag(QRect(0, 0, 300, 40));
    // The drag area is already set here, so the dialog is shown and pressed with its final
    // settings.
    showDialog(m_dialog.get());
    QSignalSpy moved(m_dialog.get(), &BaseMoveDialog::sig_windowMoved);
    QSignalSpy finished(m_dialog.get(), &BaseMoveDialog::sig_windowMovefinished);

    drag(m_dialog.get(), press, QPoint(30, 24));
    QVERIFY(!m_dialog->isMoving());
    QCOMPARE(finished.count(), reported ? 1 : 0);
    QCOMPARE(moved.isEmpty(), !reported);
    // The signal carries the new top left corner, here (330, 224). It does so for a press in the
    // body as well, where the window itself stays put.
    if (reported)
        QCOMPARE(moved.last().at(0).toPoint(), kDialogStartGeometry.topLeft() + QPoint(30, 24));
    // Polled, since a window manager may carry out the move late.
    QTRY_COMPARE(m_dialog->pos(), windowMoves ? kDialogStartGeometry.topLeft() + QPoint(30, 24) : kDialogStartGeometry.topLeft());

    // The next press starts afresh.
    finished.clear();
    // (100, 10) lies in both the area and the title band, so this drag has to be reported even in
    // the rows whose first drag was not.
    drag(m_dialog.get(), QPoint(100, 10), QPoint(5, 5));
    QCOMPARE(finished.count(), 1);
}

void TestBaseMoveDialog::moveLimit_data()
{
    QTest::addColumn<QRect>("limit");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QPoint>("reported");

    const QPoint start = kDialogStartGeometry.topLeft();
    QTest::newRow("inside the limit") << QRect(0, 0, 1000, 800) << QPoint(40, 30) << start + QPoint(40, 30);
    // The dialog is 300 by 200, so its corner can go no further than 640 - 300 = 340 and 420 - 200
    // = 220; the drag asked for (380, 260).
    QTest::newRow("past the right and bottom") << QRect(0, 0, 640, 420) << QPoint(80, 60) << QPoint(340, 220);
    // The drag asks for (250, 150), and both coordinates are raised to the limit's own corner.
    QTest::newRow("past the left and top") << QRect(290, 190, 600, 600) << QPoint(-50, -50) << QPoint(290, 190);
    // No position fits a 300 by 200 dialog into 150 by 90; the limit's top left corner wins over
    // its right and bottom edges.
    QTest::newRow("narrower and lower than the dialog") << QRect(100, 120, 150, 90) << QPoint(60, 60)
                                                         << QPoint(100, 120);
}

void TestBaseMoveDialog::moveLimit()
{
    QFETCH(QRect, limit);
    QFETCH(QPoint, delta);
    QFETCH(QPoint, reported);

    // Passed by address, with null to lift the limit again. The local rectangle outlives both
    // drags.
    m_dialog->setRectOfCanMove(&limit);
    showDialog(m_dialog.get());
    QSignalSpy moved(m_dialog.get(), &BaseMoveDialog::sig_windowMoved);
    // y 120 is below the title band, so the window stays where it is and the second drag starts
    // from the same corner.
    drag(m_dialog.get(), QPoint(100, 120), delta);
    QVERIFY(!moved.isEmpty());
    QCOMPARE(moved.last().at(0).toPoint(), reported);

    // Without the limit the same drag is reported as it is.
    m_dialog->setRectOfCanMove(nullptr);
    moved.clear();
    drag(m_dialog.get(), QPoint(100, 120), delta);
    QCOMPARE(moved.last().at(0).toPoint(), kDialogStartGeometry.topLeft() + delta);
}

void TestBaseMoveDialog::resizeFinished_data()
{
    QTest::addColumn<bool>("cornerArea");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("finished");

    // A press on the band alone is no resize: without a move nothing is reported.
    QTest::newRow("left band, released in place") << false << QPoint(1, 100) << QPoint(0, 0) << 0;
    QTest::newRow("left band, dragged") << false << QPoint(1, 100) << QPoint(-20, 0) << 1;
    QTest::newRow("bottom band, dragged") << false << QPoint(150, 198) << QPoint(0, -20) << 1;
    QTest::newRow("body, dragged") << false << QPoint(150, 100) << QPoint(-20, 0) << 0;
    QTest::newRow("corner area on, 15 from the corner") << true << QPoint(285, 185) << QPoint(-10, -10) << 1;
    // The same press as in the row above, but now it counts as body, so it reports moves and no
    // resize.
    QTest::newRow("corner area off, 15 from the corner") << false << QPoint(285, 185) << QPoint(-10, -10) << 0;
}

void TestBaseMoveDialog::resizeFinished()
{
    QFETCH(bool, cornerArea);
    QFETCH(QPoint, press);
    QFETCH(QPoint, delta);
    QFETCH(int, finished);

    m_dialog->setWidgetResizable(true);
    m_dialog->setEnableRightBottomResizeArea(cornerArea);
    showDialog(m_dialog.get());
    QSignalSpy resized(m_dialog.get(), &BaseMoveDialog::sig_windowResizefinished);
    QSignalSpy moved(m_dialog.get(), &BaseMoveDialog::sig_windowMoved);

    const QPoint start = m_dialog->mapToGlobal(press);
    QTest::mousePress(m_dialog.get(), Qt::LeftButton, Qt::NoModifier, press);
    // drag() would send moves even for a zero delta, which is why the steps are written out here
    // and the move is left out for that row.
    if (!delta.isNull())
        moveDialogTo(m_dialog.get(), start + delta);
    // Resizing at the left band shifts the dialog's origin, so the release point is mapped again.
    QTest::mouseRelease(m_dialog.get(), Qt::LeftButton, Qt::NoModifier, m_dialog->mapFromGlobal(start + delta));

    QCOMPARE(resized.count(), finished);
    // A press on a resize band reports no moves.
    QCOMPARE(moved.isEmpty(), finished == 1 || delta.isNull());
    if (finished == 1)
        QTRY_VERIFY(m_dialog->geometry() != kDialogStartGeometry);
}

void TestBaseMoveDialog::rightReleaseAfterBandPressIsNoResize()
{
    m_dialog->setWidgetResizable(true);
    m_dialog->resize(kDialogStartGeometry.size());
    QSignalSpy resized(m_dialog.get(), &BaseMoveDialog::sig_windowResizefinished);

    // The handlers are called directly on a dialog that is never shown. The global point is the
    // local one plus (300, 200), as if the dialog stood at its usual start.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 100), QPointF(301, 300), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    m_dialog->mousePressEvent(&press);
    QVERIFY(m_dialog->isMoving());
    // 39 px right of the press, so the release is not in place; the wrong button alone has to keep
    // the resize from being reported.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(40, 100), QPointF(340, 300), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    m_dialog->mouseReleaseEvent(&release);
    QVERIFY(!m_dialog->isMoving());
    QCOMPARE(resized.count(), 0);

    // The band press is over: a later left release reports nothing either.
    QMouseEvent leftRelease(QEvent::MouseButtonRelease, QPointF(40, 100), QPointF(340, 300), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
    m_dialog->mouseReleaseEvent(&leftRelease);
    QCOMPARE(resized.count(), 0);
}

void TestBaseMoveDialog::doubleClickInDragArea_data()
{
    QTest::addColumn<bool>("withArea");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("emitted");

    QTest::newRow("inside the area") << true << QPoint(100, 20) << 1;
    QTest::newRow("outside the area") << true << QPoint(100, 120) << 0;
    // Without an area a drag is allowed everywhere, yet a double click is not reported.
    QTest::newRow("no area") << false << QPoint(100, 20) << 0;
}

void TestBaseMoveDialog::doubleClickInDragArea()
{
    QFETCH(bool, withArea);
    QFETCH(QPoint, at);
    QFETCH(int, emitted);

    if (withArea)
        m_dialog->setRectOfCanDrag(QRect(0, 0, 300, 40));
    showDialog(m_dialog.get());
    QSignalSpy doubleClicked(m_dialog.get(), &BaseMoveDialog::sig_doubleclickCanDragRect);
    QTest::mouseDClick(m_dialog.get(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(doubleClicked.count(), emitted);
}

void TestBaseMoveDialog::whiteFallback_data()
{
    QTest::addColumn<QVector<int>>("borders");   // one value, or left, top, right, bottom
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<bool>("cornerPainted");

    QTest::newRow("one border of 20") << QVector<int>{20} << QPoint(3, 3) << false;
    // With radius 30 the point (5, 5) is about 35 px from the arc's centre at (30, 30) and stays
    // clear; a radius of 2 would have painted it.
    QTest::newRow("top border 30 sets the radius") << QVector<int>{2, 30, 2, 2} << QPoint(5, 5) << false;
    QTest::newRow("top border 0: square") << QVector<int>{20, 0, 20, 20} << QPoint(0, 0) << true;
}

void TestBaseMoveDialog::whiteFallback()
{
    QFETCH(QVector<int>, borders);
    QFETCH(QPoint, corner);
    QFETCH(bool, cornerPainted);

    std::unique_ptr<BaseMoveDialogWithBackImage> dialog;
    if (borders.size() == 1)
        dialog = std::make_unique<BaseMoveDialogWithBackImage>(QString(), borders[0]);
    else
        dialog = std::make_unique<BaseMoveDialogWithBackImage>(QString(), borders[0], borders[1], borders[2],
                                                               borders[3]);
    QVERIFY(dialog->testAttribute(Qt::WA_TranslucentBackground));
    dialog->resize(200, 120);
    const QImage picture = dialog->grab().toImage();
    QCOMPARE(picture.pixelColor(100, 60), QColor(Qt::white));
    // The middle of the top edge is white too, so the rounding affects the corners only.
    QCOMPARE(picture.pixelColor(100, 0), QColor(Qt::white));
    QCOMPARE(picture.pixelColor(corner).alpha() == 255, cornerPainted);
    // The opposite corner is mirrored: in a 200 by 120 picture (3, 3) becomes (196, 116).
    QCOMPARE(picture.pixelColor(199 - corner.x(), 119 - corner.y()).alpha() == 255, cornerPainted);
}

// The picture on disk changes between paints: only a new size shows it.
void TestBaseMoveDialog::backgroundRebuiltOnlyOnResize()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("back.png"));
    QVERIFY(savePicture(path, Qt::red));

    BaseMoveDialogWithBackImage dialog(path, 5, 5, 5, 5, true, true);
    dialog.resize(100, 80);
    QCOMPARE(pixelAt(dialog, QPoint(50, 40)), QColor(Qt::red));

    QVERIFY(savePicture(path, Qt::blue));
    QCOMPARE(pixelAt(dialog, QPoint(50, 40)), QColor(Qt::red));
    // A point inside the 5 px border, to show that the borders are kept from the first paint just
    // as the centre is.
    QCOMPARE(pixelAt(dialog, QPoint(2, 2)), QColor(Qt::red));

    dialog.resize(120, 80);
    QCOMPARE(pixelAt(dialog, QPoint(60, 40)), QColor(Qt::blue));
    QVERIFY(savePicture(path, Qt::green));
    // Only the height differs this time; a change in either direction is enough to read the file
    // again.
    dialog.resize(120, 90);
    QCOMPARE(pixelAt(dialog, QPoint(60, 40)), QColor(Qt::green));
}

void TestBaseMoveDialog::missingBackgroundIsTransparent()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString small = dir.filePath(QStringLiteral("small.png"));
    QVERIFY(savePicture(small, Qt::red));

    BaseMoveDialogWithBackImage missing(dir.filePath(QStringLiteral("none.png")), 8);
    missing.resize(60, 40);
    // Registered just before the first paint, because that is when the file is read. QtTest fails
    // the test if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^NinePatch: cannot read image")));
    // A path that cannot be read leaves the dialog clear, unlike the white fallback used without a
    // path.
    QCOMPARE(pixelAt(missing, QPoint(30, 20)).alpha(), 0);

    // Borders larger than both the picture and the dialog: corners only.
    BaseMoveDialogWithBackImage oversized(small, 40);
    oversized.resize(60, 40);
    // Two borders of 40 need 80 px, more than the 60 by 40 dialog or the 30 by 30 picture offers,
    // yet the corner must still be drawn.
    QCOMPARE(pixelAt(oversized, QPoint(1, 1)), QColor(Qt::red));
}

// The class is defined in a .cpp file, so the moc output is included after it.
OCUVI_TEST_CLASS(TestBaseMoveDialog)
#include "tst_basemovedialog.moc"
