#pragma once

#include "VyoPainterBase/interface/VyoModifyLayerInterface.h"

class QPushButton;

// The board's layer-order pop-up: a row to bring the selection to the front
// and one to send it to the back; the icon and the text of a row do the
// same. A click reports and hides the pop-up. GUI thread.
class ItemModifyLayer : public VyoPainterBase::VyoModifyLayerInterface
{
    Q_OBJECT

public:
    explicit ItemModifyLayer(QWidget *parent);
    ~ItemModifyLayer() override = default;

    bool isMouseIn() override { return m_mouseIn; }

public slots:
    void onClickBtnUp(bool checked);
    void onClickBtnDown(bool checked);
    void onClickBtnTop(bool checked);
    void onClickBtnBottom(bool checked);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Emits the signal, then hides (the menu keeps the pop-up).
    void reportAndClose(void (VyoModifyLayerInterface::*signal)());

    QPushButton *m_picTop = nullptr;
    QPushButton *m_btnTop = nullptr;
    QPushButton *m_picBottom = nullptr;
    QPushButton *m_btnBottom = nullptr;
    bool m_mouseIn = false;
};
