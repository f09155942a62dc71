/*
 * Lays out a dialog's heading as a caption followed by a close button, and returns the layout with
 * the button handed back through close. Both widgets are children of dialog from the start, but
 * the layout has no parent until the caller adds it to one.
 */
#include "OlderDialogTitle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

QHBoxLayout *olderDialogTitleRow(QWidget *dialog, const QString &title, const QString &colour,
                                 const QMargins &margins, int spacing, QPushButton *&close)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(margins);
    row->setSpacing(spacing);
    auto *caption = new QLabel(title, dialog);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    caption->setStyleSheet(QStringLiteral("QLabel{font-size:16px; font-weight:bold; color:%1;}").arg(colour));
    row->addWidget(caption);
    close = new QPushButton(dialog);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setFixedSize(30, 30);
    close->setStyleSheet(QStringLiteral(
        "QPushButton{border:none; border-image:url(:/resources/common_icons/close.png);}"
        " QPushButton:hover{border-image:url(:/resources/common_icons/close_hover.png);}"));
    row->addWidget(close);
    return row;
}
