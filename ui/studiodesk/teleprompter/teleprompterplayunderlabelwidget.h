#pragma once

#include "studiodesk/teleprompter/PrompterWindowBase.h"

class CustomSliderWithText;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;

// The second prompter window: the script in a word-wrapping label inside a
// scroll area, separate play and pause buttons, sliders with their values
// and no settings panel; always white text over black at 0.7. Scrolling,
// the sliders' stored values, the close and editor buttons and the usage
// events are the play window's. While it exists, Space in any window of the
// application does nothing and Up and Down step the text. Nothing in the
// studio opens it yet. It deletes itself when closed.
class teleprompterplayunderlabelwidget : public PrompterWindowBase
{
    Q_OBJECT

public:
    explicit teleprompterplayunderlabelwidget(QWidget *parent = nullptr);

    QString scriptText() const;
    bool isPlaying() const;

public slots:
    void slot_fontSizeChanged(int iSize);
    void slot_beginPlayBtnClicked();
    void slot_pausePlayBtnClicked();
    void slot_playSpeedChanged(int iSpeed);
    // One tick of the timer (main thread).
    void slot_timerout();
    void slot_addFontSizeTrack();
    void slot_addSpeedTrack();

protected:
    void showScript(const QString &text) override;
    void onTick() override { slot_timerout(); }
    QScrollBar *scrollRange() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildBody();
    void buildBottomBar();
    void showPlayButton(bool play);
    CustomSliderWithText *barSlider(int minimum, int maximum, int value);

    QScrollArea *m_pScrollArea = nullptr;
    QLabel *m_pTextLabel = nullptr;
    QPushButton *m_pPlayBtn = nullptr;
    QPushButton *m_pPauseBtn = nullptr;
    CustomSliderWithText *m_pFontSlider = nullptr;
    CustomSliderWithText *m_pSpeedSlider = nullptr;
    QLabel *m_pLeftTriangle = nullptr;
    QLabel *m_pRightTriangle = nullptr;
    QLabel *m_pResizeMark = nullptr;
    QFrame *m_pReadingLine = nullptr;
    QLabel *m_pFontValue = nullptr;
    QLabel *m_pSpeedValue = nullptr;
    QPushButton *m_pJumpBtn = nullptr;
};
