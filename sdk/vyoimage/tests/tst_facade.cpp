#include "CVyoFilaAni.h"
#include "MessageCapture.h"
#include "OpenglImageManagerTestAccess.h"
#include "channel/ImageFilters.h"
#include "vyoimage/OpenglImageManager.h"
#include "vyoimage/VyoFilterTypes.h"
#include "TestSuite.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Emits both engine signals from a thread of its own, as engine threads do.
void emitFromWorker(OpenglImageManager *manager)
{
    std::unique_ptr<QThread> worker(QThread::create([manager] {
        emit manager->bgHwNotSupport();
        emit manager->fpsChangedForPerformance(15);
    }));
    worker->start();
    worker->wait();
}

// A background file that is a pipe: the channel reading it waits inside its
// step until the picture is written, however long that is.
class PipedBackground
{
public:
    // The picture is encoded here: the reader holds Qt's image format lock
    // while it waits.
    explicit PipedBackground(const QString &path)
        : m_path(QFile::encodeName(path))
        , m_made(::mkfifo(m_path.constData(), 0600) == 0)
    {
        QImage picture(16, 16, QImage::Format_RGBA8888);
        picture.fill(Qt::darkCyan);
        QBuffer buffer(&m_picture);
        picture.save(&buffer, "PNG");
    }

    ~PipedBackground()
    {
        m_stopFeeder = true;
        if (m_feeder)
            m_feeder->wait();
        feed();
    }

    bool made() const { return m_made; }

    // True once a reader is inside the file: the writing end then opens.
    bool readerWaits()
    {
        if (m_writer < 0)
            m_writer = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
        return m_writer >= 0;
    }

    // Writes the picture once the capture holds the text.
    void feedWhenLogged(const MessageCapture &capture, const QString &text)
    {
        m_feeder.reset(QThread::create([this, &capture, text] {
            while (!m_stopFeeder && capture.count(text) == 0)
                QThread::msleep(5);
            feed();
        }));
        m_feeder->start();
    }

private:
    void feed()
    {
        if (m_writer < 0)
            return;
        const ssize_t written = ::write(m_writer, m_picture.constData(), size_t(m_picture.size()));
        Q_UNUSED(written)   // a short write is a broken picture, which the reader refuses
        ::close(m_writer);
        m_writer = -1;
    }

    const QByteArray m_path;
    const bool m_made;
    QByteArray m_picture;
    int m_writer = -1;
    std::atomic<bool> m_stopFeeder{false};
    std::unique_ptr<QThread> m_feeder;
};

} // namespace

class TestVyoImage : public QObject
{
    Q_OBJECT

private slots:
    void instanceIsOneObject();
    void openGlSupportedAndCached();
    void idsAndRelease();
    void releaseEndsEngineKeepsSignals();
    void releaseWaitsForASlowChannel();
    void noOpenGlIntegration();
    void transitionReachesItsChannel();
};

void TestVyoImage::instanceIsOneObject()
{
    OpenglImageManager *fromWorker = nullptr;
    std::unique_ptr<QThread> worker(
        QThread::create([&fromWorker] { fromWorker = OpenglImageManager::instance(); }));
    OpenglImageManager *here = OpenglImageManager::instance();
    worker->start();
    QVERIFY(worker->wait(TestSuite::guardMs(30000)));
    QVERIFY(here);
    QCOMPARE(fromWorker, here);
    QCOMPARE(here->thread(), thread());   // signals are delivered on the first caller's thread
}

void TestVyoImage::openGlSupportedAndCached()
{
    OpenglImageManager *manager = OpenglImageManager::instance();
    QVERIFY2(manager->checkIsOpenGLSupport(), "no off-screen OpenGL: is Mesa (libgl1-mesa-dri, libglx-mesa0) installed?");
    MessageCapture messages;
    QVERIFY(manager->checkIsOpenGLSupport());
    QCOMPARE(messages.count(QStringLiteral("initContext")), 0);   // answered from the first check
}

// Ids are never reused, a failed channel creation uses none, and the
// animated-figure library exits once, after the last scene.
void TestVyoImage::idsAndRelease()
{
    if (!TestSuite::inChild()) {
        const QString output = TestSuite::runInChild("TestVyoImage", "idsAndRelease");
        QVERIFY_CHILD(output);
        return;
    }
    MessageCapture messages;
    OpenglImageManager *engine = OpenglImageManager::instance();
    QCOMPARE(engine->genSceneFilters(), 0);
    QCOMPARE(engine->genSceneFilters(), 1);
    QCOMPARE(engine->genChannelFilters(0, true), 0);
    QCOMPARE(engine->genChannelFilters(7, true), -1);
    QCOMPARE(engine->genChannelFilters(1, false), 1);
    QCOMPARE(engine->genChannelFilters(0, false), 2);
    engine->releaseScene(0);
    QCOMPARE(CVyoFilaAni::exitCount(), 0);
    QCOMPARE(engine->genSceneFilters(), 2);
    QCOMPARE(engine->genChannelFilters(0, true), -1);
    QCOMPARE(engine->genChannelFilters(2, true), 3);

    OpenglImageManager::releaseInstance();
    QCOMPARE(CVyoFilaAni::exitCount(), 1);
    const QStringList lines = messages.messages();
    const int begin = lines.indexOf(QStringLiteral("!!!begin exit FilaAni!!!"));
    QVERIFY(begin > lines.indexOf(QStringLiteral("begin release scene: 2")));
    // A scene thread that stopped late may still log its teardown in between.
    const int freed = lines.indexOf(QRegularExpression(QStringLiteral("\\[CVyoFilaAni::myExit\\].*")), begin);
    QVERIFY(freed > begin);
    QVERIFY(lines.indexOf(QStringLiteral("!!!end exit FilaAni!!!"), freed) > freed);
    QVERIFY(lines.indexOf(QStringLiteral("begin release scene: 1")) < lines.indexOf(QStringLiteral("begin release scene: 2")));
}

void TestVyoImage::releaseEndsEngineKeepsSignals()
{
    if (!TestSuite::inChild()) {
        const QString output = TestSuite::runInChild("TestVyoImage", "releaseEndsEngineKeepsSignals");
        QVERIFY_CHILD(output);
        return;
    }
    OpenglImageManager *engine = OpenglImageManager::instance();
    const int scene = engine->genSceneFilters();
    const int channel = engine->genChannelFilters(scene, false);
    QList<QThread *> deliveredOn;
    QList<int> rates;
    QObject receiver;
    connect(engine, &OpenglImageManager::bgHwNotSupport, &receiver,
            [&deliveredOn] { deliveredOn.append(QThread::currentThread()); });
    connect(engine, &OpenglImageManager::fpsChangedForPerformance, &receiver, [&deliveredOn, &rates](int fps) {
        deliveredOn.append(QThread::currentThread());
        rates.append(fps);
    });

    OpenglImageManager::releaseInstance();
    OpenglImageManager::releaseInstance();   // nothing left to release
    QCOMPARE(CVyoFilaAni::exitCount(), 1);
    QCOMPARE(OpenglImageManager::instance(), engine);
    QVERIFY(!engine->checkIsOpenGLSupport());
    QCOMPARE(engine->genSceneFilters(), -1);
    QCOMPARE(engine->genChannelFilters(scene, true), -1);
    engine->sendChannelFrame(scene, channel, QImage(4, 4, QImage::Format_RGBA8888), false, true, false);
    QImage picture;
    QVERIFY(!engine->getChannelFrame(scene, channel, picture));

    emitFromWorker(engine);
    QTRY_COMPARE_WITH_TIMEOUT(deliveredOn.size(), 2, TestSuite::guardMs(5000));
    QCOMPARE(deliveredOn, (QList<QThread *>{thread(), thread()}));
    QCOMPARE(rates, QList<int>{15});
}

// A channel whose step outlasts every stop wait (a background file that is
// slow to come) still uses Qt, OpenGL and the display connection when it
// ends: the release returns only after that end, and what was queued behind
// the step is dropped rather than worked off. The file comes once the
// release says it waits on; a release that goes on instead returns with the
// channel still reading, and the process tears down under it.
void TestVyoImage::releaseWaitsForASlowChannel()
{
    if (!TestSuite::inChild()) {
        const QString output = TestSuite::runInChild("TestVyoImage", "releaseWaitsForASlowChannel");
        QVERIFY_CHILD(output);
        return;
    }
    MessageCapture messages;
    QTemporaryDir folder;
    PipedBackground background(folder.filePath(QStringLiteral("slow.png")));
    QVERIFY(background.made());
    OpenglImageManager *engine = OpenglImageManager::instance();
    QVERIFY(engine->checkIsOpenGLSupport());
    const int scene = engine->genSceneFilters();
    const int channel = engine->genChannelFilters(scene, false);
    const QPointer<ImageFilters> channelObject = OpenglImageManagerTestAccess::channel(*engine, scene, channel);
    const QPointer<QThread> thread = channelObject->workerThread();
    _virtual_background_param record;
    record.bgImgPath = folder.filePath(QStringLiteral("slow.png")).toStdString();
    engine->addChannelImageFilter(scene, channel, VIRTUAL_BACKGROUND_FILTER, &record);
    // Queued behind the read, which the release's stop comes in.
    engine->removeChannelImageFilter(scene, channel, VIRTUAL_BACKGROUND_FILTER);
    QTRY_VERIFY_WITH_TIMEOUT(background.readerWaits(), TestSuite::guardMs(30000));
    background.feedWhenLogged(messages, QStringLiteral("the release waits for their end"));

    OpenglImageManager::releaseInstance();
    QCOMPARE(messages.count(QStringLiteral("[ImageFilters] closeAll")), 1);
    QVERIFY(!thread || thread->wait(TestSuite::guardMs(5000)));
    QTRY_VERIFY_WITH_TIMEOUT(!channelObject, TestSuite::guardMs(5000));   // its own deletion is not dropped
    QCOMPARE(messages.count(QStringLiteral("slow.png cannot be read")), 0);
    // The removal's own operator end: only closeAll's is there.
    QCOMPARE(messages.count(QStringLiteral("Image3DBgOperator::deInit")), 1);
}

// Without OpenGL the engine still stops and forgets its threads when a scene
// is released: there is simply no GL to free.
void TestVyoImage::noOpenGlIntegration()
{
    if (!TestSuite::inChild()) {
        const QString output = TestSuite::runInChild("TestVyoImage", "noOpenGlIntegration",
                                                     {QStringLiteral("QT_XCB_GL_INTEGRATION=none")});
        QVERIFY_CHILD(output);
        QCOMPARE(output.count(QStringLiteral("[OpenglWorkerBase::checkIsOpenGLSupport]initContext failed!")), 1);
        QVERIFY(output.contains(QStringLiteral("~OpenglImageManager()")));   // the library unloads at exit
        return;
    }
    MessageCapture messages;
    OpenglImageManager *engine = OpenglImageManager::instance();
    QVERIFY(!engine->checkIsOpenGLSupport());
    QVERIFY(!engine->checkIsOpenGLSupport());
    const int scene = engine->genSceneFilters();
    engine->genChannelFilters(scene, true);
    engine->releaseScene(scene);
    QCOMPARE(messages.count(QStringLiteral("[ImageFilters] closeAll")), 1);
    QCOMPARE(CVyoFilaAni::exitCount(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(messages.count(QStringLiteral("~SceneManager()")), 1, TestSuite::guardMs(5000));
}

// A step without a transition kind shows the incoming picture in the scene's
// merge; unknown channels and a released engine ignore the call.
void TestVyoImage::transitionReachesItsChannel()
{
    if (!TestSuite::inChild()) {
        const QString output = TestSuite::runInChild("TestVyoImage", "transitionReachesItsChannel");
        QVERIFY_CHILD(output);
        return;
    }
    OpenglImageManager *engine = OpenglImageManager::instance();
    const int scene = engine->genSceneFilters();
    const int channel = engine->genChannelFilters(scene, true);
    const QRect area(0, 0, 64, 48);
    _merge_img_param param;
    param.first = QImage(area.size(), QImage::Format_RGBA8888);
    param.first.fill(Qt::red);
    param.second = QImage(area.size(), QImage::Format_RGBA8888);
    param.second.fill(Qt::blue);
    param.type = NO_MERGE;
    param.rect = area;

    engine->merge2Images(scene, channel + 1, param);
    engine->merge2Images(scene + 1, channel, param);
    engine->merge2Images(scene, channel, param);
    // The scene merges once a request, so each look asks for a new merge.
    const auto mergedCentre = [&] {
        engine->mergeImages(scene, {{channel, area, 0.0}}, area.width(), area.height(), Qt::black, QImage(),
                            QImage());
        QImage merged;
        return engine->getMergeImg(scene, merged) ? merged.pixelColor(32, 24) : QColor();
    };
    QTRY_COMPARE_WITH_TIMEOUT(mergedCentre(), QColor(Qt::blue), TestSuite::guardMs(5000));

    OpenglImageManager::releaseInstance();
    engine->merge2Images(scene, channel, param);
}

OCUVI_TEST_CLASS(TestVyoImage)
#include "tst_facade.moc"
