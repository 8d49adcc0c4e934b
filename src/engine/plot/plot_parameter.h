#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>

namespace orvale::inline BV::inline Tessaryn {

// The types of a plot's parameters besides float. Both read as none until they are set.
using TextParameter = std::optional<std::string>;
using SetOfTexts = std::shared_ptr<std::set<std::string>>;

namespace Model {

// Named values. Each type has keys of its own.
class PlotParameter {
public:
    template <class T>
    using Values = std::map<std::string, T>;

    template <class T>
    Values<T>& Get() {
        return std::get<Values<T>>(pairs);
    }
    void Clear() { pairs = {}; }

private:
    std::tuple<Values<float>, Values<TextParameter>, Values<SetOfTexts>> pairs;
};

}  // namespace Model
}  // namespace orvale::inline BV::inline Tessaryn
