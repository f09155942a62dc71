/*
 * Builds the small widgets the phone-mirroring pages consist of and assembles the QR area from
 * them. buildQrArea makes a stack of three pages out of the label, row and layout helpers above it
 * and returns pointers to the widgets a caller has to fill or connect, since no signal is
 * connected here. Qt ownership ties every widget to the given parent, so the pointers are valid
 * while that parent lives and own nothing.
 */
#include "MirrorPageParts.h"

#include "studiodesk/channelmanager/noNetworkQRWidget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace MirrorPageParts {

// A namespace-scope const has internal linkage by default; the extern declarations in the header
// are what make these two styles visible to other files.
const char kHeadingStyle[] = "QLabel{color:#111111; font-size:16px; font-weight:500;}";
const char kTextStyle[] = "QLabel{color:#333333; font-size:14px;}";

QLabel *textLabel(const QString &text, const char *style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QString::fromLatin1(style));
    label->setWordWrap(true);
    return label;
}

QLabel *dot(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFixedSize(8, 8);
    label->setStyleSheet(QStringLiteral("QLabel{background:#4257FF; border-radius:4px;}"));
    return label;
}

QLabel *picture(const QString &path, const QSize &size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFixedSize(size);
    // border-image stretches the picture over the whole label, so a size with other proportions
    // than the image distorts it.
    label->setStyleSheet(QStringLiteral("QLabel{border-image:url(%1);}").arg(path));
    return label;
}

// The two stretches share the spare width equally. Adding the child to the layout makes the row
// its parent, whichever parent it was created with.
QWidget *centredRow(QWidget *child, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(child);
    layout->addStretch();
    return row;
}

namespace {

// The strings are looked up under this fixed translation context, so changing the context or a
// source text loses its translation.
QString text(const char *source)
{
    return QCoreApplication::translate("AirPlaySetWidget", source);
}

// The left margin has no counterpart on the right, so centred rows land half of it to the right:
// 17 shifts them by 8.5 pixels.
QVBoxLayout *pageLayout(QWidget *page, int left)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(left, 0, 0, 0);
    layout->setSpacing(4);
    return layout;
}

} // namespace

QrArea buildQrArea(QWidget *parent, int codeMargin, int captionWidth)
{
    QrArea area;
    area.stack = new QStackedWidget(parent);
    area.stack->setObjectName(QStringLiteral("qrStack"));

    auto *codePage = new QWidget(area.stack);
    QVBoxLayout *codeLayout = pageLayout(codePage, codeMargin);
    area.code = new QSvgWidget(codePage);
    area.code->setObjectName(QStringLiteral("qrCode"));
    area.code->setFixedSize(120, 120);
    codeLayout->addWidget(centredRow(area.code, codePage));
    QLabel *caption = textLabel(text("Scan to mirror your screen"), kTextStyle, codePage);
    caption->setFixedWidth(captionWidth);
    caption->setAlignment(Qt::AlignCenter);
    codeLayout->addWidget(centredRow(caption, codePage));
    codeLayout->addStretch();
    // The pages must be added in the order of QrPage, because callers switch the stack by those
    // values: this one gets index 0, the failure page 1, the waiting page 2.
    area.stack->addWidget(codePage);

    auto *failedPage = new QWidget(area.stack);
    QVBoxLayout *failedLayout = pageLayout(failedPage, 17);
    area.refresh = new noNetworkQRWidget(noNetworkQRWidget::Refresh, failedPage);
    failedLayout->addWidget(centredRow(area.refresh, failedPage));
    QLabel *failed = textLabel(text("QR code loading failed,"), kTextStyle, failedPage);
    failed->setFixedWidth(143);
    failed->setAlignment(Qt::AlignCenter);
    failedLayout->addWidget(centredRow(failed, failedPage));
    auto *againRow = new QWidget(failedPage);
    auto *againLayout = new QHBoxLayout(againRow);
    againLayout->setContentsMargins(0, 0, 0, 0);
    // With no spacing, the gap before the link comes from the trailing space in "please ".
    againLayout->setSpacing(0);
    againLayout->addStretch();
    againLayout->addWidget(textLabel(text("please "), kTextStyle, againRow));
    area.refreshLink = new QPushButton(text("refresh"), againRow);
    area.refreshLink->setObjectName(QStringLiteral("refreshLink"));
    area.refreshLink->setFlat(true);
    area.refreshLink->setFixedHeight(16);
    area.refreshLink->setCursor(Qt::PointingHandCursor);
    area.refreshLink->setStyleSheet(QStringLiteral("QPushButton{border:none; color:#4257FF; font-size:14px;}"
                                                   "QPushButton:hover{text-decoration:underline;}"
                                                   "QPushButton:pressed{text-decoration:underline;}"));
    againLayout->addWidget(area.refreshLink);
    againLayout->addStretch();
    failedLayout->addWidget(againRow);
    failedLayout->addStretch();
    area.stack->addWidget(failedPage);

    auto *waitingPage = new QWidget(area.stack);
    QVBoxLayout *waitingLayout = pageLayout(waitingPage, 17);
    area.waiting = new noNetworkQRWidget(noNetworkQRWidget::Waiting, waitingPage);
    waitingLayout->addWidget(centredRow(area.waiting, waitingPage));
    waitingLayout->addStretch();
    area.stack->addWidget(waitingPage);
    // The stack would otherwise show the first page added, which is the code page with nothing
    // loaded yet.
    area.stack->setCurrentIndex(QrWaitingPage);
    return area;
}

} // namespace MirrorPageParts
