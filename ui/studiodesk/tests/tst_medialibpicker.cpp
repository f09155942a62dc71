// The media-library picker: its tabs as category lists come and change,
// selections from the catalogue and the Recent tab, downloads that finish or
// fail while it shows, Confirm and the ways out; and the studio page opening
// one picker for an area and for the add-source guide.
#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/MainHandleUI.h"
#include "MainHandleUITestAccess.h"
#include "MediaLibPickerTestAccess.h"
#include "SettingsDataManager.h"
#include "feedbackTipWidget.h"
#include "studiodesk/channelmanager/CustomBorderImageNodeWidget.h"
#include "studiodesk/channelmanager/NewChannelUsherWidget.h"
#include "studiodesk/medialibrary/MediaLibFileSelectWid.h"
#include "studiodesk/studiopage/ChannelUsherHost.h"
#include "studiodesk/studiopage/MediaLibPickerHost.h"

#include "MediaLibFixture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QtTest>

class TestMediaLibPicker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void tabsFollowTheCategoryLists();
    void recentTabSwitchesThePageOnly();
    void finishedFileBecomesTheSelection();
    void confirmWaitsForQueuedDownloads();
    void confirmHandsOverOnlyASelection();
    void failedFileShowsTheTip();
    void cancelAndCloseWithdrawQueuedTasks_data();
    void cancelAndCloseWithdrawQueuedTasks();
    void pageOpensOnePickerForAreaAndGuide();

private:
    // Category lists differ from test to test, so each is a change.
    void answerCategories(int count);
    void answerItems(int classify, const QJsonArray &items);
    QPushButton *button(const char *name) const { return m_picker->findChild<QPushButton *>(name); }
    QList<CustomBorderImageNodeWidget *> tilesOfPage(int page) const;
    // Posters on the local service, missing there: the tiles stay without a picture.
    QJsonObject item(int uniqId, int classify, const QString &file, int fileType = 1) const
    {
        const QString poster = m_service->service->baseUrl().toString() + QStringLiteral("/content/ml/p%1.png");
        return QJsonObject{{"uniqId", uniqId}, {"name", QStringLiteral("Item %1").arg(uniqId)},
                           {"poster", poster.arg(uniqId)}, {"file", file}, {"classify", classify},
                           {"fileType", fileType}};
    }

    std::unique_ptr<MediaLibService> m_service;
    std::unique_ptr<QWidget> m_page;
    MediaLibFileSelectWid *m_picker = nullptr;
    int m_nextCategory = 1;
};

void TestMediaLibPicker::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
    m_service = std::make_unique<MediaLibService>(studioTestHome().path() + QStringLiteral("/medialib-picker"));
    QVERIFY2(m_service->start(), qPrintable(m_service->service->output()));
    // The studio's catalogue asks nobody: the tests give its answers.
    qputenv("OCUVI_SERVICE_BASE_URL", "http://example.invalid");
    MediaLibManager::getInstance()->initMediaLibData();
}

void TestMediaLibPicker::cleanupTestCase()
{
    m_service.reset();
}

void TestMediaLibPicker::init()
{
    m_page = std::make_unique<QWidget>();
    m_page->resize(900, 600);
    m_page->show();
    m_picker = new MediaLibFileSelectWid(m_page.get());
    m_picker->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_picker));
}

void TestMediaLibPicker::cleanup()
{
    m_page.reset();
    QVERIFY(QThreadPool::globalInstance()->waitForDone(kMediaLibWaitMs));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestMediaLibPicker::answerCategories(int count)
{
    MediaLibManager::getInstance()->slotGetMediaLibTypeData(
        0, 0, mediaLibAnswer("categories", mediaLibCategories(count, m_nextCategory)));
    m_nextCategory += count;
}

void TestMediaLibPicker::answerItems(int classify, const QJsonArray &items)
{
    MediaLibManager::getInstance()->slotGetMediaLibTypeContentInfo(0, 0, mediaLibAnswer("resources", items));
    QCOMPARE(MediaLibManager::getInstance()->getMLContentByClassify(classify).size(), items.size());
}

// In the order they were made: a page keeps the tiles of an earlier list
// before those of the newest.
QList<CustomBorderImageNodeWidget *> TestMediaLibPicker::tilesOfPage(int page) const
{
    auto *stack = m_picker->findChild<QStackedLayout *>();
    return stack->widget(page)->findChildren<CustomBorderImageNodeWidget *>();
}

// Six fill the row; fewer hide tabs for good; more add tabs behind the others.
void TestMediaLibPicker::tabsFollowTheCategoryLists()
{
    auto *group = m_picker->findChild<QButtonGroup *>();
    const auto tabs = [group] {
        // The layout shows new tabs once the events run.
        QCoreApplication::processEvents();
        QList<QAbstractButton *> shown;
        for (QAbstractButton *tab : group->buttons())
            if (!tab->isHidden())
                shown.append(tab);
        return shown;
    };
    answerCategories(6);
    QCOMPARE(tabs().size(), 7);
    QCOMPARE(group->button(6)->text(), QStringLiteral("Cat %1").arg(m_nextCategory - 1));
    QCOMPARE(group->button(6)->geometry().right() + 1, 560);
    answerCategories(4);
    QCOMPARE(tabs().size(), 5);
    QVERIFY(group->button(5)->isHidden());
    answerCategories(8);
    QCOMPARE(tabs().size(), 7);
    QVERIFY(group->button(5)->isHidden() && group->button(6)->isHidden());
    QCOMPARE(group->button(7)->text(), QStringLiteral("Cat %1").arg(m_nextCategory - 2));
    QCOMPARE(group->button(8)->text(), QStringLiteral("Cat %1").arg(m_nextCategory - 1));
    QVERIFY(group->button(8)->x() > group->button(4)->x());
    QCOMPARE(m_picker->findChild<QStackedLayout *>()->count(), 9);
}

void TestMediaLibPicker::recentTabSwitchesThePageOnly()
{
    answerCategories(2);
    const int first = m_nextCategory - 2;
    auto *stack = m_picker->findChild<QStackedLayout *>();
    QCOMPARE(stack->currentIndex(), 1);
    QTest::mouseClick(m_picker->findChild<QButtonGroup *>()->button(0), Qt::LeftButton);
    QCOMPARE(stack->currentIndex(), 0);
    // The current category stays: a download asked from its tiles still goes.
    answerItems(first, {item(11, first, QStringLiteral("http://example.invalid/f.mp4"))});
    QSignalSpy failed(MediaLibManager::getInstance(), &MediaLibManager::signalDownloadFailedByID);
    m_picker->slotToDownloadListItemFile(0);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().at(1).toInt(), 11);
}

// Even with another tab on show and another tile selected.
void TestMediaLibPicker::finishedFileBecomesTheSelection()
{
    answerCategories(2);
    const int first = m_nextCategory - 2;
    const int second = m_nextCategory - 1;
    const QString fileFolder = MediaLibManager::getInstance()->getMLFileCachePath();
    QVERIFY(QFile(fileFolder + "/Item 21.png").open(QIODevice::WriteOnly));
    answerItems(first, {item(21, first, m_service->service->baseUrl().toString() + "/content/ml/a.png")});
    answerItems(second, {item(22, second, m_service->service->baseUrl().toString() + "/content/ml/b.mp4", 2)});
    m_picker->slotSelectedListItem(0);
    QCOMPARE(MediaLibPickerTestAccess::selectedFile(*m_picker), fileFolder + "/Item 21.png");
    QVERIFY(button("mlConfirmButton")->isEnabled());
    MediaLibManager::getInstance()->slotDownloadFinished(second, 22, DOWNLOAD_FILE);
    QCOMPARE(MediaLibPickerTestAccess::selectedFile(*m_picker), fileFolder + "/Item 22.mp4");
    QVERIFY(tilesOfPage(2).last()->isSelected());
    QVERIFY(!tilesOfPage(1).last()->isSelected());
    QCOMPARE(m_picker->findChild<QStackedLayout *>()->currentIndex(), 1);
}

void TestMediaLibPicker::confirmWaitsForQueuedDownloads()
{
    answerCategories(1);
    const int category = m_nextCategory - 1;
    const QString url = m_service->content(QStringLiteral("ml/q.mp4"), "queued");
    answerItems(category, {item(31, category, url), item(32, category, url + "?b")});
    BusyPool busy;
    // The posters of the first category wait in the queue too.
    const int posters = MediaLibManager::getInstance()->getDownloadTaskCount();
    m_picker->slotToDownloadListItemFile(0);
    QVERIFY(!button("mlConfirmButton")->isEnabled());
    QCOMPARE(MediaLibManager::getInstance()->getDownloadTaskCount(), posters + 1);
    // Another file finishes while that one waits: selected, Confirm still off.
    MediaLibManager::getInstance()->slotDownloadFinished(category, 32, DOWNLOAD_FILE);
    QVERIFY(tilesOfPage(1).last()->isSelected());
    QVERIFY(!button("mlConfirmButton")->isEnabled());
    MediaLibManager::getInstance()->stopAllDownloadTasks();
}

// A Recent pick goes first in the list and out as the path; a later show
// without a new selection hands nothing over.
void TestMediaLibPicker::confirmHandsOverOnlyASelection()
{
    QSignalSpy handed(m_picker, &MediaLibFileSelectWid::sig_toAddSourceFile);
    QTest::mouseClick(button("mlConfirmButton"), Qt::LeftButton);
    m_picker->slot_confirmBtnClicked();
    QCOMPARE(handed.count(), 0);
    QVERIFY(!m_picker->isVisible());
    MediaLibManager::getInstance()->addMLRecentlyInfo(41, 2, QStringLiteral("/p/41.png"), QStringLiteral("/f/41.mp4"));
    MediaLibManager::getInstance()->addMLRecentlyInfo(42, 1, QStringLiteral("/p/42.png"), QStringLiteral("/f/42.png"));
    m_picker->show();
    QCOMPARE(tilesOfPage(0).size(), MediaLibManager::getInstance()->getMLRecentlyInfos().size());
    m_picker->slotSelectedRecentlyItem(1);
    QVERIFY(button("mlConfirmButton")->isEnabled());
    QTest::mouseClick(button("mlConfirmButton"), Qt::LeftButton);
    QCOMPARE(handed.count(), 1);
    QCOMPARE(handed.first().first().toString(), QStringLiteral("/f/41.mp4"));
    QCOMPARE(MediaLibManager::getInstance()->getMLRecentlyInfos().first().uniqid, 41);
    m_picker->show();
    m_picker->slot_confirmBtnClicked();
    QCOMPARE(handed.count(), 1);
}

void TestMediaLibPicker::failedFileShowsTheTip()
{
    // The posters the window asked for at its start end first.
    QTRY_COMPARE_WITH_TIMEOUT(MediaLibManager::getInstance()->getDownloadTaskCount(), 0, kMediaLibWaitMs);
    feedbackTipWidget::getInstance()->hide();
    m_picker->slot_downloadFailedByID(1, 2, DOWNLOAD_POSTER);
    QVERIFY(!feedbackTipWidget::getInstance()->isVisible());
    m_picker->slot_downloadFailedByID(1, 2, DOWNLOAD_FILE);
    QTRY_VERIFY_WITH_TIMEOUT(feedbackTipWidget::getInstance()->isVisible(), kMediaLibWaitMs);
    const QPoint top = m_picker->mapToGlobal(QPoint(m_picker->width() / 2, 32));
    QVERIFY(qAbs(feedbackTipWidget::getInstance()->geometry().center().x() - top.x()) <= 1);
    QVERIFY(button("mlConfirmButton")->isEnabled());
    feedbackTipWidget::getInstance()->hide();
}

void TestMediaLibPicker::cancelAndCloseWithdrawQueuedTasks_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Cancel") << "mlCancelButton";
    QTest::newRow("close button") << "mlCloseButton";
}

void TestMediaLibPicker::cancelAndCloseWithdrawQueuedTasks()
{
    QFETCH(QString, way);
    answerCategories(1);
    const int category = m_nextCategory - 1;
    answerItems(category, {item(51, category, m_service->content(QStringLiteral("ml/w.mp4"), "w"))});
    QFile::remove(MediaLibManager::getInstance()->getMLFileCachePath() + "/Item 51.mp4");
    BusyPool busy;
    const int posters = MediaLibManager::getInstance()->getDownloadTaskCount();
    m_picker->slotToDownloadListItemFile(0);
    QCOMPARE(MediaLibManager::getInstance()->getDownloadTaskCount(), posters + 1);
    QTest::mouseClick(m_picker->findChild<QPushButton *>(way), Qt::LeftButton);
    QCOMPARE(MediaLibManager::getInstance()->getDownloadTaskCount(), 0);
    QVERIFY(!m_picker->isVisible());
    busy.release();
    QVERIFY(QThreadPool::globalInstance()->waitForDone(kMediaLibWaitMs));
    QVERIFY(!QFile::exists(MediaLibManager::getInstance()->getMLFileCachePath() + "/Item 51.mp4"));
}

// The area's entry and the guide's card open the page's one picker; a pick
// for the guide makes its new area, and a press inside the picker keeps the
// guide open.
void TestMediaLibPicker::pageOpensOnePickerForAreaAndGuide()
{
    m_page.reset();
    SettingsDataManager *settings = SettingsDataManager::Instance();
    const bool newSurface = settings->isNewSurface();
    settings->setNewSurface(true);
    auto page = std::make_unique<MainHandleUI>();
    page->resize(1280, 700);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    BridgeConnector *hub = BridgeConnector::getInstance();

    emit hub->signalShowMediaLibWidget(false, QStringLiteral("{area}"));
    QPointer<MediaLibFileSelectWid> picker = MainHandleUITestAccess::mediaLibPicker(*page)->picker();
    QVERIFY(picker && picker->isVisible());
    QCOMPARE(picker->parentWidget(), static_cast<QWidget *>(page.get()));
    QCOMPARE(picker->size(), QSize(608, 402));
    QVERIFY(picker->isModal());
    QSignalSpy toArea(hub, &BridgeConnector::signalMediaLibSelectedFile);
    emit picker->sig_toAddSourceFile(QStringLiteral("/m/file/a.png"));
    QCOMPARE(toArea.count(), 1);
    QCOMPARE(toArea.first(), QVariantList({"{area}", "/m/file/a.png"}));
    picker->hide();

    emit hub->signalShowChannelUsherWidget(EpisodeInfoManager::getInstance()->getCurrentSceneId());
    QPointer<NewChannelUsherWidget> guide = MainHandleUITestAccess::channelUsher(*page)->guide();
    QVERIFY(guide && guide->isVisible());
    QVERIFY(QMetaObject::invokeMethod(guide, "slotClickMediaLib"));
    QCOMPARE(MainHandleUITestAccess::mediaLibPicker(*page)->picker(), picker.data());
    QVERIFY(picker->isVisible());
    const QPoint inside = picker->mapToGlobal(QPoint(300, 200));
    QVERIFY(MainHandleUITestAccess::channelUsher(*page)->handlePress(inside));
    QVERIFY(guide && guide->isVisible());
    QSignalSpy toNewArea(hub, &BridgeConnector::signalAddLocalFileToNewlyChannel);
    QTemporaryDir files;
    QFile picked(files.filePath(QStringLiteral("Wave.png")));
    QVERIFY(picked.open(QIODevice::WriteOnly) && picked.write(pngOf(QSize(64, 36))) > 0);
    picked.close();
    emit picker->sig_toAddSourceFile(picked.fileName());
    QCOMPARE(toNewArea.count(), 1);
    QCOMPARE(toNewArea.first().at(3).toString(), picked.fileName());
    QCOMPARE(toArea.count(), 1);
    page.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The new area's scenario is written on the store's own thread: written
    // now, it cannot land in the program's home while that is removed.
    EpisodeInfoManager::getInstance()->flushSaves();
    settings->setNewSurface(newSurface);
}

OCUVI_TEST_CLASS(TestMediaLibPicker)
#include "tst_medialibpicker.moc"
