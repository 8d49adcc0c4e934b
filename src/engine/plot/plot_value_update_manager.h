#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/plot/plot_object_manager.h"
#include "runtime/core/ordered_map.h"

namespace orvale::inline BV::inline Tessaryn {

// Changes one of the plot's numbers in every frame, at the rates of those flags that are set.
class PlotValueUpdate : public Component {
public:
    explicit PlotValueUpdate(std::string valueId) : valueId(std::move(valueId)) {}

    // In units per second.
    void SetUpdateValue(const std::string& flag, float rate) { pairs.Set(flag, rate); }
    bool RemoveUpdateValue(const std::string& flag) { return pairs.Remove(flag); }

    // The rate while the flag is set in the current plot, else 0.
    static float GetValue(const std::string& flag, float rate);

    // The lower bound wins where the two cross.
    std::optional<float> MinValue;
    std::optional<float> MaxValue;

private:
    void OnStep() override;

    std::string valueId;
    OrderedMap<std::string, float> pairs;
};

class PlotValueUpdateManager : public PlotObjectManager<PlotValueUpdateManager> {
public:
    static constexpr const char* kName = "PlotValueUpdateManager";

    // These four make the updater when it is missing.
    PlotValueUpdate& Get(const std::string& valueId);
    void SetUpdate(const std::string& valueId, const std::string& flag, float rate) {
        Get(valueId).SetUpdateValue(flag, rate);
    }
    void SetMin(const std::string& valueId, float min) { Get(valueId).MinValue = min; }
    void SetMax(const std::string& valueId, float max) { Get(valueId).MaxValue = max; }

    void RemoveUpdate(const std::string& valueId, const std::string& flag);
    void Remove(const std::string& valueId);
    void Clear();

private:
    std::map<std::string, Ref<PlotValueUpdate>> pairs;
};

}  // namespace orvale::inline BV::inline Tessaryn
