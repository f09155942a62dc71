#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QPointer>
#include <QPushButton>

class QLabel;

// A round button that brings a given window back full screen and hides
// itself. It starts hidden; the window is watched, not owned.
class VYOBASICWIDGETS_EXPORT ButtonBackClassroom : public QPushButton
{
    Q_OBJECT

public:
    ButtonBackClassroom(QWidget *window, double scale, QWidget *parent);

    void updateScale(double scale);

private slots:
    void enterClassroom();

private:
    QPointer<QWidget> m_window;
    QLabel *m_imageLabel;
};
