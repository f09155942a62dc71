/*
 * Finds the unit size of each PDF page by searching the file's text with patterns instead of using
 * a PDF library. ObjectTable first indexes the plainly written objects and then unpacks the
 * compressed object streams. parse then follows the last /Root to the catalog and its /Pages
 * entry, and walk collects one value per page in document order. If the number found differs from
 * pageCount, the result is 1.0 for each page.
 */
#include "PdfUserUnits.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>

#include <algorithm>

namespace {

// Every byte one character, NUL bytes too (binary streams hold them).
QString latin1(const QByteArray &bytes)
{
    // One character per byte keeps text positions equal to byte positions, and toLatin1 can later
    // restore the compressed data exactly.
    return QString::fromLatin1(bytes.constData(), bytes.size());
}

// Larger documents are not searched: their pages count as one unit.
const qint64 kMaxSearchedBytes = 64 * 1024 * 1024;
// Bounds the recursion of walk on a deeply nested page tree.
const int kMaxTreeDepth = 64;
const double kSmallestUnit = 0.01;
const double kLargestUnit = 75000;

// Every object's text by number, the last one written winning (incremental
// updates append): spans of the file's own text, or the text unpacked from
// an object stream.
class ObjectTable
{
public:
    explicit ObjectTable(const QByteArray &pdf)
        : m_text(latin1(pdf))
    {
        static const QRegularExpression header(QStringLiteral("(\\d+)\\s+\\d+\\s+obj\\b"));
        QRegularExpressionMatchIterator found = header.globalMatch(m_text);
        while (found.hasNext()) {
            const QRegularExpressionMatch match = found.next();
            // An object without "endobj" runs to the end of the text. A later object with the same
            // number replaces the earlier span.
            const int end = m_text.indexOf(QLatin1String("endobj"), match.capturedEnd());
            m_spans.insert(match.captured(1).toInt(),
                           {match.capturedEnd(), (end < 0 ? m_text.size() : end) - match.capturedEnd()});
        }
        // Streams are opened after the header scan is complete, because addObjectStream skips
        // numbers that already have a plain object.
        const QHash<int, Span> spans = m_spans;
        for (const Span &span : spans)
            addObjectStream(m_text.midRef(span.at, span.length));
    }

    const QString &text() const { return m_text; }

    QString object(int number) const
    {
        const auto unpacked = m_unpacked.constFind(number);
        if (unpacked != m_unpacked.constEnd())
            return *unpacked;
        // An unknown number gives an empty text, which matches none of the patterns used on it.
        const Span span = m_spans.value(number, {0, 0});
        return m_text.mid(span.at, span.length);
    }

private:
    // Start and length in characters of m_text, covering what lies between "obj" and "endobj".
    struct Span
    {
        int at;
        int length;
    };

    // "/Type /ObjStm": N pairs of number and offset, then the objects.
    void addObjectStream(const QStringRef &object)
    {
        static const QRegularExpression objStm(QStringLiteral("/Type\\s*/ObjStm\\b"));
        static const QRegularExpression first(QStringLiteral("/First\\s+(\\d+)"));
        static const QRegularExpression count(QStringLiteral("/N\\s+(\\d+)"));
        // The dictionary is what precedes the first "stream". An object without that word holds no
        // packed data.
        const int streamAt = object.indexOf(QLatin1String("stream"));
        if (streamAt < 0)
            return;
        const QStringRef dictionary = object.left(streamAt);
        if (!objStm.match(dictionary).hasMatch() || !dictionary.contains(QLatin1String("/FlateDecode")))
            return;
        // Skips the six letters of "stream" and the line break after it, since the compressed data
        // starts right behind.
        int dataAt = streamAt + 6;
        while (dataAt < object.size() && (object.at(dataAt) == QLatin1Char('\r') || object.at(dataAt) == QLatin1Char('\n')))
            ++dataAt;
        const int dataEnd = object.lastIndexOf(QLatin1String("endstream"));
        if (dataEnd <= dataAt)
            return;
        // qUncompress wants the size first; it grows a buffer that is too small.
        const QByteArray packed = object.mid(dataAt, dataEnd - dataAt).toLatin1();
        QByteArray sized(4, '\0');
        // The size is a guess of eight times the packed length, capped at 64 MiB: 100 packed bytes
        // announce 800.
        qToBigEndian<quint32>(quint32(std::min<qint64>(qint64(packed.size()) * 8, 64 * 1024 * 1024)), sized.data());
        const QByteArray plain = qUncompress(sized + packed);
        const int offsetsEnd = first.match(dictionary).captured(1).toInt();
        const int objects = count.match(dictionary).captured(1).toInt();
        if (plain.isEmpty() || offsetsEnd <= 0 || offsetsEnd > plain.size() || objects <= 0)
            return;
        // Offsets count from /First. With /First 11 and the pairs "10 0 11 57", object 10 covers
        // bytes 11 to 67 and object 11 runs from byte 68 to the end.
        const QStringList pairs = latin1(plain.left(offsetsEnd)).simplified().split(QLatin1Char(' '));
        for (int i = 0; i + 1 < pairs.size() && i / 2 < objects; i += 2) {
            const int number = pairs.at(i).toInt();
            const int at = offsetsEnd + pairs.at(i + 1).toInt();
            const int next = i + 3 < pairs.size() ? offsetsEnd + pairs.at(i + 3).toInt() : plain.size();
            // Drops entries whose offsets are negative, run backwards or pass the end, so mid gets
            // a valid range. A plainly written object of the same number takes precedence.
            if (at < offsetsEnd || next > plain.size() || next < at || m_spans.contains(number))
                continue;
            m_unpacked.insert(number, latin1(plain.mid(at, next - at)));
        }
    }

    const QString m_text;
    QHash<int, Span> m_spans;
    QHash<int, QString> m_unpacked;
};

// Gives the object number in an entry such as "/Pages 3 0 R", here 3, or -1 when the text has no
// such reference.
int reference(const QString &text, const QString &key)
{
    const QRegularExpression ref(QStringLiteral("/%1\\s+(\\d+)\\s+\\d+\\s+R").arg(key));
    const QRegularExpressionMatch match = ref.match(text);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Visits the tree depth first in /Kids order, so units ends up in page order. The seen set stops
// loops between nodes, and the walk ends once pageCount values are collected.
void walk(const ObjectTable &table, int number, int depth, QSet<int> &seen, QVector<double> &units, int pageCount)
{
    if (depth > kMaxTreeDepth || seen.contains(number) || units.size() >= pageCount)
        return;
    seen.insert(number);
    const QString node = table.object(number);
    static const QRegularExpression pages(QStringLiteral("/Type\\s*/Pages\\b"));
    static const QRegularExpression kids(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]"));
    // A node not marked /Pages counts as a page, even if its text was not found. It then adds 1.0,
    // which keeps the later values at their own page index.
    if (pages.match(node).hasMatch()) {
        static const QRegularExpression ref(QStringLiteral("(\\d+)\\s+\\d+\\s+R"));
        QRegularExpressionMatchIterator kid = ref.globalMatch(kids.match(node).captured(1));
        while (kid.hasNext())
            walk(table, kid.next().captured(1).toInt(), depth + 1, seen, units, pageCount);
        return;
    }
    static const QRegularExpression userUnit(QStringLiteral("/UserUnit\\s+([0-9]*\\.?[0-9]+)"));
    const QRegularExpressionMatch unit = userUnit.match(node);
    const double value = unit.hasMatch() ? unit.captured(1).toDouble() : 1.0;
    units.append(std::clamp(value, kSmallestUnit, kLargestUnit));
}

} // namespace

QVector<double> PdfUserUnits::read(const QString &path, int pageCount)
{
    QFile file(path);
    // Returns 1.0 for each page when the file cannot be opened or is too large, and an empty list
    // when pageCount is zero or negative.
    if (pageCount <= 0 || !file.open(QIODevice::ReadOnly) || file.size() > kMaxSearchedBytes)
        return QVector<double>(std::max(pageCount, 0), 1.0);
    return parse(file.readAll(), pageCount);
}

QVector<double> PdfUserUnits::parse(const QByteArray &pdf, int pageCount)
{
    QVector<double> units;
    const ObjectTable table(pdf);
    static const QRegularExpression root(QStringLiteral("/Root\\s+(\\d+)\\s+\\d+\\s+R"));
    QRegularExpressionMatchIterator roots = root.globalMatch(table.text());
    int catalog = -1;
    // The last /Root in the text wins, because incremental updates append their trailer at the
    // end.
    while (roots.hasNext())
        catalog = roots.next().captured(1).toInt();
    QSet<int> seen;
    if (catalog >= 0)
        walk(table, reference(table.object(catalog), QStringLiteral("Pages")), 0, seen, units, pageCount);
    // With a different count there is no telling which page a value belongs to, so none of them is
    // used.
    if (units.size() != pageCount)
        return QVector<double>(pageCount, 1.0);
    return units;
}
