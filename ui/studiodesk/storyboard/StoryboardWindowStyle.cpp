/*
 * Joins the editor's style rules into one sheet. The rules find widgets by object name, so a name
 * and its selector must change together: #storyboardStartButton, for example, matches the name set
 * in StoryboardWindowFrame::buildFooter. Some looks depend on dynamic properties such as
 * contentVisible or invalid; a property changed after the widget was styled shows only once the
 * style is applied again. Where two rules of equal specificity set the same value, the later one
 * wins, so the order of the array is part of the result.
 */
#include "StoryboardWindowStyle.h"

namespace {

// The editor's rules, in the order they cascade.
const char *const kWindowStyle[] = {
    "#storyboardPanel { background: #F8F9FB; border-radius: 18px; }",
    "#storyboardTitleBar { background: #FFFFFF; border-top-left-radius: 18px; border-top-right-radius: 18px; }",
    "#storyboardTitle { color: #1F1F1F; font-size: 18px; font-weight: 600; }",
    "#storyboardSummary { color: #596173; font-size: 12px; font-weight: 400; }",
    "#storyboardGenerateCaptionsLabel { color: #596173; font-size: 12px; font-weight: 400; }",
    "#storyboardGenerateCaptions { spacing: 0px; padding: 0px; }",
    "#storyboardGenerateCaptions::indicator { width: 32px; height: 16px; }",
    "#storyboardGenerateCaptions::indicator:unchecked { border-image: url(:/res/resources/newui/cameraset/gsswitch.png); }",
    "#storyboardGenerateCaptions::indicator:checked { border-image: url(:/res/resources/newui/cameraset/gsswitch_check.png); }",
    "#storyboardGenerateCaptions::indicator:unchecked:hover { border-image: url(:/res/resources/newui/cameraset/gsswitch.png); }",
    "#storyboardSyncContentAreas { border: 1px solid #CDD3E0; border-radius: 10px; background: #FFFFFF; color: #4B57FF; padding: 0 14px; font-size: 13px; font-weight: 400; }",
    "#storyboardSyncContentAreas:hover { background: #F5F5FF; border-color: #9FA8FF; }",
    "#storyboardTableArea { background: #F8F9FB; }",
    "#storyboardTable { background: #FFFFFF; gridline-color: #E9ECF1; color: #303640; border: none; }",
    "QTableWidget QTableCornerButton::section { background: #F0F2F8; border: none; }",
    "QTableWidget QAbstractItemView { outline: none; }",
    "QTableWidget QScrollBar:vertical { width: 8px; background: transparent; margin: 4px 2px; }",
    "QTableWidget QScrollBar::handle:vertical { min-height: 40px; background: #AEB5C3; border-radius: 2px; }",
    "QTableWidget QScrollBar::add-line:vertical, QTableWidget QScrollBar::sub-line:vertical { height: 0; }",
    "QWidget#storyboardCell, QWidget#storyboardSourceField { background: #FFFFFF; }",
    "#storyboardFooter { background: #FFFFFF; border-top: 1px solid #E2E6EE; border-bottom-left-radius: 18px; border-bottom-right-radius: 18px; }",
    "#storyboardValidation { color: #8F3232; font-size: 12px; }",
    "#storyboardStartButton { border: none; border-radius: 10px; background: #4B55FF; color: white; font-size: 14px; font-weight: 500; }",
    "#storyboardStartButton:hover { background: #5D66FF; }",
    "#storyboardStartButton:disabled { background: #B8BFCE; }",
    "QLineEdit#postPauseEditor { border: 1px solid #E0E4EB; border-radius: 5px; background: #FFFFFF; color: #303640; padding: 0 8px; font-size: 11px; }",
    "QLineEdit#postPauseEditor:focus { border-color: #AEB4EF; }",
    "QLineEdit#postPauseEditor[invalid=\"true\"] { border-color: #ED5353; background: #FFF9F9; color: #BD2A2A; }",
    "QLineEdit#pageEditor { border: none; background: transparent; color: #494949; padding: 0; font-size: 11px; selection-background-color: #DDE1FF; }",
    "QLineEdit#pageEditor:focus { border-bottom: 1px solid #4B57FF; }",
    "QLabel#pageText, QLabel#pageBracket { color: #494949; font-size: 11px; }",
    "QLabel#storyboardSourceName { color: #494949; font-size: 11px; font-weight: 400; }",
    "QPlainTextEdit#narrationEditor { border: 1px solid #E0E4EB; border-radius: 5px; background: #F8F9FB; color: #303640; padding: 7px 7px 5px 7px; font-size: 11px; selection-background-color: #DDE1FF; }",
    "QPlainTextEdit#narrationEditor:focus { border-color: #AEB4EF; background: #FFFFFF; }",
    "QPlainTextEdit#narrationExpandedEditor { border: 1px solid #AEB4EF; border-radius: 8px; background: #FFFFFF; color: #303640; padding: 9px; font-size: 11px; selection-background-color: #DDE1FF; }",
    "QPushButton#voiceSelector { border: 1px solid #E0E4EB; border-radius: 5px; background: #FFFFFF; color: #737B88; padding: 0 5px; text-align: left; font-size: 10px; font-weight: 400; }",
    "QPushButton#voiceSelector:hover { border-color: #AEB4EF; background: #F8F9FF; }",
    "QLabel#narrationStatus { color: #737B88; font-size: 10px; }",
    "QPushButton#narrationGenerate, QPushButton#narrationPreview { border: 1px solid #E0E4EB; border-radius: 5px; background: #FFFFFF; color: #737B88; padding: 0 5px; font-size: 10px; font-weight: 400; }",
    "QPushButton#narrationGenerate:hover, QPushButton#narrationPreview:hover { border-color: #AEB4EF; background: #F8F9FF; }",
    "QPushButton#narrationGenerate[primaryAction=\"true\"] { background: #EEF0FF; border-color: #D7DAFF; color: #535EEA; }",
    "QPushButton#narrationGenerate:disabled { background: #F1F3F6; border-color: #E0E4EB; color: #A0A8B5; }",
    "QPushButton#sourceChangeButton { border: none; background: transparent; padding: 0; }",
    "QLabel#sourceChangeText { background: transparent; color: #596273; font-size: 9px; }",
    "QPushButton#sourcePreviewButton, QPushButton#pagePreviewButton, QPushButton#pageChangeButton { border: none; background: transparent; color: #596273; padding: 0 1px; font-size: 9px; }",
    "QPushButton#sourcePreviewButton:hover, QPushButton#pagePreviewButton:hover, QPushButton#pageChangeButton:hover { color: #3344E8; }",
    "QPushButton#pageChangeButton:hover QLabel#sourcePageAction { color: #3344E8; }",
    "QPushButton#addStoryboardRow { border: none; border-top: 1px solid #E9ECF1; border-bottom-left-radius: 9px; border-bottom-right-radius: 9px; background: #F0F2F8; color: #535EEA; font-size: 11px; font-weight: 400; }",
    "QPushButton#addStoryboardRow:hover { background: #EEF0FF; }",
    "QToolButton#storyboardRowActionIcon { border: none; background: transparent; padding: 0; }",
    "QToolButton#storyboardRowActionIcon:hover { background: #F0F2F7; border-radius: 5px; }",
    // The rows' own rules: one sheet for every row, so that its pictures are
    // read once, not once a cell at every rebuild.
    "QToolButton#storyboardRowActionIcon { image: url(:/res/resources/surface/current_scene_auto_record/storyboard_row_actions.svg); }",
    "QLabel#storyboardRowNumber { color: #414754; font-size: 12px; font-weight: 600; }",
    "QPushButton#sourcePreviewHoverArea { border: none; background: transparent; }",
    "QPushButton#pageChangeButton { border: none; background: transparent; color: #596173; font-size: 9px; }",
    "QLabel#sourcePageStrip { background: transparent; }",
    "QLabel#sourcePageCount { background: transparent; color: #737B88; font-size: 9px; }",
    "QLabel#sourcePageAction { background: transparent; color: #596273; font-size: 9px; }",
    "QPushButton#pageChangeButton:hover QLabel#sourcePageAction { color: #3344E8; }",
    "QLabel#sourceChangeIcon { background: transparent; image: url(:/surface/resources/surface/current_scene_auto_record/source_replace.svg); }",
    "QLabel#narrationVoiceDropdown { background: transparent; image: url(:/res/resources/surface/current_scene_auto_record/narration_dropdown.svg); }",
    "QPushButton#sourceVisibilityButton { border: none; background: transparent; image: url(:/res/resources/newui/channel/visible.svg); }",
    "QPushButton#sourceVisibilityButton:hover { image: url(:/res/resources/newui/channel/visible_hover.svg); }",
    "QPushButton#sourceVisibilityButton[contentVisible=\"false\"] { image: url(:/res/resources/newui/channel/unvisible.svg); }",
    "QPushButton#sourceVisibilityButton[contentVisible=\"false\"]:hover { image: url(:/res/resources/newui/channel/unvisible_hover.svg); }",
};

} // namespace

// Several widgets have more than one rule, and these merge value by value. pageChangeButton first
// gets the colour #596273 and a padding of 0 1px; its later rule has the same specificity and
// changes the colour to #596173, but names no padding, so the first padding stays. Its hover
// colour #3344E8 still applies although that rule comes earlier, because a pseudo-state makes a
// selector more specific. Look for all rules of a name before changing one.
QString storyboardWindowStyleSheet()
{
    // The order also decides between states. A property and a pseudo-state weigh the same, so
    // narrationGenerate with primaryAction keeps #EEF0FF under the pointer, as that rule follows
    // the hover rule, and turns #F1F3F6 when disabled, as the disabled rule follows both. For
    // sourceVisibilityButton the plain contentVisible rule would beat the hover rule in the same
    // way; the fourth rule, which names both conditions, is what gives a hidden source its own
    // hover picture.
    QString style;
    // No separator is added, so each entry has to be a complete rule with its closing brace; Qt
    // parses the joined text as a whole, and one broken entry can cost the window the entire
    // sheet. QLatin1String turns each byte into one character, so the entries have to stay within
    // ASCII.
    for (const char *rule : kWindowStyle)
        style += QLatin1String(rule);
    // Comes after the array, so with equal specificity its radius of 5 px replaces the 8 px given
    // there, while the border, colours and 9 px padding of the earlier rule stay. Changing the
    // radius in the array therefore has no visible effect.
    return style + QStringLiteral("QPlainTextEdit#narrationExpandedEditor { border-radius: 5px; }");
}
