#pragma once

#include <QOpenGLWidget>

// An OpenGL view whose two top corners are rounded off by a mask stretched
// from a nine-patch picture; the bottom corners stay square.
class VyoOpenGLWidget : public QOpenGLWidget
{
    Q_OBJECT

public:
    explicit VyoOpenGLWidget(QWidget *parent = nullptr);

    void drawRoundCornerBorder(const QRect &rect);

protected:
    void resizeEvent(QResizeEvent *event) override;
};
