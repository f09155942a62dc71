#pragma once

#include <QObject>

#include <atomic>

struct VyoHidApi;
class VyoHidDevice;

// Reads the Renko pen's key reports (02 00 00 key) on a thread of its own
// and repeats a held key about every 100 ms. start() occupies its thread's
// event loop until exit(); exit() may be called from any thread.
class RenkoPenReader : public QObject
{
    Q_OBJECT

public:
    // Reads time out after this long, which bounds how late exit() is seen.
    static constexpr int ReadTimeoutMs = 100;

    explicit RenkoPenReader(const VyoHidApi &api, QObject *parent = nullptr);
    ~RenkoPenReader() override;

    // Any thread: a held key reads as released.
    void resetKeyData();

signals:
    void keyDataChanged(char keyData);

public slots:
    void start();
    void exit();

private:
    VyoHidDevice *m_keyDevice;
    bool m_running = false;
    std::atomic_bool m_exitRequested{false};
    // Also reset from the GUI thread while the loop runs.
    std::atomic<char> m_lastKeyData{0};
};
