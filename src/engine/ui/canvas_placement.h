#pragma once

#include "runtime/ui/canvas.h"

namespace orvale::inline BV::inline Tessaryn {

// Marks the camera of its node as the one that canvases stand in front of.
class CanvasCamera : public Component {
public:
    orvale::Camera* Camera() const { return GetNode().Get<orvale::Camera>(); }
};

// The main camera, or else the marked one; null without either.
Camera* ViewerCamera();

// Gives the canvas of its node a camera whenever it has none: the marked one, or else the main one.
class CanvasHelper : public Component {
protected:
    void OnCreate() override;
    void OnStep() override { FindCamera(); }

private:
    void FindCamera();

    Ref<Canvas> canvas;
};

// Holds the canvas of its node in front of that canvas's camera.
class FixedWorldCanvas : public Component {
public:
    // Whether the canvas stays level when the head rolls.
    bool holizontally = false;

protected:
    void OnCreate() override { canvas = GetNode().Get<Canvas>(); }
    void OnLateStep() override;

private:
    Ref<Canvas> canvas;
};

}  // namespace orvale::inline BV::inline Tessaryn
