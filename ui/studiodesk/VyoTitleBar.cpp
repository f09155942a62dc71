#include "VyoTitleBar.h"

#include "vyocommonlib/widgets/CustomPictureBtn.h"
#include "SettingsDataManager.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

const char kPausedButtonStyle[] =
    "QPushButton{\n  background-color:transparent; \n"
    "  border-image: url(:/surface/resources/surface/recordpreview/pickdownbk.png); \n"
    "}QPushButton:hover{\n  background-color:transparent; \n"
    "  border-image: url(:/surface/resources/surface/recordpreview/pickdownbk_hover.png); \n"
    "}";

} // namespace

VyoTitleBar::VyoTitleBar(QWidget *parent)
    : QWidget(parent)
    , m_pLayout(new QHBoxLayout(this))
{
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    createPausedButton();

    m_pMinBtn = createWindowButton(QStringLiteral("mainwidget_winminbtn"));
    connect(m_pMinBtn, &QPushButton::clicked, this, &VyoTitleBar::sig_minBtnClicked);
    m_pMaxBtn = createWindowButton(QStringLiteral("mainwidget_winmaxbtn"));
    m_pMaxBtn->setCheckable(true);
    connect(m_pMaxBtn, &QPushButton::clicked, this, &VyoTitleBar::slot_zoomBtnClicked);
    m_pCloseBtn = createWindowButton(QStringLiteral("mainwidget_winclosebtn"));
    connect(m_pCloseBtn, &QPushButton::clicked, this, &VyoTitleBar::sig_quitBtnClicked);

    m_pLayout->setSpacing(28);
    m_pLayout->addSpacing(168);
    m_pLayout->addStretch();
    m_pLayout->addWidget(m_pPausedBtn, 0, Qt::AlignTop);
    m_pLayout->addStretch();
    m_pLayout->addWidget(m_pMinBtn, 64);
    m_pLayout->addWidget(m_pMaxBtn, 64);
    m_pLayout->addWidget(m_pCloseBtn, 64);
    m_pLayout->addSpacing(26);
}

void VyoTitleBar::createPausedButton()
{
    const bool english = SettingsDataManager::Instance()->getLanguage() == QLatin1String("en");
    m_pPausedBtn = new CustomPictureBtn(this);
    m_pPausedBtn->setObjectName(QStringLiteral("recordPausedButton"));
    m_pPausedBtn->setFixedSize(116, 29);
    m_pPausedBtn->setFocusPolicy(Qt::NoFocus);
    m_pPausedBtn->setCursor(Qt::PointingHandCursor);
    // Other languages have a shorter text, centred further right.
    m_pPausedBtn->setCustomText(tr("Record Paused"), english ? QRect(8, 6, 84, 17) : QRect(21, 6, 60, 17));
    m_pPausedBtn->setFontColor(QColor(QRgb(0x666666)));
    QFont font;
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    m_pPausedBtn->setFont(font);
    m_pPausedBtn->setCustomImg(QStringLiteral(":/surface/resources/surface/recordpreview/pickdownarrow.png"),
                               QRect(95, 8, 12, 12));
    m_pPausedBtn->setStyleSheet(QLatin1String(kPausedButtonStyle));
    connect(m_pPausedBtn, &QPushButton::clicked, this, &VyoTitleBar::sig_switchClipBtnClicked);
    m_pPausedBtn->hide();
}

QPushButton *VyoTitleBar::createWindowButton(const QString &objectName)
{
    auto *button = new QPushButton(this);
    button->setFixedSize(20, 20);
    button->setObjectName(objectName);
    return button;
}

void VyoTitleBar::setMaximizedState(bool maximized)
{
    m_bMaximized = maximized;
    m_pMaxBtn->setChecked(maximized);
}

void VyoTitleBar::setRecordPausedVisible(bool visible)
{
    m_pPausedBtn->setVisible(visible);
}

void VyoTitleBar::toggleMaximizedState()
{
    setMaximizedState(!m_bMaximized);
}

void VyoTitleBar::slot_zoomBtnClicked()
{
    if (m_bMaximized) {
        m_bMaximized = false;
        m_pMaxBtn->setChecked(false);
        emit sig_restoreBtnClicked();
        return;
    }
    m_pMaxBtn->setChecked(true);
    m_bMaximized = true;
    emit sig_maxBtnClicked();
}
