#pragma once

#include <QString>

#include <string>
#include <vector>

// Writes a JSON document straight into a byte buffer, in the same indented
// form as QJsonDocument::toJson (four spaces a level, the same escapes), but
// without building a QJsonObject tree first: the per-user files of the
// studio's largest scenarios are written on the main thread, and the tree
// alone costs several frames there.
//
// Members are written in the order given; callers give keys in ascending
// order, as QJsonObject would keep them.
class JsonTextWriter
{
public:
    // Appends to out, which a caller may keep between documents so that its
    // memory is reused.
    explicit JsonTextWriter(std::string &out);

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();

    // The key of the next object member.
    void key(const char *name);

    void value(const QString &text);
    void value(int number);
    void value(bool flag);
    // A number kept as text in the file ("12" rather than 12).
    void valueAsText(qint64 number);

    // Ends the document with the newline QJsonDocument writes.
    void finish();

private:
    void beginValue();
    void open(char bracket);
    void close(char bracket);
    void indent(std::size_t level);
    void appendNumber(qint64 number);
    void appendEscaped(const QString &text);

    std::string &m_out;
    std::vector<bool> m_hasMembers;   // one entry per open object or array
    bool m_afterKey = false;
};
