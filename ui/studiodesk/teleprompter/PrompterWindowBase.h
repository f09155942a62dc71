#pragma once

#include "studiodesk/teleprompter/PrompterTicker.h"

#include "vyocommonlib/widgets/BaseMoveDialog.h"

#include <QColor>

#include <memory>

class PrompterWindowBaseTestAccess;
class QLabel;
class QPushButton;
class QScrollBar;

// What both floating prompter windows are: a frameless window of 660 x 186
// (535 x 132 at least) that deletes itself when closed, dragged by its whole
// height, scrolling one script by the ticks of its timer thread at a step
// set by the stored speed. Its close button and bottom bar show while the
// pointer is over it; closing or asking for the editor closes it. It paints
// its background colour at its opacity under its children. While it
// exists it filters the key presses of the whole application. Main thread.
class PrompterWindowBase : public BaseMoveDialog
{
    Q_OBJECT

public:
    static constexpr int kTickMs = PrompterTicker::kTickMs;
    // How long the destructor waits for the timer thread.
    static constexpr int kThreadWaitMs = PrompterTicker::kThreadWaitMs;

    ~PrompterWindowBase() override;

    // Reads the file as UTF-8 as the editor does (a regular file reached
    // without a link, its first PrompterManager::kScriptReadBytes); a missing
    // or refused file is logged and leaves the text shown before.
    void setLoadFilePath(const QString &path);
    void setBackgroundColor(const QColor &colour, double opacity);

    double step() const { return m_dStep; }

signals:
    void sig_startTimer(int iInterval);
    void sig_stopTimer();
    void sig_jumpToEditorWidget();
    void sig_closeWidget();

public slots:
    void slot_jumpToEditorBtnClicked();
    void slot_closeBtnClicked();

protected:
    PrompterWindowBase(QWidget *parent, Qt::WindowFlags flags, int barHeight);

    // The script's text, with the line feed the file reading adds.
    virtual void showScript(const QString &text) = 0;
    // One tick of the timer, on the main thread.
    virtual void onTick() = 0;
    // The scroll bar whose value is the reading place.
    virtual QScrollBar *scrollRange() const = 0;

    // Ends the body's building: the timer thread, the key filter, the drag
    // area and the move and scale usage events.
    void finishBuilding();
    // The close button in the top right corner, hidden until hovered.
    QPushButton *makeCloseButton();
    QWidget *makeBottomBar();
    // Starting at the top again when at the end; false when the text fits.
    bool startPlaying();
    // Moves the reading place a step on; true when it reached the end.
    bool advance();
    void storeSpeed(int speed, QLabel *valueLabel);
    // The bar along the foot and the close button in the corner.
    void placeFrame();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    static constexpr int kCornerSize = 26;

    QPushButton *m_pCloseBtn = nullptr;
    QWidget *m_pBottomBar = nullptr;
    QColor m_backgroundColor{0, 0, 0, 255};
    double m_dOpacity = 0.7;
    double m_dStep = 0.7;
    double m_dPosition = 0;

private:
    friend class ::PrompterWindowBaseTestAccess;

    void startTimerThread();

    const int m_iBarHeight;
    std::unique_ptr<PrompterTicker> m_pTicker;
};
