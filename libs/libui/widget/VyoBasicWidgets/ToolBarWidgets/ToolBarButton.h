#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QPointer>
#include <QToolButton>

class ToolbarWidget;

// One 28 x 28 image button of the tool bar with up to three pop-ups of its
// host: one toggled by a click, one opened by a right click or a long press,
// one shown while hovered. Pop-ups are the host's: the button keeps guarded
// pointers, watches their events and places them beside itself by the bar's
// show direction.
class VYOBASICWIDGETS_EXPORT ToolBarButton : public QToolButton
{
    Q_OBJECT

public:
    // uncheckOnHide: a button outside the bar's drawing-mode group, which
    // unchecks when its right-click or hover pop-up hides.
    ToolBarButton(bool uncheckOnHide, ToolbarWidget *toolBar);
    ~ToolBarButton() override;

    void installRightClickWidget(QWidget *popup, bool focus);
    void installClickWidget(QWidget *popup, bool focus);
    void installHoverWidget(QWidget *popup, bool focus);
    void setImages(const QString &normal, const QString &checked, const QString &hover, const QString &disabled);
    void adjustWidget(QWidget *popup);
    void adjustWidgetPosition();
    void hideWidgets();
    bool uncheckOnHide() const { return m_uncheckOnHide; }

    // A press held longer than a second counts as a right click.
    static bool isLongPress(qint64 pressedMs, qint64 releasedMs);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool processClickWidget(QObject *watched, QEvent *event);
    bool processRightClickWidget(QObject *watched, QEvent *event);
    bool processHoverWidget(QObject *watched, QEvent *event);
    void open(QWidget *popup, bool focus, bool activate);
    void onPopupEnter(QWidget *popup, bool focus);
    // Enter, show and hide of a right-click or hover pop-up.
    void onPopupEvent(QWidget *popup, QEvent *event, bool focus);
    void checkClickWidgetFocus();

    bool m_uncheckOnHide;
    QPointer<ToolbarWidget> m_toolBar;
    QPointer<QWidget> m_rightClickWidget;
    bool m_rightClickFocus = false;
    qint64 m_pressTime = 0;
    QPointer<QWidget> m_clickWidget;
    bool m_clickFocus = false;
    QPointer<QWidget> m_hoverWidget;
    bool m_hoverFocus = false;
};
