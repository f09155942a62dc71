// The merge worker on its own thread: it ends and goes when stopped from
// any thread, takes a share context only for a share-ready scene, and with a
// merger of its own renders the scene's shared texture into its pictures.
#include "GlTestContext.h"
#include "QueuedSignalSpy.h"
#include "TestSuite.h"
#include "gl/OpenglFileMerger.h"
#include "gl/TextureBuffer.h"
#include "scene/MergeWorker.h"

#include <QOpenGLFunctions>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace {

const int kMergeWorkerScene = 7;
const QSize kSharedSize(16, 8);

// Runs job on the worker's thread and waits for it, serving this thread's
// events meanwhile (a merger made there makes its surface through them).
bool onWorker(MergeWorker *worker, const std::function<void()> &job)
{
    // The queued call and this function both hold the flag, so a job that outlasts the wait still
    // has a live flag to set when it ends. The job itself is copied into the call.
    auto done = std::make_shared<std::atomic<bool>>(false);
    QMetaObject::invokeMethod(
        worker, [job, done] {
            job();
            done->store(true);
        },
        Qt::QueuedConnection);
    return QTest::qWaitFor([&] { return done->load(); }, TestSuite::guardMs(30000));
}

// Stops the worker and waits until its thread has gone.
bool stopAndWait(MergeWorker *worker)
{
    // The spy has to exist before stop(): once the worker is told to end, its thread object may be
    // destroyed at any moment, and a later spy would miss the signal.
    QSignalSpy gone(worker->thread(), &QObject::destroyed);
    worker->stop();
    return QTest::qWaitFor([&] { return gone.count() == 1; }, TestSuite::guardMs(30000));
}

} // namespace

// Each test creates its worker with new and never deletes it: stop() ends it, and the destruction
// of its thread is the sign that it is over.
class TestMergeWorker : public QObject
{
    Q_OBJECT

private slots:
    void stopEndsTheIdleLoopFromAnyThread();
    void withoutAMergerNothingIsDrawn();
    void shareContextTakenOnlyWhenShareReady();
};

void TestMergeWorker::stopEndsTheIdleLoopFromAnyThread()
{
    auto *worker = new MergeWorker(kMergeWorkerScene, nullptr, nullptr);
    QueuedSignalSpy finished(worker, &MergeWorker::finished);
    // process() is only queued here, so the stop() calls below may arrive before the loop has
    // begun or while it idles.
    QMetaObject::invokeMethod(worker, &MergeWorker::process, Qt::QueuedConnection);
    QSignalSpy gone(worker->thread(), &QObject::destroyed);
    worker->stop();
    worker->stop();
    QVERIFY(QTest::qWaitFor([&] { return gone.count() == 1; }, TestSuite::guardMs(30000)));
    QCOMPARE(finished.count(), 1);
}

void TestMergeWorker::withoutAMergerNothingIsDrawn()
{
    TextureBuffer buffer;
    // With the scene already share-ready, the flag cannot be what keeps the worker from drawing;
    // no merger is set.
    buffer.setShareReady(kMergeWorkerScene, true);
    GlTestContext scene;
    QVERIFY(scene.isValid());
    auto *worker = new MergeWorker(kMergeWorkerScene, &buffer, nullptr);
    QueuedSignalSpy pictures(worker, &MergeWorker::UpdateMergeImg);
    QVERIFY(onWorker(worker, [&] {
        worker->onSetShareCtx(scene.context(), kSharedSize.width(), kSharedSize.height());
        worker->doOutput();
    }));
    QVERIFY(stopAndWait(worker));
    QCOMPARE(pictures.count(), 0);
}

void TestMergeWorker::shareContextTakenOnlyWhenShareReady()
{
    GlTestContext scene;
    QVERIFY(scene.isValid());
    QVERIFY(scene.makeCurrent());
    TextureBuffer buffer;
    buffer.setContext(kMergeWorkerScene, scene.context());
    buffer.createSharedTextures(scene.context(), kSharedSize.width(), kSharedSize.height());
    QOpenGLFunctions *gl = scene.context()->functions();
    QVERIFY(buffer.bindFirstTexture(scene.context()) != 0);
    // Four bytes a pixel, 16 x 8 x 4 = 512, filled below with opaque red.
    std::vector<uchar> pixels(size_t(kSharedSize.width() * kSharedSize.height()) * 4, 0);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = 255;
        pixels[i + 3] = 255;
    }
    gl->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSharedSize.width(), kSharedSize.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.data());
    buffer.unbindTexture(scene.context());
    // The upload must be complete before the worker reads the texture through another context on
    // its own thread.
    gl->glFinish();
    // A context can be current on one thread at a time, and some platforms refuse to share with
    // one that is current elsewhere.
    scene.doneCurrent();

    auto *worker = new MergeWorker(kMergeWorkerScene, &buffer, nullptr);
    QueuedSignalSpy pictures(worker, &MergeWorker::UpdateMergeImg);
    OpenglFileMerger *merger = nullptr;
    QVERIFY(onWorker(worker, [&] {
        merger = new OpenglFileMerger(kMergeWorkerScene);
        merger->setSceneTextureBuffer(&buffer);
        worker->setLayerMerger(merger);
        // The scene is not share-ready yet, so this context is expected to be refused and
        // doOutput() to yield no picture.
        worker->onSetShareCtx(scene.context(), kSharedSize.width(), kSharedSize.height());
        worker->doOutput();
    }));
    QCOMPARE(pictures.count(), 0);

    // Only this flag differs from the first round; the same two calls must now give one picture.
    buffer.setShareReady(kMergeWorkerScene, true);
    QVERIFY(onWorker(worker, [&] {
        worker->onSetShareCtx(scene.context(), kSharedSize.width(), kSharedSize.height());
        worker->doOutput();
    }));
    QTRY_COMPARE_WITH_TIMEOUT(pictures.count(), 1, TestSuite::guardMs(30000));
    const QImage picture = pictures.at(0).at(0).value<QImage>();
    QCOMPARE(picture.size(), kSharedSize);
    QCOMPARE(picture.format(), QImage::Format_RGBA8888);
    // The texture is one colour, so the centre pixel (8, 4) is red whichever way up the picture
    // is.
    QCOMPARE(picture.pixelColor(kSharedSize.width() / 2, kSharedSize.height() / 2), QColor(255, 0, 0));

    // The merger is deleted on the thread that made it, while the worker still runs jobs and
    // before the shared textures go.
    QVERIFY(onWorker(worker, [&] { delete merger; }));
    QVERIFY(scene.makeCurrent());
    buffer.releaseSharedTextures(scene.context());
    scene.doneCurrent();
    QVERIFY(stopAndWait(worker));
}

OCUVI_TEST_CLASS(TestMergeWorker)
#include "tst_mergeworker.moc"
