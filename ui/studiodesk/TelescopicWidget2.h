#pragma once

#include "studiodesk/TelescopicWidget.h"

// The same nine-patch panel under its own class name, for style sheets and
// log lines that tell the two apart.
class TelescopicWidget2 : public TelescopicWidget
{
    Q_OBJECT

public:
    explicit TelescopicWidget2(QWidget *parent = nullptr);

    void setBackImage(QString path) override;
};
