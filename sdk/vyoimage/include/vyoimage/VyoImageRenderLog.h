#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

class QImage;
class QVariant;

// The engine's picture-path trace. Off unless "Diagnostics/RenderTrace" in the
// process's settings.ini asks for it: 1 samples each (owner, stage, scene,
// channel) at most once every 2000 ms per thread, 2 writes every scope.
class VyoImageRenderLog
{
public:
    enum Mode { Off = 0, Sampled = 1, Full = 2 };

    // Read once per process, on the first call from any thread.
    static int mode();
    // The stored value as the trace reads it: anything but 0, 1 or 2 is off.
    static int parseMode(const QVariant &stored);
    // 32-bit FNV-1a over 16 x 16 sampled pixels; 2166136261 for a null picture.
    static quint32 sampleHash(const QImage &picture);

    // One traced operation on the caller's stack: an "enter" line when
    // admitted, event and picture lines, an "exit" line when it goes.
    class Scope
    {
    public:
        Scope(const char *stage, const void *owner, int scene, int channel, bool force = false);
        ~Scope();
        Q_DISABLE_COPY(Scope)

        void mark(const char *event, qint64 value) const;
        void image(const char *event, const QImage &picture) const;
        bool enabled() const { return m_enabled; }

    private:
        const char *m_stage;
        const void *m_owner;
        int m_scene;
        int m_channel;
        quint64 m_call = 0;
        bool m_enabled = false;
        QElapsedTimer m_timer;
    };
};
