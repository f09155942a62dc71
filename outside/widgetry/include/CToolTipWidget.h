#pragma once

#include <QColor>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <memory>

class QLabel;
class TipBubble;

// A frameless tool tip window: text on a rounded background, optionally with
// an arrow towards its anchor (see QCustomToolTip::Direction). A caller may
// own several; QCustomToolTip is the process-wide one.
class CToolTipWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CToolTipWidget(QWidget *parent = nullptr);
    ~CToolTipWidget() override;

    // Shows text at the global point anchor, kept inside the anchor's screen.
    // size: a valid size fixes the tip's size and wraps the text, centred;
    // an invalid one sizes the tip to the text.
    // widget: the tip hides when it hides or goes away (may be null).
    // displayMs: hides after that time; 0 or less keeps it until hideText().
    // The tip has its final size and place when the call returns, so a
    // caller may move it.
    void showWidgetToolTip(const QPoint &anchor, const QString &text, const QSize &size, QWidget *widget,
                           int displayMs, int direction, bool showArrow, int marginLeft, int marginTop,
                           int marginRight, int marginBottom, const QColor &textColor,
                           const QColor &backgroundColor, qreal opacity = 1.0, int fontPixelSize = 12,
                           int radius = 4);
    void hideText();
    // Puts a picture in the left text margin (marginLeft wide) of the tip now
    // shown, centred there; the next showWidgetToolTip takes it away.
    void showIcon(const QString &iconPath, int iconSize, int marginLeft);
    QString text() const;
    QString iconPath() const;
    // Time left before the tip hides itself; -1 when it waits for hideText().
    int remainingMs() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setOwner(QWidget *widget);

    QLabel *m_pTextLabel = nullptr;
    QLabel *m_pIconLabel = nullptr;
    QString m_iconPath;
    QTimer m_hideTimer;
    QPointer<QWidget> m_pOwner;
    std::unique_ptr<TipBubble> m_bubble;
    QColor m_backgroundColor;
};
