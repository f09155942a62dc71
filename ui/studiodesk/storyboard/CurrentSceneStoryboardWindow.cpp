#include "CurrentSceneStoryboardWindow.h"

#include "AutoRecordWindowChrome.h"
#include "CurrentSceneAutoRecordScriptCheck.h"
#include "CurrentSceneStoryboardUtils.h"
#include "NarrationPopupEditor.h"
#include "SourceThumbnailButton.h"
#include "StoryboardDragHandle.h"
#include "StoryboardHeaderView.h"
#include "StoryboardRowMenu.h"
#include "StoryboardTableFrameOverlay.h"
#include "StoryboardWindowStyle.h"
#include "SvgIconButton.h"

#include "SettingsDataManager.h"
#include "VyoConfirmDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

namespace {

const int kNarrationLimit = 300;
const int kSegmentRowHeight = 80;
const int kSegmentColumnWidth = 72;
const int kNarrationMinWidth = 192;
const int kPostPauseWidth = 90;
const int kChannelMinWidth = 96;

const char *const kIconDir = ":/res/resources/surface/current_scene_auto_record/";

QString storyboardIcon(const char *name)
{
    return QLatin1String(kIconDir) + QLatin1String(name);
}

QString visibilityStyle(bool visible)
{
    const QString name = visible ? QStringLiteral("visible") : QStringLiteral("unvisible");
    return QStringLiteral("QPushButton { border: none; background: transparent; image: url(:/res/resources/newui/channel/%1.svg); }"
                          "QPushButton:hover { image: url(:/res/resources/newui/channel/%1_hover.svg); }")
        .arg(name);
}

// A table cell; the style sheet gives every cell the same white ground.
QWidget *newCell()
{
    auto *cell = new QWidget;
    cell->setObjectName(QStringLiteral("storyboardCell"));
    return cell;
}

void repolish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

QString postPauseText(const std::optional<qint64> &ms)
{
    return QString::number(static_cast<double>(ms.value_or(0)) / 1000.0, 'f', 1);
}

}  // namespace

CurrentSceneStoryboardWindow::CurrentSceneStoryboardWindow(QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/resources/channels/cloud_bg.png"), 47, 37, 47, 63, true, true,
                                  parent)
{
    setObjectName(QStringLiteral("currentSceneStoryboardWindow"));
    setWindowModality(Qt::NonModal);
    setFixedSize(1342, 734);
    setRectOfCanDrag(QRect(31, 21, 1280, 72));
    QFont windowFont(QStringLiteral("Microsoft YaHei"));
    windowFont.setStyleStrategy(QFont::PreferAntialias);
    setFont(windowFont);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(31, 21, 31, 47);
    root->setSpacing(0);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("storyboardPanel"));
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    root->addWidget(panel, 0);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    panelLayout->addWidget(buildTitleBar());

    m_validationLabel = new QLabel(panel);
    m_validationLabel->setObjectName(QStringLiteral("storyboardValidation"));
    m_validationLabel->setWordWrap(true);
    m_validationLabel->setTextFormat(Qt::PlainText);
    m_validationLabel->setContentsMargins(32, 6, 32, 6);
    m_validationLabel->hide();
    panelLayout->addWidget(m_validationLabel, 0);

    auto *tableRow = new QHBoxLayout;
    tableRow->setContentsMargins(32, 0, 32, 0);
    m_tableArea = new QWidget(panel);
    m_tableArea->setObjectName(QStringLiteral("storyboardTableArea"));
    m_tableArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    tableRow->addWidget(m_tableArea, 0);
    panelLayout->addLayout(tableRow, 1);

    m_table = new QTableWidget(m_tableArea);
    m_table->setObjectName(QStringLiteral("storyboardTable"));
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setShowGrid(true);
    m_table->setGridStyle(Qt::SolidLine);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_table->verticalHeader()->hide();
    auto *header = new StoryboardHeaderView(Qt::Horizontal, m_table);
    header->setSettingsHandler([this](int section, const QRect &rect) {
        const int i = section - 1;
        if (i >= 0 && i < m_columnChannels.size())
            emit requestChannelSettings(m_document.sceneId, m_columnChannels.at(i).channelId, rect);
    });
    m_table->setHorizontalHeader(header);
    header->setFixedHeight(40);
    m_table->setGeometry(0, 0, 1216, 478);

    m_frameOverlay = new StoryboardTableFrameOverlay(m_tableArea);
    m_frameOverlay->setObjectName(QStringLiteral("storyboardTableFrameOverlay"));
    m_frameOverlay->setGeometry(m_tableArea->rect());
    m_frameOverlay->show();

    m_addRowButton = new QPushButton(QStringLiteral("%1 %2").arg(QChar(0xFF0B), tr("Add segment")), m_table->viewport());
    m_addRowButton->setObjectName(QStringLiteral("addStoryboardRow"));
    m_addRowButton->setCursor(Qt::PointingHandCursor);
    m_addRowButton->hide();

    panelLayout->addWidget(buildFooter(), 0);

    m_narrationPopup = new NarrationPopupEditor(this);
    m_narrationPopup->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    m_narrationPopup->setAttribute(Qt::WA_TranslucentBackground);
    m_narrationPopup->setObjectName(QStringLiteral("narrationExpandedEditor"));
    m_narrationPopup->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_narrationPopup->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_narrationPopup->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_narrationPopup->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_narrationPopup->setTabChangesFocus(true);
    m_narrationPopup->document()->setDocumentMargin(0);
    configureAutoRecordCustomWindowChrome(m_narrationPopup, 0);
    m_narrationPopup->hide();

    connect(m_generateCaptionsSwitch, &QCheckBox::toggled, this, [](bool checked) {
        SettingsDataManager *settings = SettingsDataManager::Instance();
        settings->setBurnSubtitleEnabled(checked);
        settings->saveSettingsConfig();
    });
    connect(m_narrationPopup, &QPlainTextEdit::textChanged, this, [this] {
        if (applyNarrationPopupText())
            emit documentChanged(m_document);
    });
    connect(m_addRowButton, &QPushButton::clicked, this, [this] { insertRowBelow(m_document.rows.size() - 1); });
    const auto scrolled = [this] {
        closeNarrationPopup();
        placeAddRowButtonAndFrame();
    };
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(m_syncButton, &QPushButton::clicked, this, &CurrentSceneStoryboardWindow::requestContentAreaSync);
    connect(m_startButton, &QPushButton::clicked, this, [this] {
        if (m_startButton->isEnabled())
            emit startRecordingRequested(m_document);
    });

    setStyleSheet(storyboardWindowStyleSheet());
    configureAutoRecordWindowChrome(this, 72, QStringLiteral("custom"));
}

QWidget *CurrentSceneStoryboardWindow::buildTitleBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("storyboardTitleBar"));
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
    applySvgIconToLabel(icon, storyboardIcon("storyboard_ai_color_block.svg"));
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
    connect(close, &QPushButton::clicked, this, &QWidget::close);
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
    m_summaryLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    summaryLayout->addWidget(m_summaryLabel, 1, Qt::AlignVCenter);
    auto *captionsLabel = new QLabel(tr("Generate captions"), summaryRow);
    captionsLabel->setObjectName(QStringLiteral("storyboardGenerateCaptionsLabel"));
    summaryLayout->addWidget(captionsLabel, 0, Qt::AlignVCenter);
    m_generateCaptionsSwitch = new QCheckBox(summaryRow);
    m_generateCaptionsSwitch->setObjectName(QStringLiteral("storyboardGenerateCaptions"));
    m_generateCaptionsSwitch->setFixedSize(32, 16);
    m_generateCaptionsSwitch->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    m_generateCaptionsSwitch->setCursor(Qt::PointingHandCursor);
    m_generateCaptionsSwitch->setAccessibleName(tr("Generate captions"));
    m_generateCaptionsSwitch->setChecked(true);
    captionsLabel->setBuddy(m_generateCaptionsSwitch);
    summaryLayout->addWidget(m_generateCaptionsSwitch, 0, Qt::AlignVCenter);
    layout->addWidget(summaryRow);
    return bar;
}

QWidget *CurrentSceneStoryboardWindow::buildFooter()
{
    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("storyboardFooter"));
    footer->setFixedHeight(76);
    auto *layout = new QHBoxLayout(footer);
    layout->setContentsMargins(32, 18, 32, 18);
    layout->setSpacing(10);
    layout->addStretch(1);
    m_syncButton = new SvgIconButton(tr("Sync content areas"), footer);
    m_syncButton->setObjectName(QStringLiteral("storyboardSyncContentAreas"));
    m_syncButton->setMinimumWidth(116);
    m_syncButton->setFixedHeight(40);
    m_syncButton->setSvgIcon(storyboardIcon("refresh_content_areas.svg"), QSize(18, 18), Qt::AlignHCenter);
    m_syncButton->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_syncButton);
    m_startButton = new QPushButton(tr("Automatic recording"), footer);
    m_startButton->setObjectName(QStringLiteral("storyboardStartButton"));
    m_startButton->setCursor(Qt::PointingHandCursor);
    m_startButton->setMinimumWidth(132);
    m_startButton->setFixedHeight(40);
    layout->addWidget(m_startButton);
    return footer;
}

// ---- rows

void CurrentSceneStoryboardWindow::buildRow(int r, const CurrentSceneStoryboardRow &row)
{
    m_table->setRowHeight(r, kSegmentRowHeight);
    m_table->setCellWidget(r, 0, buildIndexCell(r));
    for (int c = 0; c < m_columnChannels.size(); ++c)
        m_table->setCellWidget(r, c + 1, buildChannelCell(row, m_columnChannels.at(c)));
    m_table->setCellWidget(r, m_columnChannels.size() + 1, buildNarrationCell(r, row));
    m_table->setCellWidget(r, m_columnChannels.size() + 2, buildPostPauseCell(r, row));
    refreshRowNarrationTools(r);
}

QWidget *CurrentSceneStoryboardWindow::buildIndexCell(int r)
{
    QWidget *cell = newCell();
    auto *cellLayout = new QHBoxLayout(cell);
    cellLayout->setContentsMargins(0, 0, 0, 0);
    cellLayout->setSpacing(0);
    auto *controls = new QWidget(cell);
    controls->setObjectName(QStringLiteral("storyboardIndexControls"));
    controls->setFixedSize(52, 24);
    auto *layout = new QHBoxLayout(controls);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *handle = new StoryboardDragHandle(controls);
    handle->setObjectName(QStringLiteral("storyboardDragIcon"));
    handle->setReleaseHandler([this, r](const QPoint &global) {
        const int target = m_table->rowAt(m_table->viewport()->mapFromGlobal(global).y());
        if (isValidRow(target))
            moveRow(r, target);
    });
    layout->addWidget(handle);
    auto *number = new QLabel(QStringLiteral("%1").arg(r + 1, 2, 10, QLatin1Char('0')), controls);
    number->setStyleSheet(QStringLiteral("color: #414754; font-size: 12px; font-weight: 600;"));
    number->setAlignment(Qt::AlignCenter);
    layout->addWidget(number);
    auto *actions = new QToolButton(controls);
    actions->setObjectName(QStringLiteral("storyboardRowActionIcon"));
    const QString iconPath = storyboardIcon("storyboard_row_actions.svg");
    actions->setProperty("svgIconPath", iconPath);
    actions->setStyleSheet(QStringLiteral("QToolButton { image: url(%1); }").arg(iconPath));
    actions->setCursor(Qt::PointingHandCursor);
    actions->setFixedSize(14, 16);
    connect(actions, &QToolButton::clicked, this,
            [this, r, actions] { showRowMenu(r, actions->mapToGlobal(QPoint(0, actions->height()))); });
    layout->addWidget(actions);
    cellLayout->addWidget(controls, 0, Qt::AlignCenter);
    return cell;
}

QWidget *CurrentSceneStoryboardWindow::buildChannelCell(const CurrentSceneStoryboardRow &row,
                                                        const CurrentSceneStoryboardChannel &channel)
{
    CurrentSceneStoryboardChannelState state;
    for (const CurrentSceneStoryboardChannelState &candidate : row.channelStates) {
        if (candidate.channelId == channel.channelId) {
            state = candidate;
            break;
        }
    }
    const int pageCount = state.visible ? sourceOptionPageCount(channel.channelId, state.sourceId) : 0;
    const bool hasSource = state.visible && !state.sourceId.isEmpty();
    const int page = state.pageNum.value_or(1);

    QWidget *cell = newCell();
    auto *cellLayout = new QVBoxLayout(cell);
    cellLayout->setContentsMargins(5, 5, 5, 5);
    auto *inner = new QWidget(cell);
    inner->setFixedSize(84, 68);
    auto *layout = new QVBoxLayout(inner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    cellLayout->addWidget(inner, 0, Qt::AlignCenter);

    auto *thumbnail = new SourceThumbnailButton(inner);
    thumbnail->setFixedSize(82, 48);
    thumbnail->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    if (hasSource) {
        thumbnail->setObjectName(QStringLiteral("sourcePreviewButton"));
        thumbnail->setCursor(Qt::PointingHandCursor);
        thumbnail->setIconSize(QSize(82, 48));
        thumbnail->setAccessibleName(tr("Preview material"));
        thumbnail->setProperty("sourceThumbnailChannelId", channel.channelId);
        thumbnail->setProperty("sourceThumbnailSourceId", state.sourceId);
        thumbnail->setProperty("sourceThumbnailPageNumber", page);
        const CurrentSceneSourceOption *option = findSourceOption(channel.channelId, state.sourceId);
        thumbnail->setSourceOption(option ? *option : CurrentSceneSourceOption(), page, pageCount >= 2);
        auto *hover = new QPushButton(thumbnail);
        hover->setObjectName(QStringLiteral("sourcePreviewHoverArea"));
        hover->setGeometry(0, 0, 82, pageCount < 2 ? 48 : 32);
        hover->setCursor(Qt::PointingHandCursor);
        hover->setAccessibleName(tr("Preview material"));
        hover->setStyleSheet(QStringLiteral("border:none;background:transparent;"));
        hover->setProperty("sourcePreviewChannelId", channel.channelId);
        hover->setProperty("sourcePreviewSourceId", state.sourceId);
        hover->setProperty("sourcePreviewDefaultPage", page);
        if (pageCount > 1) {
            auto *pageButton = new QPushButton(thumbnail);
            pageButton->setObjectName(QStringLiteral("pageChangeButton"));
            pageButton->setGeometry(0, 32, 82, 16);
            pageButton->setCursor(Qt::PointingHandCursor);
            pageButton->setAccessibleName(tr("Select page"));
            pageButton->setStyleSheet(QStringLiteral("border:none;background:transparent;color:#596173;font-size:9px;"));
            auto *strip = new QLabel(pageButton);
            strip->setObjectName(QStringLiteral("sourcePageStrip"));
            strip->setGeometry(0, 0, 82, 16);
            strip->setStyleSheet(QStringLiteral("background:transparent;"));
            strip->setAttribute(Qt::WA_TransparentForMouseEvents);
            auto *count = new QLabel(QStringLiteral("%1 / %2").arg(page).arg(pageCount), strip);
            count->setObjectName(QStringLiteral("sourcePageCount"));
            count->setGeometry(6, 0, 40, 16);
            count->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            count->setStyleSheet(QStringLiteral("background:transparent;color:#737B88;font-size:9px;"));
            count->setAttribute(Qt::WA_TransparentForMouseEvents);
            auto *action = new QLabel(tr("Page"), strip);
            action->setObjectName(QStringLiteral("sourcePageAction"));
            action->setGeometry(50, 0, 27, 16);
            action->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            action->setStyleSheet(QStringLiteral("background:transparent;color:#596273;font-size:9px;"));
            action->setAttribute(Qt::WA_TransparentForMouseEvents);
            pageButton->raise();
        }
    } else {
        thumbnail->setObjectName(QStringLiteral("storyboardSourceHidden"));
        thumbnail->setFocusPolicy(Qt::NoFocus);
        thumbnail->setAttribute(Qt::WA_TransparentForMouseEvents);
        thumbnail->showPlaceholder();
        thumbnail->setToolTip(state.visible ? tr("No material selected") : tr("Hidden in this segment"));
    }
    layout->addWidget(thumbnail, 0, Qt::AlignLeft);

    auto *strip = new QWidget(inner);
    strip->setObjectName(QStringLiteral("storyboardSourceActions"));
    strip->setFixedSize(84, 18);
    auto *change = new QPushButton(strip);
    change->setObjectName(QStringLiteral("sourceChangeButton"));
    change->setGeometry(0, 0, 60, 18);
    change->setCursor(Qt::PointingHandCursor);
    change->setAccessibleName(tr("Change"));
    const QString rowId = row.rowId;
    const QString channelId = channel.channelId;
    connect(change, &QPushButton::clicked, this, [this, rowId, channelId] { emit requestSourceSelection(rowId, channelId); });
    auto *changeIcon = new QLabel(strip);
    changeIcon->setObjectName(QStringLiteral("sourceChangeIcon"));
    changeIcon->setGeometry(0, 0, 18, 18);
    applySvgIconToLabel(changeIcon, QStringLiteral(":/surface/resources/surface/current_scene_auto_record/source_replace.svg"));
    changeIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *changeText = new QLabel(tr("Change"), strip);
    changeText->setObjectName(QStringLiteral("sourceChangeText"));
    changeText->setGeometry(18, 0, 42, 18);
    changeText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    changeText->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *visibility = new QPushButton(strip);
    visibility->setObjectName(QStringLiteral("sourceVisibilityButton"));
    visibility->setGeometry(66, 0, 18, 18);
    visibility->setCursor(Qt::PointingHandCursor);
    visibility->setStyleSheet(visibilityStyle(state.visible));
    visibility->setAccessibleName(state.visible ? tr("Hide content area in this segment")
                                                : tr("Show content area in this segment"));
    connect(visibility, &QPushButton::clicked, this, [this, rowId, channel] { toggleVisibility(rowId, channel); });
    layout->addWidget(strip, 0, Qt::AlignLeft);
    return cell;
}

QWidget *CurrentSceneStoryboardWindow::buildNarrationCell(int r, const CurrentSceneStoryboardRow &row)
{
    QWidget *cell = newCell();
    auto *cellLayout = new QVBoxLayout(cell);
    cellLayout->setContentsMargins(8, 5, 8, 12);
    cellLayout->setSpacing(0);
    const int width = std::max(m_table->columnWidth(m_columnChannels.size() + 1) - 16, 160);
    auto *block = new QWidget(cell);
    block->setObjectName(QStringLiteral("storyboardNarrationBlock"));
    block->setFixedSize(width, 63);
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    cellLayout->addWidget(block, 0, Qt::AlignVCenter);

    auto *editor = new QPlainTextEdit(block);
    editor->setObjectName(QStringLiteral("narrationEditor"));
    editor->setPlaceholderText(tr("Enter narration for this segment"));
    editor->setPlainText(row.narrationDraft.text);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    editor->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    editor->setTabChangesFocus(true);
    editor->document()->setDocumentMargin(0);
    editor->setFixedSize(width, 36);
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Text, QColor(QStringLiteral("#303640")));
    palette.setColor(QPalette::PlaceholderText, QColor(QStringLiteral("#A0A8B5")));
    editor->setPalette(palette);
    connect(editor, &QPlainTextEdit::textChanged, this, [this, r, editor] {
        if (!isValidRow(r))
            return;
        CurrentSceneNarrationDraft &narration = m_document.rows[r].narrationDraft;
        const QString text = editor->toPlainText();
        if (text == narration.text)
            return;
        narration.text = text;
        clearGeneratedNarration(narration);
        clearTransientStatusError();
        m_rowNarrationStatus.remove(m_document.rows.at(r).rowId);
        refreshRowNarrationTools(r);
        updateStartButtonEnabled();
    });
    layout->addWidget(editor);

    auto *tools = new QWidget(block);
    tools->setObjectName(QStringLiteral("storyboardNarrationTools"));
    tools->setFixedHeight(22);
    auto *toolLayout = new QHBoxLayout(tools);
    toolLayout->setContentsMargins(0, 0, 0, 0);
    toolLayout->setSpacing(0);
    auto *voice = new SvgIconButton(tools);
    voice->setObjectName(QStringLiteral("voiceSelector"));
    voice->setCursor(Qt::PointingHandCursor);
    voice->setFixedSize(112, 22);
    voice->setSvgIcon(storyboardIcon("narration_voice.svg"), QSize(14, 14), Qt::AlignLeft);
    auto *dropdown = new QLabel(voice);
    dropdown->setObjectName(QStringLiteral("narrationVoiceDropdown"));
    dropdown->setGeometry(99, 9, 7, 5);
    dropdown->setAttribute(Qt::WA_TransparentForMouseEvents);
    applySvgIconToLabel(dropdown, storyboardIcon("narration_dropdown.svg"));
    toolLayout->addWidget(voice);
    toolLayout->addSpacing(8);
    auto *status = new QLabel(tools);
    status->setObjectName(QStringLiteral("narrationStatus"));
    QPalette statusPalette = status->palette();
    statusPalette.setColor(QPalette::WindowText, QColor(QStringLiteral("#737B88")));
    status->setPalette(statusPalette);
    toolLayout->addWidget(status);
    toolLayout->addStretch();
    auto *preview = new SvgIconButton(tools);
    preview->setObjectName(QStringLiteral("narrationPreview"));
    preview->setCursor(Qt::PointingHandCursor);
    preview->setSvgIcon(storyboardIcon("narration_preview.svg"), QSize(14, 14), Qt::AlignHCenter);
    preview->setText(!row.narrationDraft.assetId.isEmpty() && row.narrationDraft.assetId == m_previewingAssetId
                         ? tr("Stop")
                         : tr("Preview"));
    const QFontMetrics metrics(preview->font());
    const auto fitting = [&metrics](const QStringList &withIcon, int minimum) {
        int widest = minimum;
        for (const QString &text : withIcon)
            widest = std::max(widest, metrics.horizontalAdvance(text) + 14 + 16);
        return widest;
    };
    preview->setFixedSize(fitting({tr("Preview"), tr("Stop")}, 50), 22);
    connect(preview, &QPushButton::clicked, this, [this, r] { previewNarration(r); });
    toolLayout->addWidget(preview);
    toolLayout->addSpacing(6);
    auto *generate = new SvgIconButton(tools);
    generate->setObjectName(QStringLiteral("narrationGenerate"));
    generate->setCursor(Qt::PointingHandCursor);
    generate->setFixedSize(fitting({tr("Generate"), tr("Generating..."), tr("Retry"), tr("Regenerate")}, 82), 22);
    connect(generate, &QPushButton::clicked, this, [this, r] { requestGeneration(r); });
    toolLayout->addWidget(generate);
    toolLayout->addStretch();
    layout->addWidget(tools);
    return cell;
}

QWidget *CurrentSceneStoryboardWindow::buildPostPauseCell(int r, const CurrentSceneStoryboardRow &row)
{
    QWidget *cell = newCell();
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(9, 0, 9, 0);
    auto *editor = new QLineEdit(cell);
    editor->setObjectName(QStringLiteral("postPauseEditor"));
    editor->setAlignment(Qt::AlignCenter);
    editor->setFixedSize(72, 30);
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    editor->setFont(font);
    editor->setProperty("dirty", false);
    editor->setProperty("invalid", false);
    // No validator: it would refuse "1.26" and "-1" as typed, and the editor
    // rounds the first and marks the second instead.
    editor->setText(postPauseText(row.postPauseMs));
    connect(editor, &QLineEdit::textEdited, this, [this, r, editor](const QString &text) {
        editor->setProperty("dirty", true);
        const std::optional<qint64> ms = parsePostPauseSeconds(text);
        editor->setProperty("invalid", !ms.has_value());
        bool changed = false;
        if (ms && isValidRow(r)) {
            CurrentSceneStoryboardRow &target = m_document.rows[r];
            changed = target.postPauseMs.value_or(-1) != *ms;
            target.postPauseMs = *ms;
        }
        repolish(editor);
        clearTransientStatusError();
        updateStartButtonEnabled();
        if (changed)
            emit documentChanged(m_document);
    });
    connect(editor, &QLineEdit::editingFinished, this, [editor] {
        const std::optional<qint64> ms = parsePostPauseSeconds(editor->text());
        if (!ms)
            return;
        editor->setText(postPauseText(ms));
        editor->setProperty("dirty", false);
    });
    layout->addWidget(editor);
    return cell;
}

void CurrentSceneStoryboardWindow::refreshRowNarrationTools(int r)
{
    if (!isValidRow(r))
        return;
    QWidget *cell = m_table->cellWidget(r, m_columnChannels.size() + 1);
    if (!cell)
        return;
    auto *voice = cell->findChild<SvgIconButton *>(QStringLiteral("voiceSelector"));
    auto *status = cell->findChild<QLabel *>(QStringLiteral("narrationStatus"));
    auto *preview = cell->findChild<SvgIconButton *>(QStringLiteral("narrationPreview"));
    auto *generate = cell->findChild<SvgIconButton *>(QStringLiteral("narrationGenerate"));
    const CurrentSceneStoryboardRow &row = m_document.rows.at(r);
    const CurrentSceneNarrationDraft &narration = row.narrationDraft;
    const bool available = isVoiceAvailable(narration.voiceId);
    const bool voiceUnavailable = m_voiceListState == 2 && !narration.voiceId.isEmpty() && !available;
    const bool generated = hasGeneratedNarration(narration);
    const bool ready = isNonBlank(narration.text) && available;
    const QString rowStatus = m_rowNarrationStatus.value(row.rowId);
    const QString generatingMarker = tr("Generating audio...");

    QString voiceName = narration.lastKnownVoiceDisplayName;
    for (const CurrentSceneTtsVoice &offered : m_voices) {
        if (offered.voiceId == narration.voiceId)
            voiceName = offered.name;
    }
    voice->setText(voiceName.isEmpty() ? tr("Select voice") : voiceName);

    status->setToolTip(QString());
    QString statusText;
    if (rowStatus == generatingMarker) {
        generate->setText(tr("Generating..."));
        generate->setEnabled(false);
        generate->setVisible(true);
    } else if (generated) {
        statusText = QStringLiteral("%1s").arg(QString::number(static_cast<double>(*narration.assetDurationMs) / 1000.0, 'f', 1));
        generate->setText(tr("Regenerate"));
        generate->setSvgIcon(QString(), QSize(), Qt::AlignHCenter);
        generate->setEnabled(ready);
        generate->setVisible(true);
    } else if (voiceUnavailable) {
        statusText = tr("Voice unavailable");
        generate->setVisible(false);
    } else if (!rowStatus.isEmpty()) {
        statusText = status->fontMetrics().elidedText(rowStatus, Qt::ElideRight, 120);
        status->setToolTip(rowStatus);
        generate->setText(tr("Retry"));
        generate->setVisible(ready);
        generate->setEnabled(ready);
    } else {
        generate->setText(tr("Generate"));
        generate->setVisible(ready);
        generate->setEnabled(ready);
    }
    if (!generated)
        generate->setSvgIcon(storyboardIcon("narration_generate.svg"), QSize(14, 14), Qt::AlignHCenter);
    generate->setProperty("primaryAction", !generated);
    repolish(generate);
    status->setText(statusText);
    status->setVisible(!statusText.isEmpty());
    preview->setVisible(generated);
}

void CurrentSceneStoryboardWindow::refreshAllNarrationTools()
{
    for (int r = 0; r < m_document.rows.size(); ++r)
        refreshRowNarrationTools(r);
    updateStartButtonEnabled();
    updateSceneTitle();
}

void CurrentSceneStoryboardWindow::requestGeneration(int r)
{
    commitRowEditors();
    if (!isValidRow(r))
        return;
    const CurrentSceneStoryboardRow &row = m_document.rows.at(r);
    if (row.narrationDraft.text.size() > kNarrationLimit) {
        showNarrationTooLong(row.rowId);
        return;
    }
    if (!isNonBlank(row.narrationDraft.text) || !isVoiceAvailable(row.narrationDraft.voiceId))
        return;
    emit requestNarrationGenerate(row.rowId, row.narrationDraft.text, row.narrationDraft.voiceId);
}

void CurrentSceneStoryboardWindow::previewNarration(int r)
{
    if (!isValidRow(r))
        return;
    const CurrentSceneStoryboardRow &row = m_document.rows.at(r);
    if (!hasGeneratedNarration(row.narrationDraft))
        return;
    if (row.narrationDraft.assetId == m_previewingAssetId) {
        emit requestNarrationStopPreview();
        return;
    }
    if (!m_previewVoiceId.isEmpty()) {
        setVoicePreviewIdle();
        emit requestVoicePreviewStop();
    }
    emit requestNarrationPreview(row.rowId, row.narrationDraft.assetId);
}

void CurrentSceneStoryboardWindow::showNarrationTooLong(const QString &rowId)
{
    m_rowNarrationStatus.remove(rowId);
    VyoConfirmDialog notice(this, tr("Narration is too long"),
                            tr("Narration cannot exceed 300 characters. Split it into multiple segments and try again."),
                            VyoConfirmDialog::ConfirmAndCancel, false, tr("Got it"),
                            QCoreApplication::translate("VyoConfirmDialog", "cancel"), true, QSize(420, 210), false);
    notice.exec();
}

void CurrentSceneStoryboardWindow::toggleVisibility(const QString &rowId, const CurrentSceneStoryboardChannel &channel)
{
    const int r = rowIndexOf(rowId);
    if (r < 0)
        return;
    CurrentSceneStoryboardRow &row = m_document.rows[r];
    auto state = std::find_if(row.channelStates.begin(), row.channelStates.end(),
                              [&channel](const CurrentSceneStoryboardChannelState &s) { return s.channelId == channel.channelId; });
    if (state == row.channelStates.end())
        return;
    if (state->visible) {
        state->visible = false;
        state->sourceId.clear();
        state->pageNum.reset();
    } else {
        state->visible = true;
        state->sourceId.clear();
        state->pageNum.reset();
        if (!channel.currentSourceId.isEmpty() && findSourceOption(channel.channelId, channel.currentSourceId)) {
            state->sourceId = channel.currentSourceId;
            const int pages = sourceOptionPageCount(channel.channelId, channel.currentSourceId);
            if (pages > 0)
                state->pageNum = std::clamp(channel.currentPageNum.value_or(1), 1, pages);
        }
    }
    const bool noSource = state->visible && state->sourceId.isEmpty();
    recomputeAutomaticDuration(row, m_sceneSnapshot);
    clearTransientStatusError();
    rebuildTable();
    emit documentChanged(m_document);
    if (noSource)
        showNoAvailableSourceNotice();
}

void CurrentSceneStoryboardWindow::showNoAvailableSourceNotice()
{
    auto *notice = new VyoConfirmDialog(
        this, QCoreApplication::translate("CurrentSceneStoryboardCoordinator", "Notice"),
        tr("No content source is available to display. Please add one manually."), VyoConfirmDialog::ConfirmAndCancel,
        true, QCoreApplication::translate("CurrentSceneStoryboardCoordinator", "OK"),
        QCoreApplication::translate("VyoConfirmDialog", "cancel"), true, QSize(420, 210), false);
    notice->setObjectName(QStringLiteral("noAvailableSourceNotice"));
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->show();
}

// ---- row structure

void CurrentSceneStoryboardWindow::showRowMenu(int r, const QPoint &position)
{
    auto *menu = new StoryboardRowMenu({tr("Insert segment above"), tr("Insert segment below"), tr("Delete segment")},
                                       {QStringLiteral(":/res/resources/newui/channel/add.svg"),
                                        QStringLiteral(":/res/resources/newui/channel/add.svg"),
                                        QStringLiteral(":/res/resources/newui/mainui/delete20.svg")},
                                       this);
    menu->setActionHandler([this, r](int item) {
        if (item == 0)
            insertRowAbove(r);
        else if (item == 1)
            insertRowBelow(r);
        else if (item == 2)
            deleteRow(r);
    });
    menu->move(position);
    menu->show();
    menu->raise();
}

CurrentSceneStoryboardRow CurrentSceneStoryboardWindow::makeNewRow(int templateRow) const
{
    CurrentSceneStoryboardRow row;
    row.rowId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (isValidRow(templateRow)) {
        const CurrentSceneStoryboardRow &source = m_document.rows.at(templateRow);
        row.durationMode = source.durationMode;
        row.durationMs = source.durationMs;
        row.postPauseMs = source.postPauseMs;
        row.channelStates = source.channelStates;
        row.narrationDraft.voiceId = source.narrationDraft.voiceId;
        row.narrationDraft.lastKnownVoiceDisplayName = source.narrationDraft.lastKnownVoiceDisplayName;
        return row;
    }
    for (const CurrentSceneStoryboardChannel &channel : m_sceneSnapshot.channels)
        row.channelStates.append({channel.channelId, channel.channelType, false, QString(), std::nullopt});
    return row;
}

void CurrentSceneStoryboardWindow::insertRowAbove(int r)
{
    commitRowEditors();
    const int count = m_document.rows.size();
    const int at = std::clamp(r, 0, count);
    const int templateRow = at > 0 ? at - 1 : (count > 0 ? 0 : -1);
    m_document.rows.insert(at, makeNewRow(templateRow));
    changeDocument();
}

void CurrentSceneStoryboardWindow::insertRowBelow(int r)
{
    commitRowEditors();
    const int count = m_document.rows.size();
    const int at = std::clamp(r + 1, 0, count);
    const int templateRow = count == 0 ? -1 : std::clamp(r, 0, count - 1);
    m_document.rows.insert(at, makeNewRow(templateRow));
    changeDocument();
}

void CurrentSceneStoryboardWindow::deleteRow(int r)
{
    commitRowEditors();
    if (!isValidRow(r))
        return;
    m_document.rows.removeAt(r);
    changeDocument();
}

void CurrentSceneStoryboardWindow::moveRow(int from, int to)
{
    commitRowEditors();
    if (!isValidRow(from) || !isValidRow(to) || from == to)
        return;
    m_document.rows.move(from, to);
    changeDocument();
}

void CurrentSceneStoryboardWindow::changeDocument()
{
    clearTransientStatusError();
    rebuildTable();
    emit documentChanged(m_document);
}

void CurrentSceneStoryboardWindow::setRowChannelSource(const QString &rowId, const QString &channelId,
                                                       const QString &sourceId)
{
    commitRowEditors();
    const int r = rowIndexOf(rowId);
    if (r < 0)
        return;
    CurrentSceneStoryboardRow &row = m_document.rows[r];
    auto state = std::find_if(row.channelStates.begin(), row.channelStates.end(),
                              [&channelId](const CurrentSceneStoryboardChannelState &s) { return s.channelId == channelId; });
    if (state == row.channelStates.end())
        return;
    state->visible = !sourceId.isEmpty();
    state->sourceId = sourceId;
    state->pageNum.reset();
    if (!sourceId.isEmpty() && sourceOptionPageCount(channelId, sourceId) > 0)
        state->pageNum = 1;
    clearTransientStatusError();
    recomputeAutomaticDuration(row, m_sceneSnapshot);
    rebuildTable();
    emit documentChanged(m_document);
}

void CurrentSceneStoryboardWindow::setRowChannelPage(const QString &rowId, const QString &channelId, int page)
{
    for (CurrentSceneStoryboardRow &row : m_document.rows) {
        if (row.rowId != rowId || page <= 0)
            continue;
        for (CurrentSceneStoryboardChannelState &state : row.channelStates) {
            if (state.visible && state.channelId == channelId && sourceOptionPageCount(channelId, state.sourceId) >= page)
                state.pageNum = page;
        }
    }
    changeDocument();
}

bool CurrentSceneStoryboardWindow::applyGeneratedNarration(const QString &rowId, const CurrentNarrationAssetRecord &asset)
{
    commitRowEditors();
    const int r = rowIndexOf(rowId);
    if (r < 0)
        return false;
    CurrentSceneStoryboardRow &row = m_document.rows[r];
    row.narrationDraft.assetId = asset.assetId;
    row.narrationDraft.assetDurationMs = asset.durationMs;
    row.narrationDraft.generationKey = asset.generationKey;
    recomputeAutomaticDuration(row, m_sceneSnapshot);
    clearTransientStatusError();
    m_rowNarrationStatus.remove(rowId);
    rebuildTable();
    emit documentChanged(m_document);
    return true;
}

void CurrentSceneStoryboardWindow::commitRowEditors()
{
    bool changed = applyNarrationPopupText();
    const int narrationColumn = m_columnChannels.size() + 1;
    for (int i = 0; i < m_document.rows.size(); ++i) {
        CurrentSceneStoryboardRow &row = m_document.rows[i];
        if (QWidget *cell = m_table->cellWidget(i, narrationColumn + 1)) {
            auto *pause = cell->findChild<QLineEdit *>(QStringLiteral("postPauseEditor"));
            if (pause && pause->property("dirty").toBool()) {
                const std::optional<qint64> ms = parsePostPauseSeconds(pause->text());
                if (ms && row.postPauseMs.value_or(-1) != *ms) {
                    row.postPauseMs = *ms;
                    changed = true;
                }
                pause->setProperty("dirty", false);
            }
        }
        if (QWidget *cell = m_table->cellWidget(i, narrationColumn)) {
            auto *editor = cell->findChild<QPlainTextEdit *>(QStringLiteral("narrationEditor"));
            if (editor && editor->toPlainText() != row.narrationDraft.text) {
                row.narrationDraft.text = editor->toPlainText();
                clearGeneratedNarration(row.narrationDraft);
                m_rowNarrationStatus.remove(row.rowId);
                changed = true;
            }
        }
    }
    if (changed)
        emit documentChanged(m_document);
}

CurrentSceneStoryboardDocument CurrentSceneStoryboardWindow::document()
{
    commitRowEditors();
    return m_document;
}

bool CurrentSceneStoryboardWindow::applyNarrationPopupText()
{
    if (!m_narrationPopup || !m_narrationPopup->isVisible() || !m_narrationPopupTarget)
        return false;
    const QString text = m_narrationPopup->toPlainText();
    if (text == m_narrationPopupTarget->toPlainText())
        return false;
    m_narrationPopupTarget->setPlainText(text);
    return true;
}

void CurrentSceneStoryboardWindow::closeNarrationPopup()
{
    if (!m_narrationPopup)
        return;
    const bool changed = applyNarrationPopupText();
    m_narrationPopup->hide();
    m_narrationPopupTarget.clear();
    if (changed)
        emit documentChanged(m_document);
}

// ---- table layout

void CurrentSceneStoryboardWindow::layoutColumns()
{
    QStringList labels{tr("Segment")};
    for (const CurrentSceneStoryboardChannel &channel : m_columnChannels)
        labels.append(channel.name);
    labels << tr("Narration content") << tr("Post-pause (s)");
    const int n = m_columnChannels.size();
    m_table->setColumnCount(labels.size());
    m_table->setHorizontalHeaderLabels(labels);
    auto *header = static_cast<StoryboardHeaderView *>(m_table->horizontalHeader());
    header->setChannelSections(1, n);
    header->setSectionResizeMode(QHeaderView::Fixed);
    m_table->setColumnWidth(0, kSegmentColumnWidth);

    const QFontMetrics metrics(header->font());
    const auto headerWidth = [&metrics](const QString &text) { return metrics.horizontalAdvance(text) + 46; };
    const int widest = std::max(kChannelMinWidth, headerWidth(QCoreApplication::translate("EpisodeInfoManager", "Doc area")));
    QVector<int> widths;
    int total = 0;
    for (const CurrentSceneStoryboardChannel &channel : m_columnChannels) {
        widths.append(std::clamp(headerWidth(channel.name), kChannelMinWidth, widest));
        total += widths.last();
    }
    const int viewportWidth = m_table->viewport()->width();
    const int available = std::max(0, viewportWidth - (kSegmentColumnWidth + kNarrationMinWidth + kPostPauseWidth));
    int excess = std::max(0, total - available);
    while (excess > 0) {
        bool took = false;
        for (int &width : widths) {
            if (excess == 0)
                break;
            if (width > kChannelMinWidth) {
                --width;
                --excess;
                --total;
                took = true;
            }
        }
        if (!took)
            break;
    }
    for (int i = 0; i < n; ++i)
        m_table->setColumnWidth(i + 1, widths.at(i));
    m_table->setColumnWidth(n + 1, std::max(kNarrationMinWidth, viewportWidth - (total + kSegmentColumnWidth + kPostPauseWidth)));
    m_table->setColumnWidth(n + 2, kPostPauseWidth);
    for (int c = 0; c < labels.size(); ++c)
        m_table->setColumnHidden(c, false);
    m_table->setGeometry(0, 0, m_tableArea->width(), m_tableArea->height());
}

void CurrentSceneStoryboardWindow::relayoutTable()
{
    m_table->setGeometry(m_tableArea->rect());
    layoutColumns();
    const int width = std::max(160, m_table->columnWidth(m_columnChannels.size() + 1) - 16);
    for (QWidget *block : m_table->findChildren<QWidget *>(QStringLiteral("storyboardNarrationBlock")))
        block->setFixedWidth(width);
    for (QWidget *editor : m_table->findChildren<QWidget *>(QStringLiteral("narrationEditor")))
        editor->setFixedWidth(width);
    placeAddRowButtonAndFrame();
}

void CurrentSceneStoryboardWindow::placeAddRowButtonAndFrame()
{
    if (!m_addRowButton || !m_table || m_table->rowCount() == 0)
        return;
    const int last = m_table->rowCount() - 1;
    const int top = m_table->rowViewportPosition(last);
    const int height = m_table->rowHeight(last);
    const bool inView = top < m_table->viewport()->height() && top + height > 0;
    m_addRowButton->setGeometry(0, top, m_table->viewport()->width(), height);
    m_addRowButton->setVisible(inView);
    if (inView)
        m_addRowButton->raise();
    if (m_frameOverlay) {
        m_frameOverlay->setGeometry(m_tableArea->rect());
        const int areaHeight = m_tableArea->height();
        const int content = inView ? m_addRowButton->mapTo(m_tableArea, QPoint(0, m_addRowButton->height())).y() : areaHeight;
        m_frameOverlay->setContentHeight(std::clamp(content, 0, areaHeight));
        m_frameOverlay->raise();
    }
    if (m_narrationPopup && m_narrationPopup->isVisible())
        m_narrationPopup->raise();
}

void CurrentSceneStoryboardWindow::rebuildTable()
{
    closeNarrationPopup();
    layoutColumns();
    m_table->clearSpans();
    m_table->clearContents();
    m_table->setRowCount(m_document.rows.size() + 1);
    for (int r = 0; r < m_document.rows.size(); ++r)
        buildRow(r, m_document.rows.at(r));
    m_table->setRowHeight(m_document.rows.size(), 38);
    placeAddRowButtonAndFrame();
    QTimer::singleShot(0, this, [this] { placeAddRowButtonAndFrame(); });
    updateStartButtonEnabled();
    updateSceneTitle();
}

void CurrentSceneStoryboardWindow::updateSceneTitle()
{
    const int count = m_columnChannels.size();
    const QString text = count == 1 ? tr("Scene: %1 (%2 content area)") : tr("Scene: %1 (%2 content areas)");
    // The label is rich text: a scene named with markup is shown as typed.
    m_summaryLabel->setText(text.arg(m_sceneSnapshot.sceneName.toHtmlEscaped()).arg(count));
}

void CurrentSceneStoryboardWindow::focusRow(int row)
{
    if (!isValidRow(row))
        return;
    m_table->scrollTo(m_table->model()->index(row, 0), QAbstractItemView::PositionAtCenter);
    m_table->setCurrentCell(row, 0);
}

// ---- the owner's updates

void CurrentSceneStoryboardWindow::loadStoryboard(const CurrentSceneStoryboardSnapshot &snapshot,
                                                  const CurrentSceneStoryboardDocument &document)
{
    resetVoiceList();
    setStoryboard(snapshot, document);
}

void CurrentSceneStoryboardWindow::setStoryboard(const CurrentSceneStoryboardSnapshot &snapshot,
                                                 const CurrentSceneStoryboardDocument &document)
{
    closeNarrationPopup();
    m_sceneSnapshot = snapshot;
    m_document = document;
    QSet<QString> stored;
    for (const CurrentSceneStoryboardChannel &channel : document.sceneSnapshot.channels)
        stored.insert(channel.channelId);
    m_columnChannels.clear();
    QSet<QString> taken;
    for (const CurrentSceneStoryboardChannel &channel : snapshot.channels) {
        if (stored.isEmpty() || stored.contains(channel.channelId)) {
            m_columnChannels.append(channel);
            taken.insert(channel.channelId);
        }
    }
    for (const CurrentSceneStoryboardChannel &channel : document.sceneSnapshot.channels) {
        if (!taken.contains(channel.channelId)) {
            m_columnChannels.append(channel);
            taken.insert(channel.channelId);
        }
    }
    std::reverse(m_columnChannels.begin(), m_columnChannels.end());
    m_titleLabel->setText(tr("Narration arrangement"));
    setValidationMessage(QString(), false, true);
    rebuildTable();
}

void CurrentSceneStoryboardWindow::refreshSourceOptions(const CurrentSceneStoryboardSnapshot &snapshot)
{
    m_sceneSnapshot = snapshot;
    for (CurrentSceneStoryboardChannel &column : m_columnChannels) {
        for (const CurrentSceneStoryboardChannel &channel : snapshot.channels) {
            if (channel.channelId == column.channelId) {
                column = channel;
                break;
            }
        }
    }
    rebuildTable();
}

void CurrentSceneStoryboardWindow::applyContentAreas(const CurrentSceneStoryboardSnapshot &snapshot)
{
    commitRowEditors();
    for (CurrentSceneStoryboardRow &row : m_document.rows) {
        QList<CurrentSceneStoryboardChannelState> states;
        for (const CurrentSceneStoryboardChannel &channel : snapshot.channels) {
            auto existing = std::find_if(row.channelStates.cbegin(), row.channelStates.cend(),
                                         [&channel](const CurrentSceneStoryboardChannelState &s) {
                                             return s.channelId == channel.channelId;
                                         });
            if (existing != row.channelStates.cend())
                states.append(*existing);
            else
                states.append({channel.channelId, channel.channelType, false, QString(), std::nullopt});
        }
        row.channelStates = states;
        recomputeAutomaticDuration(row, snapshot);
    }
    m_sceneSnapshot = snapshot;
    m_document.sceneSnapshot = snapshot;
    m_columnChannels = snapshot.channels;
    std::reverse(m_columnChannels.begin(), m_columnChannels.end());
    m_contentAreaChangePending = false;
    setValidationMessage(QString(), false, true);
    rebuildTable();
    emit documentChanged(m_document);
}

void CurrentSceneStoryboardWindow::setSourceDuration(const QString &sourceId, qint64 durationMs)
{
    if (sourceId.isEmpty() || durationMs <= 0)
        return;
    bool changed = false;
    for (CurrentSceneStoryboardChannel &channel : m_sceneSnapshot.channels) {
        for (CurrentSceneSourceOption &option : channel.sources) {
            if (option.sourceId == sourceId && option.durationMs != durationMs) {
                option.durationMs = durationMs;
                changed = true;
            }
        }
    }
    if (!changed)
        return;
    for (CurrentSceneStoryboardRow &row : m_document.rows)
        recomputeAutomaticDuration(row, m_sceneSnapshot);
    clearTransientStatusError();
    rebuildTable();
}

bool CurrentSceneStoryboardWindow::setRowNarrationText(const QString &rowId, const QString &text)
{
    commitRowEditors();
    const int r = rowIndexOf(rowId);
    if (r < 0)
        return false;
    CurrentSceneNarrationDraft &narration = m_document.rows[r].narrationDraft;
    if (narration.text == text)
        return true;
    narration.text = text;
    clearGeneratedNarration(narration);
    clearTransientStatusError();
    m_rowNarrationStatus.remove(rowId);
    rebuildTable();
    emit documentChanged(m_document);
    return true;
}

bool CurrentSceneStoryboardWindow::setRowVoiceById(const QString &rowId, const QString &voiceId)
{
    commitRowEditors();
    const int r = rowIndexOf(rowId);
    if (r < 0)
        return false;
    CurrentSceneNarrationDraft &narration = m_document.rows[r].narrationDraft;
    if (voiceId.isEmpty() || voiceId == narration.voiceId)
        return true;
    narration.voiceId = voiceId;
    for (const CurrentSceneTtsVoice &voice : m_voices) {
        if (voice.voiceId == voiceId)
            narration.lastKnownVoiceDisplayName = voice.name;
    }
    clearGeneratedNarration(narration);
    clearTransientStatusError();
    m_rowNarrationStatus.remove(rowId);
    rebuildTable();
    emit documentChanged(m_document);
    return true;
}

void CurrentSceneStoryboardWindow::markNarrationGenerating(const QString &rowId)
{
    commitRowEditors();
    const int r = rowIndexOf(rowId);
    if (r < 0)
        return;
    clearGeneratedNarration(m_document.rows[r].narrationDraft);
    m_rowNarrationStatus.insert(rowId, tr("Generating audio..."));
    rebuildTable();
    emit documentChanged(m_document);
}

void CurrentSceneStoryboardWindow::showRowNarrationMessage(const QString &rowId, const QString &text)
{
    m_rowNarrationStatus.insert(rowId, text);
    rebuildTable();
}

void CurrentSceneStoryboardWindow::setPreviewingNarration(const QString &assetId, bool playing)
{
    m_previewingAssetId = playing ? assetId : QString();
    rebuildTable();
}

void CurrentSceneStoryboardWindow::setVoices(const QList<CurrentSceneTtsVoice> &voices)
{
    m_voices = voices;
    m_voiceListState = voices.isEmpty() ? 3 : 2;
    m_voiceListError = voices.isEmpty() ? QStringLiteral("TTS_CLIENT_EMPTY_VOICE_LIST") : QString();
    const CurrentSceneTtsVoice *defaultVoice = nullptr;
    int defaults = 0;
    for (const CurrentSceneTtsVoice &voice : voices) {
        if (voice.isDefault) {
            defaultVoice = &voice;
            ++defaults;
        }
    }
    bool changed = false;
    if (defaults == 1) {
        for (CurrentSceneStoryboardRow &row : m_document.rows) {
            if (isVoiceAvailable(row.narrationDraft.voiceId) || hasGeneratedNarration(row.narrationDraft))
                continue;
            row.narrationDraft.voiceId = defaultVoice->voiceId;
            row.narrationDraft.lastKnownVoiceDisplayName = defaultVoice->name;
            changed = true;
        }
    }
    refreshAllNarrationTools();
    if (changed)
        emit documentChanged(m_document);
}

void CurrentSceneStoryboardWindow::setVoiceListFailed(const QString &errorCode)
{
    m_voiceListState = 3;
    m_voiceListError = errorCode;
    refreshAllNarrationTools();
}

void CurrentSceneStoryboardWindow::reloadVoiceList()
{
    if (m_voiceListState == 1 && m_voices.isEmpty() && m_voiceListError.isEmpty() && m_previewVoiceId.isEmpty())
        return;
    resetVoiceList();
    refreshAllNarrationTools();
}

void CurrentSceneStoryboardWindow::resetVoiceList()
{
    if (!m_previewVoiceId.isEmpty()) {
        setVoicePreviewIdle();
        emit requestVoicePreviewStop();
    }
    m_voiceListState = 1;
    m_voices.clear();
    m_voiceListError.clear();
}

void CurrentSceneStoryboardWindow::setVoicePreviewIdle()
{
    m_previewVoiceId.clear();
    m_voicePreviewState = QStringLiteral("idle");
}

bool CurrentSceneStoryboardWindow::isVoiceAvailable(const QString &voiceId) const
{
    if (m_voiceListState != 2 || voiceId.isEmpty())
        return false;
    return std::any_of(m_voices.cbegin(), m_voices.cend(),
                       [&voiceId](const CurrentSceneTtsVoice &voice) { return voice.voiceId == voiceId; });
}

void CurrentSceneStoryboardWindow::setValidationMessage(const QString &text, bool isError, bool visible)
{
    m_validationError = isError;
    m_validationLabel->setText(text.isEmpty() ? QString() : QStringLiteral("%1  %2").arg(QChar(0x25CF), text));
    m_validationLabel->setProperty("error", isError);
    m_validationLabel->setVisible(visible && isError && !text.isEmpty());
    m_validationLabel->setStyleSheet(isError ? QStringLiteral("color: #C84A52;") : QStringLiteral("color: #667084;"));
    updateStartButtonEnabled();
}

void CurrentSceneStoryboardWindow::clearTransientStatusError()
{
    if (m_validationError && !m_contentAreaChangePending)
        setValidationMessage(QString(), false, true);
}

void CurrentSceneStoryboardWindow::setContentAreaChangePending(bool pending, const QString &message)
{
    m_contentAreaChangePending = pending;
    setValidationMessage(message, pending, true);
}

void CurrentSceneStoryboardWindow::setPreparationLocked(bool locked)
{
    m_preparationLocked = locked;
    m_syncButton->setEnabled(!locked);
    m_generateCaptionsSwitch->setEnabled(!locked);
    updateStartButtonEnabled();
}

void CurrentSceneStoryboardWindow::updateStartButtonEnabled()
{
    const QList<QLineEdit *> pauses = findChildren<QLineEdit *>(QStringLiteral("postPauseEditor"));
    const bool pauseInvalid = std::any_of(pauses.cbegin(), pauses.cend(),
                                          [](const QLineEdit *editor) { return editor->property("invalid").toBool(); });
    m_startButton->setEnabled(!m_preparationLocked && !m_validationError && !m_contentAreaChangePending && !pauseInvalid
                              && !m_document.rows.isEmpty() && !hasUnresolvedChannelStates()
                              && !hasRowWithUnavailableVoice());
}

bool CurrentSceneStoryboardWindow::hasUnresolvedChannelStates() const
{
    for (const CurrentSceneStoryboardRow &row : m_document.rows) {
        for (const CurrentSceneStoryboardChannelState &state : row.channelStates) {
            if (!state.visible)
                continue;
            auto channel = std::find_if(m_sceneSnapshot.channels.cbegin(), m_sceneSnapshot.channels.cend(),
                                        [&state](const CurrentSceneStoryboardChannel &c) { return c.channelId == state.channelId; });
            if (channel == m_sceneSnapshot.channels.cend())
                return true;
            if (state.sourceId.isEmpty())
                continue;
            auto option = std::find_if(channel->sources.cbegin(), channel->sources.cend(),
                                       [&state](const CurrentSceneSourceOption &o) { return o.sourceId == state.sourceId; });
            if (option == channel->sources.cend())
                return true;
            const int page = state.pageNum.value_or(0);
            if (option->pageCount > 0 && (page <= 0 || page > option->pageCount))
                return true;
        }
    }
    return false;
}

bool CurrentSceneStoryboardWindow::hasRowWithUnavailableVoice() const
{
    return std::any_of(m_document.rows.cbegin(), m_document.rows.cend(), [this](const CurrentSceneStoryboardRow &row) {
        const CurrentSceneNarrationDraft &narration = row.narrationDraft;
        return !narration.voiceId.isEmpty() && m_voiceListState == 2 && !isVoiceAvailable(narration.voiceId)
            && !hasGeneratedNarration(narration);
    });
}

void CurrentSceneStoryboardWindow::updateSourceThumbnail(const QString &sourceId, const QImage &picture)
{
    if (sourceId.isEmpty() || picture.isNull())
        return;
    bool matched = false;
    for (CurrentSceneStoryboardChannel &channel : m_sceneSnapshot.channels) {
        for (CurrentSceneSourceOption &option : channel.sources) {
            if (option.sourceId == sourceId) {
                option.thumbnail = picture;
                matched = true;
            }
        }
    }
    for (CurrentSceneStoryboardChannel &channel : m_columnChannels) {
        for (CurrentSceneSourceOption &option : channel.sources) {
            if (option.sourceId == sourceId)
                option.thumbnail = picture;
        }
    }
    if (!matched)
        return;
    for (SourceThumbnailButton *button : m_table->findChildren<SourceThumbnailButton *>(QStringLiteral("sourcePreviewButton"))) {
        if (button->property("sourceThumbnailSourceId").toString() != sourceId)
            continue;
        const QString channelId = button->property("sourceThumbnailChannelId").toString();
        const int page = button->property("sourceThumbnailPageNumber").toInt();
        const CurrentSceneSourceOption *option = findSourceOption(channelId, sourceId);
        button->setSourceOption(option ? *option : CurrentSceneSourceOption(), page, option && option->pageCount >= 2);
    }
}

// ---- look-ups

const CurrentSceneSourceOption *CurrentSceneStoryboardWindow::findSourceOption(const QString &channelId,
                                                                              const QString &sourceId) const
{
    return CurrentSceneAutoRecordScriptCheck::findSourceOption(m_sceneSnapshot, channelId, sourceId);
}

int CurrentSceneStoryboardWindow::sourceOptionPageCount(const QString &channelId, const QString &sourceId) const
{
    const CurrentSceneSourceOption *option = findSourceOption(channelId, sourceId);
    return option ? option->pageCount : 0;
}

int CurrentSceneStoryboardWindow::rowIndexOf(const QString &rowId) const
{
    for (int r = 0; r < m_document.rows.size(); ++r) {
        if (m_document.rows.at(r).rowId == rowId)
            return r;
    }
    return -1;
}

// ---- showing and closing

void CurrentSceneStoryboardWindow::showEvent(QShowEvent *event)
{
    {
        const QSignalBlocker blocker(m_generateCaptionsSwitch);
        m_generateCaptionsSwitch->setChecked(SettingsDataManager::Instance()->isBurnSubtitleEnabled());
    }
    m_startButton->ensurePolished();
    m_startButton->setMinimumWidth(std::max(132, m_startButton->fontMetrics().horizontalAdvance(m_startButton->text()) + 28));
    m_syncButton->ensurePolished();
    m_syncButton->setMinimumWidth(std::max(116, m_syncButton->fontMetrics().horizontalAdvance(m_syncButton->text()) + 50));
    BaseMoveDialogWithBackImage::showEvent(event);
    if (layout())
        layout()->activate();
    relayoutTable();
}

void CurrentSceneStoryboardWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
    if (m_preparationLocked)
        return;
    if (!m_previewVoiceId.isEmpty()) {
        setVoicePreviewIdle();
        emit requestVoicePreviewStop();
    }
    closeNarrationPopup();
    emit closeRequested();
}
