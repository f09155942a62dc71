/*
 * Builds a pop-up with either one text or turning pages, and runs it as a blocking call. exec()
 * and execWithPos() show it and wait in a local event loop; a button stores its result, ends the
 * loop and closes the window. Showing and hiding go through setVisible(), which starts or stops
 * the page timer and, on a hide, also lifts the mask and ends the run. The loop and the returned
 * result live in the caller's frame, and the object holds only pointers to them while the run
 * lasts.
 */
#include "PopupDlgWithMask.h"

#include "VyoMaskCtrl.h"

#include <QDebug>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kBaseMargin = 16;
constexpr int kRotationMs = 3000;

const char kBackgroundSheet[] = "QLabel\n{\n  border-image: url(%1); \n  background-color: transparent; \n}";
const char kTitleSheet[] =
    "QLabel \n{ \n background: transparent; font-size: 16px;\n font-weight: Medium; \n color: #333333; \n}";
const char kCloseSheet[] =
    "QPushButton {background: transparent;border-image:url(:/noviceguide/resources/newui/noviceguide/closebtn.png);}\n"
    "QPushButton:hover {background: transparent;border-image:url(:/noviceguide/resources/newui/noviceguide/"
    "closebtn.png);}";
const char kContentSheet[] = "QLabel \n{ \n background: transparent;font-size: 14px;\n font-weight: Normal; \n color: "
                             "#333333; \nqproperty-wordWrap: true;\ntext-align: left; \n}";
const char kPageNumberSheet[] =
    "QLabel \n{ \n background: transparent; font-size: 13px;\n font-weight: Medium; \n color: #666666; \n}";
const char kConfirmState[] = "{\n  background-color:#4B66EB; \n  border-radius:4px; \n  font-size: 12px ; \n  "
                             "font-weight: Medium; \n  border:0px solid #FFFFFF; \n  color:#FFFFFF; padding-left: "
                             "3px;padding-right:3px;\n}";
const char kConfirmHoverState[] = "{\n  background-color:#4B66EB; \n  border-radius:4px; \n  font-weight: Medium; \n  "
                                  "font-size: 12px ; \n  border:0px solid #FFFFFF; \n  color:#FFFFFF; padding-left: "
                                  "3px;padding-right:3px;\n}";
const char kPictureSheet[] = "QLabel \n{ \n background: transparent;\n border-image: url(%1);\n}";
const char kHeadingSheet[] =
    "QLabel \n{ \n background: transparent; font-size: 14px;\n font-weight: Medium; \n color: #333333; \n}";
const char kDescriptionSheet[] =
    "QLabel \n{ \n background: transparent; font-size: 12px;\n font-weight: Normal; \n color: #888888; \n}";
const char kDotCurrentSheet[] = "QLabel \n{ \n background:#666666;\n border-radius:2px;\n}";
const char kDotSheet[] = "QLabel \n{ \n background:#CCCCCC;\n border-radius:2px;\n}";

// The hover state is used for the pressed state too, so %2 appears twice and both places are
// filled by one argument.
QString confirmSheet()
{
    return QStringLiteral("QPushButton \n%1QPushButton:hover%2\nQPushButton:pressed%2\n")
        .arg(QLatin1String(kConfirmState), QLatin1String(kConfirmHoverState));
}

QStringList toList(const QVector<QString> &texts)
{
    return QStringList(texts.cbegin(), texts.cend());
}

} // namespace

// The common part of both public constructors: window flags, background and an empty main layout,
// to which they add their rows. The parent is kept in a QPointer, which turns null if the parent
// is destroyed first.
PopupDlgWithMask::PopupDlgWithMask(const QString &background, const QSize &size, int left, int top, int right,
                                   int bottom, bool mask, bool deleteOnClose, bool dialogType, bool appModal,
                                   QWidget *parent)
    : BaseMoveDialog(parent, false, true, dialogType)
    , m_bMask(mask)
    , m_pParent(parent)
{
    setObjectName(QStringLiteral("popupdlgwithmask"));
    setFixedSize(size);
    setWindowFlags(windowFlags() | Qt::Tool);
    // Qt applies a change of modality only when a window is next shown, so it is set here, before
    // any show.
    if (appModal)
        setWindowModality(Qt::ApplicationModal);
    if (deleteOnClose)
        setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("background-color:transparent;"));

    // The background is not in the layout. It is created before the other children and so lies
    // beneath them.
    auto *backgroundLabel = new QLabel(this);
    backgroundLabel->setFixedSize(size);
    backgroundLabel->setGeometry(0, 0, size.width(), size.height());
    backgroundLabel->setStyleSheet(QString::fromLatin1(kBackgroundSheet).arg(background));

    m_pMainLayout = new QVBoxLayout(this);
    // An inset of 4 gives a margin of 20.
    m_pMainLayout->setContentsMargins(left + kBaseMargin, top + kBaseMargin, right + kBaseMargin,
                                      bottom + kBaseMargin);
    m_pMainLayout->setSpacing(0);
}

// The single-text form has neither stack nor timer, so currentPage() gives -1 and pageCount() 0.
PopupDlgWithMask::PopupDlgWithMask(const QString &background, const QSize &size, int left, int top, int right,
                                   int bottom, const QString &title, const QString &content, const QString &pageText,
                                   const QString &confirmText, bool mask, bool deleteOnClose, bool dialogType,
                                   bool appModal, QWidget *parent)
    : PopupDlgWithMask(background, size, left, top, right, bottom, mask, deleteOnClose, dialogType, appModal, parent)
{
    initControls(title, content, confirmText, pageText);
}

// The paged form. The vectors are only copied, not changed, although they are taken by non-const
// reference.
PopupDlgWithMask::PopupDlgWithMask(const QString &background, const QSize &size, int left, int top, int right,
                                   int bottom, const QString &title, QVector<QString> &pictures,
                                   QVector<QString> &headings, QVector<QString> &descriptions,
                                   const QString &pageText, const QString &confirmText, bool mask, bool deleteOnClose,
                                   bool dialogType, bool appModal, QWidget *parent)
    : PopupDlgWithMask(background, size, left, top, right, bottom, mask, deleteOnClose, dialogType, appModal, parent)
{
    m_listPictures = toList(pictures);
    m_listHeadings = toList(headings);
    m_listDescriptions = toList(descriptions);
    initMultiPages(title, confirmText, pageText);
    // The timer is only prepared here; setVisible(true) starts it, so no page turns before the
    // pop-up is seen.
    m_pTimer = new QTimer(this);
    m_pTimer->setObjectName(QStringLiteral("rotationTimer"));
    m_pTimer->setTimerType(Qt::PreciseTimer);
    m_pTimer->setInterval(kRotationMs);
    connect(m_pTimer, &QTimer::timeout, this, &PopupDlgWithMask::slot_timerFunc);
}

// A run still waiting (the pop-up deleted from outside) keeps the result it
// has, as a hide would.
PopupDlgWithMask::~PopupDlgWithMask()
{
    // Hiding done by the base destructors no longer reaches this class's setVisible(), so its
    // clean-up is repeated here.
    if (m_bMask)
        hideMask();
    if (m_pTimer)
        m_pTimer->stop();
    exitEventLoop();
}

void PopupDlgWithMask::setTitle(const QString &text)
{
    if (m_pTitle)
        m_pTitle->setText(text);
}

// Has no effect on the paged form, which has no content label.
void PopupDlgWithMask::setContent(const QString &text)
{
    if (m_pContent)
        m_pContent->setText(text);
}

void PopupDlgWithMask::setConfirmBtnText(const QString &text)
{
    if (m_pConfirmBtn)
        m_pConfirmBtn->setText(text);
}

// An empty stack gives -1 as well as a missing one.
int PopupDlgWithMask::currentPage() const
{
    return m_pStack ? m_pStack->currentIndex() : -1;
}

PopupDlgWithMask::ExecResult PopupDlgWithMask::exec()
{
    if (m_bMask)
        showMask();
    // The argument picks the overload that also asks for the mask; QWidget::show() inside it leads
    // to setVisible(true), which starts the timer.
    show(true);
    raise();
    return runLoop();
}

PopupDlgWithMask::ExecResult PopupDlgWithMask::execWithPos(const QPoint &pos)
{
    if (m_bMask)
        showMask();
    show(true);
    raise();
    move(pos);
    // The window has already been shown, raised and moved by now, so a call during a run serves to
    // reposition it. Starting a second loop here would overwrite the pointers of the one still
    // waiting.
    if (m_pEventLoop)
        return m_result;
    return runLoop();
}

// The parameter only tells this overload from QWidget::show(). A plain show() displays the pop-up
// without asking for the mask.
void PopupDlgWithMask::show(bool unused)
{
    Q_UNUSED(unused)
    if (m_bMask)
        showMask();
    QWidget::show();
}

// Ends the run with the result it already has and emits no closeMsgBox. With WA_DeleteOnClose,
// close() leaves the deletion to the event loop, so the timer member can still be used after it.
void PopupDlgWithMask::forceToExit()
{
    exitEventLoop();
    close();
    if (m_pTimer)
        m_pTimer->stop();
}

// show(), hide() and close() all arrive here, so a run ends however the window is hidden, not just
// by a button.
void PopupDlgWithMask::setVisible(bool visible)
{
    BaseMoveDialog::setVisible(visible);
    if (visible) {
        // Showing the pop-up again while the timer runs restarts the 3 s for the current page.
        if (m_pTimer)
            m_pTimer->start();
        return;
    }
    if (m_bMask)
        hideMask();
    exitEventLoop();
    if (m_pTimer)
        m_pTimer->stop();
}

void PopupDlgWithMask::slot_timerFunc()
{
    // Also keeps a count of 0 away from the modulo below.
    if (!m_pStack || m_nPageCount <= 1)
        return;
    // Wraps round: with 3 pages, index 2 is followed by (2 + 1) % 3 = 0.
    m_pStack->setCurrentIndex((m_pStack->currentIndex() + 1) % m_nPageCount);
}

// The rows stand in the order in which they are added. The stretch between the text and the bottom
// row takes the spare height and holds that row at the lower edge.
void PopupDlgWithMask::initControls(const QString &title, const QString &content, const QString &confirmText,
                                    const QString &pageText)
{
    initTitleRow(title);
    auto *contentLayout = new QVBoxLayout;
    contentLayout->setContentsMargins(0, 12, 0, 0);
    contentLayout->setSpacing(0);
    m_pContent = new QLabel(content, this);
    m_pContent->setMinimumHeight(20);
    m_pContent->setMaximumHeight(40);
    m_pContent->setAlignment(Qt::AlignLeft);
    m_pContent->setWordWrap(true);
    m_pContent->setStyleSheet(QLatin1String(kContentSheet));
    contentLayout->addWidget(m_pContent);
    m_pMainLayout->addLayout(contentLayout);
    m_pMainLayout->addStretch();
    initBottomRow(confirmText, pageText);
}

void PopupDlgWithMask::initMultiPages(const QString &title, const QString &confirmText, const QString &pageText)
{
    initTitleRow(title);
    m_pStack = new QStackedWidget(this);
    const int count = m_listPictures.size();
    // Lists of different lengths leave the stack empty, so no index can run past the end of a
    // shorter list.
    if (m_listHeadings.size() == count && m_listDescriptions.size() == count) {
        for (int i = 0; i < count; ++i) {
            auto *page = new QWidget(m_pStack);
            initSubWidget(page, m_listPictures.at(i), m_listHeadings.at(i), m_listDescriptions.at(i), i + 1, count);
            m_pStack->addWidget(page);
        }
    }
    // Counted from the stack, not from the lists: it is 0 when the lengths differ, and the timer
    // slot then does nothing.
    m_nPageCount = m_pStack->count();
    if (m_nPageCount > 0)
        m_pStack->setCurrentIndex(0);
    m_pMainLayout->addWidget(m_pStack);
    m_pMainLayout->addStretch();
    initBottomRow(confirmText, pageText);
}

void PopupDlgWithMask::initTitleRow(const QString &title)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    m_pTitle = new QLabel(title, this);
    m_pTitle->setScaledContents(true);
    m_pTitle->setFixedHeight(22);
    m_pTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pTitle->setStyleSheet(QLatin1String(kTitleSheet));
    m_pCloseBtn = new QPushButton(this);
    m_pCloseBtn->setFixedSize(16, 16);
    m_pCloseBtn->setFocusPolicy(Qt::NoFocus);
    m_pCloseBtn->setCursor(Qt::PointingHandCursor);
    m_pCloseBtn->setStyleSheet(QLatin1String(kCloseSheet));
    m_pCloseBtn->setVisible(true);
    // The signal comes after the run has ended and the window is closed. A pop-up that deletes
    // itself is still alive at that point, because the deletion waits for the event loop.
    connect(m_pCloseBtn, &QPushButton::clicked, this, [this] {
        endRun(ExecClose, "AAAAA--PopupDlgWithMask--close btn clicked");
        emit closeMsgBox();
    });
    row->addWidget(m_pTitle);
    row->addStretch();
    row->addWidget(m_pCloseBtn);
    m_pMainLayout->addLayout(row);
}

void PopupDlgWithMask::initBottomRow(const QString &confirmText, const QString &pageText)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    m_pPageLabel = new QLabel(pageText, this);
    m_pPageLabel->setFixedSize(50, 22);
    m_pPageLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Makes the layout place the widget by its real rectangle and not by the margins a style may
    // report, so the fixed sizes hold exactly.
    m_pPageLabel->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    m_pPageLabel->setStyleSheet(QLatin1String(kPageNumberSheet));
    m_pConfirmBtn = new QPushButton(confirmText, this);
    m_pConfirmBtn->setFixedHeight(24);
    // Equal minimum and maximum fix the width at 68, whatever the length of the text.
    m_pConfirmBtn->setMinimumWidth(68);
    m_pConfirmBtn->setMaximumWidth(68);
    m_pConfirmBtn->setFocusPolicy(Qt::NoFocus);
    m_pConfirmBtn->setCursor(Qt::PointingHandCursor);
    m_pConfirmBtn->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_pConfirmBtn->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    m_pConfirmBtn->setStyleSheet(confirmSheet());
    connect(m_pConfirmBtn, &QPushButton::clicked, this, [this] {
        endRun(ExecConfirm, "AAAAA--PopupDlgWithMask--confirm btn clicked");
        qInfo() << "AAAAA--PopupDlgWithMask--confirm btn clicked--end";
        emit closeMsgBox();
    });
    row->addWidget(m_pPageLabel);
    row->addStretch();
    row->addWidget(m_pConfirmBtn);
    m_pMainLayout->addLayout(row);
}

void PopupDlgWithMask::initSubWidget(QWidget *page, const QString &picture, const QString &heading,
                                     const QString &description, int number, int count)
{
    // The parts fill the page height exactly: 10 + 204 + 14 + 4 + 14 + 20 + 4 + 17 = 287. A change
    // to one of them needs a change here.
    page->setFixedSize(268, 287);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 10, 0, 0);
    layout->setSpacing(0);
    auto *pictureLabel = new QLabel(page);
    pictureLabel->setFixedSize(268, 204);
    pictureLabel->setStyleSheet(QString::fromLatin1(kPictureSheet).arg(picture));
    auto *strip = new QWidget(page);
    strip->setFixedSize(268, 4);
    initIndexWinget(strip, number, count);
    auto *headingLabel = new QLabel(heading, page);
    headingLabel->setFixedSize(268, 20);
    headingLabel->setAlignment(Qt::AlignCenter);
    headingLabel->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    headingLabel->setStyleSheet(QLatin1String(kHeadingSheet));
    auto *descriptionLabel = new QLabel(description, page);
    descriptionLabel->setFixedSize(268, 17);
    descriptionLabel->setAlignment(Qt::AlignCenter);
    descriptionLabel->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    descriptionLabel->setStyleSheet(QLatin1String(kDescriptionSheet));
    layout->addWidget(pictureLabel);
    layout->addSpacing(14);
    layout->addWidget(strip);
    layout->addSpacing(14);
    layout->addWidget(headingLabel);
    layout->addSpacing(4);
    layout->addWidget(descriptionLabel);
}

// Each page has its own strip with its own dot marked, so turning the page moves the mark without
// any update. The number counts from 1; the stretches at both ends centre the dots, and three of
// them span 3 * 4 + 2 * 4 = 20 pixels.
void PopupDlgWithMask::initIndexWinget(QWidget *strip, int number, int count)
{
    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addStretch();
    for (int i = 1; i <= count; ++i) {
        auto *dot = new QLabel(strip);
        dot->setFixedSize(4, 4);
        dot->setStyleSheet(QLatin1String(i == number ? kDotCurrentSheet : kDotSheet));
        layout->addWidget(dot);
    }
    layout->addStretch();
}

// Ends the active run, if there is one. The button, the hide and the destructor may each call this
// for the same run; the first call clears the pointers, and later ones return at once.
void PopupDlgWithMask::exitEventLoop()
{
    if (!m_pEventLoop)
        return;
    // The result is copied now, so a later change of m_result does not reach this run.
    if (m_pRunResult)
        *m_pRunResult = m_result;
    // exit() only marks the loop as finished; exec() returns after the current handler has come
    // back.
    m_pEventLoop->exit(0);
    m_pEventLoop = nullptr;
    m_pRunResult = nullptr;
}

// The result lives in the caller's frame: a pop-up that deletes itself on
// close may be gone when the loop returns.
PopupDlgWithMask::ExecResult PopupDlgWithMask::runLoop()
{
    QEventLoop loop;
    ExecResult result = m_result;
    // From here until exitEventLoop() clears them, both members point into this stack frame.
    m_pEventLoop = &loop;
    m_pRunResult = &result;
    loop.exec(QEventLoop::AllEvents);
    return result;
}

// The pop-up passes itself to the mask control, and hideMask() passes the same pointer to withdraw
// the request. Without a control for the parent, nothing is veiled.
void PopupDlgWithMask::showMask()
{
    if (VyoMaskCtrl *mask = VyoMaskCtrl::getInstance(m_pParent))
        mask->showMasking(this);
}

void PopupDlgWithMask::hideMask()
{
    if (VyoMaskCtrl *mask = VyoMaskCtrl::getInstance(m_pParent))
        mask->hideMasking(this);
}

// The result is set before the close, so a pop-up that deletes itself
// hands it to the run first.
void PopupDlgWithMask::endRun(ExecResult result, const char *logLine)
{
    qInfo() << logLine;
    m_result = result;
    exitEventLoop();
    // The hide caused by this comes back through setVisible(false), where exitEventLoop() finds no
    // run left.
    close();
}
