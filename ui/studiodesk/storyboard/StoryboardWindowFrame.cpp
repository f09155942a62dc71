/*
 * Builds the title bar and footer and keeps pointers to the controls that change later. The
 * setters use those pointers directly, so the build methods come first: setTitle and setSummary
 * need the title bar, setStartEnabled needs the footer, setLocked and prepareToShow need both.
 * Button clicks leave as signals, while the captions switch goes straight to SettingsDataManager,
 * and prepareToShow reads that setting back.
 */
#include "StoryboardWindowFrame.h"

#include "studiodesk/storyboard/StoryboardRowBuilder.h"
#include "studiodesk/storyboard/SvgIconButton.h"

#include "SettingsDataManager.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The frame's texts belong to the editor window's translations.
QString frameTr(const char *text)
{
    return QCoreApplication::translate("CurrentSceneStoryboardWindow", text);
}

}  // namespace

StoryboardWindowFrame::StoryboardWindowFrame(QObject *parent)
    : QObject(parent)
{
}

// The bar is made without a parent, so it belongs to the caller until a layout or parent takes it.
QWidget *StoryboardWindowFrame::buildTitleBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("storyboardTitleBar"));
    // The rows fill this exactly: 16 margin, 40 icon, 16 spacing, 24 summary and 16 margin make
    // 112.
    bar->setFixedHeight(112);
    auto *layout = new QVBoxLayout(bar);
    layout->setContentsMargins(32, 16, 32, 16);
    layout->setSpacing(16);

    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(12);
    auto *icon = new QLabel(bar);
    icon->setObjectName(QStringLiteral("storyboardIcon"));
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    applySvgIconToLabel(icon, StoryboardRowBuilder::iconPath("storyboard_ai_color_block.svg"));
    titleRow->addWidget(icon, 0, Qt::AlignVCenter);
    m_titleLabel = new QLabel(bar);
    m_titleLabel->setObjectName(QStringLiteral("storyboardTitle"));
    titleRow->addWidget(m_titleLabel, 0, Qt::AlignVCenter);
    titleRow->addStretch();
    auto *close = new QPushButton(bar);
    close->setObjectName(QStringLiteral("storyboardCloseButton"));
    close->setFixedSize(20, 20);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral(
        "QPushButton { background: transparent; border-image: url(:/surface/resources/surface/common/close.png); }"
        "QPushButton:hover { background: transparent; border-image: url(:/surface/resources/surface/common/close_hover.png); }"));
    connect(close, &QPushButton::clicked, this, &StoryboardWindowFrame::closeClicked);
    titleRow->addWidget(close, 0, Qt::AlignVCenter);
    layout->addLayout(titleRow);

    auto *summaryRow = new QWidget(bar);
    summaryRow->setFixedHeight(24);
    auto *summaryLayout = new QHBoxLayout(summaryRow);
    summaryLayout->setContentsMargins(0, 0, 0, 0);
    summaryLayout->setSpacing(12);
    m_summaryLabel = new QLabel(summaryRow);
    m_summaryLabel->setObjectName(QStringLiteral("storyboardSummary"));
    m_summaryLabel->setTextFormat(Qt::RichText);
    // Ignored keeps a long scene name from widening the window; the stretch of 1 below gives the
    // label the space left over.
    m_summaryLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    summaryLayout->addWidget(m_summaryLabel, 1, Qt::AlignVCenter);
    auto *captionsLabel = new QLabel(frameTr("Generate captions"), summaryRow);
    captionsLabel->setObjectName(QStringLiteral("storyboardGenerateCaptionsLabel"));
    summaryLayout->addWidget(captionsLabel, 0, Qt::AlignVCenter);
    m_generateCaptionsSwitch = new QCheckBox(summaryRow);
    m_generateCaptionsSwitch->setObjectName(QStringLiteral("storyboardGenerateCaptions"));
    m_generateCaptionsSwitch->setFixedSize(32, 16);
    // Aligns the switch by its own 32 x 16 box and not by the style's layout rectangle, which can
    // differ.
    m_generateCaptionsSwitch->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    m_generateCaptionsSwitch->setCursor(Qt::PointingHandCursor);
    m_generateCaptionsSwitch->setAccessibleName(frameTr("Generate captions"));
    // Set before toggled is connected, so this starting value is not written to the settings.
    m_generateCaptionsSwitch->setChecked(true);
    captionsLabel->setBuddy(m_generateCaptionsSwitch);
    summaryLayout->addWidget(m_generateCaptionsSwitch, 0, Qt::AlignVCenter);
    layout->addWidget(summaryRow);
    connect(m_generateCaptionsSwitch, &QCheckBox::toggled, this, [](bool checked) {
        SettingsDataManager *settings = SettingsDataManager::Instance();
        settings->setBurnSubtitleEnabled(checked);
        settings->saveSettingsConfig();
    });
    return bar;
}

QWidget *StoryboardWindowFrame::buildFooter()
{
    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("storyboardFooter"));
    // The 40 px buttons and the two 18 px margins add up to 76; a change to one needs a change
    // here.
    footer->setFixedHeight(76);
    auto *layout = new QHBoxLayout(footer);
    layout->setContentsMargins(32, 18, 32, 18);
    layout->setSpacing(10);
    layout->addStretch(1);
    m_syncButton = new SvgIconButton(frameTr("Sync content areas"), footer);
    m_syncButton->setObjectName(QStringLiteral("storyboardSyncContentAreas"));
    m_syncButton->setMinimumWidth(116);
    m_syncButton->setFixedHeight(40);
    m_syncButton->setSvgIcon(StoryboardRowBuilder::iconPath("refresh_content_areas.svg"), QSize(18, 18), Qt::AlignHCenter);
    m_syncButton->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_syncButton);
    m_startButton = new QPushButton(frameTr("Automatic recording"), footer);
    m_startButton->setObjectName(QStringLiteral("storyboardStartButton"));
    m_startButton->setCursor(Qt::PointingHandCursor);
    m_startButton->setMinimumWidth(132);
    m_startButton->setFixedHeight(40);
    layout->addWidget(m_startButton);
    connect(m_syncButton, &QPushButton::clicked, this, &StoryboardWindowFrame::syncClicked);
    // The state is read when the click arrives, so startClicked does not leave while the button is
    // disabled.
    connect(m_startButton, &QPushButton::clicked, this, [this] {
        if (m_startButton->isEnabled())
            emit startClicked();
    });
    return footer;
}

void StoryboardWindowFrame::setTitle(const QString &text)
{
    m_titleLabel->setText(text);
}

// Zero takes the plural text, as in "Scene: Intro (0 content areas)".
void StoryboardWindowFrame::setSummary(const QString &sceneName, int contentAreaCount)
{
    const QString text = contentAreaCount == 1 ? frameTr("Scene: %1 (%2 content area)")
                                               : frameTr("Scene: %1 (%2 content areas)");
    // The label is rich text: a scene named with markup is shown as typed.
    m_summaryLabel->setText(text.arg(sceneName.toHtmlEscaped()).arg(contentAreaCount));
}

// The start button is left alone; it follows setStartEnabled.
void StoryboardWindowFrame::setLocked(bool locked)
{
    m_syncButton->setEnabled(!locked);
    m_generateCaptionsSwitch->setEnabled(!locked);
}

void StoryboardWindowFrame::setStartEnabled(bool enabled)
{
    m_startButton->setEnabled(enabled);
}

void StoryboardWindowFrame::prepareToShow()
{
    {
        // Without the blocker a changed value would emit toggled, and the setting just read would
        // be written and saved again.
        const QSignalBlocker blocker(m_generateCaptionsSwitch);
        m_generateCaptionsSwitch->setChecked(SettingsDataManager::Instance()->isBurnSubtitleEnabled());
    }
    // Polishing applies the style sheet's font; measured earlier, the text could get the width of
    // another font.
    m_startButton->ensurePolished();
    // A 90 px text gives 118 and stays at 132; a 120 px text gives 148.
    m_startButton->setMinimumWidth(std::max(132, m_startButton->fontMetrics().horizontalAdvance(m_startButton->text()) + 28));
    m_syncButton->ensurePolished();
    // The 50 holds 14 px of sheet padding on each side and the 18 px icon, with 4 px left for gap
    // and border.
    m_syncButton->setMinimumWidth(std::max(116, m_syncButton->fontMetrics().horizontalAdvance(m_syncButton->text()) + 50));
}
