#pragma once

#include "vyoimage/VyoImageTypes.h"
#include "gl/OpenglWorkerBase.h"

#include <QImage>
#include <QList>
#include <QRect>

#include <map>
#include <string>

class AnimationWorkerTestAccess;

// Renders one step of a transition between two pictures into memory: the
// outgoing and the incoming picture of a _merge_img_param, each fitted into
// the step's area and drawn with the kind's rule, optionally tilted in depth
// by the owner's "rotation_x" and "rotation_y". The owner drives the
// transition by rendering one step per request; the worker keeps no clock.
//
// Belongs to the one engine thread that renders with it; its context is
// current only inside renderTransition.
class OpenglAnimationWorker : public OpenglWorkerBase
{
    Q_OBJECT

public:
    using Parameters = std::map<std::string, double>;

    OpenglAnimationWorker();
    ~OpenglAnimationWorker() override;

    // Draws param's step into output, which holds area width x height RGBA
    // pixels (premultiplied; alpha 0 where neither picture lies), first row
    // first. Only "rotation_x" and "rotation_y" of parameters are read; an
    // absent key keeps the angle of the step before. False when nothing was
    // drawn (no context, empty area, no outgoing picture); output is then
    // untouched.
    bool renderTransition(const _merge_img_param &param, uchar *output, const Parameters &parameters);

    // Redraws outgoing (RGB888 or a format with alpha, which it keeps) as the
    // snapshot's layers flown toward the nearest border by step percent of
    // their way: at 100 a layer has moved five times its distance to that
    // border, scaled by its fitted size over the picture's. A full-frame layer
    // stays. Outside the layers the picture becomes transparent black (black
    // in RGB). False when nothing was drawn; outgoing is then untouched.
    bool renderSourceSnapshot(QImage &outgoing, const QList<_channel_ani_param> &layers, int step);

    // Draws one small fade step and drops it, so the context, the program
    // and the rasteriser's code for it exist before a switch needs them (the
    // first build takes over half a second under a software renderer).
    bool warmUp();

protected:
    bool initDefaultShader() override;

private:
    friend class ::AnimationWorkerTestAccess;

    enum class Pass { Outgoing, Incoming };

    void readAngles(const Parameters &parameters);
    void drawSnapshotLayer(RenderMesh &mesh, const QSize &frame, int step);
    void readSnapshot(QImage &outgoing);
    void drawStep(const _merge_img_param &param);
    void drawPass(const _merge_img_param &param, Pass pass);
    void setPassUniforms(int kind, Pass pass);
    void drawKind(const _merge_img_param &param, Pass pass, const QRect &fitted);
    void drawFade(Pass pass, float step, const QRect &fitted);
    void drawPush(const _merge_img_param &param, Pass pass, float step, const QRect &fitted);
    void drawAperture(const _merge_img_param &param, Pass pass, float step, const QRect &fitted);
    void drawWipe(const _merge_img_param &param, Pass pass, float step, const QRect &fitted);
    void drawDoor(const _merge_img_param &param, Pass pass, float step, const QRect &fitted);
    void drawShred(const _merge_img_param &param, Pass pass, float step, const QRect &fitted);
    void drawAt(const QRect &rect);
    bool place(const QRect &rect);
    QRect fittedRect(const QSize &picture) const;
    void setUniform(const char *name, int value);
    void setUniform(const char *name, float value);

    bool m_shredMeshBuilt = false;
    // The tilt in degrees, the parameters' values negated.
    float m_xAngle = 0.0f;
    float m_yAngle = 0.0f;
    QImage m_outgoing;
    QImage m_incoming;
};
