#pragma once

#include <QImage>
#include <QSize>
#include <QStringList>

#include <memory>

// The countdown's pictures, decoded and scaled to the size they are drawn at
// on a thread of the global pool as soon as the countdown is made, so the
// interface thread only hands ready pictures to the painter. A picture not
// ready yet when it is due is decoded where it is asked for. Owned and asked
// on the interface thread; the decoding ends by itself after the owner went.
class CountdownFrames
{
public:
    CountdownFrames(const QStringList &paths, const QSize &drawnSize);
    ~CountdownFrames();
    Q_DISABLE_COPY(CountdownFrames)

    // A null picture for an index outside the list or a file that does not decode.
    QImage frame(int index) const;

    static QImage decoded(const QString &path, const QSize &drawnSize);

private:
    struct Decoding;

    const QStringList m_paths;
    const QSize m_drawnSize;
    std::shared_ptr<Decoding> m_decoding;
};
