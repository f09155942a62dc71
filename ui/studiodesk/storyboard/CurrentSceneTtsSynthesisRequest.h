#pragma once

#include <QString>

// One narration text to speak with one voice; the request id is the caller's
// key and comes back with every signal about the request.
struct CurrentSceneTtsSynthesisRequest
{
    QString requestId;
    QString voiceId;
    QString text;
};
