#include "VyoHidApi.h"

const VyoHidApi &VyoHidApi::system()
{
    static const VyoHidApi api{
        hid_init,
        hid_enumerate,
        hid_free_enumeration,
        hid_open,
        hid_open_path,
        hid_close,
        hid_write,
        hid_read_timeout,
        hid_send_feature_report,
        hid_get_feature_report,
        hid_get_serial_number_string,
        hid_get_manufacturer_string,
        hid_get_product_string,
    };
    return api;
}
