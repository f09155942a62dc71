/*
 * Shows a frameless, application-modal card with a spinner that the user cannot dismiss while
 * preparation is pending. showOver sets the pending flag, and the overrides for keys, close,
 * accept, reject and done test it before letting QDialog act. finish clears the flag and closes
 * the dialog, so the owner must call it on every outcome, failure included. The spinner takes its
 * angle from elapsed time rather than counting frames, so late timer ticks do not slow it.
 */
#include "CurrentAutoRecordPreparationDialog.h"

#include "studiodesk/storyboard/AutoRecordWindowChrome.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kSpinnerSize = 40;
constexpr int kSpinnerFrameMs = 33;
// QPainter counts in sixteenths of a degree and treats negative spans as clockwise: -105 * 16 =
// -1680.
constexpr int kArcSpan = -1680;   // 105 degrees, clockwise

// The %1 takes the dialog's font family. The title's id selector outranks the plain QLabel rule,
// so the object names set in the constructor must match these.
const char kPanelStyle[] =
    "#autoRecordPreparationPanel { background: #FFFFFF; border-radius: 14px; }"
    "QLabel { background: transparent; color: #667084; font-family: '%1'; font-size: 13px; }"
    "#autoRecordPreparationTitle { color: #20232B; font-size: 17px; font-weight: 500; }";

// Repaints only while shown, so a hidden dialog costs nothing.
class PreparationSpinner : public QWidget
{
public:
    explicit PreparationSpinner(QWidget *parent) : QWidget(parent), m_timer(new QTimer(this))
    {
        setFixedSize(kSpinnerSize, kSpinnerSize);
        m_timer->setObjectName(QStringLiteral("preparationSpinnerTimer"));
        m_timer->setInterval(kSpinnerFrameMs);
        // QWidget::update has several overloads; qOverload<>() picks the one without arguments,
        // which repaints the whole spinner.
        connect(m_timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The inset of 4 turns the 40 pixel square into a circle 32 across and leaves room for the
        // 3 pixel pen, which reaches 1.5 pixels outside the line.
        const QRectF arc = QRectF(rect()).adjusted(4, 4, -4, -4);
        painter.setPen(QPen(QColor("#E9E9FB"), 3.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawEllipse(arc);
        painter.setPen(QPen(QColor("#4B55FF"), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        painter.drawArc(arc, preparationSpinnerStartAngle(m_clock.elapsed()), kArcSpan);
    }

    void showEvent(QShowEvent *event) override
    {
        // Restarting the clock makes each showing begin at twelve o'clock, and gives it a valid
        // start before the first paint.
        m_clock.restart();
        m_timer->start();
        QWidget::showEvent(event);
    }

    void hideEvent(QHideEvent *event) override
    {
        m_timer->stop();
        QWidget::hideEvent(event);
    }

private:
    QTimer *m_timer;
    QElapsedTimer m_clock;
};

} // namespace

// Only the time within the current second counts, so the angle stays in 0 to 359 degrees. QPainter
// puts 0 at three o'clock and counts anticlockwise, hence 90 minus the angle: 0 ms gives 1440
// (twelve o'clock), 250 ms gives 0 (three), 750 ms gives -2880 (nine).
int preparationSpinnerStartAngle(qint64 elapsedMs)
{
    const int angle = int((elapsedMs % 1000) * 360 / 1000);
    return (90 - angle) * 16;
}

CurrentAutoRecordPreparationDialog::CurrentAutoRecordPreparationDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("currentAutoRecordPreparationDialog"));
    const QString title = tr("Preparing automatic recording");
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setFont(QFont(QStringLiteral("Microsoft YaHei")));

    auto *outer = new QVBoxLayout(this);
    // The margin around the panel is where its shadow is drawn; the translucent background below
    // keeps that border see-through.
    outer->setContentsMargins(18, 18, 18, 18);
    setAttribute(Qt::WA_TranslucentBackground);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("autoRecordPreparationPanel"));
    panel->setMinimumWidth(376);
    panel->setStyleSheet(QString::fromLatin1(kPanelStyle).arg(font().family()));
    auto *shadow = new QGraphicsDropShadowEffect(panel);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 3);
    shadow->setColor(QColor(0, 0, 0, 38));
    panel->setGraphicsEffect(shadow);
    outer->addWidget(panel);

    auto *inner = new QVBoxLayout(panel);
    inner->setContentsMargins(28, 28, 28, 28);
    inner->setSpacing(16);
    inner->addWidget(new PreparationSpinner(panel), 0, Qt::AlignHCenter);
    auto *titleLabel = new QLabel(title, panel);
    titleLabel->setObjectName(QStringLiteral("autoRecordPreparationTitle"));
    titleLabel->setAlignment(Qt::AlignCenter);
    inner->addWidget(titleLabel);
    auto *message =
        new QLabel(tr("Recording will start automatically when preparation is complete. Please wait."), panel);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    message->setMaximumWidth(380);
    inner->addWidget(message);

    adjustSize();
    // Fixes the size after all contents are in, so the window trace that follows records the final
    // one.
    setFixedSize(sizeHint());
    configureAutoRecordCustomWindowChrome(this, 0);
    // The pending flag would refuse an ordinary close, so quitting the application has to go
    // through finish.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            &CurrentAutoRecordPreparationDialog::finish);
}

void CurrentAutoRecordPreparationDialog::showOver(QWidget *anchor)
{
    m_anchor = anchor;
    // Set before show, so there is no moment when the visible dialog can be dismissed.
    m_pending = true;
    positionOverAnchor();
    show();
    raise();
    activateWindow();
    // The frame geometry is final only once the window is shown.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            positionOverAnchor();
    });
}

// The flag is cleared first, and QDialog::done is named explicitly so the call does not go through
// the override.
void CurrentAutoRecordPreparationDialog::finish()
{
    m_pending = false;
    QDialog::done(QDialog::Accepted);
}

void CurrentAutoRecordPreparationDialog::done(int result)
{
    if (!m_pending)
        QDialog::done(result);
}

// Tested here as well as in done, which QDialog::accept calls in turn; while pending, the request
// ends at once.
void CurrentAutoRecordPreparationDialog::accept()
{
    if (!m_pending)
        QDialog::accept();
}

void CurrentAutoRecordPreparationDialog::reject()
{
    if (!m_pending)
        QDialog::reject();
}

void CurrentAutoRecordPreparationDialog::keyPressEvent(QKeyEvent *event)
{
    const bool closingKey = event->key() == Qt::Key_Escape
        || (event->key() == Qt::Key_F4 && event->modifiers().testFlag(Qt::AltModifier));
    // Accepting the event marks it as handled, so it does not travel on to a parent widget.
    if (m_pending && closingKey) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CurrentAutoRecordPreparationDialog::closeEvent(QCloseEvent *event)
{
    if (m_pending) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// The anchor is held by a QPointer, so one destroyed in the meantime reads as null and the parent
// is used instead. With no screen at all the dialog stays where it is.
void CurrentAutoRecordPreparationDialog::positionOverAnchor()
{
    QWidget *reference = m_anchor ? m_anchor.data() : parentWidget();
    QScreen *screen = reference ? reference->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QPoint centre = reference ? reference->mapToGlobal(reference->rect().center()) : available.center();
    const QSize size = frameGeometry().size();
    // QRect::right() is left + width - 1, hence the + 1: on a 1920 wide area starting at 0, a 412
    // wide dialog may start at 1919 - 412 + 1 = 1508 at most. qMax keeps the upper bound from
    // falling below the lower one, so a dialog larger than the area is pinned to its left or top
    // edge.
    const int x = qBound(available.left(), centre.x() - size.width() / 2,
                         qMax(available.left(), available.right() - size.width() + 1));
    const int y = qBound(available.top(), centre.y() - size.height() / 2,
                         qMax(available.top(), available.bottom() - size.height() + 1));
    move(x, y);
}
