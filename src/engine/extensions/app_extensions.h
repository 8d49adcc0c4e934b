#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "runtime/core/json_record.h"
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

// Keeps its node across scene loads.
class DontDestroyObject : public Component {
    void OnCreate() override { GetNode().KeepAcrossScenes(); }
};

// Bare JSON arrays of records.
namespace JsonHelper {

template <class T>
Result<std::vector<T>> FromJson(std::string_view json) {
    return ReadRecord<std::vector<T>>(json);
}

template <class T>
std::string ToJson(const std::vector<T>& collection) {
    return WriteRecord(collection);
}

}  // namespace JsonHelper

namespace SceneObjectUtility {

// A sibling of `original` with its name and local placement, filled by `build`, the template that it was made from.
Node& Clone(const Node& original, const std::function<void(Node&)>& build);

}  // namespace SceneObjectUtility
}  // namespace orvale::inline AppExtensions
