/*
 * Builds a caption, a slider and a value box into one row widget, and supplies a style sheet for
 * such sliders. The caller makes the slider and gets the new box back through edit. Nothing here
 * links the two or applies the style, so both are left to the caller.
 */
#include "OlderDialogRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QVBoxLayout>

QWidget *olderDialogSliderRow(QWidget *parent, const QString &caption, QSlider *slider, QLineEdit *&edit,
                              const QString &pattern, QObject *filter)
{
    auto *row = new QWidget(parent);
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(13, 0, 7, 0);
    layout->setSpacing(0);
    auto *label = new QLabel(caption, row);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("QLabel{color:#454A6C; font-size:12px;}"));
    layout->addWidget(label);
    auto *line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(18);
    // The slider now belongs to the row and is deleted with it, so the caller must not delete it
    // afterwards.
    slider->setParent(row);
    line->addWidget(slider);
    edit = new QLineEdit(row);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setFixedSize(38, 22);
    edit->setStyleSheet(QStringLiteral("QLineEdit{padding:5px; border:none; border-radius:4px; background:#EBEBEB;"
                                       " color:#454A6C; font-size:12px;}"));
    edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    // The box is the validator's parent, so the two are deleted together.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    edit->installEventFilter(filter);
    line->addWidget(edit);
    layout->addLayout(line);
    return row;
}

QString olderSliderStyle()
{
    // The 24 px handle overhangs the 6 px groove by (24 - 6) / 2 = 9 px above and below, hence the
    // -9px margin.
    return QStringLiteral("QSlider::groove:horizontal{height:6px; border:none; border-radius:3px; background:#ebebeb;}"
                          " QSlider::handle:horizontal{width:24px; height:24px; margin:-9px -4px;"
                          " border-image:url(:/resources/channels/slider_handle.png);}"
                          " QSlider::sub-page:horizontal{height:6px; border-radius:3px; background:#4257ff;}");
}
