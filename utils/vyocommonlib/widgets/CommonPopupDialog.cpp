/*
 * Builds the title row on a content panel and can block its caller in a nested event loop while
 * the dialog is up. The loop lives on the stack of exec, and m_pEventLoop points to it only during
 * that run. Hiding, closing and the close button all end in exitEventLoop, which drops the pointer
 * so that repeated calls are harmless. A size change passes through resizeEvent to the panel, the
 * title and the line.
 */
#include "widgets/CommonPopupDialog.h"

#include <QDebug>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {
// Used by both the constructor and reSize, which must compute the same title size.
const int kCloseButtonSide = 18;
const int kTitleHeight = 22;
} // namespace

CommonPopupDialog::CommonPopupDialog(QWidget *parent, const QString &title, const QSize &size,
                                     bool closeButtonVisible, bool canMove, bool transparentContent, bool modal,
                                     bool translucentBackground)
    : BaseMoveDialog(parent, canMove, translucentBackground, true)
{
    setFixedSize(size);
    setModal(modal);

    m_pContentPanel = new QWidget(this);
    m_pContentPanel->setObjectName(QStringLiteral("CommonPopupDialog"));
    if (transparentContent)
        m_pContentPanel->setStyleSheet(QStringLiteral("background-color:transparent"));
    m_pContentPanel->move(0, 0);
    m_pContentPanel->setFixedSize(size);

    m_pCloseButton = new QPushButton(m_pContentPanel);
    m_pCloseButton->setFixedSize(kCloseButtonSide, kCloseButtonSide);
    m_pCloseButton->setObjectName(QStringLiteral("PopupDialogCloseButton"));
    m_pCloseButton->setVisible(closeButtonVisible);
    connect(m_pCloseButton, &QPushButton::clicked, this, [this] {
        // The result is stored first because exec returns it. Leaving the loop is only a request:
        // sigClosed and close still run before exec gets control back, and the hide caused by
        // close then finds no loop to end.
        m_result = ExecClose;
        exitEventLoop();
        emit sigClosed();
        close();
    });

    m_pTitleLabel = new QLabel(title, m_pContentPanel);
    m_pTitleLabel->setObjectName(QStringLiteral("Font16LightLbl"));
    // In a dialog 400 wide this gives 382, while the row's margins, spacings and button leave at
    // most 340.
    m_pTitleLabel->setFixedSize(size.width() - kCloseButtonSide, kTitleHeight);
    m_pTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_pMainLayout = new QVBoxLayout(m_pContentPanel);
    m_pMainLayout->setContentsMargins(0, 0, 0, 0);
    m_pMainLayout->setAlignment(Qt::AlignTop);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(5, 5, 5, 5);
    row->addSpacing(20);
    row->addWidget(m_pTitleLabel);
    row->addStretch();
    row->addWidget(m_pCloseButton);
    row->addSpacing(12);
    m_pMainLayout->addSpacing(5);
    m_pMainLayout->addLayout(row);

    m_pTitleLine = new QWidget(m_pContentPanel);
    m_pTitleLine->setObjectName(QStringLiteral("TitleBottomHLine"));
    m_pTitleLine->setFixedSize(size.width(), 1);
    m_pMainLayout->addWidget(m_pTitleLine);
    // The title label is wider than the room the row leaves it and reaches
    // under the close button, which must stay clickable above it.
    m_pCloseButton->raise();

    setWindowTitle(QStringLiteral("CommonPopupDialog"));
}

// Qt applies a changed modality only when the window is next shown, so call this while the dialog
// is hidden.
void CommonPopupDialog::setModal(bool modal)
{
    setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
}

CommonPopupDialog::ExecResult CommonPopupDialog::exec()
{
    // A second loop inside the first could never be ended by a hide.
    if (m_pEventLoop) {
        qWarning() << "CommonPopupDialog::exec while already running";
        return ExecNone;
    }
    show();
    QEventLoop loop;
    m_pEventLoop = &loop;
    QPointer<CommonPopupDialog> self(this);
    qInfo() << "begin loop func:" << "CommonPopupDialog::exec" << ";line:" << __LINE__;
    loop.exec(QEventLoop::AllEvents);
    qInfo() << "end loop func:" << "CommonPopupDialog::exec" << ";line:" << __LINE__;
    // The owner may have deleted the dialog from inside the loop.
    if (!self)
        return ExecNone;
    // The loop can also end without exitEventLoop, for instance when the application quits; the
    // pointer must not outlive the local loop object.
    m_pEventLoop = nullptr;
    return m_result;
}

void CommonPopupDialog::setTitle(const QString &title)
{
    if (m_pTitleLabel)
        m_pTitleLabel->setText(title);
}

void CommonPopupDialog::exitEventLoop()
{
    if (!m_pEventLoop)
        return;
    m_pEventLoop->exit(0);
    m_pEventLoop = nullptr;
}

// Both hide and close arrive here, which makes this the one place that ties visibility to the
// loop. The base call comes first, so the dialog is already hidden when the loop is told to stop.
void CommonPopupDialog::setVisible(bool visible)
{
    BaseMoveDialog::setVisible(visible);
    if (!visible)
        exitEventLoop();
}

// The event carries the size the dialog already has, so the setFixedSize inside reSize fixes that
// size without causing another resize.
void CommonPopupDialog::resizeEvent(QResizeEvent *event)
{
    reSize(event->size());
    BaseMoveDialog::resizeEvent(event);
}

void CommonPopupDialog::hideTitleLine()
{
    if (m_pTitleLine)
        m_pTitleLine->hide();
}

void CommonPopupDialog::reSize(const QSize &size)
{
    setFixedSize(size);
    if (m_pContentPanel)
        m_pContentPanel->setFixedSize(size);
    if (m_pTitleLabel)
        m_pTitleLabel->setFixedSize(size.width() - kCloseButtonSide, kTitleHeight);
    if (m_pTitleLine)
        m_pTitleLine->setFixedSize(size.width(), 1);
}
