#pragma once

#include <QImage>
#include <QObject>

#include <atomic>

class OpenglFileMerger;
class QOpenGLContext;
class QThread;
class SceneManager;
class TextureBuffer;

// A home of its own thread for a scene's merge loop or for rendering the
// scene's shared texture into pictures. Nothing in the studio makes one: the
// scene runs its loop on its own thread. The worker moves itself to a thread
// it starts at construction and deletes itself and that thread when stopped;
// it takes no parent for that reason. Its slots run on that thread, invoked
// through queued connections; stop() may be called from any thread.
class MergeWorker : public QObject
{
    Q_OBJECT

public:
    // Not owned: the scene's texture buffer, the scene; either may be null.
    MergeWorker(int sceneId, TextureBuffer *textureBuffer, SceneManager *scene);
    ~MergeWorker() override;

    // The merger the two picture slots draw with (not owned, made by the
    // caller on the interface thread); without one both do nothing. Before
    // the first of those slots is invoked.
    void setLayerMerger(OpenglFileMerger *merger);

signals:
    void UpdateMergeImg(const QImage &dstImage);
    void finished();

public slots:
    // Taken only for a scene its texture buffer reports share-ready: the
    // merger's context then shares with shareCtx.
    void onSetShareCtx(QOpenGLContext *shareCtx, int width, int height);
    // The scene's shared texture as an RGBA picture of the accepted size.
    void doOutput();
    // Serves the thread's events every 50 ms until stopped.
    void process();
    // From any thread, any number of times.
    void stop();
    // Runs the scene's loop here; returns when the scene stops.
    void doMergeWork();

private:
    void finish();

    std::atomic<bool> m_stop{false};
    bool m_bFinished = false;
    QThread *const m_thread;
    QOpenGLContext *m_shareContext = nullptr;
    OpenglFileMerger *m_merger = nullptr;
    int m_width = 0;
    int m_height = 0;
    SceneManager *const m_scene;
    TextureBuffer *const m_textureBuffer;
    const int m_sceneId;
};
