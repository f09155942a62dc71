/*
 * Runs the window in which a scene's storyboard rows are edited: m_document holds the rows, and
 * the table is a view rebuilt from it. Edits come in as signals from the helper widgets or as
 * calls from the owner; they change m_document, refresh the table and are announced with
 * documentChanged. m_sceneSnapshot holds the sources on offer and m_columnChannels the area
 * columns, so both must be up to date before a rebuild. Text still sitting in cell editors has to
 * be committed while table rows and document rows line up. Generating sound, playing it and
 * recording are left to the owner through signals.
 */
#include "CurrentSceneStoryboardWindow.h"

#include "studiodesk/storyboard/AutoRecordWindowChrome.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordScriptCheck.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardUtils.h"
#include "studiodesk/storyboard/NarrationPopupEditor.h"
#include "studiodesk/storyboard/SourceThumbnailButton.h"
#include "studiodesk/storyboard/StoryboardInputLock.h"
#include "studiodesk/storyboard/StoryboardNarrationPopup.h"
#include "studiodesk/storyboard/StoryboardRowBuilder.h"
#include "studiodesk/storyboard/StoryboardRowDialogs.h"
#include "studiodesk/storyboard/StoryboardSourcePreview.h"
#include "studiodesk/storyboard/StoryboardTableLayout.h"
#include "studiodesk/storyboard/StoryboardVoiceList.h"
#include "studiodesk/storyboard/StoryboardWindowFrame.h"
#include "studiodesk/storyboard/StoryboardWindowStyle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Compared with QString::size(), which counts UTF-16 code units, so a character outside the basic
// plane, such as many emoji, counts as two.
const int kNarrationLimit = 300;

}  // namespace

// The parts are built in order of need: the table layout supplies m_table and m_addRowButton,
// which the row builder and the narration popup take as arguments. The table gets its rows later,
// from setStoryboard.
CurrentSceneStoryboardWindow::CurrentSceneStoryboardWindow(QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/resources/channels/cloud_bg.png"), 47, 37, 47, 63, true, true,
                                  parent),
      m_inputLock(this)
{
    setObjectName(QStringLiteral("currentSceneStoryboardWindow"));
    setWindowModality(Qt::NonModal);
    setFixedSize(1342, 734);
    // The drag area starts at the root layout's margins, and its width is what they leave: 1342 -
    // 31 - 31 = 1280.
    setRectOfCanDrag(QRect(31, 21, 1280, 72));
    QFont windowFont(QStringLiteral("Microsoft YaHei"));
    windowFont.setStyleStrategy(QFont::PreferAntialias);
    setFont(windowFont);

    m_frame = new StoryboardWindowFrame(this);
    m_voiceList = new StoryboardVoiceList(this);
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
    panelLayout->addWidget(m_frame->buildTitleBar());

    m_validationLabel = new QLabel(panel);
    m_validationLabel->setObjectName(QStringLiteral("storyboardValidation"));
    m_validationLabel->setWordWrap(true);
    m_validationLabel->setTextFormat(Qt::PlainText);
    m_validationLabel->setContentsMargins(32, 6, 32, 6);
    // The message keeps its place, two lines high, shown or not: the table
    // below never moves under the pointer.
    m_validationLabel->setFixedHeight(2 * m_validationLabel->fontMetrics().lineSpacing() + 12);
    // A layout normally gives a hidden widget no room. sizePolicy() returns a copy, so the changed
    // policy has to be set back.
    QSizePolicy keepsPlace = m_validationLabel->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    m_validationLabel->setSizePolicy(keepsPlace);
    m_validationLabel->hide();
    panelLayout->addWidget(m_validationLabel, 0);

    auto *tableRow = new QHBoxLayout;
    tableRow->setContentsMargins(32, 0, 32, 0);
    m_tableLayout = new StoryboardTableLayout(panel, this);
    m_tableArea = m_tableLayout->tableArea();
    m_table = m_tableLayout->table();
    m_addRowButton = m_tableLayout->addRowButton();
    tableRow->addWidget(m_tableArea, 0);
    panelLayout->addLayout(tableRow, 1);
    connect(m_tableLayout, &StoryboardTableLayout::headerSettingsRequested, this, [this](int section, const QRect &rect) {
        // Section 0 comes before the areas, so area i sits in section i + 1. With two areas,
        // sections 1 and 2 pass the test, while the narration and pause sections 3 and 4 do not.
        const int i = section - 1;
        if (i >= 0 && i < m_columnChannels.size())
            emit requestChannelSettings(m_document.sceneId, m_columnChannels.at(i).channelId, rect);
    });
    m_rowBuilder = new StoryboardRowBuilder(m_table, this);
    connectRowBuilder();
    // The preview is handed the address of m_sceneSnapshot, so updates assign into that member and
    // the pointer stays valid.
    m_sourcePreview = new StoryboardSourcePreview(this, &m_sceneSnapshot);

    panelLayout->addWidget(m_frame->buildFooter(), 0);

    m_narrationPopup = new StoryboardNarrationPopup(this, m_table, m_addRowButton);
    connect(m_narrationPopup, &StoryboardNarrationPopup::textApplied, this, [this] { emit documentChanged(m_document); });

    // With no rows this passes -1, which insertRowBelow turns into an insertion at 0 without a
    // template.
    connect(m_addRowButton, &QPushButton::clicked, this, [this] { insertRowBelow(m_document.rows.size() - 1); });
    const auto scrolled = [this] {
        closeNarrationPopup();
        placeAddRowButtonAndFrame();
    };
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    // close() leads to closeEvent, so the title bar button and a close from the window system take
    // the same path.
    connect(m_frame, &StoryboardWindowFrame::closeClicked, this, &QWidget::close);
    connect(m_frame, &StoryboardWindowFrame::syncClicked, this, &CurrentSceneStoryboardWindow::requestContentAreaSync);
    connect(m_frame, &StoryboardWindowFrame::startClicked, this, [this] { emit startRecordingRequested(m_document); });
    connectVoiceList();
    m_rowDialogs = new StoryboardRowDialogs(this);
    connect(m_rowDialogs, &StoryboardRowDialogs::insertAboveRequested, this, &CurrentSceneStoryboardWindow::insertRowAbove);
    connect(m_rowDialogs, &StoryboardRowDialogs::insertBelowRequested, this, &CurrentSceneStoryboardWindow::insertRowBelow);
    connect(m_rowDialogs, &StoryboardRowDialogs::deleteRequested, this, &CurrentSceneStoryboardWindow::deleteRow);
    connect(m_rowDialogs, &StoryboardRowDialogs::pageChosen, this, &CurrentSceneStoryboardWindow::setRowChannelPage);
    connect(m_rowDialogs, &StoryboardRowDialogs::editorReopenRequested, this,
            &CurrentSceneStoryboardWindow::openNarrationPopupEditor);

    setStyleSheet(storyboardWindowStyleSheet());
    configureAutoRecordWindowChrome(this, 72, QStringLiteral("custom"));
}

// ---- rows

void CurrentSceneStoryboardWindow::connectVoiceList()
{
    connect(m_voiceList, &StoryboardVoiceList::voiceChosen, this, &CurrentSceneStoryboardWindow::setRowVoice);
    connect(m_voiceList, &StoryboardVoiceList::reloadRequested, this, [this] {
        // The list is reset before the signal goes out; the other way round, voices delivered
        // directly from a handler would be wiped again.
        reloadVoiceList();
        emit requestVoiceReload();
    });
    connect(m_voiceList, &StoryboardVoiceList::previewRequested, this, &CurrentSceneStoryboardWindow::requestVoicePreview);
    connect(m_voiceList, &StoryboardVoiceList::previewStopRequested, this,
            &CurrentSceneStoryboardWindow::requestVoicePreviewStop);
}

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
    // Typing updates m_document in place and refreshes the row's tools. A rebuildTable here would
    // replace the editor that is being typed in.
    connect(b, &StoryboardRowBuilder::narrationTextEdited, this, [this](int r, const QString &text) {
        if (!isValidRow(r))
            return;
        CurrentSceneNarrationDraft &narration = m_document.rows[r].narrationDraft;
        // Unchanged text leaves at once, so it does not cost the row its generated sound.
        if (text == narration.text)
            return;
        narration.text = text;
        // The sound was made from the old text, so it goes together with it.
        clearGeneratedNarration(narration);
        clearTransientStatusError();
        m_rowNarrationStatus.remove(m_document.rows.at(r).rowId);
        refreshRowNarrationTools(r);
        updateStartButtonEnabled();
    });
    // Without a value the stored pause stays as it was, but the start button is still refreshed,
    // since it depends on the editors' "invalid" property.
    connect(b, &StoryboardRowBuilder::postPauseEdited, this, [this](int r, std::optional<qint64> ms) {
        bool changed = false;
        if (ms && isValidRow(r)) {
            CurrentSceneStoryboardRow &target = m_document.rows[r];
            // The -1 stands for a pause not yet set, so that a first pause of 0 ms still counts as
            // a change.
            changed = target.postPauseMs.value_or(-1) != *ms;
            target.postPauseMs = *ms;
        }
        clearTransientStatusError();
        updateStartButtonEnabled();
        if (changed)
            emit documentChanged(m_document);
    });
}

// Derives what a narration cell shows from the row, its status text and the voice list, and passes
// it on as one struct. It leaves m_document alone and can be called whenever one of these changes.
void CurrentSceneStoryboardWindow::refreshRowNarrationTools(int r)
{
    if (!isValidRow(r))
        return;
    const CurrentSceneStoryboardRow &row = m_document.rows.at(r);
    const CurrentSceneNarrationDraft &narration = row.narrationDraft;
    const QString rowStatus = m_rowNarrationStatus.value(row.rowId);
    StoryboardRowBuilder::NarrationTools tools;
    tools.voiceText = m_voiceList->displayName(narration.voiceId, narration.lastKnownVoiceDisplayName);
    const bool available = m_voiceList->isAvailable(narration.voiceId);
    // The generating state is recognised by its translated text, so this string and the one
    // markNarrationGenerating stores must stay identical.
    tools.generating = rowStatus == tr("Generating audio...");
    tools.generated = hasGeneratedNarration(narration);
    // Until the list has loaded, a voice that cannot be found is not reported as unavailable; a
    // row without a voice never is.
    tools.voiceUnavailable = m_voiceList->isLoaded() && !narration.voiceId.isEmpty() && !available;
    tools.ready = isNonBlank(narration.text) && available;
    tools.statusText = tools.generating ? QString() : rowStatus;
    tools.durationMs = narration.assetDurationMs.value_or(0);
    // Columns run: one leading column, the areas, narration, pause. With three areas the narration
    // cell is in column 4 and the pause in column 5.
    m_rowBuilder->showNarrationTools(m_table->cellWidget(r, m_columnChannels.size() + 1), tools);
}

void CurrentSceneStoryboardWindow::refreshAllNarrationTools()
{
    for (int r = 0; r < m_document.rows.size(); ++r)
        refreshRowNarrationTools(r);
    updateStartButtonEnabled();
    updateSceneTitle();
    // An open voice selector also has to follow the change; the index is checked because it may
    // not name a row.
    const int selectorRow = m_voiceList->selectorRow();
    if (isValidRow(selectorRow))
        m_voiceList->refreshSelector(m_document.rows.at(selectorRow).narrationDraft.voiceId);
}

void CurrentSceneStoryboardWindow::requestGeneration(int r)
{
    // Committing first makes the checks below and the emitted signal use the text now in the
    // editors.
    commitRowEditors();
    if (!isValidRow(r))
        return;
    const CurrentSceneStoryboardRow &row = m_document.rows.at(r);
    // Exactly 300 passes, 301 gets the notice. Blank text or an unavailable voice, tested next,
    // ends the request silently.
    if (row.narrationDraft.text.size() > kNarrationLimit) {
        showNarrationTooLong(row.rowId);
        return;
    }
    if (!isNonBlank(row.narrationDraft.text) || !m_voiceList->isAvailable(row.narrationDraft.voiceId))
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
    // Asking again for the sound that is playing stops it, so one button serves as play and stop.
    if (row.narrationDraft.assetId == m_previewingAssetId) {
        emit requestNarrationStopPreview();
        return;
    }
    // The voice sample is stopped before the narration is requested, so that the two do not play
    // over each other.
    m_voiceList->stopActivePreview();
    emit requestNarrationPreview(row.rowId, row.narrationDraft.assetId);
}

void CurrentSceneStoryboardWindow::showNarrationTooLong(const QString &rowId)
{
    QPlainTextEdit *editor = nullptr;
    const int r = rowIndexOf(rowId);
    // The row may be gone or have no cell; the notice is then shown with a null editor and the
    // table as its other argument.
    if (QWidget *cell = r >= 0 ? m_table->cellWidget(r, m_columnChannels.size() + 1) : nullptr) {
        editor = cell->findChild<QPlainTextEdit *>(QStringLiteral("narrationEditor"));
        if (auto *status = cell->findChild<QLabel *>(QStringLiteral("narrationStatus"))) {
            status->clear();
            status->hide();
        }
    }
    // Without this the next refresh would bring the old status back from the map.
    m_rowNarrationStatus.remove(rowId);
    m_rowDialogs->showNarrationTooLong(editor, m_table);
}

// Flips one area of one row. Showing it again starts from the area's current source in the scene,
// not from what the row had before hiding.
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
        // The area's current source is taken only when the snapshot still offers it; otherwise the
        // area is visible without a source, which leads to the notice at the end.
        if (!channel.currentSourceId.isEmpty() && findSourceOption(channel.channelId, channel.currentSourceId)) {
            state->sourceId = channel.currentSourceId;
            const int pages = sourceOptionPageCount(channel.channelId, channel.currentSourceId);
            // With 12 pages, a current page of 15 becomes 12 and a missing one becomes 1. A source
            // without pages leaves pageNum unset.
            if (pages > 0)
                state->pageNum = std::clamp(channel.currentPageNum.value_or(1), 1, pages);
        }
    }
    // Read now because state points into the row list, which a documentChanged handler may replace
    // before the notice is due.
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
    m_rowDialogs->showNoAvailableSourceNotice();
}

// ---- row structure

void CurrentSceneStoryboardWindow::showRowMenu(int r, const QPoint &position)
{
    m_rowDialogs->showRowMenu(r, position);
}

void CurrentSceneStoryboardWindow::openVoiceSelector(int r)
{
    if (isValidRow(r))
        m_voiceList->openSelector(this, r, m_document.rows.at(r).narrationDraft.voiceId);
}

void CurrentSceneStoryboardWindow::setRowVoice(int r, const QString &voiceId)
{
    // The voice list reports a row index; passing on the rowId reuses the commit, the no-change
    // test and the clean-up of setRowVoiceById.
    if (isValidRow(r))
        setRowVoiceById(m_document.rows.at(r).rowId, voiceId);
}

void CurrentSceneStoryboardWindow::openPageChooser(const QString &rowId, const QString &channelId,
                                                   const QString &sourceId, int currentPage)
{
    // The commit can emit documentChanged, and a handler may replace the snapshot, so the source
    // is looked up afterwards.
    commitRowEditors();
    const CurrentSceneSourceOption *option = findSourceOption(channelId, sourceId);
    if (!option || option->pageCount <= 1)
        return;
    // Pages without a thumbnail must stay selectable: five pages with three paths get two empty
    // paths added.
    QStringList pages = option->pageThumbnailPaths;
    while (pages.size() < option->pageCount)
        pages.append(QString());
    m_rowDialogs->choosePage(rowId, channelId, option->name, pages, currentPage);
}

// Builds a row with a fresh rowId, the key for look-ups and status texts. From the template it
// takes the timing, area states and voice, but neither the text nor the generated sound; a
// template index of -1 gives hidden areas throughout.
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
    // The template is the row that will stand above the new one: inserting at 2 copies row 1. At 0
    // the present first row serves, and an empty document has none.
    const int templateRow = at > 0 ? at - 1 : (count > 0 ? 0 : -1);
    m_document.rows.insert(at, makeNewRow(templateRow));
    changeDocument();
}

void CurrentSceneStoryboardWindow::insertRowBelow(int r)
{
    commitRowEditors();
    const int count = m_document.rows.size();
    // In a list of three, r = 1 inserts at 2 and copies row 1. In an empty list r = -1 gives
    // position 0 and no template.
    const int at = std::clamp(r + 1, 0, count);
    const int templateRow = count == 0 ? -1 : std::clamp(r, 0, count - 1);
    // makeNewRow is evaluated before the insertion, so templateRow refers to the list as it was.
    m_document.rows.insert(at, makeNewRow(templateRow));
    changeDocument();
}

void CurrentSceneStoryboardWindow::deleteRow(int r)
{
    // Editors are matched to rows by index, so their text has to be collected before the removal
    // shifts the rows.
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
    // The target is the row's final index: moving 0 to 2 in A, B, C gives B, C, A.
    m_document.rows.move(from, to);
    changeDocument();
}

// Common end of changes to the rows. The signal comes last, so that handlers find a table that
// already matches m_document.
void CurrentSceneStoryboardWindow::changeDocument()
{
    clearTransientStatusError();
    rebuildTable();
    emit documentChanged(m_document);
}

// Gives one area of a row a source; an empty sourceId hides the area instead.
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
    // The old page belonged to the old source. A paged source starts at page 1, others keep no
    // page.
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
            // sourceOptionPageCount is 0 for an unknown or unpaged source, so such a state takes
            // no page; page 6 of a five-page source is refused as well.
            if (state.visible && state.channelId == channelId && sourceOptionPageCount(channelId, state.sourceId) >= page)
                state.pageNum = page;
        }
    }
    changeDocument();
}

// Hands a finished sound to its row. False means the row no longer exists and the asset was not
// attached to anything.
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
    // The new sound may be the longest part of the row, so an automatic length has to be worked
    // out again.
    recomputeAutomaticDuration(row, m_sceneSnapshot);
    clearTransientStatusError();
    m_rowNarrationStatus.remove(rowId);
    rebuildTable();
    emit documentChanged(m_document);
    return true;
}

// Brings text that is still only in the editors into m_document and emits documentChanged at most
// once for all rows. Table row i is read as document row i, so it must run before rows are
// inserted, removed or moved and before the column list changes.
void CurrentSceneStoryboardWindow::commitRowEditors()
{
    bool changed = m_narrationPopup->applyText();
    const int narrationColumn = m_columnChannels.size() + 1;
    for (int i = 0; i < m_document.rows.size(); ++i) {
        CurrentSceneStoryboardRow &row = m_document.rows[i];
        if (QWidget *cell = m_table->cellWidget(i, narrationColumn + 1)) {
            auto *pause = cell->findChild<QLineEdit *>(QStringLiteral("postPauseEditor"));
            // Pauses the user has not touched are not parsed. Text that does not parse leaves the
            // stored pause as it is, and the mark is cleared either way.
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
            // This comparison needs no mark: text already taken over while typing is equal here
            // and keeps its sound.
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

// Not const, because it commits the editors first and may therefore emit documentChanged before it
// returns.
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

void CurrentSceneStoryboardWindow::relayoutTable()
{
    m_tableLayout->relayout(m_columnChannels);
    placeAddRowButtonAndFrame();
}

void CurrentSceneStoryboardWindow::placeAddRowButtonAndFrame()
{
    // Keeps the open expanded editor above its sibling widgets after the button and frame have
    // been placed.
    if (m_tableLayout->placeAddRowButtonAndFrame() && m_narrationPopup->isOpen())
        m_narrationPopup->editor()->raise();
}

// Draws the whole table again from m_document, m_columnChannels and m_sceneSnapshot. Cell editors
// are replaced, so text not yet committed would be lost, and widgets fetched from cells earlier
// must not be used afterwards.
void CurrentSceneStoryboardWindow::rebuildTable()
{
    // The preview and the expanded editor are closed while the cells they were opened from still
    // exist.
    closeSourcePreview();
    closeNarrationPopup();
    m_tableLayout->layoutColumns(m_columnChannels);
    m_table->clearSpans();
    m_table->clearContents();
    // The table has one row more than the document: three storyboard rows fill table rows 0 to 2,
    // and row 3 gets the fixed height of 38 set below. Loops over storyboard rows therefore use
    // m_document.rows.size().
    m_table->setRowCount(m_document.rows.size() + 1);
    for (int r = 0; r < m_document.rows.size(); ++r) {
        m_rowBuilder->buildRow(r, m_document.rows.at(r), m_columnChannels, m_sceneSnapshot, m_previewingAssetId);
        refreshRowNarrationTools(r);
    }
    m_table->setRowHeight(m_document.rows.size(), 38);
    placeAddRowButtonAndFrame();
    // Placed a second time from the event loop, once pending layout work on the new cells is done.
    // With this as context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this] { placeAddRowButtonAndFrame(); });
    updateStartButtonEnabled();
    updateSceneTitle();
}

void CurrentSceneStoryboardWindow::updateSceneTitle()
{
    m_frame->setSummary(m_sceneSnapshot.sceneName, m_columnChannels.size());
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
    // This is the difference from setStoryboard, which keeps the loaded voices.
    m_voiceList->reset();
    setStoryboard(snapshot, document);
}

void CurrentSceneStoryboardWindow::setStoryboard(const CurrentSceneStoryboardSnapshot &snapshot,
                                                 const CurrentSceneStoryboardDocument &document)
{
    // Closed while m_document still holds the old rows, so that text pending in the popup is not
    // settled against the new document.
    closeNarrationPopup();
    m_sceneSnapshot = snapshot;
    m_document = document;
    m_columnChannels = storyboardColumnChannels(snapshot, document.sceneSnapshot);
    m_frame->setTitle(tr("Narration arrangement"));
    setValidationMessage(QString(), false, true);
    rebuildTable();
}

// Takes over new source lists without touching the rows or the set of columns; a column whose area
// is missing from the snapshot keeps its old sources. A visible row state whose source has gone
// then keeps the start button disabled.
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
    // The narration and pause columns are located through m_columnChannels.size(), so the editors
    // must be read before the columns are replaced below.
    commitRowEditors();
    for (CurrentSceneStoryboardRow &row : m_document.rows) {
        row.channelStates = channelStatesForScene(row.channelStates, snapshot);
        // Uses the snapshot passed in, because m_sceneSnapshot is still the old one at this point.
        recomputeAutomaticDuration(row, snapshot);
    }
    m_sceneSnapshot = snapshot;
    m_document.sceneSnapshot = snapshot;
    // Document and scene now have the same areas, so reversing the scene's order is enough,
    // without the merge storyboardColumnChannels does.
    m_columnChannels = snapshot.channels;
    std::reverse(m_columnChannels.begin(), m_columnChannels.end());
    // Dropped before the message is cleared, because setValidationMessage works out the start
    // button from this flag.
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
            // A length already known changes nothing and ends below without a rebuild, so repeated
            // reports do not close an open popup.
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
    // True tells that the row exists, not that something changed; equal text keeps the generated
    // sound.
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
    // An empty id never clears a voice, and choosing the same voice again keeps the sound made
    // with it.
    if (voiceId.isEmpty() || voiceId == narration.voiceId)
        return true;
    narration.voiceId = voiceId;
    narration.lastKnownVoiceDisplayName = m_voiceList->displayName(voiceId, narration.lastKnownVoiceDisplayName);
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
    // The old sound is dropped when generation starts, so a failed attempt leaves the row without
    // one.
    clearGeneratedNarration(m_document.rows[r].narrationDraft);
    m_rowNarrationStatus.insert(rowId, tr("Generating audio..."));
    rebuildTable();
    emit documentChanged(m_document);
}

void CurrentSceneStoryboardWindow::showRowNarrationMessage(const QString &rowId, const QString &text)
{
    // Replaces the generating text if that was the row's status, which also ends the row's
    // generating state.
    m_rowNarrationStatus.insert(rowId, text);
    rebuildTable();
}

void CurrentSceneStoryboardWindow::setPreviewingNarration(const QString &assetId, bool playing)
{
    // Remembered so that previewNarration can tell a second request for this sound from a request
    // for another one.
    m_previewingAssetId = playing ? assetId : QString();
    rebuildTable();
}

void CurrentSceneStoryboardWindow::setVoices(const QList<CurrentSceneTtsVoice> &voices)
{
    bool changed = false;
    // Without a default voice the rows stay as they are, and only the displays are refreshed.
    if (const CurrentSceneTtsVoice *defaultVoice = m_voiceList->setVoices(voices)) {
        for (CurrentSceneStoryboardRow &row : m_document.rows) {
            // A usable voice is kept, and so is an unavailable one whose sound already exists. The
            // remaining rows, including those without a voice, get the default.
            if (m_voiceList->isAvailable(row.narrationDraft.voiceId) || hasGeneratedNarration(row.narrationDraft))
                continue;
            row.narrationDraft.voiceId = defaultVoice->voiceId;
            row.narrationDraft.lastKnownVoiceDisplayName = defaultVoice->name;
            changed = true;
        }
    }
    // Refreshing the tools instead of rebuilding leaves the editors and an open popup in place.
    refreshAllNarrationTools();
    if (changed)
        emit documentChanged(m_document);
}

void CurrentSceneStoryboardWindow::setVoiceListFailed(const QString &errorCode)
{
    m_voiceList->setFailed(errorCode);
    refreshAllNarrationTools();
}

void CurrentSceneStoryboardWindow::reloadVoiceList()
{
    // A list that has just started loading is not reset a second time.
    if (m_voiceList->isFreshlyLoading())
        return;
    m_voiceList->reset();
    refreshAllNarrationTools();
}

void CurrentSceneStoryboardWindow::setVoicePreviewIdle()
{
    m_voiceList->setPreviewIdle();
}

void CurrentSceneStoryboardWindow::setVoicePreviewLoading(const QString &voiceId)
{
    m_voiceList->setPreviewLoading(voiceId);
}

void CurrentSceneStoryboardWindow::setVoicePreviewPlaying(const QString &voiceId)
{
    m_voiceList->setPreviewPlaying(voiceId);
}

void CurrentSceneStoryboardWindow::setVoicePreviewError(const QString &voiceId)
{
    m_voiceList->setPreviewError(voiceId);
}

void CurrentSceneStoryboardWindow::setValidationMessage(const QString &text, bool isError, bool visible)
{
    m_validationError = isError;
    m_validationLabel->setText(text.isEmpty() ? QString() : QStringLiteral("%1  %2").arg(QChar(0x25CF), text));
    m_validationLabel->setProperty("error", isError);
    // Text that is not an error is stored but stays hidden. The error flag set above counts even
    // when nothing is shown, and it blocks the start button.
    m_validationLabel->setVisible(visible && isError && !text.isEmpty());
    m_validationLabel->setStyleSheet(isError ? QStringLiteral("color: #C84A52;") : QStringLiteral("color: #667084;"));
    updateStartButtonEnabled();
}

// Called after edits, on the view that the user has reacted to the error. The message about
// changed content areas survives, since an edit to a row does not settle it.
void CurrentSceneStoryboardWindow::clearTransientStatusError()
{
    if (m_validationError && !m_contentAreaChangePending)
        setValidationMessage(QString(), false, true);
}

void CurrentSceneStoryboardWindow::setContentAreaChangePending(bool pending, const QString &message)
{
    // The flag is set first because setValidationMessage recomputes the start button from it. As
    // pending also serves as isError, the message is visible only while a change is pending.
    m_contentAreaChangePending = pending;
    setValidationMessage(message, pending, true);
}

void CurrentSceneStoryboardWindow::setPreparationLocked(bool locked)
{
    m_inputLock.setLocked(locked);
    m_frame->setLocked(locked);
    updateStartButtonEnabled();
}

void CurrentSceneStoryboardWindow::updateStartButtonEnabled()
{
    // Invalid pause text never reaches m_document, so it has to be looked for in the editors
    // themselves.
    const QList<QLineEdit *> pauses = findChildren<QLineEdit *>(QStringLiteral("postPauseEditor"));
    const bool pauseInvalid = std::any_of(pauses.cbegin(), pauses.cend(),
                                          [](const QLineEdit *editor) { return editor->property("invalid").toBool(); });
    // The conditions change independently of each other; code that alters one must end in this
    // method or in rebuildTable, which calls it.
    m_frame->setStartEnabled(!m_inputLock.isLocked() && !m_validationError && !m_contentAreaChangePending && !pauseInvalid
                             && !m_document.rows.isEmpty() && !hasUnresolvedChannelStates(m_document.rows, m_sceneSnapshot)
                             && !hasRowWithUnavailableVoice());
}

// A row with generated sound passes, as it no longer needs the voice. Before the list has loaded
// no row counts as affected.
bool CurrentSceneStoryboardWindow::hasRowWithUnavailableVoice() const
{
    return std::any_of(m_document.rows.cbegin(), m_document.rows.cend(), [this](const CurrentSceneStoryboardRow &row) {
        const CurrentSceneNarrationDraft &narration = row.narrationDraft;
        return !narration.voiceId.isEmpty() && m_voiceList->isLoaded() && !m_voiceList->isAvailable(narration.voiceId)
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
    // The columns hold their own copies of the sources, so the picture is stored there too;
    // otherwise the two would differ at the next rebuild.
    for (CurrentSceneStoryboardChannel &channel : m_columnChannels) {
        for (CurrentSceneSourceOption &option : channel.sources) {
            if (option.sourceId == sourceId)
                option.thumbnail = picture;
        }
    }
    if (!matched)
        return;
    // Updates the existing buttons rather than rebuilding, so a picture that arrives late does not
    // disturb an editor in use.
    for (SourceThumbnailButton *button : m_table->findChildren<SourceThumbnailButton *>(QStringLiteral("sourcePreviewButton"))) {
        if (button->property("sourceThumbnailSourceId").toString() != sourceId)
            continue;
        const QString channelId = button->property("sourceThumbnailChannelId").toString();
        const int page = button->property("sourceThumbnailPageNumber").toInt();
        const CurrentSceneSourceOption *option = findSourceOption(channelId, sourceId);
        // A button whose area does not offer the source gets an empty option. The last argument
        // becomes true from two pages on.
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
    // Unknown sources and sources without pages both give 0, which callers take as having no page
    // to set.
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
    m_frame->prepareToShow();
    fitWindowToScreen(this);
    // Installed on the application so that events of other widgets are seen as well. hideEvent
    // takes it off again, which limits this to the time the window is shown.
    qApp->installEventFilter(this);
    BaseMoveDialogWithBackImage::showEvent(event);
    // The layout is forced now, so that relayoutTable measures final sizes instead of those from
    // before showing.
    if (layout())
        layout()->activate();
    relayoutTable();
    // Once more when the window system has placed the window and its frame is known.
    QTimer::singleShot(0, this, [this] {
        // The window may have been hidden again before the timer fires.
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
    // The window never closes itself: it emits closeRequested and leaves the decision to the
    // owner. While input is locked, the attempt is dropped without a signal.
    event->ignore();
    if (m_inputLock.isLocked())
        return;
    m_voiceList->stopActivePreview();
    closeSourcePreview();
    // Closing the popup may emit documentChanged, so it comes before closeRequested and the owner
    // has that text when it decides.
    closeNarrationPopup();
    emit closeRequested();
}

// ---- the application-wide filter

bool CurrentSceneStoryboardWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The lock is asked first, so that while it swallows an event neither the popup nor the
    // preview sees it.
    if (m_inputLock.swallows(watched, event)) {
        event->accept();
        return true;
    }
    if (m_narrationPopup->filter(watched, event))
        return true;
    if (event->type() == QEvent::Resize) {
        const auto relayout = [this] { relayoutTable(); };
        // A filter runs before the watched widget handles the event, so the layout is put off
        // until the resize has been delivered.
        if ((m_table && watched == m_table->viewport()) || (m_tableArea && watched == m_tableArea))
            QTimer::singleShot(0, this, relayout);
    }
    // The return value is not used: the preview may react to events but cannot stop them.
    m_sourcePreview->filter(watched, event);
    return BaseMoveDialogWithBackImage::eventFilter(watched, event);
}

void CurrentSceneStoryboardWindow::closeSourcePreview()
{
    m_sourcePreview->close();
}

void fitWindowToScreen(QWidget *window)
{
    QScreen *screen = window->screen();
    // The parent's screen wins, so the window appears where its parent is even if it was last on
    // another screen.
    if (window->parentWidget() && window->parentWidget()->screen())
        screen = window->parentWidget()->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Size the window system's frame adds; it can still be zero before the window has been placed.
    const QSize frame = window->frameGeometry().size() - window->size();
    // On an available area of 1366 by 728 without a frame, the width stays 1342 and the height
    // shrinks to 728.
    window->setFixedSize(std::min(1342, area.width() - std::max(0, frame.width())),
                         std::min(734, area.height() - std::max(0, frame.height())));
    const QSize outer = window->frameGeometry().size();
    // With an area from 0 to 1365 and an outer width of 1342, x ends up between 0 and 24. The
    // inner std::max keeps the bounds in order when the window is larger than the screen, which
    // std::clamp requires.
    const int x = std::clamp(window->frameGeometry().x(), area.left(), std::max(area.left(), area.right() - outer.width() + 1));
    const int y = std::clamp(window->frameGeometry().y(), area.top(), std::max(area.top(), area.bottom() - outer.height() + 1));
    window->move(x, y);
}
