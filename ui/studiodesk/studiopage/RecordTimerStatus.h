#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTime>

#include <functional>

class NewToolbar;
class QThread;
class QWidget;
class recordTimerRefreshWork;
class remainingTimePromptWidget;
class RecordTimerTestAccess;

// The recording's clock on the studio page: a one-second tick from a timer
// worker on a thread of its own counts the recorded time, shows it on the
// record button, keeps the animated "REC" pill over the scene area, warns
// during the last five minutes before the 180-minute limit and reports the
// limit. The start request reaches the worker queued and only the tick waits
// for the main thread, so the two threads never wait for each other; the
// thread is stopped and joined when the clock goes.
class RecordTimerStatus : public QObject
{
    Q_OBJECT

public:
    static constexpr int kTickMs = 1000;
    static constexpr int kWarningFromMs = 10500000;
    static constexpr int kLimitMs = 10800000;
    static constexpr int kLastHalfSecondMs = 10799500;

    // sceneArea: parent of both bubbles and the area they are placed on.
    RecordTimerStatus(QWidget *sceneArea, NewToolbar *toolBar, QObject *parent = nullptr);
    ~RecordTimerStatus() override;

    // "hh:mm:ss:zzz" of the time of day ms stands for; whole days drop.
    static QString formatRecordTime(int ms);

    // The recorder's time in the current piece; the recording controller's
    // by default.
    void setRecorderClock(std::function<qint64()> clock);

    // The first frame of a piece was recorded: REC, the recording look, the
    // time, and the ticks begin.
    void slotStartRefreshRecordTimer();
    // The ticks end; REC and the notice stay as they are. A tick already on
    // its way counts nothing.
    void stopTimer();
    // REC stopped and hidden, the notice hidden.
    void hideRecordingPrompts();

    const QTime &recordTime() const { return m_recordTime; }
    bool isRecordTimeZero() const { return m_recordTime == QTime(0, 0, 0, 0); }
    // The clip page reports the length of the kept pieces.
    void setFinishedPiecesMs(int ms);
    int finishedPiecesMs() const { return m_nRecordedMsBefore; }
    // Back to 00:00:00.000 with no piece counted.
    void resetRecordTime();

public slots:
    // Main thread: one tick of the worker.
    void onUpdateTimeTimer();

signals:
    void signal_startRecordTimer(int iTime);
    void signal_stopRecordTimer();
    // The recording reached 180 minutes.
    void limitReached();

private:
    friend class ::RecordTimerTestAccess;

    void initRecordTimer();
    void initRecordPrompts();
    void showLimitNotice();
    bool isMinimized() const;
    void setRecordTime(int totalMs);

    QWidget *m_pSceneArea = nullptr;
    QPointer<NewToolbar> m_pToolBar;
    QThread *m_pRecordTimerThread = nullptr;
    recordTimerRefreshWork *m_pRecordTimerWork = nullptr;
    QTime m_recordTime{0, 0, 0, 0};
    int m_nRecordedMsBefore = 0;
    int m_nCurrentPieceMs = 0;
    QString m_strRecordLimitTip;
    remainingTimePromptWidget *m_pRemainTimePrompt = nullptr;
    remainingTimePromptWidget *m_pRecTimePrompt = nullptr;
    std::function<qint64()> m_recorderClock;
    bool m_bTicksStopped = false;
    bool m_bClosing = false;
};
