#pragma once

#include "CToolTipWidget.h"

#include <QColor>
#include <QPointer>

// The process-wide tool tip: one CToolTipWidget sized to its text, shared by
// every caller through static functions.
class QCustomToolTip : public CToolTipWidget
{
    Q_OBJECT

public:
    // Where the tip lies relative to its anchor point. For the centred sides
    // the arrow's tip is the anchor. For the corner variants the anchor is the
    // tip's corner and the arrow sits 15 px in from that corner, so a caller
    // that wants the arrow at x passes x - 15 (or x + 15).
    enum Direction {
        BottomRight = 0,   // below, extending right: anchor = top-left corner
        BottomLeft = 1,    // below, extending left: anchor = top-right corner
        TopRight = 2,      // above, extending right: anchor = bottom-left corner
        TopLeft = 3,       // above, extending left: anchor = bottom-right corner
        Top = 4,           // above, centred, arrow on the bottom edge
        Bottom = 5,        // below, centred, arrow on the top edge
        Left = 6,          // left of the anchor, arrow on the right edge
        Right = 7,         // right of the anchor, arrow on the left edge
    };
    Q_ENUM(Direction)

    static QCustomToolTip *instance();

    // Shows text at the global point anchor, kept inside the anchor's screen.
    // widget: the widget the tip belongs to; the tip hides when it hides or goes away (may be null).
    // displayMs: hides after that time; 0 or less keeps it until hideText().
    // direction: a Direction; an unknown value is taken as Bottom.
    // showArrow: draws the arrow towards the anchor.
    // margins: space between the text and the edge of the background.
    // opacity: of the whole window (needs a compositor), 0..1.
    // The tip has its final size when the call returns.
    static void showWidgetToolTip(const QPoint &anchor, const QString &text, QWidget *widget, int displayMs,
                                  int direction, bool showArrow, int marginLeft, int marginTop,
                                  int marginRight, int marginBottom, const QColor &textColor,
                                  const QColor &backgroundColor, qreal opacity = 1.0,
                                  int fontPixelSize = 12, int radius = 4);
    // The same tip with a 16 px picture in its left margin; iconSpace is the
    // width the caller keeps for the picture and is only checked for sense.
    static void showTipTextWithIcon(const QPoint &anchor, const QString &text, const QString &iconPath,
                                    QWidget *widget, int displayMs, int direction, bool showArrow, int iconSpace,
                                    int marginLeft, int marginTop, int marginRight, int marginBottom,
                                    const QColor &textColor, const QColor &backgroundColor, qreal opacity = 1.0,
                                    int fontPixelSize = 12, int radius = 4);
    // The content areas' form: the same tip with the default opacity, font and radius.
    static void showText(const QPoint &anchor, const QString &text, QWidget *widget, int displayMs, int direction,
                         bool showArrow, int marginLeft, int marginTop, int marginRight, int marginBottom,
                         const QColor &textColor, const QColor &backgroundColor);
    static void hideText();

private:
    QCustomToolTip();

    static QPointer<QCustomToolTip> s_instance;
};
