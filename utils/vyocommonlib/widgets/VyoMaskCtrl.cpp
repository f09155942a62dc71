#include "VyoMaskCtrl.h"

#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <mutex>

VyoMaskCtrl *VyoMaskCtrl::m_pInstance = nullptr;

namespace {
std::once_flag maskCreation;
}

VyoMaskCtrl *VyoMaskCtrl::getInstance(QWidget *window)
{
    std::call_once(maskCreation, [window] { m_pInstance = new VyoMaskCtrl(window); });
    return m_pInstance;
}

void VyoMaskCtrl::deleteInstance()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

VyoMaskCtrl::VyoMaskCtrl(QWidget *window)
{
    if (!window)
        return;
    m_pMask = new QLabel(window);
    m_pMask->setAttribute(Qt::WA_TranslucentBackground);
    m_pMask->setWindowFlags(Qt::FramelessWindowHint);
    const QPixmap veil(QStringLiteral(":/images/images/mask.png"));
    m_pMask->setPixmap(veil.scaled(window->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    m_pMask->resize(window->size());
    m_pMask->move(0, 0);
    m_pMask->hide();
}

VyoMaskCtrl::~VyoMaskCtrl() = default;

void VyoMaskCtrl::showMasking(void *requester)
{
    m_setRequesters.insert(requester);
    if (!m_pMask)
        return;
    m_pMask->raise();
    m_pMask->show();
}

void VyoMaskCtrl::hideMasking(void *requester)
{
    m_setRequesters.remove(requester);
    if (m_pMask && (m_setRequesters.isEmpty() || !requester))
        m_pMask->hide();
}

QWidget *VyoMaskCtrl::getMaskWidget() const
{
    return m_pMask;
}
