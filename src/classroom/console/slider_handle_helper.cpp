/*
 * Turns the slider's drag events into two callbacks, one with the value at the start and one with
 * the value at the end. TempValue links the steps: a begin fills it, and an end or Cancel takes
 * it, so whichever of the two comes second finds nothing to do.
 */
#include "classroom/console/slider_handle_helper.h"

#include <utility>

#include "runtime/core/log.h"

namespace orvale::inline Brookvane::inline Orvale::inline PC {

void SliderHandleHelper::OnCreate() {
    slider = GetNode().Get<Slider>();
    slider->OnDragBegun.Subscribe(*this, [this] { OnBeginDrag(); });
    slider->OnChanged.Subscribe(*this, [this](float) { OnDrag(); });
    slider->OnDragEnded.Subscribe(*this, [this] { OnEndDrag(); });
}

void SliderHandleHelper::OnBeginDrag() {
    // A drag refused here leaves TempValue empty, so its end reports nothing either.
    if (!slider->Interactable()) return Log::Debug("OnBeginDrag : 無効");
    TempValue = slider->Value();
    if (OnBeginDragAction) OnBeginDragAction(slider->Value());
}

void SliderHandleHelper::OnDrag() const {
    if (TempValue) Log::Debug("OnDrag : {}", slider->Value());
}

void SliderHandleHelper::OnEndDrag() {
    // Emptied before the callback runs. A drag from 0.2 to 0.5 reports 0.5, and one that returns
    // to 0.2 reports nothing.
    const std::optional<float> began = std::exchange(TempValue, std::nullopt);
    if (began && *began != slider->Value() && OnEndDragAction) OnEndDragAction(slider->Value());
}

void SliderHandleHelper::Cancel() {
    if (const std::optional<float> began = std::exchange(TempValue, std::nullopt)) slider->SetValueSilently(*began);
}

}  // namespace orvale::inline Brookvane::inline Orvale::inline PC
