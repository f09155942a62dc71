#pragma once

#include "VyoBasicWidgets/VyoFontWidget.h"

class CustomSliderBarWidget;

// The brush pop-up of the drawing tool bar: pen width on a four-step slider,
// solid or dashed line, the shape to draw and the colour. It keeps and shows
// the choice and announces changes through the picker's signals; the tool
// bar reads the choice and applies it to the board. A new box has width
// position 2 and colour position 4 checked, so its first reading is a real
// pen.
class DrawingStyleBox : public VyoFontWidget
{
    Q_OBJECT

public:
    DrawingStyleBox(bool isChalk, QWidget *parent, bool showSize, bool showLineStyle, bool showShape,
                    bool withTransparentColor);

    // The width of the slider's position; the first width without the slider.
    int getSelectedSize() override;
    // The brush button's pictures: the chalk of the checked colour, three times.
    QStringList getImages() override;
    // Moves the slider to the first position of that width; none found (or
    // no slider): nothing. No signal.
    void setSelectedSize(int size) override;
    // Moves the slider to position (the last one when past the end). No signal.
    void setSize(int index) override;
    // An Alt hot key the tool bar forwards: 1 to 4 pick a shape, the twelve
    // colour letters a colour; each emits its signal once. Others are ignored.
    void applyHotKey(int key);

    // The colour letters, in colour-position order.
    static const QString ColorKeys;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildSizeSection();
    QWidget *buildLineStyleSection();
    QWidget *buildShapeSection();
    QWidget *buildColorSection();
    QWidget *buildButtonRow(QButtonGroup *group, int count, const QSize &size, int spacing, const char *sheet,
                            bool digitTips);

    bool m_showSize;
    bool m_showLineStyle;
    bool m_showShape;
    bool m_withTransparentColor;
    QWidget *m_sizeSection = nullptr;
    CustomSliderBarWidget *m_widthSlider = nullptr;
    QWidget *m_lineStyleSection = nullptr;
    QWidget *m_shapeSection = nullptr;
    QWidget *m_colorSection = nullptr;
};
