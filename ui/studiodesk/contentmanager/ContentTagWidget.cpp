/*
 * Builds and runs the header strip of a content area: a fold button, the name shortened to fit,
 * and the add, visibility and more buttons. Clicks go out as signals, and a new name goes to the
 * store after the owner has been asked for the ids by signal. The visibility button's checked
 * state doubles as the record of whether the area is shown, and with the selected and renaming
 * flags it decides which buttons remain when the pointer leaves. The event filter starts renames,
 * refits the name and shows the tips.
 */
#include "ContentTagWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/ChannelType.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "QCustomToolTip.h"
#include "SettingsDataManager.h"

#include <QCursor>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace {

const int kTagWidth = 186;
const int kTagHeight = 26;
const int kTagButtonSize = 18;
const int kHintMs = 3000;
const int kLimitMs = 60000;
const int kTipBelow = 0;
const int kTipAbove = 1;
const int kVisibilityTipDelayMs = 100;

// The disabled rule is added last so that it wins over the hover rule, which has equal weight in a
// style sheet.
QString tagButtonStyle(const QString &folder, const char *plain, const char *hover, const char *disabled = nullptr)
{
    QString style = QStringLiteral("QPushButton{border:none; background:transparent; image:url(%1%2);}"
                                   "QPushButton:hover{image:url(%1%3);}")
                        .arg(folder, QLatin1String(plain), QLatin1String(hover));
    if (disabled)
        style += QStringLiteral("QPushButton:disabled{image:url(%1%2);}").arg(folder, QLatin1String(disabled));
    return style;
}

} // namespace

// The store is used without a check when a rename is committed, so it must be valid for as long as
// the header can be edited.
ContentTagWidget::ContentTagWidget(const int &channelType, const QString &name, EpisodeInfoManager *store,
                                   QWidget *parent)
    : QWidget(parent)
    , m_iChannelType(channelType)
    , m_strName(name)
    , m_strIconFolder(QStringLiteral(":/res/resources/newui/channel/"))
    , m_pStore(store)
{
    m_nameFont.setFamily(QStringLiteral("Microsoft Yahei"));
    m_nameFont.setPixelSize(13);
    m_nameFont.setWeight(QFont::Normal);
    setFixedSize(kTagWidth, kTagHeight);
    initUI();
    installEventFilter(this);
}

void ContentTagWidget::initUI()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 8, 0);
    layout->setSpacing(2);

    m_pFoldHolder = new QWidget(this);
    m_pFoldHolder->setFixedSize(kTagButtonSize, kTagButtonSize);
    initFoldButton(m_pFoldHolder);
    layout->addWidget(m_pFoldHolder, 0, Qt::AlignVCenter);

    m_pNameEdit = new QLineEdit(this);
    m_pNameEdit->setObjectName(QStringLiteral("EditName"));
    m_pNameEdit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pNameEdit->setFont(m_nameFont);
    m_pNameEdit->setStyleSheet(getNameEditStyle(false));
    m_pNameEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_pNameEdit->clearFocus();
    // This field only displays; typing happens in the separate editor made by startRename().
    // eventFilter() tests the read-only flag before it takes double clicks and lets presses
    // through.
    m_pNameEdit->setReadOnly(true);
    m_pNameEdit->setEnabled(false);
    // Installed before the layout sizes the field, so that its resize events reach eventFilter()
    // and the name is cut to the real width.
    m_pNameEdit->installEventFilter(this);
    layout->addWidget(m_pNameEdit, 0, Qt::AlignVCenter);
    updateNameText();

    initOperationButtons();
    layout->addWidget(m_pButtonArea, 0, Qt::AlignVCenter);
}

void ContentTagWidget::initFoldButton(QWidget *holder)
{
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pFoldButton = new QPushButton(holder);
    m_pFoldButton->setObjectName(QStringLiteral("foldButton"));
    m_pFoldButton->setFixedSize(kTagButtonSize, kTagButtonSize);
    m_pFoldButton->setCursor(Qt::PointingHandCursor);
    m_pFoldButton->setFocusPolicy(Qt::NoFocus);
    m_pFoldButton->setCheckable(true);
    m_pFoldButton->setStyleSheet(getFoldButtonStyle(false));
    // clicked comes with the new state, true meaning expanded. setChecked() does not emit it, so
    // setExpandChecked() neither tracks nor signals anything.
    connect(m_pFoldButton, &QPushButton::clicked, this, [this](bool checked) {
        trackOperation(checked ? QStringLiteral("expand") : QStringLiteral("close"));
        emit signalExpandSources(checked);
    });
    layout->addWidget(m_pFoldButton, 0, Qt::AlignVCenter);
}

QPushButton *ContentTagWidget::addOperationButton(const QString &name, const QString &style)
{
    auto *button = new QPushButton(m_pButtonArea);
    button->setObjectName(name);
    button->setFixedSize(kTagButtonSize, kTagButtonSize);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(style);
    static_cast<QHBoxLayout *>(m_pButtonArea->layout())->addWidget(button, 0, Qt::AlignVCenter);
    return button;
}

void ContentTagWidget::initOperationButtons()
{
    m_pButtonArea = new QWidget(this);
    // Room for three buttons of 18 and two gaps of 6: 54 + 12 = 66. The fixed width keeps the
    // name's space the same however many buttons show.
    m_pButtonArea->setFixedWidth(66);
    auto *layout = new QHBoxLayout(m_pButtonArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // This spacer and the one after the buttons share the free width, so a visibility button left
    // alone sits in the middle.
    layout->addSpacerItem(new QSpacerItem(0, kTagButtonSize, QSizePolicy::Expanding, QSizePolicy::Fixed));
    m_pAddButton = addOperationButton(QStringLiteral("addButton"), tagButtonStyle(m_strIconFolder, "addbtn.svg", "addbtn_hover.svg",
                                                  "addbtn_disable.svg"));
    // Checked means the area is visible. The button starts unchecked, so the area counts as hidden
    // until setChannelVisible(true) is called.
    m_pVisibleButton = addOperationButton(
        QStringLiteral("visibleButton"),
        QStringLiteral("QPushButton{border:none; background:transparent; image:url(%1unvisible.svg);}"
                       "QPushButton:hover{image:url(%1unvisible_hover.svg);}"
                       "QPushButton:checked{image:url(%1visible.svg);}"
                       "QPushButton:checked:hover{image:url(%1visible_hover.svg);}")
            .arg(m_strIconFolder));
    m_pVisibleButton->setCheckable(true);
    m_pMoreButton = addOperationButton(QStringLiteral("moreButton"), tagButtonStyle(m_strIconFolder, "more.svg", "more_hover.svg"));
    layout->addSpacerItem(new QSpacerItem(0, kTagButtonSize, QSizePolicy::Expanding, QSizePolicy::Fixed));

    connect(m_pAddButton, &QPushButton::clicked, this, &ContentTagWidget::signalAddButtonClicked);
    connect(m_pVisibleButton, &QPushButton::clicked, this, &ContentTagWidget::signalChannelVisibilityChanged);
    connect(m_pMoreButton, &QPushButton::clicked, this, &ContentTagWidget::signalMoreButtonClicked);
    // The filters drive the tips of these two buttons; the add button's tip appears only while it
    // is disabled.
    m_pAddButton->installEventFilter(this);
    m_pVisibleButton->installEventFilter(this);

    m_pButtonArea->hide();
    m_pAddButton->hide();
    m_pVisibleButton->hide();
    m_pMoreButton->hide();
}

QString ContentTagWidget::getFoldButtonStyle(bool selected) const
{
    const char *folded = selected ? "fold_selected.svg" : "fold.svg";
    const char *expanded = selected ? "expand_selected.svg" : "expand.svg";
    return QStringLiteral("QPushButton{border:none; background:transparent; image:url(%1%2);}"
                          "QPushButton:checked{image:url(%1%3);}")
        .arg(m_strIconFolder, QLatin1String(folded), QLatin1String(expanded));
}

QString ContentTagWidget::getNameEditStyle(bool selected) const
{
    return QStringLiteral("QLineEdit{background:transparent; border:none; color:%1;}")
        .arg(selected ? QStringLiteral("#4B66EB") : QStringLiteral("#111111"));
}

bool ContentTagWidget::containsGlobalPos(const QPoint &globalPos) const
{
    return rect().contains(mapFromGlobal(globalPos));
}

QPoint ContentTagWidget::addButtonGlobalPos() const
{
    return m_pAddButton ? m_pAddButton->mapToGlobal(QPoint(0, m_pAddButton->height())) : QPoint();
}

QPoint ContentTagWidget::moreButtonGlobalPos() const
{
    return m_pMoreButton ? m_pMoreButton->mapToGlobal(QPoint(0, m_pMoreButton->height())) : QPoint();
}

void ContentTagWidget::setName(const QString &name)
{
    m_strName = name;
    updateNameText();
}

void ContentTagWidget::setAddEnabled(bool enabled)
{
    if (m_pAddButton)
        m_pAddButton->setEnabled(enabled);
}

// Updates the button without emitting a signal. Turning visible leaves the shown buttons as they
// are until the next setOperationButtonsVisible().
void ContentTagWidget::setChannelVisible(bool visible)
{
    if (!m_pVisibleButton)
        return;
    m_pVisibleButton->setChecked(visible);
    if (visible)
        return;
    // The holder must be shown too, as a child of a hidden widget stays unseen.
    m_pButtonArea->show();
    m_pVisibleButton->show();
}

void ContentTagWidget::setExpandChecked(bool expanded)
{
    if (m_pFoldButton)
        m_pFoldButton->setChecked(expanded);
}

void ContentTagWidget::setSelected(bool selected)
{
    // Stored before the buttons are updated: setOperationButtonsVisible(false) does nothing while
    // this flag is set, so a deselected area would keep its buttons. A running rename still keeps
    // them.
    m_bSelected = selected;
    m_pFoldButton->setStyleSheet(getFoldButtonStyle(selected));
    m_pNameEdit->setStyleSheet(getNameEditStyle(selected));
    if (m_pButtonArea)
        setOperationButtonsVisible(selected);
}

// A selected area, or one being renamed, keeps its buttons when the pointer
// leaves; a hidden area always shows its visibility button.
void ContentTagWidget::setOperationButtonsVisible(bool show)
{
    if (((m_bRenaming || m_bSelected) && !show) || !m_pButtonArea)
        return;
    // With show false, a visible area loses all its buttons, while a hidden one keeps the holder
    // and the visibility button and loses add and more.
    const bool shown = m_pVisibleButton->isChecked();
    m_pButtonArea->setVisible(shown ? show : true);
    m_pAddButton->setVisible(show);
    m_pVisibleButton->setVisible(shown ? show : true);
    m_pMoreButton->setVisible(show);
}

// Does by code what a click does: setChecked() emits no clicked, so the signal is sent by hand.
// The tip is closed first because its caption names the action for the old state.
void ContentTagWidget::switchChannelVisibility()
{
    QCustomToolTip::hideText();
    m_pVisibleButton->setChecked(!m_pVisibleButton->isChecked());
    emit signalChannelVisibilityChanged(m_pVisibleButton->isChecked());
}

void ContentTagWidget::updateNameText()
{
    if (!m_pNameEdit)
        return;
    // Only the displayed text is shortened. m_strName keeps the full name, so a wider field can
    // show more of it and the rename editor starts from all of it.
    m_pNameEdit->setText(QFontMetrics(m_nameFont).elidedText(m_strName, Qt::ElideRight, m_pNameEdit->width()));
}

// A second call during a rename keeps the open editor and what has been typed in it.
void ContentTagWidget::startRename()
{
    m_bRenaming = true;
    if (m_pRenameEdit)
        return;
    m_pRenameEdit = new QLineEdit(this);
    m_pRenameEdit->setStyleSheet(
        QStringLiteral("background:#F4F4F4; border:none; border-radius:3px; color:#111111; font-size:13px;"));
    m_pRenameEdit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pRenameEdit->setGeometry(m_pNameEdit->geometry());
    m_pRenameEdit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_pRenameEdit->installEventFilter(this);
    // Input past 20 characters is refused. The lower bound of 0 keeps an empty text acceptable;
    // otherwise QLineEdit would not emit editingFinished for it and commitRename() could not end
    // the rename.
    m_pRenameEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[\\s\\S]{0,20}")), this));
    connect(m_pRenameEdit.data(), &QLineEdit::editingFinished, this, &ContentTagWidget::commitRename);
    // A press on a widget that takes no focus, such as this header's own buttons, leaves the focus
    // in the editor, so the end of editing has to come from the application-wide press signal.
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalAppMousePressed, this,
            &ContentTagWidget::endRenameOnOutsidePress);
    m_pRenameEdit->setText(m_strName);
    m_pRenameEdit->show();
    m_pRenameEdit->setFocus();
}

// Runs on Enter and on loss of focus, whichever comes first; a later call finds no editor and
// returns.
void ContentTagWidget::commitRename()
{
    QLineEdit *editor = m_pRenameEdit;
    if (!editor)
        return;
    const QString text = editor->text();
    // Hidden first: losing the focus to the hide must not commit a second time.
    m_pRenameEdit = nullptr;
    // Each rename connects anew, so without this the outside-press slot would run once more per
    // press after every rename.
    disconnect(BridgeConnector::getInstance(), &BridgeConnector::signalAppMousePressed, this,
               &ContentTagWidget::endRenameOnOutsidePress);
    editor->hide();
    // Deleted later because this slot runs inside the editor's own signal.
    editor->deleteLater();
    // Only a truly empty text ends here, with the old name kept. A text of blanks goes on to
    // nameEditOver(), which trims it to nothing and keeps the old name as well.
    if (text.isEmpty()) {
        m_bRenaming = false;
        return;
    }
    nameEditOver(text);
}

// Does not commit by itself: clearing the focus makes the editor emit editingFinished, which leads
// to commitRename(). Presses inside the editor are left alone so that the cursor can be placed.
void ContentTagWidget::endRenameOnOutsidePress(const QPoint &globalPos)
{
    if (!m_pRenameEdit || !m_bRenaming)
        return;
    const QRect editorRect(m_pRenameEdit->mapToGlobal(QPoint(0, 0)), m_pRenameEdit->size());
    if (!editorRect.contains(globalPos))
        m_pRenameEdit->clearFocus();
}

void ContentTagWidget::nameEditOver(const QString &name)
{
    qInfo() << "rename over";
    QString sceneId;
    QString channelId;
    // The signal serves as a question: the receiver fills in both ids before emit returns, which
    // takes a direct connection in the same thread.
    emit signalGetChannelInfos(sceneId, channelId);
    const QString trimmed = name.trimmed();
    if (!trimmed.isEmpty()) {
        m_strName = trimmed;
        m_pStore->renameChannel(sceneId, channelId, trimmed);
    }
    // Done for a blank name too; the label then shows the unchanged name.
    updateNameText();
    trackOperation(QStringLiteral("Rename Channel"));
    // Cleared before the buttons are updated, or a request to hide them would be ignored as during
    // a rename. A selected area keeps them even when the pointer is elsewhere.
    m_bRenaming = false;
    bool hovered = false;
    emit signalGetHoverStatus(hovered);
    setOperationButtonsVisible(hovered);
}

// Sends -1 for both the scene and the channel index; of the area, only its type is passed on.
void ContentTagWidget::trackOperation(const QString &operation)
{
    emit BridgeConnector::getInstance()->signalTrackChannelOperation(-1, -1, m_iChannelType, operation);
}

void ContentTagWidget::showTip(const QPoint &anchor, const QString &text, QWidget *owner, int displayMs,
                               int direction)
{
    QCustomToolTip::showText(anchor, text, owner, displayMs, direction, true, 8, 4, 8, 4, QColor("#FFFFFF"),
                             QColor("#1F1F22"));
}

// Runs a moment after the pointer entered, so it checks again that the button is still shown and
// still under the pointer; a pointer just passing over gets no tip. The caption names what a click
// would do: "Hide Area" while the area is visible.
void ContentTagWidget::showVisibilityTip()
{
    if (!m_pVisibleButton || !m_pVisibleButton->isVisible())
        return;
    const QRect buttonRect(m_pVisibleButton->mapToGlobal(QPoint(0, 0)), m_pVisibleButton->size());
    if (!buttonRect.contains(QCursor::pos()))
        return;
    const QString caption = m_pVisibleButton->isChecked() ? tr("Hide Area") : tr("Show Area");
    const QString text = QStringLiteral("%1 %2").arg(caption, SettingsDataManager::Instance()->getChannelVisibleHotKey());
    showTip(m_pVisibleButton->mapToGlobal(QPoint(m_pVisibleButton->width() / 2 - 18, -50)), text, this, kHintMs,
            kTipAbove);
}

void ContentTagWidget::showCannotMoveTip()
{
    // Other area types can be moved, so for them the call does nothing.
    if (m_iChannelType != ChannelType::Background)
        return;
    showTip(mapToGlobal(QPoint(0, -48)), tr("Cannot be moved"), this, kHintMs, kTipAbove);
}

// Returning true keeps an event from the watched widget; whatever is not taken here goes on to the
// base class.
bool ContentTagWidget::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_pNameEdit) {
        if (type == QEvent::MouseButtonDblClick && m_pNameEdit->isReadOnly()
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            startRename();
            return true;
        }
        if (type == QEvent::Resize) {
            updateNameText();
            return true;
        }
        // Swallowed so that the display field never reacts as if it were being edited.
        if (type == QEvent::FocusIn && m_pNameEdit->isReadOnly())
            return true;
        // The shown name takes no presses, so they reach the panel, which
        // drags the area by its header.
        const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseMove
                           || type == QEvent::MouseButtonRelease;
        if (mouse && m_pNameEdit->isReadOnly()) {
            event->ignore();
            return true;
        }
    }
    // While the button is enabled this block is skipped and its events pass on untouched.
    if (watched == m_pAddButton && !m_pAddButton->isEnabled()) {
        if (type == QEvent::Enter) {
            showTip(m_pAddButton->mapToGlobal(QPoint(m_pAddButton->width() / 2 - 15, m_pAddButton->height())),
                    tr("You can only add up to 100 sources per area."), this, kLimitMs, kTipBelow);
            return true;
        }
        if (type == QEvent::Leave) {
            QCustomToolTip::hideText();
            return true;
        }
    }
    // Nothing is returned here, so the button still receives Enter and Leave, which its hover
    // icons need. The timer is tied to this widget and is dropped if the widget is destroyed
    // first.
    if (watched == m_pVisibleButton) {
        if (type == QEvent::Enter && m_pVisibleButton->isVisible())
            QTimer::singleShot(kVisibilityTipDelayMs, this, &ContentTagWidget::showVisibilityTip);
        else if (type == QEvent::Leave)
            QCustomToolTip::hideText();
    }
    return QWidget::eventFilter(watched, event);
}
