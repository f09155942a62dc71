/*
 * Builds the layouts and styled controls from which small source windows are assembled. A window
 * starts with windowColumn, which installs itself on it; the other layouts come back without a
 * parent, so the caller must add them to a layout that has one. Widgets get their Qt parent here,
 * which then deletes them.
 */
#include "OlderDialogForm.h"

#include "vyocommonlib/widgets/customcombox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Boxes and fields share this size, so they line up when stacked in one column.
const QSize kControlSize(240, 40);

const char kOlderFieldStyle[] = "QLineEdit{background:#F7F9FC; border:none; border-radius:10px; padding-left:12px;"
                           " color:#454A6C; font-size:14px;}";

// The ::item rules style the rows of the list view that makeBox installs.
const char kOlderBoxStyle[] =
    "QComboBox{background:#F7F9FC; border:none; border-radius:10px; padding-left:12px; color:#454A6C;"
    " font-size:14px;}"
    " QComboBox::drop-down{border:none; width:32px;}"
    " QComboBox::down-arrow{image:url(:/resources/common_icons/down.png); width:16px; height:16px;}"
    " QComboBox QAbstractItemView{background:#FFFFFF; border:1px solid #E6E8F0; border-radius:10px;"
    " outline:none; color:#454A6C;}"
    " QComboBox QAbstractItemView::item{height:40px; padding-left:12px; border:none; background:#FFFFFF;}"
    " QComboBox QAbstractItemView::item:hover, QComboBox QAbstractItemView::item:selected"
    "{background:#EEF0FF; color:#4257FF;}";

} // namespace

namespace OlderDialogForm {

QVBoxLayout *windowColumn(QWidget *window)
{
    // Passing the window to the constructor makes this its top-level layout, so the window must
    // not have a layout yet.
    auto *column = new QVBoxLayout(window);
    column->setContentsMargins(55, 41, 47, 71);
    column->setSpacing(0);
    return column;
}

QVBoxLayout *settingsColumn()
{
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 16, 8, 32);
    column->setSpacing(16);
    return column;
}

customcombox *makeBox(QWidget *parent, const QString &objectName)
{
    auto *box = new customcombox(parent);
    box->setObjectName(objectName);
    box->setFixedSize(kControlSize);
    // A plain QListView replaces the default view so that the item rules of the style sheet, such
    // as the 40 px height, take effect on the rows.
    box->setView(new QListView(box));
    // The view sits inside the combo box's pop-up container, so its window() is that pop-up and
    // not the dialog. This has to follow setView, which puts the new view there.
    QWidget *popup = box->view()->window();
    // The new flags are added to the existing ones, because the window type that makes this a
    // pop-up is part of them.
    popup->setWindowFlags(popup->windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    // Without translucency the corners outside the list's 10 px radius would be painted as a
    // filled square.
    popup->setAttribute(Qt::WA_TranslucentBackground);
    box->setStyleSheet(QString::fromLatin1(kOlderBoxStyle));
    return box;
}

QLineEdit *makeField(QWidget *parent, const QString &objectName, const QString &placeholder)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setFixedSize(kControlSize);
    field->setContextMenuPolicy(Qt::NoContextMenu);
    field->setPlaceholderText(placeholder);
    field->setStyleSheet(QString::fromLatin1(kOlderFieldStyle));
    return field;
}

QVBoxLayout *captioned(QWidget *parent, const QString &caption, QWidget *control, int captionPixels)
{
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // The label is given its parent directly because the column has none yet. The control keeps
    // the parent its maker gave it, which should be the same widget.
    auto *label = new QLabel(caption, parent);
    // The size is filled into the style text: 14 gives "font-size:14px".
    label->setStyleSheet(QStringLiteral("QLabel{color:#454A6C; font-size:%1px;}").arg(captionPixels));
    column->addWidget(label);
    column->addWidget(control);
    return column;
}

QHBoxLayout *buttonRow(QWidget *window, const QString &cancelText, const QString &okText, QPushButton *&cancel,
                       QPushButton *&ok)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 8, 0);
    row->setSpacing(16);
    // Both buttons are handed back through the reference parameters, so whatever the caller's
    // pointers held before is overwritten. The window owns the buttons; the caller only borrows
    // them to connect signals.
    cancel = new QPushButton(cancelText, window);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setFixedSize(112, 40);
    cancel->setStyleSheet(QStringLiteral("QPushButton{background:#FFFFFF; border:1px solid #4257FF;"
                                         " border-radius:12px; color:#4257FF; font-size:14px;}"
                                         " QPushButton:hover{background:#E3E6FF;}"));
    ok = new QPushButton(okText, window);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setFixedSize(112, 40);
    ok->setStyleSheet(QStringLiteral("QPushButton{background:#4257FF; border:none; border-radius:12px;"
                                     " color:#FFFFFF; font-size:14px;} QPushButton:hover{background:#5C6EFF;}"));
    row->addWidget(cancel);
    row->addWidget(ok);
    return row;
}

} // namespace OlderDialogForm
