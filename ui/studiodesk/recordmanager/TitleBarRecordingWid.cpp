/*
 * Builds a small fixed-size window around one picture button and passes the button's click
 * straight on as sig_showRecordClipUI. Everything is set up in the constructor and nothing changes
 * afterwards. Because of WA_DeleteOnClose, whoever keeps a pointer to it must drop that pointer
 * once the window closes.
 */
#include "TitleBarRecordingWid.h"

#include "SettingsDataManager.h"
#include "vyocommonlib/widgets/CustomPictureBtn.h"

#include <QVBoxLayout>

TitleBarRecordingWid::TitleBarRecordingWid(QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/surface/resources/surface/recordpreview/pickdownbk.png"), 0, 0, 0,
                                  0, true, true, parent)
{
    setFixedSize(194, 40);
    setAttribute(Qt::WA_DeleteOnClose);
    // Only the plain "en" interface has the longer caption.
    const bool english = SettingsDataManager::Instance()->getLanguage() == QLatin1String("en");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 4, 50, 19);
    m_pPillBtn = new CustomPictureBtn(this);
    m_pPillBtn->setObjectName(QStringLiteral("pausedPill"));
    m_pPillBtn->setFixedSize(136, 26);
    m_pPillBtn->setFocusPolicy(Qt::NoFocus);
    // The caption ends left of the arrow in both layouts: 20 + 90 = 110 or 33 + 70 = 103, and the
    // arrow starts at 115.
    m_pPillBtn->setCustomText(tr("Record Paused"), english ? QRect(20, 0, 90, 26) : QRect(33, 0, 70, 26));
    m_pPillBtn->setFontColor(QColor(QRgb(0xFFFFFF)));
    QFont font;
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    m_pPillBtn->setFont(font);
    m_pPillBtn->setCustomImg(QStringLiteral(":/surface/resources/surface/recordpreview/pickdownarrow.png"),
                             QRect(115, 9, 12, 12));
    m_pPillBtn->setStyleSheet(QStringLiteral("background:transparent;"));
    layout->addWidget(m_pPillBtn);
    connect(m_pPillBtn, &QPushButton::clicked, this, &TitleBarRecordingWid::sig_showRecordClipUI);
}
