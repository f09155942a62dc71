// The file registry and its processors: one processor per key, cards that
// join a running processor, aborts by card, scene and for all, the local PDF,
// documents uploaded for conversion with the access-token refresh, and the
// cloud kinds against the local service (progress checkpoints, the
// recorded file in use, what is kept and deleted), unusable cloud text and
// names from the network that must stay inside the content folder.
#include "studiodesk/BridgeConnector.h"
#include "CoreEngine.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "LoginObject.h"
#include "studiodesk/UserCacheManager.h"
#include "studiodesk/UsingFileInfoManager.h"
#include "msgTransManager.h"
#include "studiodesk/channelmanager/CustomTextItem.h"
#include "studiodesk/channelmanager/TransitionNodeItem.h"
#include "studiodesk/channelmanager/TransitionNodeWidget.h"
#include "studiodesk/channelmanager/TransitionState.h"
#include "studiodesk/channelmanager/customslideritem/CustomSliderItem.h"
#include "studiodesk/channelmanager/PdfConvertManager.h"
#include "studiodesk/filetransfermanager/FileContentFolder.h"
#include "studiodesk/filetransfermanager/FileSourceProcessor.h"
#include "studiodesk/filetransfermanager/FileSourceTransferManager.h"
#include "studiodesk/FileTransferInfo.h"
#include "studiodesk/scenario/PendingFileResults.h"
#include "studiodesk/SupportedFileType.h"

#include "ContentPanelFixture.h"
#include "LocalServiceProcess.h"
#include "MessageCapture.h"
#include "PdfFixture.h"
#include "QCefManager.h"
#include "TestSuite.h"
#include "TransferTestSupport.h"
#include "TransitionNodeTestAccess.h"
#include "TransitionNodeWidgetTestAccess.h"
#include "WebEngineTestSetup.h"

#include <QDir>
#include <QGraphicsScene>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace ContentPanelFixture;

namespace {

// Every progress and state a processor shows its item card, in order.
class CardTrace
{
public:
    // The item is the context object of the connection, so the connection ends with the item. The
    // lambda writes into this trace, which therefore has to stay in place while values can still
    // arrive. Values shown before the construction are missed, so a test builds the trace before
    // it calls startProcessor.
    explicit CardTrace(TransitionNodeItem *item)
    {
        QObject::connect(TransitionNodeTestAccess::progressBar(*item), &CustomSliderItem::valueChanged, item,
                         [this](int value) { progress << value; });
    }
    QList<int> progress;

    // The wanted values appear in this order, and the progress never goes
    // back or leaves 0..100 (download reports in between vary).
    bool passes(const QList<int> &wanted) const
    {
        // Index of the wanted value still to be found. With wanted 0, 50, 100 and progress 0, 20,
        // 50, 80, 100 it moves to 1 at 0, to 2 at 50 and to 3 at 100, so the result is true; 20
        // and 80 are passed over.
        int next = 0;
        for (int i = 0; i < progress.size(); ++i) {
            // Equal neighbours are allowed, since only a value below its predecessor counts as
            // going back. The test of i > 0 keeps the first turn from reading before the list.
            if (progress.at(i) < 0 || progress.at(i) > 100 || (i > 0 && progress.at(i) < progress.at(i - 1)))
                return false;
            if (next < wanted.size() && progress.at(i) == wanted.at(next))
                ++next;
        }
        // An empty trace passes only when nothing was wanted. Values after the last wanted one are
        // still checked for range and order, but not for what they are.
        return next == wanted.size();
    }
    QString text() const
    {
        QStringList values;
        for (int value : progress)
            values << QString::number(value);
        return values.join(QLatin1Char(','));
    }
};

// Every state a card widget shows, in order, as the event loop passes.
class StateTrace
{
public:
    // The first entry is the state the card has now, so states is never empty and last() is valid
    // in note. The timer with interval 0 fires whenever the event loop has worked off its events;
    // a state entered and left again between two polls is not recorded.
    explicit StateTrace(TransitionNodeWidget *card)
        : m_card(card)
    {
        states << card->transitionState();
        QObject::connect(&m_poll, &QTimer::timeout, [this] { note(); });
        m_poll.start(0);
    }
    QList<int> states;

private:
    // Adds a state only when it differs from the last one recorded, so a state that lasts for many
    // polls stands once. The QPointer becomes null when the card is deleted, and the poll then
    // does nothing.
    void note()
    {
        if (m_card && m_card->transitionState() != states.last())
            states << m_card->transitionState();
    }

    QPointer<TransitionNodeWidget> m_card;
    // Being a member, the timer dies with the trace and takes along the connection whose lambda
    // holds this.
    QTimer m_poll;
};

// prepareUpload registers this account with the local service and signInSession signs in with it,
// so both have to use the same pair of values.
const QString kDiskAccount = QStringLiteral("presenter@localhost");
const QString kDiskPassword = QStringLiteral("transfer-pass-48");
// Sent with status 401 in place of a step's real answer, so that the processor sees its access
// token refused.
const QByteArray kDiskTokenRefused = R"({"code":1006,"msg":"access token expired"})";

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The file information goes in as a JSON string, not as a nested object, so a reader has to parse
// the outer text first and then data.file a second time. rootPath becomes data.path, to which the
// paths inside the file information are relative.
QString cloudText(const QString &rootPath, const QJsonObject &fileInfo)
{
    const QJsonObject data{{"path", rootPath},
                           {"file", QString::fromUtf8(QJsonDocument(fileInfo).toJson(QJsonDocument::Compact))}};
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"data", data}}).toJson(QJsonDocument::Compact));
}

// Searches the manager's child objects, not its registry. A processor that has left the registry
// but still waits for its deferred deletion is found too, so after an abort the first match may be
// the old one. Null when no child has the key.
FileSourceProcessor *processorOf(const QString &md5)
{
    for (FileSourceProcessor *processor : FileSourceTransferManager::getInstance()->findChildren<FileSourceProcessor *>()) {
        if (processor->getFileMd5() == md5)
            return processor;
    }
    return nullptr;
}

} // namespace

// Drives the shared FileSourceTransferManager with cards made here, on files in a temporary folder
// and, for cloud and upload rows, against a local service process. A typical test hands a
// FileTransferInfo and a card to startProcessor, waits in the event loop for a signal or a final
// state, then reads the card, the scenario store, the registry and the disk. The manager, the
// login object and the service address in the environment outlive a test, so cleanup has to put
// them back. The snapshot tests do their work only in a child process started by snapshotsInChild.
class TestFileProcessor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void localPdfBecomesPages();
    void tooLongPdfFailsWithItsReason();
    void brokenPdfFailsAndCleansUp();
    void localFileProblems_data();
    void localFileProblems();
    void cloudKinds_data();
    void cloudKinds();
    void unusableCloudText_data();
    void unusableCloudText();
    void unknownKindFailsAtOnce();
    void uploadedDocuments_data();
    void uploadedDocuments();
    void uploadFailures_data();
    void uploadFailures();
    void refusedTokenRepeatsOrFailsTheStep_data();
    void refusedTokenRepeatsOrFailsTheStep();
    void tokenRefusalNeverLeavesTheCardWaiting_data();
    void tokenRefusalNeverLeavesTheCardWaiting();
    void abortWhileConvertingStopsTheQueries();
    void secondCardJoinsTheRunningProcessor();
    void keysDifferingInCaseAreTwoFiles();
    void abortAllOnAnEmptyRegistry();
    void abortAllAbortsEachOnce();
    void abortSceneKeepsAnotherScene();
    void closingCards();
    void destroyedCardIsCompletedThroughTheModel();
    void abortWhileRenderingKeepsThePresentersPdf();
    void namesStayInsideTheContentFolder_data();
    void namesStayInsideTheContentFolder();
    void unsafeKeyIsRefusedBeforeAnything_data();
    void unsafeKeyIsRefusedBeforeAnything();
    void slideShowSnapshots();
    void snapshotTimeout_data();
    void snapshotTimeout();
    void snapshotReports_data();
    void snapshotReports();
    void snapshotsInChild_data();
    void snapshotsInChild();

private:
    void startService();
    // A signed-in session, the cloud disk's conversions planned as given, and
    // a local document to upload.
    QString prepareUpload(const QString &fileName, const QJsonObject &plan);
    void signInSession();
    TransitionNodeWidget *cardIn(const QString &sceneId, const QString &channelId, int fileType, const QString &md5);
    TransitionNodeItem *itemCard(const QString &md5, const FileTransferInfo &info);
    // A PDF card of an area whose file the scene model lists as waiting.
    TransitionNodeWidget *waitingCard(const QString &channelId, const QString &md5);
    // The browser engine, the local service with a slide package of `pages`
    // colours and the online player that reports `reportLimit` snapshots
    // (-1: all); the package's cloud file text.
    void startSnapshotPlayer(int reportLimit, int pages, QString *fileText);
    // A processor of that show's file text, owned by the test, started.
    void startOwnSnapshots(int reportLimit, int pages, std::unique_ptr<FileSourceProcessor> *processor);

    std::unique_ptr<ScenarioFixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<LocalServiceProcess> m_service;
    // Owns the items that itemCard adds; resetting the scene deletes them, which is why they are
    // not listed in m_cards.
    std::unique_ptr<QGraphicsScene> m_scene;
    // Guarded pointers, because some tests delete a card themselves. Its entry is then null, and
    // deleting null in cleanup does nothing.
    QList<QPointer<TransitionNodeWidget>> m_cards;
    QByteArray m_savedBase;
};

// Has to be read once before the first test, because startService and prepareUpload overwrite the
// variable with the address of their own service.
void TestFileProcessor::initTestCase()
{
    m_savedBase = qgetenv("OCUVI_SERVICE_BASE_URL");
}

// Qt Test calls this before each test function and each data row, so rows share no scenario,
// temporary folder or scene. The areas "a" and "b" that the cards name come from the scenario
// written here, which has to be on disk before it is opened.
void TestFileProcessor::init()
{
    m_fixture = std::make_unique<ScenarioFixture>();
    m_fixture->writeScenario(scenario({channel("a"), channel("b"), channel("bg", {}, {}, 0)}, 0));
    m_fixture->open();
    m_dir = std::make_unique<QTemporaryDir>();
    m_scene = std::make_unique<QGraphicsScene>();
}

// Also runs after a row that failed or was skipped, so it cannot assume how far the test came:
// cards may already be gone and the service may never have been started.
void TestFileProcessor::cleanup()
{
    // Transfers end first, while the cards, the scene, the store and the service are still there
    // for whatever a processor does as it ends.
    endAllTransfers();
    // prepareUpload shortens the interval on the shared manager; without this line the following
    // tests would inherit the short one.
    FileSourceTransferManager::getInstance()->setQueryInterval(FileSourceProcessor::QueryIntervalMs);
    // The login object is shared as well, so the tokens set by signInSession would otherwise be
    // carried into the next row.
    VyoEngine::CoreEngine::instance()->getLoginObject()->clearLoginInfo();
    for (const QPointer<TransitionNodeWidget> &card : qAsConst(m_cards))
        delete card;
    m_cards.clear();
    m_scene.reset();
    // Carries out the deletions that were put off with deleteLater. No turn of the event loop is
    // certain at this point, and the objects should be gone before the fixture and the folder are.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (m_service)
        m_service->stop();
    m_service.reset();
    // qgetenv gives an empty value both for an unset and for an empty variable; in either case the
    // variable is unset here.
    if (m_savedBase.isEmpty())
        qunsetenv("OCUVI_SERVICE_BASE_URL");
    else
        qputenv("OCUVI_SERVICE_BASE_URL", m_savedBase);
    m_fixture.reset();
    m_dir.reset();
}

// A failing QVERIFY in here marks the test as failed but returns only from this method, so the
// caller runs on. The service works in the folder "service" below the temporary folder: what a
// test puts into service/content is what a cloud path such as content/c1/ leads to.
void TestFileProcessor::startService()
{
    m_service = std::make_unique<LocalServiceProcess>(m_dir->filePath("service"));
    QVERIFY(m_service->start());
    qputenv("OCUVI_SERVICE_BASE_URL", m_service->baseUrl().toString().toUtf8());
}

// A new sign-in of the service's account, with tokens of its own.
void TestFileProcessor::signInSession()
{
    // An answer without these fields does not fail here; the chain of JSON lookups then ends in
    // empty tokens.
    const QJsonObject session = m_service->post("/api/v1/account/login",
                                                compact({{"account", kDiskAccount}, {"password", kDiskPassword}}))
                                    .json()
                                    .value("data")
                                    .toObject();
    // The expiry lies an hour ahead, far beyond the length of a test, so a token is not out of
    // date by its own time and a refusal comes from the service's answer.
    VyoEngine::CoreEngine::instance()->getLoginObject()->setLoginTokens(
        session.value("accessToken").toString(), session.value("refreshToken").toString(), QString(),
        QDateTime::currentDateTimeUtc().addSecs(3600));
}

// Returns the path of the document to upload, or an empty string as soon as one step of the
// preparation fails, which the callers test with QVERIFY. The sign-in needs the account and the
// running service, so it comes after both. An empty plan is not posted, and the service then
// decides about the conversion by itself.
QString TestFileProcessor::prepareUpload(const QString &fileName, const QJsonObject &plan)
{
    const QString content = m_dir->filePath("service/content/u1");
    // This is what a finished conversion points to through the path content/u1/: a PDF with two
    // pages and a show with two thumbnails. Both have two pages because uploadedDocuments expects
    // a page count of 2 for either result.
    if (!QDir().mkpath(content + "/show/data") || !PdfFixture::writePages(content + "/doc.pdf", PdfFixture::samePages(2, QSizeF(612, 792))))
        return QString();
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    if (!picture.save(content + "/show/data/thmb1.png", "PNG") || !picture.save(content + "/show/data/thmb2.png", "PNG"))
        return QString();
    m_service = std::make_unique<LocalServiceProcess>(m_dir->filePath("service"));
    if (!m_service->addAccount(kDiskAccount, kDiskPassword) || !m_service->start())
        return QString();
    qputenv("OCUVI_SERVICE_BASE_URL", m_service->baseUrl().toString().toUtf8());
    signInSession();
    if (!plan.isEmpty() && m_service->post("/_local/disk/conversion", compact(plan)).status != 200)
        return QString();
    // With 20 ms between two queries, a plan with 12 pending polls spends only about 240 ms
    // waiting, besides the requests themselves.
    FileSourceTransferManager::getInstance()->setQueryInterval(20);
    const QString path = m_dir->filePath(fileName);
    QFile file(path);
    // 307200 bytes of filler rather than a real document. That is enough because the outcome of
    // the conversion is planned and does not come from the content.
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(300 * 1024, 'd')) != 300 * 1024)
        return QString();
    return path;
}

// The test owns the card through m_cards. The scenario store hears nothing of it, so a test that
// wants to read the area's waiting entry afterwards has to use waitingCard instead.
TransitionNodeWidget *TestFileProcessor::cardIn(const QString &sceneId, const QString &channelId, int fileType,
                                                const QString &md5)
{
    auto *card = new TransitionNodeWidget(md5, fileType, QString(), "file", "pdf");
    card->setSceneChannel(sceneId, channelId);
    m_cards << card;
    return card;
}

// Puts the waiting entry into the store before it makes the card, so that a test can see the
// outcome in the model as well as on the card. The kind is 4 here even when uploadFailures
// prepares another one; the kind of the request itself stands in its FileTransferInfo.
TransitionNodeWidget *TestFileProcessor::waitingCard(const QString &channelId, const QString &md5)
{
    TransitionData waiting;
    waiting.md5 = md5;
    waiting.fileType = 4;
    m_fixture->store().addTransitionData(kScene, channelId, waiting);
    return cardIn(kScene, channelId, 4, md5);
}

// The item belongs to the scene after addItem, so callers must not delete it; cleanup removes it
// together with the scene.
TransitionNodeItem *TestFileProcessor::itemCard(const QString &md5, const FileTransferInfo &info)
{
    auto *item = new TransitionNodeItem(md5);
    m_scene->addItem(item);
    item->setFileInfo(info.fileType, info.file, info.name, info.ext);
    return item;
}

// 30 when the document is open, then a share of the remaining 70 a page; the
// record describes the file by its content folder.
void TestFileProcessor::localPdfBecomesPages()
{
    const QString pdf = m_dir->filePath("report.pdf");
    QVERIFY(PdfFixture::writePages(pdf, PdfFixture::samePages(3, QSizeF(612, 792))));
    const QString md5 = transferKey(pdf);
    TransitionNodeWidget *card = waitingCard("a", md5);
    QSignalSpy added(card, &TransitionNodeWidget::signalAddFileSource);
    // The empty last argument names no content root. The pages are then expected under
    // channelcontent in the user's cache folder and not in a folder of this test, which is why the
    // test removes them itself at its end.
    const FileTransferInfo info = FileTransferInfo::of(4, "report", pdf, "pdf", md5, QString());
    TransitionNodeItem *item = itemCard(md5, info);
    CardTrace trace(item);
    // Two requests with one key: the card starts the processor and the item joins it. The card is
    // needed for its state and its completion signal, the item for the progress bar that the trace
    // listens to.
    FileSourceTransferManager::getInstance()->startProcessor(info, card);
    FileSourceTransferManager::getInstance()->startProcessor(info, item);
    QCOMPARE(card->transitionState(), int(TransitionState::RenderingLocally));
    QVERIFY(FileSourceTransferManager::getInstance()->containsProcessor(md5));
    QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, 60000);
    // Three pages share the 70 that remain after 30, in whole numbers: 30 + 70/3 = 53, 30 + 140/3
    // = 76, 30 + 210/3 = 100. The list can be compared exactly because no download reports come in
    // between.
    QCOMPARE(trace.progress, QList<int>({0, 30, 53, 76, 100}));
    QVERIFY(!FileSourceTransferManager::getInstance()->containsProcessor(md5));
    UsingFileInfo record;
    QVERIFY(m_fixture->files().getUsingFileInfo(md5, record));
    const QString folder = QDir(UserCacheManager::instance()->currentUserCacheDir()).filePath("channelcontent/" + md5);
    QCOMPARE(record.contentFolder, folder);
    QCOMPARE(record.description, folder);
    QCOMPARE(record.pageCount, 3);
    QCOMPARE(record.fileType, 4);
    QVERIFY(QFile::exists(folder + "/Page3.png"));
    QVERIFY(QFile::exists(folder + "/Thumbnail3.png"));
    QVERIFY(QFile::exists(pdf));
    QDir(folder).removeRecursively();
}

// One page more than the converter takes: the card says why it failed.
void TestFileProcessor::tooLongPdfFailsWithItsReason()
{
    const QString pdf = m_dir->filePath("long.pdf");
    // One page past the limit is the smallest document that has to be refused. The file and the
    // expected text both take the limit from MaxPages, so they follow when it changes.
    QVERIFY(PdfFixture::writeRaw(pdf, PdfFixture::sharedContentPages(PdfConvertManager::MaxPages + 1, "[0 0 16 9]")));
    const QString md5 = transferKey(pdf);
    TransitionNodeWidget *card = waitingCard("a", md5);
    FileSourceTransferManager::getInstance()->startProcessor(
        FileTransferInfo::of(4, "long", pdf, "pdf", md5, m_dir->filePath("content")), card);
    QTRY_COMPARE_WITH_TIMEOUT(card->transitionState(), int(TransitionState::Failed), TestSuite::guardMs(30000));
    QVERIFY(TransitionNodeWidgetTestAccess::isFailedPageShown(*card));
    QCOMPARE(card->failureText(), QStringLiteral("Over %1 pages").arg(PdfConvertManager::MaxPages));
    QVERIFY(!QDir(m_dir->filePath("content/" + md5)).exists());
    QVERIFY(QFile::exists(pdf));
}

// The PDF is protected by a password, so the failure comes when the document is opened. It has to
// show in three places: on the card, on the disk, where the folder for the key is gone, and in the
// store, where the waiting entry is marked as failed. The presenter's file stays.
void TestFileProcessor::brokenPdfFailsAndCleansUp()
{
    const QString pdf = m_dir->filePath("broken.pdf");
    QVERIFY(PdfFixture::writeWithPassword(pdf));
    const QString md5 = transferKey(pdf);
    TransitionNodeWidget *card = waitingCard("a", md5);
    FileSourceTransferManager::getInstance()->startProcessor(
        FileTransferInfo::of(4, "broken", pdf, "pdf", md5, m_dir->filePath("content")), card);
    QTRY_COMPARE_WITH_TIMEOUT(card->transitionState(), int(TransitionState::Failed), 30000);
    QVERIFY(TransitionNodeWidgetTestAccess::isFailedPageShown(*card));
    QVERIFY(!QDir(m_dir->filePath("content/" + md5)).exists());
    QVERIFY(QFile::exists(pdf));
    ChannelData channel;
    m_fixture->store().getChannelData(kScene, "a", channel);
    QVERIFY(channel.transitions.first().failed);
}

// In the first row the PDF is missing. In the second it exists, but a plain file sits where the
// content root should be, so no folder can be made below it. Each row sets up just one obstacle,
// so that its own message is the one logged.
void TestFileProcessor::localFileProblems_data()
{
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<bool>("rootIsAFile");
    QTest::addColumn<QString>("message");
    QTest::newRow("file vanished") << false << false << "does not exist";
    QTest::newRow("folder cannot be made") << true << true << "makeFileContentDirExist failed";
}

// Either way the card fails at once and nothing is made.
void TestFileProcessor::localFileProblems()
{
    QFETCH(bool, fileThere);
    QFETCH(bool, rootIsAFile);
    QFETCH(QString, message);
    const QString pdf = m_dir->filePath("gone.pdf");
    if (fileThere)
        QVERIFY(PdfFixture::writePages(pdf, {QSizeF(612, 792)}));
    const QString root = m_dir->filePath("root");
    if (rootIsAFile)
        QVERIFY(PdfFixture::writeRaw(root, "not a folder"));
    MessageCapture log;
    const QString md5 = transferKey(pdf);
    TransitionNodeWidget *card = waitingCard("a", md5);
    FileSourceTransferManager::getInstance()->startProcessor(FileTransferInfo::of(4, "gone", pdf, "pdf", md5, root),
                                                             card);
    // Compared without waiting: the card has to be failed by the time startProcessor returns.
    QCOMPARE(card->transitionState(), int(TransitionState::Failed));
    QCOMPARE(log.count(message), 1);
    // False in both rows for different reasons: in the first the root was never made, in the
    // second it is still the plain file.
    QCOMPARE(QFileInfo(root).isDir(), false);
    ChannelData channel;
    m_fixture->store().getChannelData(kScene, "a", channel);
    QVERIFY(channel.transitions.first().failed);
}

void TestFileProcessor::cloudKinds_data()
{
    QTest::addColumn<int>("fileType");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileText");
    QTest::addColumn<QList<int>>("checkpoints");
    QTest::addColumn<QString>("description");   // "folder", "file" or "compact"
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("pages");

    const QJsonObject pdfInfo{{"output", QJsonObject{{"PDF", QJsonObject{{"path", "doc.pdf"}}}}}};
    // PDF is present but empty and NOOP holds the path, so the processor has to pass over the
    // empty entry instead of stopping at the first name it knows.
    const QJsonObject noopInfo{{"output", QJsonObject{{"PDF", QJsonObject()}, {"NOOP", QJsonObject{{"path", "doc.pdf"}}}}}};
    const QJsonObject i10Info{{"vyoFileType", "vyo-ppt-i10"},
                              {"output", QJsonObject{{"HTML5", QJsonObject{{"rootPath", "show"}, {"pageNumber", 2}}}}}};
    const QJsonObject imageInfo{{"output", QJsonObject{{"IMAGE", QJsonObject{{"large", "photo.png"}}}}}};
    // After 70 the two pages of the document take 15 each: 70 + 15 = 85, then 100. The download
    // lies before that, and its reports may fall between the listed values.
    QTest::newRow("cloud PDF") << 11 << "doc" << cloudText("content/c1/", pdfInfo) << QList<int>({0, 50, 70, 85, 100})
                               << "folder" << "doc.pdf" << 2;
    QTest::newRow("cloud PDF by NOOP") << 11 << "doc" << cloudText("content/c1/", noopInfo)
                                       << QList<int>({0, 50, 70, 85, 100}) << "folder" << "doc.pdf" << 2;
    // The list ends at 70, but the progress need not: passes accepts later values as long as they
    // do not fall or go beyond 100.
    QTest::newRow("cloud slide show, thumbnails") << 8 << "show" << cloudText("content/c2/", i10Info)
                                                  << QList<int>({0, 50, 60, 70}) << "compact" << "Thumbnail2.png" << 2;
    QTest::newRow("named picture") << 12 << "photo" << cloudText("content/c3/", imageInfo)
                                   << QList<int>({0, 100}) << "file" << "photo.png" << 0;
    // An empty name leaves the choice of a file name to the processor, so the row asks only for
    // one PNG, whatever it is called.
    QTest::newRow("unnamed picture") << 12 << "" << cloudText("content/c3/", imageInfo) << QList<int>({0, 100})
                                     << "file" << "*.png" << 0;
    // The only row whose text is an address and not JSON. It holds just the path, because the
    // service's address is not known before it runs; cloudKinds puts that in front.
    QTest::newRow("webp by address") << 16 << "anim" << "/content/c4/anim.webp" << QList<int>({0, 100}) << "file"
                                     << "anim.webp" << 0;
}

void TestFileProcessor::cloudKinds()
{
    QFETCH(int, fileType);
    QFETCH(QString, name);
    QFETCH(QString, fileText);
    QFETCH(QList<int>, checkpoints);
    QFETCH(QString, description);
    QFETCH(QString, stored);
    QFETCH(int, pages);
    const QString content = m_dir->filePath("service/content");
    QVERIFY(QDir().mkpath(content + "/c1") && QDir().mkpath(content + "/c2/show/data") && QDir().mkpath(content + "/c3")
            && QDir().mkpath(content + "/c4"));
    QVERIFY(PdfFixture::writePages(content + "/c1/doc.pdf", PdfFixture::samePages(2, QSizeF(842, 595))));
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::green);
    // All four are written as PNG data, anim.webp included. That row therefore shows that the file
    // arrives under its name, not that it can be played.
    for (const QString &path : {content + "/c2/show/data/thmb1.png", content + "/c2/show/data/thmb2.png",
                                content + "/c3/photo.png", content + "/c4/anim.webp"})
        QVERIFY(picture.save(path, "PNG"));
    startService();
    // The address has to be complete before the next line makes the key from it, as the processor
    // is given the same text.
    if (fileType == 16)
        fileText = m_service->baseUrl().toString() + fileText;
    const QString md5 = transferKey(fileText);
    const QString root = m_dir->filePath("cache");
    const FileTransferInfo info = FileTransferInfo::of(fileType, name, fileText, fileType == 16 ? "webp" : "png", md5, root);
    TransitionNodeItem *item = itemCard(md5, info);
    CardTrace trace(item);
    QSignalSpy added(item, &TransitionNodeItem::signalAddFileSource);
    FileSourceTransferManager::getInstance()->startProcessor(info, item);
    QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, 60000);
    QVERIFY2(trace.passes(checkpoints), qPrintable(trace.text()));
    UsingFileInfo record;
    QVERIFY(m_fixture->files().getUsingFileInfo(md5, record));
    const QString folder = root + "/" + md5;
    QCOMPARE(record.contentFolder, folder);
    QCOMPARE(record.pageCount, pages);
    // entryList takes the stored name as a pattern, so "*.png" finds the picture whose name is not
    // known beforehand. The count of 1 also rules out a second copy.
    const QStringList files = QDir(folder).entryList({stored}, QDir::Files);
    QCOMPARE(files.size(), 1);
    if (description == "folder")
        QCOMPARE(record.description, folder);
    if (description == "file")
        QCOMPARE(record.description, folder + "/" + files.first());
    if (description == "compact") {
        // Here the description is the cut-down file information itself and not a path. The keys
        // come sorted, so the comparison does not depend on the order in which they were written.
        const QJsonObject compact = QJsonDocument::fromJson(record.description.toUtf8()).object();
        QCOMPARE(compact.keys(), QStringList({"output", "path", "vyoFileType"}));
        QCOMPARE(compact.value("vyoFileType").toString(), QString("vyo-ppt-i10"));
    }
}

// The rows go from the outside in: the JSON text, data, output, then the single fields. A row
// about a field has to be sound in everything else, or it would fail for another reason and prove
// nothing about that field.
void TestFileProcessor::unusableCloudText_data()
{
    QTest::addColumn<int>("fileType");
    QTest::addColumn<QString>("fileText");
    QTest::addColumn<QString>("message");
    const auto info = [](const QJsonObject &fileInfo) { return cloudText("content/x/", fileInfo); };
    // Wraps the given fields as the HTML5 output of an otherwise complete text, so that the fields
    // alone decide the row.
    const auto html = [](const QJsonObject &fields) {
        return QJsonObject{{"vyoFileType", "vyo-ppt-ippt"}, {"output", QJsonObject{{"HTML5", fields}}}};
    };
    const QString parse = "parse file info failed, info : (";
    QTest::newRow("not JSON") << 11 << "not json" << parse;
    QTest::newRow("data missing") << 11 << "{\"other\":1}" << parse;
    QTest::newRow("data empty") << 9 << "{\"data\":{}}" << parse;
    QTest::newRow("output not an object") << 11 << info({{"output", "PDF"}}) << parse;
    QTest::newRow("PDF and NOOP empty") << 11 << info({{"output", QJsonObject{{"PDF", QJsonObject()}, {"NOOP", QJsonObject()}}}})
                                        << parse;
    QTest::newRow("nothing known") << 8 << info({{"output", QJsonObject{{"ZIP", QJsonObject{{"path", "a"}}}}}}) << parse;
    QTest::newRow("negative pages") << 8 << info(html({{"pageNumber", -1}, {"width", 800}, {"height", 600}})) << parse;
    QTest::newRow("pages not a number") << 8 << info(html({{"pageNumber", "3"}, {"width", 800}, {"height", 600}}))
                                        << parse;
    QTest::newRow("too many pages") << 8 << info(html({{"pageNumber", 10001}, {"width", 800}, {"height", 600}}))
                                    << parse;
    QTest::newRow("zero width") << 8 << info(html({{"pageNumber", 3}, {"width", 0}, {"height", 600}})) << parse;
    QTest::newRow("huge height") << 8 << info(html({{"pageNumber", 3}, {"width", 800}, {"height", 8193}})) << parse;
    QTest::newRow("picture without IMAGE") << 12 << info({{"output", QJsonObject()}})
                                           << "parse image info failed, info (";
    // Fails for the same reason as the first row, being no JSON. Its length is the point: it is
    // the row in which the logged text has to be cut.
    QTest::newRow("long text") << 11 << QString(5000, 'x') << parse;
}

// The card fails at once; the logged text is cut to 1024 characters.
void TestFileProcessor::unusableCloudText()
{
    QFETCH(int, fileType);
    QFETCH(QString, fileText);
    QFETCH(QString, message);
    MessageCapture log;
    const QString md5 = transferKey(fileText);
    TransitionNodeWidget *card = cardIn(kScene, "a", fileType, md5);
    FileSourceTransferManager::getInstance()->startProcessor(
        FileTransferInfo::of(fileType, "x", fileText, "pdf", md5, m_dir->filePath("content")), card);
    QCOMPARE(card->transitionState(), int(TransitionState::Failed));
    QVERIFY(!FileSourceTransferManager::getInstance()->containsProcessor(md5));
    QCOMPARE(log.count(message), 1);
    // 1200 leaves room for the words of the message around 1024 characters of text, while the
    // uncut 5000 characters would go beyond it.
    for (const QString &line : log.messages())
        QVERIFY(line.size() < 1200);
    QVERIFY(!QDir(m_dir->filePath("content/" + md5)).exists());
}

// Kind 6 is one the processor does not prepare. The card has to be failed when startProcessor
// returns, and not even the content root may have been made, let alone a folder for the key.
void TestFileProcessor::unknownKindFailsAtOnce()
{
    const QString md5 = transferKey("audio");
    TransitionNodeWidget *card = cardIn(kScene, "a", 6, md5);
    FileSourceTransferManager::getInstance()->startProcessor(
        FileTransferInfo::of(6, "song", "/music/song.mp3", "mp3", md5, m_dir->filePath("content")), card);
    QCOMPARE(card->transitionState(), int(TransitionState::Failed));
    QVERIFY(!FileSourceTransferManager::getInstance()->containsProcessor(md5));
    QVERIFY(!QDir(m_dir->filePath("content")).exists());
}

// Upload, registration, a conversion that stays pending until the progress
// stops at 39, the information, then the PDF rendered here or the slide
// thumbnails downloaded.
void TestFileProcessor::uploadedDocuments_data()
{
    QTest::addColumn<int>("fileType");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QJsonObject>("fileInfo");
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<QList<int>>("checkpoints");
    QTest::addColumn<QString>("stored");

    const QJsonObject pdfInfo{{"vyoFileType", "vyo-doc"}, {"output", QJsonObject{{"PDF", QJsonObject{{"path", "doc.pdf"}}}}}};
    const QJsonObject i10Info{{"vyoFileType", "vyo-ppt-i10"},
                              {"output", QJsonObject{{"HTML5", QJsonObject{{"rootPath", "show"}, {"pageNumber", 2}}}}}};
    // The leading 0 is the card's state before the start, which StateTrace records when it is
    // built. The list is compared exactly, so a skipped or an additional state fails the row.
    const QList<int> documentStates{0, 1, 2, 3, 4, 6, 8};
    // The values from 31 to 39 are the slow creep while the conversion is pending. After 70 the
    // two pages of doc.pdf take 15 each, which gives 85 and 100.
    const QList<int> documentProgress{0, 30, 31, 39, 50, 70, 85, 100};
    QTest::newRow("Word document") << 2 << "letter.docx" << pdfInfo << documentStates << documentProgress << "letter.pdf";
    QTest::newRow("e-book") << 3 << "novel.epub" << pdfInfo << documentStates << documentProgress << "novel.pdf";
    // The stand-in service converts slide shows to a PDF: they become a PDF's pages.
    QTest::newRow("slide show as a PDF") << 1 << "talk.pptx" << pdfInfo << documentStates << documentProgress
                                         << "talk.pdf";
    // State 5 ends this list in place of 6 and 8, because no PDF is fetched and rendered. The two
    // thumbnails share the 50 that remain after the information: 50 + 25 = 75, then 100.
    QTest::newRow("slide show, thumbnails") << 1 << "talk.pptx" << i10Info << QList<int>({0, 1, 2, 3, 4, 5})
                                            << QList<int>({0, 30, 31, 39, 50, 75, 100}) << "Thumbnail2.png";
}

void TestFileProcessor::uploadedDocuments()
{
    QFETCH(int, fileType);
    QFETCH(QString, fileName);
    QFETCH(QJsonObject, fileInfo);
    QFETCH(QList<int>, states);
    QFETCH(QList<int>, checkpoints);
    QFETCH(QString, stored);
    // Twelve pending answers are more than the nine steps from 30 to 39, so the creep reaches its
    // stop before state 2 reports the conversion as done. The file information goes in as a
    // string, as in cloudText.
    const QJsonObject plan{{"pendingPolls", 12}, {"state", 2}, {"path", "content/u1/"},
                           {"file", QString::fromUtf8(compact(fileInfo))}};
    const QString path = prepareUpload(fileName, plan);
    QVERIFY(!path.isEmpty());
    const QString md5 = transferKey(path);
    const QString root = m_dir->filePath("cache");
    const QString name = QFileInfo(fileName).completeBaseName();
    const FileTransferInfo info = FileTransferInfo::of(fileType, name, path, QFileInfo(fileName).suffix(), md5, root);
    TransitionNodeWidget *card = cardIn(kScene, "a", fileType, md5);
    StateTrace stateTrace(card);
    TransitionNodeItem *item = itemCard(md5, info);
    CardTrace trace(item);
    QSignalSpy added(item, &TransitionNodeItem::signalAddFileSource);
    FileSourceTransferManager::getInstance()->startProcessor(info, card);
    FileSourceTransferManager::getInstance()->startProcessor(info, item);
    QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, 60000);
    QCOMPARE(stateTrace.states, states);
    QVERIFY2(trace.passes(checkpoints), qPrintable(trace.text()));
    // More pending polls than steps from 30 to 39: the creep stops there.
    QVERIFY2(!trace.progress.contains(40), qPrintable(trace.text()));
    UsingFileInfo record;
    QVERIFY(m_fixture->files().getUsingFileInfo(md5, record));
    const QString folder = root + "/" + md5;
    QCOMPARE(record.contentFolder, folder);
    QCOMPARE(record.pageCount, 2);
    QCOMPARE(QDir(folder).entryList({stored}, QDir::Files).size(), 1);
    // An HTML5 output keeps the document a slide show, described by its information text. Without
    // it the result is a set of rendered pages, described by the content folder.
    const bool slidePlayer = fileInfo.value("output").toObject().contains("HTML5");
    if (slidePlayer)
        QCOMPARE(QJsonDocument::fromJson(record.description.toUtf8()).object().value("vyoFileType").toString(),
                 QString("vyo-ppt-i10"));
    else
        QCOMPARE(record.description, folder);
    // A slide show, kind 1, that came back as a PDF is recorded as Pdf. The Word document and the
    // e-book keep 2 and 3, although their pages were rendered from a PDF too.
    QCOMPARE(record.fileType, fileType == 1 && !slidePlayer ? int(SupportedFileType::Pdf) : fileType);
    // The recorded kind and page count also have to be a pair that PendingFileResults can turn
    // into a source, otherwise a finished file could not be placed in its area.
    QCOMPARE(PendingFileResults::hasSourceKind(record.fileType, record.pageCount), true);
    QVERIFY(QFile::exists(path));
}

void TestFileProcessor::uploadFailures_data()
{
    QTest::addColumn<int>("fileType");
    QTest::addColumn<QJsonObject>("plan");
    QTest::addColumn<QString>("failingPath");   // answers 500 once
    QTest::addColumn<bool>("vanished");
    QTest::addColumn<QString>("message");
    // A conversion that is done at the first query, so the rows that use it fail through something
    // else: the missing file, the refused request or, in the last row, the information "{}", which
    // has no output.
    const QJsonObject converted{{"pendingPolls", 0}, {"state", 2}, {"path", "content/u1/"}, {"file", "{}"}};
    // One pending answer comes before state 3, so the failure is met by a repeated query and not
    // by the first one.
    QTest::newRow("conversion failed") << 3 << QJsonObject{{"pendingPolls", 1}, {"state", 3}} << QString() << false
                                       << "query file state failed";
    // A slide show of a kind the service never converts (Keynote).
    QTest::newRow("slide show unconverted") << 1 << QJsonObject() << QString() << false << "query file state failed";
    QTest::newRow("file vanished") << 2 << converted << QString() << true << "does not exist";
    QTest::newRow("upload refused") << 2 << converted << "/api/v1/disk/object" << false
                                    << "upload file to cloud disk failed";
    QTest::newRow("registration refused") << 2 << converted << "/api/v1/disk/file" << false
                                          << "upload file to cloud disk failed";
    QTest::newRow("query refused") << 2 << converted << "/api/v1/disk/file/state" << false << "query file state failed";
    QTest::newRow("information refused") << 2 << converted << "/api/v1/disk/file/info" << false
                                         << "query file state failed";
    QTest::newRow("unusable information") << 2 << converted << QString() << false << "parse file info failed";
}

// The card fails, the waiting area is marked failed, and nothing is left in
// the content root.
void TestFileProcessor::uploadFailures()
{
    QFETCH(int, fileType);
    QFETCH(QJsonObject, plan);
    QFETCH(QString, failingPath);
    QFETCH(bool, vanished);
    QFETCH(QString, message);
    // The name matters only for the kind 1 row: no plan is posted for it, so the service judges
    // the .key file by itself. The other rows bring a planned conversion.
    const QString path = prepareUpload(fileType == 1 ? "upload.key" : "upload.docx", plan);
    QVERIFY(!path.isEmpty());
    if (!failingPath.isEmpty())
        QVERIFY(m_service->script(failingPath, 500, R"({"code":1500,"msg":"broken"})"));
    // The file goes only after prepareUpload has succeeded, so it is the processor that finds it
    // missing.
    if (vanished)
        QVERIFY(QFile::remove(path));
    MessageCapture log;
    const QString md5 = transferKey(path);
    TransitionNodeWidget *card = waitingCard("a", md5);
    FileSourceTransferManager::getInstance()->startProcessor(
        FileTransferInfo::of(fileType, "upload", path, "docx", md5, m_dir->filePath("content")), card);
    QTRY_COMPARE_WITH_TIMEOUT(card->transitionState(), int(TransitionState::Failed), 30000);
    QVERIFY(!FileSourceTransferManager::getInstance()->containsProcessor(md5));
    QCOMPARE(log.count(message), 1);
    ChannelData channel;
    m_fixture->store().getChannelData(kScene, "a", channel);
    // The entry stays in the area and is marked; it is neither taken out nor added a second time.
    QCOMPARE(channel.transitions.size(), 1);
    QVERIFY(channel.transitions.first().failed);
    QVERIFY(!QDir(m_dir->filePath("content/" + md5)).exists());
}

// The request of each step is refused once for its token: a refreshed token
// repeats that step and the file completes; a failed refresh fails it. A
// download running meanwhile asked for nothing and hears neither.
void TestFileProcessor::refusedTokenRepeatsOrFailsTheStep_data()
{
    QTest::addColumn<QString>("refusedPath");
    QTest::addColumn<int>("refusedState");
    QTest::addColumn<bool>("refreshed");
    // Pairs the path of each request with the state the card has to show while the token is
    // awaited. Four steps with two outcomes each make eight rows.
    const QList<QPair<QString, int>> steps{{"/api/v1/disk/object", TransitionState::Uploading},
                                           {"/api/v1/disk/file", TransitionState::Registering},
                                           {"/api/v1/disk/file/state", TransitionState::Converting},
                                           {"/api/v1/disk/file/info", TransitionState::ReadingInfo}};
    for (const auto &step : steps) {
        for (bool refreshed : {true, false}) {
            QTest::newRow(qPrintable(step.first + (refreshed ? " refreshed" : " not refreshed")))
                << step.first << step.second << refreshed;
        }
    }
}

void TestFileProcessor::refusedTokenRepeatsOrFailsTheStep()
{
    QFETCH(QString, refusedPath);
    QFETCH(int, refusedState);
    QFETCH(bool, refreshed);
    const QJsonObject pdfInfo{{"output", QJsonObject{{"PDF", QJsonObject{{"path", "doc.pdf"}}}}}};
    const QString path = prepareUpload("token.docx", {{"pendingPolls", 1}, {"state", 2}, {"path", "content/u1/"},
                                                      {"file", QString::fromUtf8(compact(pdfInfo))}});
    QVERIFY(!path.isEmpty());
    // Set after prepareUpload has signed in. The refusal meets the step's first request and not
    // its repeat, which is why the refreshed rows can complete.
    QVERIFY(m_service->script(refusedPath, 401, kDiskTokenRefused));
    // Its request gets no answer, so the bystander's download is still running when the result of
    // the refresh is announced to everyone. A quick answer would end it before it could prove
    // anything.
    SilentHttpServer silent;
    const QString pictureKey = transferKey("bystander");
    TransitionNodeWidget *bystander = cardIn(kScene, "b", 16, pictureKey);
    FileSourceTransferManager::getInstance()->startProcessor(
        FileTransferInfo::of(16, "b", silent.url("b.webp"), "webp", pictureKey, m_dir->filePath("content")), bystander);

    // Shows that the processor asked for a new token. The test gives the answer itself further
    // down by emitting signal_refreshTokenFinished.
    QSignalSpy asked(msgTransManager::getInstance(), &msgTransManager::signal_startRefreshAccessTokenLogic);
    const QString md5 = transferKey(path);
    TransitionNodeWidget *card = cardIn(kScene, "a", 2, md5);
    QSignalSpy added(card, &TransitionNodeWidget::signalAddFileSource);
    FileSourceTransferManager::getInstance()->startProcessor(
        FileTransferInfo::of(2, "token", path, "docx", md5, m_dir->filePath("content")), card);
    QTRY_COMPARE_WITH_TIMEOUT(asked.count(), 1, 30000);
    // While the refresh is awaited the step is held: the card neither fails nor moves on.
    QCOMPARE(card->transitionState(), refusedState);
    // Started only after the refusal, so the count below covers just what follows from the answer
    // to the refresh.
    MessageCapture log;
    // Only the signal says that there is a new token; the test does not change the stored ones.
    // The repeat still passes, because the service refuses this path just once.
    emit msgTransManager::getInstance()->signal_refreshTokenFinished(refreshed);
    if (refreshed) {
        QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, 60000);
    } else {
        // No wait is needed, since the failure has to happen within the emit above.
        QCOMPARE(card->transitionState(), int(TransitionState::Failed));
        QCOMPARE(log.count("upload file to cloud disk failed"), 1);
    }
    // Still one: the repeated step asked for no further refresh, and neither did the bystander.
    QCOMPARE(asked.count(), 1);
    QCOMPARE(bystander->transitionState(), int(TransitionState::DownloadingPicture));
    QVERIFY(FileSourceTransferManager::getInstance()->containsProcessor(pictureKey));
}

// A step refused again after its repeat fails; a token renewed by someone
// else meanwhile is used without asking; a refresh that never answers fails
// the file in time.
void TestFileProcessor::tokenRefusalNeverLeavesTheCardWaiting_data()
{
    QTest::addColumn<QString>("edge");
    QTest::addColumn<bool>("completes");
    QTest::addColumn<int>("asks");
    QTest::addColumn<QString>("message");
    QTest::newRow("refused again") << "again" << false << 1 << "the access token was refused again";
    // No refresh is asked for: when the refusal arrives, the login object already holds a newer
    // token than the one the request was sent with, and the step is repeated with that.
    QTest::newRow("renewed meanwhile") << "renewed" << true << 0 << QString();
    QTest::newRow("no answer") << "silent" << false << 1 << "no access token refresh came in time";
}

void TestFileProcessor::tokenRefusalNeverLeavesTheCardWaiting()
{
    QFETCH(QString, edge);
    QFETCH(bool, completes);
    QFETCH(int, asks);
    QFETCH(QString, message);
    const QJsonObject pdfInfo{{"output", QJsonObject{{"PDF", QJsonObject{{"path", "doc.pdf"}}}}}};
    const QString path = prepareUpload("edge.docx", {{"pendingPolls", 0}, {"state", 2}, {"path", "content/u1/"},
                                                     {"file", QString::fromUtf8(compact(pdfInfo))}});
    QVERIFY(!path.isEmpty());
    // Two refusals meet the first request and its repeat. With one, the repeat gets the normal
    // answer.
    const int refusals = edge == "again" ? 2 : 1;
    // Holding the 401 back for 1500 ms leaves time to sign in again between the request with the
    // old token and its refusal.
    const int delayMs = edge == "renewed" ? 1500 : 0;
    QVERIFY(m_service->script("/api/v1/disk/file/info", 401, kDiskTokenRefused, delayMs, refusals));
    QSignalSpy asked(msgTransManager::getInstance(), &msgTransManager::signal_startRefreshAccessTokenLogic);
    MessageCapture log;
    const QString md5 = transferKey(path);
    TransitionNodeWidget *card = cardIn(kScene, "a", 2, md5);
    QSignalSpy added(card, &TransitionNodeWidget::signalAddFileSource);
    FileSourceTransferManager::getInstance()->startProcessor(
        FileTransferInfo::of(2, "edge", path, "docx", md5, m_dir->filePath("content")), card);
    // Shortens the wait for a refresh on this processor only, so the silent row ends soon. It has
    // to be set before the refusal starts that wait. In the "again" row the test must give its
    // answer within the same short time.
    processorOf(md5)->setTokenWait(300);
    if (edge == "renewed") {
        // The new sign-in has to come after the information step has begun. Any earlier, its
        // request would already carry the new token and no renewal would happen meanwhile.
        QTRY_COMPARE_WITH_TIMEOUT(card->transitionState(), int(TransitionState::ReadingInfo), 30000);
        signInSession();
    }
    if (edge == "again") {
        QTRY_COMPARE_WITH_TIMEOUT(asked.count(), 1, 30000);
        emit msgTransManager::getInstance()->signal_refreshTokenFinished(true);
    }
    if (completes) {
        QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, 60000);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(card->transitionState(), int(TransitionState::Failed), 30000);
        QCOMPARE(log.count(message), 1);
        QCOMPARE(log.count("upload file to cloud disk failed"), 1);
    }
    QCOMPARE(asked.count(), asks);
}

// No query goes out once the processor is aborted while it waits.
void TestFileProcessor::abortWhileConvertingStopsTheQueries()
{
    // So many pending answers that the conversion cannot end by itself during the test.
    const QString path = prepareUpload("long.docx", {{"pendingPolls", 100000}, {"state", 2}});
    QVERIFY(!path.isEmpty());
    const QString md5 = transferKey(path);
    TransitionNodeWidget *card = cardIn(kScene, "a", 2, md5);
    FileSourceTransferManager::getInstance()->startProcessor(
        FileTransferInfo::of(2, "long", path, "docx", md5, m_dir->filePath("content")), card);
    FileSourceProcessor *processor = processorOf(md5);
    // Two steps past 30 show that queries are going out and being answered, so the abort falls
    // into the repeated waiting and not into the upload.
    QTRY_VERIFY_WITH_TIMEOUT(processor->progress() >= 32, 30000);
    QSignalSpy removed(processor, &FileSourceProcessor::signalRemoveProcessor);
    MessageCapture log;
    FileSourceTransferManager::getInstance()->abortAllTasks();
    QCOMPARE(removed.count(), 1);
    // 200 ms are ten of the 20 ms query intervals, so a timer left running would show up in the
    // log. The capture was started before the abort so that nothing in between is lost.
    QTest::qWait(200);
    QCOMPARE(log.count("query transition state"), 0);
}

// The second card takes the running processor's state and progress at
// once; the same card twice attaches once; after the end a new request makes
// a new processor.
void TestFileProcessor::secondCardJoinsTheRunningProcessor()
{
    SilentHttpServer server;
    const QString address = server.url("slow.webp");
    const QString md5 = transferKey(address);
    const FileTransferInfo info = FileTransferInfo::of(16, "slow", address, "webp", md5, m_dir->filePath("content"));
    TransitionNodeWidget *first = cardIn(kScene, "a", 16, md5);
    FileSourceTransferManager::getInstance()->startProcessor(info, first);
    FileSourceProcessor *processor = processorOf(md5);
    QVERIFY(processor);
    TransitionNodeWidget *second = cardIn("{scene-2}", "{other}", 16, md5);
    FileSourceTransferManager::getInstance()->startProcessor(info, second);
    FileSourceTransferManager::getInstance()->startProcessor(info, second);
    QCOMPARE(FileSourceTransferManager::getInstance()->findChildren<FileSourceProcessor *>().size(), 1);
    // No event has been handled since the joining call, so the state must have been given to the
    // card inside startProcessor.
    QCOMPARE(second->transitionState(), int(TransitionState::DownloadingPicture));
    // Two cards are attached, yet the processor has to announce its removal once and not once for
    // each card.
    QSignalSpy removed(processor, &FileSourceProcessor::signalRemoveProcessor);
    FileSourceTransferManager::getInstance()->abortAllTasks();
    QCOMPARE(removed.count(), 1);
    QVERIFY(!FileSourceTransferManager::getInstance()->containsProcessor(md5));
    FileSourceTransferManager::getInstance()->startProcessor(info, first);
    QVERIFY(FileSourceTransferManager::getInstance()->containsProcessor(md5));
    // Two for a moment: the aborted processor has left the registry but still waits for its
    // deletion, and the new one has taken over the key. Sending the deferred deletions leaves only
    // the new one.
    QCOMPARE(FileSourceTransferManager::getInstance()->findChildren<FileSourceProcessor *>().size(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(FileSourceTransferManager::getInstance()->findChildren<FileSourceProcessor *>().size(), 1);
}

// The key needs at least one letter for toUpper to make a second key from it; with digits alone
// both requests would meet in one processor and the count of 2 could not come out.
void TestFileProcessor::keysDifferingInCaseAreTwoFiles()
{
    SilentHttpServer server;
    const QString lower = transferKey("case");
    const QString upper = lower.toUpper();
    for (const QString &md5 : {lower, upper}) {
        FileSourceTransferManager::getInstance()->startProcessor(
            FileTransferInfo::of(16, "p", server.url("p.webp"), "webp", md5, m_dir->filePath("content")),
            cardIn(kScene, "a", 16, md5));
    }
    QVERIFY(FileSourceTransferManager::getInstance()->containsProcessor(lower));
    QVERIFY(FileSourceTransferManager::getInstance()->containsProcessor(upper));
    QCOMPARE(FileSourceTransferManager::getInstance()->findChildren<FileSourceProcessor *>().size(), 2);
}

// The complete log is compared, so a line about a processor between the first and the last message
// would fail the test.
void TestFileProcessor::abortAllOnAnEmptyRegistry()
{
    MessageCapture log;
    FileSourceTransferManager::getInstance()->abortAllTasks();
    QCOMPARE(log.messages(), QStringList({"abort all tasks", "abort all tasks over"}));
}

// Processors leave the map while aborted; each is still asked once, and one
// that has nothing to abort (not started) stays registered.
void TestFileProcessor::abortAllAbortsEachOnce()
{
    SilentHttpServer server;
    QList<QSignalSpy *> spies;
    for (const QString &name : QStringList({"a", "b", "c"})) {
        const QString md5 = transferKey(name);
        FileSourceTransferManager::getInstance()->startProcessor(
            FileTransferInfo::of(16, name, server.url(name + ".webp"), "webp", md5, m_dir->filePath("content")),
            cardIn(kScene, "a", 16, md5));
        // Attached right after the start, while the manager's children hold just one processor
        // with this key.
        spies << new QSignalSpy(processorOf(md5), &FileSourceProcessor::signalRemoveProcessor);
    }
    MessageCapture log;
    FileSourceTransferManager::getInstance()->abortAllTasks();
    for (QSignalSpy *spy : spies)
        QCOMPARE(spy->count(), 1);
    qDeleteAll(spies);
    QCOMPARE(log.count("abort process"), 3);
    // The processors are deleted through the event queue and not inside the abort, so the queue
    // has to be worked off before the list of children can be empty.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(FileSourceTransferManager::getInstance()->findChildren<FileSourceProcessor *>().isEmpty());
}

// One processor serves cards of two scenes. Ending the first scene takes away only its own share,
// and {scene-3}, which has no card, changes nothing. The processor goes when {scene-2}, the last
// scene that waits for the file, is ended.
void TestFileProcessor::abortSceneKeepsAnotherScene()
{
    SilentHttpServer server;
    const QString md5 = transferKey("shared");
    const FileTransferInfo info = FileTransferInfo::of(16, "s", server.url("s.webp"), "webp", md5, m_dir->filePath("content"));
    FileSourceTransferManager::getInstance()->startProcessor(info, cardIn(kScene, "a", 16, md5));
    FileSourceTransferManager::getInstance()->startProcessor(info, cardIn("{scene-2}", "{other}", 16, md5));
    FileSourceTransferManager::getInstance()->abortSceneTasks(kScene);
    QVERIFY(FileSourceTransferManager::getInstance()->containsProcessor(md5));
    FileSourceTransferManager::getInstance()->abortSceneTasks("{scene-3}");
    QVERIFY(FileSourceTransferManager::getInstance()->containsProcessor(md5));
    FileSourceTransferManager::getInstance()->abortSceneTasks("{scene-2}");
    QVERIFY(!FileSourceTransferManager::getInstance()->containsProcessor(md5));
}

// Closing the last card widget aborts only when no other area waits;
// closing the last card item aborts whatever waits.
void TestFileProcessor::closingCards()
{
    SilentHttpServer server;
    const QString md5 = transferKey("closing");
    const FileTransferInfo info = FileTransferInfo::of(16, "c", server.url("c.webp"), "webp", md5, m_dir->filePath("content"));
    TransitionNodeWidget *card = cardIn(kScene, "a", 16, md5);
    FileSourceTransferManager::getInstance()->startProcessor(info, card);
    TransitionNodeWidget *elsewhere = cardIn("{scene-2}", "{other}", 16, md5);
    FileSourceTransferManager::getInstance()->startProcessor(info, elsewhere);
    delete elsewhere;   // destroyed, not closed: its area still waits
    // This is the last card widget still alive, but the area in {scene-2} keeps waiting although
    // its card was destroyed, so the processor has to go on.
    card->requestDelete();
    QVERIFY(FileSourceTransferManager::getInstance()->containsProcessor(md5));
    TransitionNodeItem *item = itemCard(md5, info);
    FileSourceTransferManager::getInstance()->startProcessor(info, item);
    // Does what closing the item would do. The area in {scene-2} is still waiting, and the
    // processor ends all the same.
    emit item->signalNodeAbort();
    QVERIFY(!FileSourceTransferManager::getInstance()->containsProcessor(md5));
}

// The card of area "b" is destroyed while the file renders: the model gets
// the source and the hub tells that area.
void TestFileProcessor::destroyedCardIsCompletedThroughTheModel()
{
    const QString pdf = m_dir->filePath("notes.pdf");
    QVERIFY(PdfFixture::writePages(pdf, {QSizeF(612, 792)}));
    const QString md5 = transferKey(pdf);
    TransitionNodeWidget *card = waitingCard("b", md5);
    // With no card left to take the result, this signal is how the test learns of the end. Its two
    // arguments name the scene and the area.
    QSignalSpy over(BridgeConnector::getInstance(), &BridgeConnector::signalChannelTransitionOver);
    FileSourceTransferManager::getInstance()->startProcessor(
        FileTransferInfo::of(4, "notes", pdf, "pdf", md5, m_dir->filePath("content")), card);
    delete card;
    QVERIFY(FileSourceTransferManager::getInstance()->containsProcessor(md5));
    QTRY_COMPARE_WITH_TIMEOUT(over.count(), 1, 60000);
    QCOMPARE(over.first(), QList<QVariant>({kScene, "b"}));
    ChannelData channel;
    m_fixture->store().getChannelData(kScene, "b", channel);
    // The source takes the place of the waiting entry; the two must not stand side by side.
    QVERIFY(channel.transitions.isEmpty());
    QCOMPARE(channel.sources.size(), 1);
    QCOMPARE(channel.sources.first().md5, md5);
}

// State 8 of a PDF from the computer: the rendering stops, the rendered
// pages go and the presenter's PDF stays. Not started or failed: nothing.
void TestFileProcessor::abortWhileRenderingKeepsThePresentersPdf()
{
    const QString pdf = m_dir->filePath("long.pdf");
    // Thirty pages make the rendering long enough to be caught before its end.
    QVERIFY(PdfFixture::writePages(pdf, PdfFixture::samePages(30, QSizeF(612, 792))));
    const QString md5 = transferKey(pdf);
    const FileTransferInfo info = FileTransferInfo::of(4, "long", pdf, "pdf", md5, m_dir->filePath("content"));
    TransitionNodeWidget *card = cardIn(kScene, "a", 4, md5);
    FileSourceTransferManager::getInstance()->startProcessor(info, card);
    FileSourceProcessor *processor = processorOf(md5);
    // Above 30 the document is open and at least one page is done: of 30 pages the first gives 30
    // + 70/30 = 32 in whole numbers. The abort thus finds rendered pages to remove.
    QTRY_VERIFY_WITH_TIMEOUT(processor->progress() > 30, 60000);
    QSignalSpy removed(processor, &FileSourceProcessor::signalRemoveProcessor);
    processor->abortProcess();
    QCOMPARE(removed.count(), 1);
    // The removal signal has to come within abortProcess, but the folder may go a little later, so
    // it is waited for.
    QTRY_VERIFY_WITH_TIMEOUT(!QDir(m_dir->filePath("content/" + md5)).exists(), 60000);
    QVERIFY(QFile::exists(pdf));

    // Made by hand and never started, so the manager does not know it and it has nothing to abort.
    // The cast names the card type, which a bare nullptr would leave open.
    FileSourceProcessor idle(info, static_cast<TransitionNodeItem *>(nullptr), nullptr, &m_fixture->store());
    QSignalSpy idleRemoved(&idle, &FileSourceProcessor::signalRemoveProcessor);
    idle.abortProcess();
    QCOMPARE(idleRemoved.count(), 0);
}

// {uuid}: a new UUID in place of a name that cannot be one.
void TestFileProcessor::namesStayInsideTheContentFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("fileName");
    const QString han = QString(QChar(0x6F22));
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");   // one character, two UTF-16 units
    // Slashes are dropped, not replaced: "../../x" loses both and keeps its four dots and the x,
    // which is a harmless plain name.
    QTest::newRow("climbs") << "../../x" << "png" << "....x.png";
    QTest::newRow("separator") << "a/b" << "png" << "ab.png";
    QTest::newRow("empty") << "" << "png" << "{uuid}.png";
    QTest::newRow("dot") << "." << "png" << "{uuid}.png";
    // The name is cut to 200 before the dot and the suffix are added.
    QTest::newRow("300 characters") << QString(300, 'n') << "png" << QString(200, 'n') + ".png";
    // The limit counts UTF-8 bytes. A Han character takes three, so 66 of them make 198 bytes and
    // a 67th would pass 200.
    QTest::newRow("100 Han characters") << han.repeated(100) << "pdf" << han.repeated(66) + ".pdf";
    // Here the suffix sets the limit for the whole name: 200 bytes of suffix, one dot and 18 x 3 =
    // 54 bytes make exactly 255. A 19th character would give 258.
    QTest::newRow("a long suffix") << han.repeated(100) << QString(200, 'e') << han.repeated(18) + '.' + QString(200, 'e');
    // The letter and 49 faces of four bytes each make 197 bytes, and a 50th would make 201. The
    // cut falls between two characters; half a surrogate pair would not be valid text.
    QTest::newRow("a pair not split") << QStringLiteral("a") + face.repeated(60) << "pdf" << "a" + face.repeated(49) + ".pdf";
}

void TestFileProcessor::namesStayInsideTheContentFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, ext);
    QFETCH(QString, fileName);
    const FileContentFolder folder(m_dir->filePath("content"), transferKey("names"));
    QVERIFY(folder.make());
    const QString path = folder.filePath(name, ext);
    QVERIFY(folder.contains(path));
    QCOMPARE(QFileInfo(path).absolutePath(), folder.path());
    const QString made = QFileInfo(path).fileName();
    // The UUID differs from run to run, so only its form is checked: braces around 36 hex digits
    // and hyphens.
    if (fileName.startsWith(QLatin1String("{uuid}")))
        QVERIFY2(QRegularExpression(QStringLiteral("^\\{[0-9a-f-]{36}\\}")).match(made).hasMatch(), qPrintable(made));
    else
        QCOMPARE(made, fileName);
    // Counted in bytes and not in characters, because common file systems limit a single name to
    // 255 bytes.
    QVERIFY(made.toUtf8().size() <= 255);
    // The name can be written.
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    file.close();
    QVERIFY(file.remove());
    // This path begins with the folder's own text and still leads out of it, so contains cannot
    // get by with comparing beginnings.
    QVERIFY(!folder.contains(folder.path() + "/../outside.png"));
}

void TestFileProcessor::unsafeKeyIsRefusedBeforeAnything_data()
{
    QTest::addColumn<QString>("md5");
    QTest::newRow("empty") << "";
    QTest::newRow("climbs") << "../..";
    // The length is that of an MD5 in hex but the characters are not, so a check of the length
    // alone would let it through.
    QTest::newRow("not hex") << QString(32, 'z');
}

void TestFileProcessor::unsafeKeyIsRefusedBeforeAnything()
{
    QFETCH(QString, md5);
    const QString pdf = m_dir->filePath("key.pdf");
    QVERIFY(PdfFixture::writePages(pdf, {QSizeF(612, 792)}));
    // Stands for content that belongs to another file. With an empty key the file's folder would
    // be the content root itself, and with "../.." a folder above it, so making or clearing it
    // would reach foreign data.
    QVERIFY(QDir().mkpath(m_dir->filePath("content/keep")));
    MessageCapture log;
    TransitionNodeWidget *card = cardIn(kScene, "a", 4, md5);
    FileSourceTransferManager::getInstance()->startProcessor(
        FileTransferInfo::of(4, "key", pdf, "pdf", md5, m_dir->filePath("content")), card);
    QCOMPARE(card->transitionState(), int(TransitionState::Failed));
    QCOMPARE(log.count("makeFileContentDirExist failed"), 1);
    QCOMPARE(QDir(m_dir->filePath("content")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList({"keep"}));
    QVERIFY(QFile::exists(pdf));
}

namespace {

// A constant at namespace scope is set before main runs, and so before an application object is
// created there; Qt WebEngine wants its set-up that early. The result is checked when a test first
// needs the browser.
const bool kSnapshotEngineReady = prepareWebEngineForTests();
const QStringList kSnapshotColours{"#cc0000", "#00cc00", "#0000cc"};

// The online player at the address the slide source opens: it shows the
// package's slides one at a time, tells the program the page shown and,
// after a moment for the frame to be taken, reports the snapshot numbered
// from 1. Past reportLimit reports it shows pages and reports none.
QByteArray snapshotPlayerPage(int reportLimit)
{
    // The page cannot talk to the program without this script. An empty result reports it as
    // missing, and startSnapshotPlayer turns that into a failure with an explanation.
    QFile channel(QCoreApplication::applicationDirPath() + "/html/js/qwebchannel.js");
    if (!channel.open(QIODevice::ReadOnly))
        return QByteArray();
    // The page first connects the channel and sets syncClient, then loads the slide list and shows
    // the first slide. Slides count from 0 in show and getDisplayPage but from 1 in the report, so
    // index 0 is reported as "1". The report follows 500 ms after the colour was set. A limit of
    // -1 reports all pages, 0 none and 1 only the first shown.
    QByteArray player = R"(
var reportLimit = REPORT_LIMIT;
var reported = 0;
var file = new URLSearchParams(location.search).get('file');
new QWebChannel(qt.webChannelTransport, function (channel) {
    var host = channel.objects.myHtmlPpt;
    var slides = [];
    function show(index) {
        document.body.style.background = slides[index];
        host.getDisplayPage(String(index));
        if (reportLimit >= 0 && reported >= reportLimit)
            return;
        reported++;
        setTimeout(function () {
            host.snapshotFinished(JSON.stringify({fileId: file, index: String(index + 1)}));
        }, 500);
    }
    window.syncClient = {apiNode: function (command, page) {
        if (command === 'gotoTargetSlide')
            show(page);
    }};
    fetch('/' + file + '/slides.json').then(function (reply) { return reply.json(); })
        .then(function (list) { slides = list; show(0); });
});
)";
    player.replace("REPORT_LIMIT", QByteArray::number(reportLimit));
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><style>html,body{margin:0;height:100%}</style>\n"
           "<script>" + channel.readAll() + "</script></head><body><script>" + player + "</script></body></html>\n";
}

// Serves as input and as expectation: slideShowSnapshots compares the output object of the
// recorded text with this one, so a field added here also has to survive into the record.
QJsonObject snapshotShowInfo(int pages)
{
    const QJsonObject html{{"rootPath", "show"}, {"pageNumber", pages}, {"width", 320}, {"height", 180},
                           {"playVersion", "1"}};
    return QJsonObject{{"vyoFileType", "vyo-ppt-ippt"}, {"output", QJsonObject{{"HTML5", html}}}};
}

// A snapshot report as the slide source gives it; returns once its
// thumbnail is written and the processor has heard so.
bool reportSnapshot(FileSourceProcessor *processor, const QString &page, const QImage &picture)
{
    // Called by name, so a wrong name or argument list shows only at run time, as a false result.
    // The processor lives in the test's thread, which makes this a direct call.
    const bool invoked = QMetaObject::invokeMethod(processor, "slotPptSnapshotFinished", Q_ARG(QString, "file"),
                                                   Q_ARG(QString, page), Q_ARG(QImage, picture));
    // The order matters: first the worker threads finish writing the thumbnail, then the event
    // they posted is delivered to the processor. The other way round, the result could still lie
    // in the queue when the caller looks.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    return invoked;
}

} // namespace

void TestFileProcessor::startSnapshotPlayer(int reportLimit, int pages, QString *fileText)
{
    QVERIFY(kSnapshotEngineReady);
    // The engine is set up once for the whole process; later rows find it running.
    if (!QCefManager::instance()->isInitialized())
        QVERIFY(QCefManager::instance()->initCef(webEngineTestFolder() + "/cef", QString()));
    const QString package = m_dir->filePath("service/content/c5/show");
    QVERIFY(QDir().mkpath(package));
    QFile slides(package + "/slides.json");
    QVERIFY(slides.open(QIODevice::WriteOnly));
    // A show with page count 0 still gets one colour, so the player has a slide to open while the
    // file information says that there are none.
    slides.write(QJsonDocument(QJsonArray::fromStringList(kSnapshotColours.mid(0, qMax(pages, 1))))
                     .toJson(QJsonDocument::Compact));
    slides.close();
    startService();
    const QByteArray player = snapshotPlayerPage(reportLimit);
    QVERIFY2(!player.isEmpty(), "the build writes the web-channel script beside the test program");
    QVERIFY(m_service->servePage("/client/ippt/1/", player));
    *fileText = cloudText("content/c5/", snapshotShowInfo(pages));
}

void TestFileProcessor::startOwnSnapshots(int reportLimit, int pages, std::unique_ptr<FileSourceProcessor> *processor)
{
    QString fileText;
    startSnapshotPlayer(reportLimit, pages, &fileText);
    // A failed QVERIFY in the helper returns only from the helper, so the caller has to stop by
    // itself before it uses a text that may never have been filled.
    if (QTest::currentTestFailed())
        return;
    const QString md5 = transferKey(fileText);
    // Bypassing the manager leaves the processor in the caller's hands, so it can still be asked
    // for its state and progress after it has ended.
    const FileTransferInfo info = FileTransferInfo::of(8, "show", fileText, "pptx", md5, m_dir->filePath("cache"));
    *processor = std::make_unique<FileSourceProcessor>(info, itemCard(md5, info), nullptr, &m_fixture->store());
    (*processor)->startProcess();
    QCOMPARE((*processor)->state(), int(TransitionState::RenderingLocally));
}

// A cloud slide show of the online kind through the real slide source, its
// browser view and a player on 127.0.0.1: one thumbnail a page under the
// numbers the player reports, progress 50 to 100, the compact information
// text recorded.
void TestFileProcessor::slideShowSnapshots()
{
    if (!TestSuite::inChild())
        QSKIP("runs in its own process (snapshotsInChild)");
    QString fileText;
    startSnapshotPlayer(-1, 3, &fileText);
    if (QTest::currentTestFailed())
        return;
    const QString md5 = transferKey(fileText);
    const QString root = m_dir->filePath("cache");
    const FileTransferInfo info = FileTransferInfo::of(8, "show", fileText, "pptx", md5, root);
    TransitionNodeItem *item = itemCard(md5, info);
    CardTrace trace(item);
    QSignalSpy added(item, &TransitionNodeItem::signalAddFileSource);
    FileSourceTransferManager::getInstance()->startProcessor(info, item);
    FileSourceProcessor *processor = processorOf(md5);
    QVERIFY(processor);
    QCOMPARE(processor->state(), int(TransitionState::RenderingLocally));
    QSignalSpy removed(processor, &FileSourceProcessor::signalRemoveProcessor);
    QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, TestSuite::guardMs(40000));
    QCOMPARE(removed.count(), 1);
    // Three pages share the 50 that remain after 50, in whole numbers: 50 + 50/3 = 66, 50 + 100/3
    // = 83, then 100.
    QVERIFY2(trace.passes({0, 50, 66, 83, 100}), qPrintable(trace.text()));
    const QString folder = root + "/" + md5;
    // The whole folder is listed, so a full-size page picture or a forgotten file beside the three
    // thumbnails would fail the comparison.
    const QStringList thumbnails = QDir(folder).entryList(QDir::Files, QDir::Name);
    QCOMPARE(thumbnails, QStringList({"Thumbnail1.png", "Thumbnail2.png", "Thumbnail3.png"}));
    // Each page's thumbnail is that page's picture: the slide's colour.
    for (int page = 1; page <= 3; ++page) {
        const QImage thumbnail(QStringLiteral("%1/Thumbnail%2.png").arg(folder).arg(page));
        QCOMPARE(thumbnail.size(), QSize(162, 99));
        // (81, 49) is the middle of a 162 x 99 picture. A frame taken before the player had
        // changed slides would show the colour of the page before.
        QCOMPARE(thumbnail.pixelColor(81, 49).name(), kSnapshotColours.at(page - 1));
    }
    UsingFileInfo record;
    QVERIFY(m_fixture->files().getUsingFileInfo(md5, record));
    QCOMPARE(record.contentFolder, folder);
    QCOMPARE(record.pageCount, 3);
    QCOMPARE(record.fileType, 8);
    const QJsonObject compact = QJsonDocument::fromJson(record.description.toUtf8()).object();
    QCOMPARE(compact.keys(), QStringList({"output", "path", "vyoFileType"}));
    QCOMPARE(compact.value("vyoFileType").toString(), QString("vyo-ppt-ippt"));
    QCOMPARE(compact.value("path").toString(), QString("content/c5/"));
    QCOMPARE(compact.value("output").toObject(), snapshotShowInfo(3).value("output").toObject());
    QVERIFY(!FileSourceTransferManager::getInstance()->containsProcessor(md5));
    // The processor leaves the registry at its end but is deleted through the event queue.
    // processorOf looks at the manager's children, so it finds nothing only once that deletion has
    // run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!processorOf(md5));
}

// One row has silence from the very beginning and the other after a page was taken, so the
// time-out is tested both for the first report and for a later one.
void TestFileProcessor::snapshotTimeout_data()
{
    QTest::addColumn<int>("reportLimit");
    QTest::addColumn<QStringList>("taken");
    QTest::newRow("never reports") << 0 << QStringList();
    QTest::newRow("stops after the first page") << 1 << QStringList({"Thumbnail1.png"});
}

// A player that falls silent fails the file once the time-out passes: state
// 10, the folder gone, and a late report changes nothing.
void TestFileProcessor::snapshotTimeout()
{
    if (!TestSuite::inChild())
        QSKIP("runs in its own process (snapshotsInChild)");
    QFETCH(int, reportLimit);
    QFETCH(QStringList, taken);
    std::unique_ptr<FileSourceProcessor> processor;
    startOwnSnapshots(reportLimit, 3, &processor);
    if (QTest::currentTestFailed())
        return;
    QSignalSpy removed(processor.get(), &FileSourceProcessor::signalRemoveProcessor);
    MessageCapture log;
    const QString folder = m_dir->filePath("cache/" + processor->getFileMd5());
    QTRY_COMPARE_WITH_TIMEOUT(QDir(folder).entryList(QDir::Files), taken, TestSuite::guardMs(30000));
    // Set only once the expected thumbnails are there. From the start, so short a time could run
    // out while the browser was still loading the player. The new value has to take effect on a
    // wait that is already running.
    processor->setSnapshotTimeout(200);
    QTRY_COMPARE_WITH_TIMEOUT(processor->state(), int(TransitionState::Failed), TestSuite::guardMs(10000));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(log.count("ppt snapshot timed out"), 1);
    QVERIFY(!QDir(folder).exists());

    const int progress = processor->progress();
    QImage picture(320, 180, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(reportSnapshot(processor.get(), "2", picture));
    QCOMPARE(processor->progress(), progress);
    QVERIFY(!QDir(folder).exists());
    QCOMPARE(removed.count(), 1);
}

void TestFileProcessor::snapshotReports_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<QStringList>("reports");   // page texts; "-" before one: without a picture
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<int>("progress");
    QTest::addColumn<bool>("ended");
    QTest::addColumn<QString>("logged");
    const QStringList firstAndThird{"Thumbnail1.png", "Thumbnail3.png"};
    // Page 2 is never taken, yet the file ends: page 3 is the last one, and progress and end
    // follow the page number reported and not the number of thumbnails, so the result is 100 with
    // two files.
    QTest::newRow("page text not a number") << 3 << QStringList({"1", "two", "3"}) << firstAndThird << 100 << true
                                            << "snapshot page is not a page number";
    QTest::newRow("null snapshot") << 3 << QStringList({"1", "-2", "3"}) << firstAndThird << 100 << true
                                   << "snapshot is null";
    // Without a page count there is nothing to share the remaining 50 by, so the progress stays at
    // 50 and the first report already ends the file.
    QTest::newRow("page count 0") << 0 << QStringList({"1"}) << QStringList({"Thumbnail1.png"}) << 50 << true
                                  << "";
    // Page 1 of 3 gives 50 + 50/3 = 66. The repeat is not past page 1, so it neither moves the
    // progress nor ends the file.
    QTest::newRow("page repeated") << 3 << QStringList({"1", "1"}) << QStringList({"Thumbnail1.png"}) << 66 << false
                                   << "snapshot page 1 is not past page 1, ignored";
    // The last page taken counts as 0 before the first report, so a report numbered 0 is not past
    // it and a player that counts from 0 gets no thumbnail for its first slide.
    QTest::newRow("numbered from 0") << 3 << QStringList({"0"}) << QStringList() << 50 << false
                                     << "snapshot page 0 is not past page 0, ignored";
}

// Reports handed to the processor directly while the real player stays
// silent: which pages are taken, the progress, and whether the file ends.
void TestFileProcessor::snapshotReports()
{
    if (!TestSuite::inChild())
        QSKIP("runs in its own process (snapshotsInChild)");
    QFETCH(int, pages);
    QFETCH(QStringList, reports);
    QFETCH(QStringList, taken);
    QFETCH(int, progress);
    QFETCH(bool, ended);
    QFETCH(QString, logged);
    std::unique_ptr<FileSourceProcessor> processor;
    // With limit 0 the player shows its slide without reporting it, so the reports sent below are
    // the only ones the processor gets.
    startOwnSnapshots(0, pages, &processor);
    if (QTest::currentTestFailed())
        return;
    QSignalSpy removed(processor.get(), &FileSourceProcessor::signalRemoveProcessor);
    MessageCapture log;
    QImage picture(320, 180, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (const QString &report : reports) {
        // "-2" means page text "2" with a null picture. The sign is only a mark for the test, so a
        // negative page number cannot be written in this column.
        const bool withPicture = !report.startsWith('-');
        QVERIFY(reportSnapshot(processor.get(), withPicture ? report : report.mid(1), withPicture ? picture : QImage()));
    }
    const QString md5 = processor->getFileMd5();
    QCOMPARE(QDir(m_dir->filePath("cache/" + md5)).entryList(QDir::Files, QDir::Name), taken);
    QCOMPARE(processor->progress(), progress);
    QCOMPARE(removed.count(), ended ? 1 : 0);
    UsingFileInfo record;
    // The file in use is recorded exactly when the processor has ended; one that still waits for
    // pages must not have left a record.
    QCOMPARE(m_fixture->files().getUsingFileInfo(md5, record), ended);
    if (!logged.isEmpty())
        QCOMPARE(log.count(logged), 1);
}

void TestFileProcessor::snapshotsInChild_data()
{
    // Holds the name of a test slot as text, which the compiler does not check. A slot that is
    // renamed has to be renamed in these rows too.
    QTest::addColumn<QString>("function");
    QTest::newRow("end to end") << "slideShowSnapshots";
    QTest::newRow("time-out") << "snapshotTimeout";
    QTest::newRow("reports") << "snapshotReports";
}

// The browser engine stays out of the other tests. The off-screen view's
// shader cache goes without a disk copy: it would be written into the
// throw-away home of an earlier row after that home is gone.
void TestFileProcessor::snapshotsInChild()
{
    // In the child this slot does nothing; otherwise a child could go on to start children of its
    // own.
    if (TestSuite::inChild())
        QSKIP("the parent's half");
    QFETCH(QString, function);
    QVERIFY_CHILD(TestSuite::runInChild("TestFileProcessor", function.toLatin1().constData(),
                                        {QStringLiteral("QT_DISABLE_SHADER_DISK_CACHE=1")}));
}

OCUVI_TEST_CLASS(TestFileProcessor)
#include "tst_fileprocessor.moc"
