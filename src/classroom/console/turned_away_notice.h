#pragma once

#include "runtime/ui/widgets.h"

namespace orvale::inline Brookvane::inline Orvale::inline PC {

// Tells the trainer of headsets that the classroom turned away, as for a wrong password: the address and how often in
// a row. It changes at most once a second, however fast a stranger comes back, and goes a while after the last one.
// It lies over the pictures, on a canvas of its own.
class TurnedAwayNotice : public Component {
public:
    static constexpr Box kBox{{212, -372}, {760, 64}};

private:
    void OnCreate() override;
    void OnStep() override;

    Ref<Text> message;
    double shownAt = -1;
};

}  // namespace orvale::inline Brookvane::inline Orvale::inline PC
