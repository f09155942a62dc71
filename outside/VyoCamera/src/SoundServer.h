#pragma once

#include "VyoAudioInDevInfo.h"

#include <QString>
#include <QVector>

#include <pulse/def.h>

#include <functional>

struct pa_context;
struct pa_operation;
struct pa_server_info;
struct pa_source_info;
struct pa_threaded_mainloop;

// The process's view of the sound server (PulseAudio protocol, which
// PipeWire's pulse server speaks too): its audio inputs, kept current through
// source events, and the default output. Never starts a server; without one
// there are no inputs and one line is logged. Any thread; the callbacks run on
// libpulse's thread.
class SoundServer
{
public:
    struct Callbacks
    {
        std::function<void(bool added)> inputsChanged;
        std::function<void()> defaultOutputChanged;
    };

    explicit SoundServer(Callbacks callbacks);
    ~SoundServer();
    SoundServer(const SoundServer &) = delete;
    SoundServer &operator=(const SoundServer &) = delete;

    // Connects and starts watching when not yet connected.
    bool connect();
    // Enumerates the inputs now (not monitors, in the server's order).
    QVector<_VyoAudioInDevInfo> listInputs();
    // Whether the last enumeration or event had that input.
    bool hasInput(const QString &id) const;

private:
    void disconnectLocked();
    bool waitFor(pa_operation *operation);
    void refreshInputs();
    void takeInputs(const QVector<_VyoAudioInDevInfo> &inputs);
    static void stateChanged(pa_context *context, void *self);
    static void eventArrived(pa_context *context, pa_subscription_event_type_t type, uint32_t index, void *self);
    static void sourceListed(pa_context *context, const pa_source_info *info, int last, void *self);
    static void serverListed(pa_context *context, const pa_server_info *info, void *self);

    const Callbacks m_callbacks;
    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;          // under the loop's lock
    bool m_noServerLogged = false;            // under the loop's lock
    QVector<_VyoAudioInDevInfo> m_listing;    // being filled; under the loop's lock
    QVector<_VyoAudioInDevInfo> m_inputs;     // under the loop's lock
    QString m_defaultOutput;                  // under the loop's lock
};
