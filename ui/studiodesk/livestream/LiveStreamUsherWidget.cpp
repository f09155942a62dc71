/*
 * Builds a small application-modal dialog: a title row on top, and below it an icon, one button
 * and a hint. The constructor runs initUi, which stacks the widgets returned by initTitleWidget
 * and initContentWidget. The close button just closes the dialog, while the main button closes it
 * and then emits signalSkipToSelectLivePlat, so a listener hears of the choice to go on but not of
 * a plain dismissal. The dialog deletes itself once closed, so an owner must not use a raw pointer
 * to it after that.
 */
#include "LiveStreamUsherWidget.h"

#include "studiodesk/livestream/LiveWidgetLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LiveStreamUsherWidget::LiveStreamUsherWidget(QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/res/resources/newui/mainui/s4r8_bg.png"), 12, 12, 12, 12, true, true,
                                  parent)
{
    // close() deletes the dialog through deleteLater(), not at once, which is why a handler may
    // still emit a signal after calling it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(448, 306);
    initUi();
}

// The outer margins of 4 leave 440 of the 448 pixels, so the centred 340 pixel content has 50 free
// on either side; the stretch below it takes the spare height and keeps the content at the top.
void LiveStreamUsherWidget::initUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);
    layout->addWidget(initTitleWidget());
    auto *body = new QVBoxLayout;
    body->setContentsMargins(0, 20, 0, 0);
    body->addWidget(initContentWidget(), 0, Qt::AlignHCenter);
    body->addStretch();
    layout->addLayout(body);
}

QWidget *LiveStreamUsherWidget::initTitleWidget()
{
    QHBoxLayout *layout = nullptr;
    QWidget *title = LiveWidgetLook::titleBar(this, &layout);
    QLabel *label = LiveWidgetLook::titleLabel(tr("Stream to"), title);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Stretch 1 gives the label the spare width, which pushes the close button to the right end of
    // the row.
    layout->addWidget(label, 1);
    QPushButton *closeBtn = LiveWidgetLook::closeButton(16, title);
    connect(closeBtn, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(closeBtn, 0, Qt::AlignVCenter);
    return title;
}

QWidget *LiveStreamUsherWidget::initContentWidget()
{
    auto *content = new QWidget(this);
    content->setFixedWidth(340);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *icon = new QLabel(content);
    icon->setFixedSize(80, 80);
    icon->setStyleSheet(
        QStringLiteral("QLabel{background:transparent; image:url(:/res/resources/newui/live/liveusher_icon.svg);}"));
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addSpacing(24);
    auto *addBtn = new QPushButton(tr("Add Platform"), content);
    addBtn->setObjectName(QStringLiteral("addPlatformBtn"));
    addBtn->setFixedSize(340, 36);
    addBtn->setCursor(Qt::PointingHandCursor);
    addBtn->setStyleSheet(QStringLiteral(
        "QPushButton{background:#4B66EB; border:none; border-radius:4px; color:#FFFFFF; font-size:14px; padding:0px 10px;}"
        "QPushButton:hover{background:#7685FF;} QPushButton:pressed{background:#3E4FD3;}"));
    // Closing first takes the guide off the screen before a receiver opens its own window; the
    // emit after it still works because the deletion waits for the event loop.
    connect(addBtn, &QPushButton::clicked, this, [this] {
        close();
        emit signalSkipToSelectLivePlat();
    });
    layout->addWidget(addBtn, 0, Qt::AlignHCenter);
    layout->addSpacing(15);
    auto *hintRow = new QHBoxLayout;
    hintRow->setContentsMargins(20, 0, 20, 0);
    auto *hint = new QLabel(content);
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignCenter);
    // The translation is escaped because it is set inside markup: a "&" or "<" in it shows as that
    // character and cannot break the paragraph.
    hint->setText(QStringLiteral("<p><span style=\"font-family:'Microsoft Yahei'; font-size:12px; color:#999999; "
                                 "line-height:17px;\">%1</span></p>")
                      .arg(tr("Click here to set which Platform you want to live stream to. You can set "
                              "YouTube,Facebook,Twitch...")
                               .toHtmlEscaped()));
    hintRow->addWidget(hint);
    layout->addLayout(hintRow);
    return content;
}
