#pragma once

// The codes with which every failed speech request ends.
namespace CurrentSceneTtsClientErrors {

// Empty or pending request id; for a synthesis also an empty voice or text.
constexpr char InvalidRequest[] = "TTS_CLIENT_INVALID_REQUEST";
// No usable service address, token, device or language.
constexpr char NotConfigured[] = "TTS_CLIENT_NOT_CONFIGURED";
// No network object, a transport failure, or an HTTP status outside 2xx other than 401.
constexpr char NetworkError[] = "TTS_CLIENT_NETWORK_ERROR";
// HTTP 401, or the service's own code 401.
constexpr char AuthFailed[] = "TTS_CLIENT_AUTH_FAILED";
// Another non-zero service code, or a failed task.
constexpr char ServiceError[] = "TTS_CLIENT_SERVICE_ERROR";
// A reply that breaks the protocol.
constexpr char InvalidResponse[] = "TTS_CLIENT_INVALID_RESPONSE";
// A voice list without one usable voice.
constexpr char EmptyVoiceList[] = "TTS_CLIENT_EMPTY_VOICE_LIST";
// A reply announcing or delivering more than its limit.
constexpr char ResponseTooLarge[] = "TTS_CLIENT_RESPONSE_TOO_LARGE";
// A request, the synthesis or the download took too long.
constexpr char Timeout[] = "TTS_CLIENT_TIMEOUT";
// The caller cancelled.
constexpr char Cancelled[] = "TTS_CLIENT_CANCELLED";

} // namespace CurrentSceneTtsClientErrors
