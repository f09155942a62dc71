#pragma once

#include "vyocommonlib/vyocommonlib_global.h"

#include <QPointer>
#include <QToolButton>

class QTimer;

// The side of a CustomToolButton on which its panels open.
enum SettingWidgetDirection {
    SettingWidgetBottom = 0,   // below, the offset away
    SettingWidgetLeft = 1,
    SettingWidgetTop = 2,      // above, kept inside the window
    SettingWidgetRight = 3,
};

// An image tool button with up to three pop-up panels of the caller's: one
// opened by a click, one by a right click or a press held over a second, one
// while the pointer hovers the button (kept for 200 ms after it leaves, so
// the pointer can move onto it). Panels are placed beside the button and
// follow it; the button refers to them weakly and never deletes them.
class VYOCOMMONLIB_EXPORT CustomToolButton : public QToolButton
{
    Q_OBJECT

public:
    // checkFollowsPanel: closing a panel unchecks the button.
    CustomToolButton(bool checkFollowsPanel, QWidget *parent, SettingWidgetDirection direction);

    // activate: the panel's window is activated and focused when it opens,
    // and the click panel closes when it loses the focus outside the button.
    void setClickWidget(QWidget *panel, bool activate);
    void setRightClickWidget(QWidget *panel, bool activate);
    void setHoverWidget(QWidget *panel, bool focus);
    void updateImage(const QString &normal, const QString &checked, const QString &hover, const QString &disabled);
    void adjustWidgetPosition();
    void setSettingWidgetOffset(int offset) { m_iOffset = offset; }

private:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Each returns false only for an event of the disabled button while its panel exists.
    bool processClickWidget(QObject *watched, QEvent *event);
    bool processRightClickWidget(QObject *watched, QEvent *event);
    bool processHoverWidget(QObject *watched, QEvent *event);
    void followPanel(QWidget *panel, QEvent *event, bool focusOnEnter, bool uncheckOnHide);
    void openPanelAfterRelease(QWidget *panel, bool activate);
    void openPanel(QWidget *panel, bool activate, bool focus);
    void adjustWidget(QWidget *panel);
    QRect placementFor(QWidget *panel) const;

    bool m_bCheckFollowsPanel;
    QPointer<QWidget> m_pRightClickWidget;
    bool m_bRightClickActivate = false;
    qint64 m_iPressTime = 0;   // the press's event time, 0 when none
    QPointer<QWidget> m_pClickWidget;
    bool m_bClickActivate = false;
    QPointer<QWidget> m_pHoverWidget;
    bool m_bHoverFocus = false;
    SettingWidgetDirection m_direction;
    int m_iOffset = 6;
    QTimer *m_pHoverTimer = nullptr;
    bool m_bPlacing = false;
};
