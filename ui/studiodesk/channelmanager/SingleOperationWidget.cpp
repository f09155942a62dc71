#include "SingleOperationWidget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace {

struct OperationLook
{
    int code;
    const char *caption;
    const char *icon;
};

// Caption and icon of every operation code.
const OperationLook kOperationLooks[] = {
    {1, QT_TRANSLATE_NOOP("SingleOperationWidget", "Document Channel"), ":/resources/common_icons/file.png"},
    {2, QT_TRANSLATE_NOOP("SingleOperationWidget", "Camera Channel"), ":/resources/common_icons/camera.png"},
    {3, QT_TRANSLATE_NOOP("SingleOperationWidget", "Settings"), ":/res/resources/newui/mainui/settings20.png"},
    {4, QT_TRANSLATE_NOOP("SingleOperationWidget", "Rename"), ":/resources/common_icons/rename.png"},
    {5, QT_TRANSLATE_NOOP("SingleOperationWidget", "Duplicate"), ":/resources/common_icons/copy.png"},
    {6, QT_TRANSLATE_NOOP("SingleOperationWidget", "Delete"), ":/res/resources/newui/mainui/delete20.png"},
    {7, QT_TRANSLATE_NOOP("SingleOperationWidget", "Delete Scene"), ":/resources/common_icons/delete.png"},
    {8, QT_TRANSLATE_NOOP("SingleOperationWidget", "Edit Camera"), ":/resources/common_icons/rename.png"},
    {9, QT_TRANSLATE_NOOP("SingleOperationWidget", "Delete"), ":/resources/common_icons/delete.png"},
    {10, QT_TRANSLATE_NOOP("SingleOperationWidget", "Camera"), ":/surface/resources/surface/common/icon_camera.png"},
    {11, QT_TRANSLATE_NOOP("SingleOperationWidget", "Settings"), ":/surface/resources/surface/common/icon_camera.png"},
    {12, QT_TRANSLATE_NOOP("SingleOperationWidget", "Delete"), ":/surface/resources/surface/channel/delete.png"},
    {13, QT_TRANSLATE_NOOP("SingleOperationWidget", "From Computer"),
     ":/surface/resources/surface/common/icon_local.png"},
    {14, QT_TRANSLATE_NOOP("SingleOperationWidget", "From Drive"), ":/surface/resources/surface/common/icon_drive.png"},
    {15, QT_TRANSLATE_NOOP("SingleOperationWidget", "Audio"), ":/resources/common_icons/setting.png"},
    {16, QT_TRANSLATE_NOOP("SingleOperationWidget", "Video"), ":/resources/common_icons/setting.png"},
    {17, QT_TRANSLATE_NOOP("SingleOperationWidget", "Settings"), ":/surface/resources/surface/channel/avsettings.png"},
    {18, QT_TRANSLATE_NOOP("SingleOperationWidget", "Delete"), ":/surface/resources/surface/channel/delete.png"},
    {19, QT_TRANSLATE_NOOP("SingleOperationWidget", "Delete"), ":/surface/resources/surface/channel/delete.png"},
    {20, QT_TRANSLATE_NOOP("SingleOperationWidget", "Share Screen"),
     ":/surface/resources/surface/channel/icon_screen.png"},
    {21, QT_TRANSLATE_NOOP("SingleOperationWidget", "Stop sharing"),
     ":/surface/resources/surface/channel/icon_share_stop.png"},
    {22, QT_TRANSLATE_NOOP("SingleOperationWidget", "Delete"), ":/resources/common_icons/delete.png"},
    {23, QT_TRANSLATE_NOOP("SingleOperationWidget", "Bring to front"), ":/resources/common_icons/totop.png"},
    {24, QT_TRANSLATE_NOOP("SingleOperationWidget", "Send to back"), ":/resources/common_icons/tobottom.png"},
    {26, QT_TRANSLATE_NOOP("SingleOperationWidget", "Screen mirroring"),
     ":/surface/resources/surface/channel/icon_air.png"},
    {27, QT_TRANSLATE_NOOP("SingleOperationWidget", "Settings"), ":/surface/resources/surface/common/icon_camera.png"},
    {28, QT_TRANSLATE_NOOP("SingleOperationWidget", "Media"), ":/surface/resources/surface/common/medialib.png"},
    {29, QT_TRANSLATE_NOOP("SingleOperationWidget", "IP Camera"), ":/res/resources/newui/mainui/icon_ipcamera.svg"},
    {30, QT_TRANSLATE_NOOP("SingleOperationWidget", "Bring Forward"), ":/res/resources/newui/channel/forward.png"},
    {31, QT_TRANSLATE_NOOP("SingleOperationWidget", "Send Backward"), ":/res/resources/newui/channel/backward.png"},
};

const OperationLook *lookOf(int code)
{
    for (const OperationLook &look : kOperationLooks) {
        if (look.code == code)
            return &look;
    }
    return nullptr;
}

const char kCameraIcon[] = ":/surface/resources/surface/common/icon_camera.png";
const char kArrowIcon[] = ":/surface/resources/surface/common/icon_right.png";
const int kContentRowWidth = 206;
const int kMinimumRowWidth = 134;
const int kIconSize = 20;

} // namespace

SingleOperationWidget::SingleOperationWidget(int operationType, QWidget *parent, bool hasSubMenu, int width)
    : QWidget(parent)
    , m_iOperationType(operationType)
    , m_bHasSubMenu(hasSubMenu)
    , m_iFixedWidth(width)
{
    initUI();
    updateOperationContent();
}

SingleOperationWidget::SingleOperationWidget(QString text, QVariant data, QWidget *parent)
    : QWidget(parent)
    , m_iOperationType(ContentRow)
    , m_strText(text)
    , m_data(data)
    , m_bContentRow(true)
{
    initUI();
    updateOperationContent();
}

void SingleOperationWidget::initUI()
{
    if (m_bContentRow) {
        setFixedWidth(kContentRowWidth);
    } else if (m_iFixedWidth <= 0) {
        setMinimumWidth(kMinimumRowWidth);
        setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        setFixedWidth(m_iFixedWidth);
    }
    setFixedHeight(kRowHeight);
    setObjectName(QStringLiteral("SingleOperationWidget"));
    setStyleSheet(styleSheetForState(QStringLiteral("normal")));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    m_pIconLabel = new QLabel(this);
    m_pIconLabel->setFixedSize(kIconSize, kIconSize);
    layout->addWidget(m_pIconLabel);
    m_pIconLabel->setVisible(!m_bContentRow);

    // Content rows show device names: plain text only.
    m_pCaptionLabel = new QLabel(this);
    m_pCaptionLabel->setTextFormat(Qt::PlainText);
    if (!m_bContentRow)
        m_pCaptionLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pCaptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pCaptionLabel->setStyleSheet(QStringLiteral("color:#111111; font-size:14px;"));
    // Elided to whatever width the row leaves it, never widening the row.
    m_pCaptionLabel->setMinimumWidth(1);
    m_pCaptionLabel->installEventFilter(this);
    layout->addWidget(m_pCaptionLabel);

    if (m_bHasSubMenu) {
        m_pArrowLabel = new QLabel(this);
        m_pArrowLabel->setFixedSize(kIconSize, kIconSize);
        layout->addWidget(m_pArrowLabel);
    }
}

QString SingleOperationWidget::caption() const
{
    if (m_bContentRow)
        return m_strText;
    const OperationLook *look = lookOf(m_iOperationType);
    return look ? QCoreApplication::translate("SingleOperationWidget", look->caption) : QString();
}

void SingleOperationWidget::updateOperationContent()
{
    const OperationLook *look = m_bContentRow ? nullptr : lookOf(m_iOperationType);
    m_strIconPath = m_bContentRow ? QString::fromLatin1(kCameraIcon)
                                  : (look ? QString::fromLatin1(look->icon) : QString());
    const QString path = m_strIconPath;
    if (path.indexOf(QLatin1String(".svg"), 1) > 0)
        m_pIconLabel->setStyleSheet(QStringLiteral("QLabel{background:transparent; image:url(%1)}").arg(path));
    else
        m_pIconLabel->setStyleSheet(QStringLiteral("QLabel{ border-image:url(%1)}").arg(path));
    if (m_strText.isEmpty())
        m_strText = caption();
    elideCaption();
    if (m_pArrowLabel) {
        const QPixmap arrow(QString::fromLatin1(kArrowIcon));
        if (!arrow.isNull())
            m_pArrowLabel->setPixmap(
                arrow.scaled(arrow.size() / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

// Always from the full text, so a widened row shows more of it again.
void SingleOperationWidget::elideCaption()
{
    if (!m_pCaptionLabel)
        return;
    m_pCaptionLabel->setText(
        m_pCaptionLabel->fontMetrics().elidedText(m_strText, Qt::ElideRight, m_pCaptionLabel->width()));
}

void SingleOperationWidget::setIconPicture(const QString &path)
{
    const QPixmap picture(path);
    if (!picture.isNull())
        m_pIconLabel->setPixmap(picture.scaled(picture.size() / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void SingleOperationWidget::setItemDisabled(bool disabled)
{
    m_bDisabled = disabled;
    if (m_iOperationType == Duplicate) {
        setIconPicture(disabled ? QStringLiteral(":/resources/common_icons/copy_disable.png")
                                : QStringLiteral(":/resources/common_icons/copy.png"));
        m_pCaptionLabel->setStyleSheet(disabled ? QStringLiteral("color:#C5C6C6; font-size:14px;")
                                                : QStringLiteral("color:#191B1A; font-size:14px;"));
    } else if (m_iOperationType == ContentRow && disabled) {
        m_pCaptionLabel->setStyleSheet(QStringLiteral("color:#808080; font-size:14px;"));
    }
    update();
}

QString SingleOperationWidget::styleSheetForState(const QString &state)
{
    const QString colour = state.compare(QLatin1String("hover"), Qt::CaseInsensitive) == 0
                               ? QStringLiteral("#F4F4F4")
                               : QStringLiteral("#FFFFFF");
    return QStringLiteral("QWidget#SingleOperationWidget{ background-color:%1; \n   border-radius:3px; \n}")
        .arg(colour);
}

void SingleOperationWidget::setBackgroundStyle(const QString &state)
{
    setStyleSheet(styleSheetForState(state));
    update();
}

void SingleOperationWidget::enterEvent(QEvent *event)
{
    if (!m_bDisabled) {
        setBackgroundStyle(QStringLiteral("hover"));
        if (m_bHasSubMenu)
            emit signalShowSubMenus(m_iOperationType);
        else
            emit signalHideSubMenus(m_iOperationType);
    }
    QWidget::enterEvent(event);
}

void SingleOperationWidget::leaveEvent(QEvent *event)
{
    setBackgroundStyle(QStringLiteral("normal"));
    if (m_bHasSubMenu)
        emit signalHideSubMenus(m_iOperationType);
    QWidget::leaveEvent(event);
}

void SingleOperationWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !m_bDisabled)
        m_pressPos = event->pos();
}

void SingleOperationWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_bDisabled)
        return;
    m_releasePos = event->pos();
    if ((m_releasePos - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
        return;
    if (m_bHasSubMenu)
        emit signalShowSubMenus(m_iOperationType);
    else if (m_bContentRow)
        emit signalSelectContent(m_strText, m_data);
    else
        emit signalClickOperation(m_iOperationType);
}

void SingleOperationWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

bool SingleOperationWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pCaptionLabel && event->type() == QEvent::Resize)
        elideCaption();
    return QWidget::eventFilter(watched, event);
}
