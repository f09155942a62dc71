/*
 * Builds a frameless question dialog with a title row, a message, an optional content column and a
 * button row, and reports how it was ended. Buttons, Escape, closing the window and forceToExit()
 * lead to finish(), which stores the answer in m_result and then ends the QDialog; exec() returns
 * that answer instead of QDialog's own code. The constructor creates the widgets that later
 * methods use, so they exist even when hidden. Dragging works through an event filter on the title
 * row, since the window has no frame of its own.
 */
#include "VyoConfirmDialog.h"

#include "platform/DialogStacking.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {

constexpr int kDefaultWidth = 420;
constexpr int kDefaultHeight = 210;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 32;
constexpr int kCloseButtonSize = 24;
const char kCloseIcon[] = ":/widgetry/images/close.svg";

// By class, so a dialog given a name of its own keeps its look.
const char kDialogStyle[] = "VyoConfirmDialog{ background:#FFFFFF; border:1px solid #DCDFE6; }";
const char kTitleStyle[] = "QLabel#%1{ color:#1F1F22; font-size:14px; font-weight:bold; }";
const char kMessageStyle[] = "QLabel#%1{ color:#4E5969; font-size:13px; }";
const char kCloseStyle[] =
    "QPushButton#%1{ border:none; background:transparent; }\n"
    "QPushButton#%1:hover{ background:#F5F6F7; border-radius:4px; }";
const char kConfirmStyle[] =
    "QPushButton#%1{ background:#2B6BFF; color:#FFFFFF; border:none; border-radius:4px; font-size:13px; }\n"
    "QPushButton#%1:hover{ background:#4C83FF; }\n"
    "QPushButton#%1:pressed{ background:#1F56D6; }";
const char kCancelStyle[] =
    "QPushButton#%1{ background:#FFFFFF; color:#1F1F22; border:1px solid #DCDFE6; border-radius:4px; font-size:13px; }\n"
    "QPushButton#%1:hover{ background:#F5F6F7; }\n"
    "QPushButton#%1:pressed{ background:#E8EAED; }";

void applyStyle(QWidget *widget, const QString &objectName, const char *sheet)
{
    widget->setObjectName(objectName);
    // arg() replaces each %1 in the sheet, so one name serves the normal, hover and pressed rules.
    // The rules match by object name, so renaming the widget later would lose its look.
    widget->setStyleSheet(QString::fromLatin1(sheet).arg(objectName));
}

QPushButton *createButton(const QString &text, const QString &objectName, const char *sheet, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    applyStyle(button, objectName, sheet);
    button->setMinimumSize(kButtonWidth, kButtonHeight);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

VyoConfirmDialog::VyoConfirmDialog(QWidget *parent, const QString &title, const QString &message,
                                   int buttonType, bool showCloseButton, const QString &confirmText,
                                   const QString &cancelText, bool applicationModal, const QSize &size,
                                   bool richText)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("VyoConfirmDialog"));
    setStyleSheet(QString::fromLatin1(kDialogStyle));
    setWindowTitle(title);
    setWindowModality(applicationModal ? Qt::ApplicationModal : Qt::WindowModal);
    DialogStacking::keepAbove(this);

    m_pMessageLabel = new QLabel(message, this);
    applyStyle(m_pMessageLabel, QStringLiteral("messageLabel"), kMessageStyle);
    m_pMessageLabel->setTextFormat(richText ? Qt::RichText : Qt::PlainText);
    m_pMessageLabel->setWordWrap(true);
    m_pMessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 20);
    layout->setSpacing(12);
    layout->addWidget(createTitleRow(title, showCloseButton));
    layout->addWidget(m_pMessageLabel, 1);
    // Stays empty, and takes no margins of its own, until a caller fills it through
    // contentLayout().
    m_pContentLayout = new QVBoxLayout;
    m_pContentLayout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_pContentLayout);
    layout->addWidget(createButtonRow(buttonType, confirmText, cancelText));

    // A default QSize() is -1 by -1 and therefore not valid; it selects the 420 px width with a
    // height that fits the text but is at least 210. A valid size fixes both dimensions.
    if (size.isValid()) {
        setFixedSize(size);
    } else {
        setFixedWidth(kDefaultWidth);
        setMinimumHeight(kDefaultHeight);
        adjustSize();
    }
}

QWidget *VyoConfirmDialog::createTitleRow(const QString &title, bool showCloseButton)
{
    m_pTitleRow = new QWidget(this);
    m_pTitleRow->setObjectName(QStringLiteral("titleRow"));
    m_pTitleRow->installEventFilter(this);

    auto *titleLabel = new QLabel(title, m_pTitleRow);
    applyStyle(titleLabel, QStringLiteral("titleLabel"), kTitleStyle);
    titleLabel->setTextFormat(Qt::PlainText);

    m_pCloseButton = new QPushButton(m_pTitleRow);
    applyStyle(m_pCloseButton, QStringLiteral("closeButton"), kCloseStyle);
    m_pCloseButton->setIcon(QIcon(QString::fromLatin1(kCloseIcon)));
    m_pCloseButton->setFixedSize(kCloseButtonSize, kCloseButtonSize);
    m_pCloseButton->setFocusPolicy(Qt::NoFocus);
    // Push buttons in a dialog are auto-default; switching that off, along with focus, keeps
    // Return from pressing the close button.
    m_pCloseButton->setAutoDefault(false);
    m_pCloseButton->setVisible(showCloseButton);
    connect(m_pCloseButton, &QPushButton::clicked, this, [this] { finish(ExecClose); });

    auto *row = new QHBoxLayout(m_pTitleRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(titleLabel, 1);
    row->addWidget(m_pCloseButton);
    m_pTitleRow->setMinimumHeight(kCloseButtonSize);
    return m_pTitleRow;
}

QWidget *VyoConfirmDialog::createButtonRow(int buttonType, const QString &confirmText, const QString &cancelText)
{
    // An unknown type is only logged. The comparisons below then treat it like ConfirmAndCancel:
    // both buttons show and confirm is the default.
    if (buttonType != ConfirmOnly && buttonType != ConfirmAndCancel && buttonType != CautiousConfirmAndCancel)
        qWarning() << "VyoConfirmDialog: unknown button type" << buttonType << "- showing both buttons";

    auto *buttons = new QWidget(this);
    m_pCancelButton = createButton(cancelText.isEmpty() ? tr("Cancel") : cancelText,
                                   QStringLiteral("cancelButton"), kCancelStyle, buttons);
    m_pConfirmButton = createButton(confirmText.isEmpty() ? tr("OK") : confirmText,
                                    QStringLiteral("confirmButton"), kConfirmStyle, buttons);
    connect(m_pCancelButton, &QPushButton::clicked, this, [this] { finish(ExecCancel); });
    connect(m_pConfirmButton, &QPushButton::clicked, this, [this] { finish(ExecConfirm); });

    // With ConfirmOnly the cancel button is hidden rather than left out, so m_pCancelButton is
    // still set.
    m_pCancelButton->setVisible(buttonType != ConfirmOnly);
    // Return presses the default button, so a cautious question answers ExecCancel unless the user
    // picks confirm on purpose.
    QPushButton *defaultButton = buttonType == CautiousConfirmAndCancel ? m_pCancelButton : m_pConfirmButton;
    defaultButton->setDefault(true);

    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addStretch(1);
    row->addWidget(m_pCancelButton);
    row->addWidget(m_pConfirmButton);
    return buttons;
}

QVBoxLayout *VyoConfirmDialog::contentLayout()
{
    // Asking for the layout lifts the height limit that a fixed size had set. The fixed width and
    // the minimum height remain, so the dialog grows downwards and does not shrink below the given
    // height.
    m_bGrowsWithContent = true;
    setMaximumHeight(QWIDGETSIZE_MAX);
    return m_pContentLayout;
}

bool VyoConfirmDialog::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    // A layout request reaches the dialog after its layout was activated, so
    // the size hint is fresh, nested content column included.
    if (event->type() == QEvent::LayoutRequest && m_bGrowsWithContent && !m_pContentLayout->isEmpty())
        adjustSize();
    return handled;
}

void VyoConfirmDialog::setTopMost(bool topMost)
{
    const Qt::WindowFlags flags = topMost ? windowFlags() | Qt::WindowStaysOnTopHint
                                          : windowFlags() & ~Qt::WindowStaysOnTopHint;
    // Without a native window there is nothing to keep alive, so the flags are simply stored for
    // when it is created.
    if (!windowHandle()) {
        setWindowFlags(flags);
        return;
    }
    // setWindowFlags() would re-create the native window and hide it on the
    // way, which ends a running exec(); tell the existing window instead.
    overrideWindowFlags(flags);
    // overrideWindowFlags() changes only the widget's record of its flags; this call passes them
    // to the native window. Both are needed to keep the two in step.
    windowHandle()->setFlags(flags);
}

int VyoConfirmDialog::exec()
{
    // A nested call would overwrite m_result of the run in progress, so it is turned away with
    // ExecClose.
    if (m_bInExec) {
        qWarning() << "VyoConfirmDialog::exec: already running";
        return ExecClose;
    }
    m_bInExec = true;
    // The answer if the run ends without passing through finish(); it also clears the answer of an
    // earlier run.
    m_result = ExecClose;
    // The event loop inside QDialog::exec() can delete this dialog. The guard lives on the stack,
    // so it can be asked afterwards without touching a member.
    const QPointer<VyoConfirmDialog> guard(this);
    QDialog::exec();
    if (!guard)
        return ExecClose;   // deleted while open, e.g. with its parent
    m_bInExec = false;
    return m_result;
}

void VyoConfirmDialog::forceToExit()
{
    if (!isVisible()) {
        qInfo() << "VyoConfirmDialog::forceToExit: the dialog is not open";
        return;
    }
    finish(ExecClose);
}

void VyoConfirmDialog::accept()
{
    finish(ExecConfirm);
}

void VyoConfirmDialog::reject()
{
    // QDialog sends both Escape and closing the window here, so they answer ExecClose and not
    // ExecCancel.
    finish(ExecClose);
}

// QDialog's own codes keep their meaning (Accepted for confirm), so the
// accepted()/rejected() signals stay truthful; exec() answers m_result.
void VyoConfirmDialog::finish(ExecResult result)
{
    // Stored first, because the QDialog call ends the loop and emits signals whose slots may look
    // at the dialog. The calls are qualified since a plain accept() or reject() would come
    // straight back to finish().
    m_result = result;
    if (result == ExecConfirm)
        QDialog::accept();
    else
        QDialog::reject();
}

bool VyoConfirmDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_pTitleRow)
        return QDialog::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        m_bDragging = true;
        // The distance from the window's corner to the pointer stays constant during a drag.
        // Pressing at (510, 310) on a dialog at (500, 300) stores (10, 10); moving to (550, 340)
        // then puts the corner at (540, 330).
        m_dragOffset = mouse->globalPos() - frameGeometry().topLeft();
        return true;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Also checks the button held now, so a release that did not arrive here cannot leave the
        // dialog stuck to the pointer.
        if (!m_bDragging || !(mouse->buttons() & Qt::LeftButton))
            break;
        move(mouse->globalPos() - m_dragOffset);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_bDragging = false;
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
