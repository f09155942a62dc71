/*
 * Builds the cell widgets of one storyboard segment and puts them into the table: the index, one
 * cell for each channel, the narration and the pause after it. The cells change no storyboard
 * data; what the user does in them leaves as signals of the builder, carrying either the row index
 * or the row's id. Building a narration cell leaves its tools half filled, and showNarrationTools
 * sets their texts and states afterwards, as often as the row's speech state changes. It finds the
 * widgets by object name, so the names given while building and those looked up there must stay
 * the same.
 */
#include "StoryboardRowBuilder.h"

#include "studiodesk/storyboard/CurrentSceneAutoRecordScriptCheck.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardUtils.h"
#include "studiodesk/storyboard/SourceThumbnailButton.h"
#include "studiodesk/storyboard/StoryboardDragHandle.h"
#include "studiodesk/storyboard/SvgIconButton.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Fits the narration cell exactly: margins of 5 and 12 around a block of 63 make 80. A channel
// cell needs 5 + 68 + 5 = 78.
const int kSegmentRowHeight = 80;

// The cells' texts belong to the editor window's translations.
QString windowTr(const char *text)
{
    return QCoreApplication::translate("CurrentSceneStoryboardWindow", text);
}

// A table cell; the style sheet gives every cell the same white ground.
QWidget *newCell()
{
    auto *cell = new QWidget;
    cell->setObjectName(QStringLiteral("storyboardCell"));
    return cell;
}

}  // namespace

StoryboardRowBuilder::StoryboardRowBuilder(QTableWidget *table, QObject *parent) : QObject(parent), m_table(table) {}

QString StoryboardRowBuilder::iconPath(const char *name)
{
    return QStringLiteral(":/res/resources/surface/current_scene_auto_record/") + QLatin1String(name);
}

// Seconds with one decimal: 1260 ms gives "1.3", and a row without a pause gives "0.0".
QString StoryboardRowBuilder::postPauseText(const std::optional<qint64> &ms)
{
    return QString::number(static_cast<double>(ms.value_or(0)) / 1000.0, 'f', 1);
}

// Qt does not look at style sheet rules again when a dynamic property changes, so a widget whose
// rules depend on one has to be unpolished and polished before the new look shows.
void StoryboardRowBuilder::repolish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

// Column 0 is the index, 1 to n are the channels in the order of columns, n + 1 is the narration
// and n + 2 the pause. The table owns the widgets set here and deletes those they replace, so no
// pointer to a cell may be kept across a rebuild. The index, narration and pause cells hold on to
// r, so they have to be built again when their segment moves to another row.
void StoryboardRowBuilder::buildRow(int r, const CurrentSceneStoryboardRow &row,
                                    const QList<CurrentSceneStoryboardChannel> &columns,
                                    const CurrentSceneStoryboardSnapshot &snapshot, const QString &previewingAssetId)
{
    const int n = columns.size();
    m_table->setRowHeight(r, kSegmentRowHeight);
    m_table->setCellWidget(r, 0, buildIndexCell(r));
    for (int c = 0; c < n; ++c)
        m_table->setCellWidget(r, c + 1, buildChannelCell(row, columns.at(c), snapshot));
    // The 16 are the narration cell's left and right margins of 8. A column of 300 gives a block
    // of 284, while one of 100 gives the minimum of 160. The width is fixed at build time, so the
    // columns need their widths before the rows are built.
    const int width = std::max(m_table->columnWidth(n + 1) - 16, 160);
    m_table->setCellWidget(r, n + 1, buildNarrationCell(r, row, width, previewingAssetId));
    m_table->setCellWidget(r, n + 2, buildPostPauseCell(r, row));
}

QWidget *StoryboardRowBuilder::buildIndexCell(int r)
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
    // The drop point becomes a viewport position, because rowAt counts from there and so allows
    // for scrolling. Below the last row it returns -1 and nothing is sent. With four segments the
    // table has five rows, and targets 0 to 3 pass. A drop on the handle's own row is sent too,
    // with both indexes equal.
    handle->setReleaseHandler([this, r](const QPoint &global) {
        // The last table row carries the add-row button, not a segment.
        const int target = m_table->rowAt(m_table->viewport()->mapFromGlobal(global).y());
        if (target >= 0 && target < m_table->rowCount() - 1)
            emit rowMoveRequested(r, target);
    });
    layout->addWidget(handle);
    // Counts from 1 and pads to two digits: row 0 shows "01", row 11 shows "12".
    auto *number = new QLabel(QStringLiteral("%1").arg(r + 1, 2, 10, QLatin1Char('0')), controls);
    number->setObjectName(QStringLiteral("storyboardRowNumber"));
    number->setAlignment(Qt::AlignCenter);
    layout->addWidget(number);
    auto *actions = new QToolButton(controls);
    actions->setObjectName(QStringLiteral("storyboardRowActionIcon"));
    const QString actionsIcon = iconPath("storyboard_row_actions.svg");
    actions->setProperty("svgIconPath", actionsIcon);
    actions->setCursor(Qt::PointingHandCursor);
    actions->setFixedSize(14, 16);
    // The point sent is the button's lower left corner on the screen, so that a menu can open
    // right below it.
    connect(actions, &QToolButton::clicked, this,
            [this, r, actions] { emit rowMenuRequested(r, actions->mapToGlobal(QPoint(0, actions->height()))); });
    layout->addWidget(actions);
    cellLayout->addWidget(controls, 0, Qt::AlignCenter);
    return cell;
}

QWidget *StoryboardRowBuilder::buildChannelCell(const CurrentSceneStoryboardRow &row,
                                                const CurrentSceneStoryboardChannel &channel,
                                                const CurrentSceneStoryboardSnapshot &snapshot)
{
    // Stays at its defaults when the row has no state for this channel; with several for one
    // channel the first counts.
    CurrentSceneStoryboardChannelState state;
    for (const CurrentSceneStoryboardChannelState &candidate : row.channelStates) {
        if (candidate.channelId == channel.channelId) {
            state = candidate;
            break;
        }
    }
    const CurrentSceneSourceOption *option =
        CurrentSceneAutoRecordScriptCheck::findSourceOption(snapshot, channel.channelId, state.sourceId);
    // Hidden content and a source missing from the snapshot both count as 0 pages, which keeps the
    // page strip away.
    const int pageCount = state.visible && option ? option->pageCount : 0;
    // Does not ask for option: a source the row names but the snapshot lacks still gets the
    // preview button, with an empty option to draw from.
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
    // Lets the layout place the button by its real rectangle and not by the margins a platform
    // style may assume around push buttons, so it keeps its exact place in the 84 wide block.
    thumbnail->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    if (hasSource) {
        thumbnail->setObjectName(QStringLiteral("sourcePreviewButton"));
        thumbnail->setCursor(Qt::PointingHandCursor);
        thumbnail->setIconSize(QSize(82, 48));
        thumbnail->setAccessibleName(windowTr("Preview material"));
        thumbnail->setProperty("sourceThumbnailChannelId", channel.channelId);
        thumbnail->setProperty("sourceThumbnailSourceId", state.sourceId);
        thumbnail->setProperty("sourceThumbnailPageNumber", page);
        thumbnail->setSourceOption(option ? *option : CurrentSceneSourceOption(), page, pageCount >= 2);
        auto *hover = new QPushButton(thumbnail);
        hover->setObjectName(QStringLiteral("sourcePreviewHoverArea"));
        // Covers the whole thumbnail for a single page. From two pages on it ends at 32 and leaves
        // the lower 16 of the 48 to the page button, so the two never compete for a click.
        hover->setGeometry(0, 0, 82, pageCount < 2 ? 48 : 32);
        hover->setCursor(Qt::PointingHandCursor);
        hover->setAccessibleName(windowTr("Preview material"));
        hover->setProperty("sourcePreviewChannelId", channel.channelId);
        hover->setProperty("sourcePreviewSourceId", state.sourceId);
        hover->setProperty("sourcePreviewDefaultPage", page);
        if (pageCount > 1) {
            auto *pageButton = new QPushButton(thumbnail);
            pageButton->setObjectName(QStringLiteral("pageChangeButton"));
            pageButton->setGeometry(0, 32, 82, 16);
            pageButton->setCursor(Qt::PointingHandCursor);
            pageButton->setAccessibleName(windowTr("Select page"));
            auto *strip = new QLabel(pageButton);
            strip->setObjectName(QStringLiteral("sourcePageStrip"));
            strip->setGeometry(0, 0, 82, 16);
            // The labels lie on top of the page button, so they must let the mouse through or they
            // would swallow its clicks.
            strip->setAttribute(Qt::WA_TransparentForMouseEvents);
            auto *count = new QLabel(QStringLiteral("%1 / %2").arg(page).arg(pageCount), strip);
            count->setObjectName(QStringLiteral("sourcePageCount"));
            count->setGeometry(6, 0, 40, 16);
            count->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            count->setAttribute(Qt::WA_TransparentForMouseEvents);
            auto *action = new QLabel(windowTr("Page"), strip);
            action->setObjectName(QStringLiteral("sourcePageAction"));
            action->setGeometry(50, 0, 27, 16);
            action->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            action->setAttribute(Qt::WA_TransparentForMouseEvents);
            pageButton->raise();
            // Copies for the handler: row and channel are the caller's references and may be gone
            // when the click comes. The row id also stays right when the segment moves, which an
            // index would not. The page is the one shown at build time, so a new page needs a new
            // cell.
            const QString rowId = row.rowId;
            const QString channelId = channel.channelId;
            const QString sourceId = state.sourceId;
            connect(pageButton, &QPushButton::clicked, this, [this, rowId, channelId, sourceId, page] {
                emit pageChooserRequested(rowId, channelId, sourceId, page);
            });
        }
    } else {
        // With nothing to preview the button is only a picture: it takes neither focus nor mouse.
        thumbnail->setObjectName(QStringLiteral("storyboardSourceHidden"));
        thumbnail->setFocusPolicy(Qt::NoFocus);
        thumbnail->setAttribute(Qt::WA_TransparentForMouseEvents);
        thumbnail->showPlaceholder();
        thumbnail->setToolTip(state.visible ? windowTr("No material selected") : windowTr("Hidden in this segment"));
    }
    layout->addWidget(thumbnail, 0, Qt::AlignLeft);

    auto *strip = new QWidget(inner);
    strip->setObjectName(QStringLiteral("storyboardSourceActions"));
    strip->setFixedSize(84, 18);
    // The strip's 84 are 60 for this button, a gap of 6 and 18 for the visibility button. Icon and
    // text are labels of 18 and 42 laid over the button, both transparent to the mouse.
    auto *change = new QPushButton(strip);
    change->setObjectName(QStringLiteral("sourceChangeButton"));
    change->setGeometry(0, 0, 60, 18);
    change->setCursor(Qt::PointingHandCursor);
    change->setAccessibleName(windowTr("Change"));
    const QString rowId = row.rowId;
    const QString channelId = channel.channelId;
    connect(change, &QPushButton::clicked, this, [this, rowId, channelId] { emit sourceSelectionRequested(rowId, channelId); });
    auto *changeIcon = new QLabel(strip);
    changeIcon->setObjectName(QStringLiteral("sourceChangeIcon"));
    changeIcon->setGeometry(0, 0, 18, 18);
    changeIcon->setProperty("svgIconPath",
                            QStringLiteral(":/surface/resources/surface/current_scene_auto_record/source_replace.svg"));
    changeIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *changeText = new QLabel(windowTr("Change"), strip);
    changeText->setObjectName(QStringLiteral("sourceChangeText"));
    changeText->setGeometry(18, 0, 42, 18);
    changeText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    changeText->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *visibility = new QPushButton(strip);
    visibility->setObjectName(QStringLiteral("sourceVisibilityButton"));
    visibility->setGeometry(66, 0, 18, 18);
    visibility->setCursor(Qt::PointingHandCursor);
    visibility->setProperty("contentVisible", state.visible);
    visibility->setAccessibleName(state.visible ? windowTr("Hide content area in this segment")
                                                : windowTr("Show content area in this segment"));
    // Takes the whole channel by value, since the signal passes it on. The signal names no wanted
    // state, only the row and channel to toggle.
    connect(visibility, &QPushButton::clicked, this, [this, rowId, channel] { emit visibilityToggleRequested(rowId, channel); });
    layout->addWidget(strip, 0, Qt::AlignLeft);
    return cell;
}

// The block's 63 are the editor's 36, a spacing of 5 and the tools' 22. The voice button, the
// status and the generate button get no text here, so showNarrationTools has to follow before the
// cell is fit to show.
QWidget *StoryboardRowBuilder::buildNarrationCell(int r, const CurrentSceneStoryboardRow &row, int width,
                                                  const QString &previewingAssetId)
{
    QWidget *cell = newCell();
    auto *cellLayout = new QVBoxLayout(cell);
    cellLayout->setContentsMargins(8, 5, 8, 12);
    cellLayout->setSpacing(0);
    auto *block = new QWidget(cell);
    block->setObjectName(QStringLiteral("storyboardNarrationBlock"));
    block->setFixedSize(width, 63);
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    cellLayout->addWidget(block, 0, Qt::AlignVCenter);

    auto *editor = new QPlainTextEdit(block);
    editor->setObjectName(QStringLiteral("narrationEditor"));
    editor->setPlaceholderText(windowTr("Enter narration for this segment"));
    // Set before textChanged is connected, so filling the cell is not reported as an edit. Setting
    // the text later from code would be, because textChanged does not tell typing from
    // setPlainText.
    editor->setPlainText(row.narrationDraft.text);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    editor->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Tab moves on to the next widget and is not typed into the narration.
    editor->setTabChangesFocus(true);
    editor->document()->setDocumentMargin(0);
    editor->setFixedSize(width, 36);
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Text, QColor(QStringLiteral("#303640")));
    palette.setColor(QPalette::PlaceholderText, QColor(QStringLiteral("#A0A8B5")));
    editor->setPalette(palette);
    connect(editor, &QPlainTextEdit::textChanged, this,
            [this, r, editor] { emit narrationTextEdited(r, editor->toPlainText()); });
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
    voice->setSvgIcon(iconPath("narration_voice.svg"), QSize(14, 14), Qt::AlignLeft);
    auto *dropdown = new QLabel(voice);
    dropdown->setObjectName(QStringLiteral("narrationVoiceDropdown"));
    dropdown->setGeometry(99, 9, 7, 5);
    dropdown->setAttribute(Qt::WA_TransparentForMouseEvents);
    dropdown->setProperty("svgIconPath", iconPath("narration_dropdown.svg"));
    connect(voice, &QPushButton::clicked, this, [this, r] { emit voiceSelectorRequested(r); });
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
    preview->setSvgIcon(iconPath("narration_preview.svg"), QSize(14, 14), Qt::AlignHCenter);
    // The check for an empty id matters: when nothing is playing and the row has no audio, both
    // ids are empty and would compare as equal, giving "Stop".
    preview->setText(!row.narrationDraft.assetId.isEmpty() && row.narrationDraft.assetId == previewingAssetId
                         ? windowTr("Stop")
                         : windowTr("Preview"));
    const QFontMetrics metrics(preview->font());
    // Widest of the given texts plus 14 for the icon and 16 of room, but at least minimum: with a
    // minimum of 50, a text 40 wide gives 70 and one 15 wide gives 50. Measuring every text a
    // button can show keeps its size, and its neighbours' places, unchanged when the text
    // switches.
    const auto fitting = [&metrics](const QStringList &withIcon, int minimum) {
        int widest = minimum;
        for (const QString &text : withIcon)
            widest = std::max(widest, metrics.horizontalAdvance(text) + 14 + 16);
        return widest;
    };
    preview->setFixedSize(fitting({windowTr("Preview"), windowTr("Stop")}, 50), 22);
    connect(preview, &QPushButton::clicked, this, [this, r] { emit narrationPreviewRequested(r); });
    toolLayout->addWidget(preview);
    toolLayout->addSpacing(6);
    auto *generate = new SvgIconButton(tools);
    generate->setObjectName(QStringLiteral("narrationGenerate"));
    generate->setCursor(Qt::PointingHandCursor);
    generate->setFixedSize(fitting({windowTr("Generate"), windowTr("Generating..."), windowTr("Retry"), windowTr("Regenerate")}, 82), 22);
    connect(generate, &QPushButton::clicked, this, [this, r] { emit narrationGenerateRequested(r); });
    toolLayout->addWidget(generate);
    toolLayout->addStretch();
    layout->addWidget(tools);
    return cell;
}

QWidget *StoryboardRowBuilder::buildPostPauseCell(int r, const CurrentSceneStoryboardRow &row)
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
    // Both properties exist from the start, so a style rule that tests for "false" matches before
    // the first edit.
    editor->setProperty("dirty", false);
    editor->setProperty("invalid", false);
    // No validator: it would refuse "1.26" and "-1" as typed, and the editor
    // rounds the first and marks the second instead.
    editor->setText(postPauseText(row.postPauseMs));
    // textEdited comes from typing only, so the setText calls in this cell do not mark it dirty or
    // report an edit. The properties are set before repolish, which reads them. Text that does not
    // parse is reported as well, as an empty value, so the receiver learns that the row has no
    // valid pause now.
    connect(editor, &QLineEdit::textEdited, this, [this, r, editor](const QString &text) {
        editor->setProperty("dirty", true);
        const std::optional<qint64> ms = parsePostPauseSeconds(text);
        editor->setProperty("invalid", !ms.has_value());
        repolish(editor);
        emit postPauseEdited(r, ms);
    });
    // Leaving the field or pressing Enter writes the value in its normal form: "1.26" becomes
    // "1.3". Text that does not parse stays as typed, still dirty, for the user to correct. No
    // signal is needed, since each keystroke has already been reported.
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

// Brings an existing narration cell up to date without rebuilding it, so the text editor keeps its
// cursor and focus. A missing cell, or one without all four tools, as in the add-row line, is left
// alone.
void StoryboardRowBuilder::showNarrationTools(QWidget *cell, const NarrationTools &tools) const
{
    if (!cell)
        return;
    auto *voice = cell->findChild<SvgIconButton *>(QStringLiteral("voiceSelector"));
    auto *status = cell->findChild<QLabel *>(QStringLiteral("narrationStatus"));
    auto *preview = cell->findChild<SvgIconButton *>(QStringLiteral("narrationPreview"));
    auto *generate = cell->findChild<SvgIconButton *>(QStringLiteral("narrationGenerate"));
    if (!voice || !status || !preview || !generate)
        return;
    voice->setText(tools.voiceText.isEmpty() ? windowTr("Select voice") : tools.voiceText);

    // Only the branch with a status message sets a tooltip; without this an old message would
    // outlive its state.
    status->setToolTip(QString());
    QString statusText;
    // The first state that holds wins: generating, generated, voice unavailable, a message, and
    // last the plain offer to generate. A retry that is running thus hides the message of the
    // failed attempt before it.
    if (tools.generating) {
        generate->setText(windowTr("Generating..."));
        generate->setEnabled(false);
        generate->setVisible(true);
    } else if (tools.generated) {
        // A duration of 3240 ms shows as "3.2s".
        statusText = QStringLiteral("%1s").arg(QString::number(static_cast<double>(tools.durationMs) / 1000.0, 'f', 1));
        generate->setText(windowTr("Regenerate"));
        // "Regenerate" stands without an icon; the other states get theirs back after the
        // branches, as the same button is used again.
        generate->setSvgIcon(QString(), QSize(), Qt::AlignHCenter);
        generate->setEnabled(tools.ready);
        generate->setVisible(true);
    } else if (tools.voiceUnavailable) {
        statusText = windowTr("Voice unavailable");
        generate->setVisible(false);
    } else if (!tools.statusText.isEmpty()) {
        // Cut to 120 pixels with an ellipsis so a long message cannot push the buttons aside; the
        // tooltip has it in full.
        statusText = status->fontMetrics().elidedText(tools.statusText, Qt::ElideRight, 120);
        status->setToolTip(tools.statusText);
        generate->setText(windowTr("Retry"));
        generate->setVisible(tools.ready);
        generate->setEnabled(tools.ready);
    } else {
        generate->setText(windowTr("Generate"));
        // A row that is not ready hides the button here, while a row with audio keeps it visible
        // but disabled.
        generate->setVisible(tools.ready);
        generate->setEnabled(tools.ready);
    }
    if (!tools.generated)
        generate->setSvgIcon(iconPath("narration_generate.svg"), QSize(14, 14), Qt::AlignHCenter);
    // Set before repolish so that a style rule on it takes effect at once; it is true until the
    // row has audio.
    generate->setProperty("primaryAction", !tools.generated);
    repolish(generate);
    status->setText(statusText);
    status->setVisible(!statusText.isEmpty());
    // Follows generated alone, whichever branch chose the texts above.
    preview->setVisible(tools.generated);
}
