/*
 * Tests the small storyboard widgets one at a time, each built fresh inside its own test and
 * driven by synthetic mouse, help and click events. Results are read back through handlers,
 * signals, dynamic properties and pixels of a grabbed picture. The two header tests share a table
 * fixture whose fixed column widths make click positions predictable. Where a widget reacts later,
 * as with tool tips and the menu's deletion, the check polls instead of comparing at once.
 */
#include "studiodesk/storyboard/SourcePreviewDialog.h"
#include "studiodesk/storyboard/SourceThumbnailButton.h"
#include "studiodesk/storyboard/tests/SourceThumbnailButtonTestAccess.h"
#include "studiodesk/storyboard/StoryboardDragHandle.h"
#include "studiodesk/storyboard/StoryboardHeaderView.h"
#include "studiodesk/storyboard/StoryboardRowMenu.h"
#include "studiodesk/storyboard/StoryboardTableFrameOverlay.h"
#include "studiodesk/storyboard/SvgIconButton.h"

#include "TestSuite.h"

#include <QHelpEvent>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

namespace {

// A table whose header has the segment column, two content areas and a last column.
struct HeaderTable
{
    // The table takes the replacement header before sections 1 and 2 are named as content areas.
    // Four columns of 160 px end at 640 in an 800 px table, which leaves an empty strip on the
    // right for the click beyond the columns.
    HeaderTable()
    {
        table.setColumnCount(4);
        table.setRowCount(1);
        table.setHorizontalHeaderLabels({"Segment", "Camera", longName, "Narration"});
        header = new StoryboardHeaderView(Qt::Horizontal, &table);
        table.setHorizontalHeader(header);
        header->setChannelSections(1, 2);
        header->setFixedHeight(40);
        for (int c = 0; c < 4; ++c)
            table.setColumnWidth(c, 160);
        table.resize(800, 200);
        table.show();
    }

    // Asks the header's own geometry function for the icon, so the tests follow the gear if its
    // place in the section changes. For sections 0 and 3 this gives the spot where a gear would
    // be, which must act as plain header.
    QPoint gearCentre(int section) const
    {
        const QRect rect(header->sectionViewportPosition(section), 0, header->sectionSize(section), header->height());
        return StoryboardHeaderView::settingsIconRect(rect).center();
    }

    const QString longName = QString("A content area with a very long name indeed");
    QTableWidget table;
    StoryboardHeaderView *header = nullptr;
};

} // namespace

class TestStoryboardWidgets : public QObject
{
    Q_OBJECT

private slots:
    void headerGearAsksForSettings_data();
    void headerGearAsksForSettings();
    void headerToolTipsForElidedNames();
    void dragHandleReportsTheDrop();
    void frameOverlayClampsItsHeight();
    void svgButtonPlacesAndFadesItsIcon();
    void rowMenuReportsTheItemAndGoes();
    void thumbnailButtonDrawsItsPicture();
    void previewStaysOutOfTheWay();
};

// A reported value of -1 means the handler must not run, and clicks counts the ordinary
// sectionClicked signals. A gear press in an area gives no section click, even with no handler
// set, while the same spot in section 0 or 3 still counts as one.
void TestStoryboardWidgets::headerGearAsksForSettings_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<bool>("onGear");
    QTest::addColumn<bool>("withHandler");
    QTest::addColumn<int>("reported");
    QTest::addColumn<int>("clicks");

    QTest::newRow("gear of an area") << 1 << true << true << 1 << 0;
    QTest::newRow("gear of an area, no handler") << 2 << true << false << -1 << 0;
    QTest::newRow("an area's name") << 1 << false << true << -1 << 1;
    QTest::newRow("segment column") << 0 << true << true << -1 << 1;
    QTest::newRow("last column") << 3 << true << true << -1 << 1;
    // Section 5 does not exist; any value from 4 up selects the position right of the columns,
    // where there is no section to click.
    QTest::newRow("beyond the columns") << 5 << true << true << -1 << 0;
}

void TestStoryboardWidgets::headerGearAsksForSettings()
{
    QFETCH(int, section);
    QFETCH(bool, onGear);
    QFETCH(bool, withHandler);
    QFETCH(int, reported);
    QFETCH(int, clicks);

    HeaderTable t;
    QVERIFY(QTest::qWaitForWindowExposed(&t.table));
    int reportedSection = -1;
    QRect reportedRect;
    if (withHandler)
        t.header->setSettingsHandler([&](int index, const QRect &rect) {
            reportedSection = index;
            reportedRect = rect;
        });
    QSignalSpy clicked(t.header, &QHeaderView::sectionClicked);
    // This gives x = 700, between the columns' end at 640 and the table's edge at 800.
    QPoint at(4 * 160 + 60, 20);   // past the last column
    // Positions are worked out only for real sections. An offset of 20 px from the left lands on
    // the name, and y = 20 is the middle of the 40 px header.
    if (section < 4)
        at = onGear ? t.gearCentre(section) : QPoint(t.header->sectionViewportPosition(section) + 20, 20);
    QTest::mouseClick(t.header->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(reportedSection, reported);
    QCOMPARE(clicked.size(), clicks);
    // The handler gets the icon's rectangle in global coordinates, so the click is mapped the same
    // way before comparing. One pixel of slack covers the rounding of an integer centre.
    if (reported >= 0) {
        QCOMPARE(reportedRect.size(), QSize(24, 24));
        QVERIFY((reportedRect.center() - t.header->viewport()->mapToGlobal(at)).manhattanLength() <= 1);
    }
}

void TestStoryboardWidgets::headerToolTipsForElidedNames()
{
    HeaderTable t;
    QVERIFY(QTest::qWaitForWindowExposed(&t.table));
    // Sends the help event straight to the viewport, so no hover delay has to pass.
    const auto askAt = [&](int section) {
        const QPoint pos(t.header->sectionViewportPosition(section) + 20, 20);
        QHelpEvent help(QEvent::ToolTip, pos, t.header->viewport()->mapToGlobal(pos));
        QCoreApplication::sendEvent(t.header->viewport(), &help);
    };
    // Section 2 holds the long name, which does not fit in 160 px, and section 1 holds a short one
    // that does. The order matters: the second request proves something only while a tip is
    // already showing. Both checks poll because QToolTip may change its visibility with a delay.
    askAt(2);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), t.longName);
    askAt(1);
    QTRY_VERIFY(!QToolTip::isVisible());
}

void TestStoryboardWidgets::dragHandleReportsTheDrop()
{
    QWidget host;
    auto *handle = new StoryboardDragHandle(&host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(handle->size(), QSize(12, 16));
    QCOMPARE(handle->cursor().shape(), Qt::SizeVerCursor);
    QVERIFY(QFile::exists(handle->property("svgIconPath").toString()));
    QList<QPoint> drops;
    QTest::mouseClick(handle, Qt::LeftButton);   // no handler yet: nothing to call
    // Only a left press followed by a left release may report. The release at y = 40 lies below
    // the 16 px handle and still counts, as a drop normally ends outside it. The right-button pair
    // and the lone release must add nothing, so exactly one global point remains.
    handle->setReleaseHandler([&](const QPoint &global) { drops << global; });
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(5, 40));
    QTest::mousePress(handle, Qt::RightButton, {}, QPoint(3, 3));
    QTest::mouseRelease(handle, Qt::RightButton, {}, QPoint(3, 3));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(3, 3));   // a release without its press
    QCOMPARE(drops, QList<QPoint>{handle->mapToGlobal(QPoint(5, 40))});
}

void TestStoryboardWidgets::frameOverlayClampsItsHeight()
{
    StoryboardTableFrameOverlay overlay;
    // The size is set first because the content height is clamped to the widget's own: 500 becomes
    // 300, and -4 becomes 0.
    overlay.resize(400, 300);
    QVERIFY(overlay.testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(overlay.property("cornerRadius").toInt(), 10);
    overlay.setContentHeight(500);
    QCOMPARE(overlay.contentHeight(), 300);
    QCOMPARE(overlay.property("contentHeight").toInt(), 300);
    overlay.setContentHeight(-4);
    QCOMPARE(overlay.contentHeight(), 0);

    // Below the framed height the panel's colour hides the table.
    overlay.setContentHeight(120);
    // The frame now ends at y = 120. The point (200, 200) is below it and shows the panel's
    // colour, while (0, 60) is on the frame's left edge and shows the border colour.
    const QImage picture = overlay.grab().toImage();
    QCOMPARE(picture.pixelColor(200, 200), QColor("#F8F9FB"));
    QCOMPARE(picture.pixelColor(0, 60), QColor("#E0E4EB"));
}

void TestStoryboardWidgets::svgButtonPlacesAndFadesItsIcon()
{
    QTemporaryDir dir;
    const QString svg = dir.filePath("square.svg");
    QFile file(svg);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<svg xmlns='http://www.w3.org/2000/svg' width='18' height='18'>"
               "<rect width='18' height='18' fill='#000000'/></svg>");
    // Closed before the button gets the path, so the whole drawing is written out by the time it
    // is read.
    file.close();

    SvgIconButton button("Sync content areas");
    // The white background makes the faded icon's colour computable, and the white text leaves the
    // icon as the only dark part.
    button.setStyleSheet("QPushButton { background: #FFFFFF; border: none; color: #FFFFFF; }");
    button.resize(240, 40);
    button.setSvgIcon(svg, QSize(18, 18));
    QCOMPARE(button.property("svgIconPath").toString(), svg);
    QCOMPARE(button.property("svgIconSize").toSize(), QSize(18, 18));

    // Icon and text centred as a pair, the text 4 pixels right of the icon.
    const int textWidth = button.fontMetrics().horizontalAdvance(button.text());
    const QRect icon = button.iconRect();
    QCOMPARE(icon.size(), QSize(18, 18));
    // The pair is icon, gap and text. With a text 100 px wide it takes 122 px, runs from 59 to 181
    // and has its middle at 120, half the button's width. Two pixels of slack allow for rounding.
    const int pairLeft = icon.left();
    const int pairRight = icon.left() + 18 + 4 + textWidth;
    QVERIFY(qAbs((pairLeft + pairRight) / 2 - 120) <= 2);

    const QColor enabled = button.grab().toImage().pixelColor(icon.center());
    QCOMPARE(enabled, QColor(Qt::black));
    button.setEnabled(false);
    const QColor faded = button.grab().toImage().pixelColor(icon.center());
    // A disabled icon keeps 45 % of its opacity, so black over white gives 255 * 0.55, about 140.
    QVERIFY2(qAbs(faded.red() - 140) <= 3, qPrintable(faded.name()));   // 55 % of white over black

    button.setSvgIcon(svg, QSize(18, 18), Qt::AlignLeft);
    QVERIFY(button.iconRect().left() < pairLeft);
}

void TestStoryboardWidgets::rowMenuReportsTheItemAndGoes()
{
    // The menu deletes itself after a choice, so a QPointer is used to see it go. There are fewer
    // icon paths than labels on purpose: the third item must still appear, with an empty path.
    QPointer<StoryboardRowMenu> menu =
        new StoryboardRowMenu({"Insert segment above", "Insert segment below", "Delete segment"},
                              {"icons/above.svg", "icons/below.svg"});
    QCOMPARE(menu->size(), QSize(222, 124));
    const QList<QPushButton *> items = menu->findChildren<QPushButton *>("storyboardRowMenuItem");
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.at(2)->accessibleName(), QString("Delete segment"));
    const QList<QLabel *> icons = menu->findChildren<QLabel *>("storyboardRowMenuItemIcon");
    QCOMPARE(icons.at(1)->property("svgIconPath").toString(), QString("icons/below.svg"));
    QCOMPARE(icons.at(2)->property("svgIconPath").toString(), QString());

    QList<int> chosen;
    menu->setActionHandler([&](int index) {
        // A failing QVERIFY leaves only this lambda. The index is then not stored, and the
        // comparison after the click fails as well. The menu must still exist here, as the handler
        // reads it.
        QVERIFY(!menu->isVisible());   // closed before the handler runs
        chosen << index;
    });
    menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    // The click runs the handler before it returns, but the deletion comes later, so the null
    // check has to wait.
    items.at(1)->click();
    QCOMPARE(chosen, QList<int>{1});
    QTRY_VERIFY(menu.isNull());

    // Without a handler a click still closes it.
    QPointer<StoryboardRowMenu> silent = new StoryboardRowMenu({"One"}, {});
    silent->show();
    silent->findChild<QPushButton *>("storyboardRowMenuItem")->click();
    QTRY_VERIFY(silent.isNull());
}

void TestStoryboardWidgets::thumbnailButtonDrawsItsPicture()
{
    SourceThumbnailButton button;
    button.resize(82, 48);
    CurrentSceneSourceOption option;
    option.sourceId = "pic";
    QImage red(160, 90, QImage::Format_RGB32);
    red.fill(Qt::red);
    option.thumbnail = red;
    button.setSourceOption(option, 1, false);
    QCOMPARE(SourceThumbnailButtonTestAccess::renderedPixelRatio(button), button.devicePixelRatioF());
    // The picture is kept at the button's full size in device pixels, with no bars left for the
    // differing proportions of 160 x 90 and 82 x 48.
    QCOMPARE(SourceThumbnailButtonTestAccess::thumbnail(button).size(), QSize(82, 48) * button.devicePixelRatioF());
    QCOMPARE(button.grab().toImage().pixelColor(41, 24), QColor(Qt::red));

    // A cell without a source: the placeholder, not the old picture.
    button.showPlaceholder();
    QVERIFY(button.grab().toImage().pixelColor(41, 24) != QColor(Qt::red));
}

void TestStoryboardWidgets::previewStaysOutOfTheWay()
{
    SourcePreviewDialog preview;
    // The dialog is never shown; the flags and attributes alone must say that it takes neither
    // focus nor mouse input from the window under it.
    QVERIFY(preview.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(preview.windowFlags().testFlag(Qt::WindowTransparentForInput));
    QVERIFY(preview.testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(preview.testAttribute(Qt::WA_TransparentForMouseEvents));
}

// The moc output is included after the class because a Q_OBJECT class declared in a source file
// needs its generated code in the same file.
OCUVI_TEST_CLASS(TestStoryboardWidgets)

#include "tst_storyboardwidgets.moc"
