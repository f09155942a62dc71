#include "ContentItemTagWidget.h"

#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/SupportedFileType.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

const int kItemTagWidth = 156;
const int kItemTagHeight = 22;
const int kItemTagButtonSize = 14;

struct KindIcon
{
    int kind;
    const char *key;
};

// Tested in this order: the source kind first, then the file kind.
const KindIcon kSourceIcons[] = {
    {SourceType::LocalCamera, "camera"}, {SourceType::NetworkCamera, "ipcamera"}, {SourceType::AirPlayMirror, "air"},
    {SourceType::AndroidMirror, "air"},      {SourceType::SharedScreen, "screen"}, {SourceType::SharedWindow, "screen"},
    {SourceType::Audio, "audio"},        {SourceType::Video, "video"},
};
const KindIcon kFileIcons[] = {
    {SupportedFileType::EBook, "epub"},         {SupportedFileType::CloudEBook, "epub"},
    {SupportedFileType::Pdf, "pdf"},            {SupportedFileType::CloudPdf, "pdf"},
    {SupportedFileType::Picture, "image"},      {SupportedFileType::CloudPicture, "image"},
    {SupportedFileType::WebpPicture, "image"},  {SupportedFileType::AnimatedPicture, "image"},
    {SupportedFileType::SlideShow, "ppt"},      {SupportedFileType::CloudSlideShow, "ppt"},
    {SupportedFileType::WordDocument, "word"},  {SupportedFileType::CloudWordDocument, "word"},
};

bool offersSettings(int sourceType)
{
    switch (sourceType) {
    case SourceType::LocalCamera:
    case SourceType::Video:
    case SourceType::Audio:
        return true;
    case SourceType::AirPlayMirror:
    case SourceType::AndroidMirror:
        return SettingsDataManager::Instance()->isEnableAirSettings();
    default:
        return false;
    }
}

QString itemTagButtonStyle(const QString &folder, const char *plain, const char *hover)
{
    return QStringLiteral("QPushButton{border:none; background:transparent; image:url(%1%2);}"
                          "QPushButton:hover{image:url(%1%3);}")
        .arg(folder, QLatin1String(plain), QLatin1String(hover));
}

} // namespace

ContentItemTagWidget::ContentItemTagWidget(const int &sourceType, const int &fileType, const QString &name,
                                           const QString &ext, QWidget *parent)
    : QWidget(parent)
    , m_iSourceType(sourceType)
    , m_iFileType(fileType)
    , m_strName(ext.isEmpty() ? name : QStringLiteral("%1.%2").arg(name, ext))
    , m_strIconFolder(QStringLiteral(":/res/resources/newui/channel/"))
{
    setFixedSize(kItemTagWidth, kItemTagHeight);
    initUI();
    installEventFilter(this);
}

ContentItemTagWidget::~ContentItemTagWidget()
{
    qInfo() << "TTTTTTT===destruct the ContentItemTagWidget : " << m_strName;
}

QString ContentItemTagWidget::iconKey(int sourceType, int fileType)
{
    for (const KindIcon &icon : kSourceIcons) {
        if (icon.kind == sourceType)
            return QLatin1String(icon.key);
    }
    for (const KindIcon &icon : kFileIcons) {
        if (icon.kind == fileType)
            return QLatin1String(icon.key);
    }
    return QString();
}

QString ContentItemTagWidget::getIconStyle() const
{
    const QString key = iconKey(m_iSourceType, m_iFileType);
    // Without a key the label stays empty rather than naming a missing picture.
    if (key.isEmpty()) {
        qInfo() << "source type or file type unexpected!";
        return QStringLiteral("QLabel{ background:transparent;}");
    }
    return QStringLiteral("QLabel{ background:transparent; image:url(%1%2_flag.svg);}").arg(m_strIconFolder, key);
}

void ContentItemTagWidget::initUI()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    m_pIconLabel = new QLabel(this);
    m_pIconLabel->setObjectName(QStringLiteral("iconLabel"));
    m_pIconLabel->setFixedSize(16, 16);
    m_pIconLabel->setStyleSheet(getIconStyle());
    layout->addWidget(m_pIconLabel, 0, Qt::AlignVCenter);

    m_pNameLabel = new QLabel(this);
    m_pNameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_pNameLabel->setTextFormat(Qt::PlainText);
    m_pNameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_nameFont.setFamily(font().family());
    m_nameFont.setPixelSize(12);
    m_pNameLabel->setFont(m_nameFont);
    m_pNameLabel->setStyleSheet(QStringLiteral("QLabel{background:transparent; border:none; color:#222222;}"));
    m_pNameLabel->installEventFilter(this);
    layout->addWidget(m_pNameLabel, 0, Qt::AlignVCenter);

    initOperationWidget();
    layout->addWidget(m_pOperationWidget, 0, Qt::AlignVCenter);
}

QPushButton *ContentItemTagWidget::addOperationButton(const QString &name, const QString &style)
{
    auto *button = new QPushButton(m_pOperationWidget);
    button->setObjectName(name);
    button->setFixedSize(kItemTagButtonSize, kItemTagButtonSize);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(style);
    m_pOperationWidget->layout()->addWidget(button);
    m_pOperationWidget->layout()->setAlignment(button, Qt::AlignVCenter);
    return button;
}

void ContentItemTagWidget::initOperationWidget()
{
    m_pOperationWidget = new QWidget(this);
    m_pOperationWidget->setObjectName(QStringLiteral("operationBar"));
    auto *layout = new QHBoxLayout(m_pOperationWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    if (m_iSourceType == SourceType::MultiPageDocument) {
        m_pPagesButton = addOperationButton(
            QStringLiteral("pagesButton"),
            QStringLiteral("QPushButton{border:none; background:transparent; image:url(%1spread.svg);}"
                           "QPushButton:hover{image:url(%1spread_hover.svg);}"
                           "QPushButton:checked{image:url(%1shrink.svg);}"
                           "QPushButton:checked:hover{image:url(%1shrink_hover.svg);}")
                .arg(m_strIconFolder));
        m_pPagesButton->setCheckable(true);
        m_pPagesButton->setFocusPolicy(Qt::NoFocus);
        connect(m_pPagesButton, &QPushButton::clicked, this, [this](bool checked) { emit signalShowPages(checked); });
    }
    m_pSettingsButton = addOperationButton(QStringLiteral("settingsButton"), itemTagButtonStyle(m_strIconFolder, "settings14.svg", "settings14_hover.svg"));
    connect(m_pSettingsButton, &QPushButton::clicked, this, &ContentItemTagWidget::signalShowSettings);
    m_pDeleteButton = addOperationButton(QStringLiteral("deleteButton"), itemTagButtonStyle(m_strIconFolder, "delete14.svg", "delete14_hover.svg"));
    connect(m_pDeleteButton, &QPushButton::clicked, this, &ContentItemTagWidget::signalDeleteSource);

    const bool settings = offersSettings(m_iSourceType);
    m_pSettingsButton->setVisible(settings);
    const bool twoButtons = settings || m_pPagesButton;
    m_pOperationWidget->setFixedWidth(twoButtons ? 2 * kItemTagButtonSize + 6 : kItemTagButtonSize);
    m_pOperationWidget->hide();
}

void ContentItemTagWidget::setPagesButtonChecked(bool checked)
{
    if (m_pPagesButton)
        m_pPagesButton->setChecked(checked);
}

void ContentItemTagWidget::setOperationWidgetVisible(bool visible)
{
    if (m_pOperationWidget)
        m_pOperationWidget->setVisible(visible);
}

void ContentItemTagWidget::updateNameText()
{
    if (!m_pNameLabel)
        return;
    const QString elided = QFontMetrics(m_nameFont).elidedText(m_strName, Qt::ElideMiddle, m_pNameLabel->width());
    qInfo() << "TTTTTTT===will update name text : " << m_strName;
    m_pNameLabel->setText(elided);
}

void ContentItemTagWidget::setName(const QString &name)
{
    m_strName = name;
    updateNameText();
}

bool ContentItemTagWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pNameLabel && event->type() == QEvent::Resize)
        updateNameText();
    if (watched == this && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_bPressed = true;
            m_ptPress = mouse->pos();
        }
    }
    if (watched == this && event->type() == QEvent::MouseButtonRelease && m_bPressed) {
        m_bPressed = false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if ((mouse->pos() - m_ptPress).manhattanLength() < QApplication::startDragDistance())
            emit signalTagClicked();
    }
    return QWidget::eventFilter(watched, event);
}
