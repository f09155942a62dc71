#pragma once

#include <QString>
#include <QWidget>

class QTimer;

// A white speech bubble with a wrapped text; it closes and deletes itself
// three seconds after it was made. The main window shows one over the tray
// icon when it hides to the tray.
class tipMessageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit tipMessageWidget(QWidget *parent = nullptr);

    void setText(const QString &text);

    // Logical to physical pixels of the desktop: 1 / device pixel ratio of
    // the primary screen.
    static qreal desktopScale();
    // Top-left of a bubble of the given (already scaled) size: its tail over
    // the tray icon, or, when there is no tray (empty geometry), the
    // bottom-right corner of the available area.
    static QPoint trayBubblePos(const QRect &trayGeometry, const QSize &bubbleSize, qreal scale,
                                const QRect &availableArea);
    // Scales the bubble to the desktop and moves it over the tray icon (the
    // primary screen's available area when there is no tray).
    void placeOverTray(const QRect &trayGeometry);

protected:
    void paintEvent(QPaintEvent *event) override;

protected slots:
    void onTimeupDestroy();

private:
    QString m_strText;
    QTimer *m_pTimer = nullptr;
};
