// Device link: the protocol base carried by the view and the device dialogs.
// Frame builders and the request/reply transaction join it with the device link.
#pragma once

class CCommProtocol {
public:
    CCommProtocol() = default;
    virtual ~CCommProtocol() = default;
};
