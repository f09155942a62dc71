#pragma once

#include <QMargins>
#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

// The title row of the earlier interface's channel dialogs: a 16 px bold
// caption on the left and the 30 x 30 close button ("closeButton") on the
// right, which the caller connects.
QHBoxLayout *olderDialogTitleRow(QWidget *dialog, const QString &title, const QString &colour,
                                 const QMargins &margins, int spacing, QPushButton *&close);
