#include "widgets/CustomPictureBtn.h"
#include "widgets/CustomizeIconButton.h"

#include "TestSuite.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QRect kIconRect(4, 4, 32, 32);
const QRect kTextRect(50, 0, 140, 40);
const QPoint kIconCentre(20, 20);

const QColor kNormalText(0x20, 0x40, 0x80);
const QColor kHoverText(0x20, 0xA0, 0x40);
const QColor kCheckedText(0xA0, 0x20, 0x80);
const QColor kDisabledText(0x80, 0x80, 0x20);

QImage filled(const QColor &colour, QSize size = QSize(16, 16))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

bool holdsColour(const QImage &image, const QRect &area, const QColor &colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) == colour)
                return true;
        }
    }
    return false;
}

int firstColumnWith(const QImage &image, const QColor &colour)
{
    for (int x = 0; x < image.width(); ++x) {
        if (holdsColour(image, QRect(x, 0, 1, image.height()), colour))
            return x;
    }
    return -1;
}

int lastColumnWith(const QImage &image, const QColor &colour)
{
    for (int x = image.width() - 1; x >= 0; --x) {
        if (holdsColour(image, QRect(x, 0, 1, image.height()), colour))
            return x;
    }
    return -1;
}

void sendEnter(QWidget *widget)
{
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(widget, &enter);
}

void sendLeave(QWidget *widget)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
}

const QStringList kLooks{QStringLiteral("normal"), QStringLiteral("hover"), QStringLiteral("pressed"),
                         QStringLiteral("disabled")};
const QStringList kLookColours{QStringLiteral("#101010"), QStringLiteral("#202020"), QStringLiteral("#303030"),
                               QStringLiteral("#404040")};

QString overallStyle(int look)
{
    return QStringLiteral("CustomizeIconButton{background:%1;}").arg(kLookColours.at(look));
}

QString textStyle(int look)
{
    return QStringLiteral("QLabel{color:%1;}").arg(kLookColours.at(look));
}

QString iconPath(int look)
{
    return QStringLiteral("/pictures/%1.png").arg(kLooks.at(look));
}

} // namespace

class TestStateButtons : public QObject
{
    Q_OBJECT

private slots:
    void pictureStates_data();
    void pictureStates();
    void pictureLayoutCentredOnce();
    void pictureFitsIconAndText();
    void pictureImagePath();
    void iconButtonLooks_data();
    void iconButtonLooks();
    void iconButtonParts();
};

void TestStateButtons::pictureStates_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<QString>("images");   // n: normal, c: checked, d: disabled, h: hover
    QTest::addColumn<QColor>("icon");      // invalid: no icon drawn
    QTest::addColumn<QColor>("text");

    const QColor none;
    const QString all = QStringLiteral("ncdh");
    QTest::newRow("normal") << false << true << false << all << QColor(Qt::red) << kNormalText;
    QTest::newRow("hovered") << false << true << true << all << QColor(Qt::yellow) << kHoverText;
    QTest::newRow("hovered, no hover image") << false << true << true << "ncd" << QColor(Qt::red) << kHoverText;
    QTest::newRow("checked") << true << true << false << all << QColor(Qt::green) << kCheckedText;
    QTest::newRow("checked and hovered") << true << true << true << all << QColor(Qt::green) << kCheckedText;
    QTest::newRow("checked and disabled") << true << false << false << all << QColor(Qt::green) << kCheckedText;
    QTest::newRow("checked, no checked image") << true << true << false << "ndh" << none << kCheckedText;
    QTest::newRow("disabled") << false << false << false << all << QColor(Qt::blue) << kDisabledText;
    QTest::newRow("disabled, no disabled image") << false << false << false << "nch" << QColor(Qt::red)
                                                 << kDisabledText;
    QTest::newRow("no normal image") << false << true << false << "cdh" << none << kNormalText;
    QTest::newRow("no normal image, checked") << true << true << false << "cdh" << none << kCheckedText;
}

void TestStateButtons::pictureStates()
{
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    QFETCH(bool, hovered);
    QFETCH(QString, images);
    QFETCH(QColor, icon);
    QFETCH(QColor, text);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString normalPath = dir.filePath(QStringLiteral("normal.png"));
    QVERIFY(filled(Qt::red).save(normalPath));

    CustomPictureBtn button;
    button.resize(200, 40);
    button.setCheckable(true);
    button.setCustomImg(images.contains('n') ? normalPath : QString(), kIconRect);
    if (images.contains('c'))
        button.setCheckedIcon(filled(Qt::green));
    if (images.contains('d'))
        button.setDisabledIcon(filled(Qt::blue));
    if (images.contains('h'))
        button.setHoverIcon(filled(Qt::yellow));
    QFont font;
    font.setPixelSize(28);
    font.setBold(true);
    button.setFont(font);
    button.setFontColor(kNormalText, kHoverText, kCheckedText, kDisabledText);
    button.setCustomText(QStringLiteral("MMMM"), kTextRect);

    button.setChecked(checked);
    button.setEnabled(enabled);
    if (hovered)
        sendEnter(&button);

    const QImage picture = button.grab().toImage();
    const QColor drawn = picture.pixelColor(kIconCentre);
    if (icon.isValid()) {
        QCOMPARE(drawn, icon);
    } else {
        for (const QColor &colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue), QColor(Qt::yellow)})
            QVERIFY2(drawn != colour, qPrintable(drawn.name()));
    }
    for (const QColor &colour : {kNormalText, kHoverText, kCheckedText, kDisabledText})
        QCOMPARE(holdsColour(picture, kTextRect, colour), colour == text);

    sendLeave(&button);
    if (checked || !enabled)
        return;
    QVERIFY(holdsColour(button.grab().toImage(), kTextRect, kNormalText));
}

// Without rectangles icon and text are centred as one group on the first
// paint; a later resize keeps that layout.
void TestStateButtons::pictureLayoutCentredOnce()
{
    const QColor textColour(0, 0, 255);
    CustomPictureBtn button(filled(Qt::red, QSize(20, 20)), QStringLiteral("HH"), 6, nullptr, false);
    QFont font;
    font.setPixelSize(20);
    font.setBold(true);
    button.setFont(font);
    button.setFontColor(textColour);
    button.resize(200, 40);

    QImage picture = button.grab().toImage();
    const int iconLeft = firstColumnWith(picture, Qt::red);
    const int textRight = lastColumnWith(picture, textColour);
    QVERIFY(iconLeft > 0);
    QVERIFY(textRight > iconLeft + 26);
    QVERIFY2(qAbs(iconLeft - (199 - textRight)) <= 3, qPrintable(QStringLiteral("%1 %2").arg(iconLeft).arg(textRight)));
    QCOMPARE(picture.pixelColor(iconLeft + 10, 20), QColor(Qt::red));

    button.resize(300, 40);
    picture = button.grab().toImage();
    QCOMPARE(firstColumnWith(picture, Qt::red), iconLeft);
    QCOMPARE(lastColumnWith(picture, textColour), textRight);
}

void TestStateButtons::pictureFitsIconAndText()
{
    const QImage image = filled(Qt::red, QSize(20, 24));
    CustomPictureBtn fitted(image, QStringLiteral("Record"), 6);
    QCOMPARE(fitted.height(), 24);
    QCOMPARE(fitted.minimumSize(), fitted.maximumSize());
    QVERIFY(fitted.width() > 20 + 6);

    QFont large;
    large.setPixelSize(40);
    fitted.setFont(large);
    fitted.resizeWithIconAndText();
    QCOMPARE(fitted.height(), 40);

    CustomPictureBtn notFitted(image, QStringLiteral("Record"), 6, nullptr, false);
    CustomPictureBtn noText(image, QString(), 6);
    for (CustomPictureBtn *button : {&notFitted, &noText})
        QCOMPARE(button->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

void TestStateButtons::pictureImagePath()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("icon.png"));
    QVERIFY(filled(Qt::red).save(path));

    CustomPictureBtn button;
    button.resize(200, 40);
    button.setCustomImg(path, kIconRect);
    QCOMPARE(button.grab().toImage().pixelColor(kIconCentre), QColor(Qt::red));

    // An empty path only moves the icon.
    button.setCustomImg(QString(), kIconRect.translated(100, 0));
    QImage picture = button.grab().toImage();
    QCOMPARE(picture.pixelColor(kIconCentre + QPoint(100, 0)), QColor(Qt::red));
    QVERIFY(picture.pixelColor(kIconCentre) != QColor(Qt::red));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^CustomPictureBtn: cannot read image")));
    button.setCustomImg(dir.filePath(QStringLiteral("gone.png")), kIconRect);
    picture = button.grab().toImage();
    QVERIFY(!holdsColour(picture, picture.rect(), Qt::red));
}

void TestStateButtons::iconButtonLooks_data()
{
    QTest::addColumn<QString>("actions");   // E enter, L leave, P press, R release, F release far, D disable, N enable
    QTest::addColumn<bool>("pressedLook");
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("clicks");

    QTest::newRow("at start") << "" << true << 0 << 0;
    QTest::newRow("hovered") << "E" << true << 1 << 0;
    QTest::newRow("left again") << "EL" << true << 0 << 0;
    QTest::newRow("pressed") << "EP" << true << 2 << 0;
    QTest::newRow("clicked") << "EPR" << true << 1 << 1;
    QTest::newRow("released past the drag distance") << "EPF" << true << 1 << 0;
    QTest::newRow("disabled") << "D" << true << 3 << 0;
    QTest::newRow("disabled and hovered") << "DE" << true << 3 << 0;
    QTest::newRow("disabled click") << "DEPR" << true << 3 << 0;
    QTest::newRow("enabled again") << "DN" << true << 0 << 0;
    QTest::newRow("pressed while disabled, released enabled") << "DPNR" << true << 0 << 0;
    QTest::newRow("no pressed look keeps the hover look") << "EP" << false << 1 << 0;
}

void TestStateButtons::iconButtonLooks()
{
    QFETCH(QString, actions);
    QFETCH(bool, pressedLook);
    QFETCH(int, look);
    QFETCH(int, clicks);

    CustomizeIconButton button(QSize(16, 16), QStringLiteral("Go"), 4, nullptr, true);
    button.setIconImage(iconPath(0), iconPath(1), pressedLook ? iconPath(2) : QString(), iconPath(3));
    button.setOveralStyle(overallStyle(0), overallStyle(1), pressedLook ? overallStyle(2) : QString(),
                          overallStyle(3));
    button.setTextStyle(textStyle(0), textStyle(1), pressedLook ? textStyle(2) : QString(), textStyle(3));
    button.setGeometry(300, 300, 200, 40);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy clicked(&button, &CustomizeIconButton::clicked);

    const QPoint pressAt(5, 20);
    for (const QChar action : actions) {
        switch (action.toLatin1()) {
        case 'E': sendEnter(&button); break;
        case 'L': sendLeave(&button); break;
        case 'P': QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, pressAt); break;
        case 'R': QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, pressAt + QPoint(2, 1)); break;
        case 'F': QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, pressAt + QPoint(40, 0)); break;
        case 'D': button.setEnabled(false); break;
        case 'N': button.setEnabled(true); break;
        default: QFAIL("unknown action");
        }
    }

    const QList<QLabel *> labels = button.findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(labels.size(), 2);
    QCOMPARE(button.styleSheet(), overallStyle(look));
    QCOMPARE(labels.at(0)->styleSheet(),
             QStringLiteral("QLabel{background:transparent; border:none; image:url(%1);}").arg(iconPath(look)));
    QCOMPARE(labels.at(1)->styleSheet(), textStyle(look));
    QCOMPARE(button.grab().toImage().pixelColor(2, 2), QColor(kLookColours.at(look)));
    QCOMPARE(clicked.count(), clicks);
    QVERIFY(button.isEnabled());
}

void TestStateButtons::iconButtonParts()
{
    CustomizeIconButton button(QSize(16, 18), QStringLiteral("Go"), 7, nullptr, true);
    button.resize(200, 40);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));

    const QList<QLabel *> labels = button.findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(labels.size(), 2);
    QLabel *icon = labels.at(0);
    QLabel *text = labels.at(1);
    QCOMPARE(icon->size(), QSize(16, 18));
    QCOMPARE(icon->property("state").toString(), QStringLiteral("normal"));
    QCOMPARE(text->text(), QStringLiteral("Go"));
    QCOMPARE(text->x() - icon->geometry().right() - 1, 7);
    // Centred: as much room left of the icon as right of the text.
    QVERIFY(qAbs(icon->x() - (200 - text->geometry().right() - 1)) <= 1);

    CustomizeIconButton leftAligned(QSize(16, 18), QStringLiteral("Go"), 7, nullptr, false);
    leftAligned.resize(200, 40);
    leftAligned.show();
    QVERIFY(QTest::qWaitForWindowExposed(&leftAligned));
    const QList<QLabel *> plain = leftAligned.findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(plain.at(0)->x() < icon->x());
}

OCUVI_TEST_CLASS(TestStateButtons)
#include "tst_statebuttons.moc"
