/*
 * Joins a live picture button and its caption into one tool bar entry. setLiveState passes the
 * state to the picture button and derives the caption's text and enabled flag from it. When the
 * entry is collapsed, an event filter on the picture button shows a tool tip in place of the
 * caption.
 */
#include "NewLiveEnterBtn.h"

#include "studiodesk/livestream/LiveEnterBtn.h"

#include "QCustomToolTip.h"

#include <QEvent>
#include <QPushButton>

NewLiveEnterBtn::NewLiveEnterBtn(QWidget *parent)
    : CaptionedToolButton(new LiveEnterBtn, tr("Go Live"), parent)
{
    // The cast relies on the constructor having given the base class a LiveEnterBtn as its picture
    // button; change both together.
    m_pLiveBtn = static_cast<LiveEnterBtn *>(pictureButton());
    m_pLiveBtn->setObjectName(QStringLiteral("liveenterbtn"));
    m_pLiveBtn->installEventFilter(this);
}

void NewLiveEnterBtn::setLiveState(int state)
{
    m_pLiveBtn->setLiveState(state);
    QPushButton *caption = captionButton();
    // The caption cannot be clicked while connecting (1) or unavailable (3). State 3 shares its
    // text with idle, so the disabled look is what tells them apart.
    caption->setEnabled(state != 1 && state != 3);
    switch (state) {
    case 0:
    case 3:
        caption->setText(tr("Go Live"));
        break;
    case 1:
        caption->setText(tr("Connecting..."));
        break;
    case 2:
        caption->setText(tr("End Stream"));
        break;
    // Another state leaves the old text standing, with the caption enabled by the line above the
    // switch.
    default:
        break;
    }
}

void NewLiveEnterBtn::setCollapsed(bool collapsed)
{
    setCompact(collapsed);
}

// The filter just watches: the event goes on to the base class in each case, so the button's own
// hover handling is kept.
bool NewLiveEnterBtn::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pLiveBtn && isCollapsed() && event->type() == QEvent::Enter)
        showToolTip();
    else if (watched == m_pLiveBtn && isCollapsed() && event->type() == QEvent::Leave)
        QCustomToolTip::hideText();
    return CaptionedToolButton::eventFilter(watched, event);
}

// 30 pixels above the picture button, centred on it.
void NewLiveEnterBtn::showToolTip()
{
    const QPoint anchor = m_pLiveBtn->mapToGlobal(QPoint(m_pLiveBtn->width() / 2, -30));
    QCustomToolTip::showWidgetToolTip(anchor, tr("Live Streaming"), this, 60000, QCustomToolTip::Top, true, 8, 4, 8, 4,
                                      QColor(QStringLiteral("#FFFFFF")), QColor(QStringLiteral("#1F1F22")), 0.9, 13, 6);
    QCustomToolTip *tip = QCustomToolTip::instance();
    // The tip's width depends on its text and is known once it is shown, so it is centred
    // afterwards: with the anchor at x 500 and a tip 100 wide, its left edge goes to 450.
    tip->move(anchor.x() - tip->width() / 2, anchor.y());
}
