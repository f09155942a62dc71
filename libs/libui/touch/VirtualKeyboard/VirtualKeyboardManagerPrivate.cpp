#include "VirtualKeyboardManagerPrivate.h"

#include "OnboardKeyboard.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QGraphicsView>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>

namespace {

bool isBoardView(const QObject *w)
{
    return w->inherits("VyoGraphicsView") || w->inherits("VyoPainterBase::VyoGraphicsViewBase");
}

bool insideWebView(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (p->inherits("VyoWebView"))
            return true;
    }
    return false;
}

}

VirtualKeyboardManagerPrivate::VirtualKeyboardManagerPrivate(QObject *parent)
    : QObject(parent), m_checkTimer(new QTimer(this))
{
    m_checkTimer->setSingleShot(true);
    m_checkTimer->setInterval(CheckMs);
    connect(m_checkTimer, &QTimer::timeout, this, &VirtualKeyboardManagerPrivate::onCheck);
    QTimer::singleShot(0, this, [this] {
        connect(qApp, &QApplication::focusChanged, this, &VirtualKeyboardManagerPrivate::onFocusChanged);
    });
}

void VirtualKeyboardManagerPrivate::startShowTabtip()
{
    if (m_wanted)
        return;
    m_wanted = true;
    m_checkTimer->start();
}

void VirtualKeyboardManagerPrivate::startHideTabtip()
{
    m_checkTimer->start();
    m_wanted = false;
}

void VirtualKeyboardManagerPrivate::showTabTip()
{
    m_checkTimer->stop();
    m_wanted = false;
    if (!m_touchInput)
        return;
    startShowTabtip();
    if (OnboardKeyboard::isTabTipVisible())
        return;
    qDebug() << "show";
    OnboardKeyboard::showTabTip();
}

void VirtualKeyboardManagerPrivate::onCheck()
{
    if (m_wanted) {
        m_wanted = false;
        if (m_touchInput && !OnboardKeyboard::isTabTipVisible())
            OnboardKeyboard::showTabTip();
        return;
    }
    if (OnboardKeyboard::isTabTipVisible())
        OnboardKeyboard::closeTabTip();
}

void VirtualKeyboardManagerPrivate::onFocusChanged(QWidget *old, QWidget *now)
{
    if (old) {
        if (old == m_target && m_watched)
            m_watched->removeEventFilter(this);
        qDebug() << old;
    }
    if (now)
        qDebug() << now;
    startHideTabtip();
    m_target = nullptr;
    m_watched = nullptr;
    widgetNeedKeyboard(now);
    if (m_watched)
        m_watched->installEventFilter(this);
}

bool VirtualKeyboardManagerPrivate::isEditingText(QObject *view)
{
    bool editing = false;
    return view && QMetaObject::invokeMethod(view, "isEditingText", Qt::DirectConnection, Q_RETURN_ARG(bool, editing))
        && editing;
}

void VirtualKeyboardManagerPrivate::watch(QWidget *target, QObject *watched)
{
    m_target = target;
    m_watched = watched;
}

void VirtualKeyboardManagerPrivate::widgetNeedKeyboard(QWidget *w)
{
    m_webTarget = false;
    if (!w)
        return;
    if (auto *line = qobject_cast<QLineEdit *>(w)) {
        if (!line->isReadOnly())
            watch(w, w);
    } else if (auto *text = qobject_cast<QTextEdit *>(w)) {
        if (!text->isReadOnly()) {
            watch(w, text->viewport());
        }
    } else if (auto *spin = qobject_cast<QSpinBox *>(w)) {
        if (!spin->isReadOnly())
            watch(w, w);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
        if (!plain->isReadOnly()) {
            watch(w, plain->viewport());
        }
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        if (combo->isEditable() && combo->lineEdit() && !combo->lineEdit()->isReadOnly()) {
            watch(w, combo->lineEdit());
        }
    } else if (isBoardView(w)) {
        auto *view = qobject_cast<QGraphicsView *>(w);
        watch(w, view ? static_cast<QObject *>(view->scene()) : nullptr);
        if (isEditingText(w))
            showTabTip();
    } else if (w->inherits("VyoWebView")) {
        watch(w, w);
        m_webTarget = true;
    } else if (w->inherits("QQuickWidget")) {
        qDebug() << "VirtualKeyboardManagerPrivate: zzz:";
        watch(w, w);
        m_webTarget = true;
    } else if (insideWebView(w)) {
        watch(w, w);
        m_webTarget = true;
    }
}

bool VirtualKeyboardManagerPrivate::eventFilter(QObject *obj, QEvent *event)
{
    if (!m_touchInput || obj != m_watched)
        return false;
    const bool cursorQuery = event->type() == QEvent::InputMethodQuery
        && (static_cast<QInputMethodQueryEvent *>(event)->queries() & Qt::ImCursorRectangle);
    if (event->type() == QEvent::MouseButtonRelease || cursorQuery) {
        if (m_target && (m_target->inherits("QSpinBox") || m_target->inherits("QComboBox") || isBoardView(m_target)))
            showTabTip();
        else if (!m_target || !m_webTarget)
            showTabTip();
        else if (m_webEditing || m_target->inherits("TextWebView"))
            startShowTabtip();
    } else if (event->type() == QEvent::GraphicsSceneMouseRelease && m_target && isEditingText(m_target)) {
        showTabTip();
    }
    return false;
}

void VirtualKeyboardManagerPrivate::onEnterWebEdit(QWidget *w)
{
    m_webEditing = true;
    if (m_target && m_touchInput && (m_webTarget || (w && w->focusProxy() == m_target)))
        showTabTip();
}

void VirtualKeyboardManagerPrivate::onLeaveWebEdit()
{
    m_webEditing = false;
    qDebug() << "web hide";
    startHideTabtip();
}

void VirtualKeyboardManagerPrivate::setIsValidTouch(bool isTouch)
{
    if (m_touchInput && !isTouch)
        startHideTabtip();
    m_touchInput = isTouch;
}
