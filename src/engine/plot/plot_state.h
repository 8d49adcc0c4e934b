#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/plot/plot_parameter.h"

namespace orvale::inline BV::inline Tessaryn {

// The flags and parameters that a plot's commands read and write. Names are compared exactly.
//
// A parameter is a float unless TextParameter or SetOfTexts is named. Once made global, it is shared with every later
// plot, of any scenario, until it is made local again.
class PlotState {
public:
    void SetFlag(std::string flag) { flags.insert(std::move(flag)); }
    bool GetFlag(std::string_view flag) const { return flags.contains(flag); }
    void RemoveFlag(const std::string& flag) { flags.erase(flag); }
    void SwitchFlag(const std::string& flag);

    // Whether a command with these conditions is passed over. An empty name is no condition.
    bool Skip(std::string_view required, std::string_view ignore) const;

    // Zero or none for a key that was never set. A global value is copied into the plot as it is read.
    template <class T = float>
    T GetParameter(const std::string& key) {
        auto& own = parameter.Get<T>();
        if (const T* global = FindGlobal<T>(key)) return own[key] = *global;
        const auto found = own.find(key);
        return found != own.end() ? found->second : T{};
    }
    template <class T = float>
    void SetParameter(const std::string& key, std::type_identity_t<T> value) {
        if (T* global = FindGlobal<T>(key)) *global = value;
        parameter.Get<T>()[key] = std::move(value);
    }
    // A global key stays global.
    template <class T>
    void RemoveParameter(const std::string& key) {
        SetParameter<T>(key, T{});
    }
    template <class T = float>
    void SetGlobalParameter(const std::string& key) {
        GlobalParameter().Get<T>().insert_or_assign(key, GetParameter<T>(key));
    }
    template <class T = float>
    void RemoveGlobalParameter(const std::string& key) {
        GlobalParameter().Get<T>().erase(key);
    }

    // The plot's own, with the global ones that it has read or written.
    template <class T = float>
    const Model::PlotParameter::Values<T>& GetParameters() {
        return parameter.Get<T>();
    }

protected:
    void ClearState();

private:
    static Model::PlotParameter& GlobalParameter();

    template <class T>
    static T* FindGlobal(const std::string& key) {
        auto& global = GlobalParameter().Get<T>();
        const auto found = global.find(key);
        return found != global.end() ? &found->second : nullptr;
    }

    std::set<std::string, std::less<>> flags;
    Model::PlotParameter parameter;
};

}  // namespace orvale::inline BV::inline Tessaryn
