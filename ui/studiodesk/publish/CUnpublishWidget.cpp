/*
 * Builds the fixed-size popover that asks whether an upload should be dropped and answers through
 * signalStopPublish. The caller hands in the task with setTaskInfo, and the stop button sends back
 * that same id and state, so the pair has to be set before the popover is used. An event filter on
 * the whole application watches the mouse buttons while the popover is visible. Both buttons and
 * the outside click hide the widget instead of closing it, so WA_DeleteOnClose does not act on
 * them and it can be shown again.
 */
#include "CUnpublishWidget.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char kUnpublishTitleStyle[] = "QLabel{background:transparent; color:#1F1F22; font-size:14px;}";
const char kUnpublishTextStyle[] = "QLabel{background:transparent; color:#626265; font-size:12px;}";
const char kDiscardStyle[] = "QPushButton{background:transparent; color:#353538; border:1px solid #ABABB2; "
                             "border-radius:6px; font-size:12px; padding:0 10px;}";
const char kStopStyle[] = "QPushButton{background:#D93535; color:#FFFFFF; border:none; border-radius:6px; "
                          "font-size:12px; padding:0 10px;}QPushButton:hover{background:#BF3030;}"
                          "QPushButton:pressed{background:#A63A3A;}";

// Move events are left out, so passing the pointer over other widgets does not dismiss the
// popover. The three types listed arrive as QMouseEvent, which the cast in eventFilter relies on.
bool isMouseButtonEvent(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
           || type == QEvent::MouseButtonDblClick;
}

} // namespace

CUnpublishWidget::CUnpublishWidget(const QString &backgroundImage, QWidget *parent)
    : BaseMoveDialogWithBackImage(backgroundImage, 23, 19, 23, 27, false, true, parent)
{
    setObjectName(QStringLiteral("CUnpublishWidget"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(310, 166);
    // The reversed picture has its arrow at the bottom, the other at the top.
    const bool above = backgroundImage.endsWith(QLatin1String("unpublish_new_rev.svg"));

    auto *text = new QLabel(tr("The video will be removed from uploading list"), this);
    text->setObjectName(QStringLiteral("unpublishText"));
    text->setStyleSheet(QLatin1String(kUnpublishTextStyle));
    text->setWordWrap(true);
    text->setFixedSize(200, 34);
    auto *textLine = new QHBoxLayout;
    textLine->setContentsMargins(20, 0, 0, 0);
    textLine->addWidget(text);
    textLine->addStretch();

    QPushButton *discard = createButton(tr("Discard"), "discardButton", kDiscardStyle);
    QPushButton *stop = createButton(tr("Cancel uploading"), "stopUploadingButton", kStopStyle);
    connect(discard, &QPushButton::clicked, this, &QWidget::hide);
    // Hidden first, so the popover is already off the screen when the receivers of the signal run.
    connect(stop, &QPushButton::clicked, this, [this] {
        hide();
        emit signalStopPublish(m_strTaskId, m_iState);
    });
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(10);
    buttons->addStretch();
    buttons->addWidget(discard);
    buttons->addWidget(stop);

    auto *layout = new QVBoxLayout(this);
    // The vertical margins add up to 68 for both pictures and only shift the content by 2 pixels.
    // That leaves 166 - 68 = 98, which the rows fill exactly: 20 + 4 + 34 + 16 + 24.
    layout->setContentsMargins(31, above ? 35 : 33, 31, above ? 33 : 35);
    layout->setSpacing(0);
    layout->addWidget(createTitleLine());
    layout->addSpacing(4);
    layout->addLayout(textLine);
    layout->addSpacing(16);
    layout->addLayout(buttons);
    // Presses beside the popover go to other widgets, so it takes a filter on the application to
    // see them. Qt drops the filter by itself when this object is destroyed.
    qApp->installEventFilter(this);
}

QWidget *CUnpublishWidget::createTitleLine()
{
    auto *line = new QWidget(this);
    line->setFixedHeight(20);
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *icon = new QLabel(line);
    icon->setFixedSize(16, 16);
    icon->setStyleSheet(QStringLiteral("QLabel{background:transparent; border:none; "
                                       "image:url(:/surface/resources/surface/publish/info_new.svg);}"));
    auto *title = new QLabel(tr("Cancel uploading?"), line);
    title->setObjectName(QStringLiteral("unpublishTitle"));
    title->setStyleSheet(QLatin1String(kUnpublishTitleStyle));
    layout->addWidget(icon);
    layout->addWidget(title, 1);
    return line;
}

QPushButton *CUnpublishWidget::createButton(const QString &text, const char *objectName, const char *style)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(objectName));
    button->setFixedHeight(24);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QLatin1String(style));
    return button;
}

void CUnpublishWidget::setTaskInfo(const QString &taskId, int state)
{
    m_strTaskId = taskId;
    m_iState = state;
}

// A click beside the popover dismisses it and nothing more, so a button
// under the pointer is pressed only by a second click.
bool CUnpublishWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (isVisible() && isMouseButtonEvent(event->type())) {
        // Screen coordinates are needed because watched can be any object, and the event's local
        // position is relative to that one.
        const QPoint at = static_cast<QMouseEvent *>(event)->globalPos();
        if (!QRect(mapToGlobal(QPoint(0, 0)), size()).contains(at)) {
            hide();
            return true;
        }
    }
    return BaseMoveDialogWithBackImage::eventFilter(watched, event);
}
