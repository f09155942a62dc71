#include "TelePrompterBtn.h"

#include "studiodesk/StudioWidgetLook.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const int kNormalHeight = 82;
const int kCompactSide = 50;

} // namespace

TelePrompterBtn::TelePrompterBtn(QWidget *parent)
    : QWidget(parent)
{
    m_bChinese = StudioWidgetLook::isChineseInterface();
    setFixedSize(normalWidth(), kNormalHeight);

    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setContentsMargins(0, 10, 0, 0);
    m_pLayout->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    m_pIconBtn = new QPushButton(this);
    m_pIconBtn->setObjectName(QStringLiteral("teleprompterbtn"));
    m_pIconBtn->setFixedSize(kCompactSide, kCompactSide);
    m_pIconBtn->setFocusPolicy(Qt::NoFocus);
    m_pIconBtn->setCursor(Qt::PointingHandCursor);
    m_pIconBtn->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    row->addStretch();
    row->addWidget(m_pIconBtn);
    row->addStretch();
    m_pLayout->addLayout(row);
    m_pLayout->addSpacing(4);

    m_pCaptionBtn = new QPushButton(tr("Prompter"), this);
    m_pCaptionBtn->setObjectName(QStringLiteral("newtoolbarbtntext"));
    m_pCaptionBtn->setFixedSize(normalWidth(), 18);
    m_pCaptionBtn->setFocusPolicy(Qt::NoFocus);
    m_pCaptionBtn->setCursor(Qt::PointingHandCursor);
    m_pCaptionBtn->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    m_pLayout->addWidget(m_pCaptionBtn);

    connect(m_pIconBtn, &QPushButton::clicked, this, &TelePrompterBtn::sig_clicked);
    connect(m_pCaptionBtn, &QPushButton::clicked, this, &TelePrompterBtn::sig_clicked);
}

int TelePrompterBtn::normalWidth() const
{
    return m_bChinese ? 56 : 110;
}

void TelePrompterBtn::setCompactMode(bool compact)
{
    if (!m_pIconBtn || !m_pCaptionBtn)
        return;
    m_bCompact = compact;
    QMargins margins = m_pLayout->contentsMargins();
    if (compact) {
        m_pCaptionBtn->hide();
        setFixedSize(kCompactSide, kCompactSide);
        margins.setTop(0);
    } else {
        setFixedSize(normalWidth(), kNormalHeight);
        m_pCaptionBtn->show();
        margins.setTop(10);
    }
    m_pLayout->setContentsMargins(margins);
}
