#pragma once

#include "vyocommonlib/widgets/BaseMoveDialog.h"

#include <QColor>
#include <QPointer>

class NewHorizontalSlider;
class QFrame;
class QLabel;
class QPushButton;
class QTextEdit;
class QThread;
class TeleprompterSetWid;
class recordTimerRefreshWork;

// The floating prompter: a frameless window on top of all others showing one
// script over a dark background of the stored transparency, scrolled upward
// by ticks of a precise timer on a thread of its own. While it exists it hands
// Space on its text and the Up, Down and page keys of every window to the main
// window through the hub. It deletes itself when closed.
class teleprompterPlayWidget : public BaseMoveDialog
{
    Q_OBJECT

public:
    static constexpr int kTickMs = 25;
    // How long the destructor waits for the timer thread.
    static constexpr int kThreadWaitMs = 2000;

    explicit teleprompterPlayWidget(QWidget *parent = nullptr);
    ~teleprompterPlayWidget() override;

    // Reads the file as UTF-8 as the editor does (a regular file reached
    // without a link, its first PrompterManager::kScriptReadBytes); a missing
    // or refused file is logged and leaves the text shown before.
    void setLoadFilePath(const QString &path);
    void setBackgroundColor(const QColor &colour, double opacity);

    QString scriptText() const;
    double opacity() const { return m_dOpacity; }
    double step() const { return m_dStep; }
    bool isPlaying() const;
    QThread *timerThread() const { return m_pTimerThread; }

signals:
    void sig_startTimer(int iInterval);
    void sig_stopTimer();
    void sig_jumpToEditorWidget();
    void sig_closeWidget();

public slots:
    void slot_fontSizeChanged(int iSize);
    void slot_beginPlayBtnClicked();
    void slot_pausePlayBtnClicked();
    void slot_playSpeedChanged(int iSpeed);
    // One tick of the timer (main thread).
    void slot_timerout();
    void slot_jumpToEditorBtnClicked();
    void slot_addFontSizeTrack();
    void slot_addSpeedTrack();
    void slot_closeBtnClicked();
    void slot_setBtnClicked();
    void slot_textColorChanged(QString color);
    void slot_transparencyChanged(int iValue);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildBody();
    void buildBottomBar();
    void startTimerThread();
    void styleText(const QString &color, int size);
    void onPlayToggled(bool checked);
    bool handleKey(QObject *watched, QKeyEvent *event);
    void track(const QString &property, const QString &value);

    QPushButton *m_pCloseBtn = nullptr;
    QWidget *m_pContent = nullptr;
    QTextEdit *m_pTextView = nullptr;
    QWidget *m_pBottomBar = nullptr;
    QPushButton *m_pSetBtn = nullptr;
    QPushButton *m_pPlayBtn = nullptr;
    NewHorizontalSlider *m_pFontSlider = nullptr;
    NewHorizontalSlider *m_pSpeedSlider = nullptr;
    QLabel *m_pFlag = nullptr;
    QLabel *m_pResizeMark = nullptr;
    QFrame *m_pReadingLine = nullptr;
    QLabel *m_pFontValue = nullptr;
    QLabel *m_pSpeedValue = nullptr;
    QPushButton *m_pJumpBtn = nullptr;
    QPointer<TeleprompterSetWid> m_pSetWid;
    QColor m_backgroundColor{0, 0, 0, 255};
    double m_dOpacity = 0.7;
    double m_dStep = 0.7;
    double m_dPosition = 0;
    recordTimerRefreshWork *m_pWorker = nullptr;
    QThread *m_pTimerThread = nullptr;
};
