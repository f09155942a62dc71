/*
 * Draws the upload mark through style sheets, either as a timer-driven loop of numbered frames or
 * as a still warning sign. m_bUploading holds which look applies, separately from whether the
 * timer runs, so refreshState or setAnimationRunning can resume a paused loop.
 */
#include "PublishStateLabel.h"

#include <QTimer>

PublishStateLabel::PublishStateLabel(QWidget *parent)
    : QLabel(parent)
{
    setFixedSize(24, 24);
    m_pTimer = new QTimer(this);
    m_pTimer->setObjectName(QStringLiteral("publishFrameTimer"));
    connect(m_pTimer, &QTimer::timeout, this, &PublishStateLabel::slotShowSequenceIcon);
}

void PublishStateLabel::updateSequenceIcon()
{
    // Wraps the index after the last frame: 22 becomes 0, so the picture names run from 0 to 21.
    m_iFrameIndex %= FrameCount;
    clear();
    setStyleSheet(QStringLiteral("QLabel{background:transparent; image:url(%1/%2);}")
                      .arg(m_strFramesFolder, QStringLiteral("uploading_%1.png").arg(m_iFrameIndex)));
}

void PublishStateLabel::slotShowSequenceIcon()
{
    ++m_iFrameIndex;
    updateSequenceIcon();
}

void PublishStateLabel::startUploadingAnimation()
{
    m_bUploading = true;
    if (m_pTimer->isActive())
        return;
    clear();
    updateSequenceIcon();
    m_pTimer->start(FrameIntervalMs);
}

void PublishStateLabel::stopAtFirstFrame()
{
    if (!m_pTimer->isActive())
        return;
    // Only the timer and the index change here; the picture last drawn stays until the next start.
    m_pTimer->stop();
    m_iFrameIndex = 0;
}

void PublishStateLabel::showFailedIcon()
{
    m_bUploading = false;
    stopAtFirstFrame();
    clear();
    setStyleSheet(QStringLiteral(
        "QLabel{background:transparent; image:url(:/surface/resources/surface/publish/warning.svg);}"));
}

void PublishStateLabel::refreshState()
{
    if (m_bUploading)
        startUploadingAnimation();
    else
        showFailedIcon();
}

void PublishStateLabel::setAnimationRunning(bool run)
{
    if (!m_bUploading)
        return;
    if (run)
        startUploadingAnimation();
    else
        stopAtFirstFrame();
}
