#pragma once

// PDF files for the document tests: pages of given sizes in points drawn with
// QPdfWriter, and hand-written files the writer cannot make (no pages, a
// password).
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSizeF>
#include <QString>

namespace PdfFixture {

// One page a size, each with a dark square at its top left.
inline bool writePages(const QString &path, const QList<QSizeF> &pointSizes)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(QPageSize(pointSizes.first(), QPageSize::Point, QString(), QPageSize::ExactMatch));
    QPainter painter(&writer);
    for (int i = 0; i < pointSizes.size(); ++i) {
        if (i > 0) {
            writer.setPageSize(QPageSize(pointSizes.at(i), QPageSize::Point, QString(), QPageSize::ExactMatch));
            writer.newPage();
        }
        painter.fillRect(QRectF(0, 0, 40, 40), Qt::darkBlue);
    }
    return painter.end();
}

inline QList<QSizeF> samePages(int count, const QSizeF &size)
{
    QList<QSizeF> pages;
    for (int i = 0; i < count; ++i)
        pages << size;
    return pages;
}

inline bool writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Objects in order from 1, with a cross-reference table and a trailer.
inline QByteArray pdfWithObjects(const QList<QByteArray> &objects, const QByteArray &trailerExtra)
{
    QByteArray pdf("%PDF-1.4\n");
    QList<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const int xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (int offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R " + trailerExtra
           + " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

inline bool writeWithoutPages(const QString &path)
{
    return writeRaw(path, pdfWithObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"},
                                         QByteArray()));
}

// Standard security with a user password that is not empty.
inline bool writeWithPassword(const QString &path)
{
    const QByteArray key(64, 'a');
    return writeRaw(path, pdfWithObjects({"<< /Type /Catalog /Pages 2 0 R >>",
                                          "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
                                          "<< /Filter /Standard /V 1 /R 2 /O <" + key + "> /U <" + key + "> /P -44 >>"},
                                         "/Encrypt 4 0 R /ID [<0123456789abcdef0123456789abcdef> "
                                         "<0123456789abcdef0123456789abcdef>]"));
}

// count pages of one media box (its text, e.g. "[0 0 612 792]"), all drawing
// one shared content stream: a small file whatever the count.
inline QByteArray sharedContentPages(int count, const QByteArray &mediaBox, const QByteArray &pageExtra = QByteArray())
{
    QByteArray kids;
    for (int i = 0; i < count; ++i)
        kids += QByteArray::number(i + 4) + " 0 R ";
    const QByteArray content = "0 0 1 rg 0 0 40 40 re f";
    QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>",
                              "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(count) + " >>",
                              "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content
                                  + "\nendstream"};
    for (int i = 0; i < count; ++i)
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox " + mediaBox + " /Contents 3 0 R " + pageExtra + " >>";
    return pdfWithObjects(objects, QByteArray());
}

} // namespace PdfFixture
