/*
 * Plays a picture countdown over a dimmed rectangle and signals when recording is to start or
 * continue; a second widget shows a white rounded overlay for 200 ms. Showing the countdown starts
 * two timers: one advances the pictures by an elapsed clock, the other gives the recording cue
 * before the pictures end. The mask rectangle has to be set before the first show, because the
 * decoded picture size is fixed then.
 */
#include "maskWidget.h"

#include "studiodesk/recordmanager/CountdownFrames.h"

#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

const int kMaskFrameCount = 79;   // pictures 01 to 79 after picture 00
// 79 ticks of 38 ms make 3002 ms, so the cue at 2050 ms comes about 950 ms before the countdown
// ends.
const int kMaskFrameMs = 38;
const int kRecordMs = 2050;
const QSize kDesignSize(918, 522);
const QSize kMaskWidgetPictureSize(191, 201);

QString framePath(bool chinese, int number)
{
    return QStringLiteral(":/resources/animation_%1/animation_%2.png")
        .arg(chinese ? QStringLiteral("zh") : QStringLiteral("en"))
        .arg(number, 2, 10, QLatin1Char('0'));
}

QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss.zzz"));
}

// Clips the painter to the rounded rectangle and fills it with color.
void fillClipped(QPainter *painter, const QRect &rect, qreal radius, const QColor &color)
{
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(rect, radius, radius);
    painter->setClipPath(clip);
    painter->fillRect(rect, color);
}

} // namespace

maskWidget::maskWidget(QWidget *parent, bool bChinese, bool bContinue)
    : QWidget(parent)
    , m_bChinese(bChinese)
    , m_bContinue(bContinue)
{
    for (int i = 1; i <= kMaskFrameCount; ++i)
        m_framePaths << framePath(bChinese, i);
    // Picture 00 stays up until the first tick; the mask rectangle is not known yet, so no target
    // size is given.
    m_currentPicture = CountdownFrames::decoded(framePath(bChinese, 0), QSize());
    setMinimumSize(kDesignSize);
    setAttribute(Qt::WA_DeleteOnClose);
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    m_frameTimer.setInterval(kMaskFrameMs);
    m_recordTimer.setTimerType(Qt::PreciseTimer);
    m_recordTimer.setSingleShot(true);
    m_recordTimer.setInterval(kRecordMs);
    connect(&m_frameTimer, &QTimer::timeout, this, &maskWidget::slotTimer);
    connect(&m_recordTimer, &QTimer::timeout, this, &maskWidget::slotRecordTimer);
}

maskWidget::~maskWidget() = default;

void maskWidget::setElapsedClock(std::function<qint64()> elapsed)
{
    m_elapsed = std::move(elapsed);
}

void maskWidget::setMaskRect(const QRect &rect)
{
    m_maskRect = rect;
}

// Both timers stop before the close, so an aborted countdown emits neither the recording cue nor
// countdownEnded.
void maskWidget::closeMask()
{
    m_frameTimer.stop();
    m_recordTimer.stop();
    m_iFrameCounter = 0;
    close();
}

// Scales the picture by the tighter side of the mask and centres it: a 459 x 522 mask at the
// origin gives scale 0.5, hence 95 x 100 pixels at (182, 210).
QRect maskWidget::pictureRect(const QRect &mask)
{
    const double scale = qMin(double(mask.width()) / kDesignSize.width(),
                              double(mask.height()) / kDesignSize.height());
    const int width = static_cast<int>(kMaskWidgetPictureSize.width() * scale);
    const int height = static_cast<int>(kMaskWidgetPictureSize.height() * scale);
    const QPoint centre = mask.center();
    return QRect(centre.x() - width / 2, centre.y() - height / 2, width, height);
}

// Frames follow the clock, one at least a tick: an interface thread kept
// busy skips frames instead of stretching the countdown past its 3 s.
void maskWidget::slotTimer()
{
    const qint64 elapsed = m_elapsed ? m_elapsed() : 0;
    // With the counter at 4 and 380 ms elapsed, this takes max(5, 10) and jumps to picture 10.
    m_iFrameCounter = std::max(m_iFrameCounter + 1, int(elapsed / kMaskFrameMs));
    // The cue can be due before its own timer event is delivered; stopping that timer first keeps
    // the cue from being given twice.
    if (elapsed >= kRecordMs && m_recordTimer.isActive()) {
        m_recordTimer.stop();
        slotRecordTimer();
    }
    if (m_iFrameCounter >= kMaskFrameCount) {
        qInfo() << "TTTTT ----- maskwidget timer finished. time is:" << now();
        m_frameTimer.stop();
        m_iFrameCounter = 0;
        // WA_DeleteOnClose deletes through deleteLater, so the members and signals used below
        // remain valid until control returns to the event loop.
        close();
        // A machine too slow for the cue's own timer still gets it first.
        if (m_recordTimer.isActive()) {
            m_recordTimer.stop();
            slotRecordTimer();
        }
        emit countdownEnded();
        return;
    }
    // The list starts with picture 01, so counter 1 is index 0.
    const int index = m_iFrameCounter - 1;
    m_currentPicture = frames().frame(index);
    update();
}

void maskWidget::slotRecordTimer()
{
    qInfo() << "TTTTT ----- maskwidget record timer finished. time is:" << now();
    if (m_bContinue)
        emit continueRecord();
    else
        emit startRecord();
}

void maskWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The clip set here stays active, which also confines the picture to the mask.
    fillClipped(&painter, m_maskRect, 0, QColor(35, 35, 35, 100));
    if (!m_maskRect.isNull())
        painter.drawImage(pictureRect(m_maskRect), m_currentPicture);
    painter.end();
    QWidget::paintEvent(event);
}

void maskWidget::showEvent(QShowEvent *event)
{
    // A clock given through setElapsedClock is kept; otherwise time counts from this show.
    if (!m_elapsed) {
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        m_elapsed = [clock] { return clock->elapsed(); };
    }
    frames();
    m_frameTimer.start();
    m_recordTimer.start();
    QWidget::showEvent(event);
}

// Made at the first show, so the pictures decode while the first ones show.
CountdownFrames &maskWidget::frames()
{
    if (!m_frames)
        m_frames = std::make_unique<CountdownFrames>(m_framePaths, drawnSize());
    return *m_frames;
}

QSize maskWidget::drawnSize() const
{
    // Counted in device pixels, so that the frames stay sharp on scaled screens.
    return m_maskRect.isNull() ? QSize() : pictureRect(m_maskRect).size() * devicePixelRatioF();
}

maskScreenshotWidget::maskScreenshotWidget(QWidget *parent)
    : QWidget(parent)
{
    m_timer.setInterval(200);
    connect(&m_timer, &QTimer::timeout, this, &maskScreenshotWidget::slotTimerout);
}

void maskScreenshotWidget::setMaskRect(const QRect &rect)
{
    m_maskRect = rect;
}

void maskScreenshotWidget::slotTimerout()
{
    // The timer repeats by default, so it is stopped at its first timeout.
    m_timer.stop();
    close();
}

void maskScreenshotWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    fillClipped(&painter, m_maskRect, 16, QColor(255, 255, 255, 100));
}

void maskScreenshotWidget::showEvent(QShowEvent *event)
{
    m_timer.start();
    QWidget::showEvent(event);
}
