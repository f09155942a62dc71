/*
 * Makes the shared signal object on first use, without deleting it.
 */
#include "CTrans.h"

CTrans *CTrans::instance()
{
    static CTrans *const trans = new CTrans;
    return trans;
}
