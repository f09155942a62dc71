/*
 * Checks what a VyoToolButton paints and how it measures itself, without showing a window. The
 * one-time setup writes flat-coloured pictures into a temporary directory; the image tests hand
 * those paths to a button, render it into a transparent image and read the centre pixel back to
 * learn which picture was drawn. Text colours are checked by searching the rendered image for
 * exact matches. The geometry tests paint nothing: they compare layout rectangles, and the size
 * after adjusting to content, with numbers worked out from margins, padding and font metrics.
 */
#include "VyoBasicWidgets/CircleBarWidget/VyoToolButton.h"

#include "TestSuite.h"
#include "VyoToolButtonTestAccess.h"

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row, so the two names must stay in step.
class TestVyoToolButton : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void imageByState_data();
    void imageByState();
    void enterAndLeaveTrackHover();
    void textColourByState_data();
    void textColourByState();
    void layoutRects_data();
    void layoutRects();
    void adjustToContent_data();
    void adjustToContent();

private:
    // Holds the picture files while the tests run and deletes them with the test object.
    QTemporaryDir m_dir;
    // Paths in the order of StateColours, so an index into this list is also the value
    // stateImageAt returns for that picture.
    QStringList m_images;
};

namespace {

// The six state images are flat colours, so the centre pixel names the one drawn.
const QList<QColor> StateColours = {Qt::red, Qt::green, Qt::blue, Qt::cyan, Qt::magenta, Qt::yellow};

// Opens the layout helpers to the tests.
class LaidOutToolButton : public VyoToolButton
{
public:
    using VyoToolButton::getImageRect;
    using VyoToolButton::getTextRect;
};

// A bare panel, so only what the button draws itself shows.
void makeBare(VyoToolButton &button, Qt::ToolButtonStyle style, const QSize &size)
{
    button.setStyleSheet(QStringLiteral("QToolButton{background: transparent; border: none;}"));
    button.setToolButtonStyle(style);
    button.setFixedSize(size);
}

QImage toolButtonPaint(QWidget &button)
{
    // A new QImage has undefined pixels. Without the transparent fill, leftover memory could pass
    // for something the button drew.
    QImage image(button.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Empty render flags leave out the window background, which the default flags would paint.
    // Pixels the button does not touch therefore stay transparent and read as -1.
    button.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The index of the state colour at p, -1 for a transparent or other pixel.
int stateImageAt(const QImage &image, const QPoint &p)
{
    // A colour that is not in the list also gives -1, because indexOf returns that when it finds
    // nothing. A blended or half-transparent pixel thus counts as no state image.
    const QColor c = image.pixelColor(p);
    return c.alpha() == 0 ? -1 : StateColours.indexOf(c);
}

// Looks for an exact match, alpha included. The antialiased edge of a glyph is partly transparent
// and does not match, so a hit means a pixel fully covered in that colour.
bool hasOpaquePixel(const QImage &image, const QColor &colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// Calls the setImages form that takes the first `count` paths.
void setImageForm(VyoToolButton &button, const QStringList &paths, int count)
{
    // The default branch reads paths[5], so any count other than 0 to 4 needs six paths. The forms
    // in the table have 0, 1, 2, 3, 4 or 6 characters.
    switch (count) {
    case 0: break;
    case 1: button.setImages(paths[0]); break;
    case 2: button.setImages(paths[0], paths[1]); break;
    case 3: button.setImages(paths[0], paths[1], paths[2]); break;
    case 4: button.setImages(paths[0], paths[1], paths[2], paths[3]); break;
    default: button.setImages(paths[0], paths[1], paths[2], paths[3], paths[4], paths[5]); break;
    }
}

} // namespace

// addColumn and QFETCH carry values through QVariant, which needs the type declared. It has to
// stand at global scope and before the first use as a column type. QList<QRect> needs no line of
// its own, since Qt declares lists of known types itself.
Q_DECLARE_METATYPE(QMargins)

void TestVyoToolButton::initTestCase()
{
    // A failed check in initTestCase makes Qt Test skip the test functions, so they can rely on
    // the files being there.
    QVERIFY(m_dir.isValid());
    for (int i = 0; i < StateColours.size(); ++i) {
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(StateColours.at(i));
        const QString path = m_dir.filePath(QStringLiteral("state%1.png").arg(i));
        // PNG is lossless, so the colour read back from a rendered button still equals the entry
        // in StateColours exactly.
        QVERIFY(image.save(path));
        m_images << path;
    }
    QFile svg(m_dir.filePath(QStringLiteral("green.svg")));
    QVERIFY(svg.open(QIODevice::WriteOnly));
    // The fill equals Qt::green, index 1 in StateColours, which is why the svg row expects 1. The
    // file is flushed and closed when svg goes out of scope, before a test reads it.
    svg.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
              "<rect width=\"8\" height=\"8\" fill=\"#00ff00\"/></svg>");
}

void TestVyoToolButton::imageByState_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<int>("expected");
    // The form names the paths handed over: digits index the six colour files.
    QTest::newRow("no images, normal") << "" << true << false << false << -1;
    QTest::newRow("no images, checked hovered") << "" << true << true << true << -1;
    QTest::newRow("no images, disabled") << "" << false << false << false << -1;
    // With six paths the position picks the state: 0 normal, 1 hovered, 2 disabled, 3 checked, 4
    // checked and hovered. Disabled outranks the others, so disabled, checked and hovered together
    // still expect 2.
    QTest::newRow("six, normal") << "012345" << true << false << false << 0;
    QTest::newRow("six, hovered") << "012345" << true << false << true << 1;
    QTest::newRow("six, disabled") << "012345" << false << false << false << 2;
    QTest::newRow("six, checked") << "012345" << true << true << false << 3;
    QTest::newRow("six, checked hovered") << "012345" << true << true << true << 4;
    QTest::newRow("six, disabled checked hovered") << "012345" << false << true << true << 2;
    // Four paths mean normal, hovered, checked, checked and hovered. There is no disabled picture,
    // so that state falls back to the first. The digits 0134 put file 3 in third place, which
    // makes the checked row expect 3 and not 2.
    QTest::newRow("four, disabled shows a") << "0134" << false << false << false << 0;
    QTest::newRow("four, checked shows c") << "0134" << true << true << false << 3;
    QTest::newRow("four, checked hovered shows d") << "0134" << true << true << true << 4;
    // With three paths the third is the disabled picture, unlike the four-path form. Checked then
    // falls back to the first picture, and it does so even under hover, where the second might be
    // expected.
    QTest::newRow("three, checked shows a") << "012" << true << true << false << 0;
    QTest::newRow("three, checked hovered shows a") << "012" << true << true << true << 0;
    QTest::newRow("three, disabled shows c") << "012" << false << false << false << 2;
    QTest::newRow("two, hovered shows b") << "01" << true << false << true << 1;
    QTest::newRow("two, disabled shows a") << "01" << false << false << false << 0;
    // File 1 is used so that the expected value differs from 0, the index of the first colour.
    QTest::newRow("one, every state") << "1" << false << true << true << 1;
    QTest::newRow("svg image") << "s" << true << false << false << 1;
    // missing.png is never written, so loading it fails and the centre must stay transparent.
    QTest::newRow("path that does not load") << "x" << true << false << false << -1;
}

void TestVyoToolButton::imageByState()
{
    QFETCH(QString, form);
    QFETCH(bool, enabled);
    QFETCH(bool, checked);
    QFETCH(bool, hovered);
    QFETCH(int, expected);
    QStringList paths;
    // One character makes one path, so the length of the form selects the setImages overload. An
    // empty form leaves the button without images.
    for (const QChar c : form) {
        if (c == QLatin1Char('s'))
            paths << m_dir.filePath(QStringLiteral("green.svg"));
        else if (c == QLatin1Char('x'))
            paths << m_dir.filePath(QStringLiteral("missing.png"));
        else
            paths << m_images.at(c.digitValue());
    }
    VyoToolButton button;
    makeBare(button, Qt::ToolButtonIconOnly, QSize(32, 32));
    button.setImageSize(QSize(16, 16));
    setImageForm(button, paths, paths.size());
    // setChecked is ignored on a button that is not checkable, so this has to come first.
    button.setCheckable(true);
    button.setChecked(checked);
    button.setEnabled(enabled);
    // Sets the hover state directly, so the result does not depend on where the mouse pointer is.
    button.setButtonHovered(hovered);

    // A 16 x 16 image centred in the 32 x 32 button covers pixels 8 to 23 both ways, so (16, 16)
    // lies well inside it.
    QCOMPARE(stateImageAt(toolButtonPaint(button), QPoint(16, 16)), expected);
}

void TestVyoToolButton::enterAndLeaveTrackHover()
{
    VyoToolButton button;
    makeBare(button, Qt::ToolButtonIconOnly, QSize(32, 32));
    button.setImageSize(QSize(16, 16));
    button.setImages(m_images[0], m_images[1]);

    QEvent enter(QEvent::Enter);
    // sendEvent delivers at once, so the state can be checked on the next line without running an
    // event loop. Rendering afterwards shows that the hover state reaches the painting too.
    QApplication::sendEvent(&button, &enter);
    QVERIFY(VyoToolButtonTestAccess::buttonHovered(button));
    QCOMPARE(stateImageAt(toolButtonPaint(button), QPoint(16, 16)), 1);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    QVERIFY(!VyoToolButtonTestAccess::buttonHovered(button));
    QCOMPARE(stateImageAt(toolButtonPaint(button), QPoint(16, 16)), 0);
}

void TestVyoToolButton::textColourByState_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<QColor>("expected");
    // Colours set as normal red, checked green, hover blue, disabled magenta.
    QTest::newRow("normal") << true << false << false << QColor(Qt::red);
    QTest::newRow("hovered") << true << false << true << QColor(Qt::blue);
    QTest::newRow("checked") << true << true << false << QColor(Qt::green);
    QTest::newRow("checked hovered") << true << true << true << QColor(Qt::green);
    // All three conditions hold here, and the disabled colour must win. The row before it shows
    // checked winning over hover.
    QTest::newRow("disabled checked hovered") << false << true << true << QColor(Qt::magenta);
}

void TestVyoToolButton::textColourByState()
{
    QFETCH(bool, enabled);
    QFETCH(bool, checked);
    QFETCH(bool, hovered);
    QFETCH(QColor, expected);
    VyoToolButton button;
    makeBare(button, Qt::ToolButtonTextOnly, QSize(90, 40));
    // The large pixel size gives strokes wide enough to contain fully covered pixels, which
    // hasOpaquePixel depends on.
    button.setShowText(QStringLiteral("MW"), 32);
    // The arguments go normal, checked, hover, disabled, which differs from the order of the image
    // states.
    button.setFontColor(Qt::red, Qt::green, Qt::blue, Qt::magenta);
    button.setCheckable(true);
    button.setChecked(checked);
    button.setEnabled(enabled);
    button.setButtonHovered(hovered);

    const QImage image = toolButtonPaint(button);
    QVERIFY(hasOpaquePixel(image, expected));
    // Finding the expected colour is not enough: the other three must be absent, so text drawn
    // partly in another state's colour fails as well.
    for (const QColor &other : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue), QColor(Qt::magenta)})
        QVERIFY(other == expected || !hasOpaquePixel(image, other));
}

void TestVyoToolButton::layoutRects_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<int>("padding");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QRect>("image");
    QTest::addColumn<QList<QRect>>("textLines");
    const QMargins none;
    // Beside the icon the image is centred, then moved up by the top margin.
    QTest::newRow("beside, H 25, top 0") << int(Qt::ToolButtonTextBesideIcon) << QSize(80, 25) << none << 4 << 1
                                         << QRect(0, 4, 16, 16) << QList<QRect>{QRect(20, 0, 60, 25)};
    // Centring gives (25 - 16) / 2 = 4, less the top margin 2 leaves y = 2. The text starts at 3 +
    // 16 + 4 = 23 and is 80 - 23 - 5 = 52 wide and 25 - 2 = 23 high.
    QTest::newRow("beside, H 25, top 2") << int(Qt::ToolButtonTextBesideIcon) << QSize(80, 25)
                                         << QMargins(3, 2, 5, 0) << 4 << 1 << QRect(3, 2, 16, 16)
                                         << QList<QRect>{QRect(23, 2, 52, 23)};
    // A = 31 shared by two lines: 15 each, the bottom row left over.
    QTest::newRow("under, two lines, A 31")
        << int(Qt::ToolButtonTextUnderIcon) << QSize(40, 50) << QMargins(1, 1, 1, 0) << 2 << 2
        << QRect(12, 1, 16, 16) << QList<QRect>{QRect(1, 19, 38, 15), QRect(1, 34, 38, 15)};
    // Centred within the margins: 4 + (30 - 8 - 16) / 2 = 7. There is no text rectangle in this
    // style.
    QTest::newRow("icon only") << int(Qt::ToolButtonIconOnly) << QSize(30, 30) << QMargins(4, 4, 4, 4) << 2 << 1
                               << QRect(7, 7, 16, 16) << QList<QRect>{QRect()};
    // Text only shifts by the padding without narrowing.
    QTest::newRow("text only") << int(Qt::ToolButtonTextOnly) << QSize(60, 20) << QMargins(2, 0, 3, 0) << 5 << 1
                               << QRect() << QList<QRect>{QRect(7, 0, 55, 20)};
    // This style is laid out as neither image nor text, so both rectangles are empty.
    QTest::newRow("follow style") << int(Qt::ToolButtonFollowStyle) << QSize(60, 20) << none << 0 << 1 << QRect()
                                  << QList<QRect>{QRect()};
}

void TestVyoToolButton::layoutRects()
{
    QFETCH(int, style);
    QFETCH(QSize, size);
    QFETCH(QMargins, margins);
    QFETCH(int, padding);
    QFETCH(int, lines);
    QFETCH(QRect, image);
    QFETCH(QList<QRect>, textLines);
    LaidOutToolButton button;
    button.setToolButtonStyle(static_cast<Qt::ToolButtonStyle>(style));
    button.setFixedSize(size);
    button.setContentsMargins(margins);
    button.setImageSize(QSize(16, 16));
    button.setPaddingImageFont(padding);

    QCOMPARE(button.getImageRect(), image);
    // The line count is passed on each call because the height available to the text is divided by
    // it.
    for (int i = 0; i < lines; ++i)
        QCOMPARE(button.getTextRect(lines, i), textLines.at(i));
}

void TestVyoToolButton::adjustToContent_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("widthFrom"); // how the content width is made
    QTest::addColumn<QString>("heightFrom");
    // Image 20 x 10, padding 3, margins 1, 2, 3, 4 (left, top, right, bottom).
    QTest::newRow("under, first line not widest") << int(Qt::ToolButtonTextUnderIcon)
                                                  << "abcdefgh\nmuch wider second line" << "max(iw,first)"
                                                  << "lines+ih+p";
    // An empty text has a first line of width 0 but still counts as one line in the height.
    QTest::newRow("under, empty text") << int(Qt::ToolButtonTextUnderIcon) << "" << "iw" << "lines+ih+p";
    QTest::newRow("beside") << int(Qt::ToolButtonTextBesideIcon) << "ab" << "iw+first+p" << "max(ih,lines)";
    QTest::newRow("icon only") << int(Qt::ToolButtonIconOnly) << "ab" << "iw" << "ih";
    QTest::newRow("text only, two lines") << int(Qt::ToolButtonTextOnly) << "ab\nc" << "first" << "lines";
    QTest::newRow("follow style") << int(Qt::ToolButtonFollowStyle) << "ab" << "unchanged" << "unchanged";
}

void TestVyoToolButton::adjustToContent()
{
    QFETCH(int, style);
    QFETCH(QString, text);
    QFETCH(QString, widthFrom);
    QFETCH(QString, heightFrom);
    VyoToolButton button;
    button.setToolButtonStyle(static_cast<Qt::ToolButtonStyle>(style));
    button.setContentsMargins(1, 2, 3, 4);
    button.setImageSize(QSize(20, 10));
    button.setPaddingImageFont(3);
    button.setShowText(text, 14);
    // A known starting size, so that the follow style row can tell that nothing changed. In the
    // other rows the adjust calls must replace this fixed size.
    button.setFixedSize(111, 77);

    QFont font = button.font();
    // Must match the pixel size given to setShowText, or the expected widths and heights come from
    // another font.
    font.setPixelSize(14);
    const QFontMetrics metrics(font);
    const int first = metrics.horizontalAdvance(text.section(QLatin1Char('\n'), 0, 0));
    const int lines = (text.count(QLatin1Char('\n')) + 1) * metrics.height();
    // The values exclude the margins, which the comparisons add back. For "unchanged" that means
    // 111 - 4 = 107 here, then 1 + 107 + 3 = 111 again.
    const QMap<QString, int> widths = {{"max(iw,first)", qMax(20, first)}, {"iw", 20},
                                       {"iw+first+p", 20 + first + 3}, {"first", first}, {"unchanged", 111 - 4}};
    const QMap<QString, int> heights = {{"lines+ih+p", lines + 10 + 3}, {"max(ih,lines)", qMax(10, lines)},
                                        {"ih", 10}, {"lines", lines}, {"unchanged", 77 - 6}};

    button.adjustWidth();
    button.adjustHeight();

    QCOMPARE(button.width(), 1 + widths.value(widthFrom) + 3);
    QCOMPARE(button.height(), 2 + heights.value(heightFrom) + 4);
    // Guards the rule that the first line alone sets the width: had the second line counted, the
    // button would be at least as wide as this bound.
    if (text.contains(QLatin1String("wider")))
        QVERIFY(button.width() < 4 + metrics.horizontalAdvance(QStringLiteral("much wider second line")));
}

OCUVI_TEST_CLASS(TestVyoToolButton)
#include "tst_vyotoolbutton.moc"
