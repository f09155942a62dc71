/*
 * Shows one list row in one of two forms chosen at construction: a single add button, or two
 * stacked pages, page 0 with the name and its buttons and page 1 with the editor. A rename goes
 * from setEditMode(true) through the editor to commitEdit, which Return, Enter or loss of focus
 * calls, and ends in signalItemTextChanged. m_strText holds the accepted name; label and editor
 * are filled from it. Hover, selection and resizing all lead to updateItemStyle. The add row has
 * no pages, label or editor, hence the null checks in the shared methods.
 */
#include "CustomComboxItemForLive.h"

#include "studiodesk/StudioWidgetLook.h"
#include "vyocommonlib/widgets/CustomPictureBtn.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedLayout>

namespace {

const char kNameEditStyle[] =
    "QLineEdit#%1{font-size:14px; color:#454A6C; background:#F5F6F7; border-radius:8px; border: 1px solid #EFF3FF;"
    " padding-left:13px; padding-right:16px;}"
    "QLineEdit#%1:focus{font-size:14px; color:#454A6C; background:#F5F6F7; border-radius:8px;"
    " border: 1px solid #4257FF; padding-left:13px; padding-right:16px;}";
const char kRenameStyle[] = "QPushButton{border-image:url(:/surface/resources/surface/live/editbtn.svg);"
                            " background:transparent; border-radius:0px;}";
const char kDeleteStyle[] = "QPushButton{image:url(:/surface/resources/surface/live/deletebtn.svg); background:transparent;"
                            " border:none;}"
                            "QPushButton:disabled{image:url(:/surface/resources/surface/live/deletebtn_disable.svg);}";

} // namespace

CustomComboxItemForLive::CustomComboxItemForLive(const QString &text, bool isAddItem, QWidget *parent)
    : QWidget(parent)
    , m_bIsAddItem(isAddItem)
    , m_strText(text)
{
    // The add button and the editor use the same 634 x 48, so switching pages does not change the
    // row's size.
    setFixedSize(634, 48);
    if (m_bIsAddItem)
        buildAddRow();
    else
        buildOptionRow();
}

void CustomComboxItemForLive::buildAddRow()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *button = new CustomPictureBtn(this);
    button->setObjectName(QStringLiteral("livehelpbtn"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(634, 48);
    QFont font = button->font();
    font.setPixelSize(14);
    font.setWeight(QFont::Normal);
    button->setFont(font);
    button->setFontColor(QColor(0x1F1F22), QColor(0x1F1F22), QColor(0x1F1F22), QColor(0xDCDCDC));
    button->setStyleSheet(QStringLiteral("QPushButton#%1{font-size:14px; color:#1F1F22; background:transparent;"
                                         " border: 0px solid;}"
                                         "QPushButton#%1:hover{font-size:14px; color:#1F1F22;"
                                         " background:transparent; border: 0px solid;}")
                              .arg(button->objectName()));
    // The text starts at 36: icon at 16, 12 wide, then a gap of 8. Its width is the measured text
    // plus 2, but at least 80: a text of 95 gets 97, one of 60 gets 80.
    button->setCustomText(m_strText, QRect(36, 16, qMax(80, QFontMetrics(font).horizontalAdvance(m_strText) + 2), 16));
    button->setCustomImg(QStringLiteral(":/surface/resources/surface/live/addbtn.png"), QRect(16, 18, 12, 12));
    connect(button, &QPushButton::clicked, this, &CustomComboxItemForLive::sig_addBtnClicked);
    layout->addWidget(button);
    layout->addStretch();
}

QPushButton *CustomComboxItemForLive::makeRowButton(const QString &style)
{
    // The parent is the name page, so buildOptionRow must create m_pShowWidget before calling
    // this.
    auto *button = new QPushButton(m_pShowWidget);
    button->setFixedSize(16, 16);
    button->setCursor(Qt::PointingHandCursor);
    // The layout then places the button by its real 16 x 16 rectangle, not by the one the platform
    // style suggests.
    button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    button->setStyleSheet(style);
    return button;
}

void CustomComboxItemForLive::buildOptionRow()
{
    m_pStackedLayout = new QStackedLayout(this);
    m_pStackedLayout->setContentsMargins(0, 0, 0, 0);

    m_pShowWidget = new QWidget(this);
    m_pShowWidget->setObjectName(QStringLiteral("comboxitemshowwidget"));
    m_pShowWidget->setAttribute(Qt::WA_StyledBackground);
    auto *showLayout = new QHBoxLayout(m_pShowWidget);
    showLayout->setContentsMargins(16, 0, 16, 0);
    showLayout->setSpacing(20);
    m_pTextLabel = new QLabel(m_strText, m_pShowWidget);
    m_pTextLabel->setStyleSheet(QStringLiteral("QLabel{color:#1F1F22; font-size:14px;}"));
    m_pEditBtn = makeRowButton(QLatin1String(kRenameStyle));
    connect(m_pEditBtn, &QPushButton::clicked, this, [this] { setEditMode(true); });
    m_pDeleteBtn = makeRowButton(QLatin1String(kDeleteStyle));
    // m_iIndex is read at the click, not when connecting, so a number given later with setIndex is
    // the one reported; it is -1 until then.
    connect(m_pDeleteBtn, &QPushButton::clicked, this, [this] { emit sig_deleteBtnClicked(m_iIndex); });
    showLayout->addWidget(m_pTextLabel);
    showLayout->addWidget(m_pEditBtn);
    showLayout->addWidget(m_pDeleteBtn);

    auto *editPage = new QWidget(this);
    auto *editLayout = new QHBoxLayout(editPage);
    editLayout->setContentsMargins(0, 0, 0, 0);
    m_pEdit = new QLineEdit(editPage);
    m_pEdit->setFixedSize(634, 48);
    m_pEdit->setMaxLength(MaxNameLength);
    m_pEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^.{0,48}")), m_pEdit));
    m_pEdit->setPlaceholderText(m_strText);
    m_pEdit->setObjectName(QStringLiteral("pushoptionsedit"));
    m_pEdit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_pEdit->setContextMenuPolicy(Qt::NoContextMenu);
    // Return and loss of focus are caught in this row's eventFilter, which needs no subclass of
    // QLineEdit.
    m_pEdit->installEventFilter(this);
    m_pEdit->setStyleSheet(QString::fromLatin1(kNameEditStyle).arg(m_pEdit->objectName()));
    connect(m_pEdit, &QLineEdit::textChanged, this, &CustomComboxItemForLive::slot_editValueChanged);
    editLayout->addWidget(m_pEdit);

    m_pStackedLayout->addWidget(m_pShowWidget);
    m_pStackedLayout->addWidget(editPage);
    m_pStackedLayout->setCurrentIndex(0);
}

bool CustomComboxItemForLive::isEditing() const
{
    // False for the add row, which has no pages.
    return m_pStackedLayout && m_pStackedLayout->currentIndex() == 1;
}

void CustomComboxItemForLive::setEditMode(bool edit)
{
    if (!m_pStackedLayout || !m_pEdit || !m_pTextLabel)
        return;
    // The page is switched first, because a field on a hidden page cannot take the focus. The text
    // is then loaded from the label, replacing whatever an earlier edit left behind.
    m_pStackedLayout->setCurrentIndex(edit ? 1 : 0);
    if (!edit)
        return;
    m_pEdit->setFocus();
    m_pEdit->setText(m_pTextLabel->text());
}

void CustomComboxItemForLive::setSelected(bool selected)
{
    m_bSelected = selected;
    updateItemStyle();
}

void CustomComboxItemForLive::setHovered(bool hovered)
{
    m_bHovered = hovered;
    updateItemStyle();
}

void CustomComboxItemForLive::setDeleteDisabled(bool disabled)
{
    if (m_pDeleteBtn)
        m_pDeleteBtn->setDisabled(disabled);
}

void CustomComboxItemForLive::commitEdit()
{
    if (!m_pEdit)
        return;
    const QString text = m_pEdit->text().trimmed();
    // True for any name that is not blank, even the old one, so confirming an unaltered name emits
    // the signal too. "  Main " is stored as "Main"; "   " puts the old name back into the editor
    // and emits nothing here.
    const bool changed = !text.isEmpty();
    if (changed)
        m_strText = text;
    else
        m_pEdit->setText(m_strText);
    m_pTextLabel->setText(m_strText);
    m_pStackedLayout->setCurrentIndex(0);
    // Comes after the label and page are updated, so a receiver finds the row showing the new
    // name.
    if (changed)
        emit signalItemTextChanged(m_iIndex, m_strText);
}

void CustomComboxItemForLive::slot_editValueChanged(const QString &text)
{
    // setText raises textChanged again and re-enters this slot. A text of 50 characters is cut to
    // 48, and the nested call then fails the test, which ends the recursion.
    if (m_pEdit && text.size() > MaxNameLength)
        m_pEdit->setText(text.left(MaxNameLength));
}

void CustomComboxItemForLive::updateItemStyle()
{
    const QString radius = QString::number(8);
    if (m_pShowWidget && m_pStackedLayout) {
        // Selection wins over hover. The object name in the selector keeps the background to the
        // page itself; without it the label and buttons inside would inherit it.
        const char *sheet = m_bSelected ? "QWidget#%1{border-radius:%2px; background-color:#E6F0FF; }"
            : m_bHovered               ? "QWidget#%1{border-radius:%2px; background-color:#F5F6F7; }"
                                       : "QWidget#%1{border-radius:%2px;  background-color:#FFFFFF; }";
        m_pShowWidget->setStyleSheet(QString::fromLatin1(sheet).arg(m_pShowWidget->objectName(), radius));
    }
    if (m_bIsAddItem)
        setStyleSheet(m_bHovered ? QStringLiteral("border-radius:8px; background-color:#F5F6F7;")
                                 : QStringLiteral("border-radius:8px; background-color:#FFFFFF;"));
    // The buttons follow hover alone, so a selected row without the pointer shows neither.
    if (m_pEditBtn && m_pDeleteBtn) {
        m_pEditBtn->setVisible(m_bHovered);
        m_pDeleteBtn->setVisible(m_bHovered);
    }
}

bool CustomComboxItemForLive::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_pEdit)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        // Clicking elsewhere or tabbing away saves the name as Return does. Focus changes while
        // the name page is current are no rename.
        if (isEditing())
            commitEdit();
    } else if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        // Enter on the number pad arrives with KeypadModifier and must count as plain;
        // combinations such as Ctrl+Return do not commit.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (modifiers == Qt::NoModifier || modifiers == Qt::KeypadModifier))
            commitEdit();
    }
    // The event is passed on, not swallowed: the line edit still needs its own FocusOut and key
    // handling.
    return QWidget::eventFilter(watched, event);
}

void CustomComboxItemForLive::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPos = event->pos();
}

void CustomComboxItemForLive::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_releasePos = event->pos();
    // A release counts as a click when the pointer moved less than the drag distance, horizontal
    // and vertical added. With a distance of 10, a move of (4, 3) makes 7 and selects the row; (6,
    // 5) makes 11 and does not. The add row reports through its button instead.
    if ((m_releasePos - m_pressPos).manhattanLength() < QApplication::startDragDistance() && !m_bIsAddItem)
        emit signalClickItem(m_iIndex);
}

void CustomComboxItemForLive::enterEvent(QEvent *event)
{
    setHovered(true);
    QWidget::enterEvent(event);
}

void CustomComboxItemForLive::leaveEvent(QEvent *event)
{
    setHovered(false);
    QWidget::leaveEvent(event);
}

void CustomComboxItemForLive::paintEvent(QPaintEvent *event)
{
    // A QWidget subclass does not draw its style sheet's background by itself; without this call
    // the colours set in updateItemStyle for the add row would not appear.
    StudioWidgetLook::drawStyledBackground(this);
    QWidget::paintEvent(event);
}

void CustomComboxItemForLive::resizeEvent(QResizeEvent *event)
{
    // The constructor applies no state style. Qt delivers the first resize when the row is shown,
    // and this call then sets the background and hides the rename and delete buttons, which are
    // created visible.
    updateItemStyle();
    QWidget::resizeEvent(event);
}
