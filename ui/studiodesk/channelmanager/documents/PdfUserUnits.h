#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// The /UserUnit of each page of a PDF (the size of one unit in 1/72 inch,
// 1 when a page has none), which the page renderer does not apply. Read from
// the page tree: objects written plainly and objects kept in Flate-compressed
// object streams; a value that cannot be found counts as 1.
class PdfUserUnits
{
public:
    // Values are clamped to 1/100 .. 75,000.
    static QVector<double> read(const QString &path, int pageCount);
    static QVector<double> parse(const QByteArray &pdf, int pageCount);
};
