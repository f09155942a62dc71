#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// How a CommonIconWidget looks: its size, the style-sheet template of its
// button (%1 is the button's object name), the icon and text styles, the
// caption and the row's margins and spacing inside the button.
struct IconWidgetParam
{
    QSize size;
    QString buttonStyle;
    QString iconStyle;
    QSize iconSize;
    QString textStyle;
    QString text;
    int marginLeft = 0;
    int marginTop = 0;
    int marginRight = 0;
    int marginBottom = 0;
    int spacing = 0;
    bool leftAligned = false;   // icon and caption start at the left margin instead of the centre
};

// A button of an icon followed by a caption, clickable as a whole. The inner
// button "holeButton" fills the widget and takes the clicks.
class CommonIconWidget : public QWidget
{
    Q_OBJECT

public:
    CommonIconWidget(const IconWidgetParam &param, QWidget *parent);

    // Enables or disables the button, both labels and the widget itself.
    void setEnabledState(bool enabled);

signals:
    void signalClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *m_pHoleButton = nullptr;
    QLabel *m_pIconLabel = nullptr;
    QLabel *m_pTextLabel = nullptr;
};
