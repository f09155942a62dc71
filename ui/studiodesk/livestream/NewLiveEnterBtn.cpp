#include "NewLiveEnterBtn.h"

#include "studiodesk/StudioWidgetLook.h"
#include "studiodesk/livestream/LiveEnterBtn.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const int kNormalHeight = 82;
const int kCollapsedSide = 50;

} // namespace

NewLiveEnterBtn::NewLiveEnterBtn(QWidget *parent)
    : QWidget(parent)
{
    m_bChinese = StudioWidgetLook::isChineseInterface();
    setFixedSize(normalWidth(), kNormalHeight);

    m_pMainLayout = new QVBoxLayout(this);
    m_pMainLayout->setContentsMargins(0, 10, 0, 0);
    m_pMainLayout->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_pPictureBtn = new LiveEnterBtn(this);
    m_pPictureBtn->setFocusPolicy(Qt::NoFocus);
    m_pPictureBtn->setCursor(Qt::PointingHandCursor);
    m_pPictureBtn->setObjectName(QStringLiteral("liveenterbtn"));
    m_pPictureBtn->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    row->addStretch();
    row->addWidget(m_pPictureBtn);
    row->addStretch();
    m_pMainLayout->addLayout(row);
    m_pMainLayout->addSpacing(4);

    m_pTextBtn = new QPushButton(tr("Go Live"), this);
    m_pTextBtn->setFixedSize(normalWidth(), 18);
    m_pTextBtn->setCheckable(false);
    m_pTextBtn->setFocusPolicy(Qt::NoFocus);
    m_pTextBtn->setObjectName(QStringLiteral("newtoolbarbtntext"));
    m_pTextBtn->setCursor(Qt::PointingHandCursor);
    m_pTextBtn->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    m_pMainLayout->addWidget(m_pTextBtn);

    connect(m_pPictureBtn, &QPushButton::clicked, this, &NewLiveEnterBtn::sig_clicked);
    connect(m_pTextBtn, &QPushButton::clicked, this, &NewLiveEnterBtn::sig_clicked);
}

int NewLiveEnterBtn::normalWidth() const
{
    return m_bChinese ? 56 : 110;
}

void NewLiveEnterBtn::setLiveState(int state)
{
    m_pPictureBtn->setLiveState(state);
    if (!m_pTextBtn)
        return;
    m_pTextBtn->setEnabled(state != 1 && state != 3);
    switch (state) {
    case 0:
    case 3:
        m_pTextBtn->setText(tr("Go Live"));
        break;
    case 1:
        m_pTextBtn->setText(tr("Connecting..."));
        break;
    case 2:
        m_pTextBtn->setText(tr("End Stream"));
        break;
    default:
        break;
    }
}

void NewLiveEnterBtn::setCollapsed(bool collapsed)
{
    if (!m_pPictureBtn || !m_pTextBtn)
        return;
    m_bCollapsed = collapsed;
    QMargins margins = m_pMainLayout->contentsMargins();
    if (collapsed) {
        m_pTextBtn->hide();
        setFixedSize(kCollapsedSide, kCollapsedSide);
        margins.setTop(0);
    } else {
        setFixedSize(normalWidth(), kNormalHeight);
        m_pTextBtn->show();
        margins.setTop(10);
    }
    m_pMainLayout->setContentsMargins(margins);
}
