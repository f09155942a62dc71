/*
 * Shows one row per shortcut, with a caption, a key editor and a red tip, and turns the user's
 * typing into change signals. The rows are built once in the constructor and hold no keys until
 * initHotkeyList reads them from SettingsDataManager. An edit is cut to one chord, checked against
 * the other rows and then emitted; this class does not write the setting itself. A key that was
 * refused afterwards is shown through initHotkeyFailedState or setHotkeySetFailedTip.
 */
#include "NewHotkeySetWidget.h"

#include <QGridLayout>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const char kHotkeyEditorStyle[] = "QKeySequenceEdit QLineEdit{border:1px solid #DCDFE6; border-radius:4px;"
                                  " background:#FFFFFF; color:#1F1F22; padding:2px 6px;}";
const char kHotkeyFailedStyle[] = "QKeySequenceEdit QLineEdit{border:1px solid #F25555; border-radius:4px;"
                                  " background:#FFFFFF; color:#1F1F22; padding:2px 6px;}";
const char kHotkeyTipStyle[] = "QLabel{color:#F25555; font-size:11px;}";

} // namespace

const QVector<SettingsDataManager::HOTKEY_TYPE> &NewHotkeySetWidget::hotkeyTypes()
{
    // The same six types in the same order as the constructor's addRow calls. A type added here
    // also needs a row there and a case in storedKey.
    static const QVector<SettingsDataManager::HOTKEY_TYPE> types = {
        SettingsDataManager::HOTKEY_MICROPHONE, SettingsDataManager::HOTKEY_RECORD,
        SettingsDataManager::HOTKEY_CHANNEL_VISIBLE, SettingsDataManager::HOTKEY_LAST_PAGE,
        SettingsDataManager::HOTKEY_NEXT_PAGE, SettingsDataManager::HOTKEY_BRUSH};
    return types;
}

NewHotkeySetWidget::NewHotkeySetWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NewHotkeySetWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 0, 24, 0);
    column->setSpacing(12);
    auto *title = new QLabel(tr("Shortcuts"), this);
    title->setStyleSheet(QStringLiteral("QLabel{color:#1F1F22; font-size:14px; font-weight:600;}"));
    column->addWidget(title);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(2);
    column->addLayout(grid);
    column->addStretch();
    addRow(grid, SettingsDataManager::HOTKEY_MICROPHONE, tr("Microphone on/off"));
    addRow(grid, SettingsDataManager::HOTKEY_RECORD, tr("Start/stop recording"));
    addRow(grid, SettingsDataManager::HOTKEY_CHANNEL_VISIBLE, tr("Show/hide the current area"));
    addRow(grid, SettingsDataManager::HOTKEY_LAST_PAGE, tr("Previous page"));
    addRow(grid, SettingsDataManager::HOTKEY_NEXT_PAGE, tr("Next page"));
    addRow(grid, SettingsDataManager::HOTKEY_BRUSH, tr("Paintbrush on/off"));
}

void NewHotkeySetWidget::addRow(QGridLayout *grid, SettingsDataManager::HOTKEY_TYPE type, const QString &caption)
{
    const int line = grid->rowCount();
    auto *label = new QLabel(caption, this);
    label->setStyleSheet(QStringLiteral("QLabel{color:#454A6C; font-size:12px;}"));
    Row row;
    row.editor = new QKeySequenceEdit(this);
    row.editor->setObjectName(QStringLiteral("hotkeyEditor%1").arg(int(type)));
    row.editor->setStyleSheet(QString::fromLatin1(kHotkeyEditorStyle));
    row.tip = new QLabel(this);
    row.tip->setStyleSheet(QString::fromLatin1(kHotkeyTipStyle));
    // The explicit hide keeps the tip out of sight when the window is shown; failedTip relies on
    // this state.
    row.tip->hide();
    grid->addWidget(label, line, 0);
    grid->addWidget(row.editor, line, 1);
    grid->addWidget(row.tip, line + 1, 1);
    // The type is captured instead of the row, because the local Row is copied into m_rows below
    // and onEdited must work on that copy.
    connect(row.editor, &QKeySequenceEdit::editingFinished, this, [this, type] { onEdited(type); });
    m_rows.insert(type, row);
}

QString NewHotkeySetWidget::storedKey(SettingsDataManager::HOTKEY_TYPE type)
{
    SettingsDataManager *store = SettingsDataManager::Instance();
    switch (type) {
    case SettingsDataManager::HOTKEY_MICROPHONE:
        return store->getMicrophoneHotKey();
    case SettingsDataManager::HOTKEY_RECORD:
        return store->getRecordHotKey();
    case SettingsDataManager::HOTKEY_CHANNEL_VISIBLE:
        return store->getChannelVisibleHotKey();
    case SettingsDataManager::HOTKEY_LAST_PAGE:
        return store->getLastPageHotKey();
    case SettingsDataManager::HOTKEY_NEXT_PAGE:
        return store->getNextPageHotKey();
    case SettingsDataManager::HOTKEY_BRUSH:
        return store->getBrushSetHotKey();
    }
    // Reached for a type that has no row here.
    return QString();
}

void NewHotkeySetWidget::initHotkeyList()
{
    for (auto it = m_rows.begin(); it != m_rows.end(); ++it) {
        Row &row = it.value();
        row.text = storedKey(it.key());
        // Signals are held back so that filling an editor from the store is not announced as a
        // user's change.
        const QSignalBlocker blocker(row.editor);
        row.editor->setKeySequence(QKeySequence(row.text, QKeySequence::NativeText));
        // Drops earlier failure marks, so initHotkeyFailedState has to run after this method, not
        // before it.
        markFailed(row, false);
    }
}

void NewHotkeySetWidget::initHotkeyFailedState(const QVector<SettingsDataManager::HOTKEY_TYPE> &failed)
{
    // Adds marks without clearing those of other rows and without setting a tip; types that have
    // no row are skipped.
    for (SettingsDataManager::HOTKEY_TYPE type : failed) {
        auto it = m_rows.find(type);
        if (it != m_rows.end())
            markFailed(it.value(), true);
    }
}

void NewHotkeySetWidget::setHotkeySetFailedTip(SettingsDataManager::HOTKEY_TYPE type, const QString &text)
{
    auto it = m_rows.find(type);
    if (it == m_rows.end())
        return;
    markFailed(it.value(), true);
    it->tip->setText(text);
    // With an empty text the red border is the only sign of the failure.
    it->tip->setVisible(!text.isEmpty());
}

QString NewHotkeySetWidget::hotkeyText(SettingsDataManager::HOTKEY_TYPE type) const
{
    return m_rows.value(type).text;
}

QString NewHotkeySetWidget::failedTip(SettingsDataManager::HOTKEY_TYPE type) const
{
    const Row row = m_rows.value(type);
    // isHidden is asked rather than isVisible, which is also false while the window itself is not
    // on screen.
    return row.tip && !row.tip->isHidden() ? row.tip->text() : QString();
}

bool NewHotkeySetWidget::isMarkedFailed(SettingsDataManager::HOTKEY_TYPE type) const
{
    return m_rows.value(type).failed;
}

void NewHotkeySetWidget::markFailed(Row &row, bool failed)
{
    row.failed = failed;
    row.editor->setStyleSheet(QString::fromLatin1(failed ? kHotkeyFailedStyle : kHotkeyEditorStyle));
    if (!failed)
        row.tip->hide();
}

// Only the first key of a sequence counts: global hot keys are single chords.
void NewHotkeySetWidget::onEdited(SettingsDataManager::HOTKEY_TYPE type)
{
    Row &row = m_rows[type];
    const QKeySequence typed = row.editor->keySequence();
    // Typing Ctrl+K, Ctrl+M gives Ctrl+K here. A cleared editor gives an empty text, which is
    // accepted as a change to no shortcut.
    const QString text = typed.isEmpty() ? QString() : QKeySequence(typed[0]).toString(QKeySequence::NativeText);
    if (text == row.text)
        return;
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
        // Empty texts do not clash, so several shortcuts can be unset at once.
        if (it.key() == type || text.isEmpty() || it->text != text)
            continue;
        // Puts back the last accepted key; row.text is still untouched and no update is emitted.
        const QSignalBlocker blocker(row.editor);
        row.editor->setKeySequence(QKeySequence(row.text, QKeySequence::NativeText));
        emit sig_showToastTips(tr("%1 is already used by another shortcut").arg(text), 1);
        return;
    }
    // The text and the cleared mark are settled before sig_updateHotkey goes out, so a directly
    // connected slot can set a failure tip that stays.
    row.text = text;
    markFailed(row, false);
    {
        // If more chords were typed, the editor now shows only the one that was kept.
        const QSignalBlocker blocker(row.editor);
        row.editor->setKeySequence(QKeySequence(text, QKeySequence::NativeText));
    }
    emit sig_updateHotkey(type, text);
}
