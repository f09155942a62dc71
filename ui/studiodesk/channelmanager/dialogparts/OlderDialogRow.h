#pragma once

#include <QString>

class QLineEdit;
class QObject;
class QSlider;
class QWidget;

// The slider rows of the earlier interface's channel dialogs and pages: a
// 12 px caption over the slider and a 38 x 22 value box that accepts whole
// texts of pattern. The row takes the slider; filter watches the box.
QWidget *olderDialogSliderRow(QWidget *parent, const QString &caption, QSlider *slider, QLineEdit *&edit,
                              const QString &pattern, QObject *filter);
// The flat blue slider look of those rows.
QString olderSliderStyle();
