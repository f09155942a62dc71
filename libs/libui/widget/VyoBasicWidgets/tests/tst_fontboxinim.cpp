/*
 * Builds style pickers from different flag combinations and checks their size, margins, button
 * counts, background picture and the image names they hand out. The layout test reads its cases
 * from a table; the other tests build pickers of their own and change them through public calls or
 * a button click. The private background is read through an accessor class, so a turned picture
 * can be compared with an earlier one pixel by pixel.
 */
#include "VyoBasicWidgets/FontBoxInIm.h"

#include "TestSuite.h"

#include <QButtonGroup>
#include <QToolButton>
#include <QtTest>

// QtTest finds the private slots through the meta-object and feeds a slot from the one of the same
// name plus _data. With Q_OBJECT in a .cpp file, the .moc include at the end has to stay.
class TestFontBoxInIm : public QObject
{
    Q_OBJECT

private slots:
    void layouts_data();
    void layouts();
    void arrowTurnsTheBackground();
    void penImagesFollowTheShape();
    void paintsTheBackground();
};

// The background picture the style picker paints, turned to its arrow.
class FontBoxInImTestAccess
{
public:
    // Returned by value: QImage shares its pixels until one side changes, so a picture held by a
    // test stays as it was when the picker turns its own.
    static QImage backgroundImage(const FontBoxInIm &picker) { return picker.m_background; }
};

namespace {

// Rows fill this by position, and two swapped bools would still compile. The order is that of the
// picker's constructor, with the parent left out.
struct ImBox
{
    bool chalk;
    int arrow;
    bool lineStyle;
    bool shapes;
    bool colorOnly;
    bool transparent;
};

} // namespace

// Lets QTest keep an ImBox in a data column. The macro specialises a Qt template, so it stands at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(ImBox)

void TestFontBoxInIm::layouts_data()
{
    QTest::addColumn<ImBox>("box");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<int>>("margins");   // left, top, right, bottom
    QTest::addColumn<QList<int>>("buttons");   // line styles, shapes, sizes, colours
    QTest::newRow("pen with line style, arrow up") << ImBox{true, Qt::UpArrow, true, true, false, false}
                                                   << QSize(167, 210) << QList<int>{12, 17, 10, 14}
                                                   << QList<int>{2, 4, 4, 12};
    QTest::newRow("pen, arrow down") << ImBox{true, Qt::DownArrow, false, true, false, false} << QSize(167, 183)
                                     << QList<int>{15, 15, 10, 15} << QList<int>{0, 4, 4, 12};
    QTest::newRow("text, arrow right") << ImBox{false, Qt::RightArrow, false, false, false, false}
                                       << QSize(167, 150) << QList<int>{15, 13, 16, 10} << QList<int>{0, 0, 6, 12};
    // Line style adds 27 pixels here as it does for the pen, 150 to 177, but no tool button, so
    // the first count stays 0. Turning the arrow from right to left swaps the side margins, 15 and
    // 16.
    QTest::newRow("text with line style, arrow left") << ImBox{false, Qt::LeftArrow, true, false, false, false}
                                                      << QSize(167, 177) << QList<int>{16, 13, 15, 10}
                                                      << QList<int>{0, 0, 6, 12};
    // colorOnly wins over shapes: the flag is set, yet no shape or size button is expected. The
    // transparent entry is the thirteenth colour and costs 10 pixels, 120 against 110.
    QTest::newRow("colours with transparent") << ImBox{true, Qt::UpArrow, false, true, true, true}
                                              << QSize(167, 120) << QList<int>{12, 17, 10, 14}
                                              << QList<int>{0, 0, 0, 13};
    QTest::newRow("colours only") << ImBox{true, Qt::UpArrow, false, true, true, false} << QSize(167, 110)
                                  << QList<int>{12, 17, 10, 14} << QList<int>{0, 0, 0, 12};
}

void TestFontBoxInIm::layouts()
{
    QFETCH(ImBox, box);
    QFETCH(QSize, size);
    QFETCH(QList<int>, margins);
    QFETCH(QList<int>, buttons);
    FontBoxInIm picker(box.chalk, Qt::ArrowType(box.arrow), box.lineStyle, nullptr, box.shapes, box.colorOnly,
                       box.transparent);
    QCOMPARE(picker.size(), size);
    const QMargins m = picker.contentsMargins();
    QCOMPARE((QList<int>{m.left(), m.top(), m.right(), m.bottom()}), margins);
    // Counts a null group as 0 buttons. The size and colour groups are used without this guard, so
    // they must exist even in a colours-only picker.
    const auto count = [](QButtonGroup *group) { return group ? group->buttons().size() : 0; };
    const QList<QToolButton *> all = picker.findChildren<QToolButton *>();
    // Line styles are checked only through this total: 2 + 4 + 4 + 12 = 22 in the first row.
    QCOMPARE(all.size(), buttons[0] + buttons[1] + buttons[2] + buttons[3]);
    QCOMPARE(count(picker.getShapeGroup()), buttons[1]);
    QCOMPARE(picker.getSizeGroup()->buttons().size(), buttons[2]);
    QCOMPARE(picker.getColorGroup()->buttons().size(), buttons[3]);
    if (buttons[1] > 0)
        QCOMPARE(picker.getShapeGroup()->checkedId(), 0);
    QCOMPARE(picker.getSizeGroup()->checkedId(), -1);
    QCOMPARE(picker.getColorGroup()->checkedId(), -1);
    QCOMPARE(picker.getColorGroup()->buttons().first()->size(), QSize(21, 21));
}

void TestFontBoxInIm::arrowTurnsTheBackground()
{
    FontBoxInIm picker(false, Qt::RightArrow, false, nullptr, false, false, false);
    const QImage straight = FontBoxInImTestAccess::backgroundImage(picker);
    QVERIFY(!straight.isNull());
    picker.changeArrowDirection(Qt::UpArrow, QString());
    QCOMPARE(FontBoxInImTestAccess::backgroundImage(picker).size(), straight.size().transposed());
    picker.changeArrowDirection(Qt::LeftArrow, QString());
    QCOMPARE(FontBoxInImTestAccess::backgroundImage(picker), straight.transformed(QTransform().rotate(180)));
    // No arrow: size and margins stay, the image is unturned.
    picker.changeArrowDirection(Qt::NoArrow, QString());
    QCOMPARE(picker.size(), QSize(167, 150));
    // These are the left arrow's margins, kept from the call before; a right arrow would have 15
    // and 16 at the sides.
    QCOMPARE(picker.contentsMargins(), QMargins(16, 13, 15, 10));
    QCOMPARE(FontBoxInImTestAccess::backgroundImage(picker), straight);
    picker.changeArrowDirection(Qt::RightArrow, QStringLiteral("/nonexistent/background.svg"));
    QVERIFY(FontBoxInImTestAccess::backgroundImage(picker).isNull());
}

void TestFontBoxInIm::penImagesFollowTheShape()
{
    FontBoxInIm pen(true, Qt::UpArrow, false, nullptr, true, false, false);
    // Button ids count from 0 and picture names from 1, so id 2 gives the names ending in 3.
    pen.getShapeGroup()->button(2)->click();
    QCOMPARE(pen.getImages(), (QStringList{QStringLiteral(":/images/fontbox/chalk_off3.svg"),
                                           QStringLiteral(":/images/fontbox/chalk_green3.svg")}));
    FontBoxInIm noShapes(true, Qt::UpArrow, false, nullptr, false, false, false);
    QCOMPARE(noShapes.getImages().first(), QStringLiteral(":/images/fontbox/chalk_off1.svg"));
    FontBoxInIm text(false, Qt::UpArrow, false, nullptr, false, false, false);
    QCOMPARE(text.getImages(), (QStringList{QStringLiteral(":/images/fontbox/text_off.svg"),
                                            QStringLiteral(":/images/fontbox/text_green.svg")}));
    // Paths starting with :/ are looked up in the Qt resources built into the program, so a
    // picture left out of them fails here.
    for (const QString &image : pen.getImages() + text.getImages())
        QVERIFY2(QFile::exists(image), qPrintable(image));
}

void TestFontBoxInIm::paintsTheBackground()
{
    FontBoxInIm picker(true, Qt::RightArrow, false, nullptr, true, false, false);
    QImage image(picker.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Empty flags leave out the child widgets and the window background, so only the picker's own
    // painting is judged.
    picker.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    // The light form background fills the box; its corners are rounded off.
    QCOMPARE(image.pixelColor(80, 5).name(), QStringLiteral("#ffffff"));
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

OCUVI_TEST_CLASS(TestFontBoxInIm)
#include "tst_fontboxinim.moc"
