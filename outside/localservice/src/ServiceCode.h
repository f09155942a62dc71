#pragma once

// The "code" of every answer: 0 for success, one of these otherwise.
enum ServiceCode
{
    CodeOk = 0,
    CodeBadRequest = 1000,       // malformed HTTP, JSON or missing fields
    CodeWrongCredentials = 1001, // unknown account or wrong password
    CodeRefreshInvalid = 1012,   // refresh token unknown, used or expired: sign in again
    CodeUpgradeUnavailable = 1003,
    CodeNotFound = 1004,
    CodeMethodNotAllowed = 1005,
    CodeNoAccess = 1006,         // access token missing, unknown or expired
    CodeStorageNoAccess = 1008,  // the same, on the storage, video and team routes
    CodeBodyTooLarge = 1013,
    CodeTooManyAttempts = 1029,  // the account is locked after repeated wrong passwords
    CodeBusy = 1030,             // too many sign-ins are being checked at once: try again
    CodeNotConverted = 1040,     // the cloud-disk file has not been converted (yet)
    CodeHeaderTooLarge = 1031,
    CodeNotImplemented = 1050,
    CodeBadNickName = 1061,      // the nickname is empty, too long or holds control characters
    CodeBadEmail = 1062,         // not an e-mail address
    CodeEmailTaken = 1063,       // another account signs in with that e-mail address
    CodeBadPhone = 1064,         // not a phone number
    CodePhoneTaken = 1065,       // another account signs in with that phone number
    CodeBadAvatar = 1066,        // not a PNG picture within the avatar's size
    CodeStoreFailed = 1500,
    CodeNotBound = 2231,         // the account is bound to no third-party account
    CodeNotTeamMember = 7090,    // the user is not a member of the team
    CodeNoSuchSpace = 7100,      // the team has no such space
    CodeLiveNoPlatform = 14030,  // no platform of that key is authorised on the service's page
    CodeLiveNoChannel = 14040,   // no such live channel of the team
    CodeLiveDuplicate = 14051,   // the team has this platform channel already
    CodeLiveAuthExpired = 14066, // the channel's platform authorisation has expired
};
