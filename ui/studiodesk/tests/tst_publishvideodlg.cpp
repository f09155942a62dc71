/*
 * Drives the publish dialog and the space chooser with Qt Test while the tests themselves play the
 * web service. init builds a fresh dialog on a small temporary file, and a test then feeds made-up
 * answers to the dialog's slots or to the upload manager's. A publish goes from the Upload click
 * through the folder answer to the storage answer, and ends as a signal on BridgeConnector that a
 * spy records. The connector, the upload manager, the settings and the tip are shared by the whole
 * process, so cleanup has to undo what a test left in them. The chooser's tests need none of this
 * and build their own widget and tree.
 */
#include "PublishFixture.h"
#include "SpaceTreeComboBoxTestAccess.h"
#include "SpaceTreeTestAccess.h"
#include "PublishVideoDlgTestAccess.h"
#include "StudioTestHome.h"
#include "TestSuite.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/FinishRecordBtn.h"
#include "studiodesk/publish/PublishVideoDlg.h"
#include "studiodesk/publish/UploadManager.h"
#include "studiodesk/spacetree/SpaceTreeComboBox.h"
#include "studiodesk/spacetree/SpaceTreeView.h"
#include "studiodesk/spacetree/SpaceTreeWidget.h"

#include "VyoConfirmDialog.h"
#include "feedbackTipWidget.h"
#include "feedbackTipWidgetTestAccess.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {

// A folder reply of the web service with these spaces.
QString folderReply(const QJsonArray &spaces)
{
    // The zero under "code" is part of the reply's body and separate from the integers the
    // manager's slot takes before the text. toJson gives UTF-8, hence fromUtf8.
    return QString::fromUtf8(QJsonDocument(QJsonObject{
        {QStringLiteral("code"), 0}, {QStringLiteral("data"), QJsonObject{{QStringLiteral("spaces"), spaces}}}}).toJson());
}

// The tip is one shared widget, so this tells what was set last, not which part of the program set
// it.
QString tipText()
{
    return feedbackTipWidget::getInstance()->text();
}

} // namespace

// The publish dialog against the process's upload manager; the web
// service's answers are handed to its slots or to the manager's.
class TestPublishVideoDlg : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these by name: initTestCase runs once, init and cleanup run around each test
    // function and each data row, and a slot ending in _data fills the table of the slot without
    // that ending.
    void initTestCase();
    void init();
    void cleanup();

    void qualityLevels_data();
    void qualityLevels();
    void titleAndDescriptionLimits();
    void publishHandsTheTaskOver();
    void storageEqualToTheFileIsRefused();
    void locationGoneIsTold();
    void membershipNotice_data();
    void membershipNotice();
    void uploadCheckTimesOut();
    void cancelKeepsInputs();
    void saveToLocalFile();
    void coverPictures();

private:
    FinishRecordBtn *uploadButton() const;
    void passChecks(qint64 remaining);

    // Made anew by init, so files of one test don't reach the next. cleanup releases it last,
    // after the dialog that holds paths into it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<PublishVideoDlg> m_dialog;
    // Each entry is the argument list of one published task. The tests read 0 as the task's id, 1
    // as the team, 2 as the title and 4 as the cover path.
    std::unique_ptr<QSignalSpy> m_published;
    QString m_video;
};

void TestPublishVideoDlg::initTestCase()
{
    // When this fails Qt Test runs none of the test functions, so no test changes settings in a
    // store that isn't isolated.
    QVERIFY(settingsStoreIsIsolated());
}

void TestPublishVideoDlg::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_video = m_dir->path() + QStringLiteral("/video.mp4");
    QFile video(m_video);
    // The content is no real video. Its size of 1000 bytes is what counts: the storage answers
    // 1000 and 1001 lie on either side of the limit, and the saved copy is compared with it.
    QVERIFY(video.open(QIODevice::WriteOnly) && video.write(QByteArray(1000, 'v')) == 1000);
    // Set before the dialog is built. The tests later expect team-a both in the task and from
    // teamId().
    SettingsDataManager::Instance()->setCurrentTeam(QStringLiteral("team-a"));
    m_published = std::make_unique<QSignalSpy>(BridgeConnector::getInstance(), &BridgeConnector::signalOneVideoToPublish);
    m_dialog = std::make_unique<PublishVideoDlg>();
    // fromStored takes the resolution first and the frame rate second, so 0, 1 means 720p at 30
    // fps.
    m_dialog->setFileNameAndDuratonInfo(m_video, 12999, RecordingFormat::fromStored(0, 1, false));
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

// The process's manager keeps no task of these tests.
void TestPublishVideoDlg::cleanup()
{
    // The spy still holds the task ids here, so this loop has to run before the spy is reset.
    for (const QList<QVariant> &task : qAsConst(*m_published))
        emit BridgeConnector::getInstance()->signalRemoveTask(task.at(0).toString());
    m_published.reset();
    m_dialog.reset();
    feedbackTipWidget::hideText();
    SettingsDataManager *settings = SettingsDataManager::Instance();
    settings->setCurrentTeam(QString());
    // Takes back the 100 ms set by uploadCheckTimesOut, which would otherwise cut short the checks
    // of later tests.
    settings->setConfigValue(QStringLiteral("publish_check_timeout_ms"), QString());
    settings->setViewPortrait(false);
    settings->setUploadingVideoFlag(false);
    m_dir.reset();
}

FinishRecordBtn *TestPublishVideoDlg::uploadButton() const
{
    // The clip page uses the same object name for its finish button. Searching from the dialog
    // keeps the two apart. The result is null if the name changes, and the callers use it
    // unchecked.
    return m_dialog->findChild<FinishRecordBtn *>(QStringLiteral("recordpreview_finishbtn"));
}

// An Upload click, an unchanged tree and the storage answer.
void TestPublishVideoDlg::passChecks(qint64 remaining)
{
    // The order matters: the click starts the check, the folder answer comes next and the storage
    // answer in bytes decides. A failed QVERIFY here leaves this helper, not the test that called
    // it.
    uploadButton()->click();
    QVERIFY(!uploadButton()->isReady());
    m_dialog->slot_reqSpaceFolderInfoFinished();
    m_dialog->slot_notifyUploadBenefit(0, remaining);
}

void TestPublishVideoDlg::qualityLevels_data()
{
    // The columns run frame rate, then resolution, the reverse of fromStored's arguments. For
    // known values the level is 1 + fps + 2 * resolution, so 30 fps at 1080p gives 1 + 1 + 2 = 4.
    // A value out of range on either side falls back to level 1.
    QTest::addColumn<int>("fps");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("level");
    QTest::newRow("15, 720p") << 0 << 0 << 1;
    QTest::newRow("30, 720p") << 1 << 0 << 2;
    QTest::newRow("15, 1080p") << 0 << 1 << 3;
    QTest::newRow("30, 1080p") << 1 << 1 << 4;
    QTest::newRow("unknown") << 2 << 0 << 1;
    QTest::newRow("negative") << 0 << -1 << 1;
}

void TestPublishVideoDlg::qualityLevels()
{
    QFETCH(int, fps);
    QFETCH(int, resolution);
    QFETCH(int, level);
    QCOMPARE(PublishVideoDlg::qualityLevel(RecordingFormat::fromStored(resolution, fps, false)), level);
}

// Limits in UTF-16 units; text beyond the description's limit is cut at the
// end of what was inserted.
void TestPublishVideoDlg::titleAndDescriptionLimits()
{
    auto *title = m_dialog->findChild<QLineEdit *>(QStringLiteral("publishvideotitleedit"));
    auto *description = m_dialog->findChild<QPlainTextEdit *>(QStringLiteral("publishvideodescedit"));
    auto *counter = m_dialog->findChild<QLabel *>(QStringLiteral("publishvideocounterlabel"));
    // The comparison below can hold only while TitleLimit is at most 60, the length inserted here.
    title->insert(QString(60, QLatin1Char('t')));
    QCOMPARE(title->text().size(), PublishVideoDlg::TitleLimit);

    description->setPlainText(QString(100, QLatin1Char('a')));
    // textCursor returns a copy, so moving it has no effect on the editor until setTextCursor
    // hands it back.
    QTextCursor cursor = description->textCursor();
    cursor.setPosition(50);
    description->setTextCursor(cursor);
    // 100 + 30 is 10 over the limit of 120. The last 10 of the inserted letters go, 20 stay, and
    // the 50 letters behind the cursor are untouched. The cursor ends at 50 + 20 = 70.
    description->insertPlainText(QString(30, QLatin1Char('b')));
    QCOMPARE(description->toPlainText(), QString(50, QLatin1Char('a')) + QString(20, QLatin1Char('b')) + QString(50, QLatin1Char('a')));
    QCOMPARE(description->textCursor().position(), 70);
    QCOMPARE(counter->text(), QStringLiteral("120/120"));

    description->setPlainText(QString(118, QLatin1Char('a')));
    description->moveCursor(QTextCursor::End);
    // 118 + 4 units is 2 over, which is just the second emoji. One whole emoji remains and no
    // surrogate pair is split.
    description->insertPlainText(QStringLiteral("\U0001F600\U0001F600"));   // two units each
    QCOMPARE(description->toPlainText().size(), 120);
    QCOMPARE(counter->text(), QStringLiteral("120/120"));
}

void TestPublishVideoDlg::publishHandsTheTaskOver()
{
    QSignalSpy published(m_dialog.get(), &PublishVideoDlg::sig_clickPublished);
    // A title of blanks counts as none, so the task gets a generated name with eight and six
    // digits, as the pattern below demands.
    m_dialog->findChild<QLineEdit *>(QStringLiteral("publishvideotitleedit"))->setText(QStringLiteral("   "));
    m_dialog->slot_currentSelectSpaceIDChanged(QStringLiteral("s1"), QStringLiteral("f2"));
    SettingsDataManager::Instance()->setViewPortrait(true);
    // One byte more than the file's size, the smallest storage answer that lets the publish
    // through.
    passChecks(1001);
    QCOMPARE(published.size(), 1);
    QCOMPARE(m_published->size(), 1);
    const QList<QVariant> task = m_published->first();
    QCOMPARE(task.at(1).toString(), QStringLiteral("team-a"));
    QVERIFY(task.at(2).toString().contains(QRegularExpression(QStringLiteral("^Ocuvi Video_\\d{8}_\\d{6}$"))));
    // No cover was set in this test, so the task carries the default poster.
    QCOMPARE(task.at(4).toString(), QCoreApplication::applicationDirPath() + QStringLiteral("/defaultimages/videodefaultposter.png"));
    // After the handover the dialog is hidden, forgets its file and has its button ready for the
    // next video.
    QVERIFY(uploadButton()->isReady());
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(m_dialog->fileName().isEmpty());
}

void TestPublishVideoDlg::storageEqualToTheFileIsRefused()
{
    // Storage has to be larger than the file: 1000 against 1000 bytes is refused, while
    // publishHandsTheTaskOver passes with 1001. A refusal leaves the dialog open for another try.
    passChecks(1000);
    QVERIFY(m_published->isEmpty());
    QCOMPARE(tipText(), QStringLiteral("The cloud storage space is not enough"));
    QCOMPARE(int(feedbackTipWidgetTestAccess::iconType(*feedbackTipWidget::getInstance())), 1);
    QVERIFY(uploadButton()->isReady());
    QVERIFY(m_dialog->isVisible());
}

// The chosen folder is missing from the changed tree, though its id is in
// the reply's text.
void TestPublishVideoDlg::locationGoneIsTold()
{
    UploadManager *manager = UploadManager::getInstance();
    QJsonObject s1 = PublishFixture::space(QStringLiteral("s1"), {QStringLiteral("f1"), QStringLiteral("f2")});
    // No publish is waiting, so this reply fills the picker, which takes the first space by
    // itself.
    manager->slot_getTeamSpaceFolders(0, 0, folderReply({s1}));
    QCOMPARE(PublishVideoDlgTestAccess::spaceId(*m_dialog), QStringLiteral("s1"));
    m_dialog->slot_currentSelectSpaceIDChanged(QStringLiteral("s1"), QStringLiteral("f2"));

    uploadButton()->click();
    // Naming the space after the lost folder puts "f2" into the reply, so a plain text search
    // would wrongly find it. The folder list below holds f1 alone.
    s1.insert(QStringLiteral("name"), QStringLiteral("f2"));
    s1.insert(QStringLiteral("folders"), QJsonArray{QJsonObject{{QStringLiteral("resourceId"), QStringLiteral("f1")}}});
    manager->slot_getTeamSpaceFolders(0, 0, folderReply({s1}));
    QCOMPARE(tipText(), QStringLiteral("Video save location does not exist, please try again"));
    QVERIFY(uploadButton()->isReady());
    QVERIFY(!PublishVideoDlgTestAccess::isPublishPending(*m_dialog));
    // The failed check ends the publish but leaves the user's choice as it was.
    QCOMPARE(PublishVideoDlgTestAccess::folderId(*m_dialog), QStringLiteral("f2"));

    // The next changed tree after a network error refills the picker.
    uploadButton()->click();
    // The error ends the pending publish. The following reply is therefore no check of the
    // location but a new tree, and the choice moves to its first space, s7, with no folder.
    m_dialog->slot_notifyNetworkError(5, 0);
    QCOMPARE(tipText(), QStringLiteral("Network connection exception"));
    manager->slot_getTeamSpaceFolders(0, 0, folderReply({PublishFixture::space(QStringLiteral("s7"), {})}));
    QCOMPARE(PublishVideoDlgTestAccess::spaceId(*m_dialog), QStringLiteral("s7"));
    QVERIFY(PublishVideoDlgTestAccess::folderId(*m_dialog).isEmpty());
}

void TestPublishVideoDlg::membershipNotice_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("declined") << false;
}

void TestPublishVideoDlg::membershipNotice()
{
    QFETCH(bool, confirm);
    QSignalSpy teamInfo(BridgeConnector::getInstance(), &BridgeConnector::signalCurrentTeamInfoChanged);
    m_dialog->slot_currentSelectSpaceIDChanged(QStringLiteral("s1"), QStringLiteral("f2"));
    uploadButton()->click();
    // The notice runs its own event loop inside the slot call below, so the answer has to be
    // queued first. The timer then fires within that loop.
    QTimer::singleShot(0, [confirm] {
        auto *notice = qobject_cast<VyoConfirmDialog *>(QApplication::activeModalWidget());
        QVERIFY(notice);
        if (confirm)
            notice->accept();
        else
            notice->reject();
    });
    // The code 7090 brings up the notice; the reply's text is empty.
    UploadManager::getInstance()->slot_getTeamSpaceFolders(0, 7090, QString());
    QCOMPARE(teamInfo.size(), confirm ? 1 : 0);
    // Confirming switches settings and dialog to team "0", drops the folder and frees the button.
    // Declining keeps team and folder, and the button stays busy.
    QCOMPARE(SettingsDataManager::Instance()->getCurrentTeamId(), confirm ? QStringLiteral("0") : QStringLiteral("team-a"));
    QCOMPARE(m_dialog->teamId(), confirm ? QStringLiteral("0") : QStringLiteral("team-a"));
    QCOMPARE(PublishVideoDlgTestAccess::folderId(*m_dialog), confirm ? QString() : QStringLiteral("f2"));
    QCOMPARE(uploadButton()->isReady(), confirm);
    if (confirm)
        QCOMPARE(teamInfo.first().at(0).toString(), QStringLiteral("0"));
}

void TestPublishVideoDlg::uploadCheckTimesOut()
{
    // The dialog was already built by init, so the test relies on the limit not being fixed at
    // construction.
    SettingsDataManager::Instance()->setConfigValue(QStringLiteral("publish_check_timeout_ms"), QStringLiteral("100"));
    uploadButton()->click();
    QVERIFY(!uploadButton()->isReady());
    QTRY_VERIFY_WITH_TIMEOUT(uploadButton()->isReady(), TestSuite::guardMs(10000));
    QCOMPARE(tipText(), QStringLiteral("Network connection exception"));
    QVERIFY(!PublishVideoDlgTestAccess::isPublishPending(*m_dialog));
    // An answer after the timeout must not publish, even though 5000 bytes would be enough for the
    // file.
    m_dialog->slot_notifyUploadBenefit(0, 5000);
    QVERIFY(m_published->isEmpty());
}

void TestPublishVideoDlg::cancelKeepsInputs()
{
    const QString cover = m_dir->path() + QStringLiteral("/cover.jpg");
    QImage(320, 180, QImage::Format_RGB32).save(cover);
    m_dialog->setCoverImg(cover);
    m_dialog->findChild<QLineEdit *>(QStringLiteral("publishvideotitleedit"))->setText(QStringLiteral(" My title "));
    m_dialog->findChild<QPlainTextEdit *>(QStringLiteral("publishvideodescedit"))->setPlainText(QStringLiteral("About"));
    QSignalSpy cancelled(m_dialog.get(), &PublishVideoDlg::sig_clickCancel);
    m_dialog->findChild<QPushButton *>(QStringLiteral("recordpreview_continuebtn"))->click();
    QCOMPARE(cancelled.size(), 1);
    QVERIFY(!m_dialog->isVisible());
    // Cancelling deletes the cover file, yet the dialog keeps its path and the picture it already
    // loaded.
    QVERIFY(!QFileInfo::exists(cover));
    QCOMPARE(m_dialog->coverPath(), cover);
    QVERIFY(!PublishVideoDlgTestAccess::coverPixmap(*m_dialog).isNull());

    m_dialog->show();
    QCOMPARE(m_dialog->fileName(), m_video);
    QCOMPARE(m_dialog->findChild<QLineEdit *>(QStringLiteral("publishvideotitleedit"))->text(), QStringLiteral(" My title "));
    QCOMPARE(m_dialog->findChild<QPlainTextEdit *>(QStringLiteral("publishvideodescedit"))->toPlainText(), QStringLiteral("About"));
    passChecks(5000);
    // The title goes out with its outer blanks. Only a title made of nothing but blanks is
    // replaced, as publishHandsTheTaskOver shows.
    QCOMPARE(m_published->first().at(2).toString(), QStringLiteral(" My title "));
    QCOMPARE(m_published->first().at(4).toString(), cover);
}

// A saved video leaves the dialog after its tip; a failed copy keeps it
// open with its inputs.
void TestPublishVideoDlg::saveToLocalFile()
{
    QSignalSpy saved(m_dialog.get(), &PublishVideoDlg::sig_clickSaveBtnFinished);
    auto *save = m_dialog->findChild<QPushButton *>(QStringLiteral("publishvideosavebtn"));
    const QString target = m_dir->path() + QStringLiteral("/saved.mp4");
    // Moving the source away makes the copy fail. It is moved back further down, so the same
    // dialog can try again.
    QFile::rename(m_video, m_video + QStringLiteral(".gone"));
    answerSaveDialog(target, nullptr);
    save->click();
    QCOMPARE(tipText(), QStringLiteral("The video could not be saved"));
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_dialog->fileName(), m_video);

    QFile::rename(m_video + QStringLiteral(".gone"), m_video);
    const QString cover = m_dir->path() + QStringLiteral("/cover.jpg");
    QImage(32, 18, QImage::Format_RGB32).save(cover);
    m_dialog->setCoverImg(cover);
    answerSaveDialog(target, nullptr);
    save->click();
    // The click returns while the copy is still under way, so the end has to be awaited through
    // the event loop.
    QCOMPARE(tipText(), QStringLiteral("Saving..."));
    QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 1, TestSuite::guardMs(10000));
    QCOMPARE(tipText(), QStringLiteral("Recording saved"));
    QVERIFY(!m_dialog->isVisible());
    // Saving copies the video and leaves the recording in place, but removes the cover file and
    // empties the dialog.
    QCOMPARE(QFileInfo(target).size(), qint64(1000));
    QVERIFY(QFileInfo::exists(m_video));
    QVERIFY(!QFileInfo::exists(cover));
    QVERIFY(m_dialog->fileName().isEmpty());
}

// Landscape fills the rounded cover; portrait fits and sits at the top,
// centred; an unreadable file gives an empty picture.
void TestPublishVideoDlg::coverPictures()
{
    const QString cover = m_dir->path() + QStringLiteral("/tall.png");
    QImage tall(90, 160, QImage::Format_RGB32);
    tall.fill(Qt::red);
    tall.save(cover);
    m_dialog->setCoverImg(cover);
    QImage shown = PublishVideoDlgTestAccess::coverPixmap(*m_dialog).toImage();
    // In landscape the 90x160 picture is scaled to the full width of 208, about 370 high, and
    // cropped to 117. The point 10, 60 near the left edge is therefore red.
    QCOMPARE(shown.size(), QSize(208, 117));
    QCOMPARE(QColor(shown.pixel(10, 60)), QColor(Qt::red));

    SettingsDataManager::Instance()->setViewPortrait(true);
    // Set a second time so that the picture is drawn again under the portrait setting. Fitted to a
    // height of 117 it is about 66 wide and spans roughly x 71 to 137: 104 lies inside, 10 is
    // transparent.
    m_dialog->setCoverImg(cover);
    shown = PublishVideoDlgTestAccess::coverPixmap(*m_dialog).toImage();
    QCOMPARE(QColor(shown.pixel(104, 60)), QColor(Qt::red));
    QCOMPARE(qAlpha(shown.pixel(10, 60)), 0);

    const QString broken = m_dir->path() + QStringLiteral("/broken.jpg");
    // The temporary QFile closes at the end of the statement and leaves an empty file that no
    // image reader can load.
    QFile(broken).open(QIODevice::WriteOnly);
    m_dialog->setCoverImg(broken);
    QVERIFY(PublishVideoDlgTestAccess::coverPixmap(*m_dialog).isNull());
    // The path is kept although no picture could be made from it.
    QCOMPARE(m_dialog->coverPath(), broken);
}

OCUVI_TEST_CLASS(TestPublishVideoDlg)

// The space chooser: filling, the first space chosen at once, full paths of
// nested folders and the pop-up's size.
class TestSpaceTreeComboBox : public QObject
{
    Q_OBJECT

private slots:
    void fillChoosesTheFirstSpace();
    void nestedFolderReportsItsPath();
};

void TestSpaceTreeComboBox::fillChoosesTheFirstSpace()
{
    SpaceTreeComboBox chooser;
    QSignalSpy chosen(&chooser, &SpaceTreeComboBox::sigCurrentSelectSpaceIDChanged);
    QCOMPARE(chooser.size(), QSize(372, 48));
    QCOMPARE(SpaceTreeComboBoxTestAccess::headerText(chooser), QStringLiteral("Please select content"));
    // An empty list chooses nothing and sends no signal, and a click on the header then opens no
    // pop-up.
    chooser.setSpaceTreeData({});
    QVERIFY(chosen.isEmpty());
    chooser.slotHeaderClicked();
    auto *popup = chooser.findChild<SpaceTreeWidget *>(QStringLiteral("spaceTreePopup"));
    QVERIFY(!popup->isVisible());

    const QVector<TeamSpaceInfo> spaces = TeamSpaceTree::parse(
        {PublishFixture::space(QStringLiteral("s1"), {QStringLiteral("f1")}), PublishFixture::space(QStringLiteral("s2"), {})});
    chooser.setSpaceTreeData(spaces);
    QCOMPARE(chosen.size(), 1);
    // An empty folder id stands for the space itself.
    QCOMPARE(chosen.first(), (QList<QVariant>{QStringLiteral("s1"), QString()}));
    QCOMPARE(SpaceTreeComboBoxTestAccess::headerText(chooser), QStringLiteral("Space s1"));
    QCOMPARE(popup->size(), QSize(386, 160));
    chooser.show();
    chooser.slotHeaderClicked();
    QVERIFY(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Escape);
    QVERIFY(!popup->isVisible());
}

void TestSpaceTreeComboBox::nestedFolderReportsItsPath()
{
    SpaceTreeComboBox chooser;
    // The fixture puts each folder inside the one before it, so this is a single chain: one space
    // and three folders, the 4 nodes counted at the end.
    chooser.setSpaceTreeData(TeamSpaceTree::parse(
        {PublishFixture::space(QStringLiteral("s1"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})}));
    // Created after the filling, so the automatic choice of the first space isn't recorded and
    // first() is the click's signal.
    QSignalSpy chosen(&chooser, &SpaceTreeComboBox::sigCurrentSelectSpaceIDChanged);
    auto *popup = chooser.findChild<SpaceTreeWidget *>(QStringLiteral("spaceTreePopup"));
    QTreeView *view = popup->findChild<SpaceTreeView *>(QStringLiteral("spaceTreeView"));
    // Read from the inside out: the space in row 0, then a, b and c, each as the first child of
    // the one before.
    const QModelIndex deepest = view->model()->index(0, 0, view->model()->index(0, 0, view->model()->index(0, 0, view->model()->index(0, 0))));
    QVERIFY(deepest.isValid());
    popup->slotItemClicked(deepest);
    QCOMPARE(chosen.first(), (QList<QVariant>{QStringLiteral("s1"), QStringLiteral("c")}));
    QCOMPARE(SpaceTreeComboBoxTestAccess::headerText(chooser), QStringLiteral("Space s1/Folder a/Folder b/Folder c"));
    QCOMPARE(SpaceTreeTestAccess::nodeCount(*popup), 4);
}

OCUVI_TEST_CLASS(TestSpaceTreeComboBox)
#include "tst_publishvideodlg.moc"
