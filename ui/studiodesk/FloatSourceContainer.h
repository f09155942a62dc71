#pragma once

#include <QWidget>

class FloatSourceContainerTestAccess;
class QHBoxLayout;
class QPushButton;

// The floating panel that holds the source list over the scene, with its
// collapse button in the top-right corner; the button asks the hub to fold it.
class FloatSourceContainer : public QWidget
{
    Q_OBJECT

public:
    explicit FloatSourceContainer(QWidget *parent = nullptr);

    void setContentWidget(QWidget *widget);
    void removeContentWidget(QWidget *widget);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class ::FloatSourceContainerTestAccess;

    void placeCollapseButton();

    QHBoxLayout *m_pContentLayout = nullptr;
    QPushButton *m_pCollapseBtn = nullptr;
};
