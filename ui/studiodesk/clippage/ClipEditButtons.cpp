/*
 * Puts the editing buttons into the bar, turns their clicks into signals and shows the tip of the
 * button under the pointer. The enabled state of each button is itself the record of what is
 * allowed, and the can... methods read it back. Delete needs m_bCanDelete as well, because one
 * button serves both Delete and Restore. showDelete and showRestore switch between the two and
 * keep the flag and the checked look in step.
 */
#include "ClipEditButtons.h"

#include "QCustomToolTip.h"
#include "studiodesk/recordmanager/ClipPageLayout.h"
#include "studiodesk/recordmanager/VideoClipBar.h"

#include <QColor>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>

// As a child of bar this object is deleted together with it.
ClipEditButtons::ClipEditButtons(QWidget *bar, QWidget *filter, bool english)
    : QObject(bar)
    , m_pFilter(filter)
    , m_bEnglish(english)
{
    bar->setFixedHeight(56);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(87, 24, 87, 0);
    layout->setSpacing(0);
    layout->addStretch();
    m_pClipBtn = ClipPageLayout::editButton(bar, "recordpreview_clipbtn", filter);
    m_pMoveForwardBtn = ClipPageLayout::editButton(bar, "recordpreview_leftmovebtn", filter);
    m_pMoveBackwardBtn = ClipPageLayout::editButton(bar, "recordpreview_rightmovebtn", filter);
    m_pDeleteBtn = ClipPageLayout::editButton(bar, "recordpreview_deletebtn", filter);
    // Checked stands for the Restore look. A click flips a checkable button before clicked
    // arrives, so the look is settled again by the next showDelete or showRestore.
    m_pDeleteBtn->setCheckable(true);
    m_pDeleteBtn->setChecked(false);
    // m_bCanDelete starts true, so this alone keeps canDelete false until showDelete(true).
    m_pDeleteBtn->setEnabled(false);

    layout->addWidget(ClipPageLayout::divider(bar));

    m_pUndoBtn = ClipPageLayout::editButton(bar, "recordpreview_undobtn", filter);
    m_pUndoBtn->setEnabled(false);
    m_pRedoBtn = ClipPageLayout::editButton(bar, "recordpreview_redobtn", filter);
    m_pRedoBtn->setEnabled(false);
    layout->addStretch();

    connect(m_pClipBtn, &QPushButton::clicked, this, &ClipEditButtons::splitClicked);
    connect(m_pMoveForwardBtn, &QPushButton::clicked, this, &ClipEditButtons::moveForwardClicked);
    connect(m_pMoveBackwardBtn, &QPushButton::clicked, this, &ClipEditButtons::moveBackwardClicked);
    connect(m_pDeleteBtn, &QPushButton::clicked, this, [this] {
        // While the button shows Restore the timeline restores by its own handle.
        if (m_bCanDelete)
            emit deleteClicked();
    });
    connect(m_pUndoBtn, &QPushButton::clicked, this, &ClipEditButtons::undoClicked);
    connect(m_pRedoBtn, &QPushButton::clicked, this, &ClipEditButtons::redoClicked);
}

void ClipEditButtons::followTimeline(VideoClipBar *timeline)
{
    // Not owned. It may be null, and showTip then leaves out the split position.
    m_pTimeline = timeline;
}

void ClipEditButtons::enableUndo(bool enable)
{
    m_pUndoBtn->setEnabled(enable);
}

void ClipEditButtons::enableRedo(bool enable)
{
    m_pRedoBtn->setEnabled(enable);
}

void ClipEditButtons::enableClip(bool enable)
{
    m_pClipBtn->setEnabled(enable);
}

bool ClipEditButtons::canSplit() const
{
    return m_pClipBtn->isEnabled();
}

bool ClipEditButtons::canDelete() const
{
    // Both parts are needed: after showRestore the button is enabled, yet there is nothing to
    // delete.
    return m_bCanDelete && m_pDeleteBtn->isEnabled();
}

bool ClipEditButtons::canUndo() const
{
    return m_pUndoBtn->isEnabled();
}

bool ClipEditButtons::canRedo() const
{
    return m_pRedoBtn->isEnabled();
}

// With enable false the button keeps the enabled state it had; only the look and the flag change.
void ClipEditButtons::showDelete(bool enable)
{
    // setChecked does not emit clicked, so switching the look never starts a deletion.
    m_pDeleteBtn->setChecked(false);
    if (enable)
        m_pDeleteBtn->setEnabled(true);
    m_bCanDelete = true;
}

void ClipEditButtons::showRestore()
{
    m_pDeleteBtn->setChecked(true);
    m_pDeleteBtn->setEnabled(true);
    // Silences deleteClicked while the button itself stays open for clicks.
    m_bCanDelete = false;
}

bool ClipEditButtons::showTip(QObject *watched) const
{
    using Button = ClipPageLayout::Button;
    Button button;
    if (watched == m_pClipBtn) {
        button = Button::Split;
        // Entering the split button also has the timeline display the clip position, but only
        // while a split is possible.
        if (m_pClipBtn->isEnabled() && m_pTimeline)
            m_pTimeline->displayClipPosition();
    } else if (watched == m_pUndoBtn) {
        button = Button::Undo;
    } else if (watched == m_pRedoBtn) {
        button = Button::Redo;
    } else if (watched == m_pDeleteBtn) {
        // Goes by the checked look, so the tip matches what the user sees on the button.
        button = m_pDeleteBtn->isChecked() ? Button::Restore : Button::Delete;
    } else if (watched == m_pMoveForwardBtn) {
        button = Button::MoveForward;
    } else if (watched == m_pMoveBackwardBtn) {
        button = Button::MoveBackward;
    } else {
        return false;
    }
    const ClipPageLayout::ButtonTip &tip = ClipPageLayout::buttonTip(button);
    // The offset is in the button's own coordinates, with an x for English and one for other
    // languages. By now watched is known to be one of the buttons, which makes the cast to QWidget
    // valid.
    const QPoint offset(m_bEnglish ? tip.xEnglish : tip.xOther, ClipPageLayout::TipY);
    // The tips keep the page's translations.
    QCustomToolTip::showText(static_cast<QWidget *>(watched)->mapToGlobal(offset),
                             QCoreApplication::translate("RecordClipUI", tip.text), m_pFilter,
                             ClipPageLayout::TipShowMs, QCustomToolTip::Top, true, 8, 4, 8, 4,
                             QColor(QStringLiteral("#FFFFFF")), QColor(QStringLiteral("#1F1F22")));
    return true;
}
