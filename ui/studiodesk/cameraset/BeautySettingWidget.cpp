#include "BeautySettingWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/cameraset/CameraSetBackgroundStore.h"
#include "studiodesk/ChannelInfo.h"
#include "studiodesk/channelmanager/cameradialog/CameraDialogSliderTable.h"
#include "studiodesk/channelmanager/CustomImageNodeWidget.h"
#include "studiodesk/channelmanager/CustomOperationNodeWidget.h"
#include "studiodesk/channelmanager/dialogparts/OlderDialogRow.h"
#include "studiodesk/ScenarioInfoManager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>

namespace {

using BeautyKind = BeautySettingWidget::BeautyRowKind;

// Each row: the camera dialog's row it looks like, where its values go.
struct BeautyRow
{
    BeautyKind kind;
    CameraSliderKind look;
    const char *name;
    void (BridgeConnector::*announce)(int, int, int);
    void (ScenarioInfoManager::*store)(int, int, int);
};

const BeautyRow kBeautyRows[] = {
    {BeautyKind::Smooth, CameraSliderKind::Smooth, "grinding", &BridgeConnector::signalGridingValueChanged,
     &ScenarioInfoManager::setChannelGrinding},
    {BeautyKind::Whitening, CameraSliderKind::Whitening, "whiten", &BridgeConnector::signalWhitenValueChanged,
     &ScenarioInfoManager::setChannelWhiten},
    {BeautyKind::FaceSlimming, CameraSliderKind::FaceSlimming, "thinFace", &BridgeConnector::signalThinFaceValueChanged,
     &ScenarioInfoManager::setChannelThinFace},
};

const BeautyRow &rowOf(BeautyKind kind) { return kBeautyRows[int(kind) - 1]; }

const QSize kBeautyStickerSize(76, 46);

} // namespace

BeautySettingWidget::BeautySettingWidget(int sceneIndex, int channelIndex, QWidget *parent)
    : QWidget(parent)
    , m_iSceneIndex(sceneIndex)
    , m_iChannelIndex(channelIndex)
{
    initUI();
    // The sliders are connected after loading, so opening announces nothing.
    loadBeautySettings();
    initConnections();
}

BeautySettingWidget::~BeautySettingWidget() = default;

QSlider *BeautySettingWidget::slider(BeautyRowKind kind) const { return m_sliders[int(kind) - 1]; }

QLineEdit *BeautySettingWidget::valueBox(BeautyRowKind kind) const { return m_edits[int(kind) - 1]; }

void BeautySettingWidget::initUI()
{
    setFocusPolicy(Qt::ClickFocus);
    setFocus();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 20, 0, 0);
    layout->setSpacing(0);
    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setWidgetResizable(true);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Shown while the pointer is over the area.
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->installEventFilter(this);
    m_pScrollArea->setStyleSheet(QStringLiteral(
        "QScrollArea{border:none; background:#FFFFFF;}"
        " QScrollBar:vertical{width:9px; background:#FFFFFF; margin:0px; border:none;}"
        " QScrollBar::handle:vertical{background:#C2C3CE; min-height:31px; border-radius:4px;}"
        " QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical{height:0px;}"
        " QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical{background:none;}"));
    layout->addWidget(m_pScrollArea);
    m_pContentWidget = new QWidget;
    m_pContentWidget->setStyleSheet(QStringLiteral("background-color: #ffffff;"));
    initContentWidget();
    m_pScrollArea->setWidget(m_pContentWidget);
}

void BeautySettingWidget::initContentWidget()
{
    auto *layout = new QVBoxLayout(m_pContentWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(24);
    auto *rows = new QVBoxLayout;
    rows->setContentsMargins(16, 0, 7, 0);
    rows->setSpacing(7);
    for (const BeautyRow &row : kBeautyRows)
        rows->addWidget(createBeautyRow(m_pContentWidget, row.kind));
    layout->addLayout(rows);
    connect(valueBox(BeautyKind::Smooth), &QLineEdit::editingFinished, this,
            &BeautySettingWidget::slotGrindingValueEditOver);
    connect(valueBox(BeautyKind::Whitening), &QLineEdit::editingFinished, this,
            &BeautySettingWidget::slotWhitenValueEditOver);
    connect(valueBox(BeautyKind::FaceSlimming), &QLineEdit::editingFinished, this,
            &BeautySettingWidget::slotThinFaceEditOver);
    auto *stickers = new QWidget(m_pContentWidget);
    createStickerArea(stickers);
    layout->addWidget(stickers);
    layout->addStretch();
}

QWidget *BeautySettingWidget::createBeautyRow(QWidget *parent, BeautyRowKind kind)
{
    const BeautyRow &wiring = rowOf(kind);
    const CameraSliderRow *look = CameraDialogSliderTable::row(wiring.look);
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(QString::fromLatin1(wiring.name) + QStringLiteral("Slider"));
    slider->setRange(look->minimum, look->maximum);
    slider->setStyleSheet(olderSliderStyle());
    slider->installEventFilter(this);
    QLineEdit *edit = nullptr;
    QWidget *row = olderDialogSliderRow(parent, QCoreApplication::translate("NewCameraSettingDialog", look->caption),
                                        slider, edit, QString::fromLatin1(look->accepted), this);
    edit->setObjectName(QString::fromLatin1(wiring.name) + QStringLiteral("Edit"));
    m_sliders[int(kind) - 1] = slider;
    m_edits[int(kind) - 1] = edit;
    return row;
}

// Three tiles a row: "no sticker", then the installed stickers by path.
void BeautySettingWidget::createStickerArea(QWidget *area)
{
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(13, 0, 7, 0);
    layout->setSpacing(10);
    auto *caption = new QLabel(tr("Dynamic"), area);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    caption->setStyleSheet(QStringLiteral("QLabel{color:#454A6C; font-size:14px;}"));
    layout->addWidget(caption);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(1);
    grid->setVerticalSpacing(5);
    layout->addLayout(grid);
    m_stickerTiles.adopt(grid);
    auto *none = new CustomOperationNodeWidget(QStringLiteral(":/resources/channels/no_image.png"), kBeautyStickerSize,
                                               QColor(QStringLiteral("#F7F7F7")), 4, 8, 12, 0, QString(), area);
    none->setSelectedFrameImage(QStringLiteral(":/resources/channels/dynamicsticker_border.png"));
    m_stickerTiles.append(none);
    const QStringList stickers = CameraSetBackgroundStore::dynamicStickers(QCoreApplication::applicationDirPath());
    for (const QString &sticker : stickers)
        m_stickerTiles.append(
            new CustomImageNodeWidget(sticker, kBeautyStickerSize, CustomImageNodeWidget::Sticker, 4, 8, 12, area));
    for (int i = 0; i < m_stickerTiles.count(); ++i)
        connect(m_stickerTiles.at(i), &CustomImageNodeWidget::signalItemClicked, this,
                &BeautySettingWidget::slotSelectedSticker);
}

// A channel the store does not hold leaves the defaults of an empty one.
void BeautySettingWidget::loadBeautySettings()
{
    ChannelInfo channel;
    ScenarioInfoManager::getInstance()->getChannelInfo(m_iSceneIndex, m_iChannelIndex, channel);
    const BeautySettings &beauty = channel.beautySettings;
    const int stored[kRowCount] = {beauty.grinding, beauty.whiten, beauty.thinface};
    for (int i = 0; i < kRowCount; ++i) {
        m_sliders[i]->setValue(stored[i]);
        m_edits[i]->setText(QString::number(m_sliders[i]->value()));
    }
    selectSticker(m_stickerTiles.find(beauty.dynamicStickerSel), true);
}

void BeautySettingWidget::initConnections()
{
    connect(slider(BeautyKind::Smooth), &QSlider::valueChanged, this, &BeautySettingWidget::slotGridingValueChanged);
    connect(slider(BeautyKind::Whitening), &QSlider::valueChanged, this, &BeautySettingWidget::slotWhitenValueChanged);
    connect(slider(BeautyKind::FaceSlimming), &QSlider::valueChanged, this,
            &BeautySettingWidget::slotThinFaceValueChanged);
}

void BeautySettingWidget::slotGridingValueChanged(int value) { valueChanged(BeautyKind::Smooth, value); }
void BeautySettingWidget::slotWhitenValueChanged(int value) { valueChanged(BeautyKind::Whitening, value); }
void BeautySettingWidget::slotThinFaceValueChanged(int value) { valueChanged(BeautyKind::FaceSlimming, value); }
void BeautySettingWidget::slotGrindingValueEditOver() { editOver(BeautyKind::Smooth); }
void BeautySettingWidget::slotWhitenValueEditOver() { editOver(BeautyKind::Whitening); }
void BeautySettingWidget::slotThinFaceEditOver() { editOver(BeautyKind::FaceSlimming); }

// Every value while dragging: the hub first, then the store.
void BeautySettingWidget::valueChanged(BeautyRowKind kind, int value)
{
    const BeautyRow &wiring = rowOf(kind);
    valueBox(kind)->setText(QString::number(value));
    emit(BridgeConnector::getInstance()->*wiring.announce)(m_iSceneIndex, m_iChannelIndex, value);
    (ScenarioInfoManager::getInstance()->*wiring.store)(m_iSceneIndex, m_iChannelIndex, value);
}

// Return and focus-out; the same number again changes nothing.
void BeautySettingWidget::editOver(BeautyRowKind kind)
{
    setFocus();
    QLineEdit *edit = valueBox(kind);
    if (edit->text().isEmpty())
        edit->setText(QString::number(slider(kind)->value()));
    else
        slider(kind)->setValue(edit->text().toInt());
}

void BeautySettingWidget::slotSelectedSticker(int index) { selectSticker(index, false); }

void BeautySettingWidget::selectSticker(int index, bool bSilent)
{
    if (!m_stickerTiles.moveSelection(m_iCurStickerIndex, index) || bSilent)
        return;
    const QString path = m_stickerTiles.at(index)->imagePath();
    emit BridgeConnector::getInstance()->signalDynamicStickerChanged(m_iSceneIndex, m_iChannelIndex, path);
    ScenarioInfoManager::getInstance()->setChannelDynamicSticker(m_iSceneIndex, m_iChannelIndex, path);
}

bool BeautySettingWidget::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusOut:
        for (int i = 0; i < kRowCount; ++i) {
            if (watched == m_edits[i])
                editOver(BeautyKind(i + 1));
        }
        break;
    case QEvent::Wheel:
        // The wheel scrolls the page, never a value.
        for (QSlider *slider : m_sliders) {
            if (watched == slider) {
                event->ignore();
                return true;
            }
        }
        break;
    case QEvent::Enter:
    case QEvent::Leave:
        if (watched == m_pScrollArea)
            m_pScrollArea->setVerticalScrollBarPolicy(event->type() == QEvent::Enter ? Qt::ScrollBarAsNeeded
                                                                                     : Qt::ScrollBarAlwaysOff);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
