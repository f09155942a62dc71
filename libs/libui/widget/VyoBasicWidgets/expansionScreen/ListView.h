#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QListView>

// The borderless, transparent list of the expansion screen pop-up.
class VYOBASICWIDGETS_EXPORT ListView : public QListView
{
    Q_OBJECT

public:
    explicit ListView(QWidget *parent = nullptr);
};
