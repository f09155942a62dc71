#include "CaptionedToolButton.h"

#include "studiodesk/StudioWidgetLook.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const int kCaptionedNormalHeight = 82;
const int kPictureSide = 50;
const int kNormalTopMargin = 10;

} // namespace

CaptionedToolButton::CaptionedToolButton(QPushButton *picture, const QString &caption, QWidget *parent)
    : QWidget(parent)
    , m_pPictureBtn(picture)
    , m_bChinese(StudioWidgetLook::isChineseInterface())
{
    setFixedSize(normalWidth(), kCaptionedNormalHeight);
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setContentsMargins(0, kNormalTopMargin, 0, 0);
    m_pLayout->setSpacing(0);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_pPictureBtn->setParent(this);
    m_pPictureBtn->setFixedSize(kPictureSide, kPictureSide);
    m_pPictureBtn->setFocusPolicy(Qt::NoFocus);
    m_pPictureBtn->setCursor(Qt::PointingHandCursor);
    m_pPictureBtn->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    row->addStretch();
    row->addWidget(m_pPictureBtn);
    row->addStretch();
    m_pLayout->addLayout(row);
    m_pLayout->addSpacing(4);

    m_pCaptionBtn = StudioWidgetLook::makeCaptionButton(caption, normalWidth(), this);
    m_pLayout->addWidget(m_pCaptionBtn);

    connect(m_pPictureBtn, &QPushButton::clicked, this, &CaptionedToolButton::sig_clicked);
    connect(m_pCaptionBtn, &QPushButton::clicked, this, &CaptionedToolButton::sig_clicked);
}

int CaptionedToolButton::normalWidth() const
{
    return m_bChinese ? 56 : 110;
}

void CaptionedToolButton::setCompact(bool compact)
{
    m_bCompact = compact;
    QMargins margins = m_pLayout->contentsMargins();
    if (compact) {
        m_pCaptionBtn->hide();
        setFixedSize(kPictureSide, kPictureSide);
        margins.setTop(0);
    } else {
        setFixedSize(normalWidth(), kCaptionedNormalHeight);
        m_pCaptionBtn->show();
        margins.setTop(kNormalTopMargin);
    }
    m_pLayout->setContentsMargins(margins);
}
