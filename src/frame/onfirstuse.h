// A global window of the module made the first time it is used: start-up does not pay
// for dialogs that many sessions never open.
#pragma once

#include <cstddef>

namespace frame {

template <typename T>
class OnFirstUse {
public:
    // From start-up on, a use makes the window; before it and after LibExit it is null.
    void allow() { allowed_ = true; }
    T* get() const {
        if (!object_ && allowed_) object_ = new T;
        return object_;
    }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }
    // The window if it was made, without making it.
    T* made() const { return object_; }
    // Lets go of the window (the caller frees it) and makes no other.
    T* release() {
        T* object = object_;
        object_ = nullptr;
        allowed_ = false;
        return object;
    }

private:
    mutable T* object_ = nullptr;
    bool allowed_ = false;
};

}  // namespace frame
