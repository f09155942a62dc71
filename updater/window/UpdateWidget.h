#pragma once

#include <QPoint>
#include <QWidget>

class InsetWidget;
class QLabel;
class QProgressBar;
class QThread;
class UpdateControl;
class UpdateWidgetTestAccess;

// The window of the updater's second stage: a frameless, shadowed window
// with the product picture, the current step as text, and the download's
// progress as a bar and a percentage. It owns the update state machine and
// the worker thread it runs on, shows the machine's states, asks before the
// user leaves, offers the website after a failure, asks before programs
// using the virtual camera are ended, and says when the event loop is to
// end (endSignal, with 0). After a failure, or when the user leaves the
// update, the studio that called the updater starts again once the worker
// has ended. The machine is destroyed on its worker thread, so its timers
// and network objects end where they were made. Runs on the GUI thread.
class UpdateWidget : public QWidget
{
    Q_OBJECT

public:
    // How long the window's end waits for the worker to finish its step.
    static constexpr int WorkerStopLimitMs = 10000;

    explicit UpdateWidget(QWidget *parent = nullptr);
    ~UpdateWidget() override;

    void startUpdate();
    // The bar's scale: the smallest power of ten that brings the total to
    // at most 100,000,000.
    static qint64 divisorFor(qint64 totalSize);

signals:
    void endSignal();

public slots:
    void downloadProcessChange(qlonglong totalSize, qlonglong readySize);
    void updateStateChange(int state, const QString &stateString);
    void updateErrorNotice(const QString &errorString, bool isShowErrorContent);
    void hideUpdateUi();
    void updateExit();
    void closeWidget();
    void askVirtualCam();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::UpdateWidgetTestAccess;

    QWidget *makeTitleBar();
    QWidget *makeProgressArea();
    // With restartStudio the worker is stopped first, then the studio starts.
    void endLoop(bool restartStudio = false);
    bool stopWorker();

    InsetWidget *m_insetWidget = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_stateLabel = nullptr;
    QLabel *m_progressValueLabel = nullptr;
    QPoint m_dragOffset;
    bool m_dragging = false;
    UpdateControl *m_updateControl = nullptr;
    QThread *m_workerThread = nullptr;
    bool m_errorNoticeShown = false;
};
