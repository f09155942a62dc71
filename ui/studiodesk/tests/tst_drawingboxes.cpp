// The drawing tool bar's pop-up boxes: what a new box holds, the Alt hot
// keys with the exact number of change signals, the width slider's
// positions, the eraser sizes and the text box's closing rules.
#include "TestSuite.h"
#include "studiodesk/graffiti/DrawingStyleBox.h"
#include "studiodesk/graffiti/TextStyleBox.h"
#include "studiodesk/graffiti/drawingRubberBox.h"

#include "vyocommonlib/widgets/CustomShadowCombox.h"
#include "vyocommonlib/widgets/CustomSliderBarWidget.h"

#include <QAbstractButton>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Builds the box that the brush tests start from; only the width flag varies. Passing false for it
// gives a box with no slider, which brushBoxWithoutWidths relies on. The caller owns the box, and
// spies declared after it are destroyed before it.
std::unique_ptr<DrawingStyleBox> brushBox(bool showSize = true)
{
    return std::make_unique<DrawingStyleBox>(true, nullptr, showSize, true, true, false);
}

} // namespace

// Each test builds its own box, so selections and signal counts start fresh. The slots ending in
// _data supply rows to the slot with the same stem, which Qt Test runs once per row.
class TestDrawingBoxes : public QObject
{
    Q_OBJECT

private slots:
    void newBrushBoxHoldsARealPen();
    void brushHotKeys_data();
    void brushHotKeys();
    void widthSliderPositions();
    void brushBoxWithoutWidths();
    void eraserSizes();
    void textBoxDefaultsAndPicks();
    void textHotKeys_data();
    void textHotKeys();
    void textBoxClosingRules();
};

// Width position 2 and colour position 4 from the start, so a reading before
// any pick names a pen and a picture that exists.
void TestDrawingBoxes::newBrushBoxHoldsARealPen()
{
    auto box = brushBox();
    // The getter returns the width, not the slider position: position 2 reads as width 4.
    QCOMPARE(box->getSelectedSize(), 4);
    QCOMPARE(box->getSelectedColor(), QColor("#F33B1F"));
    QCOMPARE(box->getSelectedShape(), BoardToolType::Traceline);
    QCOMPARE(box->getLineStyle(), BoardToolType::SolidLine);
    const QStringList images = box->getImages();
    QCOMPARE(images.size(), 3);
    QCOMPARE(images.at(0), QStringLiteral(":/newtoolbar/resources/newui/newtoolbar/chalk/chalk_on_4.svg"));
    QVERIFY(images.at(0) == images.at(1) && images.at(1) == images.at(2));
    // Walks colour positions 0 to 11 and looks up the picture in the compiled resources, so a
    // colour without its file fails here, with the missing path as the message.
    for (int position = 0; position < 12; ++position) {
        box->setColor(position);
        QVERIFY2(QFile::exists(box->getImages().at(0)), qPrintable(box->getImages().at(0)));
    }
    // With the first constructor argument false the box offers no pictures at all, so a caller
    // must not index the list unchecked.
    QVERIFY(std::make_unique<DrawingStyleBox>(false, nullptr, true, true, true, false)->getImages().isEmpty());
}

// A new box stands at colour 4 and shape 0, so a row that expects 4 and 0 says the key moved
// nothing.
void TestDrawingBoxes::brushHotKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("color");   // checked colour position after the key
    QTest::addColumn<int>("shape");   // checked shape position after the key
    QTest::addColumn<int>("colorSignals");
    QTest::addColumn<int>("shapeSignals");
    QTest::newRow("Q") << int(Qt::Key_Q) << 0 << 0 << 1 << 0;
    QTest::newRow("V") << int(Qt::Key_V) << 11 << 0 << 1 << 0;
    QTest::newRow("G") << int(Qt::Key_G) << 4 << 0 << 0 << 0;
    QTest::newRow("4") << int(Qt::Key_4) << 4 << 3 << 0 << 1;
    QTest::newRow("5") << int(Qt::Key_5) << 4 << 0 << 0 << 0;
    // Shape 0 is already checked, yet picking it again still signals once. Keys 5 and F1 also end
    // on shape 0 but stay silent, so the count is what tells these cases apart.
    QTest::newRow("1") << int(Qt::Key_1) << 4 << 0 << 0 << 1;
    QTest::newRow("F1") << int(Qt::Key_F1) << 4 << 0 << 0 << 0;
}

void TestDrawingBoxes::brushHotKeys()
{
    QFETCH(int, key);
    QFETCH(int, color);
    QFETCH(int, shape);
    QFETCH(int, colorSignals);
    QFETCH(int, shapeSignals);
    auto box = brushBox();
    // The spies are attached after construction, so signals from setting up the defaults are not
    // counted.
    QSignalSpy colors(box.get(), &VyoFontWidget::colorChanged);
    QSignalSpy shapes(box.get(), &VyoFontWidget::shapeChanged);
    // The key code goes straight to the handler; no key event and no Alt modifier is involved.
    box->applyHotKey(key);
    QCOMPARE(box->getSelectedColorIndex(), color);
    QCOMPARE(box->getSelectedShapeIndex(), shape);
    QCOMPARE(colors.count(), colorSignals);
    QCOMPARE(shapes.count(), shapeSignals);
}

// Moving the slider from code says nothing; releasing it on a step does.
void TestDrawingBoxes::widthSliderPositions()
{
    auto box = brushBox();
    auto *slider = box->findChild<CustomSliderBarWidget *>();
    QVERIFY(slider);
    QSignalSpy sizes(box.get(), &VyoFontWidget::sizeChanged);
    // 7 is not a step of the slider: setSize moves to position 3, which reads back as width 8.
    box->setSize(7);
    QCOMPARE(slider->getCurrentIndex(), 3);
    QCOMPARE(box->getSelectedSize(), 8);
    box->setSelectedSize(4);
    QCOMPARE(slider->getCurrentIndex(), 2);
    QCOMPARE(box->getSelectedSize(), 4);
    // Unlike setSize, setSelectedSize ignores a width that is not a step, so 5 leaves position 2
    // and width 4 in place.
    box->setSelectedSize(5);
    QCOMPARE(slider->getCurrentIndex(), 2);
    QCOMPARE(sizes.count(), 0);
    // The box must be laid out and on screen first, because the click point is computed from the
    // slider's real height. An x of 2 falls on the first position, width 1.
    box->resize(box->sizeHint());
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(2, slider->height() / 2));
    QCOMPARE(sizes.count(), 1);
    QCOMPARE(box->getSelectedSize(), 1);
}

// Without a slider the width reads 1, and both setters leave that reading unchanged.
void TestDrawingBoxes::brushBoxWithoutWidths()
{
    auto box = brushBox(false);
    QVERIFY(!box->findChild<CustomSliderBarWidget *>());
    QCOMPARE(box->getSelectedSize(), 1);
    box->setSelectedSize(4);
    box->setSize(2);
    QCOMPARE(box->getSelectedSize(), 1);
}

void TestDrawingBoxes::eraserSizes()
{
    drawingRubberBox box(0, nullptr);
    box.resize(box.sizeHint());
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto *slider = box.findChild<CustomSliderBarWidget *>();
    QVERIFY(slider);
    QCOMPARE(slider->getCount(), 3);
    QCOMPARE(box.getEraserSizeIndex(), 0);
    QSignalSpy rubber(&box, &RubberSelectWidget::rubberChanged);
    // Two pixels from the right edge falls on the last of the three positions, so the signal
    // carries index 2, a position rather than a width.
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(slider->width() - 2, slider->height() / 2));
    QCOMPARE(rubber.count(), 1);
    QCOMPARE(rubber.first().at(0).toInt(), 2);
    QCOMPARE(box.getEraserSizeIndex(), 2);
    // findChildren searches recursively, so the parent check limits this to direct children and
    // skips the slider's own inner widgets.
    for (QWidget *child : box.findChildren<QWidget *>()) {
        if (child != slider && child->parentWidget() == &box)
            QVERIFY2(!child->isVisible(), child->metaObject()->className());
    }
}

void TestDrawingBoxes::textBoxDefaultsAndPicks()
{
    TextStyleBox box;
    QCOMPARE(box.size(), QSize(136, 150));
    QCOMPARE(box.getSelectedColor(), QColor("#FF0000"));
    QCOMPARE(box.getSelectedSize(), 48);
    // The children are found by object name; renaming one makes findChild return null and the test
    // crash.
    QCOMPARE(box.findChild<QButtonGroup *>(QStringLiteral("textColorGroup"))->checkedId(), 4);
    QCOMPARE(box.findChild<CustomShadowCombox *>(QStringLiteral("textSizeBox"))->currentIndex(), 2);
    QCOMPARE(box.findChild<CustomShadowCombox *>(QStringLiteral("textSizeBox"))->currentText(), QStringLiteral("48"));
    QSignalSpy colors(&box, &TextStyleBox::colorChanged);
    QSignalSpy sizes(&box, &TextStyleBox::sizeChanged);
    // Button 4 is already checked, but clicking it still signals. The size list differs: choosing
    // its current index 2 again is silent, while index 5 signals once and gives 128.
    box.findChild<QButtonGroup *>(QStringLiteral("textColorGroup"))->button(4)->click();
    QCOMPARE(colors.count(), 1);
    box.onSizeChanged(2);
    QCOMPARE(sizes.count(), 0);
    box.onSizeChanged(5);
    QCOMPARE(sizes.count(), 1);
    QCOMPARE(box.getSelectedSize(), 128);
}

// Colours are compared as text, and QColor::name() returns lower case, so the rows must be lower
// case too. Rows 1 and G keep the default red and expect no signal.
void TestDrawingBoxes::textHotKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("color");
    QTest::addColumn<int>("changes");
    QTest::newRow("Q") << int(Qt::Key_Q) << "#ffffff" << 1;
    QTest::newRow("D") << int(Qt::Key_D) << "#ffd400" << 1;
    QTest::newRow("1") << int(Qt::Key_1) << "#ff0000" << 0;
    QTest::newRow("G") << int(Qt::Key_G) << "#ff0000" << 0;
}

void TestDrawingBoxes::textHotKeys()
{
    QFETCH(int, key);
    QFETCH(QString, color);
    QFETCH(int, changes);
    TextStyleBox box;
    QSignalSpy colors(&box, &TextStyleBox::colorChanged);
    box.applyHotKey(key);
    QCOMPARE(box.getSelectedColor().name(), color);
    QCOMPARE(colors.count(), changes);
}

// An open size list keeps the box when its window is deactivated; hideBox
// closes the list and the box.
void TestDrawingBoxes::textBoxClosingRules()
{
    TextStyleBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    CustomShadowCombox *sizes = box.findChild<CustomShadowCombox *>(QStringLiteral("textSizeBox"));
    // mouseClick delivers to the widget it is given, without looking for a child under the point,
    // so the child at the centre of the combo box is found first and clicked in its own
    // coordinates.
    QWidget *header = sizes->childAt(sizes->rect().center());
    QVERIFY(header);
    QTest::mouseClick(header, Qt::LeftButton, Qt::NoModifier, header->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(sizes->isPopupVisible(), TestSuite::guardMs(5000));
    QEvent deactivate(QEvent::WindowDeactivate);
    // sendEvent delivers before it returns, so visibility can be checked at once. The list must
    // still be open here, otherwise neither this check nor the one after hideBox would prove
    // anything about it.
    QApplication::sendEvent(&box, &deactivate);
    QVERIFY(box.isVisible());
    box.hideBox();
    QVERIFY(!sizes->isPopupVisible());
    QVERIFY(!box.isVisible());
}

OCUVI_TEST_CLASS(TestDrawingBoxes)
#include "tst_drawingboxes.moc"
