#pragma once

#include "VyoBasicWidgets/CircleBarWidget/CircleBarLayout.h"

#include <QPointer>

class FileCircleWidget;
class QObject;
class QWidget;
class RubberCircleWidget;
class VyoFontSector;
class VyoSectorToolButton;

// The circle menu's pop-outs: the pen's font sector, the eraser ring and
// the file ring, made anew for each set of buttons, hidden, centred on the
// menu. They stand alone because they are made and shown by rules of their
// own; the menu connects what they send. GUI thread only.
class CircleBarPopOuts
{
public:
    // Deletes the old pop-outs and makes new ones as children of the menu,
    // each watched by the filter; the eraser ring drives the rubber button.
    void rebuild(QWidget *menu, const CircleBarRadii &radii, int circleType, bool showText,
                 VyoSectorToolButton *rubberButton, QObject *filter);
    // Which pop-out shows in a model (CircleBarPlacement::Model): one
    // expands in its own model and shows its tab while its tool is checked
    // in the normal or advance model; a pop-out without its tool hides.
    void follow(int model, const VyoSectorToolButton *chalk, const VyoSectorToolButton *rubber);

    VyoFontSector *font() const { return m_fontSector.data(); }
    RubberCircleWidget *rubber() const { return m_rubberCircle.data(); }
    FileCircleWidget *files() const { return m_fileCircle.data(); }

private:
    QPointer<VyoFontSector> m_fontSector;
    QPointer<RubberCircleWidget> m_rubberCircle;
    QPointer<FileCircleWidget> m_fileCircle;
};
