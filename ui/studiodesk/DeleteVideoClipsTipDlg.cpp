/*
 * Builds a small confirmation dialog over a background picture and wires its two buttons. The
 * owner sets the clip index, connects to the signal and shows the dialog; both buttons end in
 * close(), which also frees it.
 */
#include "DeleteVideoClipsTipDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char kConfirmBackground[] = ":/surface/resources/surface/recordpreview/deleteconfirmbk.png";
const QSize kChoiceSize(64, 24);
} // namespace

DeleteVideoClipsTipDlg::DeleteVideoClipsTipDlg(QWidget *parent)
    : BaseMoveDialogWithBackImage(QLatin1String(kConfirmBackground), 10, 10, 10, 15, false, true, parent)
{
    // Closing deletes the object, so it must be created with new and not be used by the owner
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::Tool);
    setWindowModality(Qt::WindowModal);
    setFixedSize(168, 89);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 20);
    auto *tip = new QLabel(tr("Are you sure to delete?"), this);
    tip->setFixedHeight(20);
    tip->setAlignment(Qt::AlignCenter);
    tip->setObjectName(QStringLiteral("recordpreview_deletetiplabel"));
    layout->addWidget(tip, 4);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setFixedSize(kChoiceSize);
    cancel->setObjectName(QStringLiteral("recordpreview_cancelbtn"));
    auto *remove = new QPushButton(tr("Delete"), this);
    remove->setFixedSize(kChoiceSize);
    remove->setObjectName(QStringLiteral("recordpreview_deletebtn"));
    row->addWidget(cancel);
    row->addWidget(remove);
    layout->addLayout(row);

    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(remove, &QPushButton::clicked, this, [this] {
        // The index is read at the click, so setIndex counts up to that moment; the signal goes
        // out before close() starts the deletion.
        emit sig_deleteVideoClip(m_iIndex);
        close();
    });
}
