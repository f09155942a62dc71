#pragma once

#include "VyoBasicWidgets/VyoFontWidget.h"

#include <QImage>

class FontBoxInImTestAccess;
class QBoxLayout;

// The compact, light drawing style picker on a background image turned to
// point its arrow at the opener: optional line-style and shape rows (pen
// mode), a row of size buttons and a grid of colours, or colours only.
class VYOBASICWIDGETS_EXPORT FontBoxInIm : public VyoFontWidget
{
    Q_OBJECT

public:
    FontBoxInIm(bool isChalk, Qt::ArrowType arrow, bool showLineStyle, QWidget *parent, bool showShapes,
                bool colorOnly, bool withTransparent);

    // An empty image means the light form background; an arrow other than
    // the four sides leaves size and margins alone and the image unturned.
    void changeArrowDirection(Qt::ArrowType arrow, const QString &image);
    QStringList getImages() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::FontBoxInImTestAccess;

    void addLineStyleRow(QBoxLayout *layout);
    void addShapeRow(QBoxLayout *layout);
    void addSizeRow(QBoxLayout *layout);
    void addColorGrid(QBoxLayout *layout, int count);
    static void addSeparator(QBoxLayout *layout, const QString &style);

    QImage m_background;
};
