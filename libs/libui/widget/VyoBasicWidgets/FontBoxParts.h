#pragma once

#include <QSize>
#include <QString>

class QToolButton;
class QWidget;

// Pieces the two font and colour boxes share: the light colour button
// style, a checkable image button and the thin separator line.
class FontBoxParts
{
public:
    // %1 the image folder, %2 the colour index.
    static const QString LightColorStyle;

    static QToolButton *checkableButton(const QSize &size, const QString &style);
    // A 116 x 1 line styled by style, in a row of its own with `inset` px
    // on either side.
    static QWidget *separator(const QString &style, int inset);
};
