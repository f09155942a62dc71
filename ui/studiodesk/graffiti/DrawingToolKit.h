#pragma once

#include "VyoPainterBase/VyoGraphicsViewBase.h"

#include <QSize>
#include <QString>

class DrawingStyleBox;
class QObject;
class QWidget;
class TextStyleBox;
class drawingRubberBox;

// What both drawing tool bars share: the brush, text and eraser boxes (made
// without a parent as frameless pop-ups that stay on top; the owning bar
// connects their signals and filters their events), applying their choice to
// a board view, the eraser sizes, the "DrawingTool" usage event and the
// buttons' tool tips. It never calls back into its owner. Main thread.
class DrawingToolKit
{
public:
    DrawingToolKit();
    // Closes the boxes and schedules their deletion.
    ~DrawingToolKit();
    DrawingToolKit(const DrawingToolKit &) = delete;
    DrawingToolKit &operator=(const DrawingToolKit &) = delete;

    DrawingStyleBox *brushBox() const { return m_pDrawingStyleBox; }
    TextStyleBox *textBox() const { return m_pTextStyleBox; }
    drawingRubberBox *eraserBox() const { return m_pRubberBox; }
    void installEventFilter(QObject *filter);

    // Each sets the view's parameters from its box and enters its mode;
    // a null view is left alone.
    void applyBrush(VyoPainterBase::VyoGraphicsViewBase *view) const;
    void applyText(VyoPainterBase::VyoGraphicsViewBase *view) const;
    void applyEraser(VyoPainterBase::VyoGraphicsViewBase *view, QSize size) const;
    // The eraser size of an eraser value; an unknown value gets the middle one.
    static QSize eraserSizeOf(int type);

    void hideBoxes();
    // Hides only the boxes that are visible.
    void hideOpenBoxes();
    // Shows box centred 25 px above anchor, activated.
    static void adjustBoxPos(QWidget *anchor, QWidget *box);

    // One "DrawingTool" event with the boxes' current choice.
    void trackDrawingTool(const QString &toolType) const;
    // The usage-event name of a colour, from its lower-case "#rrggbb" name.
    static QString colorNameForTrack(const QString &name);
    // The tip centred above the button, rise px over its top.
    static void showButtonToolTip(QWidget *button, const QString &text, int rise, int durationMs);

    static constexpr int kBoxGap = 25;

private:
    DrawingStyleBox *m_pDrawingStyleBox = nullptr;
    TextStyleBox *m_pTextStyleBox = nullptr;
    drawingRubberBox *m_pRubberBox = nullptr;
    QObject *m_pFilter = nullptr;
};
