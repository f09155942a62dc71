#pragma once

#include "PageKeyValueStore.h"

// The cookies web pages keep through the client, per account.
class CookieManager : public PageKeyValueStore
{
public:
    static CookieManager *instance();

private:
    CookieManager();
};
