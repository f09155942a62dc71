#pragma once

#include "vyocommonlib/vyocommonlib_global.h"

#include <QObject>
#include <QPointer>
#include <QSet>

class QLabel;
class QWidget;

// The one half-transparent veil of the process over a window while pop-ups
// are open above it. Pop-ups register when they show and unregister when they
// go; the veil stays up while any registration remains. The veil is sized to
// the window once, at creation.
class VYOCOMMONLIB_EXPORT VyoMaskCtrl : public QObject
{
public:
    // The first call makes the controller for window; later calls return it
    // and ignore their argument. Null after deleteInstance.
    static VyoMaskCtrl *getInstance(QWidget *window);
    static void deleteInstance();

    void showMasking(void *requester);
    // A null requester hides the veil whoever else is registered.
    void hideMasking(void *requester);
    QWidget *getMaskWidget() const;

private:
    explicit VyoMaskCtrl(QWidget *window);
    ~VyoMaskCtrl() override;

    static VyoMaskCtrl *m_pInstance;

    // A child of the window: it goes with the window, not with the controller.
    QPointer<QLabel> m_pMask;
    QSet<void *> m_setRequesters;
};
