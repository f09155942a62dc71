#include "SelectFileDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

const char kSelectFileBackground[] = ":/resources/channels/selectfile_bg.png";
const char kChoiceLabelStyle[] = "QLabel{ \n  font-size: 12px;  color: #454A6C;}";
const char kLocalStyle[] = "QPushButton{border-image:url(:/resources/channels/add_local_file.png);}\n"
                           "QPushButton:hover {border-image:url(:/resources/channels/add_local_hover.png);}\n";
const char kDriveStyle[] = "QPushButton{border-image:url(:/resources/channels/add_web_file.png);}\n"
                           "QPushButton:hover {border-image:url(:/resources/channels/add_web_hover.png);}";

// A choice button over its caption. The button takes no focus: a click on it
// must not look like the pop-up losing the focus.
QVBoxLayout *choiceColumn(QWidget *owner, const char *style, const QString &caption, QPushButton **button,
                          QLabel **label)
{
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 11, 0, 0);
    column->setSpacing(0);
    *button = new QPushButton(owner);
    (*button)->setFlat(true);
    (*button)->setFixedSize(41, 41);
    (*button)->setFocusPolicy(Qt::NoFocus);
    (*button)->setStyleSheet(QLatin1String(style));
    *label = new QLabel(caption, owner);
    (*label)->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    (*label)->setStyleSheet(QLatin1String(kChoiceLabelStyle));
    column->addWidget(*button);
    column->addWidget(*label);
    return column;
}

} // namespace

SelectFileDialog::SelectFileDialog(QWidget *parent)
    : BaseMoveDialogWithBackImage(QLatin1String(kSelectFileBackground), 28, 25, 32, 35, false, true, parent)
{
    setFixedSize(186, 116);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 11, 0, 16);
    layout->setSpacing(27);
    layout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Fixed));
    layout->addLayout(choiceColumn(this, kLocalStyle, tr("Local"), &m_pLocalButton, &m_pLocalLabel));
    layout->addLayout(choiceColumn(this, kDriveStyle, tr("Drive"), &m_pDriveButton, &m_pDriveLabel));
    layout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Fixed));
    connect(m_pLocalButton, &QPushButton::clicked, this, &SelectFileDialog::slotAddLocalFile);
    connect(m_pDriveButton, &QPushButton::clicked, this, &SelectFileDialog::slotAddCloudFile);
}

void SelectFileDialog::slotAddLocalFile()
{
    emit signalOpenLocalFile(m_bOnlyImage);
    hide();
}

void SelectFileDialog::slotAddCloudFile()
{
    emit signalOpenCloudDisk(m_bOnlyImage);
    hide();
}

void SelectFileDialog::focusOutEvent(QFocusEvent *)
{
    hide();
}

// The pop-up takes the focus as it appears, so the first click elsewhere
// hides it.
void SelectFileDialog::showEvent(QShowEvent *event)
{
    activateWindow();
    setFocus();
    BaseMoveDialogWithBackImage::showEvent(event);
}
