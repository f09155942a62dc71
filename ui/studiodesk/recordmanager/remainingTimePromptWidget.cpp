/*
 * Paints a small rounded panel with an icon and a line of text, and can animate the icon from a
 * timer that runs on a worker thread. initTimerWorker() has to come first, since it sets the look
 * and, for an animated prompt, builds the thread and the list of frames. Starting and stopping
 * block until the worker has answered, while its ticks come back queued to slotTimer(), which
 * picks the next picture and asks for a repaint.
 */
#include "remainingTimePromptWidget.h"

#include "studiodesk/recordmanager/recordTimerRefreshWork.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QThread>

namespace {

// 40 frames at 50 ms each make one round of about 2 seconds. The count must match the numbered
// pictures, REC_0 to REC_39.
const int kPromptFrameCount = 40;
const int kPromptFrameMs = 50;

} // namespace

remainingTimePromptWidget::remainingTimePromptWidget(QWidget *parent)
    : QWidget(parent)
{
}

// The thread must have ended before it is deleted, because destroying a running QThread aborts the
// program. A prompt that was never animated has no thread.
remainingTimePromptWidget::~remainingTimePromptWidget()
{
    if (!m_pWorkerThread)
        return;
    m_pWorkerThread->quit();
    m_pWorkerThread->wait();
    delete m_pWorkerThread;
}

// Only the first call sets the look and the size. Later calls replace the text and repaint, and
// ignore every other argument.
void remainingTimePromptWidget::initTimerWorker(const QString &text, int fontPixelSize, const QMargins &margins,
                                                const QColor &textColor, const QColor &backgroundColor,
                                                double opacity, int cornerRadius, const QSize &iconSize,
                                                int spacing, bool animated)
{
    m_strText = text;
    update();
    if (m_bInitialised)
        return;
    m_iFontPixelSize = fontPixelSize;
    updateFixedSize();
    m_margins = margins;
    updateFixedSize();
    m_textColor = textColor;
    m_backgroundColor = backgroundColor;
    m_dOpacity = opacity;
    m_iCornerRadius = cornerRadius;
    m_iconSize = iconSize;
    updateFixedSize();
    m_iSpacing = spacing;
    // The size depends on all the fields set above, so this last call gives the final one.
    updateFixedSize();
    m_bAnimated = animated;
    if (animated)
        setUpAnimation();
    m_bInitialised = true;
}

void remainingTimePromptWidget::setUpAnimation()
{
    if (!m_pWorker)
        m_pWorker = new recordTimerRefreshWork;
    if (!m_pWorkerThread)
        m_pWorkerThread = new QThread;
    m_pWorker->moveToThread(m_pWorkerThread);
    // The worker and its timer end on their own thread, as it finishes.
    connect(m_pWorkerThread, &QThread::finished, m_pWorker, &QObject::deleteLater);
    // The caller waits until the worker thread has started or stopped its timer.
    connect(this, &remainingTimePromptWidget::signal_startTimer, m_pWorker, &recordTimerRefreshWork::slot_startTimer,
            Qt::BlockingQueuedConnection);
    connect(this, &remainingTimePromptWidget::signal_stopTimer, m_pWorker, &recordTimerRefreshWork::slot_stopTimer,
            Qt::BlockingQueuedConnection);
    // Queued, so the tick is handled on the widget's own thread, where update() may be called.
    connect(m_pWorker, &recordTimerRefreshWork::signal_timerRefresh, this, &remainingTimePromptWidget::slotTimer,
            Qt::QueuedConnection);
    // The thread has to be running before a start or stop is emitted: those signals block until
    // its event loop has handled them.
    m_pWorkerThread->start(QThread::InheritPriority);
    m_framePaths.clear();
    for (int i = 0; i < kPromptFrameCount; ++i)
        m_framePaths << QStringLiteral(":/resources/animation_REC/REC_%1.png").arg(i);
    m_iFrameIndex = 0;
}

void remainingTimePromptWidget::setIconPath(const QString &path)
{
    m_strIconPath = path;
}

// Every start begins again at frame 0. Does nothing for a prompt set up without animation.
void remainingTimePromptWidget::startPromptTimer()
{
    if (!m_bAnimated)
        return;
    m_iFrameIndex = 0;
    m_bStopped = false;
    emit signal_startTimer(kPromptFrameMs);
}

void remainingTimePromptWidget::stopPromptTimer()
{
    if (!m_bAnimated)
        return;
    emit signal_stopTimer();
    m_bStopped = true;
    m_iFrameIndex = 0;
}

// After frame 39 the index wraps to 0. Each tick replaces the path given to setIconPath().
void remainingTimePromptWidget::slotTimer()
{
    if (m_framePaths.isEmpty())
        return;
    m_strIconPath = m_framePaths.at(m_iFrameIndex);
    m_iFrameIndex = (m_iFrameIndex + 1) % m_framePaths.size();
    update();
}

// With margins of 10 left and right, a text 60 wide, an icon of 16 and a spacing of 4, the width
// is 100, or the minimum width if that is larger. The icon's room is reserved even when no icon is
// drawn.
void remainingTimePromptWidget::updateFixedSize()
{
    QFont textFont = font();
    textFont.setPixelSize(m_iFontPixelSize);
    setFont(textFont);
    const QFontMetrics metrics(textFont);
    const int width = m_margins.left() + metrics.horizontalAdvance(m_strText) + m_margins.right()
        + m_iconSize.width() + m_iSpacing;
    setFixedSize(qMax(width, m_iMinimumWidth), m_margins.top() + metrics.height() + m_margins.bottom());
}

void remainingTimePromptWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setOpacity(m_dOpacity);
    QPainterPath background;
    background.addRoundedRect(rect(), m_iCornerRadius, m_iCornerRadius, Qt::AbsoluteSize);
    painter.fillPath(background, m_backgroundColor);

    // An empty or unreadable path gives a null pixmap; the icon is then skipped and its room stays
    // blank.
    const QPixmap icon(m_strIconPath);
    if (!icon.isNull()) {
        QPixmap scaled(m_iconSize);
        scaled.fill(Qt::transparent);
        QPainter iconPainter(&scaled);
        iconPainter.setRenderHint(QPainter::SmoothPixmapTransform);
        iconPainter.drawPixmap(scaled.rect(), icon);
        // Painting on the pixmap must end before it is drawn from.
        iconPainter.end();
        painter.drawPixmap(QRect(QPoint(m_margins.left(), m_margins.top()), m_iconSize), scaled);
    }

    // The opacity applies to the background and the icon; the text is drawn solid.
    painter.setOpacity(1.0);
    painter.setPen(m_textColor);
    const int textLeft = m_margins.left() + m_iconSize.width() + m_iSpacing;
    // Takes off the same parts updateFixedSize() added: a width of 100 leaves 60 for the text. Any
    // extra from the minimum width is shared by the centring.
    const QRect textRect(textLeft, 0,
                         width() - m_margins.left() - m_iconSize.width() - m_margins.right() - m_iSpacing, height());
    painter.drawText(textRect, Qt::AlignCenter, m_strText);
}
