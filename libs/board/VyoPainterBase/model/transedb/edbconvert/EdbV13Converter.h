#pragma once

#include <QByteArray>

#include <memory>
#include <vector>

class QJsonDocument;

namespace EDBV13Adapter {
class VyoShape;
}

// Turns a legacy JSON board (document versions 13 and 14, kept as Qt's
// binary JSON) into a version-30 board in memory: its strokes, texts and
// pictures, other kinds left out. Empty for a document that is no such
// board (it fails validation, or names another "docid", "version" or
// "pagenum") or holds more items or points than a board opens. Any thread.
class EdbV13Converter
{
public:
    using Items = std::vector<std::unique_ptr<EDBV13Adapter::VyoShape>>;

    // The binary JSON read here is bounded before it is parsed.
    static constexpr int kMaxDocumentBytes = 32 * 1024 * 1024;

    // unread (when given) receives the number of items that cannot be
    // read: no kind a board names, or a picture whose bytes are no bytes.
    static QByteArray convert(const QByteArray &file, int *unread = nullptr);
    // The items kept, in order; false for a document that is no board.
    static bool readItems(const QJsonDocument &document, Items &items, int &unread);
    static QByteArray writeItems(const Items &items);
    static void deleteItems(Items &items);
};
