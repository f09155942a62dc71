#pragma once

#include "studiodesk/mic_state.h"

#include <QPixmap>
#include <QPushButton>
#include <QSize>
#include <QString>

class volumeAnimationButtonTestAccess;

// The microphone button face: the microphone state as a picture and, while
// the microphone is on, the live level as a green fill rising in a small
// microphone glyph.
class volumeAnimationButton : public QPushButton
{
    Q_OBJECT

public:
    // 0 small (voice panels), 1 normal, 2 the frameless face of the tool-bar button.
    enum SizeType { SmallSize = 0, NormalSize = 1, ToolbarSize = 2 };

    explicit volumeAnimationButton(QWidget *parent = nullptr);

    void setBtnSizeType(int sizeType);
    mic_state getMicState() const { return m_micState; }
    void setBtnPixmap(const QString &path);

public slots:
    void slotChangeVoiceBtnStyle(mic_state micState);
    void slotVolumeChanged(float fVolume);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::volumeAnimationButtonTestAccess;

    void loadFace(bool hovered);
    QPixmap glyphPixmap() const;

    float m_fLevel = 0.0f;
    mic_state m_micState = mic_normal;
    QSize m_glyphSize;
    QPixmap m_statePixmap;
    QString m_strGlyphFile;
    int m_iSizeType = NormalSize;
    // The picture file the face shows now; only tests read it.
    QString m_strFacePath;
};
