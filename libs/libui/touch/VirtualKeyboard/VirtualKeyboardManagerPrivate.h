#pragma once

#include <QObject>
#include <QPointer>

class KeyboardManagerTestAccess;
class QTimer;
class QWidget;

// Brings up the on-screen keyboard when an editable field with the focus is
// tapped from the touch screen, and hides it when the focus moves away or
// input stops coming from the touch screen. A show is tried at once and again
// 1.5 s later; a hide takes effect 1.5 s after the last request. GUI thread.
class VirtualKeyboardManagerPrivate : public QObject
{
    Q_OBJECT

public:
    static constexpr int CheckMs = 1500;

    explicit VirtualKeyboardManagerPrivate(QObject *parent = nullptr);

public slots:
    void startShowTabtip();
    void startHideTabtip();
    void onEnterWebEdit(QWidget *w = nullptr);
    void onLeaveWebEdit();
    void setIsValidTouch(bool isTouch);

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;

private slots:
    void onFocusChanged(QWidget *old, QWidget *now);

private:
    friend class ::KeyboardManagerTestAccess;

    void watch(QWidget *target, QObject *watched);
    void widgetNeedKeyboard(QWidget *w);
    void showTabTip();
    void onCheck();
    static bool isEditingText(QObject *view);

    QPointer<QWidget> m_target;
    QPointer<QObject> m_watched;
    bool m_touchInput = false;
    bool m_wanted = false;
    QTimer *m_checkTimer;
    bool m_webEditing = false;
    bool m_webTarget = false;
};
