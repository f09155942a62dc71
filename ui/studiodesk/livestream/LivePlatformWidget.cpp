/*
 * Draws a platform card with a name beneath it and reports a click on the card with the platform's
 * id and style. The card is a plain child widget whose events pass through eventFilter, which
 * tracks hover and press and hands painting to paintLogoArea. The logo comes from the file that
 * LiveManager stores for the platform id.
 */
#include "LivePlatformWidget.h"

#include "studiodesk/livestream/LiveManager.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVBoxLayout>

LivePlatformWidget::LivePlatformWidget(const LivePlatInfo &info, QWidget *parent) : QWidget(parent), m_platInfo(info)
{
    // The card takes 72 pixels and the spacing 2, which leaves 17 of the 91 for the name.
    setFixedSize(128, 91);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_pLogoArea = new QWidget(this);
    m_pLogoArea->setFixedSize(128, 72);
    m_pLogoArea->setCursor(Qt::PointingHandCursor);
    m_pLogoArea->installEventFilter(this);
    layout->addWidget(m_pLogoArea);
    auto *name = new QLabel(info.name, this);
    name->setTextFormat(Qt::PlainText);   // the catalogue's name, never markup
    name->setAlignment(Qt::AlignCenter);
    name->setStyleSheet(QStringLiteral("QLabel{background:transparent; color:#666666; font-size:12px;}"));
    layout->addWidget(name);
}

bool LivePlatformWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_pLogoArea)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
        m_bHovered = event->type() == QEvent::Enter;
        m_pLogoArea->update();
        break;
    case QEvent::Paint:
        paintLogoArea();
        // Returning true keeps the child's own paint handling from running after the card is
        // drawn.
        return true;
    case QEvent::MouseButtonPress: {
        auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() == Qt::LeftButton) {
            m_bPressed = true;
            m_pressPos = press->globalPos();
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_bPressed)
            break;
        m_bPressed = false;
        // A drag away from the press is no choice.
        const QPoint moved = static_cast<QMouseEvent *>(event)->globalPos() - m_pressPos;
        // With a drag distance of 10, a move of (6, 3) adds up to 9 and counts as a click, while
        // (6, 4) reaches 10 and does not.
        if (moved.manhattanLength() >= QApplication::startDragDistance())
            break;
        emit signalWillAddChannel(m_platInfo.platformId, m_platInfo.style);
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// The logo is read at every paint, so one that arrives later shows too.
void LivePlatformWidget::paintLogoArea()
{
    QPainter painter(m_pLogoArea);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF card(0, 0, 128, 72);
    QPainterPath path;
    if (m_bHovered) {
        // The one pixel inset keeps the outline inside the widget, where it is not clipped.
        path.addRoundedRect(card.adjusted(1, 1, -1, -1), 6, 6);
        painter.setPen(QColor(0xE8, 0xE8, 0xE8));
        painter.setBrush(QColor(0xF8, 0xF8, 0xF8));
        painter.drawPath(path);
    } else {
        path.addRoundedRect(card, 6, 6);
        painter.fillPath(path, QColor(0xF8, 0xF8, 0xF8));
    }
    const QString file =
        LiveManager::nameLogoFilePath(LiveManager::getInstance()->resourceFolder(), m_platInfo.platformId);
    const QPixmap logo(file);
    // With no readable logo file the card shows its background alone.
    if (logo.isNull())
        return;
    const qreal ratio = m_pLogoArea->devicePixelRatioF();
    // The logo is centred at its own size: one of 100 x 40 starts at (14, 16). A larger one gets
    // negative offsets and is clipped by the card.
    const QRect target((128 - logo.width()) / 2, (72 - logo.height()) / 2, logo.width(), logo.height());
    // Scaled to device pixels for sharpness: at ratio 2 a 100 x 40 logo becomes 200 x 80 and is
    // drawn into the same 100 x 40 target.
    painter.drawPixmap(target, logo.scaled(logo.size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
