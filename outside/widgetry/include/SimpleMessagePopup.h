#pragma once

#include <QLabel>
#include <QSize>

// A short message over a window that goes away by itself.
class SimpleMessagePopup : public QLabel
{
    Q_OBJECT
public:
    static constexpr int DefaultDurationMs = 2000;

    // Shows the text centred over the parent's window for the duration
    // (DefaultDurationMs without one); the popup deletes itself.
    static SimpleMessagePopup *popupSimpleMessage(QWidget *parent, const QString &text, const QSize &size);
    static SimpleMessagePopup *popupSimpleMessage(QWidget *parent, const QString &text, const QSize &size,
                                                  int durationMs);

private:
    SimpleMessagePopup(QWidget *parent, const QString &text, const QSize &size);
};
