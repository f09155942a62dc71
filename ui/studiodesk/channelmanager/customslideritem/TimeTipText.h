#pragma once

#include <QString>

class QLabel;

// "mm:ss" for a non-negative time in milliseconds: whole minutes (not wrapped
// at the hour) and the seconds within the minute, each at least two digits.
QString timeTipText(int milliseconds);

// Shows the time in a slider tip's time label; a missing label or a negative
// time leaves it as it is.
void setTimeTipText(QLabel *timeLabel, int milliseconds);
