// The static sticker library: its files against hand-written lists and
// chosen files, and the one window of the process from its first showing,
// through uploads to the limit, deletion and a click that reaches the scene
// area's shown view through the hub.
#include "PictureChecks.h"
#include "PlacedFiles.h"
#include "SceneAreaTestAccess.h"
#include "SceneShowFixture.h"
#include "StickerTestAccess.h"
#include "StudioTestHome.h"
#include "TestSuite.h"

#include "studiodesk/BridgeConnector.h"
#include "MessageCapture.h"
#include "studiodesk/StaticStickerWindow.h"
#include "studiodesk/UserCacheManager.h"
#include "studiodesk/channelmanager/CustomImageNodeWidget.h"
#include "studiodesk/sceneshow/CSceneShowItemWidget.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/sceneshow/graphicspart/OpenglPixmapItem.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsStickerItem.h"
#include "studiodesk/staticsticker/StaticStickerStore.h"

#include "VyoConfirmDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

// The list file the sticker window keeps its user stickers in, and how many
// user stickers it shows.
class StaticStickerWindowTestAccess
{
public:
    // Gives a reference to the window's own store, not a copy, so a list path read through it is
    // the one the window itself writes to.
    static const StaticStickerStore &store(const StaticStickerWindow &window) { return window.m_store; }
    static int userStickerCount(const StaticStickerWindow &window) { return window.m_iUserStickerCount; }
};

// The path of the sticker store's list file.
class StaticStickerStoreTestAccess
{
public:
    static QString iniPath(const StaticStickerStore &store) { return store.m_strIni; }
};

namespace {

// The longest a wait on the event loop may take. The waits end as soon as their condition holds,
// so a passing run seldom comes near it.
const int kWaitMs = 10000;
// A composed picture comes once the engine in the child has started.
const int kComposeMs = TestSuite::guardMs(30000);

// Creates missing parent folders and returns the path, so a call can stand inside a list or a
// setValue. The format is passed apart from the name, which lets a case write JPEG data into a
// file named .png.
QString stickerPicture(const QString &path, const char *format = "PNG", QSize size = QSize(16, 9))
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(size, QImage::Format_RGB32);
    // Dark cyan is (0, 128, 128). isStickerAt in the window test looks for this colour in the
    // composed picture, so the two must change together.
    image.fill(Qt::darkCyan);
    image.save(path, format);
    return path;
}

// Writes the bytes as they are, replacing earlier content. Unlike stickerPicture it makes no
// folder, so the parent must exist.
QString stickerBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// A PNG padded with trailing bytes to exactly `size` bytes; readers stop at IEND.
QString paddedSticker(const QString &path, qint64 size)
{
    stickerPicture(path);
    QFile file(path);
    // Append keeps the picture written above and makes file.size() its present length, so the
    // padding is the difference. `size` must therefore be larger than the plain 16 x 9 PNG.
    file.open(QIODevice::Append);
    file.write(QByteArray(int(size - file.size()), '\0'));
    return path;
}

// Answers every notice the window shows and keeps its messages.
class NoticeAnswerer : public QObject
{
public:
    NoticeAnswerer()
    {
        // Looks for dialogs by polling, because a dialog that runs its own event loop holds up its
        // caller while timers still fire in that loop. Create the answerer before the call that
        // may show a notice.
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<VyoConfirmDialog *>(widget);
                // A dialog can still be visible at the next tick. The "answered" property keeps
                // its text from being collected twice.
                if (!dialog || !dialog->isVisible() || dialog->property("answered").toBool())
                    continue;
                dialog->setProperty("answered", true);
                for (QLabel *label : dialog->findChildren<QLabel *>()) {
                    // Keeps labels that hold a space, which picks out sentences and passes over
                    // one-word labels; the title "Notice" is named as well.
                    if (label->text().contains(QLatin1Char(' ')) && label->text() != QLatin1String("Notice"))
                        messages << label->text();
                }
                dialog->accept();
            }
        });
        m_timer.start(20);
    }
    // One entry per matching label, in the order the notices were answered, so a test can compare
    // both the text and the number of notices.
    QStringList messages;

private:
    QTimer m_timer;
};

} // namespace

// Every case works in a temporary folder of its own, so these tests share no state and don't
// depend on their order.
class TestStaticStickerStore : public QObject
{
    Q_OBJECT

private slots:
    void keepsOnlyFilesOfTheFolder()
    {
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("staticstickers"));
        const QString ini = folder + QStringLiteral("/stickers.ini");
        StaticStickerStore store;
        // The folder doesn't exist yet at this point; stickerPicture creates it just below.
        // setFolders is expected to succeed all the same.
        QVERIFY(store.setFolders(folder, ini));
        const QString kept0 = stickerPicture(folder + QStringLiteral("/userImageA0.png"));
        const QString kept1 = stickerPicture(folder + QStringLiteral("/userImageB0.png"));
        const QString outside = stickerPicture(root.filePath(QStringLiteral("elsewhere.png")));
        {
            // The inner scope matters: QSettings writes its file out when it is destroyed, so the
            // list is complete on disk before the store loads it.
            QSettings list(ini, QSettings::IniFormat);
            // A count far beyond the keys, a key missing between them, a path
            // outside the folder, one climbing out of it and a missing file.
            list.setValue(QStringLiteral("userstickers/usercount"), QStringLiteral("2000000000"));
            list.setValue(QStringLiteral("userstickers/image0"), kept0);
            list.setValue(QStringLiteral("userstickers/image2"), outside);
            list.setValue(QStringLiteral("userstickers/image3"), folder + QStringLiteral("/../elsewhere.png"));
            list.setValue(QStringLiteral("userstickers/image4"), folder + QStringLiteral("/gone.png"));
            // Keys 5 to 9 are absent as well, so this entry is found only if loading goes on past
            // gaps instead of stopping at the first one.
            list.setValue(QStringLiteral("userstickers/image10"), kept1);
        }
        // Capturing starts after the setup and before the load, so the count below belongs to
        // loadUserStickers.
        MessageCapture log;
        QCOMPARE(store.loadUserStickers(), (QStringList{kept0, kept1}));
        // The three are image2 (outside), image3 (climbs out) and image4 (no such file). The gaps
        // at image1 and image5 to image9 are not reported this way.
        QCOMPARE(log.count(QStringLiteral("left out a listed file")), 3);

        store.saveUserStickers({kept1});
        QSettings reread(ini, QSettings::IniFormat);
        reread.beginGroup(QStringLiteral("userstickers"));
        // The two keys are usercount and image0. Saving a shorter list has to clear image2 to
        // image10 too, or old entries would come back at the next load.
        QCOMPARE(reread.childKeys().size(), 2);
        QCOMPARE(reread.value(QStringLiteral("usercount")).toString(), QStringLiteral("1"));
        QCOMPARE(reread.value(QStringLiteral("image0")).toString(), kept1);

        // Only copies inside the folder are deleted.
        store.removeCopy(outside);
        QVERIFY(QFile::exists(outside));
        // kept0 is no longer in the saved list, yet its file is removed: what counts for deletion
        // is the place of the file, not the list.
        store.removeCopy(kept0);
        QVERIFY(!QFile::exists(kept0));
    }

    // Results travel as int, so the enum needs no metatype. An empty suffix means that nothing may
    // be copied.
    void copiesOnlyPictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("suffix");
        using R = StaticStickerStore::CopyResult;
        // The limit itself still passes and one byte more does not; both files are padded from
        // kMaxStickerBytes, so the pair follows the constant if it changes.
        QTest::newRow("exactly 2 MiB") << "a.png" << "exact" << int(R::Copied) << "png";
        QTest::newRow("one byte more") << "b.png" << "over" << int(R::TooLarge) << "";
        QTest::newRow("text named png") << "c.png" << "text" << int(R::NotPicture) << "";
        // The copy gets its suffix from the content: JPEG data in d.png is stored as .jpg.
        QTest::newRow("jpeg named png") << "d.png" << "jpeg" << int(R::Copied) << "jpg";
        // 8192 x 4097 is 33,562,624 pixels. A picture of one colour compresses to a small file, so
        // it is the pixel size that has it refused, not the byte limit.
        QTest::newRow("huge pixel size") << "e.png" << "huge" << int(R::TooLarge) << "";
        QTest::newRow("missing file") << "f.png" << "missing" << int(R::NotPicture) << "";
    }
    void copiesOnlyPictures()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(int, result);
        QFETCH(QString, suffix);
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("stickers"));
        StaticStickerStore store;
        QVERIFY(store.setFolders(folder, folder + QStringLiteral("/stickers.ini")));
        const QString source = root.filePath(name);
        // The kind "missing" has no branch here, so its source file is not created.
        if (kind == QLatin1String("exact"))
            paddedSticker(source, StaticStickerStore::kMaxStickerBytes);
        else if (kind == QLatin1String("over"))
            paddedSticker(source, StaticStickerStore::kMaxStickerBytes + 1);
        else if (kind == QLatin1String("text"))
            stickerBytes(source, "not a picture at all");
        else if (kind == QLatin1String("jpeg"))
            stickerPicture(source, "JPEG");
        else if (kind == QLatin1String("huge"))
            stickerPicture(source, "PNG", QSize(8192, 4097));

        QString copy;
        QCOMPARE(int(store.copyIn(source, 3, copy)), result);
        // The list file's path lies in this folder too. Expecting one file at most therefore also
        // shows that copyIn doesn't write the list.
        const QStringList inFolder = QDir(folder).entryList(QDir::Files);
        if (suffix.isEmpty()) {
            // A refused source leaves nothing behind: no path for the caller and no partly written
            // file in the folder.
            QVERIFY(copy.isEmpty());
            QVERIFY2(inFolder.isEmpty(), qPrintable(inFolder.join(' ')));
            return;
        }
        QCOMPARE(inFolder.size(), 1);
        QCOMPARE(QFileInfo(copy).fileName(), inFolder.first());
        // The 3 before the suffix is the number handed to copyIn. It follows three digits
        // directly, so a name ends like ".0003.png".
        QVERIFY(QRegularExpression(QStringLiteral("^userImage\\d{8}-\\d{6}\\.\\d{3}3\\.%1$").arg(suffix))
                    .match(inFolder.first())
                    .hasMatch());
    }

    void listsDefaultsWithoutLeaving()
    {
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("staticstickers"));
        stickerPicture(folder + QStringLiteral("/b.png"));
        stickerPicture(folder + QStringLiteral("/sub/a.png"));
        stickerPicture(root.filePath(QStringLiteral("secret.png")));
        // Two links lead out of the folder: c.png to a file beside it, and "up" to its parent.
        // Following "up" would also lead back into this folder. Neither may add to the list, while
        // the real subfolder "sub" is searched.
        QVERIFY(QFile::link(root.filePath(QStringLiteral("secret.png")), folder + QStringLiteral("/c.png")));
        QVERIFY(QFile::link(root.path(), folder + QStringLiteral("/up")));
        QCOMPARE(StaticStickerStore::defaultStickers(folder),
                 (QStringList{folder + QStringLiteral("/b.png"), folder + QStringLiteral("/sub/a.png")}));
    }
};

// The cases share the one window and run in the order they are declared, each building on the
// last: 49 user stickers at first, 50 after the upload, 49 again after the deletion. Moving or
// adding a case changes the numbers the later ones expect.
class TestStaticStickerWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Has to come first: the code below writes into the user's cache folder, and
        // cleanupTestCase removes the sticker folder there.
        QVERIFY(settingsStoreIsIsolated());
        m_userFolder = UserCacheManager::instance()->currentUserCacheDir() + QStringLiteral("/staticstickers");
        m_appFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/defaultimages");
        const QString defaults = m_appFolder + QStringLiteral("/stickers/staticstickers");
        // The order matches the tiles: a.png is expected at tile 50 and b.png at tile 51.
        m_defaults = QStringList{defaults + QStringLiteral("/a.png"), defaults + QStringLiteral("/b.png")};
        // A child works on the parent's folders as the parent left them.
        if (TestSuite::inChild())
            return;
        // The default stickers lie beside the executable, not in a temporary folder, so
        // PlacedFiles is held until cleanupTestCase lets go of it.
        m_placed = std::make_unique<PlacedFiles>();
        for (const QString &path : qAsConst(m_defaults))
            stickerPicture(m_placed->take(path));
        // 49 stickers listed by another program, one among them not in the folder.
        QSettings list(m_userFolder + QStringLiteral("/stickers.ini"), QSettings::IniFormat);
        // All of this must be on disk before the first call of StaticStickerWindow::instance().
        // The list is written out when `list` goes at the end of this function, ahead of the first
        // case.
        list.setValue(QStringLiteral("userstickers/usercount"), 50);
        for (int i = 0; i < 49; ++i) {
            // The number in the name is padded to two digits: image0 is userImage00.png and
            // image48 is userImage48.png.
            list.setValue(QStringLiteral("userstickers/image%1").arg(i),
                          stickerPicture(m_userFolder + QStringLiteral("/userImage%1.png").arg(i, 2, 10, QLatin1Char('0'))));
        }
        list.setValue(QStringLiteral("userstickers/image49"), m_sources.filePath(QStringLiteral("outside.png")));
        // The picture really exists, so its entry is left out for where it lies and not because
        // the file is missing.
        stickerPicture(m_sources.filePath(QStringLiteral("outside.png")));
    }
    void cleanupTestCase()
    {
        // The folders belong to the parent, which is still running its own cases; a child must
        // leave them in place.
        if (TestSuite::inChild())
            return;
        QDir(m_userFolder).removeRecursively();
        m_placed.reset();
    }

    void showsUploadUserAndDefaultTiles()
    {
        StaticStickerWindow *window = StaticStickerWindow::instance();
        QCOMPARE(StaticStickerWindow::instance(), window);
        QCOMPARE(window->size(), QSize(316, 252));
        const QList<CustomImageNodeWidget *> tiles = window->tiles();
        // Tile 0 is the upload tile, 1 to 49 are user stickers and 50 to 51 the defaults, 52 in
        // all. The later cases address tiles by these positions.
        QCOMPARE(tiles.size(), 1 + 49 + 2);
        QCOMPARE(StaticStickerWindowTestAccess::userStickerCount(*window), 49);
        QCOMPARE(tiles.at(1)->imagePath(), m_userFolder + QStringLiteral("/userImage00.png"));
        QCOMPARE(tiles.at(1)->nodeKind(), int(CustomImageNodeWidget::UserStaticSticker));
        QCOMPARE(tiles.at(50)->imagePath(), m_defaults.at(0));
        QCOMPARE(tiles.at(51)->nodeKind(), int(CustomImageNodeWidget::StaticSticker));
        // With 49 of 50 places taken, one more upload is still possible.
        QVERIFY(tiles.at(0)->isEnabled());
    }

    // With 49 stickers a batch of three copies the first picture and then
    // says once that the limit is reached; the upload tile goes grey.
    void uploadsUpToTheLimit()
    {
        StaticStickerWindow *window = StaticStickerWindow::instance();
        NoticeAnswerer notices;
        const QStringList batch{stickerPicture(m_sources.filePath(QStringLiteral("one.png"))),
                                stickerPicture(m_sources.filePath(QStringLiteral("two.png"))),
                                stickerPicture(m_sources.filePath(QStringLiteral("three.png")))};
        window->uploadFiles(batch);
        // Compares the whole list, so a second notice for the third picture would fail here too.
        QCOMPARE(notices.messages,
                 QStringList{QStringLiteral("Loading stickers has reached the maximum limit, please delete some "
                                            "stickers before loading.")});
        QCOMPARE(StaticStickerWindowTestAccess::userStickerCount(*window), 50);
        QVERIFY(!window->tiles().at(0)->isEnabled());
        // A new sticker goes to the front, right behind the upload tile, and pushes the others
        // back by one.
        const QString newest = window->tiles().at(1)->imagePath();
        QVERIFY(newest.startsWith(m_userFolder + QStringLiteral("/userImage")));
        // The digit before the suffix is the number given to the copy, 0 for this first picture of
        // the batch.
        QVERIFY(newest.endsWith(QStringLiteral("0.png")));
        QSettings list(StaticStickerStoreTestAccess::iniPath(StaticStickerWindowTestAccess::store(*window)), QSettings::IniFormat);
        QCOMPARE(list.value(QStringLiteral("userstickers/image0")).toString(), newest);
        QCOMPARE(list.value(QStringLiteral("userstickers/usercount")).toString(), QStringLiteral("50"));
        // The entry outside the folder was dropped by the rewrite.
        QCOMPARE(list.value(QStringLiteral("userstickers/image50")).toString(), QString());
    }

    void deletesAndRenumbers()
    {
        StaticStickerWindow *window = StaticStickerWindow::instance();
        // Both paths are read before the deletion, because the tiles behind position 2 move up.
        // Tile 2 is the second user sticker, stored as image1.
        const QString doomed = window->tiles().at(2)->imagePath();
        const QString next = window->tiles().at(3)->imagePath();
        QVERIFY(QFile::exists(doomed));
        // The spy must be attached while the tile is still at position 2; afterwards that position
        // holds its neighbour.
        QSignalSpy deleted(window->tiles().at(2), &QObject::destroyed);
        window->slotDeleteSticker(2);
        QCOMPARE(window->tiles().at(2)->imagePath(), next);
        // The list changes at once, but the widget may be destroyed later from the event loop, so
        // its end is waited for.
        QVERIFY(QTest::qWaitFor([&] { return !deleted.isEmpty(); }, kWaitMs));
        QVERIFY(!QFile::exists(doomed));
        QCOMPARE(StaticStickerWindowTestAccess::userStickerCount(*window), 49);
        QVERIFY(window->tiles().at(0)->isEnabled());
        QSettings list(StaticStickerStoreTestAccess::iniPath(StaticStickerWindowTestAccess::store(*window)), QSettings::IniFormat);
        QCOMPARE(list.value(QStringLiteral("userstickers/image1")).toString(), next);
        QCOMPARE(list.value(QStringLiteral("userstickers/usercount")).toString(), QStringLiteral("49"));
        // Out-of-range positions change nothing.
        window->slotDeleteSticker(-1);
        // The valid positions are 0 to 51, so size() is the first one past the end.
        window->slotDeleteSticker(window->tiles().size());
        QCOMPARE(window->tiles().size(), 1 + 49 + 2);
    }

    // The window stays while the chooser is open and the activation moves;
    // without the chooser a loss of activation hides it.
    void staysOpenWhileChoosing()
    {
        StaticStickerWindow *window = StaticStickerWindow::instance();
        window->show();
        window->activateWindow();
        // The window must really be active first, or there would be no activation to lose.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QWidget elsewhere;
        bool sawChooser = false;
        bool visibleWhileChoosing = false;
        // Queued before the click, because the click is expected to return only when the chooser
        // has closed. These steps run from within the chooser's event loop.
        QTimer::singleShot(0, this, [&] {
            QFileDialog *chooser = nullptr;
            // A QVERIFY in a lambda leaves only the lambda. If no chooser appears, sawChooser
            // stays false and the check after the click fails the test.
            QVERIFY(QTest::qWaitFor([&] {
                for (QWidget *widget : QApplication::topLevelWidgets()) {
                    if ((chooser = qobject_cast<QFileDialog *>(widget)) && chooser->isVisible())
                        return true;
                }
                return false;
            }, kWaitMs));
            sawChooser = true;
            elsewhere.show();
            elsewhere.activateWindow();
            QTest::qWaitForWindowActive(&elsewhere);
            // Read before the chooser is closed, since the rule under test holds just for the time
            // it is open.
            visibleWhileChoosing = window->isVisible();
            // Rejecting the chooser picks no file, which is why the count below is still 49.
            chooser->reject();
        });
        QTest::mouseClick(window->tiles().at(0), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QVERIFY(sawChooser);
        QVERIFY(visibleWhileChoosing);
        QCOMPARE(StaticStickerWindowTestAccess::userStickerCount(*window), 49);

        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        elsewhere.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), kWaitMs);
    }

    // A sticker's click reaches the shown scene view through the hub, lands
    // on its canvas selected, for the presenter, and hides the window; the
    // upload tile never sends a sticker.
    void clickReachesTheShownView()
    {
        StaticStickerWindow *window = StaticStickerWindow::instance();
        QSignalSpy sent(BridgeConnector::getInstance(), &BridgeConnector::signalAddStaticStickerToCurrentScene);
        {
            // A show widget without a scene: the hub still sends its signal, but there is no view
            // to take the sticker. The scope ends this widget before the real one is created.
            CSceneShowWidget noView;
            window->show();
            window->slotItemClicked(50);
            QCOMPARE(sent.size(), 1);
            QVERIFY(!SceneAreaTestAccess::currentItem(noView));
        }
        SceneShowFixture fixture;
        const QString sceneId = fixture.addPictureScene(1, Qt::red);
        CSceneShowWidget area;
        area.resize(640, 360);
        area.show();
        area.switchToShowItemByID(sceneId);
        // The view and its canvas may come later through the event loop, and the lines below use
        // both without a further check.
        QTRY_VERIFY_WITH_TIMEOUT(SceneAreaTestAccess::currentItem(area) && SceneAreaTestAccess::currentItem(area)->canvas(), kWaitMs);
        const int itemsBefore = SceneAreaTestAccess::currentItem(area)->canvas()->items().size();

        window->show();
        window->slotItemClicked(0);
        // Position 0 is the upload tile, so the count stays at the 1 from the first part.
        QCOMPARE(sent.size(), 1);
        const QPoint middle(window->tiles().at(51)->width() / 2, window->tiles().at(51)->height() / 2);
        // A real mouse click, unlike the slot calls above, also covers the way from the tile to
        // the window.
        QTest::mouseClick(window->tiles().at(51), Qt::LeftButton, Qt::NoModifier, middle);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.last().at(0).toString(), m_defaults.at(1));
        QVERIFY(!window->isVisible());
        const OcuviGraphics::CanvasStickers &stickers = SceneAreaTestAccess::currentItem(area)->canvas()->stickers();
        QCOMPARE(stickers.count(), 1);
        QVERIFY(stickers.stickers().first()->isSelected());
        QCOMPARE(StickerTestAccess::picture(*stickers.stickers().first()).size(), QSize(16, 9));
        // The sticker and the one layer that carries its picture to the outputs.
        QCOMPARE(SceneAreaTestAccess::currentItem(area)->canvas()->items().size(), itemsBefore + 2);
    }

    // The picked sticker's picture lies in the middle of the shown scene's
    // composed picture, over the channel that fills it.
    void pickLiesOverTheComposedPicture()
    {
        // The parent only starts this same case in a child process and returns; everything below
        // runs in the child.
        if (!TestSuite::inChild()) {
            QVERIFY_CHILD(TestSuite::runInChild("TestStaticStickerWindow", "pickLiesOverTheComposedPicture"));
            return;
        }
        SceneShowFixture fixture;
        ChannelData channel = SceneShowFixture::pictureChannel(fixture.picture(QStringLiteral("under.png"), Qt::red), 0);
        // The channel covers the full 1280 x 720 frame, so a point the sticker leaves free must be
        // red.
        channel.geometry = QRectF(0, 0, 1280, 720);
        const QString sceneId = fixture.addScene({channel});
        CSceneShowWidget area;
        area.resize(640, 360);
        area.show();
        area.switchToShowItemByID(sceneId);
        QTRY_VERIFY_WITH_TIMEOUT(SceneAreaTestAccess::currentItem(area) && SceneAreaTestAccess::currentItem(area)->canvas(), kWaitMs);
        OpenglPixmapItem *preview = SceneAreaTestAccess::currentItem(area)->canvas()->showPixmapItem();
        QVERIFY(preview);
        const auto middle = [](const QImage &image) { return image.rect().center(); };
        // Left of the sticker's 144 of the reference frame's 1280.
        const auto beside = [](const QImage &image) { return QPoint(image.width() * 540 / 1280, image.height() / 2); };
        // Waits for red in the middle first. That proves the scene is composed before the pick, so
        // the later change of colour comes from the sticker.
        QTRY_VERIFY_WITH_TIMEOUT(isRedAt(preview->currentImage(), middle(preview->currentImage())), kComposeMs);

        StaticStickerWindow *window = StaticStickerWindow::instance();
        window->show();
        CustomImageNodeWidget *tile = nullptr;
        // Looks the tile up by path, because its position depends on how many user stickers the
        // parent has left in the list.
        for (CustomImageNodeWidget *each : window->tiles()) {
            if (each->imagePath() == m_defaults.at(1))
                tile = each;
        }
        QVERIFY(tile);
        QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, tile->rect().center());

        const auto isStickerAt = [](const QImage &image, const QPoint &point) {
            // Until a picture has been composed the image may be null, and a point outside it must
            // not be read.
            if (image.isNull() || !image.rect().contains(point))
                return false;
            const QColor colour = image.pixelColor(point);
            // Allows for small colour shifts around (0, 128, 128): red below 40, green and blue
            // from 105 to 151. The channel's pure red fails on its red part.
            return colour.red() < 40 && qAbs(colour.green() - 128) < 24 && qAbs(colour.blue() - 128) < 24;
        };
        QTRY_VERIFY_WITH_TIMEOUT(isStickerAt(preview->currentImage(), middle(preview->currentImage())), kComposeMs);
        const QImage composed = preview->currentImage();
        // The centred sticker spans 568 to 712 of 1280, and the point lies at 540. In a picture
        // 640 wide that is x = 270, with the sticker beginning at 284.
        QVERIFY(isRedAt(composed, beside(composed)));
    }

private:
    // Holds pictures from outside the user folder: the sources of the uploads and the listed file
    // that must be left out.
    QTemporaryDir m_sources;
    QString m_userFolder;
    QString m_appFolder;
    std::unique_ptr<PlacedFiles> m_placed;   // the default stickers
    QStringList m_defaults;
};

OCUVI_TEST_CLASS(TestStaticStickerStore)
OCUVI_TEST_CLASS(TestStaticStickerWindow)
#include "tst_staticstickerwindow.moc"
