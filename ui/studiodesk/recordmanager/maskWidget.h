#pragma once

#include <QImage>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class CountdownFrames;

// The countdown over the scene area before a recording starts or continues:
// it dims the scene and plays 80 pictures (a clapperboard over 3, 2, 1); 2050
// ms after it is shown it signals the start (the cue of the start sound), and
// at the end of the pictures it closes, signals countdownEnded and deletes
// itself. closeMask cancels it silently.
class maskWidget : public QWidget
{
    Q_OBJECT

public:
    maskWidget(QWidget *parent, bool bChinese, bool bContinue);
    ~maskWidget() override;

    // Milliseconds since the countdown showed, which its frames and its cue
    // follow; a test sets a clock of its own before the mask shows.
    void setElapsedClock(std::function<qint64()> elapsed);

    void setMaskRect(const QRect &rect);
    void closeMask();
    // The rectangle the picture is drawn in for the mask rectangle mask.
    static QRect pictureRect(const QRect &mask);

signals:
    void startRecord();
    void continueRecord();
    // The last picture is gone: from now on the scene shows no countdown.
    void countdownEnded();

public slots:
    void slotTimer();
    void slotRecordTimer();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_bChinese = false;
    bool m_bContinue = false;
    QRect m_maskRect;
    CountdownFrames &frames();
    QSize drawnSize() const;

    QStringList m_framePaths;
    QImage m_currentPicture;
    std::unique_ptr<CountdownFrames> m_frames;
    std::function<qint64()> m_elapsed;
    int m_iFrameCounter = 0;
    QTimer m_frameTimer;
    QTimer m_recordTimer;
};

// A short white flash over a rounded rectangle; nothing creates one at present.
class maskScreenshotWidget : public QWidget
{
    Q_OBJECT

public:
    explicit maskScreenshotWidget(QWidget *parent = nullptr);

    void setMaskRect(const QRect &rect);

public slots:
    void slotTimerout();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QRect m_maskRect;
    QTimer m_timer;
};
