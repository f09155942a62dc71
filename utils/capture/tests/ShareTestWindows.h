#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <memory>

// The share tests' windows and the look at their pictures.
namespace ShareTestWindows {

// A frameless top-level window of one colour at a known place of the desktop.
std::unique_ptr<QWidget> colourWindow(const QColor &colour, const QRect &geometry);
// The window painted in another colour.
void recolour(QWidget &window, const QColor &colour);
// Every pixel of a 3 by 3 grid inside area (picture coordinates) has colour.
bool areaIs(const QImage &picture, const QRect &area, const QColor &colour);

} // namespace ShareTestWindows
