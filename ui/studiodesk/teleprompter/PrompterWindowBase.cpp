/*
 * Gives the prompter windows their frame, hover controls, script loading and scroll arithmetic. A
 * subclass supplies the scroll bar, the text display and the tick handler, and has to make the
 * close button and the bottom bar before it calls finishBuilding(). For playing, startPlaying()
 * takes the position from the scroll bar, the start signal sets the worker going, and its ticks
 * come back queued to onTick(); advance() then moves the bar by one step.
 */
#include "PrompterWindowBase.h"

#include "studiodesk/recordmanager/recordTimerRefreshWork.h"
#include "studiodesk/teleprompter/PrompterManager.h"

#include "SettingsDataManager.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCodec>

PrompterWindowBase::PrompterWindowBase(QWidget *parent, Qt::WindowFlags flags, int barHeight)
    : BaseMoveDialog(parent, true, true, true), m_iBarHeight(barHeight)
{
    resize(660, 186);
    setMinimumSize(535, 132);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(flags);
    setMouseTracking(true);
}

PrompterWindowBase::~PrompterWindowBase()
{
    // Taken off before the members go, so that application events no longer come here while the
    // window is torn down.
    qApp->removeEventFilter(this);
}

void PrompterWindowBase::finishBuilding()
{
    startTimerThread();
    // From here on eventFilter() may use the bar and the close button, which it does not test for
    // null.
    qApp->installEventFilter(this);
    setWidgetResizable(true);
    // Matches the initial height; placeFrame() sets it again for other heights.
    setWidgetTitleHeight(186);
    connect(this, &BaseMoveDialog::sig_windowMovefinished, this,
            [] { PrompterTicker::track(QStringLiteral("operation_type"), QStringLiteral("move")); });
    connect(this, &BaseMoveDialog::sig_windowResizefinished, this,
            [] { PrompterTicker::track(QStringLiteral("operation_type"), QStringLiteral("scale")); });
}

void PrompterWindowBase::startTimerThread()
{
    m_pTicker = std::make_unique<PrompterTicker>();
    recordTimerRefreshWork *worker = m_pTicker->worker();
    // Blocking: the emitter waits until the slot has run in the worker's thread. The thread must
    // therefore be running, and emitting from that thread itself would deadlock.
    connect(this, &PrompterWindowBase::sig_startTimer, worker, &recordTimerRefreshWork::slot_startTimer,
            Qt::BlockingQueuedConnection);
    connect(this, &PrompterWindowBase::sig_stopTimer, worker, &recordTimerRefreshWork::slot_stopTimer,
            Qt::BlockingQueuedConnection);
    // Queued, so the tick runs on the window's thread. A tick already queued can still arrive
    // after sig_stopTimer() has returned.
    connect(worker, &recordTimerRefreshWork::signal_timerRefresh, this, [this] { onTick(); },
            Qt::QueuedConnection);
}

QPushButton *PrompterWindowBase::makeCloseButton()
{
    m_pCloseBtn = new QPushButton(this);
    m_pCloseBtn->setFixedSize(kCornerSize, kCornerSize);
    m_pCloseBtn->setCursor(Qt::PointingHandCursor);
    m_pCloseBtn->setFocusPolicy(Qt::NoFocus);
    m_pCloseBtn->setStyleSheet(QStringLiteral("QPushButton{background:transparent;border:none;"
                                              "image:url(:/surface/resources/surface/teleprompter/close.svg);}"
                                              "QPushButton:hover,QPushButton:pressed{"
                                              "image:url(:/surface/resources/surface/teleprompter/close_hover.svg);}"));
    m_pCloseBtn->setObjectName(QStringLiteral("teleprompterCloseButton"));
    m_pCloseBtn->move(width() - kCornerSize, 0);
    connect(m_pCloseBtn, &QPushButton::clicked, this, &PrompterWindowBase::slot_closeBtnClicked);
    m_pCloseBtn->hide();
    return m_pCloseBtn;
}

QWidget *PrompterWindowBase::makeBottomBar()
{
    m_pBottomBar = new QWidget(this);
    m_pBottomBar->setObjectName(QStringLiteral("teleprompterBottomBar"));
    m_pBottomBar->setAttribute(Qt::WA_StyledBackground);
    m_pBottomBar->setFixedHeight(m_iBarHeight);
    m_pBottomBar->setStyleSheet(QStringLiteral(
        "background:rgba(31,31,34,1);border-bottom-left-radius:0px;border-bottom-right-radius:0px;"));
    m_pBottomBar->installEventFilter(this);
    return m_pBottomBar;
}

void PrompterWindowBase::setLoadFilePath(const QString &path)
{
    // exists() follows links and is false for one whose target is gone. The second test lets such
    // a link through to readScriptFile(), which refuses it and logs the reason.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        qInfo() << "HHHHH ----- The file is not exist. path = " << path;
        return;
    }
    // What the editor shows of the file, read as the editor reads it.
    const std::optional<QByteArray> bytes = PrompterManager::readScriptFile(path);
    if (!bytes)
        return;
    // Bytes that are not valid UTF-8, such as a character cut at the read limit, turn into
    // replacement characters instead of failing the load.
    showScript(QTextCodec::codecForName("utf-8")->toUnicode(*bytes + '\n'));
}

void PrompterWindowBase::setBackgroundColor(const QColor &colour, double opacity)
{
    m_backgroundColor = colour;
    m_dOpacity = opacity;
    update();
}

bool PrompterWindowBase::startPlaying()
{
    QScrollBar *bar = scrollRange();
    if (bar->maximum() == bar->minimum())
        return false;
    if (bar->value() == bar->maximum())
        bar->setValue(0);
    // Taken from the bar, so playing goes on from wherever the user has scrolled to.
    m_dPosition = bar->value();
    return true;
}

bool PrompterWindowBase::advance()
{
    QScrollBar *bar = scrollRange();
    // The bar holds whole pixels, so the fraction is kept here. With a step of 0.7 from 10, the
    // position runs 10.7, 11.4, 12.1 and the bar shows 10, 11, 12; adding to the bar's own value
    // would stay at 10.
    m_dPosition += m_dStep;
    const int value = int(m_dPosition);
    bar->setValue(value);
    // Tests the value before the bar limits it: with a maximum of 100, going from 99.6 to 100.3
    // gives 100 and ends the run.
    return value >= bar->maximum();
}

void PrompterWindowBase::storeSpeed(int speed, QLabel *valueLabel)
{
    SettingsDataManager::Instance()->setPlaySpeed(speed);
    valueLabel->setText(QString::number(speed));
    // The next advance() uses the new step, so a change takes effect while playing.
    m_dStep = PrompterTicker::stepForSpeed(speed);
}

// Neither widget is in a layout, so this has to run after a resize. At 660 pixels wide the close
// button sits at 660 - 26 = 634.
void PrompterWindowBase::placeFrame()
{
    setWidgetTitleHeight(height());
    m_pBottomBar->setGeometry(0, height() - m_iBarHeight, width(), m_iBarHeight);
    m_pCloseBtn->setGeometry(width() - kCornerSize, 0, kCornerSize, kCornerSize);
}

void PrompterWindowBase::slot_jumpToEditorBtnClicked()
{
    PrompterTicker::track(QStringLiteral("operation_type"), QStringLiteral("edit"));
    // WA_DeleteOnClose deletes through deleteLater(), so the object is still there to emit the
    // signal afterwards.
    close();
    emit sig_jumpToEditorWidget();
}

void PrompterWindowBase::slot_closeBtnClicked()
{
    close();
    emit sig_closeWidget();
}

bool PrompterWindowBase::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The filter sees the events of every object in the application; only those of the window
    // itself switch the controls.
    if (watched == this && (type == QEvent::Enter || type == QEvent::HoverEnter)) {
        // Placed anew because the window's size may have changed while the bar was hidden.
        m_pBottomBar->setGeometry(0, height() - m_iBarHeight, width(), m_iBarHeight);
        m_pBottomBar->show();
        m_pBottomBar->raise();
        m_pCloseBtn->show();
        m_pCloseBtn->raise();
    } else if (watched == this && (type == QEvent::Leave || type == QEvent::HoverLeave)) {
        m_pBottomBar->hide();
        m_pCloseBtn->hide();
    }
    // Nothing is swallowed here; the base class decides whether the event goes on.
    return BaseMoveDialog::eventFilter(watched, event);
}

void PrompterWindowBase::mouseMoveEvent(QMouseEvent *event)
{
    BaseMoveDialog::mouseMoveEvent(event);
}

void PrompterWindowBase::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.setOpacity(m_dOpacity);
    painter.fillRect(rect(), m_backgroundColor);
    // Ended before the base class paints, since a widget takes only one active painter at a time.
    painter.end();
    BaseMoveDialog::paintEvent(event);
}
