#pragma once

#include <memory>

namespace orvale {

template <auto Release>
struct ReleaseWith {
    template <class T>
    void operator()(T* handle) const {
        Release(handle);
    }
};

// The owner of a C library's object: `CHandle<SNDFILE, sf_close>`.
template <class T, auto Release>
using CHandle = std::unique_ptr<T, ReleaseWith<Release>>;

}  // namespace orvale
