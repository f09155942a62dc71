/*
 * Opens a help tip next to the button and closes it when the pointer or the focus goes away. The
 * constructor builds the tip once, hidden and at its final size, and showHelp places it anew each
 * time it opens. The button's own events open the tip and close it on leaving, while an event
 * filter on the tip handles its leave and loss of focus.
 */
#include "QuestionTipButton.h"

#include "TipBackgroundArrowDecoration.h"

#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMetaEnum>
#include <QVBoxLayout>

namespace {

constexpr int kTipTextWidth = 272;

} // namespace

QuestionTipButton::QuestionTipButton(const QStringList &texts, QWidget *parent, Qt::ArrowType arrow,
                                     int arrowOffset)
    : QPushButton(parent)
    , m_tip(new QWidget(this, Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint))
    , m_arrow(arrow)
{
    m_tip->setObjectName(QStringLiteral("questionTip"));
    setStyleSheet(QStringLiteral("QPushButton{background:transparent;border:none;padding:0px;margin:0px;"
                                 "image:url(:/images/QuestionTip/question.svg);}"));
    setFixedSize(14, 14);
    connect(this, &QPushButton::clicked, this, &QuestionTipButton::showHelp);

    m_tip->setAttribute(Qt::WA_TranslucentBackground);
    m_tip->setContentsMargins(8, 8, 8, 8);
    new TipBackgroundArrowDecoration(m_tip, arrow, arrowOffset);
    auto *layout = new QVBoxLayout(m_tip);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(0);
    for (const QString &text : texts) {
        auto *label = new QLabel(m_tip);
        label->setContentsMargins(0, 0, 0, 0);
        label->setStyleSheet(QStringLiteral("QLabel{background:transparent;padding:0px;margin:0px;border:none;"
                                            "font-size: 12px;color: #C3C3C3;}"));
        label->setText(text);
        label->setAlignment(Qt::AlignLeft);
        // Polishing applies the style sheet's 12 px font now; otherwise the width below would be
        // measured with the font from before.
        label->ensurePolished();
        const int width = label->fontMetrics().horizontalAdvance(text);
        layout->addWidget(label);
        label->setMaximumWidth(kTipTextWidth);
        label->adjustSize();
        // Wrapping is turned on just for long lines: a text 300 px wide is fixed at 272 and wraps,
        // while one of 200 px stays on a single line.
        if (width > kTipTextWidth) {
            label->setFixedWidth(kTipTextWidth);
            label->setWordWrap(true);
        }
    }
    // Must follow the last label, because showHelp computes the position from this size.
    m_tip->adjustSize();
    m_tip->hide();
    m_tip->installEventFilter(this);
    m_tip->setFocusPolicy(Qt::StrongFocus);
}

QuestionTipButton::~QuestionTipButton()
{
    qInfo() << "destruct";
}

void QuestionTipButton::showHelp()
{
    // One click can arrive here twice, from the release in event() and from clicked; the second
    // call finds the tip visible and stops.
    if (!m_tip || m_tip->isVisible())
        return;
    const QPoint c = mapToGlobal(rect().center());
    const int tw = m_tip->width();
    const int th = m_tip->height();
    const int bw = width();
    switch (m_arrow) {
    // The arrow points at the button, so a right arrow puts the tip on the left. A 300 x 60 tip
    // goes to c.x - 300 - 14 - 4 = c.x - 318 and c.y - 30, ending 18 px left of the button's
    // centre.
    case Qt::RightArrow: m_tip->move(c.x() - tw - bw - 4, c.y() - th / 2); break;
    case Qt::LeftArrow: m_tip->move(c.x() + bw + 4, c.y() - th / 2); break;
    case Qt::UpArrow: m_tip->move(c.x() - tw / 2, c.y() + 10); break;
    case Qt::DownArrow: m_tip->move(c.x() - tw / 2, c.y() - th - 12); break;
    case Qt::NoArrow: break;
    }
    m_tip->show();
    // The tip needs the focus for a later FocusOut to reach the filter and close it.
    m_tip->setFocus();
}

bool QuestionTipButton::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::MouseButtonRelease: showHelp(); break;
    case QEvent::Leave:
        // The pointer may have left the button straight onto the tip, which then has to stay open;
        // its position is compared in the tip's own coordinates.
        if (m_tip && !m_tip->rect().contains(m_tip->mapFromGlobal(QCursor::pos())))
            m_tip->hide();
        break;
    default: break;
    }
    return QPushButton::event(event);
}

bool QuestionTipButton::eventFilter(QObject *watched, QEvent *event)
{
    // Paint events are left out, so repaints do not fill the log. The events are watched, not
    // consumed: the base result lets them go on to the tip.
    if (watched == m_tip && event->type() != QEvent::Paint) {
        qInfo() << QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
        if (event->type() == QEvent::Leave || event->type() == QEvent::FocusOut)
            m_tip->hide();
    }
    return QObject::eventFilter(watched, event);
}
