/*
 * Builds the update window and carries an update from its start to the end of the event loop. The
 * UpdateControl lives on a worker thread, and its signals reach the slots here as queued calls, so
 * labels, bar and questions are handled on the GUI thread. The modal questions run nested event
 * loops, so further signals can arrive while one is open. A failure and a confirmed leave both go
 * through endLoop, which stops the worker before it starts the studio and then emits endSignal;
 * updateExit emits the signal without a restart.
 */
#include "UpdateWidget.h"

#include "ExtractArguments.h"
#include "InsetWidget.h"
#include "InstallSteps.h"
#include "ShadowFrame.h"
#include "ThemeMessageBox.h"
#include "UpdateControl.h"
#include "Utils.h"

#include <QDebug>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace {

// QProgressBar counts in int, while sizes are 64-bit: 3,000,000,000 bytes would not fit. Totals
// above this limit are scaled down.
constexpr qint64 kMaxBarValue = 100000000;

using StudioBox = Updater::ThemeMessageBox<3>;

// The states that keep the percentage label; a change to any other state clears it.
bool isDownloadingState(int state)
{
    return state == 1 || state == 3 || state == 5 || state == 7 || state == 9;
}

} // namespace

// The control is made without a parent, because Qt does not move an object with a parent to
// another thread. The language in ExtractArguments must be set before the window is made, since
// the picture is chosen here.
UpdateWidget::UpdateWidget(QWidget *parent)
    : QWidget(parent),
      m_updateControl(new UpdateControl)
{
    // Comes before the first ":/" path is read, which InsetWidget does on the next line.
    Updater::VyoMessageBox::ensureResources();
    m_insetWidget = new InsetWidget(ExtractArguments::instance()->lang, this);
    setObjectName(QStringLiteral("updateWidget"));
    setWindowTitle(tr("Update"));
    QFile sheet(QStringLiteral(":/qss/lumetracam/qss/updatewidget.qss"));
    // A sheet that cannot be opened is no failure: the window then appears without its styling.
    if (sheet.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(sheet.readAll()));
    setWindowFlags(Qt::FramelessWindowHint);
    // Lets the desktop show through the margin around the card, where the shadow is drawn.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowIcon(QIcon(QStringLiteral(":/images/lumetracam/lumetra_updater.png")));
    // The card plus a shadow border on each side: 620 + 2 * 20 = 660 wide and 380 + 2 * 20 = 420
    // high.
    setFixedSize(InsetWidget::Width + 2 * ShadowFrame::Width, InsetWidget::Height + 2 * ShadowFrame::Width);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(ShadowFrame::Width, ShadowFrame::Width, ShadowFrame::Width, ShadowFrame::Width);
    layout->addWidget(m_insetWidget);
    auto *insetLayout = new QVBoxLayout(m_insetWidget);
    insetLayout->setSpacing(0);
    insetLayout->setContentsMargins(0, 0, 0, 0);
    // The 40 pixels of the title bar and the 340 of the progress area fill the card's height of
    // 380 exactly; change them together.
    insetLayout->addWidget(makeTitleBar());
    insetLayout->addWidget(makeProgressArea());

    // The connections choose between direct and queued at each emit, so making them before
    // moveToThread is fine: signals emitted on the worker are queued to this window's thread.
    connect(m_updateControl, &UpdateControl::downloadProcessChangeSignal, this, &UpdateWidget::downloadProcessChange);
    connect(m_updateControl, &UpdateControl::updateStateChangeSignal, this, &UpdateWidget::updateStateChange);
    connect(m_updateControl, &UpdateControl::updateErrorNoticeSignal, this, &UpdateWidget::updateErrorNotice);
    connect(m_updateControl, &UpdateControl::hideUpdateUiSignal, this, &UpdateWidget::hideUpdateUi);
    connect(m_updateControl, &UpdateControl::updateExitSignal, this, &UpdateWidget::updateExit);
    connect(m_updateControl, &UpdateControl::virtualCamQuestionSignal, this, &UpdateWidget::askVirtualCam);

    m_workerThread = new QThread;
    m_workerThread->setObjectName(QStringLiteral("update worker"));
    m_updateControl->moveToThread(m_workerThread);
    // Qt carries out this deferred deletion while the thread ends, so the control is destroyed on
    // its own thread and needs no delete here.
    connect(m_workerThread, &QThread::finished, m_updateControl, &QObject::deleteLater);
    m_workerThread->start(QThread::InheritPriority);
}

// When the worker does not end in time the thread object is left alone, because destroying a
// QThread that still runs aborts the process.
UpdateWidget::~UpdateWidget()
{
    if (!stopWorker())
        return;
    delete m_workerThread;
    qDebug() << "thread quit, delete thread";
}

// Can run twice, from endLoop and again from the destructor: on a finished thread quit does
// nothing and wait returns true at once. After a true result the control is gone and
// m_updateControl must not be used.
bool UpdateWidget::stopWorker()
{
    m_workerThread->quit();
    // A step that runs (a copy, a program waited for) finishes first; the
    // machine is then deleted on the worker as it ends.
    if (!m_workerThread->wait(WorkerStopLimitMs)) {
        qDebug() << "the update's worker did not end in time: left to the end of the process";
        return false;
    }
    return true;
}

QWidget *UpdateWidget::makeTitleBar()
{
    auto *bar = new QWidget(m_insetWidget);
    bar->setFixedHeight(40);
    auto *layout = new QHBoxLayout(bar);
    layout->setSpacing(0);
    layout->setContentsMargins(20, 10, 20, 0);
    auto *title = new QLabel(bar);
    title->setObjectName(QStringLiteral("titleLabel"));
    auto *minimise = new QPushButton(bar);
    minimise->setObjectName(QStringLiteral("minBtn"));
    minimise->setFixedSize(16, 16);
    auto *close = new QPushButton(bar);
    close->setObjectName(QStringLiteral("closeBtn"));
    close->setFixedSize(16, 16);
    layout->addWidget(title);
    layout->addStretch();
    layout->addWidget(minimise);
    layout->addSpacing(20);
    layout->addWidget(close);
    connect(minimise, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(close, &QPushButton::clicked, this, &UpdateWidget::closeWidget);
    return bar;
}

QWidget *UpdateWidget::makeProgressArea()
{
    auto *area = new QWidget(m_insetWidget);
    area->setFixedHeight(340);
    auto *layout = new QVBoxLayout(area);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(35, 0, 35, 0);
    m_stateLabel = new QLabel(area);
    m_stateLabel->setObjectName(QStringLiteral("stateLabel"));
    // State text 470 and percentage 40 share a row that is 620 - 2 * 35 = 550 wide, the width of
    // the bar below, so their outer edges line up with it.
    m_stateLabel->setFixedSize(470, 20);
    m_progressValueLabel = new QLabel(area);
    m_progressValueLabel->setObjectName(QStringLiteral("progressValueLabel"));
    m_progressValueLabel->setFixedSize(40, 20);
    m_progressValueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_stateLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addStretch();
    row->addWidget(m_progressValueLabel, 0, Qt::AlignRight | Qt::AlignVCenter);
    m_progressBar = new QProgressBar(area);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setFixedSize(550, 6);
    m_progressBar->setTextVisible(false);
    m_progressBar->setMinimum(0);
    m_progressBar->setValue(0);
    layout->addStretch();
    layout->addLayout(row);
    layout->addSpacing(5);
    layout->addWidget(m_progressBar, 0, Qt::AlignHCenter);
    layout->addSpacing(13);
    return area;
}

void UpdateWidget::startUpdate()
{
    m_updateControl->startUpdate();
}

// Tests the truncated quotient: 250,000,000 gives 10 and a bar of 25,000,000, and a total of 0
// gives 1, so the result can always be divided by.
qint64 UpdateWidget::divisorFor(qint64 totalSize)
{
    qint64 divisor = 1;
    while (totalSize / divisor > kMaxBarValue)
        divisor *= 10;
    return divisor;
}

void UpdateWidget::downloadProcessChange(qlonglong totalSize, qlonglong readySize)
{
    const qint64 divisor = divisorFor(totalSize);
    const int maximum = int(totalSize / divisor);
    m_progressBar->setMaximum(maximum);
    // QProgressBar ignores a value outside its range, so a count beyond the total is capped here;
    // otherwise the bar would stay at its earlier value.
    m_progressBar->setValue(readySize >= totalSize ? maximum : int(readySize / divisor));
    const int span = m_progressBar->maximum() - m_progressBar->minimum();
    // Nothing to show for a download of no known size.
    if (span <= 0) {
        m_progressValueLabel->clear();
        return;
    }
    // Computed from the bar's own scaled value, so bar and label agree. It is rounded to a whole
    // number: 999 of 1000 is 99.9 and already shows "100 %".
    const double percent = double(m_progressBar->value() - m_progressBar->minimum()) * 100.0 / span;
    m_progressValueLabel->setText(QStringLiteral("%1 %").arg(percent, 0, 'f', 0));
}

void UpdateWidget::updateStateChange(int state, const QString &stateString)
{
    if (!isDownloadingState(state))
        m_progressValueLabel->clear();
    m_stateLabel->setText(stateString);
}

void UpdateWidget::updateErrorNotice(const QString &errorString, bool isShowErrorContent)
{
    if (m_errorNoticeShown)
        return;
    // Set before the box opens, since its event loop can deliver a second failure, and never
    // cleared: a window shows one failure notice in its life.
    m_errorNoticeShown = true;
    // Escaped because the text goes into markup, where "<host>" would be taken for a tag. Without
    // isShowErrorContent a general sentence replaces the reason.
    const QString first = QStringLiteral("<span style='color: #FF8567;'>%1</span>")
                              .arg(isShowErrorContent ? errorString.toHtmlEscaped()
                                                      : tr("There are some minor accidents about update."));
    const QString second = QStringLiteral("<span style='color:  #30BA78;'>%1</span>")
                               .arg(tr("To enjoy the latest version as soon as possible,We recommend download latest "
                                       "version from the official website."));
    const QString third =
        QStringLiteral("<span style='color: #666666;'>%1</span>").arg(tr("Whether to download from the official website?"));
    const QString gap = QStringLiteral("<br/><br/>");
    const QUrl home = Utils::homePage(ExtractArguments::instance()->lang);
    // Without a website to open, no question whose answer does nothing.
    if (home.isEmpty()) {
        const QString none = QStringLiteral("<span style='color: #666666;'>%1</span>")
                                 .arg(tr("This installation names no official website: download the latest version "
                                         "by hand."));
        // The answer is not looked at: Ok and closing the box both lead to the end below.
        StudioBox::question(this, tr("Warning"), first + gap + none, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        endLoop(true);
        return;
    }
    const auto answer = StudioBox::question(this, tr("Warning"), first + gap + second + gap + third,
                                            QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
    // The website is opened only after Yes, as the second operand is not evaluated otherwise. If
    // opening fails, the address is shown for the user to copy.
    if (answer == QDialogButtonBox::Yes && !Utils::openWebsite(QString(), ExtractArguments::instance()->lang))
        StudioBox::question(this, tr("Warning"),
                            tr("No web browser could be started. Open this address in a browser of your choice: %1")
                                .arg(home.toString().toHtmlEscaped()),
                            QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    endLoop(true);
}

void UpdateWidget::hideUpdateUi()
{
    hide();
}

void UpdateWidget::updateExit()
{
    endLoop();
}

// Only Yes ends the update; No, and Cancel from closing the box, leave it running. The worker has
// its own event loop and goes on while the question is open.
void UpdateWidget::closeWidget()
{
    const auto answer = StudioBox::question(this, tr("Warning"), tr("Do you want to exit update?"),
                                            QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
    if (answer == QDialogButtonBox::Yes)
        endLoop(true);
}

void UpdateWidget::askVirtualCam()
{
    const auto answer =
        StudioBox::question(this, tr("Warning"),
                            tr("Ocuvi is being called by other programs. Other programs will be forcibly closed when "
                               "updating. Do you want to continue to force quit and upgrade?"),
                            QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
    // An answer is given in each case; closing the box yields Cancel and so counts as a refusal.
    m_updateControl->answerVirtualCamQuestion(answer == QDialogButtonBox::Yes);
}

void UpdateWidget::endLoop(bool restartStudio)
{
    // The worker stops first, so that no update step is still running when the studio starts. If
    // it does not stop in time the studio is not started, but endSignal is still emitted and the
    // loop can end.
    if (restartStudio && stopWorker())
        InstallSteps::restartStudio();
    emit endSignal();
}

void UpdateWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        // The pointer's distance from the window's corner: pressed at (160, 110) with the window
        // at (100, 100) it is (60, 10), and a move to (200, 140) then puts the window at (140,
        // 130).
        m_dragOffset = event->globalPos() - pos();
    }
    event->accept();
}

void UpdateWidget::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void UpdateWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        move(event->globalPos() - m_dragOffset);
    event->accept();
}

void UpdateWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // Painted before the children, so the card then covers the middle and only the border of the
    // shadow stays in view.
    ShadowFrame::paint(this);
}
