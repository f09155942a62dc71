#include "CurrentSceneStoryboardWindow.h"

#include "AutoRecordWindowChrome.h"
#include "CurrentSceneAutoRecordScriptCheck.h"
#include "CurrentSceneStoryboardUtils.h"
#include "NarrationPopupEditor.h"
#include "StoryboardNarrationPopup.h"
#include "SourceThumbnailButton.h"
#include "StoryboardDragHandle.h"
#include "StoryboardHeaderView.h"
#include "StoryboardRowBuilder.h"
#include "StoryboardRowMenu.h"
#include "StoryboardSourcePreview.h"
#include "StoryboardTableFrameOverlay.h"
#include "StoryboardWindowStyle.h"
#include "SvgIconButton.h"
#include "CurrentSceneSourceSelectorDialog.h"
#include "CurrentSceneVoiceSelectorDialog.h"

#include "SettingsDataManager.h"
#include "VyoConfirmDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextDocument>
#include <QWindow>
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
const int kSegmentColumnWidth = 72;
const int kNarrationMinWidth = 192;
const int kPostPauseWidth = 90;
const int kChannelMinWidth = 96;

QString storyboardIcon(const char *name)
{
    return StoryboardRowBuilder::iconPath(name);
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
    m_rowBuilder = new StoryboardRowBuilder(m_table, this);
    connectRowBuilder();
    m_sourcePreview = new StoryboardSourcePreview(this, &m_sceneSnapshot);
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

    m_narrationPopup = new StoryboardNarrationPopup(this, m_table, m_addRowButton);
    connect(m_narrationPopup, &StoryboardNarrationPopup::textApplied, this, [this] { emit documentChanged(m_document); });

    connect(m_generateCaptionsSwitch, &QCheckBox::toggled, this, [](bool checked) {
        SettingsDataManager *settings = SettingsDataManager::Instance();
        settings->setBurnSubtitleEnabled(checked);
        settings->saveSettingsConfig();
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

void CurrentSceneStoryboardWindow::connectRowBuilder()
{
    StoryboardRowBuilder *b = m_rowBuilder;
    connect(b, &StoryboardRowBuilder::rowMoveRequested, this, &CurrentSceneStoryboardWindow::moveRow);
    connect(b, &StoryboardRowBuilder::rowMenuRequested, this, &CurrentSceneStoryboardWindow::showRowMenu);
    connect(b, &StoryboardRowBuilder::sourceSelectionRequested, this, &CurrentSceneStoryboardWindow::requestSourceSelection);
    connect(b, &StoryboardRowBuilder::pageChooserRequested, this, &CurrentSceneStoryboardWindow::openPageChooser);
    connect(b, &StoryboardRowBuilder::visibilityToggleRequested, this, &CurrentSceneStoryboardWindow::toggleVisibility);
    connect(b, &StoryboardRowBuilder::voiceSelectorRequested, this, &CurrentSceneStoryboardWindow::openVoiceSelector);
    connect(b, &StoryboardRowBuilder::narrationPreviewRequested, this, &CurrentSceneStoryboardWindow::previewNarration);
    connect(b, &StoryboardRowBuilder::narrationGenerateRequested, this, &CurrentSceneStoryboardWindow::requestGeneration);
    connect(b, &StoryboardRowBuilder::narrationTextEdited, this, [this](int r, const QString &text) {
        if (!isValidRow(r))
            return;
        CurrentSceneNarrationDraft &narration = m_document.rows[r].narrationDraft;
        if (text == narration.text)
            return;
        narration.text = text;
        clearGeneratedNarration(narration);
        clearTransientStatusError();
        m_rowNarrationStatus.remove(m_document.rows.at(r).rowId);
        refreshRowNarrationTools(r);
        updateStartButtonEnabled();
    });
    connect(b, &StoryboardRowBuilder::postPauseEdited, this, [this](int r, std::optional<qint64> ms) {
        bool changed = false;
        if (ms && isValidRow(r)) {
            CurrentSceneStoryboardRow &target = m_document.rows[r];
            changed = target.postPauseMs.value_or(-1) != *ms;
            target.postPauseMs = *ms;
        }
        clearTransientStatusError();
        updateStartButtonEnabled();
        if (changed)
            emit documentChanged(m_document);
    });
}

void CurrentSceneStoryboardWindow::refreshRowNarrationTools(int r)
{
    if (!isValidRow(r))
        return;
    const CurrentSceneStoryboardRow &row = m_document.rows.at(r);
    const CurrentSceneNarrationDraft &narration = row.narrationDraft;
    const QString rowStatus = m_rowNarrationStatus.value(row.rowId);
    StoryboardRowBuilder::NarrationTools tools;
    tools.voiceText = narration.lastKnownVoiceDisplayName;
    for (const CurrentSceneTtsVoice &offered : m_voices) {
        if (offered.voiceId == narration.voiceId)
            tools.voiceText = offered.name;
    }
    const bool available = isVoiceAvailable(narration.voiceId);
    tools.generating = rowStatus == tr("Generating audio...");
    tools.generated = hasGeneratedNarration(narration);
    tools.voiceUnavailable = m_voiceListState == 2 && !narration.voiceId.isEmpty() && !available;
    tools.ready = isNonBlank(narration.text) && available;
    tools.statusText = tools.generating ? QString() : rowStatus;
    tools.durationMs = narration.assetDurationMs.value_or(0);
    m_rowBuilder->showNarrationTools(m_table->cellWidget(r, m_columnChannels.size() + 1), tools);
}

void CurrentSceneStoryboardWindow::refreshAllNarrationTools()
{
    for (int r = 0; r < m_document.rows.size(); ++r)
        refreshRowNarrationTools(r);
    updateStartButtonEnabled();
    updateSceneTitle();
    if (!m_voiceSelector || !m_voiceSelector->isVisible() || !isValidRow(m_voiceSelectorRow))
        return;
    m_voiceSelector->setVoices(m_voices, m_document.rows.at(m_voiceSelectorRow).narrationDraft.voiceId);
    if (m_voiceListState == 1)
        m_voiceSelector->showLoading();
    else if (m_voiceListState == 3)
        m_voiceSelector->showLoadFailed(m_voiceListError);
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
    QPointer<QPlainTextEdit> editor;
    int anchor = 0;
    int position = 0;
    const int r = rowIndexOf(rowId);
    if (QWidget *cell = r >= 0 ? m_table->cellWidget(r, m_columnChannels.size() + 1) : nullptr) {
        editor = cell->findChild<QPlainTextEdit *>(QStringLiteral("narrationEditor"));
        if (editor) {
            anchor = editor->textCursor().anchor();
            position = editor->textCursor().position();
        }
        if (auto *status = cell->findChild<QLabel *>(QStringLiteral("narrationStatus"))) {
            status->clear();
            status->hide();
        }
    }
    m_rowNarrationStatus.remove(rowId);
    VyoConfirmDialog notice(this, tr("Narration is too long"),
                            tr("Narration cannot exceed 300 characters. Split it into multiple segments and try again."),
                            VyoConfirmDialog::ConfirmAndCancel, false, tr("Got it"),
                            QCoreApplication::translate("VyoConfirmDialog", "cancel"), true, QSize(420, 210), false);
    notice.exec();
    // Back to where the user was typing, in the expanded editor.
    QTimer::singleShot(0, this, [this, editor, anchor, position] {
        if (!editor || !editor->isVisible() || !m_table->isAncestorOf(editor))
            return;
        const int last = std::max(0, editor->document()->characterCount() - 1);
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(std::clamp(anchor, 0, last));
        cursor.setPosition(std::clamp(position, 0, last), QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
        openNarrationPopupEditor(editor);
    });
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

void CurrentSceneStoryboardWindow::openVoiceSelector(int r)
{
    if (!isValidRow(r))
        return;
    if (m_voiceSelector) {
        m_voiceSelector->close();
        m_voiceSelector->deleteLater();
    }
    m_voiceSelectorRow = r;
    auto *dialog = new CurrentSceneVoiceSelectorDialog(this);
    m_voiceSelector = dialog;
    dialog->setVoices(m_voices, m_document.rows.at(r).narrationDraft.voiceId);
    if (m_voiceListState == 1)
        dialog->showLoading();
    else if (m_voiceListState == 3)
        dialog->showLoadFailed(m_voiceListError);
    dialog->setPreviewState(m_previewVoiceId, m_voicePreviewState);
    connect(dialog, &CurrentSceneVoiceSelectorDialog::voiceSelected, this,
            [this, r](const QString &voiceId) { setRowVoice(r, voiceId); });
    connect(dialog, &CurrentSceneVoiceSelectorDialog::retryRequested, this, [this] {
        reloadVoiceList();
        emit requestVoiceReload();
    });
    connect(dialog, &CurrentSceneVoiceSelectorDialog::previewRequested, this,
            &CurrentSceneStoryboardWindow::requestVoicePreview);
    connect(dialog, &CurrentSceneVoiceSelectorDialog::previewStopRequested, this, [this] {
        setVoicePreviewIdle();
        emit requestVoicePreviewStop();
    });
    // A closed selector is never shown again: each opening makes a new one.
    connect(dialog, &QDialog::finished, this, [this, dialog] {
        if (m_voiceSelector == dialog)
            m_voiceSelectorRow = -1;
        dialog->deleteLater();
    });
    dialog->open();
}

void CurrentSceneStoryboardWindow::setRowVoice(int r, const QString &voiceId)
{
    if (isValidRow(r))
        setRowVoiceById(m_document.rows.at(r).rowId, voiceId);
}

void CurrentSceneStoryboardWindow::openPageChooser(const QString &rowId, const QString &channelId,
                                                   const QString &sourceId, int currentPage)
{
    commitRowEditors();
    const CurrentSceneSourceOption *option = findSourceOption(channelId, sourceId);
    if (!option || option->pageCount <= 1)
        return;
    QStringList pages = option->pageThumbnailPaths;
    while (pages.size() < option->pageCount)
        pages.append(QString());
    auto *dialog = new CurrentSceneSourceSelectorDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->showPageChoices(option->name, pages, currentPage);
    connect(dialog, &QDialog::accepted, this,
            [this, dialog, rowId, channelId] { setRowChannelPage(rowId, channelId, dialog->selectedPage()); });
    dialog->open();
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
    bool changed = m_narrationPopup->applyText();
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

// ---- expanded editor

void CurrentSceneStoryboardWindow::closeNarrationPopup()
{
    if (m_narrationPopup->close())
        emit documentChanged(m_document);
}

void CurrentSceneStoryboardWindow::openNarrationPopupEditor(QPlainTextEdit *editor)
{
    m_narrationPopup->open(editor);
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
    if (m_narrationPopup->isOpen())
        m_narrationPopup->editor()->raise();
}

void CurrentSceneStoryboardWindow::rebuildTable()
{
    closeSourcePreview();
    closeNarrationPopup();
    layoutColumns();
    m_table->clearSpans();
    m_table->clearContents();
    m_table->setRowCount(m_document.rows.size() + 1);
    for (int r = 0; r < m_document.rows.size(); ++r) {
        m_rowBuilder->buildRow(r, m_document.rows.at(r), m_columnChannels, m_sceneSnapshot, m_previewingAssetId);
        refreshRowNarrationTools(r);
    }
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
    if (m_voiceSelector)
        m_voiceSelector->setPreviewState(QString(), m_voicePreviewState);
}

void CurrentSceneStoryboardWindow::setVoicePreviewLoading(const QString &voiceId)
{
    m_previewVoiceId = voiceId;
    m_voicePreviewState = QStringLiteral("loading");
    if (m_voiceSelector)
        m_voiceSelector->setPreviewState(m_previewVoiceId, m_voicePreviewState);
}

void CurrentSceneStoryboardWindow::setVoicePreviewPlaying(const QString &voiceId)
{
    m_previewVoiceId = voiceId;
    m_voicePreviewState = QStringLiteral("playing");
    if (m_voiceSelector)
        m_voiceSelector->setPreviewState(m_previewVoiceId, m_voicePreviewState);
}

void CurrentSceneStoryboardWindow::setVoicePreviewError(const QString &voiceId)
{
    m_previewVoiceId = voiceId;
    m_voicePreviewState = QStringLiteral("error");
    if (m_voiceSelector)
        m_voiceSelector->setPreviewState(m_previewVoiceId, m_voicePreviewState);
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
    fitWindowToScreen(this);
    qApp->installEventFilter(this);
    BaseMoveDialogWithBackImage::showEvent(event);
    if (layout())
        layout()->activate();
    relayoutTable();
    // Once more when the window system has placed the window and its frame is known.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            fitWindowToScreen(this);
    });
}

void CurrentSceneStoryboardWindow::hideEvent(QHideEvent *event)
{
    qApp->removeEventFilter(this);
    BaseMoveDialogWithBackImage::hideEvent(event);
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
    closeSourcePreview();
    closeNarrationPopup();
    emit closeRequested();
}

// ---- the application-wide filter

bool CurrentSceneStoryboardWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (swallowedWhileLocked(watched, event)) {
        event->accept();
        return true;
    }
    if (m_narrationPopup->filter(watched, event))
        return true;
    if (event->type() == QEvent::Resize) {
        const auto relayout = [this] { relayoutTable(); };
        if ((m_table && watched == m_table->viewport()) || (m_tableArea && watched == m_tableArea))
            QTimer::singleShot(0, this, relayout);
    }
    m_sourcePreview->filter(watched, event);
    return BaseMoveDialogWithBackImage::eventFilter(watched, event);
}

bool CurrentSceneStoryboardWindow::swallowedWhileLocked(QObject *watched, QEvent *event) const
{
    if (!m_preparationLocked || !watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ShortcutOverride:
    case QEvent::Drop:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::Shortcut:
        break;
    default:
        return false;
    }
    const auto *widget = static_cast<QWidget *>(watched);
    return widget == this || isAncestorOf(widget);
}

void CurrentSceneStoryboardWindow::closeSourcePreview()
{
    m_sourcePreview->close();
}

void fitWindowToScreen(QWidget *window)
{
    QScreen *screen = window->screen();
    if (window->parentWidget() && window->parentWidget()->screen())
        screen = window->parentWidget()->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize frame = window->frameGeometry().size() - window->size();
    window->setFixedSize(std::min(1342, area.width() - std::max(0, frame.width())),
                         std::min(734, area.height() - std::max(0, frame.height())));
    const QSize outer = window->frameGeometry().size();
    const int x = std::clamp(window->frameGeometry().x(), area.left(), std::max(area.left(), area.right() - outer.width() + 1));
    const int y = std::clamp(window->frameGeometry().y(), area.top(), std::max(area.top(), area.bottom() - outer.height() + 1));
    window->move(x, y);
}
