/*
 * Tests a dialog that offers either the sources of a channel or the pages of a document as tiles,
 * together with the two free functions that find and render a source's picture. A test fills the
 * dialog through showSourceChoices or showPageChoices, finds its parts by object name, and reads
 * the choice back through selectedSourceId or selectedPage. The last call decides the mode, and
 * clicking a tile both selects and accepts. Layout, painting and dragging are checked on shown
 * windows, while labels and picture lookup need no dialog at all.
 */
#include "studiodesk/storyboard/CurrentSceneSourceSelectorDialog.h"

#include "TestSuite.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

CurrentSceneSourceOption option(const QString &id, const QString &name, int type, const QString &ext = QString())
{
    CurrentSceneSourceOption o;
    o.sourceId = id;
    o.name = name;
    o.sourceType = type;
    o.ext = ext;
    return o;
}

// Source ids count from zero, so "s1" is the second tile. A count of 0 gives a named channel
// without sources, which a test can fill itself.
CurrentSceneStoryboardChannel channelWith(int sources)
{
    CurrentSceneStoryboardChannel channel;
    channel.channelId = "c1";
    channel.name = "Main";
    for (int i = 0; i < sources; ++i)
        channel.sources << option(QString("s%1").arg(i), QString("Clip %1").arg(i), 3, ".mp4");
    return channel;
}

// The result follows the order of the child widgets, and the tests index into it as the display
// order.
QList<QToolButton *> tiles(const CurrentSceneSourceSelectorDialog &dialog, const char *name)
{
    return dialog.findChildren<QToolButton *>(QString::fromLatin1(name));
}

// The default size has a 2:1 shape, wider than the page tiles, so scaling it to cover a tile has
// to crop the sides.
QImage solidPicture(const QColor &color, const QSize &size = QSize(40, 20))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// The file lives only as long as dir, which removes its contents when destroyed; the caller has to
// keep dir while the path is in use.
QString savePicture(const QTemporaryDir &dir, const QString &name, const QColor &color)
{
    const QString path = dir.filePath(name);
    solidPicture(color).save(path);
    return path;
}

// Stands for pages without a picture: the length of the list alone sets the number of pages.
QStringList emptyPaths(int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths << QString();
    return paths;
}

// Works in device pixels: a 112 x 64 thumbnail at ratio 2 is a 224 x 128 image, probed at (112,
// 64).
QColor centre(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

class TestSourceSelector : public QObject
{
    Q_OBJECT

private slots:
    void bodyFitsTheSources_data();
    void bodyFitsTheSources();
    void typeLabels_data();
    void typeLabels();
    void extensionLabels_data();
    void extensionLabels();
    void sourceTilesShowNameAndExtension();
    void tilesPaintTheirState();
    void pagesAreClamped_data();
    void pagesAreClamped();
    void pageTilesShowPicturesOrPlaceholder();
    void clickAcceptsWithTheChoice();
    void escapeAndCloseReject();
    void imageComesFromPageThenPictureThenFile();
    void thumbnailSizesAndPicture_data();
    void thumbnailSizesAndPicture();
    void liesOverTheStoryboardPanelAndDrags();
};

void TestSourceSelector::bodyFitsTheSources_data()
{
    QTest::addColumn<int>("sources");
    QTest::addColumn<int>("bodyHeight");
    QTest::addColumn<bool>("scrolls");

    // The unscrolled heights fit 144 + 104 for each further tile: three give 144 + 208 = 352. Five
    // would need 560, so the body stops at 448 and scrolls.
    QTest::newRow("none keeps one tile's room") << 0 << 144 << false;
    QTest::newRow("one") << 1 << 144 << false;
    QTest::newRow("three") << 3 << 352 << false;
    QTest::newRow("five scroll") << 5 << 448 << true;
}

void TestSourceSelector::bodyFitsTheSources()
{
    QFETCH(int, sources);
    QFETCH(int, bodyHeight);
    QFETCH(bool, scrolls);

    CurrentSceneSourceSelectorDialog dialog;
    dialog.showSourceChoices(channelWith(sources), QString());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QCOMPARE(dialog.size(), QSize(1120, 640));
    QCOMPARE(dialog.findChild<QWidget *>("sourceSelectorBody")->height(), bodyHeight);
    // The panel is 72 pixels taller than the body, so three sources give 352 + 72 = 424.
    QCOMPARE(dialog.findChild<QWidget *>("sourceSelectorPanel")->size(), QSize(620, bodyHeight + 72));
    QCOMPARE(tiles(dialog, "sourceChoice").size(), sources);
    QCOMPARE(dialog.findChild<QLabel *>("sourceSelectorSubtitle")->text(),
             QString("Main %1 %2 sources").arg(QChar(0x00B7)).arg(sources));
    QCOMPARE(dialog.windowTitle(), QString("Select source for Main"));

    auto *bar = dialog.findChild<QScrollBar *>("sourceSelectorIndependentScrollBar");
    QTRY_COMPARE(bar->isEnabled(), scrolls);
    QCOMPARE(bar->width(), 4);
    if (scrolls) {
        // The separate bar has to drive the scroll area: setting it to its end must bring the
        // area's own bar to the same value.
        bar->setValue(bar->maximum());
        auto *scroll = dialog.findChild<QScrollArea *>("sourceSelectorScroll");
        QCOMPARE(scroll->verticalScrollBar()->value(), bar->maximum());
    }
}

void TestSourceSelector::typeLabels_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("label");

    // 9 and -1 lie outside the known types on either side and have to reach the general label.
    const QList<std::pair<int, const char *>> table{{0, "Image"},    {1, "Camera"},       {2, "Camera"},
                                                   {3, "Video"},    {4, "Audio"},        {5, "Document"},
                                                   {6, "Document"}, {7, "Screen share"}, {8, "Screen share"},
                                                   {9, "Content source"}, {-1, "Content source"}};
    for (const auto &[type, label] : table)
        QTest::addRow("type %d", type) << type << QString(label);
}

void TestSourceSelector::typeLabels()
{
    QFETCH(int, type);
    QFETCH(QString, label);
    QCOMPARE(CurrentSceneSourceSelectorDialog::sourceTypeLabel(type), label);
}

void TestSourceSelector::extensionLabels_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("label");

    // Blanks are trimmed, leading dots dropped and the rest put in upper case: " .. " has nothing
    // left and gives an empty label.
    QTest::newRow(".mp4 and a blank") << ".mp4 " << "MP4";
    QTest::newRow("two dots") << "..pdf" << "PDF";
    QTest::newRow("no dot") << "docx" << "DOCX";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("dots only") << " .. " << "";
}

void TestSourceSelector::extensionLabels()
{
    QFETCH(QString, ext);
    QFETCH(QString, label);
    QCOMPARE(CurrentSceneSourceSelectorDialog::sourceExtensionLabel(ext), label);
}

void TestSourceSelector::sourceTilesShowNameAndExtension()
{
    CurrentSceneStoryboardChannel channel = channelWith(0);
    const QString longName = QString("A very long source name ").repeated(8) + "end";
    // The first source has neither name nor extension: its tile falls back to the label of type 2,
    // "Camera", and gets no extension label. The second name has 195 characters, too long for its
    // label.
    channel.sources << option("cam", "", 2) << option("long", longName, 3, ".mov");
    CurrentSceneSourceSelectorDialog dialog;
    dialog.showSourceChoices(channel, "long");

    const QList<QToolButton *> shown = tiles(dialog, "sourceChoice");
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0]->accessibleName(), QString("Camera"));
    QCOMPARE(shown[0]->findChild<QLabel *>("sourceChoiceName")->text(), QString("Camera"));
    QVERIFY(!shown[0]->findChild<QLabel *>("sourceChoiceExtension"));
    QVERIFY(!shown[0]->isChecked());

    QCOMPARE(shown[1]->accessibleName(), longName);
    // The cut is in the middle, so both the start and the end of the name survive around the
    // ellipsis. The accessible name above stays whole.
    const QString elided = shown[1]->findChild<QLabel *>("sourceChoiceName")->text();
    QVERIFY(elided.contains(QChar(0x2026)));
    QVERIFY(elided.startsWith("A very") && elided.endsWith("end"));
    QCOMPARE(shown[1]->findChild<QLabel *>("sourceChoiceExtension")->text(), QString("MOV"));
    QVERIFY(shown[1]->isChecked());
    QCOMPARE(shown[1]->findChild<QLabel *>("sourceChoiceThumbnail")->size(), QSize(112, 64));
}

void TestSourceSelector::tilesPaintTheirState()
{
    CurrentSceneSourceSelectorDialog dialog;
    dialog.showSourceChoices(channelWith(2), "s1");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QList<QToolButton *> shown = tiles(dialog, "sourceChoice");
    // A negative x counts from the right edge, so -10 probes the tile's background near that edge
    // whatever its width.
    const auto pixel = [](QWidget *tile, int x, int y) {
        return tile->grab().toImage().pixelColor(x < 0 ? tile->width() + x : x, y);
    };
    QToolButton *plain = shown[0];
    QToolButton *checked = shown[1];
    const int middle = plain->height() / 2;

    QCOMPARE(pixel(plain, -10, middle), QColor("#FFFFFF"));
    QCOMPARE(pixel(plain, plain->width() / 2, 0), QColor("#E1E6EF"));
    QCOMPARE(pixel(checked, -10, middle), QColor("#F8F9FF"));
    // Probed one pixel row further down than the plain border, so the checked border has to reach
    // the second row.
    QCOMPARE(pixel(checked, checked->width() / 2, 1), QColor("#4B57FF"));
    // Sets the hover attribute by hand instead of moving the cursor; the following grab repaints
    // the tile and has to show the hover colour.
    plain->setAttribute(Qt::WA_UnderMouse);
    QCOMPARE(pixel(plain, -10, middle), QColor("#FAFBFF"));
}

void TestSourceSelector::pagesAreClamped_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("selected");

    // Page numbers count from 1 and are pulled into the range: 0 becomes 1 and 9 of 7 becomes 7.
    // With no pages the selection is still 1.
    QTest::newRow("page 0 of 7") << 7 << 0 << 1;
    QTest::newRow("page 9 of 7") << 7 << 9 << 7;
    QTest::newRow("page 4 of 7") << 7 << 4 << 4;
    QTest::newRow("no pages") << 0 << 5 << 1;
}

void TestSourceSelector::pagesAreClamped()
{
    QFETCH(int, pages);
    QFETCH(int, current);
    QFETCH(int, selected);

    CurrentSceneSourceSelectorDialog dialog;
    // No event loop runs between this call and the checks, so switching modes has to clear the
    // source id and take the old tiles out of the object tree at once, or findChildren would still
    // find them.
    dialog.showSourceChoices(channelWith(2), "s1");   // page mode replaces it
    dialog.showPageChoices("Slides", emptyPaths(pages), current);
    QCOMPARE(dialog.selectedPage(), selected);
    QVERIFY(dialog.selectedSourceId().isEmpty());
    QVERIFY(tiles(dialog, "sourceChoice").isEmpty());
    QCOMPARE(dialog.windowTitle(), QString("Select page for Slides"));

    const QList<QToolButton *> shown = tiles(dialog, "pageChoice");
    QCOMPARE(shown.size(), pages);
    auto *grid = qobject_cast<QGridLayout *>(dialog.findChild<QWidget *>("sourceChoices")->layout());
    QVERIFY(grid);
    for (int i = 0; i < pages; ++i) {
        QCOMPARE(shown[i]->text(), QString("Page %1").arg(i + 1));
        QCOMPARE(shown[i]->isChecked(), i + 1 == selected);
        int row, column, rowSpan, columnSpan;
        // Pages fill the grid row by row, three to a row: index 5, page 6, sits in row 1, column
        // 2.
        grid->getItemPosition(grid->indexOf(shown[i]), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(row, i / 3);
        QCOMPARE(column, i % 3);
    }
}

void TestSourceSelector::pageTilesShowPicturesOrPlaceholder()
{
    QTemporaryDir dir;
    const QString red = savePicture(dir, "p1.png", Qt::red);
    CurrentSceneSourceSelectorDialog dialog;
    // Covers a readable picture, a path to a file that does not exist and an empty path; the last
    // two must both end in the placeholder.
    dialog.showPageChoices("Slides", {red, dir.filePath("missing.png"), QString()}, 1);

    const QList<QToolButton *> shown = tiles(dialog, "pageChoice");
    QCOMPARE(shown.size(), 3);
    const QImage first = shown[0]->icon().pixmap(QSize(152, 86)).toImage();
    // Covering 152 x 86 scales the 40 x 20 picture to 172 x 86 and crops the excess width. Fitting
    // it inside would give 152 x 76 and leave bars, and the corner pixel would not be red.
    QCOMPARE(first.size(), QSize(152, 86));
    QCOMPARE(first.pixelColor(0, 0), QColor(Qt::red));   // covers the whole tile
    for (int i : {1, 2}) {
        const QImage placeholder = shown[i]->icon().pixmap(QSize(152, 86)).toImage();
        QCOMPARE(placeholder.pixelColor(0, 0), QColor("#EEF1F7"));
        QVERIFY(placeholder != QImage(placeholder.size(), placeholder.format()));
    }
}

void TestSourceSelector::clickAcceptsWithTheChoice()
{
    CurrentSceneSourceSelectorDialog sources;
    sources.showSourceChoices(channelWith(3), "s0");
    QSignalSpy accepted(&sources, &QDialog::accepted);
    // open() returns at once, unlike exec(), so the test can go on to click a tile in the modal
    // dialog.
    sources.open();
    QVERIFY(QTest::qWaitForWindowExposed(&sources));
    QTest::mouseClick(tiles(sources, "sourceChoice")[2], Qt::LeftButton);
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(sources.result(), int(QDialog::Accepted));
    QCOMPARE(sources.selectedSourceId(), QString("s2"));

    CurrentSceneSourceSelectorDialog pages;
    pages.showPageChoices("Slides", emptyPaths(5), 2);
    pages.open();
    QVERIFY(QTest::qWaitForWindowExposed(&pages));
    // Tile index 4 is page 5, since selectedPage counts from 1.
    QTest::mouseClick(tiles(pages, "pageChoice")[4], Qt::LeftButton);
    QCOMPARE(pages.result(), int(QDialog::Accepted));
    QCOMPARE(pages.selectedPage(), 5);
}

void TestSourceSelector::escapeAndCloseReject()
{
    CurrentSceneSourceSelectorDialog dialog;
    // An id that matches no source checks no tile, yet it is kept as the selection and still
    // returned after a rejection.
    dialog.showSourceChoices(channelWith(3), "gone");
    for (const QAbstractButton *tile : tiles(dialog, "sourceChoice"))
        QVERIFY(!tile->isChecked());
    QSignalSpy rejected(&dialog, &QDialog::rejected);

    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(dialog.selectedSourceId(), QString("gone"));

    // The same dialog is opened again after Escape, so the spy's count goes on to 2 with the close
    // button.
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.findChild<QPushButton *>("sourceSelectorClose"), Qt::LeftButton);
    QCOMPARE(rejected.count(), 2);
    QVERIFY(!dialog.isVisible());
}

void TestSourceSelector::imageComesFromPageThenPictureThenFile()
{
    QTemporaryDir dir;
    CurrentSceneSourceOption o;
    // Each place a picture can come from has its own colour, so the colour of the result tells
    // which one was used: red for the page, green for the picture in memory, blue for the file.
    o.pageThumbnailPaths = QStringList{savePicture(dir, "page1.png", Qt::red), dir.filePath("missing.png")};
    o.thumbnail = solidPicture(Qt::green);
    o.thumbnailResourcePath = savePicture(dir, "thumb.png", Qt::blue);
    // A null image gives an invalid colour, so a missing picture fails the comparison instead of
    // reading a pixel that is not there.
    const auto colour = [](const QImage &image) { return image.isNull() ? QColor() : image.pixelColor(0, 0); };

    QCOMPARE(colour(sourceOptionImage(o, 1)), QColor(Qt::red));
    // The green and blue pictures are still available here, but they stand only for page 1; a
    // later page without a readable picture stays null.
    QVERIFY(sourceOptionImage(o, 2).isNull());   // no fallback past page 1
    // From here on the sources are taken away one by one, so that each step uncovers the next in
    // the order.
    o.pageThumbnailPaths[0] = dir.filePath("unreadable.png");
    QCOMPARE(colour(sourceOptionImage(o, 1)), QColor(Qt::green));
    o.thumbnail = QImage();
    QCOMPARE(colour(sourceOptionImage(o, 1)), QColor(Qt::blue));
    o.thumbnailResourcePath = dir.filePath("nothing.png");
    QVERIFY(sourceOptionImage(o, 1).isNull());
    // Page 0 has no entry in the one-based page list and must give a null image too.
    QVERIFY(sourceOptionImage(o, 0).isNull());
}

void TestSourceSelector::thumbnailSizesAndPicture_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("framed");
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<bool>("placeholder");
    QTest::addColumn<QColor>("centreColour");

    QTest::newRow("ratio 1, picture") << 1.0 << false << true << false << QColor(Qt::red);
    QTest::newRow("ratio 2, picture") << 2.0 << false << true << false << QColor(Qt::red);
    QTest::newRow("ratio 1, framed") << 1.0 << true << true << false << QColor(Qt::red);
    QTest::newRow("ratio 2, framed") << 2.0 << true << true << false << QColor(Qt::red);
    // A ratio under 1 is raised to 1, so 0.5 still gives 112 x 64 pixels, not 56 x 32.
    QTest::newRow("ratio below 1 counts as 1") << 0.5 << false << true << false << QColor(Qt::red);
    QTest::newRow("no picture: neutral box") << 2.0 << false << false << false << QColor("#DDE3F2");
    // The placeholder flag wins over a picture that is present, so the centre shows the
    // placeholder's colour instead of red.
    QTest::newRow("placeholder over a picture") << 1.0 << true << true << true << QColor("#F3F5F9");
}

void TestSourceSelector::thumbnailSizesAndPicture()
{
    QFETCH(qreal, ratio);
    QFETCH(bool, framed);
    QFETCH(bool, withPicture);
    QFETCH(bool, placeholder);
    QFETCH(QColor, centreColour);

    CurrentSceneSourceOption o;
    // Covering 112 x 64 with this 4:1 picture scales it to 256 x 64 and crops the width. Without a
    // picture the option stays empty and the neutral box shows.
    if (withPicture)
        o.thumbnail = solidPicture(Qt::red, QSize(400, 100));   // wider than the tile: cropped to cover
    const QPixmap pixmap = renderSourceOptionThumbnail(o, 1, QSize(112, 64), 6, ratio, framed, false, placeholder);
    const qreal scale = std::max<qreal>(1.0, ratio);
    // The size is in device pixels: ratio 2 gives 224 x 128, and the pixmap carries the ratio so
    // that it is still drawn at 112 x 64.
    QCOMPARE(pixmap.size(), QSize(qRound(112 * scale), qRound(64 * scale)));
    QCOMPARE(pixmap.devicePixelRatio(), scale);
    QCOMPARE(centre(pixmap), centreColour);

    const QImage image = pixmap.toImage();
    const QColor corner = image.pixelColor(0, 0);
    QVERIFY2(corner.alpha() < 255, "the rounded corner stays see-through");
    if (framed) {
        const QColor rim = image.pixelColor(image.width() / 2, 0);
        // The rim is compared with some slack, less than 12 per channel on red and blue, instead
        // of an exact colour.
        QVERIFY2(qAbs(rim.red() - 0xD8) < 12 && qAbs(rim.blue() - 0xE6) < 12, qPrintable(rim.name()));
    }
}

void TestSourceSelector::liesOverTheStoryboardPanelAndDrags()
{
    QWidget editor;
    editor.setGeometry(100, 80, 1300, 800);
    auto *panel = new QWidget(&editor);
    panel->setObjectName("storyboardPanel");
    // The panel is offset inside the editor, so a dialog placed at the editor's corner instead of
    // the panel's fails the position check below.
    panel->setGeometry(30, 40, 1200, 700);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));

    CurrentSceneSourceSelectorDialog dialog(&editor);
    dialog.showSourceChoices(channelWith(1), QString());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_COMPARE(dialog.pos(), panel->mapToGlobal(QPoint(0, 0)));

    QWidget *titleBar = dialog.findChild<QWidget *>("sourceSelectorTitleBar");
    const QPoint start = dialog.pos();
    // Builds the events by hand to set both the button that changed and the buttons held: a move
    // has no changed button, and a release no longer counts its button as held. The global
    // position is mapped at the time of sending.
    const auto send = [titleBar](QEvent::Type type, const QPoint &local, Qt::MouseButton button,
                                 Qt::MouseButtons held) {
        QMouseEvent event(type, local, titleBar->mapToGlobal(local), button, held, Qt::NoModifier);
        QApplication::sendEvent(titleBar, &event);
    };
    // A drag with the right button must not move the dialog; its release ends the gesture before
    // the left one begins.
    send(QEvent::MouseButtonPress, QPoint(10, 10), Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseMove, QPoint(60, 40), Qt::NoButton, Qt::RightButton);
    QCOMPARE(dialog.pos(), start);
    send(QEvent::MouseButtonRelease, QPoint(60, 40), Qt::RightButton, Qt::NoButton);

    send(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(60, 40), Qt::NoButton, Qt::LeftButton);
    // If the move has already shifted the dialog by (50, 30), this same local point now maps that
    // much further on the screen. The final position holds only if the release does not move the
    // dialog a second time.
    send(QEvent::MouseButtonRelease, QPoint(60, 40), Qt::LeftButton, Qt::NoButton);
    // The shift is the pointer's way from (10, 10) to (60, 40), not the pointer's position itself.
    QCOMPARE(dialog.pos(), start + QPoint(50, 30));
}

OCUVI_TEST_CLASS(TestSourceSelector)

#include "tst_sourceselector.moc"
