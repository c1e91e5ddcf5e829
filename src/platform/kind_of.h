// Platform layer: a checked downcast of the class library's objects. The library's own cast macro
// converts to the target type before it checks the object's class, which is undefined for an object
// of another class; this one asks the class information first.
#pragma once

#include <wx/object.h>

// pObject as a T when its class is T or derives from it, else null.
template <typename T>
T* AsKind(wxObject* pObject) {
    return pObject && pObject->IsKindOf(wxCLASSINFO(T)) ? static_cast<T*>(pObject) : nullptr;
}

template <typename T>
const T* AsKind(const wxObject* pObject) {
    return pObject && pObject->IsKindOf(wxCLASSINFO(T)) ? static_cast<const T*>(pObject) : nullptr;
}
