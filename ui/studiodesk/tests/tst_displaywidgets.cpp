// The painted display widgets: the picture progress bar (setter rules, fill,
// a bar without a range), the gradient text's size, the shadow card, the
// slider block's time text, the two delete confirmations and the busy veil.
#include "studiodesk/CCustomizeProgressBar.h"
#include "studiodesk/ColorfulTextWidget.h"
#include "studiodesk/CommonShadowWidget.h"
#include "studiodesk/CustomSliderBlock.h"
#include "studiodesk/DeleteSelectedTip.h"
#include "studiodesk/DeleteVideoClipsTipDlg.h"
#include "vyocommonlib/widgets/PopupLoadingDlgWithMask.h"

#include "TestSuite.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The track is flat and is compared exactly, while the textured fill is only checked against a
// colour range.
const QColor kProgressTrack(QStringLiteral("#EBEEF5"));

// The fill's texture is blue throughout; the track is a pale grey.
bool isProgressFill(const QColor &colour)
{
    // The track colour fails on both counts: its blue is 245 and its red 235, well above the limit
    // of 112.
    return colour.blue() == 255 && colour.red() < 0x70;
}

// Searches nested children as well and returns the first button with exactly this text, or null,
// which the caller has to check.
QPushButton *buttonWithText(QWidget *parent, const QString &text)
{
    for (QPushButton *button : parent->findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

} // namespace

class TestDisplayWidgets : public QObject
{
    Q_OBJECT

private slots:
    void progressSetters();
    void progressFill_data();
    void progressFill();
    void gradientTextSize();
    void shadowCard();
    void sliderBlockTime_data();
    void sliderBlockTime();
    void deleteTip();
    void deleteDialog_data();
    void deleteDialog();
    void loadingVeilSpinner();
};

// Values that break a setter's rule are ignored as a whole, not clamped, so each bad call is
// followed by a check that the earlier value still stands.
void TestDisplayWidgets::progressSetters()
{
    CCustomizeProgressBar bar;
    bar.setRange(0, 10);
    bar.setRange(5, 2);
    QCOMPARE(bar.maximum(), 10);
    // The negative minimum also discards the valid maximum of 20: the range stays 0 to 10.
    bar.setRange(-1, 20);
    QCOMPARE(bar.minimum(), 0);
    QCOMPARE(bar.maximum(), 10);
    // An empty range, with both ends equal, is accepted.
    bar.setRange(3, 3);
    QCOMPARE(bar.minimum(), 3);
    QCOMPARE(bar.maximum(), 3);
    // 4 lies above the maximum of 3 and is still stored; the limit is applied when the bar is
    // painted. The negative value is dropped.
    bar.setValue(4);
    bar.setValue(-2);
    QCOMPARE(bar.value(), 4);
    bar.setRadius(5);
    bar.setRadius(0);
    bar.setRadius(-3);
    QCOMPARE(bar.radius(), 5);
}

void TestDisplayWidgets::progressFill_data()
{
    QTest::addColumn<int>("maximum");   // 0: no range set
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("fillEnd");   // the first column of bare track; 0: no fill
    // The bar is 200 pixels wide, so 5 of 10 fills 200 * 5 / 10 = 100 columns.
    QTest::newRow("half") << 10 << 5 << 100;
    QTest::newRow("none") << 10 << 0 << 0;
    // 30 of 10 would be 600 columns; the fill stops at the bar's width of 200.
    QTest::newRow("past the maximum") << 10 << 30 << 200;
    QTest::newRow("no range yet") << 0 << 5 << 0;
}

void TestDisplayWidgets::progressFill()
{
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(int, fillEnd);
    CCustomizeProgressBar bar;
    bar.resize(200, 8);
    // For the row without a range the setter is not called at all, so the bar is painted in the
    // state it was constructed in.
    if (maximum > 0)
        bar.setRange(0, maximum);
    bar.setValue(value);
    bar.setRadius(4);
    const QImage picture = bar.grab().toImage();
    // The columns keep 10 pixels away from the fill's edge at 100 and from the rounded ends, where
    // blended pixels would match neither colour. Row 4 is the middle of the 8-pixel height.
    for (int x : {10, 50, 90, 110, 150, 190}) {
        const QColor colour = picture.pixelColor(x, 4);
        if (x < fillEnd)
            QVERIFY2(isProgressFill(colour), qPrintable(QString::number(x)));
        else
            QVERIFY2(colour == kProgressTrack, qPrintable(QString::number(x)));
    }
}

void TestDisplayWidgets::gradientTextSize()
{
    QFont font;
    font.setPixelSize(24);
    ColorfulTextWidget empty(QString(), font);
    // An empty text must give no width instead of a minimum size.
    QCOMPARE(empty.width(), 0);
    const QString text = QStringLiteral(" + 5 Points");
    ColorfulTextWidget label(text, font);
    const QFontMetricsF metrics(font);
    // The advance and the height are fractional and are cut to whole pixels, so the expected size
    // has to be cut the same way.
    QCOMPARE(label.size(), QSize(int(metrics.horizontalAdvance(text)), int(metrics.height())));
    // The text is filled with the gradient: blue at its start.
    const QImage picture = label.grab().toImage();
    bool blueish = false;
    // Only the first third is scanned, where the gradient is still blue, and the search ends at
    // the first match. Most pixels there may be background between the strokes.
    for (int x = 0; x < picture.width() / 3 && !blueish; ++x) {
        for (int y = 0; y < picture.height() && !blueish; ++y) {
            const QColor colour = picture.pixelColor(x, y);
            blueish = colour.blue() > 200 && colour.red() < 120;
        }
    }
    QVERIFY(blueish);
}

// The card fills the inside of the margins; the margins hold its shadow only.
void TestDisplayWidgets::shadowCard()
{
    QWidget backdrop;
    backdrop.resize(300, 200);
    backdrop.setAutoFillBackground(true);
    QPalette palette = backdrop.palette();
    // On black the pale card stands out clearly from its surroundings.
    palette.setColor(QPalette::Window, Qt::black);
    backdrop.setPalette(palette);
    auto *card = new CommonShadowWidget(&backdrop);
    auto *content = new QLabel(card);
    content->setFixedSize(100, 40);
    card->layout()->addWidget(content);
    card->move(50, 50);
    card->showOnTop();
    backdrop.show();
    QVERIFY(QTest::qWaitForWindowExposed(&backdrop));
    // The margins are 9 left, 11 right, 6 above and 14 below, which makes 120 by 60 around the 100
    // by 40 label.
    QCOMPARE(card->size(), QSize(9 + 100 + 11, 6 + 40 + 14));
    const QImage picture = backdrop.grab().toImage();
    // The point (110, 53) lies 3 pixels into the 6-pixel top margin, so the white of the card must
    // not reach it.
    QCOMPARE(picture.pixelColor(50 + 60, 50 + 3).name(), QStringLiteral("#000000"));
    // The point (63, 76) is 4 pixels inside the card's left edge and halfway down its 40 pixels,
    // where the margins no longer matter.
    const QColor inside = picture.pixelColor(50 + 9 + 4, 50 + 6 + 20);
    QVERIFY2(inside.red() > 240 && inside.green() > 240 && inside.blue() > 240, qPrintable(inside.name()));
}

void TestDisplayWidgets::sliderBlockTime_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("text");
    // Milliseconds are cut, not rounded: 999 is still second 0, and 61500 further down is 61
    // seconds, shown as 01:01.
    QTest::newRow("999") << 999 << "00:00";
    QTest::newRow("1000") << 1000 << "00:01";
    QTest::newRow("60000") << 60000 << "01:00";
    QTest::newRow("61500") << 61500 << "01:01";
    // Minutes do not roll over into hours: 6000000 ms are 6000 seconds, or 100 minutes.
    QTest::newRow("100 minutes") << 6000000 << "100:00";
    QTest::newRow("negative keeps the text") << -1 << "00:07";
}

void TestDisplayWidgets::sliderBlockTime()
{
    QFETCH(int, ms);
    QFETCH(QString, text);
    CustomSliderBlock block;
    QCOMPARE(block.size(), QSize(38, 60));
    QCOMPARE(block.timeText(), QStringLiteral("00:00"));
    // Sets "00:07" first, so the negative row can tell a kept text from one reset to "00:00".
    block.setTime(7000);
    block.setTime(ms);
    QCOMPARE(block.timeText(), text);
}

void TestDisplayWidgets::deleteTip()
{
    DeleteSelectedTip tip;
    QSignalSpy asked(&tip, &DeleteSelectedTip::sig_toShowConfirmDeleteDlg);
    QCOMPARE(tip.size(), QSize(82, 47));
    tip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tip));
    // The leave event is sent directly, so the test does not depend on where the real pointer is.
    QEvent leaveEvent(QEvent::Leave);
    QApplication::sendEvent(&tip, &leaveEvent);
    QVERIFY(!tip.isVisible());
    QCOMPARE(asked.count(), 0);

    tip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tip));
    bool hiddenFirst = false;
    // The handler runs inside the emit, so it sees whether the tip was already hidden when it
    // asked for the confirmation.
    connect(&tip, &DeleteSelectedTip::sig_toShowConfirmDeleteDlg, [&] { hiddenFirst = !tip.isVisible(); });
    QTest::mouseClick(tip.findChild<QPushButton *>(), Qt::LeftButton);
    QCOMPARE(asked.count(), 1);
    QVERIFY(hiddenFirst);
}

void TestDisplayWidgets::deleteDialog_data()
{
    QTest::addColumn<bool>("indexSet");
    QTest::addColumn<QString>("choice");
    // A list instead of one number, so that no signal, one signal and a repeated signal can be
    // told apart.
    QTest::addColumn<QList<int>>("reported");
    QTest::newRow("delete") << true << "Delete" << QList<int>{3};
    QTest::newRow("cancel") << true << "Cancel" << QList<int>{};
    // Without setIndex the dialog reports index 0.
    QTest::newRow("delete without an index") << false << "Delete" << QList<int>{0};
}

void TestDisplayWidgets::deleteDialog()
{
    QFETCH(bool, indexSet);
    QFETCH(QString, choice);
    QFETCH(QList<int>, reported);
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    // The guarded pointer turns null when the dialog deletes itself, and the last line of the test
    // waits for that.
    QPointer<DeleteVideoClipsTipDlg> dialog = new DeleteVideoClipsTipDlg(&owner);
    QCOMPARE(dialog->size(), QSize(168, 89));
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    if (indexSet)
        dialog->setIndex(3);
    QList<int> seen;
    connect(dialog, &DeleteVideoClipsTipDlg::sig_deleteVideoClip, [&seen](int index) { seen << index; });
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QPushButton *button = buttonWithText(dialog, choice);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(seen, reported);
    // The deletion may only come with a later turn of the event loop, so it is waited for.
    QTRY_VERIFY(!dialog);
}

// The busy veil over a paused recording: a centred box whose spinner runs on
// every showing, over a faint grey veil.
void TestDisplayWidgets::loadingVeilSpinner()
{
    QWidget owner;
    owner.resize(800, 600);
    owner.show();
    QPointer<PopupLoadingDlgWithMask> veil =
        new PopupLoadingDlgWithMask(QSize(800, 600), QSize(100, 100), QStringLiteral("Loading"), &owner);
    veil->show();
    QVERIFY(QTest::qWaitForWindowExposed(veil));
    auto *box = veil->findChild<QWidget *>(QStringLiteral("loadingBox"));
    QVERIFY(box);
    // Centred in the veil: (800 - 100) / 2 = 350 across and (600 - 100) / 2 = 250 down.
    QCOMPARE(box->geometry(), QRect(350, 250, 100, 100));
    auto *spinner = veil->findChild<QLabel *>(QStringLiteral("loadingAnimation"));
    QVERIFY(spinner && spinner->movie());
    QMovie *movie = spinner->movie();
    QVERIFY(movie->isValid());
    QCOMPARE(movie->scaledSize(), QSize(50, 50));
    QTRY_COMPARE(movie->state(), QMovie::Running);
    // Stopped by hand so that the second show has to start it again; otherwise it might just have
    // kept running while hidden.
    movie->stop();
    veil->hide();
    veil->show();
    QTRY_COMPARE(movie->state(), QMovie::Running);
    // This corner is outside the box, so it shows the bare veil.
    const QColor corner = veil->grab().toImage().pixelColor(4, 4);
    QCOMPARE(corner.alpha(), 30);
    // At alpha 30 a premultiplied grey of 128 is held as about 15 and read back as 127 or 128,
    // hence the small tolerance.
    QVERIFY(qAbs(corner.red() - 128) <= 2 && corner.red() == corner.blue());
    veil->close();
    QTRY_VERIFY(!veil);
}

OCUVI_TEST_CLASS(TestDisplayWidgets)
#include "tst_displaywidgets.moc"
