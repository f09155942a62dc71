/*
 * Lays out a small fixed-size question with a warning icon and two buttons. Cancel just closes the
 * dialog, while Remove also emits a signal; the removal itself is left to whoever is connected to
 * it. Since closing destroys the dialog, a caller must not use its pointer afterwards.
 */
#include "DeleteLiveChannelConfirmDialog.h"

#include "SettingsDataManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DeleteLiveChannelConfirmDialog::DeleteLiveChannelConfirmDialog(QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/res/resources/newui/live/live_confirm_bg_zh.png"), 23, 18, 23, 34,
                                  false, true, parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    const bool chinese = SettingsDataManager::Instance()->getLanguage().compare(QLatin1String("zh"), Qt::CaseInsensitive) == 0;
    // The 20 extra pixels equal the question's line height, room for one more line of text in
    // other languages. The language must be exactly "zh" in either case to get the lower dialog.
    setFixedSize(250, chinese ? 122 : 142);
    initUI();
}

void DeleteLiveChannelConfirmDialog::initUI()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(27, 24, 27, 34);
    layout->setSpacing(14);

    auto *content = new QWidget(this);
    auto *contentLayout = new QHBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(4);
    auto *icon = new QLabel(content);
    icon->setFixedSize(18, 18);
    icon->setStyleSheet(QStringLiteral("QLabel{background:transparent; image:url(:/images/icon_warning.png);}"));
    contentLayout->addWidget(icon, 0, Qt::AlignVCenter);
    auto *question = new QLabel(content);
    // Fills the row exactly: 250 less two margins of 27, the icon's 18 and the spacing of 4.
    question->setFixedWidth(174);
    question->setWordWrap(true);
    question->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The translation is escaped so that a "<" or "&" in it shows as text. Both values go into one
    // arg() call, so a "%1" inside the translation would not be replaced in turn.
    question->setText(QStringLiteral("<html><body><p><span style=\"color:#222222; font-family:%1; font-size:14px; "
                                     "line-height:20px;\">%2</span></p></body></html>")
                          .arg(QStringLiteral("Microsoft Yahei"),
                               tr("Are you sure you want to remove this platform?").toHtmlEscaped()));
    contentLayout->addWidget(question, 0, Qt::AlignVCenter);
    layout->addWidget(content);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(8);
    buttons->addStretch();
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelBtn"));
    cancel->setFixedSize(68, 24);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setStyleSheet(QStringLiteral("QPushButton{background:#FFFFFF; border:1px solid #D9D9D9; border-radius:4px; "
                                         "color:#222222; font-size:12px;}"));
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(cancel);
    auto *remove = new QPushButton(tr("Remove"), this);
    remove->setObjectName(QStringLiteral("removeBtn"));
    remove->setFixedSize(68, 24);
    remove->setCursor(Qt::PointingHandCursor);
    remove->setStyleSheet(QStringLiteral("QPushButton{background:#D93535; border:none; border-radius:4px; "
                                         "color:#FFFFFF; font-size:12px;}"));
    connect(remove, &QPushButton::clicked, this, [this] {
        // Closing schedules the deletion for the event loop, so the object still exists for the
        // emit, and listeners run with the dialog already closed.
        close();
        emit signalWillDeleteLiveChannel();
    });
    buttons->addWidget(remove);
    layout->addLayout(buttons);
}
