// Device link: connecting to a device and closing the link.
// The serial port and the station search join this file with the device link.
#include "core/rh5ladder_view.h"

void CRH5LADDERView::OnConnect() {}

void CRH5LADDERView::CloseDeviceLink() {
    m_bOnline = 0;
}
