#pragma once

#include <QStackedWidget>

// A page stack whose pages are added and picked by index.
class AnimationWidget : public QStackedWidget
{
    Q_OBJECT

public:
    explicit AnimationWidget(QWidget *parent = nullptr);

    // Returns the index of the new page.
    int addPage(QWidget *page);
    // An index outside the stack is ignored.
    void setCurrentPage(int index);
};
