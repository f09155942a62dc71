#include "CWechatMiniPrograms.h"

#include "SettingsDataManager.h"
#include "VyoServicesConfig.h"
#include "VyoUtils.h"
#include "platform/ServiceAddress.h"

#include <QColor>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QPointer<CWechatMiniPrograms> &sharedPanel()
{
    static QPointer<CWechatMiniPrograms> panel;
    return panel;
}

QLabel *centredLabel(QWidget *parent, int pixelSize, int weight, int height, const char *style)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    label->setFixedHeight(height);
    label->setStyleSheet(QLatin1String(style));
    return label;
}

} // namespace

CWechatMiniPrograms::CWechatMiniPrograms(QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/surface/resources/surface/publish/miniprograms.png"), 17, 14, 19,
                                  22, true, true, parent)
{
    setObjectName(QStringLiteral("CWechatMiniPrograms"));
    setFixedSize(400, 347);
    m_pMainLayout = new QVBoxLayout(this);
    m_pMainLayout->setContentsMargins(29, 26, 31, 54);
    m_pMainLayout->setSpacing(0);
    m_pMainLayout->addWidget(buildTitleRow());
    m_pMainLayout->addSpacing(24);
    m_pMainLayout->addWidget(buildContent());
    installEventFilter(this);
}

QWidget *CWechatMiniPrograms::buildTitleRow()
{
    auto *row = new QWidget(this);
    row->setFixedHeight(22);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignCenter);
    QLabel *title = centredLabel(row, 16, QFont::Medium, 22, "background:transparent;color:#22252A;");
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title->setText(tr("Ocuvi Mini Programs"));
    auto *closeButton = new QPushButton(row);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setFixedSize(16, 16);
    closeButton->setCursor(Qt::PointingHandCursor);
    closeButton->setStyleSheet(
        QStringLiteral("background:transparent;border:none;"
                       "image:url(:/surface/resources/surface/publish/miniclose.svg);"));
    connect(closeButton, &QPushButton::clicked, this, [this] {
        if (!SettingsDataManager::Instance()->isZoomView() && parentWidget())
            parentWidget()->show();
        hide();
    });
    layout->addWidget(title, 2);
    layout->addWidget(closeButton, 1, Qt::AlignRight);
    return row;
}

QWidget *CWechatMiniPrograms::buildContent()
{
    auto *content = new QWidget(this);
    content->setFixedSize(340, 221);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignCenter);
    QLabel *explanation = centredLabel(content, 14, QFont::Normal, 20, "background:transparent;color:#353538;");
    explanation->setText(tr("Encrypted sharing of cloud videos, without downloads"));
    QLabel *code = centredLabel(content, 12, QFont::Normal, 160, "background:transparent;");
    code->setObjectName(QStringLiteral("qrCode"));
    const QString address = codeAddress();
    QPixmap picture;
    if (!address.isEmpty() && picture.loadFromData(VyoUtils::genQrCode(address, 4, QColor(0x22, 0x25, 0x2A)), "PNG"))
        code->setPixmap(picture.scaled(160, 160, Qt::KeepAspectRatio, Qt::FastTransformation));
    else
        code->setText(tr("The mini program is not available here"));
    QLabel *hint = centredLabel(content, 12, QFont::Normal, 17, "background:transparent;color:#8f8f91;");
    hint->setText(tr("Scan with WeChat"));
    layout->addWidget(explanation, 1);
    layout->addStretch(1);
    layout->addWidget(code, 4);
    layout->addWidget(hint, 1);
    return content;
}

QString CWechatMiniPrograms::codeAddress()
{
    const VyoServicesConfig services = VyoServicesConfig::load();
    QString address = services.serviceUrl(QStringLiteral("miniProgram"));
    if (address.isEmpty())
        address = services.siteUrl().toString();
    return !address.isEmpty() && ServiceAddress::isAllowed(QUrl(address, QUrl::StrictMode)) ? address : QString();
}

CWechatMiniPrograms *CWechatMiniPrograms::panelAt(QWidget *anchor)
{
    QPointer<CWechatMiniPrograms> &panel = sharedPanel();
    if (!panel)
        panel = new CWechatMiniPrograms(anchor);
    if (anchor)
        panel->move(anchor->mapToGlobal(QPoint(0, 0)));
    return panel;
}

bool CWechatMiniPrograms::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::WindowDeactivate) {
        hide();
        return true;
    }
    return BaseMoveDialogWithBackImage::eventFilter(watched, event);
}
