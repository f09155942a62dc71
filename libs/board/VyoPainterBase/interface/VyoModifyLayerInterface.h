#pragma once

#include <QWidget>

namespace VyoPainterBase {

// The layer-order pop-up of the board's item menu, as the menu sees it: it
// only reacts to these four signals and asks whether the pointer is inside.
// GUI thread.
class VyoModifyLayerInterface : public QWidget
{
    Q_OBJECT

public:
    explicit VyoModifyLayerInterface(QWidget *parent) : QWidget(parent) {}
    ~VyoModifyLayerInterface() override = default;

    virtual bool isMouseIn() { return false; }

signals:
    void clickLayerUp();
    void clickLayerDown();
    void clickLayerTop();
    void clickLayerBottom();
};

} // namespace VyoPainterBase
