#pragma once

#include <QImage>
#include <QObject>
#include <QRect>

#include <memory>
#include <vector>

class SimpleCapture;

// The controller of one capture session: a start closes and replaces the
// session of its target (a window, else a monitor area), output changes and
// filter windows reach the current session, and the session's pictures and
// start are relayed. The target is set by CHwndCaptureWorks or
// CMonitorCaptureWorks. Belongs to the thread that starts it.
class App : public QObject
{
    Q_OBJECT

public:
    ~App() override;

    void changeOutput(int width, int height, const QRect &captureArea);
    // Filled in the monitor pictures of this and every later session.
    void setFilterWindows(const std::vector<quint64> &windows);

signals:
    void SetImage(QImage img, int ret);
    void stop();
    void ChangeOutput(int width, int height, QRect captureArea);
    void started();

public slots:
    // Closes the current session and starts a new one of the target.
    // False when the server refused the session (no DAMAGE, no connection).
    bool slotStartCapture();
    void stopCapture();

protected:
    App(quint64 window, const QRect &monitorArea, int frameInterval);

private:
    const quint64 m_targetWindow;
    const QRect m_targetMonitor;
    const int m_frameInterval;
    std::unique_ptr<SimpleCapture> m_session;
    std::vector<quint64> m_filterWindows;
};
