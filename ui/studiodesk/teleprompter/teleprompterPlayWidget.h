#pragma once

#include "studiodesk/teleprompter/PrompterWindowBase.h"

#include <QPointer>

class NewHorizontalSlider;
class QFrame;
class QLabel;
class QPushButton;
class QTextEdit;
class TeleprompterSetWid;

// The floating prompter: a window on top of all others showing one script
// over a dark background of the stored transparency, in the stored colour
// and size. While it exists it hands Space on its text and the Up, Down and
// page keys of every window to the main window through the hub.
class teleprompterPlayWidget : public PrompterWindowBase
{
    Q_OBJECT

public:
    explicit teleprompterPlayWidget(QWidget *parent = nullptr);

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
    void slot_setBtnClicked();
    void slot_textColorChanged(QString color);
    void slot_transparencyChanged(int iValue);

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
    void styleText(const QString &color, int size);
    void onPlayToggled(bool checked);
    bool handleKey(QObject *watched, QKeyEvent *event);

    QWidget *m_pContent = nullptr;
    QTextEdit *m_pTextView = nullptr;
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
};
