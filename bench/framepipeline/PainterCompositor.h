#pragma once

#include "StudioScene.h"

#include <QImage>
#include <QList>
#include <QWidget>

#include <atomic>
#include <thread>

struct AVFrame;
struct SwsContext;

// The reference: what a plain studio would do with the same sources. On a
// thread of its own, 30 times a second, it draws each layer's newest picture
// with QPainter over the background into a 1280x720 picture, converts that
// to NV12 with swscale for the camera and hands it to a plain widget that
// paints it as the preview. Buffers are padded as swscale needs. It counts
// the camera frames it composed for the first time.
class PainterCompositor
{
public:
    explicit PainterCompositor(const QList<StudioScene::Layer> &layers);
    ~PainterCompositor();

    // Empty when the conversion could be set up.
    QString error() const { return m_error; }
    void start();
    void stop();
    void setMeasuring(bool measuring) { m_measuring = measuring; }
    // Read after stop().
    int newFrames() const { return m_newFrames; }
    int wrongSize() const { return m_wrongSize; }

private:
    class Preview : public QWidget
    {
    public:
        void showPicture(const QImage &picture);

    protected:
        void paintEvent(QPaintEvent *event) override;

    private:
        QImage m_picture;
    };

    void run();
    QImage compose() const;
    void convert(const QImage &picture);

    const QList<StudioScene::Layer> m_layers;
    Preview m_preview;
    SwsContext *m_converter = nullptr;
    AVFrame *m_nv12 = nullptr;
    QString m_error;
    int m_lastStamp = -1;
    int m_newFrames = 0;
    int m_wrongSize = 0;
    std::atomic<bool> m_measuring{false};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
