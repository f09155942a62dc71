/*
 * Shows a short plain-text notice in a frameless tool-tip window that closes and deletes itself
 * after a given time. The shorter popupSimpleMessage() overload only supplies the default
 * duration.
 */
#include "SimpleMessagePopup.h"

#include <QTimer>

SimpleMessagePopup::SimpleMessagePopup(QWidget *parent, const QString &text, const QSize &size)
    : QLabel(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setTextFormat(Qt::PlainText);
    setText(text);
    setAlignment(Qt::AlignCenter);
    setFixedSize(size);
    setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,180);color:white;border-radius:4px;font-size:12px;}"));
}

SimpleMessagePopup *SimpleMessagePopup::popupSimpleMessage(QWidget *parent, const QString &text, const QSize &size)
{
    return popupSimpleMessage(parent, text, size, DefaultDurationMs);
}

SimpleMessagePopup *SimpleMessagePopup::popupSimpleMessage(QWidget *parent, const QString &text, const QSize &size,
                                                           int durationMs)
{
    auto *popup = new SimpleMessagePopup(parent, text, size);
    if (parent) {
        const QWidget *window = parent->window();
        const QPoint centre = window->mapToGlobal(window->rect().center());
        // Half the size comes off the window's centre: a 200x60 popup centred on (500, 400) starts
        // at (400, 370).
        popup->move(centre - QPoint(size.width() / 2, size.height() / 2));
    }
    popup->show();
    // Closing also deletes the popup through WA_DeleteOnClose, so callers must not use the
    // returned pointer after that. A zero or negative duration becomes 1 ms.
    QTimer::singleShot(qMax(1, durationMs), popup, &QWidget::close);
    return popup;
}
