/*
 * Tests OpenglImageManager as a process-wide object: one instance for all threads, an OpenGL check
 * whose answer is remembered, and signals that still arrive after a release. The cases depend on
 * their order, as QtTest runs them in the order declared: the first creates the instance, the
 * second needs OpenGL support, and the third ends that support for the rest of the process. The
 * last case starts this program again as a child, where no earlier case has touched the engine.
 */
#include "MessageCapture.h"
#include "OpenglImageManager.h"
#include "ProgramRunner.h"

#include <QCoreApplication>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

// Set in the child run that checks the engine without any OpenGL integration.
const char kChildVariable[] = "OCUVI_VYOIMAGE_NO_GL_CHILD";

// Emits both engine signals from a thread of its own, as engine threads do.
void emitFromWorker(OpenglImageManager *manager)
{
    std::unique_ptr<QThread> worker(QThread::create([manager] {
        emit manager->bgHwNotSupport();
        emit manager->fpsChangedForPerformance(15);
    }));
    worker->start();
    // Waiting processes no events, so both signals are still queued for the receiver's thread on
    // return.
    worker->wait();
}

} // namespace

class TestVyoImage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void instanceIsOneObject();
    void openGlSupportedAndCached();
    void releaseEndsSupportKeepsSignals();
    void noOpenGlIntegration();

private:
    std::unique_ptr<MessageCapture> m_messages;
};

void TestVyoImage::initTestCase()
{
    // Capturing starts before the engine is first used and lasts through the cases, so a count
    // covers what earlier ones logged.
    m_messages = std::make_unique<MessageCapture>();
}

void TestVyoImage::cleanupTestCase()
{
    m_messages.reset();
}

void TestVyoImage::instanceIsOneObject()
{
    OpenglImageManager *fromWorker = nullptr;
    std::unique_ptr<QThread> worker(
        QThread::create([&fromWorker] { fromWorker = OpenglImageManager::instance(); }));
    // Called before the worker starts, so the object is created on this thread and belongs to it.
    OpenglImageManager *here = OpenglImageManager::instance();
    worker->start();
    QVERIFY(worker->wait(10000));
    QVERIFY(here);
    QCOMPARE(fromWorker, here);
    QCOMPARE(here->thread(), thread());   // signals are delivered on the first caller's thread
}

void TestVyoImage::openGlSupportedAndCached()
{
    OpenglImageManager *manager = OpenglImageManager::instance();
    QVERIFY(manager->checkIsOpenGLSupport());
    QVERIFY(manager->checkIsOpenGLSupport());
    // One line after two calls: the second is answered from the stored result.
    QCOMPARE(m_messages->count(QStringLiteral("[ImgManager::checkIsOpenGLSupport]OpenGL ")), 1);
}

void TestVyoImage::releaseEndsSupportKeepsSignals()
{
    OpenglImageManager *manager = OpenglImageManager::instance();
    QList<QThread *> deliveredOn;
    QList<int> rates;
    // Declared after the lists, so it is destroyed first and its connections end before the lists
    // they write to.
    QObject receiver;
    connect(manager, &OpenglImageManager::bgHwNotSupport, &receiver,
            [&deliveredOn] { deliveredOn.append(QThread::currentThread()); });
    connect(manager, &OpenglImageManager::fpsChangedForPerformance, &receiver, [&deliveredOn, &rates](int fps) {
        deliveredOn.append(QThread::currentThread());
        rates.append(fps);
    });

    OpenglImageManager::releaseInstance();
    // The old pointer stays valid: a release ends OpenGL support but not the object.
    QVERIFY(!manager->checkIsOpenGLSupport());
    OpenglImageManager::releaseInstance();   // nothing left to release
    QCOMPARE(OpenglImageManager::instance(), manager);

    emitFromWorker(manager);
    // Runs the event loop until both queued signals have been delivered.
    QTRY_COMPARE(deliveredOn.size(), 2);
    QCOMPARE(deliveredOn, (QList<QThread *>{thread(), thread()}));
    QCOMPARE(rates, QList<int>{15});
}

// The platform integration is chosen once per process, so the case without
// OpenGL runs in a child process of this test program.
void TestVyoImage::noOpenGlIntegration()
{
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        QVERIFY(!OpenglImageManager::instance()->checkIsOpenGLSupport());
        QVERIFY(!OpenglImageManager::instance()->checkIsOpenGLSupport());
        // Without this return the child would go on to start a child of its own.
        return;
    }
    ProgramRunner child(QCoreApplication::applicationFilePath());
    // Naming the function makes the child run this case alone, so its negative answer cannot come
    // from the release above.
    child.setArguments({QStringLiteral("noOpenGlIntegration")});
    child.setEnvironmentValue(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    // Tells Qt's xcb platform plugin to load no GL integration.
    child.setEnvironmentValue(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    QVERIFY(child.start());
    QVERIFY2(child.waitForFinished(60000), qPrintable(child.output()));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(child.output()));
    // Exit code 0 says that nothing failed; this line shows that the case really ran.
    QVERIFY2(child.output().contains(QStringLiteral("PASS   : TestVyoImage::noOpenGlIntegration()")),
             qPrintable(child.output()));
    // The child asks twice but logs one failure, so a negative answer is remembered too.
    QCOMPARE(child.output().count(QStringLiteral("[ImgManager::checkIsOpenGLSupport]initContext failed!")), 1);
    // The engine object ends when the library unloads at process exit.
    QVERIFY2(child.output().contains(QStringLiteral("~OpenglImageManager()")), qPrintable(child.output()));
}

QTEST_MAIN(TestVyoImage)
#include "tst_vyoimage.moc"
