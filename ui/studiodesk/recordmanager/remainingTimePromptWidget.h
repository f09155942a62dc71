#pragma once

#include <QColor>
#include <QMargins>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

class QThread;
class recordTimerRefreshWork;

// A rounded translucent pill with an optional icon and one line of text over
// the studio picture. Animated, its icon steps through the 40 "REC" frames
// every 50 ms, driven by a timer worker on a thread of its own.
class remainingTimePromptWidget : public QWidget
{
    Q_OBJECT

public:
    explicit remainingTimePromptWidget(QWidget *parent = nullptr);
    ~remainingTimePromptWidget() override;

    // The first call configures the pill (and its animation); later calls
    // change only the text.
    void initTimerWorker(const QString &text, int fontPixelSize, const QMargins &margins, const QColor &textColor,
                         const QColor &backgroundColor, double opacity, int cornerRadius, const QSize &iconSize,
                         int spacing, bool animated);
    void setIconPath(const QString &path);
    QString iconPath() const { return m_strIconPath; }
    QString text() const { return m_strText; }
    void startPromptTimer();
    void stopPromptTimer();
    bool isPromptTimerStopped() const { return m_bStopped; }

signals:
    void signal_startTimer(int iTime);
    void signal_stopTimer();

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void slotTimer();

private:
    void updateFixedSize();
    void setUpAnimation();

    QMargins m_margins{5, 5, 5, 5};
    QString m_strText;
    QColor m_textColor;
    QColor m_backgroundColor;
    double m_dOpacity = 1.0;
    int m_iFontPixelSize = 12;
    const int m_iMinimumWidth = 30;
    int m_iCornerRadius = 6;
    int m_iSpacing = 4;
    QSize m_iconSize{16, 16};
    QString m_strIconPath;
    bool m_bInitialised = false;
    bool m_bAnimated = false;
    int m_iFrameIndex = 0;
    QStringList m_framePaths;
    recordTimerRefreshWork *m_pWorker = nullptr;
    QThread *m_pWorkerThread = nullptr;
    bool m_bStopped = false;
};
