// The space tree: rows with their logos (kinds, emoji sprite, the download
// cache and its safe file names) and the chooser's tree, pop-up and closing.
#include "LocalServiceProcess.h"
#include "SpaceTreeComboBoxTestAccess.h"
#include "SpaceTreeTestAccess.h"
#include "PublishFixture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"

#include "studiodesk/spacetree/SpaceLogoCache.h"
#include "studiodesk/spacetree/SpaceTreeComboBox.h"
#include "studiodesk/spacetree/SpaceTreeItemWidget.h"
#include "studiodesk/spacetree/SpaceTreeView.h"
#include "studiodesk/spacetree/SpaceTreeWidget.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QToolTip>
#include <QtTest>

#include <memory>

namespace {

// This is a ceiling, not a delay: the wait ends as soon as the row stops downloading, so only a
// stuck download costs the full time.
const int kDownloadWaitMs = 15000;

// Encodes in memory. QBuffer writes straight into bytes, so the array is complete once save()
// returns.
QByteArray pngOf(const QColor &color, QSize size = QSize(40, 40))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QColor centreOf(const QPixmap &logo)
{
    // Samples the middle, for example pixel (10, 10) of a 20 x 20 logo, because scaling can blend
    // colours near the edges of an emoji cell.
    return logo.toImage().pixelColor(logo.width() / 2, logo.height() / 2);
}

ShowSpaceInfo teamRow(const QString &logo, const QString &name = QStringLiteral("North"))
{
    // The values go in by position, so their order must follow the struct's. The id is the fixed
    // "s1" and the last two fields stay empty, since these tests vary only logo and name.
    return {logo, name, QStringLiteral("s1"), QString(), QString()};
}

// The emoji sprite (2 x 2 cells of 66 px: red, green / blue, yellow) and its
// index beside the test program, as the studio has them beside its own.
class EmojiFiles
{
public:
    // Writes both files at once. An instance must exist before the row under test is built, and
    // the test without files simply creates none.
    explicit EmojiFiles(const QByteArray &index)
    {
        QDir().mkpath(SpaceTreeItemWidget::emojiFolder());
        // A new QImage holds undefined pixels. The four rectangles below cover all 132 x 132 of
        // them, so no clearing is needed.
        QImage sprite(132, 132, QImage::Format_ARGB32);
        QPainter painter(&sprite);
        painter.fillRect(0, 0, 66, 66, Qt::red);
        painter.fillRect(66, 0, 66, 66, Qt::green);
        painter.fillRect(0, 66, 66, 66, Qt::blue);
        painter.fillRect(66, 66, 66, 66, Qt::yellow);
        // The painter has to let go of the image before it is saved.
        painter.end();
        sprite.save(spritePath(), "PNG");
        // The local QFile closes when the constructor returns, which puts the index on disk before
        // a row can look for it.
        QFile file(indexPath());
        file.open(QIODevice::WriteOnly);
        file.write(index);
    }
    ~EmojiFiles()
    {
        QFile::remove(spritePath());
        QFile::remove(indexPath());
        // rmdir() removes the folder only when it is empty, so other files kept there survive.
        QDir().rmdir(SpaceTreeItemWidget::emojiFolder());
    }
    static QString spritePath() { return SpaceTreeItemWidget::emojiFolder() + QStringLiteral("/emojis.png"); }
    static QString indexPath() { return SpaceTreeItemWidget::emojiFolder() + QStringLiteral("/emoji.apple.ts"); }
};

} // namespace

// Tests single rows against one local HTTP service that lives for the whole class. Q_OBJECT in a
// .cpp file is why the .moc include at the end is needed.
class TestSpaceTreeRow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void logoKinds_data();
    void logoKinds();
    void emojiCells_data();
    void emojiCells();
    void remoteLogoIsDownloadedOnceAndCached();
    void failedOrNonPictureDownloadLeavesNoCacheFile_data();
    void failedOrNonPictureDownloadLeavesNoCacheFile();
    void cacheNamesStayInTheFolder();
    void nameElidesAndShortClickIsConsumed();

private:
    // Joins plain strings, so path must begin with a slash.
    QString logoUrl(const QString &path) const { return m_service->baseUrl().toString() + path; }
    bool serve(const QString &path, const QByteArray &bytes, int status = 200);
    static bool waitForDownload(SpaceTreeItemWidget &row);

    std::unique_ptr<LocalServiceProcess> m_service;
};

void TestSpaceTreeRow::initTestCase()
{
    // A failed check in initTestCase() makes Qt Test skip the test functions, so none of them runs
    // against a settings store that is not isolated or without the service.
    QVERIFY(settingsStoreIsIsolated());
    m_service = std::make_unique<LocalServiceProcess>(studioTestHome().path() + QStringLiteral("/space-logo-service"));
    QVERIFY2(m_service->start(), qPrintable(m_service->output()));
}

void TestSpaceTreeRow::cleanupTestCase()
{
    m_service.reset();
    QDir(SpaceLogoCache::folder()).removeRecursively();
}

void TestSpaceTreeRow::init()
{
    // Qt Test calls init() before each data row as well as each function. The rows that share
    // /logos/bad.png therefore cannot find a file left by the row before.
    QDir(SpaceLogoCache::folder()).removeRecursively();
}

bool TestSpaceTreeRow::serve(const QString &path, const QByteArray &bytes, int status)
{
    // The body travels as base64 because JSON cannot hold raw bytes. The content type says
    // image/png even for the HTML body, so a row has to judge the bytes and not the header.
    // Calling this again for the same path changes what later downloads get.
    return m_service->script(QJsonObject{{QStringLiteral("path"), path},
                                         {QStringLiteral("status"), status},
                                         {QStringLiteral("bodyBase64"), QString::fromLatin1(bytes.toBase64())},
                                         {QStringLiteral("contentType"), QStringLiteral("image/png")},
                                         {QStringLiteral("times"), 0}});
}

bool TestSpaceTreeRow::waitForDownload(SpaceTreeItemWidget &row)
{
    // qWaitFor() keeps the event loop turning, which the download needs to finish. It also gives
    // true at once for a row that never started one, so a test that cares checks isDownloading()
    // first.
    return QTest::qWaitFor([&row] { return !row.isDownloading(); }, TestSuite::guardMs(kDownloadWaitMs));
}

void TestSpaceTreeRow::logoKinds_data()
{
    QTest::addColumn<QString>("logo");
    // The kind is passed as an int so that the enum needs no meta-type declaration.
    QTest::addColumn<int>("kind");
    using Kind = SpaceTreeItemWidget::SpaceLogoKind;
    QTest::newRow("empty") << QString() << int(Kind::Default);
    QTest::newRow("emoji") << "e:1f600" << int(Kind::Emoji);
    QTest::newRow("https") << "https://cdn.example.org/logo.png" << int(Kind::Remote);
    // "site:8443" contains "e:", the emoji marker, yet the address must still count as remote.
    QTest::newRow("host ending in e, with port") << "https://cdn.example.site:8443/l.png" << int(Kind::Remote);
    QTest::newRow("http upper case") << "HTTP://cdn.example.org/l.png" << int(Kind::Remote);
    QTest::newRow("file url") << "file:///etc/passwd" << int(Kind::Refused);
    // This ends in a complete emoji code, but the foreign scheme decides and the text is refused.
    QTest::newRow("other scheme") << "ftp://example.org/e:1f600" << int(Kind::Refused);
    QTest::newRow("local path") << "/home/user/logo.png" << int(Kind::Refused);
    // A drive letter looks like a one-letter URL scheme and must not be taken for an address.
    QTest::newRow("drive path") << "c:/logo.png" << int(Kind::Refused);
    QTest::newRow("resource") << ":/surface/resources/surface/spacetree/folder.png" << int(Kind::Resource);
    // The scheme has to stand at the start; finding "http" somewhere in the text is not enough.
    QTest::newRow("text with http inside") << "not http at all" << int(Kind::Refused);
    QTest::newRow("very long") << QString(100000, QLatin1Char('x')) << int(Kind::Refused);
}

// A refused kind never reads the file and shows the default team picture.
void TestSpaceTreeRow::logoKinds()
{
    QFETCH(QString, logo);
    QFETCH(int, kind);
    QCOMPARE(int(SpaceTreeItemWidget::logoKind(logo)), kind);
    // Only these two kinds build a row here. A remote one would start a real download, and emoji
    // rows depend on files that emojiCells() sets up.
    if (kind == int(SpaceTreeItemWidget::SpaceLogoKind::Refused)
        || kind == int(SpaceTreeItemWidget::SpaceLogoKind::Default)) {
        SpaceTreeItemWidget row(teamRow(logo));
        // The pictures are compared as QImage, which compares pixels; QPixmap has no such
        // comparison.
        QCOMPARE(row.logo().toImage(), QPixmap(SpaceTreeItemWidget::DefaultLogo).toImage());
        QVERIFY(!row.isDownloading());
    }
}

void TestSpaceTreeRow::emojiCells_data()
{
    QTest::addColumn<QByteArray>("index");
    QTest::addColumn<bool>("files");
    QTest::addColumn<QString>("logo");
    QTest::addColumn<QColor>("centre"); // invalid: an empty logo; transparent: the default picture
    // Each pair is column, then row. "1f600":[1,0] means the cell at x = 66, y = 0, which is
    // green; "1f601":[0,1] is x = 0, y = 66, blue. "99aa" has numbers without brackets and must
    // not be read as a pair.
    const QByteArray index = "export default {\"1f600\":[1,0],\"1f601\":[0,1],\"2764\":[1,1],\"99aa\":1,1 ok}";
    QTest::newRow("column 1 row 0") << index << true << "e:1f600" << QColor(Qt::green);
    QTest::newRow("column 0 row 1") << index << true << "e:1f601" << QColor(Qt::blue);
    // Cutting at the first "e:" would leave "e:2764", which the index lacks. Cutting at the last
    // leaves "2764", cell [1,1], yellow.
    QTest::newRow("after the last e:") << index << true << "xe:e:2764" << QColor(Qt::yellow);
    QTest::newRow("not found") << index << true << "e:abcdef" << QColor();
    QTest::newRow("no bracketed pair") << index << true << "e:99aa" << QColor();
    QTest::newRow("empty code") << index << true << "e:" << QColor();
    // Cell [9,9] would begin at pixel 594 of a sprite 132 pixels wide, so the result is an empty
    // logo and not a clipped one.
    QTest::newRow("cell outside the sprite") << QByteArray("{\"1f602\":[9,9]}") << true << "e:1f602" << QColor();
    // Missing files and a missing code differ: without files the row falls back to the default
    // picture, while an unknown code leaves the logo empty.
    QTest::newRow("files missing") << index << false << "e:1f600" << QColor(Qt::transparent);
}

void TestSpaceTreeRow::emojiCells()
{
    QFETCH(QByteArray, index);
    QFETCH(bool, files);
    QFETCH(QString, logo);
    QFETCH(QColor, centre);
    // Declared before the row so that it is destroyed after it; the files stay in place for as
    // long as the row lives.
    std::unique_ptr<EmojiFiles> emoji;
    if (files)
        emoji = std::make_unique<EmojiFiles>(index);
    SpaceTreeItemWidget row(teamRow(logo));
    // Validity is tested first. QColor(Qt::transparent) is a valid colour, so the two markers
    // cannot be confused.
    if (!centre.isValid()) {
        QVERIFY(row.logo().isNull());
    } else if (centre == QColor(Qt::transparent)) {
        QCOMPARE(row.logo().toImage(), QPixmap(SpaceTreeItemWidget::DefaultLogo).toImage());
    } else {
        QCOMPARE(row.logo().size(), QSize(20, 20));
        QCOMPARE(centreOf(row.logo()), centre);
    }
}

// A second row with the same address takes the cached file, also after the
// picture behind the address changed; deleting the file downloads it again.
void TestSpaceTreeRow::remoteLogoIsDownloadedOnceAndCached()
{
    QVERIFY(serve(QStringLiteral("/logos/north.png"), pngOf(Qt::red)));
    const QString address = logoUrl(QStringLiteral("/logos/north.png"));
    {
        SpaceTreeItemWidget row(teamRow(address));
        // The constructor starts the download, and its result can arrive only through the event
        // loop. Both checks here therefore see the state in between: downloading, with an empty
        // logo and not the default one.
        QVERIFY(row.isDownloading());
        QVERIFY(row.logo().isNull());
        QVERIFY(waitForDownload(row));
        QCOMPARE(row.logo().size(), QSize(20, 20));
        QCOMPARE(centreOf(row.logo()), QColor(Qt::red));
    }
    const QString cached = SpaceLogoCache::fileFor(address);
    QVERIFY(QFile::exists(cached));
    // Exactly one file may be there, so a download that left a second copy under another name
    // would fail here.
    QCOMPARE(QDir(SpaceLogoCache::folder()).entryList(QDir::Files), QStringList{QFileInfo(cached).fileName()});

    // The service now answers blue, so red in the next row can have come only from the cached
    // file.
    QVERIFY(serve(QStringLiteral("/logos/north.png"), pngOf(Qt::blue)));
    SpaceTreeItemWidget again(teamRow(address));
    // A cached logo is ready when the constructor returns, without a turn of the event loop.
    QVERIFY(!again.isDownloading());
    QCOMPARE(centreOf(again.logo()), QColor(Qt::red));

    // The row "again" is still alive and shows red, yet the new row downloads. The file on disk
    // alone decides whether an address counts as cached.
    QFile::remove(cached);
    SpaceTreeItemWidget fresh(teamRow(address));
    QVERIFY(fresh.isDownloading());
    QVERIFY(waitForDownload(fresh));
    QCOMPARE(centreOf(fresh.logo()), QColor(Qt::blue));
}

void TestSpaceTreeRow::failedOrNonPictureDownloadLeavesNoCacheFile_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    // The body is a good picture, so only the 404 status can make the row turn it down.
    QTest::newRow("not found") << pngOf(Qt::red) << 404;
    QTest::newRow("not a picture") << QByteArray("<html>no</html>") << 200;
    // The PNG signature and header chunk take 33 bytes, so 60 bytes still tell the picture's size
    // but do not hold the whole picture.
    QTest::newRow("cut picture") << pngOf(Qt::red).left(60) << 200;
    // One flat colour compresses to a small file, but its header announces 25 million pixels,
    // about 100 MB once decoded at four bytes each. The limit has to look at the dimensions, not
    // at the download's length.
    QTest::newRow("huge by its header") << pngOf(Qt::red, QSize(5000, 5000)) << 200;
}

void TestSpaceTreeRow::failedOrNonPictureDownloadLeavesNoCacheFile()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QVERIFY(serve(QStringLiteral("/logos/bad.png"), body, status));
    SpaceTreeItemWidget row(teamRow(logoUrl(QStringLiteral("/logos/bad.png"))));
    QVERIFY(waitForDownload(row));
    QCOMPARE(row.logo().toImage(), QPixmap(SpaceTreeItemWidget::DefaultLogo).toImage());
    // Hidden files are listed too, so a leftover temporary file with a leading dot would also
    // count. A folder that was never created gives an empty list and passes.
    QVERIFY(QDir(SpaceLogoCache::folder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// The file name is the address's hash: "../" in an address places nothing
// outside the folder, and addresses alike in length and ends do not share.
void TestSpaceTreeRow::cacheNamesStayInTheFolder()
{
    const QString climbing = QStringLiteral("https://h.example.org/../../../../tmp/x/../../evil");
    const QString path = SpaceLogoCache::fileFor(climbing);
    QCOMPARE(QFileInfo(path).absolutePath(), QDir(SpaceLogoCache::folder()).absolutePath());
    // 64 hex digits are a 256-bit hash. The anchors at both ends rule out any further character,
    // such as a separator.
    QVERIFY(QFileInfo(path).fileName().contains(QRegularExpression(QStringLiteral("^[0-9a-f]{64}\\.png$"))));
    QVERIFY(SpaceLogoCache::fileFor(QStringLiteral("https://a.example.org/1/logo.png"))
            != SpaceLogoCache::fileFor(QStringLiteral("https://a.example.org/2/logo.png")));
}

void TestSpaceTreeRow::nameElidesAndShortClickIsConsumed()
{
    const QString longName = QStringLiteral("A team space whose name is far longer than its row");
    SpaceTreeItemWidget row(teamRow(QString(), longName));
    row.resize(200, 32);
    row.show();
    // The row must be on screen before the shown name and the visibility of its labels mean
    // anything.
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    // U+2026 is the single ellipsis character, not three dots.
    QVERIFY(row.shownName().endsWith(QChar(0x2026)));
    const int shortLength = row.shownName().size();
    row.resize(380, 32);
    // The name may be cut anew only when later events are handled, so the check retries. A wider
    // row has to show more of the name than shortLength.
    QTRY_VERIFY(row.shownName().size() > shortLength);

    QVERIFY(!row.findChildren<QLabel *>().isEmpty());
    QLabel *check = nullptr;
    // The check mark is found by the picture in its style sheet, so renaming checked.svg breaks
    // this search.
    for (QLabel *label : row.findChildren<QLabel *>())
        if (label->styleSheet().contains(QLatin1String("checked.svg")))
            check = label;
    QVERIFY(check);
    // isVisible() is true only when the parents are shown as well, which is why the row had to be
    // shown before this check and the one after setSelected().
    QVERIFY(!check->isVisible());
    row.setSelected(true);
    QVERIFY(check->isVisible());
    QVERIFY(row.styleSheet().contains(QLatin1String("#D7E7FC")));

    // The press is never consumed (the tree below takes it); a short click's
    // release is, a drag's release is not.
    QObject *filter = &row;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(!filter->eventFilter(&row, &press));
    // The release is one pixel from the press, which is less than the drag distance, so it counts
    // as a click.
    QMouseEvent shortRelease(QEvent::MouseButtonRelease, QPointF(11, 10), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QVERIFY(filter->eventFilter(&row, &shortRelease));
    // A new press sets the starting point for the drag case; the click before it has already
    // ended.
    QVERIFY(!filter->eventFilter(&row, &press));
    // With a drag distance of 10 the release lands at x = 22, 12 pixels from the press and so
    // clearly past the limit.
    const QPointF far(10 + QApplication::startDragDistance() + 2, 10);
    QMouseEvent dragRelease(QEvent::MouseButtonRelease, far, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QVERIFY(!filter->eventFilter(&row, &dragRelease));
}

OCUVI_TEST_CLASS(TestSpaceTreeRow)

// The chooser over rows: paths and ids, the choice after each rebuild, the
// branch strip, the pop-up's size, placement and closing.
class TestSpaceTreeChooser : public QObject
{
    Q_OBJECT

private slots:
    void rowsCarryPathsAndIds();
    void rebuildChoosesTheFirstTeamAgain();
    void branchStripPressDoesNotChoose();
    void popupSizeFollowsTheNodeCount_data();
    void popupSizeFollowsTheNodeCount();
    void opensAboveNearTheScreenBottom();
    void outsidePressAndKeyClose();
    void emptyChooserSaysSo();
};

namespace {

QVector<TeamSpaceInfo> spacesOf(const QJsonArray &spaces)
{
    // The JSON goes through the same parser for every chooser test, so nodes are never built by
    // hand.
    return TeamSpaceTree::parse(spaces);
}

// Presses the view's viewport at a point of the row index.
void pressRow(SpaceTreeView *view, const QModelIndex &index, int dx)
{
    // visualRect() leaves out the indentation, so a negative dx lands in the branch strip left of
    // the row. The rectangle is taken once, before the press, because the press can unfold rows or
    // close the pop-up.
    const QRect rect = view->visualRect(index);
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.left() + dx, rect.center().y()));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.left() + dx, rect.center().y()));
}

} // namespace

void TestSpaceTreeChooser::rowsCarryPathsAndIds()
{
    SpaceTreeComboBox chooser;
    // The spy is connected before the data is set, because the first team is chosen during that
    // call.
    QSignalSpy chosen(&chooser, &SpaceTreeComboBox::sigCurrentSelectSpaceIDChanged);
    chooser.setSpaceTreeData(spacesOf({PublishFixture::space(QStringLiteral("t"), {}),
                                       PublishFixture::space(QStringLiteral("u"), {QStringLiteral("f"), QStringLiteral("s")})}));
    auto *popup = chooser.findChild<SpaceTreeWidget *>(QStringLiteral("spaceTreePopup"));
    // Four nodes: t, u, and f and s below u. Folders nest in list order, so s lies inside f and
    // not beside it.
    QCOMPARE(SpaceTreeTestAccess::nodeCount(*popup), 4);
    QCOMPARE(SpaceTreeTestAccess::itemWidgets(*popup).size(), 4);
    QCOMPARE(chosen.size(), 1);
    // The signal carries the team's id and then the folder's id, which is empty when the team
    // itself is chosen.
    QCOMPARE(chosen.first(), (QList<QVariant>{QStringLiteral("t"), QString()}));
    QCOMPARE(SpaceTreeComboBoxTestAccess::currentSpaceId(chooser), QStringLiteral("t"));
    QVERIFY(SpaceTreeTestAccess::currentItemWidget(*popup)->isSelected());

    // A team without folders has no children (no branch arrow).
    auto *model = static_cast<QStandardItemModel *>(popup->findChild<SpaceTreeView *>(QStringLiteral("spaceTreeView"))->model());
    QCOMPARE(model->rowCount(model->index(0, 0)), 0);

    const QModelIndex team = model->index(1, 0);
    const QModelIndex folder = model->index(0, 0, team);
    const QModelIndex sub = model->index(0, 0, folder);
    // Each deeper row adds its name to the path, but the space id stays the team's; only the
    // resource id names the folder.
    const struct { QModelIndex index; QString name; QString resource; } rows[] = {
        {team, QStringLiteral("Space u"), QString()},
        {folder, QStringLiteral("Space u/Folder f"), QStringLiteral("f")},
        {sub, QStringLiteral("Space u/Folder f/Folder s"), QStringLiteral("s")},
    };
    for (const auto &row : rows) {
        auto *widget = qobject_cast<SpaceTreeItemWidget *>(popup->findChild<SpaceTreeView *>(QStringLiteral("spaceTreeView"))->indexWidget(row.index));
        QVERIFY(widget);
        QString name, spaceId, resourceId;
        widget->getItemInfo(name, spaceId, resourceId);
        QCOMPARE(name, row.name);
        QCOMPARE(spaceId, QStringLiteral("u"));
        QCOMPARE(resourceId, row.resource);
    }
    // The pointer is taken before the click so that the old row can be checked for losing its
    // selection.
    SpaceTreeItemWidget *first = SpaceTreeTestAccess::currentItemWidget(*popup);
    popup->slotItemClicked(sub);
    QCOMPARE(chosen.last(), (QList<QVariant>{QStringLiteral("u"), QStringLiteral("s")}));
    QCOMPARE(SpaceTreeComboBoxTestAccess::headerText(chooser), QStringLiteral("Space u/Folder f/Folder s"));
    QVERIFY(!first->isSelected());
    QVERIFY(SpaceTreeTestAccess::currentItemWidget(*popup)->isSelected());
}

void TestSpaceTreeChooser::rebuildChoosesTheFirstTeamAgain()
{
    SpaceTreeComboBox chooser;
    const QJsonArray spaces{PublishFixture::space(QStringLiteral("a"), {QStringLiteral("f")})};
    chooser.setSpaceTreeData(spacesOf(spaces));
    auto *popup = chooser.findChild<SpaceTreeWidget *>(QStringLiteral("spaceTreePopup"));
    auto *model = popup->findChild<SpaceTreeView *>(QStringLiteral("spaceTreeView"))->model();
    // Chooses the folder first, so that a rebuild that kept the old choice would show in the
    // header and in the signal.
    popup->slotItemClicked(model->index(0, 0, model->index(0, 0)));
    QCOMPARE(SpaceTreeComboBoxTestAccess::headerText(chooser), QStringLiteral("Space a/Folder f"));
    // The spy starts after the earlier choices, so it counts only what the rebuild sends.
    QSignalSpy chosen(&chooser, &SpaceTreeComboBox::sigCurrentSelectSpaceIDChanged);
    chooser.setSpaceTreeData(spacesOf(spaces));
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first(), (QList<QVariant>{QStringLiteral("a"), QString()}));
    QCOMPARE(SpaceTreeComboBoxTestAccess::headerText(chooser), QStringLiteral("Space a"));
    // The old rows go with the next turn of the loop; exactly one is selected.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Counting the selected rows, instead of asking for the current one, also catches an old row
    // that kept its mark.
    int selected = 0;
    for (SpaceTreeItemWidget *row : popup->findChildren<SpaceTreeItemWidget *>())
        selected += row->isSelected() ? 1 : 0;
    QCOMPARE(selected, 1);
    // An empty list keeps the header and chooses nothing.
    chooser.setSpaceTreeData({});
    // Still one signal, the one from the rebuild before: clearing the list sends nothing.
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(SpaceTreeComboBoxTestAccess::headerText(chooser), QStringLiteral("Space a"));
    QVERIFY(!popup->hasItems());
}

// A press on the branch strip opens the row without choosing it; a press on
// the row chooses it; a double click neither chooses nor folds.
void TestSpaceTreeChooser::branchStripPressDoesNotChoose()
{
    SpaceTreeComboBox chooser;
    chooser.setSpaceTreeData(spacesOf({PublishFixture::space(QStringLiteral("a"), {QStringLiteral("f")})}));
    chooser.show();
    chooser.slotHeaderClicked();
    auto *popup = chooser.findChild<SpaceTreeWidget *>(QStringLiteral("spaceTreePopup"));
    SpaceTreeView *view = popup->findChild<SpaceTreeView *>(QStringLiteral("spaceTreeView"));
    // The rows need their final layout before visualRect() can give points to press.
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    const QModelIndex team = view->model()->index(0, 0);
    QSignalSpy chosen(&chooser, &SpaceTreeComboBox::sigCurrentSelectSpaceIDChanged);
    QSignalSpy clicked(view, &SpaceTreeView::signalItemClicked);
    // Aims at the middle of the strip, half its width left of the row.
    pressRow(view, team, -SpaceTreeView::BranchWidth / 2);
    QVERIFY(clicked.isEmpty());
    QVERIFY(view->isExpanded(team));
    QVERIFY(chosen.isEmpty());
    const QRect rect = view->visualRect(team);
    // The spy is never cleared, so a choice made by this double click would turn the count of 1
    // below into 2.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.left() - 10, rect.center().y()));
    QVERIFY(view->isExpanded(team));
    // The folder's row can be pressed only because the team is still unfolded; 40 pixels from its
    // left edge is well inside the row.
    pressRow(view, view->model()->index(0, 0, team), 40);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first(), (QList<QVariant>{QStringLiteral("a"), QStringLiteral("f")}));
    QVERIFY(!popup->isVisible());
}

void TestSpaceTreeChooser::popupSizeFollowsTheNodeCount_data()
{
    QTest::addColumn<int>("teams");
    QTest::addColumn<int>("foldersEach");
    QTest::addColumn<QSize>("size");
    // The first two heights fit 48 pixels a node plus 16: 1 x 48 + 16 = 64 and 3 x 48 + 16 = 160.
    // Ten nodes would need 496, so the height stops at 366, and 600 nodes get the same. Folded
    // nodes count too.
    QTest::newRow("1 node") << 1 << 0 << QSize(386, 64);
    QTest::newRow("3 nodes") << 1 << 2 << QSize(386, 160);
    QTest::newRow("10 nodes, collapsed") << 2 << 4 << QSize(386, 366);
    QTest::newRow("600 nodes") << 100 << 5 << QSize(386, 366);
}

void TestSpaceTreeChooser::popupSizeFollowsTheNodeCount()
{
    QFETCH(int, teams);
    QFETCH(int, foldersEach);
    QFETCH(QSize, size);
    QJsonArray spaces;
    for (int t = 0; t < teams; ++t) {
        // The team's number is part of each folder id, so no two folders in the tree share one.
        QStringList folders;
        for (int f = 0; f < foldersEach; ++f)
            folders << QStringLiteral("f%1-%2").arg(t).arg(f);
        spaces.append(PublishFixture::space(QStringLiteral("t%1").arg(t), folders));
    }
    SpaceTreeComboBox chooser;
    chooser.setSpaceTreeData(spacesOf(spaces));
    auto *popup = chooser.findChild<SpaceTreeWidget *>(QStringLiteral("spaceTreePopup"));
    QCOMPARE(SpaceTreeTestAccess::nodeCount(*popup), teams * (1 + foldersEach));
    // The pop-up is never shown here; its size has to be right as soon as the data is set.
    QCOMPARE(popup->size(), size);
}

void TestSpaceTreeChooser::opensAboveNearTheScreenBottom()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    SpaceTreeComboBox chooser;
    chooser.setSpaceTreeData(spacesOf({PublishFixture::space(QStringLiteral("a"), {QStringLiteral("f")})}));
    auto *popup = chooser.findChild<SpaceTreeWidget *>(QStringLiteral("spaceTreePopup"));
    const int height = popup->height();
    // Leaves about 60 pixels below the chooser's top, less than the pop-up's height for two nodes,
    // so it has to open upwards.
    chooser.move(area.left() + 100, area.bottom() - 60);
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    chooser.slotHeaderClicked();
    const QPoint top = chooser.mapToGlobal(QPoint(0, 0));
    // The pop-up's lower edge meets the chooser's top, and it starts 8 pixels further left.
    QCOMPARE(popup->pos(), QPoint(top.x() - 8, top.y() - height));
    QVERIFY(SpaceTreeComboBoxTestAccess::headerArrowUp(chooser));
    chooser.slotHeaderClicked();
    QVERIFY(!popup->isVisible());

    chooser.move(area.left() + 100, area.top() + 40);
    // A window system may carry out a move late, and the pop-up is placed from the real position,
    // so the test waits for the chooser to arrive.
    QTRY_COMPARE(chooser.mapToGlobal(QPoint(0, 0)).y(), area.top() + 40);
    chooser.slotHeaderClicked();
    QCOMPARE(popup->pos(), chooser.mapToGlobal(QPoint(-8, chooser.height())));
    QVERIFY(!SpaceTreeComboBoxTestAccess::headerArrowUp(chooser));
}

void TestSpaceTreeChooser::outsidePressAndKeyClose()
{
    QWidget other;
    // Placed far to the right: the chooser starts at x = 100 and its pop-up is 386 wide, so the
    // two do not overlap.
    other.setGeometry(1200, 100, 200, 200);
    other.show();
    SpaceTreeComboBox chooser;
    chooser.setSpaceTreeData(spacesOf({PublishFixture::space(QStringLiteral("a"), {})}));
    chooser.move(100, 100);
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));

    chooser.slotHeaderClicked();
    auto *popup = chooser.findChild<SpaceTreeWidget *>(QStringLiteral("spaceTreePopup"));
    // QTest::mousePress() sends an event without moving the real cursor. Moving it by hand keeps
    // both in the same place, whichever of them the closing check reads.
    QCursor::setPos(popup->geometry().center());
    QTest::mousePress(popup, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    QVERIFY(popup->isVisible());
    QCursor::setPos(other.geometry().center());
    // The cursor can take a moment to move, and pressing before it has left the pop-up would test
    // the wrong case.
    QTRY_COMPARE(QCursor::pos(), other.geometry().center());
    QTest::mousePress(&other, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QVERIFY(!popup->isVisible());

    chooser.slotHeaderClicked();
    QVERIFY(popup->isVisible());
    // The key goes to the other window, so the pop-up closes on keys that were not meant for it.
    QTest::keyClick(&other, Qt::Key_A);
    QVERIFY(!popup->isVisible());
}

void TestSpaceTreeChooser::emptyChooserSaysSo()
{
    SpaceTreeComboBox chooser;
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    // No data was ever set, so the click has nothing to open and shows a tool tip instead.
    chooser.slotHeaderClicked();
    QVERIFY(!chooser.findChild<SpaceTreeWidget *>(QStringLiteral("spaceTreePopup"))->isVisible());
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY(QToolTip::text().contains(QStringLiteral("no space to publish to")));
    // The tool tip belongs to the whole application and would otherwise stay on screen into the
    // next test.
    QToolTip::hideText();
}

OCUVI_TEST_CLASS(TestSpaceTreeChooser)
#include "tst_spacetree.moc"
