#pragma once

#include <typeinfo>

#include "runtime/scene/singleton.h"

namespace orvale::inline AppExtensions {

void LogMissingInstance(const std::type_info& type);

// A service that a scene holds once. It does not outlive that scene unless it keeps its own node.
template <class T>
class SingletonBehaviour : public Singleton<T> {
public:
    // None, with an error in the log, while there is none.
    static T* Instance() {
        T* instance = Singleton<T>::Instance();
        if (!instance) LogMissingInstance(typeid(T));
        return instance;
    }
};

}  // namespace orvale::inline AppExtensions
