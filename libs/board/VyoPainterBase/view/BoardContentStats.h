#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

namespace VyoPainterBase {

class VyoDataMngr;

// What a board view answers about its content, read from its document
// store: item and picture counts, the pictures' pixel area, homework marks
// and media. Without a store every count is 0, the lists are empty and the
// setters do nothing. Interface thread only.
class BoardContentStats
{
public:
    explicit BoardContentStats(QPointer<VyoDataMngr> store);

    quint64 itemCount() const;
    quint64 pictureCount() const;
    // Width times height of every picture, in pixels.
    double pictureArea() const;
    quint64 markCount(quint8 code) const;
    quint64 goodMarkCount() const;
    quint64 audioCount() const;
    quint64 videoCount() const;
    QJsonArray audioData() const;
    QJsonArray videoData() const;
    bool audioPlaying() const;
    void pauseAudio() const;
    void answerFileInfo(const QJsonObject &info, bool restart) const;
    // Good marks, right and wrong marks; the second output is not written.
    void grade(int &good, int &second, int &right, int &wrong) const;

private:
    QPointer<VyoDataMngr> m_store;
};

} // namespace VyoPainterBase
