/*
 * Appends indented JSON to a string the caller owns, piece by piece and without building a tree.
 * Each key and value first passes beginValue, which writes the comma, line break and indent that
 * its place needs. That rests on two pieces of state: a stack with one flag per open bracket,
 * telling whether it has members yet, and a mark that a key was just written. Nothing checks the
 * order of calls, so the caller must pair each begin with its end and follow each key with one
 * value.
 */
#include "JsonTextWriter.h"

#include <charconv>

namespace {

char hexDigit(uint value)
{
    return char(value < 10 ? '0' + value : 'a' + value - 10);
}

void appendUnicodeEscape(std::string &out, ushort unit)
{
    const char escape[] = {'\\', 'u', hexDigit((unit >> 12) & 0xf), hexDigit((unit >> 8) & 0xf),
                           hexDigit((unit >> 4) & 0xf), hexDigit(unit & 0xf)};
    out.append(escape, sizeof(escape));
}

// Has no one-byte form, so the code must be 0x80 or more. U+00E9 takes the first branch and
// becomes C3 A9; the last byte is built the same way for all lengths.
void appendUtf8(std::string &out, uint code)
{
    if (code < 0x800) {
        out += char(0xc0 | (code >> 6));
    } else if (code < 0x10000) {
        out += char(0xe0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3f));
    } else {
        out += char(0xf0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3f));
        out += char(0x80 | ((code >> 6) & 0x3f));
    }
    out += char(0x80 | (code & 0x3f));
}

// Printable ASCII that JSON takes as it is.
bool isPlain(ushort unit)
{
    return unit >= 0x20 && unit < 0x80 && unit != '"' && unit != '\\';
}

// The two-character escapes JSON has; 0 for none.
char shortEscape(ushort unit)
{
    switch (unit) {
    case '"':
        return '"';
    case '\\':
        return '\\';
    case '\b':
        return 'b';
    case '\f':
        return 'f';
    case '\n':
        return 'n';
    case '\r':
        return 'r';
    case '\t':
        return 't';
    default:
        return 0;
    }
}

} // namespace

JsonTextWriter::JsonTextWriter(std::string &out) : m_out(out)
{
}

void JsonTextWriter::beginObject()
{
    open('{');
}

void JsonTextWriter::endObject()
{
    close('}');
}

void JsonTextWriter::beginArray()
{
    open('[');
}

void JsonTextWriter::endArray()
{
    close(']');
}

// The name is written without escaping, so it must not contain quotes, backslashes or control
// characters.
void JsonTextWriter::key(const char *name)
{
    beginValue();
    m_out += '"';
    m_out += name;
    m_out.append("\": ", 3);
    m_afterKey = true;
}

void JsonTextWriter::value(const QString &text)
{
    beginValue();
    m_out += '"';
    appendEscaped(text);
    m_out += '"';
}

void JsonTextWriter::value(int number)
{
    beginValue();
    appendNumber(number);
}

void JsonTextWriter::value(bool flag)
{
    beginValue();
    m_out += flag ? "true" : "false";
}

// Quoted, so large numbers survive readers that hold JSON numbers as doubles, which are exact only
// up to 2^53.
void JsonTextWriter::valueAsText(qint64 number)
{
    beginValue();
    m_out += '"';
    appendNumber(number);
    m_out += '"';
}

void JsonTextWriter::finish()
{
    m_out += '\n';
}

// A value either follows its key or is the next element of an array.
void JsonTextWriter::beginValue()
{
    // The key has already written comma and indent, so its value continues on the same line.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    // The outermost value has no bracket around it and needs no separator.
    if (m_hasMembers.empty())
        return;
    // The comma goes out when the next member starts, so the last member never has one after it.
    if (m_hasMembers.back())
        m_out.append(",\n", 2);
    m_hasMembers.back() = true;
    indent(m_hasMembers.size());
}

void JsonTextWriter::open(char bracket)
{
    beginValue();
    m_out += bracket;
    m_out += '\n';
    m_hasMembers.push_back(false);
}

void JsonTextWriter::close(char bracket)
{
    // The last member left its line open. An empty object or array skips this, as open() already
    // ended the line, and comes out as two brackets on two lines.
    if (m_hasMembers.back())
        m_out += '\n';
    // Popped before indenting, so the closing bracket lines up with the line that opened it.
    m_hasMembers.pop_back();
    indent(m_hasMembers.size());
    m_out += bracket;
}

void JsonTextWriter::indent(std::size_t level)
{
    m_out.append(4 * level, ' ');
}

void JsonTextWriter::appendNumber(qint64 number)
{
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room. It writes no terminator; the length comes from the returned pointer.
    char digits[24];
    const std::to_chars_result result = std::to_chars(digits, digits + sizeof(digits), number);
    m_out.append(digits, std::size_t(result.ptr - digits));
}

void JsonTextWriter::appendEscaped(const QString &text)
{
    const QChar *unit = text.constData();
    const QChar *const end = unit + text.size();
    while (unit != end) {
        // Most texts are plain ASCII: copy such runs in one go.
        const QChar *const run = unit;
        while (unit != end && isPlain(unit->unicode()))
            ++unit;
        if (unit != run) {
            const std::size_t used = m_out.size();
            m_out.resize(used + std::size_t(unit - run));
            // Taken after the resize, which may move the buffer.
            char *cursor = &m_out[used];
            for (const QChar *plain = run; plain != unit; ++plain)
                *cursor++ = char(plain->unicode());
        }
        if (unit == end)
            break;
        const ushort u = (unit++)->unicode();
        // Comes before the control character test, since a line break is below 0x20 too but has
        // the shorter form.
        if (const char escape = shortEscape(u)) {
            m_out += '\\';
            m_out += escape;
        } else if (u < 0x20) {
            appendUnicodeEscape(m_out, u);
        } else if (QChar::isHighSurrogate(u) && unit != end && unit->isLowSurrogate()) {
            // Takes the second half along as well: D83D DE00 is U+1F600 and is written as F0 9F 98
            // 80.
            appendUtf8(m_out, QChar::surrogateToUcs4(u, (unit++)->unicode()));
        } else if (QChar::isSurrogate(u)) {
            // A lone half of a pair has no UTF-8 form.
            appendUnicodeEscape(m_out, u);
        } else {
            // ASCII has been dealt with by now, so the unit is at least 0x80, as appendUtf8 needs.
            appendUtf8(m_out, u);
        }
    }
}
